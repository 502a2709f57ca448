#include "viewer/commands/edit_command.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/platform.h"
#include "viewer/commands/document_changes.h"
#include "viewer/document/line_store.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr char kShell[] = "sh";
constexpr char kDefaultEditor[] = "vi";

const char* set_value(const char* name) {
    const char* value = dos_getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

const char* editor() {
    if (const char* visual = set_value("VISUAL")) return visual;
    if (const char* chosen = set_value("EDITOR")) return chosen;
    return kDefaultEditor;
}

// The number of the current line in its file, which L# counts on from the
// documents before it.
uint64_t current_line_of_file() {
    return view.cur_line ? line_no(view.cur_line) - document.first_line_no + 1 : 1;
}

// VISUAL, else EDITOR, else vi, taken as the shell takes a command (so that
// an editor may come with options of its own), with +line and the file as
// its arguments, which the shell never reads as a command.
std::vector<std::string> editor_command_line(const std::string& file, uint64_t line) {
    return {kShell, "-c", std::string(editor()) + " \"$@\"", kShell, "+" + std::to_string(line),
            file};
}

}  // namespace

bool edit_document() {
    const std::string& name = document.reload_name;
    if (name.empty()) {
        show_message("cannot edit " + view.view_file + ": not a regular file");
        return false;
    }
    const std::vector<std::string> command =
        editor_command_line(dos_truename(name.c_str()), current_line_of_file());
    std::vector<const char*> argv;
    for (const std::string& word : command)
        argv.push_back(word.c_str());
    argv.push_back(nullptr);
    dos_spawn_path(kShell, argv.data());
    reload_document();
    return true;
}
