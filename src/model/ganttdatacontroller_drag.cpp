// TGanttDataController: the drag operations on op bars. While the user moves, resizes or re-rows
// bars, the main control calls one of them on every mouse move; they change only the op bars
// (except DragRow_, which moves rows), so that the release can adopt them or Escape drop them.
//
// Op bars move between rows here, which frees the copy being looked at: every loop walks a
// snapshot of a row's op bars and skips a copy the row no longer holds.

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/baraxisfit.h"
#include "model/editscopes.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "model/workingtimeplacement.h"
#include "render/ganttdrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantrel {

namespace {

// Working-time sums are hour fractions that are not exact in binary.
constexpr double kWorkingTimeTolerance = 1e-6;

bool Holds(const TGanttRow* ARow, const TGanttBaseBar* AOpBar)
{
    const auto& ops = ARow->OpBars();
    return std::find(ops.begin(), ops.end(), AOpBar) != ops.end();
}

// Calls AVisit(row, op) for every op bar of every absolute row in order; the visits must leave
// the rows' op bars where they are.
template <typename Visit>
void ForEachOpBar(const TGanttRowList& ARows, Visit AVisit)
{
    for (TGanttRow* row : ARows) {
        const auto& ops = row->OpBars();
        for (size_t i = 0; i < ops.size(); ++i)
            AVisit(row, ops[i]);
    }
}

// The same where a visit may move copies between rows, which frees the copy visited: each row's
// copies are walked from a snapshot, and a copy that its row no longer holds is skipped.
template <typename Visit>
void ForEachOpBarMovingRows(const TGanttRowList& ARows, bool ABackwards, Visit AVisit)
{
    for (TGanttRow* row : ARows) {
        if (row->OpBars().empty())
            continue;
        std::vector<TGanttBaseBar*> ops = row->OpBars();
        if (ABackwards)
            std::reverse(ops.begin(), ops.end());
        for (TGanttBaseBar* op : ops) {
            if (Holds(row, op))
                AVisit(row, op);
        }
    }
}

bool IsCopyOf(const TGanttBaseBar* AOpBar, const TGanttBaseBar* ABar)
{
    return ABar && AOpBar->GUID() == ABar->GUID();
}

// Text and image bars move in calendar time, without snapping and without collisions.
bool MovesInCalendarTime(const TGanttBaseBar* ABar)
{
    return ABar->BarType() == btTextBar || ABar->BarType() == btImageBar;
}

// Each move propagates from the operation's start state: a copy that only a connection moved
// goes back to where it started.
void ResetLinkMovedCopy(TGanttBaseBar* AOpBar)
{
    if (AOpBar->OpActiveConn() && !AOpBar->OpActive() && !AOpBar->OpActiveSumBar()) {
        AOpBar->SetStartDate(AOpBar->OpStart());
        AOpBar->SetEndDate(AOpBar->OpEnd());
    }
}

// Whether the range meets another bar of the row or another actively moved copy in it.
bool CollidesInRow(TGanttRow* ARow, const TGanttBaseBar* AOpBar, TDateTime AStart, TDateTime AEnd)
{
    std::vector<TGanttBaseBar*> hits;
    const bool withBars = ARow->CollisionInTimeRange_BAR(AStart, AEnd, hits, AOpBar, AOpBar->BarType());
    const bool withCopies = ARow->CollisionInTimeRange_OPBAR(AStart, AEnd, hits, AOpBar, AOpBar->BarType());
    return withBars || withCopies;
}

// Held at least at the low end, then at most at the high end; a canvas too small for the box
// keeps it at the low end.
int KeepOnCanvas(int AValue, int ALow, int AHigh)
{
    return std::max(std::min(AValue, AHigh), ALow);
}

// Arrow markers of the dragged bar's copy.
constexpr int kArrowResizeRight = 1;
constexpr int kArrowResizeLeft = 2;
constexpr int kArrowMove = 9;
constexpr int kArrowChangeRow = 10;
constexpr int kArrowMoveFree = 11;

} // namespace

// ---------------------------------------------------------------------------------------------
// Moving and resizing in time

