// The process: its standard streams, the command line, the emulated PC set
// up for the terminal host, then the program.
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/standard_streams.h"
#include "platform/terminal/terminal_host.h"
#include "viewer/main.h"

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

}  // namespace

int main(int argc, char** argv) {
    const ClosedStreams closed = open_closed_standard_streams();
    LaunchPlan plan =
        plan_launch(std::vector<std::string>(argv, argv + argc), standard_input_kind(closed.input));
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

    PcConfig config;
    try {
        config = pc_config_from_process();
    } catch (const UnusableSetting& unusable) {
        return fail(unusable.what(), false);
    }

    std::optional<TerminalHost> terminal;
    try {
        terminal.emplace(terminal_options_from_environment());
    } catch (const TerminalUnavailable& unavailable) {
        return fail(unavailable.what(), false);
    }

    if (terminal->monochrome()) {
        config.mono_adapter = true;
        config.video_mode = 7;
    }
    pc_reset(config);
    install_host(&*terminal);

    std::vector<char*> viewer_argv;
    for (std::string& arg : plan.viewer_args)
        viewer_argv.push_back(arg.data());
    viewer_argv.push_back(nullptr);
    korvane_main(static_cast<int>(plan.viewer_args.size()), viewer_argv.data());
}
