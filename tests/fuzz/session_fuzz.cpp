// A whole session: a document and a stream of keys run through korvane_main
// on the scripted host, with the viewer's invariants checked before every
// key is read (so after every command, and in every pop-up):
//
// - the window: cursor_row within the text rows, cur_line cursor_row - 1
//   lines after top_line (in wrap mode: shown, cursor_row the first row
//   that shows it), bottom_line within the window, h_offset within its
//   bounds (a multiple of 5 in the classic presentation); a found text's
//   mark only on the line that heads the window with the bar, within its
//   text;
// - after a line move, back in the command loop (cursor shown on column 0
//   of cursor_row), the screen is exactly what a full repaint draws: the
//   scroll kept the status line, the key bar and the bar where they belong;
// - the program ends with code 0 or 1 and puts the user's screen back;
// - once the document is released the far heap is back to its budget.
//
// The session runs in a scratch directory holding the document, a second
// document whose topics link back, and a directory. Names typed or linked
// stay inside it: the document's slashes and backslashes are replaced, and
// no key types a separator, so nothing opens a device that would block. The
// directory is the current one during the run only: the fuzzer's own paths
// (its corpus, the inputs it writes) stay relative to where it started.
//
// Input: an options byte (small heap, a terminal without colour, BIOS
// output, CGA retrace waits, resizes in the modern presentation, the modern
// presentation), a 16-bit heap size, the document (a 16-bit length and its
// bytes), then one key a byte. With resizes, a byte from F0h up resizes the
// display to one of kDisplaySizes
// instead. In the modern presentation a byte from E0h to EFh is a mouse
// report instead (its low two bits: wheel up, wheel down, a press or a
// release of the left button), at the row and the column that the next two
// bytes give.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "screen/cells.h"
#include "screen/video_state.h"
#include "tests/fuzz/fuzz_support.h"
#include "viewer/document/line_store.h"
#include "viewer/main.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/match_mark.h"

