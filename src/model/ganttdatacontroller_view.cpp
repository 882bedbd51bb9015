// The data controller's view helpers: the row and cell under a point, page scrolling and
// scrolling a row, column, cell or bar into view. They read the rectangles the last paint
// recorded and the control's scroll state, and cost what a page holds, whatever the row count:
// the drawn rows are the displayable rows from the top row down, found through the control's
// index of displayable rows.

#include "model/ganttdatacontroller.h"

#include "control/ganttcolumntitleeditor.h"
#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/displayablerows.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

/// Height below the header that rows may fill.
std::int64_t RowsRoom(const TVantrel* AOwner)
{
    return static_cast<std::int64_t>(AOwner->RowsViewportHeight()) - AOwner->GetHeaderHeight();
}

/// The list index of a displayable row, limited to the vertical scroll bar's Max (an ordinal).
int LimitedTopIndex(const TVantrel* AOwner, int AOrdinal)
{
    const TDisplayableRows& rows = AOwner->DisplayableRows();
    const int limited = std::min(AOrdinal, AOwner->VerticalScrollMax());
    return std::max(rows.IndexAt(std::clamp(limited, 0, rows.Count() - 1)), 0);
}

} // namespace

TGanttRow* TGanttDataController::GetRowAt(int Y) const
{
    // The drawn rows follow each other downwards from the top row, so the search ends at the
    // first row that lies below Y or was not drawn.
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    const TGanttRowList& list = FOwner->VisibleRows();
    for (int k = rows.OrdinalAtOrAfter(FOwner->TopRowIndex()); k < rows.Count(); ++k) {
        TGanttRow* row = list.Items(rows.IndexAt(k));
        if (!row || !row->FDrawed)
            break;
        const TRect& r = row->FDrawedRectTree;
        if (r.Top <= Y && Y < r.Bottom)
            return row;
        if (r.Top > Y)
            break;
    }
    return nullptr;
}

TGanttCell* TGanttDataController::GetCellAt(int X, int Y) const
{
    TGanttRow* row = GetRowAt(Y);
    if (!row)
        return nullptr;
    // Only the header's horizontal extent counts; a column not drawn keeps (-1, -1, -1, -1).
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        const TRect& r = columns->Items(i)->FDrawedRect;
        if (r.Left <= X && X < r.Right)
            return row->GetGanttCell(i);
    }
    return nullptr;
}

void TGanttDataController::EditCaptionTitle(TGanttColumn* AColumn)
{
    if (TGanttColumnTitleEditor* editor = FOwner->ColumnTitleEditor())
        editor->Show(AColumn);
}

void TGanttDataController::ScrollPageDown()
{
    PostTreeEditor();
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    const int top = rows.OrdinalAtOrAfter(FOwner->TopRowIndex());
    const int next = rows.FirstExceeding(top, RowsRoom(FOwner));
    // Every remaining row fits: this is the last page.
    if (next >= rows.Count())
        return;
    FOwner->StoreTopRowIndex(LimitedTopIndex(FOwner, next));
    FOwner->PositionVerticalScrollBar();
    FOwner->Update();
}

void TGanttDataController::ScrollPageUp()
{
    PostTreeEditor();
    const int top = FOwner->TopRowIndex();
    if (top <= 0)
        return;
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    const int prior = rows.OrdinalAtOrBefore(top - 1);
    if (prior < 0)
        return;
    // The prior row becomes the last one that fits; a row taller than the room comes to the top.
    const int first = std::min(rows.FirstFitting(prior, RowsRoom(FOwner)), prior);
    FOwner->StoreTopRowIndex(LimitedTopIndex(FOwner, first));
    FOwner->PositionVerticalScrollBar();
    FOwner->Update();
}

