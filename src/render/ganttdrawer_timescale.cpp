#include "render/ganttdrawer_timescale.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TTimeScaleDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint, bool AReverse)
{
    // ### painted by its own layer work
}

} // namespace vantrel
