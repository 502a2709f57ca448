// What the user asked of the pager, from the launcher's options (less's
// among them) and the environment; the modern presentation reads it, and
// secure mode holds in both.
#pragma once

#include <string>

// How a search treats letter case (-i, -I); today's search ignores the case
// of A to Z whatever is asked.
enum class SearchCase { as_designed, ignore_unless_capitals, ignore };

struct PagerOptions {
    // -S: long lines are cut at the screen's edge, as every long line is
    // today.
    bool chop_long_lines = false;
    // -N: each line shows its number.
    bool line_numbers = false;
    SearchCase search_case = SearchCase::as_designed;
    // -x N: tab stops every N columns.
    int tab_width = 8;
    // -K: Ctrl-C ends the program.
    bool quit_on_interrupt = false;
    // LESSSECURE, KORVANE_SECURE: nothing that runs a program, opens a file
    // that was not named or sends text to a command.
    bool secure = false;
    // MAN_PN: what the status line calls standard input.
    std::string standard_input_name;
    // "+COMMAND" for the first document and "++COMMAND" for every one,
    // without their plus signs (start_command.h).
    std::string first_file_command;
    std::string every_file_command;
};

extern PagerOptions pager_options;
