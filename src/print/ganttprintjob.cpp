#include "print/ganttprintjob.h"

#include "foundation/ganttresources.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/printer.h"
#include "print/dlgganttprintformprogress.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <exception>
#include <memory>
#include <utility>

namespace vantrel {

TPrintPageSource::~TPrintPageSource() = default;

namespace {

QString MessageOf(const std::exception& AError)
{
    if (const auto* own = dynamic_cast<const EVantrelError*>(&AError))
        return own->Message();
    return QString::fromLocal8Bit(AError.what());
}

// Puts the screen layout back once, however the job ends. The normal road restores explicitly
// so that its error is reported; the destructor covers the error roads and swallows a second
// error there, which must not hide the first one.
class TScreenLayoutRestorer {
public:
    explicit TScreenLayoutRestorer(TPrintPageSource& ASource) : FSource(ASource) {}
    ~TScreenLayoutRestorer()
    {
        if (!FDone) {
            try {
                FSource.RestoreScreenLayout();
            } catch (...) {
            }
        }
    }
    TScreenLayoutRestorer(const TScreenLayoutRestorer&) = delete;
    TScreenLayoutRestorer& operator=(const TScreenLayoutRestorer&) = delete;

    void Restore()
    {
        FDone = true;
        FSource.RestoreScreenLayout();
    }

private:
    TPrintPageSource& FSource;
    bool FDone = false;
};

// Aborts a document the job left open (a failed page, a failed rendering).
class TDocumentGuard {
public:
    TDocumentGuard() = default;
    ~TDocumentGuard()
    {
        if (Printer().Printing())
            Printer().Abort();
    }
    TDocumentGuard(const TDocumentGuard&) = delete;
    TDocumentGuard& operator=(const TDocumentGuard&) = delete;
};

[[noreturn]] void RaisePrinterError()
{
    throw EVantrelError(Printer().LastError());
}

} // namespace

TGanttPrintJob::TGanttPrintJob(TPrintPageSource& ASource, QWidget* AOwner, const QString& APrinterJobName)
    : FSource(ASource)
    , FOwner(AOwner)
    , FPrinterJobName(APrinterJobName)
{
}

QString TGanttPrintJob::JobTitle(const QString& APrinterJobName)
{
    return APrinterJobName.isEmpty() ? DefaultJobTitle() : APrinterJobName;
}

QString TGanttPrintJob::TooManyPagesText(int APageCount)
{
    return _grs_ppv_toomanypages1.Text() + QLatin1Char('\n') + _grs_ppv_toomanypages2p.Text() +
           QString::number(APageCount) + _grs_ppv_toomanypages2s.Text() + QLatin1Char('\n') +
           _grs_ppv_toomanypages3.Text();
}

bool TGanttPrintJob::perform_PrintDialog()
{
    TfrmGanttPrintForm dialog(FOwner);
    if (ShowModalForm(dialog) != mrOk)
        return false;

    // The current page is the preview's, before the printer layout starts again at the first page.
    const int currentPage = FSource.CurPageID();
    FSource.StopRunningThreads();
    try {
        FSource.PrepareForPrinter();
    } catch (...) {
        // Nothing is printed; the preview must not keep the printer layout.
        try {
            FSource.RestoreScreenLayout();
        } catch (...) {
        }
        throw;
    }
    TPPIntArray pages;
    if (dialog.cbPrintCurrent->isChecked()) {
        pages.push_back(currentPage);
    } else if (dialog.cbPrintRange->isChecked() && !dialog.lPrintRange.empty()) {
        pages = dialog.lPrintRange;
    } else {
        const int count = FSource.PageCount();
        for (int id = 0; id < count; ++id)
            pages.push_back(id);
    }
    DoPrint(std::move(pages), dialog.seCopies->value());
    return true;
}

bool TGanttPrintJob::DoPrint(TPPIntArray APagesArray, int ACopies)
{
    FSource.StopRunningThreads();
    TScreenLayoutRestorer restorer(FSource);
    try {
        const QString title = JobTitle(FPrinterJobName);
        Printer().SetTitle(title);
        Printer().SetCopies(ACopies);

        if (!FSource.PrepareForPrinter()) {
            const int pageCount = FSource.PageCount();
            restorer.Restore();
            MessageDlg(TooManyPagesText(pageCount), mtWarning, {mbOK});
            return false;
        }
        const int pageCount = FSource.PageCount();
        TPPIntArray pages;
        for (int id : APagesArray) {
            if (id >= 0 && id < pageCount)
                pages.push_back(id);
        }
        if (pages.empty()) {
            // None of the pages asked for exists: there is nothing to send.
            restorer.Restore();
            return true;
        }

        // The document starts before the progress shows: a file printer asks for its file first.
        TDocumentGuard document;
        if (!Printer().BeginDoc()) {
            if (Printer().Aborted()) {
                // The person cancelled the start (no print file chosen): nothing to report.
                restorer.Restore();
                return false;
            }
            RaisePrinterError();
        }
        auto progress = std::make_unique<TfrmPrintProgress>(FOwner);
        progress->setWindowTitle(_grs_printprogress.Text() + QStringLiteral(" (") + title + QLatin1Char(')'));
        QCoreApplication::processEvents();
        progress->ProgressBar1->setRange(0, static_cast<int>(pages.size()));
        progress->ProgressBar1->setValue(0);
        if (pages.size() > 1)
            progress->show();

        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 && !Printer().NewPage())
                RaisePrinterError();
            FSource.RenderPage(pages[i], Printer().Canvas());
            if (i + 1 < pages.size())
                progress->StepIt();
            else
                progress->Finish();
        }
        if (!Printer().EndDoc())
            RaisePrinterError();
        progress.reset();
        restorer.Restore();
        return true;
    } catch (const std::exception& error) {
        MessageDlg(ErrorPrefix() + MessageOf(error), mtError, {mbOK});
    } catch (...) {
        MessageDlg(ErrorPrefix(), mtError, {mbOK});
    }
    return false;
}

} // namespace vantrel
