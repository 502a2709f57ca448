// Documents as the modern presentation shows them, whole program, one table
// of them: every line with every byte (caret lines as text and topics,
// Ctrl-Z, NUL and each control as its stand-in, a binary file with its
// notice); what a reader takes for one character as one (a family of emoji,
// a flag, Devanagari's vowel signs, Hangul's jamo, a variation selector),
// and what draws nothing as nothing (a zero-width space, the soft hyphen,
// bidi controls), each in the columns the terminal gives it; a document
// that is not UTF-8 in Windows-1252 (Latin-1 too), or in code page 437 when
// its bytes are mostly the PC's lines and blocks; and the name on the
// status line as it was given, its end kept when it is long.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

using namespace bios_keys;

// What a row shows from a column on: from column 0, the whole row without
// its blanks at the end; from another, as many cells as text has characters.
struct RowShown {
    int row;
    int col;
    std::string text;
};

struct DocumentCase {
    const char* name;
    std::string content;
    std::vector<RowShown> rows;
    std::vector<BiosKey> keys = {};  // pressed before the screen is read
    std::string file_name = "doc.txt";
    int cols = 80;
};

void PrintTo(const DocumentCase& given, std::ostream* out) {
    *out << given.name;
}

// The bytes of a literal, NULs included.
template <size_t N>
std::string bytes_of(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// Every C0 control but tab, LF and ESC (whose escapes are colours), and DEL.
std::string controls() {
    std::string bytes;
    for (int byte = 0; byte < 0x20; ++byte) {
        if (byte != '\t' && byte != '\n' && byte != 0x1B) bytes += static_cast<char>(byte);
    }
    return bytes + "\x7F";
}

std::string lines_then(int count, const std::string& last) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "line " + std::to_string(n) + "\n";
    return text + last;
}

// Status line columns on 80: FILE= at 25, the name from 30 up to the blank
// before TAG at 65; a notice ends there instead.
constexpr int kFileLabelCol = 25;
constexpr int kNoticeCol = 59;
const std::string kLongName = "srv/logs/abcdefghij/klmnopqrst/uvwxyz/access.log";

