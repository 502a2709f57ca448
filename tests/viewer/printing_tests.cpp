// P and ALT-P: the exact bytes that go to the printer, and that printing
// leaves the screen and the current line alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/bios_keys.h"
#include "platform/pc.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/line_store.h"
#include "viewer/navigation.h"
#include "viewer/screen_paint.h"
#include "viewer/view_state.h"

TEST_F(ViewerTest, PrintAllSendsFormFeedThenEachLineWithLineFeedAndReturn) {
    load_document("one\n\n  three\t\n");
    print_all();
    // Each line ends with line feed and then return, in that order. The empty second line still
    // sends both, and the leading blanks and the tab of the third go out as they are.
    EXPECT_EQ(host.printer(),
              "\x0C"
              "one\n\r\n\r  three\t\n\r");
}

TEST_F(ViewerTest, PrintTaggedSendsOnlyTaggedLinesInOrder) {
    load_document(numbered_lines(5));
    print_tagged();
    EXPECT_EQ(host.printer(), "") << "no tag, no byte";

    set_tagged(line_by_number(4), true);
    set_tagged(line_by_number(2), true);
    print_tagged();
    EXPECT_EQ(host.printer(),
              "\x0C"
              "line 2\n\rline 4\n\r");
}

TEST_F(ViewerTest, PrintingLeavesScreenAndCurrentLine) {
    load_document(numbered_lines(30));
    cur_line = line_by_number(3);
    cursor_row = 3;
    paint_window();
    const std::string row = row_text(3);
    print_all();
    EXPECT_EQ(line_no(cur_line), 3u);
    EXPECT_EQ(row_text(3), row);
    EXPECT_EQ(attr_at(3, 0), 0x4F);
}

TEST_F(ViewerTest, PrintedBytesReachTheConfiguredPrinterFile) {
    const std::string printer_file = scratch_dir + "/printer.out";
    pc().environment["KORVANE_PRINTER"] = printer_file;
    const std::string document = write_file("doc.txt", "alpha\nbeta\ngamma\n");
    // Down goes from alpha to beta, Alt-T starts tagging there, and the next Down takes gamma in
    // too, so Alt-P prints two lines.
    host.push_keys(
        {bios_keys::down, bios_keys::alt_t, bios_keys::down, bios_keys::alt_p, bios_keys::esc});

    EXPECT_EQ(run_korvane({document}), 0);
    std::ostringstream printed;
    printed << std::ifstream(printer_file, std::ios::binary).rdbuf();
    // The literal is split after \x0C because b and e are hex digits and would be read as part of
    // the escape.
    EXPECT_EQ(printed.str(),
              "\x0C"
              "beta\n\rgamma\n\r");
}
