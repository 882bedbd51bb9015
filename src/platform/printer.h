#pragma once
// The printer: one process-wide object with the surface of the framework's global printer
// (printer list and current printer, orientation, paper, device settings, job title and copies,
// the document with its pages and canvas) over an exchangeable backend: the system's printers,
// a PDF file, or a recording printer for tests. Changes act at once and stay until changed again.
//
// Print geometry is read as device capabilities: HORZRES/VERTRES and HORZSIZE/VERTSIZE describe
// the printable area (not the paper) in device pixels and whole millimetres, and a printer
// page's origin is the printable area's top-left corner.

#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QPaintDevice;

namespace vantrel {

class TCanvas;

enum TPrinterOrientation : std::uint8_t { poPortrait, poLandscape };

/// The capability numbers a device is asked for (the operating system's numbering).
enum TDeviceCapsIndex : int {
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113
};

/// What a layout needs to know of a device. A device without paper (the screen) reports 0 for
/// the physical values.
struct VANTREL_EXPORT TDeviceCaps {
    int HorzRes = 0;          ///< printable width in device pixels
    int VertRes = 0;          ///< printable height in device pixels
    int HorzSize = 0;         ///< printable width in whole millimetres
    int VertSize = 0;         ///< printable height in whole millimetres
    int LogPixelsX = 0;       ///< pixels per inch
    int LogPixelsY = 0;
    int PhysicalWidth = 0;    ///< the whole paper in device pixels
    int PhysicalHeight = 0;
    int PhysicalOffsetX = 0;  ///< the printable area's left edge from the paper's, in device pixels
    int PhysicalOffsetY = 0;

    bool operator==(const TDeviceCaps&) const = default;
};

VANTREL_EXPORT std::ostream& operator<<(std::ostream& os, const TDeviceCaps& caps);

/// One capability by its number; 0 for a number the device does not know.
VANTREL_EXPORT int GetDeviceCaps(const TDeviceCaps& DC, int Index);

/// The screen-compatible device that preview pages are laid out on: exactly 96 pixels per inch
/// on both axes whatever the monitor says (2400 x 2400 pixels over 635 x 635 mm), no paper.
VANTREL_EXPORT TDeviceCaps ScreenDeviceCaps();

/// A device with exact metrics for tests: whole pixels per millimetre on both axes, the given
/// size in millimetres, printable to the paper's edges.
VANTREL_EXPORT TDeviceCaps TestDeviceCaps(int pixelsPerMM, int widthMM, int heightMM);

/// One paper a printer offers.
struct VANTREL_EXPORT TPrinterPaper {
    QString Name;
    std::uint16_t Id = 0;  ///< the driver's paper number (Windows DMPAPER values)
    TPoint Size;           ///< width and height in tenths of a millimetre, portrait

    bool operator==(const TPrinterPaper&) const = default;
};

/// The papers of the common standard sizes (A3, A4, A5, B4, B5, Letter, Legal, Executive, Tabloid).
VANTREL_EXPORT std::vector<TPrinterPaper> StandardPrinterPapers();

/// Unprintable edges of a printer in millimetres.
struct VANTREL_EXPORT TPrintEdges {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

/// The capabilities of a printer page: the paper turned by the orientation, at a resolution in
/// pixels per inch, printable inside the edges. Every backend lays its pages out by this rule,
/// which is Qt's: papers and edges are measured in whole points (1/72 inch) before they become
/// pixels, so that these are the pixels a printer's painter really gets (A4 at 254 dpi is 2099
/// pixels wide, not 2100). Layouts that need round numbers use TestDeviceCaps.
VANTREL_EXPORT TDeviceCaps PageDeviceCaps(const TPrinterPaper& paper, TPrinterOrientation orientation, int dpi,
                                          const TPrintEdges& edges);

/// Which printer, paper and orientation a backend is asked about. A paper is named by its place
/// in the printer's list where that is known: many papers share a number (every size without a
/// Windows number has 0, every custom size 256), so the number alone cannot tell them apart.
struct VANTREL_EXPORT TPrinterSetup {
    int PrinterIndex = -1;
    std::uint16_t PaperId = 0;  ///< 0 or an unknown number: the printer's default paper
    TPrinterOrientation Orientation = poPortrait;
    /// The paper's index in the printer's list; it counts only while that paper has PaperId.
    /// -1: the first paper with PaperId.
    int PaperIndex = -1;

    bool operator==(const TPrinterSetup&) const = default;
};

/// The index of a setup's paper in a printer's list of paper numbers: its PaperIndex while that
/// paper still has the setup's number (lists can change), else the first paper with the number;
/// -1 for number 0 without an index (the printer's default paper is meant) and for a number the
/// list does not hold.
VANTREL_EXPORT int SetupPaperIndex(const std::vector<std::uint16_t>& AIds, const TPrinterSetup& ASetup);

/// A print job as the backend starts it.
struct VANTREL_EXPORT TPrintJobInfo {
    QString Title;
    int Copies = 1;
};

/// The printers of one kind. Paper lists are asked for separately, as a printer driver delivers
/// them, and are expected to be equally long.
class VANTREL_EXPORT TPrinterBackend {
public:
    virtual ~TPrinterBackend();

    /// The printer names, asked afresh each time (printers can come and go).
    virtual QStringList PrinterNames() = 0;
    /// The index of the system's default printer; -1 when there is no printer.
    virtual int DefaultPrinterIndex() = 0;

