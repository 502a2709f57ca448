// The program's entry: display set-up, the colour roles, the user's screen
// saved for the exit routine, and the name of the first document, from the
// command line or from the splash prompt. Then the document cycle runs for
// as long as the program lives. And the viewer's reset, which puts every
// part's state back to its start before the layers below are reset.
#include "viewer/main.h"

#include <new>
#include <string>
#include <vector>

#include "platform/pc/platform.h"
#include "screen/cells.h"
#include "screen/saved_area.h"
#include "screen/video_state.h"
#include "viewer/commands/command_loop.h"
#include "viewer/document/document_list.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

UsersScreen users_screen;

namespace {

// The loader's notices show where the user's cursor was.
void save_users_screen() {
    const ScreenRect screen = whole_screen();
    users_screen.area = scr_save_area(screen.top, screen.left, screen.bottom, screen.right);
    cur_get(&users_screen.cursor_row, &users_screen.cursor_col);
    document.notice_row = users_screen.cursor_row;
    document.notice_col = users_screen.cursor_col;
}

}  // namespace

// The PC program views the first name alone; a presentation that has
// several documents views each in turn.
void korvane_main(int argc, char** argv) {
    viewer_start();
    if (argc > 1) {
        view.view_file = argv[1];
    } else if (!show_splash_prompt()) {
        dos_exit(0);
    }
    const int last = presentation.several_documents && argc > 1 ? argc : 2;
    start_document_list(argc > 1 ? std::vector<std::string>(argv + 1, argv + last)
                                 : std::vector<std::string>{view.view_file});
    // Memory that the system refuses, on this thread or a helper's, ends the
    // program as an exhausted far heap does.
    try {
        run_document_cycle();
    } catch (const std::bad_alloc&) {
        end_for_lack_of_memory();
    }
}

void viewer_start() {
    vid_init();
    if (presentation.fits_terminal) vid_follow_display();
    video_state.terminal_keys = presentation.own_keys;
    vid_prepare_mode();
    choose_palette_for_display();
    // After any mode change, so that a forced mode stays after exit.
    save_users_screen();
    view.wrapping = presentation.wrap_long_lines;
    view.numbering = presentation.line_numbers;
    fill_screen_lines();
    take_presentations_case_rule();
    dos_atexit(restore_screen_at_exit);
}

void viewer_reset(const PcConfig& config) {
    presentation = kModernPresentation;
    users_screen = UsersScreen{};
    reset_document_list();
    reset_line_store();
    reset_topic_table();
    reset_view_state();
    reset_search();
    use_colour_palette();
    screen_kit_reset(config);
}

// The screen may have changed size since it was saved: what of it still
// fits comes back.
void restore_screen_at_exit() {
    scr_restore_area(users_screen.area);
    cur_set(users_screen.cursor_row, users_screen.cursor_col);
    cur_shape(CursorShape::underline);
}
