#pragma once
// The links of one connection array with both ends found, for the walks along the links that
// follow every edit. Each bar a link ends at is a node; each link knows its two nodes, each node
// its links each way in the order of the array. A walk then steps from bar to bar through
// arrays: looking both ends of every link up by GUID, at a million links, waits on memory for
// most of the time the walk takes. For the same reason a node keeps its links, with the node at
// their other end, in one block, and carries the marks of the walk in progress: a step of a walk
// reads one node and one block.
//
// The network is built on first use and holds while neither the links nor the bars change
// (the owner compares change counts); a bar knows its node, so a walk starting at a bar finds
// its node without a lookup either.

#include "vantrel_export.h"

#include <QtCore/QUuid>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vantrel {

class TBarConnection;
class TGanttBaseBar;

class VANTREL_EXPORT TLinkNetwork {
public:
    struct TLink {
        TBarConnection* Connection = nullptr;
        int From = -1;
        int To = -1;
    };
    /// A link as one of its nodes lists it.
    struct TAdjacent {
        TBarConnection* Connection = nullptr;
        int Link = -1;
        /// The node at the link's other end.
        int Other = -1;
        /// Another link joins the same two bars, either way round.
        bool Twin = false;
    };
    /// The marks a walk leaves on a node; valid while Walk is the walk's number.
    struct TWalkMarks {
        std::uint32_t RecordedIn = 0;
        std::uint32_t RankedIn = 0;
        int Rank = 0;
    };
    /// The bar the chart finds for a GUID; null when none.
    using TFindBar = std::function<TGanttBaseBar*(const QUuid&)>;

    /// Whether the network was built at these change counts of the links and of the bars.
    bool IsCurrent(std::uint64_t ALinkChanges, std::uint64_t ABarChanges) const
    {
        return FBuilt && ALinkChanges == FLinkChanges && ABarChanges == FBarChanges;
    }
    /// Makes this the network of the connections, stamped with the change counts given. A
    /// connection whose ends find no bar, or the same bar, leads nowhere and is left out.
    void Build(const std::vector<TBarConnection*>& AConnections, const TFindBar& AFindBar, std::uint64_t ALinkChanges,
               std::uint64_t ABarChanges);

    int NodeCount() const { return static_cast<int>(FNodes.size()); }
    int LinkCount() const { return static_cast<int>(FLinks.size()); }
    TGanttBaseBar* Bar(int ANode) const { return FNodes[static_cast<size_t>(ANode)].Bar; }
    /// The links in array order.
    const TLink& Link(int ALink) const { return FLinks[static_cast<size_t>(ALink)]; }
    /// The node of a bar; -1 when the bar is none: no link leads to it, or it is not the bar its
    /// GUID finds (a second bar with an earlier bar's GUID, a bar no row holds).
    int NodeOf(const TGanttBaseBar* ABar) const;
    /// The links leaving a node, and those entering it, in array order.
    std::span<const TAdjacent> Out(int ANode) const
    {
        const TNode& node = FNodes[static_cast<size_t>(ANode)];
        return {FAdjacent.data() + node.First, static_cast<size_t>(node.FirstIn - node.First)};
    }
    std::span<const TAdjacent> In(int ANode) const
    {
        const TNode& node = FNodes[static_cast<size_t>(ANode)];
        return {FAdjacent.data() + node.FirstIn, static_cast<size_t>(node.End - node.FirstIn)};
    }

    // ---- fetching ahead ----
    // A walk that takes its nodes from a queue asks for them some steps ahead, in three steps
    // that each read only what the step before fetched: the node, then its block of links,
    // then the marks and nodes at the links' other ends. (Out of line: a caller that inlined
    // them could count them as without effect and drop them.)
    void PrefetchNode(int ANode) const;
    void PrefetchLinksOf(int ANode) const;
    /// The marks of the links given (a node's, or a copy of them), and the nodes at their other
    /// ends.
    void PrefetchEnds(std::span<const TAdjacent> ALinks) const;

    // ---- the walk in progress ----
    // One walk at a time: a walk runs from its start to its end without calling out, so no
    // second one starts meanwhile. The marks of the walks before are told apart by number.
    /// Starts a walk; the walk's number.
    std::uint32_t BeginWalk() const;
    TWalkMarks& Marks(int ANode) const { return FNodes[static_cast<size_t>(ANode)].Marks; }
    /// Marks a link as entered by the walk; false when it was marked already.
    bool EnterLink(int ALink) const
    {
        std::uint32_t& mark = FLinkEntered[static_cast<size_t>(ALink)];
        if (mark == FWalk)
            return false;
        mark = FWalk;
        return true;
    }

private:
    struct TNode {
        TGanttBaseBar* Bar = nullptr;
        // Its outgoing links are FAdjacent[First, FirstIn), its incoming ones [FirstIn, End).
        int First = 0;
        int FirstIn = 0;
        int End = 0;
        mutable TWalkMarks Marks;
    };
    int NodeFor(TGanttBaseBar* ABar);
    void BuildAdjacency();
    void MarkTwins();

    std::uint32_t FId = 0;
    bool FBuilt = false;
    std::uint64_t FLinkChanges = 0;
    std::uint64_t FBarChanges = 0;
    std::vector<TNode> FNodes;
    std::vector<TLink> FLinks;
    std::vector<TAdjacent> FAdjacent;
    mutable std::vector<std::uint32_t> FLinkEntered;
    mutable std::uint32_t FWalk = 0;
};

} // namespace vantrel
