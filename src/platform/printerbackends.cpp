/*
 * Turns printer setups into Qt page layouts and runs print jobs on them through four backends: the
 * system's queues, a PDF file, a choice between those two, and an in-memory recorder. The helpers
 * at the top convert between Qt page sizes and the program's papers, settle which paper a setup
 * means, and read capabilities off a page layout. A job runs BeginDoc, painting on PageDevice with
 * NewPage between pages, then EndDoc or Abort. The painter must have ended before EndDoc but is
 * still active during Abort, so Abort keeps the paint device alive. Paper lists are parallel: one
 * index addresses names, numbers and sizes alike.
 */
#include "platform/printerbackends.h"

#include "platform/atomicfile.h"
#include "platform/dialogs.h"
#include "platform/rounding.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <utility>

namespace vantrel {

namespace {

// Rounds instead of truncating, because a product such as 215.9 * 10 may land just below 2159 in
// floating point and would lose a tenth. PageSizeOf compares these integers exactly, so both sides
// must come through here.
int TenthsOfMM(double mm)
{
    return static_cast<int>(Round(mm * 10));
}

// The number is 0 for sizes that Windows does not number, so several papers of one list can end up
// with the same Id.
TPrinterPaper PaperOf(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    TPrinterPaper paper;
    paper.Name = size.name();
    paper.Id = static_cast<std::uint16_t>(size.windowsId());
    paper.Size = TPoint(TenthsOfMM(mm.width()), TenthsOfMM(mm.height()));
    return paper;
}

// The page size Qt knows for a paper: the standard one of its number when the size agrees
// (so that sizes defined in inches stay exact), else a size of its own.
QPageSize PageSizeOf(const TPrinterPaper& paper)
{
    // A number Qt does not know gives the custom id, and a page size made from that alone is
    // invalid, which the next test catches.
    const QPageSize standard(QPageSize::id(paper.Id));
    // A known number is not enough: a paper numbered 9 (A4) but measuring 2000 x 3000 tenths fails
    // the size comparison and becomes a page size of its own below.
    if (standard.isValid() && paper.Id != 0 && PaperOf(standard).Size == paper.Size)
        return standard;
    // Qt cannot build a valid page from an empty or negative size, so such a paper prints as A4.
    if (paper.Size.X <= 0 || paper.Size.Y <= 0)
        return QPageSize(QPageSize::A4);
    // Tenths go back to millimetres, 2159 to 215.9. ExactMatch keeps Qt from replacing the size
    // with a standard one that is merely close.
    return QPageSize(QSizeF(paper.Size.X / 10.0, paper.Size.Y / 10.0), QPageSize::Millimeter, paper.Name,
                     QPageSize::ExactMatch);
}

QPageLayout::Orientation QtOrientation(TPrinterOrientation orientation)
{
    return orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The one rule every backend lays its pages out by: Qt's page layout at the device resolution.
TDeviceCaps CapsOfLayout(const QPageLayout& layout, int dpi)
{
    // Both rectangles are taken at the same resolution, so the offsets below are plain
    // differences. A4 is 595 points wide, which at 600 dpi gives 595 * 600 / 72 = 4958 pixels.
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // The millimetre sizes come from the layout itself, not from the pixel counts, so pixel
    // rounding does not add to theirs. A4 with 5 mm edges left and right gives 200.
    const QRectF paintMM = layout.paintRect(QPageLayout::Millimeter);
    TDeviceCaps caps;
    caps.HorzRes = paint.width();
    caps.VertRes = paint.height();
    caps.HorzSize = static_cast<int>(Round(paintMM.width()));
    caps.VertSize = static_cast<int>(Round(paintMM.height()));
    caps.LogPixelsX = caps.LogPixelsY = dpi;
    caps.PhysicalWidth = full.width();
    caps.PhysicalHeight = full.height();
    caps.PhysicalOffsetX = paint.left() - full.left();
    caps.PhysicalOffsetY = paint.top() - full.top();
    return caps;
}

QPageLayout LayoutOf(const TPrinterPaper& paper, TPrinterOrientation orientation, const TPrintEdges& edges)
{
    // The paper goes in as portrait and the layout turns it. The edges are not turned along: Left
    // is the left side of the page as it is finally oriented.
    return QPageLayout(PageSizeOf(paper), QtOrientation(orientation),
                       QMarginsF(edges.Left, edges.Top, edges.Right, edges.Bottom), QPageLayout::Millimeter);
}

// Declared ahead because the paper choice below needs it before its definition.
std::vector<std::uint16_t> IdsOf(const std::vector<TPrinterPaper>& papers);

// The index of a setup's paper in a list: the paper the setup names, else the default paper,
// else the first; -1 only for an empty list.
int ChoosePaperIndex(const std::vector<TPrinterPaper>& papers, const TPrinterSetup& setup, std::uint16_t defaultId,
                     int defaultIndex)
{
    // With the numbers {8, 9, 11}, a setup of PaperId 9 and no index gives 1; PaperId 77 gives -1
    // and moves on to the default.
    const std::vector<std::uint16_t> ids = IdsOf(papers);
    int index = SetupPaperIndex(ids, setup);
    // The default goes through the same rule as the setup's own paper, so its index counts only
    // while that paper carries defaultId. The values are positional and must follow the field
    // order of TPrinterSetup.
    if (index < 0)
        index = SetupPaperIndex(ids, TPrinterSetup{setup.PrinterIndex, defaultId, setup.Orientation, defaultIndex});
    if (index < 0 && !papers.empty())
        index = 0;
    return index;
}

// An empty list still yields a usable paper, A4, so callers can lay out a page without checking.
// Without a defaultIndex the default is found by its number alone.
TPrinterPaper ChoosePaper(const std::vector<TPrinterPaper>& papers, const TPrinterSetup& setup, std::uint16_t defaultId,
                          int defaultIndex = -1)
{
    const int index = ChoosePaperIndex(papers, setup, defaultId, defaultIndex);
    return index < 0 ? PaperOf(QPageSize(QPageSize::A4)) : papers[static_cast<size_t>(index)];
}

// This and the two functions below keep the order of the papers, which is what lets one index
// address all three lists.
QStringList NamesOf(const std::vector<TPrinterPaper>& papers)
{
    QStringList names;
    for (const TPrinterPaper& paper : papers)
        names.append(paper.Name);
    return names;
}

std::vector<std::uint16_t> IdsOf(const std::vector<TPrinterPaper>& papers)
{
    std::vector<std::uint16_t> ids;
    for (const TPrinterPaper& paper : papers)
        ids.push_back(paper.Id);
    return ids;
}

std::vector<TPoint> SizesOf(const std::vector<TPrinterPaper>& papers)
{
    std::vector<TPoint> sizes;
    for (const TPrinterPaper& paper : papers)
        sizes.push_back(paper.Size);
    return sizes;
}

// Must run before a painter starts on the printer, since QPrinter does not take a new copy count
// while it is active.
void ApplyJob(QPrinter& printer, const TPrintJobInfo& job)
{
    printer.setDocName(job.Title);
    printer.setCopyCount(job.Copies);
}

} // namespace

// The order here decides the paper indexes of the printers that use this list: A3 is 0, A4 is 1,
// A5 is 2. Moving an entry changes what a stored PaperIndex points at.
std::vector<TPrinterPaper> StandardPrinterPapers()
{
    std::vector<TPrinterPaper> papers;
    for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5,
                                     QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid})
        papers.push_back(PaperOf(QPageSize(id)));
    return papers;
}

