// The line store's ways of reading a document give one document: a mapped
// file scanned in one pass, a stream copied through blocks (of every size,
// in pieces of every size), and the index split among 2, 3 and 8 threads
// with the chunks meeting anywhere (inside CR LF pairs and caret lines,
// right after a Ctrl-Z). The same lines, flags, numbers and topics every
// time; and what the far heap counts: records and copies, not the file.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/system/file_mapping.h"
#include "platform/system/helper_thread.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/copied_text.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

// The text is a copy, not a pointer into the store, so a snapshot stays valid after the next load
// has freed the document it came from.
struct StoredLine {
    std::string text;
    uint32_t flags;
    uint64_t number;
    bool operator==(const StoredLine&) const = default;
};

// The link is empty when the index entry has no link file.
struct StoredTopic {
    std::string topic;
    std::string link;
    uint64_t line_no;
    bool operator==(const StoredTopic&) const = default;
};

// Lines, topics and both totals all take part in the comparison, so two loads are equal only if
// their order and numbering agree too.
struct StoredDocument {
    std::vector<StoredLine> lines;
    std::vector<StoredTopic> topics;
    uint64_t total = 0;
    uint64_t counter = 0;
    bool operator==(const StoredDocument&) const = default;
};

// googletest finds this by its name and argument type and calls it when a comparison fails. Bytes
// outside printable ASCII come out in hex, so that a stray CR or NUL shows in the message.
void PrintTo(const StoredDocument& document, std::ostream* out) {
    *out << document.total << " lines (counter " << document.counter << "):";
    for (const StoredLine& line : document.lines) {
        *out << "\n  " << line.number << " [" << line.flags << "] \"";
        for (char ch : line.text) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte < 0x20 || byte >= 0x7F) {
                *out << "\\x" << std::hex << int{byte} << std::dec;
            } else {
                *out << ch;
            }
        }
        *out << "\"";
    }
    for (const StoredTopic& topic : document.topics)
        *out << "\n  topic " << topic.topic << " @" << topic.link << " -> " << topic.line_no;
}

// The document as the viewer reads it, its neighbours and numbers checked.
StoredDocument stored_document() {
    StoredDocument stored;
    // An empty Line to begin with: the first line must have no line before it.
    Line previous;
    // The step keeps the old line in previous before it moves on, so the two walk the list one
    // apart and the links are checked in both directions.
    for (Line line = document.first_line; line; previous = line, line = next_line(line)) {
        EXPECT_EQ(prev_line(line), previous);
        EXPECT_EQ(line_by_number(line_no(line)), line);
        stored.lines.push_back({std::string(line_view(line)), line_flags(line), line_no(line)});
    }
    // In an empty document the loop does not run, and the last line must then be the empty Line.
    EXPECT_EQ(document.last_line, previous);
    // Topics are taken in the order of the index table, so a load that finds the same topics in
    // another order compares as different.
    for (int slot = 0; slot < topics.index_count; ++slot) {
        const IndexEntry& entry = topics.index_table[slot];
        stored.topics.push_back(
            {entry.topic, entry.link_file ? entry.link_file : "", entry.line_no});
    }
    stored.total = document.line_total;
    stored.counter = document.line_counter;
    return stored;
}

struct Fixture {
    const char* name;
    std::string content;
};

// The bytes of a literal, NULs included.
template <size_t N>
std::string bytes_of(const char (&literal)[N]) {
    // N counts the literal's closing NUL, which is left out. A std::string made from the pointer
    // alone would stop at the first NUL inside.
    return std::string(literal, N - 1);
}

