/*
 * Keeps where each line of a text starts and works out a line's text, length and flags from that
 * when asked. Lines come in through append, which first settles where the previous last line ends,
 * then takes ready-made groups whole or lines singly. Single lines gather in the open group, which
 * is packed into heads_ and pool_ when full and followed; the number of sealed heads decides which
 * of the two forms a line is read from. Lengths the bytes cannot give lie sorted in odd_, and
 * cuts_ shorten what is read without touching the groups.
 */
#include "viewer/document/line_table.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Zero means the count of end bytes is not told, and the length must then be derived from the
// text.
unsigned end_bytes_of(uint8_t scanned_flags) {
    return scanned_flags >> kEndBytesShift;
}

// A binary search, so the scan's odd lines must be in line order.
auto first_odd_from(const ScannedLines& lines, uint64_t line) {
    return std::lower_bound(lines.odd.begin(), lines.odd.end(), line,
                            [](const OddLength& odd, uint64_t at) { return odd.line < at; });
}

}  // namespace

bool LineTable::append(const ScannedLines& lines, size_t first, size_t end) {
    assert(first <= end && end <= lines.size());
    if (first == end) return true;
    // Lengths of all lines are derived by this one mode, so later batches do not change it.
    if (lines_ == 0) mode_ = lines.mode;
    // Must come before the new lines go in, while end_ and the last line are still the old ones.
    if (!settle_last_line(lines.offset + lines.starts[first])) return false;
    const uint64_t grouped_end = lines.grouped_from + lines.group_heads.size() * kGroupLines;
    for (size_t line = first; line < end;) {
        // Whole groups made beside, where they fall on the table's own.
        const bool on_group = line >= lines.grouped_from && line < grouped_end &&
                              (line - lines.grouped_from) % kGroupLines == 0 &&
                              lines_ % kGroupLines == 0;
        const size_t groups = on_group ? std::min(end - line, grouped_end - line) / kGroupLines : 0;
        if (groups > 0) {
            if (!append_groups(lines, line, groups)) return false;
            line += groups * kGroupLines;
        } else {
            if (!append_line(lines, line)) return false;
            ++line;
        }
    }
    return true;
}

bool LineTable::set_copy(uint64_t line, const char* copy, uint32_t length) {
    auto* odd = reinterpret_cast<OddLine*>(odd_.data());
    const uint64_t count = odd_.size() / sizeof(OddLine);
    OddLine* found = std::lower_bound(
        odd, odd + count, line, [](const OddLine& odd, uint64_t at) { return odd.line < at; });
    // A line already odd for its length gets the copy in its own entry, so that the search never
    // has two entries to choose from.
    if (found != odd + count && found->line == line) {
        found->copy = copy;
        found->length = length;
        return true;
    }
    return add_odd({line, copy, length});
}

void LineTable::pop_last() {
    if (lines_ == 0) return;
    // All lines are sealed, so the last group is unpacked to have a start to step back to.
    if (open_count() == 0) open_last_group();
    end_ = open().starts[open_count() - 1];
    --lines_;
    uint64_t odd_count = odd_.size() / sizeof(OddLine);
    const auto* odd = reinterpret_cast<const OddLine*>(odd_.data());
    // Entries of the popped line must go, or the next line stored in its place would take over its
    // length or copy.
    while (odd_count > 0 && odd[odd_count - 1].line >= lines_)
        --odd_count;
    odd_.resize(odd_count * sizeof(OddLine));
    open_has_odd_ = odd_count > 0 && is_open(odd[odd_count - 1].line);
    // A line appended later at the popped place is not one the cut was made for.
    for (Cut& cut : cuts_)
        cut.lines = std::min(cut.lines, lines_);
}

void LineTable::cut_at(uint64_t size) {
    cuts_.push_back({lines_, size});
}

