/*
 * Draws one page of a laid-out chart in layers, from back to front, changing the canvas mapping
 * for each layer: full-page pixels for the background, chart scale for the chart, scale 1 for the
 * bands and plain pixels for the overlays. GetPagePreview runs this sequence with sizes from a
 * TPrepareValues that the caller must have filled beforehand. Chart parts pass through DrawPart to
 * a replaceable painter, while band texts pass through GetAutoText and DrawLines to the control's
 * drawer. AutoTextCurPage links the two halves: it is set when a page starts and read when its
 * texts are expanded.
 */
#include "print/ganttpagerender.h"

#include "control/orbelle.h"
#include "foundation/ganttconsts.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttresources.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/formatsettings.h"
#include "platform/picture.h"
#include "platform/rounding.h"
#include "platform/stringlist.h"
#include "print/ganttoverlaygeometry.h"
#include "print/ganttprintpreview.h"
#include "render/ganttdrawer.h"

#include <algorithm>

namespace vantrel {

namespace {

// The clamp keeps the narrowing to int in range and leaves headroom for the sums of offsets and
// margins built on the result: 3e9 becomes 1000000000.
int RoundPx(double v) { return static_cast<int>(std::clamp<std::int64_t>(Round(v), -1000000000, 1000000000)); }

/// Entry i of a break array; a page beyond the array continues with the last sum and no cut.
int SumAt(const TPPIntArray& a, int i) { return a.empty() ? 0 : a[static_cast<size_t>(std::clamp<int>(i, 0, static_cast<int>(a.size()) - 1))]; }
// Unlike SumAt, an index past the end gives 0 rather than the last entry: for {0, 12}, index 1
// gives 12 and index 2 gives 0, so a page without its own entry loses nothing at its edge.
int CutAt(const TPPIntArray& a, int i) { return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<size_t>(i)] : 0; }

TCellHorzAlign HorzOf(TAlignment a)
{
    switch (a) {
    case taRightJustify: return chaRight;
    case taCenter: return chaCenter;
    default: return chaLeft;
    }
}

TCellVerticalAlign VertOf(TVerticalAlignment a)
{
    switch (a) {
    case taAlignBottom: return cvaBottom;
    case taVerticalCenter: return cvaCenter;
    default: return cvaTop;
    }
}

// Puts back the mapping of the canvas however the page ends.
class TMappingSaver {
public:
    explicit TMappingSaver(TCanvas& ACanvas)
        : FCanvas(ACanvas)
        , FMode(ACanvas.MapMode())
        , FWindowExt(ACanvas.WindowExt())
        , FViewportExt(ACanvas.ViewportExt())
        , FViewportOrg(ACanvas.ViewportOrg())
    {
    }
    // The extents go back while the anisotropic mode still holds, and the mode comes last, because
    // under GDI rules the fixed modes ignore changes of extent. The clip is removed rather than
    // restored, so a caller that needs its own clip must set it again.
    ~TMappingSaver()
    {
        FCanvas.RemoveClip();
        FCanvas.SetWindowExt(FWindowExt.cx, FWindowExt.cy);
        FCanvas.SetViewportExt(FViewportExt.cx, FViewportExt.cy);
        FCanvas.SetViewportOrg(FViewportOrg.X, FViewportOrg.Y);
        FCanvas.SetMapMode(FMode);
    }
    TMappingSaver(const TMappingSaver&) = delete;
    TMappingSaver& operator=(const TMappingSaver&) = delete;

private:
    TCanvas& FCanvas;
    TMapMode FMode;
    TSize FWindowExt;
    TSize FViewportExt;
    TPoint FViewportOrg;
};

} // namespace

TPageChartPainter::~TPageChartPainter() = default;

// The two print flags are copied here, so a later change in the layout reaches the chart only once
// SetChartPainter(nullptr) has built a new painter.
TVantrelChartPainter::TVantrelChartPainter(TVantrel* AVantrel, bool APrintTable, bool APrintGraph)
    : FVantrel(AVantrel)
    , FPrintTable(APrintTable)
    , FPrintGraph(APrintGraph)
{
}

