// The document's own table of contents: caret lines captured while loading.
#pragma once

#include <cstdint>
#include <string>

constexpr int kIndexSlots = 200;
constexpr int kMaxTopicLength = 40;

struct IndexEntry {
    // Heap copy, at most 40 characters, A to Z in capitals; null in a free
    // slot. In the modern presentation at most 40 characters of four bytes,
    // which shown_topic cuts as the document's encoding says.
    char* topic;
    // Heap copy (classic: in capitals), or null when the marker names no file.
    char* link_file;
    uint64_t line_no;  // the line the topic leads to; 0 in a free slot

    bool operator==(const IndexEntry&) const = default;
};

struct Topics {
    IndexEntry index_table[kIndexSlots] = {};
    // While loading: entries captured. After the document cycle's sort: the
    // last slot number.
    uint16_t index_count = 0;
    uint16_t index_last = 0;  // slot number of the last entry

    bool operator==(const Topics&) const = default;
};

extern Topics topics;

// marker_line starts with a caret; it is changed in place.
void add_topic(char* marker_line);
// Topics in byte order; in a UTF-8 document by their letters, whatever
// their case and marks (É with E, before F), then as they show.
int topic_compare(const void* a, const void* b);
// The topic as the index shows it: in a UTF-8 document its characters, in
// capitals, at most 40 of them; else its bytes as code page 437.
std::u32string shown_topic(const IndexEntry& entry);
// What a topic sorts by in a UTF-8 document: its shown characters without
// marks, case-folded.
std::u32string topic_sort_key(const IndexEntry& entry);
// Empties all 200 slots, releasing their copies.
void free_topics();
// The table sorted once the document is loaded, as the document cycle does;
// topics from lines that arrive later are captured between a reopen and
// another sort.
void sort_topics();
void reopen_topic_capture();
// The table as the program starts with it; its topics must be released.
void reset_topic_table();
