// Reading the launcher's command line.
#include "platform/terminal/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/terminal/launch_settings.h"
#include "platform/terminal/less_words.h"

namespace {

// Stands in for every "-" operand once plan_launch has ruled out a terminal and a closed
// descriptor, so the viewer's arguments hold only names.
constexpr const char* kStandardInput = "/dev/stdin";

// An operand: a name, or a "+" command; after "--" only a name.
struct Operand {
    std::string word;
    // Set for the words left over when getopt_long has finished. It makes "korvane -- +5" name a
    // file called +5, where "korvane +5" gives a start command.
    bool after_options = false;
};

// "+COMMAND" for the first document, "++COMMAND" for every one.
bool take_start_command(const Operand& operand, LaunchOptions& options) {
    const std::string& word = operand.word;
    // A word beginning with "++" passes this test too, so the longer prefix has to be tried before
    // the single plus below. "++G" stores "G" for every document, "+G" stores "G" for the first.
    // Each slot holds one command, so a later word of the same kind replaces an earlier one, and
    // one from the command line replaces one from the environment.
    if (operand.after_options || !word.starts_with("+")) return false;
    if (word.starts_with("++")) {
        options.every_file_command = word.substr(2);
    } else {
        options.first_file_command = word.substr(1);
    }
    return true;
}

// Builds a fresh plan, so the options and warnings gathered so far are dropped;
// OptionReader::problem instead marks the plan in progress and keeps them.
LaunchPlan launch_error(std::string message) {
    LaunchPlan plan;
    plan.action = LaunchPlan::Action::error;
    plan.error = std::move(message);
    return plan;
}

// Reading one source of options: the command line, or KORVANE_OPTIONS or
// LESS (where names the variable in messages). LESS is shared: less and
// other programs read it too, so an option that Korvane does not know there
// is passed over without a word.
class OptionReader {
  public:
    OptionReader(LaunchPlan& plan, OptionSource source, std::string where, bool shared = false)
        : plan_(plan), source_(source), where_(std::move(where)), shared_(shared) {}

    // The options of words (argv[0] first); false when they end the launch
    // (an error, --help, --version). Operands go to operands.
    bool read(std::vector<std::string> words, std::vector<Operand>& operands) {
        // Held in a local because every call of getopt_long in the loop reads the letters and the
        // long options through pointers into it.
        const GetoptTables tables = getopt_tables(source_);
        std::vector<char*> argv;
        // The pointers lead into the strings of words, which is this function's own copy and must
        // not grow or shrink while they are in use. What has to outlive the call, such as an
        // operand, is copied out of them.
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int argc = static_cast<int>(words.size());
        // getopt_long keeps its place in globals: 0 starts it afresh.
        optind = 0;
        // getopt_long prints nothing itself; the messages are put together in refuse and problem,
        // which can name the variable an option came from.
        opterr = 0;
        for (int code; (code = getopt_long(argc, argv.data(), tables.letters.c_str(),
                                           tables.long_options.data(), nullptr)) != -1;) {
            if (code == 1) {
                // getopt_long returns 1 for a plain word when its letters ask for words in order.
                // An option after a file name is therefore still read, and the files keep the
                // order they were typed in.
                operands.push_back({optarg});
            } else if (!take(code, argv[optind - 1])) {
                return false;
            }
        }
        // After "--", names.
        for (int at = optind; at < argc; ++at)
            operands.push_back({argv[at], true});
        return true;
    }

  private:
    // A long option's code is kLongOptionBase plus its index in launch_settings(), so base + 3 is
    // the fourth setting. Codes below the base are letters and must not come here; the callers
    // test for that first.
    static const LaunchSetting& setting_of_code(int code) {
        return launch_settings()[static_cast<size_t>(code - kLongOptionBase)];
    }

    static std::string shown(int code) {
        if (code >= kLongOptionBase) return std::string("--") + setting_of_code(code).name;
        return std::string("-") + static_cast<char>(code);
    }

    // Takes one result of getopt_long and returns whether reading goes on. False means that
    // plan_.action has been set to an error, help or version, and read hands it on so that no
    // later word is looked at.
    bool take(int code, const char* word) {
        switch (code) {
            case '?':
                return refuse(optopt, word);
            case ':':
                // With ':' the option that lacks its value is in optopt, not in the code. Whether
                // this ends the launch depends on the setting's kind, which problem decides.
                return problem(setting_for(optopt), "option '" + shown(optopt) + "' needs a value");
            case '+':
                // The option '+' takes the letters behind it as its value: "-+SX" arrives here
                // with "SX" in optarg.
                reset(optarg);
                return true;
            default:
                return apply(setting_for(code), shown(code), optarg);
        }
    }

