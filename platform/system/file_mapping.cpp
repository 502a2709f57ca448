// Documents mapped read-only. Each mapping is one range of address space:
// the file from offset 0 over its size and far beyond, so that the bytes it
// gains later need no new mapping. Reading a page that the file no longer
// has would raise SIGBUS; the handler here maps zeros over the lost range
// instead (from the page of the fault to the end of the range) and lets
// the read go on, and a later look at the grown file maps it there again.
//
// The handler finds its ranges in a fixed table of plain words, which it
// only reads; a fault outside every range goes to the handler from before.
// A slot is live only once its range is whole, and stops being live before
// it is cleared, so that no fault can match a range being filled or freed.
//
// A process that ends with a big file mapped, or a big far heap, would
// spend tens of milliseconds (a second for some GiB) unmapping it page by
// page, and the shell waits for that. At
// exit a keeper task that shares the address space takes it over: it waits
// for the process to end and then drops the address space itself.
#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/pc/dos_names.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/pc/text_file.h"
#include "platform/system/file_mapping.h"

namespace {

// Address space past the file's end, for what it gains while it is shown.
constexpr uint64_t kGrowthReach = uint64_t{64} << 30;
constexpr int kMappingSlots = 8;

// The file systems whose files are the kernel's own: their sizes are not
// their contents, and some of them map device memory.
constexpr int64_t kKernelFileSystems[] = {
    PROC_SUPER_MAGIC,          SYSFS_MAGIC,      DEBUGFS_MAGIC, TRACEFS_MAGIC,  CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC,       SECURITYFS_MAGIC, BPF_FS_MAGIC,  PSTOREFS_MAGIC, EFIVARFS_MAGIC,
    0x62656570 /* configfs */,
};

struct MappedRange {
    std::atomic<bool> live{false};    // start and end hold a mapping's range
    std::atomic<uintptr_t> start{0};  // 0: a free slot
    std::atomic<uintptr_t> end{0};
    // Where zeros stand in for the file, up to end; end when nowhere.
    std::atomic<uintptr_t> zeros_from{0};
};

// A mapping of a file this big makes the end of the process slow.
constexpr uint64_t kSlowToUnmapBytes = uint64_t{64} << 20;
constexpr size_t kKeeperStackBytes = 64 * 1024;

MappedRange mapped_ranges[kMappingSlots];
struct sigaction bus_error_before {};
bool bus_error_handled = false;
uint64_t mapped_file_bytes;
bool keeper_at_exit = false;

uintptr_t page_bytes() {
    static const auto bytes = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

uintptr_t page_down(uintptr_t at) {
    return at & ~(page_bytes() - 1);
}

uintptr_t page_up(uintptr_t at) {
    return page_down(at + page_bytes() - 1);
}

// Zeros over [from, range end), read-only, in place of the file.
bool map_zeros(MappedRange& range, uintptr_t from) {
    const uintptr_t end = range.end.load();
    if (from >= end) return true;
    void* at = mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return false;
    range.zeros_from.store(std::min(range.zeros_from.load(), from));
    return true;
}

void pass_to_handler_before(int signal_number, siginfo_t* info, void* context) {
    if ((bus_error_before.sa_flags & SA_SIGINFO) != 0) {
        bus_error_before.sa_sigaction(signal_number, info, context);
    } else if (bus_error_before.sa_handler != SIG_DFL && bus_error_before.sa_handler != SIG_IGN) {
        bus_error_before.sa_handler(signal_number);
    } else {
        // Back to the default action: the read runs again and ends the process.
        signal(signal_number, SIG_DFL);
    }
}

bool holds(const MappedRange& range, uintptr_t at) {
    return range.live.load() && at >= range.start.load() && at < range.end.load();
}

void on_bus_error(int signal_number, siginfo_t* info, void* context) {
    const int saved_errno = errno;
    const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (MappedRange& range : mapped_ranges) {
        if (holds(range, at) && map_zeros(range, page_down(at))) {
            errno = saved_errno;
            return;
        }
    }
    errno = saved_errno;
    pass_to_handler_before(signal_number, info, context);
}

void handle_bus_errors() {
    if (bus_error_handled) return;
    bus_error_handled = true;
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGBUS, &action, &bus_error_before);
}

// The keeper: no descriptor but the read end of a pipe whose write end
// only the process holds; when that read ends, the process has ended.
// Plain system calls only: it shares the process's memory, not its state.
__attribute__((no_sanitize("address", "undefined"))) int keep_address_space(void* read_end) {
    const auto fd = static_cast<unsigned>(reinterpret_cast<uintptr_t>(read_end));
    if (fd > 0) syscall(SYS_close_range, 0u, fd - 1, 0u);
    syscall(SYS_close_range, fd + 1, ~0u, 0u);
    syscall(SYS_prctl, PR_SET_NAME, "korvane-exit", 0, 0, 0);
    char byte;
    while (syscall(SYS_read, fd, &byte, 1) > 0) {
    }
    syscall(SYS_exit, 0);
    return 0;
}

void hand_address_space_to_keeper() {
    if (mapped_file_bytes + far_heap_used_bytes() < kSlowToUnmapBytes) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    void* stack = mmap(nullptr, kKeeperStackBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack != MAP_FAILED) {
        clone(keep_address_space, static_cast<char*>(stack) + kKeeperStackBytes, CLONE_VM | SIGCHLD,
              reinterpret_cast<void*>(static_cast<uintptr_t>(ends[0])));
    }
    // The write end stays open until the process ends.
    close(ends[0]);
}

bool on_kernel_file_system(int fd) {
    struct statfs system {};
    if (fstatfs(fd, &system) != 0) return true;
    return std::find(std::begin(kKernelFileSystems), std::end(kKernelFileSystems),
                     static_cast<int64_t>(system.f_type)) != std::end(kKernelFileSystems);
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The name by which the file can be looked up again: as given, else as the
// case-blind lookup found it.
std::string name_of(const char* name, const struct stat& file) {
    struct stat named {};
    if (stat(name, &named) == 0 && same_file(named, file)) return name;
    if (std::optional<std::string> found = resolve_case_blind(name)) return *found;
    return name;
}

MappedRange* free_range() {
    for (MappedRange& range : mapped_ranges) {
        if (range.start.load() == 0) return &range;
    }
    return nullptr;
}

}  // namespace

struct MappedFile {
    int fd;
    std::string name;
    struct stat seen;  // the file as it was last looked at
    MappedRange* range;
    const char* bytes;
    uint64_t reach;
    uint64_t mapped_size;  // the size when it was mapped
    // The file's first bytes and those before its end as last looked at: a
    // file that only grew still has them, one written over from its start
    // (and longer now) does not.
    std::string head;
    std::string tail;
    bool written_over = false;  // by any look since it was mapped
};

namespace {

constexpr uint64_t kWitnessBytes = 4096;

void note_witnesses(MappedFile& mapping) {
    const auto size = static_cast<uint64_t>(mapping.seen.st_size);
    const uint64_t kept = std::min(size, kWitnessBytes);
    mapping.head.assign(mapping.bytes, kept);
    mapping.tail.assign(mapping.bytes + size - kept, kept);
}

bool witnesses_stand(const MappedFile& mapping) {
    const auto size = static_cast<uint64_t>(mapping.seen.st_size);
    return mapping.head.compare(0, mapping.head.size(), mapping.bytes, mapping.head.size()) == 0 &&
           mapping.tail.compare(0, mapping.tail.size(), mapping.bytes + size - mapping.tail.size(),
                                mapping.tail.size()) == 0;
}

}  // namespace

MappedFile* map_file(DosFile* file, const char* name) {
    const int fd = dos_file_descriptor(file);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return nullptr;
    if (on_kernel_file_system(fd)) return nullptr;
    MappedRange* range = free_range();
    if (!range) return nullptr;
    const uint64_t reach = page_up(static_cast<uint64_t>(info.st_size)) + kGrowthReach;
    void* at = mmap(nullptr, reach, PROT_READ, MAP_SHARED | MAP_NORESERVE, fd, 0);
    if (at == MAP_FAILED) return nullptr;
    const int own_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own_fd < 0) {
        munmap(at, reach);
        return nullptr;
    }
    handle_bus_errors();
    keep_address_space_at_exit();
    count_mapped_bytes(info.st_size);
    const auto start = reinterpret_cast<uintptr_t>(at);
    range->start.store(start);
    range->end.store(start + reach);
    range->zeros_from.store(start + reach);
    range->live.store(true);
    auto* mapping = new MappedFile{own_fd,
                                   name_of(name, info),
                                   info,
                                   range,
                                   static_cast<const char*>(at),
                                   reach,
                                   static_cast<uint64_t>(info.st_size),
                                   {},
                                   {},
                                   false};
    note_witnesses(*mapping);
    return mapping;
}

