// ALT-I: the DOCUMENT INDEX window and the jump to the chosen topic.
#pragma once

#include <cstdint>

#include "viewer/document/topic_table.h"

// The chosen slot, or -1 when nothing was chosen.
int16_t index_picker(uint16_t text_attr, uint16_t bar_attr, const IndexEntry* table);
void choose_topic();
// After choose_topic, what the command loop does with the choice. True when
// the chosen topic's linked file exists: view_file names it, the line counts
// are reset and the document is released, so the document cycle starts again.
// False otherwise: a missing linked file is dropped without a message (the
// window stays as it is); without a link, cur_line is put on row 1.
bool follow_chosen_topic();
