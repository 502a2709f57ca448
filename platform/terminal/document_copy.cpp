// The documents copied in blocks from descriptor to standard output; for a
// terminal through the decompressor that their first bytes ask for and the
// filter of what a terminal may be given.
#include "platform/terminal/document_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/pc/dos_names.h"
#include "platform/pc/platform.h"
#include "platform/system/decompressors.h"
#include "platform/terminal/standard_streams.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_text.h"

namespace {

// One buffer of 1 MiB serves all the documents in a run. A regular file of 2.5 MiB usually takes
// four reads: 1 MiB, 1 MiB, 0.5 MiB, and the 0 that marks its end.
constexpr size_t kBlockBytes = 1 << 20;

// Opening a directory for reading can succeed, so the type is checked on the open descriptor.
// errno is set after close, which could overwrite it.
int open_as_given(const std::string& name) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

void report(const std::string& what, int error) {
    write_printable(STDERR_FILENO, "korvane: " + what + ": " + std::strerror(error) + "\n");
}

// unreadable concerns one document and lets the next be tried; unwritable concerns the shared
// output and ends the run.
enum class CopyResult { copied, unreadable, unwritable };

// Where the blocks of one document go: exactly, or for a terminal.
class CopySink {
  public:
    explicit CopySink(CopyForm form) : form_(form), filter_(locale_is_utf8()) {}

    CopyResult take(const char* bytes, size_t count) {
        if (form_ == CopyForm::exact)
            return write_to_standard_output({bytes, count}) ? CopyResult::copied
                                                            : CopyResult::unwritable;
        // Only the first block is examined, since a compression signature stands at the start;
        // matching bytes later are plain data.
        if (first_block_) {
            first_block_ = false;
            const auto* first = reinterpret_cast<const unsigned char*>(bytes);
            const Compression compression = compression_of(first, count);
            if (compression != Compression::none) decompressor_ = make_decompressor(compression);
        }
        if (!decompressor_) return show(bytes, count);
        return decompressed(decompressor_->feed(bytes, count, show_output()));
    }

    // Needed only at the end of input. An empty document never reaches take, so it has no
    // decompressor and counts as copied.
    CopyResult finish() {
        if (!decompressor_) return CopyResult::copied;
        return decompressed(decompressor_->finish(show_output()));
    }

    // Why the compressed data could not be read.
    const std::string& damage() const { return decompressor_->error(); }

  private:
    // The filter is a member, so one filter sees the whole document in order, across block
    // boundaries.
    CopyResult show(const char* bytes, size_t count) {
        std::string out;
        filter_.feed({bytes, count}, out);
        return write_to_standard_output(out) ? CopyResult::copied : CopyResult::unwritable;
    }

    // The callback holds this, so the sink must outlive each call that uses it. A failure stays in
    // shown_, where decompressed finds it.
    Decompressor::Output show_output() {
        // Once the output fails, nothing more is decompressed.
        return [this](const char* text, size_t size) {
            if (shown_ == CopyResult::copied) shown_ = show(text, size);
            return shown_ == CopyResult::copied;
        };
    }

    // The write failure is tested first: a decompressor stopped by the callback may also return
    // false, and the document would be blamed for a broken output.
    CopyResult decompressed(bool whole) {
        if (shown_ != CopyResult::copied) return shown_;
        return whole ? CopyResult::copied : CopyResult::unreadable;
    }

    CopyForm form_;
    TerminalTextFilter filter_;
    bool first_block_ = true;
    std::unique_ptr<Decompressor> decompressor_;
    CopyResult shown_ = CopyResult::copied;
};

// A new sink for each document starts detection and filtering afresh. The descriptor stays the
// caller's to close.
CopyResult copy_one(const std::string& name, int fd, CopyForm form, std::vector<char>& block) {
    CopySink sink(form);
    CopyResult result = CopyResult::copied;
    while (result == CopyResult::copied) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // This returns at once, so the report after the loop covers damaged compressed data
            // alone. There a decompressor exists, as damage() requires.
            report("cannot read " + name, errno);
            return CopyResult::unreadable;
        }
        if (got == 0) {
            result = sink.finish();
            break;
        }
        result = sink.take(block.data(), static_cast<size_t>(got));
    }
    if (result == CopyResult::unreadable)
        write_printable(STDERR_FILENO,
                        "korvane: cannot read " + name + ": " + sink.damage() + "\n");
    return result;
}

}  // namespace

bool standard_output_is_terminal() {
    return isatty(STDOUT_FILENO) != 0;
}

std::optional<std::string> document_path(const std::string& name) {
    struct stat info {};
    // Other failures, such as EACCES, keep the name as given, so that opening it yields the real
    // reason.
    if (stat(name.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR)) return name;
    const int error = errno;
    std::optional<std::string> found = resolve_case_blind(name);
    // The search may change errno, so the reason from stat is put back.
    if (!found) errno = error;
    return found;
}

int open_document(const std::string& name) {
    const std::optional<std::string> path = document_path(name);
    return path ? open_as_given(*path) : -1;
}

void report_unopenable(const std::string& name, int error) {
    report("cannot open " + name, error);
}

std::vector<std::string> openable_documents(const std::vector<std::string>& names,
                                            bool& any_failed) {
    std::vector<std::string> openable;
    // Reset here, so the caller's earlier value does not count. The names kept stay in their
    // order, duplicates included.
    any_failed = false;
    for (const std::string& name : names) {
        if (const int error = dos_open_error(name.c_str()); error != 0) {
            report_unopenable(name, error);
            any_failed = true;
        } else {
            openable.push_back(name);
        }
    }
    return openable;
}

int copy_documents_to_standard_output(const std::vector<std::string>& names, CopyForm form) {
    std::vector<char> block(kBlockBytes);
    int status = 0;
    for (const std::string& name : names) {
        const int fd = open_document(name);
        if (fd < 0) {
            report_unopenable(name, errno);
            status = 1;
            continue;
        }
        const CopyResult result = copy_one(name, fd, form, block);
        // Saved before close, which may change errno.
        const int error = errno;
        close(fd);
        if (result == CopyResult::copied) continue;
        status = 1;
        // An unreadable document was already reported by copy_one, so it only sets the status.
        if (result == CopyResult::unwritable) {
            report("write error", error);
            break;
        }
    }
    return status;
}

// write may take part of the text: if it takes 4 of 10 bytes, the next call starts at byte 4 with
// 6 left. A return of 0 counts as failure, which prevents an endless loop. Empty text succeeds
// without a write.
bool write_to_standard_output(std::string_view text) {
    const char* bytes = text.data();
    size_t count = text.size();
    while (count > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}
