#pragma once
// The PERT chart area: raster, connections, the PERT bars, the draft box and link, bar buttons and
// the rubber-band frame.

#include "render/ganttdrawer_layer.h"

#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "platform/types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

class TCanvas;
class TPertBar;
struct TPertLayoutIndex;

class VANTREL_EXPORT TPertDrawer : public TGanttLayerDrawer {
public:
    TPertDrawer(TVantrel* AOwner, TGanttDrawer* ADrawer);
    ~TPertDrawer() override;

    /// Paints the boxes and links that meet the area (and the clip); the others are not visited
    /// unless the chart's boxes or links changed since the last paint.
    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
    /// The links the last paint routed, in the order of the data controller's list (all links
    /// whose route may meet the control); null when the links may have changed since.
    const std::vector<TPertBarConnection*>* RoutedConnections() const;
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
    /// Places one box at its canvas position moved by the pivot (what SetUp_BarRects does for all).
    void LayOutBox(TPertBar* ABar, TPoint APivot) const;
    /// Files every box and link by where it lies on the canvas, and records every box at the
    /// pivot, when the chart's boxes or links changed since the index was made.
    void EnsureIndex(TPoint APivot);
    /// Files a box changed in place again where it lies now, with its links.
    void RefileBox(TPertBar* ABar, TPoint APivot, const TPertBarConnectionArr& ALinks);
    /// The box a link ends at; null when that is no box.
    const TPertBar* LinkEnd(const QUuid& AGUID) const;

    std::unique_ptr<TPertLayoutIndex> FIndex;
};

} // namespace vantrel
