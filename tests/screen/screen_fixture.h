// The screen kit on a fresh emulated PC: VideoState detected anew for every
// test, as the program does once at start.
#pragma once

#include <string>

#include "platform/pc/platform.h"

#include "screen/video_state.h"
#include "tests/support/pc_fixture.h"

// The environment setting that selects each output mode on a colour adapter
// with EGA (no setting: direct video memory).
enum class OutputMode { direct, retrace_wait, bios };

inline PcConfig config_for(OutputMode mode) {
    PcConfig config;
    if (mode == OutputMode::retrace_wait) config.environment["CGA"] = "";
    if (mode == OutputMode::bios) config.environment["BIOS"] = "";
    return config;
}

inline std::string output_mode_name(OutputMode mode) {
    switch (mode) {
        case OutputMode::direct:
            return "Direct";
        case OutputMode::retrace_wait:
            return "RetraceWait";
        case OutputMode::bios:
            return "Bios";
    }
    return "";
}

class ScreenTest : public PcTest {
  protected:
    void reset_layers(const PcConfig& pc_config) override { screen_kit_reset(pc_config); }
    void start_layers() override { vid_init(); }
};

// A test run once in each output mode.
class OutputModeTest : public ScreenTest, public ::testing::WithParamInterface<OutputMode> {
  protected:
    PcConfig config() const override { return config_for(GetParam()); }
};

constexpr OutputMode kEveryOutputMode[] = {OutputMode::direct, OutputMode::retrace_wait,
                                           OutputMode::bios};

inline std::string output_mode_test_name(const ::testing::TestParamInfo<OutputMode>& info) {
    return output_mode_name(info.param);
}

// The test name of a table row that carries a name.
template <typename Row>
std::string row_name(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// A key as the BIOS reports it and the key code it stands for.
struct NamedKey {
    const char* name;
    BiosKey key;
    uint16_t code;
};
