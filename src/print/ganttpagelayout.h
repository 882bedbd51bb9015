#pragma once
// The page layout of a printout: for one target device it measures the chart, the paper and the
// margins, chooses the print scale, places the header, title and footer bands, breaks the chart
// into pages across and down (rows and table columns kept whole where asked, columns and the
// column header repeated) and builds the page array that the renderer, the page display and the
// print job walk. It paints nothing; it reads the chart through TPrintChartSource, so that it can
// be laid out without a control.

#include "foundation/ganttconsts.h"
#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/printer.h"
#include "platform/types.h"
#include "print/ganttprintpixelformat.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

class TBitmap;
class TPrintPreviewOptions;
enum TPixelFormat : std::uint8_t;

/// A printed table column: the indicator column or a visible column.
struct VANTREL_EXPORT TPrintColumn {
    QString Caption;
    int Width = 0;
};

/// The chart as the page layout reads and prepares it.
class VANTREL_EXPORT TPrintChartSource {
public:
    virtual ~TPrintChartSource();

    // ---- what the layout sets on the chart ----
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    /// The frame drawn round the printed chart.
    virtual void SetPrintBorder(int AWidth, TColor AColor) = 0;
    virtual void SetStartDate(TDateTime AValue) = 0;
    virtual void SetShowTimeScaleAtBottom(bool AValue) = 0;

    // ---- what it measures ----
    /// Full pixel size of the printed chart over the range; the flags add the table part, the
    /// chart part and the legend.
    virtual TPoint GetGraphSize(TDateTime AStart, TDateTime AEnd, bool ATree, bool ATable, bool ALegend) const = 0;
    /// Indicator (when visible), visible columns and print border.
    virtual int ColumnTotalWidth() const = 0;
    /// Displayable rows, the bottom time scale when shown, and the print border.
    virtual int RowsTotalHeight() const = 0;
    virtual int HeaderHeight() const = 0;
    virtual int SplitterWidth() const = 0;
    virtual int PrintBorderWidth() const = 0;
    virtual bool ShowTimeScaleAtBottom() const = 0;
    /// Pixels per time unit.
    virtual int GanttCellWidth() const = 0;
    virtual TVantrelTimeMode TimeMode() const = 0;
    /// Earliest positive bar start, latest bar end; 0 when there is none.
    virtual TDateTime FirstBarStart() const = 0;
    virtual TDateTime LastBarEnd() const = 0;

    // ---- displayable rows by ordinal, in display order ----
    virtual int RowCount() const = 0;
    /// Summed heights of the rows from AFrom up to, not including, ATo.
    virtual std::int64_t RowsHeight(int AFrom, int ATo) const = 0;
    /// The first ordinal from AFrom on at which the rows from AFrom, that one included, exceed
    /// AHeight; RowCount when all of them fit.
    virtual int FirstRowExceeding(int AFrom, std::int64_t AHeight) const = 0;

    // ---- printed table columns ----
    /// The indicator column, or nothing when it is hidden.
    virtual std::optional<TPrintColumn> Indicator() const = 0;
    /// The visible columns in index order.
    virtual std::vector<TPrintColumn> VisibleColumns() const = 0;
};

enum TPrepareResult : std::uint8_t { rsOK, rsToManyPages, rsERROR };

enum TPagePreviewBitmapState : std::uint8_t { pbsEmpty, bpsReady, bpsThreadRunning };

using TPPIntArray = std::vector<int>;

