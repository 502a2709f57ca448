// Start-up and exit through the whole program: the palette that the display
// calls for, the video mode that start-up forces, the splash prompt, the
// command line, and the user's screen and cursor put back however the
// program ends. And the viewer's reset, which tests and fuzz targets use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/pc/platform.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/document_input.h"
#include "viewer/document/document_list.h"
#include "viewer/document/document_watch.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_store.h"
#include "viewer/document/text_encoding.h"
#include "viewer/document/topic_table.h"
#include "viewer/main.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

namespace {

using namespace bios_keys;

// Something on the user's screen before the program starts.
void draw_users_screen() {
    uint8_t* memory = video_memory(bios_get_mode() == 7 ? kMonoSegment : kColourSegment);
    const std::string prompt = "user@host:~$ korvane";
    // A text cell is two bytes, the character and then its attribute, so row 3 starts at byte 3 *
    // 80 * 2 = 480 and the characters go to the even offsets.
    for (size_t i = 0; i < prompt.size(); ++i)
        memory[(3 * 80 + i) * 2] = prompt[i];
    // One cell also gets an attribute of its own, at odd offset 481, so that a restore of the
    // characters alone would show up as a difference.
    memory[(3 * 80) * 2 + 1] = 0x0E;
    // The prompt is 20 characters long, so column 20 is the cell right after it.
    bios_set_cursor_pos(3, 20);
    bios_set_cursor_shape(0, 7);
}

struct PaletteCase {
    const char* name;
    bool mono_adapter;
    uint8_t mode;
    bool mono_variable;
    uint8_t mode_after;
    uint8_t text, bar, status, eof;
};

// The palette depends on more than the adapter: mode 2 on a colour adapter gets the attributes of
// a monochrome one, while mode 1 becomes mode 3 and gets the colours of mode 3.
const PaletteCase kPaletteCases[] = {
    {"ColourInMode3", false, 3, false, 3, 0x1F, 0x4F, 0x20, 0x40},
    {"ColourInMode2KeepsModeAndGoesMono", false, 2, false, 2, 0x07, 0x0F, 0x0F, 0x0F},
    {"ColourInMode1IsForcedToMode3", false, 1, false, 3, 0x1F, 0x4F, 0x20, 0x40},
    {"MonoVariableOnColour", false, 3, true, 3, 0x07, 0x0F, 0x0F, 0x0F},
    {"MonochromeAdapter", true, 7, false, 7, 0x07, 0x0F, 0x0F, 0x0F},
};

class StartupDisplay : public ProgramTest, public ::testing::WithParamInterface<PaletteCase> {
  protected:
    PcConfig config() const override {
        PcConfig display;
        display.mono_adapter = GetParam().mono_adapter;
        display.video_mode = GetParam().mode;
        if (GetParam().mono_variable) display.environment["MONO"] = "";
        return display;
    }
};

class Startup : public ProgramTest {};

}  // namespace

