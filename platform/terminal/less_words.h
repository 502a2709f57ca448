// The words of LESS (and KORVANE_OPTIONS) as getopt_long reads them, split
// as less reads that variable: a word of letters needs no dash (git's
// LESS=FRX); a letter's value, attached or the next word, is a number to
// its last digit (-x8R is -x 8 and -R), the letters of "-+" to a blank, or a
// text to a '$' or the end (man's prompts, -Pm...$PM...$); a long option or
// a "+" command is a word to a blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> less_option_words(std::string_view text);