/// The page layout for one target.
struct VANTREL_EXPORT TPrepareValues {
    TPoint GanttSize;
    int SplitterXPos = 0;
    TPoint FullPageSize;
    TRealPt FullPageSizePx;
    TPoint FullPageMM;
    TRealPt GraphRatio;
    TRealPt GraphSize;
    TRealPt GraphSizeNotZoomed;
    TPoint PrinterPageSizePX;
    TPoint PrintablePageSizePX;
    TPoint PrinterPageSizePXZoomed;
    int GraphFirstPageX = 1;
    TRect RealMargins;
    int RealMarginHeader = 0;
    int RealMarginTitle = 0;
    int RealMarginFooter = 0;
    TRect PageHeaderArea;
    TRect PageTitleArea;
    TRect PageFooterArea;
    TRect PageHeaderAreaUnzoomed;
    TRect PageTitleAreaUnzoomed;
    TRect PageFooterAreaUnzoomed;
    TRect PrintArea;
    TPoint PrintAreaSize;
    TPoint GraphPrintAreaSize;
    TRect PrintAreaBorders;
    TPoint HeaderPrintSize;
    TPoint FooterPrintSize;
    TPoint TitlePrintSize;
    TRect NonPrintableMargin;
    TPPIntArray PageSumRowOffsets;
    TPPIntArray PageVClipCuts;
    TPPIntArray PageSumColumnOffsets;
    TPPIntArray PageHClipCuts;
    double fx = 1;
    double fy = 1;
    TPoint PageSize;
    double zoomPrint = 1;
    double zoomPreview = 1;
    TPoint ResPageSize;
    bool IsThumbnail = false;
    bool IsMultiplePages = false;
    double MultiplePagesZoomFactor = 1;
    TPPIntArray SelectedColumns;
    TPPIntArray DeviceColumnWidths;
    TPPIntArray PixelColumnWidths;
    double RepeatedXOffset = 0;
    int RepeatedOffsetOWidth = 0;
    double RepeatedOffsetHeader = 0;
    int RepeatedOffsetHeaderPX = 0;
};

/// One page of the page array.
struct VANTREL_EXPORT TPageInfo {
    TPageInfo();
    TPageInfo(TPageInfo&&) noexcept;
    TPageInfo& operator=(TPageInfo&&) noexcept;
    ~TPageInfo();

    TPoint Page;  ///< page column and page row, from 1
    std::unique_ptr<TBitmap> prvBitmap;
    TPagePreviewBitmapState prvBitmapState = pbsEmpty;
    TRect whpRect;
    std::unique_ptr<TBitmap> whpBitmap;
    TPagePreviewBitmapState whpBitmapState = pbsEmpty;
    bool whpBitmapShown = false;
    TRect whpDrawRect;
    TPagePreviewBitmapState thumbBitmapState = pbsEmpty;
    std::unique_ptr<TBitmap> thumbBitmap;  ///< may be null
    bool thumbnailShown = false;
    bool thumbnailEmptyDrawn = false;
    TRect thmbRect;
};

/// Pages row-major: page (x, y) has id (y - 1) * Pages.X + (x - 1).
using TPagesArr = std::vector<TPageInfo>;

/// The sizes of the preview window's panels that the layout fits pages into.
struct VANTREL_EXPORT TPreviewPanels {
    /// The main panel, for fitting the page to its width.
    int MainPanelWidth = 0;
    /// The panel that shows all pages at once, and centres their grid.
    TPoint PreviewPanelSize;
    /// The preview image, whose size chooses the page bitmaps' pixel format.
    TPoint PreviewImageSize;
    int ThumbnailPanelWidth = 0;
};

class VANTREL_EXPORT TGanttPageLayout {
public:
    TGanttPageLayout();
    ~TGanttPageLayout();
    TGanttPageLayout(const TGanttPageLayout&) = delete;
    TGanttPageLayout& operator=(const TGanttPageLayout&) = delete;

    /// No more pages are laid out than this.
    static constexpr int MaxPages = 500;

