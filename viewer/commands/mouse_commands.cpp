// Mouse reports as the viewer's moves and keys.
#include "viewer/commands/mouse_commands.h"

#include "viewer/commands/navigation.h"
#include "viewer/presentation/layout.h"
#include "viewer/screens/key_bar.h"

namespace {

constexpr int kWheelLines = 3;

// Each step is a full one-line move that paints the rows it touches, so bar_moved is returned even
// when the document's end stopped the bar early.
MouseCommand wheel(void (*line_move)()) {
    for (int line = 0; line < kWheelLines; ++line)
        line_move();
    return {MouseCommand::Outcome::bar_moved};
}

MouseCommand press_at(int row, int col) {
    if (row == key_bar_row()) {
        // A column where no key is named gives nullopt, and the press does nothing.
        if (const std::optional<KeyCode> key = key_named_at(col))
            return {MouseCommand::Outcome::key, *key};
        return {MouseCommand::Outcome::nothing};
    }
    // Unwrapped, this sets cur_line and cursor_row but paints nothing, hence jumped; a row below
    // the last line, say the fifth text row over three lines, leaves the view unchanged.
    if (put_bar_on_row(row)) return {MouseCommand::Outcome::jumped};
    return {MouseCommand::Outcome::nothing};
}

}  // namespace

MouseCommand run_mouse_command(const MouseReport& report) {
    // Wheel reports must have pressed set too, or they end here.
    if (!report.pressed) return {MouseCommand::Outcome::nothing};
    switch (report.button) {
        case MouseButton::wheel_down:
            return wheel(line_down);
        case MouseButton::wheel_up:
            return wheel(line_up);
        case MouseButton::left:
            return press_at(report.row, report.col);
        case MouseButton::middle:
        case MouseButton::right:
            break;
    }
    return {MouseCommand::Outcome::nothing};
}
