#pragma once
// Vertical marker lines across the Gantt area: at a fixed date, at the current date and time, or
// at the earliest start or latest end of the selected bars, each with an optional caption. The
// properties only store; the next paint shows them.

#include "control/ganttcollection.h"
#include "foundation/ganttconsts.h"
#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/font.h"
#include "platform/graphicsenums.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace vantrel {

class TGanttDateLines;

class VANTREL_EXPORT TGanttDateLine : public TGanttCollectionItem {
public:
    /// A visible black line at today, 0:00, whose caption shows that date.
    explicit TGanttDateLine(TGanttDateLines* Collection);
    ~TGanttDateLine() override;

    TGanttDateLines* Collection() const;

    /// The date of a gdlDateValue line.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime AValue) { FDate = AValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    TPenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(TPenStyle AValue) { FPenStyle = AValue; }
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t AValue) { FWidth = AValue; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValue) { FCaption = AValue; }
    /// The line's date and time are appended to the caption.
    bool ShowDateAsCaption() const { return FShowDateAsCaption; }
    void SetShowDateAsCaption(bool AValue) { FShowDateAsCaption = AValue; }
    TGanttDateLineType DateLineType() const { return FDateLineType; }
    void SetDateLineType(TGanttDateLineType AValue) { FDateLineType = AValue; }
    const TFont& Font() const { return *FFont; }
    /// Copies the font.
    void SetFont(const TFont& AValue) { FFont->Assign(AValue); }
    TTextOrientation TextOrientation() const { return FTextOrientation; }
    void SetTextOrientation(TTextOrientation AValue) { FTextOrientation = AValue; }
    TVerticalAlignment TextVertPosition() const { return FTextVertPosition; }
    void SetTextVertPosition(TVerticalAlignment AValue) { FTextVertPosition = AValue; }
    TAlignment TextHorzAlignment() const { return FTextHorzPosition; }
    void SetTextHorzAlignment(TAlignment AValue) { FTextHorzPosition = AValue; }

    /// Copies every setting and the font.
    void Assign(const TGanttDateLine* Source);
    /// "Dateline <index>".
    QString GetDisplayName() const;

private:
    TDateTime FDate = 0;
    bool FVisible = true;
    TPenStyle FPenStyle = psSolid;
    std::int32_t FWidth = 1;
    TColor FColor = clBlack;
    QString FCaption;
    bool FShowDateAsCaption = true;
    TGanttDateLineType FDateLineType = gdlDateValue;
    std::unique_ptr<TFont> FFont;
    TTextOrientation FTextOrientation = toHorizontal;
    TVerticalAlignment FTextVertPosition = taVerticalCenter;
    TAlignment FTextHorzPosition = taLeftJustify;
};

/// The date lines of the main control.
class VANTREL_EXPORT TGanttDateLines : public TGanttCollection<TGanttDateLine, TGanttDateLines> {
public:
    using TGanttCollection::TGanttCollection;
};

} // namespace vantrel