const DocumentCase kDocuments[] = {
    {"CaretLinesShowAsTextAndAreTopics",
     "intro\n^Beta part\nbeta text\n^alpha part@other.txt\nalpha text\n",
     {{1, 0, "intro"},
      {2, 0, "^Beta part"},
      {3, 0, "beta text"},
      {4, 0, "^alpha part@other.txt"},
      {17, 1, "ALPHA PART "},
      {18, 1, "BETA PART "}},
     {alt_i}},
    {"ATopicLeadsToItsOwnLine",
     lines_then(30, "^Target\nafter\n"),
     {{1, 0, "^Target"}, {2, 0, "after"}},
     {alt_i, enter}},
    {"CtrlZIsAByteLikeAnyOther",
     "before\nmid\x1Aline\n\x1A"
     "after\nlast\n",
     {{1, 0, "before"}, {2, 0, "mid^Zline"}, {3, 0, "^Zafter"}, {4, 0, "last"}}},
    {"NulShowsWithTheRestOfItsLine",
     bytes_of("one\0two\n\0\n"),
     {{1, 0, "one^@two"}, {2, 0, "^@"}}},
    {"EachControlHasItsStandIn",
     "<" + controls() + ">\n",
     {{1, 0, "<^@^A^B^C^D^E^F^G^H^K^L^M^N^O^P^Q^R^S^T^U^V^W^X^Y^Z^\\^]^^^_^?>"}}},
    {"CarriageReturnsEndLinesOrShow", "crlf\r\nin\rside\r\n", {{1, 0, "crlf"}, {2, 0, "in^Mside"}}},
    {"ABinaryFileOpensWithANotice",
     bytes_of("\x7F"
              "ELF\x02\x01\x01\0\0\0\nmore\n"),
     {{1, 0, "^?ELF^B^A^A^@^@^@"}, {2, 0, "more"}, {0, kNoticeCol, "BINARY "}}},
    {"TextIsNoBinary", "plain\ttext\n", {{0, kNoticeCol, "       "}}},
    {"Utf16ShowsItsBytes",
     bytes_of("\xFF\xFEh\0i\0\n\0"),
     {{1, 0, "\xC3\xBF\xC3\xBEh^@i^@"}, {2, 0, "^@"}, {0, kNoticeCol, "BINARY "}}},
    {"Latin1ReadsAsWindows1252",
     "caf\xE9 na\xEFve \xFC"
     "ber\n",
     {{1, 0,
       "caf\xC3\xA9 na\xC3\xAFve \xC3\xBC"
       "ber"}}},
    {"Windows1252HasItsMarksAndTheUnusedBytesShow",
     "\x93quoted\x94 \x96 \x80 5\x81\n",
     {{1, 0, "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC 5\xEF\xBF\xBD"}}},
    {"LinesAndBlocksReadAsCodePage437",
     "\xC9\xCD\xBB\n\xBA\x82\xBA\n\xC8\xCD\xBC\n",
     {{1, 0, "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
      {2, 0, "\xE2\x95\x91\xC3\xA9\xE2\x95\x91"},
      {3, 0, "\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D"}}},
    {"ClustersInTheColumnsTheTerminalGivesThem",
     // A family joined by ZWJ, two flags, Devanagari duniya, Hangul gag in
     // jamo, a heart with its emoji selector, each before a bar.
     "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7|\n"
     "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7|\n"
     "\xE0\xA4\xA6\xE0\xA5\x81\xE0\xA4\xA8\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE|\n"
     "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8|\n"
     "\xE2\x9D\xA4\xEF\xB8\x8F|\n",
     {{1, 0, "\xF0\x9F\x91\xA8\xF0\x9F\x91\xA9\xF0\x9F\x91\xA7|"},
      {1, 6, "|"},
      {2, 0, "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7|"},
      {2, 4, "|"},
      {3, 0, "\xE0\xA4\xA6\xE0\xA5\x81\xE0\xA4\xA8\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE|"},
      {3, 5, "|"},
      {4, 0, "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8|"},
      {4, 2, "|"},
      {5, 0, "\xE2\x9D\xA4|"},
      {5, 1, "|"}}},
    {"WhatDrawsNothingShowsNothing",
     // A zero-width space, a soft hyphen, a ZWJ alone, bidi marks, an
     // override and its end, a byte order mark.
     "a\xE2\x80\x8B"
     "b co\xC2\xAD"
     "op \xE2\x80\x8D\xE2\x80\x8Fx\xE2\x80\xAE"
     "abc\xE2\x80\xAC\xEF\xBB\xBF|\n",
     {{1, 0, "ab coop xabc|"}}},
    {"ALongNameKeepsItsEnd",
     "text\n",
     {{0, kFileLabelCol, "FILE=..." + kLongName.substr(kLongName.size() - 32) + " "}},
     {},
     kLongName},
    {"ALongNameOnAWideScreenShowsWhole",
     "text\n",
     {{0, kFileLabelCol, "FILE=" + kLongName + " "}},
     {},
     kLongName,
     200},
    {"ANameKeepsItsCase", "text\n", {{0, kFileLabelCol, "FILE=Notes.TXT "}}, {}, "Notes.TXT"},
};

class DocumentsShown : public Modern<ProgramTest>,
                       public ::testing::WithParamInterface<DocumentCase> {
  protected:
    PcConfig config() const override {
        return {.rows_minus_one = 24, .cols = static_cast<uint16_t>(GetParam().cols)};
    }
    void SetUp() override {
        ProgramTest::SetUp();
        std::filesystem::current_path(scratch_dir);
    }
    void TearDown() override {
        std::filesystem::current_path(started_in);
        ProgramTest::TearDown();
    }

    const std::filesystem::path started_in = std::filesystem::current_path();
};

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int characters_in(const std::string& utf8) {
    int count = 0;
    for (char ch : utf8)
        count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return count;
}

}  // namespace

TEST_P(DocumentsShown, AsTheyAre) {
    const DocumentCase& given = GetParam();
    write_file(given.file_name, given.content);
    for (BiosKey key : given.keys)
        host.push_key(key);
    run_korvane_until_keys_run_out({given.file_name});
    for (const RowShown& shown : given.rows) {
        if (shown.col == 0) {
            EXPECT_EQ(trimmed(row_shown(shown.row)), shown.text) << "row " << shown.row;
        } else {
            EXPECT_EQ(row_shown(shown.row, shown.col, characters_in(shown.text)), shown.text)
                << "row " << shown.row << " from column " << shown.col;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DocumentsShown, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });
