#include "control/ganttcellautofill.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/formatsettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vantrel {

namespace {

template <std::size_t N>
bool FindName(const std::array<QString, N>& ANames, const QString& AText, int& AIndex)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (ANames[i] == AText) {
            AIndex = static_cast<int>(i) + 1;
            return true;
        }
    }
    AIndex = 0;
    return false;
}

// A text read as the number its kind steps by: the integer, the whole day of a day text or a
// date, or the 1-based index of a name.
bool ParseAs(const QString& AText, TAutoFillDataType AType, std::int64_t& AValue)
{
    int index = 0;
    bool found = false;
    TDateTime date = 0;
    switch (AType) {
    case afdtInteger: {
        int value = 0;
        if (!TryStrToInt(AText, value))
            return false;
        AValue = value;
        return true;
    }
    case afdtDay:
        if (!TryDayToStr(AText, date))
            return false;
        AValue = DayNumber(date);
        return true;
    case afdtDate:
        if (!TryStrToDate(AText, date))
            return false;
        AValue = DayNumber(date);
        return true;
    case afdtLongDayNames: found = TryStrToLongDayName(AText, index); break;
    case afdtShortDayNames: found = TryStrToShortDayName(AText, index); break;
    case afdtLongMonthNames: found = TryStrToLongMonthName(AText, index); break;
    case afdtShortMonthNames: found = TryStrToShortMonthName(AText, index); break;
    default: break;
    }
    if (found)
        AValue = index;
    return found;
}

// The scanned number as the column's linear base.
TVariant BaseValue(TAutoFillDataType AType, std::int64_t AValue)
{
    if (AType == afdtDay || AType == afdtDate)
        return TVariant::FromDate(static_cast<double>(AValue));
    return TVariant(AValue);
}

// The base value back as a whole number; false for Null, Empty, text and values that are no
// finite number.
bool BaseNumber(const TVariant& AValue, std::int64_t& ANumber)
{
    if (AValue.Type() == TVarType::Integer) {
        ANumber = AValue.AsInteger();
        return true;
    }
    if (AValue.Type() != TVarType::Double && AValue.Type() != TVarType::Date && AValue.Type() != TVarType::Currency)
        return false;
    const double value = AValue.ToDouble();
    if (!std::isfinite(value) || std::abs(value) > 9.0e15)
        return false;
    ANumber = static_cast<std::int64_t>(std::trunc(value));
    return true;
}

bool CheckedAdd(std::int64_t A, std::int64_t B, std::int64_t& AResult)
{
    if ((B > 0 && A > std::numeric_limits<std::int64_t>::max() - B) || (B < 0 && A < std::numeric_limits<std::int64_t>::min() - B))
        return false;
    AResult = A + B;
    return true;
}

// Position 1 .. APeriod of AValue + AInc on a cycle of names (index 1 follows APeriod). The sum
// is taken modulo the period part by part, so that no step can overflow.
int CycleIndex(std::int64_t AValue, std::int64_t AInc, int APeriod)
{
    std::int64_t n = (AValue % APeriod + AInc % APeriod) % APeriod;
    if (n < 1)
        n += APeriod;
    return static_cast<int>(std::clamp<std::int64_t>(n, 1, APeriod));
}

// The name AInc places after the name at index AValue (1-based) on the cycle of names.
template <std::size_t N>
bool NextName(std::int64_t AValue, std::int64_t AInc, const std::array<QString, N>& ANames, TVariant& Value, QString& Text)
{
    const int n = CycleIndex(AValue, AInc, static_cast<int>(N));
    Value = TVariant(n);
    Text = ANames[static_cast<std::size_t>(n - 1)];
    return true;
}

bool IsDateEditor(TGanttColumnEditorType AKind)
{
    return AKind == etDateTime || AKind == etAutoStart || AKind == etAutoEnd || AKind == etAutoDuration;
}

// Whether edits of an automatic column act on task bars (else on progress bars).
bool HandlesTaskBars(const TGanttColumn* AColumn)
{
    if (const auto* dates = dynamic_cast<const TAutoStartEndEditProperties*>(AColumn->CellEditor()))
        return dates->HandleTaskBars();
    if (const auto* duration = dynamic_cast<const TAutoDurationEditorProperties*>(AColumn->CellEditor()))
        return duration->HandleTaskBars();
    return true;
}

} // namespace

