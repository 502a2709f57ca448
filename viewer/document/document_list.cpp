// The list and the viewed one's index.
#include "viewer/document/document_list.h"

#include <cassert>

DocumentList document_list;

namespace {

// Null while the list is empty, since viewed is then 0 and no index is below a size of 0. The
// pointer leads into the vector, so it must not outlive a change of the list.
ListedDocument* viewed_document() {
    DocumentList& list = document_list;
    return list.viewed < list.documents.size() ? &list.documents[list.viewed] : nullptr;
}

}  // namespace

void start_document_list(std::vector<std::string> names) {
    document_list = DocumentList{};
    for (std::string& name : names)
        document_list.documents.push_back({std::move(name), std::nullopt});
}

size_t listed_documents() {
    return document_list.documents.size();
}

size_t listed_document_index() {
    return document_list.viewed;
}

const std::string& listed_document_name(size_t index) {
    assert(index < document_list.documents.size());
    return document_list.documents[index].name;
}

std::optional<DocumentPlace> listed_document_place() {
    const ListedDocument* viewed = viewed_document();
    return viewed ? viewed->place : std::nullopt;
}

void keep_listed_document_place(DocumentPlace place) {
    if (ListedDocument* viewed = viewed_document()) viewed->place = place;
}

void view_listed_document(size_t index) {
    assert(index < document_list.documents.size());
    // Only the index moves. The place of the document being left has to be kept before this, as
    // keep_listed_document_place writes to whichever one is viewed.
    document_list.viewed = index;
}

void replace_listed_document(const std::string& name) {
    // The old place is dropped with the name, because its line numbers belong to the other
    // document.
    if (ListedDocument* viewed = viewed_document()) *viewed = {name, std::nullopt};
}

void reset_document_list() {
    document_list = DocumentList{};
}