    virtual QStringList PaperNames(int printer) = 0;
    virtual std::vector<std::uint16_t> PaperIds(int printer) = 0;
    /// Tenths of a millimetre, portrait.
    virtual std::vector<TPoint> PaperSizes(int printer) = 0;
    /// The paper a printer starts with.
    virtual std::uint16_t DefaultPaperId(int printer) = 0;
    /// Its index in the paper list; -1 when it is not listed. Unless a backend knows better, the
    /// first paper with the default number.
    virtual int DefaultPaperIndex(int printer);
    /// Whether the printer hands out its device settings (a driver can refuse).
    virtual bool HasDeviceSettings(int printer) { return printer >= 0 && printer < PrinterNames().size(); }

    virtual TDeviceCaps DeviceCaps(const TPrinterSetup& setup) = 0;

    /// Starts a document; false with the reason in AError when the printer cannot start one, or
    /// false with no reason when the person cancelled the start.
    virtual bool BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError) = 0;
    /// The surface of the current page while a document runs; the printer's canvas paints on it
    /// from BeginDoc to EndDoc with one painter (pages follow each other under it).
    virtual QPaintDevice* PageDevice() = 0;
    /// Ends the current page and starts the next; false when the printer failed.
    virtual bool NewPage() = 0;
    /// Called after the painter ended; false with the reason when the document failed.
    virtual bool EndDoc(QString* AError) = 0;
    /// Called while the painter is still active; the document is dropped.
    virtual void Abort() = 0;
};

/// The device settings block of the current printer (the fields the print engine reads).
struct VANTREL_EXPORT TDevMode {
    std::uint32_t dmFields = 0;
    std::int16_t dmOrientation = 1;
    std::int16_t dmPaperSize = 0;
};

constexpr std::uint32_t DM_ORIENTATION = 0x00000001;
constexpr std::uint32_t DM_PAPERSIZE = 0x00000002;
constexpr std::int16_t DMORIENT_PORTRAIT = 1;
constexpr std::int16_t DMORIENT_LANDSCAPE = 2;

class VANTREL_EXPORT TPrinter {
public:
    explicit TPrinter(std::unique_ptr<TPrinterBackend> backend = nullptr);
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    /// The backend; the system's print queues (or one PDF-file printer when there are none)
    /// unless another was set.
    TPrinterBackend& Backend();
    /// Replaces the backend and starts afresh (default printer, its default paper, portrait);
    /// a running document is aborted first. Returns the previous backend.
    std::unique_ptr<TPrinterBackend> SetBackend(std::unique_ptr<TPrinterBackend> backend);

    QStringList Printers();
    /// The current printer; the default printer until one is chosen; -1 when there is none.
    int PrinterIndex();
    /// Makes a printer current; -1 chooses the default printer. Another printer than the current
    /// one starts with its default paper, portrait. An index that names no printer is ignored.
    void SetPrinterIndex(int Value);

    TPrinterOrientation Orientation() const { return FSetup.Orientation; }
    void SetOrientation(TPrinterOrientation Value) { FSetup.Orientation = Value; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    int Copies() const { return FCopies; }
    void SetCopies(int Value) { FCopies = Value < 1 ? 1 : Value; }

    /// The current paper's number (the printer's default until one is set; 0 without printer).
    std::uint16_t PaperId();
    /// The current paper's index in the current printer's paper list; -1 when its number is not
    /// listed or there is no printer.
    int PaperIndex();
    /// Chooses the paper at that index of the current printer's list, which tells apart papers
    /// that share a number. An index that names no paper is ignored.
    void SetPaperIndex(int Value);

    /// The current printer's device settings; false when there is no printer or it refuses.
    bool GetDeviceSettings(TDevMode& ADevMode);
    /// Takes the paper and the orientation of the settings, each where its field flag is set. The
    /// number of the current paper keeps that paper (settings handed back with only the
    /// orientation changed must not swap A0 for another paper of number 0); another number
    /// chooses the first paper with it.
    void SetDeviceSettings(const TDevMode& ADevMode);

    /// The capabilities of the current printer with its paper and orientation (all 0 without printer).
    TDeviceCaps DeviceCaps();

    /// Starts a document with the title and copies; false (and the reason in LastError) when the
    /// printer cannot start one or a document is already running. When the person cancelled the
    /// start (no file chosen for a file printer) it is false with no reason and Aborted() is true.
    bool BeginDoc();
    /// Ends the page and starts the next.
    bool NewPage();
    /// Ends the document; false with the reason in LastError when it failed.
    bool EndDoc();
    /// Drops the running document.
    void Abort();
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }
    /// The number of the page being printed, from 1.
    int PageNumber() const { return FPageNumber; }
    QString LastError() const { return FLastError; }

    /// The canvas of the running document's page; outside a document a canvas without target
    /// that measures text.
    TCanvas& Canvas();

private:
    TPrinterSetup CurrentSetup();
    void Restart();

    std::unique_ptr<TPrinterBackend> FBackend;
    TPrinterSetup FSetup;
    bool FPrinterChosen = false;
    QString FTitle;
    int FCopies = 1;
    bool FPrinting = false;
    bool FAborted = false;
    int FPageNumber = 0;
    QString FLastError;
    std::unique_ptr<TCanvas> FCanvas;
};

/// The process-wide printer.
VANTREL_EXPORT TPrinter& Printer();
/// Gives the process-wide printer another backend (null: the system's printers); returns the previous one.
VANTREL_EXPORT std::unique_ptr<TPrinterBackend> SetPrinterBackend(std::unique_ptr<TPrinterBackend> backend);

/// Sets a backend of the process-wide printer for its lifetime and puts the previous one back.
class VANTREL_EXPORT TPrinterBackendScope {
public:
    explicit TPrinterBackendScope(std::unique_ptr<TPrinterBackend> backend);
    ~TPrinterBackendScope();
    TPrinterBackendScope(const TPrinterBackendScope&) = delete;
    TPrinterBackendScope& operator=(const TPrinterBackendScope&) = delete;

private:
    std::unique_ptr<TPrinterBackend> FPrevious;
};

} // namespace vantrel
