/*
 * Draws lines, shapes, text and pictures on a Qt paint device through one QPainter, opened by the
 * first drawing call or borrowed from the caller. Callers give logical coordinates: wide pens,
 * fills and text go through the painter's world transform, while thin lines, focus rectangles and
 * single pixels are first converted to device pixels and filled under the base transform. Mapping,
 * clip and font cache live in Private, so they can be set while no painter exists; BeginDrawing
 * applies mapping and clip when it opens one. Between calls the painter's transform is the mapping
 * followed by the base, so code that switches to the base must switch back.
 */
#include "platform/canvas.h"

#include "platform/graphic.h"
#include "platform/imagescaling.h"
#include "platform/rounding.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vantrel {

namespace {

// The cosmetic dash patterns of the operating system's pens (pixels on, off, on, ...).
const std::vector<int>& DashPattern(TPenStyle style)
{
    // Static storage, because references are returned. Styles without a dash pattern share the
    // empty one, psClear included, so callers test for psClear themselves before they draw.
    static const std::vector<int> none;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    static const std::vector<int> alternate{1, 1};
    switch (style) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    case psAlternate: return alternate;
    default: return none;
    }
}

// Entries at even indexes are drawn, those at odd indexes are gaps. For {18, 6} and position 20
// the period is 24; 20 is past the first entry, which leaves 2, and 2 lies within the second, so
// the pixel is off. The position must not be negative: a negative remainder would fall into the
// first entry and count as drawn.
bool PatternOn(const std::vector<int>& pattern, int position)
{
    if (pattern.empty())
        return true;
    int period = 0;
    for (int v : pattern)
        period += v;
    int p = position % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (p < pattern[i])
            return i % 2 == 0;
        p -= pattern[i];
    }
    return true;
}

// Modes without a raster operation give no value, and the painter then keeps its normal
// composition. Among them, pmBlack and pmWhite are handled by PenColor, and pmNop is sorted out by
// the callers before they draw a line or outline.
std::optional<QPainter::CompositionMode> RasterOp(TPenMode mode)
{
    switch (mode) {
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    default: return std::nullopt;
    }
}

Qt::BrushStyle HatchStyle(TBrushStyle style)
{
    // Both name the "\" hatch forward and the "/" hatch backward.
    switch (style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsClear: return Qt::NoBrush;
    // A style without a case of its own fills solid instead of leaving the area open.
    default: return Qt::SolidPattern;
    }
}

// Right and bottom are exclusive, so the width is simply r - l. Swapped edges are put in order
// first: l = 10, r = 4 gives x = 4 and width 6. Equal edges give an empty rectangle.
QRect ToQRectNormalized(int l, int t, int r, int b)
{
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    return QRect(l, t, r - l, b - t);
}

/// Collects pixels into horizontal or vertical runs so that a line costs a few fills.
class SpanCollector {
public:
    // A run grows only along one axis, so its other side must still be one pixel; a lone pixel may
    // grow either way. After (3,5), (4,5), (5,5) the run is 3 by 1, and (5,6) then closes it and
    // starts a new one. A pixel that touches neither end of the current run does the same.
    void Add(int x, int y)
    {
        if (m_has) {
            if (m_cur.height() == 1 && y == m_cur.y() && x == m_cur.x() + m_cur.width()) {
                m_cur.setWidth(m_cur.width() + 1);
                return;
            }
            if (m_cur.height() == 1 && y == m_cur.y() && x == m_cur.x() - 1) {
                // setLeft moves the left edge and keeps the right one, so the run becomes one
                // pixel wider; setTop below does the same for the height.
                m_cur.setLeft(x);
                return;
            }
            if (m_cur.width() == 1 && x == m_cur.x() && y == m_cur.y() + m_cur.height()) {
                m_cur.setHeight(m_cur.height() + 1);
                return;
            }
            if (m_cur.width() == 1 && x == m_cur.x() && y == m_cur.y() - 1) {
                m_cur.setTop(y);
                return;
            }
            m_spans.push_back(m_cur);
        }
        m_cur = QRect(x, y, 1, 1);
        m_has = true;
    }
    // The last run is still open in m_cur and joins the list here, so reading the spans in another
    // way would lose it. The list is moved out and the collector is finished with.
    std::vector<QRect> Take()
    {
        if (m_has)
            m_spans.push_back(m_cur);
        m_has = false;
        return std::move(m_spans);
    }

private:
    std::vector<QRect> m_spans;
    QRect m_cur;
    bool m_has = false;
};

