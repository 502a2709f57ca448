// The command loop as the user drives it, through the whole program: what
// each key repaints, what the keys that leave the document do (F2, a linked
// topic, F10 and ALT-G, the printer keys), the index that opens by itself
// once, and a flood of keys worked through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "platform/pc/pc_lifecycle.h"
#include "screen/cells.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kBar = 0x4F;
// Put into cells that are otherwise blank, so a cell that still holds it has not been painted
// since.
constexpr uint8_t kStain = '#';

// The result is dereferenced unchecked, so ch must be a character that has a key.
BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

struct RepaintCase {
    const char* name;
    std::vector<BiosKey> setup;  // pressed before the stains are made
    std::vector<BiosKey> keys;   // the key under test, and any key it waits for
    bool key_bar, text_rows, status_line;
    bool modern = false;  // a key of the modern presentation, tried there
};

const RepaintCase kRepaintCases[] = {
    {"SmallLetterP", {}, {key_for('p')}, false, false, true},
    {"CtrlEnter", {}, {ctrl_enter}, false, false, true},
    {"F5", {}, {f5}, false, false, true},
    {"Down", {}, {down}, false, false, true},
    {"Enter", {}, {enter}, false, false, true},
    {"Up", {down}, {up}, false, false, true},
    {"PageDownThatMoves", {}, {page_down}, false, true, true},
    {"PageDownAtTheEnd", {end}, {page_down}, false, false, true},
    {"PageUpThatMoves", {page_down}, {page_up}, false, true, true},
    {"PageUpAtTheTop", {}, {page_up}, false, false, true},
    {"Home", {}, {home}, false, true, true},
    {"End", {}, {end}, false, true, true},
    {"Right", {}, {right}, false, true, false},
    {"Left", {}, {left}, false, true, false},
    {"AltT", {}, {alt_t}, false, true, true},
    {"AltU", {}, {alt_u}, false, true, true},
    {"CapitalP", {}, {key_for('P')}, false, false, true},
    {"AltP", {}, {alt_p}, false, false, true},
    {"F1", {}, {f1, space}, false, true, true},  // the rows under the window
    {"F3Escaped", {}, {f3, esc}, false, false, true},
    {"F4WithoutPattern", {}, {f4}, false, false, true},
    {"F10", {}, {f10}, true, true, true},
    {"AltG", {}, {alt_g, space}, false, true, true},
    {"AltIWithoutTopics", {}, {alt_i}, false, true, true},
    // The terminal's keys: the terminal shows video memory again, and the
    // loop never sees them.
    {"CtrlL", {}, {ctrl_l}, false, false, false, true},
    {"CtrlZ", {}, {ctrl_z}, false, false, false, true},
    {"SmallV", {}, {key_for('v')}, true, true, true, true},
    {"SmallD", {}, {key_for('d')}, false, true, true, true},
    {"DigitOfACount", {}, {key_for('5')}, true, false, false, true},
    {"KeyThatDropsTheCount", {key_for('5')}, {key_for('x')}, true, false, true, true},
};

class KeyRepaint : public ProgramTest, public ::testing::WithParamInterface<RepaintCase> {};

// A cell that no paint of the loop leaves alone: row 0 (status line), row 5
// (a text row) and row 24 (key bar), each at column 79, where they are blank.
constexpr int kStainedRows[] = {24, 5, 0};

}  // namespace

