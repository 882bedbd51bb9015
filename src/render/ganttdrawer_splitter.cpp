/*
 * Paints the splitter bar with its grip dots and, while it is dragged, a ghost of the bar at the
 * drag position, then hands the drawn rectangle back to the splitter.
 */
#include "render/ganttdrawer_splitter.h"

#include "control/ganttsplitter.h"
#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TSplitterDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    (void)APrint; // the drawer's own printing flag decides about hover
    TGanttSplitter* splitter = FOwner->Splitter();
    const bool hot = splitter->IsHotTracked() && !FGanttDrawer->Printing();
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(hot ? splitter->ColorHot() : splitter->Color());
    ACanvas.FillRect(ARect);

    if (!splitter->Fixed() && ARect.Width() > 7) {
        ACanvas.Brush().SetColor(hot ? splitter->DotColorHot() : splitter->DotColor());
        // Centres a column of 4-pixel dots set 8 pixels apart: a bar 10 wide puts them 3 from its
        // left edge, and the column is 5 * 8 + 4 = 44 high.
        const int x = (ARect.Width() - 4) / 2 + ARect.Left;
        const int firstY = (ARect.Top + ARect.Bottom) / 2 - 25 + 2;
        for (int i = 0; i < 6; ++i) {
            const int y = firstY + 8 * i;
            ACanvas.FillRect(TRect(x, y, x + 4, y + 4));
        }
    }

    if (splitter->Dragging()) {
        ACanvas.Brush().SetColor(clSilver);
        ACanvas.Pen().SetColor(clSilver);
        ACanvas.Pen().SetWidth(1);
        ACanvas.Pen().SetStyle(psSolid);
        ACanvas.Pen().SetMode(pmMergePenNot);
        const int from = splitter->HorzDragPosition();
        // The ghost is made of upright lines, one per pixel column, since its blending comes from
        // the pen mode.
        for (int x = from; x <= from + splitter->Width() - 1; ++x) {
            ACanvas.MoveTo(x, ARect.Top);
            ACanvas.LineTo(x, ARect.Bottom);
        }
        ACanvas.Pen().SetMode(pmCopy);
        ACanvas.Pen().SetColor(clBlack);
    }
    splitter->SetDrawedRect(ARect);
}

} // namespace vantrel
