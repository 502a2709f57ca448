// A thread's matcher of either way.
#include "viewer/search/search_matcher.h"

#include <string_view>

#include "viewer/document/text_encoding.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_cells.h"
#include "viewer/search/last_search.h"

namespace {

// Every match that find(text, from) gives in the line, from its start on,
// in the line's bytes; a line matched as it shows is matched in the bytes
// it shows, and each match told from the first byte shown to the last.
template <typename Find>
std::vector<TextRange> every_match(Line line, const LineFacts& facts, bool as_shown,
                                   const Find& find) {
    ShownText shown;
    if (as_shown) shown_text(line, shown);
    const std::string_view text =
        as_shown ? std::string_view(shown.bytes) : std::string_view(facts.text, facts.length);
    std::vector<TextRange> ranges;
    for (size_t from = 0; from <= text.size();) {
        const std::optional<TextRange> match = find(text, from);
        if (!match) break;
        if (match->length == 0) {
            from = match->offset + 1;
            continue;
        }
        from = match->offset + match->length;
        if (!as_shown) {
            ranges.push_back(*match);
            continue;
        }
        const uint32_t first = shown.source[match->offset];
        const uint32_t last = shown.source[match->offset + match->length - 1];
        ranges.push_back(TextRange{first, last + 1 - first});
    }
    return ranges;
}

}  // namespace

// A pattern typed at F3 is text matched ignoring the case of A to Z (and
// every letter's in UTF-8 and Windows-1252), or the bytes of its hex form.
// An expression without a special character is text too, matched by its
// case rule.
std::optional<SearchMatcher> matcher_for(const LastSearch& search) {
    const SearchPattern& pattern = search.pattern;
    const bool as_shown = presentation.decoded_text;
    const bool utf8 = document_is_utf8();
    const bool windows_1252 = document_encoding() == TextEncoding::cp1252;
    if (!search.expression) {
        if (!pattern.findable()) return std::nullopt;
        if (pattern.literal()) return SearchMatcher(LineMatcher(pattern.bytes(), true));
        const SearchRules rules{
            .as_shown = as_shown, .fold_beyond = utf8, .windows_1252 = windows_1252};
        return SearchMatcher(LineMatcher(pattern.bytes(), false, rules));
    }
    SearchExpression expression =
        prepare_expression(pattern.characters(), search.case_rule, document_charset());
    if (!expression.error.empty()) return std::nullopt;
    if (!expression.plain) return SearchMatcher(std::move(expression), as_shown);
    const bool blind = expression.case_blind;
    return SearchMatcher(LineMatcher(expression.plain_bytes, !blind,
                                     {.as_shown = as_shown,
                                      .fold_beyond = blind && utf8,
                                      .windows_1252 = blind && windows_1252}));
}

SearchMatcher::ForThread::ForThread(const SearchMatcher& matcher) {
    if (const auto* literal = std::get_if<LineMatcher>(&matcher.way_)) {
        literal_ = literal;
    } else {
        const Expression& way = std::get<Expression>(matcher.way_);
        expression_.emplace(way.expression, way.as_shown);
    }
}

std::optional<TextRange> SearchMatcher::ForThread::find_in_line(const RunLine& line) const {
    if (expression_) return expression_->find_in_line(line);
    TextRange range{};
    if (!literal_->find_in_line(line.line, line.facts, range)) return std::nullopt;
    return range;
}

void SearchMatcher::ForThread::each_matching_line(RunLines lines, const LineFound& found) const {
    if (expression_) return expression_->each_matching_line(lines, found);
    TextRange range{};
    for (size_t index = 0; index < lines.size(); ++index) {
        const RunLine& line = lines[index];
        if (literal_->find_in_line(line.line, line.facts, range) && !found(index, range)) return;
    }
}

std::vector<TextRange> SearchMatcher::ForThread::all_in_line(Line line) const {
    const LineFacts facts = line_facts(line);
    if (expression_) {
        return every_match(line, facts, expression_->matches_as_shown(facts),
                           [&](std::string_view text, size_t from) {
                               return expression_->find_in_text(text, from);
                           });
    }
    return every_match(
        line, facts, literal_->matches_as_shown(facts),
        [&](std::string_view text, size_t from) -> std::optional<TextRange> {
            TextRange match{};
            if (!literal_->find_in_text(text.data() + from, text.size() - from, match))
                return std::nullopt;
            match.offset += static_cast<uint32_t>(from);
            return match;
        });
}
