// The topic table: up to 200 topics captured from the caret lines of the
// document, each a heap copy of its topic (upper case, at most 40
// characters), an optional heap copy of a linked file name (upper case in
// the classic presentation), and the number of the line that followed its
// marker, or in the modern presentation of the marker's own line, which
// shows as the heading of its part. Slots 0 to index_last are used.
#include "viewer/document/topic_table.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/pc/platform.h"
#include "platform/system/unicode.h"
#include "screen/text_helpers.h"
#include "viewer/document/letter_case.h"
#include "viewer/document/line_store.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/presentation.h"

namespace {

// UTF-8 takes at most four bytes a character.
constexpr size_t kMostBytesOfCharacter = 4;

}  // namespace

Topics topics;

void add_topic(char* marker_line) {
    if (topics.index_count >= kIndexSlots) return;
    char* topic = marker_line + 1;
    // The modern presentation opens a linked file by the name as written.
    if (!presentation.names_as_given) upper_case_in_place(topic, std::strlen(topic));

    char* link_file = nullptr;
    if (char* at_sign = std::strchr(topic, '@')) {
        *at_sign = '\0';
        link_file = far_strdup(at_sign + 1);
        if (!link_file) end_for_lack_of_memory();
    }
    upper_case_in_place(topic, std::strlen(topic));
    // The modern presentation cuts a topic to 40 characters when it shows
    // it, as its encoding (known once it is read) says.
    const size_t longest =
        presentation.decoded_text ? kMaxTopicLength * kMostBytesOfCharacter : kMaxTopicLength;
    if (std::strlen(topic) > longest) topic[longest] = '\0';
    trim_right(topic);

    IndexEntry& entry = topics.index_table[topics.index_count];
    entry.topic = far_strdup(topic);
    if (!entry.topic) {
        if (link_file) far_free(link_file);
        end_for_lack_of_memory();
    }
    entry.link_file = link_file;
    entry.line_no = document.line_counter + 1;
    topics.index_last = topics.index_count;
    ++topics.index_count;
}

// Topics in byte order (strcmp compares as unsigned bytes); equal topics
// keep the order of their lines in the document.
int topic_compare(const void* a, const void* b) {
    const auto* first = static_cast<const IndexEntry*>(a);
    const auto* second = static_cast<const IndexEntry*>(b);
    if (document_is_utf8()) {
        if (int order = topic_sort_key(*first).compare(topic_sort_key(*second))) return order;
        if (int order = shown_topic(*first).compare(shown_topic(*second))) return order;
    }
    if (int order = std::strcmp(first->topic, second->topic)) return order;
    return (first->line_no > second->line_no) - (first->line_no < second->line_no);
}

std::u32string shown_topic(const IndexEntry& entry) {
    const std::string_view topic = entry.topic ? entry.topic : "";
    if (!document_is_utf8()) {
        return characters_in(document_charset(), topic.substr(0, kMaxTopicLength));
    }
    std::u32string shown = characters_in(Charset::utf8, topic);
    shown.resize(std::min<size_t>(shown.size(), kMaxTopicLength));
    for (char32_t& character : shown)
        character = upper_case(character);
    return shown;
}

std::u32string topic_sort_key(const IndexEntry& entry) {
    std::u32string key;
    for (char32_t character : shown_topic(entry)) {
        if (character_form(character) != CharacterForm::mark)
            key.push_back(fold_case(base_character(character)));
    }
    return key;
}

void free_topics() {
    for (IndexEntry& entry : topics.index_table) {
        if (entry.topic) far_free(entry.topic);
        if (entry.link_file) far_free(entry.link_file);
        entry = IndexEntry{nullptr, nullptr, 0};
    }
    topics.index_count = 0;
    topics.index_last = 0;
}

// After the sort, index_count holds the last slot number, as the design has
// it; reopened, it counts the captured topics again.
void sort_topics() {
    if (topics.index_count == 0) return;
    topics.index_count = topics.index_last;
    dos_qsort(topics.index_table, topics.index_last + 1u, sizeof(IndexEntry), topic_compare);
}

void reopen_topic_capture() {
    topics.index_count =
        topics.index_table[0].topic ? static_cast<uint16_t>(topics.index_last + 1) : 0;
}

void reset_topic_table() {
    assert(!topics.index_table[0].topic && "the topics are released before the viewer is reset");
    topics = Topics{};
}
