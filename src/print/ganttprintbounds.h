#pragma once
// The ranges the page settings can take, as the preview window and the page setup dialog offer
// them. Setters and the profile reader hold every value within them, so that a profile from
// elsewhere or a host's setter can never hand the page layout a count, margin, scale or picture
// size that its arithmetic cannot carry.

#include <algorithm>
#include <cmath>

namespace vantrel {

struct TPrintBounds {
    /// Margins and band distances in millimetres; the largest paper is far smaller.
    static constexpr int MaxMarginMM = 9999;
    /// "Pages wide" and "pages high" of the scaling.
    static constexpr int MinPageCount = 1;
    static constexpr int MaxPageCount = 9999;
    /// The print scale as a factor: 0.25 % to 500 %.
    static constexpr double MinZoom = 0.0025;
    static constexpr double MaxZoom = 5;
    /// The preview zoom as a factor; the zoom cap of the window keeps it at 20 or below.
    static constexpr double MinPreviewZoom = 0.01;
    static constexpr double MaxPreviewZoom = 20;
    /// The chart's print border in pixels.
    static constexpr int MaxBorderWidth = 300;
    /// Overlay picture sizes, distances and reference papers in millimetres.
    static constexpr int MaxOverlayMM = 9999;
    /// Days the automatic printed range adds before the first bar and after the last.
    static constexpr int MaxRangeDays = 9999;

    static int Margin(int AValue) { return std::clamp(AValue, 0, MaxMarginMM); }
    static int PageCount(int AValue) { return std::clamp(AValue, MinPageCount, MaxPageCount); }
    static double Zoom(double AValue) { return std::isfinite(AValue) ? std::clamp(AValue, MinZoom, MaxZoom) : 1.0; }
    static double PreviewZoom(double AValue)
    {
        return std::isfinite(AValue) ? std::clamp(AValue, MinPreviewZoom, MaxPreviewZoom) : 1.0;
    }
    static int BorderWidth(int AValue) { return std::clamp(AValue, 0, MaxBorderWidth); }
    static int OverlaySize(int AValue) { return std::clamp(AValue, 0, MaxOverlayMM); }
    static int OverlayDistance(int AValue) { return std::clamp(AValue, -MaxOverlayMM, MaxOverlayMM); }
    static int RangeDays(int AValue) { return std::clamp(AValue, -MaxRangeDays, MaxRangeDays); }
};

} // namespace vantrel
