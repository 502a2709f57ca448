// Korvane's own figures for one file, in a process of their own: the real
// viewer code on the scripted host, driven the way the command loop drives
// it (the command, then the repaint that its key names). The loads and the
// searches are measured on the real program instead (korvane_runs.cpp).
//
// Prints one "name value" line per figure: seconds, or a count.
#include "bench/viewer_bench.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/bench_clock.h"
#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "screen/cells.h"
#include "tests/support/scripted_host.h"
#include "viewer/commands/document_changes.h"
#include "viewer/commands/go_to_line.h"
#include "viewer/commands/navigation.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/main.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/topic_index.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr int kRuns = 3;
// Moves cost microseconds: more runs, so that the best is a clean one.
constexpr int kMoveRuns = 20;

ScriptedHost scripted_host;

void report(const char* name, double value) {
    std::printf("%s %.9g\n", name, value);
    std::fflush(stdout);
}

void start_viewer() {
    viewer_reset(pc_config_from_process());
    install_host(&scripted_host);
    viewer_start();
}

// The repaint of a key whose loop step is "text rows".
void repaint_text_rows() {
    paint_window();
    paint_status();
}

// Loading to the first painted screen, as the document cycle does it, and
// every line counted, as the count beside the program ends.
void load_whole(const std::string& path) {
    view.view_file = path;
    load_file(view.view_file);
    start_document();
    paint_key_bar();
    repaint_text_rows();
    finish_counting();
}

// ALT-L 50%: the line at half the document heads the window.
void to_half() {
    head_window_with(shown_line_named("50%"));
}

// A move from a window laid by `from`, with its repaint.
template <typename From, typename Move>
double time_move(From from, Move move) {
    return best_of(kMoveRuns, [&] {
        from();
        repaint_text_rows();
        return time_of([&] {
            move();
            repaint_text_rows();
        });
    });
}

int topic_count() {
    return static_cast<int>(std::count_if(std::begin(topics.index_table),
                                          std::end(topics.index_table),
                                          [](const IndexEntry& entry) { return entry.topic; }));
}

// ALT-I, Down to the last topic, Enter: the jump and the repaint.
double topic_jump() {
    if (topic_count() == 0) return -1;
    return best_of(kMoveRuns, [&] {
        to_top();
        repaint_text_rows();
        scripted_host.push_key(bios_keys::page_down);
        for (int step = 0; step < topics.index_last; ++step)
            scripted_host.push_key(bios_keys::down);
        scripted_host.push_key(bios_keys::enter);
        return time_of([] {
            choose_topic();
            follow_chosen_topic();
            repaint_text_rows();
        });
    });
}

// ALT-T on the last window, twice: starting a block clears every tag first.
double tag_toggle() {
    return best_of(kRuns, [] {
        to_bottom();
        repaint_text_rows();
        const double seconds = time_of([] {
            toggle_tag();
            repaint_text_rows();
        });
        toggle_tag();
        return seconds;
    });
}

}  // namespace

int run_viewer_bench(const std::string& path) {
    start_viewer();
    load_whole(path);
    report("lines", document.line_total);
    report("topics", topic_count());
    report("end", time_move(to_top, to_bottom));
    report("home", time_move(to_bottom, to_top));
    report("page_down", time_move(to_top, page_down));
    report("page_up", time_move(to_bottom, page_up));
    report("half", time_move(to_top, to_half));
    // Wrap mode: a line may take many rows, and the moves count rows.
    view.wrapping = true;
    report("end_wrapped", time_move(to_top, to_bottom));
    report("page_down_wrapped", time_move(to_top, page_down));
    view.wrapping = false;
    report("topic_jump", topic_jump());
    report("alt_t", tag_toggle());
    report("free_document", time_of(free_document));
    return 0;
}
