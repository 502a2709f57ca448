// Key codes as key_read gives them for the keys the BIOS reports, and the
// host events that key_read_or_event gives beside them.
#include <string>

#include "platform/pc/bios_keys.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Pushes scripted BIOS keys into the fixture's host and checks the codes that key_read and
// key_read_or_event give back for them. The table serves twice: each row becomes one KeyRead test,
// and a later test walks the same rows to show that no key code counts as a host event. The host
// hands steps out in the order they were pushed, so a test queues its input first and reads
// afterwards.
const NamedKey kKeyCases[] = {
    {"LetterA", {0x1E, 'a'}, 97},
    {"Enter", bios_keys::enter, key_enter},
    {"Esc", bios_keys::esc, key_esc},
    {"F1", bios_keys::f1, key_f1},
    {"F10", bios_keys::f10, key_f10},
    {"Up", bios_keys::up, key_up},
    {"AltI", bios_keys::alt_i, key_alt_i},
    {"CtrlEnter", bios_keys::ctrl_enter, key_ctrl_enter},
    {"CtrlJIsALineFeed", {0x24, 0x0A}, 10},
    {"CtrlA", {0x1E, 0x01}, 1},
    {"CtrlEnd", bios_keys::ctrl_end, key_ctrl_end},
    {"HighCharacterIsNotSignExtended", {0x00, 0xE9}, 233},
    {"Byte255", {0x00, 0xFF}, 255},
};

class KeyRead : public ScreenTest, public ::testing::WithParamInterface<NamedKey> {};

TEST_P(KeyRead, GivesTheCharacterOr256PlusTheScanCode) {
    host.push_key(GetParam().key);
    EXPECT_EQ(key_read(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(, KeyRead, ::testing::ValuesIn(kKeyCases), row_name<NamedKey>);

TEST(CtrlLetterKeys, AreTheKeysThatTypeTheirControlCharacters) {
    for (BiosKey key :
         {bios_keys::ctrl_b, bios_keys::ctrl_d, bios_keys::ctrl_e, bios_keys::ctrl_f,
          bios_keys::ctrl_l, bios_keys::ctrl_u, bios_keys::ctrl_y, bios_keys::ctrl_z}) {
        // The braces widen the byte to an int, so a failure prints a number such as 2 and not an
        // unprintable control character.
        EXPECT_EQ(bios_key_for_char(key.ch), key) << int{key.ch};
        EXPECT_EQ(key_code_of(key), key.ch);
    }
}

class KeyOrEventRead : public ScreenTest {};

TEST_F(KeyOrEventRead, GivesKeysAsKeyReadDoesAndAResizeWithTheNewSizeInVideoState) {
    host.push_key(bios_keys::f1);
    host.push_resize({43, 132});
    host.push_key(bios_keys::esc);

    EXPECT_EQ(key_read_or_event(), key_f1);
    EXPECT_EQ(key_read_or_event(), key_resize);
    EXPECT_TRUE(is_host_event(key_resize));
    EXPECT_EQ(video_state.rows, 43);
    EXPECT_EQ(video_state.cols, 132);
    EXPECT_EQ(key_read_or_event(), key_esc);
}

TEST_F(KeyOrEventRead, EventCodesLieAboveEveryKey) {
    for (const NamedKey& key : kKeyCases)
        EXPECT_FALSE(is_host_event(key.code)) << key.name;
    // Scan code 0xFF without a character gives the highest code a key can have, 256 + 255 = 511.
    EXPECT_FALSE(is_host_event(key_code_of(BiosKey{0xFF, 0})));
}

}  // namespace
