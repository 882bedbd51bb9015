#pragma once
// A preview window on a small chart of staggered task bars, shown at a given preview zoom and
// size with the single page on screen: the ground of the mouse tests on the preview page.

#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"

#include <QtCore/QCoreApplication>

#include <memory>

namespace vantrel::test {

struct PreviewPageWindow {
    TPrinterBackendScope printers{std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Recorder"))};
    TVantrel control;
    TPrintPreviewOptions options;
    std::unique_ptr<TfrmGanttPrintPreview_2> window = std::make_unique<TfrmGanttPrintPreview_2>();

    /// Twenty rows with a two-day bar each, one day later per row; landscape paper.
    void Open(double APreviewZoom, int AWidth, int AHeight)
    {
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        for (int i = 0; i < 20; ++i)
            dc->AddTaskBar(EncodeDate(2026, 3, 2) + i, EncodeDate(2026, 3, 4) + i, dc->AddRow());
        control.EndUpdate();
        Printer().SetOrientation(poLandscape);
        options.SetPreviewZoom(APreviewZoom);
        window->ShowThumbnails = false;
        window->Initialize(&options, &control, true, true, tgp24bit);
        window->Preparer().PrepareVantrel();
        window->resize(AWidth, AHeight);
        window->show();
        QCoreApplication::processEvents();
    }
    void Close()
    {
        window->Finalize();
        window->Preparer().UnprepareVantrel();
    }
};

} // namespace vantrel::test
