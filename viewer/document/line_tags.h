// The tagged lines of a document, as runs of lines: a block of any length
// costs what one line does, and a document without tags nothing.
#pragma once

#include <cstdint>
#include <map>

class LineTags {
  public:
    bool is_tagged(uint64_t line) const;
    void set(uint64_t line, bool tagged);
    void clear() { runs_.clear(); }

  private:
    // The run that holds the line, or end.
    std::map<uint64_t, uint64_t>::const_iterator run_of(uint64_t line) const;

    std::map<uint64_t, uint64_t> runs_;  // the first line of a run: the line after its last
};
