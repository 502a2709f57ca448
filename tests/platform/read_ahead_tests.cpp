// Streams read ahead beside the program: a file's bytes as they are, or
// the text of a gzip, xz, zstd or bzip2 file (one stream or several one
// after another), damaged and cut-short data told as errors, a pipe's
// bytes announced by the input event, and a stop that never waits for a
// writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/platform.h"
#include "platform/system/host_events.h"
#include "platform/system/read_ahead.h"
#include "tests/support/compressed_text.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// A text of many lines, so that the compressed forms are many blocks.
std::string long_text() {
    std::string text;
    // The multiplication scatters the numbers, so that neighbouring lines differ: n = 13 gives
    // 102947 % 100003 = 2944. The largest product, 59999 * 7919, still fits a 32-bit int.
    for (int n = 0; n < 60000; ++n)
        text += "line " + std::to_string(n * 7919 % 100003) + " of the document\n";
    return text;
}

struct Everything {
    std::string bytes;
    std::string error;  // empty when it ended well
};

// Everything the reader gives until the end.
Everything read_all(ReadAheadStream* reader) {
    Everything all;
    std::vector<char> buffer(70000);
    for (;;) {
        const ReadAheadBytes got = take_read_ahead(reader, buffer.data(), buffer.size(), 5000);
        all.bytes.append(buffer.data(), got.count);
        if (got.ended) {
            if (got.error) all.error = got.error;
            break;
        }
    }
    stop_read_ahead(reader);
    return all;
}

// The first host event posted within a few seconds.
std::optional<HostEvent> next_event_within_seconds() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::optional<HostEvent> event;
    // An event is looked for before the clock, so at least one attempt is made. Whichever event
    // comes first is taken from the host, and after five seconds without one the result is empty.
    while (!(event = host_event_take()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return event;
}

class ReadAhead : public PcTest {
  protected:
    Everything read_file(const std::string& content, bool decompress) {
        const std::string path = dir.write("document", content);
        DosFile* file = dos_fopen_text(path.c_str());
        ReadAheadStream* reader = start_read_ahead(file, decompress);
        EXPECT_NE(reader, nullptr);
        return read_all(reader);
    }

    ScratchDir dir;
};

using Compressor = std::string (*)(const std::string&);

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct Format {
    const char* name;
    Compressor compress;
};

// ReadAhead already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class CompressedFile : public ReadAhead, public testing::WithParamInterface<Format> {};

}  // namespace

TEST_P(CompressedFile, GivesTheTextItHolds) {
    const std::string text = long_text();
    const std::string compressed = GetParam().compress(text);
    // Makes sure that the compressor did its work, so that equal text below means it was really
    // decompressed.
    ASSERT_LT(compressed.size(), text.size() / 2);

    const Everything one = read_file(compressed, true);
    EXPECT_EQ(one.error, "");
    EXPECT_EQ(one.bytes, text);

    const Everything two = read_file(compressed + GetParam().compress("and more\n"), true);
    EXPECT_EQ(two.error, "");
    EXPECT_EQ(two.bytes, text + "and more\n") << "streams one after another";

    EXPECT_EQ(read_file(compressed, false).bytes, compressed) << "unless told to decompress";
}

TEST_P(CompressedFile, DamagedOrCutShortDataIsAnError) {
    const std::string compressed = GetParam().compress(long_text());
    std::string damaged = compressed;
    // Forty bytes are changed, all past the formats' magic numbers, so the file is still
    // recognised and the fault is found while decompressing. XOR with a value other than zero
    // changes each byte it touches.
    for (size_t at = 20; at < 60; ++at)
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    EXPECT_NE(read_file(damaged, true).error, "");

    // Half a stream is sound as far as it goes, so the error must come from the missing end, and
    // its exact words are checked.
    EXPECT_EQ(read_file(compressed.substr(0, compressed.size() / 2), true).error,
              "the compressed data ends too soon");
}

