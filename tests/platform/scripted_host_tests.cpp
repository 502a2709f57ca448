// The scripted host as the tests of every layer rely on it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/pc/bios_keys.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scripted_host.h"

namespace {

// Keys are queued on the fixture's host and taken back through the bios_ calls in the order they
// were queued. The tests compare what comes out with the host's own counts, or expect the
// exception thrown when the script runs out, a character has no key or the program exits.
class Scripted : public PcTest {};

TEST_F(Scripted, TypedTextComesBackAsTheKeysThatTypeIt) {
    host.type("aZ\r");
    host.push_keys({bios_keys::f1, bios_keys::esc});

    EXPECT_EQ(bios_read_key(), (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(bios_read_key(), (BiosKey{0x2C, 'Z'}));
    EXPECT_EQ(bios_read_key(), bios_keys::enter);
    EXPECT_EQ(bios_read_key(), bios_keys::f1);
    // Three typed keys and two pushed ones make five, so four reads leave only esc.
    EXPECT_EQ(host.keys_left(), 1u);
    EXPECT_EQ(host.keys_read(), 4);
}

TEST_F(Scripted, TypedCharactersBeyondAsciiComeWithTheirCodePoints) {
    host.type(
        "\xC3\xA9\xE4\xB8\xAD"
        "a");  // é, 中, a

    const BiosInput accented = bios_read_input();
    EXPECT_EQ(accented.key, (BiosKey{0, 0x82})) << "with its code page 437 byte";
    EXPECT_EQ(accented.character, U'\u00E9');
    // This tells of the latest bios_read_input, so it has to be checked before the next read
    // replaces it.
    EXPECT_EQ(bios_typed_character(), U'\u00E9');
    const BiosInput wide = bios_read_input();
    EXPECT_EQ(wide.key, (BiosKey{0, 0})) << "the code page has no such character";
    EXPECT_EQ(bios_typed_character(), U'\u4E2D');
    EXPECT_EQ(bios_read_input().character, 0u);
    EXPECT_EQ(bios_typed_character(), 0u) << "an ASCII key types nothing beyond ASCII";
}

TEST_F(Scripted, AReadPastTheScriptThrowsAndStillCountsAPresent) {
    EXPECT_THROW(bios_read_key(), KeyScriptExhausted);

    EXPECT_EQ(host.presents(), 1);
    EXPECT_EQ(host.keys_read(), 0);
}

TEST_F(Scripted, ACharacterWithoutAKeyCannotBeTyped) {
    // The explicit length matters: a "\0" literal turned into a std::string would be empty.
    EXPECT_THROW(host.type(std::string(1, '\0')), std::invalid_argument);
}

TEST_F(Scripted, OnlyAKeyThatComesWhileTheProgramWorksIsToldWaiting) {
    host.push_key(bios_keys::enter);
    host.push_key_while_busy(bios_keys::esc);
    EXPECT_FALSE(bios_key_waiting());
    EXPECT_EQ(bios_read_key(), bios_keys::enter);
    // Asking does not take the key: the read below still gets esc.
    EXPECT_EQ(bios_key_waiting(), bios_keys::esc);
    EXPECT_EQ(bios_read_key(), bios_keys::esc);
    EXPECT_FALSE(bios_key_waiting());
}

TEST_F(Scripted, ExitThrowsTheCode) {
    EXPECT_EQ(run_until_exit([this] { host.exit_process(4); }), 4);
}

}  // namespace
