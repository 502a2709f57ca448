// The host for tests: keys come from a script, the screen is read as cells,
// console and printer bytes are captured, child programs are recorded, and
// exit returns to the test. The script may also resize the display or
// report the mouse between two keys, as a user does on a terminal.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/pc.h"

// Thrown by exit_process: the program ended with this code (exit routines ran).
struct ProgramExit {
    int code;
};

// Thrown by read_key when the script has no key left: the test fails at once
// instead of waiting forever.
struct KeyScriptExhausted {};

class ScriptedHost : public Host {
  public:
    void push_key(BiosKey key);
    void push_keys(std::initializer_list<BiosKey> keys);
    void push_keys(const std::vector<BiosKey>& keys);
    // Each character as the key that types it: ASCII by bios_key_for_char,
    // a character beyond it (text is UTF-8) as a terminal's typed character
    // is read (BiosInput::character).
    void type(std::string_view text);
    // The terminal takes this size here: the host asks the display for it
    // (pc_request_display_size) when the program reads its next key.
    void push_resize(DisplaySize size);
    // The mouse reports here: the host gives the report to the mouse driver
    // (mouse_report_post) when the program reads its next key.
    void push_mouse(const MouseReport& report);
    // A key that comes while the program works, before it reads its next
    // key: key_waiting reports it (a key pushed otherwise comes only when the
    // program waits for it).
    void push_key_while_busy(BiosKey key);
    // A wait for a host event here, where the program reads its input with
    // read_input: the timer, when one is set, is due at once (the time
    // passes for the script); else the first event posted, from whatever
    // thread, within seconds.
    void push_wait_for_event();
    // Keys, resizes, mouse reports and waits left in the script.
    size_t keys_left() const { return script_.size(); }

    const std::string& console() const { return console_; }
    const std::string& printer() const { return printer_; }
    const std::vector<std::vector<std::string>>& children() const { return children_; }
    const std::vector<ChildScreen>& child_screens() const { return child_screens_; }
    int presents() const { return presents_; }
    // How often the program asked for the whole screen to be drawn again,
    // and to be stopped as a job.
    int redraws() const { return redraws_; }
    int suspends() const { return suspends_; }
    int keys_read() const { return keys_read_; }

    // What run_child reports for every child (-1: could not be started).
    int child_status = 0;
    // What a child does while it runs (an editor writing its file), given
    // its arguments.
    std::function<void(const std::vector<std::string>& argv)> child_runs;
    // Runs before each key is read (and before each wait for input that a
    // host event may end), given the number of keys read so far: for a test
    // to look at, or stain, the screen while the program runs.
    std::function<void(int keys_read)> before_key;

    BiosKey read_key() override;
    BiosInput read_input() override;
    void wake() override;
    std::optional<BiosKey> key_waiting() override;
    void present() override;
    void redraw_all() override { ++redraws_; }
    void suspend() override { ++suspends_; }
    int run_child(const std::vector<std::string>& argv, ChildScreen screen) override;
    void console_written(uint8_t ch) override;
    void printer_written(uint8_t byte) override;
    [[noreturn]] void exit_process(int code) override;

  private:
    // One step of the script: a key, a resize, a mouse report, or a wait
    // for an event.
    struct ScriptStep {
        BiosKey key;
        std::optional<DisplaySize> resize;
        std::optional<MouseReport> mouse;
        bool wait_for_event = false;
        char32_t character = 0;
        bool while_busy = false;
    };
    // Hands a resize or a mouse report on; false for a key.
    static bool hand_on_event(const ScriptStep& step);
    // Shows the screen to before_key; the next step, or KeyScriptExhausted.
    ScriptStep next_step();
    HostEvent wait_for_event();

    std::mutex wake_lock_;
    std::condition_variable woken_;
    bool woken_flag_ = false;
    std::deque<ScriptStep> script_;
    std::string console_;
    std::string printer_;
    std::vector<std::vector<std::string>> children_;
    std::vector<ChildScreen> child_screens_;
    int presents_ = 0;
    int redraws_ = 0;
    int suspends_ = 0;
    int keys_read_ = 0;
};
