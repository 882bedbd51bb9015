/*
 * Drives a print preview window for a chart: it lays out the pages, renders them into bitmaps and
 * shows them singly, all together or as a strip of thumbnails. A refresh stops pending work,
 * measures the panels, lets FLayout build the page array and then displays it. The all-pages view
 * and the thumbnails are filled by two chains of zero-delay timer steps, one page a step, on the
 * window's own thread; two counters tell a late step whether it still counts. Printing borrows the
 * same layout, so the screen layout must be restored afterwards. A wrapper offers the window
 * through TPrintPreviewWindow.
 */
#include "print/dlgganttprintpreview_poc2.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/controlevents.h"
#include "platform/cursors.h"
#include "platform/exceptions.h"
#include "platform/picture.h"
#include "platform/printer.h"
#include "platform/rounding.h"
#include "print/dlgganttimagelist.h"
#include "print/dlgganttprintpreview_poc2_profiles.h"
#include "print/dlgganttprintpreview_poc2_zoom.h"
#include "print/ganttprintjob.h"
#include "print/ganttprintpreview.h"
#include "print/ganttprintpreviewutils.h"
#include "print/vantrelprintsource.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace vantrel {

namespace {

// Limit on width times height of a zoomed page, for instance 10000 by 10000; CheckMaxZoom lowers
// the zoom to stay within it.
constexpr std::int64_t MaxPreviewPixels = 100000000;
// Starting width only: the splitter lets the user change it, down to the minimum BuildCentre sets.
constexpr int ThumbnailPanelWidth = 140;

/// Shows the preview image's bitmap.
class TPreviewImage : public QWidget {
public:
    // The bitmap is borrowed from the window, which resizes it in place, so the pointer held here
    // stays good as long as that object is not replaced.
    TPreviewImage(QWidget* AParent, const TBitmap* ABitmap, TfrmGanttPrintPreview_2* AWindow)
        : QWidget(AParent), FBitmap(ABitmap), FWindow(AWindow)
    {
        // Without tracking, Qt sends move events only while a button is down, and the cursor could
        // not follow the page under the mouse.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        // Marks that changed while out of view are brought up to date as they come into view.
        if (!AllPagesShown())
            Guarded([&] { FWindow->Mouse().RepairStale(AEvent->region()); });
        // Opened after the repair above, so that the copy below already takes the repaired pixels
        // from the bitmap.
        QPainter painter(this);
        // Rectangle by rectangle: the marks of the page repaint thin strips far apart.
        for (const QRect& r : AEvent->region())
            DrawPart(painter, r);
    }
    // In the all-pages view the mouse picks a page; on a single page it belongs to the margin
    // and picture handling.
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        if (AllPagesShown())
            Guarded([&] { FWindow->MouseClickMultiplePages(AEvent->pos().x(), AEvent->pos().y()); });
    }
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        if (AllPagesShown())
            Guarded([&] { FWindow->PreviewSetCursorMultiplayPages(AEvent->pos().x(), AEvent->pos().y()); });
    }

private:
    // With no options set this is false, matching ShowPreview, which falls back to the single page
    // in that case.
    bool AllPagesShown() const
    {
        return FWindow->PrintPreviewOptions() && FWindow->PrintPreviewOptions()->PreviewZoomMode() == pzmMultiplePages;
    }
    // Source and target are the same rectangle because the widget has the size of the bitmap and
    // is drawn unscaled.
    void DrawPart(QPainter& APainter, const QRect& APart)
    {
        const QImage& image = FBitmap->Image();
        // Qt hands a copy of more than about a hundred lines to its thread pool. For the narrow
        // strips of a mark's outline the wake-ups cost far more than the pixels, so those go in
        // bands the painting thread copies alone.
        if (APart.width() >= ThreadedCopyMinWidth) {
            APainter.drawImage(APart, image, APart);
            return;
        }
        // QRect's bottom is inclusive, hence the + 1. A strip 150 lines high from top 0 has bottom
        // 149 and goes in bands of 64, 64 and 22 lines.
        for (int top = APart.top(); top <= APart.bottom(); top += NarrowCopyBandHeight) {
            const QRect band(APart.left(), top, APart.width(), std::min(NarrowCopyBandHeight, APart.bottom() + 1 - top));
            APainter.drawImage(band, image, band);
        }
    }

    static constexpr int ThreadedCopyMinWidth = 128;
    static constexpr int NarrowCopyBandHeight = 64;

    const TBitmap* FBitmap;
    TfrmGanttPrintPreview_2* FWindow;
};

/// Paints the thumbnails it shows, only the part the scroll box exposes.
class TThumbnailStrip : public QWidget {
public:
    TThumbnailStrip(QWidget* AParent, TfrmGanttPrintPreview_2* AWindow) : QWidget(AParent), FWindow(AWindow) {}

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        QPainter painter(this);
        TCanvas canvas(&painter);
        // The bounding rectangle of the exposed region. The conversion below adds width and height
        // instead of using right() and bottom(), which in QRect lie one pixel short of the
        // exclusive edge that TRect takes.
        const QRect r = AEvent->rect();
        FWindow->PaintThumbnailStrip(canvas, TRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()));
    }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        Guarded([&] { FWindow->MouseDownThumbnails(AEvent->pos().x(), AEvent->pos().y()); });
    }

private:
    TfrmGanttPrintPreview_2* FWindow;
};

// The window's page layout as a print job reads it: laid out for the printer, rendered page by
// page, then laid out for the screen again.
class TPreviewPageSource : public TPrintPageSource {
public:
    // Holds the window by reference and asks it for layout and renderer on each call, because
    // Initialize replaces the renderer.
    explicit TPreviewPageSource(TfrmGanttPrintPreview_2& AWindow) : FWindow(AWindow) {}

