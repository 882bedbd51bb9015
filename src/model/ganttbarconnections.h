#pragma once
// Connections between bars: the typed link from a predecessor to a successor with a minimum
// distance in working time, its validity test and its enforcement (Resolve), the PERT variant,
// the draft connection the user drags out of a bar, the cycle test, and the routing of the
// connector polylines in the Gantt area and in the PERT chart.
//
// A connection refers to its bars by GUID only, so it survives the rebuilding of bars by the
// undo stack and by operations. The data controller owns every connection.

#include "foundation/ganttconsts.h"
#include "model/ganttundoredo_keymap.h"
#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/object.h"
#include "platform/objectpool.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>
#include <vector>

namespace vantrel {

class TGanttBaseBar;
class TGanttRow;
class TUndoChartTracker;
class TVantrel;
struct TUndoConnectionState;

/// A connector polyline.
using TPtsArray = std::vector<TPoint>;

/// Dates that differ by less than this many days count as equal when a connection is tested or
/// resolved: far below a millisecond, far above the noise of sums of hour fractions.
constexpr double ConnectionDateTolerance = 1e-9;

/// A typed link from one bar (the predecessor) to another (the successor).
class VANTREL_EXPORT TBarConnection : public TObject, public TPooled {
public:
    /// Either bar may be null; its GUID is then the empty GUID.
    TBarConnection(TVantrel* AOwner, TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTo, TBarConnectionType AConnectionType);
    /// Empties the points and tells the main control, so that no hot reference outlives it.
    ~TBarConnection() override;
    TBarConnection(const TBarConnection&) = delete;
    TBarConnection& operator=(const TBarConnection&) = delete;

    /// A new connection of the same class without bars, made as the constructor makes one.
    virtual TBarConnection* NewInstance(TVantrel* AOwner) const;
    /// Copies both GUIDs, the type, the op-active flag, the distance and its fixing, the
    /// do-not-resolve flag, the critical-path flag and the colour. The owner, the points, the
    /// op-connection flag and the hot state stay.
    virtual void Assign(const TBarConnection* ASource);

    TVantrel* Owner() const { return FOwner; }
    /// Asks the processor for what resolving reads of the link: its kind, distance and flags.
    /// (Out of line: a caller that inlined a function made only of prefetches could count it as
    /// without effect and drop it.)
    void Prefetch() const;

    // ---- properties ----
    const QUuid& BarFromGUID() const { return FBarFromGUID; }
    void SetBarFromGUID(const QUuid& AValue);
    const QUuid& BarToGUID() const { return FBarToGUID; }
    void SetBarToGUID(const QUuid& AValue);
    TBarConnectionType ConnectionType() const { return FConnectionType; }
    void SetConnectionType(TBarConnectionType AValue) { SetValue(FConnectionType, AValue); }
    /// Minimum distance in working time (days of 24 working hours); may be negative.
    double MinDistance() const { return FMinDistance; }
    void SetMinDistance(double AValue) { SetValue(FMinDistance, AValue); }
    /// The distance must be met exactly instead of at least.
    bool DistanceFixed() const { return FDistanceFixed; }
    void SetDistanceFixed(bool AValue) { SetValue(FDistanceFixed, AValue); }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { SetValue(FColor, AValue); }
    bool IsPartOfCriticalPath() const { return FIsPartOfCriticalPath; }
    void SetIsPartOfCriticalPath(bool AValue) { FIsPartOfCriticalPath = AValue; }
    bool HotTracked() const { return FHotTracked; }
    /// Written by the hit test of the main control.
    void SetHotTracked(bool AValue) { FHotTracked = AValue; }
    /// The link holds (see GetIsValid).
    bool Valid() const { return GetIsValid(); }

    // ---- operation state ----
    bool OpActive() const { return FOpActive; }
    void SetOpActive(bool AValue) { FOpActive = AValue; }
    /// The connection is an operation copy; its bars are looked up among the op bars.
    bool IsOpConnection() const { return FIsOpConnection; }
    void SetIsOpConnection(bool AValue) { FIsOpConnection = AValue; }
    /// Kept and copied; nothing consults it.
    bool DoNotRessolve() const { return FDoNotRessolve; }
    void SetDoNotRessolve(bool AValue) { SetValue(FDoNotRessolve, AValue); }

