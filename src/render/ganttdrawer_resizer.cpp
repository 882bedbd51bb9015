/*
 * Draws one ghost line across the area at the resizer's position during a drag, upright for
 * rmHorizontal and level for rmVertical.
 */
#include "render/ganttdrawer_resizer.h"

#include "control/ganttresizer.h"
#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TResizerDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    (void)APrint; // a ghost of a drag exists on the screen only
    const TGanttResizer* resizer = FOwner->Resizer();
    if (!resizer || !resizer->Dragging())
        return;
    ACanvas.Pen().SetMode(pmMergePenNot);
    ACanvas.Pen().SetColor(clSilver);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    const TPoint pos = resizer->Pos();
    if (resizer->ResizeMode() == rmHorizontal) {
        ACanvas.MoveTo(pos.X, ARect.Top);
        ACanvas.LineTo(pos.X, ARect.Bottom);
    } else if (resizer->ResizeMode() == rmVertical) {
        ACanvas.MoveTo(ARect.Left, pos.Y);
        ACanvas.LineTo(ARect.Right, pos.Y);
    }
    // The pen mode stays with the canvas, so without this reset lines drawn later would blend with
    // what is under them.
    ACanvas.Pen().SetMode(pmCopy);
}

} // namespace vantrel
