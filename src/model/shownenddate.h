#pragma once
// Ends as the user reads them. A bar ends at the midnight after its last day of work on the day
// grid; the table, the info panel and the PERT boxes name that last day. On the hour grid the
// end is shown as it is.

#include "foundation/ganttconsts.h"
#include "vantrel_export.h"

namespace vantrel {

class TVantrel;

/// The end as the chart shows it: the day before the midnight it lies at on the day grid, the
/// end itself on the hour grid. Without a chart the day grid applies.
VANTREL_EXPORT TDateTime ShownEndDate(const TVantrel* AOwner, TDateTime AEnd);

} // namespace vantrel