// A generated text of every kind of line, lines long and short, so that
// lines and their CRs fall across the scan's blocks.
std::string mixed_text() {
    // The seed is fixed and the generator's sequence is set by the standard, so the text is the
    // same on each call and a failure can be repeated.
    std::mt19937 random(2027);
    // The NUL piece is built by count, because "\0" as a plain literal would give an empty string.
    const std::vector<std::string> pieces = {
        "word ", "\t", "\r", " ", "\x1B[1m", "\b", "\xC3\xA9", std::string(1, '\0'), "x"};
    std::string text;
    for (int line = 0; line < 60; ++line) {
        if (random() % 9 == 0) text += "^TOPIC " + std::to_string(line) + "@linked.txt";
        const int length = static_cast<int>(random() % 140);
        while (static_cast<int>(text.size() % 1000) < length && random() % 50 != 0)
            text += pieces[random() % pieces.size()];
        for (int i = 0; i < length; ++i)
            text += static_cast<char>('a' + random() % 26);
        // About one line in three ends in blanks and CR LF, the others in a bare LF, so both line
        // ends meet in one text.
        text += random() % 3 == 0 ? "  \r\n" : "\n";
    }
    return text;
}

// Each entry runs under both presentations' rules. The name becomes part of a test's name, so it
// must be unique and hold only letters, digits and underscores.
const Fixture kFixtures[] = {
    // The fixtures of the loading tests.
    {"LineFeedEnds", "one\ntwo\n"},
    {"CarriageReturnLineFeedEnds", "one\r\ntwo\r\n"},
    {"CarriageReturnInsideIsDropped", "o\rne\n"},
    {"LastLineWithoutLineFeed", "one\ntwo"},
    {"CtrlZEndsTheFile", "one\ntw\x1Ao\nthree\n"},
    {"TrailingBlanksGo", "one   \n     \n"},
    {"TabsStay", "one\t\nt \t \n"},
    {"LeadingBlanksStay", "  one\n"},
    {"NulEndsTheText", bytes_of("ab\0cd\nef\n")},
    {"CaretLinesAreNotStored", "one\n^TOPIC\ntwo\n"},
    {"CaretInsideALineIsText", "a^b\n ^c\n"},
    {"EmptyFile", ""},
    {"MarkersOnly", "^ONE\n^TWO\n"},
    // And what chunks and blocks may cut.
    {"CrLfWithEmptyLines", "a\r\n\r\n\r\n\r\nb\r\n\r\n"},
    {"CaretLinesWithLinks", "^FIRST TOPIC@other.txt\r\nline\r\n^second\nmore\n^third\n^last"},
    {"CaretAfterCarriageReturn", "one\n\r^TOPIC\ntwo\n\r\r^ANOTHER\r\nthree\n"},
    {"CtrlZInACrLfFile", "one\r\ntwo\r\n\x1Athree\r\nfour\r\n"},
    {"CtrlZRightAfterLineFeed", "one\ntwo\n\x1A"},
    {"CtrlZInsideACaretLine", "one\n^TO\x1APIC\nthree\n"},
    {"CarriageReturnsInsideAndAtTheEnd", "a\rb \r\n  \r \nc\r\r\n\rd\n"},
    {"LastLineOfCarriageReturnsOnly", "one\n\r\r"},
    {"NulsAndControls", bytes_of("a\0b\r\nc\td\x1B[1m\be\xC3\xA9\n\0\n\0^x\n")},
    {"LinesAroundTheBlockSize", std::string(63, 'a') + "\n" + std::string(64, 'b') + "\r\n" +
                                    std::string(62, 'c') + "\r\n" + std::string(127, 'd') +
                                    " \r\n" + std::string(129, 'e') + "\t\n"},
    {"Mixed", mixed_text()},
};

// Four ways to load the same bytes. Each starts from an empty store and gives back a snapshot, so
// the results can be compared with == whatever was loaded before.
class LineStoreTest : public ViewerTest {
  protected:
    // The counters are set here as well, so that each load numbers its lines from 1 instead of
    // going on from the load before.
    void start_empty() {
        free_document();
        document.line_counter = 0;
        document.line_total = 0;
        document.first_line_no = 1;
    }

