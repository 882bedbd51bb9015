#pragma once
// Geometry values with the host framework's conventions: a rectangle's right and bottom edges
// are exclusive, so Width() is Right - Left. Convert to Qt only through ToQRect().

#include "vantrel_export.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <algorithm>
#include <cstdint>
#include <ostream>

namespace vantrel {

struct TPoint {
    int X = 0;
    int Y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}

    constexpr bool operator==(const TPoint&) const = default;
    QPoint ToQPoint() const { return QPoint(X, Y); }
    static TPoint FromQPoint(const QPoint& p) { return TPoint(p.x(), p.y()); }
};

struct TSize {
    int cx = 0;
    int cy = 0;
    constexpr bool operator==(const TSize&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

    constexpr bool operator==(const TRect&) const = default;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TPoint TopLeft() const { return TPoint(Left, Top); }
    constexpr TPoint BottomRight() const { return TPoint(Right, Bottom); }

    /// True when the rectangle covers no pixel.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    /// The framework's point-in-rectangle rule: left and top inclusive, right and bottom exclusive.
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    constexpr bool Contains(int x, int y) const { return Contains(TPoint(x, y)); }

    constexpr TRect Offsetted(int dx, int dy) const { return TRect(Left + dx, Top + dy, Right + dx, Bottom + dy); }
    constexpr TRect Inflated(int dx, int dy) const { return TRect(Left - dx, Top - dy, Right + dx, Bottom + dy); }

    /// The common part of two rectangles, or an all-zero rectangle when they do not overlap.
    constexpr TRect Intersected(const TRect& o) const
    {
        TRect r(std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom));
        return r.IsEmpty() ? TRect() : r;
    }
    constexpr bool Intersects(const TRect& o) const { return !Intersected(o).IsEmpty(); }

    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect& r) { return TRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect(left, top, right, bottom); }
constexpr TRect Bounds(int left, int top, int width, int height) { return TRect(left, top, left + width, top + height); }
constexpr TPoint Point(int x, int y) { return TPoint(x, y); }

inline std::ostream& operator<<(std::ostream& os, const TPoint& p) { return os << "(" << p.X << "," << p.Y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const TRect& r)
{
    return os << "[" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

} // namespace vantrel