// The rounded value is clamped as a 64-bit number before the cast, so a coordinate beyond the int
// range ends at the nearest limit and keeps its side of the target.
int SaturatedCoordinate(double value)
{
    return static_cast<int>(std::clamp<std::int64_t>(Round(value), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Never below 1, because the callers take remainders by it; an empty (solid) pattern gives 1.
int PatternPeriod(const std::vector<int>& pattern)
{
    int period = 0;
    for (int v : pattern)
        period += v;
    return std::max(period, 1);
}

/// The pixels a thin line may set: the clip, or the whole target; unbounded where the target
/// has no size of its own (a recording).
struct TPixelBounds {
    // While this is false the four edges mean nothing. Otherwise Left and Top belong to the area,
    // Right and Bottom do not, so Right == Left holds no pixel.
    bool Bounded = false;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Contains(int x, int y) const { return !Bounded || (x >= Left && x < Right && y >= Top && y < Bottom); }
    /// False when the segment's box lies wholly outside.
    bool MayMeet(TPoint a, TPoint b) const
    {
        // A quick test of the boxes only. With bounds 0 to 10 on both axes, the segment (-5,8) to
        // (8,21) passes although it misses the corner, so a diagonal still needs Contains for each
        // pixel.
        return !Bounded
               || (std::max(a.X, b.X) >= Left && std::min(a.X, b.X) < Right && std::max(a.Y, b.Y) >= Top
                   && std::min(a.Y, b.Y) < Bottom);
    }
};

/// A horizontal or vertical segment from a (drawn) to b (left out), only its pixels inside the
/// bounds; pixel k of the segment takes dash position dash + k.
void StraightRun(SpanCollector& spans, const std::vector<int>& pattern, int dash, int period, TPoint a, TPoint b,
                 std::int64_t steps, const TPixelBounds& bounds)
{
    // The caller guarantees that the points share X or Y. If they are equal, steps is 0, last
    // becomes -1 and nothing is drawn.
    const bool horizontal = a.Y == b.Y;
    const std::int64_t from = horizontal ? a.X : a.Y;
    const int sign = (horizontal ? a.X < b.X : a.Y < b.Y) ? 1 : -1;
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (bounds.Bounded) {
        const std::int64_t low = horizontal ? bounds.Left : bounds.Top;
        const std::int64_t high = (horizontal ? bounds.Right : bounds.Bottom) - 1;
        // Pixel k lies at from + sign * k.
        if (sign > 0) {
            // Going right from -1000 with Left = 0 and Right = 100, k runs from 1000 to at most
            // 1099. The dash position still counts from a, so the visible dashes stay where the
            // uncut line would have them.
            first = std::max(first, low - from);
            last = std::min(last, high - from);
        } else {
            // Going left from 120 with the same bounds, high is 99 and k starts at 21, which is
            // pixel 99; it stops at 120 at the latest, which is pixel 0.
            first = std::max(first, from - high);
            last = std::min(last, from - low);
        }
    }
    for (std::int64_t k = first; k <= last; ++k) {
        // The sum is 64 bits wide and is reduced by the period before it is narrowed. It cannot be
        // negative, since k starts at 0 or later.
        if (!PatternOn(pattern, static_cast<int>((dash + k) % period)))
            continue;
        const int c = static_cast<int>(from + sign * k);
        if (horizontal)
            spans.Add(c, a.Y);
        else
            spans.Add(a.X, c);
    }
}

/// The part of segment a-b inside the rectangle (Liang-Barsky); false when none is.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r)
{
    // The segment is a + t * (dx, dy) with t from 0 to 1, and it is inside an edge while t * p <=
    // q. From (-10,5) to (10,5) in a rectangle with x from 0 to 8, the left edge raises t0 to 0.5
    // and the right edge lowers t1 to 0.9, which leaves (0,5) to (8,5).
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is either wholly outside it or not limited by it, and
        // a division would be by zero.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // The segment would enter after it has left, so it passes the rectangle by.
        if (t0 > t1)
            return false;
    }
    // The old start is kept because a is overwritten before b is computed from it.
    const QPointF from = a;
    a = QPointF(from.x() + t0 * dx, from.y() + t0 * dy);
    b = QPointF(from.x() + t1 * dx, from.y() + t1 * dy);
    return true;
}

/// The pieces of a polyline inside the rectangle; segments that stay joined stay one piece.
std::vector<QPolygon> ClippedRuns(const std::vector<TPoint>& points, const QRectF& keep)
{
    // A line that leaves the rectangle and comes back yields two pieces, so no false connection is
    // drawn between the exit and the next entry.
    std::vector<QPolygon> runs;
    bool joined = false;
    for (size_t i = 1; i < points.size(); ++i) {
        QPointF a(points[i - 1].X, points[i - 1].Y);
        QPointF b(points[i].X, points[i].Y);
        const QPointF end = b;
        if (!ClipSegment(a, b, keep)) {
            joined = false;
            continue;
        }
        const QPoint start(SaturatedCoordinate(a.x()), SaturatedCoordinate(a.y()));
        // joined is tested first: it is true only after a piece was added, so back() is never
        // called on an empty list.
        if (!joined || runs.back().back() != start)
            runs.emplace_back(QPolygon() << start);
        runs.back() << QPoint(SaturatedCoordinate(b.x()), SaturatedCoordinate(b.y()));
        // The next segment may continue this piece only if this one reached its own vertex; an end
        // that was cut off closes the piece.
        joined = b == end;
    }
    return runs;
}

} // namespace

// painter is null while nothing is open, points to ownPainter when the canvas opened it, or to the
// caller's painter when external is true. The remaining settings stay valid without a painter.
struct TCanvas::Private {
    QPaintDevice* device = nullptr;
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    bool external = false;
    QTransform base; // device transform of an external painter at attach time

    TMapMode mapMode = mmText;
    // The extents count only as a ratio of viewport to window, and only in mmAnisotropic.
    TSize windowExt{1, 1};
    TSize viewportExt{1, 1};
    TPoint windowOrg;
    TPoint viewportOrg;

    // clip is meant only while this is true. It is held in device pixels with ordered edges, so
    // later changes of the mapping do not move it.
    bool hasClip = false;
    TRect clip;
    // Each entry is hasClip and clip as they were before a push; the flag tells "no clip" apart
    // from an empty one.
    std::vector<std::pair<bool, TRect>> clipStack;

    // qfont and metrics belong together and are rebuilt in CurrentQFont; metrics is null until its
    // first call.
    bool fontValid = false;
    TFont cachedFont;
    bool cachedAntialias = false;
    QFont qfont;
    std::unique_ptr<QFontMetrics> metrics;

    // Carried from segment to segment, so that dashes run on around corners; it is kept below the
    // pattern's period.
    int dashPosition = 0;

    // Device pixels per logical unit: a viewport of 300 over a window of 100 gives 3. A zero
    // window extent gives 1 instead of a division by zero. The result may be negative (a flipped
    // axis) or 0 (an empty viewport), and code that uses it has to allow for both.
    double ScaleX() const
    {
        if (mapMode != mmAnisotropic || windowExt.cx == 0)
            return 1.0;
        return static_cast<double>(viewportExt.cx) / windowExt.cx;
    }
    double ScaleY() const
    {
        if (mapMode != mmAnisotropic || windowExt.cy == 0)
            return 1.0;
        return static_cast<double>(viewportExt.cy) / windowExt.cy;
    }
    // The same formula as LPtoDP, multiplied out, so the two must change together. With window
    // origin 10, viewport origin 5 and scale 2, logical 12 gives 24 + (5 - 20) = 9, just as (12 -
    // 10) * 2 + 5 does.
    QTransform Mapping() const
    {
        const double sx = ScaleX();
        const double sy = ScaleY();
        return QTransform(sx, 0, 0, sy, viewportOrg.X - windowOrg.X * sx, viewportOrg.Y - windowOrg.Y * sy);
    }
    // QTransform applies the left factor first: logical units to device pixels, then whatever a
    // borrowed painter had set.
    QTransform World() const { return Mapping() * base; }

    void ApplyWorld()
    {
        // Without a painter there is nothing to do: the new values are stored, and BeginDrawing
        // applies them.
        if (painter)
            painter->setWorldTransform(World());
    }
    void ApplyClip()
    {
        if (!painter)
            return;
        if (hasClip) {
            // setClipRect reads its rectangle in the current transform, while clip is in device
            // pixels. Under the mapping it would be scaled and shifted a second time.
            painter->setWorldTransform(base);
            painter->setClipRect(clip.ToQRect(), Qt::ReplaceClip);
            painter->setWorldTransform(World());
        } else {
            painter->setClipping(false);
        }
    }
    // The device type is checked before the cast, so a widget, pixmap or picture gives null. It
    // also works while no painter is open.
    QImage* RasterImage() const
    {
        QPaintDevice* dev = painter ? painter->device() : device;
        if (dev && dev->devType() == QInternal::Image)
            return static_cast<QImage*>(dev);
        return nullptr;
    }
    TPixelBounds PixelBounds() const
    {
        TPixelBounds bounds;
        QRect r;
        // A clip counts as the bounds even when the target has no size of its own.
        if (hasClip) {
            r = clip.ToQRect();
        } else {
            QPaintDevice* dev = painter ? painter->device() : device;
            if (!dev || dev->devType() == QInternal::Picture || dev->width() <= 0 || dev->height() <= 0)
                return bounds;
            // The fills that use these bounds run under the base transform, so the device's size
            // is taken back through it: with a base scale of 2, a device 200 pixels wide spans 100
            // units.
            r = base.inverted().mapRect(QRect(0, 0, dev->width(), dev->height()));
        }
        bounds.Bounded = true;
        bounds.Left = r.left();
        bounds.Top = r.top();
        // A negative width becomes 0, which makes the bounds empty rather than reversed.
        bounds.Right = r.left() + std::max(0, r.width());
        bounds.Bottom = r.top() + std::max(0, r.height());
        return bounds;
    }
    bool IsRaster() const
    {
        // An open painter is judged by its engine, which may be the raster engine on devices other
        // than a QImage. Without one only a QImage counts, so the answer can change once drawing
        // begins.
        if (painter && painter->paintEngine())
            return painter->paintEngine()->type() == QPaintEngine::Raster;
        return RasterImage() != nullptr;
    }
};

// ---------------------------------------------------------------------------------------------
// Life

TCanvas::TCanvas()
    : d(std::make_unique<Private>())
{
}

TCanvas::TCanvas(QPaintDevice* device)
    : d(std::make_unique<Private>())
{
    d->device = device;
}

TCanvas::TCanvas(QPainter* painter)
    : d(std::make_unique<Private>())
{
    // A null or inactive painter leaves the canvas without a target, and BeginDrawing then returns
    // false.
    if (painter && painter->isActive()) {
        d->painter = painter;
        d->device = painter->device();
        d->external = true;
        // Paired with restore() in the destructor. It must come before the first change, so that
        // the transform, clip and hints set through this canvas are undone for the caller.
        painter->save();
        d->base = painter->worldTransform();
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
}

// A borrowed painter is put back to its saved state but not ended; it must still be alive at this
// point. A painter opened here is ended.
TCanvas::~TCanvas()
{
    if (d->external && d->painter)
        d->painter->restore();
    else
        ReleaseHandle();
}

// Drawing methods call this before they touch d->painter, which is set whenever true comes back.
// With a painter already open it returns at once.
bool TCanvas::BeginDrawing()
{
    if (d->painter)
        return true;
    if (!d->device)
        return false;
    // A recording (picture) has no size until something is drawn; pixel targets need one.
    if (d->device->devType() != QInternal::Picture && (d->device->width() <= 0 || d->device->height() <= 0))
        return false;
    d->ownPainter = std::make_unique<QPainter>();
    // begin() fails, for example, while another painter is active on the device. The object is
    // then dropped, so that a later call tries again.
    if (!d->ownPainter->begin(d->device)) {
        d->ownPainter.reset();
        return false;
    }
    d->painter = d->ownPainter.get();
    d->painter->setRenderHint(QPainter::Antialiasing, false);
    // Mapping and clip may have been set while there was no painter, so both are handed over now.
    d->ApplyWorld();
    d->ApplyClip();
    return true;
}

QPainter* TCanvas::Handle()
{
    return BeginDrawing() ? d->painter : nullptr;
}

// Ends the painter so that others may paint on the device. Mapping and clip stay in Private, and
// the next drawing call opens a new painter with them. A borrowed painter is left alone.
void TCanvas::ReleaseHandle()
{
    if (d->external || !d->ownPainter)
        return;
    d->ownPainter->end();
    d->ownPainter.reset();
    // painter pointed into ownPainter; left set, it would dangle, and BeginDrawing would take it
    // for an open one.
    d->painter = nullptr;
}

QPaintDevice* TCanvas::Device() const
{
    return d->device;
}

bool TCanvas::IsRasterTarget() const
{
    return d->IsRaster();
}

TSize TCanvas::DeviceSize() const
{
    if (!d->device)
        return TSize{0, 0};
    return TSize{d->device->width(), d->device->height()};
}

// The handler runs inside the drawing call, while the painter is still open.
void TCanvas::Changed()
{
    if (OnChange)
        OnChange();
}

// ---------------------------------------------------------------------------------------------
// Lines and shapes

namespace {

// Sets the pen mode's raster operation for the life of this object. On a target that is not raster
// the mode is ignored and the pen paints normally. The destructor goes back to SourceOver, not to
// a mode remembered from before.
struct PenSetup {
    QPainter* painter;
    bool changedComposition = false;
    PenSetup(QPainter* p, TPenMode mode, bool raster)
        : painter(p)
    {
        if (auto op = RasterOp(mode); op && raster) {
            painter->setCompositionMode(*op);
            changedComposition = true;
        }
    }
    ~PenSetup()
    {
        if (changedComposition)
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
};

QColor PenColor(const TPen& pen)
{
    if (pen.Mode() == pmBlack)
        return QColor(0, 0, 0);
    if (pen.Mode() == pmWhite)
        return QColor(255, 255, 255);
    return ToQColor(pen.Color());
}

} // namespace

// Needs an open painter and at least one point, since n - 1 would wrap for an empty open line.
// Pixels are collected as runs first and filled afterwards. Each segment leaves out its end, so a
// shared corner is taken once, which matters with exclusive-or, and an open line lacks its last
// point.
void TCanvas::ThinPolyline(const std::vector<TPoint>& points, bool closed, bool restartPattern)
{
    if (restartPattern)
        d->dashPosition = 0;
    const std::vector<int>& pattern = DashPattern(FPen.Style());
    const int period = PatternPeriod(pattern);
    SpanCollector spans;
    // Only pixels that can show are stepped: a segment is cut to the clip first, so a line that
    // runs far beyond the target costs what its visible part costs.
    const TPixelBounds bounds = d->PixelBounds();
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const TPoint a = LPtoDP(points[i]);
        // The remainder leads the last segment of a closed line back to the first point.
        const TPoint b = LPtoDP(points[(i + 1) % n]);
        // In 64 bits, because converted points may sit at the int limits and their difference
        // would overflow.
        const std::int64_t dx = std::abs(static_cast<std::int64_t>(b.X) - a.X);
        const std::int64_t dy = std::abs(static_cast<std::int64_t>(b.Y) - a.Y);
        // Every pixel of the segment but its end point: the next segment (or nobody) draws it.
        const std::int64_t steps = std::max(dx, dy);
        const int dash = d->dashPosition;
        // Moved on before the segment can be skipped: one outside the bounds still uses up its
        // share of the pattern, so the dashes after it do not shift.
        d->dashPosition = static_cast<int>((dash + steps) % period);
        if (!bounds.MayMeet(a, b))
            continue;
        if (a.Y == b.Y || a.X == b.X) {
            StraightRun(spans, pattern, dash, period, a, b, steps, bounds);
            continue;
        }
        int x = a.X;
        int y = a.Y;
        const int sx = a.X < b.X ? 1 : -1;
        const int sy = a.Y < b.Y ? 1 : -1;
        // Bresenham's steps with one error term for both axes. From (0,0) to (4,2), dx is 4, ndy
        // is -2 and err starts at 2; the pixels are (0,0), (1,1), (2,1) and (3,2), and the loop
        // stops having reached (4,2) without adding it.
        const std::int64_t ndy = -dy;
        std::int64_t err = dx + ndy;
        for (std::int64_t k = 0; k < steps; ++k) {
            if (bounds.Contains(x, y) && PatternOn(pattern, static_cast<int>((dash + k) % period)))
                spans.Add(x, y);
            const std::int64_t e2 = 2 * err;
            if (e2 >= ndy) {
                err += ndy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    const std::vector<QRect> rects = spans.Take();
    if (rects.empty())
        return;
    QPainter* p = d->painter;
    PenSetup setup(p, FPen.Mode(), d->IsRaster());
    // The runs are already device pixels; under the full mapping they would be scaled again.
    p->setWorldTransform(d->base);
    const QColor color = PenColor(FPen);
    for (const QRect& r : rects)
        p->fillRect(r, color);
    p->setWorldTransform(d->World());
}

namespace {

// Width 0 is one device pixel at any scale. Width 1 counts as thin up to a scale of 1.5 either
// way; at a scale of 2 it is drawn as geometry, two pixels wide. The absolute values are for
// flipped axes.
bool IsThin(const TPen& pen, double scaleX, double scaleY)
{
    if (pen.Width() == 0)
        return true;
    return pen.Width() == 1 && std::abs(scaleX) <= 1.5 && std::abs(scaleY) <= 1.5;
}

// A dash pattern as Qt's dash lengths.
QList<qreal> QtDashes(const std::vector<int>& pattern)
{
    // Qt measures dashes in pen widths. The numbers can be used unchanged because patterned pens
    // here are one unit or one pixel wide.
    return QList<qreal>(pattern.begin(), pattern.end());
}

QPen GeometricPen(const TPen& pen)
{
    QPen q(PenColor(pen));
    q.setWidth(std::max(1, pen.Width()));
    // Not cosmetic, so the width grows and shrinks with the mapping.
    q.setCosmetic(false);
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
    // The operating system draws styled pens wider than one unit solid.
    const std::vector<int>& pattern = DashPattern(pen.Style());
    if (pen.Width() <= 1 && !pattern.empty()) {
        q.setDashPattern(QtDashes(pattern));
        // A round cap would lengthen each dash by half a pen width at both ends and narrow the
        // 3-unit gaps of psDot to 2.
        q.setCapStyle(Qt::FlatCap);
    }
    return q;
}

// For curves, which the painter draws itself even when the pen is thin. Width 0 and cosmetic keep
// such a pen one device pixel wide at any scale.
QPen ShapePen(const TPen& pen, bool thin)
{
    if (pen.Style() == psClear || pen.Mode() == pmNop)
        return QPen(Qt::NoPen);
    if (!thin)
        return GeometricPen(pen);
    QPen q(PenColor(pen));
    q.setWidth(0);
    q.setCosmetic(true);
    const std::vector<int>& pattern = DashPattern(pen.Style());
    if (!pattern.empty())
        q.setDashPattern(QtDashes(pattern));
    return q;
}

QBrush ToQBrush(const TBrush& brush)
{
    // A bitmap takes precedence over style and colour.
    if (!brush.Bitmap().isNull())
        return QBrush(brush.Bitmap());
    if (brush.Style() == bsClear)
        return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(brush.Color()), HatchStyle(brush.Style()));
}

} // namespace

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = FPenPos;
    // The position moves before the checks, so a clear pen or a missing target still leaves the
    // next LineTo starting from the right place.
    FPenPos = TPoint(x, y);
    if (FPen.Style() == psClear || FPen.Mode() == pmNop || !BeginDrawing())
        return;
    if (IsThin(FPen, d->ScaleX(), d->ScaleY())) {
        // The dash pattern starts afresh for each LineTo, and the pixel at (x, y) itself is not
        // set.
        ThinPolyline({from, FPenPos}, false, true);
    } else {
        PenSetup setup(d->painter, FPen.Mode(), d->IsRaster());
        d->painter->setPen(GeometricPen(FPen));
        d->painter->drawLine(QPoint(from.X, from.Y), QPoint(x, y));
    }
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points)
{
    if (points.empty())
        return;
    // A single point only moves the pen position; an empty list leaves it unchanged.
    FPenPos = points.back();
    if (points.size() < 2 || FPen.Style() == psClear || FPen.Mode() == pmNop || !BeginDrawing())
        return;
    if (IsThin(FPen, d->ScaleX(), d->ScaleY())) {
        ThinPolyline(points, false, true);
    } else {
        PenSetup setup(d->painter, FPen.Mode(), d->IsRaster());
        d->painter->setPen(GeometricPen(FPen));
        d->painter->setBrush(Qt::NoBrush);
        // Cut to the clip (widened by the pen) first: the rasteriser is not given lines that run
        // far beyond the target.
        const TPixelBounds bounds = d->PixelBounds();
        QRectF keep;
        if (bounds.Bounded) {
            // A geometric pen draws in logical units, so the device bounds are converted before
            // they are compared with the points.
            const TRect logical = DPtoLP(TRect(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom));
            // Wider than the pen's reach beyond its centre line, so the cap at a cut end falls
            // outside the visible area.
            const double margin = FPen.Width() + 8.0;
            keep = QRectF(logical.Left - margin, logical.Top - margin, logical.Width() + 2 * margin,
                          logical.Height() + 2 * margin);
        }
        // If all the points are inside, the line is drawn in one piece with its joins. Without
        // bounds keep is unset and is not looked at.
        const bool inside = !bounds.Bounded || std::all_of(points.begin(), points.end(), [&keep](const TPoint& p) {
            return keep.contains(QPointF(p.X, p.Y));
        });
        if (inside) {
            QPolygon poly;
            for (const TPoint& p : points)
                poly << QPoint(p.X, p.Y);
            d->painter->drawPolyline(poly);
        } else {
            for (const QPolygon& run : ClippedRuns(points, keep))
                d->painter->drawPolyline(run);
        }
    }
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& points)
{
    if (points.size() < 2 || !BeginDrawing())
        return;
    QPolygon poly;
    for (const TPoint& p : points)
        poly << QPoint(p.X, p.Y);
    const bool thin = IsThin(FPen, d->ScaleX(), d->ScaleY());
    const bool hasPen = FPen.Style() != psClear && FPen.Mode() != pmNop;
    {
        // The mode covers the fill as well as a wide outline. The block ends it before
        // ThinPolyline sets up its own.
        PenSetup setup(d->painter, FPen.Mode(), d->IsRaster());
        if (!FBrush.IsClear()) {
            d->painter->setPen(Qt::NoPen);
            d->painter->setBrush(ToQBrush(FBrush));
            // With the odd-even rule, regions that the outline encloses twice stay open.
            d->painter->drawPolygon(poly, Qt::OddEvenFill);
        }
        if (hasPen && !thin) {
            d->painter->setPen(GeometricPen(FPen));
            d->painter->setBrush(Qt::NoBrush);
            d->painter->drawPolygon(poly, Qt::OddEvenFill);
        }
    }
    if (hasPen && thin)
        ThinPolyline(points, true, true);
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!BeginDrawing())
        return;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right == left || bottom == top)
        return;
    const bool hasPen = FPen.Style() != psClear && FPen.Mode() != pmNop;
    const bool thin = IsThin(FPen, d->ScaleX(), d->ScaleY());
    QPainter* p = d->painter;
    {
        PenSetup setup(p, FPen.Mode(), d->IsRaster());
        // Right and bottom are exclusive. For (0,0,10,10) with a pen, the outline is on pixels 0
        // and 9 and the fill covers 1 to 8; without a pen it covers 0 to 8.
        if (!FBrush.IsClear()) {
            // Without a pen the operating system leaves the last column and row unfilled.
            const QRect inside = hasPen ? QRect(left + 1, top + 1, right - left - 2, bottom - top - 2)
                                        : QRect(left, top, right - left - 1, bottom - top - 1);
            // A rectangle two pixels wide is all outline and has no inside to fill.
            if (inside.width() > 0 && inside.height() > 0)
                p->fillRect(inside, ToQBrush(FBrush));
        }
        if (hasPen && !thin) {
            p->setPen(GeometricPen(FPen));
            p->setBrush(Qt::NoBrush);
            // An outline drawn on a QRect of width w reaches column left + w, so one is taken off
            // to put it on right - 1.
            p->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        }
    }
    // A closed line around the four corner pixels: each side leaves its end to the next one, so
    // the corners are not set twice.
    if (hasPen && thin)
        ThinPolyline({TPoint(left, top), TPoint(right - 1, top), TPoint(right - 1, bottom - 1), TPoint(left, bottom - 1)},
                     true, true);
    Changed();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int x3, int y3)
{
    if (!BeginDrawing())
        return;
    const QRect r = ToQRectNormalized(left, top, right - 1, bottom - 1);
    QPainter* p = d->painter;
    PenSetup setup(p, FPen.Mode(), d->IsRaster());
    p->setPen(ShapePen(FPen, IsThin(FPen, d->ScaleX(), d->ScaleY())));
    p->setBrush(ToQBrush(FBrush));
    // x3 and y3 are the full width and height of the corner ellipse, and Qt wants radii: 10
    // becomes 5.0.
    p->drawRoundedRect(r, x3 / 2.0, y3 / 2.0, Qt::AbsoluteSize);
    Changed();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (!BeginDrawing())
        return;
    // One less at the right and bottom, because the outline falls on the far edge: (0,0,10,10)
    // becomes a 9 by 9 QRect whose outline spans pixels 0 to 9.
    const QRect r = ToQRectNormalized(left, top, right - 1, bottom - 1);
    QPainter* p = d->painter;
    PenSetup setup(p, FPen.Mode(), d->IsRaster());
    p->setPen(ShapePen(FPen, IsThin(FPen, d->ScaleX(), d->ScaleY())));
    p->setBrush(ToQBrush(FBrush));
    p->drawEllipse(r);
    Changed();
}

void TCanvas::FillRect(const TRect& r)
{
    if (r.IsEmpty() || FBrush.IsClear() || !BeginDrawing())
        return;
    d->painter->fillRect(r.ToQRect(), ToQBrush(FBrush));
    Changed();
}

void TCanvas::FrameRect(const TRect& r)
{
    if (r.IsEmpty() || FBrush.IsClear() || !BeginDrawing())
        return;
    const QBrush brush = ToQBrush(FBrush);
    QPainter* p = d->painter;
    // The strips are one logical unit thick, inside the rectangle, and painted with the brush; the
    // pen plays no part.
    p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), brush);
    p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), brush);
    p->fillRect(QRect(r.Left, r.Top, 1, r.Height()), brush);
    p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), brush);
    Changed();
}

