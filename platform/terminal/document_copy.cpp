// The document copied in blocks, straight from descriptor to descriptor.
#include "platform/terminal/document_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/pc/dos_names.h"
#include "platform/terminal/standard_streams.h"

namespace {

constexpr size_t kBlockBytes = 1 << 20;

int open_document(const std::string& name) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    const std::optional<std::string> found = resolve_case_blind(name);
    if (!found) {
        errno = ENOENT;
        return -1;
    }
    return open(found->c_str(), O_RDONLY | O_CLOEXEC);
}

int fail(const std::string& what, int error) {
    write_printable(STDERR_FILENO, "korvane: " + what + ": " + std::strerror(error) + "\n");
    return 1;
}

bool write_all(const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool standard_output_is_terminal() {
    return isatty(STDOUT_FILENO) != 0;
}

int copy_document_to_standard_output(const std::string& name) {
    const int fd = open_document(name);
    if (fd < 0) return fail("cannot open " + name, errno);
    std::vector<char> block(kBlockBytes);
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            close(fd);
            return fail("cannot read " + name, error);
        }
        if (got == 0) break;
        if (!write_all(block.data(), static_cast<size_t>(got))) {
            const int error = errno;
            close(fd);
            return fail("write error", error);
        }
    }
    close(fd);
    return 0;
}
