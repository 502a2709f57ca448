// Viewer tests: a fresh PC, display set-up and viewer state for every test,
// documents written to a scratch directory, and the program run on the
// scripted host until it exits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/pc_fixture.h"

// A scripted host that runs a test's hook before each key is read (and
// before each wait of the command loop, which may give a host event), given
// the number of keys read so far: to look at, or stain, the screen mid-run.
class ProbeHost : public ScriptedHost {
  public:
    std::function<void(int keys_read)> before_key;
    BiosKey read_key() override;
    BiosKey read_key_or_event() override;

  private:
    bool in_wait_ = false;
};

class ViewerTest : public PcTest {
  protected:
    // PcTest::SetUp, then vid_init, vid_prepare_mode, the palette for the
    // display, the blank line, and every viewer global at its start value.
    void SetUp() override;
    // Releases the document and removes the scratch directory.
    void TearDown() override;

    // Writes a file into the scratch directory and returns its path.
    std::string write_file(const std::string& name, const std::string& content);
    // Loads content as a document and lays the window as the document cycle
    // does (sorted topics, first line current on row 1), without the loop.
    void load_document(const std::string& content);
    // Runs the whole program with these arguments (argv[0] is added) on the
    // keys pushed into host; returns the exit code.
    int run_korvane(const std::vector<std::string>& args);

    // Installs probe in place of host; keys are then pushed into probe.
    void use_probe();

    std::string scratch_dir;
    ProbeHost probe;
};

// korvane_main with these arguments (argv[0] is added), to run with
// run_until_exit or any other runner.
std::function<void()> korvane_with(const std::vector<std::string>& args);

// "line 1" ... "line n", each followed by LF.
std::string numbered_lines(int count);

// The row shows text (filled with blanks to 80 columns), all of it in attr.
::testing::AssertionResult text_row_is(int row, const std::string& text, uint8_t attr);