// The PDF backend sets its writer up with the same LayoutOf, so the measurements given here match
// the page it paints.
TDeviceCaps PageDeviceCaps(const TPrinterPaper& paper, TPrinterOrientation orientation, int dpi, const TPrintEdges& edges)
{
    return CapsOfLayout(LayoutOf(paper, orientation, edges), dpi);
}

// ---------------------------------------------------------------------------------------------
// Printing through QPrinter

TQPrinterBackend::TQPrinterBackend() = default;

TQPrinterBackend::~TQPrinterBackend() = default;

// Null until a printer has been configured. It stays set between documents, because neither EndDoc
// nor Abort releases the QPrinter.
QPaintDevice* TQPrinterBackend::PageDevice()
{
    return FPrinter.get();
}

bool TQPrinterBackend::NewPage()
{
    return FPrinter && FPrinter->newPage();
}

// The ended painter has already closed the job, so only the resulting state is left to read. The
// QPrinter stays for the next document.
bool TQPrinterBackend::EndDoc(QString* AError)
{
    if (!FPrinter || FPrinter->printerState() == QPrinter::Error) {
        if (AError)
            *AError = QStringLiteral("The printer could not finish the document");
        return false;
    }
    return true;
}

void TQPrinterBackend::Abort()
{
    if (FPrinter)
        FPrinter->abort();
}

