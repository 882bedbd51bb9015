// The lines of the Gantt chart area: connections between bars, the connection being dragged out,
// and the date lines with their captions.

#include "render/ganttdrawer_table.h"

#include "control/ganttdatelines.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/displayablerows.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/formatsettings.h"
#include "platform/graphutil.h"
#include "render/ganttdrawer.h"

#include <algorithm>
#include <numeric>

namespace vantrel {

namespace {

// Paints the routes between bars and the vertical date lines onto a canvas, first cutting a
// connection list down to the links near the shown rows. DrawConnections takes that selection from
// ConnectionsNearView, which keeps an index of row spans per list and rebuilds it when the list or
// the visible rows change. FShownRows, FFirstShownIndex and FLastShownIndex must be current before
// that call, since the search reads its row range from them. Routes are written into the
// connection's or draft's own points and then drawn from there. The draft and the date lines use
// no index and are worked out again on each paint.
constexpr TColor kOpConnectionColor = RGB(100, 118, 135);
constexpr TColor kInvalidOpConnectionColor = RGB(162, 0, 37);
constexpr int kArrowSize = 5;

/// The arrow head of a Gantt connector at its last point, by the link's type.
void DrawGanttArrow(TCanvas& ACanvas, TBarConnectionType AType, TPoint AEnd)
{
    // A link into a finish reaches the target's right edge, so its head points left and starts at
    // the end point; the other types point right and start kArrowSize before it. The shift up by
    // kArrowSize puts the middle of the head on the line.
    if (AType == bcFinishToFinish || AType == bcStartToFinish)
        DrawArrow(ACanvas, sdLeft, TPoint(AEnd.X, AEnd.Y - kArrowSize), kArrowSize);
    else
        DrawArrow(ACanvas, sdRight, TPoint(AEnd.X - kArrowSize, AEnd.Y - kArrowSize), kArrowSize);
}

/// The row of a bar when it is in the visible-row list; null otherwise.
TGanttRow* ListedRow(const TVantrel* AOwner, const TGanttBaseBar* ABar)
{
    // The row's own index proves nothing by itself, as a row that has left the list may still
    // carry an old one. The row counts as listed when the list returns this same row at that
    // index.
    TGanttRow* row = ABar ? ABar->Row() : nullptr;
    if (!row || AOwner->GetVisibleGanttRow(row->VisibleIndex()) != row)
        return nullptr;
    return row;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Connections

/// The two bars of a connection: op copies for an op connection where they exist.
static void ConnectionEnds(const TVantrel* AOwner, const TBarConnection* AConnection, TGanttBaseBar*& AFrom,
                           TGanttBaseBar*& ATo)
{
    // Each end falls back to the ordinary bar on its own, so an op connection may join an op copy
    // with an ordinary bar. Either result can still be null when no lookup finds a bar, and
    // callers have to check for that.
    if (AConnection->IsOpConnection()) {
        AFrom = AOwner->GetOpBarByGUID(AConnection->BarFromGUID());
        ATo = AOwner->GetOpBarByGUID(AConnection->BarToGUID());
        if (!AFrom)
            AFrom = AOwner->GetBarByGUID(AConnection->BarFromGUID());
        if (!ATo)
            ATo = AOwner->GetBarByGUID(AConnection->BarToGUID());
        return;
    }
    AFrom = AOwner->GetBarByGUID(AConnection->BarFromGUID());
    ATo = AOwner->GetBarByGUID(AConnection->BarToGUID());
}

// Gives the visible indices of the upper and lower row of a link, whichever way it runs: from row
// 7 to row 3 yields 3 and 7. When an end has no listed row it returns false and leaves both
// outputs untouched. The search calls it again on indexed links, which is how an outdated index is
// noticed.
bool TTableDrawer::SpanOf(const TBarConnection* AConnection, int& ALow, int& AHigh) const
{
    TGanttBaseBar* from = nullptr;
    TGanttBaseBar* to = nullptr;
    ConnectionEnds(FOwner, AConnection, from, to);
    const TGanttRow* rowFrom = ListedRow(FOwner, from);
    const TGanttRow* rowTo = ListedRow(FOwner, to);
    if (!rowFrom || !rowTo)
        return false;
    ALow = std::min(rowFrom->VisibleIndex(), rowTo->VisibleIndex());
    AHigh = std::max(rowFrom->VisibleIndex(), rowTo->VisibleIndex());
    return true;
}

// Builds a search tree over the links' row spans. Links are sorted by their upper row, and each
// tree node names the link with the greatest lower row beneath it, so whole groups that end above
// the view can be skipped at once.
void TTableDrawer::RebuildSpanIndex(TSpanIndex& AIndex, const std::vector<TBarConnection*>& AConnections)
{
    // These four values are the key that ConnectionsNearView compares to decide whether the index
    // still fits. They have to be taken from the same list and row state as the spans gathered
    // below.
    AIndex.Data = AConnections.data();
    AIndex.Size = AConnections.size();
    AIndex.ConnectionsStamp = FOwner->DataController()->ChangeCountOf(AConnections);
    AIndex.RowsStamp = FOwner->VisibleRows().ChangeCount();
    struct TEntry {
        int Low;
        int High;
        int Position;
    };
    std::vector<TEntry> entries;
    entries.reserve(AConnections.size());
    for (size_t i = 0; i < AConnections.size(); ++i) {
        int low = 0;
        int high = 0;
        // Links with an end outside the visible rows are left out, so the index can hold fewer
        // links than the list; the position in the list is kept to restore its order later.
        if (SpanOf(AConnections[i], low, high))
            entries.push_back({low, high, static_cast<int>(i)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Low < b.Low; });
    const size_t n = entries.size();
    AIndex.Links.resize(n);
    AIndex.Position.resize(n);
    for (size_t i = 0; i < n; ++i) {
        AIndex.Links[i] = AConnections[static_cast<size_t>(entries[i].Position)];
        AIndex.Position[i] = entries[i].Position;
    }
    // The leaf count is the next power of two and leaf i sits at Leaves + i. Five links give 8
    // leaves and 16 slots, with links in slots 8 to 12 and -1 in 13 to 15. No links give one leaf
    // holding -1, which the search treats as empty.
    AIndex.Leaves = 1;
    while (AIndex.Leaves < static_cast<int>(n))
        AIndex.Leaves *= 2;
    AIndex.Tree.assign(static_cast<size_t>(2 * AIndex.Leaves), -1);
    for (size_t i = 0; i < n; ++i)
        AIndex.Tree[static_cast<size_t>(AIndex.Leaves) + i] = static_cast<int>(i);
    // Parents are filled from the bottom up because each one compares its two finished children.
    // Links fill the leaves from the left, so an empty right child means the left one is taken,
    // even if that is -1 too. Equal lower rows keep the left link.
    for (int node = AIndex.Leaves - 1; node >= 1; --node) {
        const int left = AIndex.Tree[static_cast<size_t>(2 * node)];
        const int right = AIndex.Tree[static_cast<size_t>(2 * node + 1)];
        AIndex.Tree[static_cast<size_t>(node)] =
            right < 0 || (left >= 0 && entries[static_cast<size_t>(left)].High >= entries[static_cast<size_t>(right)].High)
                ? left
                : right;
    }
}

// Walks the tree over the leaves ALeft up to but not including ARight and appends the matching
// positions in Links. A result of false means a link's end is no longer listed; positions gathered
// so far are then incomplete and must be dropped.
bool TTableDrawer::CollectSpanning(const TSpanIndex& AIndex, int ANode, int ALeft, int ARight, int AEnd, int AFirst)
{
    const int lowest = AIndex.Tree[static_cast<size_t>(ANode)];
    // Leaves from AEnd on begin below the view, so a subtree starting there holds no match.
    if (ALeft >= AEnd || lowest < 0)
        return true;
    int low = 0;
    int high = 0;
    if (!SpanOf(AIndex.Links[static_cast<size_t>(lowest)], low, high))
        return false;
    // This link reaches furthest down of all in the subtree; if even it ends above the first row,
    // the rest do as well.
    if (high < AFirst)
        return true;
    if (ARight - ALeft == 1) {
        FNearViewPositions.push_back(ALeft);
        return true;
    }
    const int middle = (ALeft + ARight) / 2;
    return CollectSpanning(AIndex, 2 * ANode, ALeft, middle, AEnd, AFirst)
           && CollectSpanning(AIndex, 2 * ANode + 1, middle, ARight, AEnd, AFirst);
}

bool TTableDrawer::CollectNearView(const TSpanIndex& AIndex)
{
    FNearViewPositions.clear();
    // Folded rows below the last row shown hang on it: their links count as near the view.
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    // The range is stretched to just before the next displayable row. With displayable rows at
    // indices 0, 1 and 5 and row 1 shown last, the next ordinal is 2, its index is 5, and last
    // becomes 4, so links into the folded rows 2 to 4 are included.
    const int nextOrdinal = rows.OrdinalAtOrAfter(FLastShownIndex) + 1;
    const int last = nextOrdinal < rows.Count() ? rows.IndexAt(nextOrdinal) - 1 : FOwner->VisibleRowCount() - 1;
    // Links whose upper end lies at or above the last row and whose lower end at or below the
    // first: exactly the links with a row in the view or crossing it.
    bool listed = true;
    // Once one span cannot be read, listed stays false and the remaining comparisons work with
    // zeros. The position found is then meaningless, but the return below reports failure before
    // it is used.
    const auto upperAbove = [&](int ALast, const TBarConnection* AConnection) {
        int low = 0;
        int high = 0;
        listed = listed && SpanOf(AConnection, low, high);
        return ALast < low;
    };
    // Links are sorted by upper row, so those starting at or above last form a prefix, and end is
    // its length.
    const int end =
        static_cast<int>(std::upper_bound(AIndex.Links.begin(), AIndex.Links.end(), last, upperAbove) - AIndex.Links.begin());
    // Example with spans 0-2, 1-9, 4-5 and 6-8 and rows 4 to 5 in view: end is 3, the first link
    // is dropped because 2 lies above 4, the second and third are taken, and the fourth is cut off
    // by end.
    return listed && CollectSpanning(AIndex, 1, 0, AIndex.Leaves, end, FFirstShownIndex);
}

// Returns the links near the view in the order of the given list. The reference is to a member
// that the next call clears and refills, so it must not be held across calls.
const std::vector<TBarConnection*>& TTableDrawer::ConnectionsNearView(const std::vector<TBarConnection*>& AConnections)
{
    FNearView.clear();
    FNearViewPositions.clear();
    if (AConnections.empty() || FShownRows.empty())
        return FNearView;
    TSpanIndex& index = FSpanIndexes[&AConnections];
    // The list's own change count: a list freed and filled again keeps its storage and size.
    if (index.Data != AConnections.data() || index.Size != AConnections.size()
        || index.ConnectionsStamp != FOwner->DataController()->ChangeCountOf(AConnections)
        || index.RowsStamp != FOwner->VisibleRows().ChangeCount())
        RebuildSpanIndex(index, AConnections);
    // An end that is no longer listed means the rows changed in a way the index did not follow.
    if (!CollectNearView(index)) {
        // The rebuild drops links whose ends are gone, so the second search meets listed rows. It
        // also clears the partial positions left by the failed one.
        RebuildSpanIndex(index, AConnections);
        CollectNearView(index);
    }
    // The search yields links by upper row. Sorting by list position brings back the list's order,
    // which decides which link is painted over another where they cross.
    std::vector<int> order(FNearViewPositions.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return index.Position[static_cast<size_t>(FNearViewPositions[static_cast<size_t>(a)])] <
               index.Position[static_cast<size_t>(FNearViewPositions[static_cast<size_t>(b)])];
    });
    FNearView.reserve(order.size());
    for (int k : order)
        FNearView.push_back(index.Links[static_cast<size_t>(FNearViewPositions[static_cast<size_t>(k)])]);
    return FNearView;
}

void TTableDrawer::DrawConnections(TCanvas& ACanvas, const std::vector<TBarConnection*>& ConnectionArr,
                                   const TRect& ARect, int AOffset)
{
    const bool printing = FGanttDrawer->Printing();
    TGanttOptionsView* ov = FOwner->OptionsView();
    const TCriticalPathOptions* critical = ov->CriticalPathOptions();
    ACanvas.Pen().SetWidth(1);
    for (TBarConnection* connection : ConnectionsNearView(ConnectionArr)) {
        TGanttBaseBar* from = nullptr;
        TGanttBaseBar* to = nullptr;
        ConnectionEnds(FOwner, connection, from, to);
        if (!from || !to)
            continue;
        TGanttRow* rowFrom = ListedRow(FOwner, from);
        TGanttRow* rowTo = ListedRow(FOwner, to);
        if (!rowFrom || !rowTo || rowFrom->Filtered() || rowTo->Filtered())
            continue;
        // Both rows are set up before the bars' DrawBarInfo is read, because a link near the view
        // may end in a row outside it.
        SetUp_RowBarRects(rowFrom);
        SetUp_RowBarRects(rowTo);
        // One visible bar is enough for a link to be drawn.
        if (!from->DrawBarInfo.AVisible && !to->DrawBarInfo.AVisible)
            continue;
        const TRect& rf = from->DrawBarInfo.ARect;
        const TRect& rt = to->DrawBarInfo.ARect;
        // A route runs between its two bars: both above or both below the area, it cannot show.
        if ((rf.Bottom < ARect.Top && rt.Bottom < ARect.Top) || (rf.Top > ARect.Bottom && rt.Top > ARect.Bottom)) {
            // Clearing removes the route of an earlier paint, so the connection does not keep
            // points that are no longer on screen.
            connection->Points().clear();
            continue;
        }
        // An X of -1 marks that no centre was set; the dot for a fixed distance is drawn further
        // down when the route calculation has replaced it.
        TPoint center(-1, -1);
        TPtsArray& points = connection->Points();
        points.clear();
        SetUpConnectionPoints2(FOwner, ARect, AOffset, points, center, connection->ConnectionType(), rf, rt,
                               from->StartDate(), from->GetEndDate(), to->StartDate(), to->GetEndDate());
        if (points.empty())
            continue;

        const bool op = connection->IsOpConnection();
        // Hover belongs to the screen: a printed page shows the link as it is.
        const bool hot = connection->HotTracked() && !printing;
        // Later choices override earlier ones: own colour, op colour, invalid colour, hover
        // colour. An invalid ordinary link under the pointer therefore shows the hover colour,
        // while an op connection keeps its op or invalid colour.
        ACanvas.Pen().SetColor(connection->Color());
        ACanvas.Pen().SetWidth(1);
        ACanvas.Pen().SetStyle(psSolid);
        if (op) {
            ACanvas.Pen().SetColor(kOpConnectionColor);
            ACanvas.Pen().SetWidth(2);
        }
        if (!connection->Valid()) {
            ACanvas.Pen().SetColor(op ? kInvalidOpConnectionColor : clRed);
            ACanvas.Pen().SetWidth(2);
        }
        if (hot && !op) {
            ACanvas.Pen().SetColor(ov->ColorHotDarker());
            ACanvas.Pen().SetWidth(2);
        }
        ACanvas.Polyline(points);

        // A hovered link skips this overlay, including an op connection, which has no hover colour
        // of its own.
        if (connection->IsPartOfCriticalPath() && !hot && critical->Visible()) {
            ACanvas.Pen().SetWidth(1);
            ACanvas.Pen().SetColor(critical->Color());
            ACanvas.Pen().SetStyle(critical->PenStyle());
            ACanvas.Brush().SetStyle(bsClear);
            // A pen one pixel wide is drawn twice to get a two pixel line in the chosen pen style.
            // A segment from (10,20) to (50,20) is repeated from (10,19) to (50,19); a vertical
            // one is repeated one pixel to the left. A slanted segment gets a single stroke.
            for (size_t i = 1; i < points.size(); ++i) {
                const TPoint a = points[i - 1];
                const TPoint b = points[i];
                ACanvas.MoveTo(a.X, a.Y);
                ACanvas.LineTo(b.X, b.Y);
                if (a.Y == b.Y) {
                    ACanvas.MoveTo(a.X, a.Y - 1);
                    ACanvas.LineTo(b.X, b.Y - 1);
                } else if (a.X == b.X) {
                    ACanvas.MoveTo(a.X - 1, a.Y);
                    ACanvas.LineTo(b.X - 1, b.Y);
                }
            }
            ACanvas.Pen().SetStyle(psSolid);
        }
        DrawGanttArrow(ACanvas, connection->ConnectionType(), points.back());

        if (connection->DistanceFixed() && center.X != -1) {
            ACanvas.Brush().SetStyle(bsSolid);
            // The dot takes whatever colour the steps above left in the pen, so on a critical link
            // it follows the overlay rather than the connection's own colour.
            ACanvas.Brush().SetColor(ACanvas.Pen().Color());
            ACanvas.Ellipse(center.X - 3, center.Y - 3, center.X + 3, center.Y + 3);
        }
    }
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
}

// ---------------------------------------------------------------------------------------------
// The connection being dragged out

void TGanttDrawer::DrawDraftConnections(TCanvas& ACanvas, const TRect& ARect, bool AFromGantt, int AOffset)
{
    DrawDraftConnection(ACanvas, ARect, AFromGantt, AOffset, FOwner->DraftConnection());
}

// Works out validity, link type and route again on each paint and stores them in the draft, so the
// draft reflects the last paint. AFromGantt selects the Gantt route with side arrows; otherwise
// the Pert route with up or down arrows is used.
void TGanttDrawer::DrawDraftConnection(TCanvas& ACanvas, const TRect& ARect, bool AFromGantt, int AOffset,
                                       TDraftConnection* ADraft)
{
    if (!ADraft)
        return;
    // The draft counts as invalid until a permitted target bar is found, so a line dragged over
    // empty space is drawn in red.
    ADraft->SetValid(false);
    ADraft->SetConnectionyType(ADraft->FromStart() ? bcStartToStart : bcFinishToStart);
    TGanttBaseBar* source = ADraft->BarFrom();
    TGanttBaseBar* target = ADraft->BarTarget();
    const bool targetAllows = target && target->AllowConnections();
    const TPoint pointer = ADraft->PointToPos();
    TPoint center(-1, -1);

    if (ADraft->HasBar && source && target && targetAllows && target != source) {
        // A target reported as a predecessor of the source is refused, since linking back to it
        // would close a loop. A row and its own parent or child row cannot be linked either, in
        // whichever direction; two bars of the same row can.
        bool valid = !IsBarAPredecessor(target, source);
        TGanttRow* rowSource = source->Row();
        TGanttRow* rowTarget = target->Row();
        if (rowSource != rowTarget && (TGanttDataController::IsRowChildOfParent(rowSource, rowTarget) ||
                                       TGanttDataController::IsRowChildOfParent(rowTarget, rowSource)))
            valid = false;
        ADraft->SetValid(valid);
        const TRect& r = target->DrawBarInfo.ARect;
        if (r.Contains(pointer)) {
            // The half of the target under the pointer picks its end. For a bar from 100 with
            // width 40, X below 120 means its start and from 120 on its finish. With the pointer
            // outside the rectangle the default type set above remains.
            const bool left = pointer.X < r.Width() / 2 + r.Left;
            if (ADraft->FromStart())
                ADraft->SetConnectionyType(left ? bcStartToStart : bcStartToFinish);
            else
                ADraft->SetConnectionyType(left ? bcFinishToStart : bcFinishToFinish);
        }
        ADraft->Points().clear();
        if (AFromGantt)
            SetUpConnectionPoints2(FOwner, ARect, AOffset, ADraft->Points(), center, ADraft->ConnectionyType(),
                                   source->DrawBarInfo.ARect, r, source->StartDate(), source->GetEndDate(),
                                   target->StartDate(), target->GetEndDate());
        else
            SetUpPertConnectionPoints2(FOwner, ARect, TPoint(0, 0), ADraft->Points(), r, source->DrawBarInfo.ARect);
    } else if (source && (!ADraft->HasBar || !targetAllows)) {
        const TDateTime date = FOwner->VantrelView()->GetDate(pointer.X);
        // A two pixel box around the pointer stands in for the missing target bar, with the date
        // under the pointer as both its start and its end.
        TRect box(pointer.X - 1, pointer.Y - 1, pointer.X + 1, pointer.Y + 1);
        ADraft->Points().clear();
        if (AFromGantt) {
            SetUpConnectionPoints2(FOwner, ARect, AOffset, ADraft->Points(), center, ADraft->ConnectionyType(),
                                   source->DrawBarInfo.ARect, box, source->StartDate(), source->GetEndDate(), date,
                                   date);
        } else {
            box.Left += ARect.Left;
            box.Right += ARect.Left;
            // The Pert route takes the target's rectangle before the source's, the reverse of the
            // Gantt call.
            SetUpPertConnectionPoints2(FOwner, ARect, TPoint(0, 0), ADraft->Points(), box, source->DrawBarInfo.ARect);
        }
    }

    const TPtsArray& points = ADraft->Points();
    // Besides having no line to draw, a shorter list would break the arrow choice below, which
    // reads the last point but one.
    if (points.size() < 2)
        return;
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetWidth(2);
    ACanvas.Pen().SetColor(ADraft->Valid() ? kOpConnectionColor : clRed);
    ACanvas.Polyline(points);
    ACanvas.Pen().SetWidth(1);
    const TPoint end = points.back();
    if (AFromGantt) {
        DrawGanttArrow(ACanvas, ADraft->ConnectionyType(), end);
    } else if (points[points.size() - 2].Y < end.Y) {
        DrawArrow(ACanvas, sdDown, TPoint(end.X - kArrowSize, end.Y - 7), kArrowSize);
    } else {
        DrawArrow(ACanvas, sdUp, TPoint(end.X - kArrowSize, end.Y), kArrowSize);
    }
}

// ---------------------------------------------------------------------------------------------
// Date lines

/// The date a date line stands at; 0 when it has none.
static TDateTime DateLineReference(const TVantrel* AOwner, const TGanttDateLine* ALine)
{
    // For the selected bars this is the earliest start or the latest end among the visible rows.
    // Starts of 45010 and 45003 give 45003.
    switch (ALine->DateLineType()) {
    case gdlDateValue: return ALine->Date();
    case gdlCurrentDate: return Now();
    case gdlSelectedBarsStart:
    case gdlSelectedBarsEnd: {
        const bool start = ALine->DateLineType() == gdlSelectedBarsStart;
        TDateTime result = 0;
        bool found = false;
        for (const TGanttRow* row : AOwner->VisibleRows()) {
            for (const TGanttBaseBar* bar : row->Bars()) {
                if (!bar->SelectedDR())
                    continue;
                const TDateTime d = start ? bar->StartDate() : bar->GetEndDate();
                // The found flag lets the first selected bar replace the initial 0, which would
                // otherwise beat each real start date. With nothing selected 0 is returned and the
                // caller draws no line.
                if (!found || (start ? d < result : d > result))
                    result = d;
                found = true;
            }
        }
        return result;
    }
    }
    return 0;
}

void TTableDrawer::DrawDateLines(TCanvas& ACanvas, const TRect& ARect, int shiftPX)
{
    TGanttDateLines* lines = FOwner->DateLines();
    if (!lines)
        return;
    const int penWidth = ACanvas.Pen().Width();
    TVantrelView* view = FOwner->VantrelView();
    for (int i = 0; i < lines->Count(); ++i) {
        const TGanttDateLine* line = lines->Items(i);
        if (!line || !line->Visible())
            continue;
        const TDateTime date = DateLineReference(FOwner, line);
        // Without a date there is neither a line nor a place for its caption.
        if (!(date > 0))
            continue;
        // Held far beyond any target but far within int, for a date decades away.
        constexpr std::int64_t kReach = std::int64_t(1) << 28;
        // The sum is formed in 64 bits because adding the offset could overflow an int:
        // 2,000,000,000 plus 200,000,000 does. The clamp then brings it to 268,435,456, which
        // leaves room for the caption offsets added later.
        const int x = static_cast<int>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(view->GetXFromDate2(date)) + ARect.Left - shiftPX, -kReach, kReach));
        ACanvas.Pen().SetWidth(line->Width());
        ACanvas.Pen().SetStyle(line->PenStyle());
        ACanvas.Pen().SetColor(line->Color());
        ACanvas.MoveTo(x, ARect.Top);
        ACanvas.LineTo(x, ARect.Bottom);

        QString text = line->Caption();
        if (line->ShowDateAsCaption())
            text += DateTimeToStr(date);
        if (text.isEmpty())
            continue;
        ACanvas.Font().Assign(line->Font());
        // The caption lies on the chart, not on a box of whatever brush was left.
        ACanvas.Brush().SetStyle(bsClear);
        // Vertical centring assumes a height of 17 pixels instead of measuring: an area 217 high
        // from top 0 gives 100.
        const int yc = (ARect.Height() - 17) / 2 + ARect.Top;
        int tx = x;
        int ty = ARect.Top;
        if (line->TextOrientation() == toVertical) {
            // Turned by 90 degrees the text runs upwards from ty, so its height counts across and
            // its width counts down the area. Centred at 100 with a width of 60 it starts at 130
            // and ends at 70; aligned to the top it has to start a full width below the edge.
            const int h = ACanvas.TextHeight(text);
            const int w = ACanvas.TextWidth(text);
            switch (line->TextHorzAlignment()) {
            case taLeftJustify: tx -= h + 2; break;
            case taCenter: tx -= h / 2; break;
            case taRightJustify: break;
            }
            switch (line->TextVertPosition()) {
            case taAlignTop: ty = ARect.Top + w + 2; break;
            case taAlignBottom: ty = ARect.Bottom - 19; break;
            case taVerticalCenter: ty = yc + w / 2; break;
            }
            TextOutOriented(ACanvas, tx, ty, text, 90);
        } else {
            const int h = ACanvas.TextHeight(text);
            const int w = ACanvas.TextWidth(text);
            switch (line->TextVertPosition()) {
            case taAlignBottom: ty = ARect.Bottom - h - 17; break;
            case taVerticalCenter: ty = yc; break;
            case taAlignTop: break;
            }
            // The alignment names the side of the line the caption stands on. With the line at 300
            // and a width of 50, left gives 248, right 302 and centre 275.
            switch (line->TextHorzAlignment()) {
            case taLeftJustify: tx -= w + 2; break;
            case taRightJustify: tx += 2; break;
            case taCenter: tx -= w / 2; break;
            }
            ACanvas.TextOut(tx, ty, text);
        }
        ACanvas.Brush().SetStyle(bsSolid);
    }
    // The pen gets back its former width, but its style becomes solid whatever it was, and the
    // colour and font of the last line drawn stay set.
    ACanvas.Pen().SetWidth(penWidth);
    ACanvas.Pen().SetStyle(psSolid);
}

} // namespace vantrel
