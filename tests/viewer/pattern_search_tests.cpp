// / and ? through the whole program on the scripted host: a table of
// patterns and what each finds and marks, the search following the typing
// (and dropping a scan a key comes during), ESC back to the start, a bad
// pattern said in the prompt and kept for editing, a pattern that would make
// a backtracking engine hang on a long line, ESC stopping a running scan,
// and -i and -I typed while viewing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kFound = 0x6E;
constexpr int kPromptEdgeRow = 23;
constexpr int kMessageRow = 24;

BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

const std::string kDocument =
    "alpha\n"
    "Error: disk full\n"
    "error 42 timeout\n"
    "warning: errors ahead\n"
    "caf\xC3\xA9 au lait\n"
    "\xC3\x9C"
    "BER Stra\xC3\x9F"
    "e\n"
    "a wo\x1B[1mrd\x1B[0m in bold\n"
    "id=deadbeef\n"
    "end\n";

class PatternSearch : public Modern<ProgramTest> {
  protected:
    void type_keys(const std::string& keys) {
        for (char ch : keys)
            host.push_key(key_for(ch));
    }
    // The pattern typed at / after the options typed first (-i, -I).
    void search(const std::string& options, const std::string& pattern) {
        type_keys(options);
        host.push_key(key_for('/'));
        host.type(pattern);
        host.push_key(enter);
    }
    void view(const std::string& text = kDocument) {
        run_korvane_until_keys_run_out({write_file("doc.txt", text)});
    }
    static std::string line_number_shown() { return row_text(0, 0, 7); }
    // The columns of row 1 that show the found text, as first and count.
    static std::pair<int, int> found_on_first_row() {
        int first = -1;
        int count = 0;
        for (int col = 0; col < 80; ++col) {
            if (attr_at(1, col) != kFound) continue;
            if (first < 0) first = col;
            ++count;
        }
        return {first, count};
    }
};

struct PatternCase {
    const char* name;
    const char* options;
    const char* pattern;
    const char* line_shown;  // L# after the search
    int first;               // the found text's first column and width
    int width;
};

const PatternCase kPatternCases[] = {
    {"StartAnchor", "", "^err", "L#3    ", 0, 3},
    {"EndAnchor", "", "full$", "L#2    ", 12, 4},
    {"Class", "", "[0-9]+ timeout", "L#3    ", 6, 10},
    {"Alternation", "", "cat|lait", "L#5    ", 8, 4},
    {"Repetition", "", "e{2}", "L#8    ", 8, 2},
    {"WordBoundaries", "", "\\<errors\\>", "L#4    ", 9, 6},
    {"CaseAsTyped", "", "error", "L#3    ", 0, 5},
    {"BlindWithoutCapitals", "-i", "error", "L#2    ", 0, 5},
    {"ACapitalUnderIMatters", "-i", "ERROR", "L#1    ", -1, 0},
    {"AlwaysBlind", "-I", "ERROR", "L#2    ", 0, 5},
    {"Utf8Class", "", "[ÄÖÜ]BER", "L#6    ", 0, 4},
    {"Utf8Blind", "-I", "stra(ss|ß)e", "L#6    ", 5, 6},
    {"AcrossAColourChange", "", "word", "L#7    ", 2, 4},
    {"ABlankAtTheEndCounts", "", "errors ", "L#4    ", 9, 7},
    {"NothingMatches", "", "zebra", "L#1    ", -1, 0},
};

class PatternTable : public PatternSearch, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTable, FindsAndMarksTheFirstMatchFromTheCurrentLine) {
    const PatternCase& row = GetParam();
    search(row.options, row.pattern);
    view();
    EXPECT_EQ(line_number_shown(), row.line_shown);
    EXPECT_EQ(found_on_first_row(), (std::pair{row.first, row.width}));
    if (row.first < 0) {
        EXPECT_EQ(row_text(kMessageRow, 0, 17), "Pattern not found");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PatternTable, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatternSearch, BackwardFindsTheNearestMatchAboveTheCurrentLine) {
    host.push_key(alt_l);
    host.type("9");
    host.push_key(enter);
    host.push_key(key_for('?'));
    host.type("e[nr]");
    host.push_key(enter);
    view();
    // From line 9, "end", back: line 8 holds no match, line 7 "in bold" none,
    // line 6 none, line 5 none, line 4 "warning: errors".
    EXPECT_EQ(line_number_shown(), "L#4    ");
}

TEST_F(PatternSearch, FollowsTheTypingAndEscGoesBackToTheStart) {
    struct Seen {
        std::string line;
        std::string first_row;
        std::string edge;
    };
    std::vector<Seen> seen;
    host.before_key = [&](int) {
        seen.push_back({line_number_shown(), row_text(1, 0, 8), row_text(kPromptEdgeRow, 20, 40)});
    };
    host.push_key(key_for('/'));
    host.type("30");
    host.push_key(backspace);
    host.type("x");
    host.push_key(esc);
    run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(60))});
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[1].first_row, "line 1  ") << "the prompt opens on the document";
    EXPECT_EQ(seen[2].line, "L#3    ") << "3: the nearest match";
    EXPECT_EQ(seen[3].line, "L#30   ") << "30";
    EXPECT_EQ(seen[3].first_row, "line 30 ");
    EXPECT_EQ(seen[4].line, "L#3    ") << "back to 3";
    EXPECT_EQ(seen[5].line, "L#1    ") << "3x: nothing, the window as it was";
    EXPECT_NE(seen[5].edge.find("[PATTERN NOT FOUND]"), std::string::npos) << seen[5].edge;
    EXPECT_EQ(seen[6].line, "L#1    ") << "ESC";
    EXPECT_EQ(seen[6].first_row, "line 1  ");
    EXPECT_TRUE(last_search.pattern.empty()) << "the search that stood before";
}

