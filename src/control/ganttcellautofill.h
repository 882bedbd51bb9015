#pragma once
// TGanttRangeAutoFill, the cell auto-fill behind the selection's fill handle. Dragging the handle
// of a cell range downwards fills the rows below from the source cells, column by column: a column
// whose values go up by a constant step (numbers, dates, day and month names) continues the step,
// any other column repeats its source values. The whole fill is one undo step.

#include "foundation/ganttconsts.h"
#include "platform/datetime.h"
#include "platform/object.h"
#include "platform/variant.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <ostream>
#include <vector>

namespace vantrel {

class TVantrel;

/// The kind of values found in a column's source cells (afdtEmpty is never produced).
enum TAutoFillDataType : std::uint8_t {
    afdtUnknown,
    afdtEmpty,
    afdtInteger,
    afdtDay,
    afdtDate,
    afdtLongDayNames,
    afdtShortDayNames,
    afdtLongMonthNames,
    afdtShortMonthNames
};

/// Repeat the source values, or continue them by a constant step.
enum TAutoDillValueAction : std::uint8_t { afvRepeat, afvLinear };

VANTREL_EXPORT std::ostream& operator<<(std::ostream& os, TAutoFillDataType type);
VANTREL_EXPORT std::ostream& operator<<(std::ostream& os, TAutoDillValueAction action);

/// How one column is filled. Rows are indexes of the control's visible-row list.
struct TColumnAutoFillData {
    std::int32_t AColumnIndex = -1;
    /// The first and the last source row.
    std::int32_t ARowFrom = -1;
    std::int32_t ARowTo = -1;
    /// The last row to fill; the rows ARowTo + 1 .. ARowFillTo are filled.
    std::int32_t ARowFillTo = -1;
    TAutoFillDataType DataType = afdtUnknown;
    TAutoDillValueAction ValueAction = afvRepeat;
    /// The last source value as a number (integer, day number, day or month index), the base of
    /// the linear continuation; Null when there is none.
    TVariant AValue = TVariant::Null();
    /// The constant step; 0 when none was found. 64 bits, since the difference of two 32-bit
    /// integers does not fit in 32.
    std::int64_t AValInc = 0;
};

/// A locale day name (Sunday first, 1 .. 7) or month name (1 .. 12), compared case-sensitively.
/// False and 0 when the text is none of them.
VANTREL_EXPORT bool TryStrToLongDayName(const QString& AText, int& AIndex);
VANTREL_EXPORT bool TryStrToShortDayName(const QString& AText, int& AIndex);
VANTREL_EXPORT bool TryStrToLongMonthName(const QString& AText, int& AIndex);
VANTREL_EXPORT bool TryStrToShortMonthName(const QString& AText, int& AIndex);

class VANTREL_EXPORT TGanttRangeAutoFill : public TObject {
public:
    explicit TGanttRangeAutoFill(TVantrel* AOwner);
    ~TGanttRangeAutoFill() override;
    TGanttRangeAutoFill(const TGanttRangeAutoFill&) = delete;
    TGanttRangeAutoFill& operator=(const TGanttRangeAutoFill&) = delete;

    TVantrel* Owner() const { return FOwner; }

    /// Fills downwards from the source range to the bottom of the target range, as one undo
    /// step. Ranges outside the rows or columns are cut to them; a fill that is not downwards
    /// changes no cell but still takes its undo snapshot.
    void AutoFill(const TSelectionRange& ARangeFrom, const TSelectionRange& ARangeTo);

    /// The end of a fill-handle drag: while the control is enabled, auto-fill is switched on and
    /// exactly one range is selected, fills from the range stored when the drag began (the
    /// selection's anchor) to that range. False when nothing ran.
    bool AutoFillFromStoredRange();

    /// The kind of a cell text; the first match wins (integer, day text, short date, long and
    /// short day names, long and short month names).
    static TAutoFillDataType GetValueType(const QString& AText);
    /// The value after AValue by the step AInc, with its text and (for dates) its date. False
    /// when AValue is Null, the type has no continuation or the result leaves the range of its
    /// kind (32-bit integers, the calendar's dates).
    static bool GetNextValue(const TVariant& AValue, std::int64_t AInc, TAutoFillDataType AType, TVariant& Value,
                             QString& Text, TDateTime& Date);

    /// One entry per filled column; rebuilt by every fill and kept until the next one.
    std::vector<TColumnAutoFillData> AutoFillColumns;

private:
    /// The rows of a visible-row range that the user sees (rows folded under a collapsed parent
    /// are left out).
    std::vector<int> ShownRows(int AFrom, int ATo) const;
    void ScanValues();
    void ScanColumn(TColumnAutoFillData& AData, const std::vector<int>& ASources) const;
    /// Writes the target cells; true when at least one cell was written.
    bool AutoFillValues();
    /// Fills one column; the linear base AValue moves on with every value written.
    bool FillColumn(TColumnAutoFillData& AData, const std::vector<int>& ASources, const std::vector<int>& ATargets);

    TVantrel* FOwner;
};

} // namespace vantrel
