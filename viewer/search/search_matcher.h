// What a search looks for, as the scans and the marks on the screen use it:
// plain text, through the literal matcher (line_matcher.h), which every
// thread shares, or a regular expression (expression_matcher.h), which each
// thread compiles for itself.
#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "viewer/search/expression_matcher.h"
#include "viewer/search/line_matcher.h"
#include "viewer/search/search_expression.h"

class SearchMatcher;
struct LastSearch;

// The matcher of a search as it stands, for the document as it is now
// (its encoding, the presentation's rules); none without a way to find its
// pattern in this document.
std::optional<SearchMatcher> matcher_for(const LastSearch& search);

class SearchMatcher {
  public:
    explicit SearchMatcher(LineMatcher literal) : way_(std::move(literal)) {}
    // The expression must have no error.
    SearchMatcher(SearchExpression expression, bool as_shown)
        : way_(Expression{std::move(expression), as_shown}) {}

    // One thread's matcher, made on the thread that uses it.
    class ForThread {
      public:
        explicit ForThread(const SearchMatcher& matcher);

        std::optional<TextRange> find_in_line(const RunLine& line) const;
        // Calls found for each of the lines (in file order) that holds a
        // match, until it returns false.
        void each_matching_line(RunLines lines, const LineFound& found) const;
        // Every match in the line, in its bytes, in order; matches of no
        // characters are left out.
        std::vector<TextRange> all_in_line(Line line) const;

      private:
        const LineMatcher* literal_ = nullptr;
        std::optional<ExpressionMatcher> expression_;
    };

  private:
    struct Expression {
        SearchExpression expression;
        bool as_shown;
    };
    std::variant<LineMatcher, Expression> way_;
};
