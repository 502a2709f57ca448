// The UTF-8 check of the line scan (line_scanner.cpp), 64 bytes a block
// like the scan, a few steps a block rather than a few a byte: bit i of a
// mask stands for byte i of the block.
//
// Each lead byte asks for its continuation bytes in the places after it, up
// to its line's LF. The text is well-formed where every place asked for
// holds a continuation byte and every continuation byte was asked for, no
// byte is one that UTF-8 never uses, and no lead has a second byte that it
// forbids. A fault lies in the line of the lead that asked for its place
// (its LF is the place of a last character cut short), so that each line
// learns its own; the asks that pass a block's end go on into the next.
#pragma once

#include <cstdint>

// The bytes of a block by their part in UTF-8.
struct Utf8Bytes {
    uint64_t continuation = 0;  // 80h to BFh
    uint64_t lead2 = 0;         // C2h to DFh: the first of two bytes
    uint64_t lead3 = 0;         // E0h to EFh: of three
    uint64_t lead4 = 0;         // F0h to F4h: of four
    uint64_t never = 0;         // C0h, C1h, F5h to FFh
    // The leads whose second byte has a narrower range: after E0h from A0h
    // (no overlong form), after EDh to 9Fh (no surrogate), after F0h from
    // 90h (no overlong form), after F4h to 8Fh (nothing past U+10FFFF).
    uint64_t e0 = 0, ed = 0, f0 = 0, f4 = 0;
    uint64_t below_90 = 0;  // 80h to 8Fh
    uint64_t below_a0 = 0;  // 80h to 9Fh
};

// The classes from the bits of the block's bytes: bit[k] holds bit k of
// each byte.
inline Utf8Bytes utf8_bytes_of(const uint64_t (&bit)[8]) {
    const uint64_t low_four = bit[3] | bit[2] | bit[1] | bit[0];
    const uint64_t from_c0 = bit[7] & bit[6];
    const uint64_t c0_to_df = from_c0 & ~bit[5];
    const uint64_t e0_to_ef = from_c0 & bit[5] & ~bit[4];
    const uint64_t from_f0 = from_c0 & bit[5] & bit[4];
    const uint64_t c0_c1 = c0_to_df & ~(bit[4] | bit[3] | bit[2] | bit[1]);
    Utf8Bytes bytes;
    bytes.continuation = bit[7] & ~bit[6];
    bytes.lead2 = c0_to_df & ~c0_c1;
    bytes.lead3 = e0_to_ef;
    bytes.e0 = e0_to_ef & ~low_four;
    bytes.ed = e0_to_ef & bit[3] & bit[2] & ~bit[1] & bit[0];
    bytes.f0 = from_f0 & ~low_four;
    bytes.f4 = from_f0 & ~bit[3] & bit[2] & ~bit[1] & ~bit[0];
    bytes.lead4 = (from_f0 & ~bit[3] & ~bit[2]) | bytes.f4;
    bytes.never = c0_c1 | (from_f0 & ~bytes.lead4);
    bytes.below_90 = bytes.continuation & ~bit[5] & ~bit[4];
    bytes.below_a0 = bytes.continuation & ~bit[5];
    return bytes;
}

class Utf8Faults {
  public:
    // The places of this block, which follows the last one given, where the
    // text is not UTF-8; lf: the block's LFs.
    uint64_t of_block(const Utf8Bytes& bytes, uint64_t lf) {
        const uint64_t leads = bytes.lead2 | bytes.lead3 | bytes.lead4;
        const uint64_t longer = bytes.lead3 | bytes.lead4;
        // The second places of the characters of three and four bytes, and
        // the third of those of four, where they hold no LF.
        const uint64_t second_of_longer = after(longer, kLonger) & ~lf;
        const uint64_t second_of_four = after(bytes.lead4, kFour) & ~lf;
        const uint64_t third_of_four = after(second_of_four, kSecondOfFour) & ~lf;
        const uint64_t asked = after(leads, kLeads) | after(second_of_longer, kSecondOfLonger) |
                               after(third_of_four, kThirdOfFour);
        const uint64_t forbidden = (after(bytes.e0, kE0) & bytes.below_a0) |
                                   (after(bytes.ed, kEd) & bytes.continuation & ~bytes.below_a0) |
                                   (after(bytes.f0, kF0) & bytes.below_90) |
                                   (after(bytes.f4, kF4) & bytes.continuation & ~bytes.below_90);
        carried_ = last(leads, kLeads) | last(longer, kLonger) | last(bytes.lead4, kFour) |
                   last(second_of_longer, kSecondOfLonger) | last(second_of_four, kSecondOfFour) |
                   last(third_of_four, kThirdOfFour) | last(bytes.e0, kE0) | last(bytes.ed, kEd) |
                   last(bytes.f0, kF0) | last(bytes.f4, kF4);
        return (asked ^ bytes.continuation) | bytes.never | forbidden;
    }

    // Whether the last block asks for places past its end.
    bool asks_on() const { return (carried_ & kAsking) != 0; }

  private:
    // The masks whose last place goes on into the next block, by their bit
    // in carried_.
    enum Carried : unsigned {
        kLeads,
        kLonger,
        kFour,
        kSecondOfLonger,
        kSecondOfFour,
        kThirdOfFour,
        kE0,
        kEd,
        kF0,
        kF4,
    };
    static constexpr uint64_t kAsking =
        (1u << kLeads) | (1u << kSecondOfLonger) | (1u << kSecondOfFour) | (1u << kThirdOfFour);

    // The places right after those of mask, the block before giving the first.
    uint64_t after(uint64_t mask, Carried carried) const {
        return (mask << 1) | ((carried_ >> carried) & 1);
    }
    static uint64_t last(uint64_t mask, Carried carried) { return (mask >> 63) << carried; }

    // One word, so that the scan keeps it in a register.
    uint64_t carried_ = 0;
};
