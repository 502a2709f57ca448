// The table of the launcher's settings.
#include "platform/terminal/launch_settings.h"

#include <charconv>
#include <optional>
#include <span>

#include "platform/pc/ascii_case.h"

namespace {

// A constant table ties option letters, long names and environment variables to small setter
// functions that write one field of a LaunchOptions. The setters share one signature, so a row can
// hold a pointer to any of them, and they return false for a value they do not know. The lookups
// by letter and by name prefix and the getopt tables all walk that same table, filtered by
// given_in for the source being read. Row order matters: the first row with a letter wins, and a
// row's index is part of what getopt_long returns for its long option.
constexpr int kMostTabWidth = 1000;

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower)
        ch = ascii_lower(ch);
    return lower;
}

// The field is a template argument, so each switch becomes a plain function of its own, whose
// address fits the apply pointer of a row without any captured state.
template <bool LaunchOptions::*field>
bool set_switch(LaunchOptions& options, std::string_view, bool on) {
    options.*field = on;
    return true;
}

// -S cuts long lines; -+S folds them, as less does by default.
bool set_chop(LaunchOptions& options, std::string_view, bool on) {
    options.long_lines = on ? LongLines::chop : LongLines::wrap;
    return true;
}

// Turning this off does the same as turning it on, so between this setter and set_chop the one
// applied last decides.
bool set_wrap(LaunchOptions& options, std::string_view, bool) {
    options.long_lines = LongLines::wrap;
    return true;
}

struct NamedEncoding {
    std::string_view name;
    EncodingChoice choice;
};

// The encoding a name gives, whatever its letters' case.
std::optional<EncodingChoice> encoding_named(std::span<const NamedEncoding> names,
                                             std::string_view value) {
    // Only the value is lowered, so the names in a table passed here must be in lower case to
    // match at all. The whole name has to agree: "UTF-8" finds "utf-8", while "utf" finds nothing.
    const std::string lower = lower_case(value);
    for (const auto& [name, choice] : names) {
        if (lower == name) return choice;
    }
    return std::nullopt;
}

bool set_encoding(LaunchOptions& options, std::string_view value, bool on) {
    constexpr NamedEncoding kNames[] = {
        {"auto", EncodingChoice::automatic},     {"utf-8", EncodingChoice::utf8},
        {"utf8", EncodingChoice::utf8},          {"cp437", EncodingChoice::cp437},
        {"latin1", EncodingChoice::cp1252},      {"latin-1", EncodingChoice::cp1252},
        {"iso-8859-1", EncodingChoice::cp1252},  {"cp1252", EncodingChoice::cp1252},
        {"windows-1252", EncodingChoice::cp1252}};
    // Off is looked up as "auto", whatever value came with it, and so cannot fail. An unknown name
    // leaves the encoding as it was and gives false.
    const std::optional<EncodingChoice> named = encoding_named(kNames, on ? value : "auto");
    if (named) options.encoding = *named;
    return named.has_value();
}

// Unlike the encoding names, a theme is compared exactly, letter case included. The options stay
// untouched when the value is refused.
bool set_theme(LaunchOptions& options, std::string_view value, bool on) {
    if (!on || value == "terminal") {
        options.theme = ThemeChoice::terminal;
    } else if (value == "pc") {
        options.theme = ThemeChoice::pc;
    } else {
        return false;
    }
    return true;
}

// less's character sets: "dos" and "ibm437" are code page 437, "latin1"
// and "iso8859" Windows-1252, which reads them right; one that Korvane
// cannot read as it says ("ascii" names no set beyond it) leaves the
// encoding to the bytes.
bool set_less_charset(LaunchOptions& options, std::string_view value, bool) {
    constexpr NamedEncoding kCharsets[] = {
        {"utf-8", EncodingChoice::utf8},    {"utf8", EncodingChoice::utf8},
        {"dos", EncodingChoice::cp437},     {"ibm437", EncodingChoice::cp437},
        {"latin1", EncodingChoice::cp1252}, {"iso8859", EncodingChoice::cp1252},
        {"windows", EncodingChoice::cp1252}};
    if (const std::optional<EncodingChoice> named = encoding_named(kCharsets, value))
        options.encoding = *named;
    // An unknown character set still counts as success, so the caller hears of no bad value and an
    // encoding set earlier stays.
    return true;
}

// Off restores as_designed whichever rule the instance carries, so -+i undoes an earlier -I as
// well.
template <CaseRule rule>
bool set_search_case(LaunchOptions& options, std::string_view, bool on) {
    options.search_case = on ? rule : CaseRule::as_designed;
    return true;
}

bool set_tab_width(LaunchOptions& options, std::string_view value, bool on) {
    if (!on) {
        // The default is read from a fresh LaunchOptions, so it is written down in one place only.
        options.tab_width = LaunchOptions{}.tab_width;
        return true;
    }
    int width = 0;
    // from_chars works within the view's bounds and needs no closing zero byte. It stops at the
    // first character that is no digit, so the end must be checked too: "8" gives 8, but "8x"
    // stops after the 8 and is refused. An empty or overflowing value comes back as an error, and
    // "0", "-3" and "1001" fall outside the range.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), width);
    if (error != std::errc{} || end != value.data() + value.size() || width < 1 ||
        width > kMostTabWidth)
        return false;
    options.tab_width = width;
    return true;
}

