#pragma once
// The print job of the preview: the print dialog, then every chosen page laid out for the
// process-wide printer and rendered onto its canvas, with a progress window while more than one
// page is sent. The job reaches the page layout through TPrintPageSource, which the preview
// window provides.

#include "print/dlgganttprintform.h"
#include "vantrel_export.h"

#include <QtCore/QString>

class QWidget;

namespace vantrel {

class TCanvas;

/// What a print job needs of the page layout.
class VANTREL_EXPORT TPrintPageSource {
public:
    virtual ~TPrintPageSource();

    /// Stops page rendering in flight: the page array is about to be rebuilt.
    virtual void StopRunningThreads() = 0;
    /// The id (0-based) of the page the preview shows now.
    virtual int CurPageID() = 0;
    /// Lays the chart out for the process-wide printer's canvas (printing, neither thumbnails
    /// nor all pages side by side) and rebuilds the page array. False when the layout would need
    /// too many pages; PageCount then tells how many. May raise.
    virtual bool PrepareForPrinter() = 0;
    /// The pages of the last layout.
    virtual int PageCount() = 0;
    /// Renders a page of the printer layout onto the canvas at zoom 1. May raise.
    virtual void RenderPage(int APageID, TCanvas& ACanvas) = 0;
    /// Lays the chart out for the screen again and shows it. May raise.
    virtual void RestoreScreenLayout() = 0;
};

class VANTREL_EXPORT TGanttPrintJob {
public:
    /// The job prints what the source lays out; its windows belong to AOwner; APrinterJobName
    /// names the job at the printer (empty: DefaultJobTitle).
    TGanttPrintJob(TPrintPageSource& ASource, QWidget* AOwner, const QString& APrinterJobName);

    /// Runs the print dialog and, after OK, prints the pages chosen there. True when the person
    /// confirmed the dialog, whether the job then succeeded or not. An error of the first printer
    /// layout is raised to the caller after the screen layout has been put back.
    bool perform_PrintDialog();
    /// Prints the page ids in their order (ids the printer layout does not have are dropped) with
    /// the number of copies. False when nothing was printed because of an error (shown in a
    /// message), too many pages (shown in a message) or a print file the person did not choose.
    /// The screen layout is back afterwards on every road.
    bool DoPrint(TPPIntArray APagesArray, int ACopies);

    /// The title of a job whose name is empty.
    static QString DefaultJobTitle() { return QStringLiteral("Marovin Document"); }
    /// The printer's job title for a job name.
    static QString JobTitle(const QString& APrinterJobName);
    /// The three lines that say a layout needs too many pages.
    static QString TooManyPagesText(int APageCount);
    /// What an error message starts with; the error's text follows directly.
    static QString ErrorPrefix() { return QStringLiteral("Fehler beim Drucken des Dokumentes:"); }

private:
    TPrintPageSource& FSource;
    QWidget* FOwner;
    QString FPrinterJobName;
};

} // namespace vantrel
