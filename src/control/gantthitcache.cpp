#include "control/gantthitcache.h"

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_pert.h"

#include <algorithm>

namespace vantrel {

namespace {

// A connection counts as hit within 2 pixels of its route.
constexpr int RouteReach = 2;

// Whether the route passes within reach of the area.
bool RouteMeets(const TPtsArray& APoints, const TRect& AArea)
{
    if (APoints.size() < 2)
        return false;
    int left = APoints.front().X;
    int right = left;
    int top = APoints.front().Y;
    int bottom = top;
    for (const TPoint& p : APoints) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    // The route's box, widened by the reach on each side (right and bottom exclusive).
    const TRect box(left - RouteReach, top - RouteReach, right + RouteReach + 1, bottom + RouteReach + 1);
    return box.Intersects(AArea);
}

bool RowShown(const TGanttRow* ARow)
{
    return ARow && !ARow->Filtered() && ARow->VisibleIndex() != -1;
}

} // namespace

bool TGanttHitCache::RoutedByLastPaint(const TBarConnection* AConnection)
{
    const TGanttBaseBar* from = AConnection->BarFrom();
    const TGanttBaseBar* to = AConnection->BarTo();
    if (!from || !to || !RowShown(from->Row()) || !RowShown(to->Row()))
        return false;
    return from->DrawBarInfo.AVisible || to->DrawBarInfo.AVisible;
}

void TGanttHitCache::EnsureValid()
{
    const TGanttDataController* dc = FOwner->DataController();
    const std::uint64_t changes = dc ? dc->ConnectionsChangeCount() : 0;
    if (FValid && FPaintCount == FOwner->PaintCount() && FConnectionsChangeCount == changes
        && FGraphType == FOwner->GraphType())
        return;
    FValid = true;
    FPaintCount = FOwner->PaintCount();
    FConnectionsChangeCount = changes;
    FGraphType = FOwner->GraphType();
    FConnections.clear();
    FPertConnections.clear();
    FPertBars.clear();
    const TRect client(0, 0, FOwner->width(), FOwner->height());
    GatherConnections(client);
    if (FOwner->GraphType() == gtPert)
        GatherPertBars(client);
}

void TGanttHitCache::GatherConnections(const TRect& AClient)
{
    const TGanttDataController* dc = FOwner->DataController();
    if (!dc)
        return;
    // Gantt routes are tested only while the Gantt chart shows, PERT routes only while the PERT
    // chart shows: the other chart's routes are left over from when it was painted.
    if (FOwner->GraphType() == gtGantt) {
        for (TBarConnection* connection : dc->Connections()) {
            // The cheap test first: most routes lie off screen.
            if (RouteMeets(connection->Points(), AClient) && RoutedByLastPaint(connection))
                FConnections.push_back(connection);
        }
    } else {
        // The PERT paint routes only the links that may meet the control; the others' routes
        // are not on it.
        const TPertDrawer* pert = FOwner->Drawer() ? FOwner->Drawer()->PertDrawer() : nullptr;
        const std::vector<TPertBarConnection*>* routed = pert ? pert->RoutedConnections() : nullptr;
        const auto gather = [&](const auto& AConnections) {
            for (TBarConnection* connection : AConnections) {
                if (RouteMeets(connection->Points(), AClient))
                    FPertConnections.push_back(connection);
            }
        };
        if (routed)
            gather(*routed);
        else
            gather(dc->PertConnections());
    }
}

void TGanttHitCache::GatherPertBars(const TRect& AClient)
{
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    for (int i = rows.Count() - 1; i >= 0; --i) {
        TPertBar* bar = rows.Items(i)->PertBar();
        if (bar && bar->DrawedRect().Intersects(AClient))
            FPertBars.push_back(bar);
    }
}

const std::vector<TBarConnection*>& TGanttHitCache::Connections()
{
    EnsureValid();
    return FConnections;
}

const std::vector<TBarConnection*>& TGanttHitCache::PertConnections()
{
    EnsureValid();
    return FPertConnections;
}

const std::vector<TGanttBaseBar*>& TGanttHitCache::PertBars()
{
    EnsureValid();
    return FPertBars;
}

} // namespace vantrel
