#include "model/linknetwork.h"

#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace vantrel {

static_assert(sizeof(TLinkNetwork::TAdjacent) == 16, "a walk copies and reads millions of these");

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

} // namespace

int TLinkNetwork::NodeOf(const TGanttBaseBar* ABar) const
{
    return ABar && FBuilt && ABar->FLinkNetworkId == FId ? ABar->FLinkNetworkNode : -1;
}

int TLinkNetwork::NodeFor(TGanttBaseBar* ABar)
{
    if (ABar->FLinkNetworkId != FId) {
        ABar->FLinkNetworkId = FId;
        ABar->FLinkNetworkNode = static_cast<int>(FNodes.size());
        TNode& node = FNodes.emplace_back();
        node.Bar = ABar;
    }
    return ABar->FLinkNetworkNode;
}

void TLinkNetwork::Build(const std::vector<TBarConnection*>& AConnections, const TFindBar& AFindBar,
                         std::uint64_t ALinkChanges, std::uint64_t ABarChanges)
{
    FId = NextNetworkId();
    FNodes.clear();
    FLinks.clear();
    FLinks.reserve(AConnections.size());
    for (TBarConnection* connection : AConnections) {
        TGanttBaseBar* from = AFindBar(connection->BarFromGUID());
        TGanttBaseBar* to = from ? AFindBar(connection->BarToGUID()) : nullptr;
        if (!to || to == from)
            continue;
        const int fromNode = NodeFor(from);
        FLinks.push_back({connection, fromNode, NodeFor(to)});
    }
    BuildAdjacency();
    MarkTwins();
    FLinkEntered.assign(FLinks.size(), 0);
    FFollowed.assign(FNodes.size(), 0);
    FFollowing.clear();
    FFollowingAll = false;
    FWalk = 0;
    FLinkChanges = ALinkChanges;
    FBarChanges = ABarChanges;
    FBuilt = true;
}

void TLinkNetwork::BuildAdjacency()
{
    // Counted first: each node's block holds its outgoing, then its incoming links.
    std::vector<int> outCount(FNodes.size(), 0);
    std::vector<int> inCount(FNodes.size(), 0);
    for (const TLink& link : FLinks) {
        ++outCount[static_cast<size_t>(link.From)];
        ++inCount[static_cast<size_t>(link.To)];
    }
    int at = 0;
    for (size_t n = 0; n < FNodes.size(); ++n) {
        TBlock& links = FNodes[n].Links;
        links.First = at;
        links.FirstIn = at + outCount[n];
        links.End = links.FirstIn + inCount[n];
        at = links.End;
        // From here on the counts are the next free places.
        outCount[n] = links.First;
        inCount[n] = links.FirstIn;
    }
    FAdjacent.assign(static_cast<size_t>(at), TAdjacent());
    for (int i = 0; i < LinkCount(); ++i) {
        const TLink& link = FLinks[static_cast<size_t>(i)];
        FAdjacent[static_cast<size_t>(outCount[static_cast<size_t>(link.From)]++)] = TAdjacent(link.Connection, i, link.To, false);
        FAdjacent[static_cast<size_t>(inCount[static_cast<size_t>(link.To)]++)] = TAdjacent(link.Connection, i, link.From, false);
    }
}

void TLinkNetwork::MarkTwins()
{
    // A link has a twin when its node's block names the other end twice; the flag goes to both
    // of the link's entries. Most nodes have two links or fewer and are passed over.
    std::vector<bool> twin(FLinks.size(), false);
    std::vector<std::pair<int, int>> others; // (other node, link)
    for (const TNode& node : FNodes) {
        if (node.Links.End - node.Links.First < 2)
            continue;
        others.clear();
        for (int i = node.Links.First; i < node.Links.End; ++i)
            others.emplace_back(FAdjacent[static_cast<size_t>(i)].Other, FAdjacent[static_cast<size_t>(i)].Link());
        std::sort(others.begin(), others.end());
        for (size_t i = 1; i < others.size(); ++i) {
            if (others[i].first == others[i - 1].first) {
                twin[static_cast<size_t>(others[i].second)] = true;
                twin[static_cast<size_t>(others[i - 1].second)] = true;
            }
        }
    }
    for (TAdjacent& adjacent : FAdjacent)
        adjacent.SetTwin(twin[static_cast<size_t>(adjacent.Link())]);
}

void TLinkNetwork::BeginWalk() const
{
    ClearFollowed();
    if (++FWalk == 0) {
        for (const TNode& node : FNodes)
            node.Marks = TWalkMarks();
        std::fill(FLinkEntered.begin(), FLinkEntered.end(), 0);
        FWalk = 1;
    }
}

void TLinkNetwork::NoteFollowing(int ANode) const
{
    if (FFollowingAll)
        return;
    if (FFollowing.size() < FFollowed.size() / 16)
        FFollowing.push_back(ANode);
    else
        FFollowingAll = true;
}

void TLinkNetwork::ClearFollowed() const
{
    if (FFollowingAll) {
        std::fill(FFollowed.begin(), FFollowed.end(), 0);
    } else {
        for (const int node : FFollowing)
            FFollowed[static_cast<size_t>(node)] = 0;
    }
    FFollowing.clear();
    FFollowingAll = false;
}

void TLinkNetwork::PrefetchLinks(const TBlock& ABlock) const
{
    const char* first = reinterpret_cast<const char*>(FAdjacent.data() + ABlock.First);
    const char* end = reinterpret_cast<const char*>(FAdjacent.data() + ABlock.End);
    for (const char* line = first; line < end; line += 64)
        __builtin_prefetch(line);
}

void TLinkNetwork::PrefetchEnds(std::span<const TAdjacent> ALinks, bool AFollowOnce) const
{
    for (const TAdjacent& adjacent : ALinks) {
        if (AFollowOnce)
            __builtin_prefetch(&FFollowed[static_cast<size_t>(adjacent.Other)]);
        else
            __builtin_prefetch(&FLinkEntered[static_cast<size_t>(adjacent.Link())]);
        __builtin_prefetch(&FNodes[static_cast<size_t>(adjacent.Other)]);
    }
}

} // namespace vantrel
