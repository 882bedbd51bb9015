#pragma once
// The bands of the time-axis header above the Gantt area, and the mirrored band below the last row.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT TTimeScaleDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint, bool AReverse);
};

} // namespace vantrel
