// The options of less that a user types while viewing, after a minus sign:
// -i and -I, the search's case rule.
#pragma once

// Asks for the option's letter on the message line and sets it; the
// message line then says what the option is now.
void set_option();
