#pragma once
// A directed graph of numbered nodes and links, kept as adjacency arrays, with the one order the
// schedule computations need: every link runs from an earlier to a later node. Links that lie on
// a cycle cannot run forward; they are marked instead, so that a computation can leave them out
// and still end. Nothing here recurses, so a chain of a million links needs no deeper stack than
// a chain of two.

#include "platform/hugepages.h"
#include "vantrel_export.h"

#include <span>
#include <vector>

namespace vantrel {

/// A link from one node to another (both 0 .. node count - 1).
struct TGraphLink {
    int From = 0;
    int To = 0;
};

/// A link as a node's adjacency lists it: the link's number and the node at its other end.
struct TGraphAdjacent {
    int Link = 0;
    int Node = 0;
};

class VANTREL_EXPORT TLinkGraph {
public:
    TLinkGraph() = default;
    /// The graph of the links; a link naming a node outside 0 .. ANodeCount - 1 is left out.
    TLinkGraph(int ANodeCount, std::vector<TGraphLink> ALinks);
    /// Makes this the graph of the links, keeping the memory of the graph before: a calculation
    /// run after every edit then touches no fresh memory. ALinks gets the former links' array.
    void Assign(int ANodeCount, std::vector<TGraphLink>& ALinks);

    int NodeCount() const { return FNodeCount; }
    int LinkCount() const { return static_cast<int>(FLinks.size()); }
    const TGraphLink& Link(int ALink) const { return FLinks[static_cast<size_t>(ALink)]; }
    /// The links leaving a node, in ascending link order, with the node each leads to.
    std::span<const TGraphAdjacent> Out(int ANode) const { return Adjacent(FOut, FOutStart, ANode); }
    /// The links entering a node, in ascending link order, with the node each comes from.
    std::span<const TGraphAdjacent> In(int ANode) const { return Adjacent(FIn, FInStart, ANode); }
    /// Where a node's links begin in the adjacency of all nodes, node after node: node n's are
    /// at OutStart(n) .. OutStart(n + 1) - 1 (OutStart(NodeCount()) is the end). A computation
    /// that keeps its own figures per link, in that order, reads them in the order it visits the
    /// nodes.
    int OutStart(int ANode) const { return FOutStart[static_cast<size_t>(ANode)]; }
    int InStart(int ANode) const { return FInStart[static_cast<size_t>(ANode)]; }
    /// The adjacency of all nodes, node after node (see OutStart).
    std::span<const TGraphAdjacent> AllOut() const { return FOut; }
    std::span<const TGraphAdjacent> AllIn() const { return FIn; }

    /// Whether a link lies on a cycle: its two ends reach each other (a link from a node to
    /// itself included). Valid after Order.
    bool LinkOnCycle(int ALink) const { return !FLinkOnCycle.empty() && FLinkOnCycle[static_cast<size_t>(ALink)]; }
    /// Whether a node lies on a cycle. Valid after Order.
    bool NodeOnCycle(int ANode) const { return !FNodeOnCycle.empty() && FNodeOnCycle[static_cast<size_t>(ANode)]; }
    /// Whether any link lies on a cycle. Valid after Order.
    bool HasCycle() const { return FHasCycle; }

    /// Every node once, so that each link that lies on no cycle runs from an earlier node to a
    /// later one; marks the links and nodes on cycles. O(nodes + links). The nodes keep their
    /// numbering wherever the links allow it (a graph whose links all run to higher numbers is
    /// ordered 0, 1, 2, ...). The order holds until the graph is assigned again.
    const std::vector<int>& Order();

private:
    static std::span<const TGraphAdjacent> Adjacent(const TLargeArray<TGraphAdjacent>& AList, const TLargeArray<int>& AStart,
                                                    int ANode)
    {
        const auto n = static_cast<size_t>(ANode);
        return {AList.data() + AStart[n], static_cast<size_t>(AStart[n + 1] - AStart[n])};
    }
    /// Kahn's order over the links not marked, into FOrder: the nodes it reaches.
    void OrderSkippingMarkedLinks();
    /// Marks the links whose ends lie in one strongly connected set (Tarjan, without recursion).
    void MarkCycles();

    int FNodeCount = 0;
    std::vector<TGraphLink> FLinks;
    std::vector<bool> FValid;
    TLargeArray<int> FNext;
    TLargeArray<int> FWaiting;
    TLargeArray<int> FReleased;
    std::vector<int> FOrder;
    TLargeArray<int> FOutStart;
    TLargeArray<TGraphAdjacent> FOut;
    TLargeArray<int> FInStart;
    TLargeArray<TGraphAdjacent> FIn;
    std::vector<bool> FLinkOnCycle;
    std::vector<bool> FNodeOnCycle;
    bool FHasCycle = false;
};

} // namespace vantrel
