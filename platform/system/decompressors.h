// The compressed formats a document may come in, told by their first
// bytes, and a decompressor for each: bytes fed in pieces, the text given
// out in pieces. Internal to the platform (read_ahead.cpp).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

enum class Compression { none, gzip, xz, zstd, bzip2 };

// The longest start that tells a format.
constexpr size_t kCompressionMagicBytes = 10;

// The format whose magic bytes first[0, size) start with.
Compression compression_of(const unsigned char* first, size_t size);
// Whether more bytes could still make first[0, size) the start of a
// format: they agree with the first bytes of a magic that is longer.
bool compression_undecided(const unsigned char* first, size_t size);

class Decompressor {
  public:
    // Takes a piece of the text; false: no more is wanted (the reading
    // stops), and the decompressor gives out nothing more.
    using Output = std::function<bool(const char* bytes, size_t count)>;
    virtual ~Decompressor() = default;
    // Decompresses the next piece of the file, giving out what it makes.
    // False when the data is damaged (error() says how) or out wanted no
    // more (error() is then empty).
    virtual bool feed(const char* bytes, size_t count, const Output& out) = 0;
    // The file has ended: gives out what is left. False when the data did
    // not end with a whole compressed stream.
    virtual bool finish(const Output& out) = 0;
    const std::string& error() const { return error_; }

  protected:
    std::string error_;
};

std::unique_ptr<Decompressor> make_decompressor(Compression compression);
