// The test fixture's PC and the screen read back from its active video memory.
#include "tests/support/pc_fixture.h"

#include "platform/pc/cp437.h"
#include "platform/pc/host.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/system/unicode.h"

namespace {

// Sets up the PC, the host and the layers around a test, and reads the active screen back as
// bytes, attributes or UTF-8. A cell is two bytes, character then attribute, so on 80 columns row
// 2, column 5 starts at byte (2 * 80 + 5) * 2 = 330. The row readers work cell by cell through
// char_at and attr_at, and row_shown also asks the text layer through text_at. Callers keep rows
// and columns on the screen.
const uint8_t* cell(int row, int col) {
    return pc_active_video_memory() + (row * pc_screen_columns() + col) * 2;
}

}  // namespace

void PcTest::SetUp() {
    reset_layers(config());
    // Comes before start_layers, so a layer that calls the host while starting already reaches the
    // scripted one.
    install_host(&host);
    start_layers();
}

void PcTest::reset_layers(const PcConfig& pc_config) {
    pc_reset(pc_config);
}

void PcTest::TearDown() {
    // A print command that a test left running is waited for here.
    printer_end_job();
    // The host is a member of the fixture and dies with it, so no pointer to it may stay
    // installed.
    install_host(nullptr);
}

std::string row_text(int row) {
    return row_text(row, 0, pc_screen_columns());
}

std::string row_text(int row, int col, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(static_cast<char>(char_at(row, col + i)));
    return text;
}

VideoText text_at(int row, int col) {
    return video_text(pc_active_segment())[row * pc_screen_columns() + col];
}

std::string row_shown(int row, int col, int count) {
    std::string shown;
    for (int i = 0; i < count; ++i) {
        const uint32_t character = text_at(row, col + i).character;
        // Has to come before the other tests, because a tail is not zero and would reach the last
        // branch as a character.
        if (character & kTextWideTail) continue;
        if (character == 0) {
            utf8_append(shown, cp437_glyph(char_at(row, col + i)).unicode);
        } else if (character & kTextCluster) {
            shown += utf8_of(video_text_cluster_characters(character));
        } else {
            utf8_append(shown, character & kTextCharacterBits);
        }
    }
    return shown;
}

std::string row_shown(int row) {
    return row_shown(row, 0, pc_screen_columns());
}

uint8_t char_at(int row, int col) {
    return cell(row, col)[0];
}

uint8_t attr_at(int row, int col) {
    return cell(row, col)[1];
}

bool row_has_attr(int row, uint8_t attr, int col, int count) {
    for (int i = 0; i < count; ++i) {
        if (attr_at(row, col + i) != attr) return false;
    }
    return true;
}

int run_until_exit(const std::function<void()>& code) {
    try {
        code();
    } catch (const ProgramExit& exit) {
        return exit.code;
    } catch (const KeyScriptExhausted&) {
        // ADD_FAILURE records the failure without leaving the function, so a return value is still
        // needed.
        ADD_FAILURE() << "the key script ran out before the program exited";
        return -1;
    }
    ADD_FAILURE() << "the program returned without exiting";
    return -1;
}
