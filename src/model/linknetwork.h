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

#include "platform/hugepages.h"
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
    /// A link as one of its nodes lists it: 16 bytes, as a walk copies and reads millions.
    struct TAdjacent {
        TAdjacent() = default;
        TAdjacent(TBarConnection* AConnection, int ALink, int AOther, bool ATwin)
            : Connection(AConnection), FLinkAndTwin(static_cast<std::uint32_t>(ALink) | (ATwin ? kTwinBit : 0u)), Other(AOther)
        {
        }
        TBarConnection* Connection = nullptr;
        /// The link's number in the network.
        int Link() const { return static_cast<int>(FLinkAndTwin & ~kTwinBit); }
        /// Another link joins the same two bars, either way round.
        bool Twin() const { return (FLinkAndTwin & kTwinBit) != 0; }
        void SetTwin(bool ATwin) { FLinkAndTwin = (FLinkAndTwin & ~kTwinBit) | (ATwin ? kTwinBit : 0u); }

    private:
        static constexpr std::uint32_t kTwinBit = 0x80000000u;
        std::uint32_t FLinkAndTwin = 0;

    public:
        /// The node at the link's other end.
        int Other = -1;
    };
    /// What a walk notes on a node, each at most once per walk.
    enum TWalkMark : std::uint32_t {
        /// The bar's working time was recorded.
        wmRecorded = 1,
        /// The bar has its rank in the walk (Rank).
        wmRanked = 2,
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
    /// Where a node's links lie: its outgoing links are [First, FirstIn), its incoming ones
    /// [FirstIn, End). A walk that reads a node when it meets it keeps this, and reads the links
    /// when it gets to the node without reading the node again.
    struct TBlock {
        int First = 0;
        int FirstIn = 0;
        int End = 0;
    };
    TBlock Block(int ANode) const { return FNodes[static_cast<size_t>(ANode)].Links; }
    /// The links leaving a node, and those entering it, in array order.
    std::span<const TAdjacent> Out(const TBlock& ABlock) const
    {
        return {FAdjacent.data() + ABlock.First, static_cast<size_t>(ABlock.FirstIn - ABlock.First)};
    }
    std::span<const TAdjacent> In(const TBlock& ABlock) const
    {
        return {FAdjacent.data() + ABlock.FirstIn, static_cast<size_t>(ABlock.End - ABlock.FirstIn)};
    }

    // ---- fetching ahead ----
    // A walk that takes its nodes from a queue, with their blocks, asks for them some steps
    // ahead, in two steps that each read only what the step before fetched: the node's links,
    // then the marks and nodes at the links' other ends. (Out of line: a caller that inlined
    // them could count them as without effect and drop them.)
    void PrefetchLinks(const TBlock& ABlock) const;
    /// The nodes at the other ends of the links given (a node's, or a copy of them), and what
    /// the walk asks of the links: whether their far ends followed their links (AFollowOnce),
    /// else their marks.
    void PrefetchEnds(std::span<const TAdjacent> ALinks, bool AFollowOnce) const;

    // ---- the walk in progress ----
    // One walk at a time: a walk runs from its start to its end without calling out, so no
    // second one starts meanwhile. The marks of the walks before are told apart by number, the
    // links followed are cleared when the next walk begins.
    /// Starts a walk.
    void BeginWalk() const;
    /// Notes the mark on the node; false when the walk noted it already.
    bool Mark(int ANode, TWalkMark AMark) const
    {
        TWalkMarks& marks = FNodes[static_cast<size_t>(ANode)].Marks;
        if (marks.Walk != FWalk) {
            marks.Walk = FWalk;
            marks.Flags = 0;
        }
        if ((marks.Flags & AMark) != 0)
            return false;
        marks.Flags |= AMark;
        return true;
    }
    /// The node's rank in the walk, set once the node is marked wmRanked.
    int& Rank(int ANode) const { return FNodes[static_cast<size_t>(ANode)].Marks.Rank; }
    /// Whether the walk followed the node's links one way (ASuccessors: its outgoing ones).
    bool Followed(int ANode, bool ASuccessors) const
    {
        return (FFollowed[static_cast<size_t>(ANode)] & FollowBit(ASuccessors)) != 0;
    }
    /// Notes that the walk follows the node's links one way; false when it did already.
    bool Follow(int ANode, bool ASuccessors) const
    {
        std::uint8_t& bits = FFollowed[static_cast<size_t>(ANode)];
        if ((bits & FollowBit(ASuccessors)) != 0)
            return false;
        if (bits == 0)
            NoteFollowing(ANode);
        bits |= FollowBit(ASuccessors);
        return true;
    }
    /// Marks a link as met by the walk, for a walk that cannot tell it from the marks of its
    /// nodes; false when it was marked already.
    bool EnterLink(int ALink) const
    {
        std::uint32_t& mark = FLinkEntered[static_cast<size_t>(ALink)];
        if (mark == FWalk)
            return false;
        mark = FWalk;
        return true;
    }

private:
    /// The marks a walk leaves on a node; valid while Walk is the walk's number.
    struct TWalkMarks {
        std::uint32_t Walk = 0;
        std::uint32_t Flags = 0;
        int Rank = 0;
    };
    struct TNode {
        TGanttBaseBar* Bar = nullptr;
        TBlock Links;
        mutable TWalkMarks Marks;
    };
    static std::uint8_t FollowBit(bool ASuccessors) { return ASuccessors ? 1 : 2; }
    void NoteFollowing(int ANode) const;
    void ClearFollowed() const;
    int NodeFor(TGanttBaseBar* ABar);
    void BuildAdjacency();
    void MarkTwins();

    std::uint32_t FId = 0;
    bool FBuilt = false;
    std::uint64_t FLinkChanges = 0;
    std::uint64_t FBarChanges = 0;
    TLargeArray<TNode> FNodes;
    TLargeArray<TLink> FLinks;
    TLargeArray<TAdjacent> FAdjacent;
    mutable TLargeArray<std::uint32_t> FLinkEntered;
    mutable std::uint32_t FWalk = 0;
    // The links each node followed in this walk, a byte per node apart from the nodes: a walk
    // asks it of the far end of every link it meets, and most answers need nothing else of that
    // node. The nodes that follow are listed, so that the next walk clears only theirs, until
    // they are more than a few: then it clears all.
    mutable TLargeArray<std::uint8_t> FFollowed;
    mutable TLargeArray<int> FFollowing;
    mutable bool FFollowingAll = false;
};

} // namespace vantrel
