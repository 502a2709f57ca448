// The pop-up tests' fixture: the viewer fixture, the whole screen (cells and cursor) taken as one
// value to compare before and after a pop-up, and runs of the program stopped where it waits for a
// key that the script lacks, so a test can read the screen with the pop-up open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/line_store.h"
#include "viewer/main.h"
#include "viewer/screen_paint.h"

struct ScreenShot {
    std::vector<uint8_t> cells;  // every character and attribute of rows 0 to 24
    BiosCursor cursor;

    bool same_cells(const ScreenShot& other) const { return cells == other.cells; }
    bool same_cursor(const ScreenShot& other) const {
        return cursor.row == other.cursor.row && cursor.col == other.cursor.col &&
               cursor.start_line == other.cursor.start_line &&
               cursor.end_line == other.cursor.end_line;
    }
};

inline ScreenShot take_screen_shot() {
    const uint8_t* memory = pc_active_video_memory();
    return {std::vector<uint8_t>(memory, memory + 25 * kScreenColumns * 2), bios_read_cursor()};
}

// Runs code until it asks for a key that the script does not have; a run
// that returns or ends the program instead is a failure.
inline void run_until_keys_run_out(const std::function<void()>& code) {
    try {
        code();
        ADD_FAILURE() << "the code returned while keys were expected";
    } catch (const KeyScriptExhausted&) {
    } catch (const ProgramExit& exit) {
        ADD_FAILURE() << "the program ended with code " << exit.code;
    }
}

class PopupTest : public ViewerTest {
  protected:
    // The document laid out and painted as the command loop shows it.
    void show_document(const std::string& content) {
        load_document(content);
        paint_window();
        paint_status();
    }

    void make_current(uint32_t line_no) {
        cur_line = line_by_number(line_no);
        ASSERT_NE(cur_line, nullptr);
    }

    // The whole program with these arguments, stopped at the first key that
    // the script lacks.
    void run_korvane_until_keys_run_out(const std::vector<std::string>& args) {
        std::vector<std::string> words{"korvane"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        run_until_keys_run_out([&] { korvane_main(static_cast<int>(words.size()), argv.data()); });
    }
};

// A name as the loader shows it: a to z in capitals.
inline std::string upper_cased(std::string text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    }
    return text;
}

inline uint32_t line_no_of(const LineRec* line) {
    return line ? line_no(line) : 0;
}
