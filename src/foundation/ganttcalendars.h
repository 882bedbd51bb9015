#pragma once
// Row calendars and their repository. The main control owns one repository; each row that
// schedules with a calendar of its own points at one of its items. Items are shared objects, so
// a holder can keep a std::weak_ptr (weak_from_this) and notice when the calendar is gone; the
// repository also reports every removal through OnCalendarRemoved.

#include "foundation/ganttcalendar.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

class TVantrel;

/// The calendar of one row; scheduling uses it alone.
class VANTREL_EXPORT TGanttRowCalendar : public TGanttCalendar {
public:
    TGanttRowCalendar();

    /// Whether the table drawer also shows the base calendar's exceptions on the row.
    bool UseBaseCalendar() const { return FUseBaseCalendar; }
    void SetUseBaseCalendar(bool AValue) { FUseBaseCalendar = AValue; }

private:
    bool FUseBaseCalendar = true;
};

using TCalendarRemovedEvent = std::function<void(TGanttRowCalendar* ACalendar)>;

/// The collection of row calendars of the main control.
class VANTREL_EXPORT TGanttCalendarRepository : public TObject {
public:
    explicit TGanttCalendarRepository(TVantrel* AOwner);
    ~TGanttCalendarRepository() override;
    TGanttCalendarRepository(const TGanttCalendarRepository&) = delete;
    TGanttCalendarRepository& operator=(const TGanttCalendarRepository&) = delete;

    /// Appends a new row calendar.
    TGanttRowCalendar* Add();
    /// Inserts a new row calendar at Index (clamped to 0..Count).
    TGanttRowCalendar* Insert(int Index);
    /// Removes the calendar at Index (clamped to 0..Count-1); nothing on an empty repository.
    void Delete(int Index);
    /// Removes every calendar.
    void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    /// The calendar at Index, null for a bad index.
    TGanttRowCalendar* Items(int Index) const;
    /// Copies the calendar into the existing item at Index (a bad index does nothing).
    void SetItem(int Index, const TGanttCalendar* Value);
    /// A shared reference to the calendar at Index (null for a bad index).
    std::shared_ptr<TGanttRowCalendar> ItemRef(int Index) const;
    /// Position of the calendar, -1 when it is no item of this repository.
    int IndexOf(const TBaseGanttCalendar* ACalendar) const;

    /// Nests updates here and at the owner.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    /// Called on every change of the collection (outside updates); refreshes the owner.
    virtual void Update(TBaseGanttCalendar* Item);
    /// Repaints the owner unless there is none or it is loading.
    void Refresh();

    TVantrel* GetOwner() const { return FOwner; }
    TVantrel* GetParent() const { return AParent; }
    void SetOwner(TVantrel* AOwner) { FOwner = AOwner; }

    /// Told before a calendar leaves the repository (Delete, Clear), while it is still alive.
    TCalendarRemovedEvent OnCalendarRemoved;

private:
    std::shared_ptr<TGanttRowCalendar> NewItem();
    void RemoveAt(size_t AIndex);
    void Changed();

    TVantrel* FOwner;
    TVantrel* AParent;
    std::vector<std::shared_ptr<TGanttRowCalendar>> FItems;
    int FUpdateCount = 0;
};

} // namespace vantrel
