// The launcher's command line.
#include "platform/terminal/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = LaunchPlan::Action;
using Args = std::vector<std::string>;

TEST(CommandLine, FileNameGoesToTheViewer) {
    LaunchPlan plan = plan_launch({"korvane", "notes.txt", "more"}, true);
    EXPECT_EQ(plan.action, Action::view);
    EXPECT_EQ(plan.viewer_args, (Args{"korvane", "notes.txt", "more"}));
}

TEST(CommandLine, NoFileOnATerminalAsksForOne) {
    EXPECT_EQ(plan_launch({"korvane"}, true).viewer_args, Args{"korvane"});
}

TEST(CommandLine, StandardInputIsViewedWhenPipedOrNamedDash) {
    EXPECT_EQ(plan_launch({"korvane"}, false).viewer_args, (Args{"korvane", "/dev/stdin"}));
    EXPECT_EQ(plan_launch({"korvane", "-"}, false).viewer_args, (Args{"korvane", "/dev/stdin"}));
    EXPECT_EQ(plan_launch({"korvane", "--", "-"}, false).viewer_args,
              (Args{"korvane", "/dev/stdin"}));
    // A named file wins over a pipe.
    EXPECT_EQ(plan_launch({"korvane", "a.txt"}, false).viewer_args, (Args{"korvane", "a.txt"}));
    EXPECT_EQ(plan_launch({"korvane", "/dev/fd/63"}, false).viewer_args,
              (Args{"korvane", "/dev/fd/63"}));
}

TEST(CommandLine, DashOnATerminalIsAnError) {
    LaunchPlan plan = plan_launch({"korvane", "-"}, true);
    EXPECT_EQ(plan.action, Action::error);
    EXPECT_NE(plan.error.find("standard input"), std::string::npos);
}

TEST(CommandLine, OptionsAndTheirEnd) {
    EXPECT_EQ(plan_launch({"korvane", "--help"}, true).action, Action::help);
    EXPECT_EQ(plan_launch({"korvane", "x.txt", "--version"}, true).action, Action::version);
    LaunchPlan unknown = plan_launch({"korvane", "-x"}, true);
    EXPECT_EQ(unknown.action, Action::error);
    EXPECT_EQ(unknown.error, "unknown option '-x'");
    // After -- every argument is a name.
    EXPECT_EQ(plan_launch({"korvane", "--", "--help"}, true).viewer_args,
              (Args{"korvane", "--help"}));
}

TEST(CommandLine, TextsEndInANewline) {
    EXPECT_EQ(version_text(), "korvane 1.0\n");
    EXPECT_TRUE(help_text().starts_with(usage_line()));
    EXPECT_TRUE(usage_line().ends_with("\n"));
}

}  // namespace
