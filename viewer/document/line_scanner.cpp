// The scan takes 64 bytes a step. One pass of vector compares gives a bit
// for each LF of the block and a bit for each byte that needs care: a
// control byte other than LF and a CR right before an LF (NUL, CR, tab,
// BS, ESC, Ctrl-Z, DEL ...), or a byte from 80h up. Plain text has none, so a
// block of it only ends the lines whose LFs it holds. A block with such
// bytes is looked at once more, kind by kind, for the segment of each line
// in it: where the line's first NUL and first CR are, and its flags.
//
// The blocks with bytes from 80h up, and those that a character from the
// block before goes on into, are checked for UTF-8 as well (utf8_faults.h).
//
// A record is written only at the line's end, when all of it has been
// seen; a scan that stops (no room, a line too long, the range's end)
// stops at a line's start, so the next one can start there afresh.
#include "viewer/document/line_scanner.h"

#include "viewer/document/topic_table.h"

#include <algorithm>
#include <cstring>

#include "viewer/document/line_store.h"
#include "viewer/document/utf8_faults.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr size_t kBlockBytes = 64;
constexpr char kCtrlZ = 0x1A;
// Stands for the bytes past a range's end in its last, short block.
constexpr char kPlainByte = 'x';

// A block's LFs, and the bytes that need care.
struct BlockMasks {
    uint64_t lf;
    uint64_t careful;
};

// The careful bytes by kind.
struct DetailMasks {
    uint64_t nul;
    uint64_t cr;
    uint64_t tab;
    uint64_t escape;  // ESC or BS
    uint64_t high;
    uint64_t ctrl_z;
};

uint64_t bits_below(unsigned count) {
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

// Bits [from, to) of a block.
uint64_t bits_between(unsigned from, unsigned to) {
    return bits_below(to) & ~bits_below(from);
}

uint64_t careful_of(uint64_t lf, uint64_t cr, uint64_t control, uint64_t high) {
    return (control & ~lf & ~(cr & (lf >> 1))) | high;
}

// The portable masks: a byte at a time.
struct ByteMasks {
    static uint64_t equal(const char* at, char ch) {
        uint64_t mask = 0;
        for (size_t i = 0; i < kBlockBytes; ++i)
            mask |= uint64_t{at[i] == ch} << i;
        return mask;
    }
    static BlockMasks block(const char* at) {
        uint64_t control = 0;
        uint64_t high = 0;
        for (size_t i = 0; i < kBlockBytes; ++i) {
            const auto byte = static_cast<unsigned char>(at[i]);
            control |= uint64_t{byte < 0x20 || byte == 0x7F} << i;
            high |= uint64_t{byte >= 0x80} << i;
        }
        const uint64_t lf = equal(at, '\n');
        return {lf, careful_of(lf, equal(at, '\r'), control, high)};
    }
    static DetailMasks detail(const char* at) {
        uint64_t high = 0;
        for (size_t i = 0; i < kBlockBytes; ++i)
            high |= uint64_t{static_cast<unsigned char>(at[i]) >= 0x80} << i;
        return {equal(at, '\0'),
                equal(at, '\r'),
                equal(at, '\t'),
                equal(at, 0x1B) | equal(at, '\b'),
                high,
                equal(at, kCtrlZ)};
    }
    static Utf8Bytes utf8(const char* at) {
        uint64_t bit[8] = {};
        for (size_t i = 0; i < kBlockBytes; ++i) {
            for (unsigned k = 0; k < 8; ++k)
                bit[k] |= uint64_t{(static_cast<unsigned char>(at[i]) >> k) & 1u} << i;
        }
        return utf8_bytes_of(bit);
    }
    static uint64_t popcount(uint64_t bits) {
        return static_cast<uint64_t>(__builtin_popcountll(bits));
    }
};

#if defined(__x86_64__)

// Four vectors of 16 bytes (SSE2, which every x86-64 has).
struct Sse2Masks {
    template <typename Test>
    static uint64_t mask_of(const char* at, Test test) {
        uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
            mask |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(test(bytes)))} << (16 * part);
        }
        return mask;
    }
    static uint64_t equal(const char* at, char ch) {
        const __m128i wanted = _mm_set1_epi8(ch);
        return mask_of(at, [&](__m128i bytes) { return _mm_cmpeq_epi8(bytes, wanted); });
    }
    static uint64_t high(const char* at) {
        return mask_of(at, [](__m128i bytes) { return bytes; });
    }
    static BlockMasks block(const char* at) {
        const __m128i last_control = _mm_set1_epi8(0x1F);
        const __m128i del = _mm_set1_epi8(0x7F);
        const uint64_t control = mask_of(at, [&](__m128i bytes) {
            return _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(bytes, last_control), bytes),
                                _mm_cmpeq_epi8(bytes, del));
        });
        const uint64_t lf = equal(at, '\n');
        return {lf, careful_of(lf, equal(at, '\r'), control, high(at))};
    }
    static DetailMasks detail(const char* at) {
        return {equal(at, '\0'), equal(at, '\r'),
                equal(at, '\t'), equal(at, 0x1B) | equal(at, '\b'),
                high(at),        equal(at, kCtrlZ)};
    }
    // Each byte's bits, the highest first: a byte added to itself moves
    // the next bit up to where the mask takes it from.
    static Utf8Bytes utf8(const char* at) {
        uint64_t bit[8] = {};
        for (int part = 0; part < 4; ++part) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
            for (int k = 7; k >= 0; --k) {
                bit[k] |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(bytes))} << (16 * part);
                bytes = _mm_add_epi8(bytes, bytes);
            }
        }
        return utf8_bytes_of(bit);
    }
    static uint64_t popcount(uint64_t bits) { return ByteMasks::popcount(bits); }
};

