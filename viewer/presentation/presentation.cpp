// The presentation in force; the launcher chooses it before the program starts.
#include "viewer/presentation/presentation.h"

Presentation presentation = kModernPresentation;
