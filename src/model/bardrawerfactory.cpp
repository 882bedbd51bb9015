#include "model/bardrawerfactory.h"

namespace vantrel {

TBarDrawerBase::~TBarDrawerBase() = default;

void TBarDrawerBase::Draw(TCanvas*, TRect, int, bool)
{
}

void TBarDrawerBase::DrawPert(TCanvas*, TRect, TPoint, bool)
{
}

std::unique_ptr<TBarDrawerBase> CreateBarDrawer(TVantrel* AOwner, TGanttBaseBar*)
{
    // A bar that belongs to no control (the copies an undo snapshot keeps) is never painted, and
    // snapshots copy bars by the thousand: it gets no drawer.
    if (!AOwner)
        return nullptr;
    // ### the rendering subsystem creates the drawer of each bar kind here (task, progress,
    // milestone, summary, text, image, the two shadow kinds and the PERT box)
    return nullptr;
}

} // namespace vantrel
