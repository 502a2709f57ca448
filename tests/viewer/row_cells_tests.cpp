// Rows cut at the screen's edges, as the user sees them: a marker at each
// edge past which the line goes on, in a look of its own, never over half a
// glyph; beside the number column, the shift moving the text alone. The
// classic presentation cuts its rows unmarked.
#include "viewer/screens/row_cells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/viewer/colour_roles.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

const std::string kWide = "\xE4\xB8\xAD";  // 中

std::string digits(size_t count) {
    std::string text;
    for (size_t n = 0; n < count; ++n)
        text += static_cast<char>('0' + n % 10);
    return text;
}

class CutRows : public Modern<ViewerTest> {
  protected:
    // The line on row 2, under a first line that the bar is on.
    void show(const std::string& line, uint32_t shift, bool numbering = false) {
        view.h_offset = shift;
        view.numbering = numbering;
        show_document("first\n" + line + "\n");
    }
};

struct MarkerCase {
    const char* name;
    std::string line;
    uint32_t shift;
    std::string shown;  // row 2, as UTF-8
    bool left, right;   // a marker at that edge
};

void PrintTo(const MarkerCase& given, std::ostream* out) {
    *out << given.name;
}

const MarkerCase kMarkerCases[] = {
    {"FitsUnmarked", digits(80), 0, digits(80), false, false},
    {"GoesOnRight", digits(81), 0, digits(79) + ">", false, true},
    {"ShiftedLeft", digits(84), 5, "<" + digits(84).substr(6), true, false},
    {"BothEdges", digits(200), 5, "<" + digits(200).substr(6, 78) + ">", true, true},
    {"AllOfItLeftOfTheScreen", "abc", 5, "<", true, false},
    {"EmptyShiftedUnmarked", "", 5, "", false, false},
    {"NoWideCharacterHalfUnderTheRight", digits(78) + kWide + "x", 0, digits(78) + " >", false,
     true},
    {"NoWideCharacterHalfUnderTheLeft", "abcde" + kWide + "xyz", 5, "< xyz", true, false},
    {"ATabLeftOfTheScreenIsText", "\tx", 5, "<  x", true, false},
};

class EdgeMarkers : public CutRows, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(EdgeMarkers, ShowWhereTheLineGoesOn) {
    const MarkerCase& given = GetParam();
    show(given.line, given.shift);
    std::string shown = row_shown(2);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, given.shown);
    EXPECT_EQ(attr_at(2, 0) == kEdge, given.left);
    EXPECT_EQ(attr_at(2, 79) == kEdge, given.right);
    EXPECT_TRUE(row_has_attr(2, kText, 1, 78));
}

INSTANTIATE_TEST_SUITE_P(Table, EdgeMarkers, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutRows, MarkersKeepTheirLookUnderTheBarAndInTheTerminalsColours) {
    show(digits(100), 5);
    view.cur_line = next_line(document.first_line);
    paint_window();
    EXPECT_EQ(attr_at(2, 0), kEdge);
    EXPECT_EQ(attr_at(2, 79), kEdge);
    EXPECT_TRUE(row_has_attr(2, kBar, 1, 78));
    EXPECT_EQ(video_attribute_look(kEdge).background, CellColour::indexed(5)) << "magenta";
    EXPECT_EQ(video_attribute_look(kNumber).looks, kLookDim);
}

TEST_F(CutRows, TheShiftMovesTheTextBesideTheNumbers) {
    show(digits(100), 10, true);
    EXPECT_EQ(row_text(2, 0, 6), "2 <123");
    EXPECT_TRUE(row_has_attr(2, kNumber, 0, 2));
    EXPECT_EQ(attr_at(2, 2), kEdge);
    EXPECT_EQ(row_text(2, 78, 2), "6>") << "the text's 78 columns, from column 10";
}

TEST_F(CutRows, ClassicCutsUnmarked) {
    presentation = kClassicPresentation;
    show(digits(100), 5);
    EXPECT_EQ(row_text(2), digits(100).substr(5, 80));
    EXPECT_TRUE(row_has_attr(2, kText));
}

}  // namespace