// Two vectors of 32 bytes, where the processor has AVX2.
struct Avx2Masks {
    struct Halves {
        __m256i low;
        __m256i high;
    };
    __attribute__((target("avx2"))) static Halves load(const char* at) {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32))};
    }
    __attribute__((target("avx2"))) static uint64_t bits(__m256i low, __m256i high) {
        return static_cast<uint32_t>(_mm256_movemask_epi8(low)) |
               (uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(high))} << 32);
    }
    __attribute__((target("avx2"))) static uint64_t equal(const Halves& bytes, char ch) {
        const __m256i wanted = _mm256_set1_epi8(ch);
        return bits(_mm256_cmpeq_epi8(bytes.low, wanted), _mm256_cmpeq_epi8(bytes.high, wanted));
    }
    __attribute__((target("avx2"))) static uint64_t equal(const char* at, char ch) {
        return equal(load(at), ch);
    }
    __attribute__((target("avx2"))) static __m256i control_of(__m256i bytes) {
        return _mm256_or_si256(
            _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(0x1F)), bytes),
            _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(0x7F)));
    }
    __attribute__((target("avx2"))) static BlockMasks block(const char* at) {
        const Halves bytes = load(at);
        const uint64_t control = bits(control_of(bytes.low), control_of(bytes.high));
        const uint64_t lf = equal(bytes, '\n');
        return {lf, careful_of(lf, equal(bytes, '\r'), control, bits(bytes.low, bytes.high))};
    }
    __attribute__((target("avx2"))) static DetailMasks detail(const char* at) {
        const Halves bytes = load(at);
        return {equal(bytes, '\0'),          equal(bytes, '\r'),
                equal(bytes, '\t'),          equal(bytes, 0x1B) | equal(bytes, '\b'),
                bits(bytes.low, bytes.high), equal(bytes, kCtrlZ)};
    }
    __attribute__((target("avx2"))) static Utf8Bytes utf8(const char* at) {
        Halves bytes = load(at);
        uint64_t bit[8];
        for (int k = 7; k >= 0; --k) {
            bit[k] = Avx2Masks::bits(bytes.low, bytes.high);
            bytes = {_mm256_add_epi8(bytes.low, bytes.low),
                     _mm256_add_epi8(bytes.high, bytes.high)};
        }
        return utf8_bytes_of(bit);
    }
    __attribute__((target("popcnt"))) static uint64_t popcount(uint64_t bits) {
        return static_cast<uint64_t>(__builtin_popcountll(bits));
    }
};

