#pragma once
// The owning collections of the main control's header parts (time scales and date lines): items
// kept in order, indexes clamped on insert and delete, update brackets forwarded to the control,
// and every change repainting it unless it is loading.

#include "platform/object.h"
#include "vantrel_export.h"

#include <algorithm>
#include <vector>

namespace vantrel {

class TGanttCollectionBase;
class TVantrel;

/// An item of a collection. Freeing an item takes it out of its collection.
class VANTREL_EXPORT TGanttCollectionItem : public TObject {
public:
    ~TGanttCollectionItem() override;
    TGanttCollectionItem(const TGanttCollectionItem&) = delete;
    TGanttCollectionItem& operator=(const TGanttCollectionItem&) = delete;

    /// Position in the collection; -1 for an item without one.
    int Index() const;
    TGanttCollectionBase* BaseCollection() const { return FCollection; }
    /// The main control of the collection; null without one.
    TVantrel* OwnerControl() const;

protected:
    /// The collection places the new item itself.
    explicit TGanttCollectionItem(TGanttCollectionBase* ACollection) : FCollection(ACollection) {}

private:
    friend class TGanttCollectionBase;
    TGanttCollectionBase* FCollection;
};

class VANTREL_EXPORT TGanttCollectionBase : public TObject {
public:
    explicit TGanttCollectionBase(TVantrel* AOwner);
    /// Frees the items, last first.
    ~TGanttCollectionBase() override;
    TGanttCollectionBase(const TGanttCollectionBase&) = delete;
    TGanttCollectionBase& operator=(const TGanttCollectionBase&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    int IndexOf(const TGanttCollectionItem* AItem) const;

    /// Frees the item at the index, raised to 0 and, when there are items, lowered to Count - 1.
    /// Raises the list index error on an empty collection.
    void Delete(int Index);
    void Clear();

    /// Counts the nesting and brackets the control's updates.
    virtual void BeginUpdate();
    /// The last one refreshes; then the control's EndUpdate, unless the control is going.
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    /// An item changed (null: the collection did): refreshes.
    virtual void Update(TGanttCollectionItem* Item);
    /// Repaints the control unless there is none or it is loading.
    void Refresh();

    TVantrel* GetOwner() const { return FOwner; }
    TVantrel* GetParent() const { return AParent; }
    void SetOwner(TVantrel* AOwner) { FOwner = AOwner; }

protected:
    TGanttCollectionItem* ItemAt(int Index) const
    {
        return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)] : nullptr;
    }
    /// Places a new item at the index (limited to 0 .. Count) and refreshes.
    void PlaceItem(TGanttCollectionItem* AItem, int Index);
    /// Frees every item without refreshing.
    void FreeItems();
    /// Reports a change of the collection unless updates are bracketed.
    void Changed();

private:
    friend class TGanttCollectionItem;
    void Detach(TGanttCollectionItem* AItem);

    TVantrel* FOwner;
    TVantrel* AParent;
    std::vector<TGanttCollectionItem*> FItems;
    int FUpdateCount = 0;
};

/// A collection of TItem, whose constructor takes the collection (TSelf).
template <typename TItem, typename TSelf>
class TGanttCollection : public TGanttCollectionBase {
public:
    using TGanttCollectionBase::TGanttCollectionBase;

    /// The item at an index; null outside 0 .. Count - 1.
    TItem* Items(int Index) const { return static_cast<TItem*>(ItemAt(Index)); }
    TItem* GetItem(int Index) const { return Items(Index); }
    /// Assigns the value into the existing item (nothing for a bad index).
    void SetItem(int Index, const TItem* Value)
    {
        if (TItem* item = Items(Index))
            item->Assign(Value);
    }

    TItem* Add() { return Insert(Count()); }
    /// A new item at the index, limited to 0 .. Count.
    TItem* Insert(int Index)
    {
        auto* item = new TItem(static_cast<TSelf*>(this));
        PlaceItem(item, Index);
        return item;
    }

    /// Replaces the items by copies of the source's items.
    void Assign(const TSelf* Source)
    {
        if (!Source || Source == this)
            return;
        BeginUpdate();
        FreeItems();
        for (int i = 0; i < Source->Count(); ++i)
            Add()->Assign(Source->Items(i));
        EndUpdate();
    }
};

} // namespace vantrel
