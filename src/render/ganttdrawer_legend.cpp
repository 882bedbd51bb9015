#include "render/ganttdrawer_legend.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TGanttLegendDrawer::Draw(const TRect& ARect, TCanvas& ACanvas)
{
    // ### painted by its own layer work
}

} // namespace vantrel