TEST_P(KeyRepaint, RepaintsTheStepsThatTheKeyNames) {
    const RepaintCase& key_case = GetParam();
    for (BiosKey key : key_case.setup)
        host.push_key(key);
    for (BiosKey key : key_case.keys)
        host.push_key(key);
    host.push_key(esc);
    // The modern ESC drops a count still typed before it ends the program.
    if (key_case.modern) host.push_key(esc);
    const int stain_at = static_cast<int>(key_case.setup.size());
    const int look_at = stain_at + static_cast<int>(key_case.keys.size());
    bool repainted[3] = {};
    host.before_key = [&](int keys_read) {
        if (keys_read == stain_at) {
            for (int row : kStainedRows)
                put_char(row, 79, 0x07, kStain);
        }
        if (keys_read == look_at) {
            for (int i = 0; i < 3; ++i)
                repainted[i] = char_at(kStainedRows[i], 79) != kStain;
        }
    };

    if (key_case.modern) presentation = kModernPresentation;
    EXPECT_EQ(run_korvane({write_file("doc.txt", numbered_lines(60))}), 0);
    EXPECT_EQ(repainted[0], key_case.key_bar) << "key bar";
    EXPECT_EQ(repainted[1], key_case.text_rows) << "text rows";
    EXPECT_EQ(repainted[2], key_case.status_line) << "status line";
}

