// The C library's process services: running programs (spawnvp, system),
// the exit-routine list and exit, and sort.
//
// Programs are handed to the host, which runs the child on the user's
// terminal and waits for it. "command.com" is the command interpreter: on
// Linux the user's shell, SHELL or else sh. system() runs COMSPEC -c
// "command", and nothing at all when COMSPEC is not set; Linux's own system()
// runs sh.
//
// The exit list is the platform's own, not the C library's atexit, so that
// a test can run the program's exit path again and again in one process.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc/dos_names.h"
#include "platform/pc/host.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/system/background_work.h"
#include "platform/system/read_ahead.h"

namespace {

std::vector<ExitRoutine> exit_routines;

const char* set_value(const char* name) {
    const char* value = dos_getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

int run(const std::vector<std::string>& argv, ChildScreen screen) {
    printer_end_job();
    host().present();
    int status = host().run_child(argv, screen);
    busy_screen_reset();
    return status;
}

}  // namespace

int dos_spawn_path(const char* program, const char* const argv[]) {
    std::vector<std::string> child_argv;
    if (equal_case_blind(program, "command.com")) {
        const char* shell = set_value("SHELL");
        child_argv.push_back(shell != nullptr ? shell : "sh");
    } else {
        child_argv.push_back(program);
    }
    for (size_t i = 1; argv != nullptr && argv[0] != nullptr && argv[i] != nullptr; ++i) {
        child_argv.push_back(argv[i]);
    }
    return run(child_argv, ChildScreen::resume_at_once);
}

int dos_system(const char* command) {
    const char* interpreter = set_value("COMSPEC");
    // system(NULL) asks whether there is an interpreter at all.
    if (command == nullptr) return interpreter != nullptr;
    if (interpreter == nullptr) return -1;
    return run({interpreter, "-c", command}, ChildScreen::keep_until_key);
}

int host_system(const char* command) {
    return run({"sh", "-c", command}, ChildScreen::keep_until_key);
}

void exit_routines_reset() {
    exit_routines.clear();
}

int dos_atexit(ExitRoutine routine) {
    if (routine == nullptr) return 1;
    exit_routines.push_back(routine);
    return 0;
}

void dos_exit(int code) {
    read_aheads_stop();
    background_work_stop_all();
    printer_end_job();
    // Each routine leaves the list before it runs: one that exits again
    // finishes the rest of the list, and no routine ever runs twice.
    while (!exit_routines.empty()) {
        ExitRoutine routine = exit_routines.back();
        exit_routines.pop_back();
        routine();
    }
    printer_end_job();
    host().exit_process(code);
    std::abort();  // a virtual call is not known to be [[noreturn]]
}

void dos_qsort(void* base, size_t count, size_t size, SortCompare compare) {
    std::qsort(base, count, size, compare);
}
