// TGanttDataController: the critical path. For every schedule bar, the earliest and latest start
// and finish, the free float (local buffer) and the total float to the end of the project (global
// buffer); the critical flags of the connections; the figures of the PERT bars.
//
// A bar's left sum is the smallest, over every chain of links that ends at it, of the target-side
// buffers of the links plus the distance of the chain's first bar from the project start; its
// right sum the smallest, over every chain that starts at it, of the source-side buffers plus the
// distance of the chain's last bar from the project end. Enumerating the chains grows with their
// number, which is exponential in the links; the same minima come from one pass over the links
// in topological order (each bar's value from its direct neighbours' values). Links on a cycle
// have no such order; they are left out, and the bars on a cycle are flagged and never critical.
//
// Buffers are summed in whole microseconds held in doubles: exact far beyond the time axis, so
// a chain of any length whose buffers cancel sums to exactly 0.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "model/barwalk.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"
#include "model/guidtable.h"
#include "model/linkgraph.h"
#include "model/pertbars.h"
#include "model/rowtree.h"
#include "platform/hugepages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

/// Where the running minima of the path sums start; a minimum not below it counts as none.
constexpr double kNoPathSum = 100000.0;
constexpr double kTicksPerDay = 86400.0 * 1e6;

double Ticks(double ADays)
{
    return std::nearbyint(ADays * kTicksPerDay);
}

double Days(double ATicks)
{
    return ATicks / kTicksPerDay;
}

bool IsZeroBuffer(double ADays)
{
    return std::abs(ADays) < CriticalPathBufferTolerance;
}

// Working time in a calendar; a bar without calendar counts every hour. Between a date and
// itself there is none: tight links, the common case, ask that twice each.
double WorkingTime(TGanttCalendar* ACalendar, TDateTime AFrom, TDateTime ATo)
{
    if (AFrom == ATo)
        return 0;
    return ACalendar ? ACalendar->GetWorkingTime2(AFrom, ATo) : std::abs(ATo - AFrom);
}

TDateTime AddEffective(TGanttCalendar* ACalendar, TDateTime ADate, double AWorkingTime)
{
    return ACalendar ? ACalendar->AddEffective2(ADate, AWorkingTime) : ADate + AWorkingTime;
}

TDateTime SubtEffective(TGanttCalendar* ACalendar, TDateTime ADate, double AWorkingTime)
{
    return ACalendar ? ACalendar->SubtEffective2(ADate, AWorkingTime) : ADate - AWorkingTime;
}

/// A bar as the calculation reads it: its dates, its row's calendar and, once asked for, its
/// effective duration.
struct TBarFacts {
    TBarFacts(TGanttBaseBar* ABar, TGanttCalendar* ACalendar)
        : Bar(ABar)
        , Calendar(ACalendar)
        , Start(ABar->StartDate())
        , End(ABar->GetEndDate())
    {
    }
    explicit TBarFacts(TGanttBaseBar* ABar) : TBarFacts(ABar, ABar->Row() ? ABar->Row()->GetCalendar() : nullptr) {}
    double Effective() const
    {
        if (std::isnan(FEffective))
            FEffective = Bar->GetEffectiveDuration();
        return FEffective;
    }

    TGanttBaseBar* Bar;
    TGanttCalendar* Calendar;
    TDateTime Start;
    TDateTime End;

private:
    mutable double FEffective = std::numeric_limits<double>::quiet_NaN();
};

/// The slack a link leaves its source (From) and its target (To), each counted in the calendar
/// of that bar's row.
struct TLinkBuffers {
    double From = 0;
    double To = 0;
};

