// The screen kit's formatter and its three front ends.
//
// A directive is "%", then in this fixed order and each at most once: "-"
// (left), "|" (centre), "0" (zero pad), "," (thousands commas), a width (digits
// or "*"), a precision ("." and digits or "*"), "l"/"L" (32-bit argument), and
// one conversion character. Numbers and characters are built in a 34-byte
// conversion buffer: 32 binary digits of a 32-bit value and the terminator.
#include "screen/format.h"

#include <algorithm>
#include <cstring>

#include "screen/cells.h"

namespace {

constexpr int kConversionBufferChars = 34;
constexpr int kPutFmtBufferChars = 160;
constexpr int kUnsignedDecimal = 20;  // num_to_text's base code: base 10, value unsigned
constexpr int kCommaGroupDigits = 3;
constexpr char kDigits[] = "0123456789abcdef";

struct Directive {
    char pad = ' ';
    bool left = false;
    bool centre = false;
    bool comma = false;
    bool is_long = false;
    int16_t width = 0;
    int16_t precision = 0;
    char conversion = '\0';
};

struct NumericConversion {
    char conversion;
    int base_code;
};

// "u" of a 16-bit value is zero-extended, so the unsigned base code serves
// both widths.
constexpr NumericConversion kNumericConversions[] = {
    {'d', 10}, {'u', kUnsignedDecimal}, {'x', 16}, {'o', 8}, {'b', 2},
};

const NumericConversion* numeric_conversion(char conversion) {
    for (const NumericConversion& entry : kNumericConversions) {
        if (entry.conversion == conversion) return &entry;
    }
    return nullptr;
}

class Emitter {
  public:
    Emitter(EmitRoutine emit, void* context) : emit_(emit), context_(context) {}
    void put(char ch) const { emit_(static_cast<uint8_t>(ch), context_); }
    void repeat(char ch, long count) const {
        for (; count > 0; --count)
            put(ch);
    }
    void text(const char* text, long length) const {
        for (long i = 0; i < length; ++i)
            put(text[i]);
    }

  private:
    EmitRoutine emit_;
    void* context_;
};

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A width or precision: "*" takes the next argument, else a run of digits;
// both held in 16 bits as the format's grammar has them.
int16_t read_count(const char*& format, va_list* args) {
    if (*format == '*') {
        ++format;
        return static_cast<int16_t>(va_arg(*args, int));
    }
    int16_t count = 0;
    for (; is_digit(*format); ++format)
        count = static_cast<int16_t>(count * 10 + (*format - '0'));
    return count;
}

bool take(const char*& format, char ch) {
    if (*format != ch) return false;
    ++format;
    return true;
}

// Reads the directive that follows a "%". Returns the position after its
// conversion character, or null when the format ends inside the directive.
const char* read_directive(const char* format, va_list* args, Directive* directive) {
    directive->left = take(format, '-');
    directive->centre = take(format, '|');
    if (take(format, '0')) directive->pad = '0';
    directive->comma = take(format, ',');
    directive->width = read_count(format, args);
    if (take(format, '.')) {
        directive->precision = std::max<int16_t>(read_count(format, args), 0);
    }
    directive->is_long = take(format, 'l') || take(format, 'L');
    directive->conversion = *format;
    return *format == '\0' ? nullptr : format + 1;
}

uint32_t read_number(const Directive& directive, va_list* args) {
    if (directive.is_long) return va_arg(*args, uint32_t);
    const int value = va_arg(*args, int);
    if (directive.conversion == 'd') {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value)));
    }
    return static_cast<uint16_t>(value);
}

// A negative "d" padded with zeros puts its sign out at once, ahead of the
// zeros; the magnitude then counts as unsigned, so that the most negative
// value does not come out with a second sign.
void convert_number(const NumericConversion& numeric, Directive& directive, va_list* args,
                    const Emitter& out, char* buffer) {
    uint32_t value = read_number(directive, args);
    int base_code = numeric.base_code;
    if (directive.conversion == 'd' && directive.pad == '0' && static_cast<int32_t>(value) < 0) {
        out.put('-');
        --directive.width;
        value = 0u - value;
        base_code = kUnsignedDecimal;
    }
    num_to_text(value, buffer, base_code, directive.comma);
}

// A pointer as segment:offset, the two 16-bit halves of its address.
void convert_pointer(va_list* args, char* buffer) {
    const auto address = reinterpret_cast<uintptr_t>(va_arg(*args, const void*));
    char* separator = num_to_text((address >> 16) & 0xFFFF, buffer, 16, false);
    *separator = ':';
    num_to_text(address & 0xFFFF, separator + 1, 16, false);
}