INSTANTIATE_TEST_SUITE_P(CommandLoop, KeyRepaint, ::testing::ValuesIn(kRepaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Tests read rows and attrs after the program has ended, but the copy is taken while it runs, by
// look() called from the key hook.
class CommandLoop : public ProgramTest {
  protected:
    // Runs the program on the keys pushed so far, these keys and an ESC,
    // keeping the screen as it was when the ESC was read.
    int run_then_look(const std::string& document, std::vector<BiosKey> keys) {
        for (BiosKey key : keys)
            host.push_key(key);
        // Keys that the test pushed before the call count too, so the look comes after all of
        // them. Setting the hook here replaces one that the test set earlier; a test that needs
        // its own hook calls run_korvane itself.
        const int look_at = static_cast<int>(host.keys_left());
        host.push_key(esc);
        host.before_key = [this, look_at](int keys_read) {
            if (keys_read == look_at) look();
        };
        return run_korvane({document});
    }
    // Clears first, so a second look in one run replaces the first instead of adding to it.
    void look() {
        rows.clear();
        attrs.clear();
        for (int row = 0; row < screen_rows(); ++row) {
            rows.push_back(row_text(row));
            attrs.push_back(attr_at(row, 0));
        }
    }
    // F2, the old name cleared from the field, then the new name.
    void open_with_f2(const std::string& name) {
        host.push_keys({f2, ctrl_end});
        host.type(name);
        host.push_key(enter);
    }

    std::vector<std::string> rows;
    std::vector<uint8_t> attrs;  // of column 0
};

}  // namespace

// With no keys pushed look_at is 0, so the screen is taken before the first read.
TEST_F(CommandLoop, EscEndsWithCodeZero) {
    EXPECT_EQ(run_then_look(write_file("doc.txt", numbered_lines(3)), {}), 0);
    EXPECT_EQ(rows[1].substr(0, 6), "line 1");
    EXPECT_EQ(rows[24].substr(0, 7), "F1=HELP");
}

TEST_F(CommandLoop, NewFileRestartsCountsButKeepsOffsetAndTagging) {
    const std::string first = write_file("first.txt", numbered_lines(40));
    const std::string second = write_file("second.txt", numbered_lines(10));
    host.push_keys({down, down, down, down, alt_t, right});
    open_with_f2(second);

    EXPECT_EQ(run_then_look(first, {}), 0);
    EXPECT_EQ(rows[0].substr(0, 25), "L#1      C#5   #REC=10   ");
    EXPECT_EQ(rows[0].substr(30, 36), fitted(upper_cased(second), 36));
    EXPECT_EQ(rows[0].substr(66, 3), "TAG");
    EXPECT_EQ(rows[1].substr(0, 2), "1 ");
    EXPECT_EQ(attrs[1], kBar);
    EXPECT_EQ(view.tag_anchor, 5u);
}

TEST_F(CommandLoop, NewFileWithTheSameUpperCasedNameReloads) {
    const std::string document = write_file("doc.txt", numbered_lines(30));
    EXPECT_EQ(run_then_look(document, {down, down, alt_t, f2, enter, down}), 0);
    EXPECT_EQ(rows[0].substr(0, 25), "L#2      C#0   #REC=30   ");
    EXPECT_EQ(rows[2].substr(0, 6), "line 2");
    EXPECT_FALSE(is_tagged(line_by_number(3))) << "the reloaded lines start untagged";
    EXPECT_TRUE(is_tagged(line_by_number(2))) << "tagging went on with the old anchor";
}

// The prompt shows the first 78 characters of a longer name; left as it is,
// the whole name opens the same file again.
TEST_F(CommandLoop, NewFileOnALongNameLeftAsItIsReloadsIt) {
    const std::string folder = std::string(90, 'f');
    const std::string document = write_file(folder + "/doc.txt", numbered_lines(30));
    ASSERT_GT(document.size(), 78u);

    EXPECT_EQ(run_then_look(document, {page_down, f2, enter}), 0);
    EXPECT_EQ(view.view_file, upper_cased(document));
    EXPECT_EQ(rows[1].substr(0, 7), "line 1 ");
    EXPECT_EQ(rows[0].substr(15, 8), "#REC=30 ");
    EXPECT_EQ(host.console(), "");
}

namespace {

// A pipe that holds these lines and is closed for writing; its name.
std::string pipe_of(const std::string& text) {
    int ends[2];
    if (pipe(ends) != 0) return "";
    if (write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
    close(ends[1]);
    return "/dev/fd/" + std::to_string(ends[0]);
}

}  // namespace

// A pipe cannot be read again: F2 and its own name back keep what it gave,
// in both presentations.
TEST_F(CommandLoop, NewFileOnAStreamsOwnNameKeepsTheDocument) {
    EXPECT_EQ(run_then_look(pipe_of(numbered_lines(100)), {down, f2, enter}), 0);
    EXPECT_EQ(with_end_seen(rows[0].substr(0, 25)), "L#2      C#0   #REC=100  ");
    EXPECT_EQ(rows[2].substr(0, 7), "line 2 ");
}

TEST_F(CommandLoop, NewFileOnAStreamsOwnNameKeepsTheModernDocument) {
    presentation = kModernPresentation;
    EXPECT_EQ(run_then_look(pipe_of(numbered_lines(100)), {down, f2, enter}), 0);
    EXPECT_EQ(with_end_seen(rows[0].substr(0, 25)), "L#2      C#0   #REC=100  ");
    EXPECT_EQ(rows[2].substr(0, 7), "line 2 ");
}

// Opening a FIFO again would wait for a writer: F2 and its own name back
// keep the stream without opening it.
TEST_F(CommandLoop, NewFileOnAFifosOwnNameKeepsTheModernDocumentWithoutOpeningIt) {
    presentation = kModernPresentation;
    const std::string fifo = scratch_dir + "/lines.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer while korvane opens it, none once korvane runs.
    int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    const std::string lines = numbered_lines(5);
    ASSERT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    host.push_keys({f2, enter, esc});
    host.before_key = [&](int keys_read) {
        if (writer >= 0) close(writer);
        writer = -1;
        if (keys_read == 2) look();
    };

    EXPECT_EQ(run_korvane({fifo}), 0);
    EXPECT_EQ(view.view_file, fifo);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().substr(0, 8), "F1=HELP ") << "no message: " << rows.back();
}

TEST_F(CommandLoop, NewFileEscapedEndsWithTheDocumentReleased) {
    host.push_keys({f2, esc});
    EXPECT_EQ(run_korvane({write_file("doc.txt", "^TOPIC\n" + numbered_lines(3))}), 0);
    EXPECT_FALSE(document.first_line);
    EXPECT_EQ(topics.index_table[0].topic, nullptr);
    EXPECT_EQ(host.keys_left(), 0u);
}

namespace {

// A far heap that holds one small document but not a large one.
class CommandLoopOnASmallHeap : public CommandLoop {
  protected:
    // The budget is 204800 bytes. The large file's 50000 lines have at least 6 characters each,
    // over 300000 in all, so its load must run out part way.
    PcConfig config() const override {
        PcConfig small;
        small.heap_budget_bytes = 200 * 1024;
        return small;
    }
};

}  // namespace

TEST_F(CommandLoopOnASmallHeap, NewFileReleasesTheDocumentBeforeLoadingTheNext) {
    const std::string large = write_file("large.txt", uneven_lines(400000));
    std::string notice;
    host.before_key = [&](int) { notice = row_text(0, 0, 35); };
    host.push_key(down);
    open_with_f2(large);
    host.push_key(enter);  // the memory notice's key

    EXPECT_EQ(run_korvane({write_file("small.txt", numbered_lines(10))}), 1);
    EXPECT_EQ(notice, "INSUFFICIENT MEMORY - PRESS ANY KEY");
    EXPECT_GT(document.line_total, 0u);
    EXPECT_EQ(line_no(document.first_line), 1u) << "the first document was released before";
    free_document();
    EXPECT_EQ(far_heap_used_bytes(), 0u);
}

// The index is already up before any key is read, hence the look at 0. The first ESC closes it and
// the second ends the program.
TEST_F(CommandLoop, IndexShowsTheTopicsOverTheFirstScreen) {
    host.push_keys({esc, esc});
    host.before_key = [this](int keys_read) {
        if (keys_read == 0) look();
    };
    EXPECT_EQ(run_korvane({write_file("doc.txt", "text\n^ONE\nline one\n^TWO\nmore\n")}), 0);
    EXPECT_NE(rows[16].find("[DOCUMENT INDEX]"), std::string::npos);
    EXPECT_EQ(rows[17].substr(1, 4), "ONE ");
    EXPECT_EQ(rows[1].substr(0, 5), "text ");
    EXPECT_EQ(rows[0].substr(0, 3), "L#1");
}

TEST_F(CommandLoop, IndexStaysClosedWithOneTopic) {
    EXPECT_EQ(run_then_look(write_file("doc.txt", "^ONE\ntext\n"), {}), 0);
    EXPECT_EQ(rows[16].find("DOCUMENT INDEX"), std::string::npos);
    EXPECT_TRUE(view.index_on_start);
}

TEST_F(CommandLoop, IndexOpensByItselfOnceForTheFirstDocumentWithTopics) {
    const std::string plain = write_file("plain.txt", "plain\n");
    const std::string topics = write_file("topics.txt", "^A\n^B\n^C\ntext\n");
    const std::string later = write_file("later.txt", "^X\n^Y\nlater\n");
    open_with_f2(topics);
    std::vector<int> index_seen_at;
    host.before_key = [&](int keys_read) {
        if (row_text(16).find("DOCUMENT INDEX") != std::string::npos) {
            index_seen_at.push_back(keys_read);
        }
    };
    const int after_topics = static_cast<int>(host.keys_left());
    host.push_key(esc);
    open_with_f2(later);
    host.push_key(esc);

    EXPECT_EQ(run_korvane({plain}), 0);
    EXPECT_EQ(index_seen_at, std::vector<int>{after_topics});
    EXPECT_EQ(std::string(line_view(document.first_line)), "later");
}

TEST_F(CommandLoop, IndexWithoutTopicsPutsTheCurrentLineOnTheFirstRow) {
    EXPECT_EQ(run_then_look(write_file("doc.txt", numbered_lines(30)), {down, down, alt_i}), 0);
    EXPECT_EQ(rows[1].substr(0, 7), "line 3 ");
    EXPECT_EQ(attrs[1], kBar);
    EXPECT_EQ(rows[2].substr(0, 7), "line 4 ");
}

// The first ESC closes the index that the two topics open at the start, the second the one that
// ALT-I opened. The current line moves from row 3 to row 1.
TEST_F(CommandLoop, IndexLeftWithEscPutsTheCurrentLineOnTheFirstRow) {
    const std::string content = "^A\n^B\n" + numbered_lines(30);
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {esc, down, down, alt_i, esc}), 0);
    EXPECT_EQ(rows[1].substr(0, 7), "line 3 ");
    EXPECT_EQ(attrs[1], kBar);
}

