// Reading the launcher's command line.
#include "platform/terminal/command_line.h"

#include <unistd.h>

namespace {

constexpr const char* kStandardInput = "/dev/stdin";

// A setting of LaunchOptions: its option, and the environment variable that
// gives it when the option is not on the command line (any value but the
// empty one).
struct LaunchSetting {
    const char* option;
    const char* variable;
    void (*take)(LaunchOptions& options);
};

constexpr LaunchSetting kSettings[] = {
    {"--classic", "KORVANE_CLASSIC", [](LaunchOptions& options) { options.classic = true; }},
    {"--mouse", "KORVANE_MOUSE", [](LaunchOptions& options) { options.mouse = true; }},
};

LaunchOptions options_from_environment(const EnvironmentLookup& environment) {
    LaunchOptions options;
    if (!environment) return options;
    for (const LaunchSetting& setting : kSettings) {
        const char* value = environment(setting.variable);
        if (value != nullptr && *value != '\0') setting.take(options);
    }
    return options;
}

const LaunchSetting* setting_of_option(const std::string& arg) {
    for (const LaunchSetting& setting : kSettings) {
        if (arg == setting.option) return &setting;
    }
    return nullptr;
}

}  // namespace

LaunchPlan plan_launch(const std::vector<std::string>& args, StandardInput input,
                       const EnvironmentLookup& environment) {
    LaunchPlan plan;
    plan.options = options_from_environment(environment);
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
        } else if (const LaunchSetting* setting = setting_of_option(arg)) {
            setting->take(plan.options);
        } else {
            return {LaunchPlan::Action::error, {}, "unknown option '" + arg + "'", {}};
        }
    }
    if (operands.empty() && input != StandardInput::terminal) operands.push_back("-");
    if (!operands.empty() && operands.front() == "-") {
        // Keys come from the terminal too: it cannot also be the document.
        if (input == StandardInput::terminal) {
            return {LaunchPlan::Action::error,
                    {},
                    "standard input is the terminal; name a file or pipe a document in",
                    {}};
        }
        if (input == StandardInput::closed) {
            return {LaunchPlan::Action::error,
                    {},
                    "standard input is closed; name a file or pipe a document in",
                    {}};
        }
        operands.front() = kStandardInput;
    }
    plan.viewer_args.push_back(args.empty() ? "korvane" : args.front());
    plan.viewer_args.insert(plan.viewer_args.end(), operands.begin(), operands.end());
    return plan;
}

std::string usage_line() {
    return "Usage: korvane [--help] [--version] [--classic] [--mouse] [--] [FILE | -]\n";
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
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "The modern presentation, the default, lays the screen out at the terminal's\n"
           "size (at least 80x20) and again whenever the terminal is resized, and adds\n"
           "keys of its own: ALT-L go to a line or a per cent of the file, Shift-F3 and\n"
           "Shift-F4 find upwards, / ? n N search, space b page, g G top and end, j k a\n"
           "line, q quit.\n"
           "\n"
           "Keys: F1 help (PgDn there: the modern keys), ESC quit. Settings\n"
           "(environment): KORVANE_CLASSIC, KORVANE_MOUSE, MONO, CGA, BIOS, SHELL,\n"
           "COMSPEC, KORVANE_HEAP, KORVANE_PRINTER, ESCDELAY, NO_COLOR, TERM.\n";
}

std::string version_text() {
    return "korvane 1.0\n";
}

StandardInput standard_input_kind(bool closed_at_start) {
    if (closed_at_start) return StandardInput::closed;
    return isatty(STDIN_FILENO) != 0 ? StandardInput::terminal : StandardInput::other;
}
