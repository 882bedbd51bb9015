#pragma once
// The chart legend below or right of a printed chart. (The print preview has a legend drawer of
// its own for its pages.)

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT TGanttLegendDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas);
};

} // namespace vantrel
