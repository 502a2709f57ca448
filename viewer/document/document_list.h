// The documents of a run, viewed one at a time: those named at start, in
// their order. One opened by name (F2, a topic's file) takes the place of
// the one it was opened from, so that a run of one document stays one, as
// on the PC. Each keeps the place it was left at, for when it is viewed
// again.
//
// The names are kept as given, before the loader upper-cases them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where a document was left: the line heading the window and the current
// line, by their numbers, and in wrap mode the display column in the
// first that the window starts at.
struct DocumentPlace {
    uint64_t top_line_no;
    uint64_t current_line_no;
    uint64_t top_column = 0;

    bool operator==(const DocumentPlace&) const = default;
};

struct ListedDocument {
    std::string name;
    std::optional<DocumentPlace> place;

    bool operator==(const ListedDocument&) const = default;
};

// The list, reset as a whole.
struct DocumentList {
    std::vector<ListedDocument> documents;
    size_t viewed = 0;  // the index of the one viewed

    bool operator==(const DocumentList&) const = default;
};

extern DocumentList document_list;

// The documents named at start; the first is the one viewed.
void start_document_list(std::vector<std::string> names);
size_t listed_documents();
// Which one is viewed, from 0.
size_t listed_document_index();
const std::string& listed_document_name(size_t index);
// The place the viewed document was left at, when it was viewed before.
std::optional<DocumentPlace> listed_document_place();
void keep_listed_document_place(DocumentPlace place);
// The one at index is viewed now.
void view_listed_document(size_t index);
// A document opened by name is viewed in the viewed one's place.
void replace_listed_document(const std::string& name);
// No documents, as the program starts.
void reset_document_list();
