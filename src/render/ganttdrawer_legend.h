#pragma once
// The chart legend below or right of a printed chart. (The print preview has a legend drawer of
// its own for its pages.)

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;
class TGanttLegend;
class TGanttLegendBorder;
class TGanttLegendCell;

class VANTREL_EXPORT TGanttLegendDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    /// Paints the control's legend into ARect: its rows of cells stacked from the top, the cell
    /// frames, then the borders round blocks of cells.
    void Draw(const TRect& ARect, TCanvas& ACanvas);

private:
    void DrawCell(TCanvas& ACanvas, const TGanttLegend& ALegend, TGanttLegendCell& ACell, const TRect& ACellRect);
    /// Left and top edges, then bottom and right edges, so that neighbouring cells share lines.
    static void DrawCellFrame(TCanvas& ACanvas, const TRect& ACellRect);
    static void DrawBorder(TCanvas& ACanvas, const TGanttLegend& ALegend, const TGanttLegendBorder& ABorder,
                           const TRect& ARect);
};

} // namespace vantrel
