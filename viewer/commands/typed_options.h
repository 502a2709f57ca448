// The options of less that a user types while viewing, after a minus sign:
// -S and -N, how the text rows show the lines (line_modes.h), and -i and -I,
// the case rule of / and ?.
#pragma once

// Asks for the option's letter (the minus sign shows on the message line
// until it comes) and sets it; the message line then says what the option
// is now. True when the text rows show the lines otherwise now; ESC types
// no option.
bool set_option();
