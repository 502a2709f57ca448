// ALT-I: the DOCUMENT INDEX window and the choice of a topic.
#pragma once

#include <cstdint>

#include "viewer/document/topic_table.h"

// The chosen slot, or -1 when nothing was chosen.
int16_t index_picker(uint16_t text_attr, uint16_t bar_attr, const IndexEntry* table);
// The chosen topic's line current, or its linked file handed to the command
// loop (link_pending, link_name).
void choose_topic();
