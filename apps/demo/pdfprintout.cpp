#include "pdfprintout.h"

#include "printsettings.h"

#include "control/orbelle.h"
#include "platform/exceptions.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintjob.h"
#include "print/ganttprintpreview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <exception>
#include <memory>

using namespace vantrel;

namespace demo {

namespace {

// The page layout as the print job reads it, counting the pages it renders: that is the number
// of pages the file holds.
class CountingPageSource : public TPrintPageSource {
public:
    explicit CountingPageSource(TPrintPageSource& ASource)
        : m_source(ASource)
    {
    }

    int RenderedPages() const { return m_rendered; }

    void StopRunningThreads() override { m_source.StopRunningThreads(); }
    int CurPageID() override { return m_source.CurPageID(); }
    bool PrepareForPrinter() override { return m_source.PrepareForPrinter(); }
    int PageCount() override { return m_source.PageCount(); }
    void RenderPage(int APageID, TCanvas& ACanvas) override
    {
        m_source.RenderPage(APageID, ACanvas);
        ++m_rendered;
    }
    void RestoreScreenLayout() override { m_source.RestoreScreenLayout(); }

private:
    TPrintPageSource& m_source;
    int m_rendered = 0;
};

// The chart is in its print layout while the job runs; the flag is cleared however it ends.
class PrintingFlag {
public:
    explicit PrintingFlag(TVantrel* AChart)
        : m_chart(AChart)
    {
        m_chart->SetPrinting(true);
    }
    ~PrintingFlag()
    {
        if (m_chart)
            m_chart->SetPrinting(false);
    }
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;

private:
    QPointer<TVantrel> m_chart;
};

// Gives the chart its own layout back (columns, scroll position, tree width, cell width) however
// the job ends.
class PreparedChart {
public:
    explicit PreparedChart(TPrintPreviewWindow& AWindow)
        : m_window(AWindow)
    {
        m_window.PrepareVantrel();
    }
    ~PreparedChart()
    {
        try {
            m_window.UnprepareVantrel();
        } catch (...) {
            // A second error must not hide the one that ended the job.
        }
    }
    PreparedChart(const PreparedChart&) = delete;
    PreparedChart& operator=(const PreparedChart&) = delete;

private:
    TPrintPreviewWindow& m_window;
};

QString MessageOf(const std::exception& AError)
{
    if (const auto* own = dynamic_cast<const EVantrelError*>(&AError))
        return own->Message();
    return QString::fromLocal8Bit(AError.what());
}

// The print road of the print dialog, without the dialog: all pages of the printer layout, one
// copy. The layout is made once here to know the pages, and once more by the job, as after the
// dialog.
PdfPrintout PrintAllPages(TGanttPrintPreview& APreview, TPrintPreviewWindow& AWindow)
{
    PdfPrintout result;
    CountingPageSource source(AWindow.PageSource());
    source.StopRunningThreads();
    try {
        source.PrepareForPrinter();
    } catch (const std::exception& error) {
        // Nothing is printed; the window must not keep the printer layout.
        try {
            source.RestoreScreenLayout();
        } catch (...) {
        }
        result.error = MessageOf(error);
        return result;
    }
    TPPIntArray pages;
    for (int id = 0; id < source.PageCount(); ++id)
        pages.push_back(id);
    TGanttPrintJob job(source, &AWindow.Form(), APreview.PrinterJobName());
    const bool sent = job.DoPrint(pages, 1);
    result.pages = source.RenderedPages();
    // The job says why it failed in its message; a layout without pages writes no file at all.
    result.printed = sent && result.pages > 0;
    if (sent && result.pages == 0)
        result.error = QStringLiteral("The plan gives no page to print.");
    return result;
}

} // namespace

PdfPrintout PrintToPdf(TGanttPrintPreview& APreview, const QString& AFileName, const TDevMode& APage)
{
    PdfPrintout result;
    TVantrel* chart = APreview.Vantrel();
    if (!chart) {
        result.error = QStringLiteral("No chart to print.");
        return result;
    }
    if (AFileName.isEmpty()) {
        result.error = QStringLiteral("No file to print into.");
        return result;
    }
    // The PDF printer stands in for the system's printers: no queue is asked, none is needed.
    TPrinterBackendScope pdfPrinter(std::make_unique<TPdfPrinterBackend>(QFileInfo(AFileName).absoluteFilePath()));
    // A new backend starts the printer afresh (default paper, portrait).
    SetPrinterPage(APage);

    PrintingFlag printing(chart);
    std::unique_ptr<TPrintPreviewWindow> window = MakePreviewWindow(qobject_cast<QWidget*>(APreview.parent()));
    window->SetUp(APreview.PageSettings(), &APreview, QString());
    try {
        PreparedChart prepared(*window);
        // The window's first layout settles before the printer layout replaces it.
        QCoreApplication::processEvents();
        result = PrintAllPages(APreview, *window);
    } catch (const std::exception& error) {
        result.printed = false;
        result.error = MessageOf(error);
    }
    window->StopRunningThreads();
    window->ReleaseContent();
    return result;
}

PrinterChoiceKeeper::PrinterChoiceKeeper()
    : m_printerIndex(Printer().PrinterIndex())
{
    if (!Printer().GetDeviceSettings(m_page))
        m_page = A4Landscape();
}

PrinterChoiceKeeper::~PrinterChoiceKeeper()
{
    if (m_printerIndex >= 0)
        Printer().SetPrinterIndex(m_printerIndex);
    SetPrinterPage(m_page);
}

} // namespace demo
