// The process's standard streams: descriptors 0 to 2 made sure to be open
// before anything else, and the text that Korvane writes to them beside the
// screen (the launcher's messages, --help and --version, the console text
// repeated after exit).
//
// That text may hold what a user or a file supplied: an argument, TERM, a
// file name. It is written without the bytes that a terminal acts on, so
// that no message can retitle, recolour or reprogram the user's terminal.
#pragma once

#include <string>
#include <string_view>

// Which of descriptors 0, 1 and 2 were closed when the process started.
struct ClosedStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called
// first thing: otherwise the next file opened (the terminal itself) would
// take the closed one's place and be read or written as that stream.
ClosedStreams open_closed_standard_streams();

// The text without C0 controls other than TAB and LF, without DEL, and
// without C1 controls, whether raw bytes or UTF-8 encoded, nor the UTF-8 of
// any character that draws nothing (bidi controls, zero-width and other
// format characters, line and paragraph separators). Every other byte,
// UTF-8 or not, stays as it is.
std::string printable_text(std::string_view text);

// Writes the whole of printable_text(text) to fd: 0, or the errno of the
// write that failed.
int write_printable(int fd, std::string_view text);
