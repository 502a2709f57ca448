// Host events: posted from any thread and taken as pseudo keys by the
// command loop's key read only, events of one kind waiting as one, the
// timer due once; and the scripted host's wait for them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/bios_keys.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "tests/support/pc_fixture.h"

namespace {

constexpr BiosKey kInput{kHostEventScan + static_cast<int>(HostEvent::input), 0};
constexpr BiosKey kTimer{kHostEventScan + static_cast<int>(HostEvent::timer), 0};

using HostEvents = PcTest;

}  // namespace

TEST_F(HostEvents, PostedEventsWaitAsOneUntilTheLoopReadTakesThem) {
    std::thread poster([] {
        post_host_event(HostEvent::input);
        post_host_event(HostEvent::input);
    });
    poster.join();
    host.push_keys({bios_keys::enter, bios_keys::esc});

    EXPECT_EQ(bios_read_key(), bios_keys::enter) << "a plain key read leaves events waiting";
    EXPECT_EQ(bios_read_key_or_event(), kInput);
    EXPECT_EQ(bios_read_key_or_event(), bios_keys::esc);
    EXPECT_EQ(take_host_event(), std::nullopt);
}

TEST_F(HostEvents, TimerIsDueOnceAtItsTime) {
    set_host_timer(60000);
    EXPECT_GT(host_timer_ms(), 59000);
    EXPECT_EQ(take_host_event(), std::nullopt);
    set_host_timer(0);
    EXPECT_EQ(take_host_event(), kTimer);
    EXPECT_EQ(host_timer_ms(), -1);
    EXPECT_EQ(take_host_event(), std::nullopt);
    set_host_timer(10);
    set_host_timer(-1);
    EXPECT_EQ(host_timer_ms(), -1);
}

TEST_F(HostEvents, ScriptWaitTakesTheTimerAtOnceOrThePostThatComes) {
    host.push_wait_for_event();
    host.push_wait_for_event();
    host.push_key(bios_keys::space);
    set_host_timer(60000);
    EXPECT_EQ(bios_read_key_or_event(), kTimer) << "the time passes for the script";

    std::thread poster([] { post_host_event(HostEvent::input); });
    EXPECT_EQ(bios_read_key_or_event(), kInput);
    poster.join();
    EXPECT_EQ(bios_read_key_or_event(), bios_keys::space);
}

TEST_F(HostEvents, ScriptWaitWhereOnlyAKeyIsReadIsAMistakeOfTheTest) {
    host.push_wait_for_event();
    EXPECT_THROW(bios_read_key(), std::logic_error);
}