std::vector<std::span<char>> LineTable::open_room_ahead(uint64_t more, uint64_t most_bytes) {
    std::vector<std::span<char>> spans;
    if (lines_ == 0) return spans;
    for (FarBuffer* buffer : {&heads_, &pool_}) {
        // Room is guessed from the cost so far: 160 bytes of heads for 640 lines make 0.25 a line,
        // so 6400 more lines ask for 1600 bytes.
        const double a_line = static_cast<double>(buffer->size()) / static_cast<double>(lines_);
        const auto wanted = static_cast<uint64_t>(a_line * static_cast<double>(more));
        const size_t held = buffer->size();
        const size_t ready = buffer->open_ahead(held + std::min(wanted, most_bytes));
        if (ready > held) spans.emplace_back(buffer->data() + held, ready - held);
    }
    return spans;
}

void LineTable::drop_room_ahead() {
    heads_.drop_unheld();
    pool_.drop_unheld();
}

// text_ and mode_ stay; the next append to the empty table sets the mode anew.
void LineTable::release() {
    heads_.release();
    pool_.release();
    open_.release();
    odd_.release();
    cuts_.clear();
    lines_ = 0;
    end_ = 0;
    open_has_odd_ = false;
}

uint64_t LineTable::start(uint64_t line) const {
    assert(line < lines_);
    const uint64_t index = line & (kGroupLines - 1);
    return is_open(line) ? open().starts[index] : group_lines(line).start(index);
}

LineFacts LineTable::facts(uint64_t line) const {
    return facts_at(line, start(line));
}

uint64_t LineTable::step(uint64_t line) const {
    const uint64_t index = line & (kGroupLines - 1);
    if (!is_open(line)) return group_lines(line).step(index);
    // The last line has no next start yet, so its bytes run to end_.
    const uint64_t next = index + 1 < open_count() ? open().starts[index + 1] : end_;
    return next - open().starts[index];
}

uint32_t LineTable::flags_of(uint64_t line) const {
    const uint64_t index = line & (kGroupLines - 1);
    return is_open(line) ? open().flags[index] & kStoredFlags : group_lines(line).flags(index);
}

// A flag for the whole group, which spares lines of groups without odd ones the binary search.
bool LineTable::may_be_odd(uint64_t line) const {
    return is_open(line) ? open_has_odd_ : head(line >> kGroupShift).has_odd;
}

const LineTable::OddLine* LineTable::odd_line(uint64_t line) const {
    const auto* odd = reinterpret_cast<const OddLine*>(odd_.data());
    const auto* odd_end = odd + odd_.size() / sizeof(OddLine);
    const OddLine* found = std::lower_bound(
        odd, odd_end, line, [](const OddLine& odd, uint64_t at) { return odd.line < at; });
    return found != odd_end && found->line == line ? found : nullptr;
}

LineFacts LineTable::facts_at(uint64_t line, uint64_t start) const {
    const uint32_t flags = flags_of(line);
    const OddLine* odd = may_be_odd(line) ? odd_line(line) : nullptr;
    // A copy lies outside the text, so no cut applies to it.
    if (odd && odd->copy) return {odd->copy, odd->length, flags};
    uint64_t length = 0;
    if (odd) {
        length = odd->length;
    } else if (is_open(line)) {
        const unsigned end_bytes = end_bytes_of(open().flags[line & (kGroupLines - 1)]);
        length =
            end_bytes ? step(line) - end_bytes : derived_length(text_ + start, step(line), mode_);
    } else {
        length = group_lines(line).length(text_, start, step(line), mode_);
    }
    return {text_ + start, cut_length(line, start, length), flags};
}

uint32_t LineTable::cut_length(uint64_t line, uint64_t start, uint64_t length) const {
    for (const Cut& cut : cuts_) {
        // With a cut at 100, a line at 90 of length 20 keeps 10 bytes and one at 120 keeps none.
        // Every cut that covers the line is applied, so the shortest result holds.
        if (line < cut.lines) length = start >= cut.size ? 0 : std::min(length, cut.size - start);
    }
    return static_cast<uint32_t>(length);
}

