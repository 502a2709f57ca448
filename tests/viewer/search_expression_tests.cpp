// Typed patterns made ready for the engine: the forms, the case rule, the
// errors with their columns, and the text every match must hold; and what
// the forms then match in a line alone and in lines joined by their ends.
#include "viewer/search/search_expression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/system/regular_expression.h"
#include "platform/system/unicode.h"

namespace {

// Typed patterns go through prepare_expression, and the tests check the record it returns: the
// error text, a form for one line, a form for joined lines, the literal text a match must contain,
// and the flags for case and plain text. Later tests build a RegularExpression from one of these
// forms and check where it matches. The engine's options must agree with the prepared expression,
// since its encoding and case rule decide how the form reads bytes. Offsets and lengths are in
// bytes.
SearchExpression prepared(const char* utf8_typed, SearchCase rule = SearchCase::sensitive,
                          Charset charset = Charset::utf8) {
    // The typed text is UTF-8 here whatever the charset, which names the document's encoding.
    return prepare_expression(characters_of_utf8(utf8_typed), rule, charset);
}

struct FormCase {
    const char* typed;
    const char* line_form;
    const char* lines_form;
    // Empty when no text is certain to be in every match.
    const char* required;
};

class ExpressionForms : public testing::TestWithParam<FormCase> {};

TEST_P(ExpressionForms, AreTheEnginesSyntaxWithTheRequiredText) {
    const FormCase& c = GetParam();
    const SearchExpression expression = prepared(c.typed);
    EXPECT_EQ(expression.error, "");
    EXPECT_EQ(expression.line_form, c.line_form);
    // The joined form starts with (?m), so that ^ and $ hold at each line. \A and \z become line
    // anchors too, since the joined text's own ends are not those of each line, and a line end
    // also accepts the CR of a CR LF pair.
    EXPECT_EQ(expression.lines_form, c.lines_form);
    // The longest literal run that no match can lack, the earlier one on a tie: "ab" for ab+cd.
    // Optional characters end a run, so colou?r gives "colo" and ab{,3}c only "a". An alternation
    // or an inline (?i) gives none.
    EXPECT_EQ(expression.required, c.required);
}

// A few rows rewrite the typed syntax: \< and \> become \b, {,3} becomes {0,3}, a brace that
// starts no repetition is escaped, as is a ] that comes first in a bracket, and \Q...\E turns into
// escaped characters.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionForms,
    testing::Values(FormCase{"err(or)?[0-9]+ timeout", "err(or)?[0-9]+ timeout",
                             "(?m)err(or)?[0-9]+ timeout", " timeout"},
                    FormCase{".*id=[0-9a-f]{8}$", ".*id=[0-9a-f]{8}$",
                             "(?m).*id=[0-9a-f]{8}(?:\\r?$)", "id="},
                    FormCase{"\\<word\\>", "\\bword\\b", "(?m)\\bword\\b", "word"},
                    FormCase{"\\Astart|end\\z", "\\Astart|end\\z", "(?m)^start|end(?:\\r?$)", ""},
                    FormCase{"ab{,3}c", "ab{0,3}c", "(?m)ab{0,3}c", "a"},
                    FormCase{"ab{,}c", "ab{0,}c", "(?m)ab{0,}c", "a"},
                    FormCase{"colou?r", "colou?r", "(?m)colou?r", "colo"},
                    FormCase{"ab+cd", "ab+cd", "(?m)ab+cd", "ab"},
                    FormCase{"a\\.b\\[c", "a\\.b\\[c", "(?m)a\\.b\\[c", "a.b[c"},
                    FormCase{"x{y}", "x\\{y}", "(?m)x\\{y}", "x{y}"},
                    FormCase{"[]a]bc", "[\\]a]bc", "(?m)[\\]a]bc", "bc"},
                    FormCase{"[[:digit:]]+ms", "[[:digit:]]+ms", "(?m)[[:digit:]]+ms", "ms"},
                    FormCase{"\\p{Greek}+os", "\\p{Greek}+os", "(?m)\\p{Greek}+os", "os"},
                    FormCase{"(?i)error", "(?i)error", "(?m)(?i)error", ""},
                    FormCase{"\\Q1+1\\E=2", "1\\+1=2", "(?m)1\\+1=2", "1+1=2"}));

