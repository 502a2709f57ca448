// v in the modern presentation: the user's editor on the document's file at
// the current line, and the file read again once the editor ends.
#pragma once

// Runs the editor on the document's file at the current line and reads the
// file again, the bar on the same line number; false, and nothing runs but
// a message, for a document that cannot be read again (a stream).
bool edit_document();