bool LineTable::append_line(const ScannedLines& lines, size_t line) {
    const uint64_t start = lines.offset + lines.starts[line];
    if (!open_group_ready()) return false;
    // A full group waits for this line, because its last step ends where this line starts.
    if (open_count() == kGroupLines && !seal_open_group(start)) return false;
    open().starts[open_count()] = start;
    open().flags[open_count()] = lines.flags[line];
    ++lines_;
    end_ = lines.offset + (line + 1 < lines.size() ? lines.starts[line + 1] : lines.end);
    for (auto odd = first_odd_from(lines, line); odd != lines.odd.end() && odd->line == line;
         ++odd) {
        if (!add_odd({lines_ - 1, nullptr, odd->length})) {
            // The line is already counted, so it is taken out again: false must mean that it is
            // not in.
            pop_last();
            return false;
        }
    }
    return true;
}

// The groups' heads and bytes copied in, the open group sealed before them.
bool LineTable::append_groups(const ScannedLines& lines, size_t line, size_t groups) {
    if (!open_group_ready()) return false;
    if (open_count() == kGroupLines && !seal_open_group(lines.offset + lines.starts[line])) {
        return false;
    }
    const size_t first = (line - lines.grouped_from) / kGroupLines;
    // The groups' bytes lie one after another, but for the uniform ones' none.
    uint64_t bytes_from = 0;
    uint64_t bytes = 0;
    for (size_t k = first; k < first + groups; ++k) {
        const GroupHead& head = lines.group_heads[k];
        // Uniform groups own no pool bytes, so the copied range begins at the first group that has
        // some.
        if (bytes == 0 && !head.uniform) bytes_from = head.steps_at;
        bytes += group_bytes(head);
    }
    const auto odd_from = first_odd_from(lines, line);
    const auto odd_to = first_odd_from(lines, line + groups * kGroupLines);
    const size_t pool_before = pool_.size();
    const size_t heads_before = heads_.size();
    const size_t odd_before = odd_.size();
    const auto odd_count = static_cast<size_t>(odd_to - odd_from);
    // All three buffers grow before anything is written, so a failure only has to shrink them
    // back. The heads' has_odd is not set here and must come with them.
    if (!pool_.resize(pool_before + bytes) ||
        !heads_.resize(heads_before + groups * sizeof(GroupHead)) ||
        !odd_.resize(odd_before + odd_count * sizeof(OddLine))) {
        pool_.resize(pool_before);
        heads_.resize(heads_before);
        return false;
    }
    std::memcpy(pool_.data() + pool_before, lines.group_pool.data() + bytes_from, bytes);
    auto* heads = reinterpret_cast<GroupHead*>(heads_.data() + heads_before);
    for (size_t k = 0; k < groups; ++k) {
        heads[k] = lines.group_heads[first + k];
        // Moved from the scan's pool to this one: steps at 500 in a range from 400, copied to
        // 1000, are now at 1100.
        if (!heads[k].uniform) heads[k].steps_at = heads[k].steps_at - bytes_from + pool_before;
    }
    auto* odd = reinterpret_cast<OddLine*>(odd_.data() + odd_before);
    for (auto scanned = odd_from; scanned != odd_to; ++scanned)
        *odd++ = {lines_ + (scanned->line - line), nullptr, scanned->length};
    lines_ += groups * kGroupLines;
    end_ = lines.offset + lines.starts[line + groups * kGroupLines];
    return true;
}

// open() reads the buffer's memory directly, so this must succeed before the first line is stored
// and again after a release.
bool LineTable::open_group_ready() {
    return open_.size() > 0 || open_.resize(sizeof(OpenGroup));
}

// Takes a full open group only. Once its head is added, sealed_groups() counts it and the open
// group is empty without being cleared.
bool LineTable::seal_open_group(uint64_t next_start) {
    char bytes[kMostGroupBytes];
    GroupHead group;
    const size_t size =
        encode_group(open().starts, open().flags, next_start, open_has_odd_, bytes, group);
    const size_t steps_at = pool_.size();
    const size_t heads_before = heads_.size();
    if (!pool_.resize(steps_at + size)) return false;
    if (!heads_.resize(heads_before + sizeof(GroupHead))) {
        pool_.resize(steps_at);
        return false;
    }
    std::memcpy(pool_.data() + steps_at, bytes, size);
    if (!group.uniform) group.steps_at = steps_at;
    std::memcpy(heads_.data() + heads_before, &group, sizeof group);
    open_has_odd_ = false;
    return true;
}

