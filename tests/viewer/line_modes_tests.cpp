// The keys that change how lines show, as the user presses them: ALT-W and
// less's -S wrap long lines or cut them, # and -N number the lines, $ and 0
// shift to a line's end and back. What is printed keeps the lines' own text.
// The classic presentation has none of them.
#include "viewer/commands/line_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

// The lookup's result is dereferenced unchecked, so ch must be a character that has a key. The
// cast keeps a char from 80h up from turning into a negative number.
BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

// The digit at offset n is n % 10, so the text of a row shows how far the line is shifted.
std::string digits(size_t count) {
    std::string text;
    for (size_t n = 0; n < count; ++n)
        text += static_cast<char>('0' + n % 10);
    return text;
}

// For a text of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class LineModes : public Modern<ProgramTest> {
  protected:
    // The keys are queued before the program starts, and it runs until they are used up. A
    // before_key check must therefore be set before this call, and the checks after it see the
    // screen left by the last key.
    void view_with(const std::vector<BiosKey>& keys, const std::string& content) {
        host.push_keys(keys);
        run_korvane_until_keys_run_out({write_file("doc.txt", content)});
    }
    static std::string message() { return trimmed(row_text(24)); }
};

const std::string kLongFirst = std::string(100, 'a') + "\nsecond\n";

}  // namespace

TEST_F(LineModes, AltWAndMinusSWrapLongLinesOrCutThem) {
    // The hook sees the screen as the keys read so far left it: at 2, the shift to the right and
    // the first ALT-W have taken effect, and the second ALT-W has not.
    host.before_key = [&](int keys_read) {
        if (keys_read == 2) {
            EXPECT_EQ(row_text(0, 9, 4), "C#0 ") << "no shift while wrapping";
            EXPECT_EQ(trimmed(row_text(2)), std::string(20, 'a'));
            EXPECT_EQ(message(), "Long lines wrap");
        }
        if (keys_read == 3) {
            // The last of the 80 columns goes to the mark, so 79 characters of the line remain.
            EXPECT_EQ(row_text(1), std::string(79, 'a') + ">");
            EXPECT_EQ(trimmed(row_text(2)), "second");
            EXPECT_EQ(message(), "Long lines are cut at the screen's edge");
        }
        if (keys_read == 4) {
            EXPECT_EQ(message(), "-") << "until the option's letter";
        }
    };
    // Wrapping goes on, off and on again: ALT-W twice, then the option's two keys. Hence the end
    // state wraps, with 100 - 80 = 20 characters on row 2.
    view_with({right, alt_w, alt_w, key_for('-'), key_for('S')}, kLongFirst);
    EXPECT_TRUE(view.wrapping);
    EXPECT_EQ(trimmed(row_text(2)), std::string(20, 'a'));
}

TEST_F(LineModes, HashAndMinusNShowTheNumbersOrHideThem) {
    host.before_key = [&](int keys_read) {
        if (keys_read == 1) {
            EXPECT_EQ(row_text(2, 0, 8), "2 second");
            EXPECT_EQ(message(), "Line numbers shown");
        }
    };
    view_with({key_for('#'), key_for('-'), key_for('N')}, kLongFirst);
    EXPECT_EQ(row_text(2, 0, 8), "second  ");
    EXPECT_EQ(message(), "Line numbers hidden");
}

TEST_F(LineModes, DollarShowsTheEndOfTheCurrentLineAndZeroItsStart) {
    const std::string line = digits(5000);
    host.before_key = [&](int keys_read) {
        if (keys_read == 1) {
            // 5000 - 80 = 4920. The mark "<" stands in the column of digit 4920, so the text
            // resumes at 4921 and its 79 digits fill the row.
            EXPECT_EQ(row_text(0, 9, 7), "C#4920 ");
            EXPECT_EQ(row_text(1), "<" + line.substr(4921));
            EXPECT_EQ(trimmed(row_text(2)), "<") << "a short line's text lies left";
        }
    };
    view_with({key_for('$'), key_for('0')}, line + "\nshort\n");
    EXPECT_EQ(row_text(0, 9, 4), "C#0 ");
    EXPECT_EQ(row_text(1), line.substr(0, 79) + ">");
}

TEST_F(LineModes, DollarOnALineThatFitsLeavesNoShift) {
    // The first line is long enough to shift, but DOWN makes "short" the current line. $ goes by
    // that line's length, and so takes back the shift that RIGHT made.
    view_with({right, down, key_for('$')}, digits(200) + "\nshort\n");
    EXPECT_EQ(row_text(0, 0, 13), "L#2      C#0 ");
}

TEST_F(LineModes, DollarShowsTheEndBesideTheNumbers) {
    const std::string line = digits(5000);
    view_with({key_for('#'), key_for('$')}, line + "\n");
    EXPECT_EQ(row_text(0, 9, 7), "C#4925 ") << "the text's 78 columns";
    // The mark stands for digit 4925 and digits 4926 to 4999 follow: 75 of the 78 columns. The
    // rest is blank, which is why the row is trimmed first.
    EXPECT_EQ(trimmed(row_text(1)), "1 <" + line.substr(4926));
}

TEST_F(LineModes, PrintingKeepsTheLinesOwnText) {
    view_with({alt_w, key_for('#'), key_for('P')}, kLongFirst);
    EXPECT_EQ(host.printer(), kLongFirst);
}

TEST_F(LineModes, ClassicHasNoneOfThem) {
    presentation = kClassicPresentation;
    const std::string line = digits(100);
    view_with({alt_w, key_for('#'), key_for('-'), key_for('S'), key_for('$')}, line + "\n");
    // All 80 columns hold digits: no ">" in the last one, no number in front and no second row's
    // worth of wrapping needed to tell.
    EXPECT_EQ(row_text(1), line.substr(0, 80));
    EXPECT_EQ(row_text(0, 9, 4), "C#0 ");
}
