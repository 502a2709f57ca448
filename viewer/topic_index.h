// ALT-I: the DOCUMENT INDEX window and the jump to the chosen topic.
#pragma once

#include <cstdint>

#include "viewer/topic_table.h"

// The chosen slot, or -1 when nothing was chosen.
int16_t index_picker(uint16_t text_attr, uint16_t bar_attr, const IndexEntry* table);
void choose_topic();
