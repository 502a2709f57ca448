// The line store and its loader: what each kind of file stores as lines,
// the numbering and counting of lines past 65535, the names that open no
// file (whatever a name leads to that is no normal file: a directory, a
// socket, a dangling or looping link, a path through a file, a name too
// long for the system), devices and files of no stated size, a far heap too
// small for the document, and the release of a document.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/pc/platform.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

// Follows the forward links from the first line and copies each text into its own string, so the
// result no longer depends on the lines and can be compared as one value. An empty document gives
// an empty vector.
std::vector<std::string> stored_texts() {
    std::vector<std::string> texts;
    for (Line line = document.first_line; line; line = next_line(line))
        texts.emplace_back(line_view(line));
    return texts;
}

// The list's links, numbers, lengths and counts agree with each other.
void expect_sound_list(size_t lines) {
    EXPECT_EQ(document.line_total, lines);
    EXPECT_EQ(document.line_counter, lines);
    uint64_t number = 0;
    // Starts as the null line: the first line's back link must equal it, and in an empty list the
    // last line must too.
    Line previous;
    for (Line line = document.first_line; line; line = next_line(line)) {
        EXPECT_EQ(prev_line(line), previous);
        // Numbers run from 1 without a gap. The raised count is also compared with the expected
        // total at the end, so a forward chain that breaks off early fails there.
        EXPECT_EQ(line_no(line), ++number);
        EXPECT_EQ(line_view(line).find('\0'), std::string_view::npos);
        EXPECT_FALSE(is_tagged(line));
        previous = line;
    }
    EXPECT_EQ(document.last_line, previous);
    EXPECT_EQ(number, lines);
}

// One file content and the texts it must be stored as. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct LoadCase {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
};

// Only blanks at the very end of a line go: "t \t " becomes "t \t", as the tab stops the trimming,
// and a line of blanks alone stays as an empty line. The NUL case gives its length, 9, because a
// string made from the bare literal would stop at the NUL after "ab".
const LoadCase kLoadCases[] = {
    {"LineFeedEnds", "one\ntwo\n", {"one", "two"}},
    {"CarriageReturnLineFeedEnds", "one\r\ntwo\r\n", {"one", "two"}},
    {"CarriageReturnInsideIsDropped", "o\rne\n", {"one"}},
    {"LastLineWithoutLineFeed", "one\ntwo", {"one", "two"}},
    {"CtrlZEndsTheFile", "one\ntw\x1Ao\nthree\n", {"one", "tw"}},
    {"CtrlZFirstIsAnEmptyFile", "\x1Aone\n", {}},
    {"TrailingBlanksGo", "one   \n     \n", {"one", ""}},
    {"TabsStay", "one\t\nt \t \n", {"one\t", "t \t"}},
    {"LeadingBlanksStay", "  one\n", {"  one"}},
    {"NulEndsTheText", std::string("ab\0cd\nef\n", 9), {"ab", "ef"}},
    {"CaretLinesAreNotStored", "one\n^TOPIC\ntwo\n", {"one", "two"}},
    {"CaretInsideALineIsText", "a^b\n ^c\n", {"a^b", " ^c"}},
    {"EmptyFile", "", {}},
    {"CarriageReturnsOnlyIsAnEmptyFile", "\r\r\r", {}},
    {"MarkersOnly", "^ONE\n^TWO\n", {}},
};

class LoadingCase : public ViewerTest, public ::testing::WithParamInterface<LoadCase> {};

class LineStore : public ViewerTest {};

}  // namespace

TEST_P(LoadingCase, StoresTheShownLinesInFileOrder) {
    load_document(GetParam().content);
    EXPECT_EQ(stored_texts(), GetParam().lines);
    expect_sound_list(GetParam().lines.size());
    // In the cases that store nothing first_line is null, so the view's two lines must be null as
    // well.
    EXPECT_EQ(view.cur_line, document.first_line);
    EXPECT_EQ(view.top_line, document.first_line);
    EXPECT_EQ(view.cursor_row, 1);
}

// The generator names each test after its case, as in
// Loading/LoadingCase.StoresTheShownLinesInFileOrder/TabsStay.
INSTANTIATE_TEST_SUITE_P(Loading, LoadingCase, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineStore, EmptyFileLeavesNoLine) {
    load_document("");
    EXPECT_FALSE(document.first_line);
    EXPECT_FALSE(document.last_line);
    EXPECT_FALSE(view.cur_line);
    EXPECT_EQ(document.line_total, 0u);
}

