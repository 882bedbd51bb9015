#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "platform/dialogs.h"
#include "print/dlgganttprintpreview_pagesetupdlg.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintjob.h"
#include "print/ganttprintpreviewutils.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <utility>

namespace vantrel {

TPrintPreviewWindow::~TPrintPreviewWindow() = default;

TPageSetupWindow::~TPageSetupWindow() = default;

namespace {

TPrintPreviewWindowFactory& PreviewWindowFactory()
{
    static TPrintPreviewWindowFactory factory = MakePreviewWindow;
    return factory;
}

TPageSetupWindowFactory& PageSetupWindowFactory()
{
    static TPageSetupWindowFactory factory = MakePageSetupWindow;
    return factory;
}

// The main control is in its print layout for as long as one of the component's windows is
// open; the flag is cleared however the call ends, also when the control went away meanwhile.
class TPrintingFlag {
public:
    explicit TPrintingFlag(TVantrel* AVantrel) : FVantrel(AVantrel) { FVantrel->SetPrinting(true); }
    ~TPrintingFlag()
    {
        if (FVantrel)
            FVantrel->SetPrinting(false);
    }
    TPrintingFlag(const TPrintingFlag&) = delete;
    TPrintingFlag& operator=(const TPrintingFlag&) = delete;

private:
    QPointer<TVantrel> FVantrel;
};

// Gives the main control its own layout back however the window's run ends. An error while
// restoring must not replace the one that ended the run.
class TUnprepareGuard {
public:
    explicit TUnprepareGuard(TPrintPreviewWindow& AWindow) : FWindow(AWindow), FExceptions(std::uncaught_exceptions())
    {
        FWindow.PrepareVantrel();
    }
    ~TUnprepareGuard() noexcept(false)
    {
        if (std::uncaught_exceptions() > FExceptions) {
            try {
                FWindow.UnprepareVantrel();
            } catch (...) {
            }
        } else {
            FWindow.UnprepareVantrel();
        }
    }
    TUnprepareGuard(const TUnprepareGuard&) = delete;
    TUnprepareGuard& operator=(const TUnprepareGuard&) = delete;

private:
    TPrintPreviewWindow& FWindow;
    int FExceptions;
};

void ShowProfileError(bool ASaved, const QString& AError)
{
    if (!ASaved)
        MessageDlg(AError, mtError, {mbOK});
}

} // namespace

TGanttPrintPreview::TGanttPrintPreview(QObject* AOwner)
    : QObject(AOwner)
    , FPageSettings(std::make_unique<TPrintPreviewOptions>(this))
    , FStorage(std::make_unique<TPrintPreviewStorageOptions>(this))
{
}

TGanttPrintPreview::~TGanttPrintPreview()
{
    FPageSettings.reset();
    FStorage.reset();
}

TVantrel* TGanttPrintPreview::Vantrel() const
{
    return FVantrel.data();
}

void TGanttPrintPreview::SetVantrel(TVantrel* Value)
{
    FVantrel = Value;
}

QWidget* TGanttPrintPreview::OwnerWidget() const
{
    return qobject_cast<QWidget*>(parent());
}

TPrintPreviewWindowFactory TGanttPrintPreview::SetPreviewWindowFactory(TPrintPreviewWindowFactory AFactory)
{
    return std::exchange(PreviewWindowFactory(), std::move(AFactory));
}

TPageSetupWindowFactory TGanttPrintPreview::SetPageSetupWindowFactory(TPageSetupWindowFactory AFactory)
{
    return std::exchange(PageSetupWindowFactory(), std::move(AFactory));
}

TModalResult TGanttPrintPreview::ShowPreview(const QString& AProfileName)
{
    if (!FVantrel)
        return mrNone;
    TPrintingFlag printing(FVantrel);
    if (!HasPrinters()) {
        ShowMessage(_grs_noprinteravailable_long.Text());
        return mrNone;
    }
    std::unique_ptr<TPrintPreviewWindow> window = PreviewWindowFactory() ? PreviewWindowFactory()(OwnerWidget()) : nullptr;
    if (!window)
        return mrNone;
    if (!AProfileName.isEmpty())
        FPageSettings->LoadFromProfile(AProfileName);
    // The window learns the profile's name, so that it shows and saves that profile, not the default one.
    window->SetUp(FPageSettings.get(), this, AProfileName);
    {
        TUnprepareGuard prepared(*window);
        ShowModalForm(window->Form());
    }
    window->ReleaseContent();
    // The window has no OK: however it was closed, it was cancelled.
    return mrCancel;
}

bool TGanttPrintPreview::ShowPrintDlg(const QString& AProfileName)
{
    if (!FVantrel)
        return false;
    TPrintingFlag printing(FVantrel);
    if (!HasPrinters()) {
        ShowMessage(_grs_noprinteravailable_long.Text());
        return false;
    }
    std::unique_ptr<TPrintPreviewWindow> window = PreviewWindowFactory() ? PreviewWindowFactory()(OwnerWidget()) : nullptr;
    if (!window)
        return false;
    if (!AProfileName.isEmpty())
        FPageSettings->LoadFromProfile(AProfileName);
    window->SetUp(FPageSettings.get(), this, AProfileName);
    bool confirmed = false;
    {
        TUnprepareGuard prepared(*window);
        QCoreApplication::processEvents();
        TGanttPrintJob job(window->PageSource(), &window->Form(), FPrinterJobName);
        confirmed = job.perform_PrintDialog();
    }
    window->StopRunningThreads();
    window->ReleaseContent();
    return confirmed;
}

TModalResult TGanttPrintPreview::ShowPageSetupDlg(const QString& AProfileName)
{
    int orientation = -1;
    return ShowPageSetupDlg2(AProfileName, orientation);
}

TModalResult TGanttPrintPreview::ShowPageSetupDlg2(const QString& AProfileName, int& AOrientationRes)
{
    AOrientationRes = -1;
    if (!FVantrel)
        return mrNone;
    TPrintingFlag printing(FVantrel);
    std::unique_ptr<TPageSetupWindow> dialog =
        PageSetupWindowFactory() ? PageSetupWindowFactory()(OwnerWidget(), FVantrel.data()) : nullptr;
    if (!dialog)
        return mrNone;
    // Without a profile name the dialog works on the page settings themselves: it shows them,
    // and OK writes back into them (nothing is written to the profile file).
    if (!AProfileName.isEmpty())
        FPageSettings->LoadFromProfile(AProfileName);
    dialog->ShowPrintPreviewOptions(FPageSettings.get());
    const TModalResult result = ShowModalForm(dialog->Form());
    if (result == mrOk) {
        dialog->GetPrintPreviewOptions(FPageSettings.get());
        QString error;
        ShowProfileError(FPageSettings->SaveAsProfile(AProfileName, &error), error);
        AOrientationRes = dialog->Landscape() ? 1 : 2;
    }
    return result;
}

} // namespace vantrel
