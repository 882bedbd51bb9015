#pragma once
// The drawing surface every pixel of the chart goes through: pen, brush and font state over a
// QPainter, with the Windows drawing rules the chart's geometry was laid out for.
//
// Rules (each pinned by a pixel test):
// - FillRect covers [Left, Right) x [Top, Bottom) with the brush; the pen mode does not apply.
// - Rectangle outlines the pixels Left..Right-1 / Top..Bottom-1 with the pen and fills the inside
//   with the brush; with a clear pen the brush covers Left..Right-2 / Top..Bottom-2.
// - LineTo and Polyline leave out the last pixel; a pen of width 0, or of width 1 while a logical
//   unit is at most 1.5 device pixels, is one device pixel wide and is rasterised here, so its
//   pixels and dot phase are exact. Wider pens are geometric (round caps and joins) and styled
//   wide pens draw solid.
// - psDot is the GDI dot (3 pixels on, 3 off), not Qt's dot line; psDash 18/6, psDashDot 9/6/3/6,
//   psDashDotDot 9/3/3/3/3/3. The pattern restarts at every LineTo and runs on through a Polyline.
// - TextOut places the top-left corner of the character cell at (x, y); with a solid brush the
//   cell (text width x text height) is painted in the brush colour first, with any other brush
//   style the background stays. The font's orientation rotates the text counter-clockwise around
//   (x, y).
// - Text is drawn without kerning and without shaping (no ligatures), so a line is exactly as
//   wide as the sum of its characters; glyphs are fully hinted on unscaled targets (integer
//   advances) and unhinted under a scaling mapping, and are not antialiased unless
//   SetTextAntialiasing(true) is called: the same text gives the same pixels on every machine.
// - Hatch brushes are 8 x 8 patterns aligned to the device origin with transparent gaps;
//   bsFDiagonal runs like "\", bsBDiagonal like "/". A brush bitmap replaces colour and style
//   and is tiled from the origin.
// - FrameRect draws its one-pixel frame with the brush (hatch or bitmap included); a clear brush
//   draws no frame.
// - Geometry is never antialiased.
// - Pen modes other than pmCopy (pmMergePenNot, pmXor, pmNot, pmNotXor, pmMergePen, pmMaskPen)
//   act on raster targets only; elsewhere they draw as pmCopy. They apply to lines and to the
//   outline and inside of shapes, not to FillRect, text or pictures.
// - Clipping is kept in device coordinates: a clip selected under one mapping stays where it is
//   when the mapping changes.
// - The mapping follows the anisotropic mapping mode: device = (logical - window origin) x
//   viewport extent / window extent + viewport origin; in mmText the extents are ignored.
// - Font sizes are pixels at a fixed 96 pixels per inch (see TFont).

#include "platform/color.h"
#include "platform/font.h"
#include "platform/graphicsenums.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;

namespace vantrel {

class TGraphic;

/// GetPixel's answer for a point outside the target or a target whose pixels cannot be read.
constexpr TColor CLR_INVALID = ColorFromBits(0xFFFFFFFF);

/// Line colour, width in logical units (0: one device pixel under any mapping), style and mode.
class VANTREL_EXPORT TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value < 0 ? 0 : value; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value) { FStyle = value; }
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode value) { FMode = value; }
    void Assign(const TPen& source) { *this = source; }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

/// Fill colour and style, or a bitmap pattern.
class VANTREL_EXPORT TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value) { FStyle = value; }
    /// The pattern; while it is not null it replaces colour and style.
    const QImage& Bitmap() const { return FBitmap; }
    /// Keeps a copy of the pixels (a null image removes the pattern).
    void SetBitmap(const QImage& value) { FBitmap = value; }
    /// True when the brush paints nothing: clear and without a pattern.
    bool IsClear() const { return FStyle == bsClear && FBitmap.isNull(); }
    void Assign(const TBrush& source) { *this = source; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    QImage FBitmap;
};

/// How logical coordinates become device pixels.
enum TMapMode : std::uint8_t { mmText, mmAnisotropic };

/// How stretched pictures are resampled: nearest pixel, or averaged (halftone).
enum TStretchBltMode : std::uint8_t { sbmColorOnColor, sbmHalftone };