bool has_avx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return avx2;
}

#endif

unsigned lowest_bit(uint64_t bits) {
    return static_cast<unsigned>(__builtin_ctzll(bits));
}

uint64_t count_cr(const char* from, const char* to) {
    return static_cast<uint64_t>(std::count(from, to, '\r'));
}

// A flag of the scan's own, beside the record's and never stored in one:
// the line has a fault of UTF-8 before its NUL.
constexpr uint32_t kLineNotUtf8 = 1u << 31;

// What the careful bytes of a line's blocks said about it so far.
struct LineState {
    bool careful = false;
    uint32_t flags = 0;
    const char* nul = nullptr;       // the first NUL: the text ends there
    const char* first_cr = nullptr;  // the first CR before the NUL
};

// One scan of a range: the line being read, and the records and notes so far.
template <typename Masks>
class TextScan {
  public:
    TextScan(const char* begin, const ScanRules& rules, LineRec* out, uint64_t room,
             std::vector<ScanNote>& notes)
        : line_start_(begin),
          pc_text_(rules.mode == TextMode::pc),
          longest_(rules.longest),
          out_(out),
          room_(room),
          notes_(notes) {}

    [[gnu::always_inline]] inline ScanResult run(const char* begin, const char* end,
                                                 bool at_text_end) {
        const char* at = begin;
        for (; static_cast<size_t>(end - at) >= kBlockBytes; at += kBlockBytes) {
            if (!scan_block(at, at, ~uint64_t{0})) return result_;
        }
        if (at < end) {
            // The last, short block: its bytes in a full block of plain ones.
            char padded[kBlockBytes];
            std::memset(padded, kPlainByte, sizeof padded);
            std::memcpy(padded, at, static_cast<size_t>(end - at));
            if (!scan_block(padded, at, bits_below(static_cast<unsigned>(end - at))))
                return result_;
        }
        // A last character cut short by the end of the text.
        if (utf8_.asks_on() && !state_.nul) state_.flags |= kLineNotUtf8;
        if (at_text_end &&
            std::find_if(line_start_, end, [](char ch) { return ch != '\r'; }) != end &&
            !end_line(end, end)) {
            return result_;
        }
        stop_at(at_text_end ? end : line_start_, ScanStop::range_end);
        return result_;
    }

