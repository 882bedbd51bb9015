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

void ClearCell(TGanttCell* ACell)
{
    ACell->SetText(QString());
    ACell->SetCellValue(TVariant::Null());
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
    ACell->SetCellValue(AValue);
    ACell->SetText(SharedText(AText));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Refreshing

void TGanttRow::Update_AutoTextValues()
{
    if (!FOwner)
        return;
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
    ClearCell(ACell);
    const int copies = OpBarCount(AIncludeBars);
    const TAutoStartEndCellDisplayMode mode = DateDisplayMode(FOwner, ACell, AEnd);
    // On the day grid the end shown is the last day of work, not the midnight after it.
    const TGanttOptionsSchedule* schedule = FOwner ? FOwner->OptionsSchedule() : nullptr;
    const TDateTime shownEnd = AEnd && (!schedule || schedule->SnapToTime() == sttDays) ? 1.0 : 0.0;

    TDateTime real = 0;
    if (!FBars.empty())
        real = AEnd ? GetEndDate(AIncludeBars) - shownEnd : GetStartDate(AIncludeBars);
    if (copies == 0) {
        if (real > 0)
            ACell->SetDateCellValue(real, mode);
        return;
    }

    const TDateTime copied = AEnd ? GetOpEndDate(AIncludeBars) - shownEnd : GetOpStartDate(AIncludeBars);
    if (copied <= 0)
        return;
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
    ClearCell(ACell);
    const int copies = OpBarCount(AIncludeBars);
    double value = 0;
    QString text;

    double real = 0;
    if (!FBars.empty()) {
        real = AWorkingTime ? GetEffectiveDuration(AIncludeBars) : GetDuration(AIncludeBars);
        GetEffDur_Value(real, value, text);
        if (copies == 0 && real > 0)
            FillCell(ACell, TVariant(value), text);
    }
    if (copies == 0)
        return;

    const double copied = AWorkingTime ? GetOpEffDuration(AIncludeBars) : GetOpDuration(AIncludeBars);
    GetEffDur_Value(copied, value, text);
    if (copied <= 0)
        return;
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