void keep_address_space_at_exit() {
    if (!keeper_at_exit) keeper_at_exit = std::atexit(hand_address_space_to_keeper) == 0;
}

void count_mapped_bytes(int64_t change) {
    mapped_file_bytes += static_cast<uint64_t>(change);
}

bool file_is_regular(DosFile* file) {
    struct stat info {};
    return fstat(dos_file_descriptor(file), &info) == 0 && S_ISREG(info.st_mode);
}

bool names_regular_file(const char* name) {
    struct stat info {};
    if (stat(name, &info) != 0) {
        const std::optional<std::string> found = resolve_case_blind(name);
        if (!found || stat(found->c_str(), &info) != 0) return false;
    }
    return S_ISREG(info.st_mode);
}

const char* mapping_bytes(const MappedFile* mapping) {
    return mapping->bytes;
}

uint64_t mapping_size(const MappedFile* mapping) {
    return static_cast<uint64_t>(mapping->seen.st_size);
}

uint64_t mapping_reach(const MappedFile* mapping) {
    return mapping->reach;
}

FileChange mapping_refresh(MappedFile* mapping) {
    struct stat now {};
    if (fstat(mapping->fd, &now) != 0) return FileChange::none;
    const uint64_t before = mapping_size(mapping);
    const auto size = std::min(static_cast<uint64_t>(now.st_size), mapping->reach);
    now.st_size = static_cast<off_t>(size);
    const bool rewritten = !same_time(now.st_mtim, mapping->seen.st_mtim);
    // Looked at while the bytes from before are still in the file.
    const bool written_over = rewritten && size >= before && !witnesses_stand(*mapping);
    mapping->written_over = mapping->written_over || written_over;
    mapping->seen = now;
    MappedRange& range = *mapping->range;
    const uintptr_t start = range.start.load();
    if (size < before) {
        // Zeros from the first page wholly lost, before anything reads there.
        map_zeros(range, page_up(start + size));
    } else if (const uintptr_t zeros = range.zeros_from.load(); zeros < start + page_up(size)) {
        // The file has the range again that read as zeros: map it back.
        const uintptr_t offset = zeros - start;
        void* at =
            mmap(reinterpret_cast<void*>(zeros), range.end.load() - zeros, PROT_READ,
                 MAP_SHARED | MAP_NORESERVE | MAP_FIXED, mapping->fd, static_cast<off_t>(offset));
        if (at != MAP_FAILED) range.zeros_from.store(range.end.load());
    }
    note_witnesses(*mapping);
    struct stat named {};
    if (stat(mapping->name.c_str(), &named) != 0 || !same_file(named, now))
        return FileChange::replaced;
    if (size < before) return FileChange::cut_short;
    if (written_over) return FileChange::rewritten;
    if (size > before) return FileChange::grown;
    return rewritten ? FileChange::rewritten : FileChange::none;
}

bool mapping_written_over(const MappedFile* mapping) {
    return mapping->written_over;
}

void unmap_file(MappedFile* mapping) {
    if (!mapping) return;
    count_mapped_bytes(-static_cast<int64_t>(mapping->mapped_size));
    MappedRange& range = *mapping->range;
    range.live.store(false);
    munmap(const_cast<char*>(mapping->bytes), mapping->reach);
    range.end.store(0);
    range.start.store(0);
    close(mapping->fd);
    delete mapping;
}
