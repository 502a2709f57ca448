// ALT-L: go to a line by its number, as L# shows it, or by its share of the
// document, in a prompt in the search prompt's window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/document/line_store.h"

// The number of the line that the typed text names in a document of `lines`
// lines: digits give a line number, digits and a per cent
// sign (with at most three decimals) the line at that share of the
// document; either is clamped to the document. Blanks around the text do
// not count. nullopt for any other text, and in a document without lines.
std::optional<uint64_t> line_number_for(std::string_view typed, uint64_t lines);
// The shown line (shown_lines.h) that the typed text names: a share of the
// lines the view shows, or the line of that number, else in a filter view
// the next one it shows; none for text that names none.
Line shown_line_named(std::string_view typed);

// Asks for a line; the text that names it (for line_number_for), or none
// when the prompt was left with a key other than Enter, when nothing was
// typed, or when the text named no line (which is said, and a key
// awaited). A document without lines asks nothing.
std::optional<std::string> go_to_line();
