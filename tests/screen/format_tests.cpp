// The formatter's grammar as a table of formats, arguments and exact output;
// num_to_text; and the three front ends.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/platform.h"
#include "screen/cells.h"
#include "screen/format.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Pins down the exact output of the program's own printf-like formatter, whose rules differ from
// the C library's in several places. The tables feed fmt_engine() through a callback that collects
// characters in a string, and num_to_text() directly, so they need no screen. The last tests go
// through the front ends that send the same formatting to the screen, the console and the printer,
// and check what each adds to it or cuts from it.
void emit_to_string(uint16_t ch, void* context) {
    static_cast<std::string*>(context)->push_back(static_cast<char>(ch));
}

// The arguments travel as C varargs, so nothing checks their types: a directive with l needs a
// 32-bit argument and one without needs an int.
std::string formatted(const char* format, ...) {
    std::string out;
    va_list args;
    va_start(args, format);
    fmt_engine(emit_to_string, &out, format, args);
    va_end(args);
    return out;
}

using Formatting = std::function<std::string(const char* format)>;

// The arguments of a row, given to the format when the row runs.
template <typename... Args>
Formatting with(Args... args) {
    // Captures copies of the arguments, which for strings means the pointer alone; the text behind
    // it has to live until the row runs.
    return [=](const char* format) { return formatted(format, args...); };
}

struct FormatCase {
    const char* format;
    // Hides the argument types, so that rows with different arguments fit in one table.
    Formatting run;
    std::string expected;
};

std::string blanks(int count) {
    return std::string(count, ' ');
}

// Longer than the 50 that "%-50.50s" allows, so the digits at the end must vanish. It stands
// before the table because a row keeps a pointer into it.
const std::string kSixtyCharacterName = std::string(50, 'N') + "0123456789";

// Centring puts the odd blank on the right: 19 characters in 40 leave 21, split 10 and 11. Zero
// padding is literal on either side, so "%|05d" turns 42 into 04200. Unlike the C library's
// printf, a negative * width pads nothing and a precision of 0 sets no limit. Conversions without
// l use the low 16 bits, so 0x12345 prints as 2345. The flag - only counts before 0: in "%0-5d" it
// is taken as the conversion character and printed, and 5d follows as plain text.
const std::vector<FormatCase> kFormatCases = {
    // The formats that the viewer passes.
    {"%|40s", with("KORVANE VERSION 1.0"), blanks(10) + "KORVANE VERSION 1.0" + blanks(11)},
    {"%-50.50s", with(kSixtyCharacterName.c_str()), std::string(50, 'N')},
    {"%-50.50s", with("A.TXT"), "A.TXT" + blanks(45)},
    {"%-6u", with(42), "42    "},
    {"%8lu", with(uint32_t{123456}), "  123456"},
    {"%8lu", with(uint32_t{123456789}), "123456789"},
    {"%-3d", with(7), "7  "},
    {"%-3d", with(1234), "1234"},
    {"%*.*s", with(77, 77, " "), blanks(77)},
    {"%-*.*s", with(10, 3, "abcdef"), "abc" + blanks(7)},
    {"%s\n\r", with("LINE"), "LINE\n\r"},
    {"TAG", with(), "TAG"},
    // Centring and padding.
    {"%|5d", with(42), " 42  "},
    {"%|05d", with(42), "04200"},
    {"%-05d", with(42), "42000"},
    {"%05s", with("ab"), "000ab"},
    {"%06d", with(-42), "-00042"},
    {"%6d", with(-42), "   -42"},
    {"%*d", with(-5, 42), "42"},
    {"%0-5d", with(42), "-5d"},
    // Commas, only in the decimal conversions.
    {"%,lu", with(uint32_t{1234567}), "1,234,567"},
    {"%,d", with(999), "999"},
    {"%,d", with(1000), "1,000"},
    {"%,d", with(-1234), "-1,234"},
    {"%,ld", with(int32_t{-1000000}), "-1,000,000"},
    {"%,x", with(0xFFFF), "ffff"},
    {"%,b", with(15), "1111"},
    // 16 and 32 bits.
    {"%u", with(0xFFFF), "65535"},
    {"%u", with(-1), "65535"},
    {"%d", with(0x8000), "-32768"},
    {"%x", with(0x12345), "2345"},
    {"%ld", with(INT32_MIN), "-2147483648"},
    {"%Lu", with(UINT32_MAX), "4294967295"},
    {"%lx", with(UINT32_MAX), "ffffffff"},
    {"%lb", with(UINT32_MAX), std::string(32, '1')},
    {"%b", with(5), "101"},
    {"%o", with(8), "10"},
    // The most negative value padded with zeros keeps one sign.
    {"%012ld", with(INT32_MIN), "-02147483648"},
    // Pointers, characters and strings.
    {"%p", with(reinterpret_cast<const void*>(uintptr_t{0xB8000000})), "b800:0"},
    {"%p", with(reinterpret_cast<const void*>(uintptr_t{0x12AB00CD})), "12ab:cd"},
    {"%c", with(65), "A"},
    {"%3c", with(65), "  A"},
    {"%lc", with(66), "B"},
    {"%.3s", with("abcdef"), "abc"},
    {"%.0s", with("abcdef"), "abcdef"},
    {"%.*s", with(-1, "abcdef"), "abcdef"},
    {"%2.9s", with("abc"), "abc"},
    // Any other conversion character stands for itself.
    {"%%", with(), "%"},
    {"%5%", with(), blanks(4) + "%"},
    {"%q", with(), "q"},
    {"%X", with(), "X"},
    {"%i", with(), "i"},
    {"C#%-3d|", with(5), "C#5  |"},
    // A format that ends inside a directive stops there.
    {"ab%", with(), "ab"},
    {"ab%-", with(), "ab"},
    {"ab%5", with(), "ab"},
    {"ab%.*", with(3), "ab"},
    {"ab%l", with(), "ab"},
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, GiveExactlyTheirOutput) {
    const FormatCase& row = GetParam();
    // The rows have no names, so the format is added to the message to tell which one failed.
    EXPECT_EQ(row.run(row.format), row.expected) << "format " << row.format;
}

