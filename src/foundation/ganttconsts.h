#pragma once
// The shared vocabulary of the library: enumerations (their value names are stored with host
// forms, so names and order are fixed), bar-type sets, small records, the cell text margins, the
// auto-text keywords of printed pages, the three process-wide default fonts, and the date-text
// and tolerant number helpers that cells, hints, the time axis and the print preview share.

#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/enumset.h"
#include "platform/font.h"
#include "platform/graphicsenums.h"
#include "platform/keys.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vantrel {
Q_NAMESPACE_EXPORT(VANTREL_EXPORT)

enum TRowNumeration : std::uint8_t { rnHierarchical, rnContinuous, rnNone };
Q_ENUM_NS(TRowNumeration)

enum TAutoStartEndCellDisplayMode : std::uint8_t {
    acdmDays, acdmCalendarWeek, acdmDate, acdmCalendarWeekYear, acdmTime, acdmDateTime
};
Q_ENUM_NS(TAutoStartEndCellDisplayMode)

enum TBarShape : std::uint8_t {
    bsNothing, bsAbbie, bsAdrienne, bsAgatha, bsAlexandra, bsAmanda, bsAmy, bsAnastasia, bsAndrea,
    bsAnne, bsAntonia, bsAshley, bsAurora, bsBabette, bsBetty, bsBeverly, bsBridget, bsCarla,
    bsCarlotta, bsCarol, bsCaroline, bsCatherine, bsCharlotte, bsChristine, bsClara, bsConstance,
    bsCordelia
};
Q_ENUM_NS(TBarShape)

enum TGanttRowAlignment : std::uint8_t { tgRALeft, tgRARight, tgRACenter, tgRAStretch };
Q_ENUM_NS(TGanttRowAlignment)

enum TGanttIndicatorAutoItem : std::uint8_t { giaNothing, giaGoToBar, giaAutoSchedule, giaNote };
Q_ENUM_NS(TGanttIndicatorAutoItem)

enum TGanttColumnEditorType : std::uint8_t {
    etSingleLineText, etMultiLineText, etDateTime, etComboBox, etSpinEdit, etButtonEdit, etIndicator,
    etAutoStart, etAutoEnd, etAutoDuration, etCurrencyEdit, etImageComboBox
};
Q_ENUM_NS(TGanttColumnEditorType)

enum TGanttBarType : std::uint8_t {
    btBaseBar, btTaskBar, btSummaryBar, btProgressBar, btMileStoneBar, btTextBar, btImageBar,
    btShadowTaskBar, btShadowProgressBar, btPertBar
};
Q_ENUM_NS(TGanttBarType)

enum TGanttBarDrawStyle : std::uint8_t { dsSolid, dsGradient, dsPattern, ds3D };
Q_ENUM_NS(TGanttBarDrawStyle)

enum TGanttDateLineType : std::uint8_t { gdlDateValue, gdlCurrentDate, gdlSelectedBarsStart, gdlSelectedBarsEnd };
Q_ENUM_NS(TGanttDateLineType)

enum TTextOrientation : std::uint8_t { toHorizontal, toVertical };
Q_ENUM_NS(TTextOrientation)

enum TGraphType : std::uint8_t { gtGantt, gtPert };
Q_ENUM_NS(TGraphType)

enum TGanttLegendPosition : std::uint8_t { glposBelow, glposRight };
Q_ENUM_NS(TGanttLegendPosition)

enum TCreateNewBarType : std::uint8_t {
    nbTaskBar, nbProgressBar, nbMileStoneBar, nbTextBar, nbImageBar, nbTaskBarOrProgressBar
};
Q_ENUM_NS(TCreateNewBarType)

enum TCreateNewPertBarType : std::uint8_t { nbPertBarTimeSpan, nbPertBarNoTimeSpan };
Q_ENUM_NS(TCreateNewPertBarType)

enum TPertBarType : std::uint8_t { pbtTimeSpan, pbtNoTimeSpan };
Q_ENUM_NS(TPertBarType)

enum TGetXFromDateResultState : std::uint8_t { rsNoResultLeft, rsValid, rsNoResultRight };
Q_ENUM_NS(TGetXFromDateResultState)

enum TBarMouseRegion : std::uint8_t {
    bmrLeft, bmrRight, bmrTop, bmrBottom, bmrInner, bmrOuter, bmrTopRight, bmrBottomRight,
    bmrBottomLeft, bmrTopLeft
};
Q_ENUM_NS(TBarMouseRegion)

enum TVantrelTimeMode : std::uint8_t { tmHour, tmDay, tmWeek, tmMonth, tmQuarter, tmYear };
Q_ENUM_NS(TVantrelTimeMode)

enum TSnapToTimeMode : std::uint8_t { sttHours, sttDays };
Q_ENUM_NS(TSnapToTimeMode)

enum TBarConnectionType : std::uint8_t { bcFinishToStart, bcStartToFinish, bcStartToStart, bcFinishToFinish };
Q_ENUM_NS(TBarConnectionType)

