// The printers offered to a person: the system's queues, or one PDF-file printer while there is
// none, whose file is chosen when a document starts.

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

using namespace vantrel;

namespace {

// Counts pages by searching the raw bytes for page objects, so it needs no PDF reader. The
// look-ahead turns away "/Type /Pages", the node of the page tree, which would otherwise add to
// the count. Latin-1 maps each byte to one character, so binary streams cannot break the
// conversion. A file that cannot be opened gives -1, which no expected count equals, not 0.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

std::unique_ptr<TQueueOrPdfPrinterBackend> QueuesOrPdf(std::unique_ptr<TRecordingPrinterBackend> queues)
{
    return std::make_unique<TQueueOrPdfPrinterBackend>(std::move(queues),
                                                        std::make_unique<TPdfPrinterBackend>(QString(), QStringLiteral("PDF"), 72));
}

// BeginDoc already opens the first page, so NewPage is called only from the second one on: 3 pages
// take two NewPage calls. A false result can come from any step; after a failed NewPage the
// document is still open, and EndDoc has not been called.
bool PrintPages(TPrinter& printer, int pages)
{
    if (!printer.BeginDoc())
        return false;
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.NewPage())
            return false;
        printer.Canvas().TextOut(10, 10, QStringLiteral("Seite %1").arg(i + 1));
    }
    return printer.EndDoc();
}

} // namespace

TEST(QueueOrPdfPrinter, OffersTheQueuesWhileThereAreSome)
{
    auto queues = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Büro"));
    // The pointer has to be taken before the move; the printer then owns the backend, so it may be
    // used only while the printer lives.
    TRecordingPrinterBackend* recording = queues.get();
    TPrinter printer(QueuesOrPdf(std::move(queues)));
    EXPECT_EQ(printer.Printers(), QStringList{QStringLiteral("Büro")});
    // The scripted chooser is not handed to the printer: it takes effect by existing, so it must
    // be created before the document starts.
    TScriptedSaveFiles noChooser;
    EXPECT_TRUE(PrintPages(printer, 2));
    EXPECT_TRUE(noChooser.Requests().empty()) << "a queue asks for no file";
    ASSERT_EQ(recording->Jobs().size(), 1u);
    EXPECT_EQ(recording->Jobs()[0].Pages.size(), 2u);
}

// A recording backend built without a name has no queue, which is what brings the PDF printer
// forward. It is selected at once, with index 0 and usable paper and device sizes.
TEST(QueueOrPdfPrinter, WithoutQueueOffersThePdfPrinter)
{
    TPrinter printer(QueuesOrPdf(std::make_unique<TRecordingPrinterBackend>()));
    EXPECT_EQ(printer.Printers(), QStringList{QStringLiteral("PDF")});
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_EQ(printer.PaperId(), 9) << "A4";
    EXPECT_GT(printer.DeviceCaps().HorzRes, 0);
}

TEST(QueueOrPdfPrinter, ThePdfFileIsChosenWhenTheDocumentStarts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    TPrinter printer(QueuesOrPdf(std::make_unique<TRecordingPrinterBackend>()));
    // Colon and slash cannot stand in a file name everywhere, so each becomes an underscore and
    // the space stays: "Projekt: Plan/2" is offered as "Projekt_ Plan_2.pdf". Only the end is
    // compared, because a folder may come before it.
    printer.SetTitle(QStringLiteral("Projekt: Plan/2"));
    TScriptedSaveFiles chooser({path});
    ASSERT_TRUE(PrintPages(printer, 3)) << printer.LastError().toStdString();
    ASSERT_EQ(chooser.Requests().size(), 1u);
    EXPECT_TRUE(chooser.Requests()[0].FileName.endsWith(QStringLiteral("Projekt_ Plan_2.pdf")))
        << "the title is offered as the name: " << chooser.Requests()[0].FileName.toStdString();
    EXPECT_EQ(chooser.Requests()[0].DefaultExt, QStringLiteral("pdf"));
    EXPECT_EQ(PdfPageCount(path), 3);
}

// Cancelling and failing both make BeginDoc return false. The caller tells them apart by Aborted,
// which is true here with an empty LastError, and false with a message when the file cannot be
// written.
TEST(QueueOrPdfPrinter, CancellingTheChooserCancelsTheDocumentWithoutError)
{
    QTemporaryDir dir;
    TPrinter printer(QueuesOrPdf(std::make_unique<TRecordingPrinterBackend>()));
    TScriptedSaveFiles chooser({QString()});
    EXPECT_FALSE(printer.BeginDoc());
    EXPECT_TRUE(printer.Aborted());
    EXPECT_TRUE(printer.LastError().isEmpty());
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(QueueOrPdfPrinter, AnUnwritableFileIsAnError)
{
    TPrinter printer(QueuesOrPdf(std::make_unique<TRecordingPrinterBackend>()));
    TScriptedSaveFiles chooser({QStringLiteral("/no/such/folder/plan.pdf")});
    EXPECT_FALSE(printer.BeginDoc());
    EXPECT_FALSE(printer.Aborted());
    EXPECT_FALSE(printer.LastError().isEmpty());
}

TEST(QueueOrPdfPrinter, InstallingItRestartsTheProcessPrinter)
{
    TPrinterBackendScope scope(QueuesOrPdf(std::make_unique<TRecordingPrinterBackend>()));
    EXPECT_EQ(Printer().PrinterIndex(), 0);
    EXPECT_EQ(Printer().Orientation(), poPortrait);
    // The changed orientation must not survive the next scope: a newly installed backend starts
    // again with portrait and paper 9.
    Printer().SetOrientation(poLandscape);
    TPrinterBackendScope again(QueuesOrPdf(std::make_unique<TRecordingPrinterBackend>()));
    EXPECT_EQ(Printer().Orientation(), poPortrait);
    EXPECT_EQ(Printer().PaperId(), 9);
}

TEST(QueueOrPdfPrinter, IsTheProcessPrintersDefault)
{
    // A null backend makes the process printer fall back to its default. That default asks the
    // machine for its real queues, so the test can require only that some printer is offered, not
    // which.
    TPrinterBackendScope scope(nullptr);
    EXPECT_NE(dynamic_cast<TQueueOrPdfPrinterBackend*>(&Printer().Backend()), nullptr);
    EXPECT_FALSE(Printer().Printers().isEmpty()) << "a queue or the PDF printer is always offered";
}

TEST(RecordingPrinter, AFailedNewPageLeavesTheDocumentOpen)
{
    auto recording = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Test"));
    recording->SetNewPageFailure(true);
    TRecordingPrinterBackend* backend = recording.get();
    TPrinter printer(std::move(recording));
    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_FALSE(printer.NewPage());
    EXPECT_TRUE(printer.Printing());
    EXPECT_FALSE(printer.LastError().isEmpty());
    EXPECT_TRUE(printer.NewPage()) << "only the next call fails";
    printer.Abort();
    // The count includes the failed call: one failure and one success make 2.
    EXPECT_EQ(backend->Jobs()[0].NewPageCalls, 2);
    EXPECT_TRUE(backend->Jobs()[0].Aborted);
}
