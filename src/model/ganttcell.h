#pragma once
// One cell of the task table: a text (what the table draws) beside a typed value, with its own
// font, colour, alignment and word wrap. The cell does not know its column: it asks the data
// controller where it stands.

#include "foundation/ganttconsts.h"
#include "platform/font.h"
#include "platform/object.h"
#include "platform/variant.h"
#include "vantrel_export.h"

#include <QtCore/QString>

namespace vantrel {

class TGanttRow;
class TVantrel;

class VANTREL_EXPORT TGanttCell : public TObject {
public:
    /// A cell of a row belongs to the row's control (AOwner is that control).
    TGanttCell(TVantrel* AOwner, TGanttRow* ARow);
    ~TGanttCell() override;
    TGanttCell(const TGanttCell&) = delete;
    TGanttCell& operator=(const TGanttCell&) = delete;

    /// What the table shows.
    QString Text() const { return FDateForm == 0 ? FText : DateFormText(); }
    void SetText(const QString& AValue);
    /// Stores the date as the value and shows it in the display form: what SetCellValue with
    /// the date followed by SetText with its display text does. The text is made when read.
    void SetDateCellValue(TDateTime AValue, TAutoStartEndCellDisplayMode AForm);
    /// Whether the cell shows the date as SetDateCellValue with the same arguments leaves it.
    bool ShowsDate(TDateTime AValue, TAutoStartEndCellDisplayMode AForm) const
    {
        return FDateForm == static_cast<std::uint8_t>(AForm) + 1 && FValue.Type() == TVarType::Date
               && FValue.ToDate() == AValue;
    }
    const TVariant& Value() const { return FValue; }
    /// Stores the value and, unless it is Null, rewrites the text from it.
    void SetCellValue(const TVariant& AValue);
    void SetValue(const TVariant& AValue) { SetCellValue(AValue); }
    TCellVerticalAlign VertAlignment() const { return FVertAlign; }
    void SetVertAlignment(TCellVerticalAlign AValue);
    TCellHorzAlign HorzAlignment() const { return FHorzAlign; }
    void SetHorzAlignment(TCellHorzAlign AValue);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    const TFont& Font() const { return FFont; }
    TFont& Font() { return FFont; }
    /// Copies the font's attributes; the given font stays the caller's.
    void SetFont(const TFont& AValue);
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    /// The host's value; call Changing before writing it when the change should be undoable.
    std::int32_t Tag = 0;

    TGanttRow* Row() const { return FHasRow ? FRow : nullptr; }
    TVantrel* Owner() const;

    /// Copies text, alignments, value, font, colour and tag (not word wrap, row or rectangle).
    void Assign(const TGanttCell* Source);
    /// Empties text and value; in an automatic start, end or duration column it also removes
    /// the bars of the cell's row that the column shows.
    void ClearContent() { ClearContent(false); }
    /// The same; with AKeepSummaryBars the summary bars stay (a summary bar's removal would take
    /// the bars of every row below with it).
    void ClearContent(bool AKeepSummaryBars);

    TCellProperties GetCellProperties() const;
    std::int32_t AbsoluteRowIndex() const { return GetCellProperties().AbsoluteRowIndex; }
    std::int32_t ColumnIndex() const { return GetCellProperties().ColumnIndex; }

    /// Repaints the owner unless it is loading.
    void Update();
    /// Call before changing the cell where no setter does (Tag); the setters and the font call
    /// it themselves.
    void Changing();

    /// Where the cell was last painted (recorded by the table drawer).
    TRect FDrawedRect{-1, -1, -1, -1};

private:
    // Ordered by size, after the public fields, so that the cell (a chart holds one per row and
    // column) carries no padding. A cell of a row reaches the control through its row (the row's
    // control is the cell's); only a cell without row keeps its control itself.
    QString DateFormText() const;
    /// Shows the text kept from now on (the one a date form would make until then).
    void KeepText();

    TColor FColor = clWhite;
    union {
        TGanttRow* FRow;
        TVantrel* FLoneOwner;
    };
    QString FText;
    // The one-byte fields fill the variant's last word.
    [[no_unique_address]] TVariant FValue = TVariant::Null();
    bool FHasRow;
    TCellVerticalAlign FVertAlign = cvaTop;
    TCellHorzAlign FHorzAlign = chaLeft;
    bool FWordWrap = true;
    // 0: FText is the text; else the value is a date shown in display form FDateForm - 1. The
    // automatic date cells of every row show their dates, and a text per cell made when the
    // cell is read costs nothing while it is not.
    std::uint8_t FDateForm = 0;
    TFont FFont;
};

} // namespace vantrel