TLinkBuffers LinkBuffers(const TBarConnection& AConnection, const TBarFacts& F, const TBarFacts& T)
{
    TLinkBuffers result;
    if (AConnection.DistanceFixed())
        return result;
    const double distance = AConnection.MinDistance();
    switch (AConnection.ConnectionType()) {
    case bcFinishToStart:
        result.From = WorkingTime(F.Calendar, F.Start, SubtEffective(F.Calendar, T.Start, F.Effective()));
        result.To = WorkingTime(T.Calendar, F.End, T.Start);
        break;
    case bcStartToFinish:
        result.From = WorkingTime(F.Calendar, F.Start, T.End);
        result.To = WorkingTime(T.Calendar, T.Start, SubtEffective(T.Calendar, F.Start, T.Effective()));
        break;
    case bcStartToStart:
        result.From = WorkingTime(F.Calendar, F.Start, T.Start);
        result.To = WorkingTime(T.Calendar, F.Start, T.Start);
        break;
    case bcFinishToFinish:
        result.From = WorkingTime(F.Calendar, F.Start, SubtEffective(F.Calendar, T.End, F.Effective()));
        result.To = WorkingTime(T.Calendar, T.Start, SubtEffective(T.Calendar, F.End, T.Effective()));
        break;
    }
    result.From -= distance;
    result.To -= distance;
    return result;
}

/// One connection of the calculation, in the order of the connection array (its bars are those
/// of its nodes). Kept small: the passes over a million links read the table several times.
struct TConnectionLookUpEntry {
    /// The link's node numbers; -1 when a bar is missing (the link then carries no path).
    int FromNode = -1;
    int ToNode = -1;
    /// The slack the link leaves its source and its target, in days.
    double BufferFrom = 0;
    double BufferTo = 0;
};
using TConnectionLookUpArr = TLargeArray<TConnectionLookUpEntry>;

/// One bar that the links reach or that is a schedule bar, with the values of the pass.
struct TBarNode {
    explicit TBarNode(const TBarFacts& AFacts) : Facts(AFacts) {}
    TBarFacts Facts;
    /// Working time from the project start to the bar's start, and from its end to the project
    /// end; NaN until first needed.
    double BufferLeft = std::numeric_limits<double>::quiet_NaN();
    double BufferRight = std::numeric_limits<double>::quiet_NaN();
    /// Whether a schedule bar came out critical; -1 for the other bars, which are asked.
    signed char Critical = -1;
};

/// A link of the graph as the passes read it, by graph link number.
struct TPathLink {
    bool OnCycle = false;
    double FromTicks = 0;
    double ToTicks = 0;
    /// The buffer at the source in days, for the bar's local buffer.
    double FromDays = 0;
};

/// A link entering a node, as the left pass reads it. The passes visit the nodes in topological
/// order and each node's links where the graph's adjacency holds them: kept in that order, what
/// a step needs of its links is read in sequence.
struct TInStep {
    int From = 0;
    bool OnCycle = false;
    double ToTicks = 0;
};

/// A link leaving a node, as the right pass and the bar figures read it.
struct TOutStep {
    int To = 0;
    bool OnCycle = false;
    double FromTicks = 0;
    double FromDays = 0;
};

/// One schedule bar, in the order of the absolute rows and their bars.
struct TBarInfoEntry {
    TGanttBaseBar* Bar = nullptr;
    int Node = 0;
};
using TBarLookUpArr = TLargeArray<TBarInfoEntry>;

} // namespace

/// The working records of the calculation, kept from one calculation to the next (each starts
/// by emptying them).
struct TCriticalPathScratch {
    TConnectionLookUpArr ConnectionTable;
    TBarLookUpArr BarTable;
    TLargeArray<TBarNode> Nodes;
    /// The calculation's node of each node of the link network; -1 until the bar has one.
    TLargeArray<int> NodeOfNetworkNode;
    /// The nodes of the bars that are no node of the link network, filled only when a link
    /// needs them (one from a bar to itself, or one naming the empty GUID's bar).
    TFlatTable<const void*, int, TPointerKeyHash> NodeOfOtherBar;
    TLargeArray<int> EntryOfLink;
    TLargeArray<TPathLink> PathLinks;
    TLargeArray<TInStep> InSteps;
    TLargeArray<TOutStep> OutSteps;
    TLargeArray<double> SumLeft;
    TLargeArray<double> SumRight;
    std::vector<TGanttRow*> PertRows;
    /// The bars of the rows in tree order, with their row's calendar.
    struct TRowBar {
        TGanttBaseBar* Bar;
        TGanttCalendar* Calendar;
    };
    TLargeArray<TRowBar> RowBars;
    std::vector<TGraphLink> Links;
    TLinkGraph Graph;
};