// Exclusive-or with white inverts the pixels, so drawing the same rectangle again removes it. This
// needs raster operations, and other targets are left untouched.
void TCanvas::DrawFocusRect(const TRect& r)
{
    if (r.IsEmpty() || !BeginDrawing() || !d->IsRaster())
        return;
    const TRect dr = LPtoDP(r);
    SpanCollector spans;
    auto plot = [&](int x, int y) {
        // Every other pixel, chosen by its device coordinates, so that a second call meets exactly
        // the same ones.
        if ((x + y) % 2 == 0)
            spans.Add(x, y);
    };
    for (int x = dr.Left; x < dr.Right; ++x) {
        plot(x, dr.Top);
        // A rectangle one pixel high has the same row at top and bottom; plotting it twice would
        // cancel itself. The loop for the sides leaves out the corners and checks the width for
        // the same reason.
        if (dr.Bottom - 1 != dr.Top)
            plot(x, dr.Bottom - 1);
    }
    for (int y = dr.Top + 1; y < dr.Bottom - 1; ++y) {
        plot(dr.Left, y);
        if (dr.Right - 1 != dr.Left)
            plot(dr.Right - 1, y);
    }
    QPainter* p = d->painter;
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setWorldTransform(d->base);
    for (const QRect& s : spans.Take())
        p->fillRect(s, QColor(255, 255, 255));
    p->setWorldTransform(d->World());
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Changed();
}

