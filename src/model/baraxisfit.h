#pragma once
// Bars at the ends of the time axis. The calendars' working-time walks stop at the axis's first
// and last date, so a bar moved against an end with its working time comes out shorter, or with
// its start after its end. These say whether a placement still holds the working time, and
// where the latest one that does lies.

#include "foundation/ganttconsts.h"
#include "vantrel_export.h"

namespace vantrel {

class TGanttRow;

/// Whether a bar of the row from AStart to AEnd lies on the time axis, starts no later than it
/// ends and holds AEffective working time in the row's calendar.
VANTREL_EXPORT bool FitsOnTimeAxis(const TGanttRow* ARow, TDateTime AStart, TDateTime AEnd, double AEffective);

/// The latest placement of a bar of the row with AEffective working time: ending on the last
/// date of the axis, starting that working time earlier (and never before the first date).
VANTREL_EXPORT void LatestPlacementOnTimeAxis(const TGanttRow* ARow, double AEffective, TDateTime& AStart,
                                              TDateTime& AEnd);

} // namespace vantrel
