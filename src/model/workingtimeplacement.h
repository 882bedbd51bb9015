#pragma once
// Bars placed on working time: with ScheduleBarsToWorkingTimes on, a start that falls on time off
// goes forward to the next snap unit (day or hour) that holds working time, and an end back to
// the last such unit before it. Dragging, resizing and link resolving all place bars this way,
// so that a bar moved by the mouse lands where a typed edit would put it.

#include "foundation/ganttconsts.h"
#include "vantrel_export.h"

namespace vantrel {

class TGanttBaseBar;
class TGanttCalendar;
class TGanttRow;
class TVantrel;

class VANTREL_EXPORT TWorkingTimePlacement {
public:
    /// The placement for a row of the chart; it places nothing when the chart's option is off or
    /// the row has no calendar.
    TWorkingTimePlacement(const TVantrel* AOwner, const TGanttRow* ARow);

    bool Active() const { return FCalendar != nullptr; }
    /// The start of the first unit at or after AStart that holds working time, but no later than
    /// ALatest; AStart itself when no working time follows.
    TDateTime Start(TDateTime AStart, TDateTime ALatest) const;
    /// The end of the last unit at or before AEnd that holds working time, but no earlier than
    /// AEarliest; AEnd itself when no working time lies before it.
    TDateTime End(TDateTime AEnd, TDateTime AEarliest) const;
    /// Moves the bar's start forward and its end back onto working time. A milestone, whose end
    /// follows its start, goes to the next working unit as a whole.
    void Place(TGanttBaseBar* ABar) const;

private:
    TGanttCalendar* FCalendar = nullptr;
    bool FByDays = true;
};

} // namespace vantrel
