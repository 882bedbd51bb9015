/*
 * Ties an owning list of items to the items' own lifetimes: freeing an item makes its destructor
 * detach it from the list, so the collection never erases entries separately. Insertions, Delete
 * and the end of an update bracket meet in Changed, which stays silent while a bracket is open and
 * otherwise goes through the virtual Update to Refresh, which repaints the control.
 */
#include "control/ganttcollection.h"

#include "control/orbelle.h"
#include "platform/exceptions.h"

namespace vantrel {

TGanttCollectionItem::~TGanttCollectionItem()
{
    if (FCollection)
        FCollection->Detach(this);
}

int TGanttCollectionItem::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

TVantrel* TGanttCollectionItem::OwnerControl() const
{
    return FCollection ? FCollection->GetOwner() : nullptr;
}

TGanttCollectionBase::TGanttCollectionBase(TVantrel* AOwner)
    : FOwner(AOwner)
    , AParent(AOwner)
{
}

TGanttCollectionBase::~TGanttCollectionBase()
{
    FreeItems();
}

int TGanttCollectionBase::IndexOf(const TGanttCollectionItem* AItem) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AItem);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TGanttCollectionBase::Detach(TGanttCollectionItem* AItem)
{
    const auto it = std::find(FItems.begin(), FItems.end(), AItem);
    if (it != FItems.end())
        FItems.erase(it);
    AItem->FCollection = nullptr;
}

void TGanttCollectionBase::PlaceItem(TGanttCollectionItem* AItem, int Index)
{
    // With 3 items, index 9 appends at 3 and index -2 inserts at 0.
    FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), AItem);
    Changed();
}

void TGanttCollectionBase::FreeItems()
{
    // Each item leaves the list as it is freed; it still reaches the control while it goes.
    while (!FItems.empty())
        delete FItems.back();
}

void TGanttCollectionBase::Delete(int Index)
{
    Index = std::max(Index, 0);
    if (FItems.empty())
        throw EVantrelError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    // The item's destructor removes it from FItems, so no erase follows. With 3 items, index 7
    // frees the one at 2.
    delete FItems[static_cast<size_t>(std::min(Index, Count() - 1))];
    Changed();
}

void TGanttCollectionBase::Clear()
{
    BeginUpdate();
    FreeItems();
    EndUpdate();
}

void TGanttCollectionBase::BeginUpdate()
{
    ++FUpdateCount;
    if (FOwner)
        FOwner->BeginUpdate();
}

void TGanttCollectionBase::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    // An inner bracket's end leaves the count above 0 and refreshes nothing here; the control's
    // own bracket is still closed once for each call.
    Changed();
    if (FOwner && !FOwner->IsDestroying())
        FOwner->EndUpdate();
}

void TGanttCollectionBase::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TGanttCollectionBase::Update(TGanttCollectionItem* Item)
{
    Q_UNUSED(Item);
    Refresh();
}

void TGanttCollectionBase::Refresh()
{
    if (FOwner && !FOwner->IsLoading())
        FOwner->Update();
}

} // namespace vantrel
