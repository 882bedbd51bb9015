#pragma once
// The page setup dialog's test bench: one recording printer with three papers, page settings of
// a print preview stand-in, scripted choosers, and the dialog opened on the settings.

#include "print/dlgganttprintpreview_pagesetupdlg.h"
#include "print/ganttprintpreview.h"

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"

#include "printtestsupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <memory>

namespace vantrel::test {

/// "Laser" with A4 (its default), A5 and A3, printable to the paper's edges.
inline std::unique_ptr<TRecordingPrinterBackend> LaserPrinter()
{
    auto backend = std::make_unique<TRecordingPrinterBackend>();
    TRecordingPrinterBackend::PrinterEntry entry;
    entry.Name = QStringLiteral("Laser");
    entry.Papers = {{QStringLiteral("A4"), 9, {2100, 2970}},
                    {QStringLiteral("A5"), 11, {1480, 2100}},
                    {QStringLiteral("A3"), 8, {2970, 4200}}};
    entry.DefaultPaperId = 9;
    backend->AddPrinter(entry);
    TRecordingPrinterBackend::PrinterEntry plotter;
    plotter.Name = QStringLiteral("Plotter");
    plotter.Papers = {{QStringLiteral("A3"), 8, {2970, 4200}}};
    plotter.DefaultPaperId = 8;
    backend->AddPrinter(plotter);
    return backend;
}

/// Writes a picture file of the size in a folder and returns its path.
inline QString PictureFile(const QTemporaryDir& ADir, const QString& AName, int AWidth, int AHeight,
                           QColor AColour = QColor(200, 40, 40))
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(AColour);
    const QString path = ADir.filePath(AName);
    image.save(path, "PNG");
    return path;
}

class PageSetupBench : public ::testing::Test {
protected:
    PageSetupBench() : FPrinters(LaserPrinter()) { Printer().SetPrinterIndex(0); }

    /// Builds the dialog (for a chart or none) and fills it from Options.
    TPageSetupDlg& Open(TVantrel* AVantrel = nullptr)
    {
        Dialog = std::make_unique<TPageSetupDlg>(nullptr, AVantrel);
        Dialog->ShowPrintPreviewOptions(&Options);
        return *Dialog;
    }

    /// The dialog's values written into fresh settings.
    std::unique_ptr<TPrintPreviewOptions> ReadBack()
    {
        auto out = std::make_unique<TPrintPreviewOptions>(&Preview);
        Dialog->GetPrintPreviewOptions(out.get());
        return out;
    }

    TPrinterBackendScope FPrinters;
    TScriptedChoosers Choosers;
    FakePrintPreview Preview;
    TPrintPreviewOptions Options{&Preview};
    std::unique_ptr<TPageSetupDlg> Dialog;
    QTemporaryDir Files;
};

} // namespace vantrel::test
