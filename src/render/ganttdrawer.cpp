/*
 * Composes one paint of the chart control on a screen or printer canvas. Draw first derives the
 * rectangles from the owner's sizes, then resets the hit rectangles left by the previous paint,
 * then runs the layer drawers inside clip scopes, and finishes with the overlays on top. The
 * layers report the rows they touch through NoteRowDrawn, which is how the next paint knows what
 * to reset. The clip stack is shared by the layers, so pushes and pops must balance within a
 * paint. The printing flag changes both the layout and the choice of overlays, while scroll
 * positions live in the owner.
 */
#include "render/ganttdrawer.h"

#include "control/ganttbarinfopanel.h"
#include "control/gantthint.h"
#include "control/ganttlegend.h"
#include "control/ganttsplitter.h"
#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/displayablerows.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "render/ganttbardrawer.h"
#include "render/ganttdrawer_header.h"
#include "render/ganttdrawer_hint.h"
#include "render/ganttdrawer_legend.h"
#include "render/ganttdrawer_pert.h"
#include "render/ganttdrawer_pertheader.h"
#include "render/ganttdrawer_rangeselector.h"
#include "render/ganttdrawer_resizer.h"
#include "render/ganttdrawer_splitter.h"
#include "render/ganttdrawer_table.h"
#include "render/ganttdrawer_timescale.h"
#include "render/ganttdrawer_tree.h"
#include "render/pertbardrawer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vantrel {

namespace {

// Equal in value to NotDrawn but different in meaning: SetClipRect compares its argument with this
// one to recognise a request for no clipping.
constexpr TRect NoClipRect(-1, -1, -1, -1);
constexpr TRect NotDrawn(-1, -1, -1, -1);

/// Intersection of two rectangles; an empty result keeps its position with zero size.
TRect Intersected(const TRect& a, const TRect& b)
{
    TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom));
    // Rectangles that miss each other give crossed edges, which are pulled together here. For
    // example (0, 0, 100, 50) and (120, 10, 200, 40) first give (120, 10, 100, 40), and raising
    // Right to 120 leaves a rectangle of zero width.
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TGanttDrawer::TGanttDrawer(TVantrel* AOwner)
    : FOwner(AOwner)
{
    FPrintBorderWidth = 0;
    FPrintBorderColor = clBlack;
    // This entry must exist before anything draws: SetClipRect reads the top of the stack without
    // testing for an empty one, and ClipDepth subtracts this entry to arrive at 0.
    FClipRectStack.push_back({NoClipRect, false});
    // The layer drawers receive a pointer to this drawer while its constructor still runs, so the
    // clip stack is filled before the first of them is made.
    FTreeDrawer = std::make_unique<TTreeDrawer>(AOwner, this);
    FTableDrawer = std::make_unique<TTableDrawer>(AOwner, this);
    FHeaderDrawer = std::make_unique<THeaderDrawer>(AOwner, this);
    FSplitterDrawer = std::make_unique<TSplitterDrawer>(AOwner, this);
    FResizerDrawer = std::make_unique<TResizerDrawer>(AOwner, this);
    FTimeScaleDrawer = std::make_unique<TTimeScaleDrawer>(AOwner, this);
    FRangeSelectorDrawer = std::make_unique<TRangeSelectorDrawer>(AOwner, this);
    FHintDrawer = std::make_unique<THintDrawer>(AOwner, this);
    FDraftBarDrawer = std::make_unique<TDraftBarDrawer>(AOwner);
    FDraftPertBarDrawer = std::make_unique<TDraftPertBarDrawer>(AOwner);
    FBarInfoPanel = std::make_unique<TBarInfoPanel>(AOwner);
    FPertDrawer = std::make_unique<TPertDrawer>(AOwner, this);
    FPertHeaderDrawer = std::make_unique<TPertHeaderDrawer>(AOwner, this);
    FLegendDrawer = std::make_unique<TGanttLegendDrawer>(AOwner, this);
}

// Defined here because unique_ptr needs the complete drawer types to delete them, and the header
// only declares their names. The explicit resets free the drawers while the remaining members,
// such as the row set and the line list, still exist.
TGanttDrawer::~TGanttDrawer()
{
    FClipRectStack.clear();
    FTreeDrawer.reset();
    FTableDrawer.reset();
    FHeaderDrawer.reset();
    FSplitterDrawer.reset();
    FResizerDrawer.reset();
    FTimeScaleDrawer.reset();
    FRangeSelectorDrawer.reset();
    FHintDrawer.reset();
    FDraftBarDrawer.reset();
    FDraftPertBarDrawer.reset();
    FBarInfoPanel.reset();
    FPertDrawer.reset();
    FPertHeaderDrawer.reset();
    FLegendDrawer.reset();
}