// Reads straight from the image, without opening a painter or looking at the clip. CLR_INVALID
// means that the target is not a QImage or that the point lies outside it.
TColor TCanvas::Pixel(int x, int y)
{
    QImage* image = d->RasterImage();
    if (!image)
        return CLR_INVALID;
    const TPoint p = LPtoDP(TPoint(x, y));
    if (!image->rect().contains(p.X, p.Y))
        return CLR_INVALID;
    const QRgb rgb = image->pixel(p.X, p.Y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (!BeginDrawing())
        return;
    const TPoint p = LPtoDP(TPoint(x, y));
    // One device pixel whatever the mapping; under the world transform a scale of 3 would fill a 3
    // by 3 block.
    d->painter->setWorldTransform(d->base);
    d->painter->fillRect(QRect(p.X, p.Y, 1, 1), ToQColor(color));
    d->painter->setWorldTransform(d->World());
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Text

QFont TCanvas::CurrentQFont()
{
    // The font is compared by content on each call, so changes made directly to FFont are noticed
    // without a notification.
    if (!d->fontValid || !d->cachedFont.SameAs(FFont) || d->cachedAntialias != FTextAntialiasing) {
        d->cachedFont.Assign(FFont);
        d->cachedAntialias = FTextAntialiasing;
        QFont q = FFont.ToQFont();
        // No shaping: no ligatures and no kerning, so that a line is the sum of its characters.
        q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping
                                                | (FTextAntialiasing ? QFont::PreferAntialias : QFont::NoAntialias)));
        // Text is laid out in logical units with the screen's metrics whatever the mapping: a
        // page measures and places its glyphs as the screen does at its own scale, so that a
        // text that fits its cell on screen fits it on paper, where the glyphs are only drawn
        // larger or smaller.
        q.setHintingPreference(QFont::PreferFullHinting);
        d->qfont = q;
        // Measured for the device where there is one. The text methods call CurrentQFont before
        // they use metrics, because this is where it is created.
        d->metrics = d->device ? std::make_unique<QFontMetrics>(q, d->device) : std::make_unique<QFontMetrics>(q);
        d->fontValid = true;
    }
    return d->qfont;
}

