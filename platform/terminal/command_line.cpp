// Reading the launcher's command line.
#include "platform/terminal/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string_view>

#include "platform/pc/ascii_case.h"

namespace {

constexpr const char* kStandardInput = "/dev/stdin";

// A setting of LaunchOptions: its option, and the environment variable that
// gives it when the option is not on the command line. A switch is set by
// its option alone, or by its variable holding any value but the empty
// one; a setting with a value takes it after "=" or as the next argument,
// or from its variable (an empty one is no setting). take returns false for
// a value it does not know.
struct LaunchSetting {
    const char* option;
    const char* variable;
    bool takes_value;
    bool (*take)(LaunchOptions& options, std::string_view value);
    const char* values;  // what a value may be, for the message
};

bool take_encoding(LaunchOptions& options, std::string_view value) {
    const struct {
        std::string_view name;
        EncodingChoice choice;
    } kNames[] = {{"auto", EncodingChoice::automatic},
                  {"utf-8", EncodingChoice::utf8},
                  {"utf8", EncodingChoice::utf8},
                  {"cp437", EncodingChoice::cp437}};
    std::string lower(value);
    for (char& ch : lower)
        ch = ascii_lower(ch);
    for (const auto& [name, choice] : kNames) {
        if (lower == name) {
            options.encoding = choice;
            return true;
        }
    }
    return false;
}

bool take_theme(LaunchOptions& options, std::string_view value) {
    if (value == "terminal") {
        options.theme = ThemeChoice::terminal;
    } else if (value == "pc") {
        options.theme = ThemeChoice::pc;
    } else {
        return false;
    }
    return true;
}

constexpr LaunchSetting kSettings[] = {
    {"--classic", "KORVANE_CLASSIC", false,
     [](LaunchOptions& options, std::string_view) {
         options.classic = true;
         return true;
     },
     nullptr},
    {"--mouse", "KORVANE_MOUSE", false,
     [](LaunchOptions& options, std::string_view) {
         options.mouse = true;
         return true;
     },
     nullptr},
    {"--encoding", "KORVANE_ENCODING", true, take_encoding, "auto, utf-8 or cp437"},
    {"--index", "KORVANE_INDEX", false,
     [](LaunchOptions& options, std::string_view) {
         options.index = true;
         return true;
     },
     nullptr},
    {"--theme", "KORVANE_THEME", true, take_theme, "terminal or pc"},
};

std::string unknown_value(const std::string& where, std::string_view value,
                          const LaunchSetting& setting) {
    return where + ": unknown value '" + std::string(value) + "' (" + setting.values + ")";
}

// The settings of the environment; an error for a value that none knows.
std::string options_from_environment(const EnvironmentLookup& environment, LaunchOptions& options) {
    if (!environment) return {};
    for (const LaunchSetting& setting : kSettings) {
        const char* value = environment(setting.variable);
        if (value == nullptr || *value == '\0') continue;
        if (!setting.take(options, value)) return unknown_value(setting.variable, value, setting);
    }
    return {};
}

// The setting that arg names, with the value it gives after "=" (and
// whether it gives one).
const LaunchSetting* setting_of_option(const std::string& arg, std::optional<std::string>& value) {
    const size_t equals = arg.find('=');
    const std::string option = arg.substr(0, equals);
    for (const LaunchSetting& setting : kSettings) {
        if (option != setting.option) continue;
        if (equals != std::string::npos) {
            if (!setting.takes_value) return nullptr;
            value = arg.substr(equals + 1);
        }
        return &setting;
    }
    return nullptr;
}

LaunchPlan launch_error(std::string message) {
    return {LaunchPlan::Action::error, {}, std::move(message), {}};
}

}  // namespace

