#pragma once
// The shape every layer drawer of the chart shares: it paints one layer of one control and
// reaches the model only through the control and the shared paint state only through the drawer.

#include "platform/object.h"
#include "vantrel_export.h"

namespace vantrel {

class TGanttDrawer;
class TVantrel;

class VANTREL_EXPORT TGanttLayerDrawer : public TObject {
public:
    TGanttLayerDrawer(TVantrel* AOwner, TGanttDrawer* ADrawer) : FOwner(AOwner), FGanttDrawer(ADrawer) {}
    ~TGanttLayerDrawer() override = default;
    TGanttLayerDrawer(const TGanttLayerDrawer&) = delete;
    TGanttLayerDrawer& operator=(const TGanttLayerDrawer&) = delete;

protected:
    /// The control painted (not owned).
    TVantrel* FOwner;
    /// The drawer that owns this layer (not owned).
    TGanttDrawer* FGanttDrawer;
};

} // namespace vantrel
