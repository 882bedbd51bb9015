#pragma once
// The PERT chart area: raster, connections, the PERT bars, the draft box and link, bar buttons and
// the rubber-band frame.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT TPertDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
};

} // namespace vantrel
