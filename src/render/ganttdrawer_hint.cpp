#include "render/ganttdrawer_hint.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void THintDrawer::Draw(TCanvas& ACanvas, bool APrint)
{
    // ### painted by its own layer work
}

} // namespace vantrel
