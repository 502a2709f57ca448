// The entry field's state lives for one call: the text (exactly size
// characters while the field is open) and how far it was typed, the cursor
// position, the window start and the insert mode. The screen shows the
// characters from the window start on that fit in vis columns, and the
// cursor always stands on the cell that shows the character at the cursor
// position; the window keeps the cursor's character whole within the vis
// columns.
#include "screen/entry_field.h"

#include <algorithm>
#include <string>

#include "platform/pc/cp437.h"
#include "screen/cells.h"
#include "screen/character_cells.h"
#include "screen/format.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"

namespace {

constexpr KeyCode kFirstPrintable = 32;
constexpr KeyCode kLastPrintable = 255;
constexpr int kTabStep = 4;
constexpr char kNoByte = '?';

// Selected text: the field's colours the other way round.
uint16_t selected_attr(uint16_t attr) {
    return static_cast<uint16_t>(((attr & 0x0F) << 4 | (attr & 0x70) >> 4) & 0x7F);
}

// The byte that shows a character of code page 437.
char code_page_byte(char32_t character) {
    if (character < 0x80) return static_cast<char>(character);
    return static_cast<char>(cp437_byte_for(character).value_or(kNoByte));
}

class EntryField {
  public:
    EntryField(const FieldSpec& spec, std::u32string& text)
        : row_(spec.row),
          col_(spec.col),
          text_(text),
          size_(spec.size),
          attr_(spec.attr),
          vis_(std::clamp(spec.vis, 1, spec.size)),
          counter_(spec.counter),
          characters_(spec.characters),
          manners_(spec.manners),
          keeps_blanks_at_end_(spec.keeps_blanks_at_end),
          length_(static_cast<int>(text.size())) {}

    // Blanks the text out to size characters and shows it; today's field
    // offers the text selected, with the cursor after it, in insert mode.
    void open() {
        set_attr(row_, col_, attr_, vis_);
        if (manners_ != FieldManners::pc) {
            insert_ = true;
            const int end = text_length();
            if (manners_ == FieldManners::today) offered_ = end;
            move_to(end);
        }
        text_.resize(static_cast<size_t>(size_), U' ');
        show_window();
    }

