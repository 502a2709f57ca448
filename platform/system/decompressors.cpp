// The decompressors, one small class a library: zlib for gzip, liblzma for
// xz, libzstd for zstd, libbz2 for bzip2. Each takes a file of several
// streams one after another (as `cat a.gz b.gz` makes), as their own tools
// do, and ignores what follows the last gzip member (the zeros some tools
// pad with). Each call decompresses until its input is used up and the
// decoder has nothing more to give.
#include "platform/system/decompressors.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kOutputBytes = 256 * 1024;
constexpr char kGzipMagic[] = "\x1F\x8B";
constexpr char kAnyLevel = '#';      // bzip2's block size, a digit 1 to 9
constexpr char kAnySkippable = '?';  // a zstd skippable frame's kind: 50h to 5Fh

struct Magic {
    Compression format;
    std::string_view bytes;
};

constexpr Magic kMagics[] = {
    {Compression::gzip, kGzipMagic},
    {Compression::xz,
     {"\xFD"
      "7zXZ\0",
      6}},
    {Compression::zstd, "\x28\xB5\x2F\xFD"},
    // A skippable frame first, as pzstd writes its files.
    {Compression::zstd, "?\x2A\x4D\x18"},
    // The stream's header and its first block's magic (the digits of pi),
    // or the end-of-stream magic of an empty stream: a text that only
    // starts with "BZh9" is no bzip2 data.
    {Compression::bzip2, "BZh#1AY&SY"},
    {Compression::bzip2, "BZh#\x17\x72\x45\x38\x50\x90"},
};

// Whether first[0, size) agrees with the magic as far as both go.
bool starts_as(const Magic& magic, const unsigned char* first, size_t size) {
    for (size_t at = 0; at < std::min(size, magic.bytes.size()); ++at) {
        const char expected = magic.bytes[at];
        const bool same = expected == kAnyLevel ? first[at] >= '1' && first[at] <= '9'
                          : expected == kAnySkippable
                              ? (first[at] & 0xF0) == 0x50
                              : first[at] == static_cast<unsigned char>(expected);
        if (!same) return false;
    }
    return true;
}

bool starts_with(const unsigned char* first, size_t size, const char* magic, size_t magic_size) {
    return size >= magic_size && std::memcmp(first, magic, magic_size) == 0;
}

class LibraryDecompressor : public Decompressor {
  protected:
    bool fail(const char* why) {
        error_ = why;
        return false;
    }
    std::vector<char> output_ = std::vector<char>(kOutputBytes);
};

class GzipDecompressor : public LibraryDecompressor {
  public:
    GzipDecompressor() { started_ = inflateInit2(&stream_, 15 + 16) == Z_OK; }
    ~GzipDecompressor() override {
        if (started_) inflateEnd(&stream_);
    }
    bool feed(const char* bytes, size_t count, const Output& out) override {
        if (!started_) return fail("the gzip decoder did not start");
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        stream_.avail_in = static_cast<uInt>(count);
        if (at_member_end_ && count > 0) past_last_member_ = !is_member_start();
        while (!past_last_member_ && (stream_.avail_in > 0 || stream_.avail_out == 0)) {
            stream_.next_out = reinterpret_cast<Bytef*>(output_.data());
            stream_.avail_out = static_cast<uInt>(output_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            if (!out(output_.data(), output_.size() - stream_.avail_out)) return false;
            at_member_end_ = result == Z_STREAM_END;
            if (at_member_end_) {
                // Another member, or the padding after the last.
                past_last_member_ = stream_.avail_in > 0 && !is_member_start();
                inflateReset(&stream_);
            } else if (result == Z_BUF_ERROR) {
                break;
            } else if (result != Z_OK) {
                return fail(stream_.msg ? stream_.msg : "damaged gzip data");
            }
        }
        return true;
    }
    bool finish(const Output&) override { return at_member_end_ || past_last_member_; }

  private:
    bool is_member_start() const {
        return starts_with(stream_.next_in, stream_.avail_in, kGzipMagic, 2);
    }
    z_stream stream_{};
    bool started_ = false;
    bool at_member_end_ = false;
    bool past_last_member_ = false;
};

class XzDecompressor : public LibraryDecompressor {
  public:
    XzDecompressor() {
        started_ = lzma_stream_decoder(&stream_, UINT64_MAX, LZMA_CONCATENATED) == LZMA_OK;
    }
    ~XzDecompressor() override { lzma_end(&stream_); }
    bool feed(const char* bytes, size_t count, const Output& out) override {
        stream_.next_in = reinterpret_cast<const uint8_t*>(bytes);
        stream_.avail_in = count;
        return run(LZMA_RUN, out);
    }
    // Told the end, the decoder checks that the last stream is whole.
    bool finish(const Output& out) override { return run(LZMA_FINISH, out) && at_end_; }

