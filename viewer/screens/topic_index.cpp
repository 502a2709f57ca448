// The DOCUMENT INDEX window on the bottom rows (16 to 24 of the PC's
// screen): the sorted topics in a list of seven rows or more with a bar,
// moved by the cursor keys and by a letter, and the current line (or the
// hand-over of a linked file) that a choice makes.
//
// While it is open, a stream's lines go on arriving and show under it: their
// topics join the list, the bar staying on its topic.
//
// The picker's state is the slot on the first list row and the bar's row in
// the list; the slot under the bar is their sum. A resize lays the screen
// out again under the window, and the window at the new size with the bar
// on the same topic.
#include "viewer/screens/topic_index.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "screen/cells.h"
#include "screen/character_cells.h"
#include "screen/keyboard.h"
#include "screen/text_helpers.h"
#include "screen/video_state.h"
#include "screen/windows.h"
#include "viewer/document/document_input.h"
#include "viewer/document/letter_case.h"
#include "viewer/document/line_store.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_areas.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr int kListCol = 1;
constexpr char kIndexTitle[] = "DOCUMENT INDEX";

int list_top() {
    return index_window().top + 1;
}
int list_width() {
    return index_window().right - kListCol;
}
// A page brings the entry of the last list row to the first.
int list_page() {
    return index_list_rows() - 1;
}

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

// Each row the topic of its slot, cut or filled with blanks to the list's
// width; a row past the last slot blank.
void paint_list(const Picker& picker) {
    const auto width = static_cast<size_t>(list_width());
    for (int r = 0; r < index_list_rows(); ++r) {
        const int slot = picker.first_shown + r;
        if (presentation.decoded_text) {
            const std::u32string topic =
                slot <= picker.last_slot ? shown_topic(picker.table[slot]) : U"";
            put_characters(list_top() + r, kListCol, picker.text_attr, topic, list_width());
            continue;
        }
        std::string row = slot <= picker.last_slot ? topic_of(picker.table[slot]) : "";
        row.resize(width, ' ');
        put_strn(list_top() + r, kListCol, picker.text_attr, row.c_str(), list_width());
    }
}

void paint_bar_row(int bar_row, uint16_t attr) {
    set_attr(list_top() + bar_row, kListCol, attr, list_width());
}

// A footer is shown with a bracket on each side and a border cell beyond.
const char* index_footer() {
    const ScreenRect window = index_window();
    const auto room = static_cast<size_t>(window.right - window.left - 2);
    return std::strlen(index_footer_text) <= room ? index_footer_text : index_short_footer_text;
}

void open_index_window(const Picker& picker) {
    open_window(index_window(), picker.text_attr, WindowStyle::shadowed, kIndexTitle,
                index_footer());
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
    if (picker.bar_row < index_list_rows() - 1) {
        ++picker.bar_row;
        return PickerStep::paint_bar;
    }
    ++picker.first_shown;
    return PickerStep::paint_list;
}

PickerStep list_page_down(Picker& picker) {
    if (picker.first_shown + list_page() > picker.last_slot) return PickerStep::paint_bar;
    picker.first_shown += list_page();
    picker.bar_row = 0;
    return PickerStep::paint_list;
}

PickerStep list_page_up(Picker& picker) {
    picker.first_shown = picker.first_shown > list_page() ? picker.first_shown - list_page() : 0;
    picker.bar_row = 0;
    return PickerStep::paint_list;
}

// The screen laid out anew under the window, and the window drawn again at
// the new size; the bar stays on its topic, on the last list row when its
// row is gone.
PickerStep relay_picker(Picker& picker) {
    repaint_under_popup();
    cur_hide();
    open_index_window(picker);
    const int last_row = index_list_rows() - 1;
    if (picker.bar_row > last_row) {
        picker.first_shown += picker.bar_row - last_row;
        picker.bar_row = last_row;
    }
    return PickerStep::paint_list;
}

// The lines show under the window as they come, and the count on the
// status line with them.
PickerStep take_arriving_lines(Picker& picker) {
    const char* topic_under_bar = picker.table[picker.bar_slot()].topic;
    take_document_input();
    picker.last_slot = topics.index_last;
    for (int slot = 0; slot <= picker.last_slot; ++slot) {
        if (picker.table[slot].topic != topic_under_bar) continue;
        picker.bar_row = std::min(picker.bar_row, slot);
        picker.first_shown = slot - picker.bar_row;
    }
    return relay_picker(picker);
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
    {key_resize, relay_picker},
    {key_input, take_arriving_lines},
};

bool is_letter_key(KeyCode key) {
    return key >= 'A' && key <= 'z';
}

// Whether the topic sorts at or after the letter (a capital): by its first
// byte, or in a UTF-8 document by its first letter as the sort takes it.
bool sorts_from(const IndexEntry& entry, char letter) {
    if (document_is_utf8()) {
        const std::u32string key = topic_sort_key(entry);
        return !key.empty() && key[0] >= static_cast<char32_t>(lower_case_letter(letter));
    }
    return static_cast<unsigned char>(topic_of(entry)[0]) >= static_cast<unsigned char>(letter);
}

// A letter (A to z, a to z taken as capitals) brings the first topic that
// does not sort before it to the first list row.
PickerStep jump_to_letter(Picker& picker, KeyCode key) {
    const char wanted = upper_case_letter(static_cast<char>(key));
    for (int slot = 0; slot <= picker.last_slot; ++slot) {
        if (sorts_from(picker.table[slot], wanted)) {
            picker.first_shown = slot;
            picker.bar_row = 0;
            return PickerStep::paint_list;
        }
    }
    return PickerStep::paint_bar;
}

// With the pager's keys q leaves the index, as it leaves less's help, where
// it would only find the topics from Q on (Q still does).
bool leaves_index(KeyCode key) {
    return presentation.own_keys && key == 'q';
}

PickerStep act_on_key(Picker& picker, KeyCode key) {
    if (leaves_index(key)) return cancel(picker);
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
        step = act_on_key(picker, key_read_or_event());
        if (step == PickerStep::chosen || step == PickerStep::cancelled) return step;
    }
}

}  // namespace

int16_t index_picker(uint16_t text_attr, uint16_t bar_attr, const IndexEntry* table) {
    int cursor_row_before = 0;
    int cursor_col_before = 0;
    const bool cursor_was_hidden = cur_get(&cursor_row_before, &cursor_col_before);
    if (!table[0].topic) return -1;

    Picker picker{table, topics.index_last, text_attr, bar_attr};
    open_index_window(picker);
    cur_hide();
    const PickerStep outcome = run_picker(picker);

    cur_set(cursor_row_before, cursor_col_before);
    if (!cursor_was_hidden) cur_shape(CursorShape::underline);
    repaint_under(whole_screen());
    return static_cast<int16_t>(outcome == PickerStep::chosen ? picker.bar_slot() : -1);
}

void choose_topic() {
    const int16_t slot = index_picker(palette.attr_tagged, palette.attr_bar, topics.index_table);
    if (slot < 0) return;
    const IndexEntry& entry = topics.index_table[slot];
    if (entry.link_file) {
        view.link_name = entry.link_file;
        view.link_pending = true;
        return;
    }
    if (Line line = shown_line_near(line_by_number(entry.line_no))) view.cur_line = line;
}
