// The process: its standard streams, the command line, the presentation,
// the emulated PC set up for the terminal host, then the program.
//
// Classic runs the PC's own display, 80x25, whatever the terminal's size. Modern
// gives the PC a display of the terminal's size (no smaller than the
// viewer's smallest screen) that follows the terminal as it is resized.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/document_copy.h"
#include "platform/terminal/standard_streams.h"
#include "platform/terminal/terminal_host.h"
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
    return options;
}

// man names the page it pipes in, escaped for a prompt of less (korvane\.1).
std::string page_name_of(const char* escaped) {
    std::string name;
    for (const char* at = escaped; *at; ++at) {
        if (*at == '\\' && at[1] != '\0') ++at;
        name += *at;
    }
    return name;
}

EncodingSetting encoding_setting_of(EncodingChoice choice) {
    switch (choice) {
        case EncodingChoice::utf8:
            return EncodingSetting::utf8;
        case EncodingChoice::cp437:
            return EncodingSetting::cp437;
        case EncodingChoice::automatic:
            break;
    }
    return EncodingSetting::automatic;
}

// The classic presentation is the PC's whatever else the user asked for.
Presentation presentation_for(const LaunchOptions& options) {
    if (options.classic) return kClassicPresentation;
    Presentation modern = kModernPresentation;
    modern.encoding = encoding_setting_of(options.encoding);
    modern.theme = options.theme == ThemeChoice::pc ? Theme::pc : Theme::terminal;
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
    LaunchPlan plan = plan_launch(std::vector<std::string>(argv, argv + argc),
                                  standard_input_kind(closed.input), environment_value);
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

    if (plan.viewer_args.size() > 1 && names_a_terminal(plan.viewer_args[1]))
        return fail(plan.viewer_args[1] + " is a terminal; name a file or pipe a document in",
                    true);

    PcConfig config;
    try {
        config = pc_config_from_process();
    } catch (const UnusableSetting& unusable) {
        return fail(unusable.what(), false);
    }

    presentation = presentation_for(plan.options);
    if (const char* page = environment_value("MAN_PN"); page && *page)
        view.standard_input_title = page_name_of(page);
    // A document for a pipe or a file rather than for the user's eyes (a
    // standard output closed at start asked for neither, and stays /dev/null).
    if (presentation.copies_to_pipe && plan.viewer_args.size() > 1 && !closed.output &&
        !standard_output_is_terminal()) {
        return copy_document_to_standard_output(plan.viewer_args[1]);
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