TEST_F(PatternSearch, AKeyThatComesDuringAScanDropsIt) {
    std::vector<std::string> lines_seen;
    host.before_key = [&](int) { lines_seen.push_back(line_number_shown()); };
    host.push_key(key_for('/'));
    host.push_key(key_for('3'));
    host.push_key_while_busy(key_for('0'));
    host.push_key(enter);
    run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(60))});
    ASSERT_EQ(lines_seen.size(), 5u);
    EXPECT_EQ(lines_seen[2], "L#1    ") << "the scan for 3 was dropped, nothing shown of it";
    EXPECT_EQ(lines_seen[3], "L#30   ");
}

// The key that dropped the scan leaves the pattern as it was: the scan runs
// again for it.
TEST_F(PatternSearch, AScanDroppedByAKeyThatChangesNothingRunsAgain) {
    for (BiosKey unchanging : {left, home, bios_keys::end, ins}) {
        free_document();
        reset_layers(config());
        ScriptedHost script;
        install_host(&script);
        std::vector<std::string> lines_seen;
        script.before_key = [&](int) { lines_seen.push_back(line_number_shown()); };
        script.push_key(key_for('/'));
        script.push_key(key_for('3'));
        script.push_key_while_busy(unchanging);
        run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(60))});
        ASSERT_EQ(lines_seen.size(), 4u);
        EXPECT_EQ(lines_seen[2], "L#1    ") << "the scan for 3 was dropped";
        EXPECT_EQ(lines_seen[3], "L#3    ") << "and ran again after the key";
        install_host(&host);
    }
}

TEST_F(PatternSearch, ABadPatternIsSaidInThePromptAndKeptForEditing) {
    std::vector<std::string> edges;
    std::vector<std::string> fields;
    host.before_key = [&](int) {
        edges.push_back(row_text(kPromptEdgeRow, 20, 40));
        fields.push_back(row_text(kPromptEdgeRow - 1, 1, 10));
    };
    host.push_key(key_for('/'));
    host.type("err(or");
    host.push_key(enter);
    host.type(")?");
    host.push_key(enter);
    view();
    ASSERT_EQ(edges.size(), 12u);
    EXPECT_NE(edges[7].find("[unmatched ( at column 4]"), std::string::npos) << edges[7];
    EXPECT_NE(edges[8].find("[unmatched ( at column 4]"), std::string::npos) << edges[8];
    EXPECT_EQ(fields[8], "err(or    ") << "Enter kept the prompt and the pattern";
    EXPECT_EQ(line_number_shown(), "L#3    ") << "err(or)?, case as typed";
}

TEST_F(PatternSearch, APathologicalPatternOnALongLineIsAnsweredAtOnce) {
    // Each would take a backtracking engine longer than anyone waits.
    const std::string text =
        "start\n" + std::string(100'000, 'a') + "\n" + std::string(50'000, 'x') + "\nend\n";
    for (const char* pattern : {"(a|aa)*b", "(x+x+)+y", "(.*a){12}z"}) {
        free_document();
        reset_layers(config());
        ScriptedHost script;
        install_host(&script);
        script.push_key(key_for('/'));
        script.type(pattern);
        script.push_key(enter);
        run_korvane_until_keys_run_out({write_file("doc.txt", text)});
        EXPECT_EQ(row_text(kMessageRow, 0, 17), "Pattern not found") << pattern;
        install_host(&host);
    }
}

// A search typed at / has mostly been made by the time Enter comes; here
// Enter comes while the last scan of the typing runs, so Enter's own scan
// runs, and ESC comes during it.
TEST_F(PatternSearch, EscStopsARunningScanWithoutEndingTheProgram) {
    for (BiosKey search_key : {f3, key_for('/')}) {
        free_document();
        reset_layers(config());
        ScriptedHost script;
        install_host(&script);
        script.push_key(search_key);
        script.type("line 59");
        script.push_key_while_busy(enter);
        script.push_key_while_busy(esc);
        run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(60))});
        EXPECT_EQ(line_number_shown(), "L#1    ");
        EXPECT_EQ(row_text(kMessageRow, 0, 7), "F1=HELP") << "no message: the scan was stopped";
        install_host(&host);
    }
}

TEST_F(PatternSearch, MinusIAndMinusISwitchTheCaseRule) {
    std::vector<std::string> messages;
    host.before_key = [&](int) { messages.push_back(row_text(kMessageRow, 0, 60)); };
    type_keys("-i-I-I-x");
    view();
    ASSERT_EQ(messages.size(), 9u);
    EXPECT_EQ(messages[1].substr(0, 2), "- ");
    EXPECT_EQ(messages[2].substr(0, 58),
              "Searches ignore case unless the pattern has a capital (-i)");
    EXPECT_EQ(messages[4].substr(0, 25), "Searches ignore case (-I)");
    EXPECT_EQ(messages[6].substr(0, 28), "Searches match case as typed");
    EXPECT_EQ(messages[8].substr(0, 21), "There is no -x option");
    EXPECT_EQ(last_search.case_rule, SearchCase::sensitive);
}

}  // namespace
