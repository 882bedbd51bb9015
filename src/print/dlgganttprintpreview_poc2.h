#pragma once
// The print preview window: a tool bar (print, page setup, paging, preview zoom, profiles), a
// settings panel (printer, paper and orientation, the printed time scale, print scaling, the
// printable columns), the preview of the current page (one page or fitted to the width), all
// pages side by side, or the note that the settings need too many pages; and the strip of page
// thumbnails. Pages of the all-pages view and thumbnails are rendered one per turn of the event
// loop, so the window answers all the while; every command that changes the layout stops that
// chain first. The controls are built in the build unit, the commands are in the commands unit.

#include "platform/color.h"
#include "platform/keys.h"
#include "platform/types.h"
#include "print/ganttpagelayout.h"
#include "print/ganttpagerender.h"
#include "print/ganttprintprepare.h"
#include "print/dlgganttprintpreview_poc2_mouse.h"
#include "print/dlgganttprintpreview_poc2_placement.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <deque>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;
class QEvent;
class QShowEvent;
class QWheelEvent;

namespace vantrel {

class TBitmap;
class TCanvas;
class TComboBox;
class TGanttFlatButton;
class TGanttPrintPreview;
class Tganttimagelist;
class TPreviewZoomCommands;
class TPrintProfileCommands;
class TPrintPageSource;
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
    /// Hands the window the component it belongs to (null: none) and the profile whose settings
    /// it shows (empty: none was named), which it selects at the first activation and saves
    /// under when it closes.
    void SetPrintPreview(TGanttPrintPreview* APrintPreview, const QString& AProfileName);
    /// Stops the render chain and lets go of the pages.
    void Finalize();
    /// Frees every page and its bitmaps.
    void ReleaseContent();
    /// Stops the render chain, lays the preview out and shows it (AKeepPreviewPagesAr: a zoom
    /// change keeps the page array; AKeepPageConstant: the current page stays), and lays the
    /// thumbnails out again when they are shown.
    void Refresh(bool AKeepPreviewPagesAr, bool AKeepPageConstant);
    /// What every settings command ends with: a new layout from the first page.
    void Refresh() { Refresh(false, false); }

    // ---- lifecycle (the window runs them itself: construction, first activation, close) ----
    void FormCreate();
    /// The window's own fields back to their starting values.
    void Initialize();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    /// The first activation has run: the profile list is loaded and the resize handlers attached.
    bool FormShown = false;
    /// Captions and hints from the text table.
    void LocalizeDlg();

    // ---- commands ----
    void bnPrintClick();
    /// The page setup dialog, opened on a section (-1: as it opens; 1 to 6 header and footer
    /// sections, 7 the title, 8 the pictures page with the overlay image AParamID).
    void bnPageSetupClickUI(int ASectionID, int AParamID);
    void Beenden1Click();
    void bnNextPageClick();
    void bnPrevPageClick();
    void ErsteSeite1Click();
    void LetzteSeite1Click();
    /// Shows the page typed into the page edit (clamped), or puts the current number back.
    void bnCurrentPageChangeUI();
    void humbnails1Click();
    void Splitter1Moved();
    void OnThumbnailsResize();
    void OnScrollBox1Resize();
    /// A press on the thumbnail strip (strip coordinates).
    void MouseDownThumbnails(int X, int Y);
    /// A release on the all-pages view (preview image coordinates): that page in page-width mode.
    void MouseClickMultiplePages(int X, int Y);
    /// The hand over a page of the all-pages view, the arrow elsewhere.
    void PreviewSetCursorMultiplayPages(int X, int Y);
    /// The wheel anywhere in the window: scrolls without a modifier, scrolls across with Shift
    /// alone, zooms with Ctrl alone; true when it took the event. AWheelDelta in eighths of a
    /// degree (120 a notch); smaller deltas add up to a notch.
    bool FormMouseWheel(TShiftState AShift, int AWheelDelta);
    void InitPrinters();
    void InitPaperformats();
    void InitAusrichtung();
    void cbPrintersChange();
    void cbPaperformatsChange();
    void bnQuerformatClick();
    void bnHochformatClick();
    void SetTimeScaleButtonDownState();
    /// Brings every control in line with the settings and the pages.
    void UpdateUI();

    /// The zoom, print scaling and time-scale commands; null before the settings are linked.
    TPreviewZoomCommands* ZoomCommands() const { return FZoom.get(); }
    /// The profile commands; null before the settings are linked.
    TPrintProfileCommands* ProfileCommands() const { return FProfiles.get(); }
    /// The current print profile.
    QString ACurProfile() const;
    /// The resize handlers of the two scroll boxes are attached (from the first activation on).
    bool ResizeHandlersAttached() const { return FResizeHandlersAttached; }
    TGanttPrintPreview* PrintPreview = nullptr;
    /// The pictures of the tool bar and menus.
    Tganttimagelist* ganttimagelist = nullptr;

    // ---- the controls (as named on the form) ----
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Drucken1 = nullptr;
    QAction* bnPrintMenu = nullptr;
    QAction* Seiteeinrichten1 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* Ansicht1 = nullptr;
    QAction* ErsteSeite1 = nullptr;
    QAction* VorherigeSeite1 = nullptr;
    QAction* NchsteSeite1 = nullptr;
    QAction* LetzteSeite1 = nullptr;
    QAction* humbnails1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* bnPrintPlan = nullptr;
    QToolButton* bnPageSetup = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* bnNextPage = nullptr;
    QToolButton* bnPrevPage = nullptr;
    QLineEdit* edCurrentPage = nullptr;
    QLineEdit* edMaxPages = nullptr;
    QToolButton* bnZoomInPreview = nullptr;
    QToolButton* bnZoomOutPreview = nullptr;
    QLineEdit* edZoomFactorPrintPreview = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QToolButton* bnZoomModeSinglePage = nullptr;
    QToolButton* bnZoomModePageWidth = nullptr;
    QToolButton* bnZoomModeAllPages = nullptr;
    QLabel* Label2 = nullptr;
    TComboBox* cbPrintProfiles = nullptr;
    QToolButton* bnSaveNewProfile = nullptr;
    QToolButton* bnSaveProfile = nullptr;
    QToolButton* bnRenameProfile = nullptr;
    QToolButton* bnDeleteProfile = nullptr;
    QMenu* zoomDropDownMenu = nullptr;
    QMenu* ganttzoomDropDown = nullptr;

