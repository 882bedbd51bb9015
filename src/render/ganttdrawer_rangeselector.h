#pragma once
// The frame round the selected cell ranges and its fill handle.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT TRangeSelectorDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
};

} // namespace vantrel
