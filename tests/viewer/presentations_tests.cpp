// The two presentations side by side. On the PC's 80x25, with a document of
// plain ASCII lines (no tabs, no control bytes, no caret lines, none longer
// than 2000 characters) named in capitals, the modern screen in the PC's
// palette is the classic one cell for cell (character, attribute, text and
// look), and the cursor with it, at every key of the classic key table,
// apart from what the modern presentation adds on purpose (the found text
// in its own colour after a search, the note on a help window page that
// names the next one, and today's words: F10=SHELL on the key bar,
// Korvane's own name and the shell in the help window); so are the programs
// run (but ALT-G's, which needs no COMSPEC in modern) and the way the
// program ends. What is printed is the same lines, each ended by LF alone
// and no form feed before a job, as Linux takes text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"

namespace {

using namespace bios_keys;

BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

// Lines of every length from empty to 1999 characters, blanks inside and
// at the ends, and every printable ASCII character (a caret, too, but not
// at a line's start).
std::string plain_document() {
    std::string printable;
    for (char ch = ' '; ch <= '~'; ++ch)
        printable += ch;
    std::string text;
    for (int n = 1; n <= 70; ++n) {
        text += "line " + std::to_string(n);
        if (n % 7 == 0) text += " " + std::string(static_cast<size_t>(n * 20), 'w');
        if (n % 11 == 0) text += "   inner   blanks   ";
        text += "\n";
        if (n == 30) text += "\n" + printable + "\n" + std::string(1999, 'L') + "\n";
    }
    return text;
}

// What a session showed and did.
struct Session {
    std::vector<ScreenShot> screens;  // at every key read
    std::string printer;
    std::vector<std::vector<std::string>> children;
    int exit_code = -1;
};

class Presentations : public ProgramTest {
  protected:
    // Every key of the classic key table, and keys for the pop-ups it opens
    // (ALT-I opens nothing without topics).
    static void push_every_key(ScriptedHost& script) {
        script.push_keys({down, down, enter, up, page_down, page_down, page_up, end, home});
        // Back to no shift before the searches: the modern presentation
        // shifts the text to show what it finds, which classic never does.
        script.push_keys({right, right, right, left, left, left, alt_t, down, down, alt_t, up});
        script.push_key(alt_u);
        script.push_keys({key_for('P'), alt_t, down, alt_t, alt_p, f1, space, f3});
        script.type("line 4");
        script.push_keys({enter, f4, f4, f3, esc, f10, alt_g, space, alt_i, down, enter});
        script.push_keys({alt_i, key_for('x'), ctrl_enter, f2, enter, f3});
        script.type("no such text");
        script.push_keys({enter, space, f4, space, esc});
    }

