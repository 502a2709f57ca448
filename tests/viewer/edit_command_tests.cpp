// v: the editor that VISUAL or EDITOR names (else vi) on the document's
// file at the current line, and the file read again once it ends; nothing
// for a stream, and nothing in the classic presentation.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/edit_command.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"

namespace {

using namespace bios_keys;
using Argv = std::vector<std::string>;

// The character must have a key, as the result is dereferenced unchecked.
BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

class EditCommand : public Modern<ProgramTest> {
  protected:
    PcConfig config() const override {
        // Built from the member at each call, so a test can change environment and pass config()
        // to reset_layers again.
        PcConfig pc_config;
        pc_config.environment = environment;
        return pc_config;
    }
    // The program on the document, these keys, then v, until the keys run
    // out; the last editor's command line.
    Argv edit_after(const std::string& name, const std::vector<BiosKey>& keys) {
        for (BiosKey key : keys)
            host.push_key(key);
        host.push_key(key_for('v'));
        run_korvane_until_keys_run_out({name});
        // back() on an empty list is undefined, so a run that started no editor gives an empty
        // command line.
        if (host.children().empty()) return {};
        return host.children().back();
    }
    // sh splits the setting into words, so an editor may come with options, while "$@" passes the
    // line and the path on unsplit.
    std::string editor_script(const std::string& editor) const { return editor + " \"$@\""; }

    std::map<std::string, std::string> environment{{"EDITOR", "ed -s"}};
    const std::string path = write_file("notes.txt", numbered_lines(50));
};

}  // namespace

TEST_F(EditCommand, OpensTheEditorAtTheCurrentLineAndReadsTheFileAgain) {
    // Plays the editor: it puts one line ahead of the 50 while the viewer waits, so a reload shows
    // as 51 lines.
    host.child_runs = [this](const Argv&) {
        write_file("notes.txt", "new\n" + numbered_lines(50));
    };
    const Argv command = edit_after(path, {down, down, down});
    EXPECT_EQ(command, (Argv{"sh", "-c", editor_script("ed -s"), "sh", "+4", path}));
    EXPECT_EQ(host.child_screens()[0], ChildScreen::resume_at_once);
    EXPECT_EQ(document.line_total, 51u) << "read again";
    EXPECT_EQ(row_text(0, 0, 9), "L#4      ");
    EXPECT_TRUE(text_row_is(4, "line 3", palette.attr_bar))
        << "the same line number on the same row";
}

TEST_F(EditCommand, VisualComesBeforeEditorAndViAfterBoth) {
    const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
        {{{"VISUAL", "code -w"}, {"EDITOR", "ed"}}, "code -w"},
        {{{"VISUAL", ""}, {"EDITOR", "ed"}}, "ed"},
        {{}, "vi"},
    };
    for (const auto& [settings, editor] : cases) {
        // The last round's document is freed before the layers are reset, and the reset is what
        // brings the new settings to the host.
        free_document();
        environment = settings;
        reset_layers(config());
        EXPECT_EQ(edit_after(path, {}).at(2), editor_script(editor));
    }
}

TEST_F(EditCommand, TheEditorGetsTheFilesOwnNameForANameFoundCaseBlind) {
    // The file on disk is notes.txt. The editor must get that name, since the one typed may not
    // exist for it on a file system that tells case apart.
    const Argv command = edit_after(scratch_dir + "/NOTES.TXT", {});
    EXPECT_EQ(command.back(), path);
}

TEST_F(EditCommand, ClassicHasNoEditor) {
    // Replaces the fixture's modern presentation before the run, so the v that edit_after queues
    // starts nothing.
    presentation = kClassicPresentation;
    edit_after(path, {});
    EXPECT_TRUE(host.children().empty());
}

TEST_F(ViewerTest, AStreamIsNotEdited) {
    load_stream_document("one\n");
    // Called directly, without the key loop: the refusal is the false result together with the
    // message in the key bar's row.
    EXPECT_FALSE(edit_document());
    EXPECT_TRUE(host.children().empty());
    EXPECT_EQ(row_text(key_bar_row()).substr(0, 12), "cannot edit ");
}
