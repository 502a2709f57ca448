// SGR parameters into the PC's attributes.
//
// A colour of the terminal's palettes is named by its red, green and blue
// and taken to the PC colour nearest to it; the PC's 16 are those of the
// VGA's text mode.
#include "viewer/screens/text_looks.h"

#include <array>
#include <charconv>
#include <vector>

namespace {

constexpr char kEsc = 0x1B;
// No real SGR sequence is near as long; a longer one is shown as text.
constexpr size_t kLongestSequence = 256;

struct Rgb {
    int red, green, blue;
};

// The PC's colours 0 to 15 as the VGA shows them.
constexpr std::array<Rgb, 16> kPcColours{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// The PC colour of each of the terminal's 8 colours (ANSI order: black,
// red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int8_t, 8> kPcOfAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// The nearest of the first `count` PC colours.
int8_t nearest_pc_colour(Rgb colour, int count) {
    int best = 0;
    long best_distance = -1;
    for (int pc = 0; pc < count; ++pc) {
        const Rgb& candidate = kPcColours[static_cast<size_t>(pc)];
        const long red = colour.red - candidate.red;
        const long green = colour.green - candidate.green;
        const long blue = colour.blue - candidate.blue;
        const long distance = red * red + green * green + blue * blue;
        if (best_distance < 0 || distance < best_distance) {
            best = pc;
            best_distance = distance;
        }
    }
    return static_cast<int8_t>(best);
}

// Colour n of the terminal's 256: the 16, then a 6x6x6 cube, then 24 greys.
Rgb rgb_of_256(int n) {
    if (n < 16) return kPcColours[static_cast<size_t>(kPcOfAnsi[n % 8] + (n >= 8 ? 8 : 0))];
    if (n < 232) {
        constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
        const int cube = n - 16;
        return {kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]};
    }
    const int grey = 8 + 10 * (n - 232);
    return {grey, grey, grey};
}

// The numbers of a sequence's parameters, each -1 where it is empty; the
// parts of a parameter split by ':' follow each other as numbers too.
std::vector<int> numbers_of(std::string_view parameters) {
    std::vector<int> numbers;
    size_t at = 0;
    for (;;) {
        const size_t end = parameters.find_first_of(";:", at);
        const std::string_view part = parameters.substr(at, end - at);
        int value = -1;
        if (!part.empty()) {
            const auto [rest, error] =
                std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc{}) value = 0xFFFF;  // too large: no parameter it knows
        }
        numbers.push_back(value);
        if (end == std::string_view::npos) return numbers;
        at = end + 1;
    }
}

// 38 or 48 and what follows: 5;n or 2;r;g;b (':' as ';', and the colour
// space of 2:: left empty). The colour, or -1 when it names none; at moves
// past what it took.
int8_t extended_colour(const std::vector<int>& numbers, size_t& at, int pc_colours) {
    if (at + 1 >= numbers.size()) return -1;
    const int kind = numbers[++at];
    if (kind == 5 && at + 1 < numbers.size()) {
        const int n = numbers[++at];
        return n >= 0 && n < 256 ? nearest_pc_colour(rgb_of_256(n), pc_colours) : -1;
    }
    if (kind == 2 && at + 3 < numbers.size()) {
        // An empty colour space before the three, as 38:2::r:g:b writes it.
        if (at + 4 < numbers.size() && numbers[at + 1] == -1) ++at;
        const int red = numbers[at + 1];
        const int green = numbers[at + 2];
        const int blue = numbers[at + 3];
        at += 3;
        return nearest_pc_colour({red, green, blue}, pc_colours);
    }
    return -1;
}

void apply_number(TextLooks& looks, const std::vector<int>& numbers, size_t& at) {
    const int n = numbers[at] < 0 ? 0 : numbers[at];
    if (n >= 30 && n <= 37) {
        looks.foreground = kPcOfAnsi[n - 30];
    } else if (n >= 90 && n <= 97) {
        looks.foreground = static_cast<int8_t>(kPcOfAnsi[n - 90] + 8);
    } else if (n >= 40 && n <= 47) {
        looks.background = kPcOfAnsi[n - 40];
    } else if (n >= 100 && n <= 107) {
        looks.background = kPcOfAnsi[n - 100];
    } else {
        switch (n) {
            case 0:
                looks = TextLooks{};
                break;
            case 1:
                looks.bold = true;
                break;
            case 4:
            case 21:
                looks.underline = true;
                break;
            case 5:
            case 6:
                looks.blink = true;
                break;
            case 7:
                looks.reverse = true;
                break;
            case 22:
                looks.bold = false;
                break;
            case 24:
                looks.underline = false;
                break;
            case 25:
                looks.blink = false;
                break;
            case 27:
                looks.reverse = false;
                break;
            case 38:
                if (const int8_t colour = extended_colour(numbers, at, 16); colour >= 0)
                    looks.foreground = colour;
                break;
            case 39:
                looks.foreground = -1;
                break;
            case 48:
                if (const int8_t colour = extended_colour(numbers, at, 8); colour >= 0)
                    looks.background = colour;
                break;
            case 49:
                looks.background = -1;
                break;
            default:
                break;
        }
    }
}

}  // namespace

size_t sgr_length(const char* bytes, size_t count) {
    if (count < 3 || bytes[0] != kEsc || bytes[1] != '[') return 0;
    for (size_t at = 2; at < count && at < kLongestSequence; ++at) {
        const char ch = bytes[at];
        if (ch == 'm') return at + 1;
        if (!((ch >= '0' && ch <= '9') || ch == ';' || ch == ':')) return 0;
    }
    return 0;
}

void apply_sgr(TextLooks& looks, std::string_view sequence) {
    const std::vector<int> numbers = numbers_of(sequence.substr(2, sequence.size() - 3));
    for (size_t at = 0; at < numbers.size(); ++at)
        apply_number(looks, numbers, at);
}

uint8_t looks_attribute(const TextLooks& looks, uint8_t attr, RowColours row) {
    if (row == RowColours::keep_own) return attr;
    int foreground = attr & 0x0F;
    int background = (attr >> 4) & 0x07;
    bool blink = (attr & 0x80) != 0;
    if (row == RowColours::take_colours) {
        if (looks.foreground >= 0) foreground = looks.foreground;
        if (looks.background >= 0) background = looks.background;
    }
    if (looks.bold) foreground |= 0x08;
    if (looks.reverse) {
        const int was_foreground = foreground;
        foreground = row == RowColours::monochrome ? 0 : background;
        background = row == RowColours::monochrome ? 7 : was_foreground & 0x07;
    }
    // Text in its background's colour would not show.
    if (foreground == background) foreground |= 0x08;
    blink = blink || looks.blink;
    return static_cast<uint8_t>(foreground | background << 4 | (blink ? 0x80 : 0));
}

VideoText looks_text(const TextLooks& looks) {
    return (looks.underline ? kTextUnderline : 0) | (looks.bold ? kTextBold : 0);
}
