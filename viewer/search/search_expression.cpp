// The pattern is read once, character by character, into both forms. The
// reader knows the syntax only as far as the translation, the column of an
// unmatched bracket and the required text need: what lies inside escapes,
// classes and groups is copied for the engine to judge.
//
// The required text is the longest run of plain characters at the top level
// of a pattern without alternatives: a character that ?, * or {0,n} make
// optional leaves the run, and any other atom ends it. A case-blind run
// keeps to the characters that the literal matcher folds as the engine
// does: ASCII, but k and s, which UTF-8 folds with the Kelvin sign and the
// long s too, and in an 8-bit document to the bytes that fold alike in both:
// ASCII, and code page 437's others, which fold in neither.
#include "viewer/search/search_expression.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/system/regular_expression.h"
#include "platform/system/unicode.h"

namespace {

constexpr std::u32string_view kSpecialCharacters = U"\\^$.[]|()*+?{}";
// Matches nothing: a character that an 8-bit document cannot hold.
constexpr std::string_view kNoCharacter = "[^\\x00-\\xff]";
constexpr std::string_view kLineEndForLines = "(?:\\r?$)";

bool is_ascii_alphanumeric(char32_t ch) {
    return (ch >= U'0' && ch <= U'9') || (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}

bool is_capital(char32_t ch) {
    return upper_case(ch) == ch && fold_case(ch) != ch;
}

std::string hex_escape(uint8_t byte) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// A run of plain characters, and the longest one so far.
class TextRuns {
  public:
    void add(std::string_view bytes) {
        current_.append(bytes);
        last_bytes_ = bytes.size();
    }
    // The last character is optional after all.
    void drop_last() {
        current_.resize(current_.size() - last_bytes_);
        end();
    }
    void end() {
        if (current_.size() > longest_.size()) longest_ = current_;
        current_.clear();
        last_bytes_ = 0;
    }
    const std::string& longest() const { return longest_; }

  private:
    std::string current_;
    std::string longest_;
    size_t last_bytes_ = 0;
};

class Translator {
  public:
    Translator(std::u32string_view typed, Charset charset)
        : typed_(typed), charset_(charset), utf8_(charset == Charset::utf8) {}

    void run() {
        while (at_ < typed_.size() && error_.empty())
            take_next();
        if (error_.empty() && !open_groups_.empty()) error_ = unmatched('(', open_groups_.back());
        exact_.end();
        blind_.end();
    }

    std::string error_;
    std::string line_;
    std::string lines_;
    bool capitals_ = false;
    // No required text can be told: an alternative at the top level, or
    // flags that may change the case rule.
    bool no_required_ = false;
    TextRuns exact_;
    TextRuns blind_;

  private:
    char32_t peek(size_t ahead = 0) const {
        return at_ + ahead < typed_.size() ? typed_[at_ + ahead] : 0;
    }
    int column() const { return static_cast<int>(at_) + 1; }

    static std::string unmatched(char bracket, int column) {
        return std::string("unmatched ") + bracket + " at column " + std::to_string(column);
    }

    void emit(std::string_view both) {
        line_.append(both);
        lines_.append(both);
    }

    // The bytes of a character in the document's encoding; none when an
    // 8-bit document cannot hold it.
    std::optional<std::string> document_bytes(char32_t ch) const {
        const std::u32string_view character(&ch, 1);
        if (!characters_fit(charset_, character)) return std::nullopt;
        return bytes_in(charset_, character);
    }

    // A character that stands for itself, outside a class. An 8-bit
    // document's byte from 80h up is written as \xHH, which the engine
    // reads as a Latin-1 character: right for Windows-1252's letters, and
    // in code page 437 matching only itself, as the literal search's bytes
    // do, since Latin-1's cases are other characters there.
    void plain_character(char32_t ch, bool escaped) {
        if (is_capital(ch)) capitals_ = true;
        const std::optional<std::string> bytes = document_bytes(ch);
        if (!bytes) {
            emit(kNoCharacter);
            end_runs();
            return;
        }
        const auto byte = static_cast<uint8_t>((*bytes)[0]);
        if (!utf8_ && byte >= 0x80) {
            emit(charset_ == Charset::cp437 ? "(?-i:" + hex_escape(byte) + ")" : hex_escape(byte));
        } else {
            if (escaped) emit("\\");
            emit(*bytes);
        }
        if (!open_groups_.empty()) {
            last_plain_ = false;
            return;
        }
        exact_.add(*bytes);
        if (folds_as_the_engine_does(ch)) {
            blind_.add(*bytes);
        } else {
            blind_.end();
        }
        last_plain_ = true;
    }

    bool folds_as_the_engine_does(char32_t ch) const {
        if (charset_ == Charset::cp437) return true;
        if (!utf8_) return ch < 0x80;
        return ch < 0x80 && fold_case(ch) != U'k' && fold_case(ch) != U's';
    }

    // A character inside a class.
    void class_character(char32_t ch) {
        if (is_capital(ch)) capitals_ = true;
        const std::optional<std::string> bytes = document_bytes(ch);
        if (!bytes) return;
        const auto byte = static_cast<uint8_t>((*bytes)[0]);
        emit(!utf8_ && byte >= 0x80 ? hex_escape(byte) : *bytes);
    }

    void end_runs() {
        exact_.end();
        blind_.end();
        last_plain_ = false;
    }

    // Copies the next character as it is.
    void copy_one() {
        const char32_t ch = typed_[at_++];
        emit(utf8_of(std::u32string_view(&ch, 1)));
    }

    // Copies the characters from here through the first `last` (or to the
    // end), as they are.
    void copy_through(char32_t last) {
        while (at_ < typed_.size()) {
            const bool ends = typed_[at_] == last;
            copy_one();
            if (ends) return;
        }
    }

    void take_next() {
        const char32_t ch = peek();
        switch (ch) {
            case U'\\':
                return escape();
            case U'[':
                return bracket_class();
            case U'(':
                return open_group();
            case U')':
                return close_group();
            case U'{':
                return brace();
            case U'*':
            case U'?':
                return quantifier(0);
            case U'+':
                return quantifier(1);
            case U'|':
                if (open_groups_.empty()) no_required_ = true;
                break;
            case U'$':
                line_.append("$");
                lines_.append(kLineEndForLines);
                ++at_;
                return end_runs();
            case U'.':
            case U'^':
                break;
            default:
                ++at_;
                return plain_character(ch, false);
        }
        emit(std::string(1, static_cast<char>(ch)));
        ++at_;
        end_runs();
    }

    void escape() {
        const char32_t next = peek(1);
        at_ += 2;
        if (next == 0) {
            at_ = typed_.size();
            return emit("\\");
        }
        if (next == U'<' || next == U'>') {
            emit("\\b");
        } else if (next == U'A') {
            line_.append("\\A");
            lines_.append("^");
        } else if (next == U'z') {
            line_.append("\\z");
            lines_.append(kLineEndForLines);
        } else if (next == U'Q') {
            return quoted();
        } else if (next == U'p' || next == U'P' || next == U'x') {
            emit(next == U'x' ? "\\x" : next == U'p' ? "\\p" : "\\P");
            if (peek() == U'{') {
                copy_through(U'}');
            } else {
                for (int digits = next == U'x' ? 2 : 1; digits > 0 && peek() != 0; --digits)
                    copy_one();
            }
        } else if (next < 0x80 && is_ascii_alphanumeric(next)) {
            emit(std::string{'\\', static_cast<char>(next)});
        } else {
            return plain_character(next, next < 0x80);
        }
        end_runs();
    }

    // \Q ... \E: every character stands for itself.
    void quoted() {
        while (at_ < typed_.size()) {
            if (peek() == U'\\' && peek(1) == U'E') {
                at_ += 2;
                return;
            }
            const char32_t ch = typed_[at_++];
            plain_character(ch, ch < 0x80 && !is_ascii_alphanumeric(ch));
        }
    }

    void bracket_class() {
        const int opened = column();
        emit("[");
        ++at_;
        if (peek() == U'^') {
            emit("^");
            ++at_;
        }
        if (peek() == U']') {
            emit("\\]");
            ++at_;
        }
        for (;;) {
            const char32_t ch = peek();
            if (ch == 0) {
                error_ = unmatched('[', opened);
                return;
            }
            if (ch == U']') break;
            if (ch == U'[' && peek(1) == U':') {
                copy_through(U']');
            } else if (ch == U'\\' && peek(1) != 0) {
                emit("\\");
                at_ += 1;
                class_character(typed_[at_++]);
            } else {
                ++at_;
                class_character(ch);
            }
        }
        emit("]");
        ++at_;
        end_runs();
    }

    // (?flags) sets flags for the rest of the pattern and is no group; a
    // group with flags or a name is one.
    void open_group() {
        const int opened = column();
        if (peek(1) == U'?' && peek(2) != U':') {
            no_required_ = true;
            while (peek() != 0 && peek() != U')' && peek() != U':' && peek() != U'>')
                copy_one();
            const bool flags_only = peek() == U')';
            if (peek() != 0) copy_one();
            if (!flags_only) open_groups_.push_back(opened);
        } else {
            emit("(");
            ++at_;
            open_groups_.push_back(opened);
        }
        end_runs();
    }

    void close_group() {
        if (open_groups_.empty()) {
            error_ = unmatched(')', column());
            return;
        }
        open_groups_.pop_back();
        emit(")");
        ++at_;
        end_runs();
    }

    // The atom before is repeated at least `least` times.
    void quantifier(int least) {
        emit(std::string(1, static_cast<char>(peek())));
        ++at_;
        if (least == 0 && last_plain_) {
            exact_.drop_last();
            blind_.drop_last();
        }
        end_runs();
    }

    // {m}, {m,}, {m,n}, {,n} and (as grep -E has it) {,} repeat; any other
    // brace stands for itself.
    void brace() {
        size_t end = at_ + 1;
        auto digits = [&] {
            const size_t from = end;
            while (end < typed_.size() && typed_[end] >= U'0' && typed_[end] <= U'9')
                ++end;
            return std::string(typed_.begin() + from, typed_.begin() + end);
        };
        const std::string least = digits();
        const bool comma = end < typed_.size() && typed_[end] == U',';
        if (comma) ++end;
        const std::string most = comma ? digits() : std::string();
        const bool closed = end < typed_.size() && typed_[end] == U'}';
        if (!closed || (least.empty() && !comma)) {
            ++at_;
            return plain_character(U'{', true);
        }
        emit("{" + (least.empty() ? "0" : least) + (comma ? "," : "") + most + "}");
        at_ = end + 1;
        if ((least.empty() || least.find_first_not_of('0') == std::string::npos) && last_plain_) {
            exact_.drop_last();
            blind_.drop_last();
        }
        end_runs();
    }

    std::u32string_view typed_;
    Charset charset_;
    bool utf8_;
    size_t at_ = 0;
    std::vector<int> open_groups_;
    bool last_plain_ = false;
};

bool case_blind_by(SearchCase rule, bool capitals) {
    switch (rule) {
        case SearchCase::sensitive:
            return false;
        case SearchCase::ignore_unless_capitals:
            return !capitals;
        case SearchCase::ignore:
            break;
    }
    return true;
}

}  // namespace

bool has_special_character(std::u32string_view typed) {
    return typed.find_first_of(kSpecialCharacters) != std::u32string_view::npos;
}

SearchExpression prepare_expression(std::u32string_view typed, SearchCase rule, Charset charset) {
    SearchExpression expression;
    expression.utf8 = charset == Charset::utf8;
    Translator translator(typed, charset);
    translator.run();
    expression.case_blind = case_blind_by(rule, translator.capitals_);
    if (!has_special_character(typed) && characters_fit(charset, typed)) {
        expression.plain = true;
        expression.plain_bytes = bytes_in(charset, typed);
    }
    if (!translator.error_.empty()) {
        expression.error = translator.error_;
        return expression;
    }
    expression.line_form = std::move(translator.line_);
    expression.lines_form = "(?m)" + translator.lines_;
    if (!translator.no_required_) {
        expression.required =
            expression.case_blind ? translator.blind_.longest() : translator.exact_.longest();
    }
    if (!expression.plain) {
        const RegularExpression check(
            expression.line_form, {.utf8 = expression.utf8, .case_blind = expression.case_blind});
        expression.error = check.error();
    }
    return expression;
}
