/*
 * Forwards redraw and suspend requests to whichever host is installed.
 */
#include "platform/system/host_terminal.h"

#include "platform/pc/host.h"

void host_redraw_terminal() {
    host().redraw_all();
}

void host_suspend() {
    host().suspend();
}
