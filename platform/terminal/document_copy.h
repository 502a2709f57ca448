// When standard output is no terminal (korvane notes.txt | grep x, or
// korvane notes.txt > copy), the modern presentation shows nothing: as
// other pagers do, it copies the document to standard output, its bytes
// unchanged, and ends.
#pragma once

#include <string>

bool standard_output_is_terminal();

// Copies the file of that name (as given, else found case-blind as the
// viewer finds names) to standard output: 0, or 1 after a message on
// standard error when the file cannot be opened or read, or the copy not
// written.
int copy_document_to_standard_output(const std::string& name);
