// load_file: the document opened, then read in one of two ways. A regular
// file is mapped and indexed in place (on several threads when it is big);
// anything else (a pipe, a device, a file of /proc) is read in blocks of
// 1 MiB and copied into the document as it comes: in the modern
// presentation beside the program and while the document is shown
// (stream_document.cpp), decompressed when it is compressed; in the classic
// one before anything shows. All ways scan with the same rules and store
// the same lines.
//
// The classic presentation reads in the PC's text mode and keeps its limit
// of 2000 characters a line; the modern one takes every byte, in lines of
// any length a record can give.
#include <cstring>
#include <memory>
#include <new>

#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"
#include "platform/system/read_ahead.h"
#include "screen/cells.h"
#include "screen/format.h"
#include "viewer/document/binary_look.h"
#include "viewer/document/copied_text.h"
#include "viewer/document/letter_case.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_store.h"
#include "viewer/document/stream_document.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"

namespace {

constexpr size_t kReadBytes = 1024 * 1024;

// The stream being read; a failure closes it before the program ends.
DosFile* loading_file;
// Set while store_unless_memory_refused runs: a lack of memory ends the
// storing, with a throw of MemoryRefused.
bool refusal_ends_storing;
struct MemoryRefused {};

[[noreturn]] void end_after_key(int code) {
    stop_counting();
    if (loading_file) dos_fclose(loading_file);
    loading_file = nullptr;
    bios_read_key();
    dos_exit(code);
}

// The PC program's words name another program; today's name Korvane and
// say why, as cat says it.
[[noreturn]] void end_for_unopenable_file(const std::string& name, int error) {
    if (presentation.todays_words) {
        con_printf("korvane: cannot open %s: %s\n", name.c_str(), std::strerror(error));
    } else {
        con_printf("Unable to open %s - Palsk ending\n", name.c_str());
    }
    con_printf("Press any key to exit\n");
    end_after_key(1);
}

void copy_stream(const std::string& name) {
    CopiedText text(scan_rules());
    const auto buffer = std::make_unique<char[]>(kReadBytes);
    for (;;) {
        const long got = dos_read_block(loading_file, buffer.get(), kReadBytes);
        if (got < 0) end_for_read_error(name, std::strerror(dos_ferror(loading_file)));
        if (got == 0 || !text.append(buffer.get(), static_cast<size_t>(got))) break;
    }
    text.finish();
}

// The stream read beside the program, which takes the file over (and
// closes it); false when that cannot be, and the file is still to read.
bool read_beside(const std::string& name) {
    DosFile* file = loading_file;
    loading_file = nullptr;
    if (read_stream_document(file, name)) return true;
    loading_file = file;
    return false;
}

}  // namespace

[[noreturn]] void end_for_read_error(const std::string& name, const char* error) {
    if (presentation.todays_words) {
        con_printf("korvane: cannot read %s: %s\n", name.c_str(), error);
    } else {
        con_printf("Unable to read %s: %s - Palsk ending\n", name.c_str(), error);
    }
    con_printf("Press any key to exit\n");
    end_after_key(1);
}

ScanRules scan_rules() {
    return {presentation.every_byte ? TextMode::every_byte : TextMode::pc,
            presentation.longest_line};
}

[[noreturn]] void end_for_long_line() {
    con_printf("Record in file exceeds maximum allowable record size\n");
    con_printf("Program terminating\n");
    end_after_key(1);
}

bool store_unless_memory_refused(const std::function<void()>& store) {
    struct Storing {
        Storing() { refusal_ends_storing = true; }
        ~Storing() { refusal_ends_storing = false; }
        Storing(const Storing&) = delete;
        Storing& operator=(const Storing&) = delete;
    } storing;
    try {
        store();
    } catch (const MemoryRefused&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

[[noreturn]] void end_for_lack_of_memory() {
    if (refusal_ends_storing) throw MemoryRefused{};
    put_str(document.notice_row, document.notice_col, palette.attr_busy,
            "INSUFFICIENT MEMORY - PRESS ANY KEY");
    end_after_key(1);
}

void load_file(std::string& file_name) {
    const std::string given = file_name;
    int open_error = 0;
    loading_file = dos_fopen_text(given.c_str(), &open_error);
    if (!presentation.names_as_given) upper_case_in_place(file_name.data(), file_name.size());
    if (!loading_file) end_for_unopenable_file(file_name, open_error);
    document.reload_name = file_is_regular(loading_file) ? given : "";
    put_str(document.notice_row, document.notice_col, palette.attr_busy, "LOADING..");
    document.first_line_no = document.line_counter + 1;
    // The modern presentation reads what is compressed as the text it holds.
    const bool compressed = presentation.reads_ahead && file_is_compressed(loading_file);
    MappedFile* mapping = compressed ? nullptr : map_file(loading_file, given.c_str());
    if (mapping) {
        dos_fclose(loading_file);
        loading_file = nullptr;
        keep_mapping(mapping);
        const uint64_t size = mapping_size(mapping);
        look_for_binary(mapping_bytes(mapping), size);
        index_mapped_text(mapping_bytes(mapping), size);
    } else if (!presentation.reads_ahead || !read_beside(file_name)) {
        copy_stream(file_name);
        dos_fclose(loading_file);
        loading_file = nullptr;
    }
}
