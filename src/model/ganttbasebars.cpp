#include "model/ganttbasebars.h"

#include "control/orbelle.h"
#include "model/ganttrows.h"

namespace vantrel {

TGanttBaseBar::TGanttBaseBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate)
    : FRow(ARow)
    , FGUID(QUuid::createUuid())
    , FStartDate(AStartDate)
    , FEndDate(AEndDate)
    , FOwner(ARow ? ARow->Vantrel() : nullptr)
{
}

TGanttBaseBar::~TGanttBaseBar()
{
    if (FOwner)
        FOwner->DestroyObject(this);
}

void TGanttBaseBar::SetGUID(const QUuid& guid)
{
    if (FGUID == guid)
        return;
    FGUID = guid;
    if (FOwner)
        FOwner->InvalidateBarIndex();
}

void TGanttBaseBar::SetStartDate(TDateTime AValue)
{
    FStartDate = AValue;
}

void TGanttBaseBar::SetEndDate(TDateTime AValue)
{
    FEndDate = AValue;
}

void TGanttBaseBar::Assign(const TGanttBaseBar* Source)
{
    if (!Source || Source == this)
        return;
    FStartDate = Source->FStartDate;
    FEndDate = Source->FEndDate;
    FSelected = Source->FSelected;
    SetGUID(Source->FGUID);
}

} // namespace vantrel