    void StopRunningThreads() override { FWindow.StopRunningThreads(); }
    int CurPageID() override { return FWindow.Layout().CurPageID; }
    // Lays the pages out for the printer in the very structures the screen preview uses,
    // overwriting PrepValues_Preview and FPrepareResult. The renderer is switched to the printer
    // even when the layout fails, so RestoreScreenLayout is needed after either outcome.
    bool PrepareForPrinter() override
    {
        // Queued steps would otherwise render screen pages from the printer layout.
        FWindow.StopRunningThreads();
        TGanttPageLayout& layout = FWindow.Layout();
        TPrepareValues& values = layout.PrepValues_Preview;
        // Both flags may still be set from the last screen layout; a printed page is neither a
        // thumbnail nor part of the all-pages view.
        values.IsThumbnail = false;
        values.IsMultiplePages = false;
        layout.FPrepareResult = layout.PreparePreview(Printer().DeviceCaps(), true, values, false, false);
        FWindow.Renderer().SetTargetIsPrinter(true);
        return layout.FPrepareResult == rsOK;
    }
    int PageCount() override { return FWindow.Layout().PageCount; }
    // Page ids count from 0, and at() throws for one outside the layout. PrepareForPrinter must
    // have succeeded first, since the values used here are the ones it filled.
    void RenderPage(int APageID, TCanvas& ACanvas) override
    {
        TGanttPageLayout& layout = FWindow.Layout();
        const TPageInfo& page = layout.PreviewPages.at(static_cast<size_t>(APageID));
        // The page number in automatic text counts from 1, so id 0 prints as page 1.
        FWindow.Renderer().AutoTextCurPage = APageID + 1;
        FWindow.Renderer().GetPagePreview(ACanvas, page.Page.X, page.Page.Y, 1.0, false, layout.PrepValues_Preview);
    }
    // The target is switched back before Refresh, because Refresh may render the current page at
    // once.
    void RestoreScreenLayout() override
    {
        FWindow.Renderer().SetTargetIsPrinter(false);
        FWindow.Refresh();
    }

private:
    TfrmGanttPrintPreview_2& FWindow;
};

// Widened before multiplying: 50000 by 50000 gives 2500000000, more than a 32-bit int holds.
std::int64_t Area(TPoint P) { return static_cast<std::int64_t>(P.X) * P.Y; }

// Moves each edge outward by d, so width and height grow by 2 * d.
TRect Inflated(const TRect& R, int d) { return TRect(R.Left - d, R.Top - d, R.Right + d, R.Bottom + d); }

/// The frame one pixel outside the place, in a colour.
void FrameOutside(TCanvas& ACanvas, const TRect& APlace, TColor AColor)
{
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(AColor);
    ACanvas.FrameRect(Inflated(APlace, 1));
}

} // namespace

// The order matters: the bitmaps exist before BuildForm because the image widget takes a pointer
// to FPreviewBitmap, and the mouse handler is made once the form is built. The renderer made here
// has no chart yet; Initialize replaces it.
TfrmGanttPrintPreview_2::TfrmGanttPrintPreview_2(QWidget* AParent)
    : QDialog(AParent)
    , FRenderer(std::make_unique<TGanttPageRenderer>(&FLayout, nullptr))
    , FPreviewBitmap(std::make_unique<TBitmap>(1, 1))
{
    thumbnailDummy = std::make_unique<TBitmap>(50, 50);
    FBackBitmap = std::make_unique<TBitmap>(1, 1);
    FPageSource = std::make_unique<TPreviewPageSource>(*this);
    BuildForm();
    FMouse = MakePreviewPageMouse(*this);
    FormCreate();
}

TfrmGanttPrintPreview_2::~TfrmGanttPrintPreview_2()
{
    // Comes first so that no page is still marked as being rendered when the page array is
    // released.
    StopRunningThreads();
    FormDestroy();
    FLayout.ReleasePagesArr();
}

// Builds the preview side and the thumbnail side and returns the splitter that holds both. The
// widgets are kept in members, since the layout code measures and resizes them directly.
QWidget* TfrmGanttPrintPreview_2::BuildCentre()
{
    // The preview image and its status strip, framed in maroon.
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("pnCenter"));
    centre->setAutoFillBackground(true);
    QPalette framePalette = centre->palette();
    framePalette.setColor(QPalette::Window, QColor(0x80, 0, 0));
    centre->setPalette(framePalette);
    auto* centreLayout = new QVBoxLayout(centre);
    // The one-pixel margin lets the coloured background show around the children, which makes the
    // frame.
    centreLayout->setContentsMargins(1, 1, 1, 1);
    centreLayout->setSpacing(0);
    pnPreview = new QWidget(centre);
    pnPreview->setObjectName(QStringLiteral("pnPreview"));
    auto* previewLayout = new QHBoxLayout(pnPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(pnPreview);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The image keeps the size ShowPreview gives it, and the scroll bars follow from that size; a
    // resizable widget would be stretched to the viewport instead.
    ScrollBox1->setWidgetResizable(false);
    Preview = new TPreviewImage(ScrollBox1, FPreviewBitmap.get(), this);
    Preview->setObjectName(QStringLiteral("Preview"));
    ScrollBox1->setWidget(Preview);
    previewLayout->addWidget(ScrollBox1);
    centreLayout->addWidget(pnPreview, 1);
    centreLayout->addWidget(BuildStatusStrip(centre));

    pnThumbnails = new QWidget(this);
    pnThumbnails->setObjectName(QStringLiteral("pnThumbnails"));
    pnThumbnails->setMinimumWidth(60);
    auto* thumbLayout = new QHBoxLayout(pnThumbnails);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    ThumbnailsScrollBox = new QScrollArea(pnThumbnails);
    ThumbnailsScrollBox->setObjectName(QStringLiteral("ThumbnailsScrollBox"));
    // RefreshThumbnails sets the strip's size from the page layout, so the scroll area must not
    // resize it.
    ThumbnailsScrollBox->setWidgetResizable(false);
    ThumbnailsScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThumbnailsImg = new TThumbnailStrip(ThumbnailsScrollBox, this);
    ThumbnailsImg->setObjectName(QStringLiteral("ThumbnailsImg"));
    ThumbnailsScrollBox->setWidget(ThumbnailsImg);
    thumbLayout->addWidget(ThumbnailsScrollBox);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setHandleWidth(4);
    Splitter1->addWidget(centre);
    Splitter1->addWidget(pnThumbnails);
    // Extra width goes to the preview when the window grows, while the thumbnail panel keeps its
    // own.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({800, ThumbnailPanelWidth});
    return Splitter1;
}

// Ties the window to a chart and its options; it lays nothing out, so a Refresh has to follow
// before there are pages. A null AVantrel leaves the layout without a source.
void TfrmGanttPrintPreview_2::Initialize(TPrintPreviewOptions* AOptions, TVantrel* AVantrel, bool APrintTable,
                                         bool APrintGraph, std::optional<TGPPixelFormat> APixelFormat)
{
    StopRunningThreads();
    FOptions = AOptions;
    FVantrel = AVantrel;
    FSource = AVantrel ? std::make_unique<TVantrelPrintSource>(AVantrel) : nullptr;
    // Has to follow directly: replacing FSource destroyed the previous source, and the layout must
    // not go on using its pointer.
    FLayout.SetSource(FSource.get());
    FLayout.SetPrintPreviewOptions(AOptions);
    FLayout.SetPrintTable(APrintTable);
    FLayout.SetPrintGraph(APrintGraph);
    FLayout.SetPixelFormat(APixelFormat);
    // A new object, so a reference to the former renderer is dead from here on.
    FRenderer = std::make_unique<TGanttPageRenderer>(&FLayout, AVantrel);
    FPreparer.SetVantrel(AVantrel);
    LinkCommands();
}

