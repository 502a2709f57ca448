// What the fuzz targets share: a reader that takes the fuzzer's bytes as
// the values a target needs, a scratch directory for the files a target
// writes, the program's layers reset (and started) for every run, and the
// report of a broken property (which ends the run as a finding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/pc.h"
#include "tests/support/scripted_host.h"

// The fuzzer's bytes, taken from the front; past the end every value is 0
// and every text empty, so a target never reads beyond its input.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }
    size_t size() const { return rest_.size(); }
    uint8_t byte();
    uint16_t u16();
    uint32_t u32();
    // At most count bytes.
    std::string_view bytes(size_t count);
    // A text of at most max_length bytes, its length given by the next byte.
    std::string_view counted_text(size_t max_length);
    std::string_view rest();

  private:
    std::string_view rest_;
};

// A directory of this process's own, removed when the process ends.
const std::string& fuzz_scratch_dir();

// The scratch directory as the current one for one run. The directory
// before it comes back when the run ends (or fails), so that the paths the
// fuzzer was given, relative to where it started, keep their meaning.
class InScratchDirectory {
  public:
    InScratchDirectory();
    ~InScratchDirectory();
    InScratchDirectory(const InScratchDirectory&) = delete;
    InScratchDirectory& operator=(const InScratchDirectory&) = delete;
};
// Writes content to the scratch directory and returns the file's full path.
std::string write_scratch_file(const std::string& name, std::string_view content);
std::string read_whole_file(const std::string& path);
// Open file descriptors of this process, to tell a leak on a failure path.
int open_descriptor_count();

// Every layer reset (viewer_reset with config), host installed, in the
// classic presentation: the program as a process starts, before korvane_main.
void reset_for_run(ScriptedHost& host, const PcConfig& config);
// reset_for_run, then the viewer started as korvane_main starts it.
void start_for_run(ScriptedHost& host, const PcConfig& config);
// Releases the document and uninstalls the host; the far heap must then be
// back to its whole budget.
void finish_run(const PcConfig& config);

// A broken property: says which, with the details, and aborts (a finding).
[[noreturn]] void fuzz_fail(const std::string& property, const std::string& details = "");
// fuzz_fail unless holds.
void fuzz_check(bool holds, const std::string& property, const std::string& details = "");
// Bytes as a C string literal with escapes, for reports.
std::string printable(std::string_view bytes);
