// The launcher's command line.
#include "platform/terminal/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>

namespace {

using Action = LaunchPlan::Action;
using Args = std::vector<std::string>;
// With kTerminal a plan gets no document from standard input, so the tests using it see just what
// the arguments and the environment do. With kPipe a command line without a name views /dev/stdin.
constexpr StandardInput kTerminal = StandardInput::terminal;
constexpr StandardInput kPipe = StandardInput::other;

// The program name stays first in viewer_args, and words after the first name are kept as further
// names, so "more" must reach the viewer too.
TEST(CommandLine, FileNameGoesToTheViewer) {
    LaunchPlan plan = plan_launch({"korvane", "notes.txt", "more"}, kTerminal);
    EXPECT_EQ(plan.action, Action::view);
    EXPECT_EQ(plan.viewer_args, (Args{"korvane", "notes.txt", "more"}));
}

// With nothing named and nothing piped, the plan carries the program name alone. /dev/stdin must
// not be added here, since the viewer would then read its document from the terminal that the user
// types on.
TEST(CommandLine, NoFileOnATerminalAsksForOne) {
    EXPECT_EQ(plan_launch({"korvane"}, kTerminal).viewer_args, Args{"korvane"});
}

// A pipe and a dash both end as the path /dev/stdin in viewer_args, so the viewer needs no notion
// of "-". The dash keeps this meaning after "--" too: that marker ends the options but does not
// turn "-" into a file name.
TEST(CommandLine, StandardInputIsViewedWhenPipedOrNamedDash) {
    EXPECT_EQ(plan_launch({"korvane"}, kPipe).viewer_args, (Args{"korvane", "/dev/stdin"}));
    EXPECT_EQ(plan_launch({"korvane", "-"}, kPipe).viewer_args, (Args{"korvane", "/dev/stdin"}));
    EXPECT_EQ(plan_launch({"korvane", "--", "-"}, kPipe).viewer_args,
              (Args{"korvane", "/dev/stdin"}));
    // A named file wins over a pipe.
    EXPECT_EQ(plan_launch({"korvane", "a.txt"}, kPipe).viewer_args, (Args{"korvane", "a.txt"}));
    // A path of this form is what bash passes for <(command). It is a name like others and must
    // come through unchanged, although standard input is a pipe at the same time.
    EXPECT_EQ(plan_launch({"korvane", "/dev/fd/63"}, kPipe).viewer_args,
              (Args{"korvane", "/dev/fd/63"}));
}

// Without a dash the same terminal gives a plan with no document, but a dash asks for standard
// input outright, so the plan refuses. The test looks for a part of the message, which leaves the
// words around it free to change.
TEST(CommandLine, DashOnATerminalIsAnError) {
    LaunchPlan plan = plan_launch({"korvane", "-"}, kTerminal);
    EXPECT_EQ(plan.action, Action::error);
    EXPECT_NE(plan.error.find("standard input is the terminal"), std::string::npos);
}

// Closed differs from terminal in the case without a name: on a terminal that is a valid plan,
// here it is an error. A dash gives the very same text, so the loop runs both command lines
// through one pair of checks.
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

// The action for help and version does not depend on the place of the option: "--version" after
// x.txt still wins over viewing x.txt.
TEST(CommandLine, OptionsAndTheirEnd) {
    EXPECT_EQ(plan_launch({"korvane", "--help"}, kTerminal).action, Action::help);
    EXPECT_EQ(plan_launch({"korvane", "-h"}, kTerminal).action, Action::help);
    EXPECT_EQ(plan_launch({"korvane", "x.txt", "--version"}, kTerminal).action, Action::version);
    EXPECT_EQ(plan_launch({"korvane", "-V"}, kTerminal).action, Action::version);
    // After -- every argument is a name, "+" ones too.
    EXPECT_EQ(plan_launch({"korvane", "--", "--help", "+G"}, kTerminal).viewer_args,
              (Args{"korvane", "--help", "+G"}));
}

// The dash is replaced where it stands, so /dev/stdin comes third of four names and the order
// typed is the order viewed. "-S" between two names is taken out of the list and does not end the
// options.
TEST(CommandLine, EveryNameIsADocumentInOrder) {
    const LaunchPlan plan = plan_launch({"korvane", "a", "-S", "b", "-", "c"}, kPipe);
    EXPECT_EQ(plan.viewer_args, (Args{"korvane", "a", "b", "/dev/stdin", "c"}));
    EXPECT_TRUE(plan.options.long_lines == LongLines::chop) << "options stand anywhere";
}

// An abbreviation counts when exactly one long option starts with it. "--cl" is enough for
// --classic because --chop-long-lines differs at the second letter. "--enc" also shows that a
// shortened option still takes the next word as its value, or "utf-8" would be listed as a
// document.
TEST(CommandLine, LongOptionsTakeUniqueAbbreviations) {
    EXPECT_EQ(plan_launch({"korvane", "--vers"}, kTerminal).action, Action::version);
    EXPECT_TRUE(plan_launch({"korvane", "--cl", "a"}, kTerminal).options.classic);
    EXPECT_EQ(plan_launch({"korvane", "--enc", "utf-8", "a"}, kTerminal).options.encoding,
              EncodingChoice::utf8);
    // "--c" fits two options. Neither is chosen: the plan warns with both candidates, leaves
    // classic off and still views the file, so a vague option does not keep the user from the
    // document.
    const LaunchPlan ambiguous = plan_launch({"korvane", "--c", "a"}, kTerminal);
    EXPECT_EQ(ambiguous.action, Action::view);
    EXPECT_FALSE(ambiguous.options.classic);
    EXPECT_EQ(ambiguous.warnings,
              Args{"option '--c' is ambiguous (--classic, --chop-long-lines); ignored"});
}

// One option of less, as letter and as long option, and what it sets.
struct PagerOptionCase {
    // The first word must be a dash and the option's letter, since the test cuts the letter out of
    // it to build the "-+" form. A value may follow in the same word, as in "-x4", or as a second
    // word, as in "-x" and "3".
    Args letter_form;
    Args long_form;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    bool (*is_set)(const LaunchOptions&);
};

class PagerOption : public testing::TestWithParam<PagerOptionCase> {};

// Runs each row through four command lines: without the option, with its letter, with its long
// form, and with the letter followed by its "-+" form. The last must give the same answer as the
// first.
TEST_P(PagerOption, IsSetByLetterOrLongOptionAndPutBackByPlus) {
    const PagerOptionCase& row = GetParam();
    // Sets the row's words between the program name and a.txt. Checking viewer_args here proves
    // that an option and its value are both used up: for "-x" and "3", a "3" left over would show
    // as a document before a.txt.
    const auto options_of = [](Args words) {
        words.insert(words.begin(), "korvane");
        words.push_back("a.txt");
        const LaunchPlan plan = plan_launch(words, kTerminal);
        EXPECT_EQ(plan.viewer_args, (Args{"korvane", "a.txt"}));
        // The streamed text is evaluated just when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(plan.warnings.empty()) << plan.warnings.front();
        return plan.options;
    };
    // Without this check a row whose is_set is true by default would pass the next two and prove
    // nothing.
    EXPECT_FALSE(row.is_set(options_of({})));
    EXPECT_TRUE(row.is_set(options_of(row.letter_form)));
    EXPECT_TRUE(row.is_set(options_of(row.long_form)));
    Args reset = row.letter_form;
    // For "-x4" the first word's second character is "x", so "-+x" is appended. The value 4 is not
    // part of the reset, and tab_width must then differ from 4 again.
    reset.push_back("-+" + row.letter_form.front().substr(1, 1));
    EXPECT_FALSE(row.is_set(options_of(reset)));
}

// -N stands in two rows because both spellings of its long option are accepted. Rows are named by
// index, as the option words hold dashes, which are not allowed in test names. The -p row shows a
// translation: the pattern "main" is stored as the first file's command "/main", the same value
// that "+/main" gives.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, PagerOption,
    testing::Values(
        PagerOptionCase{{"-F"},
                        {"--quit-if-one-screen"},
                        [](const LaunchOptions& o) { return o.quit_if_one_screen; }},
        PagerOptionCase{
            {"-X"}, {"--no-init"}, [](const LaunchOptions& o) { return o.keep_screen; }},
        PagerOptionCase{
            {"-K"}, {"--quit-on-intr"}, [](const LaunchOptions& o) { return o.quit_on_interrupt; }},
        PagerOptionCase{{"-S"},
                        {"--chop-long-lines"},
                        [](const LaunchOptions& o) { return o.long_lines == LongLines::chop; }},
        PagerOptionCase{
            {"-N"}, {"--LINE-NUMBERS"}, [](const LaunchOptions& o) { return o.line_numbers; }},
        PagerOptionCase{
            {"-N"}, {"--line-numbers"}, [](const LaunchOptions& o) { return o.line_numbers; }},
        PagerOptionCase{{"-i"},
                        {"--ignore-case"},
                        [](const LaunchOptions& o) {
                            // -i and -I write different values to the same field, so --ignore-case
                            // and --IGNORE-CASE must be told apart by case, unlike the two
                            // spellings of --line-numbers, which mean the same.
                            return o.search_case == CaseRule::ignore_unless_capitals;
                        }},
        PagerOptionCase{{"-I"},
                        {"--IGNORE-CASE"},
                        [](const LaunchOptions& o) { return o.search_case == CaseRule::ignore; }},
        PagerOptionCase{
            {"-x4"}, {"--tabs=4"}, [](const LaunchOptions& o) { return o.tab_width == 4; }},
        PagerOptionCase{
            {"-x", "3"}, {"--tabs", "3"}, [](const LaunchOptions& o) { return o.tab_width == 3; }},
        PagerOptionCase{{"-pmain"},
                        {"--pattern=main"},
                        [](const LaunchOptions& o) { return o.first_file_command == "/main"; }}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// The setting has three states, not two. "unsaid" must stay apart from "wrap", so that code using
// the plan can tell a user who asked for wrapping from one who said nothing. Resetting with "-+S"
// gives "wrap" and not "unsaid".
TEST(CommandLine, LongLinesAreCutUnlessWrapOrLessOwnWayIsAsked) {
    // Takes the option words and, if wanted, a value for LESS, and adds the program name and a
    // document around the words.
    const auto long_lines = [](Args args, const char* less = nullptr) {
        args.insert(args.begin(), "korvane");
        args.push_back("a");
        // Answers null for names other than LESS, as getenv does for a variable that is not set,
        // so nothing else in the environment can sway the result.
        const auto environment = [less](const char* name) {
            return std::string_view(name) == "LESS" ? less : nullptr;
        };
        return plan_launch(args, kTerminal, environment).options.long_lines;
    };
    EXPECT_EQ(long_lines({}), LongLines::unsaid);
    EXPECT_EQ(long_lines({"-S"}), LongLines::chop);
    EXPECT_EQ(long_lines({"-+S"}), LongLines::wrap) << "less's own default";
    EXPECT_EQ(long_lines({"--wrap"}), LongLines::wrap);
    EXPECT_EQ(long_lines({"--wrap", "-S"}), LongLines::chop) << "the last said wins";
    EXPECT_EQ(long_lines({}, "-+S"), LongLines::wrap);
    // LESS is applied first and sets wrap, then the typed -S sets chop over it. The two sources
    // follow the same rule as two options on one line: the later one stays.
    EXPECT_EQ(long_lines({"-S"}, "-+S"), LongLines::chop) << "the command line wins";
}

// In "-FRSXx2" the letters are read one by one until x, which takes the rest of the word, so the
// tab width is 2. R is accepted and sets nothing that is checked here.
TEST(CommandLine, LettersCombine) {
    const LaunchOptions options = plan_launch({"korvane", "-FRSXx2", "a"}, kTerminal).options;
    EXPECT_TRUE(options.quit_if_one_screen);
    EXPECT_TRUE(options.long_lines == LongLines::chop);
    EXPECT_TRUE(options.keep_screen);
    EXPECT_EQ(options.tab_width, 2);
    // F and X are set and then both put back by one "-+FX". X is the one checked, because it is
    // the second letter: reading just the first letter after "-+" would leave keep_screen on.
    EXPECT_FALSE(plan_launch({"korvane", "-FX", "-+FX", "a"}, kTerminal).options.keep_screen)
        << "-+ puts back every letter after it";
}

// Scripts and habits pass these to a pager, so they must bring neither a warning nor a change to
// the document list. None of the letters in the group takes a value, so "a" is still the document.
TEST(CommandLine, OptionsOnlyForLessAreTakenWithoutAWord) {
    const LaunchPlan plan = plan_launch(
        {"korvane", "-RrMmeEsQq", "--QUIET", "--silent", "--RAW-CONTROL-CHARS", "a"}, kTerminal);
    EXPECT_EQ(plan.action, Action::view);
    EXPECT_TRUE(plan.warnings.empty());
    EXPECT_EQ(plan.viewer_args, (Args{"korvane", "a"}));
}

// Covers options that are unknown, known but not supported, or given a bad, missing or unwanted
// value. In these rows the trouble costs a warning and not the launch.
TEST(CommandLine, AnyOtherOptionIsAWarningAndTheDocumentStillShows) {
    // The words "-4" and "wide" are values and must be used up with their option, even where the
    // option or the value is refused; otherwise "-4" would give a third warning and "wide" would
    // be a second document. In the last row "-x" comes after "a", since before it "a" would be
    // taken as its value.
    const struct {
        Args args;
        Args warnings;
    } cases[] = {
        {{"korvane", "-Z", "a"}, {"unknown option '-Z'; ignored"}},
        {{"korvane", "--frobnicate=2", "a"}, {"unknown option '--frobnicate=2'; ignored"}},
        // A value of less's own is its option's, not more options.
        {{"korvane", "-j5", "-z", "-4", "a"},
         {"option '-j' is not supported; ignored", "option '-z' is not supported; ignored"}},
        {{"korvane", "-x", "wide", "a"},
         {"option '-x': unknown value 'wide' (a number from 1 to 1000); ignored"}},
        {{"korvane", "-x0", "a"},
         {"option '-x': unknown value '0' (a number from 1 to 1000); ignored"}},
        {{"korvane", "--quit-on-intr=yes", "a"},
         {"option '--quit-on-intr' takes no value; ignored"}},
        {{"korvane", "-+Z", "a"}, {"unknown option '-+Z'; ignored"}},
        {{"korvane", "a", "-x"}, {"option '-x' needs a value (a number from 1 to 1000); ignored"}},
    };
    // args[1], the first word after the program name, labels a failure with the row it came from.
    for (const auto& [args, warnings] : cases) {
        const LaunchPlan plan = plan_launch(args, kTerminal);
        EXPECT_EQ(plan.action, Action::view) << args[1];
        EXPECT_EQ(plan.warnings, warnings) << args[1];
        EXPECT_EQ(plan.viewer_args, (Args{"korvane", "a"})) << args[1];
        // A refused value must leave the old one in place: after "-x0" or "-x wide" the width is
        // still the default 8, not 0 or a half-read number.
        EXPECT_EQ(plan.options.tab_width, 8) << args[1];
    }
}

TEST(CommandLine, PlusCommandsAreForTheFirstDocumentOrForEvery) {
    const LaunchPlan plan = plan_launch({"korvane", "+/main", "a.c", "++G", "b.c"}, kTerminal);
    EXPECT_EQ(plan.viewer_args, (Args{"korvane", "a.c", "b.c"}));
    EXPECT_EQ(plan.options.first_file_command, "/main");
    EXPECT_EQ(plan.options.every_file_command, "G");
    // With no name, a command does not stop standard input being viewed.
    EXPECT_EQ(plan_launch({"korvane", "+100"}, kPipe).viewer_args, (Args{"korvane", "/dev/stdin"}));
    EXPECT_EQ(plan_launch({"korvane", "+100"}, kPipe).options.first_file_command, "100");
}

// LESS and KORVANE_OPTIONS as the environment gives them.
EnvironmentLookup environment_of(std::map<std::string, std::string> variables) {
    // The returned function owns the map, and the pointers it gives out point into the map's
    // strings. They are valid as long as that function lives, which covers the plan_launch call it
    // is passed to. Code that needs a value later must copy it.
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto found = variables.find(name);
        // A variable that is absent gives null, one set to nothing gives "". The tests rely on the
        // difference: an empty KORVANE_OPTIONS is not the same as none.
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

// Options from LESS are applied before those of the command line, so a typed "-+" can take back
// what the environment set.
TEST(CommandLine, LessGivesDefaultsBelowTheCommandLine) {
    // git's and systemd's settings: letters without a dash.
    const LaunchPlan git =
        plan_launch({"korvane", "a"}, kTerminal, environment_of({{"LESS", "FRX"}}));
    EXPECT_TRUE(git.options.quit_if_one_screen);
    EXPECT_TRUE(git.options.keep_screen);
    EXPECT_TRUE(git.warnings.empty());
    // F, R, S, X, M and K come from LESS, and the typed "-+F" then removes F alone: K and S must
    // still be in force afterwards.
    const LaunchPlan systemd =
        plan_launch({"korvane", "-+F", "a"}, kTerminal, environment_of({{"LESS", "FRSXMK"}}));
    EXPECT_FALSE(systemd.options.quit_if_one_screen) << "the command line wins";
    EXPECT_TRUE(systemd.options.quit_on_interrupt);
    EXPECT_TRUE(systemd.options.long_lines == LongLines::chop);

    // This value mixes the forms that may stand together: leading and double blanks, a tab as
    // separator, a value in the next word, a long option, a lone letter without a dash, and a "+"
    // command. The words are "-i", "-x" with 4, "--chop-long-lines", "N" and "+G".
    const LaunchOptions words =
        plan_launch({"korvane", "a"}, kTerminal,
                    environment_of({{"LESS", " -i  -x 4 --chop-long-lines\tN +G"}}))
            .options;
    EXPECT_EQ(words.search_case, CaseRule::ignore_unless_capitals);
    EXPECT_EQ(words.tab_width, 4);
    EXPECT_TRUE(words.long_lines == LongLines::chop);
    EXPECT_TRUE(words.line_numbers);
    EXPECT_EQ(words.first_file_command, "G");
}

TEST(CommandLine, LessOptionsAreReadAsLessReadsThem) {
    // man's: a number ends at its last digit, a prompt (-P, which only
    // changes less's prompt) runs to a '$'.
    const LaunchPlan man = plan_launch(
        {"korvane"}, kPipe,
        environment_of({{"LESS",
                         "-ix8RmPm Manual page ls(1) ?ltline %lt?L/%L.:byte %bB?s/%s..?e "
                         "(END):?pB %pB\\%.. (press h for help or q to quit)$PM Manual "
                         "page ls(1) ?ltline %lt$"}}));
    // The lack of warnings shows that x takes just "8" from "x8RmPm". Had it taken the rest of the
    // word, the value would be no number and would be reported. After the first '$' the string
    // goes on at once with a second P, without a dash or a blank.
    EXPECT_TRUE(man.warnings.empty()) << man.warnings.front();
    EXPECT_EQ(man.options.tab_width, 8);
    EXPECT_EQ(man.options.search_case, CaseRule::ignore_unless_capitals);

    // -h is less's, with a value, in LESS; oops is -o and its value.
    const LaunchPlan plan =
        plan_launch({"korvane", "a"}, kTerminal, environment_of({{"LESS", "-h5S -x -Z oops"}}));
    // A typed -h asks for help, but the one in LESS must not, or a common setting would stop the
    // pager from showing anything.
    EXPECT_EQ(plan.action, Action::view);
    // "-x" is followed by a word that begins with a dash, so it counts as having no value; "-Z" is
    // not tried as a width, which would give the "unknown value" text. "-Z" itself passes in
    // silence. The prefix tells the user which variable to look at.
    EXPECT_EQ(plan.warnings, (Args{"LESS: option '-x' needs a value (a number from 1 to 1000); "
                                   "ignored"}));
    EXPECT_TRUE(plan.options.long_lines == LongLines::chop) << "letters go on after a number";
    EXPECT_EQ(plan.viewer_args, (Args{"korvane", "a"}));
}

// Other programs read LESS too: what only they or less know is no news on
// every start. Korvane's own KORVANE_OPTIONS and the command line still
// say what they do not take.
TEST(CommandLine, WhatKorvaneDoesNotKnowInLessPassesWithoutAWord) {
    // The same string goes through both variables below, so a difference in the warnings can come
    // from the source alone.
    const char* unknown = "-Z -j5 --use-color --frobnicate=2 -+Z";
    const LaunchPlan less =
        plan_launch({"korvane", "a"}, kTerminal, environment_of({{"LESS", unknown}}));
    EXPECT_EQ(less.action, Action::view);
    // Nothing is reported and nothing is misread as a document. Silence covers options that are
    // not known or not supported; a known option with a missing value is still reported from LESS.
    EXPECT_TRUE(less.warnings.empty()) << less.warnings.front();
    EXPECT_EQ(less.viewer_args, (Args{"korvane", "a"}));

    const LaunchPlan own =
        plan_launch({"korvane", "a"}, kTerminal, environment_of({{"KORVANE_OPTIONS", unknown}}));
    // Warnings come in the order of the string, one for each option. A refused letter is named
    // without its value, "-j" for "-j5", while an unknown long option is quoted whole, with "=2".
    EXPECT_EQ(own.warnings, (Args{"KORVANE_OPTIONS: unknown option '-Z'; ignored",
                                  "KORVANE_OPTIONS: option '-j' is not supported; ignored",
                                  "KORVANE_OPTIONS: unknown option '--use-color'; ignored",
                                  "KORVANE_OPTIONS: unknown option '--frobnicate=2'; ignored",
                                  "KORVANE_OPTIONS: unknown option '-+Z'; ignored"}));

    // The same option is in LESS and on the command line. There is one warning and it has no
    // prefix, so it is the typed one that is reported.
    const LaunchPlan typed =
        plan_launch({"korvane", "-Z", "a"}, kTerminal, environment_of({{"LESS", "-Z"}}));
    EXPECT_EQ(typed.warnings, (Args{"unknown option '-Z'; ignored"}));
}

// KORVANE_OPTIONS replaces LESS and is not laid over it. With "-S" in the one and "-F" in the
// other, the result is -S without -F.
TEST(CommandLine, KorvaneOptionsStandsInForLess) {
    const auto options_with = [](std::map<std::string, std::string> variables) {
        return plan_launch({"korvane", "a"}, kTerminal, environment_of(std::move(variables)))
            .options;
    };
    EXPECT_TRUE(options_with({{"KORVANE_OPTIONS", "-S"}, {"LESS", "-F"}}).long_lines ==
                LongLines::chop);
    EXPECT_FALSE(options_with({{"KORVANE_OPTIONS", "-S"}, {"LESS", "-F"}}).quit_if_one_screen);
    EXPECT_FALSE(options_with({{"KORVANE_OPTIONS", ""}, {"LESS", "-F"}}).quit_if_one_screen)
        << "set and empty: no defaults, and LESS is not read";
    EXPECT_TRUE(options_with({{"KORVANE_OPTIONS", "--classic"}}).classic);
    // An unknown encoding stops the launch even when it comes from a variable, unlike the options
    // that merely warn. The text is that of the command line's error with the variable's name in
    // front.
    const LaunchPlan error = plan_launch({"korvane", "a"}, kTerminal,
                                         environment_of({{"KORVANE_OPTIONS", "--encoding=x"}}));
    EXPECT_EQ(error.action, Action::error);
    EXPECT_EQ(
        error.error,
        "KORVANE_OPTIONS: option '--encoding': unknown value 'x' (auto, utf-8, cp437, latin1 or "
        "cp1252)");
    EXPECT_EQ(plan_launch({"korvane", "a"}, kTerminal, environment_of({{"LESS", "--help"}})).action,
              Action::view)
        << "help is for the command line to ask";
}

// LESSCHARSET is read leniently: "ascii" and "koi8-r" give automatic detection, while the same
// "koi8-r" given to --encoding is an error. Both Latin-1 names map to cp1252. A variable set to
// the empty string does not turn security on.
TEST(CommandLine, TheEnvironmentOfPagers) {
    const auto options_with = [](std::map<std::string, std::string> variables) {
        return plan_launch({"korvane", "a"}, kTerminal, environment_of(std::move(variables)))
            .options;
    };
    EXPECT_TRUE(options_with({{"LESSSECURE", "1"}}).secure);
    EXPECT_TRUE(options_with({{"KORVANE_SECURE", "1"}}).secure);
    EXPECT_FALSE(options_with({{"LESSSECURE", ""}}).secure);
    EXPECT_EQ(options_with({{"LESSCHARSET", "utf-8"}}).encoding, EncodingChoice::utf8);
    EXPECT_EQ(options_with({{"LESSCHARSET", "dos"}}).encoding, EncodingChoice::cp437);
    EXPECT_EQ(options_with({{"LESSCHARSET", "IBM437"}}).encoding, EncodingChoice::cp437);
    EXPECT_EQ(options_with({{"LESSCHARSET", "latin1"}}).encoding, EncodingChoice::cp1252);
    EXPECT_EQ(options_with({{"LESSCHARSET", "iso8859"}}).encoding, EncodingChoice::cp1252);
    EXPECT_EQ(options_with({{"LESSCHARSET", "ascii"}}).encoding, EncodingChoice::automatic);
    EXPECT_EQ(options_with({{"LESSCHARSET", "koi8-r"}}).encoding, EncodingChoice::automatic);
    // Korvane's own variable wins over the one shared with less when both name an encoding.
    EXPECT_EQ(options_with({{"LESSCHARSET", "utf-8"}, {"KORVANE_ENCODING", "cp437"}}).encoding,
              EncodingChoice::cp437);
    EXPECT_EQ(options_with({{"MAN_PN", "ls(1)"}}).standard_input_name, "ls(1)");
    // The C++ literal holds one backslash, so the value is korvane\.1. The backslash is an escape
    // and must not show in the name, which becomes korvane.1.
    EXPECT_EQ(options_with({{"MAN_PN", "korvane\\.1"}}).standard_input_name, "korvane.1");
}

struct SwitchCase {
    const char* option;
    const char* variable;
    // A pointer to member lets one test body read whichever flag the row is about.
    bool LaunchOptions::*setting;
};

class LaunchSwitch : public testing::TestWithParam<SwitchCase> {};

// An unset switch is tried in three forms, with no environment, a lookup that gives null and one
// that gives "", and must be off in each. Then the option and the variable must each turn it on
// alone.
TEST_P(LaunchSwitch, ComesFromItsOptionOrFromTheEnvironment) {
    const SwitchCase& row = GetParam();
    // Builds a lookup that knows just the row's variable. It keeps the row by reference, which is
    // valid because the parameter outlives the test body, and the value by copy, because the
    // argument is gone once the outer lambda returns.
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
    // The value is not read as yes or no. Turning a switch off through the environment takes an
    // empty or absent variable.
    EXPECT_TRUE(setting_of(plan_launch({"korvane", "a.txt"}, kTerminal, environment_with("no"))))
        << "any value but the empty one";
    // After -- it is a name.
    EXPECT_EQ(plan_launch({"korvane", "--", row.option}, kTerminal).viewer_args,
              (Args{"korvane", row.option}));
}

// Adding 2 skips the leading dashes, so "--classic" names its test "classic".
INSTANTIATE_TEST_SUITE_P(
    CommandLine, LaunchSwitch,
    testing::Values(SwitchCase{"--classic", "KORVANE_CLASSIC", &LaunchOptions::classic},
                    SwitchCase{"--mouse", "KORVANE_MOUSE", &LaunchOptions::mouse}),
    [](const auto& info) { return std::string(info.param.option + 2); });

// One switch set must leave the other at its default, which a wrong member in the parser's table
// would break.
TEST(CommandLine, SwitchesAreIndependent) {
    const LaunchPlan plan = plan_launch({"korvane", "--mouse", "a.txt"}, kTerminal);
    EXPECT_TRUE(plan.options.mouse);
    EXPECT_FALSE(plan.options.classic);
}

TEST(CommandLine, EncodingComesFromItsOptionOrFromTheEnvironment) {
    const char* variable = nullptr;
    // Captures by reference, so the assignments to variable further down change what this same
    // lookup answers. With a copy, the later checks would still see null.
    const auto environment = [&](const char* name) -> const char* {
        return std::string_view(name) == "KORVANE_ENCODING" ? variable : nullptr;
    };
    const auto encoding_of = [&](const Args& args) {
        return plan_launch(args, kTerminal, environment).options.encoding;
    };
    EXPECT_EQ(encoding_of({"korvane", "a.txt"}), EncodingChoice::automatic);
    EXPECT_EQ(encoding_of({"korvane", "--encoding=utf-8", "a.txt"}), EncodingChoice::utf8);
    // Encoding names are matched without regard to case, and an alias such as Windows-1252 leads
    // to the same choice as latin1.
    EXPECT_EQ(encoding_of({"korvane", "--encoding", "CP437", "a.txt"}), EncodingChoice::cp437);
    EXPECT_EQ(encoding_of({"korvane", "--encoding=latin1", "a.txt"}), EncodingChoice::cp1252);
    EXPECT_EQ(encoding_of({"korvane", "--encoding=Windows-1252", "a.txt"}), EncodingChoice::cp1252);
    variable = "utf8";
    EXPECT_EQ(encoding_of({"korvane", "a.txt"}), EncodingChoice::utf8);
    // An explicit "auto" is a choice of its own: it must override utf8 from the variable and not
    // be taken for an option that was never given.
    EXPECT_EQ(encoding_of({"korvane", "--encoding=auto", "a.txt"}), EncodingChoice::automatic)
        << "the option wins";
    // Set but empty counts as not set here, so it gives automatic detection and no error about an
    // unknown value.
    variable = "";
    EXPECT_EQ(encoding_of({"korvane", "a.txt"}), EncodingChoice::automatic);
}

// These stop the launch instead of warning. "--classic=1" is refused outright, while
// "--quit-on-intr=yes" in the warnings test is skipped and the file shown. A change to how values
// are parsed must keep the two kinds apart.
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
        {{"korvane", "--classic=1", "a.txt"}, nullptr, "option '--classic' takes no value"},
    };
    for (const auto& [args, variable, error] : cases) {
        const auto environment = [variable](const char* name) -> const char* {
            return std::string_view(name) == "KORVANE_ENCODING" ? variable : nullptr;
        };
        // A null variable in the row means that the environment says nothing, so the error must
        // come from the arguments. The ebcdic row has faultless arguments and must fail through
        // the variable alone.
        LaunchPlan plan = plan_launch(args, kTerminal, environment);
        EXPECT_EQ(plan.action, Action::error) << error;
        EXPECT_EQ(plan.error, error);
    }
}

// The help text must begin with exactly what usage_line() returns, newline included, so a change
// to the one has to be carried into the other.
TEST(CommandLine, TextsEndInANewline) {
    EXPECT_EQ(version_text(), "korvane 1.0\n");
    EXPECT_TRUE(help_text().starts_with(usage_line()));
    EXPECT_TRUE(usage_line().ends_with("\n"));
}

}  // namespace
