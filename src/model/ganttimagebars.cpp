#include "model/ganttimagebars.h"

namespace vantrel {

TGanttImageBar::TGanttImageBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
    , FPicture(std::make_unique<TPicture>())
{
    FBarType = btImageBar;
    FHeight = 18;
    FDrawer = CreateBarDrawer(FOwner, this);
}

TGanttImageBar::~TGanttImageBar()
{
    FDrawer.reset();
    FPicture.reset();
}

void TGanttImageBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (FDrawer)
        FDrawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttImageBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
    const auto* source = dynamic_cast<const TGanttImageBar*>(ASource);
    if (!source || source == this)
        return;
    FProportional = source->FProportional;
    FPicture->Assign(*source->FPicture);
    FStringData1 = source->FStringData1;
}

} // namespace vantrel
