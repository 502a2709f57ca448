// One thread's matcher of a regular expression over the document's lines.
//
// A scan hands it runs of lines in file order. Lines whose texts follow each
// other in memory with only a line end (LF, or CR LF) between them are
// matched as one text in the expression's form for lines: one call of the
// engine for many lines, which is what makes a scan fast. A match is mapped
// to its line by the text's place; one that runs past its line's end (it
// took in a CR, or a class matched the line end) is checked on the line
// alone. Any other line is matched alone, and a line with escapes as it
// shows (line_cells.h), mapped back to its bytes. When the expression
// requires a text, the lines are searched for that first, and only the
// lines that hold it are matched, unless it is in so many that matching
// them all is cheaper.
//
// The engine's compiled forms are the thread's own: threads that share one
// wait for each other on its cache.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/system/regular_expression.h"
#include "viewer/document/line_store.h"
#include "viewer/search/folded_matcher.h"
#include "viewer/search/line_matcher.h"
#include "viewer/search/search_expression.h"

// A line of a run, with its text and flags as the store tells them.
struct RunLine {
    Line line;
    LineFacts facts;
};
using RunLines = std::span<const RunLine>;

// A line of a run found to hold the pattern: its place in the run and the
// bytes of its text that the pattern matched first. False: no more.
using LineFound = std::function<bool(size_t index, TextRange range)>;

class ExpressionMatcher {
  public:
    // as_shown: a line with escapes is matched as it shows. The expression
    // must have no error.
    ExpressionMatcher(const SearchExpression& expression, bool as_shown);

    // Where the pattern first matches the line, in its bytes.
    std::optional<TextRange> find_in_line(const RunLine& line) const;
    // The first match in the text (a line's bytes, or the bytes it shows)
    // that starts at or after from.
    std::optional<TextRange> find_in_text(std::string_view text, size_t from) const;
    // Calls found for each of the lines that holds a match, in order, until
    // it returns false.
    void each_matching_line(RunLines lines, const LineFound& found) const;

    // Whether a line of these facts is matched as it shows.
    bool matches_as_shown(const LineFacts& facts) const;

  private:
    // Lines [first, end) of the span, one after another in memory.
    bool match_joined(RunLines lines, size_t first, size_t end, const LineFound& found) const;
    bool match_by_required(RunLines lines, size_t& first, size_t end, const LineFound& found) const;
    bool match_as_one_text(RunLines lines, size_t first, size_t end, const LineFound& found) const;

    RegularExpression line_form_;
    RegularExpression lines_form_;
    bool as_shown_;
    // What finds the required text; none when the expression has none long
    // enough to be worth it.
    std::optional<LineMatcher> required_;
};
