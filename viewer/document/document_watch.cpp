// The look at the document's file is two system calls (the open file's
// state and its name's), cheap enough for every key.
#include "viewer/document/document_watch.h"

#include "platform/system/file_mapping.h"
#include "viewer/document/binary_look.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_store.h"
#include "viewer/document/stream_document.h"
#include "viewer/presentation/presentation.h"

namespace {

constexpr char kFileChangedNotice[] = "FILE CHANGED";
constexpr char kMemoryFullNotice[] = "MEMORY FULL";
constexpr char kDiskFullNotice[] = "DISK FULL";
constexpr char kBinaryNotice[] = "BINARY";

}  // namespace

FileNews look_at_document_file(bool take_growth) {
    MappedFile* mapping = kept_mapping();
    if (!mapping) return FileNews::none;
    const uint64_t size_before = mapping_size(mapping);
    const FileChange change = mapping_refresh(mapping);
    if (change == FileChange::none) return FileNews::none;
    // Growth goes on from the document's last line only while the bytes
    // before it are still those its lines were read from.
    if (change == FileChange::grown && take_growth && !mapping_written_over(mapping)) {
        index_grown_mapped_text(mapping_bytes(mapping), size_before, mapping_size(mapping));
        return FileNews::none;
    }
    const bool told = file_changed_since_load();
    note_file_changed();
    if (change == FileChange::cut_short) {
        cut_mapped_lines_at(mapping_size(mapping));
        return FileNews::lines_lost;
    }
    return told ? FileNews::none : FileNews::changed;
}

const char* document_news() {
    if (stream_stopped_for_memory()) return kMemoryFullNotice;
    if (stream_stopped_for_disk()) return kDiskFullNotice;
    return file_changed_since_load() ? kFileChangedNotice : nullptr;
}

const char* document_notice() {
    if (const char* news = document_news()) return news;
    return presentation.notes_binary && document_looks_binary() ? kBinaryNotice : nullptr;
}
