// What the document takes from the commands today (its watcher starts the
// document again), stood in for so that the layering checks of the parts
// below the commands link without them. A call across parts still to be
// untangled, a known reach of layer_includes.sh too; never run.
#include "viewer/commands/command_loop.h"

void start_document() {}
