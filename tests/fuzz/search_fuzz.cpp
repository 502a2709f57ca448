// The search's pure parts against plain references: decode_hex_pattern
// against the hex form read step by step, both ways of the LineMatcher (what
// they find and where) and the scan against a naive search of every start
// position.
//
// Input: the pattern (a counted text, as the search field holds it, longer
// ones too), then the lines of a document, split at LF and NUL.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/line_scan.h"
#include "viewer/search/search_pattern.h"

namespace {

// Room for a pattern typed in the field, in bytes, and more.
constexpr size_t kPatternBytes = 280;
constexpr size_t kMaxPatternLength = kPatternBytes - 1;

bool is_letter(unsigned char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

unsigned char upper(unsigned char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 32) : ch;
}

// The decoded bytes, cut at the first 0, or nullopt when text is not in hex form.
std::optional<std::string> reference_hex_decode(std::string_view text) {
    if (text.size() < 2 || (text[0] != 'X' && text[0] != 'x') || text[1] != '\'') return {};
    std::string digits;
    for (size_t at = 2; at < text.size() && text[at] != '\''; ++at)
        digits.push_back(static_cast<char>(upper(static_cast<unsigned char>(text[at]))));
    std::string decoded;
    for (size_t at = 0; at + 1 < digits.size(); at += 2) {
        const auto value = [](char ch) {
            const auto code = static_cast<uint8_t>(ch);
            return static_cast<uint8_t>(code < 'A' ? code - 48 : code - 55);
        };
        decoded.push_back(static_cast<char>(static_cast<uint8_t>(value(digits[at]) << 4) |
                                            value(digits[at + 1])));
    }
    return decoded.substr(0, decoded.find('\0'));
}

bool same_ignoring_case(unsigned char pattern_ch, unsigned char text_ch) {
    return pattern_ch == text_ch || (is_letter(pattern_ch) && upper(pattern_ch) == upper(text_ch));
}

// Every start position of a text that is not empty, the pattern compared
// in full: the first that holds it.
std::optional<size_t> reference_start_case_blind(std::string_view text, std::string_view pattern) {
    for (size_t start = 0; start < text.size(); ++start) {
        size_t matched = 0;
        while (matched < pattern.size() && start + matched < text.size() &&
               same_ignoring_case(static_cast<unsigned char>(pattern[matched]),
                                  static_cast<unsigned char>(text[start + matched]))) {
            ++matched;
        }
        if (matched == pattern.size()) return start;
    }
    return std::nullopt;
}

std::optional<size_t> reference_start_exactly(std::string_view text, std::string_view pattern) {
    for (size_t start = 0; start + pattern.size() <= text.size(); ++start) {
        if (text.substr(start, pattern.size()) == pattern) return start;
    }
    return std::nullopt;
}

std::optional<size_t> reference_start(std::string_view text, std::string_view pattern,
                                      bool literal) {
    return literal ? reference_start_exactly(text, pattern)
                   : reference_start_case_blind(text, pattern);
}

bool reference_matches(std::string_view text, std::string_view pattern, bool literal) {
    return reference_start(text, pattern, literal).has_value();
}

std::vector<std::string> lines_of(std::string_view bytes) {
    std::vector<std::string> lines(1);
    for (char ch : bytes) {
        if (ch == '\n' || ch == '\0') {
            lines.emplace_back();
        } else {
            lines.back().push_back(ch);
        }
    }
    return lines;
}

// The pattern as F3 leaves it; the literal flag it sets.
bool check_decoding(std::string_view typed, char (&pattern)[kPatternBytes]) {
    std::memcpy(pattern, typed.data(), typed.size());
    pattern[typed.size()] = '\0';
    const std::optional<std::string> expected = reference_hex_decode(typed);
    const bool hex = decode_hex_pattern(pattern);
    fuzz_check(hex == expected.has_value(), "decode_hex_pattern tells the hex form",
               printable(typed));
    const std::string_view result(pattern);
    fuzz_check(result == (expected ? *expected : typed),
               "decode_hex_pattern gives the pattern's bytes, or leaves a text alone",
               printable(typed) + " gave " + printable(result));
    return hex;
}

void check_line(const std::string& line, std::string_view pattern) {
    for (bool literal : {false, true}) {
        const LineMatcher matcher(std::string(pattern).c_str(), literal);
        TextRange found{};
        const bool matched = matcher.find_in_text(line.c_str(), line.size(), found);
        const std::optional<size_t> expected = reference_start(line, pattern, literal);
        if (matched != expected.has_value() || (matched && found.offset != *expected)) {
            fuzz_fail(literal ? "an exact LineMatcher matches where a plain search does"
                              : "a case-blind LineMatcher matches where the reference does",
                      "line " + printable(line) + ", pattern " + printable(pattern));
        }
    }
}

// The scan over the lines loaded as a document (read for every byte, as the
// modern presentation reads it) finds the first stored line that matches.
void check_scan(const std::vector<std::string>& lines, std::string_view pattern, bool literal) {
    if (lines.empty()) return;
    std::string content;
    for (const std::string& line : lines)
        content += line + "\n";
    const InScratchDirectory in_scratch;
    const PcConfig config;
    ScriptedHost host;
    start_for_run(host, config);
    presentation = kModernPresentation;
    view.view_file = write_scratch_file("document.txt", content);
    load_file(view.view_file);
    Line expected;
    for (Line line = document.first_line; line && !expected; line = next_line(line)) {
        if (reference_matches(std::string(line_view(line)), pattern, literal)) expected = line;
    }
    const SearchMatcher matcher(LineMatcher(std::string(pattern).c_str(), literal));
    const std::optional<LineMatch> match = scan_forward(document_series(), 0, matcher).match;
    const Line found = match ? match->line : Line{};
    finish_run(config);
    fuzz_check(found == expected, "the scan stops at the first line that matches",
               printable(pattern));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const std::string_view typed_bytes = input.counted_text(kMaxPatternLength);
    const std::string_view typed = typed_bytes.substr(0, typed_bytes.find('\0'));
    char pattern[kPatternBytes];
    const bool literal = check_decoding(typed, pattern);
    const std::vector<std::string> lines = lines_of(input.rest());
    for (const std::string& line : lines)
        check_line(line, pattern);
    check_scan(lines, pattern, literal);
    return 0;
}
