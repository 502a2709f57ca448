// SGR parameters into looks, and looks into the PC's attributes: a colour
// of the terminal's palettes is taken to the PC colour nearest to it (the
// PC's 16 as the VGA shows them), or kept as it is beside the attribute.
#include "viewer/screens/text_looks.h"

#include <charconv>
#include <utility>
#include <vector>

namespace {

// The nearest of the first `count` PC colours (16, or the 8 of a background).
int pc_colour_of(const CellColour& colour, int count) {
    const bool ansi = colour.kind() == CellColour::Kind::indexed && colour.index() < 16;
    int ansi_colour = colour.index();
    if (!ansi) {
        const Rgb rgb = colour.kind() == CellColour::Kind::rgb
                            ? Rgb{colour.red(), colour.green(), colour.blue()}
                            : rgb_of_indexed(colour.index());
        ansi_colour = nearest_ansi_colour(rgb, count);
    }
    const int pc = pc_of_ansi_colour(ansi_colour) + (ansi_colour & 0x08);
    return count == 8 ? pc & 0x07 : pc;
}

// A colour beyond the PC's 16, which the PC's attribute can only come near.
bool beyond_pc(const CellColour& colour) {
    return colour.kind() == CellColour::Kind::rgb ||
           (colour.kind() == CellColour::Kind::indexed && colour.index() >= 16);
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

bool colour_component(int value) {
    return value >= 0 && value <= 255;
}

// 38 or 48 and what follows: 5;n or 2;r;g;b (':' as ';', and the colour
// space of 2:: left empty). The colour, empty when it names none; at moves
// past what it took.
CellColour extended_colour(const std::vector<int>& numbers, size_t& at) {
    if (at + 1 >= numbers.size()) return {};
    const int kind = numbers[++at];
    if (kind == 5 && at + 1 < numbers.size()) {
        const int n = numbers[++at];
        return colour_component(n) ? CellColour::indexed(static_cast<uint8_t>(n)) : CellColour{};
    }
    if (kind == 2 && at + 3 < numbers.size()) {
        // An empty colour space before the three, as 38:2::r:g:b writes it.
        if (at + 4 < numbers.size() && numbers[at + 1] == -1) ++at;
        const int red = numbers[at + 1];
        const int green = numbers[at + 2];
        const int blue = numbers[at + 3];
        at += 3;
        if (!colour_component(red) || !colour_component(green) || !colour_component(blue))
            return {};
        return CellColour::rgb(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                               static_cast<uint8_t>(blue));
    }
    return {};
}

void apply_number(TextLooks& looks, const std::vector<int>& numbers, size_t& at) {
    const int n = numbers[at] < 0 ? 0 : numbers[at];
    const auto ansi = [](int number) { return CellColour::indexed(static_cast<uint8_t>(number)); };
    if (n >= 30 && n <= 37) {
        looks.foreground = ansi(n - 30);
    } else if (n >= 90 && n <= 97) {
        looks.foreground = ansi(n - 90 + 8);
    } else if (n >= 40 && n <= 47) {
        looks.background = ansi(n - 40);
    } else if (n >= 100 && n <= 107) {
        looks.background = ansi(n - 100 + 8);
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
                if (const CellColour colour = extended_colour(numbers, at); !colour.empty())
                    looks.foreground = colour;
                break;
            case 39:
                looks.foreground = {};
                break;
            case 48:
                if (const CellColour colour = extended_colour(numbers, at); !colour.empty())
                    looks.background = colour;
                break;
            case 49:
                looks.background = {};
                break;
            default:
                break;
        }
    }
}

}  // namespace

void apply_sgr(TextLooks& looks, std::string_view parameters) {
    const std::vector<int> numbers = numbers_of(parameters);
    for (size_t at = 0; at < numbers.size(); ++at)
        apply_number(looks, numbers, at);
}

uint8_t looks_attribute(const TextLooks& looks, uint8_t attr, RowColours row) {
    if (row == RowColours::keep_own || row == RowColours::terminal) return attr;
    int foreground = attr & 0x0F;
    int background = (attr >> 4) & 0x07;
    bool blink = (attr & 0x80) != 0;
    if (row == RowColours::pc_colours) {
        if (!looks.foreground.empty()) foreground = pc_colour_of(looks.foreground, 16);
        if (!looks.background.empty()) background = pc_colour_of(looks.background, 8);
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

CellLook looks_cell_look(const TextLooks& looks, RowColours row) {
    CellLook look;
    look.looks =
        static_cast<uint8_t>((looks.underline ? kLookUnderline : 0) | (looks.bold ? kLookBold : 0));
    if (row == RowColours::terminal) {
        look.foreground = looks.foreground;
        look.background = looks.background;
        look.looks |= static_cast<uint8_t>((looks.reverse ? kLookReverse : 0) |
                                           (looks.blink ? kLookBlink : 0));
    } else if (row == RowColours::pc_colours) {
        // The attribute comes as near as the PC can; the terminal may show
        // the colour itself.
        CellColour foreground = beyond_pc(looks.foreground) ? looks.foreground : CellColour{};
        CellColour background = beyond_pc(looks.background) ? looks.background : CellColour{};
        if (looks.reverse) std::swap(foreground, background);
        look.foreground = foreground;
        look.background = background;
    }
    return look;
}
