// The one check of secure mode.
#include "viewer/commands/secure_mode.h"

#include <string>

#include "viewer/presentation/presentation.h"
#include "viewer/screens/message_line.h"

// Outside secure mode this returns before touching the message line, so a command can ask
// unconditionally.
bool secure_mode_refuses(const char* what) {
    if (!presentation.secure) return false;
    show_message(std::string(what) + " is not available in secure mode");
    return true;
}