bool TGanttDataController::DragOpBars_(TGanttBaseBar* AHottracked, int AX)
{
    if (!AHottracked)
        return true;
    const TDateTime mouseDate = FOwner->VantrelView()->GetDateAbs(AX);
    const TDateTime delta = mouseDate - FOwner->InitDragStartDate();
    bool result = true;
    ForEachOpBar(FOwner->AbsoluteRows(), [&](TGanttRow* row, TGanttBaseBar* op) {
        if (!op->AllowHorizontalDrag())
            return;
        if (IsCopyOf(op, AHottracked))
            op->SetResizerArrow(kArrowMove);
        ResetLinkMovedCopy(op);
        if (!op->OpActive() || !op->OpBarRef())
            return;
        TDateTime start = 0;
        TDateTime end = 0;
        if (MovesInCalendarTime(op)) {
            start = op->OpStart() + delta;
            end = start + op->OpDuration();
        } else {
            // On working time the copy starts on the next working unit and keeps its working
            // time from there, as a bar moved by a link does.
            const TWorkingTimePlacement onWorkingTime(FOwner, row);
            start = onWorkingTime.Start(GetSSDate(op->OpStart() + delta), MaxDateTime);
            end = GetESDate(op->GetNewEndDate2(start, op->OpEffective()));
            end = onWorkingTime.End(end, start);
            // Dragged against the last date, the copy stops where its working time still fits.
            if (!FitsOnTimeAxis(row, start, end, op->OpEffective()))
                LatestPlacementOnTimeAxis(row, op->OpEffective(), start, end);
        }
        if (CollidesInRow(row, op, start, end)) {
            FOwner->UpdateInfoPanelErr(true, FormatRessource(_grs_collision, row->Number()));
            result = false;
            return;
        }
        op->SetStartDate(start);
        op->SetEndDate(end);
    });
    ResolveConnections(nullptr, true, mouseDate > FOwner->InitDragStartDate());
    RebuildSummaryBars();
    return result;
}

