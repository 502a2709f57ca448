// F10 and ALT-G leave the viewer for a while. F10 clears the screen and runs
// the command interpreter ("command.com", which the platform stands in with
// the user's shell) until the user ends it; ALT-G runs the fixed command line
// "pmap /s" through the interpreter that COMSPEC names, over the screen as it
// is. The modern presentation has no COMSPEC: its ALT-G shows the memory map
// of Korvane's own process, as pmap /s showed the PC's, through Linux's
// sh. Neither looks at the result: the command loop repaints the viewer
// whether the program ran or could not be started.
#include "viewer/commands/dos_commands.h"

#include "platform/pc/platform.h"
#include "screen/windows.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"

namespace {

constexpr char kCommandInterpreter[] = "command.com";
constexpr char kMapCommandLine[] = "pmap /s";
// The shell that host_system starts is Korvane's child: its parent is the
// process to map.
constexpr char kOwnMapCommandLine[] = "pmap $PPID";

}  // namespace

void run_command_shell() {
    clear_screen(palette.attr_prompt);
    const char* const argv[] = {kCommandInterpreter, nullptr};
    dos_spawn_path(kCommandInterpreter, argv);
}

void run_map_command() {
    if (presentation.todays_words) {
        host_system(kOwnMapCommandLine);
        return;
    }
    dos_system(kMapCommandLine);
}