namespace {

/// The working records of one calculation.
class TCriticalPathCalculation {
public:
    TCriticalPathCalculation(TVantrel* AOwner, const TBarConnectionArr& AConnections, const TLinkNetwork& ANetwork,
                             TCriticalPathScratch& AScratch)
        : FOwner(AOwner)
        , FConnections(AConnections)
        , FNetwork(ANetwork)
        , FScratch(AScratch)
        , FConnectionTable(AScratch.ConnectionTable)
        , FBarTable(AScratch.BarTable)
        , FNodes(AScratch.Nodes)
        , FNodeOfNetworkNode(AScratch.NodeOfNetworkNode)
        , FEntryOfLink(AScratch.EntryOfLink)
        , FSumLeft(AScratch.SumLeft)
        , FSumRight(AScratch.SumRight)
        , FPertRows(AScratch.PertRows)
    {
        FConnectionTable.clear();
        FBarTable.clear();
        FNodes.clear();
        FEntryOfLink.clear();
        FPertRows.clear();
        FNodeOfNetworkNode.assign(static_cast<size_t>(FNetwork.NodeCount()), -1);
        FScratch.NodeOfOtherBar.Clear();
    }

    int Run();

private:
    void GetProjektStartEndDate();
    void BuildConnectionLookUpTable(bool AWithBuffers);
    /// The node of a bar a link ends at, made on first use.
    int NodeOf(TGanttBaseBar* ABar);
    /// The same for a node of the link network, which knows its bar.
    int NodeOfNetworkNode(int ANetworkNode);
    /// The same for a bar that is no node of the link network.
    int NodeOfOtherBar(TGanttBaseBar* ABar);
    double BufferLeft(TBarNode& ANode) const;
    double BufferRight(TBarNode& ANode) const;
    /// The minimum path sums of every node, in one pass each way; the number of nodes on cycles.
    int SumPaths(TLinkGraph& AGraph);
    /// The graph's links as the passes read them, in the graph's adjacency order (after the
    /// order has marked the cycles).
    void PackSteps(const TLinkGraph& AGraph);
    void WriteBarFigures(const TLinkGraph& AGraph);
    void MarkCriticalConnections();
    void BuildCPMPertBars();

