// The C library's process services: the exit-routine list, exit, and sort.
//
// The list is the platform's own, not the C library's atexit, so that a
// test can run the program's exit path again and again in one process.
#include <cstdlib>
#include <vector>

#include "platform/host.h"
#include "platform/pc_lifecycle.h"

namespace {

std::vector<ExitRoutine> exit_routines;

}  // namespace

void exit_routines_reset() {
    exit_routines.clear();
}

int dos_atexit(ExitRoutine routine) {
    if (routine == nullptr) return 1;
    exit_routines.push_back(routine);
    return 0;
}

void dos_exit(int code) {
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
