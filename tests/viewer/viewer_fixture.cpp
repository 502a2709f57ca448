// The viewer's test fixtures: the layers reset and started as the program
// does it, documents in a scratch directory, korvane_main run with a
// command line, and the screen compared as the user sees it.
#include "tests/viewer/viewer_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "platform/pc/pc.h"
#include "viewer/commands/document_changes.h"
#include "viewer/document/text_encoding.h"
#include "viewer/main.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

namespace {

// korvane_main with these arguments and "korvane" as argv[0].
void run_main(std::vector<std::string> words) {
    words.insert(words.begin(), "korvane");
    // argv points into the strings of words, so words must not change from here on; data() gives
    // korvane_main characters it may write to.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    korvane_main(static_cast<int>(words.size()), argv.data());
}

}  // namespace

bool ScreenShot::same_cursor(const ScreenShot& other) const {
    return cursor.row == other.cursor.row && cursor.col == other.cursor.col &&
           cursor.start_line == other.cursor.start_line && cursor.end_line == other.cursor.end_line;
}

ScreenShot take_screen_shot() {
    const uint8_t* memory = pc_active_video_memory();
    // Two bytes a cell, character and attribute: 25 rows of 80 make 4,000 bytes.
    const int bytes = pc_screen_rows() * pc_screen_columns() * 2;
    std::vector<VideoText> text;
    for (int row = 0; row < pc_screen_rows(); ++row) {
        for (int col = 0; col < pc_screen_columns(); ++col)
            text.push_back(text_at(row, col));
    }
    // The bytes are copied out of the live video memory, so the shot stays as it is while the
    // program paints on.
    return {std::vector<uint8_t>(memory, memory + bytes), text, bios_read_cursor()};
}

void ViewerTest::reset_layers(const PcConfig& pc_config) {
    viewer_reset(pc_config);
    presentation = kClassicPresentation;
}

void ViewerTest::start_layers() {
    viewer_start();
}

void ViewerTest::TearDown() {
    free_document();
    PcTest::TearDown();
}

std::string ViewerTest::write_file(const std::string& name, const std::string& content) {
    return scratch.write(name, content);
}

void ViewerTest::load_document(const std::string& content) {
    view.view_file = write_file("document.txt", content);
    load_file(view.view_file);
    start_document();
}

// All of content goes into the pipe before anything reads it, so it must fit the pipe's buffer;
// with more, write would block for good. A failed ASSERT leaves this helper only, and the test
// that called it goes on.
void ViewerTest::load_stream_document(const std::string& content) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], content.data(), content.size()), static_cast<ssize_t>(content.size()));
    // With the write end still open, the reader would never see the end of the stream.
    close(ends[1]);
    view.view_file = "/dev/fd/" + std::to_string(ends[0]);
    load_file(view.view_file);
    // The path above names this descriptor, so it has to stay open until load_file has returned.
    close(ends[0]);
    start_document();
}

void ViewerTest::show_document(const std::string& content) {
    load_document(content);
    paint_key_bar();
    paint_window();
    paint_status();
}

void ViewerTest::make_current(uint32_t line_no) {
    // cur_line is replaced before it is checked: if no line is found, the test goes on with an
    // empty cur_line, as ASSERT returns from this helper alone.
    view.cur_line = line_by_number(line_no);
    ASSERT_TRUE(view.cur_line);
}

int ProgramTest::run_korvane(const std::vector<std::string>& args) {
    return run_until_exit([&] { run_main(args); });
}

void ProgramTest::run_korvane_until_keys_run_out(const std::vector<std::string>& args) {
    run_until_keys_run_out([&] { run_main(args); });
}

// Control leaves code by exception: KeyScriptExhausted is the expected end and is swallowed, a
// return or a ProgramExit adds a failure, and other exceptions pass through to the caller.
void run_until_keys_run_out(const std::function<void()>& code) {
    try {
        code();
        ADD_FAILURE() << "the code returned while keys were expected";
    } catch (const KeyScriptExhausted&) {
    } catch (const ProgramExit& exit) {
        ADD_FAILURE() << "the program ended with code " << exit.code;
    }
}

void set_search_pattern(std::string_view bytes) {
    // The bytes are decoded in the charset of the current document, so load the document first.
    last_search.pattern.edit(characters_in(document_charset(), bytes));
}

namespace {

int entries_in(const char* directory) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(directory),
                                          std::filesystem::directory_iterator()));
}

}  // namespace

int thread_count() {
    return entries_in("/proc/self/task");
}

int descriptor_count() {
    // The directory being listed is itself open meanwhile, so the count includes that descriptor;
    // compare two results of this function rather than one with a fixed number.
    return entries_in("/proc/self/fd");
}

std::string numbered_lines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "line " + std::to_string(n) + "\n";
    return text;
}

std::string uneven_lines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "line " + std::to_string(n) + std::string(static_cast<size_t>(n % 7), '.') + "\n";
    return text;
}

std::string with_end_seen(std::string status) {
    if (const size_t at = status.find("#REC>"); at != std::string::npos) status[at + 4] = '=';
    return status;
}

std::string upper_cased(std::string text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return text;
}

std::string fitted(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

uint64_t line_no_of(Line line) {
    return line ? line_no(line) : 0;
}

Line line_of(const std::optional<LineMatch>& found) {
    return found ? found->line : Line{};
}

uint64_t line_no_of(const std::optional<LineMatch>& found) {
    return line_no_of(line_of(found));
}

::testing::AssertionResult text_row_is(int row, const std::string& text, uint8_t attr) {
    std::string expected = text;
    // A longer text is cut to the screen's width here, so its tail is not compared; an empty one
    // asks for a blank row.
    expected.resize(pc_screen_columns(), ' ');
    const std::string shown = row_text(row);
    if (shown != expected) {
        return ::testing::AssertionFailure()
               << "row " << row << " shows \"" << shown << "\", expected \"" << expected << "\"";
    }
    if (!row_has_attr(row, attr, 0, pc_screen_columns())) {
        return ::testing::AssertionFailure()
               << "row " << row << " is not all in attribute " << int{attr} << " (column 0 has "
               << int{attr_at(row, 0)} << ")";
    }
    return ::testing::AssertionSuccess();
}
