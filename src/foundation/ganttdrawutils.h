#pragma once
// Stateless drawing helpers shared by the drawers, the printed pages and the small controls:
// cell text with the inline markup, multi-line text, pictures in rectangles, bar-end shapes,
// fonts, embedded pictures, margin lines, small glyphs, rotated text, gradients, hatched and
// bevelled bars. All coordinates are device pixels of the canvas.
//
// Inline markup: a line starting with "@@" is a markup line. From its third character on, "@"
// and the character after it form a code that is not drawn: "@d" regular, "@b" bold, "@u"
// underline, "@i" italic (styles add up until "@d"), "@0" the colour the line started with,
// "@1" red RGB(229,20,0), "@2" green RGB(51,153,51); other codes do nothing. An "@" that ends
// the line is an ordinary character. Characters are whole graphemes. Every markup line starts from the canvas font as the
// caller left it, and measuring and drawing both give the font its style and colour back after
// the line, so a measured line is exactly as wide as the drawn one and nothing leaks into the
// next line.

#include "foundation/ganttconsts.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/graphicsenums.h"
#include "platform/stringlist.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

namespace vantrel {

class TGraphic;

/// The colours of the markup codes "@1" and "@2".
constexpr TColor MarkupRedColor = ColorFromBits(0x0014E5);
constexpr TColor MarkupGreenColor = ColorFromBits(0x339933);

/// True for a line that starts with "@@".
VANTREL_EXPORT bool IsMarkupLine(const QString& ALine);

/// Width in pixels of one line, markup interpreted (codes take no room).
VANTREL_EXPORT int Ltextwidth(TCanvas& ACanvas, const QString& ALine);

/// The characters of a markup line from its third on, measured one by one in the canvas font
/// with the style codes acting as they go; the font keeps the style the line ends with.
VANTREL_EXPORT int MeasureMarkupCharacters(TCanvas& ACanvas, const QString& ALine);

/// The characters of a markup line from its third on, drawn one by one at (X, Y) with the
/// codes acting on style and colour ("@0" is the colour the font had when the line started);
/// the font keeps the style and colour the line ends with. Returns the width drawn.
VANTREL_EXPORT int DrawMarkupCharacters(TCanvas& ACanvas, int X, int Y, const QString& ALine);

/// Draws one line at (X, Y): a plain line with one TextOut, a markup line character by
/// character on a clear brush. Returns the width drawn (equal to Ltextwidth).
VANTREL_EXPORT int DrawMarkupLine(TCanvas& ACanvas, int X, int Y, const QString& ALine);

/// Splits a text into display lines at its line breaks and, with AutoWordWrap, at the last
/// blank before a line overflows the cell (less the cell margins). Markup lines wrap only when
/// AForceAddAddLineWordWrap is set.
VANTREL_EXPORT void getCellTextBreaks(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TStringList& ALines,
                                      bool AutoWordWrap, bool AForceAddAddLineWordWrap);

/// Wrapped text drawn line by line in the rectangle (markup characters are drawn as they are).
VANTREL_EXPORT void drawmultilinetext(TCanvas& ACanvas, const TRect& ARect, const QString& AText,
                                      TCellHorzAlign AHorzAlign, TCellVerticalAlign AVertAlign);

/// A picture in a rectangle filled white first. Mode 0 fits it (proportional: keeping its
/// aspect), mode 1 places it at its natural size by the alignments, any other mode tiles it.
VANTREL_EXPORT void putImage(TCanvas& ACanvas, const TGraphic* AGraphic, const TRect& ARect, int AMode,
                             TVerticalAlignment AVertAlign, TAlignment AHorzAlign, bool AProportional);

/// One of the bar-end shapes, filled and outlined in the colour.
VANTREL_EXPORT void DrawShape(TCanvas& ACanvas, const TRect& ARect, TBarShape AShape, TColor AColor);

/// The canvas font becomes a copy of the font, height included.
VANTREL_EXPORT void FontAssign(TCanvas& ACanvas, const TFont& AFont);
/// The canvas font gets the face, colour, character height in pixels (ASize) and styles.
VANTREL_EXPORT void FontAssign(TCanvas& ACanvas, const QString& AName, TColor AColor, int ASize, TFontStyles AStyle);

/// An embedded PNG stretched into the rectangle; an unknown name draws nothing.
VANTREL_EXPORT void drawPNGRessource(TCanvas& ACanvas, const QString& AName, int ALeft, int ATop, int AWidth,
                                     int AHeight);
/// An embedded PNG drawn ASquareSize x ASquareSize, placed inside the box by the alignments.
VANTREL_EXPORT void drawPNGRessource(TCanvas& ACanvas, const QString& AName, int ALeft, int ATop, int AWidth,
                                     int AHeight, TAlignment AHorzAlign, TVerticalAlignment AVertAlign,
                                     int ASquareSize);
/// An embedded bitmap at its natural size at (ALeft, ATop); width and height are not used.
VANTREL_EXPORT void drawBMPRessource(TCanvas& ACanvas, const QString& AName, int ALeft, int ATop, int AWidth,
                                     int AHeight);

/// A dotted margin line across the page with an arrow head at each end.
VANTREL_EXPORT void drawMarginLine(TCanvas& ACanvas, TColor AColor, TPenMode APenMode, const TRect& APageRect,
                                   int APosition, bool AHorizontal);
/// The size of the arrow heads of drawMarginLine on a page of that rectangle (1 to 5).
VANTREL_EXPORT int MarginLineArrowSize(const TRect& APageRect);

/// The drop-down marker: filled triangle (x,y) (x+8,y) (x+4,y+4) in the current brush and pen.
VANTREL_EXPORT void drawArrowDown(TCanvas& ACanvas, TPoint APoint);

/// The expand/collapse box: a 10 x 10 outline with a minus, and a plus when collapsed.
VANTREL_EXPORT void drawCollapser(TCanvas& ACanvas, TPoint APoint, bool ACollapsed);

/// Text rotated counter-clockwise by the angle in degrees around (X, Y), on a clear brush.
VANTREL_EXPORT void TextOutOriented(TCanvas& ACanvas, int X, int Y, const QString& AText, int AAngle);

/// Two-colour linear gradient, one line per pixel; AHorizontal varies the colour along x.
VANTREL_EXPORT void gradientFill(TCanvas& ACanvas, const TRect& ARect, TColor AStartColor, TColor AEndColor,
                                 bool AHorizontal);

/// A solid bar with a hatch pattern over it (hatch styles only); the brush is restored.
VANTREL_EXPORT void drawPatternBar(TCanvas& ACanvas, const TRect& ARect, TBrushStyle ABrushStyle,
                                   TColor APatternColor, TColor AColor);

/// A bevelled bar: light upper band, dark lower band and shaded sides.
VANTREL_EXPORT void draw3DBar(TCanvas& ACanvas, const TRect& ARect, TColor AColor);

} // namespace vantrel
