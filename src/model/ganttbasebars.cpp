#include "model/ganttbasebars.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/bardrawerfactory.h"
#include "model/ganttdatacontroller.h"
#include "model/barsetchanges.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "platform/cursors.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace vantrel {

namespace {
std::atomic<std::uint64_t> barSetChangeCount{0};
std::atomic<std::int64_t> liveSpanningBars{0};
} // namespace

std::int64_t LiveSpanningBarCount()
{
    return liveSpanningBars.load(std::memory_order_relaxed);
}

void TGanttBaseBar::SetSpanningBarType(TGanttBarType AType)
{
    FBarType = AType;
    liveSpanningBars.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t BarSetChangeCount()
{
    return barSetChangeCount.load(std::memory_order_relaxed);
}

void BarSetChanged()
{
    barSetChangeCount.fetch_add(1, std::memory_order_relaxed);
}


namespace {

// Mouse regions: a point counts as "at" an edge within this many pixels.
constexpr int RegionEdgeDistance = 3;

bool NearEdge(int a, int b)
{
    return std::abs(a - b) <= RegionEdgeDistance;
}

// Minimum durations are whole hours or days; the working time of a bar is a count of hours
// divided by 24, which may differ from the minimum in the last bit.
constexpr double DurationTolerance = 1e-9;

} // namespace

bool HoldBarDate(TDateTime& ADate)
{
    if (!std::isfinite(ADate))
        return false;
    ADate = std::clamp(ADate, 0.0, MaxBarDate);
    return true;
}

// ---------------------------------------------------------------------------------------------
// TGanttTextSettings

TGanttTextSettings::TGanttTextSettings(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttTextSettings::TGanttTextSettings(TVantrel* AOwner, TGanttBaseBar* ABar)
    : FOwner(AOwner)
    , FBar(ABar)
{
    FFont.SetChangeWatcher(ABar);
}

void TGanttTextSettings::Changing()
{
    if (FBar)
        FBar->Changing();
}

void TGanttTextSettings::SetText(QString TTexts::*AField, const QString& AValue)
{
    FTexts.Set(AField, AValue, [this] { Changing(); });
}

TGanttTextSettings::~TGanttTextSettings() = default;

void TGanttTextSettings::SetFont(const TFont* Value)
{
    if (Value)
        FFont.Assign(*Value);
}

void TGanttTextSettings::Assign(const TGanttTextSettings* ASource)
{
    if (!ASource || ASource == this)
        return;
    Changing();
    FFont.Assign(ASource->FFont);
    FTexts = ASource->FTexts;
}

// ---------------------------------------------------------------------------------------------
// TGanttBaseBar: construction and identity

thread_local int TBarCopyScope::FDepth = 0;

namespace {

// A copy takes its identity from Assign, so it gets none of its own.
QUuid FreshGUID()
{
    return TBarCopyScope::Active() ? QUuid() : NewGUID();
}

} // namespace

TGanttBaseBar::TGanttBaseBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate)
    : FRow(ARow)
    , FOwner(ARow ? ARow->Vantrel() : nullptr)
    , FGUID(FreshGUID())
    , FStartDate(AStartDate)
    , FEndDate(AEndDate)
    , FTextSettings(FOwner, this)
{
}

TGanttBaseBar::~TGanttBaseBar()
{
    FDrawer.reset();
    if (btNonScheduleBars.Contains(FBarType))
        liveSpanningBars.fetch_sub(1, std::memory_order_relaxed);
    SetOpActiveSumBar(false);
    if (FOwner)
        FOwner->DestroyObject(this);
}

TBarDrawerBase* TGanttBaseBar::Drawer()
{
    if (!FDrawer)
        FDrawer = CreateBarDrawer(FOwner, this);
    return FDrawer.get();
}

void TGanttBaseBar::Changing()
{
    // A copy being filled is no change of any row: whoever puts it into a row marks the row.
    if (TBarCopyScope::Active())
        return;
    // A copy dragged about is no box of the chart; the PERT drawer paints copies apart.
    if (FBarType == btPertBar && !FOpIsOpBar)
        PertBoxChanging(static_cast<TPertBar*>(this));
    if (FOpIsOpBar) {
        FOpCopyChanged = true;
        // The op summary bars follow the op bars.
        if (FRow)
            FRow->RollUpInputChanging();
    } else if (FRow) {
        FRow->Changing(rupBars);
    }
}

void TGanttBaseBar::FontChanging(const TFont& AFont)
{
    Q_UNUSED(AFont);
    Changing();
}

void TGanttBaseBar::SetGUID(const QUuid& guid)
{
    if (FGUID == guid)
        return;
    Changing();
    const QUuid old = FGUID;
    FGUID = guid;
    if (FOwner)
        FOwner->NoteBarGUIDChanged(this, old);
}

void TGanttBaseBar::SetOpActiveSumBar(bool v)
{
    if (FOpActiveSumBar == v)
        return;
    FOpActiveSumBar = v;
    if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr)
        dc->NoteOpActiveSumBar(v);
}

