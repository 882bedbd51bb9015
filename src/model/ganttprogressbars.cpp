/*
 * Sets kind and height for a progress bar and passes painting to its drawer; copying is the base
 * copy alone, since the class adds no fields of its own.
 */
#include "model/ganttprogressbars.h"

namespace vantrel {

TGanttProgressBar::TGanttProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    FBarType = btProgressBar;
    FHeight = 10;
}

TGanttProgressBar::~TGanttProgressBar() = default;

void TGanttProgressBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttProgressBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
}

} // namespace vantrel