void TfrmGanttPrintPreview_2::Finalize()
{
    StopRunningThreads();
    ReleaseContent();
}

// Empties the page array but leaves the options, source and renderer in place, so a later Refresh
// can build the pages again.
void TfrmGanttPrintPreview_2::ReleaseContent()
{
    StopRunningThreads();
    FLayout.ReleasePagesArr();
    FRecentPages.clear();
    // Raises the stamp and brings the render counts and the byte peak in line with the released
    // pages.
    NoteLayout();
}

// The full cycle: stop, preview layout, then thumbnail layout. Both layouts write into the same
// page array, so the thumbnails come second and keep the page division the preview has just
// settled. The first flag is passed to both and keeps the existing pages; the second concerns the
// preview layout only.
void TfrmGanttPrintPreview_2::Refresh(bool AKeepPreviewPagesAr, bool AKeepPageConstant)
{
    StopRunningThreads();
    // The hot mark belongs to the page as it was drawn before, so it is dropped before the page
    // moves or changes size.
    if (FMouse)
        FMouse->ClearHotTracking();
    RefreshPreview(AKeepPreviewPagesAr, AKeepPageConstant);
    if (ShowThumbnails)
        RefreshThumbnails(AKeepPreviewPagesAr);
}

// Hands the widgets' present sizes to the layout. It must run before PreparePreview, otherwise the
// pages would be fitted to the panels as they were earlier.
void TfrmGanttPrintPreview_2::UpdatePanels()
{
    TPreviewPanels& p = FLayout.Panels();
    p.MainPanelWidth = pnPreview->width();
    p.PreviewPanelSize = ScrollBoxRoom();
    p.PreviewImageSize = TPoint(Preview->width(), Preview->height());
    p.ThumbnailPanelWidth = pnThumbnails->width();
}

TPoint TfrmGanttPrintPreview_2::ScrollBoxRoom() const
{
    // The scroll box's own size is already the new one while it is being resized; its viewport
    // follows only afterwards, and shrinks by the scroll bars the last image needed.
    const QSize room = ScrollBox1->maximumViewportSize();
    return TPoint(room.width(), room.height());
}

// Gives the room as it is without scroll bars and the thickness of both bars separately, so that
// PlacePreviewContent can take off just the bars the content calls for.
TPreviewPlacement TfrmGanttPrintPreview_2::PlaceInScrollBox(TPoint AContent) const
{
    const TPoint bars(ScrollBox1->verticalScrollBar()->sizeHint().width(),
                      ScrollBox1->horizontalScrollBar()->sizeHint().height());
    return PlacePreviewContent(ScrollBoxRoom(), bars, AContent);
}

// Marks the page array as new. A queued step carries the former stamp, so RunStep will not render
// it; the recent page ids are dropped because they referred to the earlier pages, and the byte
// peak starts again from what is held now.
void TfrmGanttPrintPreview_2::NoteLayout()
{
    ++FLayoutStamp;
    const size_t n = FLayout.PreviewPages.size();
    for (auto& renders : FRenders)
        renders.assign(n, 0);
    FRecentPages.clear();
    FPeakBitmapBytes = PreviewBitmapBytes();
}

// ---------------------------------------------------------------------------------------------
// Layouts

void TfrmGanttPrintPreview_2::RefreshPreview(bool AKeepPreviewPagesAr, bool AKeepPageConstant)
{
    StopRunningThreads();
    // StopRunningThreads has just blocked the chains; without this line neither of them would
    // queue a step for the new layout.
    THREADBLOCK = false;
    UpdatePanels();
    TPrepareValues& v = PreviewValues();
    v.IsThumbnail = false;
    v.IsMultiplePages = FOptions && FOptions->PreviewZoomMode() == pzmMultiplePages;
    // The result is stored because ShowPreview and ShowPageID decide by it, the former showing a
    // message when there are too many pages.
    FLayout.FPrepareResult = FLayout.PreparePreview(ScreenDeviceCaps(), false, v, AKeepPreviewPagesAr, AKeepPageConstant);
    // Only a rebuilt page array gets a new stamp and fresh render counts. When the pages are kept,
    // just the list of recent bitmaps is emptied.
    if (FLayout.FPrepareResult == rsOK && !AKeepPreviewPagesAr)
        NoteLayout();
    else if (FLayout.FPrepareResult == rsOK)
        FRecentPages.clear();
    // A hidden window (the print dialog's road) only needs the layout.
    if (isVisible())
        ShowPreview(true);
}

// Lays out and shows the strip, keeping the page division of the preview. If the layout fails, the
// strip stays as it is.
void TfrmGanttPrintPreview_2::RefreshThumbnails(bool AKeepPreviewPagesAr)
{
    if (!ShowThumbnails)
        return;
    THREADBLOCK = false;
    UpdatePanels();
    if (FLayout.PreparePreview(ScreenDeviceCaps(), false, ThumbValues(), AKeepPreviewPagesAr, true) != rsOK)
        return;
    if (!AKeepPreviewPagesAr)
        NoteLayout();
    {
        THourGlass hourglass;
        // Back to the top before resizing, since the old scroll position has no meaning for a
        // strip of another height.
        ThumbnailsScrollBox->horizontalScrollBar()->setValue(0);
        ThumbnailsScrollBox->verticalScrollBar()->setValue(0);
        ThumbnailsImg->move(0, 0);
        ThumbnailsImg->resize(std::max(pnThumbnails->width() - 18, 1), std::max(ThumbnailStripHeight(), 1));
    }
    ShowAllThumbnails(true);
}

// Relies on the last page having the lowest rectangle. The extra 20 pixels leave room for the page
// number and the highlight band, which ends 17 below the rectangle: a bottom of 480 gives a height
// of 500. Without pages the result is 0, which the caller raises to 1.
int TfrmGanttPrintPreview_2::ThumbnailStripHeight() const
{
    const TPagesArr& pages = FLayout.PreviewPages;
    return pages.empty() ? 0 : pages.back().thmbRect.Bottom + 20;
}