int TCanvas::TextWidth(const QString& text)
{
    CurrentQFont();
    return d->metrics->horizontalAdvance(text);
}

// The text makes no difference: any string, even an empty one, has the height of one line of the
// font.
int TCanvas::TextHeight(const QString&)
{
    CurrentQFont();
    return d->metrics->height();
}

int TCanvas::TextAscent()
{
    CurrentQFont();
    return d->metrics->ascent();
}

TSize TCanvas::TextExtent(const QString& text)
{
    return TSize{TextWidth(text), TextHeight(text)};
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    if (text.isEmpty() || !BeginDrawing())
        return;
    const QFont font = CurrentQFont();
    const int width = d->metrics->horizontalAdvance(text);
    const int height = d->metrics->height();
    const int ascent = d->metrics->ascent();
    QPainter* p = d->painter;
    int ox = x;
    int oy = y;
    // Orientation is in tenths of a degree, and Qt's positive angles turn clockwise on the screen,
    // hence the minus: 900 becomes -90. The point (x, y) becomes the origin, the text is turned
    // about it, and then the mapping applies, so the drawing below starts at 0, 0.
    if (FFont.Orientation() != 0) {
        // Escapement turns counter-clockwise around the reference point.
        p->setWorldTransform(QTransform().translate(x, y).rotate(-FFont.Orientation() / 10.0) * d->World());
        ox = 0;
        oy = 0;
    }
    // Covers the text's advance width and line height. For turned text the transform is already
    // set, so the background turns with it.
    if (FBrush.Style() == bsSolid)
        p->fillRect(QRect(ox, oy, width, height), ToQColor(FBrush.Color()));
    p->setRenderHint(QPainter::TextAntialiasing, FTextAntialiasing);
    p->setFont(font);
    p->setPen(QPen(ToQColor(FFont.Color())));
    // y is the top of the line, while drawText wants the baseline: y = 20 with an ascent of 12
    // draws at 32.
    p->drawText(QPoint(ox, oy + ascent), text);
    if (FFont.Orientation() != 0)
        p->setWorldTransform(d->World());
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text)
{
    if (!BeginDrawing())
        return;
    // The whole rectangle gets its background, even when the text is empty.
    if (FBrush.Style() == bsSolid)
        FillRect(r);
    PushClipRect(r);
    // The brush is clear during TextOut, because the background is already painted, and gets its
    // own style back afterwards. The clip is popped again, so the caller's clip is unchanged.
    const TBrushStyle style = FBrush.Style();
    FBrush.SetStyle(bsClear);
    TextOut(x, y, text);
    FBrush.SetStyle(style);
    PopClipRect();
}

