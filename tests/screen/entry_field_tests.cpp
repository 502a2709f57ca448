// The entry field as the user sees it: its keys, its scrolling window, the
// column counter on the status line and the cursor it leaves behind.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/cp437.h"
#include "screen/cells.h"
#include "screen/entry_field.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Drives edit_field() with scripted keys and checks what it leaves: the returned key, the text,
// the cells, the column counter and the cursor. Keys and resizes are queued on the host first;
// edit_field() then reads them in order until one ends the editing or the script runs out, which
// throws and leaves the open field on the screen to be examined. EntryField covers the field of
// code page 437 characters, TextEntryField the one of Unicode characters. What exists only during
// the editing is recorded by the backdrop, the watcher or the host.before_key hook.
constexpr int kRow = 2;
constexpr int kCol = 1;
constexpr uint16_t kFieldAttr = 0x1F;
constexpr int kCounterRow = 0;
constexpr int kCounterCol = 11;
constexpr uint16_t kCounterAttr = 0x4E;

// One step of typing: a text typed key by key, or one key.
struct Step {
    // Both constructors convert implicitly, so a list of steps can mix the two kinds, as in
    // {"ABCDE", bios_keys::left}. press() tells them apart by whether text is null.
    Step(const char* text) : text(text) {}
    Step(BiosKey key) : key(key) {}
    const char* text = nullptr;
    BiosKey key{};
};

class EntryField : public ScreenTest {
  protected:
    // Only queues the keys; nothing is edited until edit() runs. A test can therefore press some
    // steps, push a resize and hand the remaining steps to edit(), and the field meets them in
    // that order.
    void press(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step.text != nullptr) {
                host.type(step.text);
            } else {
                host.push_key(step.key);
            }
        }
    }

    // The PC's field opened on text (bytes, as code page 437 characters), the
    // steps pressed; returns the key that ended the editing.
    KeyCode edit(const std::string& text, int size, int vis, const std::vector<Step>& steps) {
        characters_.clear();
        for (char byte : text) {
            // Goes through uint8_t because a plain char may be signed, and a byte such as 0xE9
            // would then be negative, pass the test for less than 0x80 and miss the code page
            // lookup.
            const auto code = static_cast<uint8_t>(byte);
            characters_.push_back(code < 0x80 ? code : cp437_glyph(code).unicode);
        }
        // The steps must be queued before edit_field() is called, as it does not return until a
        // key ends the editing.
        press(steps);
        const FieldSpec field{.row = kRow,
                              .col = kCol,
                              .size = size,
                              .vis = vis,
                              .attr = kFieldAttr,
                              .counter = counter,
                              .backdrop = backdrop};
        return edit_field(field, characters_);
    }

    // The field while it is still open: the keys run out after the steps.
    void edit_while_open(const std::string& text, int size, int vis,
                         const std::vector<Step>& steps) {
        // The exception leaves edit_field() in the middle of its work, so the screen, the cursor
        // and characters_ stay as they were when the field asked for one key more.
        EXPECT_THROW(edit(text, size, vis, steps), KeyScriptExhausted);
    }

    // The field's text as the bytes of its characters.
    std::string text() const {
        std::string bytes;
        for (char32_t character : characters_) {
            // Every character from 0x80 up must have a byte in code page 437, as the optional is
            // dereferenced without a check.
            bytes.push_back(
                static_cast<char>(character < 0x80 ? character : *cp437_byte_for(character)));
        }
        return bytes;
    }

    // Also expects the cursor on kRow, so it suits only tests whose field stays on that row.
    static int cursor_col() {
        int row = 0;
        int col = 0;
        cur_get(&row, &col);
        EXPECT_EQ(row, kRow);
        return col;
    }

    // A test changes the counter or the backdrop before it calls edit(), which copies both into
    // the FieldSpec of that call.
    std::optional<ColumnCounter> counter = ColumnCounter{kCounterRow, kCounterCol, kCounterAttr};
    FieldBackdrop backdrop = nullptr;

  private:
    // Kept in the fixture rather than in edit() so that text() can still read it after the
    // exception of an unfinished edit.
    std::u32string characters_;
};

struct EditCase {
    const char* name;
    const char* text;
    int size;
    std::vector<Step> steps;  // Enter follows
    const char* expected;
    int cursor_position;  // the window starts at 0 in every row
};

// Has to stand before kEditCases, whose row keeps pointers into this string: it must be
// constructed first and not change afterwards.
const std::string kSixtySixCharacters(66, 'w');

