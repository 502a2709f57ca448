// The curses session. Curses draws into the alternate screen and diffs each
// frame against what the terminal shows, so a frame sends only the cells
// that changed. Keys are not read through curses: the host reads the bytes
// itself and decodes them.
#include "platform/terminal/terminal_screen.h"

#include "platform/terminal/escape_keys.h"
#include "platform/terminal/host_signals.h"

#include <cstring>

// term.h defines a macro for every terminfo capability (tab, lines, ...),
// so it comes after every header that might use such a name.
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

namespace {

// DECSCUSR parameters: the PC cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;
constexpr const char* kDecscusr = "\x1b[%p1%d q";
// DECSCUSR 0: the shape that the user's terminal is set to.
constexpr const char* kDefaultCursorShape = "\x1b[0 q";
// xterm's private mode 1036: Alt and a key send ESC and the key. By default
// xterm sends the key's character with its eighth bit set, as UTF-8 in a
// UTF-8 locale, which no program can tell from a typed character. A terminal
// that does not know the mode ignores it.
constexpr std::string_view kAltSendsEscape = "\x1b[?1036h";
constexpr std::string_view kAltSendsEscapeOff = "\x1b[?1036l";
// Mouse reporting: presses and releases (mode 1000) written as SGR reports
// (1006), which have no limit on the column. A terminal that does not know
// 1006 sends X10 reports, which the key decoder reads too.
constexpr std::string_view kMouseReportsOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseReportsOff = "\x1b[?1006l\x1b[?1000l";

// A string capability of the current terminal, or empty.
std::string terminfo_string(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// Without the padding delays ($<5>) that only tputs understands.
std::string without_padding(std::string text) {
    for (size_t at; (at = text.find("$<")) != std::string::npos;) {
        size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        text.erase(at, end - at + 1);
    }
    return text;
}

bool xterm_like(const std::string& term) {
    for (const char* family : {"xterm", "tmux", "screen", "rxvt", "vte", "gnome", "konsole",
                               "alacritty", "kitty", "foot", "wezterm"}) {
        if (term.starts_with(family)) return true;
    }
    return false;
}

}  // namespace

std::string terminal_type_problem(const std::string& term, int fd) {
    if (term.empty()) return "TERM is not set, so the terminal's type is unknown";
    int status = 0;
    if (setupterm(term.c_str(), fd, &status) != OK) {
        if (status == -1) return "no terminfo database to look up terminal type '" + term + "' in";
        return "unknown terminal type '" + term + "' (TERM)";
    }
    bool can_place_cursor = !terminfo_string("cup").empty();
    del_curterm(cur_term);
    if (!can_place_cursor) return "terminal type '" + term + "' cannot place the cursor";
    return {};
}

namespace {

// Red, green and blue in the current terminal's entry: its RGB capability
// (a flag, or the bits of each colour).
bool entry_has_rgb() {
    char rgb[] = "RGB";
    return tigetflag(rgb) > 0 || tigetnum(rgb) > 0 || !terminfo_string(rgb).empty();
}

// Curses sends colours only as the terminfo entry says. A terminal that
// COLORTERM says has red, green and blue, under an entry without them
// (xterm-256color), is drawn through its family's direct-colour entry
// (xterm-direct) when the terminfo database has one; else it keeps its own.
std::string entry_for_colours(const std::string& term, const std::string& colorterm, int fd) {
    if (colorterm != "truecolor" && colorterm != "24bit") return term;
    int status = 0;
    if (setupterm(term.c_str(), fd, &status) != OK) return term;
    const bool own_rgb = entry_has_rgb();
    del_curterm(cur_term);
    if (own_rgb) return term;
    const std::string direct = term.substr(0, term.find('-')) + "-direct";
    if (setupterm(direct.c_str(), fd, &status) != OK) return term;
    const bool direct_rgb = entry_has_rgb();
    del_curterm(cur_term);
    return direct_rgb ? direct : term;
}

FILE* stream_on(int fd, const char* mode) {
    int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (copy < 0) return nullptr;
    FILE* stream = fdopen(copy, mode);
    if (stream == nullptr) close(copy);
    return stream;
}

}  // namespace

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

TerminalScreen::TerminalScreen(int tty_fd, const std::string& term, const ColourChoice& colours,
                               bool mouse_reporting, bool keep_screen)
    : fd_(tty_fd), mouse_reporting_(mouse_reporting), keep_screen_(keep_screen) {
    // Before curses starts, so that a useless terminal ends the program
    // with a clear message and nothing drawn.
    if (std::string problem = terminal_type_problem(term, tty_fd); !problem.empty())
        throw TerminalUnavailable(problem);
    const std::string entry =
        colours.allowed ? entry_for_colours(term, colours.colorterm, tty_fd) : term;
    tcgetattr(fd_, &saved_modes_);
    output_ = stream_on(fd_, "w");
    input_ = stream_on(fd_, "r");
    if (output_ != nullptr && input_ != nullptr) screen_ = newterm(entry.c_str(), output_, input_);
    if (screen_ == nullptr) {
        if (output_ != nullptr) fclose(output_);
        if (input_ != nullptr) fclose(input_);
        throw TerminalUnavailable("cannot start curses on terminal type '" + term + "'");
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    typeahead(-1);
    tcgetattr(fd_, &program_modes_);

    // Curses knows the colours and pairs once colour has started; -1 is
    // then the terminal's own colour in a pair.
    if (colours.allowed && has_colors() && start_color() == OK) {
        depth_ = colour_depth_for(COLORS, COLOR_PAIRS, entry_has_rgb());
        if (depth_ != ColourDepth::monochrome) use_default_colors();
    }
    bool unicode = locale_is_utf8();
    painter_ = std::make_unique<CellPainter>(
        depth_, COLOR_PAIRS, unicode ? GlyphForm::unicode : GlyphForm::line_drawing);

    enter_alternate_ = without_padding(terminfo_string("smcup"));
    leave_alternate_ = without_padding(terminfo_string("rmcup"));
    set_cursor_shape_ = terminfo_string("Ss");
    if (set_cursor_shape_.empty() && xterm_like(term)) set_cursor_shape_ = kDecscusr;
    if (!set_cursor_shape_.empty()) {
        reset_cursor_shape_ = set_cursor_shape_.find(" q") != std::string::npos
                                  ? kDefaultCursorShape
                                  : without_padding(terminfo_string("Se"));
    }
    update_reset_sequence();
    resize();
    send_held_modes();
    host_signals::set_terminal_held(true);
    if (keep_screen_) {
        leave_entered_alternate_screen();
        // The user's lines go up into the terminal's history, not under
        // the first frame.
        send(tiparm(terminfo_string("cup").c_str(), LINES - 1, 0));
        send(std::string(static_cast<size_t>(LINES), '\n'));
    }
}

TerminalScreen::~TerminalScreen() {
    close();
}

std::vector<KeySequence> TerminalScreen::key_sequences() const {
    std::vector<KeySequence> sequences;
    for (const TerminfoKey& key : terminfo_keys()) {
        std::string bytes = terminfo_string(key.capability);
        if (!bytes.empty()) sequences.push_back({bytes, key.key});
    }
    return sequences;
}

void TerminalScreen::draw(const uint8_t* memory, const VideoText* text, DisplaySize display,
                          const BiosVideoState& video) {
    if (given_back_ || closed_) return;
    ScreenFit fit = fit_screen(LINES, COLS, display.rows, display.cols);
    if (full_redraw_) {
        werase(stdscr);
        clearok(curscr, TRUE);
        full_redraw_ = false;
    }
    painter_->paint(memory, text, display.cols, fit);

    bool hidden = (video.cursor_start_line & 0x20) != 0 || video.cursor_row >= fit.shown_rows ||
                  video.cursor_col >= fit.shown_columns;
    if (!hidden) wmove(stdscr, video.cursor_row, video.cursor_col);
    curs_set(hidden ? 0 : 1);
    wnoutrefresh(stdscr);
    doupdate();
    if (!hidden) {
        bool block = (video.cursor_start_line & 0x1F) == 0;
        send_cursor_shape(block ? kBlinkingBlock : kBlinkingUnderline);
    }
}

int TerminalScreen::rows() const {
    return LINES;
}

int TerminalScreen::cols() const {
    return COLS;
}

void TerminalScreen::resize() {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    full_redraw_ = true;
}

void TerminalScreen::redraw_all() {
    full_redraw_ = true;
    shape_sent_ = -1;
    if (!given_back_ && !closed_) send_held_modes();
}

void TerminalScreen::give_back() {
    if (given_back_ || closed_) return;
    send_cursor_shape(-1);
    send_held_modes_off();
    curs_set(1);
    enter_alternate_screen_to_leave();
    endwin();
    tcsetattr(fd_, TCSADRAIN, &saved_modes_);
    // The key bar is no part of what stays.
    if (keep_screen_) send(without_padding(terminfo_string("el")));
    given_back_ = true;
    host_signals::set_terminal_held(false);
}

void TerminalScreen::take_back() {
    if (!given_back_ || closed_) return;
    // The program's own modes, whatever the terminal was left in meanwhile:
    // after an outside SIGSTOP the shell has set its line mode.
    tcsetattr(fd_, TCSADRAIN, &program_modes_);
    given_back_ = false;
    full_redraw_ = true;
    leave_entered_alternate_screen();
    send_held_modes();
    host_signals::set_terminal_held(true);
}

void TerminalScreen::close() {
    if (closed_) return;
    give_back();
    delscreen(screen_);
    fclose(output_);
    fclose(input_);
    tcsetattr(fd_, TCSADRAIN, &saved_modes_);
    closed_ = true;
}

// shape -1 puts the user's own shape back.
void TerminalScreen::send_cursor_shape(int shape) {
    if (set_cursor_shape_.empty() || shape == shape_sent_) return;
    if (shape < 0 && shape_sent_ < 0) return;
    send(shape < 0 ? reset_cursor_shape_ : std::string(tiparm(set_cursor_shape_.c_str(), shape)));
    shape_sent_ = shape;
}

// Straight to the terminal, beside curses' own output.
void TerminalScreen::send(std::string_view bytes) {
    [[maybe_unused]] ssize_t written = write(fd_, bytes.data(), bytes.size());
}

void TerminalScreen::send_held_modes() {
    send(kAltSendsEscape);
    if (mouse_reporting_) send(kMouseReportsOn);
}

void TerminalScreen::send_held_modes_off() {
    if (mouse_reporting_) send(kMouseReportsOff);
    send(kAltSendsEscapeOff);
}

void TerminalScreen::leave_entered_alternate_screen() {
    if (!keep_screen_ || leave_alternate_.empty()) return;
    doupdate();
    send(leave_alternate_);
}

void TerminalScreen::enter_alternate_screen_to_leave() {
    if (!keep_screen_ || enter_alternate_.empty()) return;
    // The alternate screen's exit puts back the cursor and the colours that
    // its entry saved.
    send(without_padding(terminfo_string("sgr0")));
    send(tiparm(terminfo_string("cup").c_str(), LINES - 1, 0));
    send(enter_alternate_);
}

void TerminalScreen::update_reset_sequence() {
    std::string reset = keep_screen_ ? "" : leave_alternate_;
    reset += without_padding(terminfo_string("cnorm"));
    reset += without_padding(terminfo_string("sgr0"));
    reset += reset_cursor_shape_;
    if (mouse_reporting_) reset += kMouseReportsOff;
    reset += kAltSendsEscapeOff;
    host_signals::set_reset_sequence(reset);
}
