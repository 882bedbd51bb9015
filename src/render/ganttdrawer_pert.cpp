#include "render/ganttdrawer_pert.h"

#include "control/ganttbarbuttons.h"
#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "platform/graphutil.h"
#include "platform/picture.h"
#include "render/ganttdrawer.h"
#include "render/pertbardrawer.h"
#include "render/pertcanvasgrid.h"

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <utility>

namespace vantrel {

namespace {

/// Height of the detail grid under a time-span box.
constexpr int DetailSectionHeight = 50;
/// How far a box's pen and resize arrows reach past its rectangle.
constexpr int BoxInkReach = 16;
constexpr int KnotSize = 5;

/// The rectangle a box is painted in: time-span boxes without the detail grid are as high as
/// the box itself, the grid adds its band below.
TRect PaintedBoxRect(const TPertBar* ABar, TPoint APivot)
{
    const bool timeSpan = ABar->PertBarType() == pbtTimeSpan;
    TRect box;
    box.Left = ABar->X() + APivot.X;
    box.Top = ABar->Y() + APivot.Y;
    box.Right = box.Left + ABar->Width();
    box.Bottom = box.Top + (timeSpan ? ABar->Height() : ABar->VisibleHeight());
    if (timeSpan && ABar->CanDrawDetailed())
        box.Bottom += DetailSectionHeight;
    return box;
}

/// How far a link's route and its knots reach past the boxes it joins: below the lower box and
/// beside the source box by up to 20 pixels, knots 7 pixels, a hot link's pen 2 pixels wide.
constexpr int RouteReach = 32;

/// Where the box may paint on the canvas, whatever its detail band: the box with the tallest
/// height it can show and its ink reach around it.
TRect BoxExtent(const TPertBar* ABar)
{
    const int height = std::max(ABar->VisibleHeight(), ABar->Height()) + DetailSectionHeight;
    const int x1 = ABar->X();
    const int x2 = ABar->X() + ABar->Width();
    const int y1 = ABar->Y();
    const int y2 = ABar->Y() + height;
    return TRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)).Inflated(BoxInkReach, BoxInkReach);
}

TRect Union(const TRect& a, const TRect& b)
{
    return TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom));
}

/// Records where a box lies without painting it, where the hit test looks for it.
void RecordBox(TPertBar* ABar, const TRect& ABox)
{
    ABar->SetDrawedRect(ABox);
    if (ABar->PertBarType() == pbtTimeSpan)
        ABar->DrawBarInfo.ARect = ABox;
}

/// Where a link's route may run; a link whose ends are not both boxes has no place on the
/// canvas, so it is met everywhere.
TRect LinkExtent(const TPertBar* AFrom, const TPertBar* ATo)
{
    if (!AFrom || !ATo)
        return TRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
    return Union(BoxExtent(AFrom), BoxExtent(ATo)).Inflated(RouteReach, RouteReach);
}

} // namespace

/// The boxes and links of the chart filed by canvas position, and what the last paint visited.
struct TPertLayoutIndex {
    std::uint64_t Generation = 0;
    bool Built = false;
    TPertCanvasGrid<TPertBar> Boxes;
    TPertCanvasGrid<TPertBarConnection> Links;
    int BoxCount = 0;
    /// Rows holding a copy of their box (a drag is running), in row order.
    std::vector<TGanttRow*> CopyRows;
    /// Each link's index under both of its boxes, sorted by box: the links to file again when a
    /// box moves.
    std::vector<std::pair<const TPertBar*, int>> LinkEnds;
    /// Boxes filed again since the grid was made; their old entries are still in it.
    size_t Refiled = 0;
    std::vector<TPertBar*> Changed;
    /// The last paint's boxes and links, valid while the generation is that of the paint.
    std::uint64_t PaintedGeneration = 0;
    bool Painted = false;
    std::vector<TPertBar*> LaidOut;
    std::vector<TPertBarConnection*> Routed;
    /// Scratch lists of one paint.
    std::vector<TPertCanvasGrid<TPertBar>::TEntry> BoxHits;
    std::vector<TPertCanvasGrid<TPertBarConnection>::TEntry> LinkHits;
};

