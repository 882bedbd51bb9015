// A three-page print job sent for real: into a PDF file by the printer offered when the system
// has no queue, and through a CUPS queue that writes PDF where the test command could set one up
// (it names the queue in VANTREL_PDF_QUEUE and the folder its files appear in in
// VANTREL_PDF_QUEUE_OUT). Both count the pages that arrived.

#include "platform/dialogs.h"
#include "platform/printerbackends.h"
#include "print/ganttprintjob.h"
#include "printedfiles.h"
#include "printjobtestsupport.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinterInfo>

using namespace vantrel;
using vantrel::test::FakePageSource;

using vantrel::test::PageCountOfFile;
using vantrel::test::QueueJobTitle;
using vantrel::test::WaitForQueueFile;

TEST(PrintToPdfFile, ThreePagesWithoutAnyQueue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    TPrinterBackendScope scope(std::make_unique<TQueueOrPdfPrinterBackend>(
        std::make_unique<TRecordingPrinterBackend>(), std::make_unique<TPdfPrinterBackend>(QString())));
    TScriptedSaveFiles chooser({path});
    FakePageSource source;
    TGanttPrintJob job(source, nullptr, QStringLiteral("Plan"));
    ASSERT_TRUE(job.DoPrint({0, 1, 2}, 2));
    ASSERT_EQ(chooser.Requests().size(), 1u);
    EXPECT_EQ(PageCountOfFile(path), 3) << "copies are not repeated in a file";
}

TEST(PrintQueue, ThreePagesThroughTheCupsPdfQueue)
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
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    FakePageSource source;
    TGanttPrintJob job(source, nullptr, title);
    ASSERT_TRUE(job.DoPrint({0, 1, 2}, 1));

    const auto arrived = WaitForQueueFile(outFolder, title, started, 3);
    ASSERT_FALSE(arrived.Path.isEmpty()) << "no file arrived in " << outFolder.toStdString();
    EXPECT_EQ(arrived.Pages, 3) << arrived.Path.toStdString();
    QFile::remove(arrived.Path);
}
