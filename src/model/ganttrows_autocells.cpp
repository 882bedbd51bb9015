// TGanttRow: the automatic start, end and duration cells.
//
// Columns of the automatic kinds show values computed from the row's bars instead of stored
// text. While an operation runs they show the op bars' value and, in coloured markup, how far it
// is from the real bars ("@@" starts a markup line, "@b" bold, "@1" red, "@2" green).

#include "model/ganttrows.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/editscopes.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/shownenddate.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/rounding.h"
#include "platform/variant.h"

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

// Sums and differences of hour fractions are compared in whole milliseconds, so that rounding
// noise never decides a sign or a day count.
std::int64_t Milliseconds(double ADays)
{
    return Round(ADays * static_cast<double>(MSecsPerDay));
}

// Whole days of a date difference, truncated towards zero.
std::int64_t WholeDays(double ADays)
{
    return Milliseconds(ADays) / MSecsPerDay;
}

// The display form of the date column the cell stands in; the day form when the column cannot
// be found or is of another kind.
TAutoStartEndCellDisplayMode DateDisplayMode(const TVantrel* AOwner, const TGanttCell* ACell, bool AEnd)
{
    const TGanttColumn* column = AOwner && AOwner->Columns() ? AOwner->Columns()->Items(ACell->ColumnIndex()) : nullptr;
    const TEditorProperties* editor = column ? column->CellEditor() : nullptr;
    const bool matches = AEnd ? dynamic_cast<const TAutoEndEditProperties*>(editor) != nullptr
                              : dynamic_cast<const TAutoStartEditProperties*>(editor) != nullptr;
    return matches ? static_cast<const TAutoStartEndEditProperties*>(editor)->DisplayMode() : acdmDays;
}

// The automatic cells are written only where they change: a cell written marks its row changed
// for the undo snapshots, and most rewrites (every paint, every read after an edit elsewhere)
// find what the cell holds already.
void ClearCell(TGanttCell* ACell)
{
    if (ACell->Value().IsNull() && ACell->Text().isEmpty())
        return;
    ACell->SetText(QString());
    ACell->SetCellValue(TVariant::Null());
}

void ShowDate(TGanttCell* ACell, TDateTime AValue, TAutoStartEndCellDisplayMode AForm)
{
    if (!ACell->ShowsDate(AValue, AForm))
        ACell->SetDateCellValue(AValue, AForm);
}

// Rows next to each other show the same durations and often the same dates. A text made here
// is looked up among the last ones made, so that equal texts share one string instead of each
// cell holding a copy of its own.
const QString& SharedText(const QString& AText)
{
    thread_local std::array<QString, 16> recent;
    thread_local std::size_t next = 0;
    for (const QString& text : recent) {
        if (text == AText)
            return text;
    }
    QString& slot = recent[next];
    next = (next + 1) % recent.size();
    slot = AText;
    return slot;
}

// The value first, then the text: the cell would otherwise write its own text for the value.
void FillCell(TGanttCell* ACell, const TVariant& AValue, const QString& AText)
{
    if (ACell->Value().Type() == AValue.Type() && ACell->Value() == AValue && ACell->Text() == AText)
        return;
    ACell->SetCellValue(AValue);
    ACell->SetText(SharedText(AText));
}

// Every read of an automatic cell makes the row's automatic cells from its bars, except a read of
// the row whose cells were made last, while nothing they are made from changed since: a paint
// makes a row's cells and then reads them one by one, and so does a reader going row by row.
// Counts the changes of what automatic cells are made from.
std::uint64_t gAutoCellInputCount = 0;
const TGanttRow* gLastMadeRow = nullptr;
std::uint64_t gLastMadeAt = 0;
// Rewriting automatic cells writes cells and repaints, which changes no input of theirs.
int gAutoCellRefreshDepth = 0;

