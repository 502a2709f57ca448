// What the presentation in force adds to the PC program, as one value that
// the viewer reads.
//
// Classic is the PC program exactly: 80x25, code page 437, its limits; its
// value makes the PC's choice everywhere. Modern (the default) is the same
// program on a screen of the terminal's size, reading today's files. A
// modern feature is a choice of its own here, read where the feature lives;
// the launcher starts from one of the two values and sets what the user
// asked for on it before the program starts.
#pragma once

#include <cstdint>
#include <string_view>

// How the document's bytes are read as text: told by the bytes, or as the
// user said (cp1252: Windows-1252, for Latin-1 too).
enum class EncodingSetting { automatic, utf8, cp437, cp1252 };

// The look of the colour roles: the terminal's own colours, or the PC's
// palette (palette.h).
enum class Theme { terminal, pc };

// How / and ? treat letter case: as typed, blind unless the pattern holds a
// capital (-i), or always blind (-I). F3 ignores the case of A to Z whatever
// is asked, as designed.
enum class SearchCase { sensitive, ignore_unless_capitals, ignore };

struct Presentation {
    // A display of the terminal's size that follows the terminal as it is
    // resized; else the PC's 80x25 whatever the terminal's size.
    bool fits_terminal;
    // The keys beside the PC's (ALT-L, Shift-F3, n, F, the mouse, ...), the
    // keys of the pagers people know read as the PC's that do the same, and
    // the help page and key bar words that name them.
    bool own_keys;
    // A line's bytes are decoded into what it shows (its encoding, tabs,
    // escapes, overstrike) to be painted, searched and printed, and topics
    // show as characters; else a byte a cell, as the PC showed them.
    bool decoded_text;
    // How the bytes are decoded; code page 437 in the PC's own presentation.
    EncodingSetting encoding;
    // What the user types, the document's name and messages are characters
    // in the user's character set; else code page 437 bytes.
    bool user_characters;
    // A stream is read beside the program and shown while it comes, and a
    // compressed file as the text it holds; else every byte is read first.
    bool reads_ahead;
    // A big file shows once the lines of its first screen are counted, the
    // rest counted beside the program; else every line is counted first.
    bool counts_beside;
    // The characters a line may have (not counting its CRs); a longer one
    // ends the program.
    uint64_t longest_line;
    // The lines a document may have; more end the program for lack of
    // memory, as the PC's store of 32-bit line numbers did.
    uint64_t most_lines;
    // Every byte of a line is its text but the CR of a CR LF (a Ctrl-Z and a
    // NUL are bytes like any other), and a caret line is a line as well as a
    // topic, the one the topic leads to; else the PC's text mode: every CR
    // dropped, a NUL ends a line's text, a Ctrl-Z the document, and a caret
    // line is a topic only.
    bool every_byte;
    // A document that looks binary says so on the status line.
    bool notes_binary;
    // The index opens by itself over the first screen of the run's first
    // document with two or more topics.
    bool opens_index;
    // How far the text shifts sideways, in display columns.
    uint32_t max_shift;
    // The program says its own name (the help window's title), F10=SHELL,
    // and its ALT-G maps Korvane's own process through sh; else the PC
    // program's words and its pmap /s through COMSPEC.
    bool todays_words;
    // A print job is the lines each ended by LF alone, as a file or a
    // command on Linux takes text; else the PC printer's form feed first and
    // LF CR after each line.
    bool plain_printing;
    // The text a search found shows in its own colour, shifted into view.
    bool marks_found_text;
    // The search as the pagers have it: regular expressions at / and ?,
    // shown as they are typed, every match of the last search marked, the
    // view of only the lines that match (&), and ESC stopping a scan.
    bool pager_search;
    // A row whose line goes on past an edge of the screen says so with a
    // marker at that edge; else the line is cut there unmarked, as the PC
    // cut it.
    bool marks_cut_rows;
    // A topic's linked file with a relative name is looked for beside the
    // linking document first.
    bool links_beside_document;
    // The start of a pager: the documents for a standard output that is no
    // terminal are copied there, those for a terminal that cannot place the
    // cursor written there as they are, one that fits written there with
    // -F; a name that does not open is said on standard error as cat says
    // it, the terminal untouched. Else the PC's start, whatever the output.
    bool starts_as_pager;
    // Prompts behave as today's programs' do: insert mode, the text offered
    // selected, ESC back to the document (at F2 too), a name that does not
    // open a message with the document kept, and messages that take no key;
    // else the PC's prompts and messages, which wait for a key.
    bool todays_prompts;
    // The document's name and a topic's linked file are kept and shown as
    // they were given, and standard input shows by what it is called
    // (standard_input_title); else the loader upper-cases them.
    bool names_as_given;
    // How the colour roles look.
    Theme theme;
    // The documents named after the first are viewed too, in turn (:n, :p),
    // each meeting the "+" commands as it first shows; else the first alone.
    bool several_documents;

