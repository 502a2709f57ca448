// The document's file while it is shown. A look at it before each key
// tells whether it grew, was cut short, written to or replaced; a mapped
// file cut short shows the lines it lost as empty. The status line says
// that the file changed until the document is loaded again (ALT-R in the
// modern presentation); a view that follows the end takes in what a
// growing file gains instead.
#pragma once

// What a look at the file asks the screen to show again.
enum class FileNews {
    none,
    changed,     // the status line's notice
    lines_lost,  // the text rows too
};

// When take_growth is set (the view follows the end), a file that only grew
// gives its new lines at once (line_total tells), and nothing to show on
// the status line; once it was written over, what it gains is a change too.
FileNews look_at_document_file(bool take_growth);
// News of the document's file: null, or a notice (the file changed, or the
// stream's reading stopped at the memory budget).
const char* document_news();
// What the status line says of the document: null, or a notice (its news,
// or where the presentation says so, that it looks binary).
const char* document_notice();