namespace {

namespace keys = bios_keys;

constexpr size_t kMaxKeys = 1500;
constexpr uint64_t kWholeHeapBytes = 64ull << 20;
constexpr uint8_t kFirstResizeByte = 0xF0;
constexpr uint8_t kFirstMouseByte = 0xE0;

constexpr DisplaySize kDisplaySizes[] = {
    {25, 80}, {24, 80}, {20, 80}, {30, 100}, {43, 132}, {60, 200}, {255, 255}, {21, 81},
};

constexpr BiosKey kKeys[] = {
    keys::down,      keys::down,       keys::down,
    keys::up,        keys::up,         keys::enter,
    keys::page_down, keys::page_up,    keys::home,
    keys::end,       keys::right,      keys::left,
    keys::alt_t,     keys::alt_u,      {0x19, 'P'},
    keys::alt_p,     keys::f1,         keys::f2,
    keys::f3,        keys::f4,         keys::f10,
    keys::alt_g,     keys::alt_i,      keys::ctrl_enter,
    keys::ins,       keys::del,        keys::backspace,
    keys::tab,       keys::ctrl_end,   {0x19, 'p'},
    {0x1E, 'a'},     {0x2D, 'X'},      {0x2D, 'x'},
    {0x28, '\''},    {0x05, '4'},      {0x02, '1'},
    {0x0B, '0'},     keys::space,      {0x07, '^'},
    {0x03, '@'},     {0x34, '.'},      {0x09, '*'},
    {0x35, '?'},     {0x20, 'd'},      {0x18, 'o'},
    {0x2E, 'c'},     {0x14, 't'},      {0x23, 'h'},
    {0x12, 'e'},     {0x13, 'r'},      {0x17, 'i'},
    {0x32, 'm'},     {0x00, 0x84},     keys::f5,
    keys::shift_tab, keys::ctrl_home,  {0x01, 0x1B} /* ESC: ends the session */,
    {0x10, 'q'},     {0x35, '/'},      {0x31, 'n'},
    {0x31, 'N'},     {0x30, 'b'},      {0x22, 'g'},
    {0x22, 'G'},     {0x24, 'j'},      {0x25, 'k'},
    keys::alt_l,     keys::shift_f3,   keys::shift_f4,
    keys::ctrl_left, keys::ctrl_right, keys::alt_w,
    {0x04, '#'},     {0x05, '$'},      {0x0C, '-'},
    {0x1F, 'S'},
};

constexpr MouseButton kMouseButtons[] = {MouseButton::wheel_up, MouseButton::wheel_down,
                                         MouseButton::left, MouseButton::left};

constexpr char kOtherDocument[] =
    "^BACK@doc.txt\n^MISSING@nothing.txt\n^SELF@other.txt\n^DIRECTORY@dir\nfirst\nsecond\n";

bool is_line_move(const BiosKey& key) {
    return key == keys::up || key == keys::down;
}

// In wrap mode a line may take many rows: cur_line shows, from cursor_row.
void check_wrapped_window() {
    const std::optional<RowsOnScreen> rows = rows_on_screen(view.cur_line);
    if (!rows || rows->first > last_text_row() || rows->last < kFirstTextRow)
        fuzz_fail("in wrap mode cur_line shows on the text rows");
    if (view.cursor_row != std::max<int64_t>(rows->first, kFirstTextRow))
        fuzz_fail("in wrap mode cursor_row is the first row that shows cur_line",
                  std::to_string(view.cursor_row));
}

// The window's invariants, which hold at every key read while a document
// is shown.
void check_window() {
    if (!view.top_line) return;
    if (view.cursor_row < kFirstTextRow || view.cursor_row > last_text_row())
        fuzz_fail("cursor_row lies on a text row", std::to_string(view.cursor_row));
    if (line_by_number(line_no(view.top_line)) != view.top_line)
        fuzz_fail("top_line is a line of the document");
    if (view.wrapping) {
        check_wrapped_window();
        return;
    }
    Line line = view.top_line;
    for (int row = kFirstTextRow; row < view.cursor_row; ++row) {
        if (!next_line(line)) fuzz_fail("the window holds a line on every row down to cursor_row");
        line = next_line(line);
    }
    if (line != view.cur_line) fuzz_fail("cur_line is cursor_row - 1 lines after top_line");
    Line bottom = view.top_line;
    for (int row = kFirstTextRow; row < last_text_row() && bottom != view.bottom_line; ++row)
        bottom = next_line(bottom);
    if (bottom != view.bottom_line || !view.bottom_line)
        fuzz_fail("bottom_line lies within the window");
    if (view.h_offset > presentation.max_shift ||
        (!presentation.own_keys && view.h_offset % kShiftStep != 0))
        fuzz_fail("h_offset is within its bounds, a multiple of 5 in the classic presentation",
                  std::to_string(view.h_offset));
    if (const std::optional<MatchMark>& mark = view.match_mark) {
        if (mark->line != view.cur_line || view.top_line != view.cur_line)
            fuzz_fail("a found text is marked only on the current line heading the window");
        if (mark->offset + mark->length > line_length(mark->line))
            fuzz_fail("the mark lies within its line's text");
    }
}

bool in_command_loop() {
    int row = 0;
    int col = 0;
    const bool hidden = cur_get(&row, &col) != 0;
    return view.top_line && !hidden && row == view.cursor_row && col == 0;
}

// After a line move, what the scroll and the bar left equals a full repaint.
void check_screen_after_line_move() {
    const uint8_t* memory = pc_active_video_memory();
    const std::vector<uint8_t> shown(memory, memory + screen_rows() * screen_cols() * 2);
    const Line kept_bottom = view.bottom_line;
    paint_key_bar();
    paint_window();
    paint_status();
    view.bottom_line = kept_bottom;
    const auto differs = std::mismatch(shown.begin(), shown.end(), memory).first;
    if (differs != shown.end()) {
        const auto cell = static_cast<size_t>(differs - shown.begin()) / 2;
        const auto cols = static_cast<size_t>(screen_cols());
        fuzz_fail("after a line move the screen is what a full repaint draws",
                  "row " + std::to_string(cell / cols) + ", column " + std::to_string(cell % cols));
    }
}

class SessionHost : public ScriptedHost {
  public:
    BiosKey read_key() override {
        check_before_read();
        last_key_ = ScriptedHost::read_key();
        return last_key_;
    }
    BiosInput read_input() override {
        check_before_read();
        const BiosInput input = ScriptedHost::read_input();
        last_key_ = input.event ? BiosKey{} : input.key;
        return input;
    }

  private:
    void check_before_read() const {
        check_window();
        if (is_line_move(last_key_) && in_command_loop()) check_screen_after_line_move();
    }

