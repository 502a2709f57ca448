// The mouse driver: reports from the host wait in order and come to the
// program one host event each, past any plain key read; a reset forgets
// them.
#include "platform/pc/mouse_driver.h"

#include <gtest/gtest.h>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

constexpr MouseReport kWheel{MouseButton::wheel_up, true, 3, 9};
constexpr MouseReport kPress{MouseButton::left, true, 7, 20};
constexpr MouseReport kRelease{MouseButton::left, false, 7, 21};

class MouseDriver : public PcTest {};

TEST_F(MouseDriver, EveryReportComesWithAnEventOfItsOwnInOrder) {
    mouse_report_post(kWheel);
    mouse_report_post(kPress);
    host.push_mouse(kRelease);
    host.push_key(bios_keys::enter);
    for (const MouseReport& report : {kWheel, kPress, kRelease}) {
        EXPECT_EQ(bios_read_input().event, HostEvent::mouse);
        EXPECT_EQ(mouse_report(), report);
    }
    EXPECT_EQ(bios_read_input().key, bios_keys::enter);
    EXPECT_EQ(mouse_report(), kRelease) << "the last report stays the driver's";
}

TEST_F(MouseDriver, ReportsWaitPastAPlainKeyRead) {
    host.push_mouse(kPress);
    host.push_keys({bios_keys::esc, bios_keys::enter});
    EXPECT_EQ(bios_read_key(), bios_keys::esc);
    EXPECT_EQ(bios_read_input().event, HostEvent::mouse);
    EXPECT_EQ(mouse_report(), kPress);
    EXPECT_EQ(bios_read_input().key, bios_keys::enter);
}

TEST_F(MouseDriver, AResetForgetsTheWaitingReports) {
    mouse_report_post(kPress);
    pc_reset(PcConfig{});
    host.push_key(bios_keys::enter);
    EXPECT_EQ(bios_read_input().key, bios_keys::enter);
}

}  // namespace
