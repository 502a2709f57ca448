// Documents mapped read-only: which files are mapped, what a look at the
// file again tells (grown, cut short, written, replaced), a range the file
// lost reading as zeros instead of faulting, and bytes it gained readable
// in place; and the far array that the records live in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/pc/pc_lifecycle.h"
#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Maps scratch files, changes them on disk behind the mapping, and checks what mapping_refresh
// reports and what the mapped bytes then read. A test maps through the fixture, alters the file by
// its path, refreshes and finally unmaps; pointers into the mapping are kept across refreshes. The
// later tests drive far arrays, which reserve room first and are charged to the heap budget only
// for the size they are resized to.
class FileMapping : public PcTest {
  protected:
    // The file opened and mapped; null when it is not mapped.
    MappedFile* map(const std::string& path) {
        DosFile* file = dos_fopen_text(path.c_str());
        if (!file) return nullptr;
        MappedFile* mapping = map_file(file, path.c_str());
        // The mapping does not need the open file, so it is closed whether or not map_file
        // succeeded. The caller owns the mapping and has to pass it to unmap_file.
        dos_fclose(file);
        return mapping;
    }

    void append(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the caller refreshes.
        std::ofstream(path, std::ios::binary | std::ios::app) << text;
    }

    ScratchDir dir;
};

}  // namespace

TEST_F(FileMapping, RegularFileIsReadInPlace) {
    const std::string path = dir.write("doc.txt", "one\ntwo\n");
    MappedFile* mapping = map(path);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping_size(mapping), 8u);
    EXPECT_EQ(std::string(mapping_bytes(mapping), 8), "one\ntwo\n");
    // Over 4 GiB of reach for a file of 8 bytes: this room is what lets a grown file show its new
    // bytes without moving.
    EXPECT_GT(mapping_reach(mapping), uint64_t{1} << 32);
    EXPECT_EQ(mapping_refresh(mapping), FileChange::none);
    unmap_file(mapping);
    EXPECT_EQ(ScratchDir::read(path), "one\ntwo\n");
}

TEST_F(FileMapping, WhatIsNoStoredFileWithBytesIsNotMapped) {
    EXPECT_EQ(map(dir.write("empty.txt", "")), nullptr);
    // Files in /proc report a size of 0 although reading them gives text, and /dev/null is a
    // device.
    EXPECT_EQ(map("/proc/self/status"), nullptr);
    EXPECT_EQ(map("/dev/null"), nullptr);
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream keeps_it_open;  // a reader's open waits for a writer
    DosFile* file = nullptr;
    // Opening either end of a FIFO waits for the other, so the writer needs a thread of its own.
    // The stream is declared outside it to stay open after the join.
    std::thread writer([&] { keeps_it_open.open(fifo); });
    file = dos_fopen_text(fifo.c_str());
    writer.join();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(map_file(file, fifo.c_str()), nullptr);
    dos_fclose(file);
}

TEST_F(FileMapping, GrownFileShowsItsNewBytesInPlace) {
    const std::string path = dir.write("log.txt", "one\n");
    MappedFile* mapping = map(path);
    ASSERT_NE(mapping, nullptr);
    append(path, "two\n");
    EXPECT_EQ(mapping_refresh(mapping), FileChange::grown);
    EXPECT_EQ(mapping_size(mapping), 8u);
    EXPECT_EQ(std::string(mapping_bytes(mapping), 8), "one\ntwo\n");
    unmap_file(mapping);
}

TEST_F(FileMapping, RangeCutFromTheFileReadsAsZerosThenAsTheFileAgain) {
    const std::string page(8192, 'p');
    const std::string path = dir.write("log.txt", page + page + "end\n");
    MappedFile* mapping = map(path);
    ASSERT_NE(mapping, nullptr);
    const char* bytes = mapping_bytes(mapping);

    // The file shrinks from 16388 bytes to 100. Touching a mapped page that lies wholly past the
    // end normally raises SIGBUS; offset 8197 is in such a page, while offset 50 is in the first
    // page, which the file still has.
    ASSERT_EQ(truncate(path.c_str(), 100), 0);
    // Read before anyone looked: the lost pages give zeros, not a fault.
    EXPECT_EQ(bytes[page.size() + 5], '\0');
    EXPECT_EQ(bytes[50], 'p');
    EXPECT_EQ(mapping_refresh(mapping), FileChange::cut_short);
    EXPECT_EQ(mapping_size(mapping), 100u);
    EXPECT_EQ(bytes[2 * page.size()], '\0');

    // The file is now 100 + 16384 = 16484 bytes long, so offsets 8197 and 16384 are inside it
    // again and must show its bytes in place of the zeros.
    append(path, std::string(page.size() * 2, 'n'));
    EXPECT_EQ(mapping_refresh(mapping), FileChange::grown);
    EXPECT_EQ(bytes[page.size() + 5], 'n');
    EXPECT_EQ(bytes[2 * page.size()], 'n');
    EXPECT_FALSE(mapping_written_over(mapping)) << "what it kept stands";
    unmap_file(mapping);
}

