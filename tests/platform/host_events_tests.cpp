// The display's size and the host events: a display of any size laid out in
// video memory, and a resize that the display takes only when the program
// reads its input with bios_read_input.
#include "platform/system/host_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

// Drives the emulated display and its events from a scripted host. The display tests set a size,
// draw with BIOS calls and read the result back from video memory and the BIOS data bytes. The
// event tests queue keys, resizes and waits on the host or post events directly, then read:
// bios_read_key takes keys alone, while bios_read_input also takes events, and a pending event
// comes before the keys.
class Display : public PcTest {
  protected:
    PcConfig config() const override { return {.rows_minus_one = 59, .cols = 200}; }
};

TEST_F(Display, CellsLieRowByRowAtTheDisplaysWidth) {
    bios_set_cursor_pos(2, 199);
    bios_write_cell('x', 0x1F, 2);

    const uint8_t* memory = pc_active_video_memory();
    // A cell is two bytes, character then attribute, so row 2, column 199 lies at (2 * 200 + 199)
    // * 2 = 1198. The second x runs on into row 3.
    EXPECT_EQ(memory[(2 * 200 + 199) * 2], 'x');
    EXPECT_EQ(char_at(3, 0), 'x');
    EXPECT_EQ(attr_at(3, 1), 0x07);
    EXPECT_EQ(pc_video_segment_bytes(), 0x8000) << "200x60 fits the PC's own 32 KiB";
}

TEST_F(Display, ScrollsReachTheLastRowAndColumnAndNoFurther) {
    bios_set_cursor_pos(59, 0);
    bios_write_cell('z', 0x1F, 200);

    // 255 is past row 59 and column 199, so the window is cut to the screen. The text of row 59
    // moves up to row 58, and the freed row is blank in attribute 0x4F.
    bios_scroll_up(1, 0x4F, 0, 0, 255, 255);

    EXPECT_EQ(row_text(58, 0, 200), std::string(200, 'z'));
    EXPECT_EQ(row_text(59, 0, 200), std::string(200, ' '));
    EXPECT_TRUE(row_has_attr(59, 0x4F, 0, 200));
}

TEST_F(Display, ANewSizeIsBlankAndReportedAndKeepsTheCursorOnTheScreen) {
    bios_set_cursor_pos(50, 150);
    bios_write_cell('x', 0x1F, 1);

    pc_set_display_size({255, 255});
    // 255 * 255 * 2 = 130050 bytes, just under four blocks of 32768.
    EXPECT_EQ(pc_video_segment_bytes(), 4 * 0x8000) << "255x255 in whole blocks of 32 KiB";
    EXPECT_EQ(char_at(0, 0), ' ');
    pc_set_display_size({30, 100});

    // This byte holds the rows minus one. The columns take two bytes, low one first, so 100 leaves
    // the second at 0.
    EXPECT_EQ(bios_data_byte(0x84), 29);
    EXPECT_EQ(bios_data_byte(0x4A), 100);
    EXPECT_EQ(bios_data_byte(0x4B), 0);
    // The cursor at row 50, column 150 is off the smaller screen and is pulled to its last row and
    // column.
    EXPECT_EQ(bios_read_cursor().row, 29);
    EXPECT_EQ(bios_read_cursor().col, 99);
    EXPECT_EQ(pc_video_segment_bytes(), 0x8000);
    EXPECT_EQ(bios_get_mode(), 3) << "the mode stays";

    // Sizes out of range are brought to the nearest allowed value, not refused.
    pc_set_display_size({0, 1000});
    EXPECT_EQ(pc_screen_rows(), 1);
    EXPECT_EQ(pc_screen_columns(), kMaxDisplayColumns);
}

class HostEvents : public PcTest {};