class VANTREL_EXPORT TCanvas {
public:
    /// A canvas without a target: it measures text, and drawing does nothing.
    TCanvas();
    /// Paints on the device; the painter is begun on first use and ended by the destructor or
    /// ReleaseHandle.
    explicit TCanvas(QPaintDevice* device);
    /// Paints through a painter that somebody else began; its state is restored on destruction.
    explicit TCanvas(QPainter* painter);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }

    // ---- lines and shapes ----
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint value) { FPenPos = value; }
    void MoveTo(int x, int y) { FPenPos = TPoint(x, y); }
    /// Line from the pen position to (x, y) without its last pixel; the pen position moves there.
    void LineTo(int x, int y);
    /// Connected lines; only the very last pixel is left out.
    void Polyline(const std::vector<TPoint>& points);
    /// Filled (alternate rule) and outlined polygon.
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    /// Rectangle with corners rounded by an ellipse of x3 x y3.
    void RoundRect(int left, int top, int right, int bottom, int x3, int y3);
    /// Ellipse inside Left..Right-1 / Top..Bottom-1.
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    /// Fills [Left, Right) x [Top, Bottom) with the brush.
    void FillRect(const TRect& r);
    /// A one-pixel frame in the brush colour around the rectangle's edge pixels.
    void FrameRect(const TRect& r);
    /// A dotted frame that inverts the pixels under it (drawn twice it disappears); raster only.
    void DrawFocusRect(const TRect& r);
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // ---- text ----
    void TextOut(int x, int y, const QString& text);
    /// TextOut clipped to the rectangle.
    void TextRect(const TRect& r, int x, int y, const QString& text);
    int TextWidth(const QString& text);
    /// Ascent plus descent of the font (the same for every text).
    int TextHeight(const QString& text);
    TSize TextExtent(const QString& text);
    /// Ascent of the font (distance from the cell's top to the baseline).
    int TextAscent();
    bool TextAntialiasing() const { return FTextAntialiasing; }
    void SetTextAntialiasing(bool value) { FTextAntialiasing = value; }
    /// The Qt font the canvas draws with (kerning and shaping off, hinting and antialiasing as
    /// the canvas chooses).
    QFont CurrentQFont();

    // ---- pictures ----
    /// The graphic at its natural size with its top-left corner at (x, y).
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& r, const TGraphic& graphic);
    /// Copies a part of another canvas's raster target, stretched to dest.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    /// Copies a part of an image, stretched to dest by the stretch mode; alpha is honoured.
    void DrawImage(const TRect& dest, const QImage& image, const TRect& sourceRect);
    TStretchBltMode StretchBltMode() const { return FStretchBltMode; }
    void SetStretchBltMode(TStretchBltMode value) { FStretchBltMode = value; }

    // ---- clipping (device coordinates) ----
    /// Replaces the clip by a rectangle in device pixels.
    void SelectClipRect(const TRect& deviceRect);
    /// Removes the clip.
    void RemoveClip();
    bool HasClip() const;
    /// The clip in device pixels (the whole target when there is none).
    TRect DeviceClipRect() const;
    /// The clip box in logical coordinates.
    TRect ClipRect() const;
    /// Intersects the clip with a logical rectangle, remembering the clip in force before.
    void PushClipRect(const TRect& logicalRect);
    /// Restores the clip in force before the matching PushClipRect (nothing on an empty stack).
    void PopClipRect();
    int ClipStackDepth() const;

    // ---- mapping ----
    TMapMode MapMode() const;
    void SetMapMode(TMapMode mode);
    TSize WindowExt() const;
    void SetWindowExt(int cx, int cy);
    TSize ViewportExt() const;
    void SetViewportExt(int cx, int cy);
    TPoint WindowOrg() const;
    void SetWindowOrg(int x, int y);
    TPoint ViewportOrg() const;
    void SetViewportOrg(int x, int y);
    /// Logical to device coordinates, rounded to whole pixels.
    TPoint LPtoDP(TPoint p) const;
    TPoint DPtoLP(TPoint p) const;
    /// Both corners converted (the result is normalised: Left <= Right, Top <= Bottom).
    TRect LPtoDP(const TRect& r) const;
    TRect DPtoLP(const TRect& r) const;

    // ---- target ----
    QPaintDevice* Device() const;
    /// The painter, begun if needed (null for a canvas without target).
    QPainter* Handle();
    /// Ends a painter the canvas began itself, so the target can be resized or handed on; the
    /// next drawing call begins it again. Pen, brush, font, mapping and clip are kept.
    void ReleaseHandle();
    /// True when the target is an image in memory (raster operations and pixel reads work).
    bool IsRasterTarget() const;
    /// Size of the target in device pixels (0 x 0 without a target).
    TSize DeviceSize() const;

    /// Called after each drawing operation (bitmaps drop their cached masks here).
    std::function<void()> OnChange;

private:
    struct Private;
    void Changed();
    void ThinPolyline(const std::vector<TPoint>& points, bool closed, bool restartPattern);
    bool BeginDrawing();

    std::unique_ptr<Private> d;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
    bool FTextAntialiasing = false;
    TStretchBltMode FStretchBltMode = sbmHalftone;
};

/// Restores pen, brush and font of a canvas when it goes out of scope.
class VANTREL_EXPORT TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& canvas);
    ~TCanvasStateSaver();
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};

} // namespace vantrel
