// The file-name prompt over rows 1 to 3, the splash screen it opens on at
// start-up, and the prompt window and its message, which the search and
// go-to-line prompts share.
#pragma once

#include <optional>

#include "screen/entry_field.h"
#include "viewer/presentation/layout.h"

// The field of size characters (the PC's) on the prompt window's middle
// row, in the presentation's characters, as wide as the window lets it show;
// today's prompts hold as many as the window shows when they are more. A
// resize or more of a stream paints the screen under it and the prompt
// window again.
FieldSpec prompt_field(int size, std::optional<ColumnCounter> counter);
// Where a prompt window opens: over rows 1 to 3, or at the foot of the text
// rows (layout.h).
enum class PromptPlace { top, bottom };
// Opens the prompt window in attr_prompt.
void open_prompt_window(const char* title, const char* footer,
                        PromptPlace place = PromptPlace::top);
// The window of the prompt that is open, at the screen's size now.
ScreenRect open_prompt_rect();
// Its footer says something else now.
void set_prompt_footer(const char* footer);
// Paints the rows under it again.
void close_prompt_window();
// A message of a prompt in the PC's words and in today's.
struct PromptMessage {
    const char* pc;     // in the open prompt window, over its field, until a key
    const char* today;  // on the message line, until the next key does its work
};
// Says the message as the presentation's prompts do.
void show_prompt_message(const PromptMessage& message);

// Asks for the name of the document in view_file. False when the prompt was
// left with ESC; the name in the field is left in view_file either way.
bool ask_filespec();
// F2 in today's prompts: true when the name typed is a regular file that
// opens, or the stream in view's own name, and is in view_file; else the
// name of the document in view stays there, and a name that is not viewed
// says why on the message line (ESC and an empty name say nothing). A FIFO
// or a device is never opened: "not a regular file".
bool ask_another_file();
// Start-up without a file name: the splash screen and the prompt on it, with
// ask_filespec's result. Today's prompt asks again while the name is empty
// or is not viewed as F2 would view it (a FIFO or a device is never opened),
// saying why on the message line.
bool show_splash_prompt();
// The splash screen: the light shade over every cell, the title and the
// maker centred on it.
void paint_splash();