TEST_F(CommandLoop, ChosenTopicBecomesTheFirstRow) {
    const std::string content = numbered_lines(30) + "^ZED\n^MIDDLE\n" + numbered_lines(3);
    // Sorted: MIDDLE, ZED, both leading to line 31; Down, Enter picks ZED.
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {down, enter}), 0);
    EXPECT_EQ(rows[0].substr(0, 8), "L#31    ");
    EXPECT_EQ(rows[1].substr(0, 7), "line 1 ");
    EXPECT_EQ(attrs[1], kBar);
}

// The file's name follows the @ in the topic line. The second topic is needed for the index to
// open by itself; OTHER sorts first, so Enter alone picks it.
TEST_F(CommandLoop, LinkedTopicOpensItsFile) {
    const std::string other = write_file("other.txt", numbered_lines(7));
    const std::string content = "^OTHER@" + other + "\n^SECOND\nhere\n";
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {enter}), 0);
    EXPECT_EQ(rows[0].substr(0, 25), "L#1      C#0   #REC=7    ");
    EXPECT_EQ(rows[0].substr(30, 36), fitted(upper_cased(other), 36));
    EXPECT_EQ(rows[1].substr(0, 7), "line 1 ");
}

// The document is released before it loads again: the same lines, counted
// once, and the far heap holds one copy of it.
TEST_F(CommandLoop, LinkedTopicToTheDocumentItselfLoadsItAgain) {
    const std::string path =
        write_file("self.txt", "^AGAIN@" + scratch_dir + "/self.txt\nfirst\nsecond\n");
    host.push_keys({alt_i, enter, alt_i, enter, down, esc});
    uint64_t heap_in_first_load = 0;
    std::vector<uint64_t> heap_after_reloads;
    host.before_key = [&](int keys_read) {
        if (keys_read == 0) heap_in_first_load = far_heap_used_bytes();
        if (keys_read == 2 || keys_read == 4) heap_after_reloads.push_back(far_heap_used_bytes());
    };

    EXPECT_EQ(run_korvane({path}), 0);
    EXPECT_EQ(document.line_total, 2u);
    EXPECT_EQ(line_no_of(view.cur_line), 2u);
    EXPECT_EQ(heap_after_reloads, std::vector<uint64_t>(2, heap_in_first_load));
}

