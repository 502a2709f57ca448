// The fixed texts of the viewer's screens, each written from column 0. The
// three templates are the PC's 80 columns; a wider screen widens them
// (fill_screen_lines, view_state.h).
#pragma once

extern const char key_bar_text[];         // the key bar, 80 characters
extern const char modern_key_bar_text[];  // the modern presentation's, 80 characters
extern const char eof_marker_text[];      // 80 characters
extern const char status_template[];      // row 0, 80 characters
extern const char index_footer_text[];    // the DOCUMENT INDEX footer
// The footer of an index window too narrow for the PC's.
extern const char index_short_footer_text[];
