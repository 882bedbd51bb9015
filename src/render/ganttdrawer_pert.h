#pragma once
// The PERT chart area: raster, connections, the PERT bars, the draft box and link, bar buttons and
// the rubber-band frame.

#include "render/ganttdrawer_layer.h"

#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT TPertDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;
    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
    /// Lays every PERT box out at its canvas position moved by the pivot.
    void SetUp_BarRects(TPoint APivot);
    /// The dot grid; fixed to the area, it does not scroll with the canvas.
    void DrawRaster(TCanvas& ACanvas, const TRect& ARect);
    void DrawConnections(TCanvas& ACanvas, const TPertBarConnectionArr& ConnectionArr, const TRect& ARect,
                         TPoint APivot);
    /// The two-line instruction for an empty chart (screen only).
    void DrawNoPertBarMessage(TCanvas& ACanvas, const TRect& ARect, bool APrinting);
    void DrawBarButtons(TCanvas& ACanvas, const TRect& ARect, TPoint APivot, bool APrint);
    /// The rubber-band frame of the PERT selection.
    void DrawPertRangeSelector(TCanvas& ACanvas, const TRect& ARect, TPoint APivot);

private:
    /// Paints one box, or only records where it lies when it is outside the area.
    void DrawBox(TPertBar* ABar, TCanvas& ACanvas, const TRect& ARect, TPoint APivot, bool APrint);
};

} // namespace vantrel