    StoredDocument mapped(const std::string& content) {
        start_empty();
        view.view_file = write_file("document.txt", content);
        load_file(view.view_file);
        return stored_document();
    }

    // Through a pipe, which cannot be mapped, from a thread that writes it.
    StoredDocument piped(const std::string& content) {
        start_empty();
        // Cleans up on every way out of the function, also when the load leaves early. A thread
        // that is still joinable when destroyed would end the whole program.
        struct Pipe {
            int ends[2] = {-1, -1};
            std::thread writer;
            ~Pipe() {
                // The read end closes before the join. A writer blocked on a full pipe gets a
                // failed write and ends; in the other order the join could wait for it forever.
                close(ends[0]);
                writer.join();
            }
        } pipe_of_content;
        EXPECT_EQ(pipe(pipe_of_content.ends), 0);
        // The content is captured by reference, which holds because the join comes before the
        // function returns. The thread owns the write end and closes it itself.
        pipe_of_content.writer = std::thread([&content, fd = pipe_of_content.ends[1]] {
            // A load that ends early closes the pipe under the writer: that
            // is a failed write here, not a signal that ends the test.
            sigset_t pipe_signal;
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            // A write to a pipe may take fewer bytes than it was offered, so the loop goes on from
            // where the last one stopped.
            for (size_t at = 0; at < content.size();) {
                const ssize_t written = write(fd, content.data() + at, content.size() - at);
                if (written <= 0) break;
                at += static_cast<size_t>(written);
            }
            // The reader sees the end of the file only once the write end is closed; without this
            // the load would wait for more.
            close(fd);
        });
        // load_file takes a name, and this one opens the pipe's read end by its descriptor number.
        view.view_file = "/dev/fd/" + std::to_string(pipe_of_content.ends[0]);
        load_file(view.view_file);
        return stored_document();
    }

    // The default rules are asked for at each call, so they follow the presentation set at that
    // moment. piece_bytes must be above zero, as the loop steps by it.
    StoredDocument copied(const std::string& content, size_t piece_bytes,
                          const ScanRules& rules = scan_rules()) {
        start_empty();
        CopiedText text(rules);
        // Nine bytes in pieces of 7 go in as 7 and 2. The loop also stops when append returns
        // false, and finish() is called either way.
        for (size_t at = 0;
             at < content.size() &&
             text.append(content.data() + at, std::min(piece_bytes, content.size() - at));
             at += piece_bytes) {
        }
        text.finish();
        return stored_document();
    }

    // The edges are in ascending order and one fewer than the chunks: none means a single chunk.
    // They may repeat or lie past the end of the text.
    StoredDocument chunked(const std::string& content, const std::vector<uint64_t>& edges) {
        start_empty();
        // Changed only after start_empty() has freed the document that was indexed over the old
        // text.
        held_text = content;
        set_document_text(held_text.data());
        index_in_chunks(held_text.data(), held_text.size(), edges);
        return stored_document();
    }

    // The text that chunked() indexed. It is a member because the document is still read through
    // its pointer after index_in_chunks() returns.
    std::string held_text;
};

class EveryWay : public LineStoreTest, public testing::WithParamInterface<Fixture> {
  protected:
    void expect_the_same_document_every_way();
};

// The modern presentation's rules: every byte but the CR of a CR LF, caret
// lines both topics and lines.
class EveryWayForEveryByte : public EveryWay {
  protected:
    void SetUp() override {
        EveryWay::SetUp();
        // Set after the base's SetUp, so that nothing done there can replace it, and before the
        // first load, which takes its rules from it.
        presentation = kModernPresentation;
    }
};

