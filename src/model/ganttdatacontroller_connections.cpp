// The data controller's connections: adding and removing links, the PERT connections derived
// from them, the op-connection copies, and the propagation of a bar move along the links.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttresources.h"
#include "model/barwalk.h"
#include "model/editscopes.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "model/gantttaskbars.h"
#include "model/guidtable.h"
#include "model/pertbars.h"
#include "model/rowtree.h"
#include "platform/hugepages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <unordered_set>
#include <utility>

namespace vantrel {

namespace {

using TBarSet = TFlatSet<const void*, TPointerKeyHash>;
// Pairs of bars, (A, B) and (B, A) being the same.
using TBarPairSet = TFlatSet<TUnorderedPointerPair, TPointerPairHash>;

bool IsPertBar(const TGanttBaseBar* ABar)
{
    return dynamic_cast<const TPertBar*>(ABar) != nullptr;
}

TGanttTaskBar* LastTaskBar(const TGanttRow* ARow)
{
    if (!ARow)
        return nullptr;
    const auto& bars = ARow->Bars();
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        if (auto* task = dynamic_cast<TGanttTaskBar*>(*it))
            return task;
    }
    return nullptr;
}

// Frees the entries of an owning array from the last to the first. Each entry leaves the array
// before it is freed, so its destructor never finds itself listed.
template <typename T>
void FreeLastToFirst(std::vector<T*>& AArray)
{
    while (!AArray.empty()) {
        T* item = AArray.back();
        AArray.pop_back();
        delete item;
    }
}

// Walks an owning array from its last entry to its first while the visit may shrink it.
template <typename T, typename Visit>
void WalkBackwards(const std::vector<T*>& AArray, Visit AVisit)
{
    for (int i = static_cast<int>(AArray.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(AArray.size()))
            continue;
        AVisit(AArray[static_cast<size_t>(i)]);
    }
}

} // namespace

/// The working arrays of one resolve; they keep their memory from one call to the next.
struct TResolveScratch {
    // The list
    TConnectionResolveList List;
    /// The node of the bar each entry reaches in the link network (-1: the bar is none), and
    /// where the node's links lie, noted as the entry is made: the node is read then anyway, and
    /// the visit to the bar later reads its links without reading the node again.
    struct TEntryNode {
        int Node;
        TLinkNetwork::TBlock Block;
    };
    TLargeArray<TEntryNode> EntryNodes;
    /// The network the list was built on: it carries the marks of the walk that built it (bars
    /// recorded, ranked and whose links were followed).
    const TLinkNetwork* Network = nullptr;
    // Bars that are no node of the network, and links that share their bars with a twin, are
    // looked up here instead.
    TBarSet Recorded;
    TLargeArray<TGanttBaseBar*> ToRecord;
    TBarPairSet Pairs;
    /// A bar's links the other way, kept from the first sweep of a pass for the second: those
    /// of a node of the network copied out of its block (the run [First, End) of
    /// OtherWayLinks), those of another bar as the index lists them (OtherWaySpans[First]).
    /// Eight bytes an entry: at a million entries the copy is written and read once each.
    struct TOtherWay {
        std::uint32_t First;
        std::uint32_t End;
    };
    TLargeArray<TOtherWay> OtherWay;
    TLargeArray<TLinkNetwork::TAdjacent> OtherWayLinks;
    TLargeArray<TConnectionSpan> OtherWaySpans;
    // The order
    struct TOrderLink {
        int Up;
        int Down;
    };
    TFlatTable<const void*, int, TPointerKeyHash> Rank;
    TLargeArray<TGanttBaseBar*> Bars;
    TLargeArray<char> Seed;
    TLargeArray<TOrderLink> Links;
    /// What the order keeps of a bar, by rank, in one place: at a million bars the order visits
    /// them in an order memory does not follow, and each visit then reads one line, not one
    /// per array. Each bar's links leaving it are the run [OutFirst, next bar's OutFirst) of
    /// OutLinks, the links among the downstream bars arriving at it the run from InFirst of
    /// InLinks, both in list order. The last bar is a bound.
    struct TOrderBar {
        std::uint32_t OutFirst;
        std::uint32_t InFirst;
        /// The links arriving from inside that are still to be enforced.
        std::int32_t Waiting;
        bool Seed;
        bool Downstream;
        bool Placed;
    };
    TLargeArray<TOrderBar> OrderBars;
    /// The bar at the other end of each link leaving a bar.
    TLargeArray<std::uint32_t> OutLinks;
    /// A link arriving from inside, with what its step needs.
    struct TInLink {
        TBarConnection* Connection;
        TGanttBaseBar* From;
    };
    TLargeArray<TInLink> InLinks;
    TLargeArray<int> Pending;
    TLargeArray<int> Ready;
    TLargeArray<TGanttDataController::TResolveStep> Steps;
    /// The ranks of each entry's two bars; ranked as the list grows, while the bars' nodes are
    /// at hand.
    struct TEntryRanks {
        int From;
        int To;
    };
    TLargeArray<TEntryRanks> EntryRanks;

    void BeginRanking()
    {
        Rank.Empty();
        Bars.clear();
        Seed.clear();
        EntryRanks.clear();
    }
    /// A bar's rank: the order in which the list first names it. A bar that is a node of the
    /// link network keeps it with the node, the others in a table.
    int RankOf(TGanttBaseBar* ABar, int ANode, bool AReachedFrom)
    {
        const int next = static_cast<int>(Bars.size());
        bool added = false;
        int held = next;
        if (ANode >= 0) {
            added = Network->Mark(ANode, TLinkNetwork::wmRanked);
            if (added)
                Network->Rank(ANode) = next;
            held = Network->Rank(ANode);
        } else {
            const auto [inTable, addedToTable] = Rank.Emplace(ABar, next);
            held = inTable;
            added = addedToTable;
        }
        if (added) {
            Bars.push_back(ABar);
            // A bar met first as the reached end of an entry, not as the one it leads to, is
            // where the move came from: the list never moves it.
            Seed.push_back(AReachedFrom ? 1 : 0);
        }
        return held;
    }
    /// AFromRank: the rank of AFrom when known (it was reached before), else -1.
    void RankEntry(TGanttBaseBar* AFrom, int AFromNode, int AFromRank, TGanttBaseBar* ATo, int AToNode)
    {
        const int from = AFromRank >= 0 ? AFromRank : RankOf(AFrom, AFromNode, true);
        EntryRanks.push_back({from, RankOf(ATo, AToNode, false)});
    }
};

