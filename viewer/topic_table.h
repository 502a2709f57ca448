// The document's own table of contents: caret lines captured while loading.
#pragma once

#include <cstdint>

constexpr int kIndexSlots = 200;
constexpr int kMaxTopicLength = 40;

struct IndexEntry {
    char* topic;       // heap copy, at most 40 characters; null in a free slot
    char* link_file;   // heap copy, or null when the marker names no file
    uint32_t line_no;  // the line the topic leads to; 0 in a free slot
};

extern IndexEntry index_table[kIndexSlots];
// While loading: entries captured. After the document cycle's sort: the last slot number.
extern uint16_t index_count;
extern uint16_t index_last;  // slot number of the last entry

// marker_line starts with a caret; it is changed in place.
void add_topic(char* marker_line);
int topic_compare(const void* a, const void* b);
// Empties all 200 slots, releasing their copies.
void free_topics();
// The table sorted once the document is loaded, as the document cycle does;
// topics from lines that arrive later are captured between a reopen and
// another sort.
void sort_topics();
void reopen_topic_capture();
// The table as the program starts with it; its topics must be released.
void reset_topic_table();
