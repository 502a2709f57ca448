// The loader fed arbitrary bytes: the bytes become a file, load_file reads
// it on the scripted host, and the document it builds is held against a
// plain reference reading of the same bytes, in each presentation. The
// classic one's are the PC's text-mode rules (Ctrl-Z ends the file, every
// CR is dropped, a line ends at LF, a NUL ends a line's text, trailing
// blanks go) and topic rules (a caret line is a topic, upper-cased, split
// at its first at sign, cut to 40 characters and trimmed, leading to the
// next stored line; at most 200); a line of more than 2000 characters must
// end the program with its messages and code 1, exactly when the reference
// meets one, after the lines before it were stored. The modern one's read
// every byte (a line ends at LF, the CR before it is part of its end,
// trailing blanks go) and a caret line is a line and a topic that leads to
// it, its linked file's name as written. Loading never changes the file,
// and the released document leaves no descriptor open and gives the whole
// far heap back.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

struct ExpectedTopic {
    std::string topic;
    std::optional<std::string> link_file;
    uint64_t line_no;
};

struct ExpectedDocument {
    std::vector<std::string> lines;
    std::vector<ExpectedTopic> topics;
    bool line_too_long = false;
};

std::string upper_cased(std::string text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return text;
}

std::string without_trailing_spaces(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

ExpectedTopic topic_of(const std::string& marker, uint32_t next_line_no) {
    std::string after_caret = upper_cased(marker.substr(1));
    std::optional<std::string> link_file;
    if (size_t at_sign = after_caret.find('@'); at_sign != std::string::npos) {
        link_file = after_caret.substr(at_sign + 1);
        after_caret.resize(at_sign);
    }
    if (after_caret.size() > kMaxTopicLength) after_caret.resize(kMaxTopicLength);
    return {without_trailing_spaces(after_caret), link_file, next_line_no};
}

// A caret line read for every byte: its topic as add_topic takes it (its
// CRs out, up to its NUL), only the topic in capitals and cut to the
// characters of four bytes that a topic shows.
ExpectedTopic every_byte_topic_of(const std::string& marker, uint32_t line_no) {
    std::string text = marker.substr(1);
    std::erase(text, '\r');
    text.resize(std::min(text.size(), text.find('\0')));
    std::optional<std::string> link_file;
    if (size_t at_sign = text.find('@'); at_sign != std::string::npos) {
        link_file = text.substr(at_sign + 1);
        text.resize(at_sign);
    }
    text = upper_cased(text);
    if (text.size() > 4 * kMaxTopicLength) text.resize(4 * kMaxTopicLength);
    return {without_trailing_spaces(text), link_file, line_no};
}

ExpectedDocument read_for_every_byte(std::string_view bytes) {
    ExpectedDocument expected;
    for (size_t start = 0; start < bytes.size();) {
        const size_t line_feed = bytes.find('\n', start);
        const size_t end = line_feed == std::string::npos ? bytes.size() : line_feed;
        std::string line(bytes.substr(start, end - start));
        start = end + 1;
        // A last line of CRs only is the end of one before it.
        if (line_feed == std::string::npos && line.find_first_not_of('\r') == std::string::npos)
            break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto line_no = static_cast<uint32_t>(expected.lines.size() + 1);
        if (!line.empty() && line.front() == '^' && expected.topics.size() < kIndexSlots)
            expected.topics.push_back(every_byte_topic_of(line, line_no));
        expected.lines.push_back(without_trailing_spaces(line));
    }
    return expected;
}

void take_line(std::string line, ExpectedDocument& expected) {
    line = line.substr(0, line.find('\0'));
    if (!line.empty() && line.front() == '^') {
        const auto next_line_no = static_cast<uint32_t>(expected.lines.size() + 1);
        if (expected.topics.size() < kIndexSlots)
            expected.topics.push_back(topic_of(line, next_line_no));
    } else {
        expected.lines.push_back(without_trailing_spaces(line));
    }
}

ExpectedDocument read_by_the_rules(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::string text;
    for (char ch : bytes) {
        if (ch != '\r') text.push_back(ch);
    }
    ExpectedDocument expected;
    size_t start = 0;
    while (start < text.size()) {
        const size_t line_feed = text.find('\n', start);
        const size_t end = line_feed == std::string::npos ? text.size() : line_feed;
        if (end - start > kMaxLineLength) {
            expected.line_too_long = true;
            break;
        }
        take_line(text.substr(start, end - start), expected);
        start = end + 1;
    }
    return expected;
}

void check_line(Line line, Line previous, size_t number, const std::string& expected_text,
                bool every_byte) {
    const auto at = [number] { return "line " + std::to_string(number); };
    if (!line) fuzz_fail("every line of the reference is stored", at());
    const std::string_view text(line_text(line), line_length(line));
    if (prev_line(line) != previous) fuzz_fail("each line links back to the one before", at());
    if (line_no(line) != number) fuzz_fail("lines are numbered from 1 without gaps", at());
    if (!every_byte && line_length(line) > kMaxLineLength)
        fuzz_fail("no stored line is over the limit", at());
    if (text.find_first_of(every_byte ? "\n" : "\r\n") != std::string_view::npos)
        fuzz_fail("a stored line holds no LF, nor a CR in the PC's text mode", at());
    if (text != expected_text) {
        fuzz_fail("a stored line is the reference's line",
                  at() + ": " + printable(text) + " expected " + printable(expected_text));
    }
    if (line_by_number(line_no(line)) != line) fuzz_fail("line_by_number finds the line", at());
}

void check_lines(const ExpectedDocument& expected, bool every_byte) {
    fuzz_check(document.line_total == expected.lines.size() &&
                   document.line_counter == expected.lines.size(),
               "line_total and line_counter count the stored lines",
               std::to_string(document.line_total) + " stored, " +
                   std::to_string(expected.lines.size()) + " expected");
    Line previous;
    Line line = document.first_line;
    for (size_t i = 0; i < expected.lines.size(); ++i, previous = line, line = next_line(line))
        check_line(line, previous, i + 1, expected.lines[i], every_byte);
    fuzz_check(!line, "nothing is stored past the reference's last line");
    fuzz_check(document.last_line == previous, "last_line is the last stored line");
}

void check_topics(const ExpectedDocument& expected) {
    fuzz_check(topics.index_count == expected.topics.size(),
               "every topic of the reference is captured",
               std::to_string(topics.index_count) + " captured, " +
                   std::to_string(expected.topics.size()) + " expected");
    const size_t last = expected.topics.empty() ? 0 : expected.topics.size() - 1;
    fuzz_check(topics.index_last == last, "index_last is the last slot used");
    for (size_t i = 0; i < kIndexSlots; ++i) {
        const IndexEntry& entry = topics.index_table[i];
        const std::string at = "slot " + std::to_string(i);
        if (i >= expected.topics.size()) {
            fuzz_check(!entry.topic && !entry.link_file && entry.line_no == 0,
                       "slots past the last topic are free", at);
            continue;
        }
        const ExpectedTopic& topic = expected.topics[i];
        fuzz_check(entry.topic && topic.topic == entry.topic,
                   "a topic is captured as the reference has it",
                   at + ": expected " + printable(topic.topic));
        fuzz_check(topic.link_file ? entry.link_file && *topic.link_file == entry.link_file
                                   : entry.link_file == nullptr,
                   "a linked file is captured as the reference has it", at);
        fuzz_check(entry.line_no == topic.line_no, "a topic leads to its marker's line or the next",
                   at + ": line " + std::to_string(entry.line_no) + ", expected " +
                       std::to_string(topic.line_no));
    }
}

// Loads the file; the exit code when the program ended, else nullopt.
std::optional<int> load(const std::string& path, ScriptedHost& host) {
    view.view_file = path;
    // The key that an ending's "press any key" waits for.
    host.push_key(BiosKey{0x1C, 0x0D});
    try {
        load_file(view.view_file);
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
    return std::nullopt;
}

// The modern presentation reads every byte of any file to its end.
void check_every_byte_read(std::string_view bytes, const std::string& path) {
    const ExpectedDocument expected = read_for_every_byte(bytes);
    const PcConfig config;
    ScriptedHost host;
    start_for_run(host, config);
    presentation = kModernPresentation;
    const int descriptors = open_descriptor_count();
    const std::optional<int> exit_code = load(path, host);
    fuzz_check(!exit_code, "the modern presentation loads any file",
               "console: " + printable(host.console()));
    check_lines(expected, true);
    check_topics(expected);
    finish_run(config);
    fuzz_check(open_descriptor_count() == descriptors,
               "the file is closed once its document is released");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = write_scratch_file("document.txt", bytes);
    const ExpectedDocument expected = read_by_the_rules(bytes);

    const PcConfig config;
    ScriptedHost host;
    start_for_run(host, config);
    const int descriptors = open_descriptor_count();
    const std::optional<int> exit_code = load(path, host);

    if (expected.line_too_long) {
        fuzz_check(exit_code == 1, "an over-long line ends the program with code 1");
        fuzz_check(host.console() ==
                       "Record in file exceeds maximum allowable record size\r\n"
                       "Program terminating\r\n",
                   "an over-long line is reported on the console", printable(host.console()));
    } else {
        fuzz_check(!exit_code, "a file without an over-long line loads",
                   "console: " + printable(host.console()));
    }
    check_lines(expected, false);
    check_topics(expected);
    fuzz_check(read_whole_file(path) == bytes, "loading leaves the file as it was");
    finish_run(config);
    fuzz_check(open_descriptor_count() == descriptors,
               "the file is closed on every path, once its document is released");
    check_every_byte_read(bytes, path);
    return 0;
}
