/*
 * Keeps clipping balanced around bar painting: a scope object pairs its push with a pop, and the
 * custom-draw call notes both clip depths before the handler runs.
 */
#include "render/ganttbardrawer_drawercore.h"

#include "control/orbelle.h"
#include "model/ganttbasebars.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

TBarClipScope::TBarClipScope(TVantrel* AOwner, TCanvas& ACanvas, const TRect& ARect)
    : FOwner(AOwner)
    , FCanvas(ACanvas)
{
    if (TGanttDrawer* drawer = FOwner ? FOwner->Drawer() : nullptr)
        drawer->SetClipRect(ARect, FCanvas);
    else
        FCanvas.PushClipRect(ARect);
}

TBarClipScope::~TBarClipScope()
{
    // Looked up afresh, so the owner must outlive the scope and keep its drawer, or push and pop
    // would hit different stacks.
    if (TGanttDrawer* drawer = FOwner ? FOwner->Drawer() : nullptr)
        drawer->ResetClipRect(FCanvas);
    else
        FCanvas.PopClipRect();
}

bool CustomDrawDone(TVantrel* AOwner, TGanttBaseBar* ABar, TCanvas& ACanvas, const TRect& ABarRect)
{
    if (!AOwner || !AOwner->OnCustomDrawBar)
        return false;
    TGanttDrawer* drawer = AOwner->Drawer();
    const int drawerDepth = drawer ? drawer->ClipDepth() : 0;
    const int clipDepth = ACanvas.ClipStackDepth();
    bool done = false;
    AOwner->OnCustomDrawBar(ABar, ABar->OpIsOpBar(), &ACanvas, ABarRect, done);
    // Depth 2 before and 4 after gives two pops; the callers' own clips stay.
    while (ACanvas.ClipStackDepth() > clipDepth)
        ACanvas.PopClipRect();
    if (drawer)
        drawer->RestoreClipDepth(ACanvas, drawerDepth);
    return done;
}

} // namespace vantrel
