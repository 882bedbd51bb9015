#pragma once
// Paints a print legend onto any canvas: cell frames and colours, cell pictures, word-wrapped cell
// texts and the borders. It also carries the aids of an interactive legend designer (rulers,
// focus marks, saved pixel lines for drag lines, scaling), which the print preview does not use.

#include "platform/canvas.h"
#include "platform/color.h"
#include "print/gantt20legendestruktur.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <functional>
#include <vector>

namespace vantrel {

/// The saved pixels of one pixel row.
struct THorzDragger {
    int Y = -1;
    std::vector<TColor> Line;
};

/// The saved pixels of one pixel column.
struct TVertDragger {
    int X = -1;
    std::vector<TColor> Line;
};

/// A border being dragged in a designer.
struct TBorderDragger {
    int StartRow = -1;
    int StartCell = -1;
    int EndRow = -1;
    int EndCell = -1;
};

/// Breaks a cell text into the lines a legend cell of the given width draws: a line ends at a
/// line break (CR LF, CR or LF), after its last blank when the next word does not fit, or between
/// characters when one word is wider than the cell; an empty line between two breaks is " ".
/// measure gives the width of a piece of text. The cost grows with the text length times the
/// logarithm of the line length, not with the square of the text length.
VANTREL_EXPORT QStringList BreakLegendText(const QString& text, int width,
                                           const std::function<int(QStringView)>& measure);

class VANTREL_EXPORT TLegendDrawer {
public:
    /// Neither the canvas nor the legend becomes the drawer's; both must outlive it.
    TLegendDrawer(TCanvas* ACanvas, TLegendHandler* ALegende, const TDefaultSettings& ADefaultSettings);
    virtual ~TLegendDrawer();
    TLegendDrawer(const TLegendDrawer&) = delete;
    TLegendDrawer& operator=(const TLegendDrawer&) = delete;

    TLegendHandler* Legende;
    /// Only the designer aids use its colours.
    TDefaultSettings DefaultSettings;
    TCanvas* Canvas;
    THorzDragger HorzDragger;
    TVertDragger VertDragger;
    TBorderDragger BorderDragger;
    int pointedRow = 0;
    int pointedCell = 0;
    int pointedCellRow = 0;
    bool CurrentlyDragging = false;
    int DragStartY = -1;
    int DragStartX = -1;

    /// Every row, then the borders.
    void DrawLegende();
    void DrawLegendRow(int Row);
    void DrawCell(int Row, int Cell);
    void DrawBorders();
    /// Breaks the cell's text (auto texts replaced) into its Lines for the cell's width.
    void WordWrapText(int Row, int Cell);

    // ---- designer aids ----
    void Prepare();
    /// The top and left rulers with a tick every 5 pixels and a number every 20.
    void DrawRulers(int maxPixelX, int maxPixelY);
    /// The marks of the focused row, the focused cell and the marked cells.
    void DrawLegendFocus();
    /// Saves the first DrawWidth pixels of the pixel row y.
    void GetHorzDragger(int y);
    /// Puts the saved pixel row back (nothing when none was saved).
    void SetHorzDragger();
    /// Saves the first DrawHeight pixels of the pixel column x.
    void GetVertDragger(int x);
    void SetVertDragger();
    /// Every cell font one point larger; widths and heights grow with the widest text.
    void ScaleUp();
    /// Every cell font above 3 points one point smaller; widths and heights shrink likewise.
    void ScaleDown();

private:
    void DrawHatchedFrame(const TRect& cellRect);
    void Scale(int step, double fallbackRatio);
};

} // namespace vantrel
