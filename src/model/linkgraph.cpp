#include "model/linkgraph.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// Adjacency arrays by counting: the links of node n are AList[AStart[n] .. AStart[n + 1]), in
// ascending link order, each with the node at its other end.
void BuildAdjacency(int ANodeCount, const std::vector<TGraphLink>& ALinks, const std::vector<bool>& AValid, bool AOutgoing,
                    TLargeArray<int>& AStart, TLargeArray<TGraphAdjacent>& AList, TLargeArray<int>& ANext)
{
    AStart.assign(static_cast<size_t>(ANodeCount) + 1, 0);
    for (size_t i = 0; i < ALinks.size(); ++i) {
        if (AValid[i])
            ++AStart[static_cast<size_t>(AOutgoing ? ALinks[i].From : ALinks[i].To) + 1];
    }
    for (size_t n = 0; n < static_cast<size_t>(ANodeCount); ++n)
        AStart[n + 1] += AStart[n];
    AList.resize(static_cast<size_t>(AStart.back()));
    ANext.assign(AStart.begin(), AStart.end() - 1);
    for (size_t i = 0; i < ALinks.size(); ++i) {
        if (!AValid[i])
            continue;
        const TGraphLink& link = ALinks[i];
        const auto [node, other] = AOutgoing ? std::pair(link.From, link.To) : std::pair(link.To, link.From);
        AList[static_cast<size_t>(ANext[static_cast<size_t>(node)]++)] = {static_cast<int>(i), other};
    }
}

} // namespace

TLinkGraph::TLinkGraph(int ANodeCount, std::vector<TGraphLink> ALinks)
{
    Assign(ANodeCount, ALinks);
}

void TLinkGraph::Assign(int ANodeCount, std::vector<TGraphLink>& ALinks)
{
    FNodeCount = std::max(0, ANodeCount);
    FLinks.swap(ALinks);
    FLinkOnCycle.clear();
    FNodeOnCycle.clear();
    FHasCycle = false;
    FValid.resize(FLinks.size());
    for (size_t i = 0; i < FLinks.size(); ++i) {
        const TGraphLink& link = FLinks[i];
        FValid[i] = link.From >= 0 && link.From < FNodeCount && link.To >= 0 && link.To < FNodeCount;
    }
    BuildAdjacency(FNodeCount, FLinks, FValid, true, FOutStart, FOut, FNext);
    BuildAdjacency(FNodeCount, FLinks, FValid, false, FInStart, FIn, FNext);
}

const std::vector<int>& TLinkGraph::Order()
{
    FLinkOnCycle.assign(FLinks.size(), false);
    FNodeOnCycle.assign(static_cast<size_t>(FNodeCount), false);
    FHasCycle = false;
    OrderSkippingMarkedLinks();
    if (static_cast<int>(FOrder.size()) == FNodeCount)
        return FOrder;
    // Some nodes wait for a link that never comes: there is a cycle. Without its links the
    // remaining graph has none, so the second pass reaches every node.
    MarkCycles();
    OrderSkippingMarkedLinks();
    return FOrder;
}

void TLinkGraph::OrderSkippingMarkedLinks()
{
    TLargeArray<int>& waiting = FWaiting;
    waiting.assign(static_cast<size_t>(FNodeCount), 0);
    for (int n = 0; n < FNodeCount; ++n) {
        for (const TGraphAdjacent& in : In(n)) {
            if (!FLinkOnCycle[static_cast<size_t>(in.Link)])
                ++waiting[static_cast<size_t>(n)];
        }
    }
    std::vector<int>& order = FOrder;
    order.clear();
    order.reserve(static_cast<size_t>(FNodeCount));
    // The nodes are taken in their numbering as long as nothing waits: links mostly run from
    // lower to higher numbers (rows follow one another), and the passes over the order then
    // read their arrays in sequence. A node released only after the numbering has passed it
    // (its last link came from a higher number) goes next, with those it releases in turn.
    TLargeArray<int>& released = FReleased;
    released.clear();
    int scan = 0;
    const auto place = [&](int node) {
        order.push_back(node);
        for (const TGraphAdjacent& out : Out(node)) {
            if (FLinkOnCycle[static_cast<size_t>(out.Link)])
                continue;
            if (--waiting[static_cast<size_t>(out.Node)] == 0 && out.Node < scan)
                released.push_back(out.Node);
        }
    };
    for (; scan < FNodeCount; ++scan) {
        if (waiting[static_cast<size_t>(scan)] != 0)
            continue;
        place(scan);
        while (!released.empty()) {
            const int node = released.back();
            released.pop_back();
            place(node);
        }
    }
}

void TLinkGraph::MarkCycles()
{
    const auto count = static_cast<size_t>(FNodeCount);
    constexpr int kUnvisited = -1;
    std::vector<int> index(count, kUnvisited);
    std::vector<int> low(count, 0);
    std::vector<int> component(count, -1);
    std::vector<bool> onStack(count, false);
    std::vector<int> stack;
    struct Frame {
        int node;
        size_t next; // position in the node's outgoing links
    };
    std::vector<Frame> frames;
    int counter = 0;
    int components = 0;

    const auto enter = [&](int node) {
        const auto n = static_cast<size_t>(node);
        index[n] = low[n] = counter++;
        stack.push_back(node);
        onStack[n] = true;
        frames.push_back({node, 0});
    };
    for (int root = 0; root < FNodeCount; ++root) {
        if (index[static_cast<size_t>(root)] != kUnvisited)
            continue;
        enter(root);
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const auto v = static_cast<size_t>(frame.node);
            const std::span<const TGraphAdjacent> out = Out(frame.node);
            if (frame.next < out.size()) {
                const int w = out[frame.next++].Node;
                if (index[static_cast<size_t>(w)] == kUnvisited)
                    enter(w); // invalidates frame
                else if (onStack[static_cast<size_t>(w)])
                    low[v] = std::min(low[v], index[static_cast<size_t>(w)]);
                continue;
            }
            const int node = frame.node;
            frames.pop_back(); // frame is gone from here on
            if (!frames.empty()) {
                const auto parent = static_cast<size_t>(frames.back().node);
                low[parent] = std::min(low[parent], low[v]);
            }
            if (low[v] == index[v]) {
                int member;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[static_cast<size_t>(member)] = false;
                    component[static_cast<size_t>(member)] = components;
                } while (member != node);
                ++components;
            }
        }
    }

    for (int n = 0; n < FNodeCount; ++n) {
        for (const auto [link, to] : Out(n)) {
            if (component[static_cast<size_t>(n)] != component[static_cast<size_t>(to)])
                continue;
            FLinkOnCycle[static_cast<size_t>(link)] = true;
            FNodeOnCycle[static_cast<size_t>(n)] = true;
            FNodeOnCycle[static_cast<size_t>(to)] = true;
            FHasCycle = true;
        }
    }
}

} // namespace vantrel