TPertDrawer::TPertDrawer(TVantrel* AOwner, TGanttDrawer* ADrawer)
    : TGanttLayerDrawer(AOwner, ADrawer)
    , FIndex(std::make_unique<TPertLayoutIndex>())
{
}

TPertDrawer::~TPertDrawer() = default;

const std::vector<TPertBarConnection*>* TPertDrawer::RoutedConnections() const
{
    return FIndex->Painted && FIndex->PaintedGeneration == PertLayoutGeneration() ? &FIndex->Routed : nullptr;
}

void TPertDrawer::EnsureIndex(TPoint APivot)
{
    TPertLayoutIndex& index = *FIndex;
    // Read first: a rebuild of the links counts as a change.
    const TPertBarConnectionArr& links = FOwner->DataController()->PertConnections();
    const std::uint64_t generation = PertLayoutGeneration();
    if (index.Built && index.Generation == generation) {
        // Boxes changed in place (moved, resized, selected) are filed again with their links; the
        // grid is made anew once the entries left behind could outnumber the boxes.
        TakePertBoxChanges(FOwner, index.Changed);
        if (index.Changed.empty())
            return;
        index.Refiled += index.Changed.size();
        if (index.Refiled <= std::max<size_t>(1024, static_cast<size_t>(index.BoxCount))) {
            for (TPertBar* bar : index.Changed)
                RefileBox(bar, APivot, links);
            return;
        }
    }
    index.Built = true;
    index.Generation = generation;
    index.Painted = false; // the last paint's lists may hold freed objects
    index.Boxes.Clear();
    index.Links.Clear();
    index.CopyRows.clear();
    index.LinkEnds.clear();
    index.Refiled = 0;
    index.BoxCount = 0;

    // Every box is laid out and recorded once, where a paint of the whole chart would put it;
    // later paints visit the boxes on screen and those that leave it.
    SetUp_BarRects(APivot);
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    for (int i = 0; i < rows.Count(); ++i) {
        TGanttRow* row = rows[i];
        if (TPertBar* bar = row->PertBar()) {
            ++index.BoxCount;
            index.Boxes.Add(bar, i, BoxExtent(bar));
            RecordBox(bar, PaintedBoxRect(bar, APivot));
        }
        if (row->PertOpBar())
            index.CopyRows.push_back(row);
    }
    for (size_t k = 0; k < links.size(); ++k) {
        TPertBarConnection* link = links[k];
        const TPertBar* from = LinkEnd(link->BarFromGUID());
        const TPertBar* to = LinkEnd(link->BarToGUID());
        index.Links.Add(link, static_cast<int>(k), LinkExtent(from, to));
        if (from && to) {
            index.LinkEnds.emplace_back(from, static_cast<int>(k));
            index.LinkEnds.emplace_back(to, static_cast<int>(k));
        }
    }
    std::sort(index.LinkEnds.begin(), index.LinkEnds.end());
}

void TPertDrawer::RefileBox(TPertBar* ABar, TPoint APivot, const TPertBarConnectionArr& ALinks)
{
    TPertLayoutIndex& index = *FIndex;
    const TGanttRow* row = ABar->Row();
    if (!row || row->PertBar() != ABar)
        return;
    index.Boxes.Add(ABar, row->AbsoluteIndex(), BoxExtent(ABar));
    // Recorded where it lies now, as every box is when the grid is made.
    LayOutBox(ABar, APivot);
    RecordBox(ABar, PaintedBoxRect(ABar, APivot));
    const auto ends = std::equal_range(index.LinkEnds.begin(), index.LinkEnds.end(), std::pair<const TPertBar*, int>(ABar, INT_MIN),
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = ends.first; it != ends.second; ++it) {
        TPertBarConnection* link = ALinks[static_cast<size_t>(it->second)];
        index.Links.Add(link, it->second, LinkExtent(LinkEnd(link->BarFromGUID()), LinkEnd(link->BarToGUID())));
    }
}

const TPertBar* TPertDrawer::LinkEnd(const QUuid& AGUID) const
{
    return dynamic_cast<const TPertBar*>(FOwner->GetBarByGUID(AGUID));
}

