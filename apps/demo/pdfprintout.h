#pragma once
// Printing the chart of a print preview component into a PDF file without any dialog: the PDF
// printer in place of the system's printers for the time of the job, the preview window unseen
// as the page layout, every page of the printer layout sent in order. It works with no print
// queue and no display.

#include "platform/printer.h"

#include <QtCore/QString>

namespace vantrel {
class TGanttPrintPreview;
}

namespace demo {

struct PdfPrintout {
    /// The file was written with every page of the layout.
    bool printed = false;
    /// The pages sent to the file.
    int pages = 0;
    /// Why nothing was printed, when the print road did not say it in a message itself.
    QString error;
};

/// Prints every page the component lays out for the paper into the file. The chart is prepared
/// for print and given back as it was; errors of the print road are shown as the library's
/// messages (through the message service). The process-wide printer is started afresh when the
/// job ends (its previous backend, default printer and paper).
PdfPrintout PrintToPdf(vantrel::TGanttPrintPreview& APreview, const QString& AFileName, const vantrel::TDevMode& APage);

/// Keeps the process-wide printer's choice (printer, paper, orientation) and gives it back when it
/// ends, after a printer backend was installed and removed meanwhile.
class PrinterChoiceKeeper {
public:
    PrinterChoiceKeeper();
    ~PrinterChoiceKeeper();
    PrinterChoiceKeeper(const PrinterChoiceKeeper&) = delete;
    PrinterChoiceKeeper& operator=(const PrinterChoiceKeeper&) = delete;

    /// The paper and orientation kept (those of A4Landscape when the printer gave none).
    const vantrel::TDevMode& Page() const { return m_page; }

private:
    int m_printerIndex = -1;
    vantrel::TDevMode m_page;
};

} // namespace demo
