#pragma once
// Grid lines of the table as the header and the tree draw them: plain lines in the grid colour,
// or, while the view asks for soft lines, one-pixel gradients from the soft to the grid colour
// along the line.

#include "platform/color.h"
#include "platform/types.h"

namespace vantrel {

class TCanvas;
class TGanttOptionsView;

/// A vertical grid line at x over the pixels y1 .. yLast.
void DrawGridLineV(TCanvas& ACanvas, const TGanttOptionsView& AView, int x, int y1, int yLast);
/// A horizontal grid line at y over the pixels x1 .. xLast.
void DrawGridLineH(TCanvas& ACanvas, const TGanttOptionsView& AView, int y, int x1, int xLast);
/// A plain horizontal or vertical line of one colour over the pixels (x1, y1) .. (xLast, yLast).
void DrawPlainLine(TCanvas& ACanvas, TColor AColor, int x1, int y1, int xLast, int yLast);
/// The 2-pixel border-colour line that marks the right edge of the fixed column.
void DrawFixationLine(TCanvas& ACanvas, TColor AColor, int x, int y1, int y2);

} // namespace vantrel
