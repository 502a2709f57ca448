// The line scan's count of the lines that are UTF-8 and of those that are
// not: each line on its own, wherever its bytes fall in the scan's blocks.
#include "viewer/document/line_scanner.h"

#include "viewer/document/line_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/system/unicode.h"

namespace {

struct EncodingCount {
    uint64_t utf8_lines;
    uint64_t other_lines;
    bool operator==(const EncodingCount&) const = default;
};

void PrintTo(const EncodingCount& count, std::ostream* out) {
    *out << count.utf8_lines << " UTF-8, " << count.other_lines << " other";
}

ScanResult scan_of(const std::string& text, TextMode mode = TextMode::pc) {
    std::vector<LineRec> records(text.size() + 1);
    std::vector<ScanNote> notes;
    return scan_text(text.data(), text.data() + text.size(), true, {mode, text.size() + 1},
                     records.data(), records.size(), notes);
}

EncodingCount scan_count(const std::string& text) {
    const ScanResult scan = scan_of(text);
    return {scan.utf8_lines, scan.other_lines};
}

// What the scan should find, a line at a time by the decoder: the text
// of a line (up to its NUL), when it has a byte from 80h up.
EncodingCount expected_count(const std::string& text) {
    EncodingCount count{0, 0};
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::string line_text = line.substr(0, line.find('\0'));
        bool high = false;
        bool valid = true;
        for (size_t at = 0; at < line_text.size();) {
            high = high || static_cast<uint8_t>(line_text[at]) >= 0x80;
            const Utf8Character character =
                utf8_decode(line_text.data() + at, line_text.size() - at);
            valid = valid && character.length > 0;
            at += character.length > 0 ? static_cast<size_t>(character.length) : 1;
        }
        if (high) ++(valid ? count.utf8_lines : count.other_lines);
        start = end + 1;
    }
    return count;
}

struct LineCase {
    const char* name;
    std::string line;
    bool utf8;
};

