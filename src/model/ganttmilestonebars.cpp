/*
 * Keeps a bar whose end is worked out at each read from the start and the chart's minimum
 * duration, so moving the start moves the end with it. Painting goes to the bar's drawer.
 */
#include "model/ganttmilestonebars.h"

#include "control/orbelle.h"
#include "model/ganttdatacontroller.h"

namespace vantrel {

TGanttMileStoneBar::TGanttMileStoneBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
    , FPicture(std::make_unique<TPicture>())
{
    FBarType = btMileStoneBar;
    FHeight = 18;
    FEndDate = FStartDate;
}

TGanttMileStoneBar::~TGanttMileStoneBar()
{
    FPicture.reset();
}

double TGanttMileStoneBar::GetEffectiveDuration() const
{
    const TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    // Without a chart the day grid applies.
    return dc ? dc->GetMinEF() : 1.0;
}

TDateTime TGanttMileStoneBar::GetEndDate() const
{
    // The end field is not read: without a chart, a start of 100 gives an end of 101.
    return FStartDate + GetEffectiveDuration();
}

void TGanttMileStoneBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttMileStoneBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
    const auto* source = dynamic_cast<const TGanttMileStoneBar*>(ASource);
    // Another bar kind gives the base fields only.
    if (!source || source == this)
        return;
    FGlpyhTag = source->FGlpyhTag;
    FPicture->Assign(*source->FPicture);
}

} // namespace vantrel
