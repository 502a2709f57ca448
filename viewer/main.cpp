// The program's entry: display set-up, the colour roles, the user's screen
// saved for the exit routine, and the name of the first document, from the
// command line or from the splash prompt. Then the document cycle runs for
// as long as the program lives.
#include "viewer/main.h"

#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/video_state.h"
#include "viewer/command_loop.h"
#include "viewer/file_prompt.h"
#include "viewer/layout.h"
#include "viewer/palette.h"
#include "viewer/view_state.h"

namespace {

constexpr int kUnderlineCursor = 1;

void save_users_screen() {
    scr_save(0, 0, kLastRow, kLastCol, saved_screen);
    cur_get(&saved_cursor_row, &saved_cursor_col);
}

}  // namespace

void korvane_main(int argc, char** argv) {
    vid_init();
    vid_prepare_mode();
    choose_palette_for_display();
    // After any mode change, so that a forced mode stays after exit.
    save_users_screen();
    fill_blank_line();
    dos_atexit(restore_screen_at_exit);

    if (argc > 1) {
        view_file = argv[1];
    } else if (show_splash_prompt() != 0) {
        dos_exit(0);
    }
    run_document_cycle();
}

void restore_screen_at_exit() {
    scr_restore(0, 0, kLastRow, kLastCol, saved_screen);
    cur_set(saved_cursor_row, saved_cursor_col);
    cur_shape(kUnderlineCursor);
}
