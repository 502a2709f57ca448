// The standard streams: opened on /dev/null where closed, and written with
// printable text only.
#include "platform/terminal/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/system/unicode.h"

namespace {

constexpr int kStandardStreams = 3;

// A byte outside any UTF-8 character that a terminal may act on: C0 but TAB
// and LF, DEL, and C1 (which a terminal in an 8-bit locale takes as CSI and
// its kin).
bool is_control_byte(uint8_t byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F ||
           (byte >= 0x80 && byte <= 0x9F);
}

}  // namespace

ClosedStreams open_closed_standard_streams() {
    bool closed[kStandardStreams];
    for (int fd = 0; fd < kStandardStreams; ++fd)
        closed[fd] = fcntl(fd, F_GETFD) < 0 && errno == EBADF;
    // Lowest first: each open then takes exactly the descriptor it fills.
    for (int fd = 0; fd < kStandardStreams; ++fd) {
        if (!closed[fd]) continue;
        int opened = open("/dev/null", O_RDWR);
        if (opened > fd) close(opened);
    }
    return {closed[0], closed[1], closed[2]};
}

std::string printable_text(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<uint8_t>(text[at]);
        const auto length =
            byte < 0x80
                ? 0
                : static_cast<size_t>(utf8_decode(text.data() + at, text.size() - at).length);
        if (length > 0) {
            // The C1 controls (U+0080 to U+009F), and the characters that
            // draw nothing: bidi overrides and isolates, which reorder the
            // text after them, zero-width ones, marks of byte order.
            const Utf8Character character = utf8_decode(text.data() + at, text.size() - at);
            if (character_form(character.code_point) != CharacterForm::invisible)
                printable.append(text.substr(at, length));
            at += length;
            continue;
        }
        if (!is_control_byte(byte)) printable.push_back(text[at]);
        ++at;
    }
    return printable;
}

int write_printable(int fd, std::string_view text) {
    const std::string printable = printable_text(text);
    std::string_view rest = printable;
    while (!rest.empty()) {
        ssize_t written = write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        rest.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}
