#pragma once
// The Gantt chart area right of the splitter: row backgrounds, non-working time, grid, date lines,
// bars, connections and the overlays of a running operation.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT TTableDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
};

} // namespace vantrel