TEST_F(HostEvents, AResizeWaitsForTheReadThatTakesEventsAndThenHasTheNewSize) {
    host.push_keys({bios_keys::down});
    host.push_resize({43, 132});
    host.push_keys({bios_keys::up, bios_keys::f1});

    EXPECT_EQ(bios_read_key(), bios_keys::down);
    EXPECT_EQ(bios_read_key(), bios_keys::up) << "the plain read passes the resize by";
    EXPECT_EQ(pc_screen_columns(), 80) << "and the display keeps its size";

    // The resize passed by earlier is still pending, so it comes before f1, and reading it is what
    // changes the display.
    const BiosInput resize = bios_read_input();
    EXPECT_EQ(resize.event, HostEvent::resize);
    EXPECT_EQ(pc_screen_rows(), 43);
    EXPECT_EQ(pc_screen_columns(), 132);
    const BiosInput key = bios_read_input();
    EXPECT_FALSE(key.event);
    EXPECT_EQ(key.key, bios_keys::f1);
}

TEST_F(HostEvents, AResizeBackToTheSizeInForceIsStillTakenOnce) {
    host.push_resize({30, 100});
    host.push_resize({25, 80});
    host.push_resize({25, 80});
    host.push_keys({bios_keys::esc});

    // Three resizes merge into one event with the last size, 25 by 80. The 100 columns in between
    // are never seen.
    EXPECT_EQ(bios_read_input().event, HostEvent::resize);
    EXPECT_EQ(pc_screen_columns(), 80);
    EXPECT_EQ(bios_read_input().key, bios_keys::esc);
}

TEST_F(HostEvents, AnEventPostedTwiceIsTakenOnceAndBeforeAnyKey) {
    host.push_keys({bios_keys::esc});
    host_event_post(HostEvent::resize);
    host_event_post(HostEvent::resize);

    EXPECT_EQ(bios_read_input().event, HostEvent::resize);
    EXPECT_EQ(bios_read_input().key, bios_keys::esc);
    EXPECT_FALSE(host_event_take());
}

TEST_F(HostEvents, TheResetForgetsWhatWasPending) {
    host_event_post(HostEvent::resize);
    pc_reset(PcConfig{});
    EXPECT_FALSE(host_event_take());
}

TEST_F(HostEvents, TheTimerIsDueOnceAtItsTime) {
    host_timer_set(60000);
    // The second of slack allows for a slow run between the two calls.
    EXPECT_GT(host_timer_ms(), 59000);
    EXPECT_FALSE(host_event_take());
    // Zero makes the timer due at once. Taking the event clears the timer, which then reads -1,
    // and setting -1 cancels one that is still running.
    host_timer_set(0);
    EXPECT_EQ(host_event_take(), HostEvent::timer);
    EXPECT_EQ(host_timer_ms(), -1);
    EXPECT_FALSE(host_event_take());
    host_timer_set(10);
    host_timer_set(-1);
    EXPECT_EQ(host_timer_ms(), -1);
}

TEST_F(HostEvents, AWithdrawnEventIsNoLongerPending) {
    host_event_post(HostEvent::input);
    host_event_post(HostEvent::resize);
    host_event_withdraw(HostEvent::input);
    EXPECT_EQ(host_event_take(), HostEvent::resize);
    EXPECT_FALSE(host_event_take());
}

TEST_F(HostEvents, TheScriptsWaitTakesTheTimerAtOnceOrThePostThatComes) {
    host.push_wait_for_event();
    host.push_wait_for_event();
    host.push_keys({bios_keys::esc});
    host_timer_set(60000);
    EXPECT_EQ(bios_read_input().event, HostEvent::timer) << "the time passes for the script";

    // Started once the program has found no event waiting: the post comes
    // while it waits, or just before, never before it looks (the event
    // would then be taken without the script's wait).
    std::thread poster;
    host.before_key = [&poster](int) {
        poster = std::thread([] { host_event_post(HostEvent::input); });
    };
    EXPECT_EQ(bios_read_input().event, HostEvent::input);
    // Left in place, the hook would start another thread at the next read, which could post an
    // event ahead of esc and would never be joined.
    host.before_key = nullptr;
    poster.join();
    EXPECT_EQ(bios_read_input().key, bios_keys::esc);
}

TEST_F(HostEvents, AScriptsWaitWhereOnlyAKeyIsReadIsAMistakeOfTheTest) {
    host.push_wait_for_event();
    // A key read takes no events, so no post could ever end this wait; it throws instead of
    // hanging.
    EXPECT_THROW(bios_read_key(), std::logic_error);
}

}  // namespace
