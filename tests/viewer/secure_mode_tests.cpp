// Secure mode through the whole program: every command that would run a
// program, open a file that was not named or print the text (to a command
// or into a file) is refused with a message until the next key, and the
// viewing goes on; the named documents still open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"

namespace {

using namespace bios_keys;

constexpr int kKeyBarRow = 24;

BiosKey key_for(char ch) {
    // The result is dereferenced without a check, so pass only characters that have a key.
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

class SecureMode : public Modern<ProgramTest> {
  protected:
    PcConfig config() const override {
        PcConfig pc_config;
        // With a shell and a print command both set, a refusal cannot be put down to a missing
        // setting.
        pc_config.environment = {
            {"SHELL", "/bin/sh"}, {"COMSPEC", "/bin/sh"}, {"KORVANE_PRINTER", "|lpr"}};
        return pc_config;
    }
    void SetUp() override {
        Modern<ProgramTest>::SetUp();
        presentation.secure = true;
    }

    // One topic, so that the index does not open by itself.
    const std::string document =
        write_file("doc.txt", "one\n^TOPIC@" + scratch_dir + "/other.txt\ntwo\nthree\n");
    // Written after the document whose topic line names it; that line holds only the path, so the
    // order does no harm.
    const std::string other = write_file("other.txt", "other\n");
};

struct RefusalCase {
    const char* name;
    // The last key of the row must be the one that brings up the message, since the test looks at
    // the screen right after it.
    std::vector<BiosKey> keys;
    const char* message;
};

const RefusalCase kRefusals[] = {
    {"Shell", {f10}, "The shell is not available in secure mode"},
    {"Interpreter", {alt_g}, "Running a command is not available in secure mode"},
    {"AnotherFile", {f2}, "Opening another file is not available in secure mode"},
    {"AnotherFileByColonE",
     {key_for(':'), key_for('e')},
     "Opening another file is not available in secure mode"},
    {"TopicOfAnotherFile", {alt_i, enter}, "Opening another file is not available in secure mode"},
    {"PrintAll", {key_for('P')}, "Printing is not available in secure mode"},
    {"PrintTagged", {alt_t, alt_p}, "Printing is not available in secure mode"},
    {"Editor", {key_for('v')}, "Editing is not available in secure mode"},
};

class SecureRefusal : public SecureMode, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SecureRefusal, SaysSoAndTheViewingGoesOn) {
    const RefusalCase& row = GetParam();
    for (BiosKey key : row.keys)
        host.push_key(key);
    std::string message_then;
    // The hook runs before a key is read, with the count of keys read so far. For Shell, whose
    // only key is F10, the row is noted at count 1, before Down is read and replaces the message.
    host.before_key = [&](int keys_read) {
        if (keys_read == static_cast<int>(row.keys.size()))
            message_then = row_shown(kKeyBarRow).substr(0, std::string(row.message).size());
    };
    host.push_key(down);
    run_korvane_until_keys_run_out({document});
    EXPECT_EQ(message_then, row.message);
    // The message alone would not prove the refusal, so the test also checks that no child was
    // started and nothing reached the printer.
    EXPECT_TRUE(host.children().empty());
    EXPECT_EQ(host.printer(), "");
    // Five columns tell the documents apart: other.txt would show "other" here.
    EXPECT_EQ(row_shown(1, 0, 5), "one  ") << "the document is still the one shown";
    EXPECT_EQ(row_shown(kKeyBarRow, 0, 7), "F1=HELP") << "the message went at the next key";
}

INSTANTIATE_TEST_SUITE_P(Table, SecureRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecureMode, TheNamedDocumentsStayOpenAndNoFileIsPrintedInto) {
    const std::string printed = scratch_dir + "/printed.txt";
    // A plain path in place of the "|lpr" command, so that printing would leave a file to find.
    pc().environment["KORVANE_PRINTER"] = printed;
    // Alt-N follows the refused P and must still reach the second named document.
    host.push_keys({key_for('P'), alt_n});
    run_korvane_until_keys_run_out({document, other});
    EXPECT_FALSE(std::filesystem::exists(printed)) << "no file printed into";
    EXPECT_EQ(row_shown(1, 0, 5), "other");
}

TEST_F(SecureMode, HoldsInTheClassicPresentationToo) {
    presentation = kClassicPresentation;
    // Assigning the whole presentation replaces the flag that SetUp set, so it is set again.
    presentation.secure = true;
    host.push_keys({f10, down});
    run_korvane_until_keys_run_out({document});
    EXPECT_TRUE(host.children().empty());
}

}  // namespace