TEST(ExpressionCase, FollowsTheRuleAndCapitals) {
    struct Case {
        const char* typed;
        SearchCase rule;
        bool blind;
    };
    // A capital that stands for itself makes the search exact, also beyond ASCII and inside a
    // bracket. The capitals of \W and \S are part of the escapes and do not count.
    const Case cases[] = {
        {"error", SearchCase::sensitive, false},
        {"error", SearchCase::ignore_unless_capitals, true},
        {"Error", SearchCase::ignore_unless_capitals, false},
        {"Über", SearchCase::ignore_unless_capitals, false},
        {"\\Werror\\S", SearchCase::ignore_unless_capitals, true},
        {"[A-Z]x", SearchCase::ignore_unless_capitals, false},
        {"Error", SearchCase::ignore, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prepared(c.typed, c.rule).case_blind, c.blind) << c.typed;
}

TEST(ExpressionCase, KeepsTheRequiredTextToWhatFoldsAsTheEngineFoldsIt) {
    // k and s fold with the Kelvin sign and the long s in UTF-8; ü folds
    // beyond ASCII; the literal matcher folds A to Z only.
    EXPECT_EQ(prepared("parking lot.*x", SearchCase::ignore).required, "ing lot");
    // Both ü and s cut the text, leaving "gr", "ne wie" and "e", of which the longest is kept.
    EXPECT_EQ(prepared("grüne wiese.*x", SearchCase::ignore).required, "ne wie");
    EXPECT_EQ(prepared("grüne wiese.*x", SearchCase::sensitive).required, "grüne wiese");
    // Code page 437 has neither the Kelvin sign nor the long s, so k can stay in the required
    // text.
    EXPECT_EQ(prepared("parking lot.*x", SearchCase::ignore, Charset::cp437).required,
              "parking lot");
}

TEST(ExpressionErrors, SayWhatIsWrongAndWhere) {
    struct Case {
        const char* typed;
        const char* error;
    };
    // Columns count from 1 and point at the bracket without a partner: in a((b) the inner pair
    // closes, so the one at column 2 is named. The errors without a column quote the offending
    // piece instead.
    const Case cases[] = {
        {"err(or", "unmatched ( at column 4"},
        {"a((b)", "unmatched ( at column 2"},
        {"ab)c", "unmatched ) at column 3"},
        {"x[abc", "unmatched [ at column 2"},
        {"a**", "bad repetition operator: **"},
        {"(a)\\1", "invalid escape sequence: \\1"},
        {"x{1001}", "invalid repetition size: {1001}"},
        {"[z-a]", "invalid character class range: z-a"},
        {"abc\\", "trailing \\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prepared(c.typed).error, c.error) << c.typed;
}

TEST(ExpressionPlain, IsTextWithoutASpecialCharacter) {
    // The typed text has no capital, so this rule makes the search ignore case.
    const SearchExpression plain = prepared("connection reset", SearchCase::ignore_unless_capitals);
    EXPECT_TRUE(plain.plain);
    EXPECT_TRUE(plain.case_blind);
    EXPECT_EQ(plain.plain_bytes, "connection reset");
    // A single dot is enough to make the pattern an expression.
    EXPECT_FALSE(prepared("reset.").plain);
    // The plain bytes are in the document's encoding: ü is the one byte 81h in code page 437, not
    // its two UTF-8 bytes.
    EXPECT_EQ(prepared("Zürich", SearchCase::sensitive, Charset::cp437).plain_bytes, "Z\x81rich");
}

// Where the expression's line form first matches the text, as [start, end).
std::optional<std::pair<size_t, size_t>> line_match(const SearchExpression& expression,
                                                    std::string_view text) {
    // Both options come from the prepared expression, so that the engine reads the form under the
    // encoding and case rule it was made for.
    const RegularExpression engine(expression.line_form,
                                   {.utf8 = expression.utf8, .case_blind = expression.case_blind});
    const std::optional<RegexMatch> match = engine.find(text);
    if (!match) return std::nullopt;
    return std::pair{match->offset, match->offset + match->length};
}

struct MatchCase {
    const char* typed;
    SearchCase rule;
    const char* text;
    // Signed, unlike the offsets compared with it, to leave room for the -1; the end is not read
    // in that case.
    int start;  // -1: no match
    int end;
};

class ExpressionMatches : public testing::TestWithParam<MatchCase> {};

TEST_P(ExpressionMatches, InALineAlone) {
    const MatchCase& c = GetParam();
    const std::optional<std::pair<size_t, size_t>> match =
        line_match(prepared(c.typed, c.rule), c.text);
    if (c.start < 0) {
        EXPECT_FALSE(match) << c.typed << " in " << c.text;
        return;
    }
    // An assertion rather than an expectation, because the next lines dereference the match.
    ASSERT_TRUE(match) << c.typed << " in " << c.text;
    EXPECT_EQ(match->first, static_cast<size_t>(c.start)) << c.typed;
    EXPECT_EQ(match->second, static_cast<size_t>(c.end)) << c.typed;
}

// Positions are bytes, not characters: in "Tür über" the ü of the first word takes two, so the
// second word starts at 5 and ends at 10. Where several matches are possible the leftmost counts,
// and repetition is greedy unless marked with ?: (ab){2,} takes all three pairs, a.*?b stops at
// the first b.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionMatches,
    testing::Values(MatchCase{"^abc", SearchCase::sensitive, "abcabc", 0, 3},
                    MatchCase{"abc$", SearchCase::sensitive, "abcabc", 3, 6},
                    MatchCase{"^b", SearchCase::sensitive, "ab", -1, 0},
                    MatchCase{"[0-9]+", SearchCase::sensitive, "id 4711 x", 3, 7},
                    MatchCase{"cat|dog", SearchCase::sensitive, "hotdog", 3, 6},
                    MatchCase{"(ab){2,}", SearchCase::sensitive, "xababab", 1, 7},
                    MatchCase{"a.*?b", SearchCase::sensitive, "aXbXb", 0, 3},
                    MatchCase{"\\<in\\>", SearchCase::sensitive, "tin in", 4, 6},
                    MatchCase{"\\d+\\s\\w+", SearchCase::sensitive, "at 12 noon", 3, 10},
                    MatchCase{"Error", SearchCase::ignore_unless_capitals, "error Error", 6, 11},
                    MatchCase{"error", SearchCase::ignore_unless_capitals, "ERROR", 0, 5},
                    MatchCase{"[äöü]ber", SearchCase::sensitive, "Tür über", 5, 10},
                    MatchCase{"z.rich", SearchCase::ignore, "ZÜRICH", 0, 7},
                    MatchCase{"σ+", SearchCase::ignore, "ΣΑΣ", 0, 2}));

TEST(ExpressionMatches, InLinesJoinedByTheirEnds) {
    const SearchExpression expression = prepared("id=[0-9]+$");
    const RegularExpression engine(expression.lines_form, {.utf8 = true, .across_lines = true});
    // The first id is followed by " x" and so is not at its line's end; the other two are, one
    // before CR LF and one before a bare LF.
    const std::string text = "id=12 x\r\nid=34\r\nid=56\nz";
    const std::optional<RegexMatch> first = engine.find(text);
    ASSERT_TRUE(first);
    // The CR before the LF is taken in; the scan checks such a line alone.
    EXPECT_EQ(text.substr(first->offset, first->length), "id=34\r");
    // The second search starts where the first match ended, yet the offset it returns still counts
    // from the start of the whole text.
    const std::optional<RegexMatch> next = engine.find(text, first->offset + first->length);
    ASSERT_TRUE(next);
    EXPECT_EQ(text.substr(next->offset, next->length), "id=56");
    // No match takes an LF in.
    const RegularExpression across(prepared("x\\s+id").lines_form,
                                   {.utf8 = true, .across_lines = true});
    // The class \s would normally accept the LF between x and id, so a match here would span two
    // lines.
    EXPECT_FALSE(across.find("a x\nid"));
}

TEST(ExpressionMatches, InAWindows1252DocumentFoldItsLetters) {
    const SearchExpression expression = prepared("café.", SearchCase::ignore, Charset::cp1252);
    // The é is left out because it folds beyond ASCII, which the literal matcher does not.
    EXPECT_EQ(expression.required, "caf");
    const RegularExpression engine(expression.line_form, {.case_blind = true});
    // C9h is É in this encoding and matches the typed é only through the engine's folding; the dot
    // takes the exclamation mark.
    EXPECT_TRUE(engine.find("CAF\xC9!"));
}

TEST(ExpressionMatches, InACodePage437DocumentMatchBytesFromEightyUpAsThemselves) {
    // ä is 84h, Σ E4h: the engine reads the bytes as Latin-1, where E4h
    // would be ä, and C4h its capital.
    const SearchExpression expression = prepared("ä", SearchCase::ignore, Charset::cp437);
    const RegularExpression engine(expression.line_form, {.case_blind = true});
    EXPECT_TRUE(engine.find("x\x84"));
    // 8Eh is Ä in code page 437, and even that is not matched: in such a document only A to Z
    // fold.
    EXPECT_FALSE(engine.find("x\xE4\xC4\x8E"));
    const SearchExpression lacking = prepared("€.", SearchCase::sensitive, Charset::cp437);
    // The code page has no euro sign. The pattern is still accepted without an error, but it must
    // match nothing, not even 80h, the euro's byte in Windows-1252.
    EXPECT_EQ(lacking.error, "");
    EXPECT_FALSE(RegularExpression(lacking.line_form, {}).find("\x80\x80\x80"));
}

}  // namespace
