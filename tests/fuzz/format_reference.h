// A plain reading of the formatter's grammar, written apart from the
// engine: the oracle that the format fuzz target holds fmt_engine to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How an argument is passed: an int (a plain directive, "*", "c"), a
// uint32_t (a number with "l"), or a const char* ("s", and "p" as a pointer).
enum class ArgKind { number, long_number, text };

struct FormatArg {
    ArgKind kind;
    int number = 0;
    uint32_t long_number = 0;
    const char* text = "";
};

// The kinds of the arguments that format takes, in the order it takes them
// (an argument read by a directive that the format's end cuts short counts).
std::vector<ArgKind> format_argument_kinds(std::string_view format);

// What the formatter makes of format and args; a format that ends inside a
// directive ends the output there, and a negative precision counts as none.
std::string reference_format(std::string_view format, const std::vector<FormatArg>& args);
