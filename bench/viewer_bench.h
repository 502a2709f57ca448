// Korvane's figures for one file, measured in the calling process.
#pragma once

#include <string>

struct ViewerBenchPlan {
    std::string path;
    std::string rare_pattern;    // typed into F3 as it is: found case-blind
    std::string common_pattern;  // likewise, of common letters
    std::string hex_pattern;     // typed in the hex form X'..'
    // When set, a file loaded by turns with path, the same number of times,
    // so that the two loads are compared under the same conditions: the
    // ratio of path's best to its best is reported as load_ratio.
    std::string twin_path;
};

// Loads the file and runs each measured command; prints "name value" lines.
int run_viewer_bench(const ViewerBenchPlan& plan);