// The last group becomes the open one again, with its starts and flags.
void LineTable::open_last_group() {
    // start() and flags_of() must still see the group as sealed while it is unpacked, so its head
    // is dropped last. Its steps are the last in the pool, so cutting the pool at steps_at removes
    // just them.
    const uint64_t first = (sealed_groups() - 1) << kGroupShift;
    const GroupHead group = head(first >> kGroupShift);
    for (uint64_t i = 0; i < kGroupLines; ++i) {
        open().starts[i] = start(first + i);
        open().flags[i] =
            static_cast<uint8_t>(flags_of(first + i) | (group.end_bytes << kEndBytesShift));
    }
    open_has_odd_ = group.has_odd;
    if (!group.uniform) pool_.resize(group.steps_at);
    heads_.resize((first >> kGroupShift) * sizeof(GroupHead));
}

// Odd lines come in line order, but for a copy made after the lines after it.
bool LineTable::add_odd(const OddLine& odd) {
    const size_t count = odd_.size() / sizeof(OddLine);
    if (!odd_.resize((count + 1) * sizeof(OddLine))) return false;
    // Taken after the resize, since the entries are searched and moved in the grown buffer.
    auto* all = reinterpret_cast<OddLine*>(odd_.data());
    OddLine* place = std::upper_bound(
        all, all + count, odd.line, [](uint64_t at, const OddLine& odd) { return at < odd.line; });
    std::memmove(place + 1, place, static_cast<size_t>(all + count - place) * sizeof(OddLine));
    *place = odd;
    if (is_open(odd.line)) {
        open_has_odd_ = true;
    } else {
        // Without this mark may_be_odd would skip the search, and the new entry would never be
        // found.
        reinterpret_cast<GroupHead*>(heads_.data())[odd.line >> kGroupShift].has_odd = 1;
    }
    return true;
}

// The last line's bytes now end where the next line starts: when what lies
// between (caret lines of the PC's text mode) would change its text, it
// keeps the length it had.
bool LineTable::settle_last_line(uint64_t next_start) {
    if (lines_ == 0 || next_start == end_) return true;
    const uint64_t last = lines_ - 1;
    // A sealed line's bytes are its step, whatever follows.
    if (!is_open(last) || (open_has_odd_ && odd_line(last))) return true;
    const LineFacts before = facts(last);
    const uint64_t start = this->start(last);
    if (derived_length(text_ + start, next_start - start, mode_) == before.length) {
        // Its end bytes, if told, are no longer what it ends with.
        open().flags[last & (kGroupLines - 1)] &= kStoredFlags;
        return true;
    }
    return add_odd({last, nullptr, before.length});
}

LineTable::Walk::Walk(const LineTable& table, uint64_t line) : table_(&table), line_(line) {
    tell_group();
}

// Fills group_ with a snapshot: a copy, cut or line added to the table later shows only when a
// group is told again.
void LineTable::Walk::tell_group() {
    const uint64_t first = line_ & ~(kGroupLines - 1);
    if (table_->is_open(first)) {
        for (uint64_t i = 0; first + i < table_->lines_; ++i)
            group_[i] = table_->facts(first + i);
        return;
    }
    const GroupLines group = table_->group_lines(first);
    uint64_t start = table_->head(first >> kGroupShift).first_start;
    for (uint64_t i = 0; i < kGroupLines; ++i) {
        const uint64_t step = group.step(i);
        const uint64_t length = group.length(table_->text_, start, step, table_->mode_);
        group_[i] = {table_->text_ + start, static_cast<uint32_t>(length), group.flags(i)};
        start += step;
    }
    const GroupHead& head = table_->head(first >> kGroupShift);
    // The first pass knows neither odd lines nor cuts, so such groups are read again by facts_at.
    // Each text pointer still lies in text_ here and gives the start back.
    if (head.has_odd || !table_->cuts_.empty()) {
        for (uint64_t i = 0; i < kGroupLines; ++i) {
            const auto start_of = static_cast<uint64_t>(group_[i].text - table_->text_);
            group_[i] = table_->facts_at(first + i, start_of);
        }
    }
}
