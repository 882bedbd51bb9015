#pragma once
// The rows of the tree: every shown cell with its text, image or indicator glyphs, the indicator
// column with the row number, indentation and the expand/collapse box, grid and border lines,
// and a message when there are no rows.

#include "render/ganttdrawer_layer.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;
class TGanttCell;
class TGanttColumn;
class TGanttRow;
class TIndicatorEditorProperties;
class TIndicatorItem;

class VANTREL_EXPORT TTreeDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
    /// Records the top and bottom of the rows from ATopRow that the tree shows, as if the rows
    /// started at the header bottom with ATopRow the first.
    void SetSelectorYCoords(int ATopRow);
    /// The same values for any row of the visible-row list, shown or scrolled away, with the
    /// control's top row: read through the index of displayable rows in logarithmic time, so
    /// that no paint walks every row. A row that is folded or hidden has no height (Y1 = Y2).
    void GetSelectorYCoords(const TGanttRow* ARow, int& AY1, int& AY2) const;
    /// Whether an indicator item shows on a row by its automatic behaviour.
    void GetIndicatorItemAutoVisibility(bool& AVisible, TGanttColumn* AColumn, TGanttRow* ARow,
                                        TIndicatorItem* AIndicatorItem);
    /// The message shown when there are no rows.
    void DrawNoDataToDisplayInfo(TCanvas& ACanvas, const TRect& ARect);

private:
    struct TTreePaint;
    void DrawRow(TTreePaint& P, TGanttRow* ARow, int y, int yn, bool ATopRow, bool ALastRow);
    void DrawCell(TTreePaint& P, TGanttRow* ARow, TGanttColumn* AColumn, int AColumnIndex, const TRect& ACell,
                  bool ATopRow, bool ALastRow, bool ALastCell);
    void DrawIndicatorGlyphs(TTreePaint& P, TGanttRow* ARow, TGanttColumn* AColumn, int AColumnIndex,
                             TIndicatorEditorProperties& AEditor, const TGanttCell& ACell, const TRect& ARect);
    /// The indicator column's cell of a row: number, indentation and expand/collapse box.
    void DrawIndicatorCell(TTreePaint& P, TGanttRow* ARow, int y, int yn);
};

} // namespace vantrel