// Positions run from 0 to size - 1, and editing keys stop there. With size 5, typing ABCDEFG puts
// E, F and G in turn at position 4, which gives ABCDG. With 66 characters in a field of 69, End
// goes to 66, Tab would reach 70 but stops at 68, and Right stays there. Backspace moves back one
// and blanks that place without closing the gap: from position 2 of ABC it leaves "A C" with the
// cursor at 1, in insert mode too. Del does close the gap.
const std::vector<EditCase> kEditCases = {
    {"OverwriteReplacesTheCharacter", "ABC", 10, {"X"}, "XBC", 1},
    {"InsertPushesTheRestRight", "ABC", 10, {bios_keys::ins, "X"}, "XABC", 1},
    {"InsertIntoAFullBufferDropsTheLast", "ABCDE", 5, {bios_keys::ins, "X"}, "XABCD", 1},
    {"InsTwiceIsOverwriteAgain", "ABC", 10, {bios_keys::ins, bios_keys::ins, "X"}, "XBC", 1},
    {"DelPullsTheRestLeft", "ABC", 10, {bios_keys::del}, "BC", 0},
    {"DelAtTheLastPositionBlanksIt", "ABCDE", 5, {bios_keys::end, bios_keys::del}, "ABCD", 4},
    {"TypingPastTheEndKeepsReplacingTheLast", "", 5, {"ABCDEFG"}, "ABCDG", 4},
    {"DelRemovesTheCharacterUnderTheCursor",
     "",
     5,
     {"ABCDE", bios_keys::left, bios_keys::left, bios_keys::del},
     "ABDE",
     2},
    {"InsertGoesInFrontOfTheCursor",
     "",
     5,
     {"ABCDE", bios_keys::left, bios_keys::left, bios_keys::del, bios_keys::ins, "X"},
     "ABXDE",
     3},
    {"BackspaceBlanksThePreviousCharacter",
     "ABC",
     10,
     {bios_keys::right, bios_keys::right, bios_keys::backspace},
     "A C",
     1},
    {"BackspaceAtTheStartBlanksTheFirst", "ABC", 10, {bios_keys::backspace}, " BC", 0},
    {"BackspaceDoesNotShiftInInsertMode",
     "ABC",
     10,
     {bios_keys::ins, bios_keys::right, bios_keys::backspace},
     " BC",
     0},
    {"TabMovesFourWithoutChangingText", "ABCDEFGH", 10, {bios_keys::tab}, "ABCDEFGH", 4},
    {"TabAndRightStopAtTheLastPosition",
     kSixtySixCharacters.c_str(),
     69,
     {bios_keys::end, bios_keys::tab, bios_keys::right},
     kSixtySixCharacters.c_str(),
     68},
    {"LeftStaysAtTheStart", "ABC", 10, {bios_keys::left}, "ABC", 0},
    {"EndOnBlanksGoesToTheStart", "", 10, {bios_keys::end}, "", 0},
    {"EndGoesPastTheText", "ABC", 10, {bios_keys::end}, "ABC", 3},
    {"EndOnAFullBufferGoesToTheLast", "ABCDE", 5, {bios_keys::end}, "ABCDE", 4},
    {"EndLooksPastInnerBlanks", "A C", 10, {bios_keys::end}, "A C", 3},
    {"HomeGoesToTheStart", "ABC", 10, {bios_keys::end, bios_keys::home}, "ABC", 0},
    {"CtrlEndBlanksToTheEnd", "ABC", 10, {bios_keys::right, bios_keys::ctrl_end}, "A", 1},
    {"TrailingBlanksAreTrimmed", "ABC   ", 10, {}, "ABC", 0},
    {"LeadingBlanksStay", "  ABC", 10, {}, "  ABC", 0},
    {"TooLongTextIsCutToTheSize", "ABCDEFGHIJKL", 10, {}, "ABCDEFGHIJ", 0},
    {"HighCharactersArePrintable", "", 10, {BiosKey{0, 0xE9}, BiosKey{0x0E, 0x7F}}, "\xe9\x7f", 2},
};

class EntryFieldKeys : public EntryField, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EntryFieldKeys, EditTheBufferAndMoveTheCursor) {
    const EditCase& row = GetParam();
    // A copy, because the parameter is const and the closing Enter is not part of the row.
    std::vector<Step> steps = row.steps;
    steps.emplace_back(bios_keys::enter);

    // The size serves as the visible width too, so the window need not scroll and the cursor's
    // column is kCol plus its position.
    EXPECT_EQ(edit(row.text, row.size, row.size, steps), key_enter);

    EXPECT_EQ(text(), row.expected);
    EXPECT_EQ(cursor_col(), kCol + row.cursor_position);
}

INSTANTIATE_TEST_SUITE_P(, EntryFieldKeys, ::testing::ValuesIn(kEditCases), row_name<EditCase>);

