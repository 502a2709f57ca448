// The documents written out instead of shown: as they are when standard
// output is no terminal (korvane notes.txt | grep x, or korvane a b > both),
// as other pagers and cat do; and to a terminal that cannot show the viewer
// (TERM=dumb) or on which a document fits (-F), with only what a terminal
// may be given (terminal_text.h) and decompressed.
//
// A document is opened as the viewer opens it: the name as given, else
// found case-blind; a directory does not open.
#pragma once

#include <optional>
#include <string>
#include <vector>

bool standard_output_is_terminal();

// The path that the name leads to: as given, else found case-blind; null
// with errno when there is none.
std::optional<std::string> document_path(const std::string& name);
// The open document, or -1 with errno telling why not (EISDIR for a
// directory).
int open_document(const std::string& name);

// "korvane: cannot open NAME: REASON" on standard error.
void report_unopenable(const std::string& name, int error);

// The names that open (dos_open_error), each other one reported;
// any_failed tells whether one was.
std::vector<std::string> openable_documents(const std::vector<std::string>& names,
                                            bool& any_failed);

enum class CopyForm { exact, for_terminal };

// Copies the documents in turn to standard output. One that cannot be
// opened or read is reported on standard error, and the next one copied;
// a write that fails ends the copy. 0 when every one was copied whole,
// else 1.
int copy_documents_to_standard_output(const std::vector<std::string>& names, CopyForm form);

// Writes text to standard output whole; false when it could not.
bool write_to_standard_output(std::string_view text);
