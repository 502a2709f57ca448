// How the text rows show the document's lines, as keys switch it: long
// lines wrapped or cut at the screen's edge (ALT-W, less's -S), and the
// number column (#, less's -N). Each switch keeps the current line current
// and in view, and the message line says what the rows now are.
#pragma once

void switch_wrapping();
void switch_numbering();
