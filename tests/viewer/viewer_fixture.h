// Viewer tests: each on a fresh PC with every part of the viewer at its start
// value, the documents it writes in a scratch directory of its own, and the
// screen read back as the user sees it.
//
// ViewerTest starts the viewer as korvane_main does before its first
// document, for the tests of one module. ProgramTest, the whole-program
// harness, leaves the start to korvane_main and runs the program on the
// scripted host: to its exit, or to the first key that the script lacks,
// with the screen then as the program showed it while waiting for that key.
// host.before_key looks at the screen at any key before.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/presentation.h"
#include "viewer/search/line_scan.h"

// The whole screen, cells and cursor, as one value to compare.
struct ScreenShot {
    std::vector<uint8_t> cells;   // every character and attribute of the screen
    std::vector<VideoText> text;  // and every cell's text
    BiosCursor cursor;

    bool same_cells(const ScreenShot& other) const {
        return cells == other.cells && text == other.text;
    }
    bool same_cursor(const ScreenShot& other) const;
};

ScreenShot take_screen_shot();

class ViewerTest : public PcTest {
  protected:
    // viewer_reset, in the classic presentation (the PC program's own
    // behaviour is tested in it).
    void reset_layers(const PcConfig& pc_config) override;
    // viewer_start.
    void start_layers() override;
    // Releases the document before the host goes.
    void TearDown() override;

    // Writes a file into the scratch directory and returns its path.
    std::string write_file(const std::string& name, const std::string& content);
    // Loads content as a document and lays the window as the document cycle
    // does (sorted topics, first line current on row 1), without the loop.
    void load_document(const std::string& content);
    // The same for content read from a pipe, as a stream (in the classic
    // presentation, read whole before it shows).
    void load_stream_document(const std::string& content);
    // load_document, then the key bar, the window and the status line
    // painted as the command loop shows them.
    void show_document(const std::string& content);
    void make_current(uint32_t line_no);

    ScratchDir scratch;
    const std::string scratch_dir = scratch.path();
};

class ProgramTest : public ViewerTest {
  protected:
    void start_layers() override {}

    // Runs korvane_main with these arguments (argv[0] is added) on the keys
    // pushed into host; returns the exit code.
    int run_korvane(const std::vector<std::string>& args);
    // Runs korvane_main until it asks for a key that the script lacks.
    void run_korvane_until_keys_run_out(const std::vector<std::string>& args);
};

// A fixture in the modern presentation, which the plain fixtures leave for
// the classic one, on a PC whose console shows characters as the launcher
// sets it up for that presentation.
template <class Fixture>
class Modern : public Fixture {
  protected:
    void reset_layers(const PcConfig& pc_config) override {
        PcConfig modern = pc_config;
        modern.console_characters = true;
        Fixture::reset_layers(modern);
        presentation = kModernPresentation;
    }
};

// Runs code until it asks for a key that the script does not have; a run
// that returns or ends the program instead is a failure.
void run_until_keys_run_out(const std::function<void()>& code);

// The search's pattern as a field that left these bytes (the document's
// characters) would leave it; not accepted.
void set_search_pattern(std::string_view bytes);

// The process's threads and open descriptors now.
int thread_count();
int descriptor_count();

// "line 1" ... "line n", each followed by LF.
std::string numbered_lines(int count);
// The same with 0 to 6 dots after each number, so that no two lines in a
// row are as long: lines the store keeps at a byte or more each.
std::string uneven_lines(int count);
// A name as the loader shows it: a to z in capitals.
std::string upper_cased(std::string text);
// text cut or filled with blanks to width, as a field of the screen shows it.
std::string fitted(std::string text, size_t width);
// A status line as it shows once a stream's end is seen: #REC> (more may
// come), which an end that follows the last lines leaves for a moment,
// read as #REC=.
std::string with_end_seen(std::string status);
// The line's number, 0 for none.
uint64_t line_no_of(Line line);
// The line that a search or a scan found, or none; and its number.
Line line_of(const std::optional<LineMatch>& found);
uint64_t line_no_of(const std::optional<LineMatch>& found);

// The row shows text (filled with blanks to 80 columns), all of it in attr.
::testing::AssertionResult text_row_is(int row, const std::string& text, uint8_t attr);
