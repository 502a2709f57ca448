/*
 * Packs the starts and flags of 64 lines into a small head and a run of bytes, and reads single
 * lines back from them. encode_group turns starts into steps, picks the narrowest width that holds
 * the longest, and writes nothing when one step serves the whole group. GroupLines undoes this: a
 * step is one load, a start is a sum over the steps before it. Writer and readers must agree on
 * width, byte order and where the flags begin.
 */
#include "viewer/document/line_groups.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr size_t kFlagBytes = kGroupLines / 2;

// The limits are inclusive: a longest step of 255 still takes one byte, 256 takes two.
unsigned width_shift_for(uint64_t longest) {
    if (longest <= UINT8_MAX) return 0;
    if (longest <= UINT16_MAX) return 1;
    if (longest <= UINT32_MAX) return 2;
    return 3;
}

// memcpy lets a Word be read from plain chars at any alignment.
template <typename Word>
uint64_t word_at(const char* words, uint64_t index) {
    Word word;
    std::memcpy(&word, words + index * sizeof(Word), sizeof(Word));
    return word;
}

template <typename Word>
void put_words(const uint64_t* steps, char* out) {
    for (uint64_t i = 0; i < kGroupLines; ++i) {
        const auto word = static_cast<Word>(steps[i]);
        std::memcpy(out + i * sizeof(Word), &word, sizeof(Word));
    }
}

template <typename Word>
uint64_t sum_of(const char* words, uint64_t count) {
    uint64_t sum = 0;
    for (uint64_t i = 0; i < count; ++i)
        sum += word_at<Word>(words, i);
    return sum;
}

// The first count of a group's 64 one-byte steps, summed 16 at a time.
uint64_t sum_of_byte_steps(const char* steps, uint64_t count) {
#if defined(__x86_64__)
    // The comparison below is of signed bytes, so count must stay under 128; indexes run only to
    // 63.
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(count));
    const __m128i zero = _mm_setzero_si128();
    __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i sums = zero;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(steps + 16 * part));
        // The mask is 0xFF where index < count: for 18, all of the first part and two bytes of the
        // second are kept.
        const __m128i kept = _mm_and_si128(bytes, _mm_cmplt_epi8(index, wanted));
        // Sums each eight bytes into a 64-bit lane, so byte sums can't overflow.
        sums = _mm_add_epi64(sums, _mm_sad_epu8(kept, zero));
        index = _mm_add_epi8(index, _mm_set1_epi8(16));
    }
    return static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#else
    return sum_of<uint8_t>(steps, count);
#endif
}

bool is_blank_end(char ch, TextMode mode) {
    return ch == ' ' || (mode == TextMode::pc && ch == '\r');
}

}  // namespace

// The order matters: "ab\r \n" gives 2 in pc mode, where CRs count as blanks, but 3 for every
// byte, as the CR no longer stands last once the LF is gone.
uint64_t derived_length(const char* start, uint64_t raw, TextMode mode) {
    uint64_t length = raw;
    if (length > 0 && start[length - 1] == '\n') --length;
    if (mode == TextMode::every_byte && length > 0 && start[length - 1] == '\r') --length;
    while (length > 0 && is_blank_end(start[length - 1], mode))
        --length;
    return length;
}

size_t encode_group(const uint64_t* starts, const uint8_t* flags, uint64_t next_start, bool has_odd,
                    char* out, GroupHead& head) {
    uint64_t steps[kGroupLines];
    uint64_t longest = 0;
    bool flagged = false;
    unsigned end_bytes = flags[0] >> kEndBytesShift;
    for (uint64_t i = 0; i < kGroupLines; ++i) {
        // Unsigned, so starts must never descend, next_start included.
        steps[i] = (i + 1 < kGroupLines ? starts[i + 1] : next_start) - starts[i];
        longest = std::max(longest, steps[i]);
        flagged |= (flags[i] & kStoredFlags) != 0;
        // Once two lines differ, 0 stays to the end: 2, 2, 1 gives 0.
        if (flags[i] >> kEndBytesShift != end_bytes) end_bytes = 0;
    }
    // A flagged group can't be uniform, since its flags need pool bytes.
    if (!flagged &&
        std::all_of(steps, steps + kGroupLines, [&](uint64_t step) { return step == steps[0]; })) {
        head = GroupHead{starts[0], end_bytes, true, steps[0], 0, false, has_odd};
        return 0;
    }
    const unsigned width_shift = width_shift_for(longest);
    switch (width_shift) {
        case 0:
            put_words<uint8_t>(steps, out);
            break;
        case 1:
            put_words<uint16_t>(steps, out);
            break;
        case 2:
            put_words<uint32_t>(steps, out);
            break;
        default:
            put_words<uint64_t>(steps, out);
    }
    size_t written = kGroupLines << width_shift;
    // Flags 3 and 5 of a pair become 0x53.
    for (size_t k = 0; flagged && k < kFlagBytes; ++k) {
        out[written++] = static_cast<char>((flags[2 * k] & kStoredFlags) |
                                           ((flags[2 * k + 1] & kStoredFlags) << 4));
    }
    head = GroupHead{starts[0], end_bytes, false, 0, width_shift, flagged, has_odd};
    return written;
}

uint64_t GroupLines::step(uint64_t index) const {
    if (head_.uniform) return head_.steps_at;
    switch (head_.width_shift) {
        case 0:
            // Without the cast, a step of 200 could come out negative where char is signed.
            return static_cast<uint8_t>(steps_[index]);
        case 1:
            return word_at<uint16_t>(steps_, index);
        case 2:
            return word_at<uint32_t>(steps_, index);
        default:
            return word_at<uint64_t>(steps_, index);
    }
}

uint64_t GroupLines::start(uint64_t index) const {
    if (head_.uniform) return head_.first_start + index * head_.steps_at;
    switch (head_.width_shift) {
        case 0:
            return head_.first_start + sum_of_byte_steps(steps_, index);
        case 1:
            return head_.first_start + sum_of<uint16_t>(steps_, index);
        case 2:
            return head_.first_start + sum_of<uint32_t>(steps_, index);
        default:
            return head_.first_start + sum_of<uint64_t>(steps_, index);
    }
}

uint32_t GroupLines::flags(uint64_t index) const {
    if (!head_.flagged) return 0;
    const char* flags = steps_ + (kGroupLines << head_.width_shift);
    return (static_cast<uint8_t>(flags[index / 2]) >> (4 * (index % 2))) & kStoredFlags;
}