std::ostream& operator<<(std::ostream& os, TAutoFillDataType type)
{
    static const char* const kNames[] = {"afdtUnknown",      "afdtEmpty",         "afdtInteger",
                                         "afdtDay",          "afdtDate",          "afdtLongDayNames",
                                         "afdtShortDayNames", "afdtLongMonthNames", "afdtShortMonthNames"};
    return os << (type <= afdtShortMonthNames ? kNames[type] : "?");
}

std::ostream& operator<<(std::ostream& os, TAutoDillValueAction action)
{
    return os << (action == afvRepeat ? "afvRepeat" : action == afvLinear ? "afvLinear" : "?");
}

bool TryStrToLongDayName(const QString& AText, int& AIndex)
{
    return FindName(FormatSettings().LongDayNames, AText, AIndex);
}

bool TryStrToShortDayName(const QString& AText, int& AIndex)
{
    return FindName(FormatSettings().ShortDayNames, AText, AIndex);
}

bool TryStrToLongMonthName(const QString& AText, int& AIndex)
{
    return FindName(FormatSettings().LongMonthNames, AText, AIndex);
}

bool TryStrToShortMonthName(const QString& AText, int& AIndex)
{
    return FindName(FormatSettings().ShortMonthNames, AText, AIndex);
}

// ---------------------------------------------------------------------------------------------
// Construction