namespace {

/// The scratch held for the next call, or a new one while another call holds it.
template <typename T>
std::shared_ptr<T> TakeScratch(std::shared_ptr<T>& AHeld)
{
    std::shared_ptr<T> scratch = std::exchange(AHeld, nullptr);
    return scratch ? scratch : std::make_shared<T>();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Arrays and lookups

TBarConnection* TGanttDataController::GetConnection(int I) const
{
    return I >= 0 && I < ConnectionsCount() ? FConnections[static_cast<size_t>(I)] : nullptr;
}

TPertBarConnection* TGanttDataController::GetPertConnection(int I) const
{
    const TPertBarConnectionArr& pert = PertConnections();
    return I >= 0 && I < static_cast<int>(pert.size()) ? pert[static_cast<size_t>(I)] : nullptr;
}

const TPertBarConnectionArr& TGanttDataController::PertConnections() const
{
    if (FPertConnectionsStale)
        RebuildPertConnectionsNow();
    return FPertConnections;
}

TBarConnection* TGanttDataController::GetOpConnection(int I) const
{
    return I >= 0 && I < OpConnectionsCount() ? FOpConnections[static_cast<size_t>(I)] : nullptr;
}

const TConnectionIndex& TGanttDataController::IndexFor(bool AOpConnections) const
{
    return AOpConnections ? FOpConnectionIndex : FConnectionIndex;
}

TGanttBaseBar* TGanttDataController::FindBar(const QUuid& AGUID, bool AOpBars) const
{
    return AOpBars ? FOwner->GetOpBarByGUID(AGUID) : FOwner->GetBarByGUID(AGUID);
}

const TLinkNetwork& TGanttDataController::NetworkFor(bool AOpBars) const
{
    TLinkNetwork& network = AOpBars ? FOpLinkNetwork : FLinkNetwork;
    const TConnectionIndex& index = IndexFor(AOpBars);
    if (!network.IsCurrent(index.Changes(), FOwner->BarIndexChanges())) {
        network.Build(AOpBars ? FOpConnections : FConnections,
                      [this, AOpBars](const QUuid& AGUID) { return FindBar(AGUID, AOpBars); }, index.Changes(),
                      FOwner->BarIndexChanges());
    }
    return network;
}

void TGanttDataController::ConnectionEndsChanged()
{
    FConnectionIndex.Invalidate();
    FOpConnectionIndex.Invalidate();
}

std::vector<TGanttBaseBar*> TGanttDataController::GetLinkedBars(const TGanttBaseBar* ABar, bool ASuccessors) const
{
    std::vector<TGanttBaseBar*> result;
    if (!ABar)
        return result;
    const bool opBars = ABar->OpIsOpBar();
    const TConnectionIndex& index = IndexFor(opBars);
    const auto& links = ASuccessors ? index.Outgoing(ABar->GUID()) : index.Incoming(ABar->GUID());
    result.reserve(links.size());
    for (const TBarConnection* connection : links) {
        if (TGanttBaseBar* bar = FindBar(ASuccessors ? connection->BarToGUID() : connection->BarFromGUID(), opBars))
            result.push_back(bar);
    }
    return result;
}

bool TGanttDataController::LinkPathExists(const TGanttBaseBar* AStart, const TGanttBaseBar* AGoal) const
{
    if (!AStart || !AGoal)
        return false;
    // Searched from both ends at once, always widening the smaller frontier: a chart loaded link
    // by link in either order then costs about one step per link instead of a walk over the
    // whole chain. A path exists exactly when the bars reached forward from AStart (one or more
    // links) meet the bars reached backward from AGoal (no or more links).
    std::unordered_set<const TGanttBaseBar*> forwardSeen;
    std::unordered_set<const TGanttBaseBar*> backwardSeen{AGoal};
    std::vector<const TGanttBaseBar*> forward;
    std::vector<const TGanttBaseBar*> backward{AGoal};
    for (const TGanttBaseBar* bar : GetLinkedBars(AStart, true)) {
        if (backwardSeen.count(bar))
            return true;
        if (forwardSeen.insert(bar).second)
            forward.push_back(bar);
    }
    while (!forward.empty() && !backward.empty()) {
        const bool widenForward = forward.size() <= backward.size();
        auto& frontier = widenForward ? forward : backward;
        auto& seen = widenForward ? forwardSeen : backwardSeen;
        const auto& other = widenForward ? backwardSeen : forwardSeen;
        std::vector<const TGanttBaseBar*> next;
        for (const TGanttBaseBar* bar : frontier) {
            for (const TGanttBaseBar* linked : GetLinkedBars(bar, widenForward)) {
                if (other.count(linked))
                    return true;
                if (seen.insert(linked).second)
                    next.push_back(linked);
            }
        }
        frontier.swap(next);
    }
    return false;
}

bool TGanttDataController::CheckConnectionConsistency(QString* AMessage) const
{
    const auto fail = [AMessage](const QString& text) {
        if (AMessage)
            *AMessage = text;
        return false;
    };
    const auto distinct = [](const auto& array) {
        std::unordered_set<const void*> seen;
        for (const auto* item : array) {
            if (!item || !seen.insert(item).second)
                return false;
        }
        return true;
    };
    if (!distinct(FConnections))
        return fail(QStringLiteral("the connections hold a null or repeated entry"));
    if (!distinct(FPertConnections))
        return fail(QStringLiteral("the PERT connections hold a null or repeated entry"));
    if (!distinct(FOpConnections))
        return fail(QStringLiteral("the op connections hold a null or repeated entry"));
    return FConnectionIndex.CheckConsistency(AMessage) && FOpConnectionIndex.CheckConsistency(AMessage);
}

// ---------------------------------------------------------------------------------------------
// Adding and removing

bool TGanttDataController::CanConnect(const TGanttBaseBar* ABarFrom, const TGanttBaseBar* ABarTo) const
{
    if (!ABarFrom || !ABarTo)
        return false;
    if (!ABarFrom->AllowConnections() || !ABarTo->AllowConnections())
        return false;
    // A bar linked to itself would be moved by its own length on every resolve.
    if (ABarFrom == ABarTo || ABarFrom->GUID() == ABarTo->GUID())
        return false;
    // A link that closes a cycle is accepted: every walk over the links ends on cycles, and the
    // interactive drag refuses such links itself before it gets here.
    return !IndexFor(ABarFrom->OpIsOpBar()).Contains(ABarFrom->GUID(), ABarTo->GUID());
}

TBarConnection* TGanttDataController::AddConnection(TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTo,
                                                    TBarConnectionType AConnectionType, bool AAutoResolve)
{
    if (!CanConnect(ABarFrom, ABarTo))
        return nullptr;
    auto connection = std::make_unique<TBarConnection>(FOwner, ABarFrom, ABarTo, AConnectionType);

    if (AAutoResolve) {
        // A link the bars already violate is accepted where they are: the overlap becomes a
        // negative distance. It is counted in the source row's calendar, the calendar the link
        // is tested and resolved in.
        TDateTime a = 0;
        TDateTime b = 0;
        bool violated = false;
        switch (AConnectionType) {
        case bcFinishToStart:
            violated = ABarFrom->GetEndDate() > ABarTo->StartDate();
            a = ABarTo->StartDate();
            b = ABarFrom->GetEndDate();
            break;
        case bcStartToFinish:
            violated = ABarTo->GetEndDate() < ABarFrom->StartDate();
            a = ABarTo->GetEndDate();
            b = ABarFrom->StartDate();
            break;
        case bcStartToStart:
            violated = ABarFrom->StartDate() > ABarTo->StartDate();
            a = ABarTo->StartDate();
            b = ABarFrom->StartDate();
            break;
        case bcFinishToFinish:
            violated = ABarTo->GetEndDate() < ABarFrom->GetEndDate();
            a = ABarTo->GetEndDate();
            b = ABarFrom->GetEndDate();
            break;
        }
        if (violated) {
            const TGanttRow* row = ABarFrom->Row();
            TGanttCalendar* calendar = row ? row->GetCalendar() : nullptr;
            const double overlap = calendar ? calendar->GetWorkingTime2(a, b) : std::abs(b - a);
            if (overlap > 0)
                connection->SetMinDistance(-overlap);
        }
    }

    bool cancel = false;
    if (!FEventsSilenced && FOwner->OnBeforeConnectionAdd)
        FOwner->OnBeforeConnectionAdd(connection.get(), cancel);
    // A refused connection would belong to nobody; it is freed and the caller gets null.
    if (cancel)
        return nullptr;

    TBarConnection* added = connection.release();
    AppendConnection(added);

    if (IsPertBar(ABarFrom) && IsPertBar(ABarTo) && AutoCreatesPertBars()) {
        // Linked PERT boxes link their rows' schedules too.
        TGanttTaskBar* sourceTask = LastTaskBar(ABarFrom->Row());
        TGanttTaskBar* targetTask = LastTaskBar(ABarTo->Row());
        if (sourceTask && targetTask) {
            AddConnection(sourceTask, targetTask, bcFinishToStart, false);
            ResolveConnections(sourceTask, false, true);
        }
    }

    ReBuildPertConnections();
    if (!FEventsSilenced && FOwner->OnAfterConnectionAdd)
        FOwner->OnAfterConnectionAdd(added);
    FOwner->SetModified(added, _grs_connectionadd.Text());
    return added;
}

void TGanttDataController::AppendConnection(TBarConnection* AConnection)
{
    if (!AConnection)
        return;
    if (TGanttUndoRedoStack* stack = FOwner->UndoRedoStack())
        stack->Tracker().ConnectionAppended(AConnection);
    ++FConnectionsChangeCount;
    FConnections.push_back(AConnection);
    FConnectionIndex.Appended(AConnection);
}

TBarConnectionArr TGanttDataController::TakeConnections()
{
    ++FConnectionsChangeCount;
    FConnectionIndex.Invalidate();
    return std::exchange(FConnections, TBarConnectionArr());
}

bool TGanttDataController::RemoveConnection(TBarConnection* AConnection)
{
    if (!AConnection)
        return false;
    bool cancel = false;
    if (!FEventsSilenced) {
        if (FOwner->OnBeforeConnectionDelete)
            FOwner->OnBeforeConnectionDelete(AConnection, cancel);
        // A cancelled removal changes nothing, so it takes no snapshot (which would also empty
        // the redo stack).
        if (cancel)
            return false;
        PushUndo(_grs_connectiondelete.Text());
    }
    // One snapshot for the whole removal, also when it removes several connections.
    const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());

    // The argument is only compared with the arrays until it is known to be ours: a handler may
    // have removed it already.
    const auto pert = std::find(FPertConnections.begin(), FPertConnections.end(), AConnection);
    if (pert != FPertConnections.end()) {
        // The removals below rebuild the PERT connections, which frees this one; it is not
        // touched afterwards.
        RemovePertConnection(*pert);
        return true;
    }

    // Searched from the end: a link just made is the one most often taken away again.
    const auto last = std::find(FConnections.rbegin(), FConnections.rend(), AConnection);
    if (last == FConnections.rend())
        return true;
    const auto it = std::next(last).base();
    if (FOwner->InitialHottracked_MouseDown() == AConnection)
        FOwner->SetInitialHottracked_MouseDown(nullptr);
    if (FOwner->LastHotTracked() == AConnection)
        FOwner->SetLastHotTracked(nullptr);
    ++FConnectionsChangeCount;
    FConnections.erase(it);
    FConnectionIndex.Removed(AConnection);
    delete AConnection;
    ReBuildPertConnections();
    RefreshCriticalPath();
    if (!FEventsSilenced && FOwner->OnAfterConnectionDelete)
        FOwner->OnAfterConnectionDelete(FOwner);
    FOwner->SetModified(FOwner, _grs_connectiondelete.Text());
    return true;
}

void TGanttDataController::RemovePertConnection(TPertBarConnection* AConnection)
{
    if (!AConnection)
        return;
    const TGanttBaseBar* from = FOwner->GetBarByGUID(AConnection->BarFromGUID());
    const TGanttBaseBar* to = FOwner->GetBarByGUID(AConnection->BarToGUID());
    if (!from || !to)
        return;
    const TGanttRow* rowA = from->Row();
    const TGanttRow* rowB = to->Row();
    if (!rowA || !rowB)
        return;
    if (!(IsPertBar(from) && IsPertBar(to)) && !AutoCreatesPertBars())
        return;
    // AConnection is freed by the first removal; only the two rows are used from here on.
    WalkBackwards(FConnections, [&](TBarConnection* connection) {
        const TGanttBaseBar* a = FOwner->GetBarByGUID(connection->BarFromGUID());
        const TGanttBaseBar* b = FOwner->GetBarByGUID(connection->BarToGUID());
        if (!a || !b)
            return;
        const TGanttRow* ra = a->Row();
        const TGanttRow* rb = b->Row();
        if ((ra == rowA && rb == rowB) || (ra == rowB && rb == rowA))
            RemoveConnection(connection);
    });
}

template <typename Match>
void TGanttDataController::RemoveConnectionsTouching(const QUuid& AGUID, Match AMatch)
{
    // The bar's own links, from the last in array order to the first, as a walk backwards over
    // the array would meet them. Each removal may run host handlers that change the links, so
    // the list is taken anew every time; a link is visited once, also when its removal is refused.
    std::unordered_set<const TBarConnection*> visited;
    for (;;) {
        const std::vector<TBarConnection*> links = FConnectionIndex.Touching(AGUID);
        const auto next = std::find_if(links.rbegin(), links.rend(),
                                       [&visited](const TBarConnection* c) { return !visited.count(c); });
        if (next == links.rend())
            return;
        TBarConnection* connection = *next;
        visited.insert(connection);
        if (AMatch(connection))
            RemoveConnection(connection);
    }
}

void TGanttDataController::RemoveConnectionsOfBar(const TGanttBaseBar* ABar)
{
    RemoveConnectionsTouching(ABar->GUID(), [](const TBarConnection*) { return true; });
}

void TGanttDataController::NoteLinkedBarsOfSubtree(TGanttRow* ARow)
{
    if (!ARow || FConnections.empty())
        return;
    const auto note = [this](const TGanttBaseBar* ABar) {
        if (ABar && !(FConnectionIndex.Outgoing(ABar->GUID()).empty() && FConnectionIndex.Incoming(ABar->GUID()).empty()))
            FGoneBarGUIDs.push_back(ABar->GUID());
    };
    ForEachRowInTree(std::vector<TGanttRow*>{ARow}, [&note](const TGanttRow* row) {
        for (const TGanttBaseBar* bar : row->Bars())
            note(bar);
        note(row->PertBar());
    });
}

void TGanttDataController::DropLinksOfGoneBars()
{
    if (FDeferLinkDrops > 0 || FGoneBarGUIDs.empty())
        return;
    const std::vector<QUuid> guids = std::exchange(FGoneBarGUIDs, {});
    // A bar whose GUID a row still holds was moved (copied before its row was deleted): its
    // links stay. The links of the others lead nowhere now.
    std::unordered_set<const TBarConnection*> doomed;
    for (const QUuid& guid : guids) {
        if (FOwner->GetBarByGUID(guid))
            continue;
        for (const TBarConnection* connection : FConnectionIndex.Touching(guid))
            doomed.insert(connection);
    }
    if (doomed.empty())
        return;
    // Taken out of the array keeping the order of the rest (a few one by one, searched from the
    // end where new links are; many in one pass), then freed from the last to the first, as the
    // array is freed.
    std::vector<TBarConnection*> gone;
    gone.reserve(doomed.size());
    if (doomed.size() <= 16) {
        const std::vector<const TBarConnection*> few(doomed.begin(), doomed.end());
        for (auto it = FConnections.end(); it != FConnections.begin() && gone.size() < few.size();) {
            --it;
            if (std::find(few.begin(), few.end(), *it) != few.end()) {
                gone.push_back(*it);
                it = FConnections.erase(it);
            }
        }
        std::reverse(gone.begin(), gone.end());
    } else {
        std::erase_if(FConnections, [&doomed, &gone](TBarConnection* connection) {
            if (!doomed.count(connection))
                return false;
            gone.push_back(connection);
            return true;
        });
    }
    ++FConnectionsChangeCount;
    for (const TBarConnection* connection : gone)
        FConnectionIndex.Removed(connection);
    FreeLastToFirst(gone);
    ReBuildPertConnections();
    RefreshCriticalPath();
}

void TGanttDataController::InvalidConnectionCheckAfterbarChangeRow(const QUuid& ABarGUID)
{
    RemoveConnectionsTouching(ABarGUID, [this](const TBarConnection* connection) {
        const TGanttBaseBar* a = FOwner->GetBarByGUID(connection->BarFromGUID());
        const TGanttBaseBar* b = FOwner->GetBarByGUID(connection->BarToGUID());
        if (!a || !b || !a->Row() || !b->Row())
            return false;
        // A bar may not be linked to a bar of its own ancestor or descendant row.
        return IsRowChildOfParent(a->Row(), b->Row()) || IsRowChildOfParent(b->Row(), a->Row());
    });
}

void TGanttDataController::ReBuildPertConnections()
{
    // Derived from every connection: rebuilt once when next read, not after each edit. The ones
    // held now are gone for the control from here on (the rebuild frees them), so it lets go of
    // any it points at, as it would when they were freed.
    FPertConnectionsStale = true;
    const auto isPert = [](const TObject* AObject) { return dynamic_cast<const TPertBarConnection*>(AObject) != nullptr; };
    if (isPert(FOwner->Hottracked()))
        FOwner->SetHottracked(nullptr);
    if (isPert(FOwner->LastHotTracked()))
        FOwner->SetLastHotTracked(nullptr);
    if (isPert(FOwner->MouseUpEventObject()))
        FOwner->SetMouseUpEventObject(nullptr);
    if (isPert(FOwner->InitialHottracked_MouseDown()))
        FOwner->SetInitialHottracked_MouseDown(nullptr);
    if (isPert(FOwner->InitialBar()))
        FOwner->SetInitialBar(nullptr);
}

void TGanttDataController::RebuildPertConnectionsNow() const
{
    FPertConnectionsStale = false;
    FreeLastToFirst(FPertConnections);
    PertLayoutChanged();
    const bool autoCreate = AutoCreatesPertBars();
    // Two rows are joined by at most one PERT connection; it is found by its two boxes.
    std::map<std::pair<const TPertBar*, const TPertBar*>, TPertBarConnection*> byBoxes;
    for (const TBarConnection* connection : FConnections) {
        const TGanttBaseBar* from = FOwner->GetBarByGUID(connection->BarFromGUID());
        const TGanttBaseBar* to = FOwner->GetBarByGUID(connection->BarToGUID());
        if (!from || !to)
            continue;
        if (!autoCreate && !(IsPertBar(from) && IsPertBar(to)))
            continue;
        TPertBar* source = from->Row() ? from->Row()->PertBar() : nullptr;
        TPertBar* target = to->Row() ? to->Row()->PertBar() : nullptr;
        if (!source || !target)
            continue;
        if (const auto same = byBoxes.find({source, target}); same != byBoxes.end()) {
            same->second->EndKnot = true;
        } else if (const auto opposite = byBoxes.find({target, source}); opposite != byBoxes.end()) {
            opposite->second->StartKnot = true;
        } else {
            auto* pert = new TPertBarConnection(FOwner, source, target, bcFinishToStart);
            pert->EndKnot = true;
            FPertConnections.push_back(pert);
            byBoxes.emplace(std::make_pair(source, target), pert);
        }
    }
}

void TGanttDataController::ReleaseConnections()
{
    if (!FConnections.empty())
        ++FConnectionsChangeCount;
    // The index reads keys through the connections it lists: it lets go of them first.
    FConnectionIndex.Invalidate();
    FreeLastToFirst(FConnections);
    if (!FPertConnections.empty())
        PertLayoutChanged();
    FreeLastToFirst(FPertConnections);
    FPertConnectionsStale = false;
}

void TGanttDataController::CreateOpConnections()
{
    ReleaseOpConnections();
    ++FOpConnectionsChangeCount;
    FOpConnections.reserve(FConnections.size());
    for (const TBarConnection* connection : FConnections) {
        TBarConnection* copy = connection->NewInstance(FOwner);
        copy->Assign(connection);
        copy->SetIsOpConnection(true);
        copy->SetOpActive(false);
        FOpConnections.push_back(copy);
    }
    FOpConnectionIndex.Invalidate();
}

void TGanttDataController::ReleaseOpConnections()
{
    if (!FOpConnections.empty())
        ++FOpConnectionsChangeCount;
    FOpConnectionIndex.Invalidate();
    FreeLastToFirst(FOpConnections);
}

// ---------------------------------------------------------------------------------------------
// Resolving

std::vector<TGanttBaseBar*> TGanttDataController::ResolveSeeds(TGanttBaseBar* AFromBar, bool OpBars) const
{
    std::vector<TGanttBaseBar*> seeds;
    if (OpBars) {
        // While the user drags, the selected op bars and those moved through a summary bar.
        for (const TGanttRow* row : FOwner->AbsoluteRows()) {
            for (TGanttBaseBar* bar : row->OpBars()) {
                if (bar->Selected() || bar->OpActiveSumBar())
                    seeds.push_back(bar);
            }
            if (TGanttBaseBar* pert = row->PertOpBar(); pert && (pert->Selected() || pert->OpActiveSumBar()))
                seeds.push_back(pert);
        }
        return seeds;
    }
    if (AFromBar)
        seeds.push_back(AFromBar);
    // Bars moved through a summary bar are seeds too. There are any only while such a move
    // runs, so only then is the tree searched for them.
    if (FOpActiveSumBars > 0) {
        for (const TGanttRow* row : FOwner->AbsoluteRows()) {
            for (TGanttBaseBar* bar : row->Bars()) {
                if (bar->OpActiveSumBar() && bar != AFromBar)
                    seeds.push_back(bar);
            }
            if (TGanttBaseBar* pert = row->PertBar(); pert && pert->OpActiveSumBar() && pert != AFromBar)
                seeds.push_back(pert);
        }
    }
    return seeds;
}

void TGanttDataController::BuildConnectionResolveList(TGanttBaseBar* AFromBar, TConnectionResolveList& AConnectionResolve,
                                                      bool AToRight, bool OpBars)
{
    const std::shared_ptr<TResolveScratch> scratch = TakeScratch(FResolveScratch);
    BuildResolveList(AFromBar, AConnectionResolve, AToRight, OpBars, *scratch);
    FResolveScratch = scratch;
}

void TGanttDataController::BuildResolveList(TGanttBaseBar* AFromBar, TConnectionResolveList& AConnectionResolve,
                                            bool AToRight, bool OpBars, TResolveScratch& AScratch)
{
    AConnectionResolve.clear();
    TLargeArray<TResolveScratch::TEntryNode>& entryNodes = AScratch.EntryNodes;
    entryNodes.clear();
    const TLinkNetwork& network = NetworkFor(OpBars);
    const TConnectionIndex& index = IndexFor(OpBars);
    const std::vector<TGanttBaseBar*> seeds = ResolveSeeds(AFromBar, OpBars);
    AScratch.Network = &network;
    network.BeginWalk();
    AScratch.BeginRanking();

    // Resolve keeps each moved bar's working time as it was before anything moved. Only the bars
    // the list reaches can move, so only they record it (an op bar carries its own).
    // They are noted as the walk reaches them and record it after the walk, in one pass that
    // fetches the bars ahead.
    TBarSet& recorded = AScratch.Recorded;
    recorded.Empty();
    TLargeArray<TGanttBaseBar*>& toRecord = AScratch.ToRecord;
    toRecord.clear();
    const auto record = [&](TGanttBaseBar* bar, int node) {
        if (OpBars)
            return;
        if (node >= 0 ? network.Mark(node, TLinkNetwork::wmRecorded) : recorded.Insert(bar))
            toRecord.push_back(bar);
    };
    for (TGanttBaseBar* seed : seeds)
        record(seed, network.NodeOf(seed));

    // Each pair of bars enters the list once, whichever way round, so the list ends. A link of
    // the network that is the only one between its bars stands for the pair; the other pairs
    // are kept in a set.
    //
    // When every seed is a node, the walk only ever follows the network, and the network tells
    // which links were met: a node's links one way are followed once (the bar may be reached
    // again, but all its links that way are in the list or the set from the first time), and a
    // link was met before exactly when its other end followed its links the other way. So a
    // link met before costs a byte of the network, not its far node; and a bar reached again
    // costs no reading of its links. A seed that is no node follows its links through the
    // index, whose links the network may also hold: then each link of the network is marked as
    // met instead, and each visit reads its node's links.
    const bool followOnce = std::all_of(seeds.begin(), seeds.end(), [&](const TGanttBaseBar* seed) { return network.NodeOf(seed) >= 0; });
    // Whether a node's links one way are still to be followed.
    const auto toFollow = [&](int node, bool successors) { return !followOnce || !network.Followed(node, successors); };
    TBarPairSet& pairs = AScratch.Pairs;
    pairs.Empty();
    // An entry from bar (whose rank is fromRank, -1 while it has none) to other.
    const auto enter = [&](TGanttBaseBar* bar, int node, int fromRank, TGanttBaseBar* other, int otherNode,
                           TBarConnection* connection, bool successors) {
        record(other, otherNode);
        AConnectionResolve.push_back({bar, other, connection, static_cast<std::uint8_t>(successors ? 1 : 2)});
        entryNodes.push_back({otherNode, otherNode >= 0 ? network.Block(otherNode) : TLinkNetwork::TBlock()});
        AScratch.RankEntry(bar, node, fromRank, other, otherNode);
    };
    const auto enterPair = [&](TGanttBaseBar* bar, int node, int fromRank, TGanttBaseBar* other, int otherNode,
                               TBarConnection* connection, bool successors) {
        if (pairs.Insert(TUnorderedPointerPair(bar, other)))
            enter(bar, node, fromRank, other, otherNode, connection, successors);
    };
    // The links of a bar one way, from its node's block in the network (or a copy of it), and
    // those of a bar that is no node, as the index lists them under its GUID. cameBy is the link
    // the bar was reached through, when that was found from its other end (not given by the
    // caller): its pair is in the list, and is passed over without a lookup.
    const auto addNetworkLinks = [&](TGanttBaseBar* bar, int node, int fromRank, std::span<const TLinkNetwork::TAdjacent> links,
                                     bool successors, const TBarConnection* cameBy) {
        if (followOnce && !network.Follow(node, successors))
            return;
        for (const TLinkNetwork::TAdjacent& l : links) {
            if (l.Connection == cameBy)
                continue;
            if (l.Twin())
                enterPair(bar, node, fromRank, network.Bar(l.Other), l.Other, l.Connection, successors);
            else if (followOnce ? !network.Followed(l.Other, !successors) : network.EnterLink(l.Link()))
                enter(bar, node, fromRank, network.Bar(l.Other), l.Other, l.Connection, successors);
        }
    };
    const auto addIndexLinks = [&](TGanttBaseBar* bar, int fromRank, TConnectionSpan byGuid, bool successors,
                                   const TBarConnection* cameBy) {
        for (TBarConnection* connection : byGuid) {
            if (connection == cameBy)
                continue;
            TGanttBaseBar* other = FindBar(successors ? connection->BarToGUID() : connection->BarFromGUID(), OpBars);
            if (!other || other == bar)
                continue;
            enterPair(bar, -1, fromRank, other, network.NodeOf(other), connection, successors);
        }
    };
    const auto addLinks = [&](TGanttBaseBar* bar, int node, const TLinkNetwork::TBlock& block, int fromRank, TConnectionSpan byGuid,
                              bool successors, const TBarConnection* cameBy) {
        if (node >= 0)
            addNetworkLinks(bar, node, fromRank, successors ? network.Out(block) : network.In(block), successors, cameBy);
        else
            addIndexLinks(bar, fromRank, byGuid, successors, cameBy);
    };
    // Both lists of a bar that is no node of the network, from the index.
    const auto byGuid = [&](const TGanttBaseBar* bar, int node) {
        return node >= 0 ? std::pair(TConnectionSpan(), TConnectionSpan()) : index.Both(bar->GUID());
    };
    for (TGanttBaseBar* seed : seeds) {
        const int node = network.NodeOf(seed);
        const TLinkNetwork::TBlock block = node >= 0 ? network.Block(node) : TLinkNetwork::TBlock();
        const auto [outgoing, incoming] = byGuid(seed, node);
        addLinks(seed, node, block, -1, outgoing, true, nullptr);
        addLinks(seed, node, block, -1, incoming, false, nullptr);
    }
    // The entries from here on lead from a bar the list found by its GUID.
    const size_t seedEntries = AConnectionResolve.size();
    const auto arrivedBy = [&](size_t i) -> const TBarConnection* {
        return i >= seedEntries ? AConnectionResolve[i].AConn : nullptr;
    };

    // Each pass sweeps the entries the pass before added, first in the direction of the move and
    // then the other way. A bar's links the other way are copied out with those of the first
    // sweep and read from the copy by the second (nothing changes meanwhile): at a million bars
    // a pass is larger than the cache, and reading each node's block twice would wait on memory
    // twice. No sweep reads the node of its own entry: where its links lie was noted with the
    // entry, and its rank is in the list. Each sweep asks for the links of the entries ahead of
    // it, and for the nodes at their other ends.
    TLargeArray<TResolveScratch::TOtherWay>& otherWay = AScratch.OtherWay;
    TLargeArray<TLinkNetwork::TAdjacent>& otherWayLinks = AScratch.OtherWayLinks;
    TLargeArray<TConnectionSpan>& otherWaySpans = AScratch.OtherWaySpans;
    constexpr size_t kNeighboursAhead = 5;
    const auto fetchAhead = [&](size_t i, size_t end) {
        constexpr size_t kLinksAhead = 12;
        if (i + kLinksAhead < end) {
            const TResolveScratch::TEntryNode& ahead = entryNodes[i + kLinksAhead];
            if (ahead.Node >= 0 && (toFollow(ahead.Node, true) || toFollow(ahead.Node, false)))
                network.PrefetchLinks(ahead.Block);
        }
        if (i + kNeighboursAhead < end) {
            const TResolveScratch::TEntryNode& ahead = entryNodes[i + kNeighboursAhead];
            if (ahead.Node >= 0 && toFollow(ahead.Node, AToRight))
                network.PrefetchEnds(AToRight ? network.Out(ahead.Block) : network.In(ahead.Block), followOnce);
        }
    };
    const auto copiedLinks = [&](const TResolveScratch::TOtherWay& AOther) {
        return std::span<const TLinkNetwork::TAdjacent>(otherWayLinks).subspan(AOther.First, AOther.End - AOther.First);
    };
    size_t passStart = 0;
    while (passStart < AConnectionResolve.size()) {
        const size_t passEnd = AConnectionResolve.size();
        otherWay.clear();
        otherWayLinks.clear();
        otherWaySpans.clear();
        for (size_t i = passStart; i < passEnd; ++i) {
            fetchAhead(i, passEnd);
            TGanttBaseBar* bar = AConnectionResolve[i].ATo;
            const int node = entryNodes[i].Node;
            const TLinkNetwork::TBlock& block = entryNodes[i].Block;
            const auto [outgoing, incoming] = byGuid(bar, node);
            if (node >= 0) {
                const auto first = static_cast<std::uint32_t>(otherWayLinks.size());
                if (toFollow(node, !AToRight)) {
                    const auto links = AToRight ? network.In(block) : network.Out(block);
                    otherWayLinks.insert(otherWayLinks.end(), links.begin(), links.end());
                }
                otherWay.push_back({first, static_cast<std::uint32_t>(otherWayLinks.size())});
            } else {
                otherWay.push_back({static_cast<std::uint32_t>(otherWaySpans.size()), 0});
                otherWaySpans.push_back(AToRight ? incoming : outgoing);
            }
            addLinks(bar, node, block, AScratch.EntryRanks[i].To, AToRight ? outgoing : incoming, AToRight, arrivedBy(i));
        }
        for (size_t i = passStart; i < passEnd; ++i) {
            if (i + kNeighboursAhead < passEnd && entryNodes[i + kNeighboursAhead].Node >= 0)
                network.PrefetchEnds(copiedLinks(otherWay[i + kNeighboursAhead - passStart]), followOnce);
            const TResolveScratch::TOtherWay& other = otherWay[i - passStart];
            TGanttBaseBar* bar = AConnectionResolve[i].ATo;
            const int fromRank = AScratch.EntryRanks[i].To;
            if (const int node = entryNodes[i].Node; node >= 0)
                addNetworkLinks(bar, node, fromRank, copiedLinks(other), !AToRight, arrivedBy(i));
            else
                addIndexLinks(bar, fromRank, otherWaySpans[other.First], !AToRight, arrivedBy(i));
        }
        passStart = passEnd;
    }
    VisitPrefetched(
        toRecord.size(), [&](size_t i) { return toRecord[i]; },
        [&](size_t i) { toRecord[i]->SetOpEffective(toRecord[i]->GetEffectiveDuration()); });
}

void TGanttDataController::ResolveOrder(bool AToRight, TResolveScratch& AScratch, TLargeArray<TResolveStep>& ASteps)
{
    // The list names the links in the order they were reached, which is not the order in which
    // they can all hold: with A -> B -> C -> D and a slack link A -> D, moving A right reaches D
    // through A before C, and D's link to C as C's successor then pulls C back after C was pushed.
    // So the links among the bars downstream of the moved ones (successors when moving right,
    // predecessors when moving left) are enforced in topological order, each pushing its
    // downstream bar; every such bar is placed after all links into it, and every link among
    // them holds afterwards (unless a collision, a lock or a cycle prevents it). The other links
    // follow in list order, as reached.
    const TConnectionResolveList& list = AScratch.List;
    const TLargeArray<TGanttBaseBar*>& bars = AScratch.Bars;
    const TLargeArray<char>& seed = AScratch.Seed;

    using Link = TResolveScratch::TOrderLink;
    TLargeArray<Link>& links = AScratch.Links;
    links.clear();
    links.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const TConnectionResolveEntry& entry = list[i];
        const int from = AScratch.EntryRanks[i].From;
        const int to = AScratch.EntryRanks[i].To;
        // The link runs from its predecessor to its successor; downstream is the end that moves
        // in the direction of the move.
        const int linkFrom = entry.CType == 1 ? from : to;
        const int linkTo = entry.CType == 1 ? to : from;
        links.push_back(AToRight ? Link{linkFrom, linkTo} : Link{linkTo, linkFrom});
    }
    const size_t count = bars.size();
    using TOrderBar = TResolveScratch::TOrderBar;
    TLargeArray<TOrderBar>& orderBars = AScratch.OrderBars;
    orderBars.assign(count + 1, {0, 0, 0, false, false, false});
    for (size_t b = 0; b < count; ++b) {
        orderBars[b].Seed = seed[b] != 0;
        orderBars[b].Downstream = seed[b] != 0;
    }
    // Groups the links by the bar AOwner names for each (-1: none) into runs of AEntries, in
    // list order: the bars' counts are summed to the ends of their runs, then the links go in
    // from the last, each to the place before its bar's end, which leaves the end at the run's
    // start.
    const auto groupByBar = [&]<typename Entry>(std::uint32_t TOrderBar::*AFirst, TLargeArray<Entry>& AEntries,
                                                const auto& AOwner, const auto& AMake) {
        for (size_t i = 0; i < links.size(); ++i) {
            if (const int owner = AOwner(i); owner >= 0)
                ++(orderBars[static_cast<size_t>(owner)].*AFirst);
        }
        std::uint32_t end = 0;
        for (TOrderBar& bar : orderBars) {
            end += bar.*AFirst;
            bar.*AFirst = end;
        }
        AEntries.resize(end);
        for (size_t i = links.size(); i-- > 0;) {
            if (const int owner = AOwner(i); owner >= 0)
                AEntries[--(orderBars[static_cast<size_t>(owner)].*AFirst)] = AMake(i);
        }
    };
    const auto outLinks = [&](size_t ABar) {
        return std::span<const std::uint32_t>(AScratch.OutLinks)
            .subspan(orderBars[ABar].OutFirst, orderBars[ABar + 1].OutFirst - orderBars[ABar].OutFirst);
    };
    const auto inLinks = [&](size_t ABar) {
        return std::span<const TResolveScratch::TInLink>(AScratch.InLinks)
            .subspan(orderBars[ABar].InFirst, orderBars[ABar + 1].InFirst - orderBars[ABar].InFirst);
    };
    // Each bar's links leaving it.
    groupByBar(
        &TOrderBar::OutFirst, AScratch.OutLinks, [&](size_t i) { return links[i].Up; },
        [&](size_t i) { return static_cast<std::uint32_t>(links[i].Down); });

