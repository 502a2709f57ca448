// Files that are not documents, run through the whole program: whatever a
// name leads to that is no normal file (a directory, a socket, a dangling or
// looping link, a path through a file, a name too long for the system) the
// open fails with the program's message and code 1, and the user's screen
// comes back; devices and files of no stated size load what they give; a binary file's bytes reach
// the screen as cells, unchanged; topic links to what is no file are ignored.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/pc_lifecycle.h"
#include "tests/support/scratch_dir.h"
#include "tests/viewer/popup_fixture.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/line_store.h"
#include "viewer/palette.h"
#include "viewer/topic_table.h"
#include "viewer/view_state.h"

namespace {

using namespace bios_keys;

struct UnopenableCase {
    const char* name;
    // Makes the thing in the scratch directory and returns the name to view.
    std::function<std::string(const std::string& dir)> make;
};

std::string make_socket(const std::string& dir) {
    const std::string path = dir + "/socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
    return path;
}

std::string make_link(const std::string& dir, const std::string& name, const std::string& target) {
    std::filesystem::create_symlink(target, dir + "/" + name);
    return dir + "/" + name;
}

const UnopenableCase kUnopenable[] = {
    {"directory", [](const std::string& dir) { return dir; }},
    {"socket", make_socket},
    {"dangling_link", [](const std::string& dir) { return make_link(dir, "dangling", "gone"); }},
    {"looping_link",
     [](const std::string& dir) {
         make_link(dir, "loop_b", dir + "/loop_a");
         return make_link(dir, "loop_a", dir + "/loop_b");
     }},
    {"link_to_directory", [](const std::string& dir) { return make_link(dir, "to_dir", "."); }},
    {"path_through_a_file",
     [](const std::string& dir) {
         std::fclose(std::fopen((dir + "/plain.txt").c_str(), "w"));
         return dir + "/plain.txt/inside.txt";
     }},
    {"empty_name", [](const std::string&) { return std::string(); }},
    {"component_longer_than_the_system_allows",
     [](const std::string& dir) { return dir + "/" + std::string(300, 'n'); }},
    {"path_longer_than_the_system_allows",
     [](const std::string& dir) {
         std::string path = dir;
         while (path.size() < 5000)
             path += "/" + std::string(200, 'p');
         return path;
     }},
};

class UnopenableFile : public ViewerTest, public testing::WithParamInterface<UnopenableCase> {};

}  // namespace

