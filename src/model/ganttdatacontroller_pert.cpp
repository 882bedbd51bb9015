// TGanttDataController: the PERT bars of the rows, kept in step with their schedule bars when the
// PERT view asks for it, and the free place where a new PERT box goes.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "platform/clock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vantrel {

TPertBar* TGanttDataController::AddPertbar(TGanttRow* ARow, TPertBar* AFromPertBar)
{
    if (!ARow)
        return nullptr;
    try {
        PushUndo(_grs_addpertbar.Text());
        const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());

        // The model may be the row's own PERT bar, which is freed below: copy it first.
        std::unique_ptr<TPertBar> model;
        if (AFromPertBar && AFromPertBar == ARow->PertBar()) {
            model = std::make_unique<TPertBar>(AFromPertBar->StartDate(), AFromPertBar->GetEndDate(), nullptr);
            model->Assign(AFromPertBar);
            AFromPertBar = model.get();
        }
        ARow->ReleasePertBar();

        TPoint position;
        if (!AFromPertBar)
            GetNextFreePertBarPos(position);

        auto bar = std::make_unique<TPertBar>(ARow->GetStartDate(btScheduleBars), ARow->GetEndDate(btScheduleBars), ARow);
        const TDateTime today = Today();
        bar->SetStartDate(today);
        bar->SetEndDate(today + 1);
        if (AFromPertBar) {
            bar->Assign(AFromPertBar);
        } else {
            bar->SetX(position.X);
            bar->SetY(position.Y);
        }

        bool cancel = false;
        if (!FEventsSilenced && FOwner->OnBeforeBarAdd)
            FOwner->OnBeforeBarAdd(bar.get(), cancel);
        if (cancel)
            return nullptr;

        // A handler may have given the row a PERT bar meanwhile; the new one replaces it.
        ARow->ReleasePertBar();
        TPertBar* added = bar.release();
        ARow->SetPertBar(added);
        if (!FEventsSilenced && FOwner->OnAfterBarAdd)
            FOwner->OnAfterBarAdd(added);
        if (AutoCreatesPertBars())
            AutoCreatePertBar(ARow);
        // The row's links now have a box to run between.
        ReBuildPertConnections();
        RefreshCriticalPath();
        FOwner->SetModified(added, _grs_addpertbar.Text());
        return added;
    } catch (...) {
        return nullptr;
    }
}

bool TGanttDataController::AutoCreatePertBar(TGanttRow* ARow)
{
    if (!ARow)
        return false;
    if (ARow->PertBar()) {
        if (!ARow->IsGroupRow() && ARow->BarCount(btScheduleBars) == 0) {
            const TDateTime today = Today();
            ARow->AddTaskBar(today, today + 1);
        }
    } else if (ARow->IsGroupRow() ? ARow->GetSummaryBar() != nullptr : ARow->GetStartDate(btScheduleBars) > 0) {
        ARow->CreatePertBar(nullptr);
    }
    return false;
}

void TGanttDataController::RebuildPertBars()
{
    if (AutoCreatesPertBars()) {
        // Walked over a copy, so that a rebuild of the row list while bars are added cannot
        // move the list under the walk.
        const std::vector<TGanttRow*> rows = FOwner->AbsoluteRows().Vector();
        for (TGanttRow* row : rows)
            AutoCreatePertBar(row);
    }
    ReBuildPertConnections();
}

bool TGanttDataController::GetNextFreePertBarPos(TPoint& APoint)
{
    TPertChartView* view = FOwner->PertChartView();
    if (!view) {
        APoint = TPoint(0, 0);
        return true;
    }
    // A negative spacing would let the search below step back onto the box it is leaving.
    const int spacingX = std::max(0, view->SpacingX());
    const int spacingY = std::max(0, view->SpacingY());
    std::vector<TRect> boxes;
    for (const TGanttRow* row : FOwner->AbsoluteRows()) {
        if (const TPertBar* pert = row->PertBar())
            boxes.push_back(Bounds(pert->X(), pert->Y(), pert->Width(), pert->VisibleHeight()));
    }

    int x = spacingX;
    int y = spacingY;
    for (const TRect& box : boxes) {
        if (box.Bottom >= y && box.Right > x) {
            y = box.Bottom;
            x = box.Right;
        }
    }
    if (y == spacingY) {
        APoint = TPoint(spacingX, spacingY);
        return true;
    }

    // Right of the last box, bottom-aligned with it; a new line when the next box would not fit.
    TRect suggestion(spacingX + x, y - 150, spacingX + x + 200, y);
    if (spacingX + suggestion.Right + 200 > view->MaxWidth()) {
        if (suggestion.Top + 100 + spacingY > view->MaxHeight())
            view->SetMaxHeight(suggestion.Top + 100 + 2 * spacingY);
        suggestion = Bounds(spacingX, spacingY + suggestion.Bottom, 200, 150);
    }
    // Every step moves the suggestion right of the box it meets, or down below it, so the
    // search ends. Rectangles that only touch do not meet.
    for (;;) {
        const auto hit = std::find_if(boxes.begin(), boxes.end(), [&](const TRect& box) { return box.Intersects(suggestion); });
        if (hit == boxes.end())
            break;
        if (spacingX + hit->Right + 200 < view->MaxWidth()) {
            suggestion = Bounds(spacingX + hit->Right, suggestion.Top, 200, suggestion.Height());
        } else {
            if (suggestion.Top + 100 + spacingY > view->MaxHeight())
                view->SetMaxHeight(suggestion.Top + 2 * spacingY + 200);
            suggestion = Bounds(spacingX, spacingY + hit->Bottom, 200, 100);
        }
    }
    APoint = suggestion.TopLeft();
    return true;
}

} // namespace vantrel
