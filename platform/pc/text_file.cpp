// The document's file opened for reading ("rt") and read as raw blocks: the
// bytes as the file holds them, CR and Ctrl-Z included, for the loader's
// scan to apply the text-mode rules to. The file is read until read() gives
// nothing; its size is never asked, so a file of /proc, a pipe or a file
// that grows while it is read gives all it has. A read that fails ends the
// file too, and is kept for dos_ferror.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pc/dos_names.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/pc/platform.h"
#include "platform/pc/text_file.h"

struct DosFile {
    int fd = -1;
    bool at_end = false;     // read() gave nothing or failed
    int read_error = 0;      // the errno of the read that failed
    bool may_block = false;  // a pipe, terminal or device: a read can wait for good

    // A read that would wait past the time the screen is due shows it first,
    // so that the user sees what the program wrote while it waits for data.
    void show_screen_while_waiting() const {
        int due_ms = busy_screen_ms_until_due();
        if (due_ms < 0) return;
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, due_ms) == 0) busy_screen_show_if_due();
    }
};

namespace {

// The descriptor, or -1; may_block tells a file whose reads can wait.
int open_readable(const char* name, bool& may_block) {
    int fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        errno = EISDIR;
        return -1;
    }
    // A terminal gives the keys: read as a document too, it would take them.
    if (isatty(fd) != 0) {
        close(fd);
        errno = EBUSY;
        return -1;
    }
    may_block = !S_ISREG(info.st_mode);
    return fd;
}

}  // namespace

// The error is the open's as given, unless a name found case-blind failed
// to open too.
DosFile* dos_fopen_text(const char* name, int* error) {
    bool may_block = false;
    int fd = open_readable(name, may_block);
    int failure = fd < 0 ? errno : 0;
    if (failure == ENOENT || failure == ENOTDIR) {
        if (std::optional<std::string> found = resolve_case_blind(name)) {
            fd = open_readable(found->c_str(), may_block);
            if (fd < 0) failure = errno;
        }
    }
    if (fd < 0) {
        if (error) *error = failure;
        return nullptr;
    }
    auto* file = new DosFile;
    file->fd = fd;
    file->may_block = may_block;
    return file;
}

int dos_open_error(const char* name) {
    struct stat info {};
    std::string path = name;
    if (stat(name, &info) != 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) return error;
        const std::optional<std::string> found = resolve_case_blind(name);
        if (!found || stat(found->c_str(), &info) != 0) return error;
        path = *found;
    }
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return access(path.c_str(), R_OK) == 0 ? 0 : errno;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    close(fd);
    return 0;
}

std::string dos_truename(const char* name) {
    struct stat info {};
    if (stat(name, &info) == 0 || (errno != ENOENT && errno != ENOTDIR)) return name;
    return resolve_case_blind(name).value_or(name);
}

long dos_read_block(DosFile* file, char* buffer, size_t bytes) {
    if (file->at_end) return 0;
    if (file->may_block) file->show_screen_while_waiting();
    ssize_t got;
    do {
        got = read(file->fd, buffer, bytes);
    } while (got < 0 && errno == EINTR);
    if (got < 0) file->read_error = errno;
    busy_screen_show_if_due();
    if (got <= 0) file->at_end = true;
    return static_cast<long>(got);
}

int dos_file_descriptor(const DosFile* file) {
    return file->fd;
}

int dos_ferror(DosFile* file) {
    return file->read_error;
}

void dos_fclose(DosFile* file) {
    if (file == nullptr) return;
    close(file->fd);
    delete file;
}