TEST_P(UnopenableFile, EndsWithTheMessageAndCodeOne) {
    const std::string name = GetParam().make(scratch_dir);
    const ScreenShot before = take_screen_shot();
    host.push_key(enter);

    EXPECT_EQ(run_korvane({name}), 1);

    EXPECT_EQ(host.console(), "Unable to open " + upper_cased(name) +
                                  " - Palsk ending\r\nPress any key to exit\r\n");
    EXPECT_TRUE(take_screen_shot().same_cells(before));
    EXPECT_EQ(first_line, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnopenableFile, testing::ValuesIn(kUnopenable),
                         [](const testing::TestParamInfo<UnopenableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ViewerTest, NullDeviceIsAnEmptyDocument) {
    host.push_keys({down, page_down, end, f3});
    host.type("x");
    host.push_keys({enter, enter, esc});

    EXPECT_EQ(run_korvane({"/dev/null"}), 0);
    EXPECT_EQ(line_total, 0u);
}

TEST_F(ViewerTest, ZeroDeviceIsOneLineTooLong) {
    host.push_key(enter);

    EXPECT_EQ(run_korvane({"/dev/zero"}), 1);
    EXPECT_EQ(host.console(),
              "Record in file exceeds maximum allowable record size\r\nProgram terminating\r\n");
    EXPECT_EQ(line_total, 0u);
}

// A file whose size says 0 but that has text: the size is never asked.
TEST_F(ViewerTest, ProcFileOfSizeZeroLoadsItsText) {
    host.push_key(esc);

    EXPECT_EQ(run_korvane({"/proc/self/status"}), 0);
    EXPECT_GT(line_total, 5u);
    EXPECT_EQ(std::string(line_view(first_line)).rfind("Name:", 0), 0u);
}

namespace {

// Every byte value but the four that the text rules take: NUL ends a line's
// text, LF ends the line, CR is dropped, Ctrl-Z ends the file.
std::string bytes_shown_as_cells() {
    std::string bytes;
    for (int value = 1; value < 256; ++value) {
        if (value != '\n' && value != '\r' && value != 0x1A && value != ' ')
            bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

}  // namespace

TEST_F(ViewerTest, BinaryBytesReachTheScreenAsCellsUnchanged) {
    const std::string bytes = bytes_shown_as_cells();
    const std::string document = bytes + "\n" + std::string("ab\0cd\n", 6) + "\x1A" + "after\n";
    const std::string path = write_file("binary.bin", document);
    // Right sixteen times shifts the text by 80 columns.
    use_probe();
    std::vector<std::string> rows_seen;
    probe.before_key = [&](int keys_read) {
        if (keys_read == 0 || keys_read == 16) rows_seen.push_back(row_text(1));
    };
    for (int i = 0; i < 16; ++i)
        probe.push_key(right);
    probe.push_key(esc);

    EXPECT_EQ(run_korvane({path}), 0);

    ASSERT_EQ(rows_seen.size(), 2u);
    EXPECT_EQ(rows_seen[0], bytes.substr(0, 80));
    EXPECT_EQ(rows_seen[1], bytes.substr(80, 80));
    EXPECT_EQ(line_total, 2u) << "nothing after Ctrl-Z is loaded";
    EXPECT_EQ(std::string(line_view(last_line)), "ab");
    EXPECT_EQ(ScratchDir::read(path), document) << "viewing never changes the file";
}

namespace {

class OddLinks : public PopupTest {
  protected:
    // Runs a document whose only topic links to target: ALT-I, Enter, then
    // a line move and ESC. Returns the exit code.
    int choose_link_to(const std::string& target) {
        document = write_file("linking.txt", "^THE LINK@" + target + "\nfirst\nsecond\n");
        host.push_keys({alt_i, enter, down, esc});
        return run_korvane({document});
    }
    std::string document;
};

}  // namespace

TEST_F(OddLinks, ToADirectoryIsIgnored) {
    std::filesystem::create_directory(scratch_dir + "/folder");
    EXPECT_EQ(choose_link_to(scratch_dir + "/folder"), 0);
    EXPECT_EQ(upper_cased(document), view_file);
    EXPECT_EQ(line_no_of(cur_line), 2u);
}

TEST_F(OddLinks, ToADeviceIsIgnored) {
    EXPECT_EQ(choose_link_to("/dev/zero"), 0);
    EXPECT_EQ(host.console(), "");
    EXPECT_EQ(line_no_of(cur_line), 2u);
}

TEST_F(OddLinks, WithANameTooLongForTheSystemIsIgnored) {
    EXPECT_EQ(choose_link_to(std::string(1900, 'L')), 0);
    EXPECT_EQ(line_no_of(cur_line), 2u);
}

// The link reloads the document: the same lines, counted once, and the far
// heap holds one copy of it.
TEST_F(OddLinks, ToTheDocumentItselfLoadsItAgain) {
    document = write_file("self.txt", "^AGAIN@" + scratch_dir + "/self.txt\nfirst\nsecond\n");
    use_probe();
    probe.push_keys({alt_i, enter, alt_i, enter, down, esc});
    uint64_t heap_in_first_load = 0;
    std::vector<uint64_t> heap_after_reloads;
    probe.before_key = [&](int keys_read) {
        if (keys_read == 0) heap_in_first_load = far_heap_used_bytes();
        if (keys_read == 2 || keys_read == 4) heap_after_reloads.push_back(far_heap_used_bytes());
    };

    EXPECT_EQ(run_korvane({document}), 0);

    EXPECT_EQ(line_total, 2u);
    EXPECT_EQ(line_no_of(cur_line), 2u);
    EXPECT_EQ(heap_after_reloads, std::vector<uint64_t>(2, heap_in_first_load));
}
