// The launcher's command line: options, the settings that the environment
// may give instead, and the documents that the viewer is given.
//
//   korvane [OPTION]... [+COMMAND] [--] [FILE | -]...
//
// Options are read first from KORVANE_OPTIONS, or when that is unset from
// LESS, then from the command line, so that the command line wins. Single
// letters combine (-FRX), "-+X" puts X back to its default, long options
// take unique abbreviations (getopt_long's rules). Korvane's own options
// (--classic, --mouse, --index, --wrap, --encoding, --theme, --help,
// --version) are
// held to their values; less's options that Korvane has no use for are
// warned about and left out, so that a setting copied from less never loses
// the pager.
//
// "+COMMAND" runs on the first document when it opens, "++COMMAND" on every
// one (line, G, /pattern, ?pattern, F: the viewer reads them).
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
// as UTF-8, code page 437 or Windows-1252 (latin1, which it reads right)
// whatever they are.
enum class EncodingChoice { automatic, utf8, cp437, cp1252 };

// The modern presentation's colours: the terminal's own, or the PC's.
enum class ThemeChoice { terminal, pc };

// How long lines show: as Korvane shows them unless told (cut at the
// screen's edge), cut (-S), or folded onto the rows below (--wrap, and -+S,
// less's own way).
enum class LongLines { unsaid, chop, wrap };

// -i and -I: how a search treats letter case, as less's options say; the
// search in force decides what each means.
enum class CaseRule { as_designed, ignore_unless_capitals, ignore };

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
    // --encoding=NAME, or KORVANE_ENCODING=NAME, or LESSCHARSET when it
    // names one of them.
    EncodingChoice encoding = EncodingChoice::automatic;
    // --theme=NAME, or KORVANE_THEME=NAME.
    ThemeChoice theme = ThemeChoice::terminal;
    // -F: a document that fits on the terminal is written there and
    // Korvane ends.
    bool quit_if_one_screen = false;
    // -X: no alternate screen; what Korvane showed stays after it ends.
    bool keep_screen = false;
    // -K: Ctrl-C quits.
    bool quit_on_interrupt = false;
    // -S, -+S, --wrap.
    LongLines long_lines = LongLines::unsaid;
    // -N, --line-numbers: each line shows its number.
    bool line_numbers = false;
    CaseRule search_case = CaseRule::as_designed;
    // -x N: tab stops every N columns.
    int tab_width = 8;
    // LESSSECURE or KORVANE_SECURE set and not empty: nothing that runs a
    // program, opens a file not named or writes one.
    bool secure = false;
    // MAN_PN: what standard input is called (man names its page so).
    std::string standard_input_name;
    // What "+COMMAND" (or -p PATTERN, as "/PATTERN") and "++COMMAND" gave,
    // without their plus signs; empty for none.
    std::string first_file_command;
    std::string every_file_command;
};

struct LaunchPlan {
    enum class Action { view, help, version, error } action = Action::view;
    // For view: argv for the viewer (the program's name, then the documents).
    std::vector<std::string> viewer_args;
    // One line each, without the program's name: options left out.
    std::vector<std::string> warnings;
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
