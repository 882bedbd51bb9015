#pragma once
// The print preview window: the current page (one page or fitted to the width), all pages side
// by side, or the note that the settings need too many pages; and the strip of page thumbnails.
// Pages of the all-pages view and thumbnails are rendered one per turn of the event loop, so
// the window answers all the while; every command that changes the layout stops that chain
// first.

#include "platform/color.h"
#include "platform/types.h"
#include "print/ganttpagelayout.h"
#include "print/ganttpagerender.h"
#include "print/ganttprintprepare.h"
#include "print/dlgganttprintpreview_poc2_mouse.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <deque>
#include <memory>
#include <optional>

class QScrollArea;
class QWidget;

namespace vantrel {

class TBitmap;
class TCanvas;
class TPrintPreviewOptions;
class TVantrel;
class TVantrelPrintSource;
class TPrintPreviewWindow;

/// What a render step renders: a thumbnail, or a page of the all-pages view.
enum TWorkerThreadMode : std::uint8_t { tmThumbnail, tmWholePageZoom };

/// One page render of a chain, run as one queued step on the user-interface thread.
struct VANTREL_EXPORT TThumbnailWorkerThread {
    int FPageX = 0;
    int FPageY = 0;
    int FPageID = -1;
    TWorkerThreadMode FWorkerThreadMode = tmThumbnail;
    std::unique_ptr<TBitmap> ThumbnailBitmap;
    /// The chain it belongs to: a stop or a new layout makes it stale.
    unsigned StopGeneration = 0;
    unsigned LayoutStamp = 0;
};

// The fixed colours of the page display.
inline constexpr TColor clPreviewBackground = ColorFromBits(0xE8E8E8);
inline constexpr TColor clThumbnailStrip = ColorFromBits(0xF3F4F8);
inline constexpr TColor clCurrentThumbnailBand = ColorFromBits(0xDAE0E7);
inline constexpr TColor clThumbnailFrame = ColorFromBits(0x323274);
inline constexpr TColor clWaitingThumbnailFrame = ColorFromBits(0x607C92);
inline constexpr TColor clCurrentPageHighlight = ColorFromBits(0x9F9FD5);

class VANTREL_EXPORT TfrmGanttPrintPreview_2 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmGanttPrintPreview_2(QWidget* AParent = nullptr);
    ~TfrmGanttPrintPreview_2() override;

    /// Links the window to the page settings and the chart (null: none) with the component's
    /// choice of parts and pixel format.
    void Initialize(TPrintPreviewOptions* AOptions, TVantrel* AVantrel, bool APrintTable = true, bool APrintGraph = true,
                    std::optional<TGPPixelFormat> APixelFormat = std::nullopt);
    /// Stops the render chain and lets go of the pages.
    void Finalize();
    /// Frees every page and its bitmaps.
    void ReleaseContent();
    /// Lays the preview and the thumbnails out again and shows them.
    void Refresh();

    // ---- the page engine ----
    TGanttPageLayout& Layout() { return FLayout; }
    TGanttPageRenderer& Renderer() { return *FRenderer; }
    TGanttChartPreparer& Preparer() { return FPreparer; }
    TPrintPreviewOptions* PrintPreviewOptions() const { return FOptions; }

    // ---- Part of the window this display draws into ----
    QWidget* pnPreview = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Preview = nullptr;  ///< shows PreviewBitmap
    QWidget* pnThumbnails = nullptr;
    QScrollArea* ThumbnailsScrollBox = nullptr;
    QWidget* ThumbnailsImg = nullptr;  ///< paints the thumbnails it shows
    /// The picture of the preview image.
    TBitmap& PreviewBitmap() { return *FPreviewBitmap; }
    const TPicture& Image1() const { return FRenderer->Image1(); }

    // ---- state ----
    int ThreadsRunning = 0;
    bool THREADBLOCK = false;
    bool ShowThumbnails = true;
    std::unique_ptr<TBitmap> thumbnailDummy;
    TRect ADrawRectPage;
    std::unique_ptr<TBitmap> FBackBitmap;
    /// The mouse on the page: margin lines, hot sections, overlay pictures.
    TPreviewPageMouse& Mouse() { return *FMouse; }