// The handler that maps zeros over a lost range calls mmap: the errno of
// the code it interrupted is as it was.
TEST_F(FileMapping, AReadOfALostRangeKeepsErrno) {
    const std::string path = dir.write("log.txt", std::string(3 * 4096, 'p'));
    MappedFile* mapping = map(path);
    ASSERT_NE(mapping, nullptr);
    ASSERT_EQ(truncate(path.c_str(), 10), 0);
    errno = ENOTTY;
    // Offset 8192 begins the third page, wholly past the 10 bytes left. The volatile access makes
    // the compiler perform the read even if its value were not needed.
    EXPECT_EQ(static_cast<const volatile char*>(mapping_bytes(mapping))[2 * 4096], '\0');
    EXPECT_EQ(errno, ENOTTY);
    unmap_file(mapping);
}

TEST_F(FileMapping, WrittenAndReplacedFilesAreTold) {
    const std::string path = dir.write("doc.txt", "one\n");
    MappedFile* mapping = map(path);
    ASSERT_NE(mapping, nullptr);
    // Only the modification time is set, and explicitly, so that the change shows however coarsely
    // the file system stamps its writes.
    timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(mapping_refresh(mapping), FileChange::rewritten);
    // A rewrite is told once: the refresh that reports it takes the new state as the one to
    // compare with.
    EXPECT_EQ(mapping_refresh(mapping), FileChange::none);
    EXPECT_FALSE(mapping_written_over(mapping)) << "touched, its bytes as they were";

    const std::string other = dir.write("other.txt", "another\n");
    // The path now names another file, while the mapping keeps the old one alive. Unlike a
    // rewrite, this is reported again by the next refresh, and a path that names nothing counts as
    // replaced too.
    std::filesystem::rename(other, path);
    EXPECT_EQ(mapping_refresh(mapping), FileChange::replaced);
    EXPECT_EQ(std::string(mapping_bytes(mapping), 4), "one\n") << "the mapped file lives on";
    std::filesystem::remove(path);
    EXPECT_EQ(mapping_refresh(mapping), FileChange::replaced);
    unmap_file(mapping);
}

// Written again from its start with more lines than before: no growth,
// whatever its size says, and its later growth is growth again, of a file
// that was written over.
TEST_F(FileMapping, FileWrittenOverAndLongerIsToldRewrittenNotGrown) {
    const std::string path = dir.write("log.txt", "CONTENT 01\nCONTENT 02\n");
    MappedFile* mapping = map(path);
    ASSERT_NE(mapping, nullptr);
    {
        // Opening with in as well keeps the file from being emptied, so the text is laid over the
        // old bytes of the same file. It grows from 2 * 11 = 22 to 3 * 12 = 36 bytes, which by
        // size alone would pass for growth.
        std::ofstream over(path, std::ios::binary | std::ios::in);
        over << "REPLACED 01\nREPLACED 02\nREPLACED 03\n";
    }
    timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(mapping_refresh(mapping), FileChange::rewritten);
    EXPECT_TRUE(mapping_written_over(mapping));

    append(path, "REPLACED 04\n");
    timespec latest[2] = {{0, UTIME_OMIT}, {2100000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), latest, 0), 0);
    EXPECT_EQ(mapping_refresh(mapping), FileChange::grown);
    // The mark stays once set: later growth does not clear it.
    EXPECT_TRUE(mapping_written_over(mapping));
    unmap_file(mapping);
}

// Asked of a name without opening it: a FIFO in a file's place never waits
// for a writer.
TEST_F(FileMapping, AFifoIsNoRegularFileAndAskingDoesNotWait) {
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(names_regular_file(fifo.c_str()));
    EXPECT_TRUE(names_regular_file(dir.write("plain.txt", "text\n").c_str()));
    // Finds the plain.txt that the line above wrote, so the two checks must keep their order.
    EXPECT_TRUE(names_regular_file(dir.file("PLAIN.TXT").c_str()));
    EXPECT_FALSE(names_regular_file(dir.file("missing").c_str()));
}