void TGanttDataController::MakeVisible(TGanttRow* ARow)
{
    if (!ARow)
        return;
    PostTreeEditor();
    // A filtered row, or one not yet in the list, has no place to scroll to.
    const int index = ARow->VisibleIndex();
    if (FOwner->VisibleRows().Items(index) != ARow)
        return;
    const TRect& r = ARow->FDrawedRectTree;
    if (ARow->FDrawed && r.Top >= FOwner->GetHeaderHeight() && r.Bottom <= FOwner->RowsViewportHeight())
        return;
    if (index < FOwner->TopRowIndex()) {
        FOwner->StoreTopRowIndex(index);
    } else {
        // The row becomes the last one that fits; a folded row stands for the displayable row
        // above it (its collapsed parent).
        const TDisplayableRows& rows = FOwner->DisplayableRows();
        const int last = rows.OrdinalAtOrBefore(index);
        const int first = last < 0 ? 0 : std::min(rows.FirstFitting(last, RowsRoom(FOwner)), last);
        FOwner->StoreTopRowIndex(std::max(rows.IndexAt(first), 0));
    }
    FOwner->PositionVerticalScrollBar();
    FOwner->Update();
}

void TGanttDataController::MakeVisible(TGanttColumn* AColumn)
{
    const TGanttColumns* columns = FOwner->Columns();
    if (!AColumn || AColumn->Collection() != columns || !AColumn->Visible())
        return;
    PostTreeEditor();
    // A column never drawn has an empty rectangle, whatever its corners.
    const TRect& r = AColumn->FDrawedRect;
    const TRect table(0, 0, FOwner->GetTreeWidth(), FOwner->height());
    if (!r.IsEmpty() && table.Contains(r.Left, r.Top) && table.Contains(r.Right, r.Top))
        return;
    const int index = AColumn->Index();
    if (index < FOwner->LeftColumnIndex()) {
        FOwner->StoreLeftColumnIndex(index);
    } else {
        // The first visible column from which the columns up to this one fit beside the
        // indicator and the fixed columns, which always show.
        const int fixed = FOwner->GetFixedColumnID();
        std::int64_t room = static_cast<std::int64_t>(FOwner->GetTreeWidth()) - FOwner->IndicatorColumn()->VisibleWidth();
        for (int i = 0; i <= fixed && i < columns->Count(); ++i) {
            if (columns->Items(i)->Visible())
                room -= columns->Items(i)->Width();
        }
        // scrolled[i]: the visible columns from i up to this one that scroll (after the fixed one).
        std::vector<std::int64_t> scrolled(static_cast<std::size_t>(index) + 2, 0);
        for (int i = index; i >= 0; --i) {
            const TGanttColumn* column = columns->Items(i);
            const bool counts = i > fixed && column->Visible();
            scrolled[static_cast<std::size_t>(i)] = scrolled[static_cast<std::size_t>(i) + 1] + (counts ? column->Width() : 0);
        }
        int left = index;
        for (int i = 0; i < index; ++i) {
            if (columns->Items(i)->Visible() && scrolled[static_cast<std::size_t>(i)] < room) {
                left = i;
                break;
            }
        }
        FOwner->StoreLeftColumnIndex(left);
    }
    FOwner->PositionTreeScrollBar();
    FOwner->Update();
}

void TGanttDataController::MakeVisible(TGanttCell* Cell)
{
    if (!Cell)
        return;
    const TCellProperties place = GetCellProperties(Cell);
    if (TGanttRow* row = Cell->Row())
        MakeVisible(row);
    if (TGanttColumn* column = FOwner->GetGanttColumn(place.ColumnIndex))
        MakeVisible(column);
}

void TGanttDataController::MakeVisible(TGanttBaseBar* ABar, int TimeUnitGaps)
{
    if (!ABar || !ABar->Row())
        return;
    PostTreeEditor();
    MakeVisible(ABar->Row());
    TVantrelView* view = FOwner->VantrelView();
    const TDateTime left = view->StartDate();
    const TDateTime right = view->GetRightMostVisibleDate();
    const auto shows = [left, right](TDateTime ADate) { return ADate > left && ADate < right; };
    if (shows(ABar->StartDate()) || shows(ABar->EndDate()))
        return;
    view->SetStartDate(ABar->StartDate() - view->DurationTimeMode() * TimeUnitGaps);
    FOwner->Update();
}

} // namespace vantrel
