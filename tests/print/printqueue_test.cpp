// A three-page print job sent for real: into a PDF file by the printer offered when the system
// has no queue, and through a CUPS queue that writes PDF where the test command could set one up
// (it names the queue in VANTREL_PDF_QUEUE and the folder its files appear in in
// VANTREL_PDF_QUEUE_OUT). Both count the pages that arrived.

#include "platform/dialogs.h"
#include "platform/printerbackends.h"
#include "print/ganttprintjob.h"
#include "printjobtestsupport.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtPrintSupport/QPrinterInfo>

using namespace vantrel;
using vantrel::test::FakePageSource;

namespace {

// Pages of a PDF file (page objects) or of a PostScript file (page comments); -1 when unreadable.
int PageCountOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    if (text.startsWith(QStringLiteral("%PDF")))
        return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    if (text.startsWith(QStringLiteral("%!")))
        return static_cast<int>(text.count(QRegularExpression(QStringLiteral("^%%Page:"), QRegularExpression::MultilineOption)));
    return -1;
}

} // namespace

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

    // A title of its own, so that the file of this run is told from others in the shared folder.
    const QString title = QStringLiteral("VantrelQueueTest_%1_%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    FakePageSource source;
    TGanttPrintJob job(source, nullptr, title);
    ASSERT_TRUE(job.DoPrint({0, 1, 2}, 1));

    // The spooler converts and writes the file after the job has been handed over.
    QString arrived;
    int pages = -1;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && pages != 3) {
        const QFileInfoList files = QDir(outFolder).entryInfoList(QDir::Files, QDir::Time);
        for (const QFileInfo& info : files) {
            const bool ours = info.fileName().startsWith(title) ||
                              (!info.fileName().startsWith(QStringLiteral("VantrelQueueTest_")) && info.lastModified() >= started);
            if (ours) {
                arrived = info.filePath();
                pages = PageCountOfFile(arrived);
                break;
            }
        }
        if (pages != 3)
            QThread::msleep(200);
    }
    ASSERT_FALSE(arrived.isEmpty()) << "no file arrived in " << outFolder.toStdString();
    EXPECT_EQ(pages, 3) << arrived.toStdString();
    QFile::remove(arrived);
}
