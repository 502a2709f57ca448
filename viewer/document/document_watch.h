// The document's file while it is shown. A look at it before each key
// tells whether it grew, was cut short, written to or replaced; a mapped
// file cut short shows the lines it lost as empty. The status line says
// that the file changed until the document is loaded again, which ALT-R
// does in the modern presentation, on the same line; follow mode takes in
// what a growing file gains instead.
#pragma once

// What a look at the file asks the screen to show again.
enum class FileNews {
    none,
    changed,     // the status line's notice
    lines_lost,  // the text rows too
};

// While following, a file that only grew gives its new lines at once
// (line_total tells), and nothing to show on the status line.
FileNews look_at_document_file();
// Loads the document again from its file, with the same line number
// current (or the last line, when it has fewer) on the same row. False,
// and nothing changes, when it cannot be read again (a pipe).
bool reload_document();
// Whether the document's file can be read again (a pipe, a device cannot).
bool document_can_be_read_again();

// Follow mode (F in the modern presentation): the end of the document in
// view, its last line current, as lines come, until the next key. A mapped
// file is looked at on a timer meanwhile.
bool following();
void start_following();
void stop_following();
// The timer's event while following: the next look is due later.
void keep_following();
// The last line current on the last text row (or as near as the lines go).
void show_the_end();
// What the status line says of the document: null, or a notice.
const char* document_notice();
