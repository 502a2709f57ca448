// Korvane's in-process figures for one file: its lines and topics, and the
// keys that move through it.
#pragma once

#include <string>

// Loads the file and runs each measured key; prints "name value" lines.
int run_viewer_bench(const std::string& path);
