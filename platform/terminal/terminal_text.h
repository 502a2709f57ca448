// A document written to the terminal as it is (-F, and a terminal that
// cannot place the cursor): what of its bytes may go there, and how many of
// the terminal's rows they take.
//
// Its text, tabs, line ends, backspaces (man's overstrike) and the SGR
// sequences that colour it go through. Every other escape sequence and
// control character is left out, as the viewer leaves them out, so that a
// document cannot move the cursor, retitle the window, switch the character
// set or type at the shell. In a locale without UTF-8 the bytes 80h to 9Fh,
// which such a terminal reads as controls, are left out too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TerminalTextFilter {
  public:
    explicit TerminalTextFilter(bool utf8) : utf8_(utf8) {}
    // Appends what of bytes may reach the terminal. A sequence cut by the
    // end of bytes goes on with the next feed.
    void feed(std::string_view bytes, std::string& out);

  private:
    enum class State { text, escape, control_sequence, control_string, string_escape };
    void take_text(uint8_t byte, std::string& out);
    void take_escape(uint8_t byte, std::string& out);
    void take_control_sequence(uint8_t byte, std::string& out);

    bool utf8_;
    State state_ = State::text;
    std::string sequence_;        // the control sequence so far
    bool colours_ = true;         // it is still SGR
    int continuations_ = 0;       // continuation bytes that the UTF-8 lead before asked for
    bool after_lead_c2_ = false;  // C2 held back: C2 80 to C2 9F are the C1 controls
};

// The rows of a terminal cols wide that text (as the filter gives it) takes
// from the start of a row: its lines, each folded at the right margin as a
// terminal folds it, tabs to the terminal's stops of 8.
int rows_on_terminal(std::string_view text, int cols, bool utf8);