// ---------------------------------------------------------------------------------------------
// The preview

void TfrmGanttPrintPreview_2::ShowErrMessage(int Ax, int Ay, const QString& AError, bool ABold, bool AClear)
{
    if (AClear) {
        ScrollBox1->horizontalScrollBar()->setValue(0);
        ScrollBox1->verticalScrollBar()->setValue(0);
        // The panel's room for the image: the scroll box's view of it.
        const TPoint room = ScrollBoxRoom();
        const int w = std::max(room.X, 1);
        const int h = std::max(room.Y, 1);
        FPreviewBitmap->SetSize(w, h);
        FPreviewBitmap->SetPixelFormat(FLayout.GetAutoPixelFormat(w, h));
        TCanvas& c = FPreviewBitmap->Canvas();
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(clPreviewBackground);
        c.FillRect(TRect(0, 0, w, h));
        Preview->resize(w, h);
        FShownMessage.clear();
    }
    TCanvas& c = FPreviewBitmap->Canvas();
    c.Font().SetSize(10);
    c.Font().SetStyle(ABold ? TFontStyles{fsBold} : TFontStyles{});
    c.Font().SetColor(clBlack);
    c.Brush().SetStyle(bsClear);
    c.TextOut(Ax, Ay, AError);
    FPreviewBitmap->Canvas().ReleaseHandle();
    FShownMessage.append(AError);
    Preview->update();
}

// Rebuilds the preview image from the current layout: a message when there are too many pages,
// else the current page or the whole grid. A page whose bitmap is still ready is only copied, so
// calling this again costs no rendering.
void TfrmGanttPrintPreview_2::ShowPreview(bool RefreshUI)
{
    if (FLayout.FPrepareResult == rsToManyPages) {
        ShowErrMessage(10, 15, _grs_ppv_toomanypages1.Text(), true, true);
        ShowErrMessage(10, 35, _grs_ppv_toomanypages2p.Text() + QString::number(FLayout.PageCount) + _grs_ppv_toomanypages2s.Text(),
                       false, false);
        ShowErrMessage(10, 50, _grs_ppv_toomanypages3.Text(), false, false);
        // The controls show that there is nothing to page through.
        if (RefreshUI)
            UpdateUI();
        return;
    }
    // Also guards the clamp of the page id below, whose upper bound would be -1 without pages.
    if (!FLayout.Prepared || FLayout.PreviewPages.empty())
        return;
    FShownMessage.clear();
    QScrollBar* hs = ScrollBox1->horizontalScrollBar();
    QScrollBar* vs = ScrollBox1->verticalScrollBar();
    // Kept as maximum divided by value, so the relative position survives a change of size: 100 of
    // 400 gives 4, and if the new maximum is 800 the bar goes to 200. Zero stands for a bar at its
    // start and avoids dividing by zero.
    const double fractionX = hs->value() < 1 ? 0 : static_cast<double>(hs->maximum()) / hs->value();
    const double fractionY = vs->value() < 1 ? 0 : static_cast<double>(vs->maximum()) / vs->value();
    // One step is a hundredth of the range, held between 8 and 100 pixels: a range of 3000 gives
    // 30, one of 400 gives 8.
    hs->setSingleStep(std::clamp(hs->maximum() / 100, 8, 100));
    vs->setSingleStep(std::clamp(vs->maximum() / 100, 8, 100));
    // Holds back painting while bitmap, widget and scroll bars change one after another, so no
    // half-finished state is seen; it must be switched on again before leaving.
    ScrollBox1->setUpdatesEnabled(false);

    TPrepareValues& v = PreviewValues();
    const int w = v.ResPageSize.X;
    const int h = v.ResPageSize.Y;
    const TPreviewZoomMode mode = FOptions ? FOptions->PreviewZoomMode() : pzmOnePage;
    if (mode != pzmMultiplePages) {
        // A new layout may have fewer pages than the last, so the current id is pulled back to the
        // last page where needed.
        FLayout.CurPageID = std::clamp(FLayout.CurPageID, 0, static_cast<int>(FLayout.PreviewPages.size()) - 1);
        const int id = FLayout.CurPageID;
        TPageInfo& page = FLayout.PreviewPages[static_cast<size_t>(id)];
        if (page.prvBitmapState == pbsEmpty && page.prvBitmap) {
            try {
                const int bw = std::max(w, 20);
                const int bh = std::max(h, 20);
                page.prvBitmap->SetSize(bw, bh);
                page.prvBitmap->SetPixelFormat(FLayout.GetAutoPixelFormat(bw, bh));
                page.prvBitmap->Canvas().SetStretchBltMode(sbmHalftone);
                FRenderer->GetPagePreview(page.prvBitmap->Canvas(), page.Page.X, page.Page.Y, v.zoomPreview, false, v);
                page.prvBitmap->Canvas().ReleaseHandle();
                // Counted under the same kind as the all-pages renders; the counts do not tell the
                // two apart.
                CountRender(id, tmWholePageZoom);
            } catch (const EVantrelError&) {
                // Beyond the picture limit the page stays blank.
            }
            // Set after a failed render as well, otherwise the page would be tried again each time
            // it is shown.
            page.prvBitmapState = bpsReady;
            NotePageBitmap(id);
        }
        hs->setValue(0);
        vs->setValue(0);
        // The page is centred in the part of the image the scroll box will show, the scroll
        // bars that this image needs taken off.
        const TPreviewPlacement at = PlaceInScrollBox(TPoint(w, h));
        FPreviewViewport = at.Viewport;
        TCanvas& c = ClearPreviewBitmap(at.Image.X, at.Image.Y);
        // Uses the bitmap's real size, which is 1 by 1 when the requested one was beyond the
        // limit.
        Preview->resize(FPreviewBitmap->Width(), FPreviewBitmap->Height());
        const TRect place = at.Content;
        ADrawRectPage = place;
        // The drawing order decides what stays visible: frame, page, margins, then the hot mark on
        // top. InitMargins comes before ShowMargins because it receives the place the page was
        // just given.
        FrameOutside(c, place, clBlack);
        c.Draw(place.Left, place.Top, *page.prvBitmap);
        InitMargins(place);
        ShowMargins(c);
        ShowHotTracked(c, FMouse->HotTrackID);
        c.ReleaseHandle();
    } else {
        // Each page takes its size plus a gap of 10, and one more gap closes the grid. With 3 by 2
        // pages of 100 by 140, the image is 340 by 310.
        const TPreviewPlacement at = PlaceInScrollBox(TPoint(FLayout.Pages.X * (w + 10) + 10, FLayout.Pages.Y * (h + 10) + 10));
        FPreviewViewport = at.Viewport;
        TCanvas& c = ClearPreviewBitmap(at.Image.X, at.Image.Y);
        c.ReleaseHandle();
        Preview->resize(FPreviewBitmap->Width(), FPreviewBitmap->Height());
        // The bitmap was just wiped, so every page has to be drawn again. Only the shown flag is
        // reset, so pages that are already rendered are copied without new rendering.
        for (TPageInfo& page : FLayout.PreviewPages)
            page.whpBitmapShown = false;
        ShowPreview_MultiplePages_Threading();
    }

    // Restored only now, because the range of the bars follows the image's new size.
    if (fractionX != 0)
        hs->setValue(static_cast<int>(Round(hs->maximum() / fractionX)));
    if (fractionY != 0)
        vs->setValue(static_cast<int>(Round(vs->maximum() / fractionY)));
    ScrollBox1->setUpdatesEnabled(true);
    Preview->update();
    if (RefreshUI)
        UpdateUI();
}