TEST_P(StartupDisplay, ChoosesModeAndPalette) {
    const PaletteCase& display = GetParam();
    host.push_key(esc);
    uint8_t attrs[4] = {};
    // The attributes are read while the program waits for a key, because once it returns the
    // user's screen is back and the viewer's colours are gone.
    host.before_key = [&](int) {
        attrs[0] = attr_at(2, 0);
        attrs[1] = attr_at(1, 0);
        attrs[2] = attr_at(0, 0);
        attrs[3] = attr_at(3, 0);
    };
    // With two lines each part has a row of its own: status on row 0, the bar on "one" in row 1,
    // plain text on "two" in row 2, and the end-of-file marker on row 3.
    EXPECT_EQ(run_korvane({write_file("doc.txt", "one\ntwo\n")}), 0);
    EXPECT_EQ(bios_get_mode() & 0x7F, display.mode_after);
    EXPECT_EQ(attrs[0], display.text);
    EXPECT_EQ(attrs[1], display.bar);
    EXPECT_EQ(attrs[2], display.status);
    EXPECT_EQ(attrs[3], display.eof);
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupDisplay, ::testing::ValuesIn(kPaletteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, ExitPutsBackTheUsersScreenAndAnUnderlineCursor) {
    draw_users_screen();
    const ScreenShot before = take_screen_shot();
    host.push_keys({down, page_down, esc});

    EXPECT_EQ(run_korvane({write_file("doc.txt", numbered_lines(50))}), 0);
    const ScreenShot after = take_screen_shot();
    EXPECT_TRUE(after.same_cells(before));
    EXPECT_EQ(after.cursor.row, 3);
    EXPECT_EQ(after.cursor.col, 20);
    EXPECT_EQ(after.cursor.start_line, 6);
    EXPECT_EQ(after.cursor.end_line, 7);
}

TEST_F(Startup, FailedOpenAlsoPutsBackTheUsersScreen) {
    draw_users_screen();
    const ScreenShot before = take_screen_shot();
    host.push_key(space);
    EXPECT_EQ(run_korvane({scratch_dir + "/missing.txt"}), 1);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

namespace {

class StartupInFortyColumns : public ProgramTest {
  protected:
    PcConfig config() const override {
        PcConfig forty_columns;
        forty_columns.video_mode = 1;
        return forty_columns;
    }
};

}  // namespace

TEST_F(StartupInFortyColumns, ScreenPutBackIsTheClearedScreenOfMode3) {
    draw_users_screen();
    host.push_key(esc);
    EXPECT_EQ(run_korvane({write_file("doc.txt", "one\n")}), 0);
    EXPECT_EQ(bios_get_mode(), 3);
    // The change from mode 1 to mode 3 clears the screen, so what exit puts back is blank rows in
    // attribute 0x07, without the prompt drawn above.
    for (int row = 0; row < 25; ++row)
        EXPECT_TRUE(text_row_is(row, "", 0x07)) << row;
}

TEST_F(Startup, EscAtTheSplashEndsWithTheUsersScreenBack) {
    draw_users_screen();
    const ScreenShot before = take_screen_shot();
    bool splash_shown = false;
    // The splash can be seen just while the program waits at it, so the hook looks then: row 12
    // must be shading characters across its 80 columns.
    host.before_key = [&](int) { splash_shown = row_text(12) == std::string(80, '\xB0'); };
    host.push_key(esc);

    EXPECT_EQ(run_korvane({}), 0);
    EXPECT_TRUE(splash_shown);
    const ScreenShot after = take_screen_shot();
    EXPECT_TRUE(after.same_cells(before));
    EXPECT_EQ(after.cursor.row, 3);
    EXPECT_EQ(after.cursor.col, 20);
}

TEST_F(Startup, NameTypedAtTheSplashIsViewed) {
    const std::string path = write_file("typed.txt", "typed first\nsecond\n");
    host.type(path);
    host.push_key(enter);
    // The script holds no Esc, so the viewer's screen is still up when the keys run out and can be
    // read after the call.
    run_korvane_until_keys_run_out({});
    EXPECT_EQ(row_text(1, 0, 11), "typed first");
    EXPECT_EQ(row_text(0, 30, 36), fitted(upper_cased(path), 36));
    EXPECT_EQ(row_text(24), key_bar_text);
    EXPECT_EQ(row_text(12).find('\xB0'), std::string::npos) << "the splash is gone";
}

TEST_F(Startup, OnlyTheFirstArgumentIsRead) {
    host.push_key(esc);
    const std::string path = write_file("doc.txt", "doc\n");
    EXPECT_EQ(run_korvane({path, write_file("other.txt", "other\n"), "-x"}), 0);
    EXPECT_EQ(std::string(line_view(document.first_line)), "doc");
}

TEST_F(Startup, LongNameFromTheCommandLineIsKeptWhole) {
    const std::string path =
        write_file(std::string(70, 'd') + "/long-named-document.txt", "text\n");
    ASSERT_GT(path.size(), 80u);
    host.push_key(esc);

    EXPECT_EQ(run_korvane({path}), 0);
    EXPECT_EQ(view.view_file.size(), path.size());
    EXPECT_EQ(view.view_file.substr(view.view_file.size() - 24), "/LONG-NAMED-DOCUMENT.TXT");
    EXPECT_EQ(std::string(line_view(document.first_line)), "text");
}

namespace {

class ViewerReset : public ViewerTest {};

}  // namespace

TEST_F(ViewerReset, ForgetsTheLastPatternToItsLastByte) {
    // Given a hex search
    set_search_pattern("X'414243'");
    last_search.pattern.accept();
    ASSERT_TRUE(last_search.pattern.literal());
    // When the next test's state is set up
    viewer_reset(config());
    // Then the pattern is empty and matching ignores case again
    EXPECT_TRUE(last_search.pattern.empty());
    EXPECT_EQ(last_search.pattern.bytes(), "");
    EXPECT_FALSE(last_search.pattern.literal());
}

TEST_F(ViewerReset, WithADocumentStillLoadedIsABug) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off in this build";
#endif
    load_document("one\n");
    // The death test runs the reset in a child process, so this process goes on with its document
    // still loaded.
    EXPECT_DEATH(viewer_reset(config()), "released before the viewer is reset");
}

namespace {

// The state of every part of the viewer, as one value to compare; of the
// document's bytes, what the files that keep it to themselves (released
// with the document) tell of it; and what the document holds beside the
// parts: the far heap, the count, threads, a mapping's or a spill file's
// descriptor.
struct ViewerState {
    Presentation presentation;
    Palette palette;
    UsersScreen users_screen;
    Document document;
    Topics topics;
    View view;
    LastSearch last_search;
    DocumentList document_list;
    TextEncoding encoding;
    std::string notice;
    uint64_t heap_used;
    bool counting;
    int threads;
    int descriptors;
};

ViewerState viewer_state() {
    const char* notice = document_notice();
    return {presentation,
            palette,
            users_screen,
            document,
            topics,
            view,
            last_search,
            document_list,
            document_encoding(),
            notice ? notice : "",
            far_heap_used_bytes(),
            lines_being_counted(),
            thread_count(),
            descriptor_count()};
}

// Each part's state is as the other's, or the names of those that are not.
std::string parts_apart(const ViewerState& a, const ViewerState& b) {
    std::string apart;
    const auto note = [&](bool same, const char* name) {
        if (!same) apart += std::string(apart.empty() ? "" : ", ") + name;
    };
    note(a.presentation == b.presentation, "presentation");
    note(a.palette == b.palette, "palette");
    note(a.users_screen == b.users_screen, "users_screen");
    note(a.document == b.document, "document");
    note(a.topics == b.topics, "topics");
    note(a.view == b.view, "view");
    note(a.last_search == b.last_search, "last_search");
    note(a.document_list == b.document_list, "document_list");
    note(a.encoding == b.encoding && a.notice == b.notice, "the document's bytes");
    note(a.heap_used == b.heap_used && a.counting == b.counting && a.threads == b.threads &&
             a.descriptors == b.descriptors,
         "what the document holds");
    return apart;
}

class ViewerResetAfterRun : public ProgramTest {};

}  // namespace

TEST_F(ViewerResetAfterRun, PutsEveryPartBackAsAFreshStartHasIt) {
    viewer_reset(config());
    const ViewerState fresh = viewer_state();
    // UTF-8 and a NUL: an encoding told by the bytes, and BINARY; and lines
    // enough to be counted beside the program, the count held running.
    const std::string path =
        write_file("doc/topics.txt", "^ONE\n^TWO@other.txt\ncaf\xC3\xA9" + std::string(1, '\0') +
                                         "\n" + numbered_lines(200) + uneven_lines(400000));
    presentation = kModernPresentation;
    presentation.opens_index = true;
    hold_counted_lines(true);
    host.push_keys({esc, alt_t, down, down, right});  // the index, then a tag and a shift
    host.push_key(f3);
    host.type("line 150");
    host.push_keys({enter, alt_i, down, enter});  // a mark, a link that goes nowhere
    host.push_key(alt_w);                         // wrap mode
    host.type("&line 1");                         // a filter view
    host.push_key(enter);
    host.type("F");
    run_korvane_until_keys_run_out({path});
    EXPECT_EQ(parts_apart(viewer_state(), fresh),
              "presentation, users_screen, document, topics, view, last_search, document_list, "
              "the document's bytes, what the document holds")
        << "the run changes every part the reset puts back but the palette";
    EXPECT_TRUE(view.shown_lines.filtered);
    EXPECT_TRUE(view.wrapping);
    EXPECT_TRUE(view.following_end);
    EXPECT_TRUE(lines_being_counted());

    hold_counted_lines(false);
    free_document();
    viewer_reset(config());
    EXPECT_EQ(parts_apart(viewer_state(), fresh), "");
}