// ---------------------------------------------------------------------------------------------
// Paint pipeline

void TGanttDrawer::Draw(TCanvas& ACanvas, const TRect& AClientRect)
{
    Draw(ACanvas, AClientRect, true, true, true, true);
}

void TGanttDrawer::Draw(TCanvas& ACanvas, const TRect& AClientRect, bool ADrawTree, bool ADrawHeader, bool ADrawTable,
                        bool ADrawSplitter)
{
    TRect paintRect = AClientRect;
    if (FPrinting && FPrintBorderWidth > 0) {
        // The outline is inset by half the pen width, so that a stroke centred on it stays inside
        // the client rectangle. With width 4 and a client from 0 to 100, the line runs at 2 and
        // 98.
        const int half = FPrintBorderWidth / 2;
        const TRect f(AClientRect.Left + half, AClientRect.Top + half, AClientRect.Right - half,
                      AClientRect.Bottom - half);
        ACanvas.Pen().SetColor(FPrintBorderColor);
        ACanvas.Pen().SetWidth(FPrintBorderWidth);
        ACanvas.Polyline({TPoint(f.Left, f.Top), TPoint(f.Right, f.Top), TPoint(f.Right, f.Bottom),
                          TPoint(f.Left, f.Bottom), TPoint(f.Left, f.Top)});
        // The layers that follow share this pen and would otherwise start with the border's width.
        ACanvas.Pen().SetWidth(1);
        // The content gives way by the full border width, not half: with width 4 and a client from
        // 0 to 100 it gets 4 to 96.
        paintRect = TRect(paintRect.Left + FPrintBorderWidth, paintRect.Top + FPrintBorderWidth,
                          paintRect.Right - FPrintBorderWidth, paintRect.Bottom - FPrintBorderWidth);
    }

    const TDrawerLayout layout = Layout(paintRect, ADrawTree, ADrawHeader, ADrawTable);
    // The rectangles of the last paint go first, also when nothing is painted below, so that
    // clicks on a control too narrow for its chart area hit nothing.
    SetTreeCellDrawRect_Empty();
    // A tree and splitter wider than the control push the table's left edge past its right one, as
    // with a 250 pixel tree in a 200 pixel client. Then no layer or overlay is painted, not even
    // the tree. A table of exactly zero width still goes on.
    if (ADrawTable && layout.Table.Right < layout.Table.Left)
        return;
    DrawLayers(ACanvas, layout, ADrawTree, ADrawHeader, ADrawTable);
    // Takes the client rectangle as well, because the design-time badge is placed from the outer
    // edge and not from inside the print border.
    DrawOverlays(ACanvas, layout, AClientRect, ADrawSplitter);
}

