// The documents of a run through the whole program, in the modern
// presentation: :n and :p (and ALT-N, ALT-B) go through the documents named,
// each keeping its place; one that does not open is said and passed over;
// the status line says which of how many is shown; a document opened at F2
// takes the place of the one it was opened from; the "+" commands take a
// document to their place as it first shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"

namespace {

using namespace bios_keys;

// The attribute expected on the row of the current line; the other text rows checked here have
// 0x1F.
constexpr uint8_t kBar = 0x4F;
// The last of 25 rows counted from 0. Messages show in the same row as the key bar.
constexpr int kKeyBarRow = 24;

// The lookup's result is dereferenced unchecked, so ch must be a character that has a key.
BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

class DocumentSwitch : public Modern<ProgramTest> {
  protected:
    // Queues two keys, so a before_key hook is called twice for each command.
    void type_command(char second) { host.push_keys({key_for(':'), key_for(second)}); }

    // What the status line's name field shows, blanks at its end dropped.
    static std::string name_field() {
        // The field is 35 cells from column 30. A blank field gives npos, and npos + 1 is 0, so
        // the name comes out empty.
        std::string name = row_shown(0, 30, 35);
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }

    // The field for the file of that path as document n of m: the end of
    // its name kept, and its place.
    static std::string field_for(const std::string& path, int n, int m) {
        // For 1 of 3 the place takes 14 characters, which leaves 35 - 3 - 14 = 18 for the end of
        // the path after the dots. The path must have at least that many, or the unsigned
        // subtraction wraps and substr throws.
        const std::string place = " (file " + std::to_string(n) + " of " + std::to_string(m) + ")";
        return "..." + path.substr(path.size() - (35 - 3 - place.size())) + place;
    }