    // The bars downstream of the seeds, following the links in the direction of the move.
    // Breadth first, as the list reached the bars: the ranks then come roughly in order.
    TLargeArray<int>& pending = AScratch.Pending;
    pending.clear();
    for (size_t b = 0; b < count; ++b) {
        if (seed[b])
            pending.push_back(static_cast<int>(b));
    }
    for (size_t next = 0; next < pending.size(); ++next) {
        for (const std::uint32_t other : outLinks(static_cast<size_t>(pending[next]))) {
            if (!orderBars[other].Downstream) {
                orderBars[other].Downstream = true;
                pending.push_back(static_cast<int>(other));
            }
        }
    }
    // A link among the downstream bars, into one that is no seed.
    const auto inner = [&](size_t AUp, size_t ADown) {
        return orderBars[AUp].Downstream && orderBars[ADown].Downstream && !orderBars[ADown].Seed;
    };
    // Each bar's links arriving from inside, with the connection and the bar each comes from.
    groupByBar(
        &TOrderBar::InFirst, AScratch.InLinks,
        [&](size_t i) { return inner(static_cast<size_t>(links[i].Up), static_cast<size_t>(links[i].Down)) ? links[i].Down : -1; },
        [&](size_t i) { return TResolveScratch::TInLink{list[i].AConn, bars[static_cast<size_t>(links[i].Up)]}; });
    for (size_t b = 0; b < count; ++b)
        orderBars[b].Waiting = static_cast<std::int32_t>(orderBars[b + 1].InFirst - orderBars[b].InFirst);

