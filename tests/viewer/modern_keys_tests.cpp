// The modern presentation's keys through the whole program: the keys of the
// pagers people know do what the keys they stand for do, ALT-L puts the line
// it names on the first row, Ctrl-L draws the terminal anew and Ctrl-Z
// suspends on every screen, inside a prompt each of the others is a
// character, and the classic presentation knows none of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"
#include "viewer/search/search.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kBar = 0x4F;

// The cast keeps a character above 127 from going in as a negative number where char is signed.
// The result is dereferenced unchecked, so ch must be a character that has a key; control
// characters such as '\x06' for Ctrl-F do.
BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

// Every key that the modern presentation adds, but the mouse.
const std::vector<BiosKey> kModernKeys = {
    key_for('q'), key_for('/'), key_for('?'), key_for('n'), key_for('N'), key_for(' '),
    key_for('b'), key_for('g'), key_for('G'), key_for('j'), key_for('k'), key_for('h'),
    key_for('f'), key_for('d'), key_for('u'), key_for('e'), key_for('y'), key_for('p'),
    key_for('%'), key_for('v'), key_for('5'), alt_l,        shift_f3,     shift_f4,
    ctrl_b,       ctrl_d,       ctrl_e,       ctrl_f,       ctrl_l,       ctrl_u,
    ctrl_y,       ctrl_z,
};

class ModernKeys : public Modern<ProgramTest> {
  protected:
    // The screen while the program waits for the key after these, on a
    // fresh program in the presentation shown.
    ScreenShot screen_after(Presentation shown, const std::vector<BiosKey>& keys) {
        // Starts afresh, so that two calls differ only in presentation and keys and their screens
        // can be compared cell by cell.
        free_document();
        reset_layers(config());
        presentation = shown;
        ScriptedHost script;
        install_host(&script);
        for (BiosKey key : keys)
            script.push_key(key);
        run_korvane_until_keys_run_out({document});
        // The screen has to be captured here, while it still shows the wait after the last key.
        // The fixture's host then goes back in, because script ends with this function.
        ScreenShot shot = take_screen_shot();
        install_host(&host);
        return shot;
    }

    // Path of the file that the runs open, not its text. TerminalKeys replaces it in SetUp with a
    // file that has topics.
    std::string document = write_file("doc.txt", numbered_lines(200));
};

// setup brings the view to a place where the key has an effect: Page Up, for instance, needs a
// page above. key is the character pressed and same_as the key whose effect it must share.
struct AliasCase {
    const char* name;
    std::vector<BiosKey> setup;
    char key;
    BiosKey same_as;
};

const AliasCase kAliasCases[] = {
    {"SpaceIsPageDown", {}, ' ', page_down},
    {"SmallBIsPageUp", {page_down, page_down, down}, 'b', page_up},
    {"SmallGIsHome", {page_down, down}, 'g', home},
    {"CapitalGIsEnd", {down}, 'G', end},
    {"SmallJIsDown", {down}, 'j', down},
    {"SmallKIsUp", {down, down}, 'k', up},
    {"SmallKScrollsAtTheTop", {page_down}, 'k', up},
    {"SmallHIsF1", {}, 'h', f1},
    {"SmallFIsPageDown", {}, 'f', page_down},
    {"CtrlFIsPageDown", {}, '\x06', page_down},
    {"CtrlBIsPageUp", {page_down, page_down}, '\x02', page_up},
    {"SmallEIsDown", {down}, 'e', down},
    {"CtrlEIsDown", {page_down}, '\x05', down},
    {"SmallYIsUp", {down, down}, 'y', up},
    {"CtrlYIsUp", {page_down}, '\x19', up},
    {"SmallDIsCtrlD", {}, 'd', ctrl_d},
    {"SmallUIsCtrlU", {page_down, page_down}, 'u', ctrl_u},
    {"PerCentSignIsSmallP", {page_down}, '%', key_for('p')},
};

class PagerKey : public ModernKeys, public ::testing::WithParamInterface<AliasCase> {};

// Compares the screens of three fresh runs: setup alone, setup with the pager key, and setup with
// the key it stands for. The first comparison is needed because two keys that both do nothing
// would also give equal screens.
TEST_P(PagerKey, DoesWhatTheKeyItStandsForDoes) {
    const AliasCase& row = GetParam();
    std::vector<BiosKey> with_pager_key = row.setup;
    with_pager_key.push_back(key_for(row.key));
    std::vector<BiosKey> with_same_key = row.setup;
    with_same_key.push_back(row.same_as);

    const ScreenShot before = screen_after(kModernPresentation, row.setup);
    const ScreenShot pager = screen_after(kModernPresentation, with_pager_key);
    EXPECT_FALSE(pager.same_cells(before)) << "the key does something";
    EXPECT_TRUE(pager.same_cells(screen_after(kModernPresentation, with_same_key)));
}

