#pragma once
// The printer backends: the system's printers through Qt's print support, a PDF file, and a
// recording printer that keeps every page as an image for tests.

#include "platform/printer.h"

#include <QtCore/QList>
#include <QtGui/QImage>
#include <QtGui/QPageSize>

#include <memory>

class QPdfWriter;
class QPrinter;

namespace vantrel {

class TAtomicFile;

/// What the backends that print through QPrinter share: the printer is the page surface, and
/// its state tells whether the document could be finished.
class VANTREL_EXPORT TQPrinterBackend : public TPrinterBackend {
public:
    TQPrinterBackend();
    ~TQPrinterBackend() override;

    QPaintDevice* PageDevice() override;
    bool NewPage() override;
    bool EndDoc(QString* AError) override;
    void Abort() override;

protected:
    std::unique_ptr<QPrinter> FPrinter;
};

/// The printers the system knows (print queues), printed through QPrinter.
class VANTREL_EXPORT TSystemPrinterBackend : public TQPrinterBackend {
public:
    TSystemPrinterBackend();
    ~TSystemPrinterBackend() override;

    QStringList PrinterNames() override;
    int DefaultPrinterIndex() override;
    QStringList PaperNames(int printer) override;
    std::vector<std::uint16_t> PaperIds(int printer) override;
    std::vector<TPoint> PaperSizes(int printer) override;
    std::uint16_t DefaultPaperId(int printer) override;
    int DefaultPaperIndex(int printer) override;
    TDeviceCaps DeviceCaps(const TPrinterSetup& setup) override;
    bool BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError) override;

private:
    /// The queue's page sizes in its order.
    QList<QPageSize> PageSizes(int printer);
    std::vector<TPrinterPaper> Papers(int printer);
    /// The printer set up for the setup; null when the index names no printer.
    QPrinter* Configured(const TPrinterSetup& setup);

    QString FPrinterName;
};

/// One printer that writes its documents into a PDF file, usable without any print queue.
/// Copies are not repeated: a file holds the document once. The document is written whole or
/// not at all: into a temporary file beside the target that replaces it only when every write
/// and the close succeeded; otherwise the old file stays and the document reports the failure.
class VANTREL_EXPORT TPdfPrinterBackend : public TPrinterBackend {
public:
    explicit TPdfPrinterBackend(const QString& fileName, const QString& printerName = QStringLiteral("PDF"),
                                int dpi = 600, const TPrintEdges& edges = TPrintEdges());
    ~TPdfPrinterBackend() override;

    QString FileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }

    QStringList PrinterNames() override { return {FPrinterName}; }
    int DefaultPrinterIndex() override { return 0; }
    QStringList PaperNames(int printer) override;
    std::vector<std::uint16_t> PaperIds(int printer) override;
    std::vector<TPoint> PaperSizes(int printer) override;
    std::uint16_t DefaultPaperId(int printer) override;
    TDeviceCaps DeviceCaps(const TPrinterSetup& setup) override;
    bool BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError) override;
    QPaintDevice* PageDevice() override;
    bool NewPage() override;
    /// Puts the written file in the target's place; false (and the old file kept) when any
    /// write or the close failed.
    bool EndDoc(QString* AError) override;
    /// Drops the document; the target stays as it was.
    void Abort() override;

private:
    // The file outlives the writer that streams into it.
    std::unique_ptr<TAtomicFile> FFile;
    std::unique_ptr<QPdfWriter> FWriter;
    QString FFileName;
    QString FPrinterName;
    int FDpi;
    TPrintEdges FEdges;
    std::vector<TPrinterPaper> FPapers;
};

/// The printers a person can print on: the system's print queues, or, while the system has none,
/// one printer that writes a PDF file. The file's name is asked for (through the save-file
/// chooser) each time a document starts on it; cancelling the chooser cancels the document.
class VANTREL_EXPORT TQueueOrPdfPrinterBackend : public TPrinterBackend {
public:
    /// The system's queues and a PDF printer named "PDF".
    TQueueOrPdfPrinterBackend();
    /// Other queues (a test's) and another PDF printer; its file name is replaced by the chosen one.
    TQueueOrPdfPrinterBackend(std::unique_ptr<TPrinterBackend> AQueues, std::unique_ptr<TPdfPrinterBackend> APdfPrinter);
    ~TQueueOrPdfPrinterBackend() override;

    /// Whether the PDF printer stands in for the queues now (there is no queue).
    bool OffersPdfPrinter();

