// A stream past the bound of the far heap's share goes on in a spill file
// (the modern presentation): a compressed file or a pipe of many MiB read
// whole with the far heap holding its lines alone, the text in a file of
// TMPDIR without a name; and a file system that fills up ends the reading
// with DISK FULL, the whole lines that came kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "platform/pc/platform.h"
#include "platform/system/helper_thread.h"
#include "platform/system/spill_file.h"
#include "tests/support/compressed_text.h"
#include "tests/support/scratch_dir.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/document/stream_document.h"

namespace {

// Three times the bound: "line 1" ... in 13 bytes a line or so.
constexpr int kLines = static_cast<int>(3 * kSpilledPastBytes / 13);

class SpilledStream : public Modern<ProgramTest> {
  protected:
    PcConfig config() const override {
        PcConfig spilling;
        spilling.environment["TMPDIR"] = spill_dir.path();
        return spilling;
    }
    void TearDown() override {
        spill_file_fail_writes_past(0, 0);
        Modern<ProgramTest>::TearDown();
    }

    // The command loop waits for the stream's news until it has been read
    // (noting whether its text lay in TMPDIR meanwhile), then ESC.
    void read_to_the_end() {
        host.before_key = [this](int) {
            spilled = spilled || spill_file_in_dir();
            if (stream_being_read()) {
                host.push_wait_for_event();
            } else {
                host.push_key(bios_keys::esc);
            }
        };
    }

    // An open file of the process in TMPDIR without a name.
    bool spill_file_in_dir() const {
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::string target = std::filesystem::read_symlink(fd.path(), error);
            if (!error && target.rfind(spill_dir.path() + "/", 0) == 0 &&
                target.find("(deleted)") != std::string::npos)
                return true;
        }
        return false;
    }

    // Far-heap bytes the document holds.
    static uint64_t heap_used() { return PcConfig{}.heap_budget_bytes - far_free_bytes(); }

    ScratchDir spill_dir;
    bool spilled = false;
};

}  // namespace

TEST_F(SpilledStream, CompressedFileGoesOnInAFileWithoutANameAndOnlyItsLinesInMemory) {
    const std::string text = numbered_lines(kLines);
    const std::string path = write_file("big.log.gz", gzip_of(text));
    read_to_the_end();

    EXPECT_EQ(run_korvane({path}), 0);

    EXPECT_TRUE(spilled) << "its text lay in TMPDIR";
    EXPECT_TRUE(std::filesystem::is_empty(spill_dir.path()));
    EXPECT_EQ(document.line_total, static_cast<uint64_t>(kLines));
    EXPECT_EQ(line_view(line_by_number(kLines)), "line " + std::to_string(kLines));
    EXPECT_LT(heap_used(), text.size() / 4) << "the text is not on the far heap";
    free_document();
    EXPECT_FALSE(spill_file_in_dir()) << "the file goes with the document";
}

TEST_F(SpilledStream, PipeGoesOnInAFilePastTheBound) {
    const std::string text = numbered_lines(kLines);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // A helper blocks SIGPIPE: a reader gone early ends its write with EPIPE.
    std::thread writer = start_helper_thread([&] {
        for (size_t at = 0; at < text.size();) {
            const ssize_t written = write(ends[1], text.data() + at, text.size() - at);
            if (written <= 0) break;
            at += static_cast<size_t>(written);
        }
        close(ends[1]);
    });
    read_to_the_end();

    EXPECT_EQ(run_korvane({"/dev/fd/" + std::to_string(ends[0])}), 0);
    close(ends[0]);
    writer.join();

    EXPECT_TRUE(spilled);
    EXPECT_EQ(document.line_total, static_cast<uint64_t>(kLines));
    EXPECT_LT(heap_used(), text.size() / 4);
}

TEST_F(SpilledStream, AFullFileSystemEndsTheReadingWithTheWholeLinesThatCame) {
    const std::string path = write_file("big.log.gz", gzip_of(numbered_lines(kLines)));
    spill_file_fail_writes_past(kSpilledPastBytes + (kSpilledPastBytes / 2), ENOSPC);
    read_to_the_end();
    std::string status;
    host.before_key = [this, &status, wait = host.before_key](int key) {
        status = row_text(0);
        wait(key);
    };

    EXPECT_EQ(run_korvane({path}), 0);

    EXPECT_NE(status.find("DISK FULL"), std::string::npos) << status;
    EXPECT_NE(status.find("#REC="), std::string::npos) << "no more lines will come";
    EXPECT_GT(document.line_total, kSpilledPastBytes / 13);
    EXPECT_LT(document.line_total, static_cast<uint64_t>(kLines));
    EXPECT_EQ(line_view(document.last_line), "line " + std::to_string(document.line_total));
}
