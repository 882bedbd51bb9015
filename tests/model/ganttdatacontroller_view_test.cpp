// The data controller's view helpers: the row and cell under a point, page scrolling and making
// rows, columns, cells and bars visible. They read the rectangles a paint records; the tests lay
// them out as the table and header drawers do (rows from the top row down, columns after the
// indicator, fixed columns first) and then ask.

#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/clock.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantrel;
using vantrel::test::EventRecorder;

namespace {

// Marks a row or column that a layout left out. It encloses no point at or beyond the control's
// origin, so a look-up cannot hit it.
constexpr TRect kNotDrawn(-1, -1, -1, -1);

// The control is 450 x 278: the header takes 40 pixels, the horizontal scroll-bar strip 17, so
// rows of 24 pixels show nine whole (221 pixels) and a tenth in part.
struct ViewChart : ::testing::Test {
    // Declared before control so that the fixed date is there when the control is built and lasts
    // until it is destroyed.
    TFixedClock clock{EncodeDate(2014, 1, 1)};
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    // Filled by AddRows in creation order; rows a test adds through dc directly are missing here.
    // While the chart is flat and unfiltered, the index equals the visible index.
    std::vector<TGanttRow*> rows;

    // Fixes the two widths the tests calculate with. Auto width is turned off first so that the 40
    // pixels are not worked out anew from the content.
    ViewChart()
    {
        control.IndicatorColumn()->SetAutoWidth(false);
        control.IndicatorColumn()->SetWidth(40);
        control.SetTreeWidth(300);
    }

    void AddRows(int count)
    {
        control.BeginUpdate();
        for (int i = 0; i < count; ++i)
            rows.push_back(dc->AddRow());
        control.EndUpdate();
    }
    void AddColumns(std::initializer_list<int> widths)
    {
        control.BeginUpdate();
        for (int w : widths)
            dc->AddColumn()->SetWidth(w);
        control.EndUpdate();
    }

    /// Records the rectangles a paint of the table records: the displayable rows from the top
    /// row while they start above the client bottom, and the column headers after the indicator
    /// (fixed columns, then those from the left column on) up to the tree's right edge.
    void LayOut()
    {
        // Clears the marks of an earlier layout or paint first, as a row scrolled away would
        // otherwise still count as drawn.
        for (TGanttRow* row : control.AbsoluteRows()) {
            row->FDrawed = false;
            row->FDrawedRectTree = kNotDrawn;
        }
        const TGanttRowList& list = control.VisibleRows();
        int y = control.GetHeaderHeight();
        // A row that starts above the bottom is recorded at full height even if it is cut: row 9
        // starts at 40 + 9 * 24 = 256 and reaches to 280 in a control of 278.
        for (int i = control.TopRowIndex(); i < list.Count() && y < control.height(); ++i) {
            TGanttRow* row = list.Items(i);
            // Folded rows stay in the visible list and keep their index, but take no height.
            if (!row->Visible() || row->Folded())
                continue;
            row->FDrawed = true;
            row->FDrawedRectTree = TRect(0, y, control.GetTreeWidth(), y + row->Height());
            y += row->Height();
        }
        int x = control.IndicatorColumn()->VisibleWidth();
        const int fixed = control.GetFixedColumnID();
        for (int i = 0; i < control.Columns()->Count(); ++i) {
            TGanttColumn* column = control.GetGanttColumn(i);
            // The test is on the left edge, so the last column may reach beyond the tree. With an
            // indicator of 40 and columns of 60, the fifth starts at 280 and is recorded up to
            // 340, although the tree ends at 300.
            const bool shown = column->Visible() && (i <= fixed || i >= control.LeftColumnIndex()) && x < control.GetTreeWidth();
            column->FDrawedRect = shown ? TRect(x, 0, x + column->Width(), control.GetHeaderHeight()) : kNotDrawn;
            if (shown)
                x += column->Width();
        }
    }

