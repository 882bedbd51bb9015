#pragma once
// The rows of the tree: every shown cell with its text, image or indicator glyphs, the indicator
// column with the row number, indentation and the expand/collapse box, grid and border lines,
// and a message when there are no rows.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;
class TGanttColumn;
class TGanttRow;
class TIndicatorItem;

class VANTREL_EXPORT TTreeDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
    /// Records every visible row's top and bottom as if the rows started at the header bottom
    /// with ATopRow the first.
    void SetSelectorYCoords(int ATopRow);
    /// Whether an indicator item shows on a row by its automatic behaviour.
    void GetIndicatorItemAutoVisibility(bool& AVisible, TGanttColumn* AColumn, TGanttRow* ARow,
                                        TIndicatorItem* AIndicatorItem);
    /// The message shown when there are no rows.
    void DrawNoDataToDisplayInfo(TCanvas& ACanvas, const TRect& ARect);
};

} // namespace vantrel
