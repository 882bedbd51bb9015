#pragma once
// The summary bar of a group row.

#include "model/ganttbasebars.h"

namespace vantrel {

class VANTREL_EXPORT TGanttSummaryBar : public TGanttBaseBar {
public:
    TGanttSummaryBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
};

} // namespace vantrel
