#pragma once
// A page source for print-job tests: pages of a fixed count, each marked by a black bar whose
// length tells the page id, and a record of what the job asked for and of the progress window
// while each page was rendered.

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/exceptions.h"
#include "print/dlgganttprintformprogress.h"
#include "print/ganttprintjob.h"

#include <QtGui/QImage>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

namespace vantrel::test {

class FakePageSource : public TPrintPageSource {
public:
    struct Rendered {
        int PageID = -1;
        bool ProgressShown = false;
        int ProgressValue = -1;
        int ProgressMaximum = -1;
        QString ProgressTitle;
    };

    /// The window the job's windows belong to; the progress window is looked for among its children.
    explicit FakePageSource(QWidget* AOwner = nullptr) : Owner(AOwner) {}

    QWidget* Owner;
    int ScreenPages = 3;
    int PrinterPages = 3;
    int CurrentPage = 0;
    bool TooManyPages = false;
    bool FailLayout = false;
    int FailOnPage = -1;
    bool InPrinterLayout = false;
    /// "stop", "printer", "render N", "screen" in the order the job asked.
    std::vector<std::string> Calls;
    std::vector<Rendered> RenderedPages;

    void StopRunningThreads() override { Calls.push_back("stop"); }
    int CurPageID() override { return CurrentPage; }
    bool PrepareForPrinter() override
    {
        Calls.push_back("printer");
        if (FailLayout)
            throw EVantrelError(QStringLiteral("Layout gescheitert"));
        InPrinterLayout = true;
        CurrentPage = 0;  // a new layout starts at the first page
        return !TooManyPages;
    }
    int PageCount() override { return InPrinterLayout ? PrinterPages : ScreenPages; }
    void RenderPage(int APageID, TCanvas& ACanvas) override
    {
        Calls.push_back("render " + std::to_string(APageID));
        Rendered seen;
        seen.PageID = APageID;
        if (auto* progress = Owner ? Owner->findChild<TfrmPrintProgress*>() : nullptr) {
            seen.ProgressShown = progress->isVisible();
            seen.ProgressValue = progress->ProgressBar1->value();
            seen.ProgressMaximum = progress->ProgressBar1->maximum();
            seen.ProgressTitle = progress->windowTitle();
        }
        RenderedPages.push_back(seen);
        if (APageID == FailOnPage)
            throw EVantrelError(QStringLiteral("Seite kaputt"));
        ACanvas.Brush().SetColor(clBlack);
        ACanvas.FillRect(TRect(0, 0, MarkLength(APageID), 4));
    }
    void RestoreScreenLayout() override
    {
        Calls.push_back("screen");
        InPrinterLayout = false;
        CurrentPage = 0;
    }

    static int MarkLength(int APageID) { return (APageID + 1) * 10; }
    /// The page id a printed page shows by its mark; -1 for a blank page.
    static int PageIdOf(const QImage& APage)
    {
        int length = 0;
        while (length < APage.width() && APage.pixel(length, 1) == qRgb(0, 0, 0))
            ++length;
        return length == 0 ? -1 : length / 10 - 1;
    }
};

} // namespace vantrel::test
