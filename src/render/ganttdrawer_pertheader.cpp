/*
 * Fills the header strip with the chart's colour, then writes the view's caption and, 25 pixels
 * lower, its sub caption.
 */
#include "render/ganttdrawer_pertheader.h"

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttconsts.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TPertHeaderDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    (void)APrint; // the header looks the same on paper
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);
    const TPertChartView* view = FOwner->PertChartView();
    // With a clear brush the texts leave the filled background showing; the brush goes back to
    // solid at the end.
    ACanvas.Brush().SetStyle(bsClear);
    // Without a header font the caption keeps whatever font the canvas has.
    if (dfHeaderSegoe)
        ACanvas.Font().Assign(*dfHeaderSegoe);
    ACanvas.TextOut(ARect.Left + 5, ARect.Top + 5, view->PertCaption());
    if (dfTextBarFont)
        ACanvas.Font().Assign(*dfTextBarFont);
    ACanvas.TextOut(ARect.Left + 5, ARect.Top + 30, view->PertSubCaption());
    ACanvas.Brush().SetStyle(bsSolid);
}

} // namespace vantrel
