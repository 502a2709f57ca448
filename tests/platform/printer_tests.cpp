// The printer stream: the exact bytes of each print job at the destination
// that KORVANE_PRINTER names, and the job's end at the next keyboard read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/bios_keys.h"
#include "platform/pc.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Every byte value once, and the bytes of a printed line.
std::string all_byte_values() {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

const std::string kJob =
    "\x0C"
    "first line\n\r" +
    all_byte_values() + "\n\r";

class Printer : public PcTest {
  protected:
    ScratchDir dir;

    void set_printer(const std::string& setting) { pc().environment["KORVANE_PRINTER"] = setting; }
    // Prints bytes; the results of the writes, all or'ed together.
    int print(std::string_view bytes) {
        int failed = 0;
        for (char ch : bytes)
            failed |= dos_fputc(static_cast<uint8_t>(ch), dos_stdprn()) < 0;
        return failed;
    }
    // Ends the job as the program does: it waits for a key.
    void wait_for_key() {
        host.push_key(bios_keys::enter);
        bios_read_key();
    }
};

TEST_F(Printer, FileDestinationGetsTheBytesAppendedExactly) {
    std::string out = dir.write("printer.out", "before|");
    set_printer(out);

    EXPECT_EQ(print(kJob), 0);
    wait_for_key();

    EXPECT_EQ(ScratchDir::read(out), "before|" + kJob);
    EXPECT_EQ(host.printer(), kJob);
}

TEST_F(Printer, CommandDestinationGetsTheBytesThroughAPipe) {
    std::string out = dir.file("piped.out");
    set_printer("|cat > '" + out + "'");

    EXPECT_EQ(print(kJob), 0);
    wait_for_key();

    EXPECT_EQ(ScratchDir::read(out), kJob);
}

TEST_F(Printer, EachKeyboardReadEndsOnePrintJob) {
    set_printer("|cat > \"$(mktemp -p '" + dir.path() + "' job.XXXXXX)\"");

    print("one");
    wait_for_key();
    print("two");
    wait_for_key();
    wait_for_key();

    std::multiset<std::string> jobs;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        jobs.insert(ScratchDir::read(entry.path()));
    }
    EXPECT_EQ(jobs, (std::multiset<std::string>{"one", "two"}));
}

TEST_F(Printer, ExitEndsThePrintJob) {
    std::string out = dir.file("at_exit.out");
    set_printer("|cat > '" + out + "'");

    int code = run_until_exit([&] {
        print("last words\n\r");
        dos_exit(3);
    });

    EXPECT_EQ(code, 3);
    EXPECT_EQ(ScratchDir::read(out), "last words\n\r");
}

TEST_F(Printer, ACommandThatStopsReadingNeitherEndsTheProgramNorTheNextJob) {
    set_printer("|exec 0<&-");

    EXPECT_NE(print(std::string(256 * 1024, 'x')), 0);
    wait_for_key();

    std::string out = dir.file("after.out");
    set_printer(out);
    EXPECT_EQ(print("again"), 0);
    wait_for_key();
    EXPECT_EQ(ScratchDir::read(out), "again");
}

TEST_F(Printer, AFileThatCannotBeOpenedFailsQuietly) {
    set_printer(dir.file("no/such/dir/printer.out"));

    EXPECT_NE(print("lost"), 0);
    wait_for_key();

    EXPECT_EQ(host.printer(), "lost");
}

TEST_F(Printer, DefaultIsLprWhenItIsOnThePath) {
    std::string out = dir.file("lpr.out");
    std::string lpr = dir.write("bin/lpr", "#!/bin/sh\nexec cat > '" + out + "'\n");
    ASSERT_EQ(chmod(lpr.c_str(), 0755), 0);
    pc().environment.erase("KORVANE_PRINTER");
    pc().environment["PATH"] = dir.file("bin") + ":/usr/bin:/bin";

    print(kJob);
    wait_for_key();

    EXPECT_EQ(ScratchDir::read(out), kJob);
}

TEST_F(Printer, WithoutLprOrASettingTheBytesGoNowhere) {
    pc().environment.erase("KORVANE_PRINTER");
    pc().environment["PATH"] = dir.make_dir("empty");

    EXPECT_EQ(print("into the void"), 0);
    wait_for_key();

    EXPECT_EQ(host.printer(), "into the void");
}

}  // namespace