INSTANTIATE_TEST_SUITE_P(, Formats, ::testing::ValuesIn(kFormatCases));

struct NumberCase {
    uint32_t value;
    int base;
    bool comma;
    const char* expected;
};

// Base 10 reads the value as signed and base 20 writes it as unsigned decimal: 0xFFFFFFFF is -1 in
// one and 4294967295 in the other. Commas apply to these two and are ignored in base 16. Other
// bases use their plain digits: 35 in base 3 is 27 + 0 + 6 + 2, or 1022.
const NumberCase kNumberCases[] = {
    {0xFFFFFFFF, 10, false, "-1"},
    {0xFFFFFFFF, 20, false, "4294967295"},
    {0x80000000, 10, false, "-2147483648"},
    {0x80000000, 10, true, "-2,147,483,648"},
    {0xFFFFFFFF, 20, true, "4,294,967,295"},
    {123456, 10, true, "123,456"},
    {12345, 10, true, "12,345"},
    {0xFFFFFFFF, 16, true, "ffffffff"},
    {0xFFFFFFFF, 2, false, "11111111111111111111111111111111"},
    {35, 3, false, "1022"},
    {255, 16, false, "ff"},
};

TEST(NumToText, WritesDigitsAndReturnsTheTerminator) {
    for (const NumberCase& row : kNumberCases) {
        // Room for the longest result here, 32 binary digits and the terminator.
        char out[34];
        const char* end = num_to_text(row.value, out, row.base, row.comma);
        EXPECT_STREQ(out, row.expected) << row.value << " in base " << row.base;
        // The returned pointer stands on the terminator, so a caller gets the length by
        // subtraction.
        EXPECT_EQ(end, out + std::strlen(row.expected));
    }
}

TEST(NumToText, ZeroIsOneDigitInEveryAcceptedBase) {
    for (int base : {2, 3, 8, 10, 15, 16, 20}) {
        char out[34];
        EXPECT_EQ(num_to_text(0, out, base, true), out + 1) << "base " << base;
        EXPECT_STREQ(out, "0") << "base " << base;
    }
}

TEST(NumToText, RejectsOtherBasesAndWritesNothing) {
    for (int base : {-1, 0, 1, 17, 19, 21}) {
        char out[34] = "untouched";
        // A null result means that the buffer was not written, not even a terminator, so a caller
        // must not read it as a number.
        EXPECT_EQ(num_to_text(42, out, base, false), nullptr) << "base " << base;
        EXPECT_STREQ(out, "untouched") << "base " << base;
    }
}

class FrontEnds : public ScreenTest {};

TEST_F(FrontEnds, PutFmtWritesAtThePositionInTheAttribute) {
    put_fmt(0, 11, 0x70, "%-3d", 7);

    EXPECT_EQ(row_text(0, 10, 5), " 7   ");
    EXPECT_TRUE(row_has_attr(0, 0x70, 11, 3));
    EXPECT_EQ(attr_at(0, 14), 0x07);
}

TEST_F(FrontEnds, PutFmtStopsAtTheEndOfItsBuffer) {
    fill_rect(0, 0, 24, 79, '.', 0x07);

    // Of the 300 characters asked for, 159 arrive: 80 on the first row and 79 on the next, as the
    // text runs on past the right edge.
    put_fmt(0, 0, 0x1E, "%0300d", 1);

    EXPECT_EQ(row_text(0), std::string(80, '0'));
    EXPECT_EQ(row_text(1), std::string(79, '0') + ".");
    EXPECT_EQ(row_text(2), std::string(80, '.'));
}

TEST_F(FrontEnds, PutFmtStartsItsBufferAfreshOnEveryCall) {
    fill_rect(0, 0, 24, 79, '.', 0x07);
    put_fmt(4, 0, 0x07, "%s", "LONGER TEXT");

    // Shorter than the text before it: if the buffer were not ended anew, the rest of LONGER TEXT
    // would follow the ab.
    put_fmt(5, 0, 0x07, "ab");

    EXPECT_EQ(row_text(5, 0, 3), "ab.");
}

TEST_F(FrontEnds, ConsoleGetsCarriageReturnBeforeEachLineFeed) {
    con_printf("Unable to open %s - Palsk ending\n", "X.TXT");
    // Only a line feed gets a carriage return added; one already in the text passes through as it
    // is.
    con_printf("a\rb");

    EXPECT_EQ(host.console(), "Unable to open X.TXT - Palsk ending\r\na\rb");
}

TEST_F(FrontEnds, StreamGetsEveryByteAsWritten) {
    // No line end is translated here, unlike on the console, so the format itself has to supply
    // the carriage return.
    stream_printf(dos_stdprn(), "%s\n\r", "LINE ONE");
    stream_printf(dos_stdprn(), "%c", 0xE9);

    EXPECT_EQ(host.printer(), "LINE ONE\n\r\xe9");
}

}  // namespace