// ---------------------------------------------------------------------------------------------
// The system's printers

TSystemPrinterBackend::TSystemPrinterBackend() = default;

TSystemPrinterBackend::~TSystemPrinterBackend() = default;

QStringList TSystemPrinterBackend::PrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

// When the system names no default, or one that is not in the list, the first printer stands in,
// so -1 strictly means an empty list.
int TSystemPrinterBackend::DefaultPrinterIndex()
{
    const QStringList names = PrinterNames();
    if (names.isEmpty())
        return -1;
    const qsizetype index = names.indexOf(QPrinterInfo::defaultPrinterName());
    return index >= 0 ? static_cast<int>(index) : 0;
}

// Keeps the order of PageSizes, so a paper's index is also the index of its Qt page size.
std::vector<TPrinterPaper> TSystemPrinterBackend::Papers(int printer)
{
    std::vector<TPrinterPaper> papers;
    for (const QPageSize& size : PageSizes(printer))
        papers.push_back(PaperOf(size));
    return papers;
}

// An index outside the list gives no sizes, and the paper names, numbers and sizes built from this
// are then empty too.
QList<QPageSize> TSystemPrinterBackend::PageSizes(int printer)
{
    const QStringList names = PrinterNames();
    if (printer < 0 || printer >= names.size())
        return {};
    return QPrinterInfo::printerInfo(names.at(printer)).supportedPageSizes();
}

QStringList TSystemPrinterBackend::PaperNames(int printer)
{
    return NamesOf(Papers(printer));
}

std::vector<std::uint16_t> TSystemPrinterBackend::PaperIds(int printer)
{
    return IdsOf(Papers(printer));
}

std::vector<TPoint> TSystemPrinterBackend::PaperSizes(int printer)
{
    return SizesOf(Papers(printer));
}

std::uint16_t TSystemPrinterBackend::DefaultPaperId(int printer)
{
    const QStringList names = PrinterNames();
    if (printer < 0 || printer >= names.size())
        return 0;
    return static_cast<std::uint16_t>(QPrinterInfo::printerInfo(names.at(printer)).defaultPageSize().windowsId());
}

int TSystemPrinterBackend::DefaultPaperIndex(int printer)
{
    const QStringList names = PrinterNames();
    if (printer < 0 || printer >= names.size())
        return -1;
    // By Qt's key: the default's number may be one that many papers share.
    const QPageSize defaultSize = QPrinterInfo::printerInfo(names.at(printer)).defaultPageSize();
    // The base class's search by number is only the fallback, for a default whose key is not among
    // the supported sizes.
    const QList<QPageSize> sizes = PageSizes(printer);
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (sizes.at(i).key() == defaultSize.key())
            return static_cast<int>(i);
    }
    return TPrinterBackend::DefaultPaperIndex(printer);
}

