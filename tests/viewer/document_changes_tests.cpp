// What changes the document the viewer shows, as far as the command loop's
// own tests do not show it: a closed document leaves nothing of itself in
// the view.
#include "viewer/commands/document_changes.h"

#include <gtest/gtest.h>

#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

class DocumentChanges : public Modern<ViewerTest> {};

TEST_F(DocumentChanges, ClosingLeavesTheViewOnNoLineAndTheNextNumberedFromOne) {
    show_document(numbered_lines(30));
    make_current(5);
    view.match_mark = MatchMark{view.cur_line, 0, 4};

    close_document();
    EXPECT_FALSE(view.cur_line);
    EXPECT_FALSE(view.top_line);
    EXPECT_FALSE(view.bottom_line);
    EXPECT_FALSE(view.match_mark);

    load_document("again\n");
    EXPECT_EQ(line_no_of(view.cur_line), 1u);
    EXPECT_EQ(document.line_total, 1u);
}

}  // namespace