// Every rectangle starts as a copy of a larger one and has edges trimmed, so the order of the
// steps matters. With a paint area of 800 by 600 at the origin, a 200 pixel tree, a 4 pixel
// splitter and a 40 pixel header, the tree becomes (0, 40, 200, 600), the table (204, 40, 800,
// 600) and the time scale (204, 0, 800, 40).
TDrawerLayout TGanttDrawer::Layout(const TRect& APaintRect, bool ADrawTree, bool ADrawHeader, bool ADrawTable) const
{
    TDrawerLayout L;
    L.Paint = APaintRect;
    // The tree width counts from the paint rectangle's left edge, so that a printed chart
    // inside its border keeps the whole tree (on screen the edge is 0).
    const int treeRight = APaintRect.Left + FOwner->GetTreeWidth();
    const int headerHeight = FOwner->GetHeaderHeight();
    L.Header = APaintRect;
    L.Header.Bottom = APaintRect.Top + headerHeight;
    L.Header.Right = treeRight;
    L.Tree = APaintRect;
    L.Tree.Right = treeRight;
    L.Splitter = APaintRect;
    L.Splitter.Left = treeRight;
    L.Splitter.Right = treeRight + FOwner->Splitter()->Width();
    // Tree and splitter both shrink to zero width at the left edge, so the table computed below
    // starts at the paint rectangle's left.
    if (!ADrawTree) {
        L.Tree.Right = L.Tree.Left;
        L.Splitter.Left = L.Tree.Left;
        L.Splitter.Right = L.Tree.Left;
    }
    // Only the width goes. Header.Bottom keeps its value because the tops of the tree and the
    // table are taken from it, which leaves the time scale its room.
    if (!ADrawHeader)
        L.Header.Right = L.Header.Left;
    L.Tree.Top = L.Header.Bottom;
    L.Table = APaintRect;
    L.Table.Top = L.Header.Bottom;
    // The splitter's own rectangle, which has no width while the tree is not drawn.
    L.Table.Left = L.Tree.Right + L.Splitter.Width();
    L.TimeScale = TRect(L.Table.Left, APaintRect.Top, L.Table.Right, APaintRect.Top + headerHeight);

    // Without a visible legend on a printed page this stays the whole paint rectangle;
    // DrawOverlays tests the same condition before using it.
    L.Legend = APaintRect;
    TGanttLegend* legend = FOwner->Legend();
    if (legend && legend->Visible() && FPrinting) {
        const TPoint extension = legend->GetExtension();
        if (legend->Position() == glposRight) {
            L.Legend.Left = L.Legend.Right - extension.X;
            const TDateTime start = FOwner->VantrelView()->StartDate();
            // Both calls differ only in the legend flag, and only the height is read. If the
            // legend makes the page taller, say 500 against 420, the extra 80 is taken off the
            // bottom of tree, table and splitter, so that they keep the height they have without
            // it.
            const int withLegend = FOwner->GetGraphSize(start, start + 1, ADrawTree, ADrawTable, true).Y;
            const int withoutLegend = FOwner->GetGraphSize(start, start + 1, ADrawTree, ADrawTable, false).Y;
            if (withLegend > withoutLegend) {
                const int d = withLegend - withoutLegend;
                L.Tree.Bottom -= d;
                L.Table.Bottom -= d;
                L.Splitter.Bottom -= d;
            }
        } else {
            // A legend below the chart takes its height from the other areas. With a bottom at 600
            // and an extension of 50, the table ends at 550 and the legend fills 550 to 600,
            // starting at the table's left edge.
            L.Tree.Bottom -= extension.Y;
            L.Table.Bottom -= extension.Y;
            L.Splitter.Bottom -= extension.Y;
            L.Legend.Left = L.Table.Left;
            L.Legend.Top = L.Legend.Bottom - extension.Y;
        }
    }
    // Copied after the legend has shortened the table, so that the PERT area ends at the same
    // bottom.
    L.Pert = L.Table;
    L.Pert.Right -= PertScrollBarWidth;
    L.RangeSelector = APaintRect;
    // Spans the tree's width over the full paint height, header included. It follows the
    // splitter's left edge, which the PERT narrowing below does not move.
    L.RangeSelector.Right = L.Splitter.Left;
    // The PERT scroll bar sits beside the tree on screen only; a printed page has none.
    if (FOwner->GraphType() == gtPert && !FPrinting) {
        // Done last, when table and splitter already have their places: a 200 pixel tree shrinks
        // to 183 and the freed 17 pixels lie between it and the splitter. The max keeps a tree
        // narrower than the bar at zero width instead of crossing its edges.
        L.Tree.Right = std::max(L.Tree.Left, L.Tree.Right - PertScrollBarWidth);
        L.Header.Right = std::max(L.Header.Left, L.Header.Right - PertScrollBarWidth);
    }
    return L;
}

