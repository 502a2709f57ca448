// The filter is a small state machine over ECMA-48's forms: ESC and one
// final byte (with intermediates before it), ESC [ a control sequence to
// its final byte, and the strings (ESC ] P X ^ _) to BEL or ESC \.
#include "platform/terminal/terminal_text.h"

#include <algorithm>

#include "platform/system/unicode.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kBel = 0x07;
constexpr int kTabStop = 8;
// Longer than any SGR a program writes; past it, a sequence is dropped.
constexpr size_t kLongestColours = 256;

bool passes_as_control(uint8_t byte) {
    return byte == '\t' || byte == '\n' || byte == '\r' || byte == '\b';
}

bool is_continuation(uint8_t byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Zero covers ASCII, continuation bytes and the bytes C0, C1 and F5 to FF, which begin no UTF-8
// character. After any of these, take_text drops a byte from 80 to 9F.
int continuations_after(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

// The length of the SGR sequence at text's front, as the filter passes them.
size_t colours_length(std::string_view text) {
    // Zero also when no m follows. The parameters go unchecked because the filter lets only SGR
    // sequences through.
    if (text.size() < 2 || text[1] != '[') return 0;
    for (size_t at = 2; at < text.size(); ++at) {
        if (text[at] == 'm') return at + 1;
    }
    return 0;
}

}  // namespace

// Progress is kept in members, not locals: ESC [ 3 in one call and 1 m in the next put the whole
// sequence into the second call's out.
void TerminalTextFilter::feed(std::string_view bytes, std::string& out) {
    for (const char ch : bytes) {
        const auto byte = static_cast<uint8_t>(ch);
        switch (state_) {
            case State::text:
                take_text(byte, out);
                break;
            case State::escape:
                take_escape(byte, out);
                break;
            case State::control_sequence:
                take_control_sequence(byte, out);
                break;
            case State::control_string:
                if (byte == kBel) state_ = State::text;
                if (byte == kEsc) state_ = State::string_escape;
                break;
            case State::string_escape:
                state_ = byte == '\\' ? State::text : State::control_string;
                break;
        }
    }
}

void TerminalTextFilter::take_text(uint8_t byte, std::string& out) {
    // C2 85 vanishes whole, while C2 A9 gets its C2 back here and A9 then passes below as its
    // continuation.
    if (after_lead_c2_) {
        after_lead_c2_ = false;
        if (byte >= 0x80 && byte <= 0x9F) return;
        out += static_cast<char>(0xC2);
        continuations_ = 1;
    }
    if (byte == kEsc) {
        state_ = State::escape;
        // A character cut short must not leave a count behind, or a later stray 80 to 9F would
        // pass as its continuation.
        continuations_ = 0;
        return;
    }
    if (byte < 0x20 || byte == 0x7F) {
        continuations_ = 0;
        if (passes_as_control(byte)) out += static_cast<char>(byte);
        return;
    }
    // In UTF-8, E2 82 AC passes because E2 set the count to 2, but a lone 82 is dropped. This must
    // come before the count is updated below.
    if (byte >= 0x80 && byte <= 0x9F && (!utf8_ || continuations_ == 0)) return;
    if (utf8_ && byte == 0xC2) {
        after_lead_c2_ = true;
        return;
    }
    continuations_ =
        is_continuation(byte) ? std::max(continuations_ - 1, 0) : continuations_after(byte);
    out += static_cast<char>(byte);
}

void TerminalTextFilter::take_escape(uint8_t byte, std::string& out) {
    if (byte == '[') {
        state_ = State::control_sequence;
        sequence_ = "\x1b[";
        colours_ = true;
        return;
    }
    if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
        state_ = State::control_string;
        return;
    }
    // Intermediates wait for their final byte.
    if (byte >= 0x20 && byte <= 0x2F) return;
    // Set before take_text, which may move to the escape state again when the byte is another ESC.
    // Any other final byte is dropped, so ESC ( B leaves nothing.
    state_ = State::text;
    // A control cuts the sequence short and is itself again.
    if (byte < 0x20) take_text(byte, out);
}

void TerminalTextFilter::take_control_sequence(uint8_t byte, std::string& out) {
    // ESC [ 1 ; 31 m is written out here in one piece; ESC [ 2 J reaches its final byte and leaves
    // nothing.
    if (byte >= 0x40 && byte <= 0x7E) {
        if (byte == 'm' && colours_) out += sequence_ + 'm';
        state_ = State::text;
        return;
    }
    if (byte < 0x20 || byte > 0x7E) {
        state_ = State::text;
        take_text(byte, out);
        return;
    }
    const bool colour_parameter = (byte >= '0' && byte <= '9') || byte == ';' || byte == ':';
    // Once false, this stays false until the next ESC [, but bytes are still consumed up to the
    // final one, so the rest of a dropped sequence does not appear as text.
    if (!colour_parameter || sequence_.size() >= kLongestColours) colours_ = false;
    if (colours_) sequence_ += static_cast<char>(byte);
}

// Counts finished rows and adds one for a row still open at the end: "ab\n" gives 1, "ab\ncd"
// gives 2 and empty text 0.
int rows_on_terminal(std::string_view text, int cols, bool utf8) {
    int rows = 0;
    int col = 0;
    bool row_open = false;
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte == kEsc) {
            // At least one byte, so that an ESC without a complete sequence cannot stall the loop.
            at += std::max<size_t>(colours_length(text.substr(at)), 1);
            continue;
        }
        if (byte == '\n') {
            ++rows;
            col = 0;
            row_open = false;
            ++at;
            continue;
        }
        row_open = true;
        int width = 1;
        size_t length = 1;
        if (byte == '\r' || byte == '\b' || byte == '\t') {
            if (byte == '\r') col = 0;
            if (byte == '\b') col = std::max(col - 1, 0);
            // A tab stops at the last column and never folds: with 20 columns, column 17 goes to
            // 19, not 24.
            if (byte == '\t') col = std::min((col / kTabStop + 1) * kTabStop, cols - 1);
            ++at;
            continue;
        }
        // Bytes that do not decode keep the defaults of one byte and one column.
        if (utf8 && byte >= 0x80) {
            const Utf8Character character = utf8_decode(text.data() + at, text.size() - at);
            if (character.length > 0) {
                length = static_cast<size_t>(character.length);
                const CharacterForm form = character_form(character.code_point);
                width = form == CharacterForm::wide ? 2 : form == CharacterForm::narrow ? 1 : 0;
            }
        }
        // The terminal folds a character that does not fit onto the next row.
        if (col + width > cols) {
            // At 80 columns, 80 narrow characters and a line feed take one row, since only an 81st
            // folds. A wide character at column 79 folds whole.
            ++rows;
            col = 0;
        }
        col += width;
        at += length;
    }
    return rows + (row_open ? 1 : 0);
}