    // ---- display ----
    void RefreshPreview(bool AKeepPreviewPagesAr, bool AKeepPageConstant);
    void RefreshThumbnails(bool AKeepPreviewPagesAr);
    void ShowPreview(bool RefreshUI);
    void ShowPageID(int APageID);
    void ShowErrMessage(int Ax, int Ay, const QString& AError, bool ABold, bool AClear);
    void ShowPreview_MultiplePage(int APageID);
    void ShowPreview_MultiplePages_Threading();
    void ShowAllThumbnails(bool ARefresh);
    void ShowThumbnailsThreaded();
    void ShowThumbnail(int PageID);
    void ShowWaitingThumbnail(int PageID);
    /// The end of a render step: its bitmap taken over, the page shown, the chain carried on.
    void OnWorkerThreadTerminate(TThumbnailWorkerThread& Sender);
    /// Stops both chains; steps already queued do nothing when they come.
    void StopRunningThreads();
    void StartRenderPAGE();
    /// The largest preview zoom allowed not above AZoom (the page bitmap within 100,000,000 pixels).
    double CheckMaxZoom(double AZoom);

    /// Paints the part of the thumbnail strip inside AArea (strip coordinates).
    void PaintThumbnailStrip(TCanvas& ACanvas, const TRect& AArea);
    /// The height the strip needs: the last thumbnail's bottom + 20.
    int ThumbnailStripHeight() const;

    // ---- figures for tests and benchmarks ----
    /// Renders of a page of one kind since the last layout that rebuilt the pages.
    int RenderCount(int APageID, TWorkerThreadMode AKind) const;
    /// Bytes the preview page bitmaps hold now, and the most they held since the last layout.
    std::int64_t PreviewBitmapBytes() const;
    std::int64_t PeakPreviewBitmapBytes() const { return FPeakBitmapBytes; }
    /// Page bitmaps of the single-page view kept besides the current one's.
    static constexpr int KeptPageBitmaps = 4;

    /// The text of the last too-many-pages note, line by line.
    const QStringList& ShownMessage() const { return FShownMessage; }

    // The page marks of the mouse handling, drawn with the single page.
    void InitMargins(const TRect& APageSrcRect);
    void ShowMargins(TCanvas& ACanvas);
    void ShowHotTracked(TCanvas& ACanvas, int AID);
    void UpdateUI() {}

private:
    void UpdatePanels();
    /// Sizes the preview image and fills it with the background; gives its canvas.
    TCanvas& ClearPreviewBitmap(int AWidth, int AHeight);
    void QueueStep(int APageID, TWorkerThreadMode AMode);
    void RunStep(const std::shared_ptr<TThumbnailWorkerThread>& AStep);
    void RenderInto(TBitmap& ABitmap, int APageID, TWorkerThreadMode AMode);
    void NotePageBitmap(int APageID);
    void CountRender(int APageID, TWorkerThreadMode AKind);
    void NoteLayout();
    void UpdateThumbnailRect(int APageID);
    TPrepareValues& PreviewValues() { return FLayout.PrepValues_Preview; }
    TPrepareValues& ThumbValues() { return FLayout.PrepValues_Thumb; }

    TPrintPreviewOptions* FOptions = nullptr;
    QPointer<TVantrel> FVantrel;
    std::unique_ptr<TVantrelPrintSource> FSource;
    TGanttPageLayout FLayout;
    std::unique_ptr<TGanttPageRenderer> FRenderer;
    TGanttChartPreparer FPreparer;
    std::unique_ptr<TBitmap> FPreviewBitmap;

    unsigned FStopGeneration = 0;
    unsigned FLayoutStamp = 0;
    bool FChainPending[2] = {false, false};
    std::deque<int> FRecentPages;
    std::vector<int> FRenders[2];
    std::int64_t FPeakBitmapBytes = 0;
    TPoint FLastPaperMM;
    QStringList FShownMessage;
    std::unique_ptr<TPreviewPageMouse> FMouse;
};

/// The preview window as the print preview component runs it (its default preview window): the
/// window with its page layout as the page source of the component's print job.
VANTREL_EXPORT std::unique_ptr<TPrintPreviewWindow> MakePreviewWindow(QWidget* AOwner);

} // namespace vantrel
