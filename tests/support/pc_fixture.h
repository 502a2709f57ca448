// A fresh emulated PC and scripted host for every test, and the screen read
// back as the user sees it: characters and attributes of the active video
// memory.
//
// The fixture of each layer resets and starts that layer; its reset takes
// the layers below with it, as the program's own reset chain does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/pc/pc.h"
#include "tests/support/scripted_host.h"

class PcTest : public ::testing::Test {
  protected:
    // reset_layers with config(), host installed, then start_layers.
    void SetUp() override;
    // Ends any print job and uninstalls host.
    void TearDown() override;
    // The PC a test starts on; override to start on another.
    virtual PcConfig config() const { return PcConfig{}; }
    // The reset and the start of the layer under test.
    virtual void reset_layers(const PcConfig& pc_config);
    virtual void start_layers() {}

    ScriptedHost host;
};

// The 80 characters of a screen row (bytes as they are in video memory).
std::string row_text(int row);
// Columns [col, col + count) of a row.
std::string row_text(int row, int col, int count);
uint8_t char_at(int row, int col);
uint8_t attr_at(int row, int col);
// What columns [col, col + count) of a row show, as UTF-8: each cell's text
// (its character, or its cluster's) where it has one, else its byte's code
// page 437 glyph; the right half of a wide character adds nothing.
std::string row_shown(int row, int col, int count);
std::string row_shown(int row);
// The text of a cell (VideoText).
VideoText text_at(int row, int col);
// True when columns [col, col + count) of the row all have attr.
bool row_has_attr(int row, uint8_t attr, int col = 0, int count = 80);

// Runs code until the program exits and returns the exit code; a test whose
// key script runs out fails (and -1 is returned).
int run_until_exit(const std::function<void()>& code);