enum TGanttTimeFormat : std::uint8_t {
    tmfNone, tmfHourStandard, tmfHourAMPM, tmfHourTime, tmfDayFull, tmfDayShort, tmfDayOfYear,
    tmfDayOfMonth, tmfDayOfWeek, tmfWeekYear, tmfWeekYearNr, tmfWeekMonth, tmfWeekMonthNr,
    tmfMonthFull, tmfMonthMedium, tmfMonthShort, tmfMonthFullYear, tmfMonthMediumYear,
    tmfMonthShortYear, tmfMonthNumber, tmfMonthNumberYear, tmfQuarterFull, tmfQuarterShort,
    tmfQuarterFullYear, tmfQuarterShortYear, tmfQuarterRoman, tmfYearFull, tmfYearShort, tmfDecade,
    tmfWeekStartDay, tmfDayShortDayNumber
};
Q_ENUM_NS(TGanttTimeFormat)

enum TIndicatorDrawStyle : std::uint8_t { idsLeftAligned, idsColumn };
Q_ENUM_NS(TIndicatorDrawStyle)

enum TCellEditorKeyReactionsEl : std::uint8_t { cekrEnter, cekrEscape, cekrMoveUp, cekrMoveDown };
Q_ENUM_NS(TCellEditorKeyReactionsEl)

enum TCellVerticalAlign : std::uint8_t { cvaTop, cvaBottom, cvaCenter };
Q_ENUM_NS(TCellVerticalAlign)

enum TCellHorzAlign : std::uint8_t { chaLeft, chaRight, chaCenter };
Q_ENUM_NS(TCellHorzAlign)

/// Unit of the duration spin and of a row's automatic duration cells.
enum TSpinDurationMode : std::uint8_t { dmHours, dmDays, dmWeeks };
Q_ENUM_NS(TSpinDurationMode)

enum TNodeCollapserAlign : std::uint8_t { ncLeft, ncRight };
Q_ENUM_NS(TNodeCollapserAlign)

enum TBarButtonAlign : std::uint8_t { bbLeft, bbRight };
Q_ENUM_NS(TBarButtonAlign)

enum TBarButtonOperation : std::uint8_t { bboNothing, bboConnectionFromStart, bboConnectionFromEnd };
Q_ENUM_NS(TBarButtonOperation)

enum TColumnSortOrder : std::uint8_t { csNone, csAsc, csDesc };
Q_ENUM_NS(TColumnSortOrder)

enum TBarWidthMode : std::uint8_t { bwmByDate, bwmByWidth };
Q_ENUM_NS(TBarWidthMode)

enum TOperationMode : std::uint8_t {
    omNothing, omSelecting, omSplitterMoving, omResizing, omCellMouseDown, omColumnMouseDown,
    omRowMouseDown, omBarMouseDown, omRangePickerMove, omColumnDropDown, omStartDragNewBar,
    omStartDragNewMultiRowBar, omStartDragStartConnection, omStartDragEndConnection,
    omClickEmptyPertChart, omDragNewPertBar, omSelectionRectPert, omMoveBar, omMovePertBar,
    omMoveBarMultiRowBar, omResizeBarLeft, omResizeBarRight, omResizeBarMultiRowBar, omSelectionRect,
    omBarChangeRow, omRowDrag
};
Q_ENUM_NS(TOperationMode)

// ---- sets ----

/// Bit n stands for the bar type of ordinal n; two bytes.
using TGanttBarTypeSet = EnumSet<TGanttBarType, std::uint16_t>;
using TCellEditorKeyReactions = EnumSet<TCellEditorKeyReactionsEl, std::uint8_t>;

inline constexpr TGanttBarTypeSet btScheduleBars{btTaskBar, btProgressBar, btMileStoneBar};
inline constexpr TGanttBarTypeSet btNonScheduleBars{btTextBar, btImageBar, btShadowTaskBar, btShadowProgressBar};
inline constexpr TGanttBarTypeSet btShadowBars{btShadowTaskBar, btShadowProgressBar};
inline constexpr TGanttBarTypeSet btAllBars{btBaseBar, btTaskBar, btSummaryBar, btProgressBar, btMileStoneBar,
                                            btTextBar, btImageBar, btShadowTaskBar, btShadowProgressBar, btPertBar};

// ---- records ----

/// What a hint shows and where; Position (-1,-1) means none.
struct THintInfo {
    TPoint Position{-1, -1};
    QString Title;
    QString Description;   // may carry inline markup
    QString RessourceICON; // name of an embedded picture drawn as the hint's icon
};

/// A point or a pair of ratios in real units.
struct TRealPt {
    double X = 0;
    double Y = 0;
};

/// The address of a cell; each index is -1 when not found.
struct TCellProperties {
    std::int32_t VisibleRowIndex = -1;
    std::int32_t AbsoluteRowIndex = -1;
    std::int32_t ColumnIndex = -1;
};

