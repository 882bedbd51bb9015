#include "render/ganttdrawer_rangeselector.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TRangeSelectorDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    // ### painted by its own layer work
}

} // namespace vantrel
