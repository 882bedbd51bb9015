#include "model/bardrawerfactory.h"

namespace vantrel {

TBarDrawerBase::~TBarDrawerBase() = default;

void TBarDrawerBase::Draw(TCanvas*, TRect, int, bool)
{
}

void TBarDrawerBase::DrawPert(TCanvas*, TRect, TPoint, bool)
{
}

std::unique_ptr<TBarDrawerBase> CreateBarDrawer(TVantrel*, TGanttBaseBar*)
{
    // ### the rendering subsystem creates the drawer of each bar kind here (task, progress,
    // milestone, summary, text, image, the two shadow kinds and the PERT box)
    return nullptr;
}

} // namespace vantrel