void TPertDrawer::LayOutBox(TPertBar* ABar, TPoint APivot) const
{
    TRect r;
    r.Left = ABar->X() + APivot.X;
    r.Top = ABar->Y() + APivot.Y;
    r.Right = r.Left + ABar->Width();
    r.Bottom = r.Top + ABar->VisibleHeight();
    const bool timeSpan = ABar->PertBarType() == pbtTimeSpan;
    const TGanttRow* row = ABar->Row();
    ABar->SetCanDrawDetailed(ABar->Detailed() && row && row->BarCount(TGanttBarTypeSet{btTaskBar}) > 0 && timeSpan);
    if (timeSpan && !ABar->CanDrawDetailed())
        r.Bottom -= DetailSectionHeight;
    ABar->DrawBarInfo.ARect = r;
}

void TPertDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);

    const TPoint pivot(ARect.Left - FGanttDrawer->LeftPertPos(), ARect.Top - FGanttDrawer->TopPertPos());
    EnsureIndex(pivot);
    TPertLayoutIndex& index = *FIndex;

    // What the paint visits: the boxes and links that may show in the area, the clip or the
    // control (the hit test looks for boxes and links anywhere on the control).
    TRect reach = Union(ARect, TRect(0, 0, FOwner->width(), FOwner->height()));
    if (ACanvas.HasClip() && !ACanvas.ClipRect().IsEmpty())
        reach = Union(reach, ACanvas.ClipRect());
    const TRect canvasReach = reach.Inflated(BoxInkReach, BoxInkReach).Offsetted(-pivot.X, -pivot.Y);
    index.Boxes.Query(canvasReach, index.BoxHits);
    index.Links.Query(canvasReach, index.LinkHits);

    // The boxes of the links that cross the area are laid out too, wherever they lie.
    std::vector<TPertBar*> boxes;
    boxes.reserve(index.BoxHits.size());
    for (const auto& hit : index.BoxHits) {
        // Entries left behind by a box that moved.
        if (BoxExtent(hit.Item).Intersects(canvasReach))
            boxes.push_back(hit.Item);
    }
    std::vector<TPertBarConnection*> links;
    links.reserve(index.LinkHits.size());
    for (const auto& hit : index.LinkHits) {
        // Entries left behind by a link whose box moved.
        if (!LinkExtent(LinkEnd(hit.Item->BarFromGUID()), LinkEnd(hit.Item->BarToGUID())).Intersects(canvasReach))
            continue;
        links.push_back(hit.Item);
        for (const QUuid& guid : {hit.Item->BarFromGUID(), hit.Item->BarToGUID()})
            if (auto* end = dynamic_cast<TPertBar*>(FOwner->GetBarByGUID(guid)); end && end->Row() && !end->OpIsOpBar())
                boxes.push_back(end);
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const TPertBar* a, const TPertBar* b) { return a->Row()->AbsoluteIndex() < b->Row()->AbsoluteIndex(); });
    boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());

    // Boxes and routes the last paint left on the control and this one does not visit are put
    // where a paint of everything would put them, off the control.
    if (index.Painted && index.PaintedGeneration == index.Generation) {
        const std::unordered_set<const TPertBar*> visited(boxes.begin(), boxes.end());
        for (TPertBar* bar : index.LaidOut)
            if (!visited.count(bar)) {
                LayOutBox(bar, pivot);
                DrawBox(bar, ACanvas, TRect(), pivot, APrint);
            }
        const std::unordered_set<const TPertBarConnection*> routed(links.begin(), links.end());
        for (TPertBarConnection* link : index.Routed)
            if (!routed.count(link))
                link->Points().clear();
    }

    for (TPertBar* bar : boxes)
        LayOutBox(bar, pivot);
    if (!FGanttDrawer->Printing())
        DrawRaster(ACanvas, ARect);
    DrawConnections(ACanvas, links, ARect, pivot);
    for (TPertBar* bar : boxes)
        DrawBox(bar, ACanvas, ARect, pivot, APrint);
    // Copies are painted over every real box, as a drag shows them.
    for (TGanttRow* row : index.CopyRows) {
        if (TPertBar* copy = row->PertOpBar())
            DrawBox(copy, ACanvas, ARect, pivot, APrint);
    }
    if (index.BoxCount == 0)
        DrawNoPertBarMessage(ACanvas, ARect, FGanttDrawer->Printing());
    if (const TDraftPertBar* draft = FOwner->DraftPertBar())
        FGanttDrawer->DraftPertBarDrawer()->Draw(&ACanvas, pivot, draft);

    index.LaidOut = std::move(boxes);
    index.Routed = std::move(links);
    index.Painted = true;
    index.PaintedGeneration = index.Generation;

    ACanvas.Pen().SetWidth(1);
    FGanttDrawer->DrawDraftConnections(ACanvas, ARect, false, 0);
    if (FOwner->OptionsView()->ShowBarButtons())
        DrawBarButtons(ACanvas, ARect, pivot, APrint);
    if (FOwner->PertChartView()->PertSelectorRect()->Visible())
        DrawPertRangeSelector(ACanvas, ARect, pivot);
}