    // Where the field shows from now on, the cursor's character still in
    // its columns.
    void show_in(FieldPlace place) {
        row_ = place.row;
        vis_ = std::clamp(place.vis, 1, size_);
        keep_cursor_in_window();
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

    // The text as it ends now.
    std::u32string typed() const { return text_.substr(0, static_cast<size_t>(text_length())); }

    void show_window() const {
        if (characters_ == FieldCharacters::code_page_437) {
            std::string bytes;
            for (char32_t character : text_.substr(static_cast<size_t>(window_), vis_))
                bytes.push_back(code_page_byte(character));
            put_strn(row_, col_, attr_, bytes.c_str(), vis_);
        } else {
            put_characters(row_, col_, attr_,
                           std::u32string_view(text_).substr(static_cast<size_t>(window_)), vis_);
        }
        if (offered_ > window_) {
            set_attr(row_, col_, selected_attr(attr_), std::min(columns(window_, offered_), vis_));
        }
        cur_set(row_, col_ + columns(window_, pos_));
    }

  private:
    using KeyAction = void (EntryField::*)();
    struct KeyBinding {
        KeyCode key;
        KeyAction action;
    };
    static const KeyBinding kBindings[];

    // The columns that the characters [from, to) take.
    int columns(int from, int to) const {
        if (characters_ == FieldCharacters::code_page_437) return to - from;
        return text_columns(std::u32string_view(text_).substr(static_cast<size_t>(from),
                                                              static_cast<size_t>(to - from)));
    }

    // Moves the window so that the cursor's character shows whole, the
    // window starting as far left as it can.
    void keep_cursor_in_window() {
        if (pos_ < window_) window_ = pos_;
        while (window_ < pos_ && columns(window_, pos_ + 1) > vis_)
            ++window_;
    }

    // Where the text ends: at its last character that is not a blank, or
    // after the last typed, blanks too, in a field that keeps them.
    int text_length() const {
        if (keeps_blanks_at_end_) return length_;
        return static_cast<int>(text_.find_last_not_of(U' ') + 1);
    }

    // Keeps the position inside the text and the window around it.
    void move_to(int position) {
        pos_ = std::clamp(position, 0, size_ - 1);
        keep_cursor_in_window();
    }

    // In insert mode the last character of a full text drops off.
    void type(char32_t character) {
        if (insert_) {
            text_.insert(static_cast<size_t>(pos_), 1, character);
            text_.resize(static_cast<size_t>(size_));
            length_ = std::min(std::max(length_, pos_) + 1, size_);
        } else {
            text_[static_cast<size_t>(pos_)] = character;
            length_ = std::max(length_, pos_ + 1);
        }
        move_to(pos_ + 1);
    }

    void right() { move_to(pos_ + 1); }
    void left() { move_to(pos_ - 1); }
    void tab() { move_to(pos_ + kTabStep); }

    // Blanks without shifting, in either mode.
    void backspace() {
        if (pos_ > 0) move_to(pos_ - 1);
        text_[static_cast<size_t>(pos_)] = U' ';
        if (pos_ + 1 == length_) length_ = pos_;
    }

    void home() {
        pos_ = 0;
        window_ = 0;
    }

    // Just past the text, with that place on the last visible column when the
    // text is wider than the window.
    void end() {
        pos_ = std::min(text_length(), size_ - 1);
        window_ = 0;
        keep_cursor_in_window();
    }

    void toggle_insert() { insert_ = !insert_; }

    void del() {
        text_.erase(static_cast<size_t>(pos_), 1);
        text_.resize(static_cast<size_t>(size_), U' ');
        if (pos_ < length_) --length_;
    }

    void clear_to_end() {
        std::fill(text_.begin() + pos_, text_.end(), U' ');
        length_ = std::min(length_, pos_);
    }

    // The key that comes while the text is offered: typing and erasing take
    // the whole text away first (erasing does nothing more), every other key
    // keeps it as it is; Ins leaves it offered. True when the key is done.
    bool take_offer(KeyCode key) {
        if (key == key_ins) return false;
        offered_ = 0;
        const bool erases = key == key_backspace || key == key_del || key == key_ctrl_end;
        if (!erases && !types(key)) return false;
        std::fill(text_.begin(), text_.end(), U' ');
        length_ = 0;
        home();
        return erases;
    }

    // Whether the key types a character: a byte from 32 up, or a character
    // beyond the code page in a field of any character.
    bool types(KeyCode key) const {
        return (key >= kFirstPrintable && key <= kLastPrintable) ||
               (characters_ == FieldCharacters::unicode && key == key_character_beyond_code_page);
    }

    // What the key types: its byte's character in code page 437, or the
    // character typed, but 0 for a character that takes no column.
    char32_t character_of(KeyCode key) const {
        if (characters_ == FieldCharacters::code_page_437) {
            return key < 0x80 ? key : cp437_glyph(static_cast<uint8_t>(key)).unicode;
        }
        const char32_t character = typed_character(key);
        return character_columns(character) > 0 ? character : 0;
    }

    int row_;
    const int col_;
    std::u32string& text_;
    const int size_;
    const uint16_t attr_;
    int vis_;
    const std::optional<ColumnCounter> counter_;
    const FieldCharacters characters_;
    const FieldManners manners_;
    const bool keeps_blanks_at_end_;
    int length_;       // the characters typed, blanks at the end too
    int offered_ = 0;  // the characters offered selected, from the start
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

// A character that the field cannot show is typed into nothing.
bool EntryField::handle(KeyCode key) {
    if (offered_ > 0 && take_offer(key)) return true;
    if (types(key)) {
        if (const char32_t character = character_of(key)) type(character);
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
// the field again, as more input does for a field with a backdrop, and every
// other host event waits on.
KeyCode next_field_key(EntryField& field, FieldBackdrop backdrop) {
    for (;;) {
        const KeyCode key = key_read_or_event();
        if (!is_host_event(key)) return key;
        if (key != key_resize && !(key == key_input && backdrop)) continue;
        if (backdrop) field.show_in(backdrop(key));
        field.show_again();
        field.show_mode_and_counter();
    }
}

}  // namespace

// A field of no characters has nothing to edit: it takes one key and ends.
// A visible width beyond the size shows only the size.
KeyCode edit_field(const FieldSpec& spec, std::u32string& text) {
    if (spec.size < 1) {
        text.clear();
        return key_read();
    }
    text.resize(std::min(text.size(), static_cast<size_t>(spec.size)));
    cur_set(spec.row, spec.col);
    int cursor_row = 0;
    int cursor_col = 0;
    const bool was_hidden = cur_get(&cursor_row, &cursor_col);
    cur_shape(CursorShape::underline);

    EntryField field(spec, text);
    field.open();
    bool watched_through = true;
    for (;;) {
        field.show_mode_and_counter();
        const KeyCode key = next_field_key(field, spec.backdrop);
        const std::u32string before = spec.watcher ? field.typed() : std::u32string();
        if (!field.handle(key)) {
            text = field.typed();
            if (was_hidden) cur_hide();
            return key;
        }
        if (spec.watcher) {
            if (std::u32string now = field.typed(); now != before || !watched_through)
                watched_through = spec.watcher(now);
        }
        field.show_window();
    }
}
