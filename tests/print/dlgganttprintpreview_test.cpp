// The preview window's page display: the current page, the all-pages view, the too-many-pages
// note, the thumbnail strip filled one page per event-loop turn, the zoom cap, and page bitmaps
// kept within bounds. The window is shown offscreen and driven without its modal loop.

#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/printerbackends.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// Drives a print preview window over a control with 300 rows, using a recording printer backend.
// SetUp gives the window pointers to the options and the control, prepares the control and shows
// the window. A test then changes options or chart and calls Refresh, which lays out the pages at
// once and leaves thumbnails to steps queued on the event loop. RunChains turns that loop until
// ThreadsRunning is zero, and the tests then read page states, render counts and pixels. The
// window is the last member, so it is destroyed before the options and the control it points to.
struct PreviewWindow : ::testing::Test {
    TPrinterBackendScope printers{std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Recorder"))};
    TVantrel control;
    TPrintPreviewOptions options;
    std::unique_ptr<TfrmGanttPrintPreview_2> window = std::make_unique<TfrmGanttPrintPreview_2>();

    void SetUp() override
    {
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        // Each bar lasts two days and starts on one of 30 successive days, so the chart grows tall
        // with its rows while its time span stays near a month.
        for (int i = 0; i < 300; ++i) {
            TGanttRow* row = dc->AddRow();
            dc->AddTaskBar(EncodeDate(2026, 3, 2) + i % 30, EncodeDate(2026, 3, 4) + i % 30, row);
        }
        control.EndUpdate();
        options.SetZoom(2);
        // The window works on these same objects, so a later change to the options or the control
        // takes effect with the next Refresh, without a second Initialize.
        window->Initialize(&options, &control, true, true, tgp24bit);
        window->Preparer().PrepareVantrel();
        window->resize(900, 700);
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->Finalize();
        window->Preparer().UnprepareVantrel();
    }

    /// Runs the event loop until both chains have ended (at most ATurns turns).
    void RunChains(int ATurns = 2000)
    {
        // The turn limit keeps an endless chain from hanging the run. Reaching it is no failure
        // here, so a test that needs the chains to have ended must check that itself.
        for (int i = 0; i < ATurns && window->ThreadsRunning > 0; ++i)
            QCoreApplication::processEvents();
    }

    QImage Strip()
    {
        // The image has the strip's full height, not just the part the panel shows, so a y taken
        // from thmbRect is also a y in this image.
        QImage image = NewImage(window->ThumbnailsImg->width(), window->ThumbnailStripHeight(), clWhite);
        TCanvas canvas(&image);
        window->PaintThumbnailStrip(canvas, TRect(0, 0, image.width(), image.height()));
        return image;
    }
};

TEST_F(PreviewWindow, ShowsTheCurrentPageAndFillsTheThumbnails)
{
    options.SetPreviewZoom(0.5);
    window->Refresh();
    ASSERT_EQ(window->Layout().FPrepareResult, rsOK);
    const int pages = window->Layout().PageCount;
    ASSERT_GE(pages, 3);
    EXPECT_GT(window->ThreadsRunning, 0) << "the thumbnails come one per event-loop turn";
    RunChains();
    EXPECT_EQ(window->ThreadsRunning, 0);
    for (int id = 0; id < pages; ++id) {
        EXPECT_EQ(window->Layout().PreviewPages[static_cast<size_t>(id)].thumbBitmapState, bpsReady);
        EXPECT_EQ(window->RenderCount(id, tmThumbnail), 1) << "page " << id;
    }

    // The page stands framed in the preview image.
    const QImage preview = window->PreviewBitmap().Image();
    SaveImageOnFailure keepPreview(preview, QStringLiteral("preview"));
    const TRect place = window->ADrawRectPage;
    // The frame lies one pixel outside ADrawRectPage, so the rectangle itself holds only the page.
    EXPECT_TRUE(PixelIs(preview, place.Left - 1, place.Top + 10, clBlack));
    EXPECT_TRUE(PixelIs(preview, 2, 2, clPreviewBackground));

    // Thumbnails: one column centred in the panel, 20 pixels apart, framed, the current one on
    // its band.
    const TPrepareValues& t = window->Layout().PrepValues_Thumb;
    const int w = t.ResPageSize.X;
    const int h = t.ResPageSize.Y;
    const int xc = (window->pnThumbnails->width() - 18) / 2;
    const TRect second = window->Layout().PreviewPages[1].thmbRect;
    // The first thumbnail starts 10 pixels down, so the second starts at 10 + h + 20.
    EXPECT_EQ(second, TRect(xc - w / 2, h + 20 + 10, w / 2 + xc, h + 20 + 10 + h));
    const QImage strip = Strip();
    SaveImageOnFailure keep(strip, QStringLiteral("strip"));
    EXPECT_TRUE(PixelIs(strip, 1, second.Top - 2, clThumbnailStrip));
    // Page 0 is current and starts at y = 10, so a band pixel at y = 5 shows that the band reaches
    // above the page.
    EXPECT_TRUE(PixelIs(strip, 1, 5, clCurrentThumbnailBand));
    EXPECT_TRUE(PixelIs(strip, second.Left - 1, second.Top + 5, clThumbnailFrame));

    // What a user sees, kept for a look.
    window->grab().save(TestOutputDir() + QStringLiteral("/preview_window.png"));
}

TEST_F(PreviewWindow, TooManyPagesShowsTheThreeLinesAndNavigationWaits)
{
    // A long plan at the largest print scale needs far more pages than the preview lays out
    // (a fit to more pages is held to that scale, so it cannot get there on a short plan).
    TGanttDataController* dc = control.DataController();
    control.BeginUpdate();
    for (int i = 0; i < 3000; ++i)
        dc->AddTaskBar(EncodeDate(2026, 3, 2) + i % 30, EncodeDate(2026, 3, 4) + i % 30, dc->AddRow());
    control.EndUpdate();
    options.SetZoom(5);
    window->Refresh();
    ASSERT_EQ(window->Layout().FPrepareResult, rsToManyPages);
    EXPECT_GT(window->Layout().PageCount, 500);
    const QStringList lines = window->ShownMessage();
    // Three lines are required, but only the first two are compared with their text.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Zu viele Seiten"));
    EXPECT_EQ(lines[1], QStringLiteral("Mit den aktuellen Druckeinstellungen werden %1 Seiten erstellt.")
                            .arg(window->Layout().PageCount));
    const int current = window->Layout().CurPageID;
    // The id is in range for the page count, yet the current page must not move while the message
    // is shown.
    window->ShowPageID(1);
    EXPECT_EQ(window->Layout().CurPageID, current);
}

TEST_F(PreviewWindow, PagingWhileThumbnailsRenderRendersEachOnce)
{
    window->Refresh();
    const int pages = window->Layout().PageCount;
    ASSERT_GE(pages, 4);
    // The loop turn before each jump lets queued thumbnail work run between page changes. Page 3
    // is asked for twice, and the walk ends on page 0.
    for (int id : {2, 3, 1, 3, 0}) {
        QCoreApplication::processEvents();
        window->ShowPageID(id);
        EXPECT_EQ(window->Layout().CurPageID, id);
    }
    RunChains();
    for (int id = 0; id < pages; ++id)
        EXPECT_EQ(window->RenderCount(id, tmThumbnail), 1) << "page " << id;
    // One id below the range and one past it: both are ignored, so page 0 from the last jump stays
    // current.
    window->ShowPageID(-1);
    window->ShowPageID(pages);
    EXPECT_EQ(window->Layout().CurPageID, 0);
}

TEST_F(PreviewWindow, PageBitmapsStayBounded)
{
    window->Refresh();
    RunChains();
    const int pages = window->Layout().PageCount;
    // With at least two pages more than the window keeps, showing them all would break the bound
    // below unless bitmaps were let go.
    ASSERT_GE(pages, TfrmGanttPrintPreview_2::KeptPageBitmaps + 2);
    for (int id = 0; id < pages; ++id)
        window->ShowPageID(id);
    const TPoint size = window->Layout().PrepValues_Preview.ResPageSize;
    const std::int64_t page = 4LL * std::max(size.X, 20) * std::max(size.Y, 20);
    // The bound is KeptPageBitmaps full pages at four bytes a pixel, each side taken as at least
    // 20, plus four bytes for every page, the size of a one-pixel bitmap.
    EXPECT_LE(window->PeakPreviewBitmapBytes(), TfrmGanttPrintPreview_2::KeptPageBitmaps * page + 4 * pages);
    // A page shown again after it was let go is rendered again.
    window->ShowPageID(0);
    EXPECT_EQ(window->Layout().PreviewPages[0].prvBitmapState, bpsReady);
}

TEST_F(PreviewWindow, AllPagesComeOneAfterAnotherTheCurrentOneHighlighted)
{
    options.SetPreviewZoomMode(pzmMultiplePages);
    // The page is set on the layout directly, not through ShowPageID. The refresh has to keep it
    // for the highlight to land on page 1.
    window->Layout().CurPageID = 1;
    window->RefreshPreview(false, true);
    ASSERT_EQ(window->Layout().FPrepareResult, rsOK);
    RunChains();
    const QImage preview = window->PreviewBitmap().Image();
    SaveImageOnFailure keep(preview, QStringLiteral("all_pages"));
    for (const TPageInfo& page : window->Layout().PreviewPages) {
        EXPECT_EQ(page.whpBitmapState, bpsReady);
        EXPECT_TRUE(page.whpBitmapShown);
    }
    const TRect current = window->Layout().PreviewPages[1].whpDrawRect;
    // The highlight is looked for two pixels outside the current page's rectangle; another page
    // has its black frame one pixel outside.
    EXPECT_TRUE(PixelIs(preview, current.Left - 2, current.Top + 5, clCurrentPageHighlight));
    const TRect other = window->Layout().PreviewPages[0].whpDrawRect;
    EXPECT_TRUE(PixelIs(preview, other.Left - 1, other.Top + 5, clBlack));
    window->grab().save(TestOutputDir() + QStringLiteral("/preview_all_pages.png"));
}

TEST_F(PreviewWindow, AStopLetsQueuedStepsDoNothing)
{
    window->Refresh();
    ASSERT_GT(window->ThreadsRunning, 0);
    window->StopRunningThreads();
    EXPECT_EQ(window->ThreadsRunning, 0);
    // Steps queued before the stop can still be delivered, and these turns give them the chance to
    // run and do nothing.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    int rendered = 0;
    for (int id = 0; id < window->Layout().PageCount; ++id)
        rendered += window->RenderCount(id, tmThumbnail);
    // One thumbnail may have been rendered before the stop, so a sum of one is allowed.
    EXPECT_LE(rendered, 1) << "nothing after the stop";
    EXPECT_TRUE(window->THREADBLOCK);
}

TEST_F(PreviewWindow, AHiddenWindowOnlyLaysOut)
{
    // A window never shown (the print dialog's road); the fixture's window was shown already.
    TfrmGanttPrintPreview_2 hidden;
    hidden.Initialize(&options, &control, true, true, tgp24bit);
    hidden.RefreshPreview(false, false);
    EXPECT_EQ(hidden.Layout().FPrepareResult, rsOK);
    EXPECT_GT(hidden.Layout().PageCount, 0);
    // The preview bitmap is still one pixel wide, so the layout ran without sizing it for display.
    EXPECT_EQ(hidden.PreviewBitmap().Width(), 1) << "no screen refresh";
    EXPECT_EQ(hidden.RenderCount(0, tmWholePageZoom), 0);
}

struct ZoomRow {
    const char* name;
    double request;
    double expected;
};

class ZoomCap : public PreviewWindow, public ::testing::WithParamInterface<ZoomRow> {};

TEST_P(ZoomCap, OnA4)
{
    EXPECT_NEAR(window->CheckMaxZoom(GetParam().request), GetParam().expected, 1e-4);
}

// The cap is no plain minimum: 10.5 is above 10.3493 and still comes back unchanged, while 20 and
// 50 both come down to 10.3493.
INSTANTIATE_TEST_SUITE_P(Requests, ZoomCap,
                         ::testing::Values(ZoomRow{"One", 1, 1}, ZoomRow{"TenAndAHalf", 10.5, 10.5},
                                           ZoomRow{"Twenty", 20, 10.3493}, ZoomRow{"Fifty", 50, 10.3493}),
                         NameOfRow());

TEST_F(PreviewWindow, ZoomCapKeepsTheLastPaperWhenThePrinterHasGone)
{
    EXPECT_NEAR(window->CheckMaxZoom(50), 10.3493, 1e-4);
    // From here to the end of the test a backend built without a printer name is in force. The
    // window made in SetUp still caps by the paper it knew.
    TPrinterBackendScope none(std::make_unique<TRecordingPrinterBackend>());
    EXPECT_NEAR(window->CheckMaxZoom(50), 10.3493, 1e-4);
    // This window is created after the change, so it has no earlier paper to fall back on.
    TfrmGanttPrintPreview_2 fresh;
    EXPECT_DOUBLE_EQ(fresh.CheckMaxZoom(50), 20) << "no paper known: the cap of 20 still holds";
}

} // namespace
} // namespace vantrel::test
