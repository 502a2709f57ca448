// The process: its standard streams, the command line, the presentation,
// the emulated PC set up for the terminal host, then the program.
//
// Classic runs the PC's own display, 80x25, whatever the terminal's size. Modern
// gives the PC a display of the terminal's size (no smaller than the
// viewer's smallest screen) that follows the terminal as it is resized.
// Before it takes the terminal, modern writes the documents out instead
// where a pager would: to a standard output that is no terminal, to a
// terminal that cannot show the viewer, and with -F documents that fit;
// and a name that does not open is reported and left out, the terminal not
// touched.
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/document_copy.h"
#include "platform/terminal/one_screen.h"
#include "platform/terminal/standard_streams.h"
#include "platform/terminal/terminal_host.h"
#include "viewer/commands/start_command.h"
#include "viewer/main.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;
constexpr int kWriteError = 1;
constexpr int kUsageError = 2;

int fail(const std::string& message, bool with_usage) {
    write_printable(kStandardError, "korvane: " + message + "\n");
    if (with_usage) write_printable(kStandardError, usage_line());
    return kUsageError;
}

// --help and --version: a text that does not reach standard output whole is
// a failure, as for any program whose output is its work.
int print(const std::string& text, const ClosedStreams& closed) {
    int error = closed.output ? EBADF : write_printable(kStandardOutput, text);
    if (error == 0) return 0;
    write_printable(kStandardError,
                    std::string("korvane: write error: ") + std::strerror(error) + "\n");
    return kWriteError;
}

const char* environment_value(const char* name) {
    return std::getenv(name);
}

// The mouse comes with the presentation's own keys, and the keyboard types
// what code page 437 has unless the presentation reads the user's
// characters.
TerminalOptions terminal_options_for(const Presentation& shown, const LaunchOptions& launch) {
    TerminalOptions options = terminal_options_from_environment();
    options.display_follows_terminal = shown.fits_terminal;
    options.smallest_display = {kSmallestScreenRows, kSmallestScreenCols};
    options.mouse_reporting = launch.mouse && shown.own_keys;
    options.characters_beyond_code_page = shown.user_characters;
    options.keep_screen = launch.keep_screen && shown.starts_as_pager;
    return options;
}

// What the viewer would not add to: the documents written out, or none
// left to show; the exit status then. The names that do not open are left
// out of the viewer's.
std::optional<int> write_out_instead(LaunchPlan& plan, const ClosedStreams& closed) {
    std::vector<std::string> names(plan.viewer_args.begin() + 1, plan.viewer_args.end());
    // Without a name the splash screen asks for one.
    if (names.empty()) return std::nullopt;
    // A standard output closed at start asked for nothing, and stays /dev/null.
    if (closed.output) return std::nullopt;
    if (!standard_output_is_terminal())
        return copy_documents_to_standard_output(names, CopyForm::exact);
    bool any_failed = false;
    names = openable_documents(names, any_failed);
    if (names.empty()) return 1;
    plan.viewer_args.resize(1);
    plan.viewer_args.insert(plan.viewer_args.end(), names.begin(), names.end());
    const std::string term = terminal_options_from_environment().term;
    if (const std::string problem = terminal_type_problem(term, kStandardOutput);
        !problem.empty()) {
        write_printable(kStandardError, "korvane: " + problem + "; writing the text as it is\n");
        const int status = copy_documents_to_standard_output(names, CopyForm::for_terminal);
        return any_failed ? 1 : status;
    }
    if (plan.options.quit_if_one_screen && !any_failed) {
        if (const std::optional<std::string> text = text_on_this_screen(names))
            return write_to_standard_output(*text) ? 0 : kWriteError;
    }
    return std::nullopt;
}

EncodingSetting encoding_setting_of(EncodingChoice choice) {
    switch (choice) {
        case EncodingChoice::utf8:
            return EncodingSetting::utf8;
        case EncodingChoice::cp437:
            return EncodingSetting::cp437;
        case EncodingChoice::cp1252:
            return EncodingSetting::cp1252;
        case EncodingChoice::automatic:
            break;
    }
    return EncodingSetting::automatic;
}

SearchCase search_case_of(CaseRule rule) {
    switch (rule) {
        case CaseRule::ignore_unless_capitals:
            return SearchCase::ignore_unless_capitals;
        case CaseRule::ignore:
            return SearchCase::ignore;
        case CaseRule::as_designed:
            break;
    }
    return SearchCase::sensitive;
}

