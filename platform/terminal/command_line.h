// The launcher's command line: options, the settings that the environment
// may give instead, and the name that the viewer is given as its first
// argument.
//
//   korvane [--help] [--version] [--classic] [--mouse] [--index]
//           [--encoding=auto|utf-8|cp437] [--theme=terminal|pc] [--] [FILE | -]
//
// "-", and no name at all when standard input is not a terminal, view
// standard input: the viewer opens /dev/stdin like any file. A standard
// input that was closed at start has no document to give.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class StandardInput { terminal, closed, other };

// How a document's bytes are read as text: told by the bytes themselves, or
// as UTF-8 or code page 437 whatever they are.
enum class EncodingChoice { automatic, utf8, cp437 };

// The modern presentation's colours: the terminal's own, or the PC's.
enum class ThemeChoice { terminal, pc };

// How the program runs, from its options and the environment.
struct LaunchOptions {
    // --classic, or KORVANE_CLASSIC set and not empty: the PC program
    // exactly, on its 80x25 screen.
    bool classic = false;
    // --mouse, or KORVANE_MOUSE set and not empty: the modern presentation
    // reads the mouse (and the terminal's own selection then needs Shift).
    bool mouse = false;
    // --index, or KORVANE_INDEX set and not empty: the modern presentation
    // opens the index by itself too.
    bool index = false;
    // --encoding=NAME, or KORVANE_ENCODING=NAME.
    EncodingChoice encoding = EncodingChoice::automatic;
    // --theme=NAME, or KORVANE_THEME=NAME.
    ThemeChoice theme = ThemeChoice::terminal;
};

struct LaunchPlan {
    enum class Action { view, help, version, error } action = Action::view;
    // For view: argv for the viewer (the program's name, then the document
    // and any further arguments, which the viewer ignores).
    std::vector<std::string> viewer_args;
    // For error: one line without the program's name.
    std::string error;
    LaunchOptions options;
};

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Without a lookup, no setting comes from the environment.
LaunchPlan plan_launch(const std::vector<std::string>& args, StandardInput input,
                       const EnvironmentLookup& environment = {});

// What --help and --version print, and the usage line of an error.
std::string help_text();
std::string version_text();
std::string usage_line();

// What standard input is, given whether it was closed at start.
StandardInput standard_input_kind(bool closed_at_start);
// Whether the file of that name is a terminal (/dev/tty, /dev/stdin at a
// terminal): keys come from the terminal too, so it cannot be the document.
bool names_a_terminal(const std::string& name);
