#include "model/pertbars.h"

namespace vantrel {

TPertBar::TPertBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    FBarType = btPertBar;
}

} // namespace vantrel
