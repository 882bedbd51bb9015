#include "model/bardrawerfactory.h"

#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"
#include "render/ganttbardrawer.h"
#include "render/pertbardrawer.h"

namespace vantrel {

TBarDrawerBase::~TBarDrawerBase() = default;

void TBarDrawerBase::Draw(TCanvas*, TRect, int, bool)
{
}

void TBarDrawerBase::DrawPert(TCanvas*, TRect, TPoint, bool)
{
}

std::unique_ptr<TBarDrawerBase> CreateBarDrawer(TVantrel* AOwner, TGanttBaseBar* ABar)
{
    // A bar that belongs to no control (the copies an undo snapshot keeps) is never painted, and
    // snapshots copy bars by the thousand: it gets no drawer.
    if (!AOwner || !ABar)
        return nullptr;
    // The casts only pick the drawer's typed view of the bar.
    switch (ABar->BarType()) {
    case btTaskBar: return std::make_unique<TTaskBarDrawer>(AOwner, static_cast<TGanttTaskBar*>(ABar));
    case btProgressBar: return std::make_unique<TProgressBarDrawer>(AOwner, static_cast<TGanttProgressBar*>(ABar));
    case btMileStoneBar: return std::make_unique<TMileStoneBarDrawer>(AOwner, static_cast<TGanttMileStoneBar*>(ABar));
    case btSummaryBar: return std::make_unique<TSummaryBarDrawer>(AOwner, static_cast<TGanttSummaryBar*>(ABar));
    case btTextBar: return std::make_unique<TTextBarDrawer>(AOwner, static_cast<TGanttTextBar*>(ABar));
    case btImageBar: return std::make_unique<TImageBarDrawer>(AOwner, static_cast<TGanttImageBar*>(ABar));
    case btShadowTaskBar:
        return std::make_unique<TShadowTaskBarDrawer>(AOwner, static_cast<TGanttShadowTaskBar*>(ABar));
    case btShadowProgressBar:
        return std::make_unique<TShadowProgressBarDrawer>(AOwner, static_cast<TGanttShadowProgressBar*>(ABar));
    case btPertBar: return std::make_unique<TPertBarDrawer>(AOwner, static_cast<TPertBar*>(ABar));
    case btBaseBar: return nullptr;
    }
    return nullptr;
}

} // namespace vantrel