// Brings the one shared QPrinter into the state of a setup, or returns null when the index names
// no printer. DeviceCaps and BeginDoc both come through here, so asking for capabilities also
// changes the object that prints. Page size and orientation are set on every call, so none is left
// over from an earlier setup.
QPrinter* TSystemPrinterBackend::Configured(const TPrinterSetup& setup)
{
    const QStringList names = PrinterNames();
    if (setup.PrinterIndex < 0 || setup.PrinterIndex >= names.size())
        return nullptr;
    const QString name = names.at(setup.PrinterIndex);
    // Compared by name, not by index, because an index can move to another printer when the list
    // changes. Replacing the object destroys the old one, and with it any device pointer handed
    // out before.
    if (!FPrinter || FPrinterName != name) {
        // HighResolution selects the printer's own resolution in place of the screen's; DeviceCaps
        // reports the value that results.
        FPrinter = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        FPrinterName = name;
    }
    // Keeps the painter's origin at the corner of the printable area. With full page on it would
    // sit at the paper's corner, and the offsets in the capabilities would no longer fit.
    FPrinter->setFullPage(false);
    // The queue's own page size, so that it keeps its key (a custom size of the queue included).
    const QList<QPageSize> sizes = PageSizes(setup.PrinterIndex);
    std::vector<TPrinterPaper> papers;
    for (const QPageSize& size : sizes)
        papers.push_back(PaperOf(size));
    // The papers were built from sizes in the same order, so the index found in one is valid in
    // the other; it is -1 when the queue lists no sizes.
    const int index = ChoosePaperIndex(papers, setup, DefaultPaperId(setup.PrinterIndex), DefaultPaperIndex(setup.PrinterIndex));
    FPrinter->setPageSize(index >= 0 && index < sizes.size() ? sizes.at(index) : QPageSize(QPageSize::A4));
    FPrinter->setPageOrientation(QtOrientation(setup.Orientation));
    return FPrinter.get();
}

TDeviceCaps TSystemPrinterBackend::DeviceCaps(const TPrinterSetup& setup)
{
    // The layout is read back from the printer after configuring, so it includes the margins the
    // device imposes, which the setup does not carry.
    QPrinter* printer = Configured(setup);
    return printer ? CapsOfLayout(printer->pageLayout(), printer->resolution()) : TDeviceCaps();
}

bool TSystemPrinterBackend::BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError)
{
    // Only prepares the printer: the job itself starts when a painter begins on PageDevice, so a
    // true result does not yet mean that the queue accepted anything.
    QPrinter* printer = Configured(setup);
    if (!printer) {
        if (AError)
            *AError = QStringLiteral("The printer is not available");
        return false;
    }
    ApplyJob(*printer, job);
    return true;
}

// ---------------------------------------------------------------------------------------------
// PDF file

TPdfPrinterBackend::TPdfPrinterBackend(const QString& fileName, const QString& printerName, int dpi,
                                       const TPrintEdges& edges)
    : FFileName(fileName)
    , FPrinterName(printerName)
    , FDpi(dpi > 0 ? dpi : 600)
    , FEdges(edges)
    , FPapers(StandardPrinterPapers())
{
}

TPdfPrinterBackend::~TPdfPrinterBackend() = default;

// This backend has a single printer, at index 0. Any other index gets empty lists here and below,
// and paper number 0.
QStringList TPdfPrinterBackend::PaperNames(int printer)
{
    return printer == 0 ? NamesOf(FPapers) : QStringList();
}

std::vector<std::uint16_t> TPdfPrinterBackend::PaperIds(int printer)
{
    return printer == 0 ? IdsOf(FPapers) : std::vector<std::uint16_t>();
}

std::vector<TPoint> TPdfPrinterBackend::PaperSizes(int printer)
{
    return printer == 0 ? SizesOf(FPapers) : std::vector<TPoint>();
}

std::uint16_t TPdfPrinterBackend::DefaultPaperId(int printer)
{
    return printer == 0 ? static_cast<std::uint16_t>(QPageSize(QPageSize::A4).windowsId()) : 0;
}

TDeviceCaps TPdfPrinterBackend::DeviceCaps(const TPrinterSetup& setup)
{
    if (setup.PrinterIndex != 0)
        return TDeviceCaps();
    // Must choose the paper and build the layout exactly as BeginDoc does, or text measured
    // beforehand would not fit the page that is written.
    return PageDeviceCaps(ChoosePaper(FPapers, setup, DefaultPaperId(0)), setup.Orientation, FDpi, FEdges);
}

