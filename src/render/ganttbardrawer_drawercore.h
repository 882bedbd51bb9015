#pragma once
// The one place where the bar drawers reach state that the drawer core keeps. The bar drawers
// get the chart area, the time-axis origin and the printing flag as arguments; beyond those they
// need only the drawer core's clip stack (the text bar clips its body to the bar, PERT boxes their
// texts to their cells, and the host's custom drawing must leave it as it found it). A bar
// painted without a control (no drawer) clips through the canvas's own stack, which intersects
// and restores the same way.

#include "platform/types.h"

namespace vantrel {

class TCanvas;
class TGanttBaseBar;
class TVantrel;

/// Pushes a rectangle on the drawer's clip stack and pops it again when the scope ends, also
/// when an exception passes.
class TBarClipScope {
public:
    TBarClipScope(TVantrel* AOwner, TCanvas& ACanvas, const TRect& ARect);
    ~TBarClipScope();
    TBarClipScope(const TBarClipScope&) = delete;
    TBarClipScope& operator=(const TBarClipScope&) = delete;

private:
    TVantrel* FOwner;
    TCanvas& FCanvas;
};

/// Step 4 of every bar drawer: the host's OnCustomDrawBar; true when it has drawn the bar itself.
/// A handler that leaves clips pushed (on the drawer or on the canvas) would clip every later
/// layer, so they are taken back.
bool CustomDrawDone(TVantrel* AOwner, TGanttBaseBar* ABar, TCanvas& ACanvas, const TRect& ABarRect);

} // namespace vantrel