    /// The polyline last routed; the drawers write it.
    TPtsArray& Points()
    {
        if (!FPoints)
            FPoints = std::make_unique<TPtsArray>();
        return *FPoints;
    }
    const TPtsArray& Points() const;

    // ---- operations ----
    /// The bar with the from-GUID among the real bars (also for an op connection); null when none.
    TGanttBaseBar* BarFrom() const;
    /// The bar with the to-GUID among the real bars (also for an op connection); null when none.
    TGanttBaseBar* BarTo() const;
    /// Removes the connection through the data controller (which frees it).
    void Delete();
    /// True when the link holds, or when either bar is missing. The distance is counted in the
    /// from-bar's row calendar; a fixed distance must be met within the date tolerance.
    bool GetIsValid() const;
    /// Enforces the link by moving ABar2 against the placed bar ABar: ATyp 1 when ABar2 is the
    /// successor, anything else when it is the predecessor. ABar2 keeps the effective duration
    /// recorded in its OpEffective. Nothing moves when ABar2's row does not schedule
    /// automatically, when the link holds, or when the new range collides in ABar2's row (the
    /// info panel then shows the error line).
    void Resolve(int ATyp, TGanttBaseBar* ABar, TGanttBaseBar* ABar2);
    /// True when (x, y) lies within 2 pixels of a horizontal or vertical segment of the polyline.
    bool IsMouseOver(int x, int y) const;

    /// Call before changing what undo snapshots keep of the connection where no setter does;
    /// the setters and Assign call it themselves.
    void Changing()
    {
        if (FUndoKey != 0 && FUndoMarks == 0)
            UndoChanging();
    }

private:
    friend class TUndoChartTracker;
    friend struct TUndoConnectionState;
    template <class T>
    void SetValue(T& AField, const T& AValue)
    {
        AssignChanged(AField, AValue, [this] { Changing(); });
    }
    void UndoChanging();

    friend class TConnectionIndex;
    /// The bar with a GUID among op bars for an op connection, else among bars.
    TGanttBaseBar* FindEnd(const QUuid& AGUID) const;
    void ConnectionEndsChanged();

    // Ordered by size: a chart holds a connection per link, at 100,000 rows as many as rows.
    TVantrel* FOwner;
    // Rises along the array the connection index follows, so that the links of one bar can be
    // taken in array order without a walk over the array.
    std::uint64_t FIndexOrder = 0;
    QUuid FBarFromGUID;
    QUuid FBarToGUID;
    double FMinDistance = 0;
    // Made when a drawer first routes the connection: most links of a large chart are never
    // in view.
    std::unique_ptr<TPtsArray> FPoints;
    // Undo bookkeeping: the key in the snapshots (0 until a snapshot shows the connection), its
    // newest state there, whether it is marked changed since the last snapshot, and its place
    // in the list of changed connections.
    TUndoConnectionState* FUndoState = nullptr;
    TUndoKey FUndoKey = 0;
    std::int32_t FUndoLogIndex = -1;
    TColor FColor = clBlack;
    TBarConnectionType FConnectionType;
    bool FDistanceFixed = false;
    bool FIsPartOfCriticalPath = false;
    bool FOpActive = false;
    bool FIsOpConnection = false;
    bool FHotTracked = false;
    bool FDoNotRessolve = false;
    std::uint8_t FUndoMarks = 0;
};

/// A connection between the PERT bars of two rows, derived from the connections between the
/// rows' bars.
class VANTREL_EXPORT TPertBarConnection : public TBarConnection {
public:
    TPertBarConnection(TVantrel* AOwner, TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTo, TBarConnectionType AConnectionType);
    ~TPertBarConnection() override;

    TBarConnection* NewInstance(TVantrel* AOwner) const override;
    /// The base copy, then both knots (from a PERT connection).
    void Assign(const TBarConnection* ASource) override;

    /// Draw an arrowhead at the end.
    bool EndKnot = false;
    /// Draw an arrowhead at the start.
    bool StartKnot = false;
};

/// The link the user is dragging out of a bar.
class VANTREL_EXPORT TDraftConnection : public TObject {
public:
    TDraftConnection(TVantrel* AOwner, TGanttBaseBar* ABarFrom, bool AFromStart);
    ~TDraftConnection() override;
    TDraftConnection(const TDraftConnection&) = delete;
    TDraftConnection& operator=(const TDraftConnection&) = delete;

