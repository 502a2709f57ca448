// What the document takes from the screens' view state today, stood in for
// so that the document's layering check links without the screens. Reaches
// across parts still to be untangled, known reaches of layer_includes.sh
// too; never run.
#include <string>

#include "viewer/screens/view_state.h"

std::string view_file;
int saved_cursor_row;
int saved_cursor_col;
int cursor_row;
LineRec* top_line;
LineRec* bottom_line;
bool tag_mode;
