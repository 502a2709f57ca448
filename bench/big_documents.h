// Documents too big to wait for, as a user meets them: a file of 1 GiB and
// one of 8 GiB, a gzip file of 1 GiB, and a stream of 4 GiB through a pipe,
// each beside the tool that counts its lines (wc -l, zcat | wc -l), at the
// machine's processors and at one thread: the first screen, every line in,
// End, F3 over the whole document and the process's own memory.
#pragma once

#include <string>

struct BigDocumentOptions {
    std::string data_dir;
    std::string korvane;
    std::string generator;
    int rounds;
    // The 8 GiB file stays for the next run; else it is removed after this one.
    bool keep_big_file;
};

// Makes what is missing, measures, and prints the report's section; false
// when a file could not be made.
bool run_big_documents(const BigDocumentOptions& options);
