#pragma once
// The header strip above the tree: the indicator column's header cell and one header cell per
// shown column, with sort and filter marks, the column menu's drop-down marker, grid lines, the
// caption and an optional glyph.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT THeaderDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
};

} // namespace vantrel
