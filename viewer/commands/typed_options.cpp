// An option is the minus sign and one letter.
#include "viewer/commands/typed_options.h"

#include <string>

#include "screen/keyboard.h"
#include "viewer/commands/line_modes.h"
#include "viewer/screens/message_line.h"
#include "viewer/search/search.h"

namespace {

constexpr char kAskForOption[] = "-";

}  // namespace

bool set_option() {
    show_message(kAskForOption);
    const KeyCode key = key_read();
    // The prompt goes before the letter is acted on, so that a sentence shown below stays up.
    dismiss_message();
    switch (key) {
        case 'S':
            switch_wrapping();
            return true;
        case 'N':
            switch_numbering();
            return true;
        case 'i':
        case 'I':
            switch_case_rule(key == 'i' ? SearchCase::ignore_unless_capitals : SearchCase::ignore);
            // The sentence is read back after the switch, so it tells the rule now in force.
            show_message(case_rule_words(last_search.case_rule).sentence);
            return false;
        default:
            break;
    }
    // Only 0x21 to 0x7E is echoed, which fits a char; ESC, Enter and space end without a word.
    if (key > ' ' && key < 0x7F)
        show_message(std::string("There is no -") + static_cast<char>(key) + " option");
    return false;
}
