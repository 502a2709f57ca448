// The painter asks for every row it paints, so the matcher of the search
// that stands is made once and kept on the program's thread until the
// search, or what its matching depends on, changes.
#include "viewer/search/search_marks.h"

#include <memory>
#include <optional>

#include "viewer/document/text_encoding.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/last_search.h"
#include "viewer/search/search_matcher.h"

namespace {

// The search and the document's character set that the kept matcher was
// made for.
struct MarkedSearch {
    LastSearch search;
    Charset charset;

    bool operator==(const MarkedSearch&) const = default;
};

struct KeptMatcher {
    MarkedSearch made_for;
    std::unique_ptr<SearchMatcher> matcher;
    std::unique_ptr<SearchMatcher::ForThread> for_thread;
};

std::optional<KeptMatcher> kept;

// The program's own thread's matcher for the last search; null when its
// pattern cannot be searched for.
const SearchMatcher::ForThread* matcher_of_last_search() {
    const MarkedSearch now{last_search, document_charset()};
    if (!kept || kept->made_for != now) {
        kept.emplace(KeptMatcher{now, nullptr, nullptr});
        if (std::optional<SearchMatcher> matcher = matcher_for(last_search)) {
            kept->matcher = std::make_unique<SearchMatcher>(std::move(*matcher));
            kept->for_thread = std::make_unique<SearchMatcher::ForThread>(*kept->matcher);
        }
    }
    return kept->for_thread.get();
}

}  // namespace

void mark_matches(Line line, std::vector<CellMark>& marks) {
    if (last_search.pattern.empty()) return;
    const SearchMatcher::ForThread* matcher = matcher_of_last_search();
    if (!matcher) return;
    for (const TextRange& range : matcher->all_in_line(line))
        marks.push_back(CellMark{range.offset, range.length, palette.attr_match});
}

void show_matches_of_last_search() {
    if (presentation.pager_search) view.line_marker = mark_matches;
}

void switch_match_marks() {
    view.matches_shown = !view.matches_shown;
}
