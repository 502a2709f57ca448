// A run of lines is cut into pieces: lines joined in memory by their line
// ends (at most kMostJoinedBytes of text, so that a match that runs past
// its line costs a bounded check), matched as one text, and lines matched
// alone.
#include "viewer/search/expression_matcher.h"

#include <algorithm>
#include <string_view>

#include "viewer/screens/line_cells.h"

namespace {

constexpr size_t kMostJoinedBytes = size_t{1} << 20;
// Shorter required texts are found too often to save anything.
constexpr size_t kShortestRequired = 3;
// Once more lines than one in this many hold the required text, matching
// the rest of the piece as one text is cheaper than matching them one by
// one; the first few lines say nothing yet.
constexpr size_t kLinesPerRequiredHit = 8;
constexpr size_t kHitsBeforeJudging = 16;

const char* line_end(const RunLine& line) {
    return line.facts.text + line.facts.length;
}

const char* line_start(const RunLine& line) {
    return line.facts.text;
}

// The next line's text starts right after this one's line end.
bool joined(const RunLine& line, const RunLine& next) {
    const char* end = line_end(line);
    const char* next_text = line_start(next);
    if (next_text == end + 1) return end[0] == '\n';
    return next_text == end + 2 && end[0] == '\r' && end[1] == '\n';
}

TextRange range_in(const char* text, const char* start, size_t length) {
    return TextRange{static_cast<uint32_t>(start - text), static_cast<uint32_t>(length)};
}

// The shown text's match in the line's bytes: from the first byte shown to
// the last; a match of no characters where its place was.
TextRange line_range_of(const ShownText& shown, const RegexMatch& match, uint32_t line_length) {
    if (match.length == 0) {
        const uint32_t at =
            match.offset < shown.source.size() ? shown.source[match.offset] : line_length;
        return TextRange{at, 0};
    }
    const uint32_t first = shown.source[match.offset];
    const uint32_t last = shown.source[match.offset + match.length - 1];
    return TextRange{first, last + 1 - first};
}

// The line of lines[first, end) whose text holds the byte at `at`, which
// lies within the texts of those lines and their line ends.
size_t line_holding(RunLines lines, size_t first, size_t end, const char* at) {
    const auto holder = std::upper_bound(
        lines.begin() + static_cast<ptrdiff_t>(first), lines.begin() + static_cast<ptrdiff_t>(end),
        at, [](const char* place, const RunLine& line) { return place < line_start(line); });
    return static_cast<size_t>(holder - lines.begin()) - 1;
}

}  // namespace

ExpressionMatcher::ExpressionMatcher(const SearchExpression& expression, bool as_shown)
    : line_form_(expression.line_form,
                 {.utf8 = expression.utf8, .case_blind = expression.case_blind}),
      lines_form_(
          expression.lines_form,
          {.utf8 = expression.utf8, .case_blind = expression.case_blind, .across_lines = true}),
      as_shown_(as_shown) {
    if (expression.required.size() >= kShortestRequired)
        required_.emplace(expression.required, !expression.case_blind);
}

bool ExpressionMatcher::matches_as_shown(const LineFacts& facts) const {
    return as_shown_ && (facts.flags & kLineHasEscape);
}

std::optional<TextRange> ExpressionMatcher::find_in_line(const RunLine& line) const {
    const LineFacts& facts = line.facts;
    if (!matches_as_shown(facts)) {
        const std::optional<RegexMatch> match =
            line_form_.find(std::string_view(facts.text, facts.length));
        if (!match) return std::nullopt;
        return range_in(facts.text, facts.text + match->offset, match->length);
    }
    thread_local ShownText shown;
    shown_text(line.line, shown);
    const std::optional<RegexMatch> match = line_form_.find(shown.bytes);
    if (!match) return std::nullopt;
    return line_range_of(shown, *match, facts.length);
}

std::optional<TextRange> ExpressionMatcher::find_in_text(std::string_view text, size_t from) const {
    const std::optional<RegexMatch> match = line_form_.find(text, from);
    if (!match) return std::nullopt;
    return range_in(text.data(), text.data() + match->offset, match->length);
}

void ExpressionMatcher::each_matching_line(RunLines lines, const LineFound& found) const {
    for (size_t first = 0; first < lines.size();) {
        size_t end = first + 1;
        if (!matches_as_shown(lines[first].facts)) {
            const char* start = line_start(lines[first]);
            while (end < lines.size() && !matches_as_shown(lines[end].facts) &&
                   joined(lines[end - 1], lines[end]) &&
                   static_cast<size_t>(line_end(lines[end]) - start) <= kMostJoinedBytes)
                ++end;
        }
        if (end - first == 1) {
            const std::optional<TextRange> range = find_in_line(lines[first]);
            if (range && !found(first, *range)) return;
        } else if (!match_joined(lines, first, end, found)) {
            return;
        }
        first = end;
    }
}

// False once found wants no more.
bool ExpressionMatcher::match_joined(RunLines lines, size_t first, size_t end,
                                     const LineFound& found) const {
    if (required_ && !match_by_required(lines, first, end, found)) return false;
    return first == end || match_as_one_text(lines, first, end, found);
}

// Only the lines that hold the required text are matched, while they are
// few; `first` is left at the line from which the rest is to be matched as
// one text (end when none is left).
bool ExpressionMatcher::match_by_required(RunLines lines, size_t& first, size_t end,
                                          const LineFound& found) const {
    const size_t start = first;
    const char* last = line_end(lines[end - 1]);
    size_t hits = 0;
    while (first < end) {
        const char* from = line_start(lines[first]);
        TextRange hit{};
        if (!required_->find_in_text(from, static_cast<size_t>(last - from), hit)) {
            first = end;
            return true;
        }
        const size_t holder = line_holding(lines, first, end, from + hit.offset);
        ++hits;
        if (hits > kHitsBeforeJudging && hits * kLinesPerRequiredHit > holder + 1 - start) {
            first = holder;
            return true;
        }
        // A hit across a line end is in no line.
        if (from + hit.offset + hit.length <= line_end(lines[holder])) {
            const std::optional<TextRange> range = find_in_line(lines[holder]);
            if (range && !found(holder, *range)) return false;
        }
        first = holder + 1;
    }
    return true;
}

bool ExpressionMatcher::match_as_one_text(RunLines lines, size_t first, size_t end,
                                          const LineFound& found) const {
    const char* start = line_start(lines[first]);
    const std::string_view text(start, static_cast<size_t>(line_end(lines[end - 1]) - start));
    size_t from = 0;
    for (size_t line = first; line < end;) {
        const std::optional<RegexMatch> match = lines_form_.find(text, from);
        if (!match) return true;
        const char* at = start + match->offset;
        line = line_holding(lines, line, end, at);
        const RunLine& holder = lines[line];
        std::optional<TextRange> range;
        if (at + match->length <= line_end(holder)) {
            range = range_in(line_start(holder), at, match->length);
        } else {
            range = find_in_line(holder);
        }
        if (range && !found(line, *range)) return false;
        if (++line == end) return true;
        from = static_cast<size_t>(line_start(lines[line]) - start);
    }
    return true;
}
