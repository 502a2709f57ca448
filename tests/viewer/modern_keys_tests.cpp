// The modern presentation's keys through the whole program: the keys of the
// pagers people know do what their classic keys do, ALT-L puts the line it
// names on the first row, inside a prompt each of them is a character, and
// the classic presentation knows none of them.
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

BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

// Every key that the modern presentation adds, but the mouse.
const std::vector<BiosKey> kModernKeys = {
    key_for('q'), key_for('/'), key_for('?'), key_for('n'), key_for('N'),
    key_for(' '), key_for('b'), key_for('g'), key_for('G'), key_for('j'),
    key_for('k'), alt_l,        shift_f3,     shift_f4,
};

class ModernKeys : public Modern<ProgramTest> {
  protected:
    // The screen while the program waits for the key after these, on a
    // fresh program in the presentation shown.
    ScreenShot screen_after(Presentation shown, const std::vector<BiosKey>& keys) {
        free_document();
        reset_layers(config());
        presentation = shown;
        ScriptedHost script;
        install_host(&script);
        for (BiosKey key : keys)
            script.push_key(key);
        run_korvane_until_keys_run_out({document});
        ScreenShot shot = take_screen_shot();
        install_host(&host);
        return shot;
    }

    const std::string document = write_file("doc.txt", numbered_lines(200));
};

struct AliasCase {
    const char* name;
    std::vector<BiosKey> setup;
    char key;
    BiosKey classic_key;
};

const AliasCase kAliasCases[] = {
    {"SpaceIsPageDown", {}, ' ', page_down},
    {"SmallBIsPageUp", {page_down, page_down, down}, 'b', page_up},
    {"SmallGIsHome", {page_down, down}, 'g', home},
    {"CapitalGIsEnd", {down}, 'G', end},
    {"SmallJIsDown", {down}, 'j', down},
    {"SmallKIsUp", {down, down}, 'k', up},
    {"SmallKScrollsAtTheTop", {page_down}, 'k', up},
};

class PagerKey : public ModernKeys, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(PagerKey, DoesWhatItsClassicKeyDoes) {
    const AliasCase& row = GetParam();
    std::vector<BiosKey> with_pager_key = row.setup;
    with_pager_key.push_back(key_for(row.key));
    std::vector<BiosKey> with_classic_key = row.setup;
    with_classic_key.push_back(row.classic_key);

    const ScreenShot before = screen_after(kModernPresentation, row.setup);
    const ScreenShot pager = screen_after(kModernPresentation, with_pager_key);
    EXPECT_FALSE(pager.same_cells(before)) << "the key does something";
    EXPECT_TRUE(pager.same_cells(screen_after(kModernPresentation, with_classic_key)));
}

INSTANTIATE_TEST_SUITE_P(Table, PagerKey, ::testing::ValuesIn(kAliasCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModernKeys, SmallQQuitsAsEscDoes) {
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

TEST_F(ModernKeys, InsideAPromptTheyAreCharacters) {
    const std::string typed = "q/?nN bgGjk";
    host.push_key(f3);
    host.type(typed);
    host.push_keys({enter, space});  // not found, and the message's key
    host.push_key(alt_l);
    host.type("jkq");
    host.push_keys({enter, space});  // no line named, and the message's key
    host.push_key(esc);
    EXPECT_EQ(run_korvane({document}), 0);
    EXPECT_EQ(last_search.pattern.characters(), std::u32string(typed.begin(), typed.end()));
    EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(ModernKeys, ClassicKnowsNoneOfThem) {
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