    QStringList PrinterNames() override { return Current().PrinterNames(); }
    int DefaultPrinterIndex() override { return Current().DefaultPrinterIndex(); }
    QStringList PaperNames(int printer) override { return Current().PaperNames(printer); }
    std::vector<std::uint16_t> PaperIds(int printer) override { return Current().PaperIds(printer); }
    std::vector<TPoint> PaperSizes(int printer) override { return Current().PaperSizes(printer); }
    std::uint16_t DefaultPaperId(int printer) override { return Current().DefaultPaperId(printer); }
    int DefaultPaperIndex(int printer) override { return Current().DefaultPaperIndex(printer); }
    bool HasDeviceSettings(int printer) override { return Current().HasDeviceSettings(printer); }
    TDeviceCaps DeviceCaps(const TPrinterSetup& setup) override { return Current().DeviceCaps(setup); }
    bool BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError) override;
    QPaintDevice* PageDevice() override;
    bool NewPage() override;
    bool EndDoc(QString* AError) override;
    void Abort() override;

private:
    TPrinterBackend& Current();
    /// Asks for the PDF file of a document; false when the person cancelled.
    bool ChooseFile(const TPrintJobInfo& job);

    std::unique_ptr<TPrinterBackend> FQueues;
    std::unique_ptr<TPdfPrinterBackend> FPdfPrinter;
    /// The backend the running document was started on: queues can appear while it runs.
    TPrinterBackend* FDocument = nullptr;
};

/// A printer for tests: printers and papers as configured, pages kept as images of the
/// printable area, and faults on request.
class VANTREL_EXPORT TRecordingPrinterBackend : public TPrinterBackend {
public:
    struct PrinterEntry {
        QString Name;
        std::vector<TPrinterPaper> Papers;
        std::uint16_t DefaultPaperId = 9;  // A4
        bool RefusesDeviceSettings = false;
        /// Paper names the driver reports beyond its papers (a driver whose lists disagree).
        int ExtraPaperNames = 0;
    };
    struct Job {
        TPrintJobInfo Info;
        TPrinterSetup Setup;
        TDeviceCaps Caps;
        std::vector<QImage> Pages;  ///< each page's printable area, white where nothing was drawn
        bool Ended = false;
        bool Aborted = false;
        int NewPageCalls = 0;  ///< every call, also a failed one
    };

    /// No printers until some are added; 254 pixels per inch (10 per millimetre), no edges.
    TRecordingPrinterBackend() = default;
    /// One printer of this name with the standard papers.
    explicit TRecordingPrinterBackend(const QString& printerName);

    void AddPrinter(const PrinterEntry& printer) { FPrinters.push_back(printer); }
    std::vector<PrinterEntry>& Printers() { return FPrinters; }
    void SetDefaultPrinter(int index) { FDefaultPrinter = index; }
    int Dpi() const { return FDpi; }
    void SetDpi(int dpi) { FDpi = dpi; }
    const TPrintEdges& Edges() const { return FEdges; }
    void SetEdges(const TPrintEdges& edges) { FEdges = edges; }
    /// The next BeginDoc fails with this reason (empty: it succeeds).
    void SetBeginDocFailure(const QString& reason) { FBeginDocFailure = reason; }
    /// The next NewPage fails (the document stays open, as a printer's does).
    void SetNewPageFailure(bool fails) { FNewPageFailure = fails; }

    const std::vector<Job>& Jobs() const { return FJobs; }

    QStringList PrinterNames() override;
    int DefaultPrinterIndex() override;
    QStringList PaperNames(int printer) override;
    std::vector<std::uint16_t> PaperIds(int printer) override;
    std::vector<TPoint> PaperSizes(int printer) override;
    std::uint16_t DefaultPaperId(int printer) override;
    bool HasDeviceSettings(int printer) override;
    TDeviceCaps DeviceCaps(const TPrinterSetup& setup) override;
    bool BeginDoc(const TPrinterSetup& setup, const TPrintJobInfo& job, QString* AError) override;
    QPaintDevice* PageDevice() override;
    bool NewPage() override;
    bool EndDoc(QString* AError) override;
    void Abort() override;

private:
    const PrinterEntry* Entry(int printer) const;
    void StartPage();

    std::vector<PrinterEntry> FPrinters;
    int FDefaultPrinter = 0;
    int FDpi = 254;
    TPrintEdges FEdges;
    QString FBeginDocFailure;
    bool FNewPageFailure = false;
    std::vector<Job> FJobs;
    QImage FPage;
};

} // namespace vantrel
