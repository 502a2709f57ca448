// What lies under a window: every pop-up, once it closes, leaves the screen
// cell for cell as it was before it opened (characters, attributes and each
// cell's text), over a UTF-8 document with colours, a tagged line and the
// bar, in both presentations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/go_to_line.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/help_window.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/topic_index.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/filter_view.h"
#include "viewer/search/pattern_search.h"
#include "viewer/search/search.h"

namespace {

// Colours (SGR), wide characters, letters with marks and two topics.
std::string colourful_document() {
    std::string text =
        "plain first line\n"
        "\x1b[31mred\x1b[0m and \x1b[1;44mbold on blue\x1b[0m\n"
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E Z\xC3\xBCrich \xC3\xA9t\xC3\xA9\n"
        "^First topic\n";
    text += numbered_lines(30);
    return text + "^Second topic\nlast line\n";
}

enum class Shown { in_both, in_classic, in_modern };

struct WindowCase {
    const char* name;
    std::function<void()> open;
    std::vector<BiosKey> keys;  // typed into the window until it closes
    const char* typed = "";     // typed before the keys
    Shown shown = Shown::in_both;
};

const WindowCase kWindowCases[] = {
    {"Help", [] { show_help(); }, {bios_keys::esc}},
    {"HelpTurnedPage",
     [] { show_help(); },
     {bios_keys::page_down, bios_keys::esc},
     "",
     Shown::in_modern},
    {"SearchEscaped", [] { find_first(); }, {bios_keys::esc}},
    {"SearchNotFound",
     [] { find_first(); },
     {bios_keys::enter, bios_keys::space},
     "zzzz",
     Shown::in_classic},
    // Today's message waits for no key; the next one takes it away.
    {"SearchNotFoundMessage", [] { find_first(); }, {bios_keys::enter}, "zzzz", Shown::in_modern},
    {"FilePromptEscaped", [] { ask_filespec(); }, {bios_keys::esc}},
    {"GoToLineEscaped", [] { go_to_line(); }, {bios_keys::esc}, "", Shown::in_modern},
    // A pattern found as it is typed moves the view; ESC puts it back.
    {"PatternEscaped",
     [] { find_pattern(SearchDirection::forward); },
     {bios_keys::esc},
     "line 2",
     Shown::in_modern},
    {"FilterEscaped", [] { filter_lines(); }, {bios_keys::esc}, "line", Shown::in_modern},
    {"IndexEscaped", [] { choose_topic(); }, {bios_keys::down, bios_keys::esc}},
};

bool same_rows_below_status(const ScreenShot& shot, const ScreenShot& other) {
    const auto cells = static_cast<size_t>(pc_screen_columns());
    return std::equal(shot.cells.begin() + 2 * cells, shot.cells.end(),
                      other.cells.begin() + 2 * cells) &&
           std::equal(shot.text.begin() + cells, shot.text.end(), other.text.begin() + cells);
}

using Param = std::tuple<WindowCase, bool>;  // the window, and whether in modern

class WindowBackdrop : public ViewerTest, public ::testing::WithParamInterface<Param> {
  protected:
    void reset_layers(const PcConfig& pc_config) override {
        PcConfig config = pc_config;
        config.console_characters = std::get<1>(GetParam());
        ViewerTest::reset_layers(config);
        presentation = std::get<1>(GetParam()) ? kModernPresentation : kClassicPresentation;
    }
};

TEST_P(WindowBackdrop, LeavesTheScreenAsItWasOnceItCloses) {
    const WindowCase& window = std::get<0>(GetParam());
    const Shown not_here = std::get<1>(GetParam()) ? Shown::in_classic : Shown::in_modern;
    if (window.shown == not_here) GTEST_SKIP() << "not a window of this presentation";
    // Given the third line current under the bar, the second tagged
    show_document(colourful_document());
    set_tagged(line_by_number(2), true);
    view.cur_line = line_by_number(3);
    view.cursor_row = 3;
    paint_window();
    paint_status();
    const ScreenShot before = take_screen_shot();
    // When the window opens, is used and closes
    host.type(window.typed);
    for (BiosKey key : window.keys)
        host.push_key(key);
    bool window_shown = false;
    const int last_key =
        static_cast<int>(std::string(window.typed).size() + window.keys.size()) - 1;
    host.before_key = [&](int keys_read) {
        if (keys_read == last_key) window_shown = !take_screen_shot().same_cells(before);
    };
    window.open();
    dismiss_message();
    // Then every cell is as it was, the status line's column counter aside
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_TRUE(window_shown);
    EXPECT_TRUE(same_rows_below_status(take_screen_shot(), before));
    paint_status();
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowBackdrop,
                         ::testing::Combine(::testing::ValuesIn(kWindowCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Modern" : "Classic");
                         });

}  // namespace
