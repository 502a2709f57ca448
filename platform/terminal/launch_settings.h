// The launcher's settings, one row each: the letter and the long option
// that give it, the environment variable that stands in for them, and what
// it does to LaunchOptions. The command line, KORVANE_OPTIONS, LESS and the
// environment are all read through this one table.
#pragma once

#include <getopt.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/command_line.h"

enum class SettingKind {
    korvane,      // Korvane's own: a value it does not know is an error
    pager,        // less's, which Korvane follows: a bad value is a warning
    ignored,      // less's that change only less's own prompts and messages
    unsupported,  // less's that Korvane does not have: a warning
    help,
    version,
};

// What an option takes after it. In LESS a number ends at its last digit
// and letters go on after it (-x8R), a text runs to a '$' or the end, as
// less reads them.
enum class SettingValue { none, number, text };

struct LaunchSetting {
    char letter;           // 0: none
    const char* name;      // the long option without its dashes, or null
    const char* variable;  // the environment variable that gives it, or null
    SettingValue value;
    SettingKind kind;
    // Sets the setting (on), or puts it back to its default (off, for -+);
    // false for a value that it does not know. Null: nothing to set.
    bool (*apply)(LaunchOptions& options, std::string_view value, bool on);
    const char* values;  // what a value may be, for a message
};

// Where options are read from: --help and --version are the command
// line's alone (in LESS, -h is less's own option, with a value).
enum class OptionSource { command_line, environment };

std::span<const LaunchSetting> launch_settings();
// The first row with that letter that the source may give, or null.
const LaunchSetting* setting_of_letter(char letter, OptionSource source);
// The rows whose long options start with prefix (an abbreviation's
// candidates).
std::vector<const LaunchSetting*> settings_named_from(std::string_view prefix, OptionSource source);

// The table as getopt_long reads it: a row's long option returns
// kLongOptionBase plus the row's index, its letter returns the letter; "-+"
// returns '+' with the letters after it. Operands return 1, in order.
constexpr int kLongOptionBase = 256;
struct GetoptTables {
    std::string letters;
    std::vector<option> long_options;
};
GetoptTables getopt_tables(OptionSource source);
