/*
 * Subtracts one day from a stored end unless the chart snaps to hours; a null chart or schedule
 * also subtracts.
 */
#include "model/shownenddate.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"

namespace vantrel {

TDateTime ShownEndDate(const TVantrel* AOwner, TDateTime AEnd)
{
    const TGanttOptionsSchedule* schedule = AOwner ? AOwner->OptionsSchedule() : nullptr;
    return schedule && schedule->SnapToTime() == sttHours ? AEnd : AEnd - 1;
}

} // namespace vantrel