INSTANTIATE_TEST_SUITE_P(Formats, CompressedFile,
                         testing::Values(Format{"gzip", gzip_of}, Format{"xz", xz_of},
                                         Format{"zstd", zstd_of}, Format{"bzip2", bzip2_of}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadAhead, GzipPaddedWithZerosEndsWithItsLastMember) {
    // The zeros are padding: they must be neither given as text nor taken for a damaged next
    // member.
    const Everything all = read_file(gzip_of("text\n") + std::string(512, '\0'), true);
    EXPECT_EQ(all.error, "");
    EXPECT_EQ(all.bytes, "text\n");
}

TEST_F(ReadAhead, PlainFileAndShortFilesComeAsTheyAre) {
    // Most of these begin like a compressed file but are too short to be one, and in "BZh0" the
    // digit is outside bzip2's 1 to 9. The 0xFD literal is split because the 7 after it would be
    // read as part of the hex escape.
    for (const std::string content : {"", "a", "BZ", "BZh", "BZh0", "\x1F",
                                      "\xFD"
                                      "7z",
                                      "plain text\n"})
        EXPECT_EQ(read_file(content, true).bytes, content);
}

namespace {

// A skippable frame first, as pzstd writes: its kind 50h to 5Fh, its size,
// its bytes; then the frames of the text.
std::string zstd_with_a_skippable_frame(const std::string& text) {
    return std::string(
               "\x5E\x2A\x4D\x18\x04\x00\x00\x00"
               "skip",
               12) +
           zstd_of(text);
}

}  // namespace

TEST_F(ReadAhead, ZstdThatStartsWithASkippableFrameGivesItsText) {
    const Everything all = read_file(zstd_with_a_skippable_frame("inside\n"), true);
    EXPECT_EQ(all.error, "");
    EXPECT_EQ(all.bytes, "inside\n");
}

// A text that only starts as a compressed file does is shown as text: the
// bytes after its magic are no compressed header.
TEST_F(ReadAhead, TextThatStartsWithAMagicNumberComesAsItIs) {
    for (const std::string content :
         {"BZh9 is how a bzip2 file starts\n", "\x1F\x8B is how a gzip file starts\n",
          "\x28\xB5\x2F\xFD is how a zstd file starts\n"})
        EXPECT_EQ(read_file(content, true).bytes, content);
}

namespace {

// The threads of this process now.
size_t threads_running() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                             std::filesystem::directory_iterator()));
}

}  // namespace

// The thread is joined at the stop, even while a decompressor has a great
// deal more to give (64 MiB of newlines in a few KiB) and the queue is full.
TEST_F(ReadAhead, StopEndsTheThreadWhateverItIsDoing) {
    const std::string path = dir.write("bomb.gz", gzip_of(std::string(64 << 20, '\n')));
    ReadAheadStream* reader = start_read_ahead(dos_fopen_text(path.c_str()), true);
    ASSERT_NE(reader, nullptr);
    char buffer[1024];
    EXPECT_GT(take_read_ahead(reader, buffer, sizeof buffer, 5000).count, 0u);
    const size_t running = threads_running();

    stop_read_ahead(reader);

    EXPECT_EQ(threads_running(), running - 1) << "the thread has ended";
    host_events_reset();
    EXPECT_EQ(host_event_take(), std::nullopt);
}

TEST_F(ReadAhead, CompressedRegularFilesAreTold) {
    const auto compressed = [&](const std::string& content) {
        DosFile* file = dos_fopen_text(dir.write("document", content).c_str());
        const bool answer = file_is_compressed(file);
        dos_fclose(file);
        return answer;
    };
    EXPECT_TRUE(compressed(gzip_of("x")));
    EXPECT_TRUE(compressed(xz_of("x")));
    EXPECT_TRUE(compressed(zstd_of("x")));
    EXPECT_TRUE(compressed(bzip2_of("x")));
    EXPECT_TRUE(compressed(zstd_with_a_skippable_frame("x")));
    EXPECT_FALSE(compressed("BZh text"));
    EXPECT_FALSE(compressed("BZh9 text that is long enough"));
    EXPECT_FALSE(compressed("plain\n"));
}

TEST_F(ReadAhead, PipeBytesComeWithTheInputEventAndAStopNeverWaitsForTheWriter) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    DosFile* file = dos_fopen_text(("/dev/fd/" + std::to_string(ends[0])).c_str());
    close(ends[0]);
    ReadAheadStream* reader = start_read_ahead(file, true);
    ASSERT_NE(reader, nullptr);
    char buffer[64];
    EXPECT_EQ(take_read_ahead(reader, buffer, sizeof buffer, 0).count, 0u);

    // Shorter than the longest magic, but the start of none: it comes at once.
    ASSERT_EQ(write(ends[1], "a\n", 2), 2);
    EXPECT_EQ(next_event_within_seconds(), HostEvent::input);
    ReadAheadBytes got = take_read_ahead(reader, buffer, sizeof buffer, 0);
    EXPECT_EQ(std::string(buffer, got.count), "a\n");
    EXPECT_FALSE(got.ended);

    ASSERT_EQ(write(ends[1], "second\n", 7), 7);
    got = take_read_ahead(reader, buffer, sizeof buffer, 5000);
    EXPECT_EQ(std::string(buffer, got.count), "second\n");
    EXPECT_EQ(host_event_take(), std::nullopt) << "the event of bytes taken is no news";

    const auto start = std::chrono::steady_clock::now();
    stop_read_ahead(reader);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    close(ends[1]);
}
