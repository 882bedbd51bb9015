#include "render/ganttbardrawer_drawercore.h"

#include "control/orbelle.h"
#include "model/ganttbasebars.h"
#include "platform/canvas.h"

namespace vantrel {

TBarClipScope::TBarClipScope(TVantrel* AOwner, TCanvas& ACanvas, const TRect& ARect)
    : FOwner(AOwner)
    , FCanvas(ACanvas)
{
    FCanvas.PushClipRect(ARect);
}

TBarClipScope::~TBarClipScope()
{
    FCanvas.PopClipRect();
}

bool CustomDrawDone(TVantrel* AOwner, TGanttBaseBar* ABar, TCanvas& ACanvas, const TRect& ABarRect)
{
    if (!AOwner || !AOwner->OnCustomDrawBar)
        return false;
    const int clipDepth = ACanvas.ClipStackDepth();
    bool done = false;
    AOwner->OnCustomDrawBar(ABar, ABar->OpIsOpBar(), &ACanvas, ABarRect, done);
    while (ACanvas.ClipStackDepth() > clipDepth)
        ACanvas.PopClipRect();
    return done;
}

} // namespace vantrel
