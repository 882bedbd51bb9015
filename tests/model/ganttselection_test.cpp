/*
 * Checks the table selection of a Gantt control, where a list of row and column ranges is the
 * stored state and selected rows, columns, cells and corners are worked out from it. Many tests
 * run from case tables: they assign the starting ranges directly, perform one action and compare
 * the ranges or the events that result. Later tests cover moves over folded rows and hidden
 * columns, then row marks that carry a selection through sorting, and finally deleting the
 * selected rows. Row positions are indexes in the visible list, which sorting reorders, so a test
 * that must follow a row across a sort keeps its pointer.
 */
#include "model/ganttselection.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/pertbars.h"
#include "platform/datetime.h"
#include "platform/stringlist.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <set>

using namespace vantrel;

namespace vantrel {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSelectionRange. It makes a failed comparison show the bounds by name.
inline void PrintTo(const TSelectionRange& r, std::ostream* os)
{
    *os << "{rows " << r.FFromRow << ".." << r.FToRow << ", cols " << r.FFromColumn << ".." << r.FToColumn << "}";
}
} // namespace vantrel

namespace {

using Ranges = std::vector<TSelectionRange>;

// rows a..b, columns c..d (as TSelectionRange stores them: from-row, to-row, from-column, to-column)
TSelectionRange R(int fromRow, int toRow, int fromColumn, int toColumn)
{
    // Both rows come before both columns here. The four-argument SelectRange takes corners
    // instead: row, column, row, column. Mixing up the two orders compiles without complaint.
    return TSelectionRange{fromRow, toRow, fromColumn, toColumn};
}

// Ten top-level rows and four columns.
struct SelectionTable : ::testing::Test {
    // The two pointers below are read from control while the fixture is constructed, so control
    // must be declared first.
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttSelection* selection = control.Selection();
    test::EventRecorder<TObject*, std::vector<TGanttCell*>, std::vector<TGanttRow*>> changed;

    void SetUp() override
    {
        // Columns come first, because the next loop writes to cell 0 of each row as soon as it is
        // added.
        for (int i = 0; i < 4; ++i)
            dc->AddColumn();
        for (int i = 0; i < 10; ++i)
            dc->AddRow()->GetGanttCell(0)->SetText(QString::number(i));
        // The recorder is connected last, so its count starts at zero whatever the set-up above
        // raises.
        control.OnSelectionChanged = changed.Callback();
    }

