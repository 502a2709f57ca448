// What changes the document that the viewer shows: its start after a load,
// its release before the next, a topic's linked file followed, and the same
// file read again (ALT-R).
#pragma once

// After a load: sorts the topics (index_count then holds the last slot
// number) and puts the first line, current, on row 1.
void start_document();
// Releases the document: the next one's lines are numbered from 1 again,
// and the view shows none of them.
void close_document();
// After choose_topic, what the command loop does with the choice. True when
// the chosen topic's linked file exists: view_file names it and the
// document is closed, so the document cycle starts again. False otherwise:
// a missing linked file is dropped without a message (the window stays as
// it is); without a link, cur_line is put on row 1.
bool follow_chosen_topic();
// Loads the document again from its file, with the same line number
// current (or the last line, when it has fewer) on the same row. False,
// and nothing changes, when it cannot be read again (a pipe).
bool reload_document();
