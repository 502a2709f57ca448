// The host of the real program: the emulated PC shown on the user's
// terminal and fed from its keyboard.
//
// Each key wait (and present) shows the active video memory and the cursor;
// the key wait decodes terminal input into PC keys, and acts on signals
// (end, stop, continue, resize) as they come. Child programs run on the
// terminal given back in its normal mode. Whatever way the process ends,
// the terminal is restored, and the text that the program wrote to its
// console is then repeated on standard error. Mouse reports go to the mouse
// driver, for the program's next read of input.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_screen.h"

struct TerminalOptions {
    std::string tty_path = "/dev/tty";
    std::string term;  // the terminal's type (TERM)
    int escape_delay_ms = 25;
    ColourChoice colours;
    // The PC's display takes the terminal's size whenever it changes, but
    // never less than smallest_display; otherwise it keeps its own size.
    bool display_follows_terminal = false;
    DisplaySize smallest_display{};
    // The terminal reports the mouse while the host holds it; its own text
    // selection then needs Shift.
    bool mouse_reporting = false;
    // Typed characters that code page 437 lacks are keys too (scan code and
    // byte 0, the character beside them); otherwise they are dropped.
    bool characters_beyond_code_page = false;
    // -X: no alternate screen; the last screen stays after the program ends.
    bool keep_screen = false;
};

// From the environment: TERM, ESCDELAY, NO_COLOR (set and not empty: show
// the monochrome screen) and COLORTERM.
TerminalOptions terminal_options_from_environment();

class TerminalHost : public Host {
  public:
    // Opens the terminal; throws TerminalUnavailable (with a one-line
    // message) before anything is drawn.
    explicit TerminalHost(const TerminalOptions& options);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    // A terminal without colour: the PC gets a monochrome adapter.
    bool monochrome() const { return screen_->colour_depth() == ColourDepth::monochrome; }
    // The display that follows the terminal as it is now.
    DisplaySize display_for_terminal() const;

    BiosKey read_key() override;
    BiosInput read_input() override;
    void wake() override;
    std::optional<BiosKey> key_waiting() override;
    void present() override;
    void redraw_all() override;
    void suspend() override;
    int run_child(const std::vector<std::string>& argv, ChildScreen screen) override;
    void console_written(uint8_t ch) override;
    [[noreturn]] void exit_process(int code) override;

    // Restores the terminal (idempotent); exit_process and the destructor
    // call it.
    void close();

  private:
    // The wait of read_key (events false) and read_input (events true).
    BiosInput take_input(bool events);
    BiosInput wait_for_key(bool events);
    // The next key in what the terminal has sent so far, reading what waits
    // first (without waiting for more); or a mouse report, given to the
    // mouse driver, as its event.
    std::optional<BiosInput> next_decoded_key(bool read_waiting);
    void wait_for_input(std::optional<int> limit_ms);
    // True when the screen is to be drawn again.
    bool act_on_signals();
    void take_terminal_back();
    // Reads the terminal's size again, and asks the display to follow it.
    void resize();
    void write_console_text() const;

    bool display_follows_terminal_;
    DisplaySize smallest_display_;
    bool characters_beyond_code_page_;

    int tty_fd_ = -1;
    int key_fd_ = -1;
    std::unique_ptr<TerminalScreen> screen_;
    std::unique_ptr<KeyDecoder> decoder_;
    std::string console_text_;
    // ALT-G: the child's output stays on the normal screen until a key.
    bool child_screen_kept_ = false;
    // A key that key_waiting took from the decoder, for the next read.
    std::optional<BiosInput> waiting_key_;
};
