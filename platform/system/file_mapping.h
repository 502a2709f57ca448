// A regular file's bytes mapped read-only (no PC counterpart).
//
// A document that is a regular file is read in place instead of copied. The
// mapping reaches far past the file's end, so that what the file gains later
// is there too; a range that the file loses while it is mapped reads as
// zeros instead of faulting. The file is never written.
#pragma once

#include <cstdint>

#include "platform/pc/platform.h"

struct MappedFile;

// Maps the open file when it is a regular file with bytes on a file system
// of stored files (not /proc or /sys); null otherwise, and the file is read
// with dos_read_block. name is the one it was opened by: the mapping keeps
// the file open and its name, to tell later what became of it.
MappedFile* map_file(DosFile* file, const char* name);
// At exit, a process that holds much memory (a big file mapped, or a big
// far heap: a long stream) hands its address space to a keeper task that
// drops it after the process has ended, so that the shell need not wait for
// the unmapping. Registered once; map_file and start_read_ahead ask for it.
void keep_address_space_at_exit();
// Bytes mapped from a file other than a document's (a spill file's) that
// the process holds now more, or fewer: they count towards that keeper too.
void count_mapped_bytes(int64_t change);
// True for a regular file (mapped or not), which can be read again.
bool file_is_regular(DosFile* file);
// Whether the name (found as dos_fopen_text finds it) leads to a regular
// file now; asked without opening it, so that a FIFO put in its place never
// blocks the asking.
bool names_regular_file(const char* name);
const char* mapping_bytes(const MappedFile* mapping);
// The file's size when it was mapped, or when it was last looked at.
uint64_t mapping_size(const MappedFile* mapping);
// The most bytes the mapping can show from its start.
uint64_t mapping_reach(const MappedFile* mapping);

enum class FileChange {
    none,
    grown,      // longer than before, with the bytes it had
    cut_short,  // shorter than before: the lost range reads as zeros
    rewritten,  // written to: at the same size, or over its bytes before
    replaced,   // the name now leads to another file, or to none
};
// Looks at the file again; mapping_size then gives its size now.
FileChange mapping_refresh(MappedFile* mapping);
// Whether a look has found the bytes it had before written over (not only
// grown, cut short or touched) since the file was mapped: what was read of
// it no longer stands where it stood, and what follows it no longer goes on
// from it.
bool mapping_written_over(const MappedFile* mapping);
void unmap_file(MappedFile* mapping);