void TPertDrawer::DrawBox(TPertBar* ABar, TCanvas& ACanvas, const TRect& ARect, TPoint APivot, bool APrint)
{
    // A box far outside the area is only recorded where the hit test will look for it, so that a
    // paint costs the visible boxes rather than a full paint call per row.
    const TRect box = PaintedBoxRect(ABar, APivot);
    if (!box.Inflated(BoxInkReach, BoxInkReach).Intersects(ARect)) {
        RecordBox(ABar, box);
        return;
    }
    ABar->DrawPert(&ACanvas, ARect, APivot, APrint);
}

void TPertDrawer::SetUp_BarRects(TPoint APivot)
{
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    for (int i = 0; i < rows.Count(); ++i) {
        if (TPertBar* bar = rows[i]->PertBar())
            LayOutBox(bar, APivot);
    }
}

void TPertDrawer::DrawRaster(TCanvas& ACanvas, const TRect& ARect)
{
    const TPertChartView* view = FOwner->PertChartView();
    // Without a spacing there is no grid to show (the snap treats it the same way).
    if (!view->ShowPertGrid() || view->SpacingX() < 1 || view->SpacingY() < 1)
        return;
    const TColor color = view->PertGridColor();
    const int sx = view->SpacingX();
    const int sy = view->SpacingY();
    // Only the dots inside the clip are set; the rest of the lattice would be thrown away.
    const TRect clip = ACanvas.ClipRect();
    const int columns = ARect.Width() / sx;
    const int lines = ARect.Height() / sy;
    int aFirst = 0, aLast = columns, bFirst = 0, bLast = lines;
    if (ACanvas.HasClip() && !clip.IsEmpty()) {
        aFirst = std::max(0, (clip.Left - ARect.Left) / sx - 1);
        aLast = std::min(columns, (clip.Right - ARect.Left) / sx);
        bFirst = std::max(0, (clip.Top - ARect.Top) / sy - 1);
        bLast = std::min(lines, (clip.Bottom - ARect.Top) / sy);
    }
    for (int b = bFirst; b <= bLast; ++b)
        for (int a = aFirst; a <= aLast; ++a)
            ACanvas.SetPixel(ARect.Left + sx * (a + 1), ARect.Top + sy * (b + 1), color);
}

void TPertDrawer::DrawConnections(TCanvas& ACanvas, const TPertBarConnectionArr& ConnectionArr, const TRect& ARect,
                                  TPoint APivot)
{
    const TGanttOptionsView* options = FOwner->OptionsView();
    for (TPertBarConnection* conn : ConnectionArr) {
        ACanvas.Pen().SetWidth(1);
        ACanvas.Pen().SetColor(conn->Color());
        TGanttBaseBar* from = FOwner->GetBarByGUID(conn->BarFromGUID());
        TGanttBaseBar* to = FOwner->GetBarByGUID(conn->BarToGUID());
        if (!from || !to)
            continue;
        // Hover shows on the screen only.
        if (conn->HotTracked() && !conn->IsOpConnection() && !FGanttDrawer->Printing()) {
            ACanvas.Pen().SetColor(options->ColorHotDarker());
            ACanvas.Pen().SetWidth(2);
        }
        TPtsArray& points = conn->Points();
        SetUpPertConnectionPoints2(FOwner, ARect, APivot, points, from->DrawBarInfo.ARect, to->DrawBarInfo.ARect);
        ACanvas.Polyline(points);
        if (!points.empty()) {
            const TPoint end = points.back();
            if (conn->EndKnot) {
                if (end.Y < to->DrawBarInfo.ARect.Bottom)
                    DrawArrow(ACanvas, sdDown, TPoint(end.X - KnotSize, end.Y - 7), KnotSize);
                else
                    DrawArrow(ACanvas, sdUp, TPoint(end.X - KnotSize, end.Y), KnotSize);
            }
            if (conn->StartKnot)
                DrawArrow(ACanvas, sdUp, TPoint(points.front().X - KnotSize, points.front().Y), KnotSize);
        }
        ACanvas.Pen().SetStyle(psSolid);
    }
    ACanvas.Pen().SetWidth(1);
}

