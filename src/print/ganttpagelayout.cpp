#include "print/ganttpagelayout.h"

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/rounding.h"
#include "print/ganttprintbounds.h"
#include "print/ganttprintpreview.h"
#include "print/ganttprintpreviewutils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {

namespace {

// The print scale a layout uses, as a factor (the window offers 0.25 % to 500 %).
constexpr double MinPrintZoom = TPrintBounds::MinZoom;
constexpr double MaxPrintZoom = TPrintBounds::MaxZoom;

int ClampInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TruncInt(double v) { return ClampInt(Trunc(v)); }

/// Sums and products that stop at the ends of 64 bits instead of wrapping.
std::int64_t SatAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r))
        return r;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SatMul(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r))
        return r;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

/// Rounded up for the positive page counts: truncated, plus one when a fraction remains.
std::int64_t CeilCount(double v)
{
    const std::int64_t t = Trunc(v);
    return static_cast<double>(t) < v ? SatAdd(t, 1) : t;
}

/// A divisor that is never zero or negative.
double Divisor(double v) { return v > 0 ? v : 1; }
std::int64_t Divisor(std::int64_t v) { return v > 0 ? v : 1; }

/// The breaks stop after the most pages a layout can print (the page rows or columns of the
/// break arrays). Those past the last break are counted from where the breaks left the chart:
/// a whole print area of new content each, less the repeated header (H) on page rows, as the
/// pages of a layout without breaks are counted.
std::int64_t PageRowsBeyondBreaks(const TPrepareValues& V, std::int64_t H)
{
    const std::int64_t k = static_cast<std::int64_t>(V.PageSumRowOffsets.size()) - 1;
    if (k < TGanttPageLayout::MaxPages)
        return 0;
    const std::int64_t A = std::max(V.GraphPrintAreaSize.Y, 1);
    // What is left from the top of the last page row on, with its repeated header.
    const std::int64_t rest = V.GanttSize.Y - k * (A - H) + V.PageSumRowOffsets.back();
    if (rest <= H)
        return 0;
    const std::int64_t step = std::max<std::int64_t>(A - H, 1);
    return (rest - H + step - 1) / step - 1;
}

std::int64_t PageColumnsBeyondBreaks(const TPrepareValues& V)
{
    const std::int64_t k = static_cast<std::int64_t>(V.PageSumColumnOffsets.size()) - 1;
    if (k < TGanttPageLayout::MaxPages)
        return 0;
    const std::int64_t A = std::max(V.GraphPrintAreaSize.X, 1);
    const std::int64_t rest = V.GanttSize.X - k * A + V.PageSumColumnOffsets.back();
    return rest <= 0 ? 0 : (rest + A - 1) / A - 1;
}

TDateTime DatePart(TDateTime v) { return std::trunc(v); }

/// The day's end for a date with a time part, else the date itself.
TDateTime DayCeiling(TDateTime v)
{
    const TDateTime d = DatePart(v);
    return v > d ? d + 1 : d;
}

