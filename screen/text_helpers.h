// Two small helpers shared by the viewer and the entry field.
#pragma once

// Removes trailing spaces (20h only; tabs stay) in place.
void trim_right(char* text);
// True when at least one normal file matches the name (wildcards allowed).
bool file_exists(const char* spec);
