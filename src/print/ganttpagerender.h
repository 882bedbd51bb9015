#pragma once
// Rendering one laid-out page onto any canvas (a preview bitmap, a thumbnail, the printer's
// page): the background, the chart through the control's own drawer in up to four clipped parts
// (repeated columns, their header cells, the repeated header strip, the page's share of the
// chart), the header, title and footer bands with their auto-texts, and the overlay pictures.

#include "platform/types.h"
#include "print/ganttpagelayout.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

namespace vantrel {

class TCanvas;
class TFooterHeaderSectionSettings;
class TPicture;
class TPrintPreviewOptions;
class TTitleSettings;
class TVantrel;

/// Paints the chart for one part of a page: the canvas's mapping (window and viewport extent,
/// viewport origin) is set; AClip is the part's clip in device pixels; AGanttRect the whole chart
/// in chart pixels.
class VANTREL_EXPORT TPageChartPainter {
public:
    virtual ~TPageChartPainter();
    virtual void PaintChart(TCanvas& ACanvas, const TRect& AGanttRect, const TRect& AClip) = 0;
};

/// The control's drawer in printing mode, clipped to the part.
class VANTREL_EXPORT TVantrelChartPainter : public TPageChartPainter {
public:
    TVantrelChartPainter(TVantrel* AVantrel, bool APrintTable, bool APrintGraph);
    void PaintChart(TCanvas& ACanvas, const TRect& AGanttRect, const TRect& AClip) override;

private:
    QPointer<TVantrel> FVantrel;
    bool FPrintTable;
    bool FPrintGraph;
};

class VANTREL_EXPORT TGanttPageRenderer {
public:
    /// Renders the pages of the layout; the control draws the chart and the band texts.
    TGanttPageRenderer(TGanttPageLayout* ALayout, TVantrel* AVantrel);
    ~TGanttPageRenderer();
    TGanttPageRenderer(const TGanttPageRenderer&) = delete;
    TGanttPageRenderer& operator=(const TGanttPageRenderer&) = delete;

    /// Another painter for the chart parts (null: the control's drawer again).
    void SetChartPainter(std::unique_ptr<TPageChartPainter> APainter);
    /// Pages go to the printer: an overlay without a picture prints nothing there.
    bool TargetIsPrinter() const { return FTargetIsPrinter; }
    void SetTargetIsPrinter(bool AValue) { FTargetIsPrinter = AValue; }

    /// The number of the page being rendered, for the auto-texts.
    int AutoTextCurPage = 1;

    /// Renders page (PageX, PageY), both from 1, at the preview zoom; the canvas's mapping is
    /// restored before it returns.
    void GetPagePreview(TCanvas& ACanvas, int PageX, int PageY, double AZoomFactorPreview, bool AThumbnail,
                        TPrepareValues& AValues);
    /// The text with the auto-text keywords and the project fields replaced.
    QString GetAutoText(const QString& AInput) const;
    TPixelFormat GetAutoPixelFormat(int AWidth, int AHeight) const;

    void RenderHeader(TCanvas& ACanvas, const TRect& ARect);
    void RenderFooter(TCanvas& ACanvas, const TRect& ARect);
    void RenderTitle(TCanvas& ACanvas, const TRect& ARect);
    void DrawHeaderFooterSection(TCanvas& ACanvas, const TRect& ASectionRect, const TFooterHeaderSectionSettings& ASection);
    void DrawTitleSection(TCanvas& ACanvas, const TRect& ASectionRect, const TTitleSettings& ATitleSettings);
    /// The overlay pictures on page APage of the layout.
    void DrawOverlayImage(TCanvas& ACanvas, TPrepareValues& AValues, bool AThumbnails, int APage);

    /// The placeholder shown for an overlay without a picture (48 x 48).
    const TPicture& Image1() const;

private:
    TPrintPreviewOptions* Options() const;
    void DrawLines(TCanvas& ACanvas, const TRect& ARect, const QString& AText, int AHorz, int AVert, bool AClip);
    void DrawPart(TCanvas& ACanvas, const TPrepareValues& V, TPoint AOrigin, const TRect& AClip);

    TGanttPageLayout* FLayout;
    QPointer<TVantrel> FVantrel;
    std::unique_ptr<TPageChartPainter> FPainter;
    std::unique_ptr<TPicture> FImage1;
    bool FTargetIsPrinter = false;
};

} // namespace vantrel