    // What the user asked of the pager, from the same start in either
    // presentation; the launcher sets it.

    // Tab stops every so many columns, where text is decoded (-x).
    int tab_width = 8;
    // Ctrl-C ends the program (-K).
    bool quit_on_interrupt = false;
    // Long lines go on over the rows below them (--wrap, -+S); else they
    // are cut at the screen's edge (-S). The keys switch it.
    bool wrap_long_lines = false;
    // Each line shows its number (-N); the keys switch it.
    bool line_numbers = false;
    SearchCase search_case = SearchCase::sensitive;
    // Secure mode (LESSSECURE, KORVANE_SECURE): nothing runs a program,
    // opens a file that was not named or sends the text to a command
    // (secure_mode.h). In either presentation.
    bool secure = false;
    // The "+" commands of the first document and of every one, without
    // their plus signs (start_command.h), as the launcher holds them for the
    // whole run.
    std::string_view first_file_command{};
    std::string_view every_file_command{};

    bool operator==(const Presentation&) const = default;
};

// The PC's limit of a line's characters.
constexpr int kMaxLineLength = 2000;
// The sideways shift moves by 5 columns. The PC's goes up to the largest
// multiple of 5 that a signed 16-bit offset holds, the modern one's to every
// column a line can have.
constexpr int kShiftStep = 5;
constexpr uint32_t kMaxClassicShift = 32765;
constexpr uint32_t kMaxModernShift = UINT32_MAX;
static_assert(kMaxClassicShift % kShiftStep == 0 && kMaxClassicShift + kShiftStep > INT16_MAX);
static_assert(kMaxModernShift % kShiftStep == 0);

constexpr Presentation kClassicPresentation{
    .fits_terminal = false,
    .own_keys = false,
    .decoded_text = false,
    .encoding = EncodingSetting::cp437,
    .user_characters = false,
    .reads_ahead = false,
    .counts_beside = false,
    .longest_line = kMaxLineLength,
    .most_lines = UINT32_MAX,
    .every_byte = false,
    .notes_binary = false,
    .opens_index = true,
    .max_shift = kMaxClassicShift,
    .todays_words = false,
    .plain_printing = false,
    .marks_found_text = false,
    .pager_search = false,
    .marks_cut_rows = false,
    .links_beside_document = false,
    .starts_as_pager = false,
    .todays_prompts = false,
    .names_as_given = false,
    .theme = Theme::pc,
    .several_documents = false,
};

constexpr Presentation kModernPresentation{
    .fits_terminal = true,
    .own_keys = true,
    .decoded_text = true,
    .encoding = EncodingSetting::automatic,
    .user_characters = true,
    .reads_ahead = true,
    .counts_beside = true,
    .longest_line = UINT32_MAX,
    .most_lines = UINT64_MAX,
    .every_byte = true,
    .notes_binary = true,
    .opens_index = false,
    .max_shift = kMaxModernShift,
    .todays_words = true,
    .plain_printing = true,
    .marks_found_text = true,
    .pager_search = true,
    .marks_cut_rows = true,
    .links_beside_document = true,
    .starts_as_pager = true,
    .todays_prompts = true,
    .names_as_given = true,
    .theme = Theme::terminal,
    .several_documents = true,
};

// The presentation in force: modern until the launcher says otherwise.
extern Presentation presentation;