bool IsAutomaticColumn(const TGanttColumn* AColumn)
{
    if (!AColumn)
        return false;
    const TGanttColumnEditorType kind = AColumn->PropertySelector();
    return kind == etAutoStart || kind == etAutoEnd || kind == etAutoDuration;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Refreshing

void TGanttRow::AutoCellInputsChanged()
{
    if (gAutoCellRefreshDepth == 0)
        ++gAutoCellInputCount;
}

void TGanttRow::EnsureAutoCells(int AColumn) const
{
    if ((gLastMadeRow == this && gLastMadeAt == gAutoCellInputCount) || !FOwner || gAutoCellRefreshDepth > 0)
        return;
    const TGanttColumns* columns = FOwner->Columns();
    // Only a read of an automatic cell pays for making them; other cells are stored as they are.
    if (!columns || !IsAutomaticColumn(columns->Items(AColumn)))
        return;
    // The row is not changed as a reader sees it: its automatic cells show what a paint of the
    // row would have made them show.
    const_cast<TGanttRow*>(this)->Update_AutoTextValues();
}

void TGanttRow::Update_AutoTextValues()
{
    if (!FOwner)
        return;
    // Made from the inputs as they are now; the cells read below are not made again.
    gLastMadeRow = this;
    gLastMadeAt = gAutoCellInputCount;
    struct TRefreshScope {
        TRefreshScope() { ++gAutoCellRefreshDepth; }
        ~TRefreshScope() { --gAutoCellRefreshDepth; }
        TRefreshScope(const TRefreshScope&) = delete;
        TRefreshScope& operator=(const TRefreshScope&) = delete;
    } const refreshing;
    // One repaint at the end instead of one per cell; the block is restored also on errors.
    const TUpdateBlockScope blocked(FOwner);
    const TGanttColumns* columns = FOwner->Columns();
    if (!columns)
        return;
    for (int i = 0; i < columns->Count(); ++i) {
        const TGanttColumn* column = columns->Items(i);
        // Cells and columns out of step (a column edit under way) are left for the next refresh.
        if (!column || !column->Visible() || columns->Count() != CellCount())
            continue;
        TGanttCell* cell = GetGanttCell(i);
        // The kind's settings are read only from an editor of the kind the column claims.
        switch (column->PropertySelector()) {
        case etAutoStart:
            if (const auto* editor = dynamic_cast<const TAutoStartEditProperties*>(column->CellEditor()))
                SetAutoStartCellValue(cell, editor->IncludeBars());
            break;
        case etAutoEnd:
            if (const auto* editor = dynamic_cast<const TAutoEndEditProperties*>(column->CellEditor()))
                SetAutoEndCellValue(cell, editor->IncludeBars());
            break;
        case etAutoDuration:
            if (const auto* editor = dynamic_cast<const TAutoDurationEditorProperties*>(column->CellEditor())) {
                if (editor->AsWorkingTime())
                    SetEffectiveDurationCellValue(cell, editor->IncludeBars());
                else
                    SetDurationCellValue(cell, editor->IncludeBars());
            }
            break;
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Date cells

void TGanttRow::SetAutoStartCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars)
{
    SetAutoDateCellValue(ACell, AIncludeBars, false);
}

void TGanttRow::SetAutoEndCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars)
{
    SetAutoDateCellValue(ACell, AIncludeBars, true);
}

void TGanttRow::SetAutoDateCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars, bool AEnd)
{
    if (!ACell)
        return;
    const int copies = OpBarCount(AIncludeBars);
    const TAutoStartEndCellDisplayMode mode = DateDisplayMode(FOwner, ACell, AEnd);
    // On the day grid the end shown is the last day of work, not the midnight after it.
    const auto shownEnd = [this](TDateTime AEndDate) { return ShownEndDate(FOwner, AEndDate); };

    TDateTime real = 0;
    if (!FBars.empty())
        real = AEnd ? shownEnd(GetEndDate(AIncludeBars)) : GetStartDate(AIncludeBars);
    if (copies == 0) {
        if (real > 0)
            ShowDate(ACell, real, mode);
        else
            ClearCell(ACell);
        return;
    }

    const TDateTime copied = AEnd ? shownEnd(GetOpEndDate(AIncludeBars)) : GetOpStartDate(AIncludeBars);
    if (copied <= 0) {
        ClearCell(ACell);
        return;
    }
    const QString text = GetDateString_Display(mode, copied);
    QString shown = text;
    if (real > 0) {
        const std::int64_t days = WholeDays(copied - real);
        if (days > 0)
            shown = QStringLiteral("@@") + text + QStringLiteral("@b@2") + QStringLiteral(" +") + QString::number(days)
                    + QStringLiteral(" d ");
        else if (days < 0)
            shown = QStringLiteral("@@") + text + QStringLiteral("@b@1") + QStringLiteral(" ") + QString::number(days)
                    + QStringLiteral(" d ");
    }
    FillCell(ACell, TVariant::FromDate(copied), shown);
}

// ---------------------------------------------------------------------------------------------
// Duration cells

void TGanttRow::SetDurationCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars)
{
    SetAutoDurationCellValue(ACell, AIncludeBars, false);
}

