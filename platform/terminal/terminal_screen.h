// The terminal that the host draws on, held through curses: opened on the
// terminal's file descriptor with newterm, given back for child programs
// and stops (endwin), taken back with a full redraw, closed at exit with
// the modes that it had before. While held, the terminal is asked to send
// Alt and a key as ESC and the key, and, when wanted, to report the mouse.
//
// Curses draws on the alternate screen where the terminal has one, unless
// the screen is to be kept (-X): then it draws on the terminal's own
// screen, the user's lines scrolled up first, and what it drew last stays
// there when the terminal is given back, the cursor on its last row.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/terminal/cell_painter.h"
#include "platform/terminal/key_decoder.h"

struct screen;  // curses' SCREEN

// The terminal cannot be used: no terminal, an unknown TERM. The message is
// one line for standard error.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Why a terminal of type term (on fd) cannot show the program: an unknown
// type, or one that cannot place the cursor (TERM=dumb); empty when it can.
std::string terminal_type_problem(const std::string& term, int fd);

// Whether the screen may have colour (NO_COLOR unset or empty), and what
// COLORTERM says of the terminal's colours.
struct ColourChoice {
    bool allowed = true;
    std::string colorterm;
};

class TerminalScreen {
  public:
    // Throws TerminalUnavailable before anything is drawn.
    TerminalScreen(int tty_fd, const std::string& term, const ColourChoice& colours,
                   bool mouse_reporting, bool keep_screen);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    ColourDepth colour_depth() const { return depth_; }
    bool has_alternate_screen() const { return !leave_alternate_.empty() && !keep_screen_; }
    // What was drawn last stays on the terminal's screen after it is given back.
    bool keeps_screen() const { return keep_screen_; }
    // The sequences of this terminal's terminfo keys.
    std::vector<KeySequence> key_sequences() const;
    // The modes that the program reads keys in (raw, no echo).
    const termios& program_modes() const { return program_modes_; }

    // Draws video memory and its text (a display of this size) and the cursor.
    void draw(const uint8_t* memory, const VideoText* text, DisplaySize display,
              const BiosVideoState& video);
    // The terminal's rows and columns, as the last resize read them.
    int rows() const;
    int cols() const;
    // Reads the terminal's size again; the next draw redraws everything.
    void resize();
    // The next draw redraws every cell and sends the cursor's shape and the
    // modes asked for again, whatever the terminal was told meanwhile.
    void redraw_all();

    // Gives the terminal back as it was: main screen, modes, cursor.
    void give_back();
    // Takes it again; the next draw redraws every cell.
    void take_back();
    bool given_back() const { return given_back_; }
    // Gives the terminal back for good.
    void close();

  private:
    void send_cursor_shape(int shape);
    void send(std::string_view bytes);
    // The modes asked for while the terminal is held, and put back.
    void send_held_modes();
    void send_held_modes_off();
    void update_reset_sequence();
    // Curses enters the alternate screen whenever it starts or resumes,
    // and leaves it whenever it ends: when the screen is kept, each entry
    // is left at once and each exit is prepared by entering it, with the
    // cursor on the last row, for the exit to come back to.
    void leave_entered_alternate_screen();
    void enter_alternate_screen_to_leave();
    int fd_;
    screen* screen_ = nullptr;
    FILE* output_ = nullptr;
    FILE* input_ = nullptr;
    termios saved_modes_{};
    termios program_modes_{};
    ColourDepth depth_ = ColourDepth::monochrome;
    std::unique_ptr<CellPainter> painter_;
    std::string enter_alternate_;
    std::string leave_alternate_;
    std::string set_cursor_shape_;  // DECSCUSR with one parameter, or empty
    std::string reset_cursor_shape_;
    bool mouse_reporting_;
    bool keep_screen_;
    int shape_sent_ = -1;  // the DECSCUSR parameter in force, -1 none
    bool given_back_ = false;
    bool closed_ = false;
    bool full_redraw_ = true;
};

// Whether this process's locale (LC_CTYPE) is UTF-8.
bool locale_is_utf8();
