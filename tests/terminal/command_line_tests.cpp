// The launcher's command line.
#include "platform/terminal/command_line.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using Action = LaunchPlan::Action;
using Args = std::vector<std::string>;
constexpr StandardInput kTerminal = StandardInput::terminal;
constexpr StandardInput kPipe = StandardInput::other;

TEST(CommandLine, FileNameGoesToTheViewer) {
    LaunchPlan plan = plan_launch({"korvane", "notes.txt", "more"}, kTerminal);
    EXPECT_EQ(plan.action, Action::view);
    EXPECT_EQ(plan.viewer_args, (Args{"korvane", "notes.txt", "more"}));
}

TEST(CommandLine, NoFileOnATerminalAsksForOne) {
    EXPECT_EQ(plan_launch({"korvane"}, kTerminal).viewer_args, Args{"korvane"});
}

TEST(CommandLine, StandardInputIsViewedWhenPipedOrNamedDash) {
    EXPECT_EQ(plan_launch({"korvane"}, kPipe).viewer_args, (Args{"korvane", "/dev/stdin"}));
    EXPECT_EQ(plan_launch({"korvane", "-"}, kPipe).viewer_args, (Args{"korvane", "/dev/stdin"}));
    EXPECT_EQ(plan_launch({"korvane", "--", "-"}, kPipe).viewer_args,
              (Args{"korvane", "/dev/stdin"}));
    // A named file wins over a pipe.
    EXPECT_EQ(plan_launch({"korvane", "a.txt"}, kPipe).viewer_args, (Args{"korvane", "a.txt"}));
    EXPECT_EQ(plan_launch({"korvane", "/dev/fd/63"}, kPipe).viewer_args,
              (Args{"korvane", "/dev/fd/63"}));
}

TEST(CommandLine, DashOnATerminalIsAnError) {
    LaunchPlan plan = plan_launch({"korvane", "-"}, kTerminal);
    EXPECT_EQ(plan.action, Action::error);
    EXPECT_NE(plan.error.find("standard input is the terminal"), std::string::npos);
}

TEST(CommandLine, ClosedStandardInputIsNoDocument) {
    for (const Args& args : {Args{"korvane"}, Args{"korvane", "-"}}) {
        LaunchPlan plan = plan_launch(args, StandardInput::closed);
        EXPECT_EQ(plan.action, Action::error);
        EXPECT_EQ(plan.error, "standard input is closed; name a file or pipe a document in");
    }
    // A named file needs no standard input.
    EXPECT_EQ(plan_launch({"korvane", "a.txt"}, StandardInput::closed).viewer_args,
              (Args{"korvane", "a.txt"}));
}

TEST(CommandLine, OptionsAndTheirEnd) {
    EXPECT_EQ(plan_launch({"korvane", "--help"}, kTerminal).action, Action::help);
    EXPECT_EQ(plan_launch({"korvane", "x.txt", "--version"}, kTerminal).action, Action::version);
    LaunchPlan unknown = plan_launch({"korvane", "-x"}, kTerminal);
    EXPECT_EQ(unknown.action, Action::error);
    EXPECT_EQ(unknown.error, "unknown option '-x'");
    // After -- every argument is a name.
    EXPECT_EQ(plan_launch({"korvane", "--", "--help"}, kTerminal).viewer_args,
              (Args{"korvane", "--help"}));
}

struct SwitchCase {
    const char* option;
    const char* variable;
    bool LaunchOptions::*setting;
};

class LaunchSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(LaunchSwitch, ComesFromItsOptionOrFromTheEnvironment) {
    const SwitchCase& row = GetParam();
    auto environment_with = [&row](const char* value) {
        return [&row, value](const char* name) -> const char* {
            return std::string_view(name) == row.variable ? value : nullptr;
        };
    };
    auto setting_of = [&row](const LaunchPlan& plan) { return plan.options.*row.setting; };
    EXPECT_FALSE(setting_of(plan_launch({"korvane", "a.txt"}, kTerminal)));
    EXPECT_FALSE(
        setting_of(plan_launch({"korvane", "a.txt"}, kTerminal, environment_with(nullptr))));
    EXPECT_FALSE(setting_of(plan_launch({"korvane", "a.txt"}, kTerminal, environment_with(""))));