void EveryWay::expect_the_same_document_every_way() {
    const std::string& content = GetParam().content;
    // The mapped load is the yardstick. This shows that the ways agree, not that they are right;
    // the tests with written-out lines and flags below check that.
    const StoredDocument expected = mapped(content);

    EXPECT_EQ(piped(content), expected) << "through a pipe";
    // Small pieces cut between a CR and its LF and inside caret lines, while 100000 bytes take any
    // of the fixtures whole.
    for (size_t piece : {1, 2, 3, 7, 64, 100000})
        ASSERT_EQ(copied(content, piece), expected) << "pieces of " << piece;
    EXPECT_EQ(chunked(content, {}), expected) << "one chunk";
    // Goes from 0 to one past the size: for the 8 bytes of "one\ntwo\n" the edges are 0 to 9. The
    // outer ones leave a chunk empty or lie beyond the text.
    for (uint64_t edge = 0; edge <= content.size() + 1; ++edge)
        ASSERT_EQ(chunked(content, {edge}), expected) << "two chunks meeting at " << edge;
    std::mt19937 random(14);
    for (int round = 0; round < 200; ++round) {
        for (size_t chunks : {3, 8}) {
            std::vector<uint64_t> edges;
            for (size_t k = 1; k < chunks; ++k)
                edges.push_back(random() % (content.size() + 2));
            // Random edges come in any order and must ascend. Equal ones stay, and give an empty
            // chunk between two others.
            std::sort(edges.begin(), edges.end());
            ASSERT_EQ(chunked(content, edges), expected) << chunks << " chunks, round " << round;
        }
    }
}

}  // namespace

TEST_P(EveryWay, StoresTheSameDocument) {
    expect_the_same_document_every_way();
}

TEST_P(EveryWayForEveryByte, StoresTheSameDocument) {
    expect_the_same_document_every_way();
}