    BiosKey last_key_{};
};

// A key, a resize of the display or a mouse report.
struct SessionStep {
    BiosKey key;
    std::optional<DisplaySize> resize;
    std::optional<MouseReport> mouse;
};

struct Session {
    PcConfig config;
    bool modern = false;
    std::string document;
    std::vector<SessionStep> steps;
};

MouseReport mouse_report_of(uint8_t kind, uint8_t row, uint8_t col) {
    const MouseButton button = kMouseButtons[kind % std::size(kMouseButtons)];
    const bool pressed = kind % std::size(kMouseButtons) != 3;
    return {button, pressed, row, col};
}

Session read_session(FuzzInput& input) {
    Session session;
    const uint8_t options = input.byte();
    const uint16_t heap_size = input.u16();
    session.config.heap_budget_bytes =
        options & 1 ? 1024 + uint64_t{heap_size} * 8 : kWholeHeapBytes;
    session.modern = (options & 32) != 0;
    // As the launcher builds them: a terminal without colour is the
    // monochrome adapter in the classic presentation and a colour adapter
    // in mode 2 in the modern one, and only the modern display follows the
    // terminal's size.
    const bool monochrome = (options & 2) != 0;
    session.config.mono_adapter = monochrome && !session.modern;
    if (monochrome && session.modern) session.config.video_mode = 2;
    if (options & 4) session.config.environment["BIOS"] = "1";
    if (options & 8) session.config.environment["CGA"] = "1";
    const bool resizes = (options & 16) != 0 && session.modern;
    session.document = std::string(input.bytes(input.u16()));
    std::replace(session.document.begin(), session.document.end(), '/', '_');
    std::replace(session.document.begin(), session.document.end(), '\\', '_');
    while (!input.empty() && session.steps.size() < kMaxKeys) {
        const uint8_t byte = input.byte();
        if (resizes && byte >= kFirstResizeByte) {
            session.steps.push_back(
                {{}, kDisplaySizes[(byte - kFirstResizeByte) % std::size(kDisplaySizes)], {}});
        } else if (session.modern && byte >= kFirstMouseByte && byte < kFirstResizeByte) {
            const uint8_t row = input.byte();
            const uint8_t col = input.byte();
            session.steps.push_back(
                {{}, std::nullopt, mouse_report_of(static_cast<uint8_t>(byte & 3), row, col)});
        } else {
            session.steps.push_back({kKeys[byte % std::size(kKeys)], std::nullopt, {}});
        }
    }
    return session;
}

void make_session_directory() {
    static const bool made = [] {
        write_scratch_file("other.txt", kOtherDocument);
        std::filesystem::create_directory(fuzz_scratch_dir() + "/dir");
        return true;
    }();
    (void)made;
}

// As much of it as the display still shows, when it changed size.
void check_users_screen_back() {
    const uint8_t* memory = pc_active_video_memory();
    const int saved_cols = users_screen.area.right + 1;
    const int rows = std::min(users_screen.area.bottom + 1, screen_rows());
    const auto row_bytes = static_cast<size_t>(std::min(saved_cols, screen_cols()) * 2);
    for (int row = 0; row < rows; ++row) {
        fuzz_check(
            std::memcmp(memory + row * screen_cols() * 2,
                        users_screen.area.cells.data() + row * saved_cols * 2, row_bytes) == 0,
            "the user's screen is put back at exit", "row " + std::to_string(row));
    }
    int row = 0;
    int col = 0;
    cur_get(&row, &col);
    fuzz_check(row == users_screen.cursor_row && col == users_screen.cursor_col,
               "the user's cursor is put back at exit");
}

}  // namespace

// A crash, a time-out or a leak is reported from within the run, where the
// scratch directory is the current one: the places where libFuzzer then
// writes the input are made absolute (the prefix is "./" by default), so
// that the input lands where the fuzzer was started.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> words(*argv, *argv + *argc);
    static std::vector<char*> pointers;
    const std::string here = std::filesystem::current_path().string() + "/";
    const std::string prefix_flag = "-artifact_prefix=";
    bool prefix_given = false;
    for (std::string& word : words) {
        for (const std::string& flag : {prefix_flag, std::string("-exact_artifact_path=")}) {
            if (!word.starts_with(flag)) continue;
            if (word.compare(flag.size(), 1, "/") != 0) word.insert(flag.size(), here);
            prefix_given = prefix_given || flag == prefix_flag;
        }
    }
    if (!prefix_given) words.push_back(prefix_flag + here);
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(words.size());
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    make_session_directory();
    const InScratchDirectory in_scratch;
    FuzzInput input(data, size);
    const Session session = read_session(input);
    write_scratch_file("doc.txt", session.document);

    SessionHost host;
    for (const SessionStep& step : session.steps) {
        if (step.resize) {
            host.push_resize(*step.resize);
        } else if (step.mouse) {
            host.push_mouse(*step.mouse);
        } else {
            host.push_key(step.key);
        }
    }
    reset_for_run(host, session.config);
    if (session.modern) presentation = kModernPresentation;
    char program[] = "korvane";
    char document[] = "doc.txt";
    char* argv[] = {program, document, nullptr};
    try {
        korvane_main(2, argv);
    } catch (const ProgramExit& exit) {
        fuzz_check(exit.code == 0 || exit.code == 1, "the program ends with code 0 or 1",
                   std::to_string(exit.code));
        check_users_screen_back();
    } catch (const KeyScriptExhausted&) {
    }
    finish_run(session.config);
    fuzz_check(read_whole_file(fuzz_scratch_dir() + "/doc.txt") == session.document,
               "the session leaves the document as it was");
    return 0;
}