    int Position() const { return control.VerticalScrollBar()->Position(); }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Look-ups

namespace {

// One point and the row it should hit, with the top row set before the layout.
struct RowAtCase {
    const char* name;
    int top;  // top row index before the layout
    int y;
    int expected; // visible index, -1 for none
};

class RowAt : public ViewChart, public ::testing::WithParamInterface<RowAtCase> {};

} // namespace

// The rectangles must be laid out after scrolling, because GetRowAt goes by what was drawn and not
// by the top row index.
TEST_P(RowAt, FindsTheDrawnRowUnderY)
{
    const RowAtCase& c = GetParam();
    AddRows(30);
    control.SetTopRowIndex(c.top);
    LayOut();
    TGanttRow* row = dc->GetRowAt(c.y);
    EXPECT_EQ(row ? row->VisibleIndex() : -1, c.expected);
}

// A row owns its top edge but not its bottom edge: the first lies at 40 to 64, so 63 still belongs
// to it and 64 to the next. With top row 12, y 70 falls in the second drawn row, 13. Row 9 is
// found at 270 although the bottom cuts it; 400 is past the end of the last drawn row.
INSTANTIATE_TEST_SUITE_P(Points, RowAt,
                         ::testing::Values(RowAtCase{"OnTheHeader", 0, 39, -1}, RowAtCase{"TopEdgeOfTheFirstRow", 0, 40, 0},
                                           RowAtCase{"LastPixelOfTheFirstRow", 0, 63, 0}, RowAtCase{"NextRowStarts", 0, 64, 1},
                                           RowAtCase{"ScrolledDown", 12, 70, 13}, RowAtCase{"RowCutByTheBottom", 0, 270, 9},
                                           RowAtCase{"BelowEveryDrawnRow", 0, 400, -1}, RowAtCase{"AboveTheControl", 0, -5, -1}),
                         [](const ::testing::TestParamInfo<RowAtCase>& info) { return std::string(info.param.name); });

// The drawn rows start at 40, 64 and 88 and end at 112. The two folded children have places in the
// visible list between group and rows[2], so working out the index from y alone would give a wrong
// row.
TEST_F(ViewChart, RowAtSkipsFoldedRowsAndStopsBelowTheLastRow)
{
    AddRows(3);
    TGanttRow* group = rows[1];
    group->AddChild();
    group->AddChild();
    group->Collapse();
    LayOut();
    EXPECT_EQ(dc->GetRowAt(40 + 24 + 5), group);
    EXPECT_EQ(dc->GetRowAt(40 + 48 + 5), rows[2]) << "the folded children take no room";
    EXPECT_EQ(dc->GetRowAt(40 + 72 + 5), nullptr);
}

namespace {

struct CellAtCase {
    const char* name;
    int x;
    int y;
    // When this is -1, column is ignored.
    int row;    // -1: no cell
    int column;
};

class CellAt : public ViewChart, public ::testing::WithParamInterface<CellAtCase> {};

} // namespace

// A cell needs both a row under y and a column header whose horizontal extent covers x; if either
// is missing the result is null. The header's own height plays no part in finding the column.
TEST_P(CellAt, FindsTheCellByTheRowAndTheColumnHeadersExtent)
{
    const CellAtCase& c = GetParam();
    AddColumns({60, 80, 100});
    AddRows(5);
    LayOut();
    TGanttCell* cell = dc->GetCellAt(c.x, c.y);
    if (c.row < 0) {
        EXPECT_EQ(cell, nullptr);
    } else {
        EXPECT_EQ(cell, rows[static_cast<size_t>(c.row)]->GetGanttCell(c.column));
    }
}

// Columns lie at 40-100, 100-180, 180-280; rows at 40-64, 64-88, ...
INSTANTIATE_TEST_SUITE_P(Points, CellAt,
                         ::testing::Values(CellAtCase{"FirstCell", 40, 40, 0, 0}, CellAtCase{"RightEdgeBelongsToTheNext", 100, 70, 1, 1},
                                           CellAtCase{"LastColumn", 279, 100, 2, 2}, CellAtCase{"OnTheIndicator", 20, 70, -1, 0},
                                           CellAtCase{"InTheChartArea", 350, 70, -1, 0}, CellAtCase{"OnTheHeader", 50, 10, -1, 0},
                                           CellAtCase{"BelowTheRows", 50, 200, -1, 0}),
                         [](const ::testing::TestParamInfo<CellAtCase>& info) { return std::string(info.param.name); });

// With the left column at 2, column 2 is drawn at 40 to 140 and column 3 at 140 to 240, so the
// same x means another column than before scrolling.
TEST_F(ViewChart, ACellOfAScrolledColumnIsFoundWhereItIsDrawn)
{
    AddColumns({100, 100, 100, 100});
    AddRows(2);
    control.SetLeftColumnIndex(2);
    LayOut();
    EXPECT_EQ(dc->GetCellAt(50, 45), rows[0]->GetGanttCell(2));
    EXPECT_EQ(dc->GetCellAt(150, 70), rows[1]->GetGanttCell(3));
}

// ---------------------------------------------------------------------------------------------
// Page scrolling

namespace {

// expectedTop is checked against the bar's position too, which works as long as no rows are
// folded.
struct PageCase {
    const char* name;
    int rowCount;
    int top;
    bool down;
    int expectedTop;
};

class PageScroll : public ViewChart, public ::testing::WithParamInterface<PageCase> {};

} // namespace

// Paging down makes the first row that did not fit whole the new top, limited so that the last
// page stays full: from 18 it would be 27, but 30 - 9 = 21 is the end. Paging up makes the row
// before the old top the last of the page: from 18 that is row 17, so the top is 17 - 8 = 9.
TEST_P(PageScroll, MovesByWhatFitsBelowTheHeader)
{
    const PageCase& c = GetParam();
    AddRows(c.rowCount);
    control.SetTopRowIndex(c.top);
    // Confirms the starting point, since the expected result is counted from it.
    ASSERT_EQ(control.TopRowIndex(), c.top);
    control.VerticalScrollBar()->SetPosition(c.top);
    EventRecorder<TObject*, int> scrolled;
    control.OnGanttVerticalScroll = scrolled.Callback();
    // Cleared after the setup, so that a later true could come from the paging alone.
    control.ViewModified = false;
    if (c.down)
        dc->ScrollPageDown();
    else
        dc->ScrollPageUp();
    EXPECT_EQ(control.TopRowIndex(), c.expectedTop);
    EXPECT_EQ(Position(), c.expectedTop) << "the bar follows, without rows folded away the position is the index";
    EXPECT_EQ(scrolled.Count(), 0u) << "no scroll event";
    EXPECT_FALSE(control.ViewModified);
}

// Nine rows fit below the header; 30 rows scroll at most to 21.
INSTANTIATE_TEST_SUITE_P(Pages, PageScroll,
                         ::testing::Values(PageCase{"DownFromTheTop", 30, 0, true, 9}, PageCase{"DownAgain", 30, 9, true, 18},
                                           PageCase{"DownIsLimitedToTheLastPosition", 30, 18, true, 21},
                                           PageCase{"DownOnTheLastPageChangesNothing", 30, 21, true, 21},
                                           PageCase{"DownWhenAllFitChangesNothing", 5, 0, true, 0},
                                           PageCase{"UpMakesThePriorRowTheLast", 30, 18, false, 9},
                                           PageCase{"UpNearTheTop", 30, 4, false, 0}, PageCase{"UpAtTheTopChangesNothing", 30, 0, false, 0}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// The visible list still has 30 entries, the four folded ones included, so index and position
// drift apart. Nine rows show on the first page, which makes 13 the next top index, while the bar
// stands at 9 for the nine showing rows before it.
TEST_F(ViewChart, PagesCountOnlyRowsThatShow)
{
    // Four rows fold under row 1: the first page holds rows 0, 1 and 6 .. 12.
    control.BeginUpdate();
    dc->AddRow();
    TGanttRow* group = dc->AddRow();
    for (int i = 0; i < 4; ++i)
        group->AddChild();
    for (int i = 0; i < 24; ++i)
        dc->AddRow();
    group->Collapse();
    control.EndUpdate();
    ASSERT_EQ(control.GetVisibleRowCount(), 30);
    dc->ScrollPageDown();
    EXPECT_EQ(control.TopRowIndex(), 13);
    EXPECT_EQ(Position(), 9) << "the bar counts rows that show";
    dc->ScrollPageUp();
    EXPECT_EQ(control.TopRowIndex(), 0);
    EXPECT_EQ(Position(), 0);
}

// A fixed page of nine rows would give 9 here; the one tall row makes the page end after six.
// Going back up must measure heights in the same way to arrive at 0 again.
TEST_F(ViewChart, PagesFollowRowHeights)
{
    AddRows(20);
    rows[3]->SetHeight(100);
    // 24 * 3 + 100 = 172, then rows of 24: 196, 220, 244 > 221 at row 6.
    dc->ScrollPageDown();
    EXPECT_EQ(control.TopRowIndex(), 6);
    dc->ScrollPageUp();
    EXPECT_EQ(control.TopRowIndex(), 0) << "rows 0 to 5 fit: 5 * 24 + 100";
}

// ---------------------------------------------------------------------------------------------
// Making things visible

namespace {

// layOut tells whether the row's recorded rectangle can be used or its place has to be worked out
// from the top row.
struct RowVisibleCase {
    const char* name;
    int top;
    int target;
    bool layOut; // false: no row was ever drawn
    int expectedTop;
};

class RowVisible : public ViewChart, public ::testing::WithParamInterface<RowVisibleCase> {};

} // namespace

// Top row and bar are set together beforehand, so that the bar's later position shows whether it
// followed. The move is silent: neither a scroll event nor the modified flag may result from it.
TEST_P(RowVisible, ScrollsOnlyWhenTheRowIsNotWhollyShown)
{
    const RowVisibleCase& c = GetParam();
    AddRows(40);
    control.SetTopRowIndex(c.top);
    control.VerticalScrollBar()->SetPosition(c.top);
    if (c.layOut)
        LayOut();
    EventRecorder<TObject*, int> scrolled;
    control.OnGanttVerticalScroll = scrolled.Callback();
    control.ViewModified = false;
    rows[static_cast<size_t>(c.target)]->MakeVisible();
    EXPECT_EQ(control.TopRowIndex(), c.expectedTop);
    EXPECT_EQ(Position(), c.expectedTop);
    EXPECT_EQ(scrolled.Count(), 0u);
    EXPECT_FALSE(control.ViewModified);
}

// Rows have room down to 278 - 17 = 261. Row 8 ends at 256 and stays, row 9 would end at 280 and
// becomes the last whole row, with the top at 9 - 8 = 1. In the same way 30 gives 22 and 25 gives
// 17. A row above the view becomes the top itself, which is the shortest way to it.
INSTANTIATE_TEST_SUITE_P(Rows, RowVisible,
                         ::testing::Values(RowVisibleCase{"AlreadyShown", 0, 5, true, 0},
                                           RowVisibleCase{"LastWholeRowStays", 0, 8, true, 0},
                                           RowVisibleCase{"RowCutByTheBottomBecomesTheLast", 0, 9, true, 1},
                                           RowVisibleCase{"FarBelowBecomesTheLast", 0, 30, true, 22},
                                           RowVisibleCase{"AboveBecomesTheTop", 20, 3, true, 3},
                                           RowVisibleCase{"NeverDrawnBelow", 0, 25, false, 17},
                                           RowVisibleCase{"NeverDrawnAbove", 20, 2, false, 2},
                                           RowVisibleCase{"NeverDrawnFirstRow", 0, 0, false, 0}),
                         [](const ::testing::TestParamInfo<RowVisibleCase>& info) { return std::string(info.param.name); });

// A row that cannot show itself must still leave a usable top row index: unchanged if the target
// is filtered out, and within the list in the other cases.
TEST_F(ViewChart, FilteredAndFoldedRowsNeverMakeTheTopRowNegative)
{
    AddRows(30);
    control.SetTopRowIndex(10);
    // A filtered row is not in the visible-row list: nothing to scroll to.
    rows[20]->SetFiltered(true);
    dc->RebuildAbsoluteRows();
    rows[20]->MakeVisible();
    EXPECT_EQ(control.TopRowIndex(), 10);
    // A folded row stands for its collapsed parent.
    control.BeginUpdate();
    rows[0]->AddChild();
    rows[0]->Collapse();
    control.EndUpdate();
    TGanttRow* folded = rows[0]->GetChild(0);
    ASSERT_TRUE(folded->Folded());
    control.SetTopRowIndex(10);
    folded->MakeVisible();
    EXPECT_EQ(control.TopRowIndex(), folded->VisibleIndex());
    EXPECT_GE(control.TopRowIndex(), 0);
    // A chart whose rows are all invisible still gives 0.
    control.BeginUpdate();
    for (TGanttRow* row : control.AbsoluteRows())
        row->SetVisible(false);
    control.EndUpdate();
    rows[5]->MakeVisible();
    EXPECT_GE(control.TopRowIndex(), 0);
    EXPECT_LT(control.TopRowIndex(), control.GetVisibleRowCount());
}

namespace {

// fixed names the last column that stays in place; it and the columns before it take room away
// from the scrolled ones.
struct ColumnVisibleCase {
    const char* name;
    int left;
    int fixed; // -1: none
    int target;
    bool layOut;
    int expectedLeft;
};

class ColumnVisible : public ViewChart, public ::testing::WithParamInterface<ColumnVisibleCase> {};

} // namespace

// Checks the new left column and then lays the table out again to see that it really brings the
// target into view.
TEST_P(ColumnVisible, ScrollsTheTableUntilTheColumnFits)
{
    const ColumnVisibleCase& c = GetParam();
    // Eight columns of 60 beside an indicator of 40 in a tree of 300: four columns fit (280).
    AddColumns({60, 60, 60, 60, 60, 60, 60, 60});
    AddRows(1);
    if (c.fixed >= 0)
        control.GetGanttColumn(c.fixed)->SetFixedTillHere(true);
    control.SetLeftColumnIndex(c.left);
    if (c.layOut)
        LayOut();
    EventRecorder<TObject*, int> scrolled;
    control.OnTreeScroll = scrolled.Callback();
    control.ViewModified = false;
    control.GetGanttColumn(c.target)->MakeVisible();
    EXPECT_EQ(control.LeftColumnIndex(), c.expectedLeft);
    EXPECT_EQ(scrolled.Count(), 0u);
    EXPECT_FALSE(control.ViewModified);
    // The rectangles recorded before still belong to the old left column, so they must be renewed
    // before they are read.
    LayOut();
    const TRect& r = control.GetGanttColumn(c.target)->FDrawedRect;
    EXPECT_LT(r.Right, control.GetTreeWidth()) << "the column now shows whole";
    // Needed beside the check of the right edge: a column that was not drawn has -1 on both sides
    // and would pass that one.
    EXPECT_GE(r.Left, 0);
}

// Column 5 fits as the last of columns 2 to 5, which end at 40 + 4 * 60 = 280. With columns 0 and
// 1 fixed the scrolled part starts at 160, where two columns of 60 fit before 300; for column 6
// these are 5 and 6. A column to the left of the scrolled ones becomes the left column itself.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnVisible,
                         ::testing::Values(ColumnVisibleCase{"AlreadyShown", 0, -1, 2, true, 0},
                                           ColumnVisibleCase{"RightOfTheTree", 0, -1, 5, true, 2},
                                           ColumnVisibleCase{"LeftOfTheScrolledColumns", 4, -1, 1, true, 1},
                                           ColumnVisibleCase{"NeverDrawn", 0, -1, 7, false, 4},
                                           ColumnVisibleCase{"FixedColumnsTakeTheirRoom", 0, 1, 6, true, 5}),
                         [](const ::testing::TestParamInfo<ColumnVisibleCase>& info) { return std::string(info.param.name); });

// The left column index counts hidden columns and the bar does not, so the two differ by one here.
// Column 3 must also not be counted as taking width.
TEST_F(ViewChart, TheTreeBarFollowsAColumnMadeVisible)
{
    control.resize(600, 300);
    AddColumns({60, 60, 60, 60, 60, 60, 60, 60});
    control.GetGanttColumn(3)->SetVisible(false);
    control.GetGanttColumn(7)->MakeVisible();
    EXPECT_EQ(control.LeftColumnIndex(), 4) << "columns 4 to 7 take 240 of the 260 pixels beside the indicator";
    EXPECT_EQ(control.TreeScrollBar()->Position(), 3) << "columns 0, 1 and 2 scrolled away; 3 is hidden";
}

// Both directions follow the rules for a single row and a single column: 30 - 8 = 22 at the top,
// and columns 3 to 6 in the tree.
TEST_F(ViewChart, ACellScrollsItsRowAndItsColumnIntoView)
{
    AddColumns({60, 60, 60, 60, 60, 60, 60, 60});
    AddRows(40);
    LayOut();
    dc->MakeVisible(rows[30]->GetGanttCell(6));
    EXPECT_EQ(control.TopRowIndex(), 22);
    EXPECT_EQ(control.LeftColumnIndex(), 3);
}

// The axis shows 1 to 20 March. The bar from 20 February to 5 March has one end inside, so the
// axis stays; the June bar has none, so the start moves to its begin less the gap of two days. The
// last step repeats the first bar with the axis in June and weeks as the time mode: its start of
// 20 February 2014 is a Thursday, and the axis begins on the Monday of that week, the 17th.
TEST_F(ViewChart, ABarScrollsTheTimeAxisWhenNeitherEndShows)
{
    AddRows(40);
    TVantrelView* view = control.VantrelView();
    view->SetStartDate(EncodeDate(2014, 3, 1));
    // The last paint drew up to 20 March.
    view->SetCurrentRightMistVisibleDate(EncodeDate(2014, 3, 20));
    TGanttTaskBar* far = dc->AddTaskBar(EncodeDate(2014, 6, 10), EncodeDate(2014, 6, 12), rows[30]);
    TGanttTaskBar* endShows = dc->AddTaskBar(EncodeDate(2014, 2, 20), EncodeDate(2014, 3, 5), rows[2]);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(endShows, nullptr);

    LayOut();
    dc->MakeVisible(endShows);
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 3, 1)) << "its end shows";
    EXPECT_EQ(control.TopRowIndex(), 0);