TEST_F(EntryField, OpensWithTheTextAndBlanksInTheFieldAttribute) {
    // The dots show where the field ends: a cell that it does not write keeps its dot and the
    // attribute 0x07.
    fill_rect(kRow, 0, kRow, 79, '.', 0x07);

    edit_while_open("ABC", 10, 10, {});

    EXPECT_EQ(row_text(kRow, 0, 12), ".ABC       .");
    EXPECT_TRUE(row_has_attr(kRow, kFieldAttr, kCol, 10));
    EXPECT_EQ(attr_at(kRow, kCol + 10), 0x07);
    EXPECT_EQ(cursor_col(), kCol);
    // The open field works on a text padded with blanks to its full size; the trailing blanks are
    // trimmed only when editing ends.
    EXPECT_EQ(text(), "ABC       ") << "size characters while the field is open";
}

TEST_F(EntryField, EscEndsEditingWithTheTextCutToTheSize) {
    // Esc does not bring back the text as it was passed: it returns the edited buffer just as
    // Enter does, here cut from 12 characters to 10. A caller that wants to discard the edit has
    // to look at the returned key.
    EXPECT_EQ(edit("ABCDEFGHIJKL", 10, 10, {bios_keys::esc}), key_esc);
    EXPECT_EQ(text(), "ABCDEFGHIJ");
}

// A key with a character returns that character's code, so Ctrl-A gives 1. One without returns 256
// plus its scan code, so Shift-Tab gives 256 + 0x0F = 271.
const NamedKey kEndingKeys[] = {
    {"Enter", bios_keys::enter, key_enter},
    {"Esc", bios_keys::esc, key_esc},
    {"F3", bios_keys::f3, key_f3},
    {"F1", bios_keys::f1, key_f1},
    {"Up", bios_keys::up, key_up},
    {"Down", bios_keys::down, key_down},
    {"PageUp", bios_keys::page_up, key_page_up},
    {"PageDown", bios_keys::page_down, key_page_down},
    {"CtrlEnter", bios_keys::ctrl_enter, key_ctrl_enter},
    {"CtrlA", {0x1E, 0x01}, 1},
    {"ShiftTab", bios_keys::shift_tab, 256 + 0x0F},
};

class EntryFieldEndingKeys : public EntryField, public ::testing::WithParamInterface<NamedKey> {};

