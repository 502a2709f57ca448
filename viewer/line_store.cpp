// The document's lines: a doubly linked list of LineRec on the far heap, in
// file order, each record with its own heap copy of its text. Beside the
// list, a table of record pointers indexed by line number gives any line in
// constant time: a fixed directory of chunks, each chunk 2^14 pointers taken
// from the far heap when its first line is stored. The chunks in use are
// exactly those that the numbers of the first and the last line span.
//
// The loader is the program's hot path: one pass over the file through a
// large stream buffer, each line read once into one line buffer, and two
// heap blocks per stored line, sized to fit.
#include "viewer/line_store.h"

#include <cassert>
#include <cstring>

#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/format.h"
#include "viewer/letter_case.h"
#include "viewer/palette.h"
#include "viewer/topic_table.h"
#include "viewer/view_state.h"

LineRec* first_line;
LineRec* last_line;
LineRec* cur_line;
uint32_t line_counter;
uint32_t line_total;

namespace {

constexpr size_t kStreamBufferBytes = 32000;
// Room for one character past the longest line, so that a read of that many
// characters without a LF tells an over-long line.
constexpr int kLineBufferBytes = kMaxLineLength + 2;
// Written into the buffer's last byte before each read: only a read that
// fills the buffer puts its terminator there.
constexpr char kUnfilledMark = 'x';

char stream_buffer[kStreamBufferBytes];
char line_buffer[kLineBufferBytes];
// The file being loaded; a failure closes it before the program ends.
DosFile* loading_file;

constexpr int kChunkBits = 14;
constexpr uint32_t kChunkLines = 1u << kChunkBits;
constexpr size_t kChunkBytes = kChunkLines * sizeof(LineRec*);
constexpr size_t kDirectorySize = (uint64_t{1} << 32) >> kChunkBits;

LineRec** line_chunks[kDirectorySize];

uint32_t chunk_of(uint32_t line_no) {
    return (line_no - 1) >> kChunkBits;
}
uint32_t place_in_chunk(uint32_t line_no) {
    return (line_no - 1) & (kChunkLines - 1);
}

// The table slot for a line number, its chunk allocated when needed; null
// when the far heap has no room for the chunk.
LineRec** number_slot(uint32_t line_no) {
    LineRec**& chunk = line_chunks[chunk_of(line_no)];
    if (!chunk) chunk = static_cast<LineRec**>(far_malloc(kChunkBytes));
    return chunk ? &chunk[place_in_chunk(line_no)] : nullptr;
}

void release_number_chunks() {
    if (!first_line) return;
    for (uint32_t chunk = chunk_of(first_line->line_no); chunk <= chunk_of(last_line->line_no);
         ++chunk) {
        far_free(line_chunks[chunk]);
        line_chunks[chunk] = nullptr;
    }
}

// Stores length characters of text as the new last line; false when the far
// heap has no room (then nothing of this line is kept).
bool store_line(const char* text, size_t length) {
    assert(length <= UINT16_MAX);
    auto* line = static_cast<LineRec*>(far_malloc(sizeof(LineRec)));
    if (!line) return false;
    auto* copy = static_cast<char*>(far_malloc(length + 1));
    LineRec** slot = copy ? number_slot(line_counter + 1) : nullptr;
    if (!slot) {
        if (copy) far_free(copy);
        far_free(line);
        return false;
    }
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    *line = LineRec{last_line, nullptr, 0, static_cast<uint16_t>(length), ++line_counter, copy};
    ++line_total;
    *slot = line;
    if (last_line) {
        last_line->next = line;
    } else {
        first_line = line;
    }
    last_line = line;
    cur_line = line;
    return true;
}

[[noreturn]] void end_after_key(int code) {
    if (loading_file) dos_fclose(loading_file);
    loading_file = nullptr;
    bios_read_key();
    dos_exit(code);
}

[[noreturn]] void end_for_unopenable_file(const std::string& name) {
    con_printf("Unable to open %s - Palsk ending\n", name.c_str());
    con_printf("Press any key to exit\n");
    end_after_key(1);
}

[[noreturn]] void end_for_unreadable_file(const std::string& name, int error) {
    con_printf("Unable to read %s: %s - Palsk ending\n", name.c_str(), std::strerror(error));
    con_printf("Press any key to exit\n");
    end_after_key(1);
}

[[noreturn]] void end_for_long_line() {
    con_printf("Record in file exceeds maximum allowable record size\n");
    con_printf("Program terminating\n");
    end_after_key(1);
}

// Reads the next line into line_buffer; false at the end of the file. The
// line is checked for its length and loses its LF.
bool read_line(size_t& length) {
    line_buffer[kLineBufferBytes - 1] = kUnfilledMark;
    // A NUL byte ends the text there; whatever followed it up to the LF is dropped.
    if (!dos_fgets_length(line_buffer, kLineBufferBytes, loading_file, &length)) return false;
    if (line_buffer[kLineBufferBytes - 1] == '\0' && line_buffer[kMaxLineLength] != '\n') {
        end_for_long_line();
    }
    if (length > 0 && line_buffer[length - 1] == '\n') line_buffer[--length] = '\0';
    return true;
}

// The length without trailing spaces (tabs stay), as trim_right would leave
// the line, without another pass over it.
size_t trimmed_length(const char* text, size_t length) {
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return length;
}

}  // namespace

[[noreturn]] void end_for_lack_of_memory() {
    put_str(saved_cursor_row, saved_cursor_col, attr_busy, "INSUFFICIENT MEMORY - PRESS ANY KEY");
    end_after_key(1);
}

void load_file(std::string& file_name) {
    loading_file = dos_fopen_text(file_name.c_str());
    upper_case_in_place(file_name.data(), file_name.size());
    if (!loading_file) end_for_unopenable_file(file_name);
    dos_setvbuf(loading_file, stream_buffer, sizeof stream_buffer);
    put_str(saved_cursor_row, saved_cursor_col, attr_busy, "LOADING..");

    size_t length = 0;
    while (read_line(length)) {
        if (line_buffer[0] == '^') {
            add_topic(line_buffer);
        } else if (!store_line(line_buffer, trimmed_length(line_buffer, length))) {
            end_for_lack_of_memory();
        }
    }
    if (int error = dos_ferror(loading_file)) end_for_unreadable_file(file_name, error);
    dos_fclose(loading_file);
    loading_file = nullptr;
}

bool append_line(const char* line) {
    return store_line(line, std::strlen(line));
}

void free_document() {
    release_number_chunks();
    for (LineRec* line = first_line; line;) {
        LineRec* next = line->next;
        far_free(line->text);
        far_free(line);
        line = next;
    }
    free_topics();
    first_line = nullptr;
    last_line = nullptr;
    cur_line = nullptr;
    top_line = nullptr;
    bottom_line = nullptr;
}

void reset_line_store() {
    assert(!first_line && "the document is released before the viewer is reset");
    cur_line = nullptr;
    line_counter = 0;
    line_total = 0;
}

LineRec* line_by_number(uint32_t line_no) {
    if (!first_line || line_no < first_line->line_no || line_no > last_line->line_no) {
        return nullptr;
    }
    return line_chunks[chunk_of(line_no)][place_in_chunk(line_no)];
}