  private:
    // The block whose bytes `bytes` holds lies at `at`; `valid` its bits
    // that belong to the range. False when the scan has stopped.
    [[gnu::always_inline]] inline bool scan_block(const char* bytes, const char* at,
                                                  uint64_t valid) {
        const BlockMasks masks = Masks::block(bytes);
        uint64_t lfs = masks.lf & valid;
        const uint64_t careful = masks.careful & valid;
        if (careful == 0) {
            // Its bytes are ASCII: any place asked for from the block before
            // is a fault, and the open line's.
            if (utf8_.asks_on() && utf8_.of_block({}, masks.lf) != 0 && !state_.nul)
                state_.flags |= kLineNotUtf8;
            for (; lfs != 0; lfs &= lfs - 1) {
                if (!end_line_at(at + lowest_bit(lfs))) return false;
            }
            return true;
        }
        DetailMasks detail = Masks::detail(bytes);
        uint64_t in_text = valid;
        // The faults that belong to the text: a character cut short by the
        // end of the text has its fault in the padding after it, by a
        // Ctrl-Z at the Ctrl-Z.
        uint64_t faults_in_text = ~uint64_t{0};
        if (const uint64_t ctrl_z = detail.ctrl_z & valid; ctrl_z != 0 && pc_text_) {
            in_text = bits_below(lowest_bit(ctrl_z));
            faults_in_text = bits_below(lowest_bit(ctrl_z) + 1);
        }
        uint64_t faults = 0;
        if (detail.high != 0) {
            faults = utf8_.of_block(Masks::utf8(bytes), masks.lf);
        } else if (utf8_.asks_on()) {
            faults = utf8_.of_block({}, masks.lf);
        }
        lfs &= in_text;
        unsigned from = 0;
        for (; lfs != 0; lfs &= lfs - 1) {
            const unsigned lf = lowest_bit(lfs);
            take_segment(at, masks.careful & bits_between(from, lf),
                         faults & bits_between(from, lf + 1), detail);
            if (!end_line_at(at + lf)) return false;
            from = lf + 1;
        }
        take_segment(at, masks.careful & in_text & ~bits_below(from),
                     faults & faults_in_text & ~bits_below(from), detail);
        if (in_text == valid) return true;
        // A Ctrl-Z: the document ends with the line before it.
        const char* ctrl_z = at + lowest_bit(detail.ctrl_z & valid);
        if (std::find_if(line_start_, ctrl_z, [](char ch) { return ch != '\r'; }) != ctrl_z &&
            !end_line(ctrl_z, ctrl_z)) {
            return false;
        }
        stop_at(ctrl_z, ScanStop::text_end);
        return false;
    }

    // The careful bytes and the UTF-8 faults of the current line in one block.
    [[gnu::always_inline]] inline void take_segment(const char* at, uint64_t careful,
                                                    uint64_t utf8_faults,
                                                    const DetailMasks& detail) {
        if ((careful | utf8_faults) == 0) return;
        state_.careful = true;
        if (state_.nul) return;
        uint64_t segment = careful;
        if (const uint64_t nul = detail.nul & segment; nul != 0 && pc_text_) {
            state_.nul = at + lowest_bit(nul);
            segment &= bits_below(lowest_bit(nul));
            // (A character cut short by the NUL has its fault there.)
            utf8_faults &= bits_below(lowest_bit(nul) + 1);
        }
        if (utf8_faults) state_.flags |= kLineNotUtf8;
        if (detail.escape & segment) state_.flags |= kLineHasEscape;
        if (detail.tab & segment) state_.flags |= kLineHasTab;
        if (detail.high & segment) state_.flags |= kLineHasHighByte;
        if (segment & ~(detail.tab | detail.escape | detail.high | detail.cr))
            state_.flags |= kLineHasControl;
        if (const uint64_t cr = detail.cr & segment; cr != 0 && !state_.first_cr)
            state_.first_cr = at + lowest_bit(cr);
    }

    [[gnu::always_inline]] inline bool end_line_at(const char* lf) {
        if (!end_line(lf, lf + 1)) return false;
        line_start_ = lf + 1;
        state_ = LineState{};
        return true;
    }