// ---------------------------------------------------------------------------------------------
// Pictures

TScaledPart VisiblePart(const TRect& deviceDest, const TRect& visible, const TRect& sourceRect)
{
    // Source pixels per device pixel on each axis; the part of the source that covers the
    // visible pixels, one source pixel wider on each side for the filter.
    const double sx = static_cast<double>(sourceRect.Width()) / deviceDest.Width();
    // deviceDest must not be empty, since both ratios divide by its size.
    const double sy = static_cast<double>(sourceRect.Height()) / deviceDest.Height();
    // Clamped as doubles before the cast, so large values do not overflow, and the filter's extra
    // pixel never leaves sourceRect.
    const auto sourceEdge = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    // Example for one axis: a source of 0 to 400 on a destination of 0 to 100, with 20 to 30
    // visible. sx is 4, so the source part is 79 to 121, its target starts at 19.75 and is 10.5
    // wide, and it is averaged down to 11 pixels.
    TScaledPart part;
    part.Source = TRect(sourceEdge(std::floor(sourceRect.Left + (visible.Left - deviceDest.Left) * sx) - 1, sourceRect.Left, sourceRect.Right),
                        sourceEdge(std::floor(sourceRect.Top + (visible.Top - deviceDest.Top) * sy) - 1, sourceRect.Top, sourceRect.Bottom),
                        sourceEdge(std::ceil(sourceRect.Left + (visible.Right - deviceDest.Left) * sx) + 1, sourceRect.Left, sourceRect.Right),
                        sourceEdge(std::ceil(sourceRect.Top + (visible.Bottom - deviceDest.Top) * sy) + 1, sourceRect.Top, sourceRect.Bottom));
    // Where that part lands on the device, in device pixels (not rounded: it may start between
    // two pixels).
    part.Target = QRectF(deviceDest.Left + (part.Source.Left - sourceRect.Left) / sx,
                         deviceDest.Top + (part.Source.Top - sourceRect.Top) / sy, part.Source.Width() / sx,
                         part.Source.Height() / sy);
    // An axis that shrinks is averaged down to the pixels the part lands on, which lie within
    // the visible ones and the filter's margin; an axis that grows is left to the painter, which
    // fills only the pixels inside the clip.
    part.ScaledSize = QSize(sx > 1 ? std::max(1, static_cast<int>(std::ceil(part.Target.width()))) : part.Source.Width(),
                            sy > 1 ? std::max(1, static_cast<int>(std::ceil(part.Target.height()))) : part.Source.Height());
    return part;
}

