#pragma once
// The progress bar: actual work, drawn lower than a task bar.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"

#include <memory>

namespace vantrel {

class VANTREL_EXPORT TGanttProgressBar : public TGanttBaseBar {
public:
    TGanttProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttProgressBar() override;

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    void Assign(const TGanttBaseBar* ASource) override;

private:
};

} // namespace vantrel
