#include "control/ganttresizer.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

// A drag never makes a row lower or higher than this.
constexpr std::int64_t MinRowHeight = 2;
constexpr std::int64_t MaxRowHeight = 250;

// The width a drag by delta gives within the object's limits; the lower limit is applied
// first, so an upper limit below the lower one wins.
int DraggedWidth(int AWidth, int ADelta, int AMinWidth, int AMaxWidth)
{
    std::int64_t width = static_cast<std::int64_t>(AWidth) + ADelta;
    width = std::max<std::int64_t>(width, AMinWidth);
    width = std::min<std::int64_t>(width, AMaxWidth);
    return static_cast<int>(width);
}

} // namespace

TGanttResizer::TGanttResizer(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttResizer::~TGanttResizer() = default;

void TGanttResizer::Reset()
{
    FResizeMode = rmNone;
    FResizerObject = nullptr;
    FDragging = false;
}

void TGanttResizer::ForgetObject(const TObject* AObject)
{
    if (AObject && FResizerObject == AObject)
        Reset();
}

void TGanttResizer::UpdateResizedObject()
{
    const int delta = FResizeMode == rmHorizontal ? FPos.X - FPosInitial.X : FPos.Y - FPosInitial.Y;
    if (!FResizerObject || !FOwner)
        return;
    TGanttUndoRedoStack* undo = FOwner->UndoRedoStack();
    if (auto* row = As<TGanttRow>(FResizerObject)) {
        ResizeRow(row, delta);
    } else if (auto* indicator = As<TGanttIndicatorColumn>(FResizerObject)) {
        if (undo)
            undo->PushUndo(_grs_columnwidth.Text());
        indicator->SetWidth(DraggedWidth(indicator->Width(), delta, indicator->MinWidth(), indicator->MaxWidth()));
    } else if (auto* column = As<TGanttColumn>(FResizerObject)) {
        if (undo)
            undo->PushUndo(_grs_columnwidth.Text());
        column->SetWidth(DraggedWidth(column->Width(), delta, column->MinWidth(), column->MaxWidth()));
    }
}

void TGanttResizer::ResizeRow(TGanttRow* ARow, int ADelta)
{
    if (TGanttUndoRedoStack* undo = FOwner->UndoRedoStack())
        undo->PushUndo(_grs_rowheight.Text());
    {
        const TUpdateScope update(FOwner);
        if (ARow->AllowResize())
            ARow->SetHeight(static_cast<int>(std::clamp(static_cast<std::int64_t>(ARow->Height()) + ADelta, MinRowHeight, MaxRowHeight)));
        const int height = ARow->Height();
        TGanttSelection* selection = FOwner->Selection();
        const TGanttOptionsBehaviour* behaviour = FOwner->OptionsBehaviour();
        if (selection && behaviour && behaviour->ResizeMultipleRows() && selection->Selected(ARow)) {
            // The fully selected rows are exactly the rows the selection calls selected; taken
            // from the selection's ranges, not by testing every row of the chart.
            const std::vector<TGanttRow*> selected = selection->SelectedRows();
            for (TGanttRow* row : selected) {
                if (row->AllowResize())
                    row->SetHeight(height);
            }
        }
    }
    if (FOwner->OnRowResized)
        FOwner->OnRowResized(ARow);
}

} // namespace vantrel