    ASteps.clear();
    ASteps.reserve(list.size());
    const std::uint8_t pushType = AToRight ? 1 : 2;
    // Kahn's order, taking among the ready bars the one reached first; on a cycle the first
    // reached bar still waiting goes next. The ready bars are a heap of their ranks.
    TLargeArray<int>& ready = AScratch.Ready;
    ready.clear();
    const auto pushReady = [&ready](int bar) {
        ready.push_back(bar);
        std::push_heap(ready.begin(), ready.end(), std::greater<int>());
    };
    for (size_t b = 0; b < count; ++b) {
        if (orderBars[b].Downstream && orderBars[b].Waiting == 0)
            pushReady(static_cast<int>(b));
    }
    size_t nextWaiting = 0;
    for (;;) {
        int bar = -1;
        if (!ready.empty()) {
            std::pop_heap(ready.begin(), ready.end(), std::greater<int>());
            bar = ready.back();
            ready.pop_back();
        } else {
            while (nextWaiting < count && (!orderBars[nextWaiting].Downstream || orderBars[nextWaiting].Placed))
                ++nextWaiting;
            if (nextWaiting == count)
                break;
            bar = static_cast<int>(nextWaiting);
        }
        TOrderBar& placing = orderBars[static_cast<size_t>(bar)];
        if (placing.Placed)
            continue;
        placing.Placed = true;
        TGanttBaseBar* moved = bars[static_cast<size_t>(bar)];
        for (const TResolveScratch::TInLink& link : inLinks(static_cast<size_t>(bar)))
            ASteps.push_back({link.Connection, pushType, link.From, moved});
        // The bar placed is downstream: its links into a downstream bar that is no seed are inner.
        for (const std::uint32_t other : outLinks(static_cast<size_t>(bar))) {
            TOrderBar& next = orderBars[other];
            if (next.Downstream && !next.Seed && --next.Waiting == 0)
                pushReady(static_cast<int>(other));
        }
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (!inner(static_cast<size_t>(links[i].Up), static_cast<size_t>(links[i].Down)))
            ASteps.push_back({list[i].AConn, list[i].CType, list[i].AFrom, list[i].ATo});
    }
}

