/*
 * Keeps the chosen printer, paper and orientation, and runs one print document at a time through a
 * replaceable backend. The stored setup may be incomplete or out of date; CurrentSetup resolves it
 * against the backend's lists, and the paper getters, device settings, capabilities and BeginDoc
 * work from the result. BeginDoc opens the document and a canvas on the backend's page device,
 * NewPage moves on, and EndDoc or Abort closes both; in between, changes of printer and paper are
 * ignored. One printer object is shared through Printer(), and swapping its backend aborts a
 * running document and forgets the setup.
 */
#include "platform/printer.h"

#include "platform/canvas.h"
#include "platform/printerbackends.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <ostream>

namespace vantrel {

std::ostream& operator<<(std::ostream& os, const TDeviceCaps& c)
{
    return os << "{res " << c.HorzRes << "x" << c.VertRes << " px, size " << c.HorzSize << "x" << c.VertSize
              << " mm, " << c.LogPixelsX << "x" << c.LogPixelsY << " dpi, physical " << c.PhysicalWidth << "x"
              << c.PhysicalHeight << " offset " << c.PhysicalOffsetX << "," << c.PhysicalOffsetY << "}";
}

int GetDeviceCaps(const TDeviceCaps& DC, int Index)
{
    switch (Index) {
    case HORZSIZE: return DC.HorzSize;
    case VERTSIZE: return DC.VertSize;
    case HORZRES: return DC.HorzRes;
    case VERTRES: return DC.VertRes;
    case LOGPIXELSX: return DC.LogPixelsX;
    case LOGPIXELSY: return DC.LogPixelsY;
    case PHYSICALWIDTH: return DC.PhysicalWidth;
    case PHYSICALHEIGHT: return DC.PhysicalHeight;
    case PHYSICALOFFSETX: return DC.PhysicalOffsetX;
    case PHYSICALOFFSETY: return DC.PhysicalOffsetY;
    // An unknown index reads as 0, which a caller cannot tell from a true value of 0.
    default: return 0;
    }
}

TDeviceCaps ScreenDeviceCaps()
{
    // 2400 px over 635 mm is exactly 96 / 25.4 pixels per millimetre, so that page sizes in
    // pixels come out as at 96 dpi (A4 = 794 x 1123) on every monitor.
    TDeviceCaps caps;
    caps.HorzRes = caps.VertRes = 2400;
    caps.HorzSize = caps.VertSize = 635;
    caps.LogPixelsX = caps.LogPixelsY = 96;
    return caps;
}

// A page without margins: the physical size equals the printable one. 10 pixels per mm on 210 x
// 297 mm gives 2100 x 2970 pixels at 254 dpi. Multiplying before dividing keeps the precision, and
// the rest is cut: 12 per mm gives 304, not 304.8.
TDeviceCaps TestDeviceCaps(int pixelsPerMM, int widthMM, int heightMM)
{
    TDeviceCaps caps;
    caps.HorzRes = caps.PhysicalWidth = pixelsPerMM * widthMM;
    caps.VertRes = caps.PhysicalHeight = pixelsPerMM * heightMM;
    caps.HorzSize = widthMM;
    caps.VertSize = heightMM;
    caps.LogPixelsX = caps.LogPixelsY = static_cast<int>(pixelsPerMM * 254 / 10);
    return caps;
}

// The stored index counts only while the paper at that place still has the stored number;
// otherwise the first paper with the number is taken. With ids 9, 0, 0, index 2 and number 0 give
// 2, while number 0 without a matching index gives -1, as 0 alone names no paper.
int SetupPaperIndex(const std::vector<std::uint16_t>& AIds, const TPrinterSetup& ASetup)
{
    const int count = static_cast<int>(AIds.size());
    if (ASetup.PaperIndex >= 0 && ASetup.PaperIndex < count && AIds[static_cast<size_t>(ASetup.PaperIndex)] == ASetup.PaperId)
        return ASetup.PaperIndex;
    if (ASetup.PaperId == 0)
        return -1;
    const auto found = std::find(AIds.begin(), AIds.end(), ASetup.PaperId);
    return found == AIds.end() ? -1 : static_cast<int>(found - AIds.begin());
}

TPrinterBackend::~TPrinterBackend() = default;

int TPrinterBackend::DefaultPaperIndex(int printer)
{
    const std::vector<std::uint16_t> ids = PaperIds(printer);
    const auto found = std::find(ids.begin(), ids.end(), DefaultPaperId(printer));
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

// ---------------------------------------------------------------------------------------------

TPrinter::TPrinter(std::unique_ptr<TPrinterBackend> backend)
    : FBackend(std::move(backend))
{
}

TPrinter::~TPrinter()
{
    if (FPrinting)
        Abort();
}

// The default backend is made on first need, so a null FBackend stands for "the default" and may
// be set again at any time.
TPrinterBackend& TPrinter::Backend()
{
    if (!FBackend)
        FBackend = std::make_unique<TQueueOrPdfPrinterBackend>();
    return *FBackend;
}

std::unique_ptr<TPrinterBackend> TPrinter::SetBackend(std::unique_ptr<TPrinterBackend> backend)
{
    // The document belongs to the old backend, so it is aborted before that backend is handed out.
    if (FPrinting)
        Abort();
    std::unique_ptr<TPrinterBackend> previous = std::move(FBackend);
    FBackend = std::move(backend);
    // This canvas may paint on the old backend's page device, which the caller can destroy as soon
    // as it has the returned pointer.
    FCanvas.reset();
    Restart();
    return previous;
}

void TPrinter::Restart()
{
    FSetup = TPrinterSetup();
    FPrinterChosen = false;
    FLastError.clear();
}

QStringList TPrinter::Printers()
{
    return Backend().PrinterNames();
}

// More than a getter: when the choice is missing or out of range, the default is stored as the new
// choice and the paper is reset, while the orientation stays. A default index of 5 among 3
// printers becomes 0; with no printers the result is -1 and the next call tries again.
int TPrinter::PrinterIndex()
{
    const int count = static_cast<int>(Printers().size());
    if (FPrinterChosen && FSetup.PrinterIndex >= 0 && FSetup.PrinterIndex < count)
        return FSetup.PrinterIndex;
    // None chosen yet, or the chosen one went away: the default printer with its default paper.
    int index = Backend().DefaultPrinterIndex();
    if (index < 0 || index >= count)
        index = count > 0 ? 0 : -1;
    FSetup.PrinterIndex = index;
    FSetup.PaperId = 0;
    FSetup.PaperIndex = -1;
    FPrinterChosen = index >= 0;
    return index;
}

void TPrinter::SetPrinterIndex(int Value)
{
    if (FPrinting)
        return;
    const int count = static_cast<int>(Printers().size());
    // -1 asks for the default printer; other values outside the list are ignored below, as is -1
    // when there are no printers.
    if (Value == -1) {
        Value = Backend().DefaultPrinterIndex();
        if (Value < 0 || Value >= count)
            Value = count > 0 ? 0 : -1;
    }
    if (Value < 0 || Value >= count)
        return;
    // The same printer keeps its settings; another one starts with its own defaults.
    if (FPrinterChosen && Value == FSetup.PrinterIndex)
        return;
    FSetup = TPrinterSetup{Value, 0, poPortrait, -1};
    FPrinterChosen = true;
}

// Works on a copy: the default paper is filled into the result but not into FSetup, so a setup
// without a chosen paper keeps following the printer's default.
TPrinterSetup TPrinter::CurrentSetup()
{
    // Called for its effect: it replaces a missing or vanished printer in FSetup before the copy
    // is taken.
    PrinterIndex();
    TPrinterSetup setup = FSetup;
    if (setup.PrinterIndex < 0)
        return setup;
    const std::vector<std::uint16_t> ids = Backend().PaperIds(setup.PrinterIndex);
    const int index = SetupPaperIndex(ids, setup);
    // A number set through the device settings may be missing from the list; it is kept, with
    // index -1, rather than swapped for the default.
    if (index >= 0 || setup.PaperId != 0) {
        setup.PaperIndex = index;
        return setup;
    }
    // Number 0 without a paper of its own: the printer's default paper.
    setup.PaperId = Backend().DefaultPaperId(setup.PrinterIndex);
    const int defaultIndex = Backend().DefaultPaperIndex(setup.PrinterIndex);
    // The backend's default index is used only if the paper there has the default number;
    // otherwise the list is searched by number.
    const bool listed = defaultIndex >= 0 && defaultIndex < static_cast<int>(ids.size()) &&
                        ids[static_cast<size_t>(defaultIndex)] == setup.PaperId;
    setup.PaperIndex = listed ? defaultIndex : SetupPaperIndex(ids, TPrinterSetup{setup.PrinterIndex, setup.PaperId});
    return setup;
}

std::uint16_t TPrinter::PaperId()
{
    return CurrentSetup().PaperId;
}

int TPrinter::PaperIndex()
{
    return CurrentSetup().PaperIndex;
}

void TPrinter::SetPaperIndex(int Value)
{
    // Asked before the paper is stored, because settling on a default printer resets the paper.
    const int printer = PrinterIndex();
    if (FPrinting || printer < 0)
        return;
    const std::vector<std::uint16_t> ids = Backend().PaperIds(printer);
    if (Value < 0 || Value >= static_cast<int>(ids.size()))
        return;
    // Both are kept: the number survives a change in the list's order, and the index tells apart
    // papers that share a number.
    FSetup.PaperId = ids[static_cast<size_t>(Value)];
    FSetup.PaperIndex = Value;
}

bool TPrinter::GetDeviceSettings(TDevMode& ADevMode)
{
    const TPrinterSetup setup = CurrentSetup();
    if (setup.PrinterIndex < 0 || !Backend().HasDeviceSettings(setup.PrinterIndex))
        return false;
    ADevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    ADevMode.dmOrientation = setup.Orientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // The field is signed: number 40000 is stored as -25536, and the cast in SetDeviceSettings
    // turns it back into 40000.
    ADevMode.dmPaperSize = static_cast<std::int16_t>(setup.PaperId);
    return true;
}

void TPrinter::SetDeviceSettings(const TDevMode& ADevMode)
{
    if (FPrinting || PrinterIndex() < 0)
        return;
    if (ADevMode.dmFields & DM_PAPERSIZE) {
        const auto id = static_cast<std::uint16_t>(ADevMode.dmPaperSize);
        // An unchanged number leaves the stored index alone, so writing back settings just read
        // does not move the choice to another paper with the same number.
        if (id != CurrentSetup().PaperId) {
            FSetup.PaperId = id;
            FSetup.PaperIndex = -1;
        }
    }
    if (ADevMode.dmFields & DM_ORIENTATION)
        FSetup.Orientation = ADevMode.dmOrientation == DMORIENT_LANDSCAPE ? poLandscape : poPortrait;
}

TDeviceCaps TPrinter::DeviceCaps()
{
    const TPrinterSetup setup = CurrentSetup();
    if (setup.PrinterIndex < 0)
        return TDeviceCaps();
    return Backend().DeviceCaps(setup);
}

// The order matters: the backend opens its document first, then the canvas is made on its page
// device, and only when the painter has begun does the printer count as printing. A canvas handed
// out earlier by Canvas() is destroyed here.
bool TPrinter::BeginDoc()
{
    FLastError.clear();
    if (FPrinting) {
        FLastError = QStringLiteral("Printing in progress");
        return false;
    }
    const TPrinterSetup setup = CurrentSetup();
    if (setup.PrinterIndex < 0) {
        FLastError = QStringLiteral("There is no default printer currently selected");
        return false;
    }
    TPrintJobInfo job;
    job.Title = FTitle;
    job.Copies = FCopies;
    if (!Backend().BeginDoc(setup, job, &FLastError)) {
        // A backend that gives no reason was cancelled by the person (a file printer whose file
        // was not chosen): no document, and nothing went wrong.
        FAborted = FLastError.isEmpty();
        return false;
    }
    FCanvas = std::make_unique<TCanvas>(Backend().PageDevice());
    // The painter begins now: a printer only starts its document when painting begins, and its
    // pages follow each other under the one painter.
    if (!FCanvas->Handle()) {
        // The backend is called directly because FPrinting is still false, and TPrinter::Abort
        // would return without doing anything.
        Backend().Abort();
        FCanvas.reset();
        FLastError = QStringLiteral("The printer could not start the document");
        return false;
    }
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
    return true;
}

bool TPrinter::NewPage()
{
    if (!FPrinting)
        return false;
    // On failure the document stays open at the same page number; the caller still has to end or
    // abort it.
    if (!Backend().NewPage()) {
        FLastError = QStringLiteral("The printer could not start a new page");
        return false;
    }
    ++FPageNumber;
    return true;
}

bool TPrinter::EndDoc()
{
    if (!FPrinting)
        return false;
    // The painter must end before the backend closes the device it paints on. FPrinting is cleared
    // before the backend answers, so the document is over even when EndDoc returns false.
    FCanvas->ReleaseHandle();
    FCanvas.reset();
    FPrinting = false;
    FPageNumber = 0;
    return Backend().EndDoc(&FLastError);
}

void TPrinter::Abort()
{
    if (!FPrinting)
        return;
    // The reverse of the order in EndDoc: the backend hears of it while the painter is still
    // active, since a Qt printer completes its document when the painter ends.
    Backend().Abort();
    FCanvas->ReleaseHandle();
    FCanvas.reset();
    FPrinting = false;
    FAborted = true;
    FPageNumber = 0;
}

// Outside a document this gives a canvas without a page device. BeginDoc, EndDoc and Abort each
// drop the current canvas, so the reference should be fetched again after them.
TCanvas& TPrinter::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>();
    return *FCanvas;
}

// ---------------------------------------------------------------------------------------------

namespace {

void DropGlobalBackend();

TPrinter& GlobalPrinter()
{
    static TPrinter printer;
    // A static initializer, so the routine is registered at most once, however often the printer
    // is asked for.
    static const bool dropAtExit = [] {
        // Qt's print support must go before the application object that loaded it does.
        if (QCoreApplication::instance())
            qAddPostRoutine(DropGlobalBackend);
        return true;
    }();
    (void)dropAtExit;
    return printer;
}

void DropGlobalBackend()
{
    // The returned backend is not kept, so it is destroyed here, after any running document has
    // been aborted.
    GlobalPrinter().SetBackend(nullptr);
}

} // namespace

TPrinter& Printer()
{
    return GlobalPrinter();
}

std::unique_ptr<TPrinterBackend> SetPrinterBackend(std::unique_ptr<TPrinterBackend> backend)
{
    return GlobalPrinter().SetBackend(std::move(backend));
}

TPrinterBackendScope::TPrinterBackendScope(std::unique_ptr<TPrinterBackend> backend)
    : FPrevious(SetPrinterBackend(std::move(backend)))
{
}

// The previous backend may be null, which brings back the default on next use. Going back aborts a
// running document and clears the setup, just as entering did; nested scopes must end in reverse
// order.
TPrinterBackendScope::~TPrinterBackendScope()
{
    SetPrinterBackend(std::move(FPrevious));
}

} // namespace vantrel