// Leaves the canvas open for the caller, who draws on it and then releases its handle. The bitmap
// may come out smaller than asked, so its own width and height count afterwards.
TCanvas& TfrmGanttPrintPreview_2::ClearPreviewBitmap(int AWidth, int AHeight)
{
    // Beyond the picture limit the image stays empty rather than the step failing.
    try {
        FPreviewBitmap->SetSize(std::max(AWidth, 1), std::max(AHeight, 1));
    } catch (const EVantrelError&) {
        FPreviewBitmap->SetSize(1, 1);
    }
    FPreviewBitmap->SetPixelFormat(FLayout.GetAutoPixelFormat(AWidth, AHeight));
    TCanvas& c = FPreviewBitmap->Canvas();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(clPreviewBackground);
    c.FillRect(TRect(0, 0, FPreviewBitmap->Width(), FPreviewBitmap->Height()));
    return c;
}

// Accepts an id outside the pages and ignores it, so stepping past either end does nothing.
// CurPageID and CurPage must change together, as one is the index and the other the place in the
// grid. The thumbnails are shown again to move the highlight.
void TfrmGanttPrintPreview_2::ShowPageID(int APageID)
{
    // Nothing to page through while the last layout failed.
    if (FLayout.FPrepareResult != rsOK)
        return;
    if (APageID < 0 || APageID >= static_cast<int>(FLayout.PreviewPages.size()))
        return;
    FLayout.CurPageID = APageID;
    FLayout.CurPage = FLayout.PreviewPages[static_cast<size_t>(APageID)].Page;
    ShowPreview(true);
    ShowAllThumbnails(false);
}

// Keeps FRecentPages with the newest render in front and without duplicates. If the limit were 3,
// rendering page 6 after 5, 4 and 3 would leave 6, 5, 4 and shrink the bitmap of page 3.
void TfrmGanttPrintPreview_2::NotePageBitmap(int APageID)
{
    // The current page and a few recent ones keep their bitmaps; an older one is rendered again
    // when it is shown again.
    FRecentPages.erase(std::remove(FRecentPages.begin(), FRecentPages.end(), APageID), FRecentPages.end());
    FRecentPages.push_front(APageID);
    while (static_cast<int>(FRecentPages.size()) > KeptPageBitmaps) {
        const int old = FRecentPages.back();
        FRecentPages.pop_back();
        if (old >= 0 && old < static_cast<int>(FLayout.PreviewPages.size())) {
            TPageInfo& page = FLayout.PreviewPages[static_cast<size_t>(old)];
            // The bitmap object stays and only its pixels go. The empty state is what makes
            // ShowPreview size and render it again.
            if (page.prvBitmap)
                page.prvBitmap->SetSize(1, 1);
            page.prvBitmapState = pbsEmpty;
        }
    }
    FPeakBitmapBytes = std::max(FPeakBitmapBytes, PreviewBitmapBytes());
}

// Counts four bytes a pixel, whatever the actual pixel format, and only the single-page bitmaps:
// one of 1000 by 1400 adds 5600000. Thumbnails and all-pages bitmaps are left out.
std::int64_t TfrmGanttPrintPreview_2::PreviewBitmapBytes() const
{
    std::int64_t bytes = 0;
    for (const TPageInfo& page : FLayout.PreviewPages)
        if (page.prvBitmap)
            bytes += 4 * static_cast<std::int64_t>(page.prvBitmap->Width()) * page.prvBitmap->Height();
    return bytes;
}

// Counts attempts by page and kind. An id beyond the present list extends it with zeros, and a
// negative one is ignored.
void TfrmGanttPrintPreview_2::CountRender(int APageID, TWorkerThreadMode AKind)
{
    std::vector<int>& renders = FRenders[AKind];
    if (APageID < 0)
        return;
    if (static_cast<size_t>(APageID) >= renders.size())
        renders.resize(static_cast<size_t>(APageID) + 1, 0);
    ++renders[static_cast<size_t>(APageID)];
}

// An unknown page gives 0, the same as one that was not rendered yet.
int TfrmGanttPrintPreview_2::RenderCount(int APageID, TWorkerThreadMode AKind) const
{
    const std::vector<int>& renders = FRenders[AKind];
    return APageID >= 0 && APageID < static_cast<int>(renders.size()) ? renders[static_cast<size_t>(APageID)] : 0;
}