LaunchPlan plan_launch(const std::vector<std::string>& args, StandardInput input,
                       const EnvironmentLookup& environment) {
    LaunchPlan plan;
    if (std::string error = options_from_environment(environment, plan.options); !error.empty())
        return launch_error(error);
    std::vector<std::string> operands;
    bool options_ended = false;
    for (size_t at = 1; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (options_ended || arg == "-" || !arg.starts_with("-")) {
            operands.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "--help" || arg == "-h") {
            return {LaunchPlan::Action::help, {}, {}, {}};
        } else if (arg == "--version") {
            return {LaunchPlan::Action::version, {}, {}, {}};
        } else if (std::optional<std::string> value;
                   const LaunchSetting* setting = setting_of_option(arg, value)) {
            if (setting->takes_value && !value) {
                if (at + 1 == args.size())
                    return launch_error("option '" + arg + "' needs a value (" + setting->values +
                                        ")");
                value = args[++at];
            }
            if (!setting->take(plan.options, value.value_or("")))
                return launch_error(unknown_value("option '" + std::string(setting->option) + "'",
                                                  *value, *setting));
        } else {
            return launch_error("unknown option '" + arg + "'");
        }
    }
    if (operands.empty() && input != StandardInput::terminal) operands.push_back("-");
    if (!operands.empty() && operands.front() == "-") {
        // Keys come from the terminal too: it cannot also be the document.
        if (input == StandardInput::terminal)
            return launch_error(
                "standard input is the terminal; name a file or pipe a document in");
        if (input == StandardInput::closed)
            return launch_error("standard input is closed; name a file or pipe a document in");
        operands.front() = kStandardInput;
    }
    plan.viewer_args.push_back(args.empty() ? "korvane" : args.front());
    plan.viewer_args.insert(plan.viewer_args.end(), operands.begin(), operands.end());
    return plan;
}

std::string usage_line() {
    return "Usage: korvane [--help] [--version] [--classic] [--mouse] [--index]\n"
           "               [--encoding=auto|utf-8|cp437] [--theme=terminal|pc]\n"
           "               [--] [FILE | -]\n";
}

std::string help_text() {
    return usage_line() +
           "View a text file full-screen.\n"
           "\n"
           "  FILE       the document to view; without it Korvane asks for a file name,\n"
           "             or views standard input when that is not a terminal\n"
           "  -          view standard input (grep x log | korvane -)\n"
           "  --classic  the classic presentation: the PC program exactly, on its 80x25\n"
           "             screen at the terminal's top-left (also KORVANE_CLASSIC=1)\n"
           "  --mouse    read the mouse: the wheel moves the bar three lines, a click\n"
           "             puts it on a line or presses a key of the key bar; the\n"
           "             terminal's own selection then needs Shift (also KORVANE_MOUSE=1;\n"
           "             not in the classic presentation)\n"
           "  --index    open the document's index over its first screen when it has\n"
           "             topics, as the classic presentation always does (also\n"
           "             KORVANE_INDEX=1)\n"
           "  --encoding=auto|utf-8|cp437\n"
           "             how the document's bytes are read (also KORVANE_ENCODING): auto\n"
           "             reads valid UTF-8 with characters beyond ASCII as UTF-8, anything\n"
           "             else as code page 437 (not in the classic presentation)\n"
           "  --theme=terminal|pc\n"
           "             the colours (also KORVANE_THEME): terminal, the default, shows\n"
           "             the text in the terminal's own colours, the bar, the status line\n"
           "             and pop-ups in reverse video; pc the PC's palette, white on\n"
           "             blue, as the classic presentation shows it\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "The modern presentation, the default, lays the screen out at the terminal's\n"
           "size (at least 40x10) and again whenever the terminal is resized, and adds\n"
           "keys of its own: ALT-L go to a line or a per cent of the file, Shift-F3 and\n"
           "Shift-F4 find upwards, / ? n N search, space b page, g G top and end, j k a\n"
           "line, q quit, ALT-R read again, F follow the end, Ctrl-Right and Ctrl-Left\n"
           "shift half a screen. It shows UTF-8, tabs, lines of any length, colour\n"
           "escapes and manual pages' overstrike (GIT_PAGER=korvane, MANPAGER=korvane),\n"
           "and with standard output not a terminal copies the document there unchanged.\n"
           "\n"
           "Keys: F1 help (PgDn there: the modern keys), ESC quit. Settings\n"
           "(environment): KORVANE_CLASSIC, KORVANE_MOUSE, KORVANE_INDEX, KORVANE_ENCODING,\n"
           "KORVANE_THEME, MONO, CGA, BIOS, SHELL, COMSPEC, KORVANE_HEAP, KORVANE_PRINTER,\n"
           "ESCDELAY, NO_COLOR, COLORTERM, TERM.\n";
}

std::string version_text() {
    return "korvane 1.0\n";
}

bool names_a_terminal(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool terminal = isatty(fd) != 0;
    close(fd);
    return terminal;
}

StandardInput standard_input_kind(bool closed_at_start) {
    if (closed_at_start) return StandardInput::closed;
    return isatty(STDIN_FILENO) != 0 ? StandardInput::terminal : StandardInput::other;
}