bool TPdfPrinterBackend::BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError)
{
    // Clears what an aborted document left behind. The writer goes first because it writes into
    // the file.
    FWriter.reset();
    FFile.reset();
    if (setup.PrinterIndex != 0 || FFileName.isEmpty()) {
        if (AError)
            *AError = QStringLiteral("No file to print into");
        return false;
    }
    // Held locally until it is open, so a failed start leaves no file and no writer: PageDevice is
    // then null and EndDoc returns false.
    auto file = std::make_unique<TAtomicFile>(FFileName);
    QString error;
    if (!file->Open(&error)) {
        if (AError)
            *AError = QStringLiteral("The file %1 cannot be written: %2").arg(FFileName, error);
        return false;
    }
    FFile = std::move(file);
    FWriter = std::make_unique<QPdfWriter>(FFile.get());
    // Resolution and layout have to be set before a painter begins, as that is when the first page
    // takes its shape.
    FWriter->setResolution(FDpi);
    FWriter->setPageLayout(LayoutOf(ChoosePaper(FPapers, setup, DefaultPaperId(0)), setup.Orientation, FEdges));
    FWriter->setTitle(job.Title);
    return true;
}

// Null before BeginDoc and after EndDoc, but still the writer after Abort, where a painter may be
// active on it.
QPaintDevice* TPdfPrinterBackend::PageDevice()
{
    return FWriter.get();
}

bool TPdfPrinterBackend::NewPage()
{
    return FWriter && FWriter->newPage();
}

bool TPdfPrinterBackend::EndDoc(QString* AError)
{
    // The painter has ended, and with it the document: what is left is to put the file in place.
    FWriter.reset();
    // Stays empty when no file was open; the result is then false without a Commit having been
    // tried.
    QString error;
    const bool written = FFile && FFile->Commit(&error);
    // Released whether or not the commit worked, so a second EndDoc fails instead of committing
    // twice.
    FFile.reset();
    if (!written && AError)
        *AError = QStringLiteral("The file %1 could not be written: %2").arg(FFileName, error);
    return written;
}

// Writer and file both stay allocated, since destroying them under an active painter would leave
// it with a dangling device. The next BeginDoc releases them.
void TPdfPrinterBackend::Abort()
{
    // The painter still ends on the writer after this; its last writes go nowhere.
    if (FFile)
        FFile->Cancel();
}

// ---------------------------------------------------------------------------------------------
// The queues, or a PDF file

TQueueOrPdfPrinterBackend::TQueueOrPdfPrinterBackend()
    : TQueueOrPdfPrinterBackend(std::make_unique<TSystemPrinterBackend>(), std::make_unique<TPdfPrinterBackend>(QString()))
{
}

// Both backends are required: they are used without a null check. The PDF one is held by its
// concrete type because ChooseFile needs to set its file name.
TQueueOrPdfPrinterBackend::TQueueOrPdfPrinterBackend(std::unique_ptr<TPrinterBackend> AQueues,
                                                     std::unique_ptr<TPdfPrinterBackend> APdfPrinter)
    : FQueues(std::move(AQueues))
    , FPdfPrinter(std::move(APdfPrinter))
{
}

TQueueOrPdfPrinterBackend::~TQueueOrPdfPrinterBackend() = default;

// Asked afresh each time, so the PDF printer disappears as soon as a queue exists and comes back
// when the last one is gone.
bool TQueueOrPdfPrinterBackend::OffersPdfPrinter()
{
    return FQueues->PrinterNames().isEmpty();
}

// A running document pins its backend, so a queue that appears or vanishes halfway cannot redirect
// the job.
TPrinterBackend& TQueueOrPdfPrinterBackend::Current()
{
    if (FDocument)
        return *FDocument;
    return OffersPdfPrinter() ? static_cast<TPrinterBackend&>(*FPdfPrinter) : *FQueues;
}