    // ---- inputs ----
    /// The chart; null lays out no chart (one blank page).
    TPrintChartSource* Source() const { return FSource; }
    void SetSource(TPrintChartSource* ASource) { FSource = ASource; }
    /// The page settings; the margins check writes back into them.
    TPrintPreviewOptions* PrintPreviewOptions() const { return FOptions; }
    void SetPrintPreviewOptions(TPrintPreviewOptions* AOptions) { FOptions = AOptions; }
    /// Print the table part and the chart part.
    bool PrintTable() const { return FPrintTable; }
    void SetPrintTable(bool AValue) { FPrintTable = AValue; }
    bool PrintGraph() const { return FPrintGraph; }
    void SetPrintGraph(bool AValue) { FPrintGraph = AValue; }
    /// The component's pixel format; none means there is no component.
    std::optional<TGPPixelFormat> PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(std::optional<TGPPixelFormat> AValue) { FPixelFormat = AValue; }
    TPreviewPanels& Panels() { return FPanels; }
    const TPreviewPanels& Panels() const { return FPanels; }
    /// Where paper and unprintable edges come from; the process-wide printer by default.
    void SetPrinterCaps(std::function<TDeviceCaps()> ASource) { FPrinterCaps = std::move(ASource); }

    // ---- the two layouts of the window ----
    TPrepareValues PrepValues_Preview;
    TPrepareValues PrepValues_Thumb;

    // ---- written by the layout ----
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int MarginBottom = 0;
    TRealPt PagesReal;
    TPoint Pages;
    int PageCount = 0;
    TPoint CurPage{1, 1};
    int CurPageID = 0;
    TPagesArr PreviewPages;
    bool Prepared = false;
    TPrepareResult FPrepareResult = rsOK;

    /// Lays the chart out for the target device. APrint: the target is the printer;
    /// AKeepPagesArr: keep the page array, only its preview bitmaps are reset (a zoom change);
    /// AKeepPageConstant: keep the current page.
    TPrepareResult PreparePreview(const TDeviceCaps& ATarget, bool APrint, TPrepareValues& AValues,
                                  bool AKeepPagesArr, bool AKeepPageConstant);

    /// The printed date range: the first printed day at midnight and the exclusive end.
    void GetGraphPrintStartEnd(TDateTime& AStart, TDateTime& AEnde) const;
    /// Brings the seven margins of the page settings into the paper and its unprintable edges.
    void MarginBoundariesCheck(const TPrepareValues& AValues);

    /// Row breaks: no row is cut at a page row's bottom edge.
    void SetUp_PageBreaks(TPrepareValues& AValues) const;
    /// Column breaks on the borders of table columns and time cells.
    void SetUp_ColumnBreaks(TPrepareValues& AValues) const;
    /// The printed column widths, the repeated columns and the repeated header height.
    void SetUp_SelectedColumns_And_DeviceColumns(TPrepareValues& AValues) const;
    /// Appends Pages.X x Pages.Y pages with one-pixel bitmaps.
    void SetupPagesArr();
    void ReleasePagesArr();

    /// Bitmap format for a page bitmap of that size.
    TPixelFormat GetAutoPixelFormat(int AWidth, int AHeight) const;

    /// The page's id in the page array; -1 when it has none.
    int PageID(int APageX, int APageY) const;

private:
    void CalcMultiPagesZoomFactor(TPrepareValues& AValues) const;
    /// The print area of one page in chart pixels at the scale.
    TPoint GraphPrintAreaAt(const TPrepareValues& AValues, double AZoom) const;
    void ComputeBreaks(TPrepareValues& AValues, int& AddRow, int& AddCol) const;
    void SetUpPageRectangles(const TPrepareValues& AValues, bool APrint, bool AKeepPagesArr, bool AKeepPageConstant);
    /// The left edge of the time cells in chart pixels.
    int ChartAreaLeft(const TPrepareValues& AValues) const;

    TPrintChartSource* FSource = nullptr;
    TPrintPreviewOptions* FOptions = nullptr;
    bool FPrintTable = true;
    bool FPrintGraph = true;
    std::optional<TGPPixelFormat> FPixelFormat;
    TPreviewPanels FPanels;
    std::function<TDeviceCaps()> FPrinterCaps;
};

} // namespace vantrel