// Builds the text of every conversion but "s" in buffer.
void convert(Directive& directive, va_list* args, const Emitter& out, char* buffer) {
    buffer[1] = '\0';
    if (const NumericConversion* numeric = numeric_conversion(directive.conversion)) {
        convert_number(*numeric, directive, args, out, buffer);
    } else if (directive.conversion == 'p') {
        convert_pointer(args, buffer);
    } else if (directive.conversion == 'c') {
        buffer[0] = static_cast<char>(va_arg(*args, int));
    } else {
        buffer[0] = directive.conversion;
    }
}

void emit_conversion(Directive directive, va_list* args, const Emitter& out) {
    char buffer[kConversionBufferChars];
    const char* text = buffer;
    long length = 0;
    if (directive.conversion == 's') {
        text = va_arg(*args, const char*);
        length = static_cast<long>(std::strlen(text));
        if (directive.precision != 0 && length > directive.precision) {
            length = directive.precision;
        }
    } else {
        convert(directive, args, out, buffer);
        length = static_cast<long>(std::strlen(buffer));
    }
    const long pad = std::max(0L, directive.width - length);
    if (directive.centre) {
        out.repeat(directive.pad, pad / 2);
        out.text(text, length);
        out.repeat(directive.pad, pad - pad / 2);
    } else if (directive.left) {
        out.text(text, length);
        out.repeat(directive.pad, pad);
    } else {
        out.repeat(directive.pad, pad);
        out.text(text, length);
    }
}

// put_fmt's buffer, bounded: characters past its end (less the terminator's
// place) are dropped rather than written over whatever follows it.
struct BufferCursor {
    char* next;
    char* end;
};

void emit_to_buffer(uint16_t ch, void* context) {
    auto* cursor = static_cast<BufferCursor*>(context);
    if (cursor->next < cursor->end) *cursor->next++ = static_cast<char>(ch);
}

void emit_to_console(uint16_t ch, void*) {
    if (ch == '\n') dos_console_out('\r');
    dos_console_out(static_cast<uint8_t>(ch));
}

void emit_to_stream(uint16_t ch, void* context) {
    dos_fputc(ch, static_cast<DosStream*>(context));
}

}  // namespace

void fmt_engine(EmitRoutine emit, void* context, const char* format, va_list args) {
    va_list remaining;
    va_copy(remaining, args);
    const Emitter out(emit, context);
    while (*format != '\0') {
        if (*format != '%') {
            out.put(*format++);
            continue;
        }
        Directive directive;
        format = read_directive(format + 1, &remaining, &directive);
        if (format == nullptr) break;
        emit_conversion(directive, &remaining, out);
    }
    va_end(remaining);
}

// Writes the digits after a terminator, then reverses the lot, so that the
// terminator ends up last and the most significant digit first.
char* num_to_text(uint32_t value, char* out, int base, bool comma) {
    const bool is_signed = base == 10;
    if (base == kUnsignedDecimal) {
        base = 10;
    } else if (base < 2 || base > 16) {
        return nullptr;
    }
    const bool negative = is_signed && static_cast<int32_t>(value) < 0;
    if (negative) value = 0u - value;
    const bool group_thousands = comma && base == 10;

    char* next = out;
    *next++ = '\0';
    int digits_in_group = 0;
    do {
        *next++ = kDigits[value % static_cast<uint32_t>(base)];
        value /= static_cast<uint32_t>(base);
        if (group_thousands && ++digits_in_group == kCommaGroupDigits) {
            digits_in_group = 0;
            if (value != 0) *next++ = ',';
        }
    } while (value != 0);
    if (negative) *next++ = '-';
    std::reverse(out, next);
    return next - 1;
}

void put_fmt(int row, int col, uint16_t attr, const char* format, ...) {
    static char buffer[kPutFmtBufferChars];
    BufferCursor cursor{buffer, buffer + kPutFmtBufferChars - 1};
    va_list args;
    va_start(args, format);
    fmt_engine(emit_to_buffer, &cursor, format, args);
    va_end(args);
    *cursor.next = '\0';
    put_str(row, col, attr, buffer);
}

void con_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    fmt_engine(emit_to_console, nullptr, format, args);
    va_end(args);
}

void stream_printf(DosStream* stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    fmt_engine(emit_to_stream, stream, format, args);
    va_end(args);
}
