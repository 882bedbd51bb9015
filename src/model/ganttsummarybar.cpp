/*
 * Moves a whole group when its summary bar gets new dates: the bars in the child rows follow by
 * the same shift, and nested summary bars pass it on to their own children. The caller chooses
 * whether the ordinary bars or the op bars are moved.
 */
#include "model/ganttsummarybar.h"

#include "model/ganttrows.h"

#include <vector>

namespace vantrel {

TGanttSummaryBar::TGanttSummaryBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    FBarType = btSummaryBar;
    FHeight = 18;
}

TGanttSummaryBar::~TGanttSummaryBar() = default;

void TGanttSummaryBar::RescheduleChilds(TDateTime AbarStart, TDateTime ABarEnd, bool AOpBars)
{
    // Nested groups are handled with an explicit work list, so deep trees cannot exhaust the
    // stack. Each bar is touched once, so the order between sibling groups does not matter.
    struct Work {
        // The bar still has its old dates while it waits here; start and end are its target dates.
        TGanttSummaryBar* bar;
        TDateTime start;
        TDateTime end;
    };
    std::vector<Work> pending{{this, AbarStart, ABarEnd}};
    while (!pending.empty()) {
        const Work work = pending.back();
        pending.pop_back();
        TGanttSummaryBar* summary = work.bar;
        TGanttRow* group = summary->FRow;
        // A summary bar without a row is dropped before its own dates are written.
        if (!group)
            continue;
        // Moving a summary from day 10 to day 13 gives 3, and a nested one at day 12 is queued for
        // day 15.
        const TDateTime shift = work.start - summary->FStartDate;
        for (TGanttRow* child : group->Childs()) {
            if (child->IsGroupRow()) {
                TGanttSummaryBar* nested = AOpBars ? child->GetOpSummaryBar() : child->GetSummaryBar();
                // A group row without such a bar ends the descent, so the rows below it keep their
                // dates.
                if (nested)
                    pending.push_back({nested, nested->FStartDate + shift, nested->GetEndDate() + shift});
                continue;
            }
            if (AOpBars) {
                // Op bars are placed from where they were when the operation began, so repeated
                // calls during one drag do not add up.
                const TDateTime opShift = work.start - summary->OpStart();
                for (TGanttBaseBar* bar : child->OpBars()) {
                    if (!btScheduleBars.Contains(bar->BarType()))
                        continue;
                    const double effective = bar->GetEffectiveDuration();
                    const TDateTime newStart = bar->OpStart() + opShift;
                    const TDateTime newEnd = bar->GetNewEndDate2(newStart, effective);
                    bar->SetStartDate(newStart);
                    bar->SetEndDate(newEnd);
                    bar->SetOpActiveSumBar(true);
                }
            } else {
                for (TGanttBaseBar* bar : child->Bars()) {
                    if (!btScheduleBars.Contains(bar->BarType()))
                        continue;
                    // Read before the start moves; the new end is worked out from this duration
                    // and the new start, not by adding the shift.
                    const double effective = bar->GetEffectiveDuration();
                    bar->SetStartDate(bar->StartDate() + shift);
                    bar->SetEndDate(bar->GetNewEndDate2(bar->StartDate(), effective));
                    bar->SetOpActiveSumBar(true);
                }
            }
        }
        // Written only after the children, because the shift is measured from the old start.
        summary->SetStartDate(work.start);
        summary->SetEndDate(work.end);
    }
}

void TGanttSummaryBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttSummaryBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
}

} // namespace vantrel