TEST_F(LineStore, LineOfExactly2000CharactersStoresItWhole) {
    const std::string longest(kMaxLineLength, 'x');
    // The limit is on the text without its line end: the same longest line must fit before LF,
    // before CR LF and at the end of the file with neither.
    for (const std::string& content : {longest + "\nnext\n", longest + "\r\n", longest}) {
        free_document();
        // free_document leaves both counts as they are, so each round sets them to 0 before it
        // loads again.
        document.line_counter = document.line_total = 0;
        load_document(content);
        ASSERT_TRUE(document.first_line);
        EXPECT_EQ(line_length(document.first_line), kMaxLineLength);
        EXPECT_EQ(std::string(line_view(document.first_line)), longest);
    }
}

TEST_F(LineStore, OverlongLineEndsWithMessagesAndCodeOne) {
    const std::string too_long(kMaxLineLength + 1, 'x');
    // Only "ab" comes before the NUL, but the record is kMaxLineLength + 3 bytes long. The limit
    // goes by the record's whole length, not by the text that would be stored.
    const std::string with_nul = "ab" + std::string(1, '\0') + std::string(kMaxLineLength, 'y');
    for (const std::string& line : {too_long + "\n", too_long, with_nul + "\n"}) {
        SCOPED_TRACE(line.size());
        free_document();
        document.line_counter = document.line_total = 0;
        // The ending takes one key; keys_left() being 0 below shows that it was read.
        host.push_key(bios_keys::space);
        // The console's text adds up over the rounds, so only what follows this point is compared.
        const std::string before = host.console();
        const int code = run_until_exit([&] { load_document("first\n" + line + "after\n"); });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(host.console().substr(before.size()),
                  "Record in file exceeds maximum allowable record size\r\n"
                  "Program terminating\r\n");
        EXPECT_EQ(host.keys_left(), 0u);
        // The line before the overlong one stays stored; neither the overlong line nor "after"
        // joins it.
        EXPECT_EQ(stored_texts(), std::vector<std::string>{"first"});
    }
}

TEST_F(LineStore, OpensNameAsGivenAndShowsItUpperCased) {
    view.view_file = write_file("Mixed.txt", "text\n");
    const std::string given = view.view_file;
    // The file on disk has the mixed-case name, so on a case-sensitive file system the load
    // succeeds only if the name is opened before it is upper-cased.
    load_file(view.view_file);
    EXPECT_EQ(stored_texts(), std::vector<std::string>{"text"});
    ASSERT_EQ(view.view_file.size(), given.size());
    EXPECT_EQ(view.view_file.substr(view.view_file.size() - 9), "MIXED.TXT");
}

TEST_F(LineStore, ShowsBusyNoticeAtSavedCursor) {
    document.notice_row = 5;
    document.notice_col = 10;
    load_document("text\n");
    EXPECT_EQ(row_text(5, 10, 9), "LOADING..");
    EXPECT_TRUE(row_has_attr(5, 0x8B, 10, 9));
}

TEST_F(LineStore, MoreThan65535LinesNumbersEveryLine) {
    constexpr int kLines = 70000;
    load_document(numbered_lines(kLines));
    expect_sound_list(kLines);
    // The numbers lie on both sides of 16384 and of 65536. Cut to 16 bits, 65536 would become 0
    // and 70000 would become 4464, and the number or text compared below would differ.
    for (uint32_t number : {1u, 16384u, 16385u, 65535u, 65536u, 65537u, 70000u}) {
        ASSERT_TRUE(line_by_number(number)) << number;
        EXPECT_EQ(line_no(line_by_number(number)), number);
        EXPECT_EQ(std::string(line_view(line_by_number(number))), "line " + std::to_string(number));
    }
    // Numbers start at 1, so 0 finds no line, and neither does the number after the last.
    EXPECT_FALSE(line_by_number(0));
    EXPECT_FALSE(line_by_number(kLines + 1));
}

