// The document's file while it is shown. A look at it before each key
// tells whether it grew, was cut short, written to or replaced; a mapped
// file cut short shows the lines it lost as empty. The status line says
// that the file changed until the document is loaded again, which ALT-R
// does in the modern presentation, on the same line.
#pragma once

// What a look at the file asks the screen to show again.
enum class FileNews {
    none,
    changed,     // the status line's notice
    lines_lost,  // the text rows too
};

FileNews look_at_document_file();
// Loads the document again from its file, with the same line number
// current (or the last line, when it has fewer) on the same row. False,
// and nothing changes, when it cannot be read again (a pipe).
bool reload_document();
