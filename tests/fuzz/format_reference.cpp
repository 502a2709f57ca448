// The formatter's grammar read step by step: a directive is "%", then "-",
// "|", "0", ",", a width, a precision, "l" or "L" and the conversion, each
// optional and in that order; widths and precisions are 16-bit counts.
#include "tests/fuzz/format_reference.h"

#include <charconv>
#include <cstring>

namespace {

// Hands out the arguments in order and notes the kind of each one taken.
class ArgStream {
  public:
    // Keeps a reference to the list, not a copy, so args must outlive the stream.
    explicit ArgStream(const std::vector<FormatArg>& args) : args_(args) {}

    int number() { return take(ArgKind::number).number; }
    uint32_t long_number() { return take(ArgKind::long_number).long_number; }
    const char* text() { return take(ArgKind::text).text; }
    const std::vector<ArgKind>& kinds() const { return kinds_; }

  private:
    // Notes the kind before looking for a value, so a run over an empty list still records what
    // the format would take. Once the list is used up, kAbsent stands in: 0 for both numbers and
    // "" for the text, never null. The kind asked for is not compared with the kind stored, so the
    // list must be in the order the format takes it.
    const FormatArg& take(ArgKind kind) {
        static const FormatArg kAbsent{ArgKind::number};
        kinds_.push_back(kind);
        return next_ < args_.size() ? args_[next_++] : kAbsent;
    }

    const std::vector<FormatArg>& args_;
    size_t next_ = 0;
    std::vector<ArgKind> kinds_;
};

class FormatReader {
  public:
    explicit FormatReader(std::string_view format) : format_(format) {}
    bool at_end() const { return at_ >= format_.size(); }
    // Has no bounds test of its own; callers check at_end first.
    char next() { return format_[at_++]; }
    bool take(char ch) {
        if (at_end() || format_[at_] != ch) return false;
        ++at_;
        return true;
    }
    // A "*" takes an int argument and keeps its low 16 bits, so the count can be negative. With
    // neither "*" nor digits the count is 0 and nothing is consumed.
    int16_t count(ArgStream& args) {
        if (take('*')) return static_cast<int16_t>(args.number());
        int16_t value = 0;
        // The value is cut to 16 bits after each digit, not at the end: "40000" goes 4, 40, 400,
        // 4000 and then -25536, a width that pads nothing.
        while (!at_end() && format_[at_] >= '0' && format_[at_] <= '9')
            value = static_cast<int16_t>(value * 10 + (next() - '0'));
        return value;
    }

  private:
    std::string_view format_;
    size_t at_ = 0;
};

std::string digits_in_base(uint32_t value, int base) {
    // A 32-bit value in base 2 needs up to 32 digits. to_chars writes no terminator, so the end
    // comes from result.ptr.
    char digits[33];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, base);
    return std::string(digits, result.ptr);
}

