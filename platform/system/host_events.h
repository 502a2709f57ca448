// Host events: news from outside the PC that the program's own loops wait
// for beside the keyboard. A PC program learns of nothing but keys; on Linux
// the terminal changes size, a pipe delivers more of the document, a timer
// falls due, the mouse reports. Each of these is one kind below.
//
// An event is posted by the host or by the platform, from any thread: it is
// then pending, once however often it was posted, and the installed host is
// woken if it waits. bios_read_input (platform.h), the keyboard read of the
// command loop, the pop-ups and the entry field, returns pending events
// before keys, in the order of this enum. bios_read_key, the plain "press a
// key" wait, never returns one and leaves it pending for the next
// bios_read_input. The screen kit hands an event to its loops as a key code
// of its own, above every key (key_code_of in screen/keyboard.h).
//
// To add a kind: a name here, before `count`; whoever notices it posts it
// (host_event_post); each loop that must act on it binds its key code, and
// every other loop waits on past it.
#pragma once

#include <cstdint>
#include <optional>

enum class HostEvent : uint8_t {
    // The display has a new size. The host asks for it with
    // pc_request_display_size (pc.h); the display takes that size when
    // bios_read_input returns this event, so that it never changes under a
    // program that is not ready to lay its screen out again.
    resize,
    // Bytes of the document wait to be taken: the read-ahead thread posts
    // it (read_ahead.cpp), and withdraws it when the program has taken them
    // all.
    input,
    // The timer that host_timer_set set is due (follow mode's looks at a
    // growing file).
    timer,
    // The pointing device has a report for the program (mouse_report,
    // platform.h); pending while reports wait (mouse_driver.h).
    mouse,
    count
};

// Makes the event pending and wakes the host's wait for input.
void host_event_post(HostEvent event);
// The first pending event, no longer pending; none when nothing waits.
std::optional<HostEvent> host_event_take();
// The same among the events that go before the keys that wait: a resize
// (the screen is laid out afresh before a key acts on it) and a mouse
// report (in its place among the keys). A stream's news and the timer come
// after the keys, so that no stream, however fast, keeps a key waiting.
std::optional<HostEvent> host_event_take_before_keys();
// The event is no longer pending: what it told of has been seen to.
void host_event_withdraw(HostEvent event);
// Nothing pending and no timer set, as the PC starts (pc_reset).
void host_events_reset();

// The timer event in delay_ms (a timer set before is replaced); negative:
// no timer. One timer at a time, on the program's thread.
void host_timer_set(int delay_ms);
// For a host's wait: milliseconds until the timer is due, 0 when it is due,
// -1 when none is set. host_event_take takes a timer that is due.
int host_timer_ms();
