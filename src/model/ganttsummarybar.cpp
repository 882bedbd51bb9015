#include "model/ganttsummarybar.h"

namespace vantrel {

TGanttSummaryBar::TGanttSummaryBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    FBarType = btSummaryBar;
}

} // namespace vantrel