  private:
    bool run(lzma_action action, const Output& out) {
        if (!started_) return fail("the xz decoder did not start");
        do {
            stream_.next_out = reinterpret_cast<uint8_t*>(output_.data());
            stream_.avail_out = output_.size();
            const lzma_ret result = lzma_code(&stream_, action);
            if (!out(output_.data(), output_.size() - stream_.avail_out)) return false;
            at_end_ = result == LZMA_STREAM_END;
            if (at_end_ || result == LZMA_BUF_ERROR) return true;
            if (result != LZMA_OK) return fail("damaged xz data");
        } while (stream_.avail_in > 0 || stream_.avail_out == 0 || action == LZMA_FINISH);
        return true;
    }
    lzma_stream stream_ = LZMA_STREAM_INIT;
    bool started_ = false;
    bool at_end_ = false;
};

class ZstdDecompressor : public LibraryDecompressor {
  public:
    ZstdDecompressor() : stream_(ZSTD_createDStream()) {}
    ~ZstdDecompressor() override { ZSTD_freeDStream(stream_); }
    bool feed(const char* bytes, size_t count, const Output& out) override {
        if (!stream_) return fail("the zstd decoder did not start");
        ZSTD_inBuffer input{bytes, count, 0};
        bool output_full = false;
        while (input.pos < input.size || output_full) {
            ZSTD_outBuffer output{output_.data(), output_.size(), 0};
            const size_t result = ZSTD_decompressStream(stream_, &output, &input);
            if (ZSTD_isError(result)) return fail(ZSTD_getErrorName(result));
            if (!out(output_.data(), output.pos)) return false;
            output_full = output.pos == output.size;
            // 0: a frame has just ended (another may follow).
            at_end_ = result == 0;
        }
        return true;
    }
    bool finish(const Output&) override { return at_end_; }

  private:
    ZSTD_DStream* stream_;
    bool at_end_ = false;
};

class Bzip2Decompressor : public LibraryDecompressor {
  public:
    Bzip2Decompressor() { start(); }
    ~Bzip2Decompressor() override {
        if (started_) BZ2_bzDecompressEnd(&stream_);
    }
    bool feed(const char* bytes, size_t count, const Output& out) override {
        stream_.next_in = const_cast<char*>(bytes);
        stream_.avail_in = static_cast<unsigned>(count);
        while (stream_.avail_in > 0 || stream_.avail_out == 0) {
            if (!started_) return fail("the bzip2 decoder did not start");
            stream_.next_out = output_.data();
            stream_.avail_out = static_cast<unsigned>(output_.size());
            const int result = BZ2_bzDecompress(&stream_);
            if (!out(output_.data(), output_.size() - stream_.avail_out)) return false;
            at_end_ = result == BZ_STREAM_END;
            if (at_end_) {
                // Another stream may follow: start afresh on the rest.
                char* rest = stream_.next_in;
                const unsigned left = stream_.avail_in;
                BZ2_bzDecompressEnd(&stream_);
                start();
                stream_.next_in = rest;
                stream_.avail_in = left;
            } else if (result != BZ_OK) {
                return fail("damaged bzip2 data");
            }
        }
        return true;
    }
    bool finish(const Output&) override { return at_end_; }

  private:
    void start() {
        stream_ = bz_stream{};
        stream_.avail_out = 1;
        started_ = BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK;
    }
    bz_stream stream_{};
    bool started_ = false;
    bool at_end_ = false;
};

}  // namespace

Compression compression_of(const unsigned char* first, size_t size) {
    for (const Magic& magic : kMagics) {
        if (size >= magic.bytes.size() && starts_as(magic, first, size)) return magic.format;
    }
    return Compression::none;
}

bool compression_undecided(const unsigned char* first, size_t size) {
    return std::any_of(std::begin(kMagics), std::end(kMagics), [&](const Magic& magic) {
        return size < magic.bytes.size() && starts_as(magic, first, size);
    });
}

std::unique_ptr<Decompressor> make_decompressor(Compression compression) {
    switch (compression) {
        case Compression::gzip:
            return std::make_unique<GzipDecompressor>();
        case Compression::xz:
            return std::make_unique<XzDecompressor>();
        case Compression::zstd:
            return std::make_unique<ZstdDecompressor>();
        case Compression::bzip2:
            return std::make_unique<Bzip2Decompressor>();
        case Compression::none:
            break;
    }
    return nullptr;
}
