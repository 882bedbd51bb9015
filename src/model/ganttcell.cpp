/*
 * Keeps one table cell's text, typed value and look, and tells its row and control about changes.
 * A setter calls Changing before it writes, so the row hears of the change while the old state is
 * still in place, and Update afterwards to repaint; the font reports through its own watcher
 * instead. The text has two sources, the stored string or, while a date form is set, the value
 * formatted on reading, so code that replaces the value must also settle the form. Clearing a cell
 * can reach beyond it: in some columns it removes bars from the row through the data controller.
 */
#include "model/ganttcell.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"

namespace vantrel {

TGanttCell::TGanttCell(TVantrel* AOwner, TGanttRow* ARow)
    : FHasRow(ARow != nullptr)
{
    // FRow and FLoneOwner share their storage. FHasRow, fixed by the initializer, tells which of
    // them is valid, so neither may be read without asking it first.
    if (ARow)
        FRow = ARow;
    else
        FLoneOwner = AOwner;
    if (AOwner && AOwner->OptionsView()) {
        const TGanttDefaultCellOptions* defaults = AOwner->OptionsView()->DefaultCellOptions();
        FFont.Assign(*defaults->Font());
        FColor = defaults->Color();
    }
    // Set after the defaults: a font changed in place is a change of the row's cells.
    FFont.SetChangeWatcher(ARow);
}

TGanttCell::~TGanttCell()
{
    // Owner goes through FRow, so a cell of a row has to be destroyed while its row is still
    // alive.
    if (TVantrel* owner = Owner()) {
        owner->DestroyObject(this);
        owner->DestroyObjectTreeEditorCell(this);
    }
}

TVantrel* TGanttCell::Owner() const
{
    return FHasRow ? FRow->Vantrel() : FLoneOwner;
}

void TGanttCell::Update()
{
    TVantrel* owner = Owner();
    if (owner && !owner->IsLoading())
        owner->Update();
}

void TGanttCell::Changing()
{
    if (TGanttRow* row = Row())
        row->Changing(rupCells);
}

void TGanttCell::SetText(const QString& AValue)
{
    // The comparison is with the text shown, so setting the very text a date form already shows
    // keeps the form and reports no change.
    if (Text() != AValue) {
        Changing();
        FText = AValue;
        FDateForm = 0;
    }
    Update();
}

void TGanttCell::SetDateCellValue(TDateTime AValue, TAutoStartEndCellDisplayMode AForm)
{
    Changing();
    FValue = TVariant::FromDate(AValue);
    FText = QString();
    // Stored one higher because 0 means plain text: the mode with the number 0 is kept as 1, and
    // DateFormText takes the one off again.
    FDateForm = static_cast<std::uint8_t>(AForm) + 1;
    Update();
}

QString TGanttCell::DateFormText() const
{
    return GetDateString_Display(static_cast<TAutoStartEndCellDisplayMode>(FDateForm - 1), FValue.ToDate());
}

void TGanttCell::KeepText()
{
    // Has to run while FValue still holds the date the text is made from; with FDateForm at 0 the
    // stored text is already the shown one.
    if (FDateForm != 0) {
        FText = DateFormText();
        FDateForm = 0;
    }
}

void TGanttCell::SetVertAlignment(TCellVerticalAlign AValue)
{
    if (FVertAlign != AValue) {
        Changing();
        FVertAlign = AValue;
    }
    Update();
}

void TGanttCell::SetHorzAlignment(TCellHorzAlign AValue)
{
    if (FHorzAlign != AValue) {
        Changing();
        FHorzAlign = AValue;
    }
    Update();
}

void TGanttCell::SetWordWrap(bool AValue)
{
    if (FWordWrap != AValue) {
        Changing();
        FWordWrap = AValue;
    }
    Update();
}

void TGanttCell::SetFont(const TFont& AValue)
{
    FFont.Assign(AValue);
    Update();
}

void TGanttCell::SetColor(TColor AValue)
{
    if (FColor != AValue) {
        Changing();
        FColor = AValue;
    }
    Update();
}

void TGanttCell::SetCellValue(const TVariant& AValue)
{
    Changing();
    // A Null value leaves the text, which must then no longer follow the value.
    KeepText();
    FValue = AValue;
    switch (AValue.Type()) {
    case TVarType::Integer:
    case TVarType::Double:
    case TVarType::Boolean:
    case TVarType::String:
        FText = AValue.ToString();
        break;
    case TVarType::Currency:
        FText = CurrToStrF(AValue.ToDouble(), 2);
        break;
    case TVarType::Date:
        FText = DateToStr(AValue.ToDouble());
        break;
    case TVarType::Null:
    case TVarType::Empty:
        // Null leaves the text; Empty is no type the cell writes a text for.
        break;
    }
    Update();
}

void TGanttCell::Assign(const TGanttCell* Source)
{
    if (!Source || Source == this)
        return;
    Changing();
    FText = Source->FText;
    // Copied along with text and value: a date cell's FText is empty, so without the form the copy
    // would show nothing.
    FDateForm = Source->FDateForm;
    FVertAlign = Source->FVertAlign;
    FHorzAlign = Source->FHorzAlign;
    FValue = Source->FValue;
    FFont.Assign(Source->FFont);
    FColor = Source->FColor;
    Tag = Source->Tag;
}

TCellProperties TGanttCell::GetCellProperties() const
{
    TVantrel* owner = Owner();
    TGanttDataController* dc = owner ? owner->DataController() : nullptr;
    return dc ? dc->GetCellProperties(this) : TCellProperties{};
}

void TGanttCell::ClearContent(bool AKeepSummaryBars)
{
    Changing();
    FText.clear();
    FDateForm = 0;
    FValue = TVariant::Null();
    // Clearing an automatic start, end or duration cell removes the bars it was computed from.
    // They are taken from the cell's own row: a row index can be stale while the lists are
    // being rebuilt.
    TVantrel* owner = Owner();
    TGanttDataController* dc = owner ? owner->DataController() : nullptr;
    if (!dc || !FHasRow || !owner->Columns())
        return;
    const TGanttColumn* column = dc->ColumnOfCell(this);
    if (!column)
        return;
    TGanttBarTypeSet bars;
    if (const auto* dates = dynamic_cast<const TAutoStartEndEditProperties*>(column->CellEditor()))
        bars = dates->IncludeBars();
    else if (const auto* duration = dynamic_cast<const TAutoDurationEditorProperties*>(column->CellEditor()))
        bars = duration->IncludeBars();
    else
        return;
    if (AKeepSummaryBars)
        bars.Exclude(btSummaryBar);
    if (!bars.IsEmpty())
        dc->RemoveBarsFromRow(FRow, bars, false);
}

} // namespace vantrel