std::string with_commas(const std::string& digits) {
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: "1234567" gets one before the
        // 2 (6 left) and one before the 5 (3 left). Testing i > 0 keeps "123" from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

int base_of(char conversion) {
    switch (conversion) {
        case 'x':
            return 16;
        case 'o':
            return 8;
        case 'b':
            return 2;
        default:
            return 10;
    }
}

bool is_number_conversion(char conversion) {
    // strchr also finds the terminator of its string, so a NUL conversion has to be excluded
    // separately.
    return std::strchr("duxob", conversion) != nullptr && conversion != '\0';
}

// Filled by run, but not fixed after that: number_text may lower width before the padding is
// worked out. Only "s" looks at precision, and 0 there means no cut.
struct Directive {
    bool left = false;
    bool centre = false;
    char pad = ' ';
    bool comma = false;
    int16_t width = 0;
    int16_t precision = 0;
    bool is_long = false;
    char conversion = 0;
};

// The text of a number; a negative "d" padded with zeros puts its sign
// straight into the output, ahead of the padding, and narrows the width.
std::string number_text(Directive& directive, ArgStream& args, std::string& out) {
    const char conversion = directive.conversion;
    uint32_t value = 0;
    if (directive.is_long) {
        value = args.long_number();
    } else if (conversion == 'd') {
        // A plain "d" keeps the low 16 bits with their sign, so 40000 prints as -25536; the other
        // plain conversions read the same argument as 40000.
        value = static_cast<uint32_t>(int32_t{static_cast<int16_t>(args.number())});
    } else {
        value = static_cast<uint16_t>(args.number());
    }
    bool negative = conversion == 'd' && static_cast<int32_t>(value) < 0;
    // Negating as unsigned also covers the lowest 32-bit value, whose magnitude 2147483648 does
    // not fit an int32_t.
    if (negative) value = 0u - value;
    // For -42 with "%05d" the sign goes out first and width drops to 4, so the padding gives
    // "0042" and the output reads "-0042" instead of "00-42".
    if (negative && directive.pad == '0') {
        out.push_back('-');
        directive.width = static_cast<int16_t>(directive.width - 1);
        negative = false;
    }
    std::string digits = digits_in_base(value, base_of(conversion));
    // Grouping comes before the sign is attached; otherwise -123456 would count the sign as a
    // digit and become "-,123,456". The commas count towards the width.
    if (directive.comma && (conversion == 'd' || conversion == 'u')) digits = with_commas(digits);
    return negative ? "-" + digits : digits;
}

std::string pointer_text(const void* pointer) {
    // Only the low 32 bits are shown, as two hexadecimal halves without leading zeros: 12340005h
    // gives "1234:5".
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    return digits_in_base((address >> 16) & 0xFFFF, 16) + ":" +
           digits_in_base(address & 0xFFFF, 16);
}

std::string conversion_text(Directive& directive, ArgStream& args, std::string& out) {
    const char conversion = directive.conversion;
    if (is_number_conversion(conversion)) return number_text(directive, args, out);
    if (conversion == 'p') return pointer_text(args.text());
    if (conversion == 's') {
        std::string text = args.text();
        if (directive.precision > 0 && text.size() > static_cast<size_t>(directive.precision))
            text.resize(static_cast<size_t>(directive.precision));
        return text;
    }
    // An unknown conversion stands for itself and takes no argument, which is how "%%" gives "%".
    // A NUL gives an empty text, but the width still pads it.
    const char ch = conversion == 'c' ? static_cast<char>(args.number()) : conversion;
    return ch == '\0' ? std::string() : std::string(1, ch);
}

void emit_padded(const Directive& directive, const std::string& text, std::string& out) {
    // A negative width, or one shorter than the text, pads nothing; the text is never cut here.
    const long pad_count = std::max(0L, long{directive.width} - static_cast<long>(text.size()));
    const std::string before_half(static_cast<size_t>(pad_count / 2), directive.pad);
    const std::string after_half(static_cast<size_t>(pad_count - pad_count / 2), directive.pad);
    const std::string all(static_cast<size_t>(pad_count), directive.pad);
    // Centring wins when "-" and "|" are both given. The odd blank goes after the text: "abc" in
    // width 6 gets one before and two after.
    if (directive.centre) {
        out += before_half + text + after_half;
    } else if (directive.left) {
        out += text + all;
    } else {
        out += all + text;
    }
}

std::string run(std::string_view format, ArgStream& args) {
    FormatReader reader(format);
    std::string out;
    while (!reader.at_end()) {
        const char ch = reader.next();
        if (ch != '%') {
            out.push_back(ch);
            continue;
        }
        Directive directive;
        // Each flag is tried once, in this order. In "%0-5d" the "0" is taken, "-" then becomes
        // the conversion, and "5d" is copied as plain text, giving "-5d".
        directive.left = reader.take('-');
        directive.centre = reader.take('|');
        if (reader.take('0')) directive.pad = '0';
        directive.comma = reader.take(',');
        directive.width = reader.count(args);
        if (reader.take('.')) directive.precision = std::max<int16_t>(reader.count(args), 0);
        directive.is_long = reader.take('l') || reader.take('L');
        // Arguments already taken by a "*" stay recorded, although the directive writes nothing.
        if (reader.at_end()) break;
        directive.conversion = reader.next();
        // Must run before emit_padded, since it can write a sign to out and narrow the width.
        const std::string text = conversion_text(directive, args, out);
        emit_padded(directive, text, out);
    }
    return out;
}

}  // namespace

std::vector<ArgKind> format_argument_kinds(std::string_view format) {
    // With no values every argument reads as 0 or "", which changes the text but not which
    // arguments are taken; the text is dropped.
    const std::vector<FormatArg> none;
    ArgStream args(none);
    run(format, args);
    return args.kinds();
}

std::string reference_format(std::string_view format, const std::vector<FormatArg>& args) {
    ArgStream stream(args);
    return run(format, stream);
}