INSTANTIATE_TEST_SUITE_P(Table, PagerKey, ::testing::ValuesIn(kAliasCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModernKeys, SmallQQuitsAsEscDoes) {
    // q is the last key, so the program has to end on it and return 0.
    host.push_keys({down, key_for('q')});
    EXPECT_EQ(run_korvane({document}), 0);
}

TEST_F(ModernKeys, AltLPutsTheLineOnTheFirstRow) {
    host.push_key(alt_l);
    host.type("50%");
    host.push_key(enter);
    run_korvane_until_keys_run_out({document});
    EXPECT_TRUE(text_row_is(1, "line 100", kBar));
    EXPECT_TRUE(text_row_is(2, "line 101", 0x1F));
    EXPECT_EQ(row_text(0, 0, 9), "L#100    ");
}

TEST_F(ModernKeys, CtrlLDrawsTheTerminalAnewAndCtrlZSuspendsButNotInClassic) {
    host.push_keys({ctrl_l, ctrl_z, ctrl_z});
    run_korvane_until_keys_run_out({document});
    EXPECT_EQ(host.redraws(), 1);
    EXPECT_EQ(host.suspends(), 2);

    free_document();
    reset_layers(config());
    presentation = kClassicPresentation;
    host.push_keys({ctrl_l, ctrl_z});
    run_korvane_until_keys_run_out({document});
    // The same host serves both runs and its counts carry on, so 1 and 2 again mean that the
    // classic run added nothing.
    EXPECT_EQ(host.redraws(), 1);
    EXPECT_EQ(host.suspends(), 2);
}

// Every screen that waits for a key, and what opens it over a document with
// topics.
struct WaitingScreen {
    const char* name;
    // The keys that lead to the screen; an empty list stands for the main view, which waits
    // without them.
    std::vector<BiosKey> opening;
};

const WaitingScreen kWaitingScreens[] = {
    {"MainView", {}},
    {"Help", {f1}},
    {"HelpTurned", {f1, page_down}},
    {"SearchPrompt", {f3}},
    {"SlashPrompt", {key_for('/')}},
    {"FilePrompt", {f2}},
    {"GoToLine", {alt_l}},
    {"Index", {alt_i}},
    {"ColonCommand", {key_for(':')}},
    {"TypedCount", {key_for('1'), key_for('2')}},
};

class TerminalKeys : public ModernKeys, public ::testing::WithParamInterface<WaitingScreen> {
  protected:
    void SetUp() override {
        ModernKeys::SetUp();
        // The lines with ^ in front are the topics for the index that ALT-I opens.
        document = write_file("topics.txt", "^FIRST\n^SECOND\n" + numbered_lines(200));
    }
};

TEST_P(TerminalKeys, DrawTheTerminalAnewAndSuspendOnEveryScreenLeavingItOpen) {
    const std::vector<BiosKey>& opening = GetParam().opening;
    // The screen with the two keys added must equal the one without them, so a prompt may neither
    // close on them nor take them as characters.
    const ScreenShot opened = screen_after(kModernPresentation, opening);
    std::vector<BiosKey> then_terminal_keys = opening;
    then_terminal_keys.insert(then_terminal_keys.end(), {ctrl_l, ctrl_z});
    EXPECT_TRUE(screen_after(kModernPresentation, then_terminal_keys).same_cells(opened));

    // The counts need another run on the fixture's own host, since the one inside screen_after is
    // gone when that returns.
    free_document();
    reset_layers(config());
    for (BiosKey key : then_terminal_keys)
        host.push_key(key);
    run_korvane_until_keys_run_out({document});
    EXPECT_EQ(host.redraws(), 1);
    EXPECT_EQ(host.suspends(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TerminalKeys, ::testing::ValuesIn(kWaitingScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModernKeys, InsideAPromptTheyAreCharacters) {
    const std::string typed = "q/?nN bgGjkhdufeyvp%5.";
    host.push_key(f3);
    host.type(typed);
    host.push_keys({enter, space});  // not found, and the message's key
    host.push_key(alt_l);
    host.type("jkq");
    host.push_keys({enter, space});  // no line named, and the message's key
    host.push_key(esc);
    // A return value of 0 and no key left show that the whole script was read: had a q in a prompt
    // quit the program, the keys after it would remain.
    EXPECT_EQ(run_korvane({document}), 0);
    // Copying char by char into 32-bit characters is enough here because typed is plain ASCII.
    EXPECT_EQ(last_search.pattern.characters(), std::u32string(typed.begin(), typed.end()));
    EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(ModernKeys, ClassicKnowsNoneOfThem) {
    // Leaves the bar on the third row of the second page, with lines above and below, so a key
    // that moved in either direction would change the screen.
    const std::vector<BiosKey> setup = {page_down, down, down};
    const ScreenShot before = screen_after(kClassicPresentation, setup);
    for (BiosKey key : kModernKeys) {
        std::vector<BiosKey> keys = setup;
        keys.push_back(key);
        EXPECT_TRUE(screen_after(kClassicPresentation, keys).same_cells(before))
            << "scan " << int{key.scan} << " char " << int{key.ch};
    }
}

}  // namespace
