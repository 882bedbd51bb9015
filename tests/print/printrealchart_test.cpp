// A real chart printed through the print preview component: the print dialog confirmed, the
// library's own preview window laying the chart out for the printer and rendering each page, into
// a PDF file and onto a recording printer; the chart's view is as it was afterwards.

#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintform.h"
#include "printedfiles.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Pixels on the page that are neither white nor near white.
int InkedPixels(const QImage& APage)
{
    int inked = 0;
    for (int y = 0; y < APage.height(); y += 2) {
        for (int x = 0; x < APage.width(); x += 2) {
            const QRgb p = APage.pixel(x, y);
            // One channel below 200 is enough: pure yellow (255, 255, 0) counts through its blue,
            // a light grey of 210 does not.
            if (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200)
                ++inked;
        }
    }
    return inked;
}

// The view state that printing must give back.
struct ViewState {
    int TopRow = 0;
    int CellWidth = 0;
    std::vector<bool> ColumnsVisible;
    bool Printing = false;
    // Compares all members, so a field added here is checked at once, but State() has to fill it
    // too.
    bool operator==(const ViewState&) const = default;
};

// Holds a chart that is scrolled and has a hidden column, with a preview attached to it. Each test
// takes State(), prints through ShowPrintDlg while ConfirmPrintDialog answers the window, then
// checks the output and compares State() again.
class PrintRealChart : public ::testing::Test {
protected:
    PrintRealChart()
    {
        chart.resize(800, 400);
        TGanttDataController* dc = chart.DataController();
        chart.BeginUpdate();
        // The hidden column in the middle shows whether printing gives back each column's own
        // visibility.
        for (const auto& [caption, width, visible] :
             {std::tuple{QStringLiteral("Name"), 120, true}, std::tuple{QStringLiteral("Intern"), 50, false},
              std::tuple{QStringLiteral("Start"), 80, true}}) {
            TGanttColumn* column = dc->AddColumn();
            column->SetCaption(caption);
            column->SetWidth(width);
            column->SetVisible(visible);
            columns.push_back(column);
        }
        // The start days repeat every 15 rows: rows 0 and 15 start on 2 March, row 14 on 16 March
        // with its end on the 19th. The plan is thus long in rows, 300 of 24 pixels, but short in
        // time.
        for (int i = 0; i < 300; ++i) {
            TGanttRow* row = dc->AddRow();
            row->SetHeight(24);
            dc->AddTaskBar(EncodeDate(2026, 3, 2) + i % 15, EncodeDate(2026, 3, 5) + i % 15, row);
        }
        chart.EndUpdate();
        chart.SetTopRowIndex(7);
        chart.VantrelView()->SetGanttCellWidth(31);
        preview.SetVantrel(&chart);
        preview.Storage()->SetIniFileDataDir(dir.path());
        preview.Storage()->SetImageDataDir(dir.path());
        TPrintPreviewOptions* settings = preview.PageSettings();
        // The three pages that the tests expect rest on this fit in height, with the chart one
        // page wide.
        settings->SetScaleToPagesHeight(true);
        settings->SetScaleToPageHeightCount(3);
    }

    ViewState State()
    {
        ViewState state;
        state.TopRow = chart.TopRowIndex();
        state.CellWidth = chart.VantrelView()->GanttCellWidth();
        for (TGanttColumn* column : columns)
            state.ColumnsVisible.push_back(column->Visible());
        state.Printing = chart.IsPrinting();
        return state;
    }

    // Confirms the print dialog with all pages; any other window is cancelled.
    static TModalResult ConfirmPrintDialog(QDialog& AForm)
    {
        auto* dialog = dynamic_cast<TfrmGanttPrintForm*>(&AForm);
        if (!dialog)
            return mrCancel;
        dialog->bnOkBtnClick();
        return static_cast<TModalResult>(dialog->result());
    }

    // Members are destroyed in reverse order: the preview goes before the chart and the host whose
    // pointers it was given, so it has to stay below them.
    QTemporaryDir dir;
    QWidget host;
    TVantrel chart;
    std::vector<TGanttColumn*> columns;
    TGanttPrintPreview preview{&host};
};

