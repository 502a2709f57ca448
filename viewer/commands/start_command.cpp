// Reading a "+" command.
#include "viewer/commands/start_command.h"

#include <cstdint>

#include "viewer/commands/go_to_line.h"

std::optional<StartCommand> start_command_of(std::string_view command) {
    using Kind = StartCommand::Kind;
    if (command == "g") return StartCommand{Kind::top, {}};
    if (command == "G") return StartCommand{Kind::end, {}};
    if (command == "F") return StartCommand{Kind::follow, {}};
    if (command.size() > 1 && (command.front() == '/' || command.front() == '?')) {
        const Kind kind = command.front() == '/' ? Kind::find : Kind::find_back;
        return StartCommand{kind, std::string(command.substr(1))};
    }
    // A line or a share that a document of any length has.
    if (line_number_for(command, UINT32_MAX)) return StartCommand{Kind::line, std::string(command)};
    return std::nullopt;
}
