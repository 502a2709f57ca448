// A count over the first bytes of the document, kept as they come.
#include "viewer/document/binary_look.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint64_t kBytesLookedAt = 64 * 1024;
constexpr uint64_t kMostControlsInTen = 1;

struct BinaryLook {
    uint64_t seen = 0;
    uint64_t controls = 0;
    bool nul = false;
};
BinaryLook look;

bool is_text_control(unsigned char byte) {
    switch (byte) {
        case '\t':
        case '\n':
        case '\r':
        case '\f':
        case '\b':
        case 0x1A:  // Ctrl-Z, which ends many a DOS text
        case 0x1B:  // ESC, which starts colours
            return true;
        default:
            return false;
    }
}

}  // namespace

void look_for_binary(const char* bytes, size_t count) {
    const uint64_t taken = std::min<uint64_t>(count, kBytesLookedAt - look.seen);
    for (uint64_t at = 0; at < taken; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        look.nul = look.nul || byte == 0;
        if ((byte < 0x20 || byte == 0x7F) && !is_text_control(byte)) ++look.controls;
    }
    look.seen += taken;
}

bool document_looks_binary() {
    return look.nul || look.controls * 10 > look.seen * kMostControlsInTen;
}

void reset_binary_look() {
    look = BinaryLook{};
}