    // A letter is looked up without a check for null, so it must be one that getopt_long accepted
    // from the tables of the same source_. Unknown letters go through refuse, which never looks
    // them up.
    const LaunchSetting& setting_for(int code) const {
        if (code >= kLongOptionBase) return setting_of_code(code);
        return *setting_of_letter(static_cast<char>(code), source_);
    }

    // What getopt_long would not take: an unknown letter, a long option that
    // is unknown, ambiguous or given a value it does not take.
    bool refuse(int code, const char* word) {
        // optopt tells the cases apart. It holds the long option's own code when a value was given
        // to one that takes none, as in "--wrap=yes", the letter itself when a letter is unknown,
        // and 0 when a long name is unknown or ambiguous; only then is the word itself needed.
        if (code >= kLongOptionBase)
            return problem(setting_of_code(code), "option '" + shown(code) + "' takes no value");
        if (code != 0) {
            pass_over("unknown option '" + shown(code) + "'");
            return true;
        }
        const std::string_view given(word);
        // Cuts the name from between the dashes and any '='. In "--ta=4" the '=' is at 4, so two
        // characters from position 2 give "ta". Without an '=', find returns npos, and npos - 2 is
        // still so large that substr runs to the end of the word.
        const std::string_view name = given.substr(2, given.find('=') - 2);
        const std::vector<const LaunchSetting*> candidates = settings_named_from(name, source_);
        // Several settings that begin with the name make it ambiguous, and they are listed for the
        // user; with none to choose between, it is reported as unknown.
        if (candidates.size() < 2) {
            pass_over("unknown option '" + std::string(given) + "'");
            return true;
        }
        std::string names;
        for (const LaunchSetting* candidate : candidates)
            names += std::string(names.empty() ? "" : ", ") + "--" + candidate->name;
        pass_over("option '--" + std::string(name) + "' is ambiguous (" + names + ")");
        return true;
    }

    bool apply(const LaunchSetting& setting, const std::string& option, const char* value) {
        switch (setting.kind) {
            case SettingKind::help:
                plan_.action = LaunchPlan::Action::help;
                // False stops the reading here, so a faulty option after --help is never reached
                // and cannot turn the help into an error.
                return false;
            case SettingKind::version:
                plan_.action = LaunchPlan::Action::version;
                return false;
            case SettingKind::ignored:
                return true;
            case SettingKind::unsupported:
                pass_over("option '" + option + "' is not supported");
                return true;
            case SettingKind::korvane:
            case SettingKind::pager:
                break;
        }
        // An empty value, as in "--tabs=", counts as a missing one. The null test covers options
        // for which getopt_long leaves optarg unset.
        if (setting.value != SettingValue::none && (value == nullptr || *value == '\0'))
            return problem(setting, "option '" + option + "' needs a value");
        // The last argument of a setting's apply is true to set the value and false to go back to
        // the default, as reset uses it.
        if (setting.apply(plan_.options, value ? value : "", true)) return true;
        return problem(setting, "option '" + option + "': unknown value '" + value + "'");
    }

    // -+ and letters: each back to its default.
    void reset(const char* letters) {
        for (const char* letter = letters; *letter != '\0'; ++letter) {
            const LaunchSetting* setting = setting_of_letter(*letter, source_);
            if (!setting) {
                pass_over("unknown option '-+" + std::string(1, *letter) + "'");
            } else if (setting->apply) {
                // A setting without an apply function has nothing to set back and is left alone
                // without a message.
                setting->apply(plan_.options, "", false);
            }
        }
    }

    // A fault in Korvane's own option is an error; in less's, a warning.
    bool problem(const LaunchSetting& setting, std::string message) {
        if (setting.values != nullptr) message += std::string(" (") + setting.values + ")";
        // Returning true lets the reading go on after the warning. The warning goes straight to
        // warn, not through pass_over, so a bad value for an option that is known is reported even
        // when it stands in LESS.
        if (setting.kind != SettingKind::korvane) {
            warn(std::move(message));
            return true;
        }
        plan_.action = LaunchPlan::Action::error;
        plan_.error = where_ + message;
        return false;
    }

    void warn(const std::string& message) {
        plan_.warnings.push_back(where_ + message + "; ignored");
    }

    // An option that Korvane does not know.
    void pass_over(const std::string& message) {
        if (!shared_) warn(message);
    }

