/*
 * Draws the one-pixel grid lines, soft or plain, and the thicker fixation line. The vertical and
 * horizontal routines ask the view on each call which look to use and hand the plain case to one
 * shared routine. Their last coordinate belongs to the line, so one is added where a rectangle or
 * stroke needs its exclusive end.
 */
#include "render/ganttdrawer_gridlines.h"

#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "platform/canvas.h"

namespace vantrel {

void DrawPlainLine(TCanvas& ACanvas, TColor AColor, int x1, int y1, int xLast, int yLast)
{
    ACanvas.Pen().SetColor(AColor);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.MoveTo(x1, y1);
    // A line leaves out its last pixel, so it ends one beyond.
    if (x1 == xLast)
        ACanvas.LineTo(x1, yLast + 1);
    else
        ACanvas.LineTo(xLast + 1, y1);
}

void DrawGridLineV(TCanvas& ACanvas, const TGanttOptionsView& AView, int x, int y1, int yLast)
{
    if (AView.DrawGridLinesSoft())
        gradientFill(ACanvas, TRect(x, y1, x + 1, yLast + 1), AView.GridLineSoftColor(), AView.GridLineColor(), false);
    else
        DrawPlainLine(ACanvas, AView.GridLineColor(), x, y1, x, yLast);
}

void DrawGridLineH(TCanvas& ACanvas, const TGanttOptionsView& AView, int y, int x1, int xLast)
{
    if (AView.DrawGridLinesSoft())
        gradientFill(ACanvas, TRect(x1, y, xLast + 1, y + 1), AView.GridLineSoftColor(), AView.GridLineColor(), true);
    else
        DrawPlainLine(ACanvas, AView.GridLineColor(), x1, y, xLast, y);
}

void DrawFixationLine(TCanvas& ACanvas, TColor AColor, int x, int y1, int y2)
{
    ACanvas.Pen().SetColor(AColor);
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetWidth(2);
    ACanvas.MoveTo(x, y1);
    // Unlike yLast above, y2 is passed on without adding one.
    ACanvas.LineTo(x, y2);
    // Later strokes may set no width themselves; the colour stays changed.
    ACanvas.Pen().SetWidth(1);
}

} // namespace vantrel
