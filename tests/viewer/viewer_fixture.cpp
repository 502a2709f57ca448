// The viewer's test fixture: a fresh PC with the display set up as start-up
// leaves it, every viewer global at its start value, and a scratch directory
// for the documents that a test writes.
#include "tests/viewer/viewer_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/host.h"
#include "screen/video_state.h"
#include "viewer/command_loop.h"
#include "viewer/line_store.h"
#include "viewer/main.h"
#include "viewer/palette.h"
#include "viewer/presentation.h"
#include "viewer/view_state.h"

BiosKey ProbeHost::read_key() {
    if (before_key && !in_wait_) before_key(keys_read());
    return ScriptedHost::read_key();
}

BiosKey ProbeHost::read_key_or_event() {
    if (before_key) before_key(keys_read());
    in_wait_ = true;
    const BiosKey key = ScriptedHost::read_key_or_event();
    in_wait_ = false;
    return key;
}

void ViewerTest::SetUp() {
    PcTest::SetUp();
    reset_viewer_state();
    // The PC program's own behaviour is tested in its classic presentation.
    presentation = Presentation::classic;
    video_state = VideoState{};
    vid_init();
    vid_prepare_mode();
    choose_palette_for_display();
    fill_blank_line();
    char pattern[] = "/tmp/korvane-viewer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_dir = pattern;
}

void ViewerTest::TearDown() {
    free_document();
    if (!scratch_dir.empty()) std::filesystem::remove_all(scratch_dir);
    PcTest::TearDown();
}

std::string ViewerTest::write_file(const std::string& name, const std::string& content) {
    const std::string path = scratch_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void ViewerTest::load_document(const std::string& content) {
    view_file = write_file("document.txt", content);
    load_file(view_file);
    start_document();
}

void ViewerTest::use_probe() {
    install_host(&probe);
}

int ViewerTest::run_korvane(const std::vector<std::string>& args) {
    return run_until_exit(korvane_with(args));
}

std::function<void()> korvane_with(const std::vector<std::string>& args) {
    return [words = args]() mutable {
        words.insert(words.begin(), "korvane");
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        korvane_main(static_cast<int>(words.size()), argv.data());
    };
}

std::string numbered_lines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "line " + std::to_string(n) + "\n";
    return text;
}

::testing::AssertionResult text_row_is(int row, const std::string& text, uint8_t attr) {
    std::string expected = text;
    expected.resize(kScreenColumns, ' ');
    const std::string shown = row_text(row);
    if (shown != expected) {
        return ::testing::AssertionFailure()
               << "row " << row << " shows \"" << shown << "\", expected \"" << expected << "\"";
    }
    if (!row_has_attr(row, attr)) {
        return ::testing::AssertionFailure()
               << "row " << row << " is not all in attribute " << int{attr} << " (column 0 has "
               << int{attr_at(row, 0)} << ")";
    }
    return ::testing::AssertionSuccess();
}
