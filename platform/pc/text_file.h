// What the services beside the PC (the mapping of a document, the read-ahead)
// need from the text-file streams: the descriptor of an open stream.
#pragma once

#include "platform/pc/platform.h"

int dos_file_descriptor(const DosFile* file);
