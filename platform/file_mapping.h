// What the mapping of a document needs from the text-file streams: the
// descriptor of an open stream.
#pragma once

#include "platform/platform.h"

int dos_file_descriptor(const DosFile* file);