    TVantrel* FOwner;
    const TBarConnectionArr& FConnections;
    const TLinkNetwork& FNetwork;
    TCriticalPathScratch& FScratch;
    TDateTime FProjectStart = 0;
    TDateTime FProjectEnd = 0;
    TConnectionLookUpArr& FConnectionTable;
    TBarLookUpArr& FBarTable;
    TLargeArray<TBarNode>& FNodes;
    TLargeArray<int>& FNodeOfNetworkNode;
    /// The connection entry of each graph link.
    TLargeArray<int>& FEntryOfLink;
    /// The smallest left and right path sums of each node, in ticks (kept apart from the nodes,
    /// so that the passes read packed memory).
    TLargeArray<double>& FSumLeft;
    TLargeArray<double>& FSumRight;
    /// The rows with a PERT bar, in tree order.
    std::vector<TGanttRow*>& FPertRows;
};

int TCriticalPathCalculation::Run()
{
    GetProjektStartEndDate();
    const bool scheduled = FProjectStart != 0 && FProjectEnd != 0;
    // The connections lose their flags also when there is nothing to compute; the bars then
    // keep their figures.
    BuildConnectionLookUpTable(scheduled);
    if (!scheduled)
        return 0;

    std::vector<TGraphLink>& links = FScratch.Links;
    links.clear();
    links.reserve(FConnectionTable.size());
    for (size_t i = 0; i < FConnectionTable.size(); ++i) {
        const TConnectionLookUpEntry& entry = FConnectionTable[i];
        if (entry.FromNode < 0 || entry.ToNode < 0)
            continue;
        links.push_back({entry.FromNode, entry.ToNode});
        FEntryOfLink.push_back(static_cast<int>(i));
    }
    TLinkGraph& graph = FScratch.Graph;
    graph.Assign(static_cast<int>(FNodes.size()), links);
    const int onCycles = SumPaths(graph);
    WriteBarFigures(graph);
    MarkCriticalConnections();
    BuildCPMPertBars();
    return onCycles;
}

void TCriticalPathCalculation::GetProjektStartEndDate()
{
    // The positive starts and ends of the schedule bars make the project span and the schedule
    // bars the bar table, in tree order; a schedule bar that is a node of the link network is
    // entered under that node. The rows are walked first for their bars and calendars; the bars
    // are then read with those ahead asked for: at a million rows they lie anywhere in memory.
    // About a bar per row; the lists grow past that when rows hold more.
    const size_t expected = static_cast<size_t>(FOwner->AbsoluteRows().Count()) + 16;
    TLargeArray<TCriticalPathScratch::TRowBar>& rowBars = FScratch.RowBars;
    rowBars.clear();
    rowBars.reserve(expected);
    ForEachRowInTree(FOwner->Rows(), [&](TGanttRow* row) {
        TGanttCalendar* calendar = row->GetCalendar();
        for (TGanttBaseBar* bar : row->Bars())
            rowBars.push_back({bar, calendar});
        if (row->PertBar())
            FPertRows.push_back(row);
    });
    FNodes.reserve(expected);
    FBarTable.reserve(expected);
    VisitPrefetched(
        rowBars.size(), [&](size_t i) { return rowBars[i].Bar; },
        [&](size_t i) {
            TGanttBaseBar* bar = rowBars[i].Bar;
            if (!btScheduleBars.Contains(bar->BarType()))
                return;
            const TDateTime start = bar->StartDate();
            const TDateTime end = bar->GetEndDate();
            if (start > 0 && (FProjectStart == 0 || start < FProjectStart))
                FProjectStart = start;
            if (end > 0 && end > FProjectEnd)
                FProjectEnd = end;
            const int node = static_cast<int>(FNodes.size());
            FNodes.emplace_back(TBarFacts(bar, rowBars[i].Calendar));
            // Asked now, while the bar and its row are at hand: at a hundred thousand bars a
            // second visit costs more than the question.
            FNodes.back().Facts.Effective();
            FBarTable.push_back({bar, node});
            if (const int networkNode = FNetwork.NodeOf(bar); networkNode >= 0)
                FNodeOfNetworkNode[static_cast<size_t>(networkNode)] = node;
        });
}

int TCriticalPathCalculation::NodeOf(TGanttBaseBar* ABar)
{
    const int networkNode = FNetwork.NodeOf(ABar);
    return networkNode < 0 ? NodeOfOtherBar(ABar) : NodeOfNetworkNode(networkNode);
}

int TCriticalPathCalculation::NodeOfNetworkNode(int ANetworkNode)
{
    int& node = FNodeOfNetworkNode[static_cast<size_t>(ANetworkNode)];
    if (node < 0) {
        node = static_cast<int>(FNodes.size());
        FNodes.emplace_back(TBarFacts(FNetwork.Bar(ANetworkNode)));
    }
    return node;
}

int TCriticalPathCalculation::NodeOfOtherBar(TGanttBaseBar* ABar)
{
    // The schedule bars' nodes are entered when the first such bar is asked for.
    auto& nodes = FScratch.NodeOfOtherBar;
    if (nodes.IsEmpty()) {
        nodes.Reserve(FBarTable.size());
        for (const TBarInfoEntry& entry : FBarTable)
            nodes.Emplace(entry.Bar, entry.Node);
    }
    const auto [node, added] = nodes.Emplace(ABar, static_cast<int>(FNodes.size()));
    if (added)
        FNodes.emplace_back(TBarFacts(ABar));
    return node;
}

void TCriticalPathCalculation::BuildConnectionLookUpTable(bool AWithBuffers)
{
    if (!AWithBuffers) {
        for (TBarConnection* connection : FConnections)
            connection->SetIsPartOfCriticalPath(false);
        return;
    }

    // The network holds the connections in array order, less those that lead nowhere: it is
    // walked alongside. Those left out are found by GUID; no bar has the empty GUID. Each
    // connection loses its flag on the way; the critical ones get it back at the end.
    FConnectionTable.assign(FConnections.size(), TConnectionLookUpEntry());
    int link = 0;
    for (size_t i = 0; i < FConnections.size(); ++i) {
        TBarConnection* connection = FConnections[i];
        connection->SetIsPartOfCriticalPath(false);
        TConnectionLookUpEntry& entry = FConnectionTable[i];
        const bool inNetwork = link < FNetwork.LinkCount() && FNetwork.Link(link).Connection == connection;
        if (inNetwork) {
            const TLinkNetwork::TLink& l = FNetwork.Link(link++);
            if (connection->BarFromGUID().isNull() || connection->BarToGUID().isNull())
                continue;
            // The network knows the link's nodes: the bars need not be read for them.
            entry.FromNode = NodeOfNetworkNode(l.From);
            entry.ToNode = NodeOfNetworkNode(l.To);
            continue;
        }
        const auto find = [this](const QUuid& AGUID) { return AGUID.isNull() ? nullptr : FOwner->GetBarByGUID(AGUID); };
        TGanttBaseBar* from = find(connection->BarFromGUID());
        TGanttBaseBar* to = find(connection->BarToGUID());
        if (from && to) {
            entry.FromNode = NodeOf(from);
            entry.ToNode = NodeOf(to);
        }
    }
    // The nodes of the links lie anywhere in memory at a million bars: those of the links a
    // few steps ahead are asked for.
    constexpr size_t kNodesAhead = 8;
    for (size_t i = 0; i < FConnectionTable.size(); ++i) {
        if (i + kNodesAhead < FConnectionTable.size()) {
            const TConnectionLookUpEntry& ahead = FConnectionTable[i + kNodesAhead];
            if (ahead.FromNode >= 0) {
                __builtin_prefetch(&FNodes[static_cast<size_t>(ahead.FromNode)]);
                __builtin_prefetch(&FNodes[static_cast<size_t>(ahead.ToNode)]);
            }
        }
        TConnectionLookUpEntry& entry = FConnectionTable[i];
        if (entry.FromNode < 0)
            continue;
        const TLinkBuffers buffers = LinkBuffers(*FConnections[i], FNodes[static_cast<size_t>(entry.FromNode)].Facts,
                                                 FNodes[static_cast<size_t>(entry.ToNode)].Facts);
        entry.BufferFrom = buffers.From;
        entry.BufferTo = buffers.To;
    }
}

double TCriticalPathCalculation::BufferLeft(TBarNode& ANode) const
{
    if (std::isnan(ANode.BufferLeft))
        ANode.BufferLeft = WorkingTime(ANode.Facts.Calendar, FProjectStart, ANode.Facts.Start);
    return ANode.BufferLeft;
}

double TCriticalPathCalculation::BufferRight(TBarNode& ANode) const
{
    if (std::isnan(ANode.BufferRight))
        ANode.BufferRight = WorkingTime(ANode.Facts.Calendar, ANode.Facts.End, FProjectEnd);
    return ANode.BufferRight;
}

void TCriticalPathCalculation::PackSteps(const TLinkGraph& AGraph)
{
    // First by link number, in the order of the connection table; then copied into the order of
    // each adjacency. A node's outgoing links lie anywhere in link order at a million links: the
    // copies ask for the links ahead.
    TLargeArray<TPathLink>& links = FScratch.PathLinks;
    links.resize(static_cast<size_t>(AGraph.LinkCount()));
    for (int link = 0; link < AGraph.LinkCount(); ++link) {
        const TConnectionLookUpEntry& entry = FConnectionTable[static_cast<size_t>(FEntryOfLink[static_cast<size_t>(link)])];
        links[static_cast<size_t>(link)] = {AGraph.LinkOnCycle(link), Ticks(entry.BufferFrom), Ticks(entry.BufferTo), entry.BufferFrom};
    }
    constexpr size_t kLinksAhead = 16;
    const auto copy = [&links](std::span<const TGraphAdjacent> AAdjacency, auto& ASteps, const auto& AStep) {
        ASteps.resize(AAdjacency.size());
        for (size_t i = 0; i < AAdjacency.size(); ++i) {
            if (i + kLinksAhead < AAdjacency.size())
                __builtin_prefetch(&links[static_cast<size_t>(AAdjacency[i + kLinksAhead].Link)]);
            const TGraphAdjacent& adjacent = AAdjacency[i];
            ASteps[i] = AStep(adjacent.Node, links[static_cast<size_t>(adjacent.Link)]);
        }
    };
    copy(AGraph.AllIn(), FScratch.InSteps,
         [](int AFrom, const TPathLink& ALink) { return TInStep{AFrom, ALink.OnCycle, ALink.ToTicks}; });
    copy(AGraph.AllOut(), FScratch.OutSteps,
         [](int ATo, const TPathLink& ALink) { return TOutStep{ATo, ALink.OnCycle, ALink.FromTicks, ALink.FromDays}; });
}

int TCriticalPathCalculation::SumPaths(TLinkGraph& AGraph)
{
    const std::vector<int>& order = AGraph.Order();
    PackSteps(AGraph);
    const TLargeArray<TInStep>& inSteps = FScratch.InSteps;
    const TLargeArray<TOutStep>& outSteps = FScratch.OutSteps;
    FSumLeft.assign(FNodes.size(), 0);
    FSumRight.assign(FNodes.size(), 0);
    // A chain ends at a bar no further link reaches (or leaves); that bar's own buffer closes
    // its sum. Every other bar takes the best of its links.
    for (int n : order) {
        double best = std::numeric_limits<double>::infinity();
        bool linked = false;
        for (int i = AGraph.InStart(n); i < AGraph.InStart(n + 1); ++i) {
            const TInStep& step = inSteps[static_cast<size_t>(i)];
            if (step.OnCycle)
                continue;
            linked = true;
            best = std::min(best, step.ToTicks + FSumLeft[static_cast<size_t>(step.From)]);
        }
        FSumLeft[static_cast<size_t>(n)] = linked ? best : Ticks(BufferLeft(FNodes[static_cast<size_t>(n)]));
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        double best = std::numeric_limits<double>::infinity();
        bool linked = false;
        for (int i = AGraph.OutStart(*it); i < AGraph.OutStart(*it + 1); ++i) {
            const TOutStep& step = outSteps[static_cast<size_t>(i)];
            if (step.OnCycle)
                continue;
            linked = true;
            best = std::min(best, step.FromTicks + FSumRight[static_cast<size_t>(step.To)]);
        }
        FSumRight[static_cast<size_t>(*it)] = linked ? best : Ticks(BufferRight(FNodes[static_cast<size_t>(*it)]));
    }
    int onCycles = 0;
    for (int n = 0; n < AGraph.NodeCount(); ++n)
        onCycles += AGraph.NodeOnCycle(n) ? 1 : 0;
    return onCycles;
}

void TCriticalPathCalculation::WriteBarFigures(const TLinkGraph& AGraph)
{
    const TLargeArray<TInStep>& inSteps = FScratch.InSteps;
    const TLargeArray<TOutStep>& outSteps = FScratch.OutSteps;
    const auto linkedIn = [&](int n) {
        for (int i = AGraph.InStart(n); i < AGraph.InStart(n + 1); ++i) {
            if (!inSteps[static_cast<size_t>(i)].OnCycle)
                return true;
        }
        return false;
    };
    for (const TBarInfoEntry& entry : FBarTable) {
        TBarNode& node = FNodes[static_cast<size_t>(entry.Node)];
        // A bar without links keeps its own distances; so does one whose best chain reaches
        // the sentinel, which no real chain does.
        const double ticksLeft = FSumLeft[static_cast<size_t>(entry.Node)];
        const bool chainedLeft = linkedIn(entry.Node) && Days(ticksLeft) < kNoPathSum;
        const double sumLeft = chainedLeft ? Days(ticksLeft) : BufferLeft(node);
        double local = 0;
        bool linkedOut = false;
        for (int i = AGraph.OutStart(entry.Node); i < AGraph.OutStart(entry.Node + 1); ++i) {
            const TOutStep& step = outSteps[static_cast<size_t>(i)];
            if (step.OnCycle)
                continue;
            const double buffer = step.FromDays;
            local = linkedOut ? std::min(local, buffer) : buffer;
            linkedOut = true;
        }
        const double ticksRight = FSumRight[static_cast<size_t>(entry.Node)];
        const bool chainedRight = linkedOut && Days(ticksRight) < kNoPathSum;
        const double sumRight = chainedRight ? Days(ticksRight) : BufferRight(node);

        const TBarFacts& bar = node.Facts;
        TCPMData& data = entry.Bar->CPMData;
        data.EarliestStart = SubtEffective(bar.Calendar, bar.Start, sumLeft);
        data.EarliestFinish = AddEffective(bar.Calendar, data.EarliestStart, bar.Effective());
        // Without slack on either side both starts are the start cut to its hour, and so are
        // both finishes the same: the critical bars, most of a tight plan, need half the work.
        if (sumLeft == 0 && sumRight == 0) {
            data.LatestStart = data.EarliestStart;
            data.LatestFinish = data.EarliestFinish;
        } else {
            data.LatestStart = AddEffective(bar.Calendar, bar.Start, sumRight);
            data.LatestFinish = AddEffective(bar.Calendar, data.LatestStart, bar.Effective());
        }
        data.GlobalBuffer = sumRight;
        data.LocalBuffer = local;
        data.InCycle = AGraph.NodeOnCycle(entry.Node);
        node.Critical = !data.InCycle && IsZeroBuffer(data.GlobalBuffer) ? 1 : 0;
    }
}

void TCriticalPathCalculation::MarkCriticalConnections()
{
    // As IsPartOfCriticalPath answers; the schedule bars' answers are known already.
    const TGanttOptionsSchedule* schedule = FOwner->OptionsSchedule();
    if (!schedule || !schedule->UpdateCriticalPath())
        return;
    for (size_t i = 0; i < FConnectionTable.size(); ++i) {
        const TConnectionLookUpEntry& entry = FConnectionTable[i];
        if (entry.ToNode < 0 || !IsZeroBuffer(entry.BufferTo))
            continue;
        const TBarNode& to = FNodes[static_cast<size_t>(entry.ToNode)];
        if (to.Critical > 0 || (to.Critical < 0 && to.Facts.Bar->IsPartOfCriticalPath()))
            FConnections[i]->SetIsPartOfCriticalPath(true);
    }
}

void TCriticalPathCalculation::BuildCPMPertBars()
{
    // A PERT box shows its row's task bars as one: the start figures of the earliest, the end
    // figures of the latest.
    for (TGanttRow* row : FPertRows) {
        TPertBar* pert = row->PertBar();
        const TGanttBaseBar* first = nullptr;
        const TGanttBaseBar* last = nullptr;
        for (const TGanttBaseBar* bar : row->Bars()) {
            if (bar->BarType() != btTaskBar)
                continue;
            if (!first || bar->StartDate() < first->StartDate())
                first = bar;
            if (!last || bar->GetEndDate() > last->GetEndDate())
                last = bar;
        }
        if (!first)
            continue;
        pert->CPMData.EarliestStart = first->CPMData.EarliestStart;
        pert->CPMData.LatestStart = first->CPMData.LatestStart;
        pert->CPMData.EarliestFinish = last->CPMData.EarliestFinish;
        pert->CPMData.LatestFinish = last->CPMData.LatestFinish;
        pert->CPMData.LocalBuffer = last->CPMData.LocalBuffer;
        pert->CPMData.GlobalBuffer = last->CPMData.GlobalBuffer;
        pert->CPMData.InCycle = last->CPMData.InCycle;
    }
}

} // namespace

