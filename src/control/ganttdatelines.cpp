/*
 * Builds, copies and names marker lines. Assign notifies the owning collection, while the inline
 * setters only store.
 */
#include "control/ganttdatelines.h"

#include "platform/clock.h"

namespace vantrel {

TGanttDateLine::TGanttDateLine(TGanttDateLines* Collection)
    : TGanttCollectionItem(Collection)
    , FDate(Today())
    , FFont(std::make_unique<TFont>())
{
}

TGanttDateLine::~TGanttDateLine() = default;

TGanttDateLines* TGanttDateLine::Collection() const
{
    // The constructor takes only a TGanttDateLines, so the downcast holds.
    return static_cast<TGanttDateLines*>(BaseCollection());
}

void TGanttDateLine::Assign(const TGanttDateLine* Source)
{
    if (!Source || Source == this)
        return;
    FDate = Source->FDate;
    FVisible = Source->FVisible;
    FPenStyle = Source->FPenStyle;
    FWidth = Source->FWidth;
    FColor = Source->FColor;
    FCaption = Source->FCaption;
    FShowDateAsCaption = Source->FShowDateAsCaption;
    FDateLineType = Source->FDateLineType;
    // Copies into the existing font object, so the two lines never share one.
    FFont->Assign(*Source->FFont);
    FTextOrientation = Source->FTextOrientation;
    FTextVertPosition = Source->FTextVertPosition;
    FTextHorzPosition = Source->FTextHorzPosition;
    // Comes after the last field, so the collection is not told of a half-copied line.
    if (BaseCollection())
        BaseCollection()->Update(this);
}

QString TGanttDateLine::GetDisplayName() const
{
    return QStringLiteral("Dateline %1").arg(Index());
}

} // namespace vantrel