// The fixture's name replaces the running number in the test's name, so a failure tells which text
// it was.
INSTANTIATE_TEST_SUITE_P(Fixtures, EveryWay, testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Fixtures, EveryWayForEveryByte, testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineStoreTest, FlagsTellWhatTheTextHolds) {
    // In the sixth line a tab, an ESC and a high byte follow the NUL. They are no longer text, so
    // its flags are 0. The local document hides the global one in this test.
    const StoredDocument document = mapped(bytes_of(
        "plain\na\tb\nesc\x1B[1m\nback\bspace\ncaf\xC3\xA9\nab\0\t\x1B\xC3\nall\t\x1B\xFF  \r\n"));
    // One entry a line, in order. A backspace sets the same flag as an ESC.
    const uint32_t expected[] = {0,
                                 kLineHasTab,
                                 kLineHasEscape,
                                 kLineHasEscape,
                                 kLineHasHighByte,
                                 0,
                                 kLineHasTab | kLineHasEscape | kLineHasHighByte};
    // Stops here if the counts differ, as the loop below indexes both by the same number.
    ASSERT_EQ(document.lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(document.lines[i].flags, expected[i]) << document.lines[i].text;
}

TEST_F(LineStoreTest, ReadForEveryByteALineIsAllItsBytesButItsEnd) {
    presentation = kModernPresentation;
    // Here a NUL or a Ctrl-Z ends nothing. The literal is split after \x1A because a hex escape
    // takes every hex digit that follows, and the d would become part of it.
    const StoredDocument document =
        mapped(bytes_of("a\0b\r\n^TOPIC@Link.txt \r\nc\x1A"
                        "d\ne\rf  \r\n\x7F\n^LAST"));
    const StoredDocument expected{{{bytes_of("a\0b"), kLineHasControl, 1},
                                   {"^TOPIC@Link.txt", 0, 2},
                                   {"c\x1A"
                                    "d",
                                    kLineHasControl, 3},
                                   {"e\rf", kLineHasControl, 4},
                                   {"\x7F", kLineHasControl, 5},
                                   {"^LAST", 0, 6}},
                                  {{"TOPIC", "Link.txt ", 2}, {"LAST", "", 6}},
                                  6,
                                  6};
    EXPECT_EQ(document, expected);
}

TEST_F(LineStoreTest, TagsSetAndClearWithoutTouchingTheFlags) {
    mapped(numbered_lines(200) + "a\tb\n");
    // The first line, two neighbours and the last line, so that a tag that spills onto the line
    // next to it shows in the loop below.
    for (const uint64_t number : {1u, 64u, 65u, 201u})
        set_tagged(line_by_number(number), true);
    for (uint64_t number = 1; number <= 201; ++number) {
        const bool tagged = number == 1 || number == 64 || number == 65 || number == 201;
        EXPECT_EQ(is_tagged(line_by_number(number)), tagged) << number;
    }
    // The last line is tagged and has a tab: its flags must read the same with the tag and,
    // further down, without it.
    EXPECT_EQ(line_flags(document.last_line), kLineHasTab);
    set_tagged(line_by_number(64), false);
    EXPECT_FALSE(is_tagged(line_by_number(64)));
    untag_every_line();
    EXPECT_FALSE(is_tagged(document.first_line));
    EXPECT_FALSE(is_tagged(document.last_line));
    EXPECT_EQ(line_flags(document.last_line), kLineHasTab);
}

TEST_F(LineStoreTest, FarHeapCountsTheIndexAndCopiesNotTheMappedText) {
    // Each mapped() frees the document before it, so every figure below is the cost of one
    // document over this base.
    const uint64_t before = far_heap_used_bytes();
    const std::string lines = numbered_lines(50000);
    mapped(lines);
    const uint64_t index_bytes = far_heap_used_bytes() - before;
    EXPECT_LT(index_bytes, 2 * 50000) << "at most two bytes a line";
    EXPECT_LT(index_bytes, lines.size() / 4);

    // The same line without its CR can stay in the mapped text, which gives the figure to compare
    // with.
    mapped(lines + "with aCR inside\n");
    const uint64_t without_copy = far_heap_used_bytes() - before;
    // Dropping the CR from inside the line means its text is no longer in one piece in the file,
    // so it is copied: "with aCR inside" is 15 bytes.
    mapped(lines + "with a\rCR inside\n");
    EXPECT_GE(far_heap_used_bytes() - before, without_copy + 15);
    EXPECT_EQ(std::string(line_view(document.last_line)), "with aCR inside");
}

TEST_F(LineStoreTest, MappedTextIsTheFileItself) {
    const std::string path = write_file("document.txt", "one\ntwo\n");
    view.view_file = path;
    load_file(view.view_file);
    ASSERT_NE(kept_mapping(), nullptr);
    // Compares the addresses, not the text: the second line begins 4 bytes in, after "one\n".
    EXPECT_EQ(line_text(document.first_line), mapping_bytes(kept_mapping()));
    EXPECT_EQ(line_text(document.last_line), mapping_bytes(kept_mapping()) + 4);
}

TEST_F(LineStoreTest, ManyThreadsThroughLoadFileStoreWhatOneDoes) {
    std::string content;
    for (int n = 0; content.size() < (5u << 20) + 1000; ++n) {
        // Every 5000th line is a caret line, the very first included, so topics too have to be put
        // together from several chunks.
        content += n % 5000 == 0 ? "^TOPIC " + std::to_string(n) + "\r\n"
                                 : "line " + std::to_string(n) + " of the test\r\n";
    }
    pc().environment["KORVANE_THREADS"] = "1";
    const StoredDocument one_thread = mapped(content);
    pc().environment["KORVANE_THREADS"] = "3";
    // Makes sure the load below really is split; otherwise the test would compare one thread with
    // itself.
    ASSERT_EQ(index_threads(content.size()), 3);
    EXPECT_EQ(mapped(content), one_thread);
}

// The signals that the main thread handles: while a big text is indexed on
// several threads, none of the process's other threads runs with the main
// thread's mask as it is (SIGUSR2 blocked, SIGTERM open) instead of the
// helpers' own. (A thread on its way out shows none blocked.)
TEST_F(LineStoreTest, ThreadsThatIndexBlockTheMainThreadsSignals) {
    std::string content;
    for (int n = 0; content.size() < (32u << 20); ++n)
        content += "line " + std::to_string(n) + " of the test\n";
    pc().environment["KORVANE_THREADS"] = "4";
    ASSERT_EQ(index_threads(content.size()), 4);
    sigset_t main_mask;
    sigemptyset(&main_mask);
    sigaddset(&main_mask, SIGUSR2);
    sigset_t before;
    // A new thread inherits the mask of the one that starts it, so a helper started without a mask
    // of its own would show exactly this one.
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &main_mask, &before), 0);
    // Signal n is bit n - 1 of the mask. With SIGUSR2 as 12 and SIGTERM as 15, 0x800 counts as the
    // main thread's mask and 0x4800 does not.
    const auto as_main = [](unsigned long long mask) {
        return (mask & (1ull << (SIGUSR2 - 1))) != 0 && (mask & (1ull << (SIGTERM - 1))) == 0;
    };
    std::atomic<bool> indexing{true};
    // Written by the watcher alone and read only after its join, so it needs no lock.
    std::vector<std::string> main_masks;
    std::thread watcher = start_helper_thread([&] {
        const std::string own = std::to_string(gettid());
        // On Linux the main thread's id is the process id. It has this mask by design and is
        // skipped, as is the watcher.
        const std::string main = std::to_string(getpid());
        while (indexing) {
            for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
                const std::string tid = task.path().filename();
                if (tid == own || tid == main) continue;
                // A thread may end between the listing and this open; the stream then yields no
                // lines and the thread is passed over.
                std::ifstream status(task.path() / "status");
                for (std::string line; std::getline(status, line);) {
                    if (line.rfind("SigBlk:", 0) == 0 &&
                        as_main(std::stoull(line.substr(7), nullptr, 16)))
                        main_masks.push_back(line);
                }
            }
        }
    });
    mapped(content);
    // The flag lets the watcher leave its loop; without it the join would never return.
    indexing = false;
    watcher.join();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    EXPECT_EQ(main_masks, std::vector<std::string>{});
}

