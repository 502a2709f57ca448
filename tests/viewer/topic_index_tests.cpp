// The DOCUMENT INDEX window on the scripted host: its window and list, the
// picker's keys, the jump to a topic's line, linked files found (beside the
// linking document first, in the modern presentation) and links to what is
// no file, and the screen and cursor as they were once it closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "screen/video_state.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/document_changes.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/topic_index.h"
#include "viewer/screens/view_state.h"

namespace {

// Small documents with caret markers are loaded, the index is opened over them, and the tests
// check what a sequence of keys leaves on the screen or in view. index_picker hands back the slot
// under the bar, or -1. choose_topic leaves its outcome in view, as a new current line or a
// pending link, and follow_chosen_topic then acts on it and returns true when another document has
// to be loaded. Tests that look at the open window let the keys run out inside the picker; those
// that check the outcome queue a closing key so that the call returns.
constexpr int kListTop = 17;
constexpr int kListRows = 7;

// Kept in sorted order, so that the position here is also the slot in the index: GRAPE is 6 and
// PEAR, the last, is 11.
const char* const kFruits[] = {"APPLE", "BANANA", "CHERRY", "DATE",  "ELDER", "FIG",
                               "GRAPE", "KIWI",   "LEMON",  "MANGO", "OLIVE", "PEAR"};

// Twelve topics, each followed by a line of its own, written in reverse so
// that the index shows them sorted.
std::string fruit_document() {
    std::string text = "top line\n";
    for (int i = 11; i >= 0; --i)
        text += std::string("^") + kFruits[i] + "\nabout " + kFruits[i] + "\n";
    return text;
}

std::string list_row(int r) {
    std::string text = row_text(kListTop + r, 1, 77);
    // On a blank row find_last_not_of returns npos, adding 1 wraps it to 0, and the result is an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The list row that carries the bar, or -1 when not exactly one does.
int bar_row_shown() {
    int found = -1;
    for (int r = 0; r < kListRows; ++r) {
        if (!row_has_attr(kListTop + r, palette.attr_bar, 1, 77)) continue;
        if (found != -1) return -1;
        found = r;
    }
    return found;
}

BiosKey letter(char ch) {
    // Pass only characters that bios_key_for_char has a key for, since its result is dereferenced
    // at once.
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

class TopicIndex : public ViewerTest {};

TEST_F(TopicIndex, WindowShowsTheSortedTopicsWithTheBarOnTheFirst) {
    show_document(fruit_document());
    // No key is queued, so the run stops while the picker waits for its first one, with the window
    // still on the screen.
    run_until_keys_run_out([] { choose_topic(); });
    // The title is on the row just above the list, 16, and the footer on the row just below it, 17
    // + 7 = 24.
    EXPECT_NE(row_text(16).find("[DOCUMENT INDEX]"), std::string::npos);
    EXPECT_NE(row_text(24).find(std::string("[") + index_footer_text + "]"), std::string::npos);
    for (int r = 0; r < kListRows; ++r)
        EXPECT_EQ(list_row(r), kFruits[r]);
    EXPECT_TRUE(row_has_attr(kListTop, palette.attr_bar, 1, 77));
    for (int r = 1; r < kListRows; ++r)
        EXPECT_TRUE(row_has_attr(kListTop + r, palette.attr_tagged, 1, 77));
    int row = 0, col = 0;
    // cur_get returns true for a hidden cursor; the position it is given room for is not checked.
    EXPECT_TRUE(cur_get(&row, &col)) << "the cursor is hidden while the list shows";
}

struct PickerCase {
    const char* name;
    std::vector<BiosKey> keys;
    const char* first_topic;  // on the first list row; "" for a blank row
    int bar_row;
};

// With 7 rows for 12 topics, six downs take the bar to row 6 and the seventh scrolls, putting
// BANANA first; after 20 the list rests with FIG first and PEAR under the bar. Page down makes the
// last visible topic, GRAPE, the first, and a second one changes nothing, PEAR being in view
// already. A letter goes to the first topic that starts with it or with a later one: n gives
// OLIVE, and z finds none, so the bar stays.
const PickerCase kPickerCases[] = {
    {"OpensAtTheTop", {}, "APPLE", 0},
    {"DownMovesTheBar", {bios_keys::down, bios_keys::down}, "APPLE", 2},
    {"DownOnTheLastRowScrolls", std::vector<BiosKey>(7, bios_keys::down), "BANANA", 6},
    {"DownOnTheLastEntryStays", std::vector<BiosKey>(20, bios_keys::down), "FIG", 6},
    {"UpOnTheFirstEntryStays", {bios_keys::up}, "APPLE", 0},
    {"UpOnTheFirstRowScrolls",
     {bios_keys::down, bios_keys::down, bios_keys::down, bios_keys::down, bios_keys::down,
      bios_keys::down, bios_keys::down, bios_keys::up, bios_keys::up, bios_keys::up, bios_keys::up,
      bios_keys::up, bios_keys::up, bios_keys::up},
     "APPLE",
     0},
    {"PageDownBringsTheLastRowFirst", {bios_keys::page_down}, "GRAPE", 0},
    {"SecondPageDownDoesNothing", {bios_keys::page_down, bios_keys::page_down}, "GRAPE", 0},
    {"PageUpGoesBack", {bios_keys::page_down, bios_keys::page_up}, "APPLE", 0},
    {"PageUpStopsAtTheTop", {bios_keys::down, bios_keys::page_up}, "APPLE", 0},
    {"SmallLetterJumps", {letter('m')}, "MANGO", 0},
    {"CapitalLetterJumps", {letter('M')}, "MANGO", 0},
    {"LetterFindsTheNextTopicUp", {letter('n')}, "OLIVE", 0},
    {"LetterAfterEveryTopicDoesNothing", {bios_keys::down, letter('z')}, "APPLE", 1},
    {"OtherKeysDoNothing", {bios_keys::down, bios_keys::f1, bios_keys::tab}, "APPLE", 1},
};

class PickerKeys : public ViewerTest, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(PickerKeys, MoveTheListAndTheBar) {
    show_document(fruit_document());
    for (const BiosKey& key : GetParam().keys)
        host.push_key(key);
    // No case holds a closing key, so the picker is still open when the rows are read.
    run_until_keys_run_out([] { choose_topic(); });
    EXPECT_EQ(list_row(0), GetParam().first_topic);
    EXPECT_EQ(bar_row_shown(), GetParam().bar_row);
}

INSTANTIATE_TEST_SUITE_P(Table, PickerKeys, ::testing::ValuesIn(kPickerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopicIndex, PageDownShowsBlankRowsAfterTheLastEntry) {
    show_document(fruit_document());
    host.push_key(bios_keys::page_down);
    run_until_keys_run_out([] { choose_topic(); });
    // From GRAPE, slot 6, only six topics are left: slots 6 to 11 fill rows 0 to 5.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(list_row(r), kFruits[6 + r]);
    EXPECT_EQ(row_text(kListTop + 6, 1, 77), std::string(77, ' '));
    // The row without a topic still carries the list's colour, so nothing of the text beneath
    // shows through.
    EXPECT_TRUE(row_has_attr(kListTop + 6, palette.attr_tagged, 1, 77));
}

TEST_F(TopicIndex, EnterGoesToTheLineAfterTheMarker) {
    show_document(fruit_document());
    // Page down puts the bar on GRAPE, and down moves it to KIWI, slot 7.
    host.push_keys({bios_keys::page_down, bios_keys::down, bios_keys::enter});
    choose_topic();
    ASSERT_TRUE(view.cur_line);
    EXPECT_EQ(line_view(view.cur_line), "about KIWI");
    EXPECT_FALSE(view.link_pending);
    // The loop then puts that line on row 1
    EXPECT_FALSE(follow_chosen_topic());
    EXPECT_EQ(view.top_line, view.cur_line);
    EXPECT_EQ(view.cursor_row, 1);
}

TEST_F(TopicIndex, EscChoosesNothing) {
    show_document(fruit_document());
    make_current(3);
    host.push_keys({bios_keys::down, bios_keys::esc});
    choose_topic();
    EXPECT_EQ(line_no_of(view.cur_line), 3u);
    EXPECT_FALSE(view.link_pending);
}

// A less user leaves a window with q; the PC's index took it as a letter.
TEST_F(TopicIndex, QClosesTheIndexAsEscDoesWhereThePagersKeysAre) {
    presentation = kModernPresentation;
    show_document(fruit_document() + "^QUINCE\nabout QUINCE\n");
    make_current(3);
    // The small q has to close the picker here; taken as a letter, it would leave the picker
    // waiting for another key.
    host.push_keys({bios_keys::down, letter('q')});
    choose_topic();
    EXPECT_EQ(line_no_of(view.cur_line), 3u);
    EXPECT_EQ(row_text(16).find("[DOCUMENT INDEX]"), std::string::npos) << "the window is gone";

    // Only the small q closes. The capital is looked up as a letter and brings QUINCE, the slot
    // after PEAR, to the first row.
    host.push_key(letter('Q'));
    run_until_keys_run_out([] { choose_topic(); });
    EXPECT_EQ(list_row(0), "QUINCE") << "a capital still finds the topics from Q on";
}

TEST_F(TopicIndex, QFindsTheTopicsFromQOnInClassic) {
    show_document(fruit_document() + "^QUINCE\nabout QUINCE\n");
    host.push_key(letter('q'));
    run_until_keys_run_out([] { choose_topic(); });
    EXPECT_EQ(list_row(0), "QUINCE");
}

TEST_F(TopicIndex, EmptyTopicShowsBlankAndLeadsToItsLine) {
    // The empty topic sorts before ZULU. Row 0 is blank because its topic is empty, row 2 because
    // the list has ended.
    show_document("one\n^\ntwo\n^ZULU\nthree\n");
    run_until_keys_run_out([] { choose_topic(); });
    EXPECT_EQ(list_row(0), "");
    EXPECT_EQ(list_row(1), "ZULU");
    EXPECT_EQ(list_row(2), "");
    host.push_key(bios_keys::enter);
    choose_topic();
    EXPECT_EQ(line_view(view.cur_line), "two");
}

TEST_F(TopicIndex, TopicAtTheEndOfTheFileLeavesTheCurrentLine) {
    show_document("one\ntwo\n^END\n");
    make_current(2);
    host.push_key(bios_keys::enter);
    choose_topic();
    EXPECT_EQ(line_no_of(view.cur_line), 2u);
}

TEST_F(TopicIndex, EmptyIndexShowsNothingAndReadsNoKey) {
    show_document("one\ntwo\n");
    const ScreenShot before = take_screen_shot();
    // An index without topics gives -1 at once, the same answer as esc, so a caller needs no check
    // of its own.
    EXPECT_EQ(index_picker(palette.attr_tagged, palette.attr_bar, topics.index_table), -1);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
    EXPECT_EQ(host.keys_read(), 0);
}

TEST_F(TopicIndex, PickerReturnsTheSlotUnderTheBar) {
    show_document(fruit_document());
    // The letter brings ELDER, slot 4, under the bar, and down moves it on to FIG, slot 5.
    host.push_keys({letter('e'), bios_keys::down, bios_keys::enter});
    EXPECT_EQ(index_picker(palette.attr_tagged, palette.attr_bar, topics.index_table), 5);
    host.push_keys({bios_keys::down, bios_keys::esc});
    EXPECT_EQ(index_picker(palette.attr_tagged, palette.attr_bar, topics.index_table), -1);
}

struct CursorCase {
    const char* name;
    BiosKey closing_key;
    bool hidden_before;
};

const CursorCase kCursorCases[] = {
    {"EnterVisible", bios_keys::enter, false},
    {"EscVisible", bios_keys::esc, false},
    {"EnterHidden", bios_keys::enter, true},
    {"EscHidden", bios_keys::esc, true},
};

class PickerRestores : public ViewerTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(PickerRestores, TheScreenAndTheCursor) {
    // Given the viewer's screen and an underline cursor on row 5, visible or not
    show_document(fruit_document());
    cur_set(5, 0);
    cur_shape(CursorShape::underline);
    if (GetParam().hidden_before) cur_hide();
    // The shot holds the underline, and a visible cursor is made a block only afterwards. The
    // comparison then passes only if closing the picker sets the underline, not if it puts back
    // the shape it found.
    const ScreenShot before = take_screen_shot();
    // When the picker opens and closes
    if (!GetParam().hidden_before) cur_shape(CursorShape::block);  // comes back as an underline
    host.push_keys({bios_keys::page_down, bios_keys::down, GetParam().closing_key});
    index_picker(palette.attr_tagged, palette.attr_bar, topics.index_table);
    // Then everything is as it was
    const ScreenShot after = take_screen_shot();
    EXPECT_TRUE(after.same_cells(before));
    EXPECT_TRUE(after.same_cursor(before));
}

INSTANTIATE_TEST_SUITE_P(Table, PickerRestores, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TopicLinks : public ViewerTest {
  protected:
    // A document whose only two topics are the given link and a local one.
    void show_linking_document(const std::string& link) {
        // AAA sorts before ZZZ, so the bar opens on the link and a single enter chooses it.
        show_document("one\n^AAA LINK@" + link + "\ntwo\n^ZZZ LOCAL\nthree\n");
        make_current(2);
    }
};

TEST_F(TopicLinks, ExistingLinkedFileReplacesTheDocument) {
    const std::string other = write_file("other.txt", "other 1\nother 2\n");
    show_linking_document(other);
    host.push_key(bios_keys::enter);
    choose_topic();
    EXPECT_TRUE(view.link_pending);
    EXPECT_EQ(view.link_name, upper_cased(other));
    EXPECT_EQ(line_no_of(view.cur_line), 2u);  // a link does not move

    // True tells the caller to load view_file. By then the old document's lines and topics are
    // released, so no pointer into them may be used any more.
    EXPECT_TRUE(follow_chosen_topic());
    EXPECT_EQ(view.view_file, upper_cased(other));
    EXPECT_FALSE(document.first_line);  // released for the next load
    EXPECT_EQ(topics.index_table[0].topic, nullptr);
    EXPECT_EQ(document.line_total, 0u);
    EXPECT_EQ(host.keys_read(), 1);  // nothing asked
}

struct NoFileCase {
    const char* name;
    // The linked name, made in the scratch directory.
    std::string (*link_in)(const std::string& dir);
};

// None of these names leads to a regular file that could be opened. The last has 1900 characters
// in one path component, where common file systems allow 255 bytes, so even looking it up fails.
const NoFileCase kNoFiles[] = {
    {"Missing", [](const std::string& dir) { return dir + "/absent.txt"; }},
    {"Empty", [](const std::string&) { return std::string(); }},
    {"Directory",
     [](const std::string& dir) {
         // The directory is made when the test asks for the name, because the table itself is
         // built without knowing the scratch directory.
         std::filesystem::create_directory(dir + "/folder");
         return dir + "/folder";
     }},
    {"Device", [](const std::string&) { return std::string("/dev/zero"); }},
    {"NameTooLongForTheSystem", [](const std::string&) { return std::string(1900, 'L'); }},
};

class LinkToNoFile : public TopicLinks, public ::testing::WithParamInterface<NoFileCase> {};

// The choice is dropped without a message: the document, the window and the
// screen stay as they are.
TEST_P(LinkToNoFile, IsDroppedAndNothingMoves) {
    const std::string link = GetParam().link_in(scratch_dir);
    show_linking_document(link);
    // Following a local topic makes the top line the current one, so the two are set apart here,
    // at 1 and 2, to show that a dropped link does not do the same.
    view.top_line = line_by_number(1);
    host.push_key(bios_keys::enter);
    choose_topic();
    // The link is pending even when its name is empty or nothing bears it; dropping it is left to
    // follow_chosen_topic.
    EXPECT_TRUE(view.link_pending);
    EXPECT_EQ(view.link_name, upper_cased(link));
    const ScreenShot before = take_screen_shot();

    EXPECT_FALSE(follow_chosen_topic());
    EXPECT_FALSE(view.link_pending);
    EXPECT_EQ(line_no_of(view.top_line), 1u);
    EXPECT_EQ(line_no_of(view.cur_line), 2u);
    EXPECT_TRUE(document.first_line);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
    EXPECT_EQ(host.console(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, LinkToNoFile, ::testing::ValuesIn(kNoFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopicLinks, LongLinkedFileNameIsKeptWhole) {
    // The directory's name alone, 90 characters, is wider than a screen row, so a name cut to that
    // width would miss the file.
    const std::string other = write_file(std::string(90, 'd') + "/far.txt", "far away\n");
    show_linking_document(other);
    host.push_key(bios_keys::enter);
    choose_topic();
    EXPECT_EQ(view.link_name, upper_cased(other));
    ASSERT_TRUE(follow_chosen_topic());
    // follow_chosen_topic only sets the name, and the load is a step of its own. The name is in
    // capitals while the directory and file were written in small letters, so loading has to find
    // them whatever the case.
    load_file(view.view_file);
    ASSERT_TRUE(document.first_line);
    EXPECT_EQ(line_view(document.first_line), "far away");
}

// A document in a directory of its own, sub/, whose links name files that
// lie beside it, in the current directory, or both; the current directory
// is the scratch directory.
class LinksBesideTheDocument : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The current directory belongs to the whole process, and names such as sub/doc.txt in the
        // tests are looked up from it.
        std::filesystem::current_path(scratch_dir);
        // near.txt exists in both places and far.txt only in the current directory; each copy's
        // text says where it lies, so the line shown tells which was opened. BESIDE sorts first,
        // so it is index row 0 and CURRENT row 1.
        write_file("sub/doc.txt", "^BESIDE@near.txt\n^CURRENT@far.txt\ntext\n");
        write_file("sub/near.txt", "near, beside the document\n");
        write_file("near.txt", "near, in the current directory\n");
        write_file("far.txt", "far, in the current directory\n");
    }
    void TearDown() override {
        // Goes back first, so that the base's TearDown and later tests run in the directory where
        // this one started.
        std::filesystem::current_path(started_in);
        ProgramTest::TearDown();
    }

    // The first line of the file that the topic on this row of the index,
    // which opens by itself (as asked, in the modern presentation), links to.
    std::string first_line_of_topic(int index_row) {
        // A test that picks a presentation must assign it before calling this, since assigning the
        // whole value later would undo the flag.
        presentation.opens_index = true;
        for (int r = 0; r < index_row; ++r)
            host.push_key(bios_keys::down);
        // The index is open before any key is read, so the downs and this enter go straight to the
        // picker.
        host.push_key(bios_keys::enter);
        run_korvane_until_keys_run_out({"sub/doc.txt"});
        const std::string text = row_text(1);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // Set when the fixture is constructed, which GoogleTest does before SetUp, so it holds the
    // directory from before the change.
    const std::filesystem::path started_in = std::filesystem::current_path();
};

TEST_F(LinksBesideTheDocument, ModernLooksBesideTheLinkingDocumentFirst) {
    presentation = kModernPresentation;
    EXPECT_EQ(first_line_of_topic(0), "near, beside the document");
    // The name is the linking document's directory joined to the link, in small letters and not in
    // capitals as in the link tests above.
    EXPECT_EQ(view.view_file, "sub/near.txt");
}

TEST_F(LinksBesideTheDocument, ModernThenLooksInTheCurrentDirectory) {
    presentation = kModernPresentation;
    // There is no sub/far.txt, so the search moves on to the current directory.
    EXPECT_EQ(first_line_of_topic(1), "far, in the current directory");
}

TEST_F(LinksBesideTheDocument, ClassicLooksInTheCurrentDirectoryOnly) {
    // sub/near.txt exists as well, and the classic presentation passes it over.
    EXPECT_EQ(first_line_of_topic(0), "near, in the current directory");
}

}  // namespace