    LaunchPlan& plan_;
    OptionSource source_;
    std::string where_;
    bool shared_;
};

// The settings that environment variables give; false for a value that
// Korvane's own does not know.
bool read_variables(const EnvironmentLookup& environment, LaunchPlan& plan) {
    for (const LaunchSetting& setting : launch_settings()) {
        if (setting.variable == nullptr) continue;
        const char* value = environment(setting.variable);
        // A variable that is set but empty counts as not set.
        if (value == nullptr || *value == '\0') continue;
        if (setting.apply(plan.options, value, true)) continue;
        std::string message = std::string(setting.variable) + ": unknown value '" + value + "'";
        if (setting.values != nullptr) message += std::string(" (") + setting.values + ")";
        plan.action = LaunchPlan::Action::error;
        plan.error = message;
        return false;
    }
    return true;
}

// KORVANE_OPTIONS, or when it is not set LESS: defaults below the command
// line. Only "+" commands may stand among them beside options.
bool read_default_options(const EnvironmentLookup& environment, LaunchPlan& plan) {
    const char* variable = "KORVANE_OPTIONS";
    const char* text = environment(variable);
    // The assignment inside the call switches variable to "LESS", so the message prefix and the
    // shared flag below follow the variable really read. KORVANE_OPTIONS set to an empty string is
    // not null, and so it keeps LESS from being read at all.
    if (text == nullptr) text = environment(variable = "LESS");
    if (text == nullptr) return true;
    std::vector<std::string> words = less_option_words(text);
    // getopt_long skips argv[0], so without a program name in front the first option would be
    // lost.
    words.insert(words.begin(), "korvane");
    std::vector<Operand> operands;
    const std::string where = std::string(variable) + ": ";
    const bool shared = std::string_view(variable) == "LESS";
    if (!OptionReader(plan, OptionSource::environment, where, shared).read(words, operands))
        return false;
    for (const Operand& operand : operands) {
        // take_start_command runs first and for its effect: it stores a "+" command even when the
        // words come from LESS. Only what it turns down is warned about, and for LESS that too is
        // passed over.
        if (!take_start_command(operand, plan.options) && !shared)
            plan.warnings.push_back(where + "'" + operand.word + "' is no option; ignored");
    }
    return true;
}

}  // namespace

LaunchPlan plan_launch(const std::vector<std::string>& args, StandardInput input,
                       const EnvironmentLookup& environment) {
    LaunchPlan plan;
    // The sources are read from weakest to strongest into the same options: single variables, then
    // KORVANE_OPTIONS or LESS, then the command line, so the later one wins. An empty lookup skips
    // the environment, and a false result returns the plan at once, with its action set and
    // viewer_args still empty.
    if (environment &&
        (!read_variables(environment, plan) || !read_default_options(environment, plan)))
        return plan;
    std::vector<std::string> words = args;
    // A program name is needed both by getopt_long and by words.front() below.
    if (words.empty()) words.push_back("korvane");
    std::vector<Operand> operands;
    if (!OptionReader(plan, OptionSource::command_line, "").read(words, operands)) return plan;
    std::vector<std::string> names;
    for (Operand& operand : operands) {
        if (!take_start_command(operand, plan.options)) names.push_back(std::move(operand.word));
    }
    // A bare "korvane" with a pipe behind it reads the pipe. A closed standard input also gets the
    // "-", which leads to the error below; at a terminal the list stays empty, and the viewer gets
    // the program name alone.
    if (names.empty() && input != StandardInput::terminal) names.push_back("-");
    for (std::string& name : names) {
        if (name != "-") continue;
        // Keys come from the terminal too: it cannot also be the document.
        if (input == StandardInput::terminal)
            return launch_error(
                "standard input is the terminal; name a file or pipe a document in");
        if (input == StandardInput::closed)
            return launch_error("standard input is closed; name a file or pipe a document in");
        name = kStandardInput;
    }
    // The reader worked on a copy of words, so the program name is still in place here.
    plan.viewer_args.push_back(words.front());
    plan.viewer_args.insert(plan.viewer_args.end(), names.begin(), names.end());
    return plan;
}

std::string usage_line() {
    return "Usage: korvane [OPTION]... [+COMMAND] [--] [FILE | -]...\n";
}