bool TGanttBaseBar::GetAutomaticScheduling() const
{
    return FRow ? FRow->AutomaticScheduling() : true;
}

TGanttCalendar* TGanttBaseBar::Calendar() const
{
    return FRow ? FRow->GetCalendar() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dates and durations

bool TGanttBaseBar::GetFixScrollRange(TDateTime& AStart, TDateTime& AEnd) const
{
    const TVantrelView* view = FOwner ? FOwner->VantrelView() : nullptr;
    if (!view || !view->UseFixScrollRange())
        return false;
    AStart = view->ScrollRangeStart();
    AEnd = view->ScrollRangeEnd();
    return true;
}

int TGanttBaseBar::GetXFromDate2(TDateTime ADate) const
{
    const TVantrelView* view = FOwner ? FOwner->VantrelView() : nullptr;
    return view ? view->GetXFromDate2(ADate) : 0;
}

void TGanttBaseBar::SetStartDate(TDateTime Value)
{
    if (FLocked || !HoldBarDate(Value))
        return;
    Changing();
    FStartDate = Value;
    TDateTime rangeStart = 0;
    TDateTime rangeEnd = 0;
    if (GetFixScrollRange(rangeStart, rangeEnd))
        HoldStartInScrollRange(rangeStart, rangeEnd);
}

void TGanttBaseBar::SetEndDate(TDateTime Value)
{
    if (FLocked || !HoldBarDate(Value))
        return;
    Changing();
    FEndDate = Value;
    TDateTime rangeStart = 0;
    TDateTime rangeEnd = 0;
    if (GetFixScrollRange(rangeStart, rangeEnd))
        HoldEndInScrollRange(rangeStart, rangeEnd);
}

void TGanttBaseBar::HoldStartInScrollRange(TDateTime S, TDateTime E)
{
    if (FEndDate >= E || FStartDate >= E) {
        FEndDate = E;
        if (FStartDate > FEndDate)
            FStartDate = FEndDate - 1;
        // A bar squeezed against the right end grows to the left.
        CheckMinEffDuration(false);
    }
    if (FStartDate <= S) {
        FStartDate = StartOfTheHour(S);
        // A bar squeezed against the left end grows to the right.
        CheckMinEffDuration(true);
    }
}

void TGanttBaseBar::HoldEndInScrollRange(TDateTime S, TDateTime E)
{
    if (FStartDate <= S) {
        FStartDate = S;
        CheckMinEffDuration(true);
    }
    if (FEndDate <= S) {
        FStartDate = S;
        FEndDate = FStartDate + 0.1;
        CheckMinEffDuration(true);
    }
    if (FEndDate >= E) {
        FEndDate = E;
        CheckMinEffDuration(false);
    }
}

void TGanttBaseBar::PrefetchBar() const
{
    // Every line of the common part: the walks read the dates near the start, the kind and the
    // network stamp near the end, the critical-path figures between.
    const char* bar = reinterpret_cast<const char*>(this);
    for (size_t offset = 0; offset < sizeof(TGanttBaseBar); offset += 64)
        __builtin_prefetch(bar + offset);
}

void TGanttBaseBar::PrefetchHead() const
{
    __builtin_prefetch(this);
    __builtin_prefetch(&FStartDate);
    __builtin_prefetch(&FEndDate);
}

void TGanttBaseBar::PrefetchRowAndOpValues() const
{
    if (FRow)
        FRow->Prefetch();
    FOpValues.Prefetch();
}

double TGanttBaseBar::GetEffectiveDuration() const
{
    if (TGanttCalendar* calendar = Calendar())
        return calendar->GetWorkingTime2(FStartDate, FEndDate);
    // Without a row there is no calendar: every hour counts.
    return std::abs(FEndDate - FStartDate);
}

void TGanttBaseBar::SetEffectiveDuration(double AValue)
{
    if (!SetEndByEffectiveDuration(AValue))
        return;
    CheckMinEffDuration(false);
}

void TGanttBaseBar::SetEffectiveDuration(double AValue, double AMinDuration)
{
    if (!SetEndByEffectiveDuration(AValue))
        return;
    CheckMinEffDurationUSER(AMinDuration, false);
}

bool TGanttBaseBar::SetEndByEffectiveDuration(double AValue)
{
    if (!std::isfinite(AValue))
        return false;
    // Working time is never longer than the calendar time it spans, so no more of it than the
    // time axis holds is counted.
    const double longest = std::max(0.0, MaxBarDate - FStartDate);
    TDateTime end = GetNewEndDate(FStartDate, std::clamp(AValue, std::min(0.0, -FStartDate), longest));
    if (!HoldBarDate(end))
        return false;
    Changing();
    FEndDate = end;
    return true;
}

TDateTime TGanttBaseBar::GetNewEndDate(TDateTime AStartDate, double AEffDuration) const
{
    if (TGanttCalendar* calendar = Calendar())
        return calendar->AddEffective2(AStartDate, AEffDuration);
    return AStartDate + AEffDuration;
}

TDateTime TGanttBaseBar::GetNewStartDate(TDateTime AEndDate, double AEffDuration) const
{
    if (TGanttCalendar* calendar = Calendar())
        return calendar->SubtEffective2(AEndDate, AEffDuration);
    return AEndDate - AEffDuration;
}

void TGanttBaseBar::CheckMinEffDuration(bool AScheduleEnd)
{
    const TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    if (!dc)
        return;
    CheckMinEffDurationUSER(dc->GetMinEF(), AScheduleEnd);
}

void TGanttBaseBar::CheckMinEffDurationUSER(double AMinDuration, bool AScheduleEnd)
{
    if (GetEffectiveDuration() >= AMinDuration - DurationTolerance)
        return;
    Changing();
    const TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    // The minimum is counted in working time, so that a bar starting before a weekend still
    // reaches the minimum (calendar days would leave it too short).
    if (AScheduleEnd) {
        const TDateTime end = GetNewEndDate(FStartDate, AMinDuration);
        FEndDate = dc ? dc->GetESDate(end) : end;
    } else {
        const TDateTime start = GetNewStartDate(FEndDate, AMinDuration);
        FStartDate = dc ? dc->GetSSDate(start) : start;
    }
}

void TGanttBaseBar::SetWidthByDate()
{
    Changing();
    FWidth = GetXFromDate2(GetEndDate()) - GetXFromDate2(FStartDate);
}

// ---------------------------------------------------------------------------------------------
// Connections and the critical path

std::vector<TGanttBaseBar*> TGanttBaseBar::LinkedBars(bool ASuccessors) const
{
    // The data controller keeps the connections (and, for op bars, the op connections) indexed
    // by bar GUID, so this costs the bar's own links, not a scan of every connection.
    const TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    return dc ? dc->GetLinkedBars(this, ASuccessors) : std::vector<TGanttBaseBar*>();
}

std::vector<TGanttBaseBar*> TGanttBaseBar::GetSuccessors() const
{
    return LinkedBars(true);
}

std::vector<TGanttBaseBar*> TGanttBaseBar::GetPredecessor() const
{
    return LinkedBars(false);
}

bool TGanttBaseBar::IsPartOfCriticalPath() const
{
    const TGanttOptionsSchedule* schedule = FOwner ? FOwner->OptionsSchedule() : nullptr;
    if (!schedule || !schedule->UpdateCriticalPath())
        return false;
    return !CPMData.InCycle && std::abs(CPMData.GlobalBuffer) < CriticalPathBufferTolerance;
}

// ---------------------------------------------------------------------------------------------
// Operation copies

TGanttBaseBar* TGanttBaseBar::OpBarRef() const
{
    const TOpValues& op = FOpValues.Get();
    if (!FOpIsOpBar || !op.BarRef)
        return nullptr;
    if (!FOwner)
        return op.BarRef;
    // The reference is only trusted while the control still holds that very bar.
    return FOwner->GetBarByGUID(op.BarRefGUID) == op.BarRef ? op.BarRef : nullptr;
}

void TGanttBaseBar::SetOpBarRef(TGanttBaseBar* ABar)
{
    SetOpValue(&TOpValues::BarRef, ABar);
    SetOpValue(&TOpValues::BarRefGUID, ABar ? ABar->GUID() : QUuid());
}

// ---------------------------------------------------------------------------------------------
// Hit testing

TBarMouseRegion TGanttBaseBar::GetRegion(TPoint APoint) const
{
    const TRect& r = FDrawedRect;
    TBarMouseRegion result = r.Contains(APoint) ? bmrInner : bmrOuter;
    if (!AllowResize())
        return result;
    // The edges ignore y (and the top and bottom ignore x): the caller asks only for the bar
    // under the pointer. The right edge wins on a narrow bar.
    if (NearEdge(APoint.X, r.Left))
        result = bmrLeft;
    if (NearEdge(APoint.X, r.Right))
        result = bmrRight;
    if (!AllowMultiRow())
        return result;
    if (NearEdge(APoint.Y, r.Top))
        result = bmrTop;
    if (NearEdge(APoint.Y, r.Bottom))
        result = bmrBottom;
    if (result == bmrTop) {
        if (NearEdge(APoint.X, r.Left))
            result = bmrTopLeft;
        if (NearEdge(APoint.X, r.Right))
            result = bmrTopRight;
    } else if (result == bmrBottom) {
        if (NearEdge(APoint.X, r.Left))
            result = bmrBottomLeft;
        if (NearEdge(APoint.X, r.Right))
            result = bmrBottomRight;
    }
    return result;
}

void TGanttBaseBar::SetCursor(TPoint APoint) const
{
    if (!FOwner)
        return;
    if (FLocked) {
        FOwner->mmcCursor = crDragBarInvalid;
        return;
    }
    switch (GetRegion(APoint)) {
    case bmrInner: FOwner->mmcCursor = crDragBar; break;
    case bmrLeft:
    case bmrRight: FOwner->mmcCursor = crSizeWE; break;
    case bmrTop:
    case bmrBottom: FOwner->mmcCursor = crSizeNS; break;
    case bmrTopRight:
    case bmrBottomLeft: FOwner->mmcCursor = crSizeNESW; break;
    case bmrBottomRight:
    case bmrTopLeft: FOwner->mmcCursor = crSizeNWSE; break;
    case bmrOuter: break;
    }
}

namespace {

// The visible rows from the row on, or an empty range when the row is not in the visible list
// (its visible index is stale then, and the walk would start at another row).
std::pair<int, int> VisibleRowsFrom(const TVantrel* owner, const TGanttRow* row)
{
    if (!owner || !row)
        return {0, 0};
    const TGanttRowList& rows = owner->VisibleRows();
    const int first = row->VisibleIndex();
    if (rows.Items(first) != row)
        return {0, 0};
    return {first, rows.Count()};
}

// Sum of the painted row bands above Y (whole) and of the band containing Y (down to Y).
int PaintedHeightDownTo(const TVantrel* owner, const TGanttRow* row, int Y)
{
    const auto [first, end] = VisibleRowsFrom(owner, row);
    int sum = 0;
    for (int i = first; i < end; ++i) {
        const TRect& band = owner->VisibleRows().Items(i)->FDrawedRectTable;
        if (band.Top < 0 || band.Bottom < 0)
            continue;
        if (band.Bottom < Y)
            sum += band.Bottom - band.Top;
        else if (band.Top <= Y && Y <= band.Bottom)
            sum += Y - band.Top;
    }
    return sum;
}

// Y minus the top of the first painted band from the row on that contains Y; false when none does.
bool OffsetInRowContaining(const TVantrel* owner, const TGanttRow* row, int Y, int& offset)
{
    const auto [first, end] = VisibleRowsFrom(owner, row);
    for (int i = first; i < end; ++i) {
        const TRect& band = owner->VisibleRows().Items(i)->FDrawedRectTable;
        if (band.Top <= Y && Y <= band.Bottom) {
            offset = Y - band.Top;
            return true;
        }
    }
    return false;
}

} // namespace

void TGanttBaseBar::CalculateHeight(int Y)
{
    if (!FRow)
        return;
    const int sum = PaintedHeightDownTo(FOwner, FRow, Y);
    if (sum != 0)
        SetValue(FHeight, std::max(sum - FVerticalRowOffset, 10));
}

void TGanttBaseBar::GetVerticalRowOffset(int Y)
{
    SetValue(FVerticalRowOffset, 0);
    if (!FRow)
        return;
    int offset = 0;
    if (OffsetInRowContaining(FOwner, FRow, Y, offset))
        SetValue(FVerticalRowOffset, offset);
}

// ---------------------------------------------------------------------------------------------
// Hint

bool TGanttBaseBar::GetBarHint(TPoint& APosition, QString& AHintTitle, QString& AHintDescription) const
{
    APosition = TPoint(-1, -1);
    AHintTitle.clear();
    AHintDescription.clear();
    if (!FHint)
        return false;
    APosition = TPoint(FDrawedRect.Left + 2, FDrawedRect.Bottom - 2);
    if (!FDefaultHint) {
        AHintTitle = HintTitle();
        AHintDescription = HintDescription();
        return true;
    }

    switch (FBarType) {
    case btTaskBar: AHintTitle = _grs_taskbar.Text(); break;
    case btSummaryBar: AHintTitle = _grs_summarybar.Text(); break;
    case btProgressBar: AHintTitle = _grs_progressbar.Text(); break;
    case btMileStoneBar: AHintTitle = _grs_milestone.Text(); break;
    default: break;
    }
    if (!AHintTitle.isEmpty() && FLocked)
        AHintTitle += QLatin1Char(' ') + _grs_gbb_barfixed.Text();

    // On the day grid the end is the midnight after the last day, so the hint shows the day
    // before it; on the hour grid the end itself.
    const TGanttOptionsSchedule* schedule = FOwner ? FOwner->OptionsSchedule() : nullptr;
    const bool hours = schedule && schedule->SnapToTime() == sttHours;
    const TDateTime shownEnd = hours ? GetEndDate() : GetEndDate() - 1;
    AHintDescription = QStringLiteral("@@") + _grs_fbb_from.Text() + QStringLiteral("@b") + DayToStr(FStartDate)
                       + QStringLiteral("@d") + _grs_fbb_till.Text() + QStringLiteral("@b") + DayToStr(shownEnd);

    QString duration;
    if (FRow) {
        double value = 0;
        FRow->GetEffDur_Value(GetEffectiveDuration(), value, duration);
    }
    AHintDescription += QStringLiteral("\r\n@@") + _grs_fbb_dauer.Text() + QStringLiteral(": @b") + duration;
    if (IsPartOfCriticalPath())
        AHintDescription += QStringLiteral("\r\n \r\n@@") + _grs_fbb_criticalpath.Text();
    return !AHintTitle.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Copy

void TGanttBaseBar::Assign(const TGanttBaseBar* ASource)
{
    if (!ASource || ASource == this)
        return;
    // The kind is not copied: each class has its own, and a bar must never claim another
    // kind than the class it is. A real bar's row is marked by the callers, which know whether
    // the bar is new; an op bar notes that it was copied over.
    if (FOpIsOpBar)
        FOpCopyChanged = true;
    FStartDate = ASource->FStartDate;
    FEndDate = ASource->FEndDate;
    FOpValues = ASource->FOpValues;
    FOpActive = ASource->FOpActive;
    FOpActiveConn = ASource->FOpActiveConn;
    SetOpActiveSumBar(ASource->FOpActiveSumBar);
    FSelected = ASource->FSelected;
    FCheckCollision = ASource->FCheckCollision;
    FHotCollision = ASource->FHotCollision;
    if (FGUID != ASource->FGUID) {
        FGUID = ASource->FGUID;
        if (FOwner)
            FOwner->InvalidateBarIndex();
    }
    FPreConCount = ASource->FPreConCount;
    FSucConCount = ASource->FSucConCount;
    FShowAsChildOfSummary = ASource->FShowAsChildOfSummary;
    FLocked = ASource->FLocked;
    FHeight = ASource->FHeight;
    FVerticalRowOffset = ASource->FVerticalRowOffset;
    FWidth = ASource->FWidth;
    FWidthMode = ASource->FWidthMode;
    FTag = ASource->FTag;
    FResizerArrow = ASource->FResizerArrow;
    FColor = ASource->FColor;
    FBorder = ASource->FBorder;
    FBorderWidth = ASource->FBorderWidth;
    FBorderColor = ASource->FBorderColor;
    FRareTexts = ASource->FRareTexts;
    FSelectedDR = ASource->FSelectedDR;
    FTextSettings.Assign(&ASource->FTextSettings);
    Data = ASource->Data;
    FHint = ASource->FHint;
    FDefaultHint = ASource->FDefaultHint;
    ConnectionConstraints = ASource->ConnectionConstraints;
    CPMData = ASource->CPMData;
}

// ---------------------------------------------------------------------------------------------
// TDraftGanttBar

TDraftGanttBar::TDraftGanttBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate)
    : FOwner(ARow ? ARow->Vantrel() : nullptr)
    , FStartDate(AStartDate)
    , FEndDate(AEndDate)
    , FRow(ARow)
{
}

TDraftGanttBar::~TDraftGanttBar() = default;

double TDraftGanttBar::getEffectiveDuration() const
{
    TGanttCalendar* calendar = FRow ? FRow->GetCalendar() : nullptr;
    return calendar ? calendar->GetWorkingTime2(FStartDate, FEndDate) : 0.0;
}

bool TDraftGanttBar::AllowMultiRow() const
{
    return btNonScheduleBars.Contains(FBarType);
}

void TDraftGanttBar::CalculateHeight(int Y)
{
    if (!FRow)
        return;
    const int sum = PaintedHeightDownTo(FOwner, FRow, Y);
    if (sum != 0)
        FHeight = sum;
}

void TDraftGanttBar::GetVerticalRowOffset(int Y)
{
    if (!FRow)
        return;
    int offset = 0;
    if (OffsetInRowContaining(FOwner, FRow, Y, offset) && offset != 0)
        FVerticalRowOffset = offset;
}

// ---------------------------------------------------------------------------------------------
// TGanttBarButton

TGanttBarButton::TGanttBarButton(TVantrel* AOwner, TGanttBaseBar* ABar)
    : FBar(ABar)
    , FOwner(AOwner)
{
    if (FOwner)
        FOwner->RegisterBarButton(this);
}

TGanttBarButton::~TGanttBarButton()
{
    if (FOwner)
        FOwner->UnregisterBarButton(this);
}

void TGanttBarButton::Draw(TCanvas* ACanvas, TRect ARect, int AOffset, bool Printing)
{
    Q_UNUSED(Printing);
    if (!FBar)
        return;
    const TRect& barRect = FBar->DrawBarInfo.ARect;
    const TRect& painted = FBar->DrawedRect();
    const int left = (Alignment == bbLeft ? barRect.Left : barRect.Right) + ARect.Left - AOffset + ButtonOffset.X;
    // Integer division truncates toward zero, as the button's vertical centring expects.
    const int top = painted.Height() / 2 + painted.Top - 10;
    DrawedRect = Bounds(left, top, 20, 20);
    if (!ACanvas)
        return;

    const TGanttOptionsView* view = FOwner ? FOwner->OptionsView() : nullptr;
    const TColor hot = view ? view->ColorHot() : clWhite;
    const TColor hotDarker = view ? view->ColorHotDarker() : clBlack;
    if (isHotTracked) {
        ACanvas->Brush().SetColor(hot);
        ACanvas->Pen().SetColor(hotDarker);
    } else {
        ACanvas->Brush().SetColor(clWhite);
        ACanvas->Pen().SetColor(FBar->HotTracked() ? hot : clBlack);
    }
    ACanvas->RoundRect(left, top, left + 20, top + 20, 5, 5);
    if (!RessourceIMG.isEmpty())
        drawPNGRessource(*ACanvas, RessourceIMG, left + 2, top + 2, 16, 16);
}

} // namespace vantrel