TEST_F(LineStoreTest, ClassicRefusesALineOverTheLimitThatModernStoresWhole) {
    const std::string long_line(100000, 'x');
    presentation = kModernPresentation;
    // at() throws if the line is missing, where [] would read past the end.
    EXPECT_EQ(mapped("first\n" + long_line + "\nlast\n").lines.at(1).text, long_line);
    EXPECT_EQ(piped("first\n" + long_line + "\nlast\n").lines.at(1).text, long_line);

    presentation = kClassicPresentation;
    // Queued before the load, since run_until_exit() gives control back only when the load is
    // over.
    host.push_key(bios_keys::enter);
    EXPECT_EQ(run_until_exit([&] { piped("first\n" + long_line + "\nlast\n"); }), 1);
    // Only "first" was counted: the load ended at the long line, before "last".
    EXPECT_EQ(document.line_total, 1u);
}

TEST_F(LineStoreTest, EndlessLineAfterItsNulCostsNoMemoryInThePcsTextMode) {
    std::string content = "first\nab";
    content += std::string(8u << 20, '\0');
    content += "\nlast\n";
    const uint64_t before = far_heap_used_bytes();
    const StoredDocument document = copied(content, 65536, {TextMode::pc, UINT32_MAX});
    ASSERT_EQ(document.lines.size(), 3u);
    EXPECT_EQ(document.lines[1].text, "ab");
    EXPECT_EQ(document.lines[2].text, "last");
    // 8 MiB follow the NUL, and the heap may grow by less than 64 KiB: what comes after the NUL
    // must be passed over, not gathered until the line ends.
    EXPECT_LT(far_heap_used_bytes() - before, 64u * 1024);
}
