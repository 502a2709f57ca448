// Going from one document of the run to another (document_list.h): :n and
// :p through the documents named at start, each one that does not open said
// and passed over; each document's place kept when it is left, and taken up
// again when it is viewed again; a document viewed for the first time
// meets the "+" command of the command line.
#pragma once

#include <optional>

#include "viewer/commands/start_command.h"

// The next (step 1) or previous (step -1) listed document that opens: the
// viewed one's place is kept and the document released, view_file names
// the other one, and true; false (and a message) when there is none.
bool switch_document(int step);
// After the load of the viewed document: the window where it was left, or
// on its first showing the start command that it is to run (+COMMAND for
// the first document, ++COMMAND for every one).
std::optional<StartCommand> arrive_at_document();