int TGanttDataController::CalcCriticalPath()
{
    // The scratch held for the next calculation, or a new one while another calculation (from a
    // handler) holds it.
    std::shared_ptr<TCriticalPathScratch> scratch = std::exchange(FCriticalPathScratch, nullptr);
    if (!scratch)
        scratch = std::make_shared<TCriticalPathScratch>();
    const int onCycles = TCriticalPathCalculation(FOwner, FConnections, NetworkFor(false), *scratch).Run();
    FCriticalPathScratch = std::move(scratch);
    return onCycles;
}

void TGanttDataController::GetCPMData(const TBarConnection* AConnection, TDateTime& ABufferBarFrom, TDateTime& ABufferBarTo,
                                      TGanttBaseBar*& BarFrom, TGanttBaseBar*& BarTo) const
{
    ABufferBarFrom = 0;
    ABufferBarTo = 0;
    BarFrom = AConnection ? FOwner->GetBarByGUID(AConnection->BarFromGUID()) : nullptr;
    BarTo = AConnection ? FOwner->GetBarByGUID(AConnection->BarToGUID()) : nullptr;
    if (!BarFrom || !BarTo)
        return;
    const TLinkBuffers buffers = LinkBuffers(*AConnection, TBarFacts(BarFrom), TBarFacts(BarTo));
    ABufferBarFrom = buffers.From;
    ABufferBarTo = buffers.To;
}

} // namespace vantrel
