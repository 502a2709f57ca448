// The go-to-line prompt and the reading of what is typed into it. A share
// is counted in thousandths of a per cent; the line at a share is the one
// that holds that point of the document, so 50% of 3 lines is line 2, 0% the
// first line and 100% the last.
#include "viewer/commands/go_to_line.h"

#include <algorithm>

#include "screen/keyboard.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/shown_lines.h"

namespace {

constexpr int kFieldSize = 20;
constexpr char kPromptTitle[] = "ENTER LINE NUMBER OR PERCENT";
constexpr char kPromptFooter[] = "ESC TO ABORT--ENTER TO ACCEPT";
constexpr PromptMessage kNoLineMessage{"Not a line number or percent - Press a key to continue",
                                       "Not a line number or percent"};

constexpr uint64_t kThousandthsInWhole = 100'000;  // of a per cent, in 100%
constexpr int kMostDecimals = 3;
// Digits past this value only clamp further.
constexpr uint64_t kSaturated = uint64_t{1} << 40;

std::string_view without_blanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The leading digits as a number (saturated), taken off the text; nullopt
// when there are none.
std::optional<uint64_t> take_number(std::string_view& text) {
    size_t at = 0;
    uint64_t value = 0;
    for (; at < text.size() && is_digit(text[at]); ++at)
        value = std::min(kSaturated, value * 10 + static_cast<uint64_t>(text[at] - '0'));
    if (at == 0) return std::nullopt;
    text.remove_prefix(at);
    return value;
}

// "50", "12.5" or "7." after the per cent sign is taken off: thousandths of
// a per cent.
std::optional<uint64_t> thousandths_of(std::string_view share) {
    const std::optional<uint64_t> whole = take_number(share);
    if (!whole) return std::nullopt;
    uint64_t thousandths = *whole * 1000;
    if (share.empty()) return thousandths;
    if (share.front() != '.') return std::nullopt;
    share.remove_prefix(1);
    if (share.size() > kMostDecimals) return std::nullopt;
    uint64_t scale = 100;
    for (char ch : share) {
        if (!is_digit(ch)) return std::nullopt;
        thousandths += static_cast<uint64_t>(ch - '0') * scale;
        scale /= 10;
    }
    return thousandths;
}

}  // namespace

std::optional<uint64_t> line_number_for(std::string_view typed, uint64_t lines) {
    std::string_view text = without_blanks(typed);
    if (lines == 0) return std::nullopt;
    uint64_t number = 0;
    if (!text.empty() && text.back() == '%') {
        const std::optional<uint64_t> thousandths = thousandths_of(text.substr(0, text.size() - 1));
        if (!thousandths) return std::nullopt;
        // The share of lines, rounded up, without a product past 64 bits.
        const uint64_t share = std::min(*thousandths, kThousandthsInWhole);
        const uint64_t part = lines % kThousandthsInWhole * share;
        number = lines / kThousandthsInWhole * share +
                 (part + kThousandthsInWhole - 1) / kThousandthsInWhole;
    } else {
        const std::optional<uint64_t> whole = take_number(text);
        if (!whole || !text.empty()) return std::nullopt;
        number = *whole;
    }
    return std::clamp<uint64_t>(number, 1, lines);
}

Line shown_line_named(std::string_view typed) {
    const std::string_view text = without_blanks(typed);
    if (!text.empty() && text.back() == '%') {
        const std::optional<uint64_t> place = line_number_for(text, shown_line_count());
        return place ? shown_line_at(*place - 1) : Line{};
    }
    const std::optional<uint64_t> number = line_number_for(text, document.line_total);
    return number ? shown_line_near(line_by_number(*number)) : Line{};
}

std::optional<std::string> go_to_line() {
    if (!document.first_line) return std::nullopt;
    std::u32string field;
    open_prompt_window(kPromptTitle, kPromptFooter);
    const KeyCode key = edit_field(prompt_field(kFieldSize, status_line_counter()), field);
    const std::string typed = bytes_in(Charset::utf8, field);
    std::optional<std::string> named;
    if (key == key_enter && !without_blanks(typed).empty()) {
        // Whatever the lines counted so far, the text names a line or not.
        if (line_number_for(typed, UINT64_MAX)) {
            named = typed;
        } else {
            show_prompt_message(kNoLineMessage);
        }
    }
    close_prompt_window();
    return named;
}
