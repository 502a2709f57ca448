// What comes of the document once its first screen shows: the lines that
// the count of a big file finds beside the program (line_index.h), and a
// stream's bytes (stream_document.h). The command loop and the pop-ups take
// them in at the input event, and at every key.
#pragma once

// Takes in what has come since, for some milliseconds at most (the input
// event comes again for the rest).
void take_document_input();
// After a key: the input event again when news waits that a pop-up's loop
// waited past.
void keep_document_news();
// Whether more lines may come: the count runs, or a stream is still read.
bool document_unfinished();
// Whether the lines of a big file are still being counted (line_index.h),
// which a command may wait for.
bool lines_being_counted();
