#pragma once
// The summary bar of a group row. Moving it moves the schedule bars of the whole group.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"

#include <memory>

namespace vantrel {

class VANTREL_EXPORT TGanttSummaryBar : public TGanttBaseBar {
public:
    TGanttSummaryBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttSummaryBar() override;

    bool AllowVerticalDrag() const override { return false; }
    bool AllowHorizontalDrag() const override { return false; }

    /// Moves the summary bar to the new dates and the task, progress and milestone bars of its
    /// group's rows with it: real bars from their present dates, op bars (AOpBars) from their
    /// dates at the start of the operation, each keeping its working-time length.
    void RescheduleChilds(TDateTime AbarStart, TDateTime ABarEnd, bool AOpBars);

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    void Assign(const TGanttBaseBar* ASource) override;

private:
};

} // namespace vantrel