TEST_P(EntryFieldEndingKeys, EndEditingKeepingWhatWasTyped) {
    // The two blanks typed at the end are trimmed from the result, while the one between the words
    // stays.
    EXPECT_EQ(edit("", 69, 69, {"find me  ", GetParam().key}), GetParam().code);
    EXPECT_EQ(text(), "find me");
    // The field reads up to the ending key and takes it off the queue, so the caller does not meet
    // it a second time.
    EXPECT_EQ(host.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, EntryFieldEndingKeys, ::testing::ValuesIn(kEndingKeys),
                         row_name<NamedKey>);

TEST_F(EntryField, WindowScrollsToKeepTheCursorVisible) {
    // After 12 letters the cursor is at position 12. A window of 10 has to show positions 3 to 12,
    // which are D to L and the blank under the cursor.
    edit_while_open("", 20, 10, {"ABCDEFGHIJKL"});

    EXPECT_EQ(row_text(kRow, kCol, 10), "DEFGHIJKL ");
    EXPECT_EQ(cursor_col(), kCol + 9);
}

TEST_F(EntryField, HomeShowsTheStartAgain) {
    edit_while_open("", 20, 10, {"ABCDEFGHIJKL", bios_keys::home});

    EXPECT_EQ(row_text(kRow, kCol, 10), "ABCDEFGHIJ");
    EXPECT_EQ(cursor_col(), kCol);
}

TEST_F(EntryField, EndPutsThePlaceAfterTheTextOnTheLastColumn) {
    // The 15 letters put End at position 15, so the window covers positions 6 to 15: G to O and
    // one blank.
    edit_while_open("ABCDEFGHIJKLMNO", 20, 10, {bios_keys::end});

    EXPECT_EQ(row_text(kRow, kCol, 10), "GHIJKLMNO ");
    EXPECT_EQ(cursor_col(), kCol + 9);
}

TEST_F(EntryField, MovingLeftOfTheWindowScrollsItBack) {
    std::vector<Step> steps{bios_keys::end};
    // End leaves the window starting at position 6 with the cursor at 15. Ten steps left reach
    // position 5, one before the window, which scrolls back by just that one and has the cursor in
    // its first column.
    steps.insert(steps.end(), 10, bios_keys::left);

    edit_while_open("ABCDEFGHIJKLMNO", 20, 10, steps);

    EXPECT_EQ(row_text(kRow, kCol, 10), "FGHIJKLMNO");
    EXPECT_EQ(cursor_col(), kCol);
}

// The counter starts from 1 and ignores scrolling: position 0 shows as 1, and position 12 as 13
// although the cursor is then in the window's tenth column. The number is followed by blanks up to
// the counter's width, so a shorter number leaves no old digits behind.
TEST_F(EntryField, ColumnCounterFollowsThePositionNotTheScreenColumn) {
    fill_rect(0, 0, 0, 79, '.', 0x07);
    edit_while_open("", 20, 10, {});
    EXPECT_EQ(row_text(0, 10, 5), ".1  .");
    EXPECT_TRUE(row_has_attr(0, kCounterAttr, 11, 3));

    edit_while_open("", 20, 10, {"ABCDEFGHIJKL"});
    EXPECT_EQ(row_text(0, 11, 3), "13 ");
}

TEST_F(EntryField, WithoutAColumnCounterNothingElseIsWritten) {
    fill_rect(0, 0, 0, 79, '.', 0x07);
    counter.reset();

    edit_while_open("", 20, 10, {"ABC"});

    EXPECT_EQ(row_text(0), std::string(80, '.'));
    EXPECT_TRUE(row_has_attr(0, 0x07));
}

TEST_F(EntryField, CursorIsABlockInInsertModeAndAnUnderlineOtherwise) {
    // Hidden beforehand, so that the field itself has to show the cursor and give it a shape. A
    // start line of 6 is the underline and 0 the full block.
    cur_hide();
    edit_while_open("", 10, 10, {});
    EXPECT_EQ(pc().video.cursor_start_line, 6);

    edit_while_open("", 10, 10, {bios_keys::ins});
    EXPECT_EQ(pc().video.cursor_start_line, 0);
}

TEST_F(EntryField, HiddenCursorIsHiddenAgainOnReturn) {
    cur_hide();
    edit("", 10, 10, {bios_keys::ins, "A", bios_keys::enter});

    int row = 0;
    int col = 0;
    // cur_get() returns true for a hidden cursor; the row and column are of no interest here.
    EXPECT_TRUE(cur_get(&row, &col));
}

TEST_F(EntryField, VisibleCursorKeepsItsLastShapeOnReturn) {
    edit("", 10, 10, {bios_keys::ins, "A", bios_keys::enter});
    EXPECT_EQ(pc().video.cursor_start_line, 0);
    EXPECT_EQ(pc().video.cursor_end_line, 7);

    // Each call starts in overwrite mode again, so the block that the first edit left turns back
    // into an underline.
    edit("", 10, 10, {"A", bios_keys::enter});
    EXPECT_EQ(pc().video.cursor_start_line, 6);
    EXPECT_EQ(pc().video.cursor_end_line, 7);
}

TEST_F(EntryField, VisibleWidthBeyondTheSizeShowsOnlyTheSize) {
    fill_rect(kRow, 0, kRow, 79, '.', 0x07);

    // The window is the smaller of size and vis, here 3 columns. X, Y and Z fill it and W replaces
    // the last, and the cells beyond keep their dots.
    edit_while_open("ABC", 3, 10, {"XYZW"});

    EXPECT_EQ(row_text(kRow, 0, 6), ".XYW..");
    EXPECT_EQ(attr_at(kRow, kCol + 3), 0x07);
}

TEST_F(EntryField, ColumnCounterTakesItsWidth) {
    fill_rect(0, 0, 0, 79, '.', 0x07);
    counter->width = 5;
    // Two letters put the cursor at position 2, shown as 3 and four blanks in columns 11 to 15;
    // column 16 keeps its dot.
    edit_while_open("", 20, 10, {"AB"});
    EXPECT_EQ(row_text(0, 10, 7), ".3    .");
}

// Counts each call of paint_dotted_backdrop(), also those made through the other two backdrops, so
// a test that checks it has to set it to 0 first.
int backdrops_painted = 0;

// A backdrop of dots over the whole screen, whatever its size now, that
// leaves the field its row and columns.
FieldPlace paint_dotted_backdrop(KeyCode) {
    ++backdrops_painted;
    // Reads the size from video_state at the time of the call, because the field calls the
    // backdrop after the screen has changed, here to 30 rows of 100 columns.
    fill_rect(0, 0, video_state.rows - 1, video_state.cols - 1, '.', 0x07);
    // The row for the field and the columns it may use; its left edge remains the col of the
    // FieldSpec.
    return {kRow, 10};
}

TEST_F(EntryField, AResizePaintsTheBackdropAndShowsTheFieldAsItStood) {
    backdrops_painted = 0;
    backdrop = paint_dotted_backdrop;
    // Six letters and three keys make nine keys before the resize, which is the number the hook
    // below waits for. The cursor is then at position 4, on the E, in insert mode.
    press({"ABCDEF", bios_keys::left, bios_keys::left, bios_keys::ins});
    host.push_resize({30, 100});
    // The field as it waits for the key after the resize.
    std::string field_row;
    std::string next_row;
    std::string counter_shown;
    int cursor = -1;
    uint8_t cursor_start_line = 0xFF;
    // The hook has to take its picture during the editing, as X and Enter are read after it and
    // change the field before edit() returns.
    host.before_key = [&](int keys_read) {
        if (keys_read != 9) return;
        field_row = row_text(kRow, 0, 12);
        next_row = row_text(kRow + 1, 0, 100);
        counter_shown = row_text(0, 10, 5);
        cursor = cursor_col();
        cursor_start_line = pc().video.cursor_start_line;
    };

    EXPECT_EQ(edit("", 20, 10, {"X", bios_keys::enter}), key_enter);

    EXPECT_EQ(backdrops_painted, 1);
    // The backdrop has covered this row and the counter's with dots, so both show up only if the
    // field draws itself again after the backdrop.
    EXPECT_EQ(field_row, ".ABCDEF    .");
    EXPECT_TRUE(row_has_attr(kRow, kFieldAttr, kCol, 10));
    EXPECT_EQ(next_row, std::string(100, '.'));
    EXPECT_EQ(cursor, kCol + 4);
    EXPECT_EQ(cursor_start_line, 0) << "insert mode stays";
    EXPECT_EQ(counter_shown, ".5  .");
    // X went in at position 4 and pushed E and F right, which shows that position, text and insert
    // mode came through the resize.
    EXPECT_EQ(text(), "ABCDXEF");
}

// The same backdrop on a screen that leaves the field 5 columns.
FieldPlace paint_narrower_backdrop(KeyCode event) {
    // Called for its painting alone; the place it returns is dropped in favour of the narrower
    // one.
    paint_dotted_backdrop(event);
    return {kRow, 5};
}

TEST_F(EntryField, AResizeShowsTheFieldInTheColumnsTheBackdropLeavesIt) {
    backdrop = paint_narrower_backdrop;
    // Eight letters leave the cursor at position 8. In 5 columns the window has to start at
    // position 4, showing E to H and the blank under the cursor.
    press({"ABCDEFGH"});
    host.push_resize({30, 100});
    std::string field_row;
    int cursor = -1;
    host.before_key = [&](int keys_read) {
        if (keys_read != 8) return;
        field_row = row_text(kRow, kCol, 7);
        cursor = cursor_col();
    };

    EXPECT_EQ(edit("", 20, 10, {"I", bios_keys::enter}), key_enter);

    EXPECT_EQ(field_row, "EFGH ..") << "the cursor's character shows, no cell beyond";
    EXPECT_EQ(cursor, kCol + 4);
    // The narrower window does not shorten the text: size is still 20, so a ninth character is
    // accepted.
    EXPECT_EQ(text(), "ABCDEFGHI");
}

// The same backdrop with the field's window at the foot of a taller screen.
constexpr int kFootRow = 27;
// Row 27 does not exist on a screen of 25 rows, so this backdrop is only fit for a test that makes
// the screen taller.
FieldPlace paint_backdrop_with_the_field_at_the_foot(KeyCode event) {
    paint_dotted_backdrop(event);
    return {kFootRow, 10};
}

TEST_F(EntryField, AResizeShowsTheFieldOnTheRowTheBackdropPutsItOn) {
    backdrop = paint_backdrop_with_the_field_at_the_foot;
    press({"ABC"});
    host.push_resize({30, 100});
    std::string field_row;
    int cursor_row = -1;
    // Hides the fixture's cursor_col(), which expects the cursor on kRow and would fail here; the
    // hook asks cur_get() itself.
    int cursor_col = -1;
    host.before_key = [&](int keys_read) {
        if (keys_read != 3) return;
        field_row = row_text(kFootRow, kCol - 1, 12);
        cur_get(&cursor_row, &cursor_col);
    };

    EXPECT_EQ(edit("", 20, 10, {"D", bios_keys::enter}), key_enter);

    EXPECT_EQ(field_row, ".ABC       .");
    EXPECT_TRUE(row_has_attr(kFootRow, kFieldAttr, kCol, 10));
    EXPECT_EQ(row_text(kRow, kCol, 10), "..........") << "nothing left on the old row";
    EXPECT_EQ(cursor_row, kFootRow);
    EXPECT_EQ(cursor_col, kCol + 3);
    EXPECT_EQ(text(), "ABCD");
}

TEST_F(EntryField, AResizeWithoutABackdropOnlyShowsTheFieldAgain) {
    press({"AB"});
    // With a null backdrop the field has nothing to call, and the resize must not end the editing
    // either: the returned key is the Esc queued behind it.
    host.push_resize({30, 100});
    host.push_key(bios_keys::esc);

    EXPECT_EQ(edit("", 20, 10, {}), key_esc);
    EXPECT_EQ(text(), "AB");
}

TEST_F(EntryField, ACharacterBeyondTheCodePageEndsThePcsField) {
    host.type("\xE4\xB8\xAD");  // 中
    // The field of code page characters has no place for this one, so it hands control back with a
    // code of its own and the text unchanged, rather than dropping the key or storing a
    // substitute.
    EXPECT_EQ(edit("AB", 10, 10, {}), key_character_beyond_code_page);
    EXPECT_EQ(text(), "AB");
}

TEST_F(EntryField, FieldOfNoCharactersOnlyTakesTheEndingKey) {
    // Size 0 cuts the text to nothing and leaves no position to edit, but the field still has to
    // wait for a key and return it.
    EXPECT_EQ(edit("ABC", 0, 0, {bios_keys::f3}), key_f3);
    EXPECT_EQ(text(), "");
}

}  // namespace

