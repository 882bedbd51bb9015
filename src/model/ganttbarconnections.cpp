#include "model/ganttbarconnections.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/baraxisfit.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttsummarybar.h"
#include "model/ganttundoredo.h"
#include "model/workingtimeplacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vantrel {

namespace {

// a lies after b by more than the tolerance.
bool Later(TDateTime a, TDateTime b)
{
    return a > b + ConnectionDateTolerance;
}

bool Differ(TDateTime a, TDateTime b)
{
    return std::abs(a - b) > ConnectionDateTolerance;
}

// Working time between two dates in the bar's row calendar; every hour counts without a row.
double WorkingTimeOf(const TGanttBaseBar* ABar, TDateTime a, TDateTime b)
{
    TGanttCalendar* calendar = ABar->Row() ? ABar->Row()->GetCalendar() : nullptr;
    return calendar ? calendar->GetWorkingTime2(a, b) : std::abs(b - a);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TBarConnection

TBarConnection::TBarConnection(TVantrel* AOwner, TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTo,
                               TBarConnectionType AConnectionType)
    : FOwner(AOwner)
    , FBarFromGUID(ABarFrom ? ABarFrom->GUID() : QUuid())
    , FBarToGUID(ABarTo ? ABarTo->GUID() : QUuid())
    , FConnectionType(AConnectionType)
{
}

TBarConnection::~TBarConnection()
{
    // Snapshots that still show the connection keep a copy of it from here on.
    if (FUndoKey != 0 && FOwner && FOwner->UndoRedoStack())
        FOwner->UndoRedoStack()->Tracker().ConnectionDestroyed(this);
    FPoints.reset();
    if (FOwner)
        FOwner->DestroyObject(this);
}

const TPtsArray& TBarConnection::Points() const
{
    static const TPtsArray none;
    return FPoints ? *FPoints : none;
}

TBarConnection* TBarConnection::NewInstance(TVantrel* AOwner) const
{
    return new TBarConnection(AOwner, nullptr, nullptr, bcFinishToStart);
}

void TBarConnection::Assign(const TBarConnection* ASource)
{
    if (!ASource || ASource == this)
        return;
    Changing();
    const bool endsChanged = FBarFromGUID != ASource->FBarFromGUID || FBarToGUID != ASource->FBarToGUID;
    FBarFromGUID = ASource->FBarFromGUID;
    FBarToGUID = ASource->FBarToGUID;
    FConnectionType = ASource->FConnectionType;
    FOpActive = ASource->FOpActive;
    FMinDistance = ASource->FMinDistance;
    FDistanceFixed = ASource->FDistanceFixed;
    FDoNotRessolve = ASource->FDoNotRessolve;
    FIsPartOfCriticalPath = ASource->FIsPartOfCriticalPath;
    FColor = ASource->FColor;
    if (endsChanged)
        ConnectionEndsChanged();
}

void TBarConnection::SetBarFromGUID(const QUuid& AValue)
{
    if (FBarFromGUID == AValue)
        return;
    Changing();
    FBarFromGUID = AValue;
    ConnectionEndsChanged();
}

void TBarConnection::SetBarToGUID(const QUuid& AValue)
{
    if (FBarToGUID == AValue)
        return;
    Changing();
    FBarToGUID = AValue;
    ConnectionEndsChanged();
}

void TBarConnection::UndoChanging()
{
    if (TGanttUndoRedoStack* stack = FOwner ? FOwner->UndoRedoStack() : nullptr)
        stack->Tracker().ConnectionChanging(this);
}

void TBarConnection::ConnectionEndsChanged()
{
    // The data controller finds connections by their bars' GUIDs.
    if (FOwner && FOwner->DataController())
        FOwner->DataController()->ConnectionEndsChanged();
}

TGanttBaseBar* TBarConnection::BarFrom() const
{
    return FOwner ? FOwner->GetBarByGUID(FBarFromGUID) : nullptr;
}

TGanttBaseBar* TBarConnection::BarTo() const
{
    return FOwner ? FOwner->GetBarByGUID(FBarToGUID) : nullptr;
}

void TBarConnection::Delete()
{
    if (FOwner && FOwner->DataController())
        FOwner->DataController()->RemoveConnection(this);
}

TGanttBaseBar* TBarConnection::FindEnd(const QUuid& AGUID) const
{
    if (!FOwner)
        return nullptr;
    return FIsOpConnection ? FOwner->GetOpBarByGUID(AGUID) : FOwner->GetBarByGUID(AGUID);
}

bool TBarConnection::GetIsValid() const
{
    const TGanttBaseBar* from = FindEnd(FBarFromGUID);
    const TGanttBaseBar* to = FindEnd(FBarToGUID);
    if (!from || !to)
        return true;
    const double d = FMinDistance;
    const auto plus = [&](TDateTime x) { return d == 0 ? x : from->GetNewEndDate(x, d); };

    TDateTime fromDate = 0;
    TDateTime toDate = 0;
    switch (FConnectionType) {
    case bcFinishToStart:
        fromDate = from->GetEndDate();
        toDate = to->StartDate();
        break;
    case bcStartToFinish:
        fromDate = from->StartDate();
        toDate = to->GetEndDate();
        break;
    case bcStartToStart:
        fromDate = from->StartDate();
        toDate = to->StartDate();
        break;
    case bcFinishToFinish:
        fromDate = from->GetEndDate();
        toDate = to->GetEndDate();
        break;
    }
    // Working times are sums of hour fractions; an exact comparison would call a link that
    // meets its distance invalid for the rounding of the last bit.
    if (FDistanceFixed)
        return std::abs(WorkingTimeOf(from, fromDate, toDate) - d) <= ConnectionDateTolerance;
    return !Later(plus(fromDate), toDate);
}

void TBarConnection::Prefetch() const
{
    __builtin_prefetch(this);
    __builtin_prefetch(&FMinDistance);
    __builtin_prefetch(&FConnectionType);
}

void TBarConnection::Resolve(int ATyp, TGanttBaseBar* ABar, TGanttBaseBar* ABar2)
{
    if (!ABar || !ABar2 || ABar == ABar2)
        return;
    if (!ABar2->GetAutomaticScheduling())
        return;

    const bool successor = ATyp == 1;
    // The distance is counted in the predecessor's row calendar, as the validity test counts
    // it, so that a link just resolved also tests valid when the two rows' calendars differ.
    const TGanttBaseBar* fromBar = successor ? ABar : ABar2;
    const double d = FMinDistance;
    const auto plus = [&](TDateTime x) { return d == 0 ? x : fromBar->GetNewEndDate(x, d); };
    const auto minus = [&](TDateTime x) { return d == 0 ? x : fromBar->GetNewStartDate(x, d); };

    TVantrel* owner = FOwner ? FOwner : ABar2->Owner();
    const TGanttDataController* dc = owner ? owner->DataController() : nullptr;
    const auto SS = [dc](TDateTime x) { return dc ? dc->GetSSDate(x) : x; };
    const auto ES = [dc](TDateTime x) { return dc ? dc->GetESDate(x) : x; };

    // The moved bar keeps the working time it had before resolving began.
    const double E = ABar2->OpEffective();
    const auto endAfter = [&](TDateTime S) { return ES(ABar2->GetNewEndDate2(S, E)); };
    // End snapping goes to the nearest grid point. Where the end itself is not on the grid (it is
    // the reference date unsnapped), that can carry the start past the end, most of all for a
    // bar with little or no working time: the start then goes to the grid point before it.
    const auto startBefore = [&](TDateTime End) {
        const TDateTime start = ABar2->GetNewStartDate2(End, E);
        const TDateTime snapped = ES(start);
        return snapped > End ? SS(start) : snapped;
    };

    const TDateTime start = ABar2->StartDate();
    const TDateTime end = ABar2->GetEndDate();
    bool violated = false;
    TDateTime newStart = start;
    TDateTime newEnd = end;
    TDateTime c = 0;
    switch (FConnectionType) {
    case bcFinishToStart:
        if (successor) {
            c = plus(ABar->GetEndDate());
            violated = FDistanceFixed ? Differ(c, start) : Later(c, start);
            newStart = SS(c);
            newEnd = endAfter(newStart);
        } else {
            c = minus(ABar->StartDate());
            violated = FDistanceFixed ? Differ(end, c) : Later(end, c);
            newEnd = ES(c);
            newStart = startBefore(newEnd);
        }
        break;
    case bcStartToFinish:
        if (successor) {
            c = plus(ABar->StartDate());
            violated = FDistanceFixed ? Differ(end, c) : Later(c, end);
            newEnd = c;
            newStart = startBefore(newEnd);
        } else {
            c = minus(ABar->GetEndDate());
            violated = FDistanceFixed ? Differ(c, start) : Later(start, c);
            newStart = SS(c);
            newEnd = endAfter(newStart);
        }
        break;
    case bcStartToStart:
        if (successor) {
            c = plus(ABar->StartDate());
            violated = FDistanceFixed ? Differ(c, start) : Later(c, start);
        } else {
            c = minus(ABar->StartDate());
            violated = FDistanceFixed ? Differ(c, start) : Later(start, c);
        }
        newStart = SS(c);
        newEnd = endAfter(newStart);
        break;
    case bcFinishToFinish:
        if (successor) {
            c = plus(ABar->GetEndDate());
            violated = FDistanceFixed ? Differ(end, c) : Later(c, end);
        } else {
            c = minus(ABar->GetEndDate());
            violated = FDistanceFixed ? Differ(end, c) : Later(end, c);
        }
        newEnd = c;
        newStart = startBefore(newEnd);
        break;
    }
    if (!violated)
        return;

    // The moved bar must not run into another collision-checked bar of its row.
    TGanttRow* row = ABar2->Row();
    std::vector<TGanttBaseBar*> inTheWay;
    if (row && row->CollisionInTimeRange_BAR(newStart, newEnd, inTheWay, ABar2, ABar2->BarType())) {
        if (owner)
            owner->UpdateInfoPanelErr(true, ConnectionUpdateErrorText(row));
        return;
    }
    // Nor past an end of the time axis, where its working time no longer fits: it stays, as it
    // does before a bar in its way.
    auto* summary = dynamic_cast<TGanttSummaryBar*>(ABar2);
    if (!summary && !FitsOnTimeAxis(ABar2->Row(), newStart, newEnd, E)) {
        if (owner && row)
            owner->UpdateInfoPanelErr(true, ConnectionUpdateErrorText(row));
        return;
    }

    if (summary) {
        // A summary bar takes its group's bars along.
        summary->RescheduleChilds(newStart, newEnd, summary->OpIsOpBar());
        return;
    }
    ABar2->SetStartDate(newStart);
    ABar2->SetEndDate(newEnd);
    TWorkingTimePlacement(owner, ABar2->Row()).Place(ABar2);
}

bool TBarConnection::IsMouseOver(int x, int y) const
{
    const TPtsArray& points = Points();
    if (points.size() < 2)
        return false;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[i + 1];
        if (a.X == b.X && std::abs(x - a.X) <= 2 && y >= std::min(a.Y, b.Y) && y <= std::max(a.Y, b.Y))
            return true;
        if (a.Y == b.Y && std::abs(y - a.Y) <= 2 && x >= std::min(a.X, b.X) && x <= std::max(a.X, b.X))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// TPertBarConnection

TPertBarConnection::TPertBarConnection(TVantrel* AOwner, TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTo,
                                       TBarConnectionType AConnectionType)
    : TBarConnection(AOwner, ABarFrom, ABarTo, AConnectionType)
{
}

// The base destructor tells the main control.
TPertBarConnection::~TPertBarConnection() = default;

TBarConnection* TPertBarConnection::NewInstance(TVantrel* AOwner) const
{
    return new TPertBarConnection(AOwner, nullptr, nullptr, bcFinishToStart);
}

void TPertBarConnection::Assign(const TBarConnection* ASource)
{
    TBarConnection::Assign(ASource);
    if (const auto* pert = dynamic_cast<const TPertBarConnection*>(ASource)) {
        EndKnot = pert->EndKnot;
        StartKnot = pert->StartKnot;
    }
}

// ---------------------------------------------------------------------------------------------
// TDraftConnection

TDraftConnection::TDraftConnection(TVantrel* AOwner, TGanttBaseBar* ABarFrom, bool AFromStart)
    : FOwner(AOwner)
    , FBarFrom(ABarFrom)
    , FBarFromGUID(ABarFrom ? ABarFrom->GUID() : QUuid())
    , FFromStart(AFromStart)
{
}

TDraftConnection::~TDraftConnection() = default;

TGanttBaseBar* TDraftConnection::Alive(TGanttBaseBar* ABar, const QUuid& AGUID) const
{
    // The draft lives through a whole drag, during which bars can be freed (an undo, a host
    // handler); a bar is trusted only while the control still holds that very bar.
    if (!ABar || !FOwner)
        return ABar;
    return FOwner->GetBarByGUID(AGUID) == ABar ? ABar : nullptr;
}

TGanttBaseBar* TDraftConnection::BarFrom() const
{
    return Alive(FBarFrom, FBarFromGUID);
}

TGanttBaseBar* TDraftConnection::BarTarget() const
{
    return Alive(FBarTarget, FBarTargetGUID);
}

void TDraftConnection::PointTo(TGanttBaseBar* ABarTarget, TPoint APoint)
{
    if (ABarTarget) {
        FBarTarget = ABarTarget;
        FBarTargetGUID = ABarTarget->GUID();
        HasBar = true;
    } else {
        HasBar = false;
    }
    const int shift = FOwner ? FOwner->GetTreeWidth() + FOwner->Splitter()->Width() : 0;
    FPointTo = TPoint(APoint.X - shift, APoint.Y);
}

// ---------------------------------------------------------------------------------------------
// Unit routines

bool IsBarAPredecessor(const TGanttBaseBar* ABar, const TGanttBaseBar* AFromBar)
{
    if (!ABar || !AFromBar)
        return false;
    const TVantrel* owner = AFromBar->Owner();
    const TGanttDataController* dc = owner ? owner->DataController() : nullptr;
    // ABar is reached from AFromBar along predecessor links exactly when a chain of successor
    // links runs from ABar to AFromBar.
    return dc && dc->LinkPathExists(ABar, AFromBar);
}

QString ConnectionUpdateErrorText(const TGanttRow* ARow)
{
    return _grs_ganttbarconnections_updateerr1.Text() + (ARow ? ARow->GetNumber() : QString())
           + _grs_ganttbarconnections_updateerr2.Text();
}

// ---------------------------------------------------------------------------------------------
// Routing

namespace {

// The control's time axis at the date; a control-less route takes the axis' defaults.
TConnectionRouteScale RouteScaleAt(const TVantrel* AOwner, TDateTime ADate)
{
    const TVantrelView* view = AOwner ? AOwner->VantrelView() : nullptr;
    if (!view)
        return TConnectionRouteScale();
    return TConnectionRouteScale{view->TimeInUnit(ADate), view->GanttCellWidth()};
}

/// How far from the origin a route's corner may lie (far beyond any target, far within int).
constexpr std::int64_t kRouteReach = std::int64_t(1) << 28;

// Middle of a segment: on a vertical segment halfway down it, else halfway along at the first
// point's height.
TPoint SegmentMiddle(const TPoint& a, const TPoint& b)
{
    if (a.X == b.X)
        return TPoint(a.X, std::min(a.Y, b.Y) + (std::max(a.Y, b.Y) - std::min(a.Y, b.Y)) / 2);
    return TPoint(std::min(a.X, b.X) + (std::max(a.X, b.X) - std::min(a.X, b.X)) / 2, a.Y);
}

} // namespace

bool ConnectionDetourSpan(const TConnectionRouteScale& AScale, double& AX10)
{
    // Without a positive cell width no pixel stands for any time.
    if (AScale.GanttCellWidth <= 0)
        return false;
    AX10 = AScale.TimeInUnit / AScale.GanttCellWidth * 10;
    return true;
}

void SetUpConnectionPoints2(const TVantrel* AOwner, const TRect& ARect, int AOffset, TPtsArray& AResPoints,
                            TPoint& ACenterPoint, TBarConnectionType AConnType, const TRect& ABarRectFrom,
                            const TRect& ABarRectTo, TDateTime ABarFromStartDate, TDateTime ABarFromEndDate,
                            TDateTime ABarToStartDate, TDateTime ABarToEndDate)
{
    SetUpConnectionPoints2(RouteScaleAt(AOwner, ABarFromStartDate), ARect, AOffset, AResPoints, ACenterPoint, AConnType,
                           ABarRectFrom, ABarRectTo, ABarFromStartDate, ABarFromEndDate, ABarToStartDate, ABarToEndDate);
}

void SetUpConnectionPoints2(const TConnectionRouteScale& AScale, const TRect& ARect, int AOffset, TPtsArray& AResPoints,
                            TPoint& ACenterPoint, TBarConnectionType AConnType, const TRect& ABarRectFrom,
                            const TRect& ABarRectTo, TDateTime ABarFromStartDate, TDateTime ABarFromEndDate,
                            TDateTime ABarToStartDate, TDateTime ABarToEndDate)
{
    AResPoints.clear();
    // A bar that was never painted has no place to start from.
    if (ABarRectFrom.Left == 0 && ABarRectFrom.Top == 0 && ABarRectFrom.Right == 0)
        return;

    const int sy = ABarRectFrom.Height() / 2 + ABarRectFrom.Top;
    const int ey = ABarRectTo.Height() / 2 + ABarRectTo.Top;
    double x10 = 0;
    const bool canDetour = ConnectionDetourSpan(AScale, x10);
    ACenterPoint = TPoint(-1, -1);

    int detourY = ey - 20;
    if (detourY < ABarRectFrom.Bottom)
        detourY = std::min(sy, ey) + (std::max(sy, ey) - std::min(sy, ey)) / 2;

    // Bars far off the axis sit at the ends of the int range: the route is worked out in 64 bits
    // and its corners are held within a range that every later step (arrow heads, offsets,
    // clipping) can add to without overflowing. Routes run straight, so a corner moved along its
    // far axis keeps every segment straight.
    const std::int64_t shift = static_cast<std::int64_t>(ARect.Left) - AOffset;
    const auto add = [&](std::int64_t x, std::int64_t y) {
        AResPoints.push_back(TPoint(static_cast<int>(std::clamp(x + shift, -kRouteReach, kRouteReach)), static_cast<int>(y)));
    };

    switch (AConnType) {
    case bcFinishToStart: {
        const std::int64_t sx = ABarRectFrom.Right;
        const std::int64_t ex = ABarRectTo.Left;
        add(sx, sy);
        if (canDetour && ABarFromEndDate + x10 > ABarToStartDate) {
            add(sx + 10, sy);
            add(sx + 10, detourY);
            add(ex - 10, detourY);
        } else {
            add(ex - 10, sy);
        }
        add(ex - 10, ey);
        add(ex, ey);
        break;
    }
    case bcStartToFinish: {
        const std::int64_t sx = ABarRectFrom.Left;
        const std::int64_t ex = ABarRectTo.Right;
        add(sx, sy);
        add(sx - 10, sy);
        if (canDetour && ABarFromStartDate - x10 < ABarToEndDate) {
            add(sx - 10, detourY);
            add(ex + 10, detourY);
            add(ex + 10, ey);
        } else {
            add(sx - 10, ey);
        }
        add(ex, ey);
        break;
    }
    case bcStartToStart: {
        const std::int64_t sx = ABarRectFrom.Left;
        const std::int64_t ex = ABarRectTo.Left;
        const std::int64_t x = std::min(sx, ex) - 10;
        add(sx, sy);
        add(x, sy);
        add(x, ey);
        add(ex, ey);
        break;
    }
    case bcFinishToFinish: {
        const std::int64_t sx = ABarRectFrom.Right;
        const std::int64_t ex = ABarRectTo.Right;
        const std::int64_t x = std::max(sx, ex) + 10;
        add(sx, sy);
        add(x, sy);
        add(x, ey);
        add(ex, ey);
        break;
    }
    }
    if (AResPoints.size() >= 3)
        ACenterPoint = SegmentMiddle(AResPoints[1], AResPoints[2]);
}

void SetUpPertConnectionPoints2(const TVantrel* AOwner, const TRect& ARect, TPoint APivot, TPtsArray& AResPoints,
                                const TRect& ABarFromRect, const TRect& ABarToRect)
{
    Q_UNUSED(AOwner);
    Q_UNUSED(ARect);
    Q_UNUSED(APivot);
    AResPoints.clear();
    const bool detour = ABarToRect.Top < ABarFromRect.Bottom + 20;
    const TPoint start(ABarFromRect.Width() / 2 + ABarFromRect.Left, ABarFromRect.Bottom);
    TPoint end(ABarToRect.Width() / 2 + ABarToRect.Left, ABarToRect.Top);
    // A target box that was not laid out has no place to end at.
    if (ABarToRect.Top == -1)
        return;
    AResPoints.push_back(start);

    if (!detour) {
        const int m = (end.Y - start.Y) / 2 + start.Y;
        AResPoints.push_back(TPoint(start.X, m));
        AResPoints.push_back(TPoint(end.X, m));
        AResPoints.push_back(end);
        return;
    }

    // The target lies above or close below: enter it from below.
    end = TPoint(ABarToRect.Width() / 2 + ABarToRect.Left, ABarToRect.Bottom);
    const bool sideBySide = ABarToRect.Right + 10 < ABarFromRect.Left || ABarToRect.Left - 10 > ABarFromRect.Right;
    if (sideBySide) {
        const int y = std::max(start.Y + 20, end.Y + 20);
        AResPoints.push_back(TPoint(start.X, y));
        AResPoints.push_back(TPoint(end.X, y));
        AResPoints.push_back(end);
        return;
    }
    // Overlapping boxes: drop below both, run beside the source box, rise and enter from below.
    const int y1 = std::max(start.Y + 20, end.Y + 20);
    AResPoints.push_back(TPoint(start.X, y1));
    const int yp = std::max(end.Y + 20, (ABarFromRect.Top - end.Y) / 2 + end.Y);
    const int xp = end.X > start.X ? std::max(ABarFromRect.Right + 10, end.X) : std::min(ABarFromRect.Left - 10, end.X);
    AResPoints.push_back(TPoint(xp, std::max(start.Y + 20, yp)));
    AResPoints.push_back(TPoint(xp, yp));
    AResPoints.push_back(TPoint(end.X, yp));
    AResPoints.push_back(end);
}

} // namespace vantrel