// Keeps the chart in one update bracket for the measuring, whatever ends it.
class TUpdateBracket {
public:
    explicit TUpdateBracket(TPrintChartSource* ASource) : FSource(ASource)
    {
        if (FSource)
            FSource->BeginUpdate();
    }
    ~TUpdateBracket() { Close(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;
    void Close()
    {
        if (FSource)
            FSource->EndUpdate();
        FSource = nullptr;
    }

private:
    TPrintChartSource* FSource;
};

} // namespace

TPrintChartSource::~TPrintChartSource() = default;

TPageInfo::TPageInfo() = default;
TPageInfo::TPageInfo(TPageInfo&&) noexcept = default;
TPageInfo& TPageInfo::operator=(TPageInfo&&) noexcept = default;
TPageInfo::~TPageInfo() = default;

TGanttPageLayout::TGanttPageLayout()
    : FPrinterCaps([] { return Printer().DeviceCaps(); })
{
    PrepValues_Thumb.IsThumbnail = true;
}

TGanttPageLayout::~TGanttPageLayout() = default;

// ---------------------------------------------------------------------------------------------
// The printed range

void TGanttPageLayout::GetGraphPrintStartEnd(TDateTime& AStart, TDateTime& AEnde) const
{
    const TPrintPreviewOptions defaults;
    const TPrintPreviewOptions& o = FOptions ? *FOptions : defaults;
    if (o.GanttRangeAuto()) {
        AStart = DatePart(Now());
        AEnde = AStart + 10;
        AStart = DatePart(AStart - o.GanttRangeAutoDaysLeft());
        AEnde = DatePart(AEnde + o.GanttRangeAutoDaysRight());
        if (FSource) {
            const TDateTime first = FSource->FirstBarStart();
            const TDateTime last = FSource->LastBarEnd();
            if (first > 0 && last > 0) {
                AStart = DatePart(first - o.GanttRangeAutoDaysLeft());
                // A last bar that ends inside a day prints that day whole.
                AEnde = DayCeiling(last + o.GanttRangeAutoDaysRight());
                if (FSource->TimeMode() == tmWeek)
                    AEnde = AEnde + 7;
            }
        }
    } else {
        // The two days are put in order before the end day is counted in, so that a range
        // entered backwards prints every day between them.
        TDateTime first = DatePart(o.GanttRangeStart());
        TDateTime last = DatePart(o.GanttRangeEnd());
        if (first > last)
            std::swap(first, last);
        AStart = first;
        AEnde = last + 1;
    }
    if (AStart > AEnde)
        std::swap(AStart, AEnde);
}

// ---------------------------------------------------------------------------------------------
// Margins

void TGanttPageLayout::MarginBoundariesCheck(const TPrepareValues& AValues)
{
    if (!FOptions)
        return;
    TPrintPreviewOptions& o = *FOptions;
    // In 64 bits: the paper and its edges come from the printer driver, and the sums below
    // must not wrap whatever it reports.
    using I = std::int64_t;
    const I PX = AValues.FullPageMM.X;
    const I PY = AValues.FullPageMM.Y;
    const I NLeft = AValues.NonPrintableMargin.Left;
    const I NTop = AValues.NonPrintableMargin.Top;
    const I NRight = AValues.NonPrintableMargin.Right;
    const I NBottom = AValues.NonPrintableMargin.Bottom;
    I top = o.MarginTopMM();
    I bottom = o.MarginBottomMM();
    I left = o.MarginLeftMM();
    I right = o.MarginRightMM();
    I header = o.MarginHeaderMM();
    I title = o.MarginTitleMM();
    I footer = o.MarginFooterMM();

    top = std::min(std::max(top, NTop), PY - NBottom);
    bottom = std::min(std::max(bottom, NBottom), PY - NTop);
    const I printableHeight = PY - NBottom - NTop;
    if (top + bottom > printableHeight) {
        const bool bottomReduced = bottom >= top;
        if (bottomReduced)
            bottom = PY / 10 + NBottom;
        else
            top = PY / 10 + NTop;
        // Reducing the larger one alone can leave the pair taller than the paper; then the
        // other one goes the same way, so that the settings keep a usable page.
        if (top + bottom > printableHeight) {
            if (bottomReduced)
                top = PY / 10 + NTop;
            else
                bottom = PY / 10 + NBottom;
        }
    }
    if (footer > bottom)
        footer = NBottom < bottom ? bottom / 2 : bottom;
    if (title > top)
        title = top;
    if (title < header - NTop)
        header = title;
    left = std::max(left, NLeft);
    right = std::max(right, NRight);
    top = std::max(top, NTop);
    header = std::max(header, NTop);
    title = std::max(title, NTop);
    bottom = std::max(bottom, NBottom);
    footer = std::max(footer, NBottom);
    if (left > PX - NLeft - NRight)
        left = PX / 10 + NLeft;
    if (right > PX - NLeft - NRight)
        right = PX / 10 + NRight;

    o.SetMarginTopMM(ClampInt(top));
    o.SetMarginBottomMM(ClampInt(bottom));
    o.SetMarginLeftMM(ClampInt(left));
    o.SetMarginRightMM(ClampInt(right));
    o.SetMarginHeaderMM(ClampInt(header));
    o.SetMarginTitleMM(ClampInt(title));
    o.SetMarginFooterMM(ClampInt(footer));
}

// ---------------------------------------------------------------------------------------------
// The layout

TPoint TGanttPageLayout::GraphPrintAreaAt(const TPrepareValues& V, double AZoom) const
{
    const TPoint mm(V.FullPageMM.X - V.RealMargins.Right - V.RealMargins.Left,
                    V.FullPageMM.Y - V.RealMargins.Bottom - V.RealMargins.Top);
    const TPoint area = MultPoint(DivPoint(mm, AZoom), GRAPH_PXMMRATIO);
    // A page shows at least one chart pixel each way, so every page moves the chart on.
    return TPoint(std::max(area.X, 1), std::max(area.Y, 1));
}

void TGanttPageLayout::ComputeBreaks(TPrepareValues& V, int& AddRow, int& AddCol) const
{
    const TPrintPreviewOptions defaults;
    const TPrintPreviewOptions& o = FOptions ? *FOptions : defaults;
    V.PageSumRowOffsets.clear();
    V.PageVClipCuts.clear();
    V.PageSumColumnOffsets.clear();
    V.PageHClipCuts.clear();
    if (o.PageBreak())
        SetUp_PageBreaks(V);
    if (o.ColumnBreak() && !o.FitToPage())
        SetUp_ColumnBreaks(V);
    AddRow = o.PageBreak() && !V.PageSumRowOffsets.empty() ? V.PageSumRowOffsets.back() : 0;
    AddCol = o.ColumnBreak() && !V.PageSumColumnOffsets.empty() ? V.PageSumColumnOffsets.back() : 0;
}

void TGanttPageLayout::CalcMultiPagesZoomFactor(TPrepareValues& V) const
{
    const double nx = static_cast<double>(std::max<std::int64_t>(
        1, CeilCount(V.GanttSize.X * V.zoomPrint / Divisor(static_cast<double>(V.PrintablePageSizePX.X)) * V.fx)));
    const double ny = static_cast<double>(std::max<std::int64_t>(
        1, CeilCount(V.GanttSize.Y * V.zoomPrint / Divisor(static_cast<double>(V.PrintablePageSizePX.Y)) * V.fy)));
    const double W = FPanels.PreviewPanelSize.X;
    const double H = FPanels.PreviewPanelSize.Y;
    const double zx = ((W - 20 - 10 * nx) / nx) / Divisor(V.FullPageSizePx.X);
    const double zy = ((H - 20 - 10 * ny) / ny) / Divisor(V.FullPageSizePx.Y);
    const double z = std::min(zx, zy);
    // A panel too small for the pages keeps the zoom it had rather than a page of no size.
    if (z > 0)
        V.zoomPreview = z;
    V.MultiplePagesZoomFactor = V.zoomPreview;
}

TPrepareResult TGanttPageLayout::PreparePreview(const TDeviceCaps& ATarget, bool APrint, TPrepareValues& V,
                                                bool AKeepPagesArr, bool AKeepPageConstant)
{
    const TPrintPreviewOptions defaults;
    const TPrintPreviewOptions& o = FOptions ? *FOptions : defaults;

    // 1-2
    V.MultiplePagesZoomFactor = 1;
    V.RepeatedOffsetHeader = 0;
    V.RepeatedOffsetHeaderPX = 0;
    TDateTime start = 0;
    TDateTime ende = 0;
    GetGraphPrintStartEnd(start, ende);

    // 3-7: the chart in print shape, measured
    TUpdateBracket bracket(FSource);
    if (FSource) {
        const int border = o.BorderVisible() ? TPrintBounds::BorderWidth(o.BorderWidth()) : 0;
        FSource->SetPrintBorder(border, o.BorderColor());
        FSource->SetStartDate(start);
        FSource->SetShowTimeScaleAtBottom(o.ShowTimeScaleAtBottom());
        V.GanttSize = FSource->GetGraphSize(start, ende, FPrintTable, FPrintGraph, true);
        // Without the table nothing stands left of the chart area.
        V.SplitterXPos = FPrintTable ? FSource->ColumnTotalWidth() + FSource->SplitterWidth() : 0;
    } else {
        V.GanttSize = TPoint();
        V.SplitterXPos = 0;
    }
    V.GanttSize = TPoint(std::max(V.GanttSize.X, 0), std::max(V.GanttSize.Y, 0));

    // 8: paper and target; the printer is asked once
    const TDeviceCaps printer = APrint ? ATarget : FPrinterCaps();
    const TPoint paperMM = GetPaperSizeMM(printer);
    V.FullPageMM = paperMM;
    V.FullPageSize = GetPaperSizePx(ATarget);
    V.FullPageSizePx = MMToPixelsRL(ATarget, paperMM);
    V.GraphRatio = GetGraphRatio(ATarget);

    // 9: preview zoom
    V.zoomPreview = o.PreviewZoom() > 0 ? TPrintBounds::PreviewZoom(o.PreviewZoom()) : 1;
    if (o.PreviewZoomMode() == pzmFitToPageWidth)
        V.zoomPreview = std::max(FPanels.MainPanelWidth - 38, 20) / Divisor(V.FullPageSizePx.X);
    if (APrint)
        V.zoomPreview = 1;

    // 10
    V.GraphSizeNotZoomed = TRealPt{V.FullPageSize.X * V.GraphRatio.X, V.FullPageSize.Y * V.GraphRatio.Y};
    V.fx = V.GraphSizeNotZoomed.X != 0 ? V.FullPageSize.X / V.GraphSizeNotZoomed.X
                                       : (V.GraphRatio.X > 0 ? 1 / V.GraphRatio.X : 1);
    V.fy = V.GraphSizeNotZoomed.Y != 0 ? V.FullPageSize.Y / V.GraphSizeNotZoomed.Y
                                       : (V.GraphRatio.Y > 0 ? 1 / V.GraphRatio.Y : 1);

    // 11: thumbnails fit the thumbnail panel's width
    if (V.IsThumbnail)
        V.zoomPreview = std::max(FPanels.ThumbnailPanelWidth - 40, 1) / Divisor(V.FullPageSizePx.X);

    // 12: the printer's unprintable edges
    {
        const int left = std::max(printer.PhysicalOffsetX, 0);
        const int top = std::max(printer.PhysicalOffsetY, 0);
        const int right = std::max(printer.PhysicalWidth - left - printer.HorzRes, 0);
        const int bottom = std::max(printer.PhysicalHeight - top - printer.VertRes, 0);
        TPoint topLeft;
        TPoint bottomRight;
        PixelToMM(printer, TPoint(left, top), topLeft);
        PixelToMM(printer, TPoint(right, bottom), bottomRight);
        V.NonPrintableMargin = TRect(topLeft, bottomRight);
    }

    // 13
    if (!V.IsThumbnail)
        MarginBoundariesCheck(V);

    // 14-17: margins
    V.PrinterPageSizePX = MMToPixels(ATarget, paperMM);
    const TRect& N = V.NonPrintableMargin;
    // A host's setter stores any value; the layout takes the margins within the windows' range.
    V.RealMargins = TRect(TPrintBounds::Margin(o.MarginLeftMM()), TPrintBounds::Margin(o.MarginTopMM()),
                          TPrintBounds::Margin(o.MarginRightMM()), TPrintBounds::Margin(o.MarginBottomMM()));
    V.RealMarginHeader = TPrintBounds::Margin(o.MarginHeaderMM());
    V.RealMarginTitle = TPrintBounds::Margin(o.MarginTitleMM());
    V.RealMarginFooter = TPrintBounds::Margin(o.MarginFooterMM());
    if (V.RealMargins.Left > N.Left)
        V.RealMargins.Left -= N.Left;
    if (V.RealMargins.Top > N.Top)
        V.RealMargins.Top -= N.Top;
    if (V.RealMargins.Right > N.Right)
        V.RealMargins.Right -= N.Right;
    if (V.RealMargins.Bottom > N.Bottom)
        V.RealMargins.Bottom -= N.Bottom;
    if (V.RealMarginHeader > N.Top)
        V.RealMarginHeader -= N.Top;
    MarginLeft = MMToPixel_X(ATarget, V.RealMargins.Left);
    MarginTop = MMToPixel_Y(ATarget, V.RealMargins.Top);
    MarginBottom = MMToPixel_Y(ATarget, V.RealMargins.Bottom);
    MarginRight = MMToPixel_X(ATarget, V.RealMargins.Right);
    V.PrintablePageSizePX =
        TPoint(ClampInt(std::int64_t(V.PrinterPageSizePX.X) - (std::int64_t(MarginLeft) + MarginRight)),
               ClampInt(std::int64_t(V.PrinterPageSizePX.Y) - (std::int64_t(MarginTop) + MarginBottom)));
    if (V.PrintablePageSizePX.X <= 10) {
        MarginLeft = MarginRight = 0;
        V.RealMargins.Left = V.RealMargins.Right = 0;
        V.PrintablePageSizePX.X = V.PrinterPageSizePX.X;
    }
    if (V.PrintablePageSizePX.Y <= 10) {
        MarginTop = MarginBottom = 0;
        V.RealMargins.Top = V.RealMargins.Bottom = 0;
        V.PrintablePageSizePX.Y = V.PrinterPageSizePX.Y;
    }
    const double printableX = Divisor(static_cast<double>(V.PrintablePageSizePX.X));
    const double printableY = Divisor(static_cast<double>(V.PrintablePageSizePX.Y));

    // 18-20
    V.zoomPrint = std::clamp(o.Zoom(), MinPrintZoom, MaxPrintZoom);
    if (!std::isfinite(o.Zoom()))
        V.zoomPrint = 1;
    const bool multiple = V.IsMultiplePages && !V.IsThumbnail;
    if (multiple)
        CalcMultiPagesZoomFactor(V);
    V.PrinterPageSizePXZoomed = MultPoint(V.PrinterPageSizePX, V.zoomPreview);
    V.PageSize = MultPoint(V.FullPageSize, V.zoomPreview);

    // 21: bands in millimetres
    const TRect printAreaMM(V.RealMargins.Left, V.RealMargins.Top, paperMM.X - V.RealMargins.Right,
                            paperMM.Y - V.RealMargins.Bottom);
    const TRect headerMM(printAreaMM.Left, V.RealMarginHeader, printAreaMM.Right, V.RealMarginTitle);
    const TRect titleMM(printAreaMM.Left, V.RealMarginTitle, printAreaMM.Right, printAreaMM.Top);
    const TRect footerMM(printAreaMM.Left, printAreaMM.Bottom, printAreaMM.Right, paperMM.Y - V.RealMarginFooter);

    // 22-25: print area, breaks and the fit. The fit changes the scale, so the print area and
    // the breaks are measured again at the scale that prints; the breaks' slack counts in the
    // fit, so the fit is taken once more with the slack of that scale.
    V.GraphPrintAreaSize = GraphPrintAreaAt(V, V.zoomPrint);
    int addRow = 0;
    int addCol = 0;
    ComputeBreaks(V, addRow, addCol);
    const bool fitting = o.FitToPage() || o.ScaleToPagesWidth() || o.ScaleToPagesHeight();
    if (fitting) {
        const double gx = std::max(V.GanttSize.X, 1);
        const double gy = std::max(V.GanttSize.Y, 1);
        const double tx = o.ScaleToPagesWidth() ? TPrintBounds::PageCount(o.ScaleToPageWidthCount()) : 1;
        const double ty = o.ScaleToPagesHeight() ? TPrintBounds::PageCount(o.ScaleToPageHeightCount()) : 1;
        for (int pass = 0; pass < 2; ++pass) {
            const double zoomFitX = (V.PrintablePageSizePX.X * tx / V.fx) / (gx + addCol) - (1 / gx) / V.fx;
            const double zoomFitY = (V.PrintablePageSizePX.Y * ty / V.fy) / (gy + addRow) - (1 / gy) / V.fy;
            double zoom = V.zoomPrint;
            if (o.FitToPage())
                zoom = std::min(zoomFitX, zoomFitY);
            if (o.ScaleToPagesWidth())
                zoom = zoomFitX;
            if (o.ScaleToPagesHeight())
                zoom = zoomFitY;
            // The fit is held to the scales the window offers, as a scale typed in is: a fit
            // to thousands of pages (or to a chart of no size) must not give a scale whose page
            // counts leave the integers.
            V.zoomPrint = std::isfinite(zoom) ? std::clamp(zoom, MinPrintZoom, MaxPrintZoom) : 1;
            V.GraphPrintAreaSize = GraphPrintAreaAt(V, V.zoomPrint);
            ComputeBreaks(V, addRow, addCol);
            if (!o.PageBreak() && !o.ColumnBreak())
                break;
        }
    }

    // 26
    if (multiple) {
        CalcMultiPagesZoomFactor(V);
        V.PrinterPageSizePXZoomed = MultPoint(V.PrinterPageSizePX, V.zoomPreview);
        V.PageSize = MultPoint(V.FullPageSize, V.zoomPreview);
    }

    // 27: bands in pixels
    const auto zoomed = [&](TPoint P) { return MultPoint(P, V.zoomPreview); };
    const auto unzoomedRect = [&](const TRect& mm) {
        return TRect(MMToPixels(ATarget, mm.TopLeft()), MMToPixels(ATarget, mm.BottomRight()));
    };
    const auto zoomedRect = [&](const TRect& R) { return TRect(zoomed(R.TopLeft()), zoomed(R.BottomRight())); };
    const TRealPt targetRatio = GetGraphRatio(ATarget);
    V.PrintAreaBorders = zoomedRect(unzoomedRect(V.RealMargins));
    V.PrintArea = zoomedRect(unzoomedRect(printAreaMM));
    V.PrintAreaSize = RectSize(V.PrintArea);
    V.PageHeaderAreaUnzoomed = unzoomedRect(headerMM);
    V.PageHeaderArea = zoomedRect(V.PageHeaderAreaUnzoomed);
    V.HeaderPrintSize = MultPoint(RectSize(V.PageHeaderAreaUnzoomed), targetRatio);
    V.PageTitleAreaUnzoomed = unzoomedRect(titleMM);
    V.PageTitleArea = zoomedRect(V.PageTitleAreaUnzoomed);
    V.TitlePrintSize = MultPoint(RectSize(V.PageTitleAreaUnzoomed), targetRatio);
    V.PageFooterAreaUnzoomed = unzoomedRect(footerMM);
    V.PageFooterArea = zoomedRect(V.PageFooterAreaUnzoomed);
    V.FooterPrintSize = MultPoint(RectSize(V.PageFooterAreaUnzoomed), targetRatio);

    // 28-29
    V.GraphSize = TRealPt{V.GraphSizeNotZoomed.X / V.zoomPrint, V.GraphSizeNotZoomed.Y / V.zoomPrint};
    // The chart and the breaks' slack can each be near the end of int; their sums are taken
    // in 64 bits.
    PagesReal.X = static_cast<double>(std::int64_t(V.GanttSize.X) + addCol) * V.zoomPrint / printableX * V.fx;
    PagesReal.Y = static_cast<double>(std::int64_t(V.GanttSize.Y) + addRow) * V.zoomPrint / printableY * V.fy;
    V.GraphFirstPageX = ClampInt(SatAdd(
        Trunc(static_cast<double>(std::int64_t(V.SplitterXPos) + addCol) * V.zoomPrint / printableX * V.fx), 1));

    // 30
    SetUp_SelectedColumns_And_DeviceColumns(V);
    bracket.Close();

    // 31: pages after the first ones hold the print area less the repeated columns
    const std::int64_t areaX = V.GraphPrintAreaSize.X;
    const std::int64_t areaY = V.GraphPrintAreaSize.Y;
    if (!V.SelectedColumns.empty() && !fitting) {
        std::int64_t w = areaX - V.RepeatedOffsetOWidth;
        if (w <= 0)
            w = areaX;
        PagesReal.X = static_cast<double>(
            V.GraphFirstPageX + (V.GanttSize.X + w - V.GraphFirstPageX * areaX - 1) / Divisor(w));
    }
    // 32: the repeated column header takes room on every page row after the first
    if (o.HeaderOnEachPage() && PagesReal.Y > 1) {
        const std::int64_t H = V.RepeatedOffsetHeaderPX;
        if (o.PageBreak()) {
            const std::int64_t headers = SatMul(Trunc(PagesReal.Y - 1), H);
            PagesReal.Y = static_cast<double>(SatAdd(areaY + V.GanttSize.Y + addRow, headers) / Divisor(areaY));
        } else {
            PagesReal.Y = static_cast<double>((V.GanttSize.Y - areaY + (areaY - H) - 1) / Divisor(areaY - H) + 1);
        }
    }

    // 33: the break arrays know best how many page rows (columns) they made, and the renderer
    // reads one entry per page row (column)
    std::int64_t pagesX = std::max<std::int64_t>(CeilCount(PagesReal.X), 1);
    std::int64_t pagesY = std::max<std::int64_t>(CeilCount(PagesReal.Y), 1);
    if (o.PageBreak() && !V.PageSumRowOffsets.empty())
        pagesY = SatAdd(static_cast<std::int64_t>(V.PageSumRowOffsets.size()),
                        PageRowsBeyondBreaks(V, o.HeaderOnEachPage() && FSource ? FSource->HeaderHeight() + 1 : 0));
    if (o.ColumnBreak() && !V.PageSumColumnOffsets.empty() && V.SelectedColumns.empty())
        pagesX = SatAdd(static_cast<std::int64_t>(V.PageSumColumnOffsets.size()), PageColumnsBeyondBreaks(V));
    // An empty chart is one blank page.
    if (V.GanttSize.X <= 0 || V.GanttSize.Y <= 0)
        pagesX = pagesY = 1;
    pagesX = std::min<std::int64_t>(pagesX, std::numeric_limits<int>::max());
    pagesY = std::min<std::int64_t>(pagesY, std::numeric_limits<int>::max());
    Pages = TPoint(static_cast<int>(pagesX), static_cast<int>(pagesY));
    PageCount = ClampInt(pagesX * pagesY);

    // 34-35
    if (PageCount > MaxPages) {
        Prepared = true;
        return rsToManyPages;
    }
    V.ResPageSize = V.PrinterPageSizePXZoomed;
    SetUpPageRectangles(V, APrint, AKeepPagesArr, AKeepPageConstant);
    Prepared = true;
    return rsOK;
}

// ---------------------------------------------------------------------------------------------
// Breaks

void TGanttPageLayout::SetUp_PageBreaks(TPrepareValues& V) const
{
    V.PageSumRowOffsets.assign(1, 0);
    V.PageVClipCuts.assign(1, 0);
    const TPrintPreviewOptions defaults;
    const TPrintPreviewOptions& o = FOptions ? *FOptions : defaults;
    const std::int64_t A = std::max(V.GraphPrintAreaSize.Y, 1);
    const std::int64_t G = V.GanttSize.Y;
    const std::int64_t T = FSource ? FSource->RowsTotalHeight() : 0;
    const std::int64_t header = FSource ? FSource->HeaderHeight() : 0;
    const std::int64_t border = FSource ? FSource->PrintBorderWidth() : 0;
    const std::int64_t H = o.HeaderOnEachPage() ? header + 1 : 0;
    const int rowCount = FSource ? FSource->RowCount() : 0;
    // Distances are measured up from the bottom of the rows' part (rows, bottom time scale and
    // border, which T spans). Whatever the chart holds below it (a legend below the chart, or
    // one at the right taller than the rows) is a trailing block that no row can fall into.
    const std::int64_t tail = std::max<std::int64_t>(G - (border + header + T), 0);
    const auto h = [&](int i) { return FSource->RowsHeight(i, i + 1); };

    std::int64_t rest = G;
    int i = 0;
    std::int64_t b = T;
    std::int64_t sum = 0;
    int k = 0;
    // The edge the rows are measured against lies H above the page's real bottom on every
    // page: the first shows the header in its place, the others repeat it above the rows.
    while (rest > 0 && k < MaxPages) {
        const std::int64_t restAtStart = rest;
        rest = rest - A + H;
        // What is left fits into the room below that edge: this page row is the last.
        if (rest <= H)
            break;
        std::int64_t cut = 0;
        const std::int64_t edge = rest - tail;
        if (edge > 0 && edge < T) {
            const int first = i;
            // The rows from i on that end above the page's bottom edge go onto this page.
            if (i < rowCount && b - edge >= 0) {
                const int next = FSource->FirstRowExceeding(i, b - edge);
                b -= FSource->RowsHeight(i, next);
                i = next;
            }
            cut = b - edge + H;
            if (cut >= A && i < rowCount) {
                cut -= h(i);
                ++i;
            } else if (i == first && i < rowCount && rest + cut == restAtStart) {
                // Not one row fits between the repeated header and the edge: the page would
                // come round to where it started. The row is split instead, and the next page
                // row starts below it.
                const std::int64_t rowHeight = h(i);
                cut -= rowHeight;
                b -= rowHeight;
                ++i;
            }
        }
        sum += cut;
        rest += cut;
        ++k;
        V.PageSumRowOffsets.push_back(ClampInt(sum));
        V.PageVClipCuts[static_cast<size_t>(k - 1)] = ClampInt(std::max<std::int64_t>(cut, 0));
        V.PageVClipCuts.push_back(0);
    }
    if (V.PageVClipCuts.size() >= 2 && o.ShowTimeScaleAtBottom() && o.PageBreak()) {
        V.PageVClipCuts[V.PageVClipCuts.size() - 1] = 0;
        V.PageVClipCuts[V.PageVClipCuts.size() - 2] = 0;
    }
}

int TGanttPageLayout::ChartAreaLeft(const TPrepareValues& V) const
{
    if (!FSource)
        return 0;
    // Without the table the chart area starts right after the print border.
    return FPrintTable ? V.SplitterXPos : FSource->PrintBorderWidth();
}

void TGanttPageLayout::SetUp_ColumnBreaks(TPrepareValues& V) const
{
    V.PageSumColumnOffsets.assign(1, 0);
    V.PageHClipCuts.assign(1, 0);
    const std::int64_t A = std::max(V.GraphPrintAreaSize.X, 1);
    const std::int64_t G = V.GanttSize.X;
    std::vector<std::int64_t> widths;
    std::int64_t TW = 0;
    if (FSource && FPrintTable) {
        if (const std::optional<TPrintColumn> indicator = FSource->Indicator())
            widths.push_back(indicator->Width);
        for (const TPrintColumn& column : FSource->VisibleColumns())
            widths.push_back(column.Width);
        TW = FSource->ColumnTotalWidth();
    }
    const std::int64_t chartLeft = ChartAreaLeft(V);
    const std::int64_t cell = FSource ? std::max(FSource->GanttCellWidth(), 1) : 1;
    const size_t n = widths.size();

    std::int64_t rest = G;
    int k = 0;
    size_t i = 0;
    std::int64_t passed = 0;
    std::int64_t total = 0;
    while (rest > 0 && k < MaxPages) {
        rest -= A;
        if (rest <= 0)
            break;
        const std::int64_t x = G - rest;  // the page's right edge, from the chart's left
        std::int64_t cut = 0;
        if (x >= chartLeft && FPrintGraph) {
            // The time cells are counted from the chart area's own left edge.
            cut = (x - chartLeft) % cell;
            if (cut >= A)
                cut -= cell;
        } else if (x > TW) {
            // The edge falls between the table and the chart area (the splitter).
            cut = x - TW;
        } else if (x > 0) {
            cut = x - passed;
            if (i < n && cut > widths[i]) {
                while (i < n && cut > widths[i]) {
                    cut -= widths[i];
                    passed += widths[i];
                    ++i;
                }
            } else if (i < n) {
                cut -= widths[i];
                passed += widths[i];
                ++i;
            }
            // Past the last column (in the print border) the rest of the table continues on
            // the next page.
        }
        if (cut >= A)
            cut = 0;
        total += cut;
        rest += cut;
        ++k;
        V.PageSumColumnOffsets.push_back(ClampInt(total));
        V.PageHClipCuts[static_cast<size_t>(k - 1)] = ClampInt(std::max<std::int64_t>(cut, 0));
        V.PageHClipCuts.push_back(0);
    }
}

void TGanttPageLayout::SetUp_SelectedColumns_And_DeviceColumns(TPrepareValues& V) const
{
    V.DeviceColumnWidths.clear();
    V.PixelColumnWidths.clear();
    V.SelectedColumns.clear();
    const TPrintPreviewOptions defaults;
    const TPrintPreviewOptions& o = FOptions ? *FOptions : defaults;
    // Without the table no column is printed, so none is repeated.
    if (FSource && FPrintTable) {
        const std::optional<TPrintColumn> indicator = FSource->Indicator();
        const std::vector<TPrintColumn> columns = FSource->VisibleColumns();
        if (indicator) {
            V.DeviceColumnWidths.push_back(TruncInt(indicator->Width * V.fx));
            V.PixelColumnWidths.push_back(indicator->Width);
        }
        for (const TPrintColumn& column : columns) {
            V.DeviceColumnWidths.push_back(TruncInt(column.Width * V.fx));
            V.PixelColumnWidths.push_back(column.Width);
        }
        const TStringList& names = o.ColumnsOnEachPage();
        if (indicator && names.Lines().contains(indicator->Caption, Qt::CaseSensitive))
            V.SelectedColumns.push_back(0);
        const int shift = indicator ? 1 : 0;
        for (size_t n = 0; n < columns.size(); ++n) {
            if (names.IndexOf(columns[n].Caption) >= 0)
                V.SelectedColumns.push_back(static_cast<int>(n) + shift);
        }
    }
    V.RepeatedXOffset = 0;
    V.RepeatedOffsetOWidth = 0;
    for (const int index : V.SelectedColumns) {
        V.RepeatedXOffset += V.DeviceColumnWidths[static_cast<size_t>(index)];
        V.RepeatedOffsetOWidth += V.PixelColumnWidths[static_cast<size_t>(index)];
    }
    const int header = FSource ? FSource->HeaderHeight() : 0;
    V.RepeatedOffsetHeader = (header + 1) * V.fy;
    V.RepeatedOffsetHeaderPX = header + 1;
}

// ---------------------------------------------------------------------------------------------
// The page array

TPixelFormat TGanttPageLayout::GetAutoPixelFormat(int AWidth, int AHeight) const
{
    if (!FPixelFormat)
        return pf8bit;
    switch (*FPixelFormat) {
    case tgp8bit: return pf8bit;
    case tgp16bit: return pf16bit;
    case tgp24bit: return pf24bit;
    case tgpPixelAuto:
        break;
    }
    if (AWidth >= 15000 || AHeight >= 15000)
        return pf8bit;
    const std::int64_t area = static_cast<std::int64_t>(AWidth) * AHeight;
    if (area < 30000000)
        return pf24bit;
    if (area < 50000000)
        return pf16bit;
    return pf8bit;
}

int TGanttPageLayout::PageID(int APageX, int APageY) const
{
    if (APageX < 1 || APageY < 1 || APageX > Pages.X)
        return -1;
    const std::int64_t id = static_cast<std::int64_t>(APageY - 1) * Pages.X + (APageX - 1);
    if (id < static_cast<std::int64_t>(PreviewPages.size())) {
        const TPageInfo& page = PreviewPages[static_cast<size_t>(id)];
        if (page.Page == TPoint(APageX, APageY))
            return static_cast<int>(id);
    }
    for (size_t p = 0; p < PreviewPages.size(); ++p) {
        if (PreviewPages[p].Page == TPoint(APageX, APageY))
            return static_cast<int>(p);
    }
    return -1;
}

void TGanttPageLayout::ReleasePagesArr()
{
    for (auto it = PreviewPages.rbegin(); it != PreviewPages.rend(); ++it) {
        it->prvBitmap.reset();
        it->thumbBitmap.reset();
        it->whpBitmap.reset();
    }
    PreviewPages.clear();
}

void TGanttPageLayout::SetupPagesArr()
{
    const TPixelFormat previewFormat = GetAutoPixelFormat(FPanels.PreviewImageSize.X, FPanels.PreviewImageSize.Y);
    const TPixelFormat onePixelFormat = GetAutoPixelFormat(1, 1);
    PreviewPages.reserve(PreviewPages.size() + static_cast<size_t>(std::max(PageCount, 0)));
    for (int y = 1; y <= Pages.Y; ++y) {
        for (int x = 1; x <= Pages.X; ++x) {
            TPageInfo page;
            page.Page = TPoint(x, y);
            page.prvBitmap = std::make_unique<TBitmap>(1, 1);
            page.prvBitmap->SetPixelFormat(previewFormat);
            page.whpBitmap = std::make_unique<TBitmap>(1, 1);
            page.whpBitmap->SetPixelFormat(onePixelFormat);
            PreviewPages.push_back(std::move(page));
        }
    }
}

void TGanttPageLayout::SetUpPageRectangles(const TPrepareValues& V, bool APrint, bool AKeepPagesArr,
                                           bool AKeepPageConstant)
{
    if (AKeepPagesArr && static_cast<int>(PreviewPages.size()) == PageCount) {
        for (TPageInfo& page : PreviewPages) {
            if (!page.prvBitmap)
                page.prvBitmap = std::make_unique<TBitmap>();
            page.prvBitmap->SetPixelFormat(pf8bit);
            page.prvBitmap->SetSize(1, 1);
            page.prvBitmapState = pbsEmpty;
            page.thumbnailEmptyDrawn = false;
        }
        return;
    }
    if (!AKeepPageConstant && !V.IsThumbnail) {
        CurPage = TPoint(1, 1);
        CurPageID = 0;
    }
    CurPageID = std::clamp(CurPageID, 0, std::max(PageCount - 1, 0));
    ReleasePagesArr();
    SetupPagesArr();
    if (APrint)
        return;

    const int w = V.ResPageSize.X;
    const int h = V.ResPageSize.Y;
    if (V.IsThumbnail) {
        const int xc = (FPanels.ThumbnailPanelWidth - 18) / 2;
        for (size_t p = 0; p < PreviewPages.size(); ++p) {
            TPageInfo& page = PreviewPages[p];
            const int top = (h + 20) * static_cast<int>(p) + 10;
            page.thmbRect = TRect(xc - w / 2, top, w / 2 + xc, top + h);
            page.thumbnailEmptyDrawn = false;
            const int bw = std::max(page.thmbRect.Width(), 1);
            const int bh = std::max(page.thmbRect.Height(), 1);
            page.thumbBitmap = std::make_unique<TBitmap>(bw, bh);
            page.thumbBitmap->SetPixelFormat(GetAutoPixelFormat(bw, bh));
            page.thumbBitmapState = pbsEmpty;
        }
        return;
    }
    const int total = Pages.X * (w + 10);
    const int offset = FPanels.PreviewPanelSize.X > total ? (FPanels.PreviewPanelSize.X - total) / 2 : 0;
    for (TPageInfo& page : PreviewPages) {
        const int x = page.Page.X;
        const int y = page.Page.Y;
        page.whpRect = TRect((x - 1) * w + 10 * x + offset, (y - 1) * h + 10 * y, x * w + 10 * x + offset,
                             y * h + 10 * y + 10);
        page.whpBitmap->SetPixelFormat(GetAutoPixelFormat(page.whpRect.Width(), page.whpRect.Height()));
    }
}

} // namespace vantrel