    // Ends the current line at `end` (its LF, or the end of the text); its
    // bytes run to bytes_end.
    [[gnu::always_inline]] inline bool end_line(const char* end, const char* bytes_end) {
        const char* start = line_start_;
        const auto raw = static_cast<uint64_t>(end - start);
        uint64_t length = raw;
        const char* text_end = end;
        bool topic = false;
        bool copy = false;
        if (!state_.careful || !pc_text_) {
            // Only a CR right before the LF, and blanks, can end such a
            // line; read for every byte, any other CR is the text's.
            if (length > 0 && start[length - 1] == '\r') --length;
            if (!pc_text_) text_end = start + length;
            while (length > 0 && start[length - 1] == ' ')
                --length;
            topic = raw > 0 && start[0] == '^';
            if (state_.first_cr && state_.first_cr < start + length)
                state_.flags |= kLineHasControl;
        } else {
            if (state_.nul) text_end = state_.nul;
            const char* trimmed = text_end;
            while (trimmed > start && (trimmed[-1] == ' ' || trimmed[-1] == '\r'))
                --trimmed;
            length = static_cast<uint64_t>(trimmed - start);
            const char* first = std::find_if(start, text_end, [](char ch) { return ch != '\r'; });
            topic = first < text_end && *first == '^';
            copy = state_.first_cr && state_.first_cr < trimmed;
        }
        // (Its CRs go with the copy, but the record holds its length before;
        // and the store counts a line's bytes, CRs and all, in 32 bits.)
        if ((raw > longest_ && raw - count_cr(start, end) > longest_) || raw > UINT32_MAX) {
            notes_.push_back({ScanNote::Kind::too_long, result_.records, start, end});
            return stop_at(start, ScanStop::too_long);
        }
        if (topic && pc_text_) {
            count_encoding(start, text_end);
            if (topics_noted_ < kIndexSlots) {
                notes_.push_back({ScanNote::Kind::topic, result_.records, start, text_end});
                ++topics_noted_;
            }
            return true;
        }
        if (result_.records == room_) return stop_at(start, ScanStop::no_room);
        if (topic && topics_noted_ < kIndexSlots) {
            notes_.push_back({ScanNote::Kind::topic, result_.records, start, text_end});
            ++topics_noted_;
        }
        count_encoding(start, text_end);
        uint32_t flags = (state_.flags & ~kLineNotUtf8) | (state_.nul ? kLineTextEndsAtNul : 0);
        if (copy) {
            flags |= kLineHasInnerCr;
            ++result_.inner_cr_lines;
        }
        out_[result_.records++] = LineRec{start, static_cast<uint32_t>(length), flags,
                                          static_cast<uint32_t>(bytes_end - start)};
        return true;
    }

    [[gnu::always_inline]] inline void count_encoding(const char* text, const char* text_end) {
        if (!(state_.flags & kLineHasHighByte)) return;
        if (!(state_.flags & kLineNotUtf8)) {
            ++result_.utf8_lines;
            return;
        }
        ++result_.other_lines;
        for (const char* at = text; at < text_end; ++at) {
            const auto byte = static_cast<uint8_t>(*at);
            result_.other_high_bytes += byte >= 0x80;
            result_.other_drawing_bytes += byte >= 0xB0 && byte <= 0xDF;
        }
    }

    bool stop_at(const char* stop, ScanStop why) {
        result_.stop = stop;
        result_.why = why;
        return false;
    }

    const char* line_start_;
    LineState state_;
    Utf8Faults utf8_;
    bool pc_text_;
    uint64_t longest_;
    LineRec* out_;
    uint64_t room_;
    std::vector<ScanNote>& notes_;
    int topics_noted_ = 0;
    ScanResult result_;
};

template <typename Masks>
[[gnu::always_inline]] inline uint64_t count_with(const char* begin, const char* end,
                                                  TextMode mode) {
    uint64_t count = 0;
    uint64_t line_starts = 1;  // the range starts at a line's start
    const bool carets_take_no_record = mode == TextMode::pc;
    const auto count_block = [&](const char* bytes, uint64_t valid) {
        const uint64_t lf = Masks::equal(bytes, '\n') & valid;
        const uint64_t starts = (lf << 1) | line_starts;
        line_starts = lf >> 63;
        count += Masks::popcount(lf);
        if (carets_take_no_record)
            count -= Masks::popcount(starts & valid & Masks::equal(bytes, '^'));
    };
    const char* at = begin;
    for (; static_cast<size_t>(end - at) >= kBlockBytes; at += kBlockBytes)
        count_block(at, ~uint64_t{0});
    if (at < end) {
        char padded[kBlockBytes];
        std::memset(padded, kPlainByte, sizeof padded);
        std::memcpy(padded, at, static_cast<size_t>(end - at));
        count_block(padded, bits_below(static_cast<unsigned>(end - at)));
    }
    // A last line without LF: a record unless it is a topic of the PC's
    // mode, which the caret count has taken away already.
    if (end > begin && end[-1] != '\n') ++count;
    return count;
}

