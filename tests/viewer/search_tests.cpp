// F3 and F4 on the scripted host: the prompt, the hex form, the matching
// rules over whole documents, the not-found message and F4's early returns;
// Shift-F3 and Shift-F4 the same upwards, the direction that n repeats, and
// where in a line the pattern matches.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

namespace {

struct HexCase {
    const char* typed;
    bool in_hex_form;
    const char* result;  // the text afterwards
};

// Each row gives the typed text, whether it counts as the hex form, and what the buffer holds
// afterwards. Only an X or x directly followed by a quote starts the form, so Xa'41' and 'X'41'
// come back unchanged with false. The result for 1G fits two halves joined by OR: 0x10 | 16 is
// 0x10, where adding them would give 0x20.
const HexCase kHexCases[] = {
    {"X'616263'", true, "abc"},
    {"x'41'", true, "A"},
    {"X'4a6B'", true, "Jk"},  // digits in either case
    {"X'414'", true, "A"},    // a digit without a partner is dropped
    {"X'41'ZZ", true, "A"},   // everything after the closing quote is ignored
    {"X'4142", true, "AB"},   // no closing quote: up to the end
    {"X''", true, ""},
    {"X'00'", true, ""},  // a zero byte ends the pattern
    {"X'4100'42", true, "A"},
    {"X'1G'", true, "\x10"},  // no digit is rejected: G counts as 16
    {"X'", true, ""},
    {"abc", false, "abc"},
    {"X", false, "X"},
    {"Xa'41'", false, "Xa'41'"},
    {"'X'41'", false, "'X'41'"},
    {"", false, ""},
};

class DecodeHexPattern : public ::testing::TestWithParam<HexCase> {};

// Room for the decoded bytes of every pattern that the field holds.
constexpr int kPatternBytes = 280;

TEST_P(DecodeHexPattern, GivesTheBytesOfTheHexFormOnly) {
    char text[kPatternBytes] = {};
    std::strcpy(text, GetParam().typed);
    EXPECT_EQ(decode_hex_pattern(text), GetParam().in_hex_form);
    EXPECT_STREQ(text, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeHexPattern, ::testing::ValuesIn(kHexCases));

TEST(DecodeHexPatternLimits, LongestTextDecodesInPlace) {
    // Given a pattern buffer filled with the hex form, 68 pairs and one digit
    char text[kPatternBytes] = "X'";
    for (int i = 0; i < 68; ++i)
        std::strcat(text, "41");
    std::strcat(text, "4");
    // When it is decoded, then 68 bytes come back and nothing overflows
    EXPECT_TRUE(decode_hex_pattern(text));
    EXPECT_EQ(std::string(text), std::string(68, 'A'));
}

class Search : public ViewerTest {};

TEST_F(Search, PromptOpensOverRowsOneToThreeWithThePreviousPattern) {
    // Given a document and an earlier pattern
    show_document("first\nsecond\n");
    set_search_pattern("earlier");
    // When F3 opens the prompt
    run_until_keys_run_out([] { find_first(); });
    // Then the window, its texts and the field show
    EXPECT_NE(row_text(1).find("[ENTER STRING TO SEARCH FOR]"), std::string::npos);
    EXPECT_NE(row_text(3).find("[ESC TO ABORT--ENTER TO ACCEPT]"), std::string::npos);
    EXPECT_EQ(row_text(2, 1, 69), "earlier" + std::string(62, ' '));
    EXPECT_TRUE(row_has_attr(2, palette.attr_prompt, 0, 80));
    EXPECT_EQ(row_text(0, 11, 3), "1  ");  // the field's column counter
}

struct FoundCase {
    const char* name;
    const char* document;
    uint32_t start_line;
    const char* preset;  // the pattern before F3
    const char* typed;   // typed after it, then Enter
    uint32_t found;      // line_no, 0 when not found
};

const FoundCase kFoundCases[] = {
    {"FoldsCase", "one\nxABCx\nabc\n", 1, "", "abc", 2},
    {"FindsOnTheCurrentLine", "abc\nabc\n", 1, "", "abc", 1},
    {"HexMatchesExactBytes", "one\nABC\nabc\n", 1, "", "X'616263'", 3},
    {"SmallXIsHexToo", "a\nA\n", 1, "", "x'41'", 2},
    {"OddHexDigitDropped", "a\nA\n", 1, "", "X'414'", 2},
    {"TextAfterHexIgnored", "ZZ\nA\n", 1, "", "X'41'ZZ", 2},
    {"EmptyHexFindsEmptyLine", "one\n\ntwo\n", 2, "", "X''", 2},
    {"HexZeroIsEmptyPattern", "\none\n", 1, "", "X'00'", 1},
    {"EmptyTextSkipsEmptyLines", "one\n\n\ntwo\n", 2, "", "", 4},
    {"TrailingBlanksDropped", "a b\ncab\n", 1, "", "ab  ", 2},
    {"LeadingBlankKept", "ab\na b\n", 1, "", " b", 2},
    {"NoWrap", "abc\none\ntwo\n", 2, "", "abc", 0},
    {"LongerThanEveryLine", "abc\nabcd\n", 1, "", "abcde", 0},
    {"HighBytesNotFolded", "\x8E\n\x84\n", 1, "\x84", "", 2},
    {"HexHighByte", "\x84\x8E\n\x8E\n", 1, "", "X'8E'", 1},
    {"PatternAtLineEnd", "one\nthe END\n", 1, "", "end", 2},
    {"TopicLinesAreNotText", "one\n^secret\ntwo\n", 1, "", "secret", 0},
};

// ViewerTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class SearchFinds : public ViewerTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(SearchFinds, TheFirstMatchingLineFromTheCurrentOne) {
    const FoundCase& c = GetParam();
    show_document(c.document);
    make_current(c.start_line);
    set_search_pattern(c.preset);
    host.push_key(bios_keys::end);
    host.type(c.typed);
    host.push_key(bios_keys::enter);
    if (c.found == 0) host.push_key(bios_keys::space);  // the not-found message's key
    EXPECT_EQ(line_no_of(find_first()), c.found);
    EXPECT_EQ(host.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, SearchFinds, ::testing::ValuesIn(kFoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Search, NotFoundSaysSoAndWaitsForAKey) {
    show_document("one\ntwo\n");
    host.type("zzz");
    host.push_key(bios_keys::enter);
    run_until_keys_run_out([] { find_first(); });
    const std::string message = "String not found - Press a key to continue";
    EXPECT_EQ(row_text(2, 1, 78), message + std::string(78 - message.size(), ' '));
    EXPECT_TRUE(row_has_attr(2, palette.attr_prompt, 1, 78));
    EXPECT_EQ(row_text(3, 1, 11), "SEARCHING..");
    EXPECT_TRUE(row_has_attr(3, palette.attr_busy, 1, 11));
}

TEST_F(Search, EmptyDocumentScansNothingAndSaysNotFound) {
    show_document("");
    host.type("a");
    host.push_keys({bios_keys::enter, bios_keys::space});
    EXPECT_FALSE(find_first());
    EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(Search, EscSearchesNothingButKeepsTheTypedText) {
    // Given a hex search before: exact matching
    show_document("one\nABC\nabc\n");
    set_search_pattern("X''");
    last_search.pattern.accept();
    host.type("abc");
    host.push_key(bios_keys::esc);
    EXPECT_FALSE(find_first());
    EXPECT_EQ(last_search.pattern.characters(), U"abc");
    EXPECT_TRUE(last_search.pattern.literal());
    // Then F4 looks for the text left in the field, still exactly
    EXPECT_EQ(line_no_of(find_again()), 3u);
}

TEST_F(Search, OtherKeysThanEnterCloseThePromptToo) {
    show_document("abc\n");
    host.type("abc");
    host.push_key(bios_keys::f3);
    EXPECT_FALSE(find_first());
    EXPECT_EQ(last_search.pattern.characters(), U"abc");
}

TEST_F(Search, HexSearchLeavesTheDecodedBytesInTheField) {
    show_document("one\nabc\nABC\n");
    host.type("X'414243'");
    host.push_key(bios_keys::enter);
    EXPECT_EQ(line_no_of(find_first()), 3u);
    EXPECT_EQ(last_search.pattern.characters(), U"ABC");
    EXPECT_TRUE(last_search.pattern.literal());

    // The next F3 opens with ABC, and Enter searches it ignoring case
    run_until_keys_run_out([] { find_first(); });
    EXPECT_EQ(row_text(2, 1, 3), "ABC");
    host.push_key(bios_keys::enter);
    EXPECT_EQ(line_no_of(find_first()), 2u);
    EXPECT_FALSE(last_search.pattern.literal());
}

TEST_F(Search, FindAgainGoesOnFromTheNextLineWithoutAsking) {
    show_document("abc\none\nxAbC\nabc\n");
    host.type("abc");
    host.push_key(bios_keys::enter);
    view.cur_line = line_of(find_first());
    EXPECT_EQ(line_no_of(view.cur_line), 1u);
    view.cur_line = line_of(find_again());
    EXPECT_EQ(line_no_of(view.cur_line), 3u);
    view.cur_line = line_of(find_again());
    EXPECT_EQ(line_no_of(view.cur_line), 4u);
    EXPECT_EQ(host.keys_read(), 4);  // only the F3 field's keys
}

struct EarlyReturnCase {
    const char* name;
    const char* document;
    const char* pattern;
    uint32_t current;  // 0: no current line
    SearchDirection direction = SearchDirection::forward;
};

// In the LastLine and BackOnTheFirstLine rows the pattern does occur in the document, but on the
// other side of the current line. A search that wrapped round would find it and fail the test.
const EarlyReturnCase kEarlyReturnCases[] = {
    {"EmptyPattern", "one\ntwo\n", "", 1},
    {"LastLine", "one\ntwo\n", "one", 2},
    {"NoStoredLine", "", "one", 0},
    {"BackWithEmptyPattern", "one\ntwo\n", "", 2, SearchDirection::backward},
    {"BackOnTheFirstLine", "one\ntwo\n", "two", 1, SearchDirection::backward},
    {"BackWithoutStoredLine", "", "one", 0, SearchDirection::backward},
};

class FindAgainEarly : public ViewerTest, public ::testing::WithParamInterface<EarlyReturnCase> {};

TEST_P(FindAgainEarly, ShowsNothingAndReadsNoKey) {
    show_document(GetParam().document);
    if (GetParam().current) make_current(GetParam().current);
    set_search_pattern(GetParam().pattern);
    const ScreenShot before = take_screen_shot();
    EXPECT_FALSE(find_again_toward(GetParam().direction));
    EXPECT_TRUE(take_screen_shot().same_cells(before));
    EXPECT_EQ(host.keys_read(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FindAgainEarly, ::testing::ValuesIn(kEarlyReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The field's column counter is on the status line, which the command loop
// repaints after every search.
ScreenShot screen_after_status_repaint() {
    paint_status();
    return take_screen_shot();
}

TEST_F(Search, PromptLeavesTheScreenAsItWas) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    // found, not found (with its key), left with ESC, and F4 not found
    host.type("line 7");
    host.push_key(bios_keys::enter);
    EXPECT_TRUE(find_first());
    EXPECT_TRUE(screen_after_status_repaint().same_cells(before));
    host.type("zzz");
    host.push_keys({bios_keys::enter, bios_keys::space});
    EXPECT_FALSE(find_first());
    EXPECT_TRUE(screen_after_status_repaint().same_cells(before));
    host.push_key(bios_keys::esc);
    EXPECT_FALSE(find_first());
    EXPECT_TRUE(screen_after_status_repaint().same_cells(before));
    host.push_key(bios_keys::space);
    EXPECT_FALSE(find_again());
    EXPECT_TRUE(screen_after_status_repaint().same_cells(before));
}

struct BackCase {
    const char* name;
    const char* document;
    uint32_t start_line;
    const char* typed;  // then Enter
    uint32_t found;     // line_no, 0 when not found
};

const BackCase kBackCases[] = {
    {"NearestAbove", "abc\nabc\nx\n", 3, "abc", 2},
    {"FoldsCase", "abc\none\nxABCx\ntwo\n", 4, "abc", 3},
    {"CurrentLineDoesNotCount", "x\nabc\nabc\n", 3, "abc", 2},
    {"MatchOnTheCurrentLineOnly", "one\nabc\n", 2, "abc", 0},
    {"NoneAbove", "one\ntwo\nabc\n", 2, "abc", 0},
    {"FirstLine", "abc\nabc\n", 1, "abc", 0},
    {"HexMatchesExactBytes", "abc\nABC\nx\n", 3, "X'616263'", 1},
    {"HexOnTheCurrentLineOnly", "abc\nABC\n", 2, "X'414243'", 0},
    {"HexHighByte", "\x8E\n\x84\nx\n", 3, "X'8E'", 1},
    {"EmptyTextSkipsEmptyLines", "one\n\n\ntwo\n", 4, "", 1},
};

class SearchBackFinds : public ViewerTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(SearchBackFinds, TheNearestMatchingLineAboveTheCurrentOne) {
    const BackCase& c = GetParam();
    show_document(c.document);
    make_current(c.start_line);
    host.type(c.typed);
    host.push_key(bios_keys::enter);
    if (c.found == 0) host.push_key(bios_keys::space);  // the not-found message's key
    EXPECT_EQ(line_no_of(find_back()), c.found);
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_EQ(last_search.direction, SearchDirection::backward);
}

INSTANTIATE_TEST_SUITE_P(Table, SearchBackFinds, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Search, BackAsksAsF3DoesAndSaysNotFoundAsF3Does) {
    show_document("abc\none\n");
    make_current(2);
    set_search_pattern("earlier");
    run_until_keys_run_out([] { find_back(); });
    EXPECT_NE(row_text(1).find("[ENTER STRING TO SEARCH FOR]"), std::string::npos);
    EXPECT_EQ(row_text(2, 1, 7), "earlier");

    host.push_keys({bios_keys::ctrl_end});
    host.type("zzz");
    host.push_key(bios_keys::enter);
    run_until_keys_run_out([] { find_back(); });
    EXPECT_EQ(row_text(2, 1, 42), "String not found - Press a key to continue");
}

TEST_F(Search, BackAgainGoesOnUpwardsWithoutAsking) {
    const std::pair<const char*, const char*> rows[] = {
        {"abc\none\nxAbC\nabc\n", "abc"},
        {"ABC\nabc\nABC\nabc\n", "X'414243'"},  // exactly, as the hex form asks
    };
    for (const auto& [text, typed] : rows) {
        free_document();
        document.line_counter = 0;
        show_document(text);
        make_current(4);
        host.type(typed);
        host.push_key(bios_keys::enter);
        view.cur_line = line_of(find_back());
        EXPECT_EQ(line_no_of(view.cur_line), 3u) << typed;
        const int keys_read = host.keys_read();
        view.cur_line = line_of(find_back_again());
        EXPECT_EQ(line_no_of(view.cur_line), 1u) << typed;
        EXPECT_EQ(host.keys_read(), keys_read) << "nothing asked";
    }
}

TEST_F(Search, TheDirectionIsThatOfTheLastSearchThatRan) {
    show_document("abc\nabc\n");
    make_current(2);
    host.type("abc");
    host.push_keys({bios_keys::enter, bios_keys::esc});
    find_back();
    EXPECT_EQ(last_search.direction, SearchDirection::backward);
    find_first();  // left with ESC: no search ran
    EXPECT_EQ(last_search.direction, SearchDirection::backward);
    host.push_key(bios_keys::enter);
    find_first();
    EXPECT_EQ(last_search.direction, SearchDirection::forward);
    EXPECT_EQ(opposite(SearchDirection::forward), SearchDirection::backward);
    EXPECT_EQ(opposite(SearchDirection::backward), SearchDirection::forward);
}

struct OffsetCase {
    const char* line;
    const char* pattern;
    bool literal;
    int offset;  // -1: none, or an empty match
};

// Where in the current line F3 finds the pattern, as the search hands it
// back: none when it finds nothing (its message waits for a key the script
// lacks) or only an empty match.
TEST_F(Search, TheFoundLineComesWithWhereThePatternFirstMatches) {
    const auto found_offset = [&](const OffsetCase& row) {
        std::string typed = row.pattern;
        if (row.literal) {
            typed = "X'";
            for (char ch : std::string(row.pattern)) {
                const auto byte = static_cast<unsigned char>(ch);
                typed += "0123456789ABCDEF"[byte >> 4];
                typed += "0123456789ABCDEF"[byte & 0xF];
            }
            typed += "'";
        }
        set_search_pattern(typed);
        host.push_key(bios_keys::enter);
        try {
            const std::optional<LineMatch> found = find_first();
            return found && found->range.length > 0 ? static_cast<int>(found->range.offset) : -1;
        } catch (const KeyScriptExhausted&) {
            return -1;
        }
    };
    const OffsetCase rows[] = {
        {"xABCx abc", "abc", false, 1}, {"xABCx abc", "abc", true, 6},  {"abc", "abc", false, 0},
        {"the END", "end", false, 4},   {"abc", "abcd", false, -1},     {"abc", "x", false, -1},
        {"abc", "", false, -1},         {"\x8E\x84", "\x84", false, 1},
    };
    for (const OffsetCase& row : rows) {
        free_document();
        load_document(std::string(row.line) + "\n");
        EXPECT_EQ(found_offset(row), row.offset)
            << "\"" << row.pattern << "\" in \"" << row.line << "\"";
    }
}

}  // namespace

namespace {

// The modern presentation's search: typed characters, matched in the
// document's encoding and as each line shows.
class TextSearch : public Modern<ViewerTest> {
  protected:
    // What F3 finds for the typed pattern from the first line, none when
    // it finds nothing (the not-found message then waits for a key the
    // script lacks); and the line's number, 0 for none.
    std::optional<LineMatch> match_for(const std::string& typed) {
        make_current(1);
        host.push_key(bios_keys::ctrl_end);
        host.type(typed);
        host.push_key(bios_keys::enter);
        try {
            return find_first();
        } catch (const KeyScriptExhausted&) {
            return std::nullopt;
        }
    }
    uint32_t found_for(const std::string& typed) { return line_no_of(match_for(typed)); }
};

// The literal is split before the e of the first line because a hex escape takes every hex digit
// that follows, and e would become part of \x9F.
const std::string kUtf8Document =
    "Gr\xC3\xBC\xC3\x9F"
    "e\n"                                                         // Grüße
    "aus Z\xC3\x9CRICH am See\n"                                  // aus ZÜRICH
    "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\n"                      // 中文字
    "\x1B[33mcom\x1B[1;32mmit\x1B[m 12ab\n"                       // a word across colours
    "N\bNA\bAM\bME\bE\n"                                          // man's bold
    "\xCE\xA3\xCE\xA3 and \xC3\xA9t\xC3\xA9 and plain commit\n";  // ΣΣ, été

TEST_F(TextSearch, FindsTypedCharactersFoldingEveryLetterInUtf8) {
    load_document(kUtf8Document);
    EXPECT_EQ(found_for("Z\xC3\xBCrich"), 2u) << "Zürich finds ZÜRICH";
    EXPECT_EQ(found_for("\xC3\xBC"), 1u) << "ü";
    EXPECT_EQ(found_for("\xC3\x9C"
                        "R"),
              2u)
        << "ÜR";
    EXPECT_EQ(found_for("\xE6\x96\x87\xE5\xAD\x97"), 3u) << "a CJK word";
    // Both small forms of sigma, the one inside a word and the final one, must fold to the same
    // letter as the capital.
    EXPECT_EQ(found_for("\xCF\x83\xCF\x82"), 6u) << "σς finds ΣΣ";
    EXPECT_EQ(found_for("\xC3\x89T\xC3\x89"), 6u) << "ÉTÉ finds été";
}

TEST_F(TextSearch, MatchesTheTextAsItShowsAndTheHexFormTheBytes) {
    load_document(kUtf8Document);
    EXPECT_EQ(found_for("commit 12"), 4u) << "a word across a colour change";
    EXPECT_EQ(found_for("name"), 5u) << "man's overstrike";
    EXPECT_EQ(found_for("X'636F6D6D6974'"), 6u) << "commit's bytes, which the coloured line splits";
    EXPECT_EQ(found_for("X'1B5B33336D'"), 4u) << "the escape's own bytes";
}

TEST_F(TextSearch, FindsTheFoundTextsBytesForItsMark) {
    load_document(kUtf8Document);
    EXPECT_EQ(match_for("z\xC3\xBCrich"), (LineMatch{line_by_number(2), {4, 7}}))
        << "ZÜRICH in its line's bytes";
    EXPECT_EQ(match_for("commit"), (LineMatch{line_by_number(4), {5, 13}}))
        << "from its first letter to its last, the escape between them";
}

TEST_F(TextSearch, CodePage437DocumentsFoldAToZOnly) {
    presentation.encoding = EncodingSetting::cp437;
    load_document(
        "\x81"
        "ber\n\x9A"
        "ber\n");  // über and Über in code page 437
    EXPECT_EQ(found_for("\xC3\x9C"
                        "ber"),
              2u)
        << "Über is its own byte";
    EXPECT_EQ(found_for("\xC3\xBC"
                        "BER"),
              1u);
}

TEST_F(TextSearch, Windows1252DocumentsFindTypedCharactersAsTheirBytes) {
    // Latin-1, Windows' quotes, and a NUL.
    load_document(std::string("na\xEFve\ncaf\xE9\n\x93quoted\x94\n\0\n", 22));
    EXPECT_EQ(found_for("caf\xC3\xA9"), 2u) << "the typed é is the byte E9h";
    EXPECT_EQ(found_for("\xE2\x80\x9Cquoted\xE2\x80\x9D"), 3u);
    EXPECT_EQ(found_for("\xE2\x82\xAC"), 0u) << "a euro sign the document lacks";
    EXPECT_EQ(found_for("\xE4\xB8\xAD"), 0u) << "a character Windows-1252 lacks finds no NUL";
}

TEST_F(TextSearch, Windows1252DocumentsFoldTheirLetters) {
    load_document(
        "CAF\xC9\n\x8A"
        "koda\n\x9F\n");  // CAFÉ, Škoda, Ÿ
    EXPECT_EQ(found_for("caf\xC3\xA9"), 1u) << "café finds CAFÉ";
    EXPECT_EQ(found_for("\xC5\xA1KODA"), 2u) << "šKODA finds Škoda";
    EXPECT_EQ(found_for("\xC3\xBF"), 3u) << "ÿ finds Ÿ";
    EXPECT_EQ(found_for("X'E9'"), 0u) << "the hex form finds only its own bytes";
}

TEST_F(TextSearch, TheFieldShowsAHexPatternsBytesAsCharactersAfterwards) {
    load_document(kUtf8Document);
    EXPECT_EQ(found_for("X'C39C'"), 2u);
    EXPECT_EQ(last_search.pattern.characters(), U"\u00DC");
    run_until_keys_run_out([] { find_first(); });
    EXPECT_EQ(row_shown(2, 1, 2), "\xC3\x9C ");
}

}  // namespace
