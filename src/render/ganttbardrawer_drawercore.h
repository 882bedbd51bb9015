#pragma once
// The one place where the bar drawers reach state that the drawer core keeps. The bar drawers
// get the chart area, the time-axis origin and the printing flag as arguments; beyond those they
// need only the drawer core's clip stack (the text bar clips its body to the bar). Until the
// drawer core exists, the canvas's own clip stack stands in: it intersects with the clip in
// force and restores it on pop, as the drawer core's SetClipRect and ResetClipRect do.
// ### route TBarClipScope to the drawer core's SetClipRect / ResetClipRect once it exists

#include "platform/types.h"

namespace vantrel {

class TCanvas;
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

} // namespace vantrel
