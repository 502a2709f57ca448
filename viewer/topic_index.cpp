// The DOCUMENT INDEX window over rows 16 to 24: the sorted topics in a list
// of seven rows with a bar, moved by the cursor keys and by a letter, and the
// jump (or the hand-over of a linked file) that a choice makes.
//
// The picker's state is the slot on the first list row and the bar's row in
// the list; the slot under the bar is their sum.
#include "viewer/topic_index.h"

#include "screen/cells.h"
#include "screen/format.h"
#include "screen/keyboard.h"
#include "screen/text_helpers.h"
#include "screen/video_state.h"
#include "screen/windows.h"
#include "viewer/fixed_texts.h"
#include "viewer/layout.h"
#include "viewer/letter_case.h"
#include "viewer/line_store.h"
#include "viewer/palette.h"
#include "viewer/view_state.h"

namespace {

constexpr int kIndexTop = kLastRow - 8;
constexpr int kIndexBottom = kLastRow;
constexpr int kIndexRight = kLastCol - 1;
constexpr int kListTop = kIndexTop + 1;
constexpr int kListRows = kIndexBottom - kIndexTop - 1;
constexpr int kListCol = 1;
constexpr int kListWidth = kIndexRight - 1;
// A page brings the entry of the last list row to the first.
constexpr int kListPage = kListRows - 1;
constexpr char kIndexTitle[] = "DOCUMENT INDEX";

uint8_t picker_save_area[kScreenSaveBytes];

enum class PickerStep { paint_list, paint_bar, chosen, cancelled };

struct Picker {
    const IndexEntry* table;
    int last_slot;
    uint16_t text_attr;
    uint16_t bar_attr;
    int first_shown = 0;
    int bar_row = 0;

    int bar_slot() const { return first_shown + bar_row; }
};

const char* topic_of(const IndexEntry& entry) {
    return entry.topic ? entry.topic : "";
}

void paint_list(const Picker& picker) {
    for (int r = 0; r < kListRows; ++r) {
        const int slot = picker.first_shown + r;
        if (slot <= picker.last_slot) {
            put_fmt(kListTop + r, kListCol, picker.text_attr, "%-*.*s", kListWidth, kListWidth,
                    topic_of(picker.table[slot]));
        } else {
            put_fmt(kListTop + r, kListCol, picker.text_attr, "%*.*s", kListWidth, kListWidth, " ");
        }
    }
}

void paint_bar_row(int bar_row, uint16_t attr) {
    set_attr(kListTop + bar_row, kListCol, attr, kListWidth);
}

PickerStep bar_up(Picker& picker) {
    if (picker.bar_slot() == 0) return PickerStep::paint_bar;
    if (picker.bar_row > 0) {
        --picker.bar_row;
        return PickerStep::paint_bar;
    }
    --picker.first_shown;
    return PickerStep::paint_list;
}

PickerStep bar_down(Picker& picker) {
    if (picker.bar_slot() >= picker.last_slot) return PickerStep::paint_bar;
    if (picker.bar_row < kListRows - 1) {
        ++picker.bar_row;
        return PickerStep::paint_bar;
    }
    ++picker.first_shown;
    return PickerStep::paint_list;
}

PickerStep list_page_down(Picker& picker) {
    if (picker.first_shown + kListPage > picker.last_slot) return PickerStep::paint_bar;
    picker.first_shown += kListPage;
    picker.bar_row = 0;
    return PickerStep::paint_list;
}

PickerStep list_page_up(Picker& picker) {
    picker.first_shown = picker.first_shown > kListPage ? picker.first_shown - kListPage : 0;
    picker.bar_row = 0;
    return PickerStep::paint_list;
}

PickerStep choose(Picker&) {
    return PickerStep::chosen;
}
PickerStep cancel(Picker&) {
    return PickerStep::cancelled;
}

struct PickerKey {
    KeyCode key;
    PickerStep (*action)(Picker&);
};

constexpr PickerKey kPickerKeys[] = {
    {key_up, bar_up},
    {key_down, bar_down},
    {key_page_down, list_page_down},
    {key_page_up, list_page_up},
    {key_enter, choose},
    {key_esc, cancel},
};

bool is_letter_key(KeyCode key) {
    return key >= 'A' && key <= 'z';
}

// A letter (A to z, a to z taken as capitals) brings the first topic that
// does not sort before it to the first list row.
PickerStep jump_to_letter(Picker& picker, KeyCode key) {
    const auto wanted = static_cast<unsigned char>(upper_case_letter(static_cast<char>(key)));
    for (int slot = 0; slot <= picker.last_slot; ++slot) {
        if (static_cast<unsigned char>(topic_of(picker.table[slot])[0]) >= wanted) {
            picker.first_shown = slot;
            picker.bar_row = 0;
            return PickerStep::paint_list;
        }
    }
    return PickerStep::paint_bar;
}

PickerStep act_on_key(Picker& picker, KeyCode key) {
    if (is_letter_key(key)) return jump_to_letter(picker, key);
    for (const PickerKey& entry : kPickerKeys) {
        if (entry.key == key) return entry.action(picker);
    }
    return PickerStep::paint_bar;
}

// Shows the list until Enter or ESC; the result is the step that ended it.
PickerStep run_picker(Picker& picker) {
    PickerStep step = PickerStep::paint_list;
    int painted_bar_row = 0;
    for (;;) {
        if (step == PickerStep::paint_list) {
            paint_list(picker);
        } else {
            paint_bar_row(painted_bar_row, picker.text_attr);
        }
        paint_bar_row(picker.bar_row, picker.bar_attr);
        painted_bar_row = picker.bar_row;
        step = act_on_key(picker, key_read());
        if (step == PickerStep::chosen || step == PickerStep::cancelled) return step;
    }
}

}  // namespace

int16_t index_picker(uint16_t text_attr, uint16_t bar_attr, const IndexEntry* table) {
    int cursor_row_before = 0;
    int cursor_col_before = 0;
    const bool cursor_was_hidden = cur_get(&cursor_row_before, &cursor_col_before);
    if (!table[0].topic) return -1;

    scr_save(0, 0, kLastRow, kLastCol, picker_save_area);
    cur_hide();
    win_open(kIndexTop, 0, kIndexBottom, kIndexRight, text_attr, text_attr, WindowStyle::shadowed,
             kIndexTitle, index_footer_text);
    Picker picker{table, index_last, text_attr, bar_attr};
    const PickerStep outcome = run_picker(picker);

    cur_set(cursor_row_before, cursor_col_before);
    if (!cursor_was_hidden) cur_shape(CursorShape::underline);
    scr_restore(0, 0, kLastRow, kLastCol, picker_save_area);
    return static_cast<int16_t>(outcome == PickerStep::chosen ? picker.bar_slot() : -1);
}

void choose_topic() {
    const int16_t slot = index_picker(attr_tagged, attr_bar, index_table);
    if (slot < 0) return;
    const IndexEntry& entry = index_table[slot];
    if (entry.link_file) {
        link_name = entry.link_file;
        link_pending = true;
        return;
    }
    if (LineRec* line = line_by_number(entry.line_no)) cur_line = line;
}

bool follow_chosen_topic() {
    if (!link_pending) {
        top_line = cur_line;
        cursor_row = kFirstTextRow;
        return false;
    }
    if (!file_exists(link_name.c_str())) {
        link_pending = false;
        return false;
    }
    view_file = link_name;
    line_counter = 0;
    line_total = 0;
    free_document();
    return true;
}