void TVantrelChartPainter::PaintChart(TCanvas& ACanvas, const TRect& AGanttRect, const TRect& AClip)
{
    TGanttDrawer* drawer = FVantrel ? FVantrel->Drawer() : nullptr;
    if (!drawer)
        return;
    // The drawer keeps a stack of clips; the depth noted here lets RestoreClipDepth bring it back
    // to the level the caller had, whatever Draw left on it.
    const int depth = drawer->ClipDepth();
    // AClip is in device pixels but the drawer clips in logical ones, so the conversion depends on
    // the mapping in force. Extents and viewport origin must therefore be set before PaintChart is
    // called, as DrawPart does.
    drawer->SetClipRect(ACanvas.DPtoLP(AClip), ACanvas);
    drawer->Draw(ACanvas, AGanttRect, FPrintTable, FPrintTable, FPrintGraph, true);
    drawer->ResetClipRect(ACanvas);
    drawer->RestoreClipDepth(ACanvas, depth);
}

// ---------------------------------------------------------------------------------------------

TGanttPageRenderer::TGanttPageRenderer(TGanttPageLayout* ALayout, TVantrel* AVantrel)
    : FLayout(ALayout)
    , FVantrel(AVantrel)
{
    // Runs after FLayout and FVantrel are set, since the default painter is built from both. It
    // also means FPainter is never null, which DrawPart relies on. The layout is held as a plain
    // pointer and must outlive the renderer.
    SetChartPainter(nullptr);
}

TGanttPageRenderer::~TGanttPageRenderer() = default;

void TGanttPageRenderer::SetChartPainter(std::unique_ptr<TPageChartPainter> APainter)
{
    if (APainter)
        FPainter = std::move(APainter);
    else
        FPainter = std::make_unique<TVantrelChartPainter>(FVantrel, !FLayout || FLayout->PrintTable(),
                                                          !FLayout || FLayout->PrintGraph());
}

TPrintPreviewOptions* TGanttPageRenderer::Options() const
{
    return FLayout ? FLayout->PrintPreviewOptions() : nullptr;
}

// Loaded on first use and then kept for the renderer's lifetime. If the resource cannot be loaded,
// an empty picture is kept and no further attempt is made, so callers must test Empty() before
// drawing.
const TPicture& TGanttPageRenderer::Image1() const
{
    if (!FImage1) {
        auto picture = std::make_unique<TPicture>();
        auto png = std::make_unique<TPngImage>();
        if (png->LoadFromResourceName(QStringLiteral("IMAGE1")))
            picture->SetGraphic(std::move(png));
        const_cast<TGanttPageRenderer*>(this)->FImage1 = std::move(picture);
    }
    return *FImage1;
}

TPixelFormat TGanttPageRenderer::GetAutoPixelFormat(int AWidth, int AHeight) const
{
    return FLayout ? FLayout->GetAutoPixelFormat(AWidth, AHeight) : pf8bit;
}

