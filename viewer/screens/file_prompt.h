// The file-name prompt over rows 1 to 3, the splash screen it opens on at
// start-up, and the prompt window and its message, which the search and
// go-to-line prompts share.
#pragma once

#include <optional>

#include "screen/entry_field.h"

// The field of size characters on the prompt window's middle row, in the
// presentation's characters.
FieldSpec prompt_field(int size, std::optional<ColumnCounter> counter, FieldBackdrop backdrop);
// Opens the prompt window in attr_prompt.
void open_prompt_window(const char* title, const char* footer);
// Paints the rows under it again.
void close_prompt_window();
// Says message in the open prompt window, over its field, and waits for a
// key.
void show_prompt_message(const char* message);

// Asks for the name of the document in view_file. False when the prompt was
// left with ESC; the name in the field is left in view_file either way.
bool ask_filespec();
// Start-up without a file name: the splash screen and the prompt on it, with
// ask_filespec's result.
bool show_splash_prompt();
// The splash screen: the light shade over every cell, the title and the
// maker centred on it.
void paint_splash();