    // The position is looked up at each call. After a sort the same index can give another row.
    TGanttRow* Row(int visibleIndex) const { return control.GetVisibleGanttRow(visibleIndex); }
    TGanttCell* Cell(int visibleIndex, int column) const { return Row(visibleIndex)->GetGanttCell(column); }
    // A set drops order and duplicates, so this suits checks of which rows are selected; tests
    // that care about order compare the vectors.
    std::set<int> Indexes(const std::vector<TGanttRow*>& rows) const
    {
        std::set<int> result;
        for (const TGanttRow* row : rows)
            result.insert(row->VisibleIndex());
        return result;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Derived states

namespace {

// One set of ranges with everything that should follow from it. The partial sets include the full
// ones: a fully selected row is listed in both fullRows and partialRows.
struct CoverageCase {
    const char* name;
    Ranges ranges;
    std::set<int> fullRows;
    std::set<int> partialRows;
    std::set<int> fullColumns;
    std::set<int> partialColumns;
    bool hasRange;
};

class Coverage : public SelectionTable, public ::testing::WithParamInterface<CoverageCase> {};

} // namespace

TEST_P(Coverage, RowsColumnsAndCellsFollowFromTheRanges)
{
    const CoverageCase& c = GetParam();
    // Assigning the ranges directly goes around the Select methods, so reversed, unset and
    // oversized bounds reach the queries just as the case gives them.
    selection->SelectedRanges = c.ranges;
    EXPECT_EQ(Indexes(selection->SelectedRows()), c.fullRows);
    EXPECT_EQ(Indexes(selection->SelectedRowsPartial()), c.partialRows);
    // The column states are gathered by asking about each column in turn, then compared as whole
    // sets so that a failure shows which columns differ.
    std::set<int> fullColumns;
    std::set<int> partialColumns;
    for (int i = 0; i < 4; ++i) {
        if (selection->Selected(control.GetGanttColumn(i)))
            fullColumns.insert(i);
        if (selection->SelectedPartial(control.GetGanttColumn(i)))
            partialColumns.insert(i);
    }
    EXPECT_EQ(fullColumns, c.fullColumns);
    EXPECT_EQ(partialColumns, c.partialColumns);
    EXPECT_EQ(selection->HasSelectionRange(), c.hasRange);
    // The single-row queries must agree with the row lists checked above, for unselected rows too.
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(selection->Selected(Row(r)), c.fullRows.count(r) == 1) << "row " << r;
        EXPECT_EQ(selection->SelectedPartial(Row(r)), c.partialRows.count(r) == 1) << "row " << r;
    }
    // A cell is selected exactly when its row and column are both covered by one range.
    size_t cells = 0;
    for (int r = 0; r < 10; ++r) {
        for (int col = 0; col < 4; ++col) {
            // The expected value is worked out from the case alone, without asking the selection.
            // Taking min and max lets R(5, 2, 3, 0) cover rows 2 to 5 and columns 0 to 3.
            // IsSelection has to be tested first: with an unset bound, R(-1, 3, 0, 3) would
            // otherwise seem to cover rows 0 to 3.
            const bool expected = std::any_of(c.ranges.begin(), c.ranges.end(), [&](const TSelectionRange& x) {
                return x.IsSelection() && std::min(x.FFromRow, x.FToRow) <= r && r <= std::max(x.FFromRow, x.FToRow)
                       && std::min(x.FFromColumn, x.FToColumn) <= col && col <= std::max(x.FFromColumn, x.FToColumn);
            });
            EXPECT_EQ(selection->Selected(Cell(r, col)), expected) << "cell " << r << "," << col;
            // A cell adds at most one however many ranges cover it, so the size check below
            // expects no cell to be listed twice.
            cells += expected ? 1 : 0;
        }
    }
    EXPECT_EQ(selection->SelectedCells().size(), cells);
}

// Rows and columns are judged separately, which the unset-bound case shows. R(-1, 3, 0, 3) gives
// no rows but still touches columns 0 to 3, while R(1, 1, -1, 2) gives row 1 but no columns.
// Neither has both dimensions, so no cell is selected and hasRange is false. A full row needs all
// four columns and a full column all ten rows. Bounds past the table, such as columns 0 to 7,
// still count as spanning it.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Coverage,
    ::testing::Values(
        CoverageCase{"OneCell", {R(2, 2, 1, 1)}, {}, {2}, {}, {1}, true},
        CoverageCase{"RowsZeroToThreeOverAllColumns", {R(0, 3, 0, 3)}, {0, 1, 2, 3}, {0, 1, 2, 3}, {}, {0, 1, 2, 3}, true},
        CoverageCase{"ColumnOverAllRows", {R(0, 9, 2, 2)}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {2}, {2}, true},
        CoverageCase{"ReversedBoundsSelectWhatTheySpan", {R(5, 2, 3, 0)}, {2, 3, 4, 5}, {2, 3, 4, 5}, {}, {0, 1, 2, 3}, true},
        CoverageCase{"AnUnsetBoundCoversNothingInItsDimension", {R(-1, 3, 0, 3), R(1, 1, -1, 2)}, {}, {1}, {}, {0, 1, 2, 3}, false},
        CoverageCase{"TwoRanges", {R(0, 0, 0, 3), R(7, 8, 1, 2)}, {0}, {0, 7, 8}, {}, {0, 1, 2, 3}, true},
        CoverageCase{"ARangeWiderThanTheColumnsStillSpansThem", {R(1, 1, 0, 7)}, {1}, {1}, {}, {0, 1, 2, 3}, true},
        CoverageCase{"RowsBeyondTheListAreIgnored", {R(8, 40, 0, 3)}, {8, 9}, {8, 9}, {}, {0, 1, 2, 3}, true}),
    [](const ::testing::TestParamInfo<CoverageCase>& info) { return std::string(info.param.name); });

TEST(SelectionWithoutColumns, ARowOfATableWithoutColumnsCanBeSelected)
{
    TVantrel control;
    control.DataController()->AddRow();
    control.DataController()->AddRow();
    TGanttSelection* selection = control.Selection();
    // With no columns there is no valid column bound, yet the row must count as fully selected and
    // not merely as partly selected or empty.
    selection->SelectRow(1);
    EXPECT_TRUE(selection->Selected(control.GetVisibleGanttRow(1)));
    EXPECT_FALSE(selection->Selected(control.GetVisibleGanttRow(0)));
    EXPECT_FALSE(selection->HasSelectionRange()) << "the range has no columns";
    EXPECT_EQ(selection->SelectedRows(), (std::vector<TGanttRow*>{control.GetVisibleGanttRow(1)}));
}

// ---------------------------------------------------------------------------------------------
// Selecting with a mode

namespace {

// The action receives the fixture as an argument because the cases are built before any fixture
// exists, so a lambda could not capture the control or its cells.
struct ModeCase {
    const char* name;
    Ranges before;
    std::function<void(SelectionTable&)> act;
    Ranges after;
};

class SelectionModes : public SelectionTable, public ::testing::WithParamInterface<ModeCase> {};

} // namespace

TEST_P(SelectionModes, GiveTheRangesAndTellTheHostOnce)
{
    // Direct assignment raises no event, so the single event counted below belongs to the action.
    selection->SelectedRanges = GetParam().before;
    GetParam().act(*this);
    EXPECT_EQ(selection->SelectedRanges, GetParam().after);
    EXPECT_EQ(changed.Count(), 1u) << "the event fires also when nothing changed";
}

// Merging depends on how many ranges there are. With exactly one, row 5 merged into row 2 gives
// rows 2 to 5. With none or two, a merged row is added as a new range, whereas a merged cell
// changes nothing. Merging also puts backward bounds in order: R(6, 3, 2, 1) with cell (8, 0)
// becomes rows 3 to 8, columns 0 to 2. Adding skips a row or cell that is already fully selected,
// but a partly selected row still gets its own range. SelectRange stores its bounds unsorted.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionModes,
    ::testing::Values(
        ModeCase{"RowReplaces", {R(2, 2, 1, 1)}, [](SelectionTable& t) { t.selection->SelectRow(5); }, {R(5, 5, 0, 3)}},
        ModeCase{"RowMergedIntoTheOneRange",
                 {R(2, 2, 0, 3)},
                 [](SelectionTable& t) { t.selection->SelectRow(5, omMergeSelection); },
                 {R(2, 5, 0, 3)}},
        ModeCase{"RowMergedWithoutARangeIsAdded", {}, [](SelectionTable& t) { t.selection->SelectRow(5, omMergeSelection); }, {R(5, 5, 0, 3)}},
        ModeCase{"RowMergedWithTwoRangesIsAdded",
                 {R(0, 0, 0, 0), R(1, 1, 1, 1)},
                 [](SelectionTable& t) { t.selection->SelectRow(5, omMergeSelection); },
                 {R(0, 0, 0, 0), R(1, 1, 1, 1), R(5, 5, 0, 3)}},
        ModeCase{"RowAddedWhenAlreadySelectedStays",
                 {R(3, 6, 0, 3)},
                 [](SelectionTable& t) { t.selection->SelectRow(5, omAddToSelection); },
                 {R(3, 6, 0, 3)}},
        ModeCase{"RowAddedWhenPartlySelected",
                 {R(5, 5, 0, 1)},
                 [](SelectionTable& t) { t.selection->SelectRow(5, omAddToSelection); },
                 {R(5, 5, 0, 1), R(5, 5, 0, 3)}},
        ModeCase{"RowOfACell", {}, [](SelectionTable& t) { t.selection->SelectRow(t.Cell(7, 2)); }, {R(7, 7, 0, 3)}},
        ModeCase{"CellReplaces", {R(0, 9, 0, 3)}, [](SelectionTable& t) { t.selection->SelectCell(t.Cell(4, 2)); }, {R(4, 4, 2, 2)}},
        ModeCase{"CellAddedThatIsSelectedStays",
                 {R(3, 5, 1, 2)},
                 [](SelectionTable& t) { t.selection->SelectCell(t.Cell(4, 2), omAddToSelection); },
                 {R(3, 5, 1, 2)}},
        ModeCase{"CellAdded",
                 {R(3, 5, 1, 2)},
                 [](SelectionTable& t) { t.selection->SelectCell(t.Cell(8, 0), omAddToSelection); },
                 {R(3, 5, 1, 2), R(8, 8, 0, 0)}},
        ModeCase{"CellMergedWidensTheOneRange",
                 {R(3, 5, 1, 2)},
                 [](SelectionTable& t) { t.selection->SelectCell(t.Cell(8, 0), omMergeSelection); },
                 {R(3, 8, 0, 2)}},
        ModeCase{"CellMergedIntoABackwardRangeTakesInBothEnds",
                 {R(6, 3, 2, 1)},
                 [](SelectionTable& t) { t.selection->SelectCell(t.Cell(8, 0), omMergeSelection); },
                 {R(3, 8, 0, 2)}},
        ModeCase{"CellMergedWithoutARangeSelectsNothing",
                 {},
                 [](SelectionTable& t) { t.selection->SelectCell(t.Cell(8, 0), omMergeSelection); },
                 {}},
        ModeCase{"CellMergedWithTwoRangesChangesNothing",
                 {R(0, 0, 0, 0), R(2, 2, 2, 2)},
                 [](SelectionTable& t) { t.selection->SelectCell(t.Cell(8, 0), omMergeSelection); },
                 {R(0, 0, 0, 0), R(2, 2, 2, 2)}},
        ModeCase{"ColumnReplaces", {R(1, 1, 1, 1)}, [](SelectionTable& t) { t.selection->SelectColumn(3); }, {R(0, 9, 3, 3)}},
        ModeCase{"ColumnMerged",
                 {R(0, 9, 1, 1)},
                 [](SelectionTable& t) { t.selection->SelectColumn(3, omMergeSelection); },
                 {R(0, 9, 1, 3)}},
        ModeCase{"ColumnAddedWhenSelectedStays",
                 {R(0, 9, 1, 2)},
                 [](SelectionTable& t) { t.selection->SelectColumn(2, omAddToSelection); },
                 {R(0, 9, 1, 2)}},
        ModeCase{"RangeKeepsItsBoundsAsPassed",
                 {R(0, 0, 0, 0)},
                 [](SelectionTable& t) { t.selection->SelectRange(6, 3, 2, 1, omAddToSelection); },
                 {R(0, 0, 0, 0), R(6, 2, 3, 1)}},
        ModeCase{"RangeMergedIsAdded",
                 {R(0, 0, 0, 0)},
                 [](SelectionTable& t) { t.selection->SelectRange(4, 6, omMergeSelection); },
                 {R(0, 0, 0, 0), R(4, 6, 0, 3)}},
        ModeCase{"All", {R(1, 1, 1, 1), R(2, 2, 2, 2)}, [](SelectionTable& t) { t.selection->SelectAll(); }, {R(0, 9, 0, 3)}},
        ModeCase{"CellSpannedFromTheAnchor",
                 {R(2, 4, 1, 1)},
                 [](SelectionTable& t) {
                     // Storing must come first, since the span grows from the stored range. It
                     // raises no event of its own, or the count would be two. From rows 2 to 4 in
                     // column 1, cell (7, 3) gives rows 2 to 7 and columns 1 to 3.
                     t.selection->StoreCurrentSelectionRange();
                     t.selection->SpanRangeFromStoredSelection(t.Cell(7, 3));
                 },
                 {R(2, 7, 1, 3)}},
        ModeCase{"CellSpannedUpwardsFromTheAnchor",
                 {R(2, 4, 1, 1)},
                 [](SelectionTable& t) {
                     // The whole anchor stays inside the result: going up to cell (0, 0) keeps row
                     // 4 as the lower end and column 1 as the right one.
                     t.selection->StoreCurrentSelectionRange();
                     t.selection->SpanRangeFromStoredSelection(t.Cell(0, 0));
                 },
                 {R(0, 4, 0, 1)}},
        ModeCase{"CellSpannedWithoutAnchorIsTheCell",
                 {},
                 [](SelectionTable& t) {
                     // Nothing is selected, so the stored anchor is unset and the new range starts
                     // and ends at the cell.
                     t.selection->StoreCurrentSelectionRange();
                     t.selection->SpanRangeFromStoredSelection(t.Cell(7, 3));
                 },
                 {R(7, 7, 3, 3)}},
        ModeCase{"ColumnSpannedFromTheAnchor",
                 {R(2, 4, 1, 1)},
                 [](SelectionTable& t) {
                     // A column target takes every row and ignores the anchor's rows 2 to 4; only
                     // the anchor's column 1 is used, giving columns 1 to 3.
                     t.selection->StoreCurrentSelectionRange();
                     t.selection->SpanRangeFromStoredSelection(t.control.GetGanttColumn(3));
                 },
                 {R(0, 9, 1, 3)}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Cells are looked up by position only after the count is checked: a range or a column beyond
// the cells finds no cell and raises nothing.
TEST_F(SelectionTable, ProbesBeyondTheCellsFindNoCell)
{
    // The corners are looked up separately. Column 9 does not exist, so the bottom right corner is
    // null while the top left one at (2, 1) is still found.
    selection->SelectedRanges = {R(2, 3, 1, 9)};
    EXPECT_EQ(selection->GetTopLeftSelectedCell(), Cell(2, 1));
    EXPECT_EQ(selection->GetBottomRightSelectedCell(), nullptr);
    // Now the left bound is the bad one, so it is the top left corner that finds no cell.
    selection->SelectedRanges = {R(2, 3, -4, 1)};
    EXPECT_EQ(selection->GetTopLeftSelectedCell(), nullptr);
    // With four columns, 4 is the first index past the end. The old entry shows that the list is
    // emptied even when the column does not exist.
    for (int column : {-1, 4, INT_MAX}) {
        TStringList items;
        items.Add(QStringLiteral("old"));
        EXPECT_NO_THROW(dc->GetLookUpItemsFromColumn(column, items)) << column;
        EXPECT_EQ(items.Count(), 0) << column;
    }
}

TEST_F(SelectionTable, ARowSpannedFromTheAnchorTakesAllColumnsAndTellsNobody)
{
    selection->SelectCell(Cell(2, 1));
    selection->StoreCurrentSelectionRange();
    EXPECT_EQ(selection->StoreSelectionRange, R(2, 2, 1, 1));
    // SelectCell above has already raised its event, so the count is taken here to watch the span
    // alone.
    const size_t events = changed.Count();
    // The anchor supplies only its row. The result runs from row 2 to row 6 over all columns, not
    // just over the anchor's column 1.
    selection->SpanRangeFromStoredSelection(Row(6));
    EXPECT_EQ(selection->SelectedRanges, (Ranges{R(2, 6, 0, 3)}));
    EXPECT_EQ(changed.Count(), events);
    selection->Deselect();
    selection->StoreCurrentSelectionRange();
    // Storing with nothing selected overwrites the old anchor with unset bounds; otherwise the
    // next span would still start at row 2.
    EXPECT_EQ(selection->StoreSelectionRange, R(-1, -1, -1, -1));
    selection->SpanRangeFromStoredSelection(Row(6));
    EXPECT_EQ(selection->SelectedRanges, (Ranges{R(6, 6, 0, 3)}));
}

TEST_F(SelectionTable, MergingAndDeselectingAloneTellNobody)
{
    // The one range grows step by step. Row 5 makes it rows 2 to 5, column 1 already lies inside
    // it, and cell (8, 0) stretches it to row 8. Merging the column does not widen the rows to the
    // full table, or the result would start at row 0.
    selection->SelectedRanges = {R(2, 2, 0, 3)};
    selection->MergeSelectRow(5);
    selection->MergeSelectColumn(1);
    selection->MergeSelectCell(Cell(8, 0));
    EXPECT_EQ(selection->SelectedRanges, (Ranges{R(2, 8, 0, 3)}));
    selection->Deselect();
    EXPECT_TRUE(selection->SelectedRanges.empty());
    EXPECT_EQ(changed.Count(), 0u);
}

TEST_F(SelectionTable, TheColumnTellsItsHandlerBeforeItRepaintsRowsAndCellsAfter)
{
    std::uint64_t paintsSeen = 0;
    // This replaces the recorder's callback. Reading the paint count inside the handler shows
    // whether the repaint came before or after the event.
    control.OnSelectionChanged = [&](TObject*, const std::vector<TGanttCell*>&, const std::vector<TGanttRow*>&) {
        paintsSeen = control.PaintCount();
    };
    const std::uint64_t before = control.PaintCount();
    selection->SelectColumn(1);
    // The handler saw the old count, so a column's handler runs while the new selection has not
    // been painted yet.
    EXPECT_EQ(paintsSeen, before) << "event, then Update";
    EXPECT_GT(control.PaintCount(), before);
    selection->SelectRow(1);
    // For a row the handler already saw the final count, so nothing was painted after it ran.
    EXPECT_EQ(paintsSeen, control.PaintCount()) << "Update, then event";
    selection->SelectCell(Cell(1, 1));
    EXPECT_EQ(paintsSeen, control.PaintCount());
}

TEST_F(SelectionTable, TheEventCarriesTheSelectedCellsAndFullRows)
{
    // The arguments are two corners, (1, 0) and (2, 1). The event lists the four cells row by row,
    // from left to right.
    selection->SelectRange(1, 0, 2, 1);
    ASSERT_EQ(changed.Count(), 1u);
    const auto& [sender, cells, rows] = changed.Calls()[0];
    EXPECT_EQ(sender, &control);
    EXPECT_EQ(cells, (std::vector<TGanttCell*>{Cell(1, 0), Cell(1, 1), Cell(2, 0), Cell(2, 1)}));
    // Only two of the four columns are covered, so neither row counts as full and the row list
    // stays empty.
    EXPECT_TRUE(rows.empty());
    selection->SelectRow(3, omAddToSelection);
    const auto& last = changed.Calls().back();
    EXPECT_EQ(std::get<2>(last), (std::vector<TGanttRow*>{Row(3)}));
    // Four cells from the first range and four from row 3 make eight: the event carries the whole
    // selection, not just what was added.
    EXPECT_EQ(std::get<1>(last).size(), 8u);
}

TEST_F(SelectionTable, IndexesOutsideTheTableSelectNothingAndNeverFail)
{
    // The value 10 is the first index past the rows and is also beyond the four columns, so one
    // list serves both dimensions. The extreme values try the index arithmetic near the limits of
    // int.
    for (const int index : {-1, 10, INT_MAX, INT_MIN + 1}) {
        selection->SelectRow(index);
        EXPECT_TRUE(selection->SelectedRows().empty()) << index;
        selection->SelectColumn(index);
        EXPECT_EQ(selection->GetFirstSelectedCell(), nullptr) << index;
        // These calls work on the out-of-range selection left by SelectColumn, so merging into
        // such a range is covered as well.
        selection->SelectRow(index, omMergeSelection);
        selection->MergeSelectRow(index);
        selection->MergeSelectColumn(index);
        selection->SelectRange(index, index, index, index);
        EXPECT_TRUE(selection->SelectedCells().empty()) << index;
    }
    selection->SelectCell(nullptr);
    selection->SelectRow(static_cast<TGanttCell*>(nullptr));
    // Three overloads take a pointer, so a bare nullptr would be ambiguous. Each cast picks one of
    // them.
    selection->SpanRangeFromStoredSelection(static_cast<TGanttCell*>(nullptr));
    selection->SpanRangeFromStoredSelection(static_cast<TGanttRow*>(nullptr));
    selection->SpanRangeFromStoredSelection(static_cast<TGanttColumn*>(nullptr));
    // A null start cell gives a null neighbour, so callers can pass on the result of a failed
    // lookup.
    EXPECT_EQ(selection->GetNextVisibleCell(nullptr, drDown), nullptr);
    EXPECT_FALSE(selection->Selected(static_cast<const TGanttRow*>(nullptr)));
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(SelectionTable, CornersAndFirstRowsComeFromEveryRange)
{
    // An empty selection gives null here, not the first cell of the table.
    EXPECT_EQ(selection->GetFirstSelectedCell(), nullptr);
    EXPECT_EQ(selection->GetFirstSelectedRow(true), nullptr);
    // The corners belong to the box around all ranges and need not be selected themselves. The
    // smallest row, 4, comes from the reversed first range and the smallest column, 0, from the
    // third, so the top left is (4, 0), which no range covers. In the same way, row 8 and column 3
    // give the bottom right.
    selection->SelectedRanges = {R(6, 4, 3, 2), R(8, 8, 1, 1), R(5, 5, 0, 3)};
    EXPECT_EQ(selection->GetTopLeftSelectedCell(), Cell(4, 0));
    EXPECT_EQ(selection->GetFirstSelectedCell(), Cell(4, 0));
    EXPECT_EQ(selection->GetBottomRightSelectedCell(), Cell(8, 3));
    // With true a partly selected row is enough, so row 4 is found. With false the row must be
    // full, which only row 5 is.
    EXPECT_EQ(selection->GetFirstSelectedRow(true), Row(4));
    EXPECT_EQ(selection->GetFirstSelectedRow(false), Row(5));
    selection->SelectedRanges = {R(20, 30, 0, 0)};
    EXPECT_EQ(selection->GetFirstSelectedCell(), nullptr) << "no such visible row";
}

TEST_F(SelectionTable, SelectedBarsAreFoundRowByRow)
{
    TGanttBaseBar* task = Row(1)->AddTaskBar(EncodeDate(2024, 1, 2), EncodeDate(2024, 1, 4));
    TGanttBaseBar* milestone = Row(1)->AddMileStoneBar(EncodeDate(2024, 1, 5), EncodeDate(2024, 1, 5));
    TGanttBaseBar* later = Row(3)->AddTaskBar(EncodeDate(2024, 1, 2), EncodeDate(2024, 1, 4));
    TPertBar* pert = Row(3)->CreatePertBar();
    // The PERT bar is used through its pointer further down, so the test must end here if none was
    // created.
    ASSERT_NE(pert, nullptr);
    EXPECT_EQ(selection->GetFirstSelectedBar(), nullptr);

    // The type set limits what gets selected, so the milestone in the same row as the first task
    // bar stays unselected.
    selection->SelectAllBars(TGanttBarTypeSet{btTaskBar});
    // This flag belongs to the control, so the call's effect is checked outside the selection
    // object too.
    EXPECT_FALSE(control.ClearBarSelectionOnRightClick());
    EXPECT_EQ(selection->SelectedBars(), (std::vector<TGanttBaseBar*>{task, later}));
    EXPECT_FALSE(milestone->Selected());
    pert->SetSelected(true);
    // Here the PERT bar follows the task bar of its own row, the reverse of the order in which
    // GetFirstSelectedBar looks.
    EXPECT_EQ(selection->SelectedBarsAndPertBars(), (std::vector<TGanttBaseBar*>{task, later, pert}));
    EXPECT_EQ(selection->SelectedPertBars(), (std::vector<TGanttBaseBar*>{pert}));
    EXPECT_EQ(selection->SelectedBarsBarType(TGanttBarTypeSet{btMileStoneBar}).size(), 0u);
    EXPECT_EQ(selection->GetFirstSelectedBar(), task);
    // The task bar in row 3 is still selected, so the next check really decides between it and the
    // PERT bar of the same row.
    task->SetSelected(false);
    EXPECT_EQ(selection->GetFirstSelectedBar(), pert) << "row 3's PERT bar comes before its bars";

    // One call clears both kinds, PERT bars as well as ordinary ones.
    selection->DeselectBars();
    EXPECT_FALSE(pert->Selected());
    EXPECT_TRUE(selection->SelectedBars().empty());
    EXPECT_EQ(selection->GetFirstSelectedBar(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Neighbours and keyboard moves

namespace {

// Visible list: 0 r0, 1 r1 (collapsed), 2 r1a (folded), 3 r1b (folded), 4 r2, 5 r3. Column 2 is
// hidden.
struct MoveTable : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttSelection* selection = control.Selection();

    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
            dc->AddColumn();
        dc->AddRow();
        TGanttRow* r1 = dc->AddRow();
        r1->AddChild();
        r1->AddChild();
        dc->AddRow();
        dc->AddRow();
        // Collapsing comes after the children are added, so that they are folded. They keep places
        // 2 and 3 in the visible list, which is why the next row is at 4.
        r1->Collapse();
        // Columns 0, 1 and 3 remain reachable, so a step sideways between 1 and 3 has to jump.
        control.GetGanttColumn(2)->SetVisible(false);
        // The cases use fixed positions and rely on this layout. A fatal failure in SetUp keeps
        // the test body from running on a different one.
        ASSERT_EQ(control.GetVisibleRowCount(), 6);
    }

    TGanttCell* Cell(int row, int column) const { return control.GetVisibleGanttRow(row)->GetGanttCell(column); }
};

// Start and expected cell, given as visible row and column index. Folded rows and the hidden
// column are counted in these indexes.
struct NeighbourCase {
    const char* name;
    int row;
    int column;
    TDirection direction;
    int expectedRow;
    int expectedColumn;
};

class Neighbours : public MoveTable, public ::testing::WithParamInterface<NeighbourCase> {};

} // namespace

TEST_P(Neighbours, SkipFoldedRowsAndHiddenColumns)
{
    const NeighbourCase& c = GetParam();
    // Cells are compared by pointer, so at an edge the very cell passed in has to come back, not
    // null.
    EXPECT_EQ(selection->GetNextVisibleCell(Cell(c.row, c.column), c.direction), Cell(c.expectedRow, c.expectedColumn));
}

// Down from row 1 passes the folded rows 2 and 3 and lands on 4; right from column 1 passes hidden
// column 2 and lands on 3. The two row extremes differ: drLastRow goes to row 5, while drFirstRow
// returns the start cell.
INSTANTIATE_TEST_SUITE_P(Directions, Neighbours,
                         ::testing::Values(NeighbourCase{"Down", 0, 0, drDown, 1, 0},
                                           NeighbourCase{"DownOverFoldedRows", 1, 0, drDown, 4, 0},
                                           NeighbourCase{"UpOverFoldedRows", 4, 3, drUp, 1, 3},
                                           NeighbourCase{"DownFromTheLastRowStays", 5, 0, drDown, 5, 0},
                                           NeighbourCase{"UpFromTheFirstRowStays", 0, 1, drUp, 0, 1},
                                           NeighbourCase{"RightOverAHiddenColumn", 0, 1, drRight, 0, 3},
                                           NeighbourCase{"LeftOverAHiddenColumn", 0, 3, drLeft, 0, 1},
                                           NeighbourCase{"LeftFromTheFirstColumnStays", 0, 0, drLeft, 0, 0},
                                           NeighbourCase{"RightFromTheLastColumnStays", 4, 3, drRight, 4, 3},
                                           NeighbourCase{"FirstColumn", 4, 3, drFirstColumn, 4, 0},
                                           NeighbourCase{"LastColumn", 4, 1, drLastColumn, 4, 3},
                                           NeighbourCase{"LastRow", 1, 1, drLastRow, 5, 1},
                                           NeighbourCase{"FirstRowIsTheCellItself", 4, 1, drFirstRow, 4, 1}),
                         [](const ::testing::TestParamInfo<NeighbourCase>& info) { return std::string(info.param.name); });

namespace {

// One keyboard move with the two options that change its meaning. With cellSelect false, up and
// down select whole rows.
struct KeyCase {
    const char* name;
    bool cellSelect;
    bool multiSelect;
    Ranges before;
    std::function<void(TGanttSelection*)> move;
    Ranges after;
};

class KeyMoves : public MoveTable, public ::testing::WithParamInterface<KeyCase> {};

} // namespace

TEST_P(KeyMoves, SelectTheTarget)
{
    const KeyCase& c = GetParam();
    // The options are set before the ranges, so the starting selection is exactly the one in the
    // case whatever the setters do.
    control.OptionsSelection()->SetCellSelect(c.cellSelect);
    control.OptionsSelection()->SetMultiSelect(c.multiSelect);
    selection->SelectedRanges = c.before;
    c.move(selection);
    EXPECT_EQ(selection->SelectedRanges, c.after);
}

// With shift and multi-select the range grows from the edge that faces the move: down from R(0, 1,
// 0, 1) starts at row 1, passes the folded rows and gives R(0, 4, 0, 1). Without multi-select
// shift is ignored and the selection moves. In row mode the result covers columns 0 to 3. The
// first and last column moves shrink the selection to one cell in its top row, so R(4, 5, 1, 3)
// becomes R(4, 4, 0, 0), and they do so in row mode too. An empty selection stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyMoves,
    ::testing::Values(
        KeyCase{"CellDown", true, true, {R(0, 0, 0, 0)}, [](TGanttSelection* s) { s->SelectionMoveDown(false); }, {R(1, 1, 0, 0)}},
        KeyCase{"CellDownOverFoldedRows", true, true, {R(1, 1, 3, 3)}, [](TGanttSelection* s) { s->SelectionMoveDown(false); }, {R(4, 4, 3, 3)}},
        KeyCase{"CellDownWithShiftGrows", true, true, {R(0, 0, 0, 0)}, [](TGanttSelection* s) { s->SelectionMoveDown(true); }, {R(0, 1, 0, 0)}},
        KeyCase{"CellDownWithShiftGrowsFromTheBottomEdge",
                true,
                true,
                {R(0, 1, 0, 1)},
                [](TGanttSelection* s) { s->SelectionMoveDown(true); },
                {R(0, 4, 0, 1)}},
        KeyCase{"CellDownWithShiftButNoMultiSelectMoves",
                true,
                false,
                {R(0, 0, 0, 0)},
                [](TGanttSelection* s) { s->SelectionMoveDown(true); },
                {R(1, 1, 0, 0)}},
        KeyCase{"CellUpWithShiftGrowsFromTheTopEdge",
                true,
                true,
                {R(4, 5, 1, 1)},
                [](TGanttSelection* s) { s->SelectionMoveUp(true); },
                {R(1, 5, 1, 1)}},
        KeyCase{"CellRightWithShiftGrowsFromTheRightEdge",
                true,
                true,
                {R(0, 0, 0, 1)},
                [](TGanttSelection* s) { s->SelectionMoveRight(true); },
                {R(0, 0, 0, 3)}},
        KeyCase{"CellLeftOverAHiddenColumn", true, true, {R(0, 0, 3, 3)}, [](TGanttSelection* s) { s->SelectionMoveLeft(false); }, {R(0, 0, 1, 1)}},
        KeyCase{"CellDownFromTheLastRowStays", true, true, {R(5, 5, 0, 0)}, [](TGanttSelection* s) { s->SelectionMoveDown(false); }, {R(5, 5, 0, 0)}},
        KeyCase{"RowDown", false, true, {R(0, 0, 0, 3)}, [](TGanttSelection* s) { s->SelectionMoveDown(false); }, {R(1, 1, 0, 3)}},
        KeyCase{"RowDownWithShiftGrows", false, true, {R(0, 0, 0, 3)}, [](TGanttSelection* s) { s->SelectionMoveDown(true); }, {R(0, 1, 0, 3)}},
        KeyCase{"RowDownWithShiftGrowsAgain", false, true, {R(0, 1, 0, 3)}, [](TGanttSelection* s) { s->SelectionMoveDown(true); }, {R(0, 4, 0, 3)}},
        KeyCase{"RowUpWithShiftButNoMultiSelectMoves",
                false,
                false,
                {R(4, 5, 0, 3)},
                [](TGanttSelection* s) { s->SelectionMoveUp(true); },
                {R(1, 1, 0, 3)}},
        KeyCase{"FirstColumnSelectsTheCellAlone", true, true, {R(4, 5, 1, 3)}, [](TGanttSelection* s) { s->SelectionMoveFirstColumn(); }, {R(4, 4, 0, 0)}},
        KeyCase{"LastColumnSelectsTheCellAloneAlsoInRowMode",
                false,
                true,
                {R(4, 4, 0, 3)},
                [](TGanttSelection* s) { s->SelectionMoveLastColumn(); },
                {R(4, 4, 3, 3)}},
        KeyCase{"NothingSelectedNothingMoves", true, true, {}, [](TGanttSelection* s) { s->SelectionMoveDown(true); }, {}},
        KeyCase{"PageDownOnTheLastPageSelectsTheLastRow",
                true,
                true,
                {R(1, 1, 3, 3)},
                [](TGanttSelection* s) {
                    // Row 5 is the last row and already at the top, so there is no further page to
                    // show. The selection goes to that row and keeps its column 3.
                    s->Owner()->SetTopRowIndex(5);
                    s->SelectionMovePageDown();
                },
                {R(5, 5, 3, 3)}},
        KeyCase{"PageUpSelectsTheCellInTheTopRow",
                true,
                true,
                {R(5, 5, 1, 1)},
                [](TGanttSelection* s) {
                    // One row per page: page up from r2 brings r1 to the top.
                    s->Owner()->resize(450, 40 + 17 + 30);
                    // The rows directly above 4 are folded, so the page before it starts at row 1.
                    // The cell is chosen by that new top row, not by counting up from the selected
                    // row 5; its column 1 is kept.
                    s->Owner()->SetTopRowIndex(4);
                    s->SelectionMovePageUp();
                },
                {R(1, 1, 1, 1)}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Carrying the row selection across moves

TEST_F(SelectionTable, TheSavedRowSelectionComesBackAsSeparateRuns)
{
    // Texts 9 .. 0 top down; sorting ascending turns the visible order around.
    for (int i = 0; i < 10; ++i)
        control.GetGanttRow(i)->GetGanttCell(0)->SetText(QString::number(9 - i));
    // The two-argument form takes a first and last row and covers all columns.
    selection->SelectRange(0, 1);
    selection->SelectRow(3, omAddToSelection);
    // Pointers are kept because Row(n) will give other rows once the view is sorted.
    const std::vector<TGanttRow*> chosen = {Row(0), Row(1), Row(3)};
    // The state is saved as a mark on each selected row and not as positions, which is what lets
    // it survive the reordering.
    selection->SaveSelectionRowState();
    dc->SortColumn(0, csAsc);
    // Makes sure the sort really turned the order around; without that, the restored ranges would
    // prove nothing.
    ASSERT_EQ(Row(0)->GetGanttCell(0)->Text(), QStringLiteral("0"));
    // The ranges are rebuilt from the marks in visible order, so the run at row 6 comes first
    // although that row was selected last.
    selection->LoadSelectionRowState();
    // The rows 9, 8 and 6 are now at visible 9, 8 and 6: two runs, row 7 between them stays out.
    EXPECT_EQ(selection->SelectedRanges, (Ranges{R(6, 6, 0, 3), R(8, 9, 0, 3)}));
    EXPECT_EQ(Indexes(selection->SelectedRows()), (std::set<int>{6, 8, 9}));
    EXPECT_FALSE(selection->Selected(Row(7)));
    for (TGanttRow* row : chosen)
        EXPECT_TRUE(selection->Selected(row));
}

TEST_F(SelectionTable, ContiguousMarksComeBackAsOneRange)
{
    selection->SelectRange(2, 4);
    selection->SaveSelectionRowState();
    // This clears the ranges but leaves the marks on the rows, so the load below has something to
    // restore from.
    selection->Deselect();
    selection->LoadSelectionRowState();
    EXPECT_EQ(selection->SelectedRanges, (Ranges{R(2, 4, 0, 3)}));
}

TEST_F(SelectionTable, TheMarkIsCopiedWithTheRowAndKeptApartFromTheSortMark)
{
    selection->SelectRow(2);
    selection->SaveSelectionRowState();
    EXPECT_TRUE(Row(2)->SelectionMark());
    EXPECT_FALSE(Row(3)->SelectionMark());
    // TempID1 is changed before the sort to show that the selection mark does not depend on it.
    Row(2)->SetTempID1(0);
    dc->SortColumn(0, csDesc);
    // GetGanttRow goes by the row's place in the tree, which sorting leaves alone. In the
    // descending view the row with text "2" is at visible position 7.
    EXPECT_TRUE(control.GetGanttRow(2)->SelectionMark()) << "the sorted rebuild writes only the sort mark";
    // The copy belongs to the caller, so the unique_ptr frees it.
    std::unique_ptr<TGanttRow> copy(TGanttRow::NewCopy(nullptr, control.GetGanttRow(2)));
    EXPECT_TRUE(copy->SelectionMark());
}

// ---------------------------------------------------------------------------------------------
// Deleting the selected rows

TEST(DeleteSelectedRows, ASortedViewDeletesOnlyTheSelectedRow)
{
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    dc->AddColumn();
    TGanttRow* a = dc->AddRow();
    TGanttRow* b = dc->AddRow();
    TGanttRow* c = dc->AddRow();
    a->GetGanttCell(0)->SetText(QStringLiteral("c"));
    b->GetGanttCell(0)->SetText(QStringLiteral("a"));
    c->GetGanttCell(0)->SetText(QStringLiteral("b"));
    dc->SortColumn(0, csAsc);
    // The view is now b, c, a, while the underlying list is still a, b, c. The same index
    // therefore means different rows in the two lists.
    ASSERT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{b, c, a}));
    // Visible row 1 is c, which is at index 2 in the underlying list. Using the visible index
    // there by mistake would delete b.
    control.Selection()->SelectRow(1);
    test::EventRecorder<TObject*, int> deleted;
    control.OnRowDelete = deleted.Callback();
    EXPECT_TRUE(dc->DeleteSelectedRows(false));
    EXPECT_EQ(control.Rows().Vector(), (std::vector<TGanttRow*>{a, b}));
    ASSERT_EQ(deleted.Count(), 1u);
    // The event reports the index in the underlying list, 2, and not the visible position 1.
    EXPECT_EQ(std::get<1>(deleted.Calls()[0]), 2);
    EXPECT_EQ(control.Selection()->SelectedRanges, (Ranges{R(2, 2, 0, 0)}));
}

TEST(DeleteSelectedRows, AParentAndItsChildGoTogetherAndPartlySelectedRowsOnlyWhenAllowed)
{
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    dc->AddColumn();
    dc->AddColumn();
    TGanttRow* parent = dc->AddRow();
    parent->AddChild();
    TGanttRow* keep = dc->AddRow();
    TGanttRow* partly = dc->AddRow();
    TGanttSelection* selection = control.Selection();
    // The visible rows are parent 0, its child 1, keep 2 and partly 3, so this selects the parent
    // together with its child.
    selection->SelectRange(0, 1);
    // One of two cells makes this row only partly selected, and it must survive the delete below.
    selection->SelectCell(partly->GetGanttCell(1), omAddToSelection);
    // Deleting the parent takes its child along, although the child is selected as well. It must
    // not be deleted a second time.
    dc->DeleteSelectedRows(false);
    EXPECT_EQ(control.Rows().Vector(), (std::vector<TGanttRow*>{keep, partly}));
    // The top-level list would not show a leftover child, so the count over the whole tree is
    // checked too.
    EXPECT_EQ(control.GetAbsoluteRowCount(), 2);
    // The cell is selected anew because the rows have moved up: this one went from visible
    // position 3 to 1.
    selection->SelectCell(partly->GetGanttCell(1));
    dc->DeleteSelectedRows(false);
    EXPECT_EQ(control.GetRowCount(), 2) << "a partly selected row stays";
    // With true, one selected cell is enough to delete its row. The row named keep has none and
    // stays.
    dc->DeleteSelectedRows(true);
    EXPECT_EQ(control.Rows().Vector(), (std::vector<TGanttRow*>{keep}));
}