QString TGanttPageRenderer::GetAutoText(const QString& AInput) const
{
    QString s = AInput;
    // The clock is read once so that time and date in the same text belong to the same moment.
    const TDateTime now = Now();
    const int pages = FLayout ? FLayout->PageCount : 0;
    // TAutoTextKeywords: "[Time]", "[Date]", "[DateTime]", "[Page]", "[Pages]", "[PageFromPages]".
    s.replace(TAutoTextKeywords[0], TimeToStr(now), Qt::CaseSensitive);
    s.replace(TAutoTextKeywords[1], DateToStr(now), Qt::CaseSensitive);
    s.replace(TAutoTextKeywords[2], DateTimeToStr(now), Qt::CaseSensitive);
    // The closing bracket is part of the keyword, so "[Page]" does not match inside "[Pages]" or
    // "[PageFromPages]" and the order of these replacements does not matter for them.
    s.replace(TAutoTextKeywords[3], QString::number(AutoTextCurPage), Qt::CaseSensitive);
    s.replace(TAutoTextKeywords[4], QString::number(pages), Qt::CaseSensitive);
    s.replace(TAutoTextKeywords[5], QString::number(AutoTextCurPage) + _grs_ppv_pagefrompages.Text() + QString::number(pages),
              Qt::CaseSensitive);
    // These fields are replaced after the keywords, so a project name that contains "[Page]" keeps
    // it literally, while one that contains "[Nummer]" still gets the project number filled in.
    if (const TPrintPreviewOptions* o = Options()) {
        s.replace(QStringLiteral("[Projekt]"), o->ProjectName(), Qt::CaseInsensitive);
        s.replace(QStringLiteral("[Nummer]"), o->ProjectNr(), Qt::CaseInsensitive);
        s.replace(QStringLiteral("[Datum]"), o->Date(), Qt::CaseInsensitive);
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The page

void TGanttPageRenderer::DrawPart(TCanvas& ACanvas, const TPrepareValues& V, TPoint AOrigin, const TRect& AClip)
{
    if (AClip.IsEmpty())
        return;
    ACanvas.SetViewportOrg(AOrigin.X, AOrigin.Y);
    FPainter->PaintChart(ACanvas, TRect(0, 0, V.GanttSize.X, V.GanttSize.Y), AClip);
}

void TGanttPageRenderer::GetPagePreview(TCanvas& ACanvas, int PageX, int PageY, double AZoomFactorPreview,
                                        bool AThumbnail, TPrepareValues& V)
{
    // 1
    const int id = FLayout ? FLayout->PageID(PageX, PageY) : -1;
    // PageID counts from 0 and the texts from 1: id 4 prints as 5. An id of -1, as used without a
    // layout, falls back to page 1.
    AutoTextCurPage = id + 1 > 0 ? id + 1 : 1;
    TPrintPreviewOptions* o = Options();
    // Options() is null whenever the layout is, so past this point FLayout can be used without
    // another check.
    if (!o)
        return;
    TMappingSaver saver(ACanvas);

    // 2-3
    ACanvas.SetMapMode(mmAnisotropic);
    const double z = AZoomFactorPreview;
    const double zp = V.zoomPrint;
    const int k = PageX - 1;
    const int r = PageY - 1;
    double vOffset = 0;
    int bottomCut = 0;
    double hOffset = 0;
    int rightCut = 0;
    // The sum moves the chart down and the cut shortens the clip at the bottom. With a cut of 30
    // on page row 1 and a sum of 30 for row 2, the last 30 pixels withheld from the first page
    // appear at the top of the second. Columns work the same way to the right.
    if (o->PageBreak() && !V.PageSumRowOffsets.empty()) {
        vOffset = SumAt(V.PageSumRowOffsets, r) * zp * z * V.fy;
        bottomCut = RoundPx(z * CutAt(V.PageVClipCuts, r) * zp * V.fy);
    }
    if (o->ColumnBreak() && !V.PageSumColumnOffsets.empty()) {
        hOffset = z * SumAt(V.PageSumColumnOffsets, k) * zp * V.fx;
        rightCut = RoundPx(z * CutAt(V.PageHClipCuts, k) * zp * V.fx);
    }

    // 4
    const auto chartMapping = [&] {
        // Window to viewport gives the chart its scale: a GraphSize of 1000 shown on a PageSize of
        // 500 draws at half size. The minimum of 1 keeps an empty chart from producing a zero
        // extent, which would have no defined scale.
        ACanvas.SetWindowExt(std::max(RoundPx(V.GraphSize.X), 1), std::max(RoundPx(V.GraphSize.Y), 1));
        ACanvas.SetViewportExt(V.PageSize.X, V.PageSize.Y);
        ACanvas.SetViewportOrg(0, 0);
    };
    chartMapping();

    // 5: background
    const TBackgroundSettings* background = o->Background();
    if (background && (background->UseColor() || background->UsePicture())) {
        const int wx = std::max(RoundPx(V.FullPageSizePx.X), 1);
        const int wy = std::max(RoundPx(V.FullPageSizePx.Y), 1);
        // Equal extents make one logical unit one device pixel, so the page rectangle can be given
        // directly in zoomed pixels. The chart mapping has to be set again afterwards.
        ACanvas.SetWindowExt(wx, wy);
        ACanvas.SetViewportExt(wx, wy);
        const TRect page(0, 0, RoundPx(z * V.FullPageSizePx.X), RoundPx(z * V.FullPageSizePx.Y));
        if (background->UseColor()) {
            ACanvas.Brush().SetStyle(bsSolid);
            ACanvas.Brush().SetColor(background->Color());
            ACanvas.FillRect(page);
        }
        if (background->UsePicture() && !background->Picture().Empty())
            ACanvas.StretchDraw(page, *background->Picture().Graphic());
        chartMapping();
    }

    // 6-7
    const bool columnsRepeated = FLayout->PrintTable() && !V.SelectedColumns.empty() && V.GraphFirstPageX < PageX;
    const int RX = columnsRepeated ? RoundPx(z * V.RepeatedXOffset * zp) : 0;
    const bool headerRepeated = o->HeaderOnEachPage() && PageY >= 2;
    const int RY = headerRepeated ? RoundPx(z * V.RepeatedOffsetHeader * zp) : 0;
    // Every earlier page row after the first gave up one header height to its strip, so the chart
    // slides down by r of them. With a 40 pixel header, page row 3 shifts by 80, continuing
    // exactly where row 2 stopped. Rounding once after the multiplication keeps errors from adding
    // up.
    const int HS = headerRepeated ? RoundPx(r * z * V.RepeatedOffsetHeader * zp) : 0;
    const TRect& PAB = V.PrintAreaBorders;
    // The borders are added without z and so must already be in target pixels. For a page 1000
    // wide with borders of 50, page 1 gets 50 and page 2 gets -1000 + 100 + 50 = -850, which puts
    // chart pixel 900, the first one page 1 had no room for, at the left border.
    const double X0 = z * (-V.FullPageSizePx.X * k) + PAB.Left * PageX + PAB.Right * k + hOffset;
    const double Y0 = z * (-V.FullPageSizePx.Y * r) + PAB.Top * PageY + PAB.Bottom * r + vOffset;
    const TRect& area = V.PrintArea;

    // 8: repeated columns, each with its header cell on page rows after the first
    int C = 0;
    if (columnsRepeated) {
        // Left edges of the columns in target pixels, each width rounded on its own: 50, 80 and 30
        // give 0, 50, 130 and 160. The extra last entry lets W be taken as the difference of two
        // neighbours.
        std::vector<int> left(V.DeviceColumnWidths.size() + 1, 0);
        for (size_t j = 0; j < V.DeviceColumnWidths.size(); ++j)
            left[j + 1] = left[j] + RoundPx(z * V.DeviceColumnWidths[j] * zp);
        for (const int j : V.SelectedColumns) {
            if (j < 0 || static_cast<size_t>(j) >= V.DeviceColumnWidths.size())
                continue;
            const int S = left[static_cast<size_t>(j)];
            const int W = left[static_cast<size_t>(j) + 1] - S;
            const int clipRight = std::min(area.Left + C + W, area.Right - rightCut);
            // Shifting by -S brings the column's left edge to the next free place. With S = 130
            // and C = 50 the origin is 80 left of the area, so the column lands 50 into it. The
            // vertical origin equals that of the main part, which keeps rows aligned.
            DrawPart(ACanvas, V, TPoint(area.Left + C - S, RoundPx(headerRepeated ? Y0 + HS : Y0)),
                     TRect(area.Left + C, area.Top + RY, clipRight, area.Bottom - bottomCut));
            if (headerRepeated)
                DrawPart(ACanvas, V, TPoint(area.Left + C - S, area.Top), TRect(area.Left + C, area.Top, clipRight, area.Top + RY));
            C += W;
        }
    }
    // 9-11
    const int CS = columnsRepeated ? (PageX - V.GraphFirstPageX) * C : 0;
    // The strip follows the chart horizontally but is pinned to the top of the area vertically, so
    // its header stays over the matching columns. It starts to the right of the repeated columns,
    // whose header cells were drawn in the loop.
    if (headerRepeated)
        DrawPart(ACanvas, V, TPoint(RoundPx(X0 + CS), area.Top),
                 TRect(area.Left + (columnsRepeated ? C : 0), area.Top, area.Right, area.Top + RY));
    DrawPart(ACanvas, V, TPoint(RoundPx(X0 + CS), RoundPx(Y0 + HS)),
             TRect(area.Left + RX, area.Top + RY, area.Right - rightCut, area.Bottom - bottomCut));

    // 12: bands, in chart pixels at scale 1 whatever the print scale
    ACanvas.SetWindowExt(std::max(RoundPx(V.GraphSizeNotZoomed.X), 1), std::max(RoundPx(V.GraphSizeNotZoomed.Y), 1));
    ACanvas.SetViewportExt(V.PageSize.X, V.PageSize.Y);
    // A band of no height (a title line below the top margin) is left out.
    if (V.PageHeaderArea.Height() > 0) {
        ACanvas.SelectClipRect(V.PageHeaderArea);
        ACanvas.SetViewportOrg(V.PageHeaderArea.Left, V.PageHeaderArea.Top);
        RenderHeader(ACanvas, TRect(0, 0, V.HeaderPrintSize.X, V.HeaderPrintSize.Y));
    }
    if (V.PageTitleArea.Height() > 0 && o->Title() && (o->Title()->TitleOnEachPage() || PageY == 1)) {
        ACanvas.SelectClipRect(V.PageTitleArea);
        if (o->Title()->TitleOnEachPage()) {
            ACanvas.SetViewportOrg(V.PageTitleArea.Left, V.PageTitleArea.Top);
            RenderTitle(ACanvas, TRect(0, 0, V.TitlePrintSize.X, V.TitlePrintSize.Y));
        } else {
            // One title across the first page row, each page showing its slice.
            ACanvas.SetViewportOrg(V.PageTitleArea.Left - V.PrintAreaSize.X * k, V.PageTitleArea.Top);
            // The text is laid out over the width of all page columns and the viewport origin
            // moves left by k print areas. At scale 1, with three pages of 700, the title is 2100
            // wide and page 2 shows 700 to 1400.
            RenderTitle(ACanvas, TRect(0, 0, FLayout->Pages.X * V.TitlePrintSize.X, V.TitlePrintSize.Y));
        }
    }
    if (V.PageFooterArea.Height() > 0) {
        ACanvas.SelectClipRect(V.PageFooterArea);
        ACanvas.SetViewportOrg(V.PageFooterArea.Left, V.PageFooterArea.Top);
        RenderFooter(ACanvas, TRect(0, 0, V.FooterPrintSize.X, V.FooterPrintSize.Y));
    }
    // Overlays can lie anywhere on the page, so the clip of the last band must be gone before they
    // are drawn.
    ACanvas.RemoveClip();

    // 13: overlays in target pixels
    const int gx = std::max(RoundPx(V.GraphSizeNotZoomed.X), 1);
    const int gy = std::max(RoundPx(V.GraphSizeNotZoomed.Y), 1);
    ACanvas.SetWindowExt(gx, gy);
    ACanvas.SetViewportExt(gx, gy);
    ACanvas.SetViewportOrg(0, 0);
    DrawOverlayImage(ACanvas, V, AThumbnail, id);
    // 14: the saver restores the mapping
}

// ---------------------------------------------------------------------------------------------
// Bands

void TGanttPageRenderer::RenderHeader(TCanvas& ACanvas, const TRect& ARect)
{
    const TPrintPreviewOptions* o = Options();
    if (!o || !o->Header())
        return;
    // The right section takes what the division leaves over: a width of 100 gives 0-33, 33-66 and
    // 66-100.
    const int w = ARect.Width() / 3;
    DrawHeaderFooterSection(ACanvas, TRect(ARect.Left, ARect.Top, ARect.Left + w, ARect.Bottom), *o->Header()->LeftSection());
    DrawHeaderFooterSection(ACanvas, TRect(ARect.Left + w, ARect.Top, ARect.Left + 2 * w, ARect.Bottom), *o->Header()->CenterSection());
    DrawHeaderFooterSection(ACanvas, TRect(ARect.Left + 2 * w, ARect.Top, ARect.Right, ARect.Bottom), *o->Header()->RightSection());
}

void TGanttPageRenderer::RenderFooter(TCanvas& ACanvas, const TRect& ARect)
{
    const TPrintPreviewOptions* o = Options();
    if (!o || !o->Footer())
        return;
    // The sections are placed differently from the header's: the middle starts one pixel later and
    // the right one is measured back from the right edge, so a width of 100 gives 0-33, 34-67 and
    // 67-100.
    const int w = ARect.Width() / 3;
    DrawHeaderFooterSection(ACanvas, TRect(ARect.Left, ARect.Top, ARect.Left + w, ARect.Bottom), *o->Footer()->LeftSection());
    DrawHeaderFooterSection(ACanvas, TRect(ARect.Left + w + 1, ARect.Top, ARect.Left + 2 * w + 1, ARect.Bottom),
                            *o->Footer()->CenterSection());
    DrawHeaderFooterSection(ACanvas, TRect(ARect.Right - w, ARect.Top, ARect.Right, ARect.Bottom), *o->Footer()->RightSection());
}

void TGanttPageRenderer::RenderTitle(TCanvas& ACanvas, const TRect& ARect)
{
    const TPrintPreviewOptions* o = Options();
    if (o && o->Title())
        DrawTitleSection(ACanvas, ARect, *o->Title());
}

void TGanttPageRenderer::DrawLines(TCanvas& ACanvas, const TRect& ARect, const QString& AText, int AHorz, int AVert,
                                   bool AClip)
{
    // Keywords are expanded before the blank test and the line breaking, so a text whose fields
    // are all empty draws nothing and lines are broken by their final length. The caller must have
    // assigned the font already, since breaking measures with the canvas.
    const QString text = GetAutoText(AText);
    if (text.trimmed().isEmpty())
        return;
    TStringList lines;
    getCellTextBreaks(ACanvas, ARect, text, lines, true, true);
    const auto horz = static_cast<TCellHorzAlign>(AHorz);
    const auto vert = static_cast<TCellVerticalAlign>(AVert);
    // Without a drawer the unbroken text goes to drawmultilinetext, and AClip has no effect.
    if (TGanttDrawer* drawer = FVantrel ? FVantrel->Drawer() : nullptr)
        drawer->drawCellText(ACanvas, ARect, horz, vert, lines, AClip);
    else
        drawmultilinetext(ACanvas, ARect, text, horz, vert);
}

void TGanttPageRenderer::DrawHeaderFooterSection(TCanvas& ACanvas, const TRect& ASectionRect,
                                                 const TFooterHeaderSectionSettings& ASection)
{
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(ASection.Color());
    FontAssign(ACanvas, ASection.Font());
    // clNone means no fill, which leaves the page background visible behind the section.
    if (ASection.Color() != clNone)
        ACanvas.FillRect(ASectionRect);
    if (!ASection.IsImage()) {
        DrawLines(ACanvas, ASectionRect, ASection.Text(), HorzOf(ASection.HorzAlignment()), VertOf(ASection.VertAlignment()),
                  true);
    } else if (!ASection.Picture().Empty()) {
        putImage(ACanvas, ASection.Picture().Graphic(), ASectionRect, static_cast<int>(ASection.ImageMode()),
                 ASection.VertAlignment(), ASection.HorzAlignment(), true);
    }
}

void TGanttPageRenderer::DrawTitleSection(TCanvas& ACanvas, const TRect& ASectionRect, const TTitleSettings& ATitleSettings)
{
    FontAssign(ACanvas, ATitleSettings.Font());
    if (ATitleSettings.Color() != clNone) {
        ACanvas.Brush().SetStyle(bsSolid);
        ACanvas.Brush().SetColor(ATitleSettings.Color());
        ACanvas.FillRect(ASectionRect);
    }
    // The text is not clipped to the section here; during page rendering the clip on PageTitleArea
    // limits it.
    DrawLines(ACanvas, ASectionRect, ATitleSettings.Text(), HorzOf(ATitleSettings.HorzAlignment()),
              VertOf(ATitleSettings.VertAlignment()), false);
}

// ---------------------------------------------------------------------------------------------
// Overlays

void TGanttPageRenderer::DrawOverlayImage(TCanvas& ACanvas, TPrepareValues& AValues, bool AThumbnails, int APage)
{
    TPrintPreviewOptions* o = Options();
    TOverlayImages* overlays = o ? o->OverlayImages() : nullptr;
    if (!overlays)
        return;
    const TRect page(0, 0, AValues.ResPageSize.X, AValues.ResPageSize.Y);
    // Entries are drawn in list order, so a later picture covers an earlier one where they
    // overlap.
    for (int i = 0; i < overlays->Count(); ++i) {
        TOverlayImageEntity* item = overlays->Items(i);
        if (!item)
            continue;
        const TRect rect = GetOverlayImageRect(*item, AValues.FullPageMM, page);
        if (rect.IsEmpty())
            continue;
        try {
            if (!item->Picture().Empty()) {
                ACanvas.StretchDraw(rect, *item->Picture().Graphic());
            } else if (!FTargetIsPrinter) {
                // A picture still missing is marked on screen; paper shows nothing there.
                const TPicture& placeholder = Image1();
                if (!placeholder.Empty())
                    ACanvas.StretchDraw(rect, *placeholder.Graphic());
            }
        } catch (...) {
            // A picture that cannot be drawn leaves its place empty; the page goes on.
        }
    }
}

} // namespace vantrel
