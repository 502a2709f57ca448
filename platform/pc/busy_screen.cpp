// A PC shows what is written to video memory at once; a host shows it only
// when the program waits for a key or runs a child. Between two key waits the
// program can work for a long time (a load of a big file, a read that waits
// on a pipe), and the notice it wrote first ("LOADING..") would never be seen.
// Long work therefore shows the screen once it has taken long enough; short
// work never does, so that nothing flickers.
#include <chrono>

#include "platform/pc/host.h"
#include "platform/pc/pc_lifecycle.h"

namespace {

using Clock = std::chrono::steady_clock;

int busy_delay_ms = kBusyScreenDelayMs;
Clock::time_point busy_since = Clock::now();
bool shown_since = false;

}  // namespace

void busy_screen_reset() {
    busy_since = Clock::now();
    shown_since = false;
}

void busy_screen_set_delay(int delay_ms) {
    busy_delay_ms = delay_ms;
}

int busy_screen_ms_until_due() {
    if (shown_since) return -1;
    auto busy = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - busy_since);
    return busy.count() >= busy_delay_ms ? 0 : busy_delay_ms - static_cast<int>(busy.count());
}

void busy_screen_show_if_due() {
    // The reader also serves tools and tests that run it without a screen.
    if (busy_screen_ms_until_due() != 0 || !host_installed()) return;
    shown_since = true;
    host().present();
}