// Copies one finished page into its cell of the grid. A page that is not ready is skipped; the
// chain calls again once it is.
void TfrmGanttPrintPreview_2::ShowPreview_MultiplePage(int APageID)
{
    if (APageID < 0 || APageID >= static_cast<int>(FLayout.PreviewPages.size()))
        return;
    TPageInfo& page = FLayout.PreviewPages[static_cast<size_t>(APageID)];
    if (page.whpBitmapState != bpsReady || !page.whpBitmap)
        return;
    THourGlass hourglass;
    const TPrepareValues& v = PreviewValues();
    const int w = v.ResPageSize.X;
    const int h = v.ResPageSize.Y;
    const int x = page.Page.X;
    const int y = page.Page.Y;
    // The grid's width without its closing gap. If the viewport is wider, half the rest shifts the
    // grid to the middle: three columns of 100 make 330, and a viewport of 500 gives an offset of
    // 85.
    const int total = FLayout.Pages.X * w + FLayout.Pages.X * 10;
    const int panel = FPreviewViewport.X;
    const int offset = panel > total ? (panel - total) / 2 : 0;
    // Columns and rows count from 1. For a page of 100 by 140 in column 2, row 1, with no offset,
    // this gives left 120, top 10, right 220, bottom 150.
    const TRect place((x - 1) * w + 10 * x + offset, (y - 1) * h + 10 * y, x * w + 10 * x + offset, y * h + 10 * y);
    TCanvas& c = FPreviewBitmap->Canvas();
    const bool current = APageID == FLayout.CurPageID;
    if (current) {
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(clCurrentPageHighlight);
        // Filled wider than the page and before it is drawn, so that only a three-pixel border of
        // the highlight remains around it.
        c.FillRect(Inflated(place, 3));
    }
    FrameOutside(c, place, current ? clCurrentPageHighlight : clBlack);
    c.Draw(place.Left, place.Top, *page.whpBitmap);
    c.ReleaseHandle();
    page.whpDrawRect = place;
    page.whpBitmapShown = true;
    Preview->update();
}

// ---------------------------------------------------------------------------------------------
// The chains

void TfrmGanttPrintPreview_2::QueueStep(int APageID, TWorkerThreadMode AMode)
{
    TPageInfo& page = FLayout.PreviewPages[static_cast<size_t>(APageID)];
    auto step = std::make_shared<TThumbnailWorkerThread>();
    step->FPageX = page.Page.X;
    step->FPageY = page.Page.Y;
    step->FPageID = APageID;
    step->FWorkerThreadMode = AMode;
    const TPoint size = AMode == tmThumbnail ? ThumbValues().ResPageSize : PreviewValues().ResPageSize;
    try {
        step->ThumbnailBitmap = std::make_unique<TBitmap>(std::max(size.X, 1), std::max(size.Y, 1));
    } catch (const EVantrelError&) {
        // Beyond the picture limit the page stays blank rather than stopping the chain.
        step->ThumbnailBitmap = std::make_unique<TBitmap>(1, 1);
    }
    // Both counters are noted now and compared when the step runs: the generation shows whether
    // the chains were stopped, the stamp whether the page array was rebuilt meanwhile.
    step->StopGeneration = FStopGeneration;
    step->LayoutStamp = FLayoutStamp;
    ++ThreadsRunning;
    FChainPending[AMode] = true;
    // Keeps the chain from picking this page again, and lets StopRunningThreads find it and set it
    // back to empty.
    if (AMode == tmThumbnail)
        page.thumbBitmapState = bpsThreadRunning;
    else
        page.whpBitmapState = bpsThreadRunning;
    // One page per turn of the event loop: the window handles what came meanwhile first.
    QTimer::singleShot(0, this, [this, step] { RunStep(step); });
}

// Renders a page at the zoom and with the values of its kind, into a step's bitmap or directly
// into the page's own. The render is counted even if it fails.
void TfrmGanttPrintPreview_2::RenderInto(TBitmap& ABitmap, int APageID, TWorkerThreadMode AMode)
{
    const TPageInfo& page = FLayout.PreviewPages[static_cast<size_t>(APageID)];
    try {
        ABitmap.Canvas().SetStretchBltMode(sbmHalftone);
        if (AMode == tmWholePageZoom)
            FRenderer->GetPagePreview(ABitmap.Canvas(), page.Page.X, page.Page.Y, PreviewValues().MultiplePagesZoomFactor,
                                      false, PreviewValues());
        else
            FRenderer->GetPagePreview(ABitmap.Canvas(), page.Page.X, page.Page.Y, ThumbValues().zoomPreview, true,
                                      ThumbValues());
        ABitmap.Canvas().ReleaseHandle();
    } catch (...) {
        // A page that fails to render stays as far as it got.
    }
    CountRender(APageID, AMode);
}

// The two checks end differently. A stopped step returns at once, because the stop has already
// reset the counters, and going on could clear the pending mark of a newer chain. A step of an
// older layout renders nothing but still finishes, so that the chain goes on with the present
// pages.
void TfrmGanttPrintPreview_2::RunStep(const std::shared_ptr<TThumbnailWorkerThread>& AStep)
{
    // A stop has already let go of this step.
    if (AStep->StopGeneration != FStopGeneration)
        return;
    const bool current = AStep->LayoutStamp == FLayoutStamp && AStep->FPageID >= 0
                         && AStep->FPageID < static_cast<int>(FLayout.PreviewPages.size());
    if (current)
        RenderInto(*AStep->ThumbnailBitmap, AStep->FPageID, AStep->FWorkerThreadMode);
    else
        AStep->FPageID = -1;  // its page went with the layout it was made for
    OnWorkerThreadTerminate(*AStep);
}

// Ends a step and keeps its chain going: the result is copied into the page and shown, then the
// next page is looked for. An id of -1 skips the copy only.
void TfrmGanttPrintPreview_2::OnWorkerThreadTerminate(TThumbnailWorkerThread& Sender)
{
    ThreadsRunning = std::max(ThreadsRunning - 1, 0);
    // Must be cleared before the chain is called below, which returns at once while a step is
    // pending.
    FChainPending[Sender.FWorkerThreadMode] = false;
    const int id = Sender.FPageID;
    if (id >= 0 && id < static_cast<int>(FLayout.PreviewPages.size())) {
        TPageInfo& page = FLayout.PreviewPages[static_cast<size_t>(id)];
        if (Sender.FWorkerThreadMode == tmThumbnail) {
            if (page.thumbBitmap) {
                page.thumbBitmap->Canvas().Draw(0, 0, *Sender.ThumbnailBitmap);
                page.thumbBitmap->Canvas().ReleaseHandle();
                page.thumbBitmapState = bpsReady;
                ShowThumbnail(id);
            }
        } else if (page.whpBitmap) {
            const TPoint size = PreviewValues().ResPageSize;
            try {
                // The all-pages bitmap gets its size only here, when there is something to put in
                // it.
                page.whpBitmap->SetSize(std::max(size.X, 1), std::max(size.Y, 1));
            } catch (const EVantrelError&) {
                page.whpBitmap->SetSize(1, 1);
            }
            page.whpBitmap->Canvas().Draw(0, 0, *Sender.ThumbnailBitmap);
            page.whpBitmap->Canvas().ReleaseHandle();
            page.whpBitmapState = bpsReady;
            ShowPreview_MultiplePage(id);
        }
    }
    if (Sender.FWorkerThreadMode == tmThumbnail)
        ShowThumbnailsThreaded();
    else
        ShowPreview_MultiplePages_Threading();
}

