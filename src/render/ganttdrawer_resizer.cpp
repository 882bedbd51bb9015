#include "render/ganttdrawer_resizer.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TResizerDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    // ### painted by its own layer work
}

} // namespace vantrel