/// The fill settings of a bar.
struct VANTREL_EXPORT TBarDrawOptions {
    TGanttBarDrawStyle DrawStyle = dsSolid;
    TColor GradientStartColor = clWhite;
    TColor GradientEndColor = clWhite;
    TGradientDirection GradientDirection = gdHorizontal;
    TBrushStyle BrushStyle = bsSolid;
    TColor PatternColor = clBlack;
    TColor ProgressColor = clBlack;

    /// Copies every field.
    void Assign(const TBarDrawOptions& from);
    bool operator==(const TBarDrawOptions&) const = default;
};

/// A rectangle of visible row indexes and column indexes, both ends inclusive; -1 means unset.
struct TSelectionRange {
    std::int32_t FFromRow = -1;
    std::int32_t FToRow = -1;
    std::int32_t FFromColumn = -1;
    std::int32_t FToColumn = -1;

    /// A range counts as a selection only when none of its four bounds is -1.
    constexpr bool IsSelection() const { return FFromRow != -1 && FToRow != -1 && FFromColumn != -1 && FToColumn != -1; }
    bool operator==(const TSelectionRange&) const = default;
};

// ---- event type ----

/// The key handler that the cell editor host binds to an in-place editor control.
using TGanttKeyDownEvent = std::function<void(QObject* Sender, TVirtualKey& Key, TShiftState Shift)>;

// ---- process-wide values ----

/// Text margins in pixels inside table cells, headers and legend cells (hosts may change them).
VANTREL_EXPORT extern std::int32_t CellMarginLeft;
VANTREL_EXPORT extern std::int32_t CellMarginTop;
VANTREL_EXPORT extern std::int32_t CellMarginRight;
VANTREL_EXPORT extern std::int32_t CellMarginBottom;

/// The placeholders replaced in printed header, footer and title texts, index 0 to 5.
VANTREL_EXPORT extern const std::array<QString, 6> TAutoTextKeywords;

/// The default fonts: title font of text bars and of the PERT header, font of text bars and bar
/// texts, font of cells. They exist from library load to unload; copy them, never keep or free them.
VANTREL_EXPORT extern TFont* dfHeaderSegoe;
VANTREL_EXPORT extern TFont* dfTextBarFont;
VANTREL_EXPORT extern TFont* dfCellFont;

/// Creates the default fonts on the first call (12, 9 and 11 pt, regular, black; the faces
/// "Segoe UI" and "Calibri" where installed); later calls only count.
VANTREL_EXPORT void InitDefautFonts();
/// Frees the default fonts on the call that matches the first InitDefautFonts.
VANTREL_EXPORT void ReleaseDefaultFonts();

// ---- date helpers ----
// StartOfTheQuarter (the first day of a value's quarter at 00:00) is the one of the platform
// layer, platform/datetime.h.

/// The day of the value plus its hour; minutes, seconds and milliseconds are dropped.
VANTREL_EXPORT TDateTime StartOfTheHour(TDateTime d);
/// The short day name, ", " and the date as "dd/MM/yy" followed by a blank and the time as
/// "hh.nn" ("Mo, 01.01.24 14.30" in German); the time is left out at exactly midnight.
VANTREL_EXPORT QString DayToStr(TDateTime d);
/// The text of an automatic start or end cell in the given display mode.
VANTREL_EXPORT QString GetDateString_Display(TAutoStartEndCellDisplayMode mode, TDateTime d);
/// Reads back what DayToStr writes (the leading day name, of any length, is skipped). False and
/// d = 0 for a text shorter than 12 characters or one that does not parse; never raises.
VANTREL_EXPORT bool TryDayToStr(const QString& s, TDateTime& d);
/// The number of days of the quarter that holds the value (90 to 92).
VANTREL_EXPORT int DaysInQuarter(TDateTime d);
/// The value name of a time mode ("tmHour" .. "tmYear"); empty for a value outside the range.
VANTREL_EXPORT QString TimeModeToString(TVantrelTimeMode m);
/// The time mode's name in the current language of the text table; empty outside the range.
VANTREL_EXPORT QString TimeModeToResString(TVantrelTimeMode m);
/// The resize arrow a bar shows for the part of it under the mouse: 1 right, 2 left, 3 top,
/// 4 bottom, 5 to 8 the corners from top right clockwise; 0 inside or outside the bar.
VANTREL_EXPORT int ResizerArrowOfRegion(TBarMouseRegion region);

// ---- tolerant number parsing ----

/// A currency or duration text as a number: keeps '-' and digits, ',' separates the fraction,
/// everything else (blanks, currency signs, points) is skipped. The default when nothing
/// converts; never raises.
VANTREL_EXPORT double GCurrStrToFloat(const QString& s, double ADefault);
/// A percentage or zoom text as a number: keeps the digits only (no sign), '.', ',' or ';'
/// separates the fraction. The default when nothing converts; never raises.
VANTREL_EXPORT double GStringToFloat(const QString& s, double ADefault);

} // namespace vantrel
