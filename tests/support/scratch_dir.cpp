// Temporary directories for tests that need files.
#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Makes a directory of its own under the system's temporary directory and deletes it with its
// contents when the object goes, so paths from it are good only while the object lives. write and
// make_dir return full paths, and read takes such a full path, not a name.
ScratchDir::ScratchDir() {
    std::filesystem::path pattern = std::filesystem::temp_directory_path() / "korvane-test-XXXXXX";
    // mkdtemp writes the unique name over the X characters, so it needs a writable copy, which
    // then holds the real path.
    std::string buffer = pattern.string();
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = buffer;
}

ScratchDir::~ScratchDir() {
    // The overloads that take an error code report failure without throwing, which matters in a
    // destructor.
    std::error_code ignored;
    // Read-only entries must not keep the directory alive.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::file(const std::string& name) const {
    return path_ + "/" + name;
}

std::string ScratchDir::write(const std::string& name, const std::string& content) const {
    std::string full = file(name);
    // Creates the parents first, so that a name such as a/b.txt works.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(full, std::ios::binary) << content;
    return full;
}

std::string ScratchDir::make_dir(const std::string& name) const {
    std::string full = file(name);
    std::filesystem::create_directories(full);
    return full;
}

std::string ScratchDir::read(const std::string& full_path) {
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(full_path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
