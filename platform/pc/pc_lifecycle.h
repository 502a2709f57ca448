// The DOS services' own state, outside the Pc structure: the far heap's
// budget and use, the exit-routine list, the printer's print job, and how
// long the program has been busy since it last waited for the user.
//
// pc_reset puts each of them back to its start; the keyboard read, the
// programs and the exit end a print job through printer_end_job.
#pragma once

#include <cstdint>

// Forgets every block (without releasing it) and starts with this budget.
void far_heap_reset(uint64_t budget_bytes);
// Bytes of the budget that live blocks hold.
uint64_t far_heap_used_bytes();

void exit_routines_reset();

// Ends the print job in progress, if any: the destination is flushed and
// closed, a print command waited for. The next byte starts a new job.
// Print commands that ended since are reaped.
void printer_end_job();

// How long a printer (a command, a file or a device) may take no bytes
// before the rest of its job is dropped, and how long the program waits for
// a print command once its input is closed: then one that took its whole
// job is left to end by itself, and one whose job was lost is ended. Tests
// change them.
struct PrinterLimits {
    int stall_ms = 2000;
    int finish_ms = 2000;
};
void printer_set_limits(const PrinterLimits& limits);

// The program starts to work: a key wait ended, or the PC was reset.
void busy_screen_reset();
// How long work may go on before the screen is shown (tests shorten it).
constexpr int kBusyScreenDelayMs = 150;
void busy_screen_set_delay(int delay_ms);
// Milliseconds until the screen is due to be shown: 0 when due now, -1 when
// it has been shown since the work began.
int busy_screen_ms_until_due();
// Shows the screen once, when the work has gone on long enough.
void busy_screen_show_if_due();
