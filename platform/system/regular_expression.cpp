// Regular expressions through RE2.
#include "platform/system/regular_expression.h"

#include <re2/re2.h>

namespace {

// The memory of the automata RE2 builds as it matches, each. Past it RE2
// goes on in a slower way; 16 MiB keeps a pattern that makes the automaton
// blow up (say [a-f][^ ]{14}=) within a few times the speed of a plain one,
// and bounds the memory of a search on many threads.
constexpr int64_t kAutomatonBytes = int64_t{16} << 20;

}  // namespace

RegularExpression::RegularExpression(std::string_view pattern, const RegexOptions& options) {
    RE2::Options settings;
    settings.set_log_errors(false);
    settings.set_max_mem(kAutomatonBytes);
    settings.set_encoding(options.utf8 ? RE2::Options::EncodingUTF8 : RE2::Options::EncodingLatin1);
    settings.set_case_sensitive(!options.case_blind);
    settings.set_never_nl(options.across_lines);
    settings.set_never_capture(true);
    compiled_ = std::make_unique<RE2>(re2::StringPiece(pattern.data(), pattern.size()), settings);
}

RegularExpression::~RegularExpression() = default;

bool RegularExpression::ok() const {
    return compiled_->ok();
}

std::string RegularExpression::error() const {
    return ok() ? std::string() : compiled_->error();
}

std::optional<RegexMatch> RegularExpression::find(std::string_view text, size_t from) const {
    if (!ok() || from > text.size()) return std::nullopt;
    re2::StringPiece match;
    if (!compiled_->Match(re2::StringPiece(text.data(), text.size()), from, text.size(),
                          RE2::UNANCHORED, &match, 1))
        return std::nullopt;
    return RegexMatch{static_cast<size_t>(match.data() - text.data()), match.size()};
}
