// An option is the minus sign and one letter; ESC leaves it untyped.
#include "viewer/commands/search_options.h"

#include <string>

#include "screen/keyboard.h"
#include "viewer/screens/message_line.h"
#include "viewer/search/search.h"

namespace {

constexpr char kAskForOption[] = "Set option: -";

}  // namespace

void set_option() {
    show_message(kAskForOption);
    const KeyCode key = key_read();
    dismiss_message();
    if (key == 'i' || key == 'I') {
        switch_case_rule(key == 'i' ? SearchCase::ignore_unless_capitals : SearchCase::ignore);
        show_message(case_rule_words(last_search.case_rule).sentence);
    } else if (key > ' ' && key < 0x7F) {
        show_message(std::string("There is no -") + static_cast<char>(key) + " option");
    }
}
