// Each format made by its own library in one call over the whole text.
#include "tests/support/compressed_text.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

// Turns a text held in memory into one complete compressed stream for each of four formats. The
// functions share no state and follow the same path: make a buffer large enough for the worst
// case, let the library fill it in one call, then cut it to the length written.
std::string gzip_of(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for only after the
    // initialisation.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string xz_of(const std::string& text) {
    std::string out(lzma_stream_buffer_bound(text.size()), '\0');
    // Serves as the write position in the buffer: it starts at 0 and ends as the number of bytes
    // written.
    size_t size = 0;
    lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr,
                            reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                            reinterpret_cast<uint8_t*>(out.data()), &size, out.size());
    out.resize(size);
    return out;
}

std::string zstd_of(const std::string& text) {
    std::string out(ZSTD_compressBound(text.size()), '\0');
    ZSTD_CCtx* context = ZSTD_createCCtx();
    // Zstandard leaves the checksum out by default, so it has to be switched on before
    // compressing.
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    out.resize(ZSTD_compress2(context, out.data(), out.size(), text.data(), text.size()));
    ZSTD_freeCCtx(context);
    return out;
}

std::string bzip2_of(const std::string& text) {
    // Incompressible input can grow under bzip2, so there is room for one percent and 600 bytes
    // more: 1000 bytes get 1610.
    std::string out(text.size() + text.size() / 100 + 600, '\0');
    // Carries the capacity into the call and the compressed length out of it.
    auto size = static_cast<unsigned>(out.size());
    BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(text.data()),
                             static_cast<unsigned>(text.size()), 9, 0, 0);
    out.resize(size);
    return out;
}
