// The pager's options in force; the launcher sets them before the program
// starts.
#include "viewer/presentation/pager_options.h"

PagerOptions pager_options;