// The PC's store numbered its lines in 32 bits: classic ends past the last
// number as it did, with the lines before it stored.
TEST_F(LineStore, EndsForLackOfMemoryPastThePresentationsLastLineNumber) {
    presentation.most_lines = 1000;
    host.push_key(bios_keys::enter);
    EXPECT_EQ(run_until_exit([this] { load_document(uneven_lines(1500)); }), 1);
    EXPECT_EQ(document.line_total, 1000u);
    EXPECT_EQ(std::string(line_view(document.last_line)), "line 1000......");
}

TEST_F(LineStore, LineByNumberOnEmptyDocumentFindsNothing) {
    load_document("");
    EXPECT_FALSE(line_by_number(1));
}

TEST_F(LineStore, FreeDocumentReleasesEveryLineTopicAndTable) {
    const uint32_t free_before = far_coreleft();
    // Covers a topic with a linked file, one without, and one after the last line. Caret lines are
    // not stored, so the total is 20000.
    load_document("^ONE@OTHER.TXT\n" + numbered_lines(20000) + "^TWO\n");
    // Shows that the load took far heap; without this, the equal figures after the release would
    // prove nothing.
    ASSERT_LT(far_coreleft(), free_before);

    free_document();
    EXPECT_EQ(far_coreleft(), free_before);
    EXPECT_FALSE(document.first_line);
    EXPECT_FALSE(document.last_line);
    EXPECT_EQ(topics.index_count, 0);
    EXPECT_EQ(topics.index_last, 0);
    // Goes over the whole table, not just the entries that were in use, so a pointer left behind
    // in any slot is found.
    for (const IndexEntry& entry : topics.index_table) {
        EXPECT_EQ(entry.topic, nullptr);
        EXPECT_EQ(entry.link_file, nullptr);
        EXPECT_EQ(entry.line_no, 0u);
    }
    EXPECT_EQ(document.line_total, 20000u) << "the counts are the restart's to reset";
}

namespace {

// The name is made by a function because the scratch directory is handed over only when the test
// runs.
struct UnopenableCase {
    const char* name;
    // Makes the thing in the scratch directory and returns the name to view.
    std::function<std::string(const std::string& dir)> make;
};

std::string make_socket(const std::string& dir) {
    const std::string path = dir + "/socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short of the field, so the path always
    // ends in a NUL.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // The name made by bind stays in the directory after the close, so the path leads to a socket
    // that nobody serves.
    close(fd);
    return path;
}

std::string make_link(const std::string& dir, const std::string& name, const std::string& target) {
    // The target comes first and need not exist. A relative one is resolved from the link's own
    // directory, so "gone" names nothing there and "." is the scratch directory itself.
    std::filesystem::create_symlink(target, dir + "/" + name);
    return dir + "/" + name;
}

const UnopenableCase kUnopenable[] = {
    {"missing", [](const std::string& dir) { return dir + "/missing.txt"; }},
    {"directory", [](const std::string& dir) { return dir; }},
    {"socket", make_socket},
    {"dangling_link", [](const std::string& dir) { return make_link(dir, "dangling", "gone"); }},
    {"looping_link",
     [](const std::string& dir) {
         // This link dangles until the next one is made; then each leads to the other and no
         // lookup can end.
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
         // Each step adds 201 characters, so the path ends up between 5000 and 5200 long, past
         // Linux's limit of 4096. Its added components stay under the limit of 255 for one name,
         // so the total length alone is at fault; the case before tests a single name of 300.
         while (path.size() < 5000)
             path += "/" + std::string(200, 'p');
         return path;
     }},
};

class UnopenableFile : public ViewerTest, public testing::WithParamInterface<UnopenableCase> {};

}  // namespace

