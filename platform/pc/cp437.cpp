// The glyph table: the PC's glyphs for the control range, 7Fh and the upper
// half; 20h-7Eh are ASCII and stand for themselves.
//
// ACS letters: j k l m corners, n cross, q horizontal, x vertical, t u v w
// tees, a checkerboard, 0 block, f degree, g plus-minus, y z less/greater or
// equal, { pi, } pound, ` diamond, ~ bullet, , + . - arrows. Double lines have
// no line-drawing form of their own and take the single one.
#include "platform/pc/cp437.h"

#include <array>
#include <map>

namespace {

// Translates between code page 437 bytes and what a modern terminal can show for them. Two
// hand-written lists, one for the control range with 7Fh and one for the upper half, are merged
// with plain ASCII into a table of 256 glyphs at compile time, and cp437_glyph reads that table by
// byte. The way back, cp437_byte_for, searches a map made from the upper list alone, so the two
// directions are not exact inverses. The tables do not change once built.
struct Row {
    uint8_t byte;
    Cp437Glyph glyph;
};

constexpr Row kControlGlyphs[] = {
    {0x00, {U' ', ' ', 0}},        {0x01, {U'\u263A', 'o', 0}},   {0x02, {U'\u263B', 'o', 0}},
    {0x03, {U'\u2665', '*', 0}},   {0x04, {U'\u2666', '*', '`'}}, {0x05, {U'\u2663', '*', 0}},
    {0x06, {U'\u2660', '*', 0}},   {0x07, {U'\u2022', '.', '~'}}, {0x08, {U'\u25D8', '#', 0}},
    {0x09, {U'\u25CB', 'o', 0}},   {0x0A, {U'\u25D9', '#', 0}},   {0x0B, {U'\u2642', '*', 0}},
    {0x0C, {U'\u2640', '*', 0}},   {0x0D, {U'\u266A', '*', 0}},   {0x0E, {U'\u266B', '*', 0}},
    {0x0F, {U'\u263C', '*', 0}},   {0x10, {U'\u25BA', '>', '+'}}, {0x11, {U'\u25C4', '<', ','}},
    {0x12, {U'\u2195', '|', 0}},   {0x13, {U'\u203C', '!', 0}},   {0x14, {U'\u00B6', 'P', 0}},
    {0x15, {U'\u00A7', 'S', 0}},   {0x16, {U'\u25AC', '_', 0}},   {0x17, {U'\u21A8', '|', 0}},
    {0x18, {U'\u2191', '^', '-'}}, {0x19, {U'\u2193', 'v', '.'}}, {0x1A, {U'\u2192', '>', '+'}},
    {0x1B, {U'\u2190', '<', ','}}, {0x1C, {U'\u221F', 'L', 0}},   {0x1D, {U'\u2194', '-', 0}},
    {0x1E, {U'\u25B2', '^', '-'}}, {0x1F, {U'\u25BC', 'v', '.'}}, {0x7F, {U'\u2302', '^', 0}},
};

// Each Unicode character occurs once in this list, which the reverse lookup relies on. The
// fallbacks do repeat: the double corner 0xC9 and the single corner 0xDA both use 'l', and the
// three shades 0xB0 to 0xB2 all use 'a'.
constexpr Row kUpperGlyphs[] = {
    {0x80, {U'\u00C7', 'C', 0}},   {0x81, {U'\u00FC', 'u', 0}},   {0x82, {U'\u00E9', 'e', 0}},
    {0x83, {U'\u00E2', 'a', 0}},   {0x84, {U'\u00E4', 'a', 0}},   {0x85, {U'\u00E0', 'a', 0}},
    {0x86, {U'\u00E5', 'a', 0}},   {0x87, {U'\u00E7', 'c', 0}},   {0x88, {U'\u00EA', 'e', 0}},
    {0x89, {U'\u00EB', 'e', 0}},   {0x8A, {U'\u00E8', 'e', 0}},   {0x8B, {U'\u00EF', 'i', 0}},
    {0x8C, {U'\u00EE', 'i', 0}},   {0x8D, {U'\u00EC', 'i', 0}},   {0x8E, {U'\u00C4', 'A', 0}},
    {0x8F, {U'\u00C5', 'A', 0}},   {0x90, {U'\u00C9', 'E', 0}},   {0x91, {U'\u00E6', 'a', 0}},
    {0x92, {U'\u00C6', 'A', 0}},   {0x93, {U'\u00F4', 'o', 0}},   {0x94, {U'\u00F6', 'o', 0}},
    {0x95, {U'\u00F2', 'o', 0}},   {0x96, {U'\u00FB', 'u', 0}},   {0x97, {U'\u00F9', 'u', 0}},
    {0x98, {U'\u00FF', 'y', 0}},   {0x99, {U'\u00D6', 'O', 0}},   {0x9A, {U'\u00DC', 'U', 0}},
    {0x9B, {U'\u00A2', 'c', 0}},   {0x9C, {U'\u00A3', 'L', '}'}}, {0x9D, {U'\u00A5', 'Y', 0}},
    {0x9E, {U'\u20A7', 'P', 0}},   {0x9F, {U'\u0192', 'f', 0}},   {0xA0, {U'\u00E1', 'a', 0}},
    {0xA1, {U'\u00ED', 'i', 0}},   {0xA2, {U'\u00F3', 'o', 0}},   {0xA3, {U'\u00FA', 'u', 0}},
    {0xA4, {U'\u00F1', 'n', 0}},   {0xA5, {U'\u00D1', 'N', 0}},   {0xA6, {U'\u00AA', 'a', 0}},
    {0xA7, {U'\u00BA', 'o', 0}},   {0xA8, {U'\u00BF', '?', 0}},   {0xA9, {U'\u2310', '-', 0}},
    {0xAA, {U'\u00AC', '-', 0}},   {0xAB, {U'\u00BD', '2', 0}},   {0xAC, {U'\u00BC', '4', 0}},
    {0xAD, {U'\u00A1', '!', 0}},   {0xAE, {U'\u00AB', '<', 0}},   {0xAF, {U'\u00BB', '>', 0}},
    {0xB0, {U'\u2591', '#', 'a'}}, {0xB1, {U'\u2592', '#', 'a'}}, {0xB2, {U'\u2593', '#', 'a'}},
    {0xB3, {U'\u2502', '|', 'x'}}, {0xB4, {U'\u2524', '+', 'u'}}, {0xB5, {U'\u2561', '+', 'u'}},
    {0xB6, {U'\u2562', '+', 'u'}}, {0xB7, {U'\u2556', '+', 'k'}}, {0xB8, {U'\u2555', '+', 'k'}},
    {0xB9, {U'\u2563', '+', 'u'}}, {0xBA, {U'\u2551', '|', 'x'}}, {0xBB, {U'\u2557', '+', 'k'}},
    {0xBC, {U'\u255D', '+', 'j'}}, {0xBD, {U'\u255C', '+', 'j'}}, {0xBE, {U'\u255B', '+', 'j'}},
    {0xBF, {U'\u2510', '+', 'k'}}, {0xC0, {U'\u2514', '+', 'm'}}, {0xC1, {U'\u2534', '+', 'v'}},
    {0xC2, {U'\u252C', '+', 'w'}}, {0xC3, {U'\u251C', '+', 't'}}, {0xC4, {U'\u2500', '-', 'q'}},
    {0xC5, {U'\u253C', '+', 'n'}}, {0xC6, {U'\u255E', '+', 't'}}, {0xC7, {U'\u255F', '+', 't'}},
    {0xC8, {U'\u255A', '+', 'm'}}, {0xC9, {U'\u2554', '+', 'l'}}, {0xCA, {U'\u2569', '+', 'v'}},
    {0xCB, {U'\u2566', '+', 'w'}}, {0xCC, {U'\u2560', '+', 't'}}, {0xCD, {U'\u2550', '=', 'q'}},
    {0xCE, {U'\u256C', '+', 'n'}}, {0xCF, {U'\u2567', '+', 'v'}}, {0xD0, {U'\u2568', '+', 'v'}},
    {0xD1, {U'\u2564', '+', 'w'}}, {0xD2, {U'\u2565', '+', 'w'}}, {0xD3, {U'\u2559', '+', 'm'}},
    {0xD4, {U'\u2558', '+', 'm'}}, {0xD5, {U'\u2552', '+', 'l'}}, {0xD6, {U'\u2553', '+', 'l'}},
    {0xD7, {U'\u256B', '+', 'n'}}, {0xD8, {U'\u256A', '+', 'n'}}, {0xD9, {U'\u2518', '+', 'j'}},
    {0xDA, {U'\u250C', '+', 'l'}}, {0xDB, {U'\u2588', '#', '0'}}, {0xDC, {U'\u2584', '#', 0}},
    {0xDD, {U'\u258C', '#', 0}},   {0xDE, {U'\u2590', '#', 0}},   {0xDF, {U'\u2580', '#', 0}},
    {0xE0, {U'\u03B1', 'a', 0}},   {0xE1, {U'\u00DF', 'B', 0}},   {0xE2, {U'\u0393', 'G', 0}},
    {0xE3, {U'\u03C0', 'p', '{'}}, {0xE4, {U'\u03A3', 'S', 0}},   {0xE5, {U'\u03C3', 's', 0}},
    {0xE6, {U'\u00B5', 'u', 0}},   {0xE7, {U'\u03C4', 't', 0}},   {0xE8, {U'\u03A6', 'F', 0}},
    {0xE9, {U'\u0398', 'O', 0}},   {0xEA, {U'\u03A9', 'O', 0}},   {0xEB, {U'\u03B4', 'd', 0}},
    {0xEC, {U'\u221E', '8', 0}},   {0xED, {U'\u03C6', 'f', 0}},   {0xEE, {U'\u03B5', 'e', 0}},
    {0xEF, {U'\u2229', 'n', 0}},   {0xF0, {U'\u2261', '=', 0}},   {0xF1, {U'\u00B1', '+', 'g'}},
    {0xF2, {U'\u2265', '>', 'z'}}, {0xF3, {U'\u2264', '<', 'y'}}, {0xF4, {U'\u2320', '(', 0}},
    {0xF5, {U'\u2321', ')', 0}},   {0xF6, {U'\u00F7', '/', 0}},   {0xF7, {U'\u2248', '~', 0}},
    {0xF8, {U'\u00B0', 'o', 'f'}}, {0xF9, {U'\u2219', '.', '~'}}, {0xFA, {U'\u00B7', '.', '~'}},
    {0xFB, {U'\u221A', 'v', 0}},   {0xFC, {U'\u207F', 'n', 0}},   {0xFD, {U'\u00B2', '2', 0}},
    {0xFE, {U'\u25A0', '#', 0}},   {0xFF, {U'\u00A0', ' ', 0}},
};

constexpr std::array<Cp437Glyph, 256> build_table() {
    // Zero-filled first, so a byte left out of the lists would get code point 0 instead of failing
    // to compile. The three sources do not overlap and together cover 0x00 to 0xFF, so the order
    // of the loops does not matter.
    std::array<Cp437Glyph, 256> table{};
    // Stops before 0x7F, whose glyph is a house shape from the control list and not an ASCII
    // character.
    for (int byte = 0x20; byte < 0x7F; ++byte)
        table[byte] = {static_cast<char32_t>(byte), static_cast<char>(byte), 0};
    for (const Row& row : kControlGlyphs)
        table[row.byte] = row.glyph;
    for (const Row& row : kUpperGlyphs)
        table[row.byte] = row.glyph;
    return table;
}

// Being constexpr, the table is ready before any dynamic initialisation runs, so other static
// objects may use it while they are constructed.
constexpr std::array<Cp437Glyph, 256> kGlyphs = build_table();

}  // namespace

