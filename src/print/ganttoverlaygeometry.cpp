#include "print/ganttoverlaygeometry.h"

#include "platform/rounding.h"
#include "print/ganttprintpreview.h"

#include <algorithm>

namespace vantrel {

namespace {

bool AutoScaled(const TOverlayImageEntity& e)
{
    const TAutoScaleOptions* o = e.AutoScaleOptions();
    return o && o->AutoScale() && o->OriginalPage_WidthMM() != 0 && o->OriginalPage_HeightMM() != 0;
}

bool KeepsAspect(const TOverlayImageEntity& e)
{
    return !e.Stretched() && !e.Picture().Empty() && e.Picture().Width() != 0;
}

int ToInt(double v)
{
    return static_cast<int>(std::clamp<std::int64_t>(Round(v), -2000000000, 2000000000));
}

} // namespace

int Overlay_GetRealWidth(const TOverlayImageEntity& e, TPoint P)
{
    if (!AutoScaled(e))
        return e.WidthMM();
    return ToInt(static_cast<double>(P.X) / e.AutoScaleOptions()->OriginalPage_WidthMM() * e.WidthMM());
}

int Overlay_GetRealHeight(const TOverlayImageEntity& e, TPoint P)
{
    int h = e.HeightMM();
    if (AutoScaled(e))
        h = ToInt(static_cast<double>(P.Y) / e.AutoScaleOptions()->OriginalPage_HeightMM() * e.HeightMM());
    // A very flat picture would get no height at all, and could then be neither seen nor taken.
    if (KeepsAspect(e))
        return std::max(1, ToInt(static_cast<double>(Overlay_GetRealWidth(e, P)) * e.Picture().Height() / e.Picture().Width()));
    return h;
}

int OverlayGetLEFTMM(const TOverlayImageEntity& e, TPoint P)
{
    if (e.AlignTo() == atTopLeft || e.AlignTo() == atBottomLeft)
        return e.DistanceX_MM();
    return P.X - Overlay_GetRealWidth(e, P) - e.DistanceX_MM();
}

int OverlayGetTOPMM(const TOverlayImageEntity& e, TPoint P)
{
    if (e.AlignTo() == atTopLeft || e.AlignTo() == atTopRight)
        return e.DistanceY_MM();
    return P.Y - Overlay_GetRealHeight(e, P) - e.DistanceY_MM();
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
    double AW = e.WidthMM();
    double AH = e.HeightMM();
    if (AutoScaled(e)) {
        AW = static_cast<double>(Round(static_cast<double>(AFullPageMM.X) / e.AutoScaleOptions()->OriginalPage_WidthMM() * e.WidthMM()));
        AH = static_cast<double>(Round(static_cast<double>(AFullPageMM.Y) / e.AutoScaleOptions()->OriginalPage_HeightMM() * e.HeightMM()));
    }
    TRect R;
    R.Left = F.Left + ToInt(OverlayGetLEFTMM(e, AFullPageMM) * fx);
    R.Top = F.Top + ToInt(OverlayGetTOPMM(e, AFullPageMM) * fy);
    R.Right = R.Left + ToInt(AW * fx);
    const double h = KeepsAspect(e) ? std::max(1.0, static_cast<double>(e.Picture().Height()) / e.Picture().Width() * AW) : AH;
    R.Bottom = R.Top + ToInt(h * fy);
    return R;
}

} // namespace vantrel
