#include "render/ganttdrawer_tree.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TTreeDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);
}

void TTreeDrawer::SetSelectorYCoords(int ATopRow)
{
}

void TTreeDrawer::GetSelectorYCoords(const TGanttRow* ARow, int& AY1, int& AY2) const
{
    AY1 = -1;
    AY2 = -1;
}

void TTreeDrawer::GetIndicatorItemAutoVisibility(bool& AVisible, TGanttColumn* AColumn, TGanttRow* ARow,
                                                 TIndicatorItem* AIndicatorItem)
{
}

void TTreeDrawer::DrawNoDataToDisplayInfo(TCanvas& ACanvas, const TRect& ARect)
{
}

} // namespace vantrel