// Each clip scope ends with its block, before the next layer pushes its own clip.
void TGanttDrawer::DrawLayers(TCanvas& ACanvas, const TDrawerLayout& L, bool ADrawTree, bool ADrawHeader, bool ADrawTable)
{
    if (ADrawTree) {
        TDrawerClipScope clip(*this, ACanvas, L.Tree);
        FTreeDrawer->Draw(L.Tree, ACanvas, FPrinting);
    }
    if (ADrawHeader) {
        TDrawerClipScope clip(*this, ACanvas, L.Header);
        FHeaderDrawer->Draw(L.Header, ACanvas, FPrinting);
    }
    if (FOwner->GraphType() == gtGantt) {
        if (!ADrawTable)
            return;
        {
            // The inner block matters: were this clip still in force, the time scale's rectangle,
            // which lies wholly above the table, would be intersected with it to nothing and would
            // not show.
            TDrawerClipScope clip(*this, ACanvas, L.Table);
            FTableDrawer->Draw(L.Table, ACanvas, FPrinting);
        }
        {
            TDrawerClipScope clip(*this, ACanvas, L.TimeScale);
            FTimeScaleDrawer->Draw(L.TimeScale, ACanvas, FPrinting, false);
        }
        if (FOwner->VantrelView()->ShowTimeScaleAtBottom()) {
            // The rows from the top row on, through the index of displayable rows rather than a
            // walk of the whole list.
            const TDisplayableRows& rows = FOwner->DisplayableRows();
            const std::int64_t below = rows.HeightOf(rows.OrdinalAtOrAfter(TopRowIndex()), rows.Count());
            // The row heights are summed in 64 bits. Limiting the result to half the int range
            // leaves room to add the header height in the next step without overflow. With the
            // upper scale ending at 40 and 300 pixels of rows, the band starts at 340.
            const int top = static_cast<int>(std::clamp<std::int64_t>(L.TimeScale.Bottom + below, INT32_MIN / 2, INT32_MAX / 2));
            const TRect band(L.Table.Left, top, L.Paint.Right, top + FOwner->GetHeaderHeight());
            TDrawerClipScope clip(*this, ACanvas, band);
            FTimeScaleDrawer->Draw(band, ACanvas, false, true);
        }
    } else if (ADrawTable) {
        // The PERT chart follows the chart-area switch like the Gantt chart, so that a page
        // printed with the table only shows no chart.
        FPertHeaderDrawer->Draw(L.TimeScale, ACanvas, false);
        // Opened only after the PERT header is drawn, since that header lies above this rectangle
        // and would be clipped away.
        TDrawerClipScope clip(*this, ACanvas, L.Pert);
        FPertDrawer->Draw(L.Pert, ACanvas, FPrinting);
    }
}

// Later calls paint over earlier ones. The clip scopes of the layers have ended by now, so
// overlays may cross from one area into another. On a printed page the range selector, resizer,
// hint and info panel are left out.
void TGanttDrawer::DrawOverlays(TCanvas& ACanvas, const TDrawerLayout& L, const TRect& AClientRect, bool ADrawSplitter)
{
    TGanttLegend* legend = FOwner->Legend();
    if (legend && legend->Visible() && FPrinting)
        FLegendDrawer->Draw(L.Legend, ACanvas);
    if (!FPrinting && FOwner->OptionsSelection()->ShowSelectionFrame())
        FRangeSelectorDrawer->Draw(L.RangeSelector, ACanvas, false);
    if (ADrawSplitter)
        FSplitterDrawer->Draw(L.Splitter, ACanvas, false);
    if (!FPrinting)
        FResizerDrawer->Draw(L.Paint, ACanvas, false);
    if (!FPrinting && FOwner->HintController() && FOwner->HintController()->CanShowHint())
        FHintDrawer->Draw(ACanvas, false);
    if (!FPrinting && FBarInfoPanel->Visible())
        FBarInfoPanel->Draw(&ACanvas, L.Paint);
    DrawDesignTimeInfo(ACanvas, AClientRect);
}

// Fixed columns stay while the others scroll. With seven visible columns, left index 4 and fixed
// index 1, the result is 0, 1, 4, 5, 6. Each index is tested once, so a left index inside the
// fixed range gives no duplicates.
std::vector<int> TGanttDrawer::ShownColumnIndexes() const
{
    std::vector<int> shown;
    const TGanttColumns* columns = FOwner->Columns();
    const int left = LeftColumnIndex();
    const int fixed = FOwner->GetFixedColumnID();
    for (int i = 0; i < columns->Count(); ++i) {
        if ((i >= left || i <= fixed) && columns->Items(i)->Visible())
            shown.push_back(i);
    }
    return shown;
}

// ---------------------------------------------------------------------------------------------
// Hit rectangles

void TGanttDrawer::NoteRowDrawn(TGanttRow* ARow)
{
    // A set, so a row may be reported by several layers in one paint.
    if (ARow)
        FDrawnRows.insert(static_cast<const TObject*>(ARow));
}

void TGanttDrawer::ForgetObject(TObject* AObject)
{
    // Compares the address alone and never looks into the object. The set does not own its rows,
    // so a row freed without this call would be written to by the next reset. An object that was
    // not recorded is ignored.
    FDrawnRows.erase(AObject);
}

