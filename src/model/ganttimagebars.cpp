/*
 * Sets up a picture bar on the common bar base, passes painting to the drawer the bar is given,
 * and copies the picture's content, so each bar keeps a picture object of its own.
 */
#include "model/ganttimagebars.h"

namespace vantrel {

TGanttImageBar::TGanttImageBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
    , FPicture(std::make_unique<TPicture>())
{
    SetSpanningBarType(btImageBar);
    FHeight = 18;
}

TGanttImageBar::~TGanttImageBar()
{
    FPicture.reset();
}

void TGanttImageBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttImageBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
    const auto* source = dynamic_cast<const TGanttImageBar*>(ASource);
    // From another bar kind, or from itself, nothing beyond the base copy is taken.
    if (!source || source == this)
        return;
    FProportional = source->FProportional;
    FPicture->Assign(*source->FPicture);
    FStringData1 = source->FStringData1;
}

} // namespace vantrel
