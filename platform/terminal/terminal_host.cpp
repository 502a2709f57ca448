// The terminal host: the key wait, presentation, child programs and the ways
// out. Signals only leave requests (host_signals); the key wait acts on
// them, so the program ends, stops and redraws from one place.
#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/pc/mouse_driver.h"
#include "platform/pc/pc.h"
#include "platform/terminal/child_process.h"
#include "platform/terminal/host_signals.h"
#include "platform/terminal/standard_streams.h"

namespace {

int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int open_terminal(const std::string& path, int flags = O_RDWR) {
    int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        throw TerminalUnavailable("no terminal to run on (" + path + ": " + std::strerror(errno) +
                                  ")");
    }
    if (isatty(fd) == 0) {
        close(fd);
        throw TerminalUnavailable(path + " is not a terminal");
    }
    return fd;
}

[[noreturn]] void end_by_signal(int signal_number) {
    dos_exit(128 + signal_number);
}

}  // namespace

TerminalOptions terminal_options_from_environment() {
    TerminalOptions options;
    if (const char* term = std::getenv("TERM")) options.term = term;
    options.escape_delay_ms = escape_delay_from(std::getenv("ESCDELAY"));
    const char* no_colour = std::getenv("NO_COLOR");
    options.colours.allowed = no_colour == nullptr || *no_colour == '\0';
    if (const char* colorterm = std::getenv("COLORTERM")) options.colours.colorterm = colorterm;
    return options;
}

TerminalHost::TerminalHost(const TerminalOptions& options)
    : display_follows_terminal_(options.display_follows_terminal),
      smallest_display_(options.smallest_display),
      characters_beyond_code_page_(options.characters_beyond_code_page) {
    // Curses draws wide characters, and typed ones are read, in the
    // user's locale.
    std::setlocale(LC_CTYPE, "");
    tty_fd_ = open_terminal(options.tty_path);
    // Keys are read through a description of their own that never blocks: a
    // read after poll said "ready" must not wait for good, or no signal could
    // end the program; and the children get tty_fd_, which stays blocking.
    try {
        key_fd_ = open_terminal(options.tty_path, O_RDONLY | O_NONBLOCK);
    } catch (...) {
        ::close(tty_fd_);
        throw;
    }
    termios modes{};
    tcgetattr(tty_fd_, &modes);
    host_signals::install(tty_fd_, modes);
    try {
        screen_ = std::make_unique<TerminalScreen>(tty_fd_, options.term, options.colours,
                                                   options.mouse_reporting, options.keep_screen);
    } catch (...) {
        ::close(tty_fd_);
        ::close(key_fd_);
        throw;
    }
    InputCharset charset = locale_is_utf8() ? InputCharset::utf8 : InputCharset::latin1;
    decoder_ =
        std::make_unique<KeyDecoder>(options.escape_delay_ms, charset, screen_->key_sequences());
}

TerminalHost::~TerminalHost() {
    close();
    if (tty_fd_ >= 0) ::close(tty_fd_);
    if (key_fd_ >= 0) ::close(key_fd_);
}

void TerminalHost::close() {
    if (screen_) screen_->close();
}

DisplaySize TerminalHost::display_for_terminal() const {
    return ::display_for_terminal(screen_->rows(), screen_->cols(), smallest_display_);
}

BiosKey TerminalHost::read_key() {
    return take_input(false).key;
}

BiosInput TerminalHost::read_input() {
    if (auto event = host_event_take_before_keys()) return {event};
    return take_input(true);
}

void TerminalHost::wake() {
    host_signals::wake();
}

std::optional<BiosKey> TerminalHost::key_waiting() {
    bool read_waiting = true;
    while (!waiting_key_) {
        const std::optional<BiosInput> input = next_decoded_key(std::exchange(read_waiting, false));
        if (!input) return std::nullopt;
        if (!input->event) waiting_key_ = input;
    }
    return waiting_key_->key;
}

BiosInput TerminalHost::take_input(bool events) {
    if (!child_screen_kept_) {
        present();
        return wait_for_key(events);
    }
    // The key is read on the normal screen, under the child's output.
    tcsetattr(tty_fd_, TCSADRAIN, &screen_->program_modes());
    BiosInput input = wait_for_key(events);
    child_screen_kept_ = false;
    take_terminal_back();
    return input;
}

void TerminalHost::present() {
    if (child_screen_kept_) return;
    screen_->draw(pc_active_video_memory(), video_text(pc_active_segment()), pc().display,
                  pc().video);
}

void TerminalHost::redraw_all() {
    screen_->redraw_all();
}

// As the terminal's suspend key would: the whole job stops (a pipe's writer
// with it), and this process through its own handler, which gives the
// terminal back first.
void TerminalHost::suspend() {
    kill(0, SIGTSTP);
    act_on_signals();
}

int TerminalHost::run_child(const std::vector<std::string>& argv, ChildScreen child_screen) {
    screen_->give_back();
    // The child has the terminal; an ending signal waits until it is done.
    host_signals::set_ending_deferred(true);
    int status = run_program(argv, tty_fd_);
    host_signals::set_ending_deferred(false);
    // Stops while the child ran were the child's; the host is running again.
    host_signals::take(HostRequest::stop);
    host_signals::take(HostRequest::resume);
    child_screen_kept_ = child_screen == ChildScreen::keep_until_key;
    if (!child_screen_kept_) take_terminal_back();
    return status;
}