bool TQueueOrPdfPrinterBackend::ChooseFile(const TPrintJobInfo& job)
{
    // Offer the job's title as the file's name, without the characters a file name cannot hold.
    QString stem = job.Title;
    // A title "Offer 3/4: draft" is offered as "Offer 3_4_ draft"; line breaks and other control
    // characters become underscores as well.
    stem.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    stem = stem.trimmed();
    if (stem.isEmpty())
        stem = QStringLiteral("document");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the bare name is offered, and the dialog decides where it
    // belongs.
    QString fileName = folder.isEmpty() ? stem + QStringLiteral(".pdf") : QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    // fileName goes in as the suggestion and comes back as the choice. After a cancel the PDF
    // printer keeps the file name it had before.
    if (!PromptForSaveFileName(fileName, QCoreApplication::translate("vantrel::Printer", "Print to PDF file"),
                               QStringLiteral("PDF (*.pdf)|*.pdf"), QStringLiteral("pdf")))
        return false;
    FPdfPrinter->SetFileName(fileName);
    return true;
}

bool TQueueOrPdfPrinterBackend::BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError)
{
    // Settled once and used to the end of the method, because a second call could answer
    // differently if the queues change while the dialog is open.
    TPrinterBackend& target = Current();
    // The dialog appears only for the PDF printer's valid index. A wrong index skips it and fails
    // in the target's BeginDoc, which gives a reason.
    if (&target == FPdfPrinter.get() && setup.PrinterIndex == 0 && !ChooseFile(job)) {
        // An empty error with a false result is how the caller tells a cancel from a failure, so
        // older text must not remain.
        if (AError)
            AError->clear();
        return false;
    }
    if (!target.BeginDoc(setup, job, AError))
        return false;
    // Set only after a successful start; a failed one leaves no document for NewPage, EndDoc or
    // Abort to act on.
    FDocument = &target;
    return true;
}

QPaintDevice* TQueueOrPdfPrinterBackend::PageDevice()
{
    return FDocument ? FDocument->PageDevice() : nullptr;
}

bool TQueueOrPdfPrinterBackend::NewPage()
{
    return FDocument && FDocument->NewPage();
}

bool TQueueOrPdfPrinterBackend::EndDoc(QString* AError)
{
    // The document is forgotten before it is ended, so even a failing EndDoc frees the choice of
    // backend for the next job. Without a document AError is left untouched.
    TPrinterBackend* document = std::exchange(FDocument, nullptr);
    if (!document)
        return false;
    return document->EndDoc(AError);
}

void TQueueOrPdfPrinterBackend::Abort()
{
    if (TPrinterBackend* document = std::exchange(FDocument, nullptr))
        document->Abort();
}

// ---------------------------------------------------------------------------------------------
// Recording printer

TRecordingPrinterBackend::TRecordingPrinterBackend(const QString& printerName)
{
    PrinterEntry entry;
    entry.Name = printerName;
    entry.Papers = StandardPrinterPapers();
    FPrinters.push_back(entry);
}

// Points into the printer list, so the result must not be kept across a change of that list.
const TRecordingPrinterBackend::PrinterEntry* TRecordingPrinterBackend::Entry(int printer) const
{
    if (printer < 0 || printer >= static_cast<int>(FPrinters.size()))
        return nullptr;
    return &FPrinters[static_cast<size_t>(printer)];
}

QStringList TRecordingPrinterBackend::PrinterNames()
{
    QStringList names;
    for (const PrinterEntry& entry : FPrinters)
        names.append(entry.Name);
    return names;
}

int TRecordingPrinterBackend::DefaultPrinterIndex()
{
    if (FPrinters.empty())
        return -1;
    // A default index outside the list falls back to the first printer.
    return FDefaultPrinter >= 0 && FDefaultPrinter < static_cast<int>(FPrinters.size()) ? FDefaultPrinter : 0;
}

QStringList TRecordingPrinterBackend::PaperNames(int printer)
{
    const PrinterEntry* entry = Entry(printer);
    if (!entry)
        return {};
    QStringList names = NamesOf(entry->Papers);
    // Extra names have no matching number or size, which makes the lists uneven as a faulty driver
    // might: nine papers and two extras give eleven names against nine numbers.
    for (int i = 0; i < entry->ExtraPaperNames; ++i)
        names.append(QStringLiteral("Extra %1").arg(i + 1));
    return names;
}

std::vector<std::uint16_t> TRecordingPrinterBackend::PaperIds(int printer)
{
    const PrinterEntry* entry = Entry(printer);
    return entry ? IdsOf(entry->Papers) : std::vector<std::uint16_t>();
}

