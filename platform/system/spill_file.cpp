// The mapping is address space only (PROT_READ, MAP_NORESERVE): the pages
// the file has are the page cache's, shared with the writes, and the pages
// past its end are never read. A file that outgrows the reach is mapped
// again at twice the reach.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/system/spill_file.h"

#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"

struct SpillFile {
    int fd;
    char* bytes;
    uint64_t reach;
    uint64_t size;
    uint64_t room;
};

namespace {

constexpr uint64_t kFirstReach = uint64_t{64} << 30;

uint64_t failing_past = UINT64_MAX;
int failing_error = 0;

std::string temporary_directory() {
    const char* tmpdir = dos_getenv("TMPDIR");
    return tmpdir && *tmpdir ? tmpdir : "/tmp";
}

// An open file without a name in the directory, or -1.
int open_unnamed(const std::string& directory) {
    const int fd = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    // A file system without O_TMPFILE: a name of its own, removed at once.
    std::string name = directory + "/korvane-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) unlink(name.c_str());
    return named;
}

// Half the room its file system has free for the user: a stream that never
// ends stops there, and the machine keeps the other half.
uint64_t room_for(int fd) {
    struct statvfs system {};
    if (fstatvfs(fd, &system) != 0) return UINT64_MAX;
    return uint64_t{system.f_bavail} * system.f_frsize / 2;
}

char* map_reach(int fd, uint64_t reach) {
    void* at = mmap(nullptr, reach, PROT_READ, MAP_SHARED | MAP_NORESERVE, fd, 0);
    return at == MAP_FAILED ? nullptr : static_cast<char*>(at);
}

bool reach_for(SpillFile& file, uint64_t size) {
    if (size <= file.reach) return true;
    uint64_t reach = file.reach;
    while (reach < size)
        reach *= 2;
    void* moved = mremap(file.bytes, file.reach, reach, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) return false;
    file.bytes = static_cast<char*>(moved);
    file.reach = reach;
    return true;
}

bool write_all(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        // Nothing written is what a full file system gives after a short write.
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

SpillFile* spill_file_open() {
    const int fd = open_unnamed(temporary_directory());
    if (fd < 0) return nullptr;
    char* bytes = map_reach(fd, kFirstReach);
    if (!bytes) {
        const int error = errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    // Its pages are the page cache's, but a big mapping is slow to drop.
    keep_address_space_at_exit();
    return new SpillFile{fd, bytes, kFirstReach, 0, room_for(fd)};
}

const char* spill_file_bytes(const SpillFile* file) {
    return file->bytes;
}

uint64_t spill_file_size(const SpillFile* file) {
    return file->size;
}

uint64_t spill_file_room(const SpillFile* file) {
    return file->room;
}

bool spill_file_append(SpillFile* file, const char* bytes, size_t count) {
    const uint64_t size = file->size + count;
    if (size > failing_past) {
        errno = failing_error;
        return false;
    }
    if (size > file->room) {
        errno = ENOSPC;
        return false;
    }
    if (!reach_for(*file, size)) return false;
    if (!write_all(file->fd, bytes, count)) {
        const int error = errno;
        spill_file_cut(file, file->size);
        errno = error;
        return false;
    }
    count_mapped_bytes(static_cast<int64_t>(count));
    file->size = size;
    return true;
}

void spill_file_cut(SpillFile* file, uint64_t size) {
    if (ftruncate(file->fd, static_cast<off_t>(size)) == 0 &&
        lseek(file->fd, static_cast<off_t>(size), SEEK_SET) >= 0) {
        count_mapped_bytes(static_cast<int64_t>(size) - static_cast<int64_t>(file->size));
        file->size = size;
    }
}

void spill_file_close(SpillFile* file) {
    if (!file) return;
    count_mapped_bytes(-static_cast<int64_t>(file->size));
    munmap(file->bytes, file->reach);
    close(file->fd);
    delete file;
}

void spill_file_fail_writes_past(uint64_t size, int error) {
    failing_past = error == 0 ? UINT64_MAX : size;
    failing_error = error;
}