// The text is written by hand and not drawn from launch_settings(), so an option that is added or
// changed there has to be changed here as well.
std::string help_text() {
    return usage_line() +
           "View text files full-screen.\n"
           "\n"
           "  FILE...    the documents, one after another (:n and :p move between them);\n"
           "             without one Korvane asks for a file name, or views standard\n"
           "             input when that is not a terminal\n"
           "  -          view standard input (grep x log | korvane -)\n"
           "  +COMMAND   run on the first document as it opens: +N its line N, +N% that\n"
           "             share of it, +G its end, +/TEXT the first line holding TEXT,\n"
           "             +?TEXT the last, +F follow its end; ++COMMAND on every document\n"
           "  --classic  the classic presentation: the PC program exactly, on its 80x25\n"
           "             screen at the terminal's top-left (also KORVANE_CLASSIC=1)\n"
           "  --mouse    read the mouse: the wheel moves the bar three lines, a click\n"
           "             puts it on a line or presses a key of the key bar; the\n"
           "             terminal's own selection then needs Shift (also KORVANE_MOUSE=1;\n"
           "             not in the classic presentation)\n"
           "  --index    open the document's index over its first screen when it has\n"
           "             topics, as the classic presentation always does (also\n"
           "             KORVANE_INDEX=1)\n"
           "  --wrap     long lines go on over the rows below them, as -+S has them,\n"
           "             instead of being cut at the screen's edge (ALT-W switches)\n"
           "  --encoding=auto|utf-8|cp437|latin1|cp1252\n"
           "             how the document's bytes are read (also KORVANE_ENCODING): auto\n"
           "             reads valid UTF-8 with characters beyond ASCII as UTF-8, text\n"
           "             whose other bytes are mostly the PC's lines and blocks as code\n"
           "             page 437, anything else as Windows-1252, which latin1 names too\n"
           "             (not in the classic presentation)\n"
           "  --theme=terminal|pc\n"
           "             the colours (also KORVANE_THEME): terminal, the default, shows\n"
           "             the text in the terminal's own colours, the bar, the status line\n"
           "             and pop-ups in reverse video; pc the PC's palette, white on\n"
           "             blue, as the classic presentation shows it\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "\n"
           "less's options, read from KORVANE_OPTIONS, or else from LESS, before the\n"
           "command line; letters combine (-FRX), -+X sets X back, long options may be\n"
           "shortened (not in the classic presentation):\n"
           "  -F, --quit-if-one-screen  a document that fits on the terminal is written\n"
           "                            there, and Korvane ends\n"
           "  -X, --no-init             no alternate screen: the last screen stays\n"
           "  -K, --quit-on-intr        Ctrl-C quits\n"
           "  -x N, --tabs=N            tab stops every N columns (8)\n"
           "  -p TEXT, --pattern=TEXT   as +/TEXT\n"
           "  -S, --chop-long-lines     long lines cut at the screen's edge, a marker\n"
           "                            there, as Korvane shows them; -+S wraps them\n"
           "  -N, --line-numbers        each line's number beside it (# switches)\n"
           "  -i, -I, -R, -r            accepted: searches ignore case, colours show\n"
           "  -M, -m, -e, -E, -s, -Q, -q, -P PROMPT\n"
           "                            accepted: they change less's prompts alone\n"
           "Any other option is left out with a warning, but in LESS, which other\n"
           "programs read too, without one.\n"
           "\n"
           "The modern presentation, the default, lays the screen out at the terminal's\n"
           "size (at least 40x10) and again whenever the terminal is resized, and adds\n"
           "keys of its own: ALT-L go to a line or a per cent of the file, Shift-F3 and\n"
           "Shift-F4 find upwards, / ? n N search, space b page, g G top and end, j k a\n"
           "line, q quit, :n :p ALT-N ALT-B the next and previous file, ALT-R read\n"
           "again, F follow the end, Ctrl-Right and Ctrl-Left shift half a screen, $ and\n"
           "0 to a line's end and back, ALT-W wrap long lines, # number them. It\n"
           "shows UTF-8, tabs, lines of any length, colour escapes and manual pages'\n"
           "overstrike (GIT_PAGER=korvane, MANPAGER=korvane). With standard output not\n"
           "a terminal it copies the documents there unchanged; on a terminal that\n"
           "cannot place the cursor (TERM=dumb) it writes them there as they are.\n"
           "\n"
           "Keys: F1 help (PgDn there: the modern keys), ESC quit. Settings\n"
           "(environment): KORVANE_CLASSIC, KORVANE_MOUSE, KORVANE_INDEX, KORVANE_ENCODING,\n"
           "KORVANE_THEME, KORVANE_OPTIONS, LESS, LESSCHARSET, KORVANE_SECURE and LESSSECURE\n"
           "(no shell, no other files, no printing), MAN_PN, MONO, CGA, BIOS,\n"
           "SHELL, COMSPEC, KORVANE_HEAP, KORVANE_PRINTER, ESCDELAY, NO_COLOR, COLORTERM,\n"
           "TERM.\n";
}

std::string version_text() {
    return "korvane 1.0\n";
}

bool names_a_terminal(const std::string& name) {
    struct stat info {};
    // Only a character device can be a terminal. Testing that before the open keeps a named pipe
    // from being opened, which could disturb its writer. stat follows symbolic links, so a link to
    // a terminal counts, and a name that cannot be examined does not.
    if (stat(name.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    // O_NONBLOCK keeps the open from waiting, as a serial line without a carrier would make it,
    // and O_NOCTTY keeps the terminal from becoming this process's controlling one.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool terminal = isatty(fd) != 0;
    close(fd);
    return terminal;
}

StandardInput standard_input_kind(bool closed_at_start) {
    // The caller has to say whether descriptor 0 was closed at the start: a later open may have
    // been given that number, and isatty would then answer for an unrelated file.
    if (closed_at_start) return StandardInput::closed;
    return isatty(STDIN_FILENO) != 0 ? StandardInput::terminal : StandardInput::other;
}
