// A fresh temporary directory for one test, removed with all it holds when
// the test ends.
#pragma once

#include <string>

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    // path()/name; name may hold subdirectories.
    std::string file(const std::string& name) const;
    // Writes content to path()/name, creating the directories on the way,
    // and returns the full path.
    std::string write(const std::string& name, const std::string& content) const;
    std::string make_dir(const std::string& name) const;
    // The whole content of a file, empty when there is none.
    static std::string read(const std::string& full_path);

  private:
    std::string path_;
};