void TerminalHost::console_written(uint8_t ch) {
    console_text_ += static_cast<char>(ch);
}

void TerminalHost::exit_process(int code) {
    // Without an alternate screen the terminal keeps what was drawn last:
    // let that be the screen that the program put back, unless what it
    // showed is to stay.
    if (!screen_->has_alternate_screen() && !screen_->keeps_screen()) present();
    close();
    write_console_text();
    std::exit(code);
}

// A resize ends the wait before the screen is drawn again: the program is
// about to lay it out afresh. The keys that the terminal has go before a
// stream's news and the timer, which a fast stream always has pending.
BiosInput TerminalHost::wait_for_key(bool events) {
    host_signals::set_ending_deferred(true);
    bool terminal_read = false;
    while (true) {
        const bool redraw = act_on_signals();
        if (events) {
            if (auto event = host_event_take_before_keys()) {
                host_signals::set_ending_deferred(false);
                return {event};
            }
        }
        if (redraw) present();
        std::optional<BiosInput> input = std::exchange(waiting_key_, std::nullopt);
        if (!input) input = next_decoded_key(decoder_->has_pending_bytes() || !terminal_read);
        terminal_read = true;
        if (input && input->event) continue;
        if (input) {
            host_signals::set_ending_deferred(false);
            return *input;
        }
        if (events) {
            if (auto event = host_event_take()) {
                host_signals::set_ending_deferred(false);
                return {event};
            }
        }
        std::optional<int> limit_ms = decoder_->wait_limit_ms(now_ms());
        // A timer that falls due is an event too.
        if (const int timer_ms = events ? host_timer_ms() : -1; timer_ms >= 0)
            limit_ms = std::min(limit_ms.value_or(timer_ms), timer_ms);
        wait_for_input(limit_ms);
    }
}

// Bytes that already wait may finish the pending sequence: they are read
// before the delay is judged, or a slow repaint between keys would turn the
// ESC of a sequence cut by a read into the Escape key.
std::optional<BiosInput> TerminalHost::next_decoded_key(bool read_waiting) {
    if (read_waiting) wait_for_input(0);
    while (auto input = decoder_->next_input(now_ms())) {
        // A report waits in the mouse driver for the program's next read of
        // input, which may be this one.
        if (const auto* report = std::get_if<MouseReport>(&*input)) {
            mouse_report_post(*report);
            return BiosInput{HostEvent::mouse};
        }
        const BiosKey key = std::get<BiosKey>(*input);
        const char32_t character = decoder_->typed_character();
        if (key == BiosKey{0, 0} && character != 0 && !characters_beyond_code_page_) continue;
        return BiosInput{std::nullopt, key, character};
    }
    return std::nullopt;
}

void TerminalHost::wait_for_input(std::optional<int> limit_ms) {
    pollfd watched[2] = {{key_fd_, POLLIN, 0}, {host_signals::wake_fd(), POLLIN, 0}};
    int ready = poll(watched, 2, limit_ms.value_or(-1));
    if (ready < 0) {
        if (errno == EINTR) return;
        end_by_signal(SIGHUP);
    }
    if ((watched[1].revents & POLLIN) != 0) host_signals::drain_wake_fd();
    if ((watched[0].revents & POLLIN) != 0) {
        char bytes[256];
        ssize_t got = read(key_fd_, bytes, sizeof bytes);
        if (got > 0) {
            decoder_->feed(std::string_view(bytes, static_cast<size_t>(got)), now_ms());
            return;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
        // The terminal is gone: end as a hang-up would.
        end_by_signal(SIGHUP);
    }
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) end_by_signal(SIGHUP);
}

bool TerminalHost::act_on_signals() {
    if (int signal_number = host_signals::ending_signal()) end_by_signal(signal_number);
    bool redraw = false;
    if (host_signals::take(HostRequest::stop)) {
        bool held = !screen_->given_back();
        screen_->give_back();
        host_signals::stop_process();
        host_signals::take(HostRequest::resume);
        if (held) take_terminal_back();
        // The shell had the terminal meanwhile, and set its own modes.
        if (child_screen_kept_) tcsetattr(tty_fd_, TCSADRAIN, &screen_->program_modes());
        redraw = true;
    }
    if (host_signals::take(HostRequest::resume) && !screen_->given_back()) {
        // Stopped by SIGSTOP, which cannot be caught: the terminal may hold
        // anything now. Take it afresh.
        screen_->give_back();
        take_terminal_back();
        redraw = true;
    }
    if (host_signals::take(HostRequest::resize)) {
        resize();
        redraw = true;
    }
    return redraw;
}

void TerminalHost::take_terminal_back() {
    screen_->take_back();
    resize();
}

void TerminalHost::resize() {
    screen_->resize();
    if (display_follows_terminal_) pc_request_display_size(display_for_terminal());
}

void TerminalHost::write_console_text() const {
    // A failure here has nobody left to tell.
    write_printable(STDERR_FILENO, console_text_);
}
