// The print preview window on the demo's sample plan, as a user sees it: every caption of the tool
// bar and the settings panel fits its control, and the picture of the window is kept for the
// documentation (test output folder, preview-window.png).

#include "common/testsupport.h"

#include "sampleplan.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintpreview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Members are destroyed in reverse order, so the window goes before the component and chart it was
// given, and the recording printer outlives them all.
struct DemoPreviewWindow : ::testing::Test {
    TPrinterBackendScope printers { std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Bürodrucker")) };
    QTemporaryDir profiles;
    TVantrel chart;
    TGanttPrintPreview component;
    std::unique_ptr<TfrmGanttPrintPreview_2> window;

    void SetUp() override
    {
        chart.resize(1200, 700);
        demo::BuildSamplePlan(&chart);
        component.SetVantrel(&chart);
        // Keeps profiles in the temporary folder, so the test neither reads nor changes those of
        // the person running it.
        component.Storage()->SetIniFileDataDir(profiles.path());
        Printer().SetPrinterIndex(0);
        Printer().SetOrientation(poLandscape);
        TPrintPreviewOptions* settings = component.PageSettings();
        // Fitting to one page is turned off so that the scaling to two pages in width applies; the
        // picture test expects at least two pages.
        settings->SetFitToPage(false);
        settings->SetScaleToPagesWidth(true);
        settings->SetScaleToPageWidthCount(2);
        settings->SetPreviewZoomMode(pzmFitToPageWidth);
        window = std::make_unique<TfrmGanttPrintPreview_2>();
        // The window gets its component and settings and the chart is prepared before it is shown.
        window->SetPrintPreview(&component, QString());
        window->Initialize(settings, &chart, true, true, tgp24bit);
        window->Preparer().PrepareVantrel();
        window->resize(1400, 900);
        window->show();
        // Both waits are bounded, so a window that never appears cannot hang the run; the tests
        // assert FormShown themselves.
        for (int i = 0; i < 100 && !window->FormShown; ++i)
            QCoreApplication::processEvents();
        for (int i = 0; i < 5000 && window->ThreadsRunning > 0; ++i)
            QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Threads are stopped first, while the prepared chart and the window still exist; then the
        // chart is restored, and the window is destroyed last.
        window->StopRunningThreads();
        window->Preparer().UnprepareVantrel();
        window.reset();
    }

    void ExpectCaptionsFit()
    {
        // Hidden and empty labels are skipped. The left margin counts towards the needed width:
        // text of 90 with a margin of 4 needs a label of 94.
        for (const QLabel* label : window->pnPrintSettings->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()) + label->contentsMargins().left(), label->width())
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        }
        for (const QAbstractButton* button : window->pnPrintSettings->findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
        // These buttons are measured by their own caption area, with 2 pixels of tolerance: a
        // caption of 52 passes in an area of 50, one of 53 does not.
        for (const TGanttFlatButton* button : window->pnPrintSettings->findChildren<TGanttFlatButton*>()) {
            const TRect caption = button->LabelRect();
            EXPECT_LE(QFontMetrics(button->Font().ToQFont()).horizontalAdvance(button->Caption()), caption.Width() + 2)
                << button->objectName().toStdString();
        }
        EXPECT_LE(window->lbFormatInfo->sizeHint().width(), window->lbFormatInfo->width());
    }
};

TEST_F(DemoPreviewWindow, CaptionsFitTheirControls)
{
    ASSERT_TRUE(window->FormShown);
    ExpectCaptionsFit();
}

TEST_F(DemoPreviewWindow, EnglishCaptionsFitTheirControls)
{
    // The texts are shared by the whole process, so the destructor puts German back even if a
    // check fails or throws.
    struct English {
        English() { CreateDefaultRessources_ENG(); }
        ~English() { CreateDefaultRessources_GER(); }
    } english;
    // The window was built with German captions and has to load its texts again.
    window->LocalizeDlg();
    ExpectCaptionsFit();
}

TEST_F(DemoPreviewWindow, PictureOfTheWindow)
{
    ASSERT_TRUE(window->FormShown);
    ASSERT_GE(window->Layout().PageCount, 2);
    // A4 in landscape, as set on the printer in SetUp.
    EXPECT_TRUE(window->lbFormatInfo->text().startsWith(QStringLiteral("297 x 210 mm")));
    const QImage picture = window->grab().toImage();
    // grab() counts device pixels, so this size holds at a pixel ratio of 1.
    ASSERT_EQ(picture.size(), QSize(1400, 900));
    EXPECT_TRUE(picture.save(QDir(TestOutputDir()).filePath(QStringLiteral("preview-window.png"))));
}

} // namespace