    dc->MakeVisible(far, 2);
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 6, 8)) << "two days before the bar";
    EXPECT_EQ(control.TopRowIndex(), 22) << "and its row shows";
    // Moves the right end along with the new start, so that the span shown is 8 to 28 June and the
    // earlier bar lies wholly before it.
    view->SetCurrentRightMistVisibleDate(EncodeDate(2014, 6, 28));
    view->SetTimeMode(tmWeek);
    dc->MakeVisible(endShows);
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 2, 17)) << "without gaps, truncated to its Monday";
}

// The casts select one of the overloads that take a pointer, as a bare nullptr would fit several.
// A column without an owner is ignored like a null one. The last two checks ask for points that
// would hit the first row if it had been drawn.
TEST_F(ViewChart, HelpersWithoutTheirObjectDoNothing)
{
    // Kept from painting, so that no row has been drawn.
    control.BeginUpdate();
    // Its own BeginUpdate and EndUpdate are nested in the outer BeginUpdate, so painting stays
    // held back after it returns.
    AddRows(3);
    dc->MakeVisible(static_cast<TGanttRow*>(nullptr));
    dc->MakeVisible(static_cast<TGanttColumn*>(nullptr));
    dc->MakeVisible(static_cast<TGanttCell*>(nullptr));
    dc->MakeVisible(static_cast<TGanttBaseBar*>(nullptr));
    TGanttColumn free(nullptr);
    dc->MakeVisible(&free);
    EXPECT_EQ(control.TopRowIndex(), 0);
    EXPECT_EQ(dc->GetRowAt(50), nullptr) << "nothing was drawn";
    EXPECT_EQ(dc->GetCellAt(50, 50), nullptr);
}