    Session run_in(Presentation shown, const std::string& document) {
        free_document();
        reset_layers(config());
        presentation = shown;
        ScriptedHost script;
        install_host(&script);
        push_every_key(script);
        Session session;
        script.before_key = [&](int) { session.screens.push_back(take_screen_shot()); };
        session.exit_code = run_korvane({document});
        session.printer = script.printer();
        session.children = script.children();
        install_host(&host);
        return session;
    }
};

// Where the modern presentation's own words may stand: on a row from one
// column to another, on every screen or only while the help window is open.
struct WordsArea {
    int row;
    int first_col;
    int last_col;
    bool under_help;
};

constexpr WordsArea kWordsAreas[] = {
    {17, 31, 57, false},  // the help window's note, which the classic page leaves blank
    {24, 42, 79, false},  // the key bar from F10=SHELL on
    {0, 19, 40, true},    // the help window's title
    {6, 13, 29, true},    // the help window's row of F10
};

constexpr uint8_t kMatch = 0x60;
constexpr uint8_t kFound = 0x6E;

bool help_is_open(const ScreenShot& classic) {
    const std::string title = "[RUMBO HELP WINDOW]";
    for (size_t i = 0; i < title.size(); ++i) {
        if (classic.cells[(20 + i) * 2] != static_cast<uint8_t>(title[i])) return false;
    }
    return true;
}

bool in_words_area(int row, int col, bool help_open) {
    for (const WordsArea& area : kWordsAreas) {
        if (area.under_help && !help_open) continue;
        if (row == area.row && col >= area.first_col && col <= area.last_col) return true;
    }
    return false;
}

// The cells of the two screens are the same but where the modern one adds
// its own; the cells of the search's matches, which only the modern one
// marks, are counted in marked.
::testing::AssertionResult same_but_additions(const ScreenShot& modern, const ScreenShot& classic,
                                              int& marked) {
    if (modern.cells.size() != classic.cells.size())
        return ::testing::AssertionFailure() << "the screens differ in size";
    const bool help_open = help_is_open(classic);
    for (size_t at = 0; at < modern.cells.size(); at += 2) {
        const int cell = static_cast<int>(at / 2);
        const int row = cell / 80;
        const int col = cell % 80;
        const bool same_char =
            modern.cells[at] == classic.cells[at] && modern.text[at / 2] == classic.text[at / 2];
        if (same_char && modern.cells[at + 1] == classic.cells[at + 1]) continue;
        const uint8_t attr = modern.cells[at + 1];
        if (same_char && (attr == kMatch || attr == kFound)) {
            ++marked;
            continue;
        }
        if (!in_words_area(row, col, help_open))
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << col << " differs";
    }
    return ::testing::AssertionSuccess();
}

// The PC's printer bytes as the modern presentation prints them: no form
// feed, and LF alone after each line.
std::string as_modern_printing(const std::string& classic) {
    std::string modern;
    for (size_t at = 0; at < classic.size(); ++at) {
        if (classic[at] == '\f') continue;
        modern += classic[at];
        if (classic[at] == '\n' && at + 1 < classic.size() && classic[at + 1] == '\r') ++at;
    }
    return modern;
}

}  // namespace

TEST_F(Presentations, ModernShowsWhatClassicShowsOnThePcsScreen) {
    // The classic presentation shows the name in capitals, and opens it so.
    const std::string document = upper_cased(write_file("plain.txt", plain_document()));
    const Session classic = run_in(kClassicPresentation, document);
    // In the PC's palette; today's prompts, the name as given and the
    // markers of rows cut at the edge differ from the PC's on purpose, at
    // every prompt and long line of the script, and their own tests show
    // them.
    Presentation modern_in_pc_palette = kModernPresentation;
    modern_in_pc_palette.theme = Theme::pc;
    modern_in_pc_palette.todays_prompts = false;
    modern_in_pc_palette.names_as_given = false;
    modern_in_pc_palette.marks_cut_rows = false;
    const Session modern = run_in(modern_in_pc_palette, document);
    for (int attribute = 0; attribute < 256; ++attribute)
        EXPECT_TRUE(video_attribute_look(static_cast<uint8_t>(attribute)).empty()) << attribute;

    ASSERT_EQ(classic.exit_code, 0);
    ASSERT_GT(classic.screens.size(), 60u);
    ASSERT_EQ(modern.screens.size(), classic.screens.size());
    int marked = 0;
    for (size_t key = 0; key < classic.screens.size(); ++key) {
        EXPECT_TRUE(same_but_additions(modern.screens[key], classic.screens[key], marked))
            << "at key " << key;
        EXPECT_TRUE(modern.screens[key].same_cursor(classic.screens[key])) << "at key " << key;
    }
    EXPECT_GT(marked, 0) << "the matches are marked";
    EXPECT_EQ(modern.printer, as_modern_printing(classic.printer));
    EXPECT_FALSE(classic.printer.empty());
    // Where classic finds no COMSPEC, the modern ALT-G maps Korvane through sh.
    std::vector<std::vector<std::string>> children = classic.children;
    children.push_back({"sh", "-c", "pmap $PPID"});
    EXPECT_EQ(modern.children, children);
    EXPECT_EQ(modern.exit_code, classic.exit_code);
}
