#include "print/ganttoverlaygeometry.h"

#include "platform/rounding.h"
#include "print/ganttprintbounds.h"
#include "print/ganttprintpreview.h"

#include <algorithm>

namespace vantrel {

namespace {

bool AutoScaled(const TOverlayImageEntity& e)
{
    const TAutoScaleOptions* o = e.AutoScaleOptions();
    return o && o->AutoScale() && TPrintBounds::OverlaySize(o->OriginalPage_WidthMM()) != 0
           && TPrintBounds::OverlaySize(o->OriginalPage_HeightMM()) != 0;
}

bool KeepsAspect(const TOverlayImageEntity& e)
{
    return !e.Stretched() && !e.Picture().Empty() && e.Picture().Width() != 0;
}

int ToInt(double v)
{
    return static_cast<int>(std::clamp<std::int64_t>(Round(v), -2000000000, 2000000000));
}

/// A rectangle edge on a page: far enough out for any picture that can show on it, near
/// enough that widths and heights stay within int.
int Edge(std::int64_t v)
{
    constexpr std::int64_t kReach = 1 << 29;
    return static_cast<int>(std::clamp<std::int64_t>(v, -kReach, kReach));
}

// A host's setters store any size; the geometry takes them within the windows' range.
int WidthOf(const TOverlayImageEntity& e) { return TPrintBounds::OverlaySize(e.WidthMM()); }
int HeightOf(const TOverlayImageEntity& e) { return TPrintBounds::OverlaySize(e.HeightMM()); }
int DistanceXOf(const TOverlayImageEntity& e) { return TPrintBounds::OverlayDistance(e.DistanceX_MM()); }
int DistanceYOf(const TOverlayImageEntity& e) { return TPrintBounds::OverlayDistance(e.DistanceY_MM()); }
int ReferenceWidthOf(const TOverlayImageEntity& e)
{
    return TPrintBounds::OverlaySize(e.AutoScaleOptions()->OriginalPage_WidthMM());
}
int ReferenceHeightOf(const TOverlayImageEntity& e)
{
    return TPrintBounds::OverlaySize(e.AutoScaleOptions()->OriginalPage_HeightMM());
}

} // namespace

int Overlay_GetRealWidth(const TOverlayImageEntity& e, TPoint P)
{
    if (!AutoScaled(e))
        return WidthOf(e);
    return ToInt(static_cast<double>(P.X) / ReferenceWidthOf(e) * WidthOf(e));
}

int Overlay_GetRealHeight(const TOverlayImageEntity& e, TPoint P)
{
    int h = HeightOf(e);
    if (AutoScaled(e))
        h = ToInt(static_cast<double>(P.Y) / ReferenceHeightOf(e) * HeightOf(e));
    // A very flat picture would get no height at all, and could then be neither seen nor taken.
    if (KeepsAspect(e))
        return std::max(1, ToInt(static_cast<double>(Overlay_GetRealWidth(e, P)) * e.Picture().Height() / e.Picture().Width()));
    return h;
}

int OverlayGetLEFTMM(const TOverlayImageEntity& e, TPoint P)
{
    if (e.AlignTo() == atTopLeft || e.AlignTo() == atBottomLeft)
        return DistanceXOf(e);
    return P.X - Overlay_GetRealWidth(e, P) - DistanceXOf(e);
}

int OverlayGetTOPMM(const TOverlayImageEntity& e, TPoint P)
{
    if (e.AlignTo() == atTopLeft || e.AlignTo() == atTopRight)
        return DistanceYOf(e);
    return P.Y - Overlay_GetRealHeight(e, P) - DistanceYOf(e);
}

void OverlaySetLEFTMM(TOverlayImageEntity& e, TPoint P, int AValue)
{
    if (e.AlignTo() == atTopLeft || e.AlignTo() == atBottomLeft)
        e.SetDistanceX_MM(AValue);
    else
        e.SetDistanceX_MM(P.X - AValue - Overlay_GetRealWidth(e, P));
}

void OverlaySetTOPMM(TOverlayImageEntity& e, TPoint P, int AValue)
{
    if (e.AlignTo() == atTopLeft || e.AlignTo() == atTopRight)
        e.SetDistanceY_MM(AValue);
    else
        e.SetDistanceY_MM(P.Y - AValue - Overlay_GetRealHeight(e, P));
}

TRect GetOverlayImageRect(TOverlayImageEntity& e, TPoint AFullPageMM, const TRect& APage)
{
    const TRect F = APage;
    // No paper or no page: nothing to place the picture on (and nothing to divide by).
    if (F.Width() <= 0 || F.Height() <= 0 || AFullPageMM.X <= 0 || AFullPageMM.Y <= 0)
        return TRect();
    const double fx = static_cast<double>(F.Width()) / AFullPageMM.X;
    const double fy = static_cast<double>(F.Height()) / AFullPageMM.Y;
    if (TAutoScaleOptions* o = e.AutoScaleOptions(); o && o->AutoScale()) {
        if (o->OriginalPage_WidthMM() == 0)
            o->SetOriginalPage_WidthMM(AFullPageMM.X);
        if (o->OriginalPage_HeightMM() == 0)
            o->SetOriginalPage_HeightMM(AFullPageMM.Y);
    }
    double AW = WidthOf(e);
    double AH = HeightOf(e);
    if (AutoScaled(e)) {
        AW = static_cast<double>(Round(static_cast<double>(AFullPageMM.X) / ReferenceWidthOf(e) * WidthOf(e)));
        AH = static_cast<double>(Round(static_cast<double>(AFullPageMM.Y) / ReferenceHeightOf(e) * HeightOf(e)));
    }
    // The edges are summed in 64 bits and then held within reach of the page: a picture far
    // taller than the paper (a thin one kept to its aspect) keeps its place and its visible
    // part, and nothing beyond the page costs anything to draw.
    const std::int64_t left = F.Left + Round(OverlayGetLEFTMM(e, AFullPageMM) * fx);
    const std::int64_t top = F.Top + Round(OverlayGetTOPMM(e, AFullPageMM) * fy);
    const std::int64_t right = left + Round(AW * fx);
    const double h = KeepsAspect(e) ? std::max(1.0, static_cast<double>(e.Picture().Height()) / e.Picture().Width() * AW) : AH;
    const std::int64_t bottom = top + Round(h * fy);
    return TRect(Edge(left), Edge(top), Edge(right), Edge(bottom));
}

} // namespace vantrel
