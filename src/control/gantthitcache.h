#pragma once
// The objects of the chart whose hit shapes lie on screen after the last paint: connections,
// PERT connections and PERT boxes. The hit test runs on every mouse move; these lists let it
// look at what the user can see instead of every connection and every row of the chart. They
// are gathered once per paint, on the first hit test that needs them.

#include "platform/types.h"
#include "vantrel_export.h"

#include <cstdint>
#include <vector>

namespace vantrel {

class TBarConnection;
class TGanttBaseBar;
class TVantrel;

class VANTREL_EXPORT TGanttHitCache {
public:
    explicit TGanttHitCache(const TVantrel* AOwner) : FOwner(AOwner) {}

    /// Forgets the lists (an object in them may be gone); they are gathered again when asked.
    void Invalidate() { FValid = false; }

    /// The Gantt connections, in the data controller's order, whose route the last paint drew
    /// and which pass within reach of the client area.
    const std::vector<TBarConnection*>& Connections();
    /// The PERT connections likewise.
    const std::vector<TBarConnection*>& PertConnections();
    /// The PERT bars whose drawn box meets the client area, from the last absolute row to the
    /// first.
    const std::vector<TGanttBaseBar*>& PertBars();

    /// Whether the last paint routed the connection: its bars exist, neither row is filtered
    /// out or without a visible index, and one of the bars was laid out visible. The route of
    /// any other connection is left over from an earlier paint and is never hit.
    static bool RoutedByLastPaint(const TBarConnection* AConnection);

private:
    void EnsureValid();
    void GatherConnections(const TRect& AClient);
    void GatherPertBars(const TRect& AClient);

    const TVantrel* FOwner;
    bool FValid = false;
    std::uint64_t FPaintCount = 0;
    std::uint64_t FConnectionsChangeCount = 0;
    int FGraphType = -1;
    std::vector<TBarConnection*> FConnections;
    std::vector<TBarConnection*> FPertConnections;
    std::vector<TGanttBaseBar*> FPertBars;
};

} // namespace vantrel
