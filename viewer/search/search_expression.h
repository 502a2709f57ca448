// A regular expression as the user types it at / and ?, made ready for the
// engine (platform/system/regular_expression.h): checked, put into the
// engine's syntax in the document's encoding, with its case rule applied
// and what every match of it must hold found, for the scan to look for
// first.
//
// The syntax is that of grep -E and less (POSIX extended, with \d \w \s \b,
// non-greedy forms and the rest of what the engine has): \< and \> are word
// boundaries, x{,n} is x{0,n}. A pattern without any special character is
// plain text, which the literal matcher finds faster.
//
// Two forms are made: one for a line's text alone, and one for the text of
// many lines joined by their line ends (LF, or CR LF), in which ^ and $
// match at every line's ends, \A and \z as well, and $ before a CR LF.
#pragma once

#include <string>
#include <string_view>

#include "viewer/document/text_encoding.h"
#include "viewer/presentation/presentation.h"

struct SearchExpression {
    // What is wrong with the pattern ("unmatched ( at column 4"); empty
    // when it can be searched for.
    std::string error;
    std::string line_form;
    std::string lines_form;
    bool utf8 = false;
    bool case_blind = false;
    // No special character: the pattern is plain text, its bytes these.
    bool plain = false;
    std::string plain_bytes;
    // Bytes that every match holds, found case-blind (A to Z) when the
    // search is; empty when none is known.
    std::string required;

    bool operator==(const SearchExpression&) const = default;
};

// The typed characters as an expression for a document of that character
// set.
SearchExpression prepare_expression(std::u32string_view typed, SearchCase rule, Charset charset);
// Whether the characters hold one that a regular expression gives a meaning.
bool has_special_character(std::u32string_view typed);
