// The mouse driver's side that faces the host: the reports of the pointing
// device wait here in the order they came, as a PC mouse driver keeps what
// the mouse did until the program asks. Each report is handed to the
// program with a mouse event (host_events.h) of its own: the event is
// pending while reports wait, and bios_read_input, as it returns the event,
// makes the first waiting report the one that mouse_report (platform.h)
// gives.
#pragma once

#include "platform/pc/platform.h"

// A report from the host, from any thread; the mouse event is posted.
void mouse_report_post(const MouseReport& report);
// bios_read_input returns the mouse event: the first waiting report becomes
// mouse_report's, and the event is posted again while more wait.
void mouse_take_report();
// No report waiting, as the PC starts (pc_reset).
void mouse_driver_reset();
