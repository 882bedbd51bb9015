#include "render/ganttbardrawer_drawercore.h"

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

} // namespace vantrel
