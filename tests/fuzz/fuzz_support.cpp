// The fuzz targets' shared pieces: the input reader, the scratch directory,
// the viewer's start and end around one run, and the failure report.
#include "tests/fuzz/fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pc/host.h"
#include "platform/pc/pc_lifecycle.h"
#include "viewer/document/line_store.h"
#include "viewer/main.h"
#include "viewer/presentation/presentation.h"

// Takes one byte off the front of rest_. The other readers come down to this or to bytes(), so the
// order of calls in a target fixes what each input byte means.
uint8_t FuzzInput::byte() {
    if (rest_.empty()) return 0;
    auto value = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return value;
}

uint16_t FuzzInput::u16() {
    // The low byte is read in a statement of its own because the operands of | have no fixed
    // order: 34 12 gives 0x1234, and a lone 34 gives 0x0034.
    const uint16_t low = byte();
    return static_cast<uint16_t>(low | byte() << 8);
}

uint32_t FuzzInput::u32() {
    const uint32_t low = u16();
    // Widened before the shift, since a uint16_t would become an int and a high half from 0x8000
    // up would not fit.
    return low | uint32_t{u16()} << 16;
}

std::string_view FuzzInput::bytes(size_t count) {
    // substr cuts count to what is left. The view points into the fuzzer's buffer and copies
    // nothing.
    std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
}

std::string_view FuzzInput::counted_text(size_t max_length) {
    // The remainder keeps the length in 0 to max_length: with a maximum of 96, a length byte of
    // 200 gives 200 % 97 = 6.
    return bytes(byte() % (max_length + 1));
}

std::string_view FuzzInput::rest() {
    return bytes(rest_.size());
}

namespace {

class ScratchDirectory {
  public:
    ScratchDirectory() {
        // A writable array, because mkdtemp puts the name it chose over the Xs.
        char pattern[] = "/tmp/korvane-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) fuzz_fail("a scratch directory can be made");
        path_ = pattern;
    }
    ~ScratchDirectory() {
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The directory that an InScratchDirectory left, open while it lives.
int left_directory = -1;

// Does nothing when no directory is held, so fuzz_fail can call it at any time.
void return_to_left_directory() {
    if (left_directory < 0) return;
    if (fchdir(left_directory) != 0) std::perror("fuzz: back to the directory before the run");
    close(left_directory);
    left_directory = -1;
}

}  // namespace

const std::string& fuzz_scratch_dir() {
    static const ScratchDirectory directory;
    return directory.path();
}

InScratchDirectory::InScratchDirectory() {
    // There is one slot for the directory left, so these objects must not be nested.
    left_directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (left_directory < 0 || chdir(fuzz_scratch_dir().c_str()) != 0)
        fuzz_fail("the scratch directory can be entered and left again");
}

InScratchDirectory::~InScratchDirectory() {
    return_to_left_directory();
}

std::string write_scratch_file(const std::string& name, std::string_view content) {
    const std::string path = fuzz_scratch_dir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) fuzz_fail("a scratch file can be written", path);
    return path;
}

std::string read_whole_file(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

int open_descriptor_count() {
    DIR* directory = opendir("/proc/self/fd");
    if (directory == nullptr) return -1;
    int count = 0;
    // The count includes "." and ".." and the descriptor opendir itself holds, so only the
    // difference between two calls means something.
    while (readdir(directory) != nullptr)
        ++count;
    closedir(directory);
    return count;
}

void reset_for_run(ScriptedHost& host, const PcConfig& config) {
    viewer_reset(config);
    install_host(&host);
    // Set anew for each run; a target that wants another presentation assigns it after this call.
    presentation = kClassicPresentation;
}

void start_for_run(ScriptedHost& host, const PcConfig& config) {
    reset_for_run(host, config);
    viewer_start();
}

// config must be the one the run started with, as its heap budget is the figure compared.
void finish_run(const PcConfig& config) {
    free_document();
    printer_end_job();
    install_host(nullptr);
    fuzz_check(far_coreleft() == config.heap_budget_bytes && far_heap_used_bytes() == 0,
               "the released document gives the far heap back whole",
               std::to_string(far_heap_used_bytes()) + " bytes still in use");
}

std::string printable(std::string_view bytes) {
    std::string text = "\"";
    for (char ch : bytes) {
        // Unsigned, so that a byte such as 0xE9 prints as \xe9 and not as a sign-extended int.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F && ch != '"' && ch != '\\') {
            text.push_back(ch);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            text += escape;
        }
    }
    return text + "\"";
}

void fuzz_fail(const std::string& property, const std::string& details) {
    // The fuzzer writes the input where it was told to, from where it started.
    return_to_left_directory();
    std::fprintf(stderr, "\nBROKEN: %s\n%s\n", property.c_str(), details.c_str());
    std::fflush(stderr);
    // abort runs no destructors, which is why the directory is restored by hand above.
    std::abort();
}

void fuzz_check(bool holds, const std::string& property, const std::string& details) {
    if (!holds) fuzz_fail(property, details);
}
