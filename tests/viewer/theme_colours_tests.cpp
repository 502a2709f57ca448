// The screen's colours as terminals of 8, 16 and 256 colours and of direct
// colour show them: text rows with a document's colours, the bar, a tagged
// line and the found text, in the terminal's own colours and in the PC's.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"

namespace {

using namespace bios_keys;

// Each test runs the whole program once on kDocument and compares chosen cells with the look a
// terminal should give them. view_in queues the keys and starts the run, which leaves two screens
// to look at: before_search, caught by a hook in mid-run, and the final one, which the test takes
// itself. shown turns a cell's attribute byte and its document look into a TerminalLook, and
// expect repeats that for each entry of kDepths. The order of kDepths is therefore also the order
// of the four looks in a Seen.
constexpr std::array<ColourDepth, 4> kDepths{ColourDepth::eight, ColourDepth::sixteen,
                                             ColourDepth::indexed_256, ColourDepth::direct};

// A colour of -1 is the terminal's own default. Small numbers are palette entries, even at direct
// depth, where a value such as 0xFF8700 holds red, green and blue in a byte each.
TerminalLook look(int foreground, int background, bool bold = false, bool reverse = false,
                  bool underline = false) {
    TerminalLook shown;
    shown.foreground = foreground;
    shown.background = background;
    shown.bold = bold;
    shown.reverse = reverse;
    shown.underline = underline;
    return shown;
}

// A cell and how it shows at each depth of kDepths.
struct Seen {
    const char* what;
    int row;
    int col;
    std::array<TerminalLook, 4> at_depth;
};

std::array<TerminalLook, 4> everywhere(TerminalLook shown) {
    return {shown, shown, shown, shown};
}

// Line 1 holds the bar, line 2 colours of 16, 256 and RGB, line 3 is
// tagged, line 4 holds the text that the search then finds, line 5 the same
// text, another match of it.
const std::string kDocument =
    "bar \x1B[34mblue\x1B[m\n"
    "\x1B[31mred\x1B[m \x1B[38;5;208morange\x1B[m \x1B[38;2;10;20;30mrgb\x1B[m\n"
    "tagged \x1B[32mgreen\x1B[m\n"
    "found text\n"
    "found again\n";

class ThemeColours : public Modern<ProgramTest> {
  protected:
    // The screen before the search, and the one after it.
    void view_in(Theme theme) {
        presentation.theme = theme;
        host.push_keys({down, down, alt_t, alt_t, up, up});
        // The hook runs before a key is read, so at 6 the last up has taken effect and f3 has not
        // yet opened its prompt.
        host.before_key = [this](int keys_read) {
            if (keys_read == 6) before_search = take_screen_shot();
        };
        host.push_keys({f3, ctrl_end});
        host.type("found");
        host.push_key(enter);
        run_korvane_until_keys_run_out({write_file("doc.txt", kDocument)});
    }

    static TerminalLook shown(const ScreenShot& screen, int row, int col, ColourDepth depth) {
        // A row is 80 cells wide, and each cell takes two bytes with the attribute second: row 2,
        // column 4 is cell 164, its attribute byte 329.
        const auto cell = static_cast<size_t>(row * 80 + col);
        const uint8_t attribute = screen.cells[cell * 2 + 1];
        return terminal_look(attribute, video_attribute_look(attribute), screen.text[cell].look,
                             depth);
    }

    static void expect(const ScreenShot& screen, const Seen& seen) {
        for (size_t depth = 0; depth < kDepths.size(); ++depth) {
            // The depth in the failure message is the index in kDepths, 0 to 3, not a number of
            // colours.
            EXPECT_EQ(shown(screen, seen.row, seen.col, kDepths[depth]), seen.at_depth[depth])
                << seen.what << " at depth " << depth;
        }
    }

    ScreenShot before_search;
};

TEST_F(ThemeColours, InTheTerminalsColours) {
    view_in(Theme::terminal);
    // Row n shows line n here, below the status line on row 0. Entry 208 is 16 + 5*36 + 2*6 in the
    // 6x6x6 colour cube, hence 0xFF8700; RGB 10, 20, 30 is 0x0A141E and lies nearest to grey 233.
    const Seen before[] = {
        {"the bar", 1, 0, everywhere(look(-1, -1, false, true))},
        {"the bar over blue", 1, 4, everywhere(look(4, -1, false, true))},
        {"red", 2, 0, everywhere(look(1, -1))},
        {"256's orange", 2, 4, {look(3, -1), look(3, -1), look(208, -1), look(0xFF8700, -1)}},
        {"rgb", 2, 11, {look(0, -1), look(0, -1), look(233, -1), look(0x0A141E, -1)}},
        {"a tagged line, black on cyan", 3, 0, everywhere(look(0, 6))},
        {"its green kept out", 3, 7, everywhere(look(0, 6))},
        {"text", 4, 0, everywhere(look(-1, -1))},
        {"the status line", 0, 0, everywhere(look(-1, -1, false, true))},
    };
    for (const Seen& seen : before)
        expect(before_search, seen);
    const ScreenShot after = take_screen_shot();
    expect(after, {"the found text, black on yellow, bold and underlined", 1, 0,
                   everywhere(look(0, 3, true, false, true))});
    expect(after, {"another match, black on yellow", 2, 0, everywhere(look(0, 3))});
    expect(after,
           {"the rest of its line under the bar", 1, 6, everywhere(look(-1, -1, false, true))});
}

TEST_F(ThemeColours, InThePcsPalette) {
    view_in(Theme::pc);
    // Eight colours have no bright half, so bright white, entry 15, becomes 7 with bold. At direct
    // depth the foreground turns into RGB while the background stays a palette number.
    const Seen before[] = {
        {"the bar, bright white on red",
         1,
         0,
         {look(7, 1, true), look(15, 1), look(15, 1), look(0xFFFFFF, 1)}},
        {"the bar keeps its colour over blue",
         1,
         4,
         {look(7, 1, true), look(15, 1), look(15, 1), look(0xFFFFFF, 1)}},
        {"red on blue", 2, 0, everywhere(look(1, 4))},
        {"256's orange as near as the PC comes, or itself",
         2,
         4,
         {look(3, 4), look(3, 4), look(208, 4), look(0xFF8700, 4)}},
        {"a tagged line, black on light grey", 3, 0, everywhere(look(0, 7))},
        {"text, bright white on blue",
         4,
         0,
         {look(7, 4, true), look(15, 4), look(15, 4), look(0xFFFFFF, 4)}},
    };
    for (const Seen& seen : before)
        expect(before_search, seen);
    const ScreenShot after = take_screen_shot();
    expect(after, {"the found text, yellow on brown",
                   1,
                   0,
                   {look(3, 3, true), look(11, 3), look(11, 3), look(0xFFFF55, 3)}});
    expect(after, {"another match, black on brown", 2, 0, everywhere(look(0, 3))});
}

}  // namespace