TEST_F(CommandLoop, LinkedTopicWithoutFileIsIgnored) {
    const std::string content = "^GONE@" + scratch_dir + "/gone.txt\n^EMPTY@\nhere\n";
    // EMPTY sorts first: an empty linked name matches no file either.
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {enter, alt_i, down, enter}), 0);
    EXPECT_EQ(rows[1].substr(0, 5), "here ");
    EXPECT_EQ(rows[0].substr(15, 10), "#REC=1    ");
    EXPECT_FALSE(view.link_pending);
}

// The pattern is typed in capitals and the file has small letters, so the search has to disregard
// case.
TEST_F(CommandLoop, FoundLineHeadsTheWindow) {
    host.push_key(f3);
    host.type("LINE 17");
    host.push_key(enter);
    EXPECT_EQ(run_then_look(write_file("doc.txt", numbered_lines(40)), {}), 0);
    EXPECT_EQ(rows[1].substr(0, 8), "line 17 ");
    EXPECT_EQ(attrs[1], kBar);
}

// Down moves to beta, where ALT-T sets the anchor, and the next Down extends the block to gamma.
// The line alpha stays out of the output.
TEST_F(CommandLoop, AltPPrintsTheTaggedBlockToThePrinter) {
    const std::string printer_file = scratch_dir + "/printer.out";
    pc().environment["KORVANE_PRINTER"] = printer_file;
    host.push_keys({down, alt_t, down, alt_p});

    EXPECT_EQ(run_then_look(write_file("doc.txt", "alpha\nbeta\ngamma\n"), {}), 0);
    // A form feed comes first, and each line ends in line feed, then carriage return. The literal
    // is split after \x0C because the b and e of beta would otherwise be read as further hex
    // digits.
    EXPECT_EQ(ScratchDir::read(printer_file),
              "\x0C"
              "beta\n\rgamma\n\r");
}

