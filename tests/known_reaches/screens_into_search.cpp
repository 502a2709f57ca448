// What the screens take from the search today (the painter asks for the
// found text's mark), stood in for so that the layering checks of the parts
// below the search link without it. A call across parts still to be
// untangled, a known reach of layer_includes.sh too; never run.
#include "viewer/search/match_mark.h"

std::optional<CellMark> mark_on(const LineRec*) {
    return std::nullopt;
}
