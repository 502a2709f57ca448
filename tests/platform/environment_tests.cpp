// The environment: dos_getenv on the emulated PC, and the PC that a process
// starts with (its environment and the heap budget from KORVANE_HEAP).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

// Checks variable lookup on an emulated PC that is given a fixed environment, then the
// configuration derived from the real process. The configuration tests change the process's own
// variables, call pc_config_from_process and compare the heap budget, the thrown message or the
// environment it carries. ProcessHeapSetting holds KORVANE_HEAP at a value until it leaves scope,
// so it has to outlive the call it is meant to influence.
class Environment : public PcTest {
  protected:
    PcConfig config() const override {
        return PcConfig{.environment = {{"COMSPEC", "/bin/sh"}, {"EMPTY", ""}}};
    }
};

TEST_F(Environment, GetenvReadsThePcsEnvironment) {
    EXPECT_STREQ(dos_getenv("COMSPEC"), "/bin/sh");
    EXPECT_STREQ(dos_getenv("EMPTY"), "");
    // Null means absent and an empty string means set to nothing. Names match by exact case, so
    // "comspec" is as absent as MONO although COMSPEC is there.
    EXPECT_EQ(dos_getenv("MONO"), nullptr);
    EXPECT_EQ(dos_getenv("comspec"), nullptr);
}

// Sets KORVANE_HEAP (or unsets it) for one test and puts it back after.
class ProcessHeapSetting {
  public:
    explicit ProcessHeapSetting(const char* value) {
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // or unsetenv below.
        if (const char* old = std::getenv("KORVANE_HEAP")) saved_ = old;
        if (value) {
            setenv("KORVANE_HEAP", value, 1);
        } else {
            unsetenv("KORVANE_HEAP");
        }
    }
    ~ProcessHeapSetting() {
        if (saved_) {
            setenv("KORVANE_HEAP", saved_->c_str(), 1);
        } else {
            unsetenv("KORVANE_HEAP");
        }
    }

  private:
    std::optional<std::string> saved_;
};

struct BudgetCase {
    const char* setting;
    uint64_t budget_bytes;
};

class HeapBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(HeapBudget, ComesFromKorvaneHeap) {
    ProcessHeapSetting setting(GetParam().setting);

    EXPECT_EQ(pc_config_from_process().heap_budget_bytes, GetParam().budget_bytes);
}

// The suffix scales by powers of 1024 in either case: 512K is 512 << 10 = 524288 and 3m is 3 << 20
// = 3145728. The 2ull matters, since 2 << 30 does not fit an int. Zero is a budget of its own, not
// an absent setting.
INSTANTIATE_TEST_SUITE_P(Settings, HeapBudget,
                         ::testing::Values(BudgetCase{"1000", 1000}, BudgetCase{"512K", 512 << 10},
                                           BudgetCase{"3m", 3 << 20}, BudgetCase{"2G", 2ull << 30},
                                           BudgetCase{"0", 0}));

// A quarter of MemAvailable, which moves meanwhile: between a quarter of
// what was available before and after, give or take a tenth.
TEST(HeapBudgetDefault, AbsentOrEmptySettingGivesAQuarterOfTheMemoryAvailable) {
    const auto available = [] {
        std::ifstream meminfo("/proc/meminfo");
        // The figure is in kB, hence the 1024. The label with its colon is 13 characters long, and
        // stoull skips the spaces after it and stops at the unit.
        for (std::string line; std::getline(meminfo, line);)
            if (line.starts_with("MemAvailable:")) return std::stoull(line.substr(13)) * 1024;
        return 0ull;
    };
    for (const char* setting : {"", static_cast<const char*>(nullptr)}) {
        ProcessHeapSetting heap(setting);
        const uint64_t before = available();
        const uint64_t budget = pc_config_from_process().heap_budget_bytes;
        const uint64_t after = available();
        EXPECT_GE(budget, std::min(before, after) / 4 / 10 * 9);
        EXPECT_LE(budget, std::max(before, after) / 4 / 10 * 11);
    }
}

TEST(HeapBudgetUnusable, IsRefusedWithAMessageThatNamesIt) {
    // Twenty nines pass 64 bits by themselves, while 17179869184G passes them only when
    // multiplied: 2^34 times 2^30 is 2^64, one more than a uint64_t holds.
    for (const char* value : {"abc", "12Q", "K", "-1", "99999999999999999999", "1KB", "12KB", " 12",
                              "12 ", "16777216T", "17179869184G"}) {
        ProcessHeapSetting setting(value);
        try {
            pc_config_from_process();
            ADD_FAILURE() << "KORVANE_HEAP=" << value << " was taken";
        } catch (const UnusableSetting& unusable) {
            EXPECT_EQ(std::string(unusable.what()),
                      std::string("KORVANE_HEAP is '") + value +
                          "', not a number of bytes with an optional K, M or G (such as 512K)");
        }
    }
}

TEST(ProcessConfig, CarriesTheProcessEnvironment) {
    // The value has an equals sign of its own, so the entry must be split at its first one.
    setenv("KORVANE_TEST_VARIABLE", "a=b", 1);

    PcConfig config = pc_config_from_process();

    // Removed before the checks, so that at() throwing on a missing name cannot leave the variable
    // set for later tests.
    unsetenv("KORVANE_TEST_VARIABLE");
    EXPECT_EQ(config.environment.at("KORVANE_TEST_VARIABLE"), "a=b");
    EXPECT_FALSE(config.mono_adapter);
}

}  // namespace