namespace {

class CommandLoopWithPrograms : public CommandLoop {
  protected:
    // The two variables name different programs, so the list of children shows which one each key
    // used: F10 runs SHELL with no arguments, ALT-G runs COMSPEC with -c and its command.
    PcConfig config() const override {
        PcConfig programs;
        programs.environment = {{"SHELL", "/bin/sh"}, {"COMSPEC", "/bin/bash"}};
        return programs;
    }
};

}  // namespace

// F10's shell, then ALT-G's command line, which waits for a key before the
// text rows come back.
TEST_F(CommandLoopWithPrograms, ShellAndMapKeysRunTheirPrograms) {
    host.push_keys({f10, alt_g, space, esc});
    bool text_kept_while_waiting = false;
    host.before_key = [&](int keys_read) {
        // The stain goes on after F10, whose own repaint would have wiped it. At 2 the command has
        // run and ALT-G waits for its key; at 3 the space has been read and the text rows are
        // drawn again.
        if (keys_read == 1) put_char(5, 79, 0x07, kStain);
        if (keys_read == 2) text_kept_while_waiting = char_at(5, 79) == kStain;
        if (keys_read == 3) look();
    };

    EXPECT_EQ(run_korvane({write_file("doc.txt", numbered_lines(30))}), 0);
    using Argv = std::vector<std::string>;
    EXPECT_EQ(host.children(), (std::vector<Argv>{{"/bin/sh"}, {"/bin/bash", "-c", "pmap /s"}}));
    EXPECT_TRUE(text_kept_while_waiting);
    // Compared over the full width, so the stain in column 79 must be gone too.
    EXPECT_EQ(rows[5], fitted("line 5", screen_cols())) << "the text rows are back";
    EXPECT_EQ(attrs[1], kBar);
}

namespace {

// The window's own rule: cur_line is cursor_row - 1 lines after top_line.
::testing::AssertionResult window_is_sound() {
    if (view.cursor_row < kFirstTextRow || view.cursor_row > last_text_row())
        return ::testing::AssertionFailure() << "cursor_row " << view.cursor_row;
    Line line = view.top_line;
    for (int row = kFirstTextRow; line && row < view.cursor_row; ++row)
        line = next_line(line);
    if (line != view.cur_line) return ::testing::AssertionFailure() << "cur_line is off its row";
    return ::testing::AssertionSuccess();
}

}  // namespace

// The whole flood is queued before the program starts, so each key finds the next one already
// waiting.
TEST_F(CommandLoop, FloodOfQueuedKeysIsWorkedThrough) {
    const BiosKey kRound[] = {down, down,    page_down, up,   alt_t, down,  right,     end,
                              up,   page_up, left,      home, alt_u, enter, page_down, down};
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        for (const BiosKey& key : kRound)
            host.push_key(key);
    }
    host.push_key(esc);
    int unsound = 0;
    // Runs before each read, so the window is checked after the work of each key, and each failure
    // adds 1. Checking only at the end would miss a fault that a later Home puts right.
    host.before_key = [&](int) { unsound += !window_is_sound(); };

    EXPECT_EQ(run_korvane({write_file("document.txt", numbered_lines(500))}), 0);
    // 16 keys a round for 2000 rounds, and the ESC, make 32001: no key was dropped and the program
    // did not end early.
    EXPECT_EQ(host.keys_read(), kRounds * static_cast<int>(std::size(kRound)) + 1);
    EXPECT_EQ(unsound, 0);
}
