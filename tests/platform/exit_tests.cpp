// Exit routines and exit: their order, each run once, and the exit code
// that reaches the host.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

// Records which exit routines ran, and in what order, by having each append its letter to this
// string. A test registers routines, exits inside run_until_exit, which hands back the exit code,
// and compares the string. The fixture empties it before each test.
std::string ran;

void routine_a() {
    ran += 'a';
}
void routine_b() {
    ran += 'b';
}
void routine_c() {
    ran += 'c';
}
void routine_that_exits_again() {
    ran += 'x';
    dos_exit(9);
}

class Exit : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        ran.clear();
    }
};

TEST_F(Exit, RoutinesRunLastRegisteredFirstThenTheHostEnds) {
    ASSERT_EQ(dos_atexit(routine_a), 0);
    ASSERT_EQ(dos_atexit(routine_b), 0);
    ASSERT_EQ(dos_atexit(routine_c), 0);

    EXPECT_EQ(run_until_exit([] { dos_exit(2); }), 2);

    EXPECT_EQ(ran, "cba");
}

TEST_F(Exit, ARoutineThatExitsAgainFinishesTheListWithoutRunningAnyTwice) {
    dos_atexit(routine_a);
    dos_atexit(routine_that_exits_again);
    dos_atexit(routine_c);

    // The nested exit goes on with what is left of the list: c, then x, then a. Its code 9
    // replaces the 0 of the first exit.
    EXPECT_EQ(run_until_exit([] { dos_exit(0); }), 9);

    EXPECT_EQ(ran, "cxa");
}

TEST_F(Exit, ASecondExitRunsNoRoutineAgain) {
    dos_atexit(routine_a);

    run_until_exit([] { dos_exit(0); });
    run_until_exit([] { dos_exit(1); });

    EXPECT_EQ(ran, "a");
}

TEST_F(Exit, ResetClearsTheRoutines) {
    dos_atexit(routine_a);

    pc_reset(PcConfig{});
    run_until_exit([] { dos_exit(0); });

    EXPECT_EQ(ran, "");
}

TEST_F(Exit, NullRoutineIsRefused) {
    EXPECT_NE(dos_atexit(nullptr), 0);
}

TEST_F(Exit, RunUntilExitFailsTheTestWhenTheKeysRunOut) {
    host.push_key(bios_keys::esc);
    int code = 0;

    // The loop has no end of its own. The one pushed key is read, and the next read finds the
    // script empty, which must break out and give -1.
    EXPECT_NONFATAL_FAILURE(code = run_until_exit([] {
                                while (true)
                                    bios_read_key();
                            }),
                            "key script ran out");
    EXPECT_EQ(code, -1);
    EXPECT_EQ(host.keys_read(), 1);
}

}  // namespace
