// The document's lines, compactly: where each starts in the document's text
// (a mapped file, or the bytes a stream was read into), and its flags.
//
// Lines go in groups of 64 (line_groups.h): a head of 16 bytes and a step a
// line, so that lines of fewer than 256 bytes cost a byte and a quarter
// each, or a byte and three quarters with flags. Every group but the last
// is full, so line n is line n % 64 of group n / 64; the last, not yet
// full, is kept open as plain starts and flags, and sealed once the line
// after it comes. Lines scanned beside the table come with their groups
// made (scanned_lines.h), which it takes as they are where they fall on its
// own groups.
//
// A line's text and length are not kept: its bytes run from its start to
// the next line's, and its text is them without the line end and the
// trailing blanks. The rare line whose text is not what its bytes give by
// the rules (a line whose text stops at a NUL, or that a caret line
// follows, in the PC's text mode, and a line with a CR inside, whose text
// is a copy without it) is an odd line: its length, and the copy, kept
// beside the groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "viewer/document/far_buffer.h"
#include "viewer/document/line_groups.h"
#include "viewer/document/scanned_lines.h"

// A line's text and flags, as the table tells them.
struct LineFacts {
    const char* text;
    uint32_t length;
    uint32_t flags;
};

class LineTable {
  public:
    // The most far-heap bytes a line may cost the table: its step at the
    // widest, its flags, its share of a head, and its length kept odd.
    static constexpr uint64_t kMostBytesALine = 8 + 1 + 1 + 24;

    LineTable() = default;
    LineTable(const LineTable&) = delete;
    LineTable& operator=(const LineTable&) = delete;

    // The text the lines' starts count from (it may move, as a stream's
    // bytes go to a file; the starts stay).
    void set_text(const char* text) { text_ = text; }

    // Takes in lines [first, end) of `lines` after the last line. False
    // when the far heap has no room for all of them; those that fit are in.
    bool append(const ScannedLines& lines, size_t first, size_t end);
    // The line's text is now `copy`, `length` bytes; false when the far
    // heap has no room to say so.
    bool set_copy(uint64_t line, const char* copy, uint32_t length);
    // The last line is no longer in the table.
    void pop_last();
    // The text is `size` bytes now: every line in the table now whose text
    // lay in it beyond that is cut there (copies keep their text).
    void cut_at(uint64_t size);
    // Memory for `more` lines after these, as much as these take a line
    // (at most most_bytes a buffer), made ready ahead of them: the spans
    // they will be written to, for other threads to fault in meanwhile.
    std::vector<std::span<char>> open_room_ahead(uint64_t more, uint64_t most_bytes);
    // What was faulted in ahead and is not used goes back.
    void drop_room_ahead();
    // Every line gone, every byte given back.
    void release();

    uint64_t size() const { return lines_; }
    LineFacts facts(uint64_t line) const;
    // Where the line starts in the text.
    uint64_t start(uint64_t line) const;

    // Lines one after another in either direction, for the scans that
    // read many: each group's lines are told at once, as they come, so
    // that their bytes are fetched side by side. Steps stay on the table's
    // lines.
    class Walk {
      public:
        Walk(const LineTable& table, uint64_t line);
        uint64_t line() const { return line_; }
        const LineFacts& facts() const { return group_[line_ & (kGroupLines - 1)]; }
        void next() {
            if ((++line_ & (kGroupLines - 1)) == 0 && line_ < table_->lines_) tell_group();
        }
        void prev() {
            if ((line_-- & (kGroupLines - 1)) == 0) tell_group();
        }

      private:
        void tell_group();

        const LineTable* table_;
        uint64_t line_;
        LineFacts group_[kGroupLines];
    };

  private:
    struct OpenGroup {
        uint64_t starts[kGroupLines];
        uint8_t flags[kGroupLines];  // and end bytes, as ScannedLines has them
    };
    struct OddLine {
        uint64_t line;
        const char* copy;  // null: the text is where the line starts
        uint32_t length;
    };
    static_assert(sizeof(OddLine) + 10 <= kMostBytesALine);
    struct Cut {
        uint64_t lines;  // the lines it cut: those before this
        uint64_t size;
    };

    uint64_t sealed_groups() const { return heads_.size() / sizeof(GroupHead); }
    const GroupHead& head(uint64_t group) const {
        return reinterpret_cast<const GroupHead*>(heads_.data())[group];
    }
    GroupLines group_lines(uint64_t line) const {
        return GroupLines(head(line >> kGroupShift), pool_.data());
    }
    OpenGroup& open() const { return *reinterpret_cast<OpenGroup*>(open_.data()); }
    uint64_t open_count() const { return lines_ - (sealed_groups() << kGroupShift); }
    bool is_open(uint64_t line) const { return (line >> kGroupShift) == sealed_groups(); }
    uint64_t step(uint64_t line) const;
    uint32_t flags_of(uint64_t line) const;
    bool may_be_odd(uint64_t line) const;
    const OddLine* odd_line(uint64_t line) const;
    LineFacts facts_at(uint64_t line, uint64_t start) const;
    uint32_t cut_length(uint64_t line, uint64_t start, uint64_t length) const;

    bool append_line(const ScannedLines& lines, size_t line);
    bool append_groups(const ScannedLines& lines, size_t line, size_t groups);
    bool open_group_ready();
    bool seal_open_group(uint64_t next_start);
    void open_last_group();
    bool add_odd(const OddLine& odd);
    bool settle_last_line(uint64_t next_start);

    const char* text_ = nullptr;
    TextMode mode_ = TextMode::pc;
    uint64_t lines_ = 0;
    uint64_t end_ = 0;  // where the last line's bytes end
    // Address space for 2^40 lines (a quarter of a byte and a byte a line),
    // so that a document of billions of lines grows its buffers in place.
    FarBuffer heads_{size_t{1} << 38};
    FarBuffer pool_{size_t{1} << 40};
    // One OpenGroup, once the table has a line; in a reservation of one
    // chunk, which is not made a huge page.
    FarBuffer open_{size_t{1} << 21};
    FarBuffer odd_;  // OddLine, in line order
    bool open_has_odd_ = false;
    std::vector<Cut> cuts_;
};