// A "+" command that the viewer does not know is a warning, as an option is.
std::string_view known_start_command(const std::string& command) {
    if (command.empty() || start_command_of(command)) return command;
    write_printable(kStandardError, "korvane: unknown command '+" + command + "'; ignored\n");
    return {};
}

// The classic presentation is the PC's whatever else the user asked for,
// but secure mode holds in both. The strings stay the launcher's (options
// lives as long as the program).
Presentation presentation_for(const LaunchOptions& options) {
    if (options.classic) {
        Presentation classic = kClassicPresentation;
        classic.secure = options.secure;
        return classic;
    }
    Presentation modern = kModernPresentation;
    modern.encoding = encoding_setting_of(options.encoding);
    modern.theme = options.theme == ThemeChoice::pc ? Theme::pc : Theme::terminal;
    modern.tab_width = options.tab_width;
    modern.quit_on_interrupt = options.quit_on_interrupt;
    modern.wrap_long_lines = options.long_lines == LongLines::wrap;
    modern.line_numbers = options.line_numbers;
    modern.search_case = search_case_of(options.search_case);
    modern.secure = options.secure;
    modern.first_file_command = known_start_command(options.first_file_command);
    modern.every_file_command = known_start_command(options.every_file_command);
    modern.opens_index = options.index;
    return modern;
}

// The PC's display and adapter for the terminal. A terminal without colour
// gets the monochrome adapter in classic; in modern, whose display may have
// any number of rows, a colour adapter in its text mode without colour
// (mode 2), which the program shows in its monochrome colours too.
void fit_pc_to_terminal(PcConfig& config, const TerminalHost& terminal, const Presentation& shown) {
    if (shown.fits_terminal) {
        const DisplaySize display = terminal.display_for_terminal();
        config.rows_minus_one = static_cast<uint8_t>(display.rows - 1);
        config.cols = static_cast<uint16_t>(display.cols);
    }
    if (!terminal.monochrome()) return;
    config.mono_adapter = !shown.fits_terminal;
    config.video_mode = shown.fits_terminal ? 2 : 7;
}

}  // namespace

int main(int argc, char** argv) {
    const ClosedStreams closed = open_closed_standard_streams();
    // Text written to the terminal, names typed and given, are in the
    // locale's characters.
    std::setlocale(LC_CTYPE, "");
    LaunchPlan plan = plan_launch(std::vector<std::string>(argv, argv + argc),
                                  standard_input_kind(closed.input), environment_value);
    for (const std::string& warning : plan.warnings)
        write_printable(kStandardError, "korvane: " + warning + "\n");
    switch (plan.action) {
        case LaunchPlan::Action::help:
            return print(help_text(), closed);
        case LaunchPlan::Action::version:
            return print(version_text(), closed);
        case LaunchPlan::Action::error:
            return fail(plan.error, true);
        case LaunchPlan::Action::view:
            break;
    }

    for (size_t at = 1; at < plan.viewer_args.size(); ++at) {
        if (names_a_terminal(plan.viewer_args[at]))
            return fail(plan.viewer_args[at] + " is a terminal; name a file or pipe a document in",
                        true);
    }

    PcConfig config;
    try {
        config = pc_config_from_process();
    } catch (const UnusableSetting& unusable) {
        return fail(unusable.what(), false);
    }

    presentation = presentation_for(plan.options);
    if (!plan.options.standard_input_name.empty())
        view.standard_input_title = plan.options.standard_input_name;
    if (presentation.starts_as_pager) {
        if (const std::optional<int> status = write_out_instead(plan, closed)) return *status;
    }
    std::optional<TerminalHost> terminal;
    try {
        terminal.emplace(terminal_options_for(presentation, plan.options));
    } catch (const TerminalUnavailable& unavailable) {
        return fail(unavailable.what(), false);
    }

    fit_pc_to_terminal(config, *terminal, presentation);
    // The names the user types and gives are in the locale's characters.
    config.user_charset = locale_is_utf8() ? UserCharset::utf8 : UserCharset::latin1;
    config.console_characters = presentation.user_characters;
    pc_reset(config);
    install_host(&*terminal);

    std::vector<char*> viewer_argv;
    for (std::string& arg : plan.viewer_args)
        viewer_argv.push_back(arg.data());
    viewer_argv.push_back(nullptr);
    korvane_main(static_cast<int>(plan.viewer_args.size()), viewer_argv.data());
}