TGanttRangeAutoFill::TGanttRangeAutoFill(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttRangeAutoFill::~TGanttRangeAutoFill() = default;

// ---------------------------------------------------------------------------------------------
// Values

TAutoFillDataType TGanttRangeAutoFill::GetValueType(const QString& AText)
{
    static constexpr TAutoFillDataType kOrder[] = {afdtInteger,       afdtDay,           afdtDate,           afdtLongDayNames,
                                                   afdtShortDayNames, afdtLongMonthNames, afdtShortMonthNames};
    std::int64_t unused = 0;
    for (const TAutoFillDataType type : kOrder) {
        if (ParseAs(AText, type, unused))
            return type;
    }
    return afdtUnknown;
}

bool TGanttRangeAutoFill::GetNextValue(const TVariant& AValue, std::int64_t AInc, TAutoFillDataType AType, TVariant& Value,
                                       QString& Text, TDateTime& Date)
{
    Value = AValue;
    Text.clear();
    Date = 0;
    std::int64_t base = 0;
    if (AValue.IsNull() || !BaseNumber(AValue, base))
        return false;
    const TFormatSettings& fs = FormatSettings();
    std::int64_t next = 0;
    switch (AType) {
    case afdtInteger:
        // A value that leaves the 32-bit range is no continuation: the caller copies the source.
        if (!CheckedAdd(base, AInc, next) || next < std::numeric_limits<std::int32_t>::min()
            || next > std::numeric_limits<std::int32_t>::max())
            return false;
        Value = TVariant(static_cast<int>(next));
        Text = QString::number(next);
        return true;
    case afdtDay:
    case afdtDate:
        if (!CheckedAdd(base, AInc, next) || next < MinDateTime || next > std::trunc(MaxDateTime))
            return false;
        Date = static_cast<TDateTime>(next);
        Value = TVariant::FromDate(Date);
        Text = AType == afdtDay ? DayToStr(Date) : DateToStr(Date);
        return true;
    case afdtLongDayNames: return NextName(base, AInc, fs.LongDayNames, Value, Text);
    case afdtShortDayNames: return NextName(base, AInc, fs.ShortDayNames, Value, Text);
    case afdtLongMonthNames: return NextName(base, AInc, fs.LongMonthNames, Value, Text);
    case afdtShortMonthNames: return NextName(base, AInc, fs.ShortMonthNames, Value, Text);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Setting up

bool TGanttRangeAutoFill::AutoFillFromStoredRange()
{
    if (!FOwner || !FOwner->isEnabled() || !FOwner->OptionsBehaviour()->AutoFillCells())
        return false;
    const TGanttSelection* selection = FOwner->Selection();
    if (!selection || selection->SelectedRanges.size() != 1)
        return false;
    // Copies: host handlers run during the fill and may change the selection.
    const TSelectionRange source = selection->StoreSelectionRange;
    const TSelectionRange target = selection->SelectedRanges.front();
    AutoFill(source, target);
    return true;
}

void TGanttRangeAutoFill::AutoFill(const TSelectionRange& ARangeFrom, const TSelectionRange& ARangeTo)
{
    AutoFillColumns.clear();
    if (!FOwner)
        return;

    // Ranges are kept as their callers passed them and are not adjusted when rows or columns
    // change, so they are put in order and cut to what exists before anything is read.
    const auto complete = [](const TSelectionRange& r) {
        return r.FFromRow >= 0 && r.FToRow >= 0 && r.FFromColumn >= 0 && r.FToColumn >= 0;
    };
    if (complete(ARangeFrom) && complete(ARangeTo)) {
        const int rowCount = FOwner->GetVisibleRowCount();
        const int columnCount = FOwner->Columns() ? FOwner->Columns()->Count() : 0;
        const int rowFrom = std::min(ARangeFrom.FFromRow, ARangeFrom.FToRow);
        const int rowTo = std::min(std::max(ARangeFrom.FFromRow, ARangeFrom.FToRow), rowCount - 1);
        const int rowFillTo = std::min(std::max(ARangeTo.FFromRow, ARangeTo.FToRow), rowCount - 1);
        const int columnFrom = std::min(std::min(ARangeFrom.FFromColumn, ARangeFrom.FToColumn),
                                        std::min(ARangeTo.FFromColumn, ARangeTo.FToColumn));
        const int columnTo = std::min(std::min(std::max(ARangeFrom.FFromColumn, ARangeFrom.FToColumn),
                                               std::max(ARangeTo.FFromColumn, ARangeTo.FToColumn)),
                                      columnCount - 1);
        // Only a drag downwards fills.
        if (rowFrom <= rowTo && rowTo < rowFillTo && columnFrom <= columnTo) {
            for (int c = columnFrom; c <= columnTo; ++c) {
                const TGanttColumn* column = FOwner->GetGanttColumn(c);
                if (!column || column->ReadOnly())
                    continue;
                TColumnAutoFillData data;
                data.AColumnIndex = c;
                data.ARowFrom = rowFrom;
                data.ARowTo = rowTo;
                data.ARowFillTo = rowFillTo;
                AutoFillColumns.push_back(data);
            }
        }
    }

    ScanValues();
    // Also with no column to fill: the snapshot is taken all the same.
    if (AutoFillValues())
        FOwner->SetModified(FOwner, _grs_autocellcomplete.Text());
}

std::vector<int> TGanttRangeAutoFill::ShownRows(int AFrom, int ATo) const
{
    // The visible-row list keeps the rows folded under a collapsed parent; they are not drawn,
    // so they neither give nor take values.
    std::vector<int> result;
    for (int i = std::max(AFrom, 0); i <= ATo; ++i) {
        const TGanttRow* row = FOwner->GetVisibleGanttRow(i);
        if (row && !row->Folded())
            result.push_back(i);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Scanning

void TGanttRangeAutoFill::ScanValues()
{
    // Every entry has the same rows.
    if (AutoFillColumns.empty())
        return;
    const std::vector<int> sources = ShownRows(AutoFillColumns.front().ARowFrom, AutoFillColumns.front().ARowTo);
    for (TColumnAutoFillData& data : AutoFillColumns)
        ScanColumn(data, sources);
}

void TGanttRangeAutoFill::ScanColumn(TColumnAutoFillData& AData, const std::vector<int>& ASources) const
{
    AData.DataType = afdtUnknown;
    AData.AValue = TVariant::Null();
    AData.AValInc = 0;

    std::vector<QString> texts;
    for (const int index : ASources) {
        const TGanttCell* cell = CellOrNull(FOwner->GetVisibleGanttRow(index), AData.AColumnIndex);
        texts.push_back(cell ? cell->Text() : QString());
    }

    bool found = false;
    bool mixed = false;
    for (const QString& text : texts) {
        const TAutoFillDataType type = GetValueType(text);
        if (type == afdtUnknown)
            continue;
        if (!found) {
            AData.DataType = type;
            found = true;
        } else if (type != AData.DataType) {
            mixed = true;
        }
    }
    if (mixed)
        AData.DataType = afdtUnknown;
    if (AData.DataType == afdtUnknown || texts.size() < 2)
        return;

    bool irregular = false;
    for (std::size_t r = 1; r < texts.size(); ++r) {
        std::int64_t previous = 0;
        std::int64_t current = 0;
        if (!ParseAs(texts[r - 1], AData.DataType, previous) || !ParseAs(texts[r], AData.DataType, current))
            continue;
        AData.AValue = BaseValue(AData.DataType, current);
        // Both are 32-bit integers, day numbers or small indexes: the difference fits.
        const std::int64_t step = current - previous;
        // A zero step before the first non-zero one does not count: 0 then 2 continues by 2.
        if (AData.AValInc == 0) {
            AData.AValInc = step;
            AData.ValueAction = afvLinear;
        } else if (step != AData.AValInc) {
            irregular = true;
        }
    }
    if (irregular) {
        AData.AValInc = 0;
        AData.AValue = TVariant::Null();
        AData.ValueAction = afvRepeat;
    }
}

// ---------------------------------------------------------------------------------------------
// Filling

bool TGanttRangeAutoFill::AutoFillValues()
{
    const TUpdateScope update(FOwner);
    TGanttUndoRedoStack* stack = FOwner->UndoRedoStack();
    if (stack)
        stack->PushUndo(_grs_autocellcomplete.Text());
    // The cell and bar changes below belong to this one snapshot.
    const TUndoBlockScope noUndo(stack);
    bool written = false;
    if (AutoFillColumns.empty())
        return written;
    // Every entry has the same rows.
    const TColumnAutoFillData& first = AutoFillColumns.front();
    const std::vector<int> sources = ShownRows(first.ARowFrom, first.ARowTo);
    const std::vector<int> targets = ShownRows(first.ARowTo + 1, first.ARowFillTo);
    for (TColumnAutoFillData& data : AutoFillColumns) {
        if (FillColumn(data, sources, targets))
            written = true;
    }
    return written;
}

bool TGanttRangeAutoFill::FillColumn(TColumnAutoFillData& AData, const std::vector<int>& ASources,
                                     const std::vector<int>& ATargets)
{
    const TGanttColumn* column = FOwner->GetGanttColumn(AData.AColumnIndex);
    if (!column)
        return false;
    // Read once: host handlers run while bars are written and may change the columns.
    const TGanttColumnEditorType kind = column->PropertySelector();
    const bool handleTaskBars = HandlesTaskBars(column);
    const int c = AData.AColumnIndex;

    if (ASources.empty())
        return false;

    bool written = false;
    std::size_t s = 0;
    for (const int t : ATargets) {
        // Rows are looked up afresh every time: writing bars runs host handlers, which may
        // delete rows.
        const TGanttRow* sourceRow = FOwner->GetVisibleGanttRow(ASources[s]);
        TGanttRow* targetRow = FOwner->GetVisibleGanttRow(t);
        s = (s + 1) % ASources.size();
        const TGanttCell* sourceCell = CellOrNull(sourceRow, c);
        TGanttCell* targetCell = CellOrNull(targetRow, c);
        if (!sourceCell || !targetCell)
            continue;

        TVariant value = sourceCell->Value();
        QString text = sourceCell->Text();
        TDateTime date = 0;
        if (IsDateEditor(kind) && !value.IsNull()) {
            bool ok = false;
            date = value.ToDouble(&ok);
            if (!ok || !std::isfinite(date))
                date = 0;
        }
        if (AData.ValueAction == afvLinear && !AData.AValue.IsNull()) {
            TVariant nextValue;
            QString nextText;
            TDateTime nextDate = 0;
            if (GetNextValue(AData.AValue, AData.AValInc, AData.DataType, nextValue, nextText, nextDate)) {
                value = nextValue;
                text = nextText;
                date = nextDate;
                AData.AValue = nextValue;
            }
        }

        // The value first: it rewrites the text, which then gets the text wanted.
        targetCell->SetCellValue(value);
        targetCell->SetText(text);
        written = true;

        if (date > 0 && !value.IsNull()) {
            bool automatic = true;
            switch (kind) {
            case etAutoStart: targetRow->AssignAutoStartValue(date, handleTaskBars); break;
            case etAutoEnd: targetRow->AssignAutoEndValue(date, handleTaskBars); break;
            case etAutoDuration: targetRow->AssignAutoDurationValue(date, handleTaskBars); break;
            default: automatic = false; break;
            }
            if (automatic) {
                if (TGanttRow* row = FOwner->GetVisibleGanttRow(t))
                    row->Update_AutoTextValues();
            }
        }
    }
    return written;
}

} // namespace vantrel
