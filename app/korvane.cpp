// The process: the command line, the terminal host, the emulated PC set up
// for that terminal, then the program.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/terminal_host.h"
#include "viewer/main.h"

namespace {

constexpr int kUsageError = 2;

int fail(const std::string& message, bool with_usage) {
    std::fprintf(stderr, "korvane: %s\n", message.c_str());
    if (with_usage) std::fputs(usage_line().c_str(), stderr);
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchPlan plan =
        plan_launch(std::vector<std::string>(argv, argv + argc), standard_input_is_terminal());
    switch (plan.action) {
        case LaunchPlan::Action::help:
            std::fputs(help_text().c_str(), stdout);
            return 0;
        case LaunchPlan::Action::version:
            std::fputs(version_text().c_str(), stdout);
            return 0;
        case LaunchPlan::Action::error:
            return fail(plan.error, true);
        case LaunchPlan::Action::view:
            break;
    }

    std::optional<TerminalHost> terminal;
    try {
        terminal.emplace(terminal_options_from_environment());
    } catch (const TerminalUnavailable& unavailable) {
        return fail(unavailable.what(), false);
    }

    PcConfig config = pc_config_from_process();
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