void TGanttDrawer::SetTreeCellDrawRect_Empty()
{
    // Rows never drawn keep the reset values they were created with, so only the rows the last
    // paint recorded need resetting: the cost follows the screen, not the chart.
    for (const TObject* object : FDrawnRows) {
        // The downcast holds because NoteRowDrawn is the only place that inserts, and it takes
        // rows that are not const.
        auto* row = const_cast<TGanttRow*>(static_cast<const TGanttRow*>(object));
        row->FDrawed = false;
        row->FDrawedRectTree = NotDrawn;
        row->FDrawedRectTable = NotDrawn;
        row->FResizerRect = NotDrawn;
        row->RowCollapser()->FRect = NotDrawn;
        row->RowCollapser()->FRowIndex = -1;
        for (TGanttCell* cell : row->Cells())
            cell->FDrawedRect = NotDrawn;
    }
    // Emptied before the layers run, so that the set afterwards holds just the rows of the new
    // paint.
    FDrawnRows.clear();
}

// ---------------------------------------------------------------------------------------------
// Clip stack

TRect TGanttDrawer::GetClipRect() const
{
    // Reached only once the destructor has cleared the stack, since ResetClipRect keeps the bottom
    // entry.
    if (FClipRectStack.empty())
        return TRect(0, 0, 0, 0);
    return FClipRectStack.back().Rect;
}

void TGanttDrawer::SelectClip(TCanvas& ACanvas, const TRect& ATop) const
{
    // The region is given in device pixels, so that it is right under the page mapping.
    ACanvas.SelectClipRect(ACanvas.LPtoDP(ATop));
}

TRect TGanttDrawer::SetClipRect(const TRect& ARect, TCanvas& ACanvas)
{
    const TRect previous = GetClipRect();
    if (ARect == NoClipRect) {
        // Pushed like any other entry, so that the caller's matching ResetClipRect removes this
        // one and not an outer clip. A rectangle pushed on top of it is taken as it is, without
        // intersection.
        FClipRectStack.push_back({NoClipRect, false});
        return previous;
    }
    const TClipEntry& top = FClipRectStack.back();
    // Worked out before the push, which may move the vector's storage and leave the reference to
    // the old top dangling. For example (150, 0, 300, 100) inside (0, 40, 200, 600) becomes (150,
    // 40, 200, 100).
    const TRect clip = top.Clips ? Intersected(ARect, top.Rect) : ARect;
    FClipRectStack.push_back({clip, true});
    SelectClip(ACanvas, clip);
    return previous;
}

TRect TGanttDrawer::ResetClipRect(TCanvas& ACanvas)
{
    // The bottom entry stays: it is the no-clip state between paints.
    if (FClipRectStack.size() > 1)
        FClipRectStack.pop_back();
    // A call too many at depth 0 therefore finds the no-clip entry again and just removes the
    // canvas clip.
    const TClipEntry& top = FClipRectStack.back();
    if (top.Clips)
        SelectClip(ACanvas, top.Rect);
    else
        ACanvas.RemoveClip();
    return top.Rect;
}

void TGanttDrawer::RestoreClipDepth(TCanvas& ACanvas, int ADepth)
{
    // Without the lower bound of 0 a negative depth would loop forever, because ResetClipRect
    // never removes the bottom entry. A depth above the present one changes nothing.
    while (ClipDepth() > std::max(ADepth, 0))
        ResetClipRect(ACanvas);
}

TDrawerClipScope::TDrawerClipScope(TGanttDrawer& ADrawer, TCanvas& ACanvas, const TRect& ARect)
    : FDrawer(ADrawer)
    , FCanvas(ACanvas)
{
    // The returned previous clip can be dropped, as the stack still holds it. Drawer and canvas
    // are kept by reference and must outlive the scope.
    FDrawer.SetClipRect(ARect, FCanvas);
}

TDrawerClipScope::~TDrawerClipScope()
{
    // Pops whatever is on top, so clips pushed inside the scope must be gone by now;
    // RestoreClipDepth takes off any that were left.
    FDrawer.ResetClipRect(FCanvas);
}

// ---------------------------------------------------------------------------------------------
// Scroll state: the control keeps it in one place, which its scroll bars and view helpers read
// too; the drawer's properties reach it there. A running cell edit is posted first, since its
// editor stands over a cell that is about to move.

