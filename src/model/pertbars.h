#pragma once
// The row's box in the PERT chart.

#include "model/ganttbasebars.h"

namespace vantrel {

class VANTREL_EXPORT TPertBar : public TGanttBaseBar {
public:
    TPertBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
};

} // namespace vantrel
