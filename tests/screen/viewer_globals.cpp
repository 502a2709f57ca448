// The entry field reads two globals that the viewer defines; the screen
// kit's tests link without the viewer, so they are defined here.
#include "screen/keyboard.h"

bool splash_active = false;
uint16_t attr_status = 0x70;