namespace {

// The field of characters: each typed as the user typed it, each shown as
// itself, a wide one in two columns.
class TextEntryField : public ScreenTest {
  protected:
    // Takes no steps: tests queue their keys on the host themselves. The FieldSpec is built afresh
    // from the members below, so these have to be set before the call.
    KeyCode edit(int size, int vis) {
        const FieldSpec field{.row = kRow,
                              .col = kCol,
                              .size = size,
                              .vis = vis,
                              .attr = kFieldAttr,
                              .characters = FieldCharacters::unicode,
                              .manners = manners,
                              .counter = ColumnCounter{kCounterRow, kCounterCol, kCounterAttr},
                              .watcher = watcher,
                              .keeps_blanks_at_end = keeps_blanks_at_end};
        return edit_field(field, text);
    }
    void edit_while_open(int size, int vis) { EXPECT_THROW(edit(size, vis), KeyScriptExhausted); }
    static int cursor_col() {
        int row = 0;
        int col = 0;
        cur_get(&row, &col);
        return col;
    }

    // Both the text offered and the result. It carries over to the next edit() in a test, which
    // thus opens on what the one before left.
    std::u32string text;
    FieldManners manners = FieldManners::pc;
    FieldWatcher watcher = nullptr;
    bool keeps_blanks_at_end = false;
};

TEST_F(TextEntryField, TypedCharactersAreKeptAndShownAsThemselves) {
    // The literal is split after \xAD because a hex escape takes in as many hex digits as follow,
    // and the a would become part of it.
    host.type(
        "\xC3\xA9\xE4\xB8\xAD"
        "a\xC5\x91");  // é 中 a ő
    host.push_key(bios_keys::enter);
    EXPECT_EQ(edit(20, 20), key_enter);
    EXPECT_EQ(text,
              U"\u00E9\u4E2D"
              "a\u0151");
    EXPECT_EQ(row_shown(kRow, kCol, 6),
              "\xC3\xA9\xE4\xB8\xAD"
              "a\xC5\x91 ");
}

TEST_F(TextEntryField, TheCursorStandsOnItsCharacterWhateverTheWidthsBefore) {
    host.type(
        "\xE4\xB8\xAD\xE4\xB8\xAD"
        "ab");  // 中中ab
    // From position 4, after the b, three steps left reach position 1. The one wide character
    // before it fills two columns, hence kCol + 2, while the counter shows 2.
    host.push_keys({bios_keys::left, bios_keys::left, bios_keys::left});
    edit_while_open(20, 20);
    EXPECT_EQ(cursor_col(), kCol + 2) << "on the second wide character";
    EXPECT_EQ(row_text(0, kCounterCol, 3), "2  ") << "the counter counts characters";
}

TEST_F(TextEntryField, TheWindowKeepsTheCursorsWideCharacterWhole) {
    host.type("ab\xE4\xB8\xAD\xE4\xB8\xAD");  // ab中中: 6 columns in a window of 5
    // The cursor after the text needs a column too. Starting at b would take 1 + 2 + 2 + 1 = 6
    // columns, so the window starts at the first wide character: 4 columns of text and the cursor
    // in the fifth.
    edit_while_open(20, 5);
    EXPECT_EQ(row_shown(kRow, kCol, 5), "\xE4\xB8\xAD\xE4\xB8\xAD ");
    EXPECT_EQ(cursor_col(), kCol + 4);
    host.push_key(bios_keys::home);
    // Opens again on the text kept from the first edit. From the start, ab and one wide character
    // fill 4 columns, and the fifth stays blank instead of showing half a character.
    edit_while_open(20, 5);
    EXPECT_EQ(row_shown(kRow, kCol, 5), "ab\xE4\xB8\xAD ") << "the second one does not fit whole";
}

TEST_F(TextEntryField, DelAndBackspaceWorkOnCharacters) {
    text = U"x\u4E2Dy";
    // One Del takes out the whole wide character, although it covers two columns.
    host.push_keys({bios_keys::right, bios_keys::del, bios_keys::enter});
    EXPECT_EQ(edit(10, 10), key_enter);
    EXPECT_EQ(text, U"xy");
}

TEST_F(TextEntryField, WhatCannotShowIsTypedIntoNothing) {
    host.type("a\xCC\x81");  // a, then a combining mark on its own
    // The field of code page characters accepts this same key as a printable 0x7F; here it is
    // ignored, as is the combining mark, and Enter is the key that ends the editing.
    host.push_keys({BiosKey{0x0E, 0x7F}, bios_keys::enter});
    EXPECT_EQ(edit(10, 10), key_enter) << "Ctrl-Backspace's DEL does not end the field";
    EXPECT_EQ(text, U"a");
}

TEST_F(TextEntryField, AKeyOfTheCodePageTypesItsCharacter) {
    // A key without a scan code still types: its byte 0x82 is looked up in code page 437, where it
    // is é.
    host.push_keys({BiosKey{0, 0x82}, bios_keys::enter});
    EXPECT_EQ(edit(10, 10), key_enter);
    EXPECT_EQ(text, U"\u00E9");
}

}  // namespace

