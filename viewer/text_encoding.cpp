// The document's encoding, from the setting and the lines counted.
#include "viewer/text_encoding.h"

#include "viewer/presentation.h"

EncodingSetting encoding_setting = EncodingSetting::automatic;

namespace {

uint64_t utf8_lines;
uint64_t other_lines;

}  // namespace

TextEncoding document_encoding() {
    if (!modern_presentation()) return TextEncoding::cp437;
    switch (encoding_setting) {
        case EncodingSetting::utf8:
            return TextEncoding::utf8;
        case EncodingSetting::cp437:
            return TextEncoding::cp437;
        case EncodingSetting::automatic:
            break;
    }
    // One line counted as other outweighs any number of UTF-8 lines: 500 and 0 give UTF-8, 500 and
    // 1 code page 437, as do 0 and 0.
    return utf8_lines > 0 && other_lines == 0 ? TextEncoding::utf8 : TextEncoding::cp437;
}

void count_scanned_encoding(const ScanResult& scan) {
    utf8_lines += scan.utf8_lines;
    other_lines += scan.other_lines;
}

// The scan must have been counted before, with the same numbers: the counts are unsigned and would
// wrap below 0, leaving the automatic choice wrong until the next reset.
void uncount_scanned_encoding(const ScanResult& scan) {
    utf8_lines -= scan.utf8_lines;
    other_lines -= scan.other_lines;
}

void reset_document_encoding() {
    utf8_lines = 0;
    other_lines = 0;
}