void TGanttRow::SetEffectiveDurationCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars)
{
    SetAutoDurationCellValue(ACell, AIncludeBars, true);
}

void TGanttRow::SetAutoDurationCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars, bool AWorkingTime)
{
    if (!ACell)
        return;
    const int copies = OpBarCount(AIncludeBars);
    double value = 0;
    QString text;

    double real = 0;
    if (!FBars.empty()) {
        real = AWorkingTime ? GetEffectiveDuration(AIncludeBars) : GetDuration(AIncludeBars);
        GetEffDur_Value(real, value, text);
        if (copies == 0 && real > 0) {
            FillCell(ACell, TVariant(value), text);
            return;
        }
    }
    if (copies == 0) {
        ClearCell(ACell);
        return;
    }

    const double copied = AWorkingTime ? GetOpEffDuration(AIncludeBars) : GetOpDuration(AIncludeBars);
    GetEffDur_Value(copied, value, text);
    if (copied <= 0) {
        ClearCell(ACell);
        return;
    }
    QString shown = text;
    if (real > 0) {
        const double difference = copied - real;
        double differenceValue = 0;
        QString unused;
        GetEffDur_Value(difference, differenceValue, unused);
        // The difference is shown without unit and without a trailing blank.
        const std::int64_t sign = Milliseconds(difference);
        if (sign > 0)
            shown = QStringLiteral("@@") + text + QStringLiteral("@b@2") + QStringLiteral(" +") + FloatToStr(differenceValue);
        else if (sign < 0)
            shown = QStringLiteral("@@") + text + QStringLiteral("@b@1") + QStringLiteral(" ") + FloatToStr(differenceValue);
    }
    FillCell(ACell, TVariant(value), shown);
}

// ---------------------------------------------------------------------------------------------
// Writing back

void TGanttRow::AssignAutoStartValue(TDateTime AValue, bool AHandleTaskBars)
{
    if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr)
        dc->AssignStartDate(this, AValue, AHandleTaskBars);
}

void TGanttRow::AssignAutoEndValue(TDateTime AValue, bool AHandleTaskBars)
{
    if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr)
        dc->AssignEndDate(this, AValue, AHandleTaskBars);
}

void TGanttRow::AssignAutoDurationValue(double AValue, bool AHandleTaskBars)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    if (!dc)
        return;
    double days = AValue;
    switch (FDurationDisplayMode) {
    case dmHours: days = AValue / 24; break;
    case dmDays: break;
    case dmWeeks: days = AValue * 7; break;
    }
    // Always working time, whatever the column shows.
    dc->AssignEffDur(this, days, AHandleTaskBars);
}

// ---------------------------------------------------------------------------------------------
// Clearing

void TGanttRow::Clear()
{
    if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr)
        dc->RemoveBarsFromRow(this, false);
    // The cells are cleared by position: a cell's removal of bars runs host events.
    for (int i = 0; i < CellCount(); ++i)
        GetGanttCell(i)->ClearContent(true);
}

} // namespace vantrel
