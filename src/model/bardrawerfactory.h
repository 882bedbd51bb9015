#pragma once
// The one place where bars get the object that paints them. A bar creates its drawer through
// CreateBarDrawer at its first paint, owns it, and hands each Draw (DrawPert for PERT bars) to it. The drawers of the Gantt kinds live in render/ganttbardrawer.h, the PERT box's in
// render/pertbardrawer.h.

#include "platform/types.h"
#include "vantrel_export.h"

#include <memory>

namespace vantrel {

class TCanvas;
class TGanttBaseBar;
class TVantrel;

/// Paints one bar. Created for a bar by CreateBarDrawer; the bar owns it.
class VANTREL_EXPORT TBarDrawerBase {
public:
    virtual ~TBarDrawerBase();

    /// Paints a Gantt bar: ARect is the chart area, ALeftZero the x of the time-axis origin.
    virtual void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing);
    /// Paints a PERT box: ARect is the PERT area, APivot the screen position of the PERT origin.
    virtual void DrawPert(TCanvas* ACanvas, TRect ARect, TPoint APivot, bool Printing);
};

/// The drawer of a bar's kind; null for a bar without control and for the abstract base kind.
VANTREL_EXPORT std::unique_ptr<TBarDrawerBase> CreateBarDrawer(TVantrel* AOwner, TGanttBaseBar* ABar);

} // namespace vantrel