// The index cannot leave the table, since a uint8_t reaches 255 at most and there are 256 entries.
// The reference stays valid for the whole run.
const Cp437Glyph& cp437_glyph(uint8_t byte) {
    return kGlyphs[byte];
}

// A result is always 0x80 or above. U+00E9 gives 0x82, while 'A' gives nullopt although it has a
// glyph, and so does U+263A, the glyph of 0x01. Callers must handle ASCII themselves and choose a
// substitute for the rest, as the console's put_character does with '?'.
std::optional<uint8_t> cp437_byte_for(char32_t code_point) {
    // Built on the first call and const from then on; the language makes that initialisation
    // happen once even when threads race to it.
    static const std::map<char32_t, uint8_t> kBytes = [] {
        std::map<char32_t, uint8_t> bytes;
        // Adding the control list here would make a space come back as 0x00, because that byte's
        // glyph is U+0020.
        for (const Row& row : kUpperGlyphs)
            bytes.emplace(row.glyph.unicode, row.byte);
        // emplace keeps the first entry for a repeated code point, so a duplicate added to the
        // list would leave its later byte unreachable from here.
        return bytes;
    }();
    auto found = kBytes.find(code_point);
    // The match is by exact code point, with no look-alikes: U+00B5, the micro sign, gives 0xE6,
    // but the Greek letter mu, U+03BC, gives nullopt.
    if (found == kBytes.end()) return std::nullopt;
    return found->second;
}
