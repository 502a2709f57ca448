// The topic table: up to 200 topics captured from the caret lines of the
// document, each a heap copy of its topic (upper case, at most 40
// characters), an optional heap copy of a linked file name, and the number
// of the line that followed its marker. Slots 0 to index_last are used.
#include "viewer/topic_table.h"

#include <cassert>
#include <cstring>

#include "platform/platform.h"
#include "screen/text_helpers.h"
#include "viewer/letter_case.h"
#include "viewer/line_store.h"

IndexEntry index_table[kIndexSlots];
uint16_t index_count;
uint16_t index_last;

void add_topic(char* marker_line) {
    if (index_count >= kIndexSlots) return;
    char* topic = marker_line + 1;
    upper_case_in_place(topic, std::strlen(topic));

    char* link_file = nullptr;
    if (char* at_sign = std::strchr(topic, '@')) {
        *at_sign = '\0';
        link_file = far_strdup(at_sign + 1);
        if (!link_file) end_for_lack_of_memory();
    }
    if (std::strlen(topic) > kMaxTopicLength) topic[kMaxTopicLength] = '\0';
    trim_right(topic);

    IndexEntry& entry = index_table[index_count];
    entry.topic = far_strdup(topic);
    if (!entry.topic) {
        if (link_file) far_free(link_file);
        end_for_lack_of_memory();
    }
    entry.link_file = link_file;
    entry.line_no = line_counter + 1;
    index_last = index_count;
    ++index_count;
}

// Topics in byte order (strcmp compares as unsigned bytes); equal topics
// keep the order of their lines in the document.
int topic_compare(const void* a, const void* b) {
    const auto* first = static_cast<const IndexEntry*>(a);
    const auto* second = static_cast<const IndexEntry*>(b);
    if (int order = std::strcmp(first->topic, second->topic)) return order;
    return (first->line_no > second->line_no) - (first->line_no < second->line_no);
}

void free_topics() {
    for (IndexEntry& entry : index_table) {
        if (entry.topic) far_free(entry.topic);
        if (entry.link_file) far_free(entry.link_file);
        entry = IndexEntry{nullptr, nullptr, 0};
    }
    index_count = 0;
    index_last = 0;
}

// After the sort, index_count holds the last slot number, as the design has
// it; reopened, it counts the captured topics again.
void sort_topics() {
    if (index_count == 0) return;
    index_count = index_last;
    dos_qsort(index_table, index_last + 1u, sizeof(IndexEntry), topic_compare);
}

void reopen_topic_capture() {
    index_count = index_table[0].topic ? static_cast<uint16_t>(index_last + 1) : 0;
}

void reset_topic_table() {
    assert(!index_table[0].topic && "the topics are released before the viewer is reset");
    index_count = 0;
    index_last = 0;
}
