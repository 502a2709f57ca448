// The fixed texts of the viewer's screens. The three 80-character ones are
// templates written whole from column 0 and then overwritten field by field;
// their lengths are checked here so that a slip of one blank cannot shift a
// field.
#include "viewer/presentation/fixed_texts.h"

#include <string_view>

#include "viewer/presentation/layout.h"

extern constexpr char key_bar_text[] =
    "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=GOTO-DOS ALT-I=INDEX              ";

// F10 starts the user's shell, and the modern presentation says so.
extern constexpr char modern_key_bar_text[] =
    "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX                 ";

extern constexpr char eof_marker_text[] =
    "**********************************end-of-file***********************************";

// L# at column 0, C# at 9, #REC= at 15, FILE= at 25.
extern constexpr char status_template[] =
    "L#       C#    #REC=     FILE=                                                  ";

extern constexpr char index_footer_text[] =
    "SELECT TOPIC USING CURSOR KEYS AND PG-UP-DOWN PRESS ENTER TO GOTO TOPIC";

extern constexpr char index_short_footer_text[] = "CURSOR KEYS AND ENTER TO GOTO TOPIC";

static_assert(sizeof key_bar_text - 1 == kPcScreenCols);
static_assert(sizeof modern_key_bar_text - 1 == kPcScreenCols);
static_assert(sizeof eof_marker_text - 1 == kPcScreenCols);
static_assert(sizeof status_template - 1 == kPcScreenCols);

// The template's labels stand where the status line's layout puts them.
constexpr StatusLayout kPcStatus = status_layout_on(kPcScreenCols, 0, 0, 0);
constexpr std::string_view kTemplate = status_template;
static_assert(kPcStatus.classic && kPcStatus.name_col == 30);
static_assert(kTemplate.substr(kPcStatus.line_no_label_col, 2) == "L#");
static_assert(kTemplate.substr(kPcStatus.offset_label_col, 2) == "C#");
static_assert(kTemplate.substr(kPcStatus.records_label_col, 5) == "#REC=");
static_assert(kTemplate.substr(kPcStatus.file_label_col, 5) == "FILE=");
static_assert(std::string_view(eof_marker_text).substr(34, 11) == "end-of-file");