template <typename Masks>
[[gnu::always_inline]] inline const char* line_end_with(const char* begin, const char* end,
                                                        uint64_t& carriage_returns) {
    // The stop in the block, or null; its CRs before the stop counted.
    const auto stop_in_block = [&](const char* bytes, const char* at,
                                   uint64_t valid) -> const char* {
        const uint64_t stops = (Masks::equal(bytes, '\n') | Masks::equal(bytes, kCtrlZ)) & valid;
        const uint64_t before = stops ? bits_below(lowest_bit(stops)) : valid;
        carriage_returns += Masks::popcount(Masks::equal(bytes, '\r') & before);
        return stops ? at + lowest_bit(stops) : nullptr;
    };
    const char* at = begin;
    for (; static_cast<size_t>(end - at) >= kBlockBytes; at += kBlockBytes) {
        if (const char* stop = stop_in_block(at, at, ~uint64_t{0})) return stop;
    }
    if (at < end) {
        char padded[kBlockBytes];
        std::memset(padded, kPlainByte, sizeof padded);
        std::memcpy(padded, at, static_cast<size_t>(end - at));
        if (const char* stop =
                stop_in_block(padded, at, bits_below(static_cast<unsigned>(end - at))))
            return stop;
    }
    return end;
}

#if defined(__x86_64__)

__attribute__((target("avx2,popcnt"))) const char* line_end_avx2(const char* begin, const char* end,
                                                                 uint64_t& carriage_returns) {
    return line_end_with<Avx2Masks>(begin, end, carriage_returns);
}

__attribute__((target("avx2,popcnt"))) ScanResult scan_avx2(const char* begin, const char* end,
                                                            bool at_text_end,
                                                            const ScanRules& rules, LineRec* out,
                                                            uint64_t room,
                                                            std::vector<ScanNote>& notes) {
    return TextScan<Avx2Masks>(begin, rules, out, room, notes).run(begin, end, at_text_end);
}

__attribute__((target("avx2,popcnt"))) uint64_t count_avx2(const char* begin, const char* end,
                                                           TextMode mode) {
    return count_with<Avx2Masks>(begin, end, mode);
}

#endif

}  // namespace

ScanResult scan_text(const char* begin, const char* end, bool at_text_end, const ScanRules& rules,
                     LineRec* out, uint64_t room, std::vector<ScanNote>& notes) {
#if defined(__x86_64__)
    if (has_avx2()) return scan_avx2(begin, end, at_text_end, rules, out, room, notes);
    return TextScan<Sse2Masks>(begin, rules, out, room, notes).run(begin, end, at_text_end);
#else
    return TextScan<ByteMasks>(begin, rules, out, room, notes).run(begin, end, at_text_end);
#endif
}

uint64_t count_records(const char* begin, const char* end, TextMode mode) {
#if defined(__x86_64__)
    if (has_avx2()) return count_avx2(begin, end, mode);
    return count_with<Sse2Masks>(begin, end, mode);
#else
    return count_with<ByteMasks>(begin, end, mode);
#endif
}

const char* find_line_end(const char* begin, const char* end, uint64_t& carriage_returns) {
#if defined(__x86_64__)
    if (has_avx2()) return line_end_avx2(begin, end, carriage_returns);
    return line_end_with<Sse2Masks>(begin, end, carriage_returns);
#else
    return line_end_with<ByteMasks>(begin, end, carriage_returns);
#endif
}

uint32_t copy_without_cr(const char* text, uint32_t length, char* to) {
    char* out = to;
    for (const char* at = text; at < text + length; ++at) {
        if (*at != '\r') *out++ = *at;
    }
    return static_cast<uint32_t>(out - to);
}
