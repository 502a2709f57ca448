// The installed host: the one object through which the BIOS and DOS
// operations reach the world outside the emulated PC.
#include "platform/host.h"

#include <cassert>

namespace {

Host* installed_host = nullptr;

}  // namespace

void install_host(Host* host) {
    installed_host = host;
}

Host& host() {
    assert(installed_host != nullptr && "install_host before any BIOS or DOS call");
    return *installed_host;
}
