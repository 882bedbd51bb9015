// Cell text drawing and measuring of the drawer: placement by the cell margins and alignments,
// the inline markup, pictures in cells, font shrinking and the measures best fit uses.

#include "render/ganttdrawer.h"

#include "control/orbelle.h"
#include "platform/canvas.h"

namespace vantrel {

void TGanttDrawer::drawCellText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                TCellVerticalAlign AVertAlign, const QString& AText)
{
}

void TGanttDrawer::drawCellText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                TCellVerticalAlign AVertAlign, const TStringList& ALines, bool DoClipping)
{
}

void TGanttDrawer::drawCellGlyph(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                 TCellVerticalAlign AVertAlign, const TGraphic* AGraphic)
{
}

void TGanttDrawer::drawCellImageAndText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                        TCellVerticalAlign AVertAlign, TGanttCell* ACell, TGanttColumn* AColumn)
{
}

void TGanttDrawer::SetScaledFontSize(TCanvas& ACanvas, const QString& AText, int AMaxWidth, int AMaxHeight,
                                     int AInitialFontSize)
{
}

int TGanttDrawer::GetCelltxHeight(TCanvas& ACanvas, const TRect& ARect, const TGanttCell* ACell)
{
    return 0;
}

int TGanttDrawer::GetCellTxWidth(TCanvas& ACanvas, const TGanttCell* ACell, const QString& ATx)
{
    return 0;
}

int TGanttDrawer::GetTxWidth(TCanvas& ACanvas, const TFont* AFont, const QString& ATx)
{
    return 0;
}

int TGanttDrawer::GetColumnTxWidth(TCanvas& ACanvas, const TGanttColumn* AColumn)
{
    return 0;
}

int TGanttDrawer::GetIndicatorRowTxHeight(TCanvas& ACanvas, const TGanttRow* ARow)
{
    return 0;
}

} // namespace vantrel