void TPertDrawer::DrawNoPertBarMessage(TCanvas& ACanvas, const TRect& ARect, bool APrinting)
{
    if (APrinting)
        return;
    const TColor textColor = RGB(111, 111, 111);
    TFont& font = ACanvas.Font();
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-12);
    font.SetStyle(TFontStyles{});
    font.SetColor(textColor);
    const int cx = (ARect.Left + ARect.Right) / 2;
    const int cy = (ARect.Top + ARect.Bottom) / 2;
    const int s = font.Size();
    const QString text1 = _grs_nopertbarmsg1.Text();
    const QString text2 = _grs_nopertbarmsg2.Text();
    const int w1 = ACanvas.TextWidth(text1);
    const int w2 = ACanvas.TextWidth(text2);

    TPngImage info;
    if (info.LoadFromResourceName(QStringLiteral("INFO")))
        ACanvas.StretchDraw(TRect(cx - w1 / 2 - 20, cy - s, cx - w1 / 2 - 4, cy - s + 16), info);
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.TextOut(cx - w1 / 2, cy - s, text1);
    ACanvas.TextOut(cx - w2 / 2, cy + s, text2);

    ACanvas.Pen().SetColor(textColor);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    const TPoint topLeft(cx - w1 / 2 - 35, cy - s - 10);
    ACanvas.Polyline({topLeft, TPoint(cx + w1 / 2 + 15, cy - s - 10), TPoint(cx + w1 / 2 + 15, cy + s + 24),
                      TPoint(cx - w1 / 2 - 35, cy + s + 24), topLeft});
    ACanvas.Brush().SetStyle(bsSolid);
}

void TPertDrawer::DrawBarButtons(TCanvas& ACanvas, const TRect& ARect, TPoint APivot, bool APrint)
{
    (void)APivot; // the buttons keep the places the hit test gave them
    TBarButtonManager* manager = FOwner->BarButtonManager();
    if (!manager)
        return;
    for (const auto& button : manager->Buttons())
        button->Draw(&ACanvas, ARect, ARect.Left, APrint);
}

void TPertDrawer::DrawPertRangeSelector(TCanvas& ACanvas, const TRect& ARect, TPoint APivot)
{
    const TPertRangeSelector* sel = FOwner->PertChartView()->PertSelectorRect();
    // A frame dragged up or to the left is stored with its corners reversed.
    const int left = std::min(sel->Left(), sel->Right()) + APivot.X;
    const int right = std::max(sel->Left(), sel->Right()) + APivot.X;
    const int top = std::min(sel->Top(), sel->Bottom()) + APivot.Y;
    const int bottom = std::max(sel->Top(), sel->Bottom()) + APivot.Y;

    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetWidth(2);
    ACanvas.Pen().SetColor(FOwner->OptionsView()->SelectionRangeColor());
    std::vector<TPoint> frame{TPoint(left, top), TPoint(right, top), TPoint(right, bottom), TPoint(left, bottom)};
    if (left > ARect.Left)
        frame.emplace_back(left, top - 1);
    ACanvas.Polyline(frame);

    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(clWhite);
    ACanvas.Polyline({TPoint(left + 1, top + 1), TPoint(right - 2, top + 1), TPoint(right - 2, bottom - 2),
                      TPoint(left + 1, bottom - 2), TPoint(left + 1, top + 1)});
}

} // namespace vantrel
