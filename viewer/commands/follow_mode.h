// Follow mode (F in the modern presentation): the end of the document in
// view, its last line current, as lines come, until the next key. A mapped
// file is looked at on a timer meanwhile.
#pragma once

void start_following();
void stop_following();
// The timer's event while following: the next look is due later.
void keep_following();
// The last line current on the last text row (or as near as the lines go).
void show_the_end();
