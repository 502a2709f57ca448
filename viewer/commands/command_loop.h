// The document cycle and the command loop: load, sort the topics, show the
// first line on row 1, then one key at a time until the program ends.
#pragma once

// Runs the cycle for view_file, and again after every restart; never returns
// (the program ends through dos_exit).
[[noreturn]] void run_document_cycle();