    // Written as the fixture is constructed, before SetUp runs. The 2 in "bee two 2" is there for
    // the search /2 in the start commands' table.
    const std::string first = write_file("a.txt", numbered_lines(60));
    const std::string second = write_file("b.txt", "bee one\nbee two 2\n");
    const std::string third = write_file("c.txt", "sea\n");
};

TEST_F(DocumentSwitch, ColonNAndColonPGoThroughTheDocumentsInTurn) {
    std::vector<std::string> names;
    // Nine keys are queued, so nine names are kept, each read before its key takes effect.
    host.before_key = [&](int) { names.push_back(name_field()); };
    type_command('n');
    type_command('n');
    type_command('p');
    host.push_key(alt_b);
    host.push_key(alt_n);
    host.push_key(esc);
    EXPECT_EQ(run_korvane({first, second, third}), 0);
    const std::string a = field_for(first, 1, 3), b = field_for(second, 2, 3),
                      c = field_for(third, 3, 3);
    // The colon's own wait for its second key comes between.
    EXPECT_EQ(names, (std::vector<std::string>{a, a, b, b, c, c, b, a, b}));
}

// The down in the second document moves that document's own line and must not disturb the place
// kept for the first.
TEST_F(DocumentSwitch, EachDocumentKeepsItsPlace) {
    host.push_keys({page_down, down, down});
    type_command('n');
    host.push_key(down);
    type_command('p');
    run_korvane_until_keys_run_out({first, second});
    EXPECT_TRUE(text_row_is(1, "line 23", 0x1F));
    EXPECT_TRUE(text_row_is(3, "line 25", kBar));
    EXPECT_EQ(row_text(0, 0, 9), "L#25     ");
}

TEST_F(DocumentSwitch, AWrappedDocumentKeepsItsPlaceInsideALineTallerThanTheScreen) {
    presentation.wrap_long_lines = true;
    std::string tall;
    // Counting up makes the rows differ from one another, so a row's text tells its place in the
    // line. Over 10000 characters fill more than 125 rows of 80.
    for (int n = 0; tall.size() < 10000; ++n)
        tall += std::to_string(n) + ",";
    const std::string json = write_file("one.json", "[" + tall + "]\n");
    std::string shown;
    host.before_key = [&](int keys_read) {
        // Three keys have been read, so this is the screen after the last page_down and before the
        // colon.
        if (keys_read == 3) shown = row_text(1);
    };
    host.push_keys({page_down, page_down, page_down});
    type_command('n');
    type_command('p');
    run_korvane_until_keys_run_out({json, second});
    EXPECT_EQ(row_text(1), shown);
    // Matching the earlier screen would not show that the paging itself was right, so the offset
    // is checked too: 3 * 22 = 66 rows of 80 characters, or 5280 characters into the line.
    EXPECT_EQ(row_text(1), ("[" + tall).substr(66 * 80, 80)) << "three pages of 22 rows on";
}

TEST_F(DocumentSwitch, ADocumentThatDoesNotOpenIsSaidAndPassedOver) {
    const std::string missing = scratch_dir + "/gone.txt";
    type_command('n');
    run_korvane_until_keys_run_out({first, missing, third});
    // The missing file still counts: the document after it is 3 of 3, not 2 of 2.
    EXPECT_EQ(name_field(), field_for(third, 3, 3));
    // Position 0 means that the message starts the row; a message that is absent would give npos.
    EXPECT_EQ(row_shown(kKeyBarRow).find("cannot open " + missing + ": No such file or directory"),
              0u);
    EXPECT_TRUE(row_has_attr(kKeyBarRow, 0x0B));
}

TEST_F(DocumentSwitch, TheMessageGoesAtTheNextKeyWhichDoesItsWork) {
    std::vector<std::string> key_bars;
    host.before_key = [&](int) { key_bars.push_back(row_shown(kKeyBarRow).substr(0, 16)); };
    host.push_keys({alt_b, down, alt_n, alt_n});
    run_korvane_until_keys_run_out({first, second});
    // Four keys give five entries, because the hook also runs at the read that finds no key left.
    // That last entry shows what the second alt_n did.
    EXPECT_EQ(key_bars,
              (std::vector<std::string>{"F1=HELP F2=NEW-F", "No previous file", "F1=HELP F2=NEW-F",
                                        "F1=HELP F2=NEW-F", "No next file    "}));
    EXPECT_EQ(row_text(0, 0, 9), "L#1      ") << "the second document, as it opened";
}

TEST_F(DocumentSwitch, OneDocumentShowsNoPlaceInTheList) {
    run_korvane_until_keys_run_out({first});
    // Holds while the whole path fits the field's 35 columns.
    EXPECT_EQ(name_field(), first);
}

TEST_F(DocumentSwitch, ADocumentOpenedAtF2TakesTheViewedOnesPlace) {
    std::vector<std::string> names;
    host.before_key = [&](int) { names.push_back(name_field()); };
    host.push_keys({alt_n, f2, ctrl_end});
    host.type(third);
    host.push_keys({enter, alt_b});
    run_korvane_until_keys_run_out({first, second});
    // The last name is taken at the read that finds no key, after alt_b; the one before it is
    // taken just ahead of alt_b. The list still has two documents, with c.txt in the place of
    // b.txt.
    EXPECT_EQ(names.at(names.size() - 2), field_for(third, 2, 2));
    EXPECT_EQ(names.back(), field_for(first, 1, 2));
}

// An empty command leaves a document at its first line. Where both are given, the first document
// follows its own command and the second the one for every file.
struct StartCase {
    const char* name;
    std::string first_file_command;
    std::string every_file_command;
    std::string top_row;         // of the first document
    std::string second_top_row;  // after :n
};

const StartCase kStartCases[] = {
    {"LineNumber", "40", "", "line 40", "bee one"},
    {"ShareOfTheDocument", "50%", "", "line 30", "bee one"},
    {"End", "G", "", "line 38", "bee one"},
    {"FirstMatch", "/line 5", "", "line 5", "bee one"},
    {"LastMatch", "?line 5", "", "line 59", "bee one"},
    {"EveryDocument", "", "/2", "line 2", "bee two"},
    {"FirstOverEvery", "/line 7", "/2", "line 7", "bee two"},
};

class StartCommands : public DocumentSwitch, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartCommands, TakeADocumentToTheirPlaceAsItFirstShows) {
    const StartCase& row = GetParam();
    presentation.first_file_command = row.first_file_command;
    presentation.every_file_command = row.every_file_command;
    std::string top_rows;
    // Called three times: before the colon, before the n, and when the keys have run out. Hence
    // the first document's top row is expected twice and the second's once, each cut or padded to
    // 8 characters.
    host.before_key = [&](int) { top_rows += row_shown(1, 0, 8) + "|"; };
    type_command('n');
    run_korvane_until_keys_run_out({first, second});
    EXPECT_EQ(top_rows, fitted(row.top_row, 8) + "|" + fitted(row.top_row, 8) + "|" +
                            fitted(row.second_top_row, 8) + "|");
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, StartCommands, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentSwitch, FollowFromTheStartKeepsTheEndInView) {
    presentation.first_file_command = "F";
    run_korvane_until_keys_run_out({first});
    EXPECT_NE(row_shown(0).find("FOLLOWING"), std::string::npos);
}

TEST_F(DocumentSwitch, TabStopsAsMinusXSays) {
    presentation.tab_width = 4;
    run_korvane_until_keys_run_out({write_file("tabs.txt", "a\tb\t\tc\n")});
    // With stops every 4 columns b lands in column 4, and the two tabs after it go by way of 8 to
    // 12, where c stands.
    EXPECT_EQ(row_shown(1, 0, 14), "a   b       c ");
}

TEST_F(DocumentSwitch, CtrlCDoesNothingWithoutMinusK) {
    host.push_keys({ctrl_c, down});
    run_korvane_until_keys_run_out({first});
    EXPECT_EQ(row_text(0, 0, 9), "L#2      ");
}

TEST_F(DocumentSwitch, CtrlCQuitsWithMinusK) {
    presentation.quit_on_interrupt = true;
    host.push_key(ctrl_c);
    // No esc is queued: ctrl_c itself ends the run. 130 is 128 plus the number of SIGINT, as
    // shells report it.
    EXPECT_EQ(run_korvane({first}), 130);
}

}  // namespace
