#include "render/ganttdrawer_header.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void THeaderDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);
}

} // namespace vantrel
