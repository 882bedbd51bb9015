/*
 * Keeps an ordered list of shared row calendars, each pointing back at its repository while it
 * belongs to it. Additions and removals pass through Changed and Update to Refresh, which calls
 * the owner's Update unless it is loading. An open BeginUpdate silences Changed until the matching
 * EndUpdate brings the count back to zero.
 */
#include "foundation/ganttcalendars.h"

#include "control/orbelle.h"

#include <algorithm>

namespace vantrel {

TGanttRowCalendar::TGanttRowCalendar()
    : FUseBaseCalendar(true)
{
}

TGanttCalendarRepository::TGanttCalendarRepository(TVantrel* AOwner)
    : FOwner(AOwner)
    , AParent(AOwner)
{
}

TGanttCalendarRepository::~TGanttCalendarRepository()
{
    // The owner is going too: no reports, the items simply leave (holders' weak references expire).
    while (!FItems.empty()) {
        // A holder of a shared reference can outlive the repository, so the back pointer is
        // cleared before the list lets go.
        FItems.back()->FCollection = nullptr;
        FItems.pop_back();
    }
}

std::shared_ptr<TGanttRowCalendar> TGanttCalendarRepository::NewItem()
{
    auto item = std::make_shared<TGanttRowCalendar>();
    item->FCollection = this;
    return item;
}

TGanttRowCalendar* TGanttCalendarRepository::Add()
{
    FItems.push_back(NewItem());
    TGanttRowCalendar* item = FItems.back().get();
    Changed();
    Refresh();
    return item;
}

TGanttRowCalendar* TGanttCalendarRepository::Insert(int Index)
{
    // With three items, Insert(9) appends at 3 and Insert(-2) puts the item first.
    const int index = std::clamp(Index, 0, Count());
    auto item = NewItem();
    FItems.insert(FItems.begin() + index, item);
    Changed();
    Refresh();
    return item.get();
}

void TGanttCalendarRepository::RemoveAt(size_t AIndex)
{
    // Keep the calendar alive while its holders are told, then let it go.
    std::shared_ptr<TGanttRowCalendar> item = FItems[AIndex];
    if (OnCalendarRemoved)
        OnCalendarRemoved(item.get());
    // Searched again by identity, because the handler may have changed the list and AIndex could
    // now name another calendar.
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end())
        return; // the handler removed it already
    FItems.erase(it);
    item->FCollection = nullptr;
    Changed();
}

void TGanttCalendarRepository::Delete(int Index)
{
    if (FItems.empty())
        return;
    // With three items, Delete(7) removes the last one and Delete(-1) the first.
    RemoveAt(static_cast<size_t>(std::clamp(Index, 0, Count() - 1)));
    Refresh();
}

void TGanttCalendarRepository::Clear()
{
    if (!FItems.empty()) {
        BeginUpdate();
        // Emptiness is tested on each pass, so a handler that removes further calendars does not
        // upset the loop.
        while (!FItems.empty())
            RemoveAt(FItems.size() - 1);
        EndUpdate();
    }
    Refresh();
}

TGanttRowCalendar* TGanttCalendarRepository::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

std::shared_ptr<TGanttRowCalendar> TGanttCalendarRepository::ItemRef(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(Index)];
}

void TGanttCalendarRepository::SetItem(int Index, const TGanttCalendar* Value)
{
    // Assigning into the existing object keeps its identity, so references held by rows stay
    // valid.
    if (TGanttRowCalendar* item = Items(Index))
        item->Assign(Value);
}

int TGanttCalendarRepository::IndexOf(const TBaseGanttCalendar* ACalendar) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].get() == ACalendar)
            return static_cast<int>(i);
    }
    return -1;
}

void TGanttCalendarRepository::BeginUpdate()
{
    ++FUpdateCount;
    if (FOwner)
        FOwner->BeginUpdate();
}

void TGanttCalendarRepository::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    // Runs before the owner's EndUpdate, so the resulting refresh still falls inside the owner's
    // own update.
    Changed();
    if (FOwner && !FOwner->IsDestroying())
        FOwner->EndUpdate();
}

void TGanttCalendarRepository::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TGanttCalendarRepository::Update(TBaseGanttCalendar* Item)
{
    Q_UNUSED(Item);
    Refresh();
}

void TGanttCalendarRepository::Refresh()
{
    if (FOwner && !FOwner->IsLoading())
        FOwner->Update();
}

} // namespace vantrel
