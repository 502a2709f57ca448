// A "+" command of the command line, run on a document when it first
// shows, as less has them: +N goes to line N, +N% to that share of the
// document, +g to its top, +G to its end, +/TEXT to the first line that
// holds TEXT, +?TEXT to the last one, +F follows its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct StartCommand {
    enum class Kind { line, top, end, find, find_back, follow } kind;
    // For line: the number or share as written; for the searches: the text,
    // in the user's character set.
    std::string text;
};

// nullopt for a command that is none of these.
std::optional<StartCommand> start_command_of(std::string_view command);