    TVantrel* Owner() const { return FOwner; }
    /// The bar the drag started at; null once that bar has been freed.
    TGanttBaseBar* BarFrom() const;
    /// The last bar found under the pointer; null when none, or once that bar has been freed.
    TGanttBaseBar* BarTarget() const;
    /// With a bar: it becomes the target and HasBar is true; without: HasBar becomes false and
    /// the last target stays. The point is taken from control into chart-area coordinates.
    void PointTo(TGanttBaseBar* ABarTarget, TPoint APoint);

    TPoint PointToPos() const { return FPointTo; }
    bool FromStart() const { return FFromStart; }
    TBarConnectionType ConnectionyType() const { return FConnectionType; }
    void SetConnectionyType(TBarConnectionType AValue) { FConnectionType = AValue; }
    bool Valid() const { return FValid; }
    void SetValid(bool AValue) { FValid = AValue; }
    TPtsArray& Points() { return FPoints; }
    const TPtsArray& Points() const { return FPoints; }

    /// A target bar is under the pointer.
    bool HasBar = true;

private:
    TGanttBaseBar* Alive(TGanttBaseBar* ABar, const QUuid& AGUID) const;

    TVantrel* FOwner;
    TGanttBaseBar* FBarFrom;
    QUuid FBarFromGUID;
    TGanttBaseBar* FBarTarget = nullptr;
    QUuid FBarTargetGUID;
    TPoint FPointTo;
    bool FFromStart;
    TBarConnectionType FConnectionType = bcFinishToStart;
    TPtsArray FPoints;
    bool FValid = false;
};

/// True when ABar is reached from AFromBar by following predecessor links one or more steps
/// (so a link from AFromBar to ABar would close a cycle). Every bar is visited at most once.
VANTREL_EXPORT bool IsBarAPredecessor(const TGanttBaseBar* ABar, const TGanttBaseBar* AFromBar);

/// The error line of the bar info panel for a dependent bar that cannot be moved.
VANTREL_EXPORT QString ConnectionUpdateErrorText(const TGanttRow* ARow);

// ---- routing ----

/// The time axis as the Gantt router needs it at the from-bar's start: the length in days of the
/// time unit that holds the date, and the pixels per unit.
struct TConnectionRouteScale {
    double TimeInUnit = 1.0;
    int GanttCellWidth = 20;
};

/// The date span that 10 pixels stand for; false when the cell width is not positive, in which
/// case no connector takes a detour.
VANTREL_EXPORT bool ConnectionDetourSpan(const TConnectionRouteScale& AScale, double& AX10);

/// The orthogonal polyline of a Gantt connector between two painted bars (rectangles in
/// chart-area coordinates). ACenterPoint receives the middle of the first cross segment. Nothing
/// is routed, and ACenterPoint stays, when the from rectangle was never painted.
VANTREL_EXPORT void SetUpConnectionPoints2(const TVantrel* AOwner, const TRect& ARect, int AOffset, TPtsArray& AResPoints,
                                           TPoint& ACenterPoint, TBarConnectionType AConnType, const TRect& ABarRectFrom,
                                           const TRect& ABarRectTo, TDateTime ABarFromStartDate, TDateTime ABarFromEndDate,
                                           TDateTime ABarToStartDate, TDateTime ABarToEndDate);
/// The same with the time axis given.
VANTREL_EXPORT void SetUpConnectionPoints2(const TConnectionRouteScale& AScale, const TRect& ARect, int AOffset,
                                           TPtsArray& AResPoints, TPoint& ACenterPoint, TBarConnectionType AConnType,
                                           const TRect& ABarRectFrom, const TRect& ABarRectTo, TDateTime ABarFromStartDate,
                                           TDateTime ABarFromEndDate, TDateTime ABarToStartDate, TDateTime ABarToEndDate);
/// The orthogonal polyline of a PERT connector from the bottom of the source box to the target
/// box. AOwner, ARect and APivot are not used.
VANTREL_EXPORT void SetUpPertConnectionPoints2(const TVantrel* AOwner, const TRect& ARect, TPoint APivot, TPtsArray& AResPoints,
                                               const TRect& ABarFromRect, const TRect& ABarToRect);

} // namespace vantrel