TEST_P(UnopenableFile, EndsWithTheUpperCasedNameAndCodeOne) {
    // Kept apart because load_file upper-cases view.view_file in place, even when the open fails.
    const std::string name = GetParam().make(scratch_dir);
    view.view_file = name;
    host.push_key(bios_keys::enter);

    EXPECT_EQ(run_until_exit([] { load_file(view.view_file); }), 1);
    EXPECT_EQ(host.console(), "Unable to open " + upper_cased(name) +
                                  " - Palsk ending\r\nPress any key to exit\r\n");
    EXPECT_EQ(view.view_file, upper_cased(name));
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_FALSE(document.first_line);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnopenableFile, testing::ValuesIn(kUnopenable),
                         [](const testing::TestParamInfo<UnopenableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LineStore, NullDeviceIsAnEmptyDocument) {
    view.view_file = "/dev/null";
    load_file(view.view_file);
    EXPECT_FALSE(document.first_line);
    EXPECT_EQ(document.line_total, 0u);
}

TEST_F(LineStore, ZeroDeviceIsOneLineTooLong) {
    // The device gives NULs without end and never a line feed, so only the record limit stops the
    // reading. No line is complete by then, and the total stays 0.
    view.view_file = "/dev/zero";
    host.push_key(bios_keys::enter);
    EXPECT_EQ(run_until_exit([] { load_file(view.view_file); }), 1);
    EXPECT_EQ(host.console(),
              "Record in file exceeds maximum allowable record size\r\nProgram terminating\r\n");
    EXPECT_EQ(document.line_total, 0u);
}

// A file whose size says 0 but that has text: the size is never asked.
TEST_F(LineStore, ProcFileOfSizeZeroLoadsItsText) {
    view.view_file = "/proc/self/status";
    load_file(view.view_file);
    // The number of lines depends on the kernel, so the test asks only for more than a handful.
    EXPECT_GT(document.line_total, 5u);
    EXPECT_EQ(std::string(line_view(document.first_line)).rfind("Name:", 0), 0u);
}

namespace {

// Makes caret lines only, so no text line is stored and the topics alone use up the heap.
std::string topic_lines(int count) {
    std::string text;
    for (int n = 0; n < count; ++n)
        text += "^TOPIC NUMBER " + std::to_string(n) + " WITH A LONG NAME@linked.txt\n";
    return text;
}

struct SmallHeapCase {
    const char* name;
    uint64_t budget_bytes;
    std::string content;
    bool runs_out;
};

// With no heap at all an empty file still opens, as it has nothing to store. In the topics case 50
// names of at least 31 characters come to 1550 or more, far past the 200 bytes.
const SmallHeapCase kSmallHeaps[] = {
    {"NoRoomForTheFirstLine", 0, "one line\n", true},
    {"NoRoomYetAnEmptyFileOpens", 0, "", false},
    {"TopicsPastTheHeap", 200, topic_lines(50), true},
    {"LinesPastTheHeap", 64 * 1024, uneven_lines(100000), true},
};

class SmallHeap : public ViewerTest, public ::testing::WithParamInterface<SmallHeapCase> {
  protected:
    PcConfig config() const override {
        PcConfig small;
        small.heap_budget_bytes = GetParam().budget_bytes;
        return small;
    }
};

}  // namespace

// What was stored stays a sound list, and releasing it gives the heap back.
TEST_P(SmallHeap, EndsWithTheMemoryNoticeAndCodeOneWhenItRunsOut) {
    document.notice_row = 3;
    document.notice_col = 0;
    host.push_key(bios_keys::esc);
    std::string notice;
    bool notice_in_busy_colour = false;
    // Reads the row at the moment the program asks for a key, when the notice must be on the
    // screen. 35 is the notice's full length.
    host.before_key = [&](int) {
        notice = row_text(3, 0, 35);
        notice_in_busy_colour = row_has_attr(3, 0x8B, 0, 35);
    };
    const int code = run_until_exit([this] {
        load_document(GetParam().content);
        // A load that fits returns, so the program is ended here with code 0; the memory failure
        // ends it earlier with code 1.
        dos_exit(0);
    });

    EXPECT_EQ(code, GetParam().runs_out ? 1 : 0);
    if (GetParam().runs_out) {
        EXPECT_EQ(notice, "INSUFFICIENT MEMORY - PRESS ANY KEY");
        EXPECT_TRUE(notice_in_busy_colour);
        EXPECT_EQ(host.keys_left(), 0u);
    }
    // How many lines fitted is not fixed, so the document's own total is the expected count:
    // links, numbers and line_counter must agree with it.
    expect_sound_list(document.line_total);
    free_document();
    // Nothing may stay allocated, not even for a line or topic that was under way when the memory
    // ran out.
    EXPECT_EQ(far_heap_used_bytes(), 0u);
    EXPECT_EQ(far_coreleft(), GetParam().budget_bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, SmallHeap, ::testing::ValuesIn(kSmallHeaps),
                         [](const auto& info) { return std::string(info.param.name); });