// man writes the name as less's prompts take it, a backslash before each
// character that would be a prompt's own (korvane\.1).
bool set_standard_input_name(LaunchOptions& options, std::string_view value, bool on) {
    // Clearing first makes a second value replace the first one rather than add to it; with off,
    // the loop does not run and the name stays empty.
    options.standard_input_name.clear();
    for (size_t at = 0; on && at < value.size(); ++at) {
        // Steps over a backslash and takes the next character as it stands, so two backslashes
        // give one. A backslash at the very end has nothing to protect and is kept.
        if (value[at] == '\\' && at + 1 < value.size()) ++at;
        options.standard_input_name += value[at];
    }
    return true;
}

bool set_first_pattern(LaunchOptions& options, std::string_view value, bool on) {
    // The slash goes in front of the pattern as it was given: "foo" becomes "/foo". Off leaves no
    // command at all.
    options.first_file_command = on ? "/" + std::string(value) : std::string();
    return true;
}

using Kind = SettingKind;
constexpr SettingValue kNoValue = SettingValue::none;
constexpr SettingValue kNumber = SettingValue::number;
constexpr SettingValue kText = SettingValue::text;

// clang-format off
constexpr LaunchSetting kSettings[] = {
    // Korvane's own.
    {'h', "help",     nullptr,            kNoValue, Kind::help,    nullptr, nullptr},
    {'V', "version",  nullptr,            kNoValue, Kind::version, nullptr, nullptr},
    {0,   "classic",  "KORVANE_CLASSIC",  kNoValue, Kind::korvane, set_switch<&LaunchOptions::classic>, nullptr},
    {0,   "mouse",    "KORVANE_MOUSE",    kNoValue, Kind::korvane, set_switch<&LaunchOptions::mouse>, nullptr},
    {0,   "index",    "KORVANE_INDEX",    kNoValue, Kind::korvane, set_switch<&LaunchOptions::index>, nullptr},
    {0,   "wrap",     nullptr,            kNoValue, Kind::korvane, set_wrap, nullptr},
    // Before KORVANE_ENCODING, which wins over it.
    {0,   nullptr,    "LESSCHARSET",      kText,    Kind::pager,   set_less_charset, nullptr},
    {0,   "encoding", "KORVANE_ENCODING", kText,    Kind::korvane, set_encoding, "auto, utf-8, cp437, latin1 or cp1252"},
    {0,   "theme",    "KORVANE_THEME",    kText,    Kind::korvane, set_theme, "terminal or pc"},
    {0,   nullptr,    "LESSSECURE",       kNoValue, Kind::pager,   set_switch<&LaunchOptions::secure>, nullptr},
    {0,   nullptr,    "KORVANE_SECURE",   kNoValue, Kind::pager,   set_switch<&LaunchOptions::secure>, nullptr},
    {0,   nullptr,    "MAN_PN",           kText,    Kind::pager,   set_standard_input_name, nullptr},
    // less's, which Korvane follows.
    {'F', "quit-if-one-screen", nullptr,  kNoValue, Kind::pager,   set_switch<&LaunchOptions::quit_if_one_screen>, nullptr},
    {'X', "no-init",            nullptr,  kNoValue, Kind::pager,   set_switch<&LaunchOptions::keep_screen>, nullptr},
    {'K', "quit-on-intr",       nullptr,  kNoValue, Kind::pager,   set_switch<&LaunchOptions::quit_on_interrupt>, nullptr},
    {'S', "chop-long-lines",    nullptr,  kNoValue, Kind::pager,   set_chop, nullptr},
    {'N', "LINE-NUMBERS",       nullptr,  kNoValue, Kind::pager,   set_switch<&LaunchOptions::line_numbers>, nullptr},
    // -N by the name that says what it does (less's own --line-numbers is
    // -n, which only spares it the counting).
    {0,   "line-numbers",       nullptr,  kNoValue, Kind::pager,   set_switch<&LaunchOptions::line_numbers>, nullptr},
    {'i', "ignore-case",        nullptr,  kNoValue, Kind::pager,   set_search_case<CaseRule::ignore_unless_capitals>, nullptr},
    {'I', "IGNORE-CASE",        nullptr,  kNoValue, Kind::pager,   set_search_case<CaseRule::ignore>, nullptr},
    {'x', "tabs",               nullptr,  kNumber,   Kind::pager,   set_tab_width, "a number from 1 to 1000"},
    {'p', "pattern",            nullptr,  kText,    Kind::pager,   set_first_pattern, nullptr},
    // Colours always show.
    {'R', "RAW-CONTROL-CHARS",  nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'r', "raw-control-chars",  nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'M', "LONG-PROMPT",        nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'m', "long-prompt",        nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'e', "quit-at-eof",        nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'E', "QUIT-AT-EOF",        nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'s', "squeeze-blank-lines", nullptr, kNoValue, Kind::ignored, nullptr, nullptr},
    {'Q', "QUIET",              nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'Q', "SILENT",             nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'q', "quiet",              nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    {'q', "silent",             nullptr,  kNoValue, Kind::ignored, nullptr, nullptr},
    // less's prompt, which man sets.
    {'P', nullptr, nullptr, kText, Kind::ignored, nullptr, nullptr},
    // less's options with a value that Korvane does not have: known, so
    // that their values are not read as options. -h is help on the command
    // line; in LESS it is less's own.
    {'h', nullptr, nullptr, kNumber, Kind::unsupported, nullptr, nullptr},
    {'b', nullptr, nullptr, kNumber, Kind::unsupported, nullptr, nullptr},
    {'j', nullptr, nullptr, kNumber, Kind::unsupported, nullptr, nullptr},
    {'y', nullptr, nullptr, kNumber, Kind::unsupported, nullptr, nullptr},
    {'z', nullptr, nullptr, kNumber, Kind::unsupported, nullptr, nullptr},
    {'#', nullptr, nullptr, kNumber, Kind::unsupported, nullptr, nullptr},
    {'k', nullptr, nullptr, kText, Kind::unsupported, nullptr, nullptr},
    {'o', nullptr, nullptr, kText, Kind::unsupported, nullptr, nullptr},
    {'O', nullptr, nullptr, kText, Kind::unsupported, nullptr, nullptr},
    {'t', nullptr, nullptr, kText, Kind::unsupported, nullptr, nullptr},
    {'T', nullptr, nullptr, kText, Kind::unsupported, nullptr, nullptr},
    {'D', nullptr, nullptr, kText, Kind::unsupported, nullptr, nullptr},
};
// clang-format on

}  // namespace