TEST_F(FileMapping, FileFoundCaseBlindIsLookedAtByTheNameFound) {
    dir.write("Mixed.TXT", "one\n");
    const std::string typed = dir.path() + "/MIXED.txt";
    MappedFile* mapping = map(typed);
    ASSERT_NE(mapping, nullptr);
    // Had the refresh looked for the typed spelling on a case-sensitive file system, it would find
    // no file and report a replacement.
    EXPECT_EQ(mapping_refresh(mapping), FileChange::none);
    unmap_file(mapping);
}

namespace {

class FarArrays : public PcTest {
  protected:
    PcConfig config() const override { return PcConfig{.heap_budget_bytes = 10u << 20}; }
};

}  // namespace

TEST_F(FarArrays, HoldWhatTheyAreResizedToAgainstTheBudget) {
    // 4 GiB against a budget of 10 MiB: a reserve is not held to the budget, only a resize is.
    FarArray* array = far_array_reserve(size_t{1} << 32);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(far_array_capacity(array), size_t{1} << 32);
    EXPECT_EQ(far_heap_used_bytes(), 0u) << "a reserve costs nothing";

    ASSERT_TRUE(far_array_resize(array, 3u << 20));
    auto* data = static_cast<char*>(far_array_data(array));
    std::memset(data, 'a', 3u << 20);
    EXPECT_EQ(far_coreleft(), 7u << 20);
    // A refused resize changes nothing, so the array still holds 3 MiB and 7 MiB stay free.
    EXPECT_FALSE(far_array_resize(array, 11u << 20)) << "past the budget";
    EXPECT_EQ(far_coreleft(), 7u << 20);

    ASSERT_TRUE(far_array_resize(array, 1000));
    EXPECT_EQ(far_coreleft(), (10u << 20) - 1000);
    // The shrink lowers the charge to 1000 bytes but takes no memory away, so old contents beyond
    // the new size can still be read at the same address.
    EXPECT_EQ(data[(3u << 20) - 1], 'a') << "a shrink keeps the memory usable";
    EXPECT_EQ(far_array_data(array), data);

    far_array_free(array);
    EXPECT_EQ(far_coreleft(), 10u << 20);
}

TEST_F(FarArrays, OpenAheadWithoutHoldingAndDropWhatTheyNeverHeld) {
    FarArray* array = far_array_reserve(size_t{64} << 20);
    ASSERT_TRUE(far_array_resize(array, 1000));
    EXPECT_EQ(far_array_open_ahead(array, size_t{6} << 20), size_t{6} << 20);
    EXPECT_EQ(far_coreleft(), (10u << 20) - 1000) << "room opened ahead is not held";

    // Another thread faults the room in while this one grows into it.
    auto* data = static_cast<char*>(far_array_data(array));
    std::thread faulting([data] { far_memory_fault_in(data + 1000, (size_t{6} << 20) - 1000); });
    faulting.join();
    ASSERT_TRUE(far_array_resize(array, 3u << 20));
    std::memset(data, 'a', 3u << 20);

    // From 4 to 6 MiB, past the 3 MiB held but within the 6 MiB opened, so it can be written
    // without being charged.
    std::memset(data + (4u << 20), 'b', 2u << 20);

    far_array_drop_unheld(array);
    EXPECT_EQ(data[(3u << 20) - 1], 'a') << "what it holds stays";
    // This byte was 'b' before the drop. It reads 0 because its memory was given back and comes
    // anew when touched.
    EXPECT_EQ(data[(5u << 20) + 1], 0) << "what it never held went back, and is usable again";
    EXPECT_EQ(far_array_open_ahead(array, size_t{1} << 40), size_t{64} << 20)
        << "no further than the reserve";
    far_array_free(array);
}

TEST_F(FarArrays, CannotGrowPastTheirReserve) {
    FarArray* array = far_array_reserve(4096);
    ASSERT_NE(array, nullptr);
    // One byte past the capacity is far below the budget, so only the reserve can be the reason
    // for the refusal.
    EXPECT_FALSE(far_array_resize(array, far_array_capacity(array) + 1));
    far_array_free(array);
}

TEST_F(FarArrays, ResetForgetsWhatAnArrayHeldBefore) {
    FarArray* array = far_array_reserve(1u << 20);
    ASSERT_TRUE(far_array_resize(array, 5000));
    pc_reset(PcConfig{.heap_budget_bytes = 100000});
    // The 5000 bytes were charged before the reset, so freeing them must not lift the count to
    // 105000.
    far_array_free(array);
    EXPECT_EQ(far_coreleft(), 100000u);
}