    QWidget* pnPrintSettings = nullptr;
    TGanttFlatButton* GanttFlatButton1 = nullptr;
    QWidget* pnPrinterSettings = nullptr;
    QLabel* Label6 = nullptr;
    TComboBox* cbPrinters = nullptr;
    QWidget* pnPrinterOrientationSettings = nullptr;
    QLabel* Label10 = nullptr;
    TComboBox* cbPaperformats = nullptr;
    TGanttFlatButton* bnQuerformat = nullptr;
    TGanttFlatButton* bnHochformat = nullptr;
    QWidget* pnGanttSettings = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
    TGanttFlatButton* bnGanttTimeScaleDays = nullptr;
    TGanttFlatButton* bnGanttTimeScaleWeeks = nullptr;
    TGanttFlatButton* bnGanttTimeScaleMonths = nullptr;
    TGanttFlatButton* bnGanttTimeScaleYears = nullptr;
    QLabel* Label11 = nullptr;
    TGanttFlatButton* GanttFlatButton3 = nullptr;
    QLineEdit* edGanttColumnZoom = nullptr;
    TGanttFlatButton* GanttFlatButton5 = nullptr;
    TGanttFlatButton* GanttFlatButton2 = nullptr;
    TGanttFlatButton* bnGanttCellWidthAuto = nullptr;
    QWidget* pnPrintPageSettings = nullptr;
    QLabel* Label12 = nullptr;
    QRadioButton* chkFitToPage = nullptr;
    QRadioButton* chkZoom = nullptr;
    QLineEdit* edPrintZoom = nullptr;
    QLabel* Label13 = nullptr;
    QRadioButton* chkFitToPageWidths = nullptr;
    QSpinBox* edPagesWidth = nullptr;
    QLabel* Label14 = nullptr;
    QRadioButton* chkFitToPageHeights = nullptr;
    QSpinBox* edPagesHeight = nullptr;
    QLabel* Label15 = nullptr;
    QWidget* pnColumns = nullptr;
    QLabel* Label3 = nullptr;
    TGanttFlatButton* bnSetPrintableColumns = nullptr;
    QLabel* lbFormatInfo = nullptr;
    QSplitter* Splitter1 = nullptr;

    // ---- the page engine ----
    TGanttPageLayout& Layout() { return FLayout; }
    TGanttPageRenderer& Renderer() { return *FRenderer; }
    TGanttChartPreparer& Preparer() { return FPreparer; }
    TPrintPreviewOptions* PrintPreviewOptions() const { return FOptions; }
    /// The pages as the print job reads them.
    TPrintPageSource& PageSource() { return *FPageSource; }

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

protected:
    bool event(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void done(int AResult) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // ---- construction of the controls (the build unit) ----
    void BuildForm();
    QWidget* BuildToolBar();
    QWidget* BuildSettingsPanel();
    QWidget* BuildCentre();
    QWidget* BuildStatusStrip(QWidget* AParent);
    void BuildMenus();
    void BindCommands();
    /// The zoom and profile commands over the linked settings, with their menus.
    void LinkCommands();
    void AssignImages();
    /// The tool bar's zoom menu and the time-scale menu, made again for new commands.
    void RebuildZoomMenus();
    /// Runs a command: not while another one runs (a command may pump events), and nothing it
    /// raises leaves the event handler (the message is shown instead).
    template <typename Body>
    void RunCommand(Body ABody);
    void ShowPageAfterModeSwitch(int APageID);
    /// Whether the preview shows all pages side by side.
    bool MultiplePagesShown() const;
    void StepWheel(TShiftState AShift, int ASteps);
    /// The profile named to the window is current: selected, or listed when it is not stored yet.
    void SelectNamedProfile(const QString& AName);
    struct TGuardedProfileSelect;
    void GuardProfileSelect();

    std::unique_ptr<TPrintPageSource> FPageSource;
    std::unique_ptr<TPreviewZoomCommands> FZoom;
    std::unique_ptr<TPrintProfileCommands> FProfiles;
    QString FNamedProfile;
    bool FCommandRunning = false;
    bool FClosingFromCommand = false;
    bool FResizeHandlersAttached = false;
    int FWheelRemainder = 0;
    std::unique_ptr<Tganttimagelist> FImageList;

    void UpdatePanels();
    /// The inside of the preview's scroll box without scroll bars.
    TPoint ScrollBoxRoom() const;
    /// Where an image showing content of that size stands in the scroll box (see the placement).
    TPreviewPlacement PlaceInScrollBox(TPoint AContent) const;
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
    /// The part of the preview image the scroll box shows, as the last display laid it out.
    TPoint FPreviewViewport;
    std::unique_ptr<TPreviewPageMouse> FMouse;
};

/// The preview window as the print preview component runs it (its default preview window): the
/// window with its page layout as the page source of the component's print job.
VANTREL_EXPORT std::unique_ptr<TPrintPreviewWindow> MakePreviewWindow(QWidget* AOwner);

} // namespace vantrel