void TGanttDataController::ResolveConnections(TGanttBaseBar* AFromBar, bool OpBars, bool AToRight)
{
    const std::shared_ptr<TResolveScratch> scratch = TakeScratch(FResolveScratch);
    BuildResolveList(AFromBar, scratch->List, AToRight, OpBars, *scratch);
    ResolveOrder(AToRight, *scratch, scratch->Steps);
    const TLargeArray<TResolveStep>& steps = scratch->Steps;
    // The steps follow the links in topological order, which memory does not follow: on a large
    // chart each step's placed bar (its head) and its link are asked for ahead with the moved bar.
    VisitPrefetched(
        steps.size(), [&](size_t i) { return steps[i].Moved; },
        [&](size_t i) {
            if (const TGanttBaseBar* placed = steps[i].Placed)
                placed->PrefetchHead();
            if (const TBarConnection* link = steps[i].Conn)
                link->Prefetch();
        },
        [&](size_t i) {
            const TResolveStep& step = steps[i];
            if (step.Placed && step.Moved && step.Conn)
                step.Conn->Resolve(step.CType, step.Placed, step.Moved);
        });
    FResolveScratch = scratch;
    RefreshCriticalPath();
}

void TGanttDataController::CollectLinkedBars(TGanttBaseBar* ABar, bool ASuccessors, std::vector<TGanttBaseBar*>& AResult) const
{
    if (!ABar)
        return;
    // Depth first in link order; a bar already collected is not followed again, so cycles end.
    std::unordered_set<const TGanttBaseBar*> collected(AResult.begin(), AResult.end());
    struct Frame {
        std::vector<TGanttBaseBar*> links;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({GetLinkedBars(ABar, ASuccessors), 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.links.size()) {
            stack.pop_back();
            continue;
        }
        TGanttBaseBar* bar = frame.links[frame.next++];
        if (!collected.insert(bar).second)
            continue;
        AResult.push_back(bar);
        stack.push_back({GetLinkedBars(bar, ASuccessors), 0});
    }
}

void TGanttDataController::GetAllPredecessorsOfABar(TGanttBaseBar* ABar, std::vector<TGanttBaseBar*>& APredecessors) const
{
    CollectLinkedBars(ABar, false, APredecessors);
}

void TGanttDataController::GetAllSucessorsOfABar(TGanttBaseBar* ABar, std::vector<TGanttBaseBar*>& ASuccessors) const
{
    CollectLinkedBars(ABar, true, ASuccessors);
}

} // namespace vantrel
