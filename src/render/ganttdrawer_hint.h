#pragma once
// The delayed hint box of the object under the mouse.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT THintDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(TCanvas& ACanvas, bool APrint);
};

} // namespace vantrel