int TGanttDrawer::LeftColumnIndex() const
{
    return FOwner->LeftColumnIndex();
}

void TGanttDrawer::SetLeftColumnIndex(int Value)
{
    FOwner->PostTreeEditor();
    FOwner->StoreLeftColumnIndex(Value);
}

int TGanttDrawer::TopRowIndex() const
{
    return FOwner->TopRowIndex();
}

void TGanttDrawer::SetTopRowIndex(int Value)
{
    FOwner->PostTreeEditor();
    FOwner->StoreTopRowIndex(Value);
}

int TGanttDrawer::TopPertPos() const
{
    return FOwner->TopPertPos();
}

void TGanttDrawer::SetTopPertPosition(int Value)
{
    FOwner->PostTreeEditor();
    FOwner->StoreTopPertPos(Value);
}

int TGanttDrawer::LeftPertPos() const
{
    return FOwner->LeftPertPos();
}

void TGanttDrawer::SetLeftPertPosition(int Value)
{
    FOwner->PostTreeEditor();
    FOwner->StoreLeftPertPos(Value);
}

int TGanttDrawer::SMOOTHSCROLLOFFSET() const
{
    return FOwner->SmoothScrollOffset();
}

// ---------------------------------------------------------------------------------------------
// PERT helpers

TPoint TGanttDrawer::Get_PertSnapPointAt(TPoint APoint) const
{
    const TPertChartView* view = FOwner->PertChartView();
    if (!view->ShowPertGrid())
        return APoint;
    // The largest grid line at or left of (above) the point; a point on a line stays there,
    // so that a box on the grid does not jump when a drag starts. Without spacing, no grid.
    auto snap = [](int v, int spacing) {
        // Values up to one spacing, negative ones included, come back unchanged: with spacing 20,
        // 13 stays 13.
        if (spacing < 1 || v <= spacing)
            return v;
        // Integer division drops the remainder: with spacing 20, 47 gives 2 and so 40, while 40
        // stays 40.
        return (v / spacing) * spacing;
    };
    return TPoint(snap(APoint.X, view->SpacingX()), snap(APoint.Y, view->SpacingY()));
}

// The sum is formed in 64 bits and then limited, so a width 5 below INT_MAX grown by 10 ends at
// INT_MAX. Without automatic expansion the call does nothing, not even a repaint request.
void TGanttDrawer::PertRange_HorzExpand(int AValue)
{
    TPertChartView* view = FOwner->PertChartView();
    if (!view->AutoExpand())
        return;
    // Repeated clicks at the end must not wrap the size round.
    view->SetMaxWidth(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{view->MaxWidth()} + AValue, INT_MIN, INT_MAX)));
    FOwner->Update();
}

void TGanttDrawer::PertRange_VertExpand(int AValue)
{
    TPertChartView* view = FOwner->PertChartView();
    if (!view->AutoExpand())
        return;
    view->SetMaxHeight(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{view->MaxHeight()} + AValue, INT_MIN, INT_MAX)));
    FOwner->Update();
}

// ---------------------------------------------------------------------------------------------
// Design-time badge

void TGanttDrawer::DrawDesignTimeInfo(TCanvas& ACanvas, const TRect& AClientRect)
{
    // The badge starts 46 pixels above the bottom edge, so a client rectangle 50 pixels high or
    // less is skipped.
    if (!FOwner->IsDesigning() || AClientRect.Height() <= 50 || AClientRect.Width() <= 100)
        return;
    const TRect badge(AClientRect.Left + 2, AClientRect.Bottom - 46, AClientRect.Left + 120, AClientRect.Bottom - 18);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(clWhite);
    ACanvas.Pen().SetColor(clMaroon);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Rectangle(badge);
    drawBMPRessource(ACanvas, QStringLiteral("GANTT"), badge.Left + 2, badge.Top + 2, 0, 0);
    // A clear brush keeps the text from painting its own background over the badge; the solid
    // style is put back at the end for whatever draws next.
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.Font().SetSize(8);
    ACanvas.Font().SetColor(clMaroon);
    ACanvas.TextOut(badge.Left + 30, badge.Top + 2, QStringLiteral("Quenzel VCL"));
    ACanvas.Font().SetSize(6);
    ACanvas.TextOut(badge.Left + 30, badge.Top + 15, QStringLiteral(VANTREL_BUILD_DATE));
    ACanvas.Brush().SetStyle(bsSolid);
}

} // namespace vantrel