namespace {

/// Draws the part of the picture that shows through visible: only that part is averaged down,
/// and the painter, which fills only the pixels in its clip, stretches it the rest of the way.
void DrawVisiblePart(QPainter& p, const TRect& deviceDest, const TRect& visible, const QImage& image,
                     const TRect& sourceRect)
{
    // The painter must be under the base transform here, because visible and the part's target are
    // in device pixels.
    const TScaledPart part = VisiblePart(deviceDest, visible, sourceRect);
    if (part.Source.IsEmpty())
        return;
    QImage piece = image.copy(part.Source.ToQRect());
    // On an axis that grows the size is that of the source, so only shrinking costs a scaling
    // pass.
    if (piece.size() != part.ScaledSize)
        piece = piece.scaled(part.ScaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.save();
    // Intersected, so the canvas's own clip stays in force; restore() takes this one away again,
    // together with the smoothing hint.
    p.setClipRect(visible.ToQRect(), Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(part.Target, piece);
    p.restore();
}

} // namespace

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    if (graphic.Empty())
        return;
    // The graphic's size is taken as logical units, so the mapping still stretches it.
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& graphic)
{
    if (graphic.Empty())
        return;
    graphic.Draw(*this, r);
}

void TCanvas::DrawImage(const TRect& dest, const QImage& image, const TRect& sourceRect)
{
    if (image.isNull() || dest.IsEmpty() || sourceRect.IsEmpty() || !BeginDrawing())
        return;
    QPainter* p = d->painter;
    const TRect deviceDest = LPtoDP(dest);
    // Judged in device pixels: ten source pixels drawn on ten logical units are stretched when the
    // scale is 2.
    const bool stretched = deviceDest.Width() != sourceRect.Width() || deviceDest.Height() != sourceRect.Height();
    if (stretched && FStretchBltMode == sbmHalftone && d->IsRaster() && !deviceDest.IsEmpty()) {
        // Halftone: average the source pixels that fall onto each target pixel. Only what can
        // show is scaled: a picture stretched far beyond the clip or the device would otherwise
        // cost its whole stretched size.
        const TSize size = DeviceSize();
        // The clip may be larger than the device, so the device's own area is intersected as well.
        const TRect visible = deviceDest.Intersected(DeviceClipRect()).Intersected(TRect(0, 0, size.cx, size.cy));
        if (visible.IsEmpty()) {
            // Nothing of it shows.
        } else if (visible == deviceDest) {
            const QImage scaled = image.copy(sourceRect.ToQRect())
                                      .scaled(deviceDest.Width(), deviceDest.Height(), Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation);
            // The scaled copy already has its size in device pixels and is placed on a whole
            // pixel, so the painter does not resample it.
            p->setWorldTransform(d->base);
            p->drawImage(deviceDest.ToQRect().topLeft(), scaled);
            p->setWorldTransform(d->World());
        } else {
            p->setWorldTransform(d->base);
            DrawVisiblePart(*p, deviceDest, visible, image, sourceRect);
            p->setWorldTransform(d->World());
        }
    } else {
        // Smoothing is used only for a halftone stretch, and the hint is switched off afterwards
        // so that it does not carry over to later drawing.
        p->setRenderHint(QPainter::SmoothPixmapTransform, stretched && FStretchBltMode == sbmHalftone);
        p->drawImage(QRectF(dest.ToQRect()), image, QRectF(sourceRect.ToQRect()));
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    // The source must be a QImage target; from anything else nothing is copied.
    QImage* image = source.d->RasterImage();
    if (!image)
        return;
    // The rectangle goes through the source's mapping, not this canvas's. Parts of it beyond the
    // image come out of copy() as zero pixels.
    const TRect deviceSource = source.LPtoDP(sourceRect);
    // A copy, so that copying within one image reads the pixels from before the copy.
    const QImage part = image->copy(deviceSource.ToQRect());
    DrawImage(dest, part, TRect(0, 0, part.width(), part.height()));
}

// ---------------------------------------------------------------------------------------------
// Clipping

void TCanvas::SelectClipRect(const TRect& deviceRect)
{
    // Replaces the current clip instead of narrowing it and leaves the stack alone. An empty
    // rectangle remains a clip; it does not mean "no clip".
    d->hasClip = true;
    const QRect n = ToQRectNormalized(deviceRect.Left, deviceRect.Top, deviceRect.Right, deviceRect.Bottom);
    d->clip = TRect::FromQRect(n);
    d->ApplyClip();
}

void TCanvas::RemoveClip()
{
    d->hasClip = false;
    d->clip = TRect();
    d->ApplyClip();
}

bool TCanvas::HasClip() const
{
    return d->hasClip;
}

TRect TCanvas::DeviceClipRect() const
{
    // Returned as it was set, so it may reach beyond the device.
    if (d->hasClip)
        return d->clip;
    const TSize size = DeviceSize();
    return TRect(0, 0, size.cx, size.cy);
}

TRect TCanvas::ClipRect() const
{
    return DPtoLP(DeviceClipRect());
}

void TCanvas::PushClipRect(const TRect& logicalRect)
{
    // Saved before SelectClipRect overwrites it. The new clip only narrows the old one: 0 to 100
    // with a push of 50 to 150 leaves 50 to 100.
    d->clipStack.emplace_back(d->hasClip, d->clip);
    const TRect device = LPtoDP(logicalRect);
    SelectClipRect(d->hasClip ? d->clip.Intersected(device) : device);
}

void TCanvas::PopClipRect()
{
    // A pop without a matching push changes nothing.
    if (d->clipStack.empty())
        return;
    // A copy, because pop_back destroys the entry before its values are used.
    const auto [had, rect] = d->clipStack.back();
    d->clipStack.pop_back();
    if (had)
        SelectClipRect(rect);
    else
        RemoveClip();
}

int TCanvas::ClipStackDepth() const
{
    return static_cast<int>(d->clipStack.size());
}

// ---------------------------------------------------------------------------------------------
// Mapping

TMapMode TCanvas::MapMode() const
{
    return d->mapMode;
}

void TCanvas::SetMapMode(TMapMode mode)
{
    // Extents and origins are kept across a change of mode. Outside mmAnisotropic the scale is 1,
    // but the origins still shift.
    d->mapMode = mode;
    d->ApplyWorld();
}

TSize TCanvas::WindowExt() const
{
    return d->windowExt;
}

void TCanvas::SetWindowExt(int cx, int cy)
{
    // Stored in any mode. A window of 1000 with a viewport of 200 gives a scale of 0.2.
    d->windowExt = TSize{cx, cy};
    d->ApplyWorld();
}

TSize TCanvas::ViewportExt() const
{
    return d->viewportExt;
}

void TCanvas::SetViewportExt(int cx, int cy)
{
    // A sign opposite to the window's flips the axis; 0 brings the scale to 0, which DPtoLP has to
    // treat specially.
    d->viewportExt = TSize{cx, cy};
    d->ApplyWorld();
}

TPoint TCanvas::WindowOrg() const
{
    return d->windowOrg;
}

void TCanvas::SetWindowOrg(int x, int y)
{
    // The logical point that lands on the viewport origin.
    d->windowOrg = TPoint(x, y);
    d->ApplyWorld();
}

TPoint TCanvas::ViewportOrg() const
{
    return d->viewportOrg;
}

void TCanvas::SetViewportOrg(int x, int y)
{
    d->viewportOrg = TPoint(x, y);
    d->ApplyWorld();
}

// Gives device pixels before the base transform. With window origin 100, viewport origin 10 and
// scale 0.5, logical 140 becomes 30.
TPoint TCanvas::LPtoDP(TPoint p) const
{
    const double sx = d->ScaleX();
    const double sy = d->ScaleY();
    // In doubles and saturated: a point far beyond the target stays far beyond it.
    return TPoint(SaturatedCoordinate((static_cast<double>(p.X) - d->windowOrg.X) * sx + d->viewportOrg.X),
                  SaturatedCoordinate((static_cast<double>(p.Y) - d->windowOrg.Y) * sy + d->viewportOrg.Y));
}

TPoint TCanvas::DPtoLP(TPoint p) const
{
    const double sx = d->ScaleX();
    const double sy = d->ScaleY();
    // With a scale of 0 on either axis there is no way back, so the window origin stands for all
    // points.
    if (sx == 0 || sy == 0)
        return d->windowOrg;
    // Undoes LPtoDP up to rounding: (30 - 10) / 0.5 + 100 gives 140 again, but below a scale of 1
    // several logical points share a pixel.
    return TPoint(SaturatedCoordinate((static_cast<double>(p.X) - d->viewportOrg.X) / sx + d->windowOrg.X),
                  SaturatedCoordinate((static_cast<double>(p.Y) - d->viewportOrg.Y) / sy + d->windowOrg.Y));
}

TRect TCanvas::LPtoDP(const TRect& r) const
{
    const TPoint a = LPtoDP(r.TopLeft());
    const TPoint b = LPtoDP(r.BottomRight());
    // A negative scale swaps the corners: with a vertical scale of -1, top 0 and bottom 10 become
    // 0 and -10 and are put in order as -10 and 0.
    return TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

TRect TCanvas::DPtoLP(const TRect& r) const
{
    const TPoint a = DPtoLP(r.TopLeft());
    const TPoint b = DPtoLP(r.BottomRight());
    // Ordered again for flipped axes, so the logical clip rectangle has its left edge first.
    return TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

// ---------------------------------------------------------------------------------------------

TCanvasStateSaver::TCanvasStateSaver(TCanvas& canvas)
    : FCanvas(canvas)
    , FPen(canvas.Pen())
    , FBrush(canvas.Brush())
    , FFont(canvas.Font())
{
}

// Puts back the pen, brush and font held since construction. Pen position, mapping and clip stay
// as they are, and the canvas must outlive this object.
TCanvasStateSaver::~TCanvasStateSaver()
{
    FCanvas.Pen().Assign(FPen);
    FCanvas.Brush().Assign(FBrush);
    FCanvas.Font().Assign(FFont);
}

} // namespace vantrel