    LaunchPlan option = plan_launch({"korvane", row.option, "a.txt"}, kTerminal);
    EXPECT_TRUE(setting_of(option));
    EXPECT_EQ(option.viewer_args, (Args{"korvane", "a.txt"}));
    EXPECT_TRUE(setting_of(plan_launch({"korvane", "a.txt"}, kTerminal, environment_with("1"))));
    EXPECT_TRUE(setting_of(plan_launch({"korvane", "a.txt"}, kTerminal, environment_with("no"))))
        << "any value but the empty one";
    // After -- it is a name.
    EXPECT_EQ(plan_launch({"korvane", "--", row.option}, kTerminal).viewer_args,
              (Args{"korvane", row.option}));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, LaunchSwitch,
    testing::Values(SwitchCase{"--classic", "KORVANE_CLASSIC", &LaunchOptions::classic},
                    SwitchCase{"--mouse", "KORVANE_MOUSE", &LaunchOptions::mouse}),
    [](const auto& info) { return std::string(info.param.option + 2); });

TEST(CommandLine, SwitchesAreIndependent) {
    const LaunchPlan plan = plan_launch({"korvane", "--mouse", "a.txt"}, kTerminal);
    EXPECT_TRUE(plan.options.mouse);
    EXPECT_FALSE(plan.options.classic);
}

TEST(CommandLine, EncodingComesFromItsOptionOrFromTheEnvironment) {
    const char* variable = nullptr;
    const auto environment = [&](const char* name) -> const char* {
        return std::string_view(name) == "KORVANE_ENCODING" ? variable : nullptr;
    };
    const auto encoding_of = [&](const Args& args) {
        return plan_launch(args, kTerminal, environment).options.encoding;
    };
    EXPECT_EQ(encoding_of({"korvane", "a.txt"}), EncodingChoice::automatic);
    EXPECT_EQ(encoding_of({"korvane", "--encoding=utf-8", "a.txt"}), EncodingChoice::utf8);
    EXPECT_EQ(encoding_of({"korvane", "--encoding", "CP437", "a.txt"}), EncodingChoice::cp437);
    EXPECT_EQ(encoding_of({"korvane", "--encoding=latin1", "a.txt"}), EncodingChoice::cp1252);
    EXPECT_EQ(encoding_of({"korvane", "--encoding=Windows-1252", "a.txt"}), EncodingChoice::cp1252);
    variable = "utf8";
    EXPECT_EQ(encoding_of({"korvane", "a.txt"}), EncodingChoice::utf8);
    EXPECT_EQ(encoding_of({"korvane", "--encoding=auto", "a.txt"}), EncodingChoice::automatic)
        << "the option wins";
    variable = "";
    EXPECT_EQ(encoding_of({"korvane", "a.txt"}), EncodingChoice::automatic);
}

TEST(CommandLine, AnEncodingItDoesNotKnowIsAnError) {
    const struct {
        Args args;
        const char* variable;
        std::string error;
    } cases[] = {
        {{"korvane", "--encoding=koi8-r", "a.txt"},
         nullptr,
         "option '--encoding': unknown value 'koi8-r' (auto, utf-8, cp437, latin1 or cp1252)"},
        {{"korvane", "--encoding"},
         nullptr,
         "option '--encoding' needs a value (auto, utf-8, cp437, latin1 or cp1252)"},
        {{"korvane", "a.txt"},
         "ebcdic",
         "KORVANE_ENCODING: unknown value 'ebcdic' (auto, utf-8, cp437, latin1 or cp1252)"},
        {{"korvane", "--classic=1", "a.txt"}, nullptr, "unknown option '--classic=1'"},
    };
    for (const auto& [args, variable, error] : cases) {
        const auto environment = [variable](const char* name) -> const char* {
            return std::string_view(name) == "KORVANE_ENCODING" ? variable : nullptr;
        };
        LaunchPlan plan = plan_launch(args, kTerminal, environment);
        EXPECT_EQ(plan.action, Action::error) << error;
        EXPECT_EQ(plan.error, error);
    }
}

TEST(CommandLine, TextsEndInANewline) {
    EXPECT_EQ(version_text(), "korvane 1.0\n");
    EXPECT_TRUE(help_text().starts_with(usage_line()));
    EXPECT_TRUE(usage_line().ends_with("\n"));
}

}  // namespace