std::vector<TPoint> TRecordingPrinterBackend::PaperSizes(int printer)
{
    const PrinterEntry* entry = Entry(printer);
    return entry ? SizesOf(entry->Papers) : std::vector<TPoint>();
}

std::uint16_t TRecordingPrinterBackend::DefaultPaperId(int printer)
{
    const PrinterEntry* entry = Entry(printer);
    return entry ? entry->DefaultPaperId : 0;
}

bool TRecordingPrinterBackend::HasDeviceSettings(int printer)
{
    const PrinterEntry* entry = Entry(printer);
    return entry && !entry->RefusesDeviceSettings;
}

TDeviceCaps TRecordingPrinterBackend::DeviceCaps(const TPrinterSetup& setup)
{
    const PrinterEntry* entry = Entry(setup.PrinterIndex);
    if (!entry)
        return TDeviceCaps();
    return PageDeviceCaps(ChoosePaper(entry->Papers, setup, entry->DefaultPaperId), setup.Orientation, FDpi, FEdges);
}

bool TRecordingPrinterBackend::BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError)
{
    // The preset failure takes precedence over a missing printer and works once: it is cleared on
    // the way out, so the next start can succeed.
    if (!FBeginDocFailure.isEmpty() || !Entry(setup.PrinterIndex)) {
        if (AError)
            *AError = FBeginDocFailure.isEmpty() ? QStringLiteral("The printer is not available") : FBeginDocFailure;
        FBeginDocFailure.clear();
        return false;
    }
    Job recorded;
    recorded.Info = job;
    recorded.Setup = setup;
    // The capabilities are frozen at the start of the job, and every page of it takes its size
    // from them.
    recorded.Caps = DeviceCaps(setup);
    FJobs.push_back(recorded);
    // Must follow the push, because StartPage reads the last recorded job.
    StartPage();
    return true;
}

void TRecordingPrinterBackend::StartPage()
{
    const TDeviceCaps& caps = FJobs.back().Caps;
    // Within one job the size cannot change, so a new image is made only when a job's page differs
    // in size from the page before it.
    if (FPage.width() != caps.HorzRes || FPage.height() != caps.VertRes) {
        FPage = QImage(caps.HorzRes, caps.VertRes, QImage::Format_RGB32);
        // An inch is 0.0254 m, so 254 dpi becomes 10000 dots per metre. With this set, a painter
        // on the image scales fonts given in points for the printer's resolution.
        const int dotsPerMeter = static_cast<int>(Round(FDpi / 0.0254));
        FPage.setDotsPerMeterX(dotsPerMeter);
        FPage.setDotsPerMeterY(dotsPerMeter);
    }
    // The page keeps its pixel buffer (the printer's painter stays on it); only its content starts anew.
    FPage.fill(Qt::white);
}

QPaintDevice* TRecordingPrinterBackend::PageDevice()
{
    return &FPage;
}

bool TRecordingPrinterBackend::NewPage()
{
    if (FJobs.empty() || FJobs.back().Ended || FJobs.back().Aborted)
        return false;
    // Counted before the failure test, so the number includes calls that were made to fail.
    ++FJobs.back().NewPageCalls;
    // A preset failure applies to one call; the current page is then neither stored nor cleared.
    if (std::exchange(FNewPageFailure, false))
        return false;
    // A deep copy is needed: an image sharing its pixels would make the next fill move FPage to a
    // new buffer, away from the active painter.
    FJobs.back().Pages.push_back(FPage.copy());
    StartPage();
    return true;
}

bool TRecordingPrinterBackend::EndDoc(QString*)
{
    if (FJobs.empty())
        return false;
    Job& job = FJobs.back();
    // The last page has no NewPage after it, so it is stored here. A job with two successful
    // NewPage calls ends with three pages.
    job.Pages.push_back(FPage.copy());
    job.Ended = true;
    return true;
}

void TRecordingPrinterBackend::Abort()
{
    // Pages already finished stay in the record; the one in progress is not added.
    if (!FJobs.empty())
        FJobs.back().Aborted = true;
}

} // namespace vantrel
