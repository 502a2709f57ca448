// The one-line entry field: the caller's buffer edited in place on one row.
//
// While the field is open the buffer holds exactly size characters (blanks
// included) and a terminator at position size. The screen shows vis of them
// from the window start on, and the cursor always stands on the cell of the
// character at the cursor position. The field's state lives for one call.
#include <algorithm>
#include <cstring>

#include "screen/cells.h"
#include "screen/format.h"
#include "screen/keyboard.h"
#include "screen/text_helpers.h"
#include "screen/video_state.h"

namespace {

constexpr KeyCode kFirstPrintable = 32;
constexpr KeyCode kLastPrintable = 255;
constexpr int kTabStep = 4;

class EntryField {
  public:
    EntryField(int row, int col, char* buffer, int size, uint16_t attr, int vis,
               std::optional<ColumnCounter> counter)
        : row_(row),
          col_(col),
          buffer_(buffer),
          size_(size),
          attr_(attr),
          vis_(vis),
          counter_(counter) {}

    // Blanks the buffer out to size characters after its text and shows it.
    void open() {
        set_attr(row_, col_, attr_, vis_);
        int text_end = 0;
        while (text_end <= size_ && buffer_[text_end] != '\0')
            ++text_end;
        std::fill(buffer_ + text_end, buffer_ + size_ + 1, ' ');
        buffer_[size_] = '\0';
        put_strn(row_, col_, attr_, buffer_, vis_);
    }

    // After its backdrop was painted afresh: the field as it stood.
    void show_again() const {
        set_attr(row_, col_, attr_, vis_);
        show_window();
    }

    void show_mode_and_counter() const {
        cur_shape(insert_ ? CursorShape::block : CursorShape::underline);
        if (counter_) {
            put_fmt(counter_->row, counter_->col, counter_->attr, "%-*d", counter_->width,
                    pos_ + 1);
        }
    }

    // Acts on one key; false when the key ends the editing.
    bool handle(KeyCode key);

    void show_window() const {
        put_strn(row_, col_, attr_, buffer_ + window_, vis_);
        cur_set(row_, col_ + pos_ - window_);
    }

  private:
    using KeyAction = void (EntryField::*)();
    struct KeyBinding {
        KeyCode key;
        KeyAction action;
    };
    static const KeyBinding kBindings[];

    // Keeps the position inside the buffer and the window around it.
    void move_to(int position) {
        pos_ = std::clamp(position, 0, size_ - 1);
        if (pos_ - window_ > vis_ - 1) window_ = pos_ - vis_ + 1;
        if (pos_ < window_) window_ = pos_;
    }

    // In insert mode the last character of a full buffer drops off.
    void type(char ch) {
        if (insert_) std::memmove(buffer_ + pos_ + 1, buffer_ + pos_, size_ - 1 - pos_);
        buffer_[pos_] = ch;
        move_to(pos_ + 1);
    }

    void right() { move_to(pos_ + 1); }
    void left() { move_to(pos_ - 1); }
    void tab() { move_to(pos_ + kTabStep); }

    // Blanks without shifting, in either mode.
    void backspace() {
        if (pos_ > 0) move_to(pos_ - 1);
        buffer_[pos_] = ' ';
    }

    void home() {
        pos_ = 0;
        window_ = 0;
    }

    // Just past the text, with that place on the last visible column when the
    // text is wider than the window.
    void end() {
        int text_end = size_;
        while (text_end > 0 && buffer_[text_end - 1] == ' ')
            --text_end;
        pos_ = std::min(text_end, size_ - 1);
        window_ = pos_ + 1 > vis_ ? pos_ - vis_ + 1 : 0;
    }

    void toggle_insert() { insert_ = !insert_; }

    void del() {
        std::memmove(buffer_ + pos_, buffer_ + pos_ + 1, size_ - 1 - pos_);
        buffer_[size_ - 1] = ' ';
    }

    void clear_to_end() { std::fill(buffer_ + pos_, buffer_ + size_, ' '); }

    const int row_;
    const int col_;
    char* const buffer_;
    const int size_;
    const uint16_t attr_;
    const int vis_;
    const std::optional<ColumnCounter> counter_;
    int pos_ = 0;
    int window_ = 0;
    bool insert_ = false;
};

const EntryField::KeyBinding EntryField::kBindings[] = {
    {key_right, &EntryField::right},
    {key_left, &EntryField::left},
    {key_tab, &EntryField::tab},
    {key_backspace, &EntryField::backspace},
    {key_home, &EntryField::home},
    {key_end, &EntryField::end},
    {key_ins, &EntryField::toggle_insert},
    {key_del, &EntryField::del},
    {key_ctrl_end, &EntryField::clear_to_end},
};

bool EntryField::handle(KeyCode key) {
    if (key >= kFirstPrintable && key <= kLastPrintable) {
        type(static_cast<char>(key));
        return true;
    }
    for (const KeyBinding& binding : kBindings) {
        if (binding.key == key) {
            (this->*binding.action)();
            return true;
        }
    }
    return false;
}

// The next key for the field; on the way, a resize paints the backdrop and
// the field again, and every other host event waits on.
KeyCode next_field_key(const EntryField& field, FieldBackdrop backdrop) {
    for (;;) {
        const KeyCode key = key_read_or_event();
        if (!is_host_event(key)) return key;
        if (key != key_resize) continue;
        if (backdrop) backdrop();
        field.show_again();
        field.show_mode_and_counter();
    }
}

}  // namespace

// A field of no characters has nothing to edit: it takes one key and ends.
// A visible width beyond the size shows only the size.
KeyCode edit_field(int row, int col, char* buffer, int size, uint16_t attr, int vis,
                   std::optional<ColumnCounter> counter, FieldBackdrop backdrop) {
    if (size < 1) {
        buffer[0] = '\0';
        return key_read();
    }
    cur_set(row, col);
    int cursor_row = 0;
    int cursor_col = 0;
    const bool was_hidden = cur_get(&cursor_row, &cursor_col);
    cur_shape(CursorShape::underline);

    EntryField field(row, col, buffer, size, attr, std::clamp(vis, 1, size), counter);
    field.open();
    for (;;) {
        field.show_mode_and_counter();
        const KeyCode key = next_field_key(field, backdrop);
        if (!field.handle(key)) {
            trim_right(buffer);
            if (was_hidden) cur_hide();
            return key;
        }
        field.show_window();
    }
}