// The table is constant and lives as long as the program, so the span and pointers to its rows
// never dangle.
std::span<const LaunchSetting> launch_settings() {
    return kSettings;
}

bool given_in(const LaunchSetting& setting, OptionSource source) {
    const bool command_line_only = setting.kind == Kind::help || setting.kind == Kind::version;
    return source == OptionSource::command_line || !command_line_only;
}

// 'h' has two rows: on the command line the help row comes first and wins, while in the
// environment given_in skips it and the later row that takes a number is found.
const LaunchSetting* setting_of_letter(char letter, OptionSource source) {
    for (const LaunchSetting& setting : kSettings) {
        // Rows without a letter hold 0, so a search for 0 must not match them.
        if (letter != 0 && setting.letter == letter && given_in(setting, source)) return &setting;
    }
    return nullptr;
}

std::vector<const LaunchSetting*> settings_named_from(std::string_view prefix,
                                                      OptionSource source) {
    std::vector<const LaunchSetting*> found;
    for (const LaunchSetting& setting : kSettings) {
        // The null test has to come first, since a string_view cannot be made from a null pointer.
        // Letter case counts: "line" finds "line-numbers" but not "LINE-NUMBERS". An empty prefix
        // matches every named row that the source may give.
        if (setting.name != nullptr && std::string_view(setting.name).starts_with(prefix) &&
            given_in(setting, source))
            found.push_back(&setting);
    }
    return found;
}

GetoptTables getopt_tables(OptionSource source) {
    // "-": operands in order; ":": a missing value is told from an unknown
    // option, and getopt says nothing itself.
    GetoptTables tables{"-:", {}};
    // The index counts skipped rows too, so a returned value minus kLongOptionBase is always a
    // place in launch_settings(): "classic", the third row, returns 258.
    for (size_t at = 0; at < std::size(kSettings); ++at) {
        const LaunchSetting& setting = kSettings[at];
        if (!given_in(setting, source)) continue;
        // Comparing addresses lets only the row that setting_of_letter would pick add its letter.
        // 'Q' thus goes in once despite its two rows, and 'h' goes in bare for the command line
        // but as "h:" for the environment.
        if (setting.letter != 0 && setting_of_letter(setting.letter, source) == &setting) {
            tables.letters += setting.letter;
            if (setting.value != SettingValue::none) tables.letters += ':';
        }
        if (setting.name != nullptr) {
            // With a null flag pointer getopt_long returns the last field itself. Starting at 256
            // keeps these values apart from the letters. The name is not copied; it points into
            // the table.
            tables.long_options.push_back(
                {setting.name,
                 setting.value != SettingValue::none ? required_argument : no_argument, nullptr,
                 kLongOptionBase + static_cast<int>(at)});
        }
    }
    // The colon makes '+' take a value, so "-+S" arrives as '+' with "S". A '+' at the start of
    // the string would instead set getopt's ordering mode.
    tables.letters += "+:";
    // getopt_long finds the end of the list by this all-zero entry, so it must stay last.
    tables.long_options.push_back({nullptr, 0, nullptr, 0});
    return tables;
}