// Drops the work of both chains without waiting, as the steps run on this same thread. Nothing
// more is queued until RefreshPreview or RefreshThumbnails lifts THREADBLOCK. Calling it twice
// does no harm, which is why callers that nest can each call it.
void TfrmGanttPrintPreview_2::StopRunningThreads()
{
    THREADBLOCK = true;
    // Steps still queued belong to the stopped chains and do nothing when they come; their
    // pages go back to waiting, so that a later chain renders them.
    ++FStopGeneration;
    ThreadsRunning = 0;
    FChainPending[0] = FChainPending[1] = false;
    for (TPageInfo& page : FLayout.PreviewPages) {
        if (page.thumbBitmapState == bpsThreadRunning)
            page.thumbBitmapState = pbsEmpty;
        if (page.whpBitmapState == bpsThreadRunning)
            page.whpBitmapState = pbsEmpty;
    }
}

// Walks the pages in order, draws the ready ones and stops at the first empty one, which it
// queues. With pages ready, empty, ready, it draws the first and queues the second; the third is
// drawn on the walk after that step. The chain ends when no page is empty.
void TfrmGanttPrintPreview_2::ShowPreview_MultiplePages_Threading()
{
    if (THREADBLOCK || FChainPending[tmWholePageZoom])
        return;
    for (size_t id = 0; id < FLayout.PreviewPages.size(); ++id) {
        TPageInfo& page = FLayout.PreviewPages[id];
        if (page.whpBitmapState == pbsEmpty) {
            QueueStep(static_cast<int>(id), tmWholePageZoom);
            return;
        }
        if (page.whpBitmapState == bpsReady && !page.whpBitmapShown)
            ShowPreview_MultiplePage(static_cast<int>(id));
    }
}

// ---------------------------------------------------------------------------------------------
// Thumbnails

void TfrmGanttPrintPreview_2::ShowAllThumbnails(bool ARefresh)
{
    if (!ShowThumbnails)
        return;
    for (TPageInfo& page : FLayout.PreviewPages) {
        page.thumbnailShown = false;
        page.thumbnailEmptyDrawn = false;
    }
    ThumbnailsImg->update();
    ShowThumbnailsThreaded();
}

// First marks each unfinished page as waiting, so that placeholders appear at once, even while a
// step is pending. Then it shows finished pages up to the first empty one and queues that.
void TfrmGanttPrintPreview_2::ShowThumbnailsThreaded()
{
    if (!ShowThumbnails || THREADBLOCK)
        return;
    for (size_t id = 0; id < FLayout.PreviewPages.size(); ++id) {
        const TPageInfo& page = FLayout.PreviewPages[id];
        if (page.thumbBitmapState != bpsReady && !page.thumbnailEmptyDrawn)
            ShowWaitingThumbnail(static_cast<int>(id));
    }
    if (FChainPending[tmThumbnail])
        return;
    for (size_t id = 0; id < FLayout.PreviewPages.size(); ++id) {
        TPageInfo& page = FLayout.PreviewPages[id];
        if (page.thumbBitmapState == pbsEmpty && page.thumbBitmap) {
            QueueStep(static_cast<int>(id), tmThumbnail);
            return;
        }
        if (page.thumbBitmapState == bpsReady && !page.thumbnailShown)
            ShowThumbnail(static_cast<int>(id));
    }
}

// Repaints from 10 pixels above the rectangle to 20 below it, which takes in the highlight band
// and the number. A rectangle from 10 to 100 updates 0 to 120.
void TfrmGanttPrintPreview_2::UpdateThumbnailRect(int APageID)
{
    const TRect r = FLayout.PreviewPages[static_cast<size_t>(APageID)].thmbRect;
    ThumbnailsImg->update(QRect(0, r.Top - 10, ThumbnailsImg->width(), r.Height() + 30));
}

void TfrmGanttPrintPreview_2::ShowWaitingThumbnail(int PageID)
{
    if (PageID < 0 || PageID >= static_cast<int>(FLayout.PreviewPages.size()))
        return;
    FLayout.PreviewPages[static_cast<size_t>(PageID)].thumbnailEmptyDrawn = true;
    UpdateThumbnailRect(PageID);
}

// Can also render on the spot when the page has not had its turn; the chain then finds it ready
// and passes over it.
void TfrmGanttPrintPreview_2::ShowThumbnail(int PageID)
{
    if (PageID < 0 || PageID >= static_cast<int>(FLayout.PreviewPages.size()))
        return;
    TPageInfo& page = FLayout.PreviewPages[static_cast<size_t>(PageID)];
    if (page.thumbBitmapState == pbsEmpty && page.thumbBitmap) {
        RenderInto(*page.thumbBitmap, PageID, tmThumbnail);
        page.thumbBitmapState = bpsReady;
    }
    page.thumbnailShown = true;
    UpdateThumbnailRect(PageID);
}

// Paints from the states and bitmaps the chain has left and renders nothing itself. A page that is
// neither shown nor marked as waiting leaves just the background.
void TfrmGanttPrintPreview_2::PaintThumbnailStrip(TCanvas& ACanvas, const TRect& AArea)
{
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(clThumbnailStrip);
    ACanvas.FillRect(AArea);
    ACanvas.Font().SetName(QStringLiteral("Arial"));
    ACanvas.Font().SetColor(clThumbnailFrame);
    ACanvas.Font().SetHeight(-9);
    ACanvas.Font().SetStyle(TFontStyles{});
    const int stripWidth = ThumbnailsImg->width();
    const TPicture& placeholder = Image1();
    for (size_t id = 0; id < FLayout.PreviewPages.size(); ++id) {
        const TPageInfo& page = FLayout.PreviewPages[id];
        const TRect r = page.thmbRect;
        // Only what the scroll box shows is painted.
        if (r.Bottom + 17 < AArea.Top || r.Top - 10 >= AArea.Bottom)
            continue;
        if (page.thumbnailShown && page.thumbBitmapState == bpsReady && page.thumbBitmap) {
            if (static_cast<int>(id) == FLayout.CurPageID) {
                ACanvas.Brush().SetStyle(bsSolid);
                ACanvas.Brush().SetColor(clCurrentThumbnailBand);
                ACanvas.FillRect(TRect(0, r.Top - 10, stripWidth, r.Bottom + 17));
            }
            FrameOutside(ACanvas, r, clThumbnailFrame);
            ACanvas.Draw(r.Left, r.Top, *page.thumbBitmap);
            // Ids count from 0 and labels from 1, so the first page reads "- 1 -".
            const QString label = QStringLiteral("- ") + QString::number(id + 1) + QStringLiteral(" -");
            // A clear brush lets the band or the background show behind the text instead of a
            // filled box.
            ACanvas.Brush().SetStyle(bsClear);
            ACanvas.TextOut(r.Left + (r.Width() - ACanvas.TextWidth(label)) / 2, r.Bottom + 1, label);
        } else if (page.thumbnailEmptyDrawn) {
            FrameOutside(ACanvas, r, clWaitingThumbnailFrame);
            // A placeholder that would not fit inside the rectangle is left out, and the page
            // shows only its frame.
            if (!placeholder.Empty() && placeholder.Width() < r.Width() && placeholder.Height() < r.Height())
                ACanvas.Draw(r.Left + (r.Width() - placeholder.Width()) / 2, r.Top + (r.Height() - placeholder.Height()) / 2,
                             *placeholder.Graphic());
        }
    }
}

