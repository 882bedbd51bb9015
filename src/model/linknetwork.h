#pragma once
// The links of one connection array with both ends found, for the walks along the links that
// follow every edit. Each bar a link ends at is a node; each link knows its two nodes, each node
// its links each way in the order of the array. A walk then steps from bar to bar through
// arrays: looking both ends of every link up by GUID, at a million links, waits on memory for
// most of the time the walk takes.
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
        /// Another link joins the same two bars, either way round.
        bool Twin = false;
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

    int NodeCount() const { return static_cast<int>(FBars.size()); }
    int LinkCount() const { return static_cast<int>(FLinks.size()); }
    TGanttBaseBar* Bar(int ANode) const { return FBars[static_cast<size_t>(ANode)]; }
    const TLink& Link(int ALink) const { return FLinks[static_cast<size_t>(ALink)]; }
    /// The node of a bar; -1 when the bar is none: no link leads to it, or it is not the bar its
    /// GUID finds (a second bar with an earlier bar's GUID, a bar no row holds).
    int NodeOf(const TGanttBaseBar* ABar) const;
    /// The links leaving a node, and those entering it, in array order.
    std::span<const int> Out(int ANode) const { return Span(FOutStart, FOutLinks, ANode); }
    std::span<const int> In(int ANode) const { return Span(FInStart, FInLinks, ANode); }

private:
    static std::span<const int> Span(const std::vector<int>& AStart, const std::vector<int>& ALinks, int ANode)
    {
        const auto n = static_cast<size_t>(ANode);
        return {ALinks.data() + AStart[n], static_cast<size_t>(AStart[n + 1] - AStart[n])};
    }
    int NodeFor(TGanttBaseBar* ABar);
    void MarkTwins();

    std::uint32_t FId = 0;
    bool FBuilt = false;
    std::uint64_t FLinkChanges = 0;
    std::uint64_t FBarChanges = 0;
    std::vector<TGanttBaseBar*> FBars;
    std::vector<TLink> FLinks;
    std::vector<int> FOutStart;
    std::vector<int> FOutLinks;
    std::vector<int> FInStart;
    std::vector<int> FInLinks;
};

} // namespace vantrel