namespace {

// The field's colours the other way round, without the bright background.
constexpr uint16_t kSelectedAttr = 0x71;

// Today's manners: the text offered selected, typing and erasing replacing
// it whole, every other key keeping it; insert mode from the start.
class TodaysEntryField : public TextEntryField {
  protected:
    // The base class has to set up the screen first. A test may still choose other manners
    // afterwards, as long as it does so before edit().
    void SetUp() override {
        TextEntryField::SetUp();
        manners = FieldManners::today;
    }
};

struct OfferCase {
    const char* name;
    const char32_t* offered;
    std::vector<BiosKey> keys;  // Enter follows
    const char32_t* expected;
};

// The field opens with the cursor after the offered text. Left therefore goes from position 3 to
// 2, and x lands between b and c: abxc. Ins changes the mode but leaves the offer selected, so the
// x after it still replaces everything.
const OfferCase kOfferCases[] = {
    {"TypingReplaces", U"abc", {BiosKey{0x2D, 'x'}}, U"x"},
    {"BackspaceErasesAll", U"abc", {bios_keys::backspace, BiosKey{0x15, 'y'}}, U"y"},
    {"DelErasesAll", U"abc", {bios_keys::del}, U""},
    {"LeftKeepsItAndInserts", U"abc", {bios_keys::left, BiosKey{0x2D, 'x'}}, U"abxc"},
    {"HomeKeepsItAndInserts", U"abc", {bios_keys::home, BiosKey{0x2D, 'x'}}, U"xabc"},
    {"InsKeepsItOffered", U"abc", {bios_keys::ins, BiosKey{0x2D, 'x'}}, U"x"},
    {"EnterTakesItAsOffered", U"abc", {}, U"abc"},
    {"NothingOfferedTypesAsEver", U"", {BiosKey{0x2D, 'x'}, BiosKey{0x15, 'y'}}, U"xy"},
};

// A row's text offered, its keys and Enter, and the text the field ends with.
class OfferedTextRows : public TodaysEntryField, public ::testing::WithParamInterface<OfferCase> {
  protected:
    // Whatever else the row's test sets on the field has to be set before this call, since edit()
    // reads it here.
    void edit_the_row() {
        text = GetParam().offered;
        for (BiosKey key : GetParam().keys)
            host.push_key(key);
        host.push_key(bios_keys::enter);
        EXPECT_EQ(edit(10, 10), key_enter);
        EXPECT_EQ(text, GetParam().expected);
    }
};

// A class of its own, because a table is tied to a test through the fixture's name; on a shared
// class each test would run with both tables.
class OfferedText : public OfferedTextRows {};

TEST_P(OfferedText, IsReplacedOrKeptByTheFirstKey) {
    edit_the_row();
}

INSTANTIATE_TEST_SUITE_P(, OfferedText, ::testing::ValuesIn(kOfferCases), row_name<OfferCase>);

TEST_F(TodaysEntryField, ShowsTheOfferSelectedWithTheCursorAfterItInInsertMode) {
    text = U"abc";
    edit_while_open(10, 10);
    EXPECT_EQ(row_text(kRow, kCol, 4), "abc ");
    // kSelectedAttr is kFieldAttr with its halves swapped, 0x1F to 0xF1, and the top bit cleared:
    // 0x71.
    EXPECT_TRUE(row_has_attr(kRow, kSelectedAttr, kCol, 3));
    EXPECT_EQ(attr_at(kRow, kCol + 3), kFieldAttr);
    EXPECT_EQ(cursor_col(), kCol + 3);
    EXPECT_EQ(pc().video.cursor_start_line, 0) << "a block cursor: insert mode";

    host.push_key(bios_keys::right);
    // Opening again offers the text anew, so it is the Right just queued that takes the selection
    // away.
    edit_while_open(10, 10);
    EXPECT_TRUE(row_has_attr(kRow, kFieldAttr, kCol, 10)) << "kept, no longer selected";
}

TEST_F(TodaysEntryField, KeptForEditingTheTextIsNotSelectedAndTypingGoesOnAfterIt) {
    // Replaces the manners chosen in SetUp(). The cursor still starts after the text, but nothing
    // is selected, so x is added to abc rather than replacing it.
    manners = FieldManners::editing;
    text = U"abc";
    edit_while_open(10, 10);
    EXPECT_TRUE(row_has_attr(kRow, kFieldAttr, kCol, 10));
    EXPECT_EQ(cursor_col(), kCol + 3);
    host.push_keys({BiosKey{0x2D, 'x'}, bios_keys::enter});
    EXPECT_EQ(edit(10, 10), key_enter);
    EXPECT_EQ(text, U"abcx");
}

constexpr BiosKey kA{0x1E, 'a'};
constexpr BiosKey kB{0x30, 'b'};
constexpr BiosKey kX{0x2D, 'x'};

// A field that keeps the blanks typed at its end, as a pattern's.
const OfferCase kBlanksAtTheEndCases[] = {
    {"TypedAtTheEnd", U"", {kA, kB, bios_keys::space}, U"ab "},
    {"KeptAsTheCursorGoesBack",
     U"",
     {kA, kB, bios_keys::space, bios_keys::left, bios_keys::home},
     U"ab "},
    {"EndGoesPastThem", U"", {kA, bios_keys::space, bios_keys::home, bios_keys::end, kB}, U"a b"},
    {"BackspaceTakesTheLast",
     U"",
     {kA, bios_keys::space, bios_keys::space, bios_keys::backspace},
     U"a "},
    {"DelPullsThemLeft", U"", {kA, bios_keys::space, bios_keys::home, bios_keys::del}, U" "},
    {"CtrlEndCutsThem",
     U"",
     {kA, bios_keys::space, bios_keys::space, bios_keys::left, bios_keys::ctrl_end},
     U"a "},
    {"OfferedWithThem", U"ab ", {}, U"ab "},
    {"OfferedAndTypedOver", U"ab ", {kX}, U"x"},
};

class BlanksAtTheEnd : public OfferedTextRows {};

TEST_P(BlanksAtTheEnd, BelongToTheTextOfAFieldThatKeepsThem) {
    // Without this, the blanks at the end would be trimmed on return. With it they count as text:
    // "a" and two blanks, then Left to position 2 and Ctrl-End, leave "a" and one blank.
    keeps_blanks_at_end = true;
    edit_the_row();
}

INSTANTIATE_TEST_SUITE_P(, BlanksAtTheEnd, ::testing::ValuesIn(kBlanksAtTheEndCases),
                         row_name<OfferCase>);

// At namespace level so that the watchers, lambdas without captures, can reach it. It outlives a
// single test, so each test clears it before use.
std::vector<std::u32string> watched;

TEST_F(TodaysEntryField, TellsItsWatcherEachTextThatAKeyMade) {
    watched.clear();
    watcher = [](const std::u32string& now) {
        watched.push_back(now);
        return true;
    };
    text = U"ab";
    // x makes abx, and Left then stands on the x. Backspace blanks the b before it instead of
    // closing the gap, even in insert mode, which gives "a x".
    host.push_keys({bios_keys::end, BiosKey{0x2D, 'x'}, bios_keys::left, bios_keys::backspace,
                    bios_keys::end, BiosKey{0x39, ' '}, bios_keys::enter});
    EXPECT_EQ(edit(10, 10), key_enter);
    // End and Left change nothing, nor does a blank typed at the end.
    EXPECT_EQ(watched, (std::vector<std::u32string>{U"abx", U"a x"}));
}

TEST_F(TodaysEntryField, TellsAWatcherCutShortTheTextAgainAfterTheNextKey) {
    watched.clear();
    // Cut short the first time, as a scan that a key came during.
    watcher = [](const std::u32string& now) {
        watched.push_back(now);
        // False for the first call and true from the second: false asks the field to report the
        // same text again after the next key, true settles it.
        return watched.size() > 1;
    };
    host.push_keys({BiosKey{0x1E, 'a'}, bios_keys::left, bios_keys::left, bios_keys::enter});
    EXPECT_EQ(edit(10, 10), key_enter);
    EXPECT_EQ(watched, (std::vector<std::u32string>{U"a", U"a"}))
        << "told again after the first Left, not after the second";
}

}  // namespace