// ---------------------------------------------------------------------------------------------

void TfrmGanttPrintPreview_2::InitMargins(const TRect& APageSrcRect)
{
    FMouse->InitMargins(APageSrcRect);
}

void TfrmGanttPrintPreview_2::ShowMargins(TCanvas& ACanvas)
{
    FMouse->ShowMargins(ACanvas);
}

void TfrmGanttPrintPreview_2::ShowHotTracked(TCanvas& ACanvas, int AID)
{
    FMouse->ShowHotTracked(ACanvas, AID);
}

// Copies the visible part of the preview into FBackBitmap. Position 0, 0 there matches the scroll
// position in the preview bitmap, so coordinates differ by the two scroll values.
void TfrmGanttPrintPreview_2::StartRenderPAGE()
{
    const int w = std::max(ScrollBox1->viewport()->width(), 1);
    const int h = std::max(ScrollBox1->viewport()->height(), 1);
    FBackBitmap->SetSize(w, h);
    const int x = ScrollBox1->horizontalScrollBar()->value();
    const int y = ScrollBox1->verticalScrollBar()->value();
    FBackBitmap->Canvas().CopyRect(TRect(0, 0, w, h), FPreviewBitmap->Canvas(), TRect(x, y, x + w, y + h));
    FBackBitmap->Canvas().ReleaseHandle();
    FPreviewBitmap->Canvas().ReleaseHandle();
}

// Returns the requested zoom, at most 20, or a lower one if the paper would then exceed
// MaxPreviewPixels on the screen. With no paper size known, only the limit of 20 applies.
double TfrmGanttPrintPreview_2::CheckMaxZoom(double AZoom)
{
    // Without a printer the last paper known still bounds the bitmap.
    if (HasPrinters()) {
        const TPoint paper = GetPaperSizeMM(Printer().DeviceCaps());
        if (paper.X > 0 && paper.Y > 0)
            FLastPaperMM = paper;
    }
    double z = std::min(AZoom, 20.0);
    if (FLastPaperMM.X <= 0 || FLastPaperMM.Y <= 0)
        return z;
    const TPoint paperPx = MMToPixels(ScreenDeviceCaps(), FLastPaperMM);
    const auto area = [&](double x) { return Area(MultPoint(paperPx, x)); };
    if (area(z) <= MaxPreviewPixels)
        return z;
    // Searches upward from 1 in steps of 5 percent, then back down until the area fits. Paper of
    // 794 by 1123 pixels passes the limit at about 10.92, leaves the first loop at 11.47 and ends
    // at about 10.35. If zoom 1 is already too large, only the way down runs.
    z = 1.0;
    std::int64_t q = area(z);
    while (q < MaxPreviewPixels) {
        q = area(z);
        z *= 1.05;
    }
    while (area(z) > MaxPreviewPixels)
        z *= 0.95;
    return z;
}

} // namespace vantrel

namespace vantrel {

namespace {

// The preview window behind the component's seams: the component prepares and restores the
// chart through it, and the print job lays out and renders the pages of its layout.
class TPreviewWindowSeams : public TPrintPreviewWindow {
public:
    explicit TPreviewWindowSeams(QWidget* AOwner) : FWindow(std::make_unique<TfrmGanttPrintPreview_2>(AOwner)) {}
    // Stops the steps and releases the pages while the window is still whole; the member is
    // destroyed after this body.
    ~TPreviewWindowSeams() override { FWindow->Finalize(); }

    // The dialog remains owned by this object, so the reference must not outlive it. Each call
    // asks for the maximized state again and keeps the other state flags.
    QDialog& Form() override
    {
        FWindow->setWindowState(FWindow->windowState() | Qt::WindowMaximized);
        return *FWindow;
    }
    // To be called before PrepareVantrel, whose Refresh works on the options and chart set here.
    // Without a component the window gets no chart.
    void SetUp(TPrintPreviewOptions* APrintPreviewOptions, TGanttPrintPreview* APrintPreview,
               const QString& ACurProfile) override
    {
        FWindow->SetPrintPreview(APrintPreview, ACurProfile);
        if (APrintPreview) {
            FWindow->Initialize(APrintPreviewOptions, APrintPreview->Vantrel(), APrintPreview->PrintTable(),
                                APrintPreview->PrintGraph(), APrintPreview->PixelFormat());
        } else {
            FWindow->Initialize(APrintPreviewOptions, nullptr);
        }
    }
    // The chart is prepared before the refresh, so that the pages are laid out from its prepared
    // state.
    void PrepareVantrel() override
    {
        FWindow->Preparer().PrepareVantrel();
        FWindow->Refresh();
    }
    void UnprepareVantrel() override
    {
        // Comes before the chart is restored, so that no queued step renders a page from a chart
        // that is no longer prepared.
        FWindow->StopRunningThreads();
        FWindow->Preparer().UnprepareVantrel();
    }
    TPrintPageSource& PageSource() override { return FWindow->PageSource(); }
    void StopRunningThreads() override { FWindow->StopRunningThreads(); }
    void ReleaseContent() override { FWindow->ReleaseContent(); }

private:
    std::unique_ptr<TfrmGanttPrintPreview_2> FWindow;
};

} // namespace

// The caller owns the result, and destroying it also finalizes and destroys the window inside.
std::unique_ptr<TPrintPreviewWindow> MakePreviewWindow(QWidget* AOwner)
{
    return std::make_unique<TPreviewWindowSeams>(AOwner);
}

} // namespace vantrel
