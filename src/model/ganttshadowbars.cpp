/*
 * Gives two bar kinds their type tag and starting look on top of a shared base, which receives the
 * row and both dates. Painting is handed to whatever drawer the base supplies, and copying is left
 * to the base.
 */
#include "model/ganttshadowbars.h"

namespace vantrel {

TGanttShadowTaskBar::TGanttShadowTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    SetSpanningBarType(btShadowTaskBar);
    FHeight = 18;
    FColor = clNavy;
}

TGanttShadowTaskBar::~TGanttShadowTaskBar() = default;

void TGanttShadowTaskBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    // Without a drawer nothing is painted and the call just returns.
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttShadowTaskBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
}

TGanttShadowProgressBar::TGanttShadowProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    SetSpanningBarType(btShadowProgressBar);
    // No colour is set here, unlike in the task bar, so the base's value stays.
    FHeight = 18;
}

TGanttShadowProgressBar::~TGanttShadowProgressBar() = default;

void TGanttShadowProgressBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttShadowProgressBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
}

} // namespace vantrel