TEST_F(PrintRealChart, ThreePagesIntoAPdfFile)
{
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    // The recording backend gets no printer name here and plays the system without a queue, so the
    // job goes to the PDF printer, and the chooser supplies the file's path.
    TPrinterBackendScope scope(std::make_unique<TQueueOrPdfPrinterBackend>(
        std::make_unique<TRecordingPrinterBackend>(), std::make_unique<TPdfPrinterBackend>(QString())));
    TScriptedSaveFiles chooser({path});
    TScriptedMessages messages;
    TScriptedModalForms forms(ConfirmPrintDialog);
    const ViewState before = State();
    EXPECT_TRUE(preview.ShowPrintDlg(QString()));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.Requests().empty()) << messages.Requests().front().Text.toStdString();
    EXPECT_EQ(PageCountOfFile(path), 3);
    if (const QString keep = qEnvironmentVariable("VANTREL_KEEP_PAGES"); !keep.isEmpty())
        QFile::copy(path, keep + QStringLiteral("/printed.pdf"));
    EXPECT_EQ(State(), before);
}

TEST_F(PrintRealChart, ThreeInkedPagesOnTheRecordingPrinter)
{
    auto recording = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Aufzeichner"));
    recording->SetDpi(150);
    // Taken before the move: the scope owns the backend from then on, and this pointer reads its
    // jobs while the scope lives.
    TRecordingPrinterBackend* printer = recording.get();
    TPrinterBackendScope scope(std::move(recording));
    TScriptedMessages messages;
    TScriptedModalForms forms(ConfirmPrintDialog);
    const ViewState before = State();
    EXPECT_TRUE(preview.ShowPrintDlg(QString()));
    EXPECT_TRUE(messages.Requests().empty()) << messages.Requests().front().Text.toStdString();
    ASSERT_EQ(printer->Jobs().size(), 1u);
    const auto& pages = printer->Jobs()[0].Pages;
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        const int inked = InkedPixels(pages[i]);
        // The 4 makes up for InkedPixels looking at every second pixel of every second row, the
        // 100 asks for more than one percent: a page of 1240 by 1754 pixels needs over 5,437 inked
        // samples.
        EXPECT_GT(inked, pages[i].width() * pages[i].height() / 4 / 100) << "page " << i + 1 << " is nearly blank";
        // For looking at the printout: VANTREL_KEEP_PAGES names a folder the pages are saved in.
        if (const QString keep = qEnvironmentVariable("VANTREL_KEEP_PAGES"); !keep.isEmpty())
            pages[i].save(keep + QStringLiteral("/printedpage%1.png").arg(i + 1));
    }
    EXPECT_EQ(State(), before);
}


TEST_F(PrintRealChart, ThreePagesThroughTheCupsPdfQueue)
{
    const QString queue = qEnvironmentVariable("VANTREL_PDF_QUEUE");
    const QString outFolder = qEnvironmentVariable("VANTREL_PDF_QUEUE_OUT");
    if (queue.isEmpty() || outFolder.isEmpty())
        GTEST_SKIP() << "no CUPS PDF queue here (scripts/test starts one where it can)";

    TPrinterBackendScope scope(std::make_unique<TSystemPrinterBackend>());
    const int index = static_cast<int>(Printer().Printers().indexOf(queue));
    ASSERT_GE(index, 0) << "queue " << queue.toStdString() << " is not listed";
    Printer().SetPrinterIndex(index);
    const QString title = QueueJobTitle();
    preview.SetPrinterJobName(title);
    // One second is taken off for file times kept in whole seconds: for a start at 12:00:05.7, a
    // file stamped 12:00:05 still counts as later than 12:00:04.7. WaitForQueueFile needs this for
    // files that do not bear the title.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    TScriptedMessages messages;
    TScriptedModalForms forms(ConfirmPrintDialog);
    const ViewState before = State();
    EXPECT_TRUE(preview.ShowPrintDlg(QString()));
    EXPECT_TRUE(messages.Requests().empty()) << messages.Requests().front().Text.toStdString();

    const auto arrived = WaitForQueueFile(outFolder, title, started, 3);
    ASSERT_FALSE(arrived.Path.isEmpty()) << "no file arrived in " << outFolder.toStdString();
    EXPECT_EQ(arrived.Pages, 3) << arrived.Path.toStdString();
    // Also reached after a wrong page count, which does not end the test, so the file does not
    // stay behind in the shared folder; an empty path has already stopped it above.
    QFile::remove(arrived.Path);
    EXPECT_EQ(State(), before);
}

} // namespace