const LineCase kLineCases[] = {
    {"Accent", "caf\xC3\xA9", true},
    {"Cjk", "\xE4\xB8\xAD\xE6\x96\x87", true},
    {"FourBytes", "\xF0\x9F\x98\x80", true},
    {"LowestOfThreeAndFour", "\xE0\xA0\x80\xF0\x90\x80\x80", true},
    {"HighestBeforeSurrogates", "\xED\x9F\xBF", true},
    {"Highest", "\xF4\x8F\xBF\xBF", true},
    {"CutByTheLineEnd", "ab\xC3", false},
    {"ThreeCutByTheLineEnd", "\xE4\xB8", false},
    {"FourCutByTheLineEnd", "\xF0\x9F\x98", false},
    {"FourCutAfterTwo", "\xF0\x9F", false},
    {"CutByACarriageReturn", "\xC3\r", false},
    {"CutByTheNul", "\xC3\0\xA9", false},
    {"ContinuationAfterTheNulIsNoText", "\xC3\xA9\0\xA9", true},
    {"StrayContinuation", "a\xBF", false},
    {"OneContinuationTooMany", "\xC3\xA9\xA9", false},
    {"LeadBeforeAscii",
     "\xE4"
     "AB",
     false},
    {"LeadInsteadOfContinuation", "\xE4\xC3\xA9", false},
    {"OverlongOfTwo", "\xC1\xBF", false},
    {"OverlongOfThree", "\xE0\x9F\xBF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"OverlongOfFour", "\xF0\x8F\xBF\xBF", false},
    {"PastTheLastCharacter", "\xF4\x90\x80\x80", false},
    {"NeverInUtf8", "\xF5\x80\x80\x80", false},
    {"Latin1", "caf\xE9", false},
};

void PrintTo(const LineCase& given, std::ostream* out) {
    *out << given.name;
}

class LineEncoding : public ::testing::TestWithParam<LineCase> {};

// The line after each number of bytes of ASCII, so that its bytes meet
// every place of a block and the edge of the next, and between UTF-8 lines
// whose counts it must not change; the next block holds the next line, of
// characters, of ASCII, or of ASCII with a tab; last, the line ends the
// text without LF.
TEST_P(LineEncoding, IsCountedAsItsOwnWhereverItsBytesFall) {
    const LineCase& given = GetParam();
    const EncodingCount own = given.utf8 ? EncodingCount{1, 0} : EncodingCount{0, 1};
    const std::string ascii_line(70, 'p');
    for (size_t ascii = 0; ascii < 140; ++ascii) {
        const std::string before = "\xC3\xA9" + std::string(ascii, 'a');
        for (const std::string& next : {std::string("\xC3\xA9"), ascii_line, "\t" + ascii_line}) {
            const std::string text =
                "\xC3\xA9\n" + before + given.line + "\n" + next + "\n\xC3\xA9\n";
            const uint64_t others_utf8 = next == "\xC3\xA9" ? 3 : 2;
            EXPECT_EQ(scan_count(text),
                      (EncodingCount{own.utf8_lines + others_utf8, own.other_lines}))
                << "after " << ascii << " bytes, before " << next;
        }
        if (given.line.find('\0') == std::string::npos) {
            EXPECT_EQ(scan_count(before + given.line), own) << "the text's last, after " << ascii;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LineEncoding, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Notes are few whatever the text: the first 200 topics of a scan (the
// table takes no more), and lines with CRs inside flagged in their records.
TEST(LineScan, ManyCaretLinesAndCarriageReturnsMakeFewNotes) {
    std::string text;
    for (int n = 0; n < 20000; ++n)
        text += "^topic\na\rb\n";
    std::vector<LineRec> records(text.size());
    std::vector<ScanNote> notes;
    const ScanResult scan =
        scan_text(text.data(), text.data() + text.size(), true, {TextMode::pc, text.size()},
                  records.data(), records.size(), notes);
    EXPECT_EQ(notes.size(), 200u);
    EXPECT_EQ(scan.records, 20000u);
    EXPECT_EQ(scan.inner_cr_lines, 20000u);
    EXPECT_NE(records[19999].flags & kLineHasInnerCr, 0u);

    notes.clear();
    const ScanResult every_byte =
        scan_text(text.data(), text.data() + text.size(), true, {TextMode::every_byte, text.size()},
                  records.data(), records.size(), notes);
    EXPECT_EQ(notes.size(), 200u) << "caret lines that are lines too";
    EXPECT_EQ(every_byte.records, 40000u);
    EXPECT_EQ(every_byte.inner_cr_lines, 0u) << "a CR inside is the text's";
}

TEST(LineScan, CountsOnlyTheLinesWithBytesFrom80hUp) {
    EXPECT_EQ(scan_count("plain\ntext\n"), (EncodingCount{0, 0}));
    EXPECT_EQ(scan_count("\0\xFF\n"), (EncodingCount{0, 0})) << "past the NUL is no text";
    EXPECT_EQ(scan_count("^caf\xC3\xA9\n^caf\xE9\n"), (EncodingCount{1, 1})) << "topics too";
}

// The bytes from 80h up of the lines that are not UTF-8, and those of them
// that are code page 437's lines and blocks, tell that set from Windows-1252.
TEST(LineScan, CountsTheHighBytesOfTheLinesThatAreNotUtf8) {
    const ScanResult scan = scan_of("caf\xE9\n\xC9\xCD\xBB\n\xC3\xA9\n");
    EXPECT_EQ(scan.utf8_lines, 1u);
    EXPECT_EQ(scan.other_lines, 2u);
    EXPECT_EQ(scan.other_high_bytes, 4u);
    EXPECT_EQ(scan.other_drawing_bytes, 3u);
}

TEST(LineScan, ReadForEveryByteANulOrACtrlZIsTextLikeAnyOther) {
    const std::string text("\0\xFF\nab\x1A\xC3\xA9\n", 9);
    EXPECT_EQ(scan_of(text, TextMode::every_byte).other_lines, 1u);
    EXPECT_EQ(scan_of(text, TextMode::every_byte).utf8_lines, 1u);
    EXPECT_EQ(scan_of(text, TextMode::every_byte).records, 2u);
    EXPECT_EQ(scan_of(text).records, 2u) << "in the PC's mode the Ctrl-Z ends the text";
    EXPECT_EQ(scan_of(text).why, ScanStop::text_end);
}

TEST(LineScan, AtACtrlZTheTextEndsAndSoDoesItsLastCharacter) {
    EXPECT_EQ(scan_count("caf\xC3\xA9\x1A\xFF\n"), (EncodingCount{1, 0}));
    EXPECT_EQ(scan_count("caf\xC3\x1A\xA9\n"), (EncodingCount{0, 1}));
}

// Random lines of characters, faults and the bytes that need care, each
// line counted as the decoder reads it.
TEST(LineScan, CountsEachLineAsTheDecoderReadsIt) {
    const std::string pieces[] = {
        "a",
        "plain text ",
        std::string(40, 'x'),
        "\xC3\xA9",
        "\xE4\xB8\xAD",
        "\xF0\x9F\x98\x80",
        "\xC3",
        "\xA9",
        "\xE0\x9F\xBF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xFF",
        "\t",
        "\r",
        std::string(1, '\0'),
        "\x1B[1m",
        "\n",
    };
    std::mt19937 random(7);
    for (int document = 0; document < 200; ++document) {
        std::string text;
        while (text.size() < 2000)
            text += pieces[random() % std::size(pieces)];
        EXPECT_EQ(scan_count(text), expected_count(text)) << "document " << document;
    }
}

}  // namespace
