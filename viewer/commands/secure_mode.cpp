// The one check of secure mode.
#include "viewer/commands/secure_mode.h"

#include <string>

#include "viewer/presentation/presentation.h"
#include "viewer/screens/notice.h"

bool secure_mode_refuses(const char* what) {
    if (!presentation.secure) return false;
    show_notice(std::string(what) + " is not available in secure mode");
    return true;
}
