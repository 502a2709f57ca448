// The list and the viewed one's index.
#include "viewer/document/document_list.h"

#include <cassert>

namespace {

struct ListedDocument {
    std::string name;
    std::optional<DocumentPlace> place;
};

std::vector<ListedDocument> documents;
size_t viewed = 0;

}  // namespace

void start_document_list(std::vector<std::string> names) {
    documents.clear();
    for (std::string& name : names)
        documents.push_back({std::move(name), std::nullopt});
    viewed = 0;
}

size_t listed_documents() {
    return documents.size();
}

size_t listed_document_index() {
    return viewed;
}

const std::string& listed_document_name(size_t index) {
    assert(index < documents.size());
    return documents[index].name;
}

std::optional<DocumentPlace> listed_document_place() {
    if (viewed >= documents.size()) return std::nullopt;
    return documents[viewed].place;
}

void keep_listed_document_place(DocumentPlace place) {
    if (viewed < documents.size()) documents[viewed].place = place;
}

void view_listed_document(size_t index) {
    assert(index < documents.size());
    viewed = index;
}

void replace_listed_document(const std::string& name) {
    if (viewed < documents.size()) documents[viewed] = {name, std::nullopt};
}

bool viewing_standard_input() {
    return viewed < documents.size() && documents[viewed].name == kStandardInputName;
}

void reset_document_list() {
    documents.clear();
    viewed = 0;
}
