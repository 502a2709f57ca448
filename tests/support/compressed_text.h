// Text compressed as the tools write it, for the tests of compressed
// documents: gzip, xz, zstd (with its checksum) and bzip2, each one whole
// stream.
#pragma once

#include <string>

std::string gzip_of(const std::string& text);
std::string xz_of(const std::string& text);
std::string zstd_of(const std::string& text);
std::string bzip2_of(const std::string& text);
