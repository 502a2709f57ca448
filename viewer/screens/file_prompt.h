// The file-name prompt over rows 1 to 3, the splash screen it opens on at
// start-up, and the prompt window, its save area and its message, which the
// search and go-to-line prompts share.
#pragma once

#include <cstdint>
#include <vector>

// The rows under the prompt window, saved while it is open.
extern std::vector<uint8_t> prompt_save_area;

// Saves the rows that the prompt window covers, then opens it in attr_prompt.
void open_prompt_window(const char* title, const char* footer);
// Puts the covered rows back.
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
