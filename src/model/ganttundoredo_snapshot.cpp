/*
 * Keeps undo snapshots of a chart cheap by sharing: a snapshot refers to live rows and
 * connections, and the tracker copies a part out just before it is changed or freed. The model's
 * callbacks do that copying and log what changed; Capture then derives the next image from the
 * last one by applying the log. Restore captures first, compares that image with the wanted one
 * and touches just what differs, which becomes the new baseline. The callbacks must run before the
 * change they announce, since a live object is read as the snapshot's own content until then.
 */
#include "model/ganttundoredo_snapshot.h"

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QStringList>

#include <unordered_map>
#include <unordered_set>

namespace vantrel {

namespace {

// The parts that a row state can copy. A change of the child list is not among them, because child
// lists are kept as keys in the image and need no copy when a row changes.
constexpr std::uint8_t DataParts = rupOwn | rupCells | rupBars;
// A row joined the top-level list since the last snapshot and stands in it still.
constexpr std::uint8_t TopJoinedMark = 0x80;
// A connection joined the chart since the last snapshot.
constexpr std::uint8_t AppendedMark = 0x80;

// A missing list reads as an empty one, which matches SetChilds: a row without children has no
// entry in the image. The result refers into the list, so it is good only while that list is held.
const std::vector<TUndoKey>& KeysOf(const TUndoRef<TUndoKeyList>& AList)
{
    static const std::vector<TUndoKey> none;
    return AList ? AList->Keys : none;
}

const std::vector<TUndoKey>& KeysOf(const TUndoKeyList* AList)
{
    static const std::vector<TUndoKey> none;
    return AList ? AList->Keys : none;
}

// Expects exactly one part, not a combination: anything but rupOwn and rupCells is answered as
// bars.
bool IsFrozen(const TUndoRowState* AState, std::uint8_t APart)
{
    switch (APart) {
    case rupOwn: return AState->Own != nullptr;
    case rupCells: return AState->Cells != nullptr;
    default: return AState->Bars != nullptr;
    }
}

// The state that holds a part of a row as a snapshot shows it: the first along the chain of
// newer states that copied it, or the newest (whose live row then has the part as it was).
const TUndoRowState* Holding(const TUndoRowState* AState, std::uint8_t APart)
{
    // Each part is looked up on its own. If state S1 copied its own values and S2 came after it,
    // own values stop at S1, while cells go on to S2 and are read from its copy or, failing that,
    // from its live row.
    while (AState && !IsFrozen(AState, APart) && AState->Newer)
        AState = AState->Newer.Get();
    return AState;
}

// Where a part of a snapshot's row can be read: a copy, or a live row. Null when neither exists
// (a row freed while its control was being destroyed).
const TGanttRow* RowSource(const TUndoRowState* AState, std::uint8_t APart)
{
    const TUndoRowState* state = Holding(AState, APart);
    if (!state)
        return nullptr;
    // Cells and bars are copied as whole rows, so a copy can be returned in place of the live row.
    // Own values are kept in another form; asking for rupOwn here yields the live row even when a
    // copy exists, so they have to be read through OwnValuesOf.
    if (APart == rupCells && state->Cells)
        return state->Cells.get();
    if (APart == rupBars && state->Bars)
        return state->Bars.get();
    return state->Live;
}

// Leaves AValues as the caller made it when there is neither a copy nor a live row.
void OwnValuesOf(const TUndoRowState* AState, TGanttRowOwnValues& AValues)
{
    const TUndoRowState* state = Holding(AState, rupOwn);
    if (state && state->Own)
        AValues = *state->Own;
    else if (state && state->Live)
        state->Live->SaveOwnValues(AValues);
}

// The newest state of a row that shows it as it is now: the one it has when nothing was copied
// out of it since, else a new one (the old one then leads to it for the parts it did not copy).
TUndoRef<TUndoRowState> LiveState(TGanttRow* ARow, TUndoRowState*& AField)
{
    // AField is the row's own plain pointer to its newest state, and the state's destructor resets
    // it. The returned reference has to be stored in an image, as the field alone does not keep
    // the state alive.
    TUndoRowState* state = AField;
    if (state && !state->Own && !state->Cells && !state->Bars)
        return TUndoRef<TUndoRowState>(state);
    TUndoRef<TUndoRowState> fresh(new TUndoRowState(ARow));
    if (state) {
        // A state that has copied all three parts never looks further, so it gets no link and does
        // not hold the newer states in memory. With even one part missing the link is needed, as
        // the live row is cut off from the old state just below.
        if (!state->Own || !state->Cells || !state->Bars)
            state->Newer = fresh;
        state->Live = nullptr;
    }
    AField = fresh.Get();
    return fresh;
}

TUndoRef<TUndoConnectionState> LiveState(TBarConnection* AConnection, TUndoConnectionState*& AField)
{
    // A connection is copied whole, so an old state needs no link to the newer one: once Frozen is
    // set, it holds everything its snapshot shows.
    TUndoConnectionState* state = AField;
    if (state && !state->Frozen)
        return TUndoRef<TUndoConnectionState>(state);
    TUndoRef<TUndoConnectionState> fresh(new TUndoConnectionState(AConnection));
    if (state)
        state->Live = nullptr;
    AField = fresh.Get();
    return fresh;
}

std::unique_ptr<TBarConnection> CopyConnection(const TBarConnection* ASource, TVantrel* AOwner)
{
    // The instance comes from the source itself rather than from a fixed constructor, so the
    // source decides what is created. Copies kept in a snapshot get no owner; the ones Restore
    // puts into the chart get the control.
    std::unique_ptr<TBarConnection> copy(ASource->NewInstance(AOwner));
    copy->Assign(ASource);
    return copy;
}

TUndoRef<TUndoKeyList> KeyList(std::vector<TUndoKey> AKeys)
{
    TUndoRef<TUndoKeyList> list = MakeUndoRef<TUndoKeyList>();
    list->Keys = std::move(AKeys);
    return list;
}

// Zero stands for "no key yet". A key once given is kept, so an object that leaves the chart and
// comes back is recognised as the same one.
void EnsureKey(TUndoKey& AKey)
{
    if (AKey == 0)
        AKey = NewUndoKey();
}

} // namespace

TUndoKey NewUndoKey()
{
    // One counter for the process: keys never repeat, so a key names one object for good.
    static TUndoKey last = 0;
    // Zero is skipped if the counter wraps, because it marks an object without a key.
    if (++last == 0)
        last = 1;
    return last;
}

// ---------------------------------------------------------------------------------------------
// States

TUndoRowState::TUndoRowState(TGanttRow* ALive)
    : Live(ALive)
{
}

TUndoRowState::~TUndoRowState()
{
    // The row may already have a newer state; clearing its pointer then would cut the row off from
    // the state that the newest snapshot uses.
    if (Live && Live->FUndoState == this)
        Live->FUndoState = nullptr;
}

TUndoConnectionState::TUndoConnectionState(TBarConnection* ALive)
    : Live(ALive)
{
}

TUndoConnectionState::~TUndoConnectionState()
{
    if (Live && Live->FUndoState == this)
        Live->FUndoState = nullptr;
}

const TBarConnection* TUndoConnectionState::Source() const
{
    // The copy wins over the live connection, which may have changed since. The result is null
    // when the connection went away without being copied, so callers test it.
    return Frozen ? Frozen.get() : Live;
}

TUndoColumnsImage::TUndoColumnsImage() = default;
TUndoColumnsImage::~TUndoColumnsImage() = default;

// ---------------------------------------------------------------------------------------------
// Copies out of an image

namespace {

// Builds a free-standing row with its whole subtree, parent before children: each child's level is
// taken from the parent's, so the parent's must be set before the loop. A top row gets level 0,
// its children 1. Returns null for a key the image does not show, and callers leave such a row
// out.
std::unique_ptr<TGanttRow> CopyRow(const TUndoChartImage& AImage, TUndoKey AKey, TGanttRow* AParent)
{
    const TUndoRowState* state = AImage.Rows.Find(AKey);
    if (!state)
        return nullptr;
    auto row = std::make_unique<TGanttRow>(nullptr);
    TGanttRowOwnValues values;
    OwnValuesOf(state, values);
    row->LoadOwnValues(values);
    row->AssignCells(RowSource(state, rupCells));
    row->AssignBars(RowSource(state, rupBars));
    row->SetParent_(AParent);
    row->SetLevel_(AParent ? AParent->Level() + 1 : 0);
    int id = 0;
    // The number goes up only when a child was really copied, so the IDs run 1, 2, 3 without gaps
    // even if a key has no row. Ownership of the copy passes to the parent row at the insertion.
    for (const TUndoKey child : KeysOf(AImage.Childs.Find(AKey))) {
        if (std::unique_ptr<TGanttRow> copy = CopyRow(AImage, child, row.get())) {
            copy->SetID(++id);
            row->InsertChildRow_(row->ChildCount(), copy.release());
        }
    }
    return row;
}

} // namespace

std::vector<std::unique_ptr<TGanttRow>> TUndoChartImage::CopyRows() const
{
    std::vector<std::unique_ptr<TGanttRow>> rows;
    // IDs are again positions counted from 1: with two rows already collected, the next one gets
    // ID 3.
    Top.ForEach([&](TUndoKey AKey) {
        if (std::unique_ptr<TGanttRow> row = CopyRow(*this, AKey, nullptr)) {
            row->SetID(static_cast<std::int32_t>(rows.size()) + 1);
            rows.push_back(std::move(row));
        }
    });
    return rows;
}

std::vector<std::unique_ptr<TBarConnection>> TUndoChartImage::CopyConnections() const
{
    std::vector<std::unique_ptr<TBarConnection>> connections;
    // Connections come out in the order of the key map. One that has neither a copy nor a live
    // object is left out.
    Connections.ForEach([&](TUndoKey, const TUndoConnectionState* AState) {
        if (AState->Source())
            connections.push_back(CopyConnection(AState->Source(), nullptr));
    });
    return connections;
}

// ---------------------------------------------------------------------------------------------
// Tracker: following the model

TUndoChartTracker::TUndoChartTracker(TVantrel* AOwner)
    : FOwner(AOwner)
{
    // The watcher is set at once, before any snapshot is taken; the callbacks return early until
    // there is something to track.
    FOwner->Rows().SetWatcher(this);
}

TUndoChartTracker::~TUndoChartTracker()
{
    // The row list must let go of the tracker before it is gone. This also means that the
    // control's rows have to outlive the tracker.
    FOwner->Rows().SetWatcher(nullptr);
    Stop();
}

// Guards the callbacks that mirror the lists. RowChanging and ConnectionChanging test less on
// purpose of keeping copies: during a restore values are overwritten too, and the other snapshots
// that show them still need theirs.
bool TUndoChartTracker::Following() const
{
    return Tracking() && !FRestoring && !FOwner->IsDestroying();
}

void TUndoChartTracker::Freeze(TGanttRow* ARow, std::uint8_t AParts)
{
    // A row without a state is shown by no snapshot, so there is nothing to preserve.
    TUndoRowState* state = ARow->FUndoState;
    if (!state)
        return;
    // Copies belong to no control, so that nothing of them is ever painted or found by GUID.
    if ((AParts & rupOwn) && !state->Own) {
        state->Own = std::make_unique<TGanttRowOwnValues>();
        ARow->SaveOwnValues(*state->Own);
    }
    if ((AParts & rupCells) && !state->Cells) {
        state->Cells = std::make_unique<TGanttRow>(nullptr);
        state->Cells->AssignCells(ARow);
    }
    if ((AParts & rupBars) && !state->Bars) {
        state->Bars = std::make_unique<TGanttRow>(nullptr);
        state->Bars->AssignBars(ARow);
    }
}

void TUndoChartTracker::Freeze(TBarConnection* AConnection)
{
    // Just the first change after a snapshot costs a copy. Later ones find Frozen set, and
    // overwriting it would put a half-changed connection into the snapshot.
    TUndoConnectionState* state = AConnection->FUndoState;
    if (state && !state->Frozen)
        state->Frozen = CopyConnection(AConnection, nullptr);
}

template <class T>
void TUndoChartTracker::Note(std::vector<T*>& ALog, T* AObject, std::uint8_t AMarks)
{
    // The object remembers its place in the log, which keeps it there once however often it
    // changes and lets Forget find it without a search. Marks add up until the log is cleared.
    if (AObject->FUndoLogIndex < 0) {
        AObject->FUndoLogIndex = static_cast<std::int32_t>(ALog.size());
        ALog.push_back(AObject);
    }
    AObject->FUndoMarks |= AMarks;
}

template <class T>
void TUndoChartTracker::Forget(std::vector<T*>& ALog, T* AObject)
{
    // The states that showed it keep what they copied; the object leaves the snapshots' view.
    if (auto* state = AObject->FUndoState) {
        state->Live = nullptr;
        AObject->FUndoState = nullptr;
    }
    // The last entry fills the gap, so removal takes constant time but does not keep the log's
    // order. With A, B, C in the log, forgetting A moves C to place 0 and leaves C, B. If the
    // object is itself the last entry it briefly gets its own index back, which is why the index
    // is reset after this block and not before.
    const std::int32_t index = AObject->FUndoLogIndex;
    if (index >= 0) {
        T* last = ALog.back();
        ALog[static_cast<size_t>(index)] = last;
        last->FUndoLogIndex = index;
        ALog.pop_back();
    }
    AObject->FUndoLogIndex = -1;
    AObject->FUndoMarks = 0;
    // Without its key the object no longer stands for what the snapshots show under that key; if
    // it lives on and joins the chart again, it is given a new one.
    AObject->FUndoKey = 0;
}

template <class T>
void TUndoChartTracker::ClearMarks(std::vector<T*>& ALog)
{
    // Keys and states stay as they are: the log covers one interval between snapshots, while those
    // link the object to all of them.
    for (T* object : ALog) {
        object->FUndoLogIndex = -1;
        object->FUndoMarks = 0;
    }
    ALog.clear();
}

void TUndoChartTracker::RowChanging(TGanttRow* ARow, std::uint8_t AParts)
{
    if (!Tracking() || FOwner->IsDestroying())
        return;
    // Has to run before the row is altered, as the copy is made from the live row. A change of
    // children alone copies nothing and is just logged for UpdateTree.
    Freeze(ARow, AParts & DataParts);
    Note(FChangedRows, ARow, AParts);
}

void TUndoChartTracker::RowDestroyed(TGanttRow* ARow)
{
    // All data parts are copied, not only changed ones, because afterwards there is no live row
    // left to read the others from. When the whole control goes down the copying is skipped, but
    // the row is still forgotten so that no state or log entry points to it.
    if (Tracking() && !FOwner->IsDestroying())
        Freeze(ARow, DataParts);
    Forget(FChangedRows, ARow);
}

void TUndoChartTracker::ConnectionChanging(TBarConnection* AConnection)
{
    if (!Tracking() || FOwner->IsDestroying())
        return;
    Freeze(AConnection);
    // Connections have no parts to tell apart; the 1 just has to differ from AppendedMark.
    Note(FChangedConnections, AConnection, 1);
}

void TUndoChartTracker::ConnectionDestroyed(TBarConnection* AConnection)
{
    if (Tracking() && !FOwner->IsDestroying()) {
        Freeze(AConnection);
        // The key is noted before Forget sets it to zero. UpdateConnections uses it to take the
        // connection out of the next image.
        if (AConnection->FUndoKey != 0)
            FConnectionsGone.push_back(AConnection->FUndoKey);
    }
    Forget(FChangedConnections, AConnection);
}

void TUndoChartTracker::ConnectionAppended(TBarConnection* AConnection)
{
    if (!Following())
        return;
    // Keys given in the order of appending keep the connections' order.
    EnsureKey(AConnection->FUndoKey);
    Note(FChangedConnections, AConnection, AppendedMark);
}

void TUndoChartTracker::RowInserting(int AIndex, TGanttRow* ARow)
{
    if (!Following())
        return;
    // The key must exist before the mirror list can take it. FTop holds the same rows as the
    // top-level list at the same indexes, so each insertion and removal has to be repeated here
    // exactly.
    EnsureKey(ARow->FUndoKey);
    FTop.Insert(static_cast<size_t>(AIndex), ARow->FUndoKey);
    Note(FChangedRows, ARow, TopJoinedMark);
    FTopChanged = true;
}

void TUndoChartTracker::RowErasing(int AIndex, TGanttRow* ARow)
{
    if (!Following())
        return;
    FTop.Erase(static_cast<size_t>(AIndex));
    // A row moved within the top level is erased and then inserted: its key lands in FTopLeft, but
    // the insertion sets the mark again, and UpdateTree therefore finds it placed and keeps it.
    FTopLeft.push_back(ARow->FUndoKey);
    ARow->FUndoMarks &= static_cast<std::uint8_t>(~TopJoinedMark);
    FTopChanged = true;
}

void TUndoChartTracker::RowsClearing()
{
    if (!Following())
        return;
    FTop.ForEach([this](TUndoKey AKey) { FTopLeft.push_back(AKey); });
    FTop.Clear();
    // Rows that joined since the last snapshot have left again with the others. Their log entries
    // stay, since other marks on them may still count.
    for (TGanttRow* row : FChangedRows)
        row->FUndoMarks &= static_cast<std::uint8_t>(~TopJoinedMark);
    FTopChanged = true;
}

void TUndoChartTracker::ClearLog()
{
    ClearMarks(FChangedRows);
    ClearMarks(FChangedConnections);
    FTopLeft.clear();
    FTopChanged = false;
    FConnectionsGone.clear();
}

void TUndoChartTracker::RecordCounts()
{
    // Columns are not logged one by one. A counter that differs from the one recorded at the last
    // snapshot is the sign that they changed, and an absent object counts as 0.
    FColumnsCount = FOwner->Columns() ? FOwner->Columns()->ChangeCount() : 0;
    FConnectionsCount = FOwner->DataController() ? FOwner->DataController()->ConnectionsChangeCount() : 0;
}

bool TUndoChartTracker::HasChanges() const
{
    return !FChangedRows.empty() || !FChangedConnections.empty() || FTopChanged || !FConnectionsGone.empty()
           || (FOwner->Columns() && FColumnsCount != FOwner->Columns()->ChangeCount())
           || (FOwner->DataController() && FConnectionsCount != FOwner->DataController()->ConnectionsChangeCount());
}

void TUndoChartTracker::Stop()
{
    // Dropping the baseline makes the next Capture build a full image. The log goes with it,
    // because it describes changes relative to that baseline.
    ClearLog();
    FTop.Clear();
    FBaseline.reset();
}

// ---------------------------------------------------------------------------------------------
// Tracker: taking a snapshot

std::shared_ptr<const TUndoChartImage> TUndoChartTracker::Capture()
{
    // The first snapshot walks the whole chart. Later ones start from a copy of the previous image
    // and apply the log, and when nothing changed the very same image is returned, so two
    // snapshots can be compared by pointer.
    if (!FBaseline) {
        FBaseline = std::make_shared<const TUndoChartImage>(FullImage());
    } else if (HasChanges()) {
        auto image = std::make_shared<TUndoChartImage>(*FBaseline);
        // The tree comes first: it decides which rows the image shows, and UpdateRowData skips
        // changed rows that are not among them.
        UpdateTree(*image);
        UpdateRowData(*image);
        UpdateColumns(*image);
        UpdateConnections(*image);
        FBaseline = std::move(image);
    }
    // From here on changes count against the new baseline. Entries left in the log would be
    // applied a second time to the next image.
    ClearLog();
    RecordCounts();
    return FBaseline;
}

TUndoChartImage TUndoChartTracker::FullImage()
{
    TUndoChartImage image;
    std::vector<TUndoKey> top;
    top.reserve(static_cast<size_t>(FOwner->Rows().Count()));
    for (TGanttRow* row : FOwner->Rows()) {
        AddSubtree(image, row);
        top.push_back(row->FUndoKey);
    }
    image.Top.Assign(top);
    // Starts the mirror of the top-level list, which the row callbacks keep up to date from now
    // on.
    FTop = image.Top;
    image.Cols = CopyColumns();
    if (const TGanttDataController* dc = FOwner->DataController()) {
        // Connections made while no snapshot existed follow every keyed one in the list.
        for (TBarConnection* connection : dc->Connections()) {
            EnsureKey(connection->FUndoKey);
            image.Connections.Set(connection->FUndoKey, LiveState(connection, connection->FUndoState));
        }
    }
    return image;
}

void TUndoChartTracker::SetChilds(TUndoChartImage& AImage, TGanttRow* ARow)
{
    // An emptied list is stored as no entry rather than as an empty one, so a childless row looks
    // the same in every image and Restore sees no difference between two of them.
    if (ARow->FChilds.empty()) {
        AImage.Childs.Erase(ARow->FUndoKey);
        return;
    }
    std::vector<TUndoKey> keys;
    keys.reserve(ARow->FChilds.size());
    for (TGanttRow* child : ARow->FChilds) {
        EnsureKey(child->FUndoKey);
        keys.push_back(child->FUndoKey);
    }
    AImage.Childs.Set(ARow->FUndoKey, KeyList(std::move(keys)));
}

void TUndoChartTracker::AddSubtree(TUndoChartImage& AImage, TGanttRow* ARow)
{
    // An explicit stack takes the place of recursion, so deep trees do not use up the call stack.
    // Since each row enters the image before its children are looked at, the Contains test below
    // also ends the walk if the tree has a cycle.
    std::vector<TGanttRow*> pending{ARow};
    while (!pending.empty()) {
        TGanttRow* row = pending.back();
        pending.pop_back();
        EnsureKey(row->FUndoKey);
        AImage.Rows.Set(row->FUndoKey, LiveState(row, row->FUndoState));
        SetChilds(AImage, row);
        // Children the image shows already moved here from another place of the chart.
        for (TGanttRow* child : row->FChilds) {
            if (!AImage.Rows.Contains(child->FUndoKey))
                pending.push_back(child);
        }
    }
}

void TUndoChartTracker::UpdateTree(TUndoChartImage& AImage)
{
    // Turns the logged list changes into additions and removals in the image. Rows whose lists did
    // not change are not visited for their own sake, so the cost follows the size of the change
    // more than that of the chart.
    const bool topChanged = FTopChanged;
    std::vector<TGanttRow*> changedLists;
    for (TGanttRow* row : FChangedRows) {
        if (row->FUndoMarks & rupChilds)
            changedLists.push_back(row);
    }
    if (!topChanged && changedLists.empty())
        return;

    // Where the rows of the changed lists stand now (null: at the top), and which keys left a
    // changed list. A row that left one and joined none is no longer in the chart; a row that
    // joined one is in the chart when the row it joined is.
    std::unordered_map<const TGanttRow*, TGanttRow*> placedUnder;
    std::unordered_map<TUndoKey, TGanttRow*> placedByKey;
    std::unordered_set<TUndoKey> left;
    const auto place = [&](TGanttRow* AChild, TGanttRow* AParent) {
        placedUnder[AChild] = AParent;
        if (AChild->FUndoKey != 0)
            placedByKey[AChild->FUndoKey] = AChild;
    };
    for (TGanttRow* parent : changedLists) {
        for (TGanttRow* child : parent->FChilds)
            place(child, parent);
        // All old keys go into this set, even those of rows that stayed; being placed is what
        // tells them apart. If a list was 1, 2, 3 and is now 1, 3, 4, then left holds 1, 2, 3 and
        // the placed rows are 1, 3, 4: row 2 goes out, row 4 comes in, the others stay.
        for (const TUndoKey key : KeysOf(AImage.Childs.Find(parent->FUndoKey)))
            left.insert(key);
    }
    if (topChanged) {
        // Only the rows that joined or left the top-level list: the others stand where they stood.
        for (TGanttRow* row : FChangedRows) {
            if (row->FUndoMarks & TopJoinedMark)
                place(row, nullptr);
        }
        left.insert(FTopLeft.begin(), FTopLeft.end());
    }

    // Answers are shared by all calls below, so branches with a common way up are climbed once.
    // They hold because neither the placements nor left change after this point.
    std::unordered_map<const TGanttRow*, bool> known;
    // A way up without repetition passes at most the rows of the last snapshot plus the newly
    // placed ones, so a longer path must have gone in a circle.
    const std::size_t stepLimit = AImage.Rows.Count() + placedUnder.size() + 1;
    const auto inChart = [&](const TGanttRow* ARow) {
        std::vector<const TGanttRow*> path;
        bool result = false;
        const TGanttRow* row = ARow;
        while (true) {
            if (const auto it = known.find(row); it != known.end()) {
                result = it->second;
                break;
            }
            path.push_back(row);
            // A cycle in a damaged tree reaches no top.
            if (path.size() > stepLimit)
                break;
            // Current placement is tested before the old image, because a moved row is still in
            // the image and its key is in left as well.
            if (const auto it = placedUnder.find(row); it != placedUnder.end()) {
                if (!it->second) {
                    result = true;
                    break;
                }
                row = it->second;
                continue;
            }
            // Not in a changed list: where the last snapshot showed it, if anywhere.
            if (row->FUndoKey == 0 || !AImage.Rows.Contains(row->FUndoKey) || left.count(row->FUndoKey))
                break;
            // The row was in the last snapshot and left no changed list, so having no parent means
            // that it still stands at the top.
            if (!row->Parent()) {
                result = true;
                break;
            }
            row = row->Parent();
        }
        // Every row on the path depends on the same end of the climb, so they all get the one
        // answer, including "no" after a cycle.
        for (const TGanttRow* visited : path)
            known[visited] = result;
        return result;
    };

    // Out: rows that left and are not in the chart, with what the snapshot shows below them,
    // except rows that moved on from there to a place in the chart.
    for (const TUndoKey key : left) {
        const auto placed = placedByKey.find(key);
        if (placed != placedByKey.end() && inChart(placed->second))
            continue;
        std::vector<TUndoKey> pending{key};
        while (!pending.empty()) {
            const TUndoKey k = pending.back();
            pending.pop_back();
            // The key may have been removed already, as a descendant of another row that left.
            if (!AImage.Rows.Contains(k))
                continue;
            // Takes a reference of its own, since erasing the entry may free the list that the
            // loop below still reads.
            const TUndoRef<TUndoKeyList> below(AImage.Childs.Find(k));
            AImage.Rows.Erase(k);
            AImage.Childs.Erase(k);
            for (const TUndoKey child : KeysOf(below)) {
                const auto moved = placedByKey.find(child);
                if (moved == placedByKey.end() || !inChart(moved->second))
                    pending.push_back(child);
            }
        }
    }
    // In: rows placed in the chart that the snapshot does not show, with their subtrees.
    for (const auto& [row, parent] : placedUnder) {
        Q_UNUSED(parent);
        TGanttRow* child = const_cast<TGanttRow*>(row);
        // The map gives the rows in no particular order, so a child may come up after its parent's
        // subtree brought it in; the Contains test then skips it.
        if ((child->FUndoKey == 0 || !AImage.Rows.Contains(child->FUndoKey)) && inChart(child))
            AddSubtree(AImage, child);
    }
    // Runs after the additions, when the rows of these lists are in the image. Changed rows
    // outside the chart are passed over; AddSubtree stores their lists if they join later.
    for (TGanttRow* parent : changedLists) {
        if (parent->FUndoKey != 0 && AImage.Rows.Contains(parent->FUndoKey) && inChart(parent))
            SetChilds(AImage, parent);
    }
    // FTop already has the right keys in the right order, so the top-level rows need not be
    // walked.
    if (topChanged)
        AImage.Top = FTop;
}

void TUndoChartTracker::UpdateRowData(TUndoChartImage& AImage)
{
    for (TGanttRow* row : FChangedRows) {
        if (!(row->FUndoMarks & DataParts) || !AImage.Rows.Contains(row->FUndoKey))
            continue;
        TUndoRef<TUndoRowState> state = LiveState(row, row->FUndoState);
        // AddSubtree may have stored this very state a moment ago; setting it again would only
        // alter the map for nothing.
        if (AImage.Rows.Find(row->FUndoKey) != state.Get())
            AImage.Rows.Set(row->FUndoKey, std::move(state));
    }
}

std::shared_ptr<const TUndoColumnsImage> TUndoChartTracker::CopyColumns() const
{
    // Copies the complete set every time, as the counter tells that something changed but not
    // which column. The first column marked as fixed gives the GUID that RestoreColumns uses to
    // bring the fixing back.
    auto image = std::make_shared<TUndoColumnsImage>();
    if (const TGanttColumns* columns = FOwner->Columns()) {
        image->Cols.reserve(static_cast<size_t>(columns->Count()));
        for (int i = 0; i < columns->Count(); ++i) {
            const TGanttColumn* column = columns->Items(i);
            auto copy = std::make_unique<TGanttColumn>();
            copy->Assign(column);
            image->Cols.push_back(std::move(copy));
            if (column->FixedTillHere() && image->FixedColumnGUID.isNull())
                image->FixedColumnGUID = column->GUID();
        }
    }
    return image;
}

void TUndoChartTracker::UpdateColumns(TUndoChartImage& AImage)
{
    // With an unchanged counter the image keeps sharing the previous column copies. Restore relies
    // on that when it compares the two pointers.
    if (FOwner->Columns() && FColumnsCount != FOwner->Columns()->ChangeCount())
        AImage.Cols = CopyColumns();
}

void TUndoChartTracker::UpdateConnections(TUndoChartImage& AImage)
{
    for (const TUndoKey key : FConnectionsGone)
        AImage.Connections.Erase(key);
    for (TBarConnection* connection : FChangedConnections) {
        if (connection->FUndoMarks & AppendedMark) {
            AImage.Connections.Set(connection->FUndoKey, LiveState(connection, connection->FUndoState));
            continue;
        }
        // A connection that was changed but neither appended nor shown before is not part of the
        // chart, so it must not slip into the image through its change.
        if (!AImage.Connections.Contains(connection->FUndoKey))
            continue;
        TUndoRef<TUndoConnectionState> state = LiveState(connection, connection->FUndoState);
        if (AImage.Connections.Find(connection->FUndoKey) != state.Get())
            AImage.Connections.Set(connection->FUndoKey, std::move(state));
    }
}

// ---------------------------------------------------------------------------------------------
// Tracker: restoring a snapshot

void TUndoChartTracker::RestoreColumns(const TUndoColumnsImage* AImage)
{
    TGanttColumns* columns = FOwner->Columns();
    if (!columns)
        return;
    static const std::vector<std::unique_ptr<TGanttColumn>> none;
    // No image is treated as no columns, so restoring to nothing removes them all.
    const auto& saved = AImage ? AImage->Cols : none;
    // Only the same GUIDs in the same order let the existing column objects stay and take the
    // saved values. Saved A, B against present B, A has the right count but fails at index 0, and
    // all columns are made anew.
    bool sameColumns = static_cast<size_t>(columns->Count()) == saved.size();
    for (size_t i = 0; sameColumns && i < saved.size(); ++i)
        sameColumns = columns->Items(static_cast<int>(i))->GUID() == saved[i]->GUID();
    // The rows' cells are restored with the rows, so the columns come and go here without them.
    if (sameColumns) {
        for (size_t i = 0; i < saved.size(); ++i)
            columns->Items(static_cast<int>(i))->Assign(saved[i].get());
    } else {
        while (columns->Count() > 0)
            delete columns->Items(columns->Count() - 1);
        for (const auto& column : saved)
            (new TGanttColumn(column->PropertySelector(), columns))->Assign(column.get());
    }
    // Copies of columns do not carry the fixing; it comes back with the column that had it.
    const TGUID fixed = AImage ? AImage->FixedColumnGUID : TGUID();
    for (int i = 0; i < columns->Count(); ++i) {
        TGanttColumn* column = columns->Items(i);
        if (column->FixedTillHere() && column->GUID() != fixed)
            column->SetFixedTillHere(false);
    }
    // The fixing is set in a second pass, after every other column has lost its own. A null GUID
    // means that no column was fixed, and then the pass changes nothing.
    for (int i = 0; i < columns->Count(); ++i) {
        TGanttColumn* column = columns->Items(i);
        if (!fixed.isNull() && column->GUID() == fixed && !column->FixedTillHere())
            column->SetFixedTillHere(true);
    }
}

TUndoChartTracker::TRestored TUndoChartTracker::Restore(const std::shared_ptr<const TUndoChartImage>& ATarget)
{
    TRestored restored;
    static const TUndoChartImage empty;
    // The chart as it is: every object it shows is live in it.
    const std::shared_ptr<const TUndoChartImage> base = Capture();
    // Since the base was captured just now, the differences below also include edits made after
    // the last snapshot. A null target stands for an empty chart.
    const TUndoChartImage& B = *base;
    const TUndoChartImage& T = ATarget ? *ATarget : empty;
    // The lists are rebuilt here as the snapshot shows them; nothing of that is followed.
    const QScopedValueRollback<bool> restoring(FRestoring, true);

    // ---- rows: values first, then the tree ----
    std::unordered_map<TUndoKey, TGanttRow*> touched;
    std::vector<TGanttRow*> doomed;
    TUndoKeyMap<TUndoRowState>::Diff(B.Rows, T.Rows, [&](TUndoKey key, TUndoRowState* b, TUndoRowState* t) {
        if (b && t && b->Live) {
            // The row object is kept and only its differing parts are loaded. When the source of a
            // part is this very row, the part has not changed since the snapshot and is left
            // alone.
            TGanttRow* row = b->Live;
            TGanttRowOwnValues values;
            const TUndoRowState* own = Holding(t, rupOwn);
            if (own && (own->Own || own->Live != row)) {
                OwnValuesOf(t, values);
                row->LoadOwnValues(values);
                restored.Own = true;
            }
            if (const TGanttRow* cells = RowSource(t, rupCells); cells && cells != row)
                row->AssignCells(cells);
            if (const TGanttRow* bars = RowSource(t, rupBars); bars && bars != row) {
                row->AssignBars(bars);
                restored.Bars = true;
            }
            touched[key] = row;
        } else if (t) {
            // The key may still name a row outside the chart: the new row takes it over, and
            // that one leaves the snapshots' view as a freed row does.
            if (const TUndoRowState* newest = Holding(t, rupOwn); newest && newest->Live)
                RowDestroyed(newest->Live);
            auto* row = new TGanttRow(FOwner, TGanttRow::TNoCells{});
            row->FUndoKey = key;
            TGanttRowOwnValues values;
            OwnValuesOf(t, values);
            row->LoadOwnValues(values);
            row->AssignCells(RowSource(t, rupCells));
            row->AssignBars(RowSource(t, rupBars));
            touched[key] = row;
            restored.Tree = restored.Bars = true;
        } else if (b && b->Live) {
            // The row is merely noted here, because lists of the chart still point to it.
            doomed.push_back(b->Live);
            restored.Tree = restored.Bars = true;
        }
    });
    // Touched rows are asked first: their state in T may be an old one that has lost its live row.
    // A row that is not in touched has the same state in both images, so T's state leads to the
    // live object.
    const auto liveOf = [&](TUndoKey AKey) -> TGanttRow* {
        if (const auto it = touched.find(AKey); it != touched.end())
            return it->second;
        const TUndoRowState* state = T.Rows.Find(AKey);
        return state ? state->Live : nullptr;
    };
    std::vector<std::pair<TGanttRow*, const TUndoKeyList*>> relink;
    TUndoKeyMap<TUndoKeyList>::Diff(B.Childs, T.Childs, [&](TUndoKey key, TUndoKeyList* b, TUndoKeyList* t) {
        // Two list objects can hold the same keys, for example after a child was moved away and
        // back; that needs no rebuilding.
        if (b && t && b->Keys == t->Keys)
            return;
        // Parents that the target lacks are passed over here, as they are doomed and emptied
        // separately. A null list for a parent that stays means it ends up without children.
        if (TGanttRow* row = T.Rows.Contains(key) ? liveOf(key) : nullptr)
            relink.emplace_back(row, t);
    });
    const bool topDiffers = !(B.Top == T.Top);
    if (!relink.empty() || topDiffers)
        restored.Tree = true;

    if (restored.Tree) {
        // Every list that changes is emptied before any row is freed, so that no list ever
        // holds a freed row; then the lists are filled as the snapshot shows them.
        FOwner->AbsoluteRows().Clear();
        FOwner->VisibleRows().Clear();
        for (const auto& [row, keys] : relink) {
            Q_UNUSED(keys);
            row->Changing(rupChilds);
            row->FChilds.clear();
        }
        // Each doomed row is deleted on its own below. With its list empty, deleting it cannot
        // reach a child that stays in the chart or that has its own turn.
        for (TGanttRow* row : doomed)
            row->FChilds.clear();
        if (topDiffers)
            FOwner->Rows().Clear();
        for (TGanttRow* row : doomed)
            delete row;
        for (const auto& [row, keys] : relink) {
            for (const TUndoKey key : KeysOf(keys)) {
                if (TGanttRow* child = liveOf(key)) {
                    row->FChilds.push_back(child);
                    child->FParent = row;
                    child->FLevel = row->FLevel + 1;
                }
            }
        }
        if (topDiffers) {
            T.Top.ForEach([&](TUndoKey AKey) {
                if (TGanttRow* row = liveOf(AKey)) {
                    row->FParent = nullptr;
                    row->FLevel = 0;
                    FOwner->Rows().Add(row);
                }
            });
        }
    }

    // ---- columns ----
    if (B.Cols != T.Cols) {
        // Differing pointers are enough to get here; identical ones mean that no column changed
        // between the two snapshots.
        RestoreColumns(T.Cols.get());
        restored.Columns = true;
    }

    // ---- connections ----
    std::unordered_map<TUndoKey, TBarConnection*> connections;
    if (TGanttDataController* dc = FOwner->DataController()) {
        std::vector<TBarConnection*> doomedConnections;
        // The same keys are the same order.
        bool listChanged = false;
        TUndoKeyMap<TUndoConnectionState>::Diff(B.Connections, T.Connections,
                                               [&](TUndoKey key, TUndoConnectionState* b, TUndoConnectionState* t) {
                                                   restored.Connections = true;
                                                   if (b && t && b->Live) {
                                                       // When the target reads from this same connection,
                                                       // it already has the wanted values.
                                                       if (t->Source() && t->Source() != b->Live)
                                                           b->Live->Assign(t->Source());
                                                       connections[key] = b->Live;
                                                   } else if (t && t->Source()) {
                                                       if (t->Live)
                                                           ConnectionDestroyed(t->Live);
                                                       // The source is fetched again after the call above,
                                                       // which made a copy and detached the live
                                                       // connection: the earlier pointer may have been to
                                                       // that live object.
                                                       std::unique_ptr<TBarConnection> made = CopyConnection(t->Source(), FOwner);
                                                       made->FUndoKey = key;
                                                       connections[key] = made.release();
                                                       listChanged = true;
                                                   } else if (b && b->Live) {
                                                       doomedConnections.push_back(b->Live);
                                                       listChanged = true;
                                                   }
                                               });
        if (listChanged) {
            restored.Connections = true;
            const TBarConnectionArr old = dc->TakeConnections();
            Q_UNUSED(old);
            T.Connections.ForEach([&](TUndoKey AKey, const TUndoConnectionState* AState) {
                // Connections outside the differences are still live in the target's state. The
                // map overrides this for the ones that were remade, whose state in T has no live
                // object.
                TBarConnection* connection = AState->Live;
                if (const auto it = connections.find(AKey); it != connections.end())
                    connection = it->second;
                if (connection)
                    dc->AppendConnection(connection);
            });
            // They are freed only now, when the refilled list no longer contains them.
            for (TBarConnection* connection : doomedConnections)
                delete connection;
        }
        if (restored.Connections)
            dc->ConnectionEndsChanged();
    }

    // The chart is now what the snapshot shows; the objects restored become its live states.
    auto image = std::make_shared<TUndoChartImage>(T);
    // The target image itself stays as it was; its copy gets the live states. Untouched objects
    // already have theirs, since both images share them.
    for (const auto& [key, row] : touched)
        image->Rows.Set(key, LiveState(row, row->FUndoState));
    for (const auto& [key, connection] : connections)
        image->Connections.Set(key, LiveState(connection, connection->FUndoState));
    // The empty target has no column image, but a baseline needs one, even if it holds no columns.
    if (!ATarget)
        image->Cols = CopyColumns();
    // Following was off during the rebuilding, so the mirror has to be taken from the image.
    // Clearing the log and reading the counters again then keep the restore's own changes from
    // looking like new edits at the next Capture.
    FTop = image->Top;
    FBaseline = std::move(image);
    ClearLog();
    RecordCounts();
    return restored;
}

// ---------------------------------------------------------------------------------------------
// Tracker: consistency (tests)

bool TUndoChartTracker::CheckConsistency(QString* AMessage)
{
    const auto fail = [AMessage](const QString& AText) {
        if (AMessage)
            *AMessage = AText;
        return false;
    };
    // The check takes a snapshot itself, so it moves the baseline and empties the log like any
    // other Capture.
    const std::shared_ptr<const TUndoChartImage> image = Capture();
    std::size_t rows = 0;
    // Walks the real tree from the top-level list, for which a null parent stands, and compares
    // each list with its saved keys.
    std::vector<std::pair<const TGanttRow*, const std::vector<TGanttRow*>*>> lists{{nullptr, &FOwner->Rows().Vector()}};
    while (!lists.empty()) {
        const auto [parent, childs] = lists.back();
        lists.pop_back();
        std::vector<TUndoKey> keys;
        for (const TGanttRow* row : *childs) {
            ++rows;
            keys.push_back(row->FUndoKey);
            const TUndoRowState* state = image->Rows.Find(row->FUndoKey);
            if (!state)
                return fail(QStringLiteral("row %1 is missing").arg(row->FUndoKey));
            if (state->Live != row || row->FUndoState != state)
                return fail(QStringLiteral("row %1 is not live in the snapshot").arg(row->FUndoKey));
            // Right after a capture nothing can have changed yet, so a copy in the newest state
            // means that a row was changed without getting a new state.
            if (state->Own || state->Cells || state->Bars)
                return fail(QStringLiteral("row %1 has copies in its newest state").arg(row->FUndoKey));
            if (row->FUndoMarks != 0 || row->FUndoLogIndex >= 0)
                return fail(QStringLiteral("row %1 is still marked").arg(row->FUndoKey));
            lists.emplace_back(row, &row->Childs());
        }
        const std::vector<TUndoKey> saved = parent ? KeysOf(image->Childs.Find(parent->FUndoKey)) : image->Top.Keys();
        if (keys != saved)
            return fail(QStringLiteral("the children of row %1 differ").arg(parent ? parent->FUndoKey : 0));
    }
    // The walk finds rows missing from the image; the count finds the opposite, rows that the
    // image still shows though the chart has lost them.
    if (image->Rows.Count() != rows)
        return fail(QStringLiteral("the snapshot shows %1 rows, the chart has %2").arg(image->Rows.Count()).arg(rows));
    if (const TGanttDataController* dc = FOwner->DataController()) {
        std::vector<TUndoKey> keys;
        for (const TBarConnection* connection : dc->Connections()) {
            keys.push_back(connection->FUndoKey);
            const TUndoConnectionState* state = image->Connections.Find(connection->FUndoKey);
            if (!state || state->Live != connection || state->Frozen)
                return fail(QStringLiteral("connection %1 is not live in the snapshot").arg(connection->FUndoKey));
        }
        // The order is compared along with the content, as Restore refills the list in key order
        // and would otherwise reorder the connections.
        std::vector<TUndoKey> saved;
        image->Connections.ForEach([&saved](TUndoKey AKey, const TUndoConnectionState*) { saved.push_back(AKey); });
        if (keys != saved)
            return fail(QStringLiteral("the connections differ"));
    }
    const int columns = FOwner->Columns() ? FOwner->Columns()->Count() : 0;
    if (!image->Cols || static_cast<int>(image->Cols->Cols.size()) != columns)
        return fail(QStringLiteral("the columns differ"));
    return true;
}

} // namespace vantrel
