#include "model/linknetwork.h"

#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace vantrel {

namespace {

// Every build gets an id of its own, over all charts: a bar stamped by a network before its
// rebuild, or by another chart's network, is no node of this one. (Four billion builds before
// an id comes round again; 0 is never given, so that a new bar is no node.)
std::atomic<std::uint32_t> lastNetworkId{0};

std::uint32_t NextNetworkId()
{
    std::uint32_t id = lastNetworkId.fetch_add(1, std::memory_order_relaxed) + 1;
    while (id == 0)
        id = lastNetworkId.fetch_add(1, std::memory_order_relaxed) + 1;
    return id;
}

/// Fills the start offsets and link lists of one direction, keeping the arrays' memory.
template <typename NodeOfLink>
void BuildAdjacency(int ANodes, int ALinks, NodeOfLink ANodeOf, std::vector<int>& AStart, std::vector<int>& AList)
{
    AStart.assign(static_cast<size_t>(ANodes) + 1, 0);
    for (int link = 0; link < ALinks; ++link)
        ++AStart[static_cast<size_t>(ANodeOf(link)) + 1];
    for (size_t n = 0; n < static_cast<size_t>(ANodes); ++n)
        AStart[n + 1] += AStart[n];
    AList.resize(static_cast<size_t>(ALinks));
    std::vector<int> next(AStart.begin(), AStart.end() - 1);
    for (int link = 0; link < ALinks; ++link)
        AList[static_cast<size_t>(next[static_cast<size_t>(ANodeOf(link))]++)] = link;
}

} // namespace

int TLinkNetwork::NodeOf(const TGanttBaseBar* ABar) const
{
    return ABar && FBuilt && ABar->FLinkNetworkId == FId ? ABar->FLinkNetworkNode : -1;
}

int TLinkNetwork::NodeFor(TGanttBaseBar* ABar)
{
    if (ABar->FLinkNetworkId != FId) {
        ABar->FLinkNetworkId = FId;
        ABar->FLinkNetworkNode = static_cast<int>(FBars.size());
        FBars.push_back(ABar);
    }
    return ABar->FLinkNetworkNode;
}

void TLinkNetwork::Build(const std::vector<TBarConnection*>& AConnections, const TFindBar& AFindBar,
                         std::uint64_t ALinkChanges, std::uint64_t ABarChanges)
{
    FId = NextNetworkId();
    FBars.clear();
    FLinks.clear();
    FLinks.reserve(AConnections.size());
    for (TBarConnection* connection : AConnections) {
        TGanttBaseBar* from = AFindBar(connection->BarFromGUID());
        TGanttBaseBar* to = from ? AFindBar(connection->BarToGUID()) : nullptr;
        if (!to || to == from)
            continue;
        const int fromNode = NodeFor(from);
        FLinks.push_back({connection, fromNode, NodeFor(to), false});
    }
    const int nodes = NodeCount();
    const int links = LinkCount();
    BuildAdjacency(nodes, links, [this](int link) { return FLinks[static_cast<size_t>(link)].From; }, FOutStart, FOutLinks);
    BuildAdjacency(nodes, links, [this](int link) { return FLinks[static_cast<size_t>(link)].To; }, FInStart, FInLinks);
    MarkTwins();
    FLinkChanges = ALinkChanges;
    FBarChanges = ABarChanges;
    FBuilt = true;
}

void TLinkNetwork::MarkTwins()
{
    // A link has a twin when its node's links name the other end twice; most nodes have two
    // links or fewer and are compared directly.
    std::vector<std::pair<int, int>> others; // (other node, link)
    for (int node = 0; node < NodeCount(); ++node) {
        const std::span<const int> out = Out(node);
        const std::span<const int> in = In(node);
        if (out.size() + in.size() < 2)
            continue;
        others.clear();
        for (int link : out)
            others.emplace_back(FLinks[static_cast<size_t>(link)].To, link);
        for (int link : in)
            others.emplace_back(FLinks[static_cast<size_t>(link)].From, link);
        std::sort(others.begin(), others.end());
        for (size_t i = 1; i < others.size(); ++i) {
            if (others[i].first == others[i - 1].first) {
                FLinks[static_cast<size_t>(others[i].second)].Twin = true;
                FLinks[static_cast<size_t>(others[i - 1].second)].Twin = true;
            }
        }
    }
}

} // namespace vantrel