bool TGanttDataController::ResizeBars_(TGanttBaseBar* AHottracked, int AX, bool ALeft)
{
    const TDateTime delta = FOwner->VantrelView()->GetDateAbs(AX) - FOwner->InitDragStartDate();
    const double minimum = GetMinEF();
    bool result = true;
    ForEachOpBar(FOwner->AbsoluteRows(), [&](TGanttRow* row, TGanttBaseBar* op) {
        if (!op->AllowResize())
            return;
        if (IsCopyOf(op, AHottracked))
            op->SetResizerArrow(ALeft ? kArrowResizeLeft : kArrowResizeRight);
        ResetLinkMovedCopy(op);
        if (!op->OpActive() || !op->OpBarRef())
            return;
        const bool snapped = !MovesInCalendarTime(op);
        // The dragged edge snaps to the grid and, on working time, onto the working unit next to
        // it on the bar's side, as the start of a moved bar does.
        const TWorkingTimePlacement onWorkingTime(FOwner, snapped ? row : nullptr);
        TDateTime start = op->OpStart();
        TDateTime end = op->OpEnd();
        if (ALeft) {
            TDateTime dragged = op->OpStart() + delta;
            TDateTime shortest = op->GetNewStartDate2(op->OpEnd(), minimum);
            if (snapped) {
                dragged = onWorkingTime.Start(GetSSDate(dragged), op->OpEnd());
                shortest = onWorkingTime.Start(GetSSDate(shortest), op->OpEnd());
            }
            start = std::min(dragged, shortest);
        } else {
            TDateTime dragged = op->OpEnd() + delta;
            TDateTime shortest = op->GetNewEndDate2(op->OpStart(), minimum);
            if (snapped) {
                dragged = onWorkingTime.End(GetESDate(dragged), op->OpStart());
                shortest = onWorkingTime.End(GetESDate(shortest), op->OpStart());
            }
            end = std::max(dragged, shortest);
        }
        if (CollidesInRow(row, op, start, end)) {
            FOwner->UpdateInfoPanelErr(true, FormatRessource(_grs_collision2, row->Number()));
            result = false;
            return;
        }
        // Both edges, though only one is dragged: a link may have moved the whole copy at the
        // last mouse move (another resized bar pulled it along), and the edge not dragged must
        // come back from there too, or the dragged one passes it.
        op->SetStartDate(start);
        op->SetEndDate(end);
        result = true;
    });
    if (AHottracked)
        ResolveConnections(nullptr, true, !ALeft);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Text and image bars across rows

bool TGanttDataController::DragMultiRowBarObject_(TGanttBaseBar* AHottracked, int AX, int AY)
{
    if (!AHottracked)
        return true;
    const TDateTime delta = FOwner->VantrelView()->GetDateAbs(AX) - FOwner->InitDragStartDate();
    const int topY = AY - FOwner->InitDragYOffset_TOP();
    TGanttRow* target = GetRowAt(topY);
    ForEachOpBarMovingRows(FOwner->AbsoluteRows(), true, [&](TGanttRow* row, TGanttBaseBar* op) {
        if (!op->AllowMultiRow() || op->Locked() || !IsCopyOf(op, AHottracked))
            return;
        op->SetResizerArrow(kArrowMoveFree);
        if (op->OpActive()) {
            const TDateTime start = op->OpStart() + delta;
            op->SetStartDate(start);
            op->SetEndDate(start + op->OpDuration());
        }
        if (target && target != row) {
            op->SetVerticalRowOffset(0);
            target->AddOpBar(op);
            row->ReleaseOpBars(AHottracked->GUID()); // frees op
        }
        if (!target)
            return;
        for (TGanttBaseBar* copy : target->OpBars()) {
            if (IsCopyOf(copy, AHottracked))
                copy->GetVerticalRowOffset(topY);
        }
    });
    return true;
}

bool TGanttDataController::ResizeMultiRowBarObject_(TGanttBaseBar* AHottracked, int AX, int AY, TBarMouseRegion ARegion)
{
    if (!AHottracked)
        return true;
    const bool left = ARegion == bmrLeft || ARegion == bmrTopLeft || ARegion == bmrBottomLeft;
    const bool right = ARegion == bmrRight || ARegion == bmrTopRight || ARegion == bmrBottomRight;
    const bool top = ARegion == bmrTop || ARegion == bmrTopLeft || ARegion == bmrTopRight;
    const bool bottom = ARegion == bmrBottom || ARegion == bmrBottomLeft || ARegion == bmrBottomRight;
    const TDateTime delta = FOwner->VantrelView()->GetDateAbs(AX) - FOwner->InitDragStartDate();
    // Text and image bars are measured in calendar days.
    const double minimum = GetMinEF();
    ForEachOpBarMovingRows(FOwner->AbsoluteRows(), true, [&](TGanttRow* row, TGanttBaseBar* op) {
        if (!op->AllowMultiRow() || !IsCopyOf(op, AHottracked))
            return;
        op->SetResizerArrow(ResizerArrowOfRegion(ARegion));
        if (left) {
            op->SetStartDate(std::min(op->OpStart() + delta, op->OpEnd() - minimum));
            op->SetEndDate(op->OpEnd());
            op->SetWidthByDate();
        }
        if (right) {
            op->SetStartDate(op->OpStart());
            op->SetEndDate(std::max(op->OpEnd() + delta, op->OpStart() + minimum));
            op->SetWidthByDate();
        }
        if (bottom)
            op->CalculateHeight(AY + FOwner->InitDragYOffset_BOTTOM());
        if (!top)
            return;
        // The top edge stays at least 10 pixels above the bar's bottom.
        const int y = std::min(AY, AHottracked->DrawedRect().Bottom - 10);
        TGanttRow* holder = row;
        if (TGanttRow* target = GetRowAt(y - FOwner->InitDragYOffset_TOP()); target && target != row) {
            op->SetVerticalRowOffset(0);
            target->AddOpBar(op);
            row->ReleaseOpBars(AHottracked->GUID()); // frees op
            holder = target;
        }
        for (TGanttBaseBar* copy : holder->OpBars()) {
            if (!IsCopyOf(copy, AHottracked))
                continue;
            copy->GetVerticalRowOffset(y - FOwner->InitDragYOffset_TOP());
            copy->SetHeight(FOwner->MouseClickPt().Y + AHottracked->Height() - y);
        }
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// PERT boxes

bool TGanttDataController::DragOpPertBars_(TGanttBaseBar* AHottracked, int AX, int AY)
{
    Q_UNUSED(AHottracked);
    const TPertChartView* view = FOwner->PertChartView();
    const TGanttDrawer* drawer = FOwner->Drawer();
    // The mouse in PERT canvas coordinates, as the press point was taken, so that the boxes
    // follow the mouse's own distance from the press.
    const int mouseX = AX + FOwner->LeftPertPos() - FOwner->GetTreeWidth() - FOwner->Splitter()->Width();
    const int mouseY = AY + FOwner->TopPertPos() - FOwner->GetHeaderHeight();
    const int dx = FOwner->InitPertDragPosition().X - mouseX;
    const int dy = FOwner->InitPertDragPosition().Y - mouseY;
    for (TGanttRow* row : FOwner->AbsoluteRows()) {
        TPertBar* op = row->PertOpBar();
        const auto* pert = op ? dynamic_cast<const TPertBar*>(op->OpBarRef()) : nullptr;
        if (!op || !op->OpActive() || !pert)
            continue;
        op->SetResizerArrow(kArrowMoveFree);
        const TPoint moved(pert->X() - dx, pert->Y() - dy);
        const TPoint snapped = drawer ? drawer->Get_PertSnapPointAt(moved) : moved;
        op->SetX(KeepOnCanvas(snapped.X, view->SpacingX(), view->MaxWidth() - view->SpacingX() - op->Width()));
        op->SetY(KeepOnCanvas(snapped.Y, view->SpacingY(), view->MaxHeight() - view->SpacingY() - op->Height()));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Changing rows

bool TGanttDataController::ChangeRow_(TGanttBaseBar* AHottracked, int AY)
{
    TGanttRow* target = GetRowAt(AY);
    if (!target || !AHottracked)
        return false;
    TGanttCalendar* calendar = target->GetCalendar();
    const double minimum = GetMinEF();
    bool result = false;
    ForEachOpBarMovingRows(FOwner->AbsoluteRows(), false, [&](TGanttRow* row, TGanttBaseBar* op) {
        // Only the pressed bar's copy changes rows: the release makes a new bar of every copy a
        // row holds, so any other copy moved along would give two bars with one GUID.
        if (!IsCopyOf(op, AHottracked))
            return;
        op->SetResizerArrow(kArrowChangeRow);
        // Its real bar is the pressed bar. (Asking the copy would look the bar up by GUID, and
        // every row change before has made the chart's GUID index stale.)
        if (!op->OpActive() || !calendar)
            return;
        // The end the copy would get in the target row; it is written only when the copy moves
        // there, so a refused move leaves its working duration as it was.
        const TDateTime start = op->StartDate();
        TDateTime end = calendar->AddEffective2(start, AHottracked->GetEffectiveDuration());
        if (calendar->GetWorkingTime2(start, end) < minimum - kWorkingTimeTolerance)
            end = GetESDate(calendar->AddEffective2(start, minimum));
        if (target == row || target->IsGroupRow())
            return;
        std::vector<TGanttBaseBar*> hits;
        if (target->CollisionInTimeRange_BAR(op->OpStart(), end, hits, op, op->BarType()))
            return;
        target->CreateOpBar_SETTOBAR(op);
        row->ReleaseOpBars(); // frees op
        for (TGanttBaseBar* copy : target->OpBars()) {
            copy->SetEndDate(end);
            copy->CheckMinEffDuration(true);
        }
        result = true;
    });
    return result;
}

// ---------------------------------------------------------------------------------------------
// Dragging rows

bool TGanttDataController::DragRow_(int ARowIndexFrom, int ARowIndexTo)
{
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    const int last = rows.Count() - 1;
    TGanttRow* dragged = rows.Items(ARowIndexFrom);
    const int target = std::min(ARowIndexTo, last);
    TGanttRow* targetRow = rows.Items(target);
    if (targetRow)
        targetRow->FRowDraggedHot = false;
    if (!dragged || ARowIndexTo < 0)
        return false;
    const bool pastLast = ARowIndexTo > last;
    // Drops that leave the row where it stands change nothing: no undo step, no report, and the
    // row is not copied onto itself (which would make every bar of it a new object).
    if (target == ARowIndexFrom + 1 || (!pastLast && targetRow == dragged))
        return false;
    if (pastLast && !dragged->Parent() && FOwner->Rows().Last() == dragged)
        return false;
    if (!pastLast) {
        // Into its own subtree the row cannot go; before its next sibling it already stands.
        if (IsRowChildOfParent(targetRow, dragged))
            return false;
        const std::vector<TGanttRow*>& siblings = dragged->Parent() ? dragged->Parent()->Childs() : FOwner->Rows().Vector();
        const auto next = std::find(siblings.begin(), siblings.end(), dragged) + 1;
        if (next < siblings.end() && *next == targetRow)
            return false;
    }

    const TUpdateScope update(FOwner);
    PushUndo(_grs_rowdrag.Text());
    const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
    TGanttRow* parent = pastLast ? nullptr : targetRow->Parent();
    TGanttRow* copy = pastLast ? AddRow() : InsertAbsoluteRow(target);
    if (!copy)
        return false;
    CopyRowInto(copy, dragged, parent);
    DeleteRow(dragged);
    RebuildAbsoluteRows();
    RefreshRowIDs();
    FOwner->SetModified(copy, _grs_rowdrag.Text());
    return false;
}

// ---------------------------------------------------------------------------------------------
// Ending an operation

void TGanttDataController::ReleaseOpCopies()
{
    for (TGanttRow* row : FOwner->AbsoluteRows()) {
        row->ReleaseOpBars();
        row->ReleasePertOpBar();
    }
    ReleaseOpConnections();
}

} // namespace vantrel
