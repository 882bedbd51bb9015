// The preview window's lifecycle and commands: what its menus, buttons and edits do, the paging,
// the wheel, printer, paper and orientation, and UpdateUI, which brings every control in line
// with the settings and the pages. The zoom and profile commands live in their own units; the
// window binds its controls to them here.

#include "print/dlgganttprintpreview_poc2.h"

#include "control/orbelle.h"
#include "foundation/ganttuicomps.h"
#include "platform/combobox.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/printer.h"
#include "print/dlgganttimagelist.h"
#include "print/dlgganttprintpreview_pagesetupdlg.h"
#include "print/dlgganttprintpreview_poc2_mouse.h"
#include "print/dlgganttprintpreview_poc2_profiles.h"
#include "print/dlgganttprintpreview_poc2_zoom.h"
#include "print/ganttprintjob.h"
#include "print/ganttprintpreview.h"
#include "print/ganttprintpreviewutils.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QSet>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <exception>

namespace vantrel {

namespace {

// One wheel step in the units of Qt's angleDelta, which counts eighths of a degree: 120 is the
// usual 15-degree click of a mouse wheel.
constexpr int kWheelNotch = 120;

// Profile names are compared without regard to case, so "Plan A" and "plan a" are one profile,
// both when a named profile is looked for in the list and when the default profile is protected in
// UpdateUI.
bool SameProfileName(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

/// Profile files whose save on close failed this session: the user is told once, not at every
/// close of a preview.
QSet<QString>& CloseSaveWarnings()
{
    // The static lives as long as the process and is shared by all preview windows. The reference
    // lets FormClose add to the set itself.
    static QSet<QString> warned;
    return warned;
}

/// Where the profiles of the settings are kept (null: nowhere).
TPrintPreviewStorageOptions* StorageOf(const TPrintPreviewOptions* AOptions)
{
    // The settings and their owner may each be missing. Callers must be ready for null and then
    // treat the profiles as not stored.
    return AOptions && AOptions->GetOwner() ? AOptions->GetOwner()->Storage() : nullptr;
}

QString CurrentPrinterName()
{
    // The index is checked against the list because there may be no selected printer, or one
    // beyond the names returned. The result is then empty and the format label in UpdateUI shows
    // the paper size alone.
    const QStringList printers = Printer().Printers();
    const int index = Printer().PrinterIndex();
    return index >= 0 && index < printers.size() ? printers[index] : QString();
}

} // namespace

/// The profile combo box's pick run as one of the window's commands: the render chain stopped
/// first, and not while another command runs.
struct TfrmGanttPrintPreview_2::TGuardedProfileSelect {
    // Not owned: the wrapper sits in the OnChange of the window's own combo box. Its distinct type
    // is what lets GuardProfileSelect recognise a pick that is already wrapped.
    TfrmGanttPrintPreview_2* Window;
    TNotifyEvent Inner;
    void operator()(TObject* ASender) const
    {
        Window->RunCommand([this, ASender] {
            Window->StopRunningThreads();
            Inner(ASender);
        });
    }
};

void TfrmGanttPrintPreview_2::GuardProfileSelect()
{
    // The profile commands attach the pick each time they refill the list.
    TNotifyEvent& onChange = cbPrintProfiles->OnChange;
    // A handler already wrapped must not be wrapped again: the outer wrapper would set
    // FCommandRunning, the inner RunCommand would return at once, and the pick would do nothing.
    // With this test the method can be called after every profile command.
    if (!onChange || onChange.target<TGuardedProfileSelect>())
        return;
    // onChange refers to the combo box's own handler. The wrapper takes its copy of the old
    // handler before the assignment replaces it.
    onChange = TGuardedProfileSelect { this, onChange };
}

template <typename Body> void TfrmGanttPrintPreview_2::RunCommand(Body ABody)
{
    // A command that pumps events (the render chain's stop, the print job) must not let another
    // command or the close run in its middle.
    if (FCommandRunning)
        return;
    // Declared outside the try block, so the flag is still set while a handler below shows its
    // message and another command cannot start behind the message box. It returns to its old value
    // on every way out. A command that arrives meanwhile is dropped, not queued.
    const QScopedValueRollback<bool> running(FCommandRunning, true);
    try {
        ABody();
    } catch (const EVantrelError& e) {
        MessageDlg(e.Message(), mtError, { mbOK });
    } catch (const std::exception& e) {
        // The text of a standard exception is read in the local 8-bit encoding, while the
        // program's own exceptions bring a ready message.
        MessageDlg(QString::fromLocal8Bit(e.what()), mtError, { mbOK });
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void TfrmGanttPrintPreview_2::FormCreate()
{
    Initialize();
    InitPrinters();
    InitPaperformats();
    InitAusrichtung();
    FImageList = std::make_unique<Tganttimagelist>();
    // A plain pointer to the list that FImageList owns. It is set before AssignImages runs, and
    // FormDestroy clears it before the list is freed.
    ganttimagelist = FImageList.get();
    AssignImages();
    // This must follow the creation of the child widgets, since it connects them and puts the
    // wheel filter on those that exist now. The zoom and profile commands need not exist yet: the
    // bindings look them up when they run.
    BindCommands();
    LocalizeDlg();
}

void TfrmGanttPrintPreview_2::Initialize()
{
    // Back to the state of a window with nothing rendering.
    ThreadsRunning = 0;
    THREADBLOCK = false;
    if (FMouse)
        FMouse->PreviewOperationMode = tPreviewOperationMode::omNothing;
    // While this is false, the next activation runs the first-time work in FormActivate, and
    // FormClose prefers the named profile to the combo box's text.
    FormShown = false;
    ShowThumbnails = true;
    pnThumbnails->setVisible(true);
    humbnails1->setChecked(true);
    // Without automatic fill the widget would not paint the Window colour set in the palette
    // below.
    ThumbnailsScrollBox->setAutoFillBackground(true);
    QPalette strip = ThumbnailsScrollBox->palette();
    strip.setColor(QPalette::Window, ToQColor(clThumbnailStrip));
    ThumbnailsScrollBox->setPalette(strip);
    // The viewport is a widget of its own that covers the inside of the scroll box, so it is given
    // the colour as well.
    ThumbnailsScrollBox->viewport()->setPalette(strip);
    pnPreview->setAutoFillBackground(true);
    QPalette preview = pnPreview->palette();
    preview.setColor(QPalette::Window, ToQColor(clPreviewBackground));
    pnPreview->setPalette(preview);
    ScrollBox1->viewport()->setPalette(preview);
}

void TfrmGanttPrintPreview_2::SetPrintPreview(TGanttPrintPreview* APrintPreview, const QString& AProfileName)
{
    PrintPreview = APrintPreview;
    // Kept in the window too, because the profile commands may not exist yet. LinkCommands hands
    // the name on when it creates them.
    FNamedProfile = AProfileName;
    if (FProfiles)
        FProfiles->ACurProfile = AProfileName;
}

QString TfrmGanttPrintPreview_2::ACurProfile() const
{
    // Before LinkCommands has run, the name given to SetPrintPreview is the answer. Afterwards the
    // profile commands hold the current one, which a pick or a save may have changed.
    return FProfiles ? FProfiles->ACurProfile : FNamedProfile;
}

void TfrmGanttPrintPreview_2::LinkCommands()
{
    // Both command objects are built on the current FOptions, so this has to run again if the
    // window is given other settings. The zoom commands reach the window through the callbacks set
    // here, and RebuildZoomMenus uses FZoom without a null test, so it must come after this.
    FZoom = std::make_unique<TPreviewZoomCommands>(FOptions);
    FZoom->SetVantrel(FVantrel);
    FZoom->SetLayout(&FLayout);
    FZoom->OnStop = [this] { StopRunningThreads(); };
    FZoom->OnRefresh
        = [this](bool AKeepPreviewPagesAr, bool AKeepPageConstant) { Refresh(AKeepPreviewPagesAr, AKeepPageConstant); };
    FZoom->OnCheckMaxZoom = [this](double AZoom) { return CheckMaxZoom(AZoom); };
    RebuildZoomMenus();

    // The combo box's pick belongs to the commands being replaced.
    cbPrintProfiles->OnChange = nullptr;
    FProfiles = std::make_unique<TPrintProfileCommands>(this, FOptions, StorageOf(FOptions), cbPrintProfiles);
    // The new object starts with the profile name known to the window, because SetPrintPreview may
    // have been called before it existed.
    FProfiles->ACurProfile = FNamedProfile;
    FProfiles->OnRefresh = [this] { Refresh(); };
    FProfiles->OnSetColumnVisibilities = [this] { FPreparer.PrepareVantrel_SetColumnVisibilities(); };
}

void TfrmGanttPrintPreview_2::RebuildZoomMenus()
{
    // The old menus are deleted before the pointers are overwritten. On the first call they may be
    // null, which delete accepts.
    delete zoomDropDownMenu;
    delete ganttzoomDropDown;
    zoomDropDownMenu = FZoom->CreateZoomDropDownMenu(this);
    ganttzoomDropDown = FZoom->CreateGanttZoomDropDown(this);
    ToolButton8->setMenu(zoomDropDownMenu);
    // The menus are new objects, so images and texts are applied once more after FormCreate did
    // it.
    AssignImages();
    LocalizeDlg();
}

void TfrmGanttPrintPreview_2::FormActivate()
{
    // Both the activation event and the timer in showEvent lead here. Whichever comes first does
    // the work and the other finds FormShown set.
    if (FormShown)
        return;
    // Only now does the layout follow the scroll boxes' sizes: while the form was being built
    // their sizes meant nothing.
    ScrollBox1->installEventFilter(this);
    // Qt keeps a filter once per object, so a scroll box that already got it in BindCommands does
    // not deliver its events twice.
    ThumbnailsScrollBox->installEventFilter(this);
    // The filter alone reacts to the wheel only. From this point eventFilter passes size changes
    // on to the layout as well.
    FResizeHandlersAttached = true;
    RunCommand([this] {
        if (FProfiles) {
            if (FNamedProfile.isEmpty()) {
                FProfiles->UpdateUI_Profiles(true);
                TPrintPreviewStorageOptions* storage = StorageOf(FOptions);
                // The default profile is loaded only when the window was opened without a named
                // profile. Otherwise it would replace the settings the caller loaded.
                if (storage && storage->LoadDefaultProfileFromIniOnStart()) {
                    QString error;
                    FOptions->LoadFromProfile(storage->DefaultPrintProfileName(), &error);
                }
            } else {
                // The settings shown were loaded from the named profile: that one is current,
                // so that closing saves them where they came from.
                SelectNamedProfile(FNamedProfile);
            }
            // Wrapped only after the list has been filled, because filling it attaches the bare
            // pick.
            GuardProfileSelect();
        }
        Refresh();
    });
    // Set after the command, and also when the command ended in an error message, so a failed
    // start is not repeated at each activation.
    FormShown = true;
}

void TfrmGanttPrintPreview_2::SelectNamedProfile(const QString& AName)
{
    // Set before the list is refilled, so the refill can look for this name. Whether it was found
    // shows in ACurProfile afterwards, which the comparison below tests.
    FProfiles->ACurProfile = AName;
    FProfiles->UpdateUI_Profiles(false);
    // Nothing more to do when the name is stored. An invalid name is not added either, and the
    // list keeps the choice made by the refill.
    if (SameProfileName(FProfiles->ACurProfile, AName) || !IsValidProfileName(AName))
        return;
    // Not stored yet: it is listed all the same and becomes current, so that closing creates it
    // instead of overwriting the first stored profile.
    const TNotifyEvent onChange = cbPrintProfiles->OnChange;
    // With the handler attached, selecting the new entry could count as a pick by the user and run
    // the profile command. It is put back once the entry is selected.
    cbPrintProfiles->OnChange = nullptr;
    cbPrintProfiles->AddItem(NormalizedProfileName(AName));
    // The entry just added is taken to be the last: with three stored profiles it gets index 3.
    cbPrintProfiles->SetItemIndex(cbPrintProfiles->Count() - 1);
    cbPrintProfiles->OnChange = onChange;
    // Read back from the list, so the current name is the normalized one and not the spelling that
    // was passed in.
    FProfiles->ACurProfile = cbPrintProfiles->Text();
}

bool TfrmGanttPrintPreview_2::FormCloseQuery()
{
    // The query does not refuse a close. Its work is to end the render chain before the settings
    // are saved and the dialog goes away.
    StopRunningThreads();
    return true;
}

void TfrmGanttPrintPreview_2::FormClose()
{
    StopRunningThreads();
    if (!FOptions || !FOptions->SaveProfileOnPreviewClose())
        return;
    // Closed before the first activation filled the list, the settings still belong to the
    // profile they were loaded from.
    const QString name = FormShown || FNamedProfile.isEmpty() ? cbPrintProfiles->Text() : FNamedProfile;
    // The commands are told the name before saving, so ACurProfile agrees with the profile that is
    // written.
    if (FProfiles)
        FProfiles->ACurProfile = name;
    QString error;
    if (FOptions->SaveAsProfile(name, &error))
        return;
    const TPrintPreviewStorageOptions* storage = StorageOf(FOptions);
    const QString file = storage ? storage->ProfileFileName() : QString();
    // The warning is tied to the profile file, not to the profile: a second profile failing in the
    // same file stays silent.
    if (CloseSaveWarnings().contains(file))
        return;
    CloseSaveWarnings().insert(file);
    // When the save gives no reason, the message about an invalid profile name is shown with the
    // name that was tried.
    MessageDlg(error.isEmpty() ? TPrintPreviewOptions::InvalidProfileNameMessage(name) : error, mtWarning, { mbOK });
}

void TfrmGanttPrintPreview_2::FormDestroy()
{
    // The margin and picture bitmaps go with the window; the image lists with it too.
    StopRunningThreads();
    // Cleared first, so the plain pointer does not outlive the list it points to.
    ganttimagelist = nullptr;
    FImageList.reset();
}

void TfrmGanttPrintPreview_2::done(int AResult)
{
    // A close that arrives while a command pumps events is ignored, because the command still uses
    // the window. Beenden1Click is the exception: it is itself a command and sets the flag to let
    // its own close pass.
    if (FCommandRunning && !FClosingFromCommand)
        return;
    if (!FormCloseQuery())
        return;
    // Not run through RunCommand: when the close comes from Beenden1Click, FCommandRunning is
    // already true and RunCommand would return without saving the profile.
    Guarded([this] { FormClose(); });
    QDialog::done(AResult);
}

bool TfrmGanttPrintPreview_2::event(QEvent* AEvent)
{
    // The dialog handles the event first, so the first-time work starts in a window that is
    // already active.
    const bool result = QDialog::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate && !FormShown)
        Guarded([this] { FormActivate(); });
    return result;
}

void TfrmGanttPrintPreview_2::showEvent(QShowEvent* AEvent)
{
    // The timer below has this window as its context, so it is dropped if the window is destroyed
    // first. The visibility test covers a window hidden again before the timer fires.
    QDialog::showEvent(AEvent);
    // Where the platform activates no window (offscreen) the first showing counts as the first
    // activation, once the layout has settled.
    QTimer::singleShot(0, this, [this] {
        if (!FormShown && isVisible())
            Guarded([this] { FormActivate(); });
    });
}

// ---------------------------------------------------------------------------------------------
// Bindings

void TfrmGanttPrintPreview_2::BindCommands()
{
    // The helpers below send each handler through RunCommand, so a click during a running command
    // is ignored and an exception ends in a message instead of leaving a Qt slot.
    const auto onClick = [this](QAbstractButton* AControl, void (TfrmGanttPrintPreview_2::*AHandler)()) {
        connect(AControl, &QAbstractButton::clicked, this,
            [this, AHandler] { RunCommand([this, AHandler] { (this->*AHandler)(); }); });
    };
    const auto onTrigger = [this](QAction* AItem, void (TfrmGanttPrintPreview_2::*AHandler)()) {
        connect(AItem, &QAction::triggered, this, [this, AHandler] { RunCommand([this, AHandler] { (this->*AHandler)(); }); });
    };
    const auto onFlatClick = [this](TGanttFlatButton* AButton, std::function<void()> AHandler) {
        AButton->OnClick = [this, AHandler](TObject*) { RunCommand(AHandler); };
    };

    onClick(bnPrintPlan, &TfrmGanttPrintPreview_2::bnPrintClick);
    onTrigger(bnPrintMenu, &TfrmGanttPrintPreview_2::bnPrintClick);
    onFlatClick(GanttFlatButton1, [this] { bnPrintClick(); });
    connect(bnPageSetup, &QToolButton::clicked, this, [this] { RunCommand([this] { bnPageSetupClickUI(-1, -1); }); });
    connect(Seiteeinrichten1, &QAction::triggered, this, [this] { RunCommand([this] { bnPageSetupClickUI(-1, -1); }); });
    // The same dialog as the two bindings above, but with section 8 passed as the starting section
    // ID instead of -1.
    connect(ToolButton1, &QToolButton::clicked, this, [this] { RunCommand([this] { bnPageSetupClickUI(8, -1); }); });
    // Closing runs inside the command: the close itself is let through.
    connect(Beenden1, &QAction::triggered, this, [this] { RunCommand([this] { Beenden1Click(); }); });
    onClick(bnNextPage, &TfrmGanttPrintPreview_2::bnNextPageClick);
    onTrigger(NchsteSeite1, &TfrmGanttPrintPreview_2::bnNextPageClick);
    onClick(bnPrevPage, &TfrmGanttPrintPreview_2::bnPrevPageClick);
    onTrigger(VorherigeSeite1, &TfrmGanttPrintPreview_2::bnPrevPageClick);
    onTrigger(ErsteSeite1, &TfrmGanttPrintPreview_2::ErsteSeite1Click);
    onTrigger(LetzteSeite1, &TfrmGanttPrintPreview_2::LetzteSeite1Click);
    connect(edCurrentPage, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { bnCurrentPageChangeUI(); }); });
    onTrigger(humbnails1, &TfrmGanttPrintPreview_2::humbnails1Click);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { RunCommand([this] { Splitter1Moved(); }); });
    onFlatClick(bnQuerformat, [this] { bnQuerformatClick(); });
    onFlatClick(bnHochformat, [this] { bnHochformatClick(); });

    // ---- zoom, print scaling and the printed time scale ----
    const auto zoom = [this](void (TPreviewZoomCommands::*ACommand)()) {
        // FZoom is read when the button is pressed, not when it is bound: LinkCommands replaces
        // the object, and a pointer captured here would be left dangling.
        return [this, ACommand] {
            RunCommand([this, ACommand] {
                if (FZoom)
                    (FZoom.get()->*ACommand)();
            });
        };
    };
    connect(bnZoomInPreview, &QToolButton::clicked, this, zoom(&TPreviewZoomCommands::bnZoomInPreviewUI));
    connect(bnZoomOutPreview, &QToolButton::clicked, this, zoom(&TPreviewZoomCommands::bnZoomOutPreviewUI));
    connect(bnZoomModeSinglePage, &QToolButton::clicked, this, zoom(&TPreviewZoomCommands::bnZoomModeSinglePageUI));
    connect(bnZoomModePageWidth, &QToolButton::clicked, this, zoom(&TPreviewZoomCommands::bnZoomModePageWidthUI));
    connect(bnZoomModeAllPages, &QToolButton::clicked, this, zoom(&TPreviewZoomCommands::bnZoomModeAllPagesUI));
    connect(edZoomFactorPrintPreview, &QLineEdit::returnPressed, this, [this] {
        RunCommand([this] {
            if (FZoom)
                FZoom->bnSetZoomPercentageChangeUI(edZoomFactorPrintPreview->text());
        });
    });
    // The radio buttons use clicked, which Qt sends for a user's click but not for setChecked, so
    // showing the settings does not change them.
    connect(chkFitToPage, &QRadioButton::clicked, this, zoom(&TPreviewZoomCommands::bnSetPrintFitToPage));
    const auto printZoom = [this] {
        RunCommand([this] {
            if (FZoom)
                FZoom->bnSetPrintZoomFaktor(edPrintZoom->text());
        });
    };
    connect(chkZoom, &QRadioButton::clicked, this, printZoom);
    connect(edPrintZoom, &QLineEdit::returnPressed, this, printZoom);
    const auto pageWidths = [this] {
        RunCommand([this] {
            if (FZoom)
                FZoom->bnSetPrintToNPageWidths(edPagesWidth->value());
        });
    };
    const auto pageHeights = [this] {
        RunCommand([this] {
            if (FZoom)
                FZoom->bnSetPrintToNPageHeights(edPagesHeight->value());
        });
    };
    connect(chkFitToPageWidths, &QRadioButton::clicked, this, pageWidths);
    // Unlike clicked, valueChanged is also sent when the program calls setValue. UpdateUI
    // therefore has to block the spin boxes while it fills them.
    connect(edPagesWidth, &QSpinBox::valueChanged, this, pageWidths);
    connect(chkFitToPageHeights, &QRadioButton::clicked, this, pageHeights);
    connect(edPagesHeight, &QSpinBox::valueChanged, this, pageHeights);

    for (TGanttFlatButton* button :
        { bnGanttTimeScaleDays, bnGanttTimeScaleWeeks, bnGanttTimeScaleMonths, bnGanttTimeScaleYears }) {
        onFlatClick(button, [this, button] {
            if (FZoom)
                FZoom->bnGanttSetTimeScale(button->property("Tag").toInt());
            // Read back after the command, so the buttons show the scale in force even if the
            // command left it as it was.
            SetTimeScaleButtonDownState();
        });
    }
    onFlatClick(GanttFlatButton2, [this] {
        if (FZoom)
            FZoom->bnGanttInceaseZoom(edGanttColumnZoom->text());
    });
    onFlatClick(GanttFlatButton3, [this] {
        if (FZoom)
            FZoom->bnGanttDecreaseZoom(edGanttColumnZoom->text());
    });
    connect(edGanttColumnZoom, &QLineEdit::returnPressed, this, [this] {
        RunCommand([this] {
            if (FZoom)
                FZoom->bnGanttSetZoomPercentageChangeUI(edGanttColumnZoom->text());
        });
    });
    // The menu opens on the press, with its top left corner at the button's lower left corner.
    // popup returns at once, so no command is held open while the menu is shown.
    GanttFlatButton5->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        if (ganttzoomDropDown)
            ganttzoomDropDown->popup(GanttFlatButton5->mapToGlobal(QPoint(0, GanttFlatButton5->height())));
    };
    onFlatClick(bnGanttCellWidthAuto, [this] {
        if (FZoom)
            FZoom->bnGanttApplyAutoGanttCellWidth();
    });

    // ---- profiles and the printable columns ----
    const auto profile = [this](std::function<void(TPrintProfileCommands&)> ACommand) {
        // The frame around the profile commands. The render chain stops before the settings can
        // change, the pick is wrapped again because the command may have refilled the list, and
        // the controls are updated last.
        return [this, ACommand] {
            RunCommand([this, ACommand] {
                if (!FProfiles)
                    return;
                StopRunningThreads();
                ACommand(*FProfiles);
                GuardProfileSelect();
                UpdateUI();
            });
        };
    };
    connect(bnSaveNewProfile, &QToolButton::clicked, this, profile([](TPrintProfileCommands& c) { c.bnSaveNewProfileUI(0); }));
    connect(bnSaveProfile, &QToolButton::clicked, this, profile([](TPrintProfileCommands& c) { c.bnSaveNewProfileUI(1); }));
    connect(bnRenameProfile, &QToolButton::clicked, this, profile([](TPrintProfileCommands& c) { c.bnRenameProfileUI(); }));
    connect(bnDeleteProfile, &QToolButton::clicked, this, profile([](TPrintProfileCommands& c) { c.bnDeleteProfileUI(); }));
    onFlatClick(bnSetPrintableColumns, [this] {
        if (!FProfiles)
            return;
        StopRunningThreads();
        // The command gets the column states kept in the preparer's backup, not states read from
        // the chart here.
        FProfiles->bnColumnsSelect(FVantrel, FPreparer.PrepareBackUp.AColumnVisibleStates);
    });

    // The wheel anywhere in the window is the form's first, as with the framework's forms: a
    // combo box under the mouse must not change the printer while the user scrolls the pages.
    for (QWidget* child : findChildren<QWidget*>()) {
        // The search goes through all levels of children, but widgets created later are not
        // covered. Children that are windows themselves, such as menus, keep their own wheel.
        if (!child->isWindow())
            child->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void TfrmGanttPrintPreview_2::bnPrintClick()
{
    StopRunningThreads();
    // The job lives only for this call, with the window as its parent. An empty job name is passed
    // when no preview object was set.
    TGanttPrintJob job(PageSource(), this, PrintPreview ? PrintPreview->PrinterJobName() : QString());
    job.perform_PrintDialog();
}

void TfrmGanttPrintPreview_2::bnPageSetupClickUI(int ASectionID, int AParamID)
{
    StopRunningThreads();
    if (!FOptions)
        return;
    // On Cancel nothing else happens: a printer or paper chosen inside the dialog stays in force,
    // and the preview keeps its pages until the next refresh.
    if (ExecutePageSetupDlg(this, FVantrel, *FOptions, ASectionID, AParamID) != mrOk)
        return;
    // The dialog can change printer, paper and orientation, so all three are read again from the
    // printer before the pages are laid out.
    InitPrinters();
    InitPaperformats();
    InitAusrichtung();
    SetTimeScaleButtonDownState();
    Refresh();
}

void TfrmGanttPrintPreview_2::Beenden1Click()
{
    StopRunningThreads();
    // reject leads to done, which would otherwise refuse the close because this command is still
    // running.
    FClosingFromCommand = true;
    reject();
    FClosingFromCommand = false;
}

void TfrmGanttPrintPreview_2::bnNextPageClick()
{
    // Page IDs count from 0 and stop at the last page: with five pages and ID 4 shown, the smaller
    // of 5 and 4 keeps ID 4.
    ShowPageID(std::min(FLayout.CurPageID + 1, FLayout.PageCount - 1));
}

void TfrmGanttPrintPreview_2::bnPrevPageClick()
{
    ShowPageID(std::max(FLayout.CurPageID - 1, 0));
}

void TfrmGanttPrintPreview_2::ErsteSeite1Click()
{
    ShowPageID(0);
}

void TfrmGanttPrintPreview_2::LetzteSeite1Click()
{
    ShowPageID(FLayout.PageCount - 1);
}

void TfrmGanttPrintPreview_2::bnCurrentPageChangeUI()
{
    bool isNumber = false;
    // The field shows pages from 1 while CurPageID counts from 0. Text that is not a number is
    // replaced by the current page and nothing else happens.
    const int typed = edCurrentPage->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        const QSignalBlocker quiet(edCurrentPage);
        edCurrentPage->setText(QString::number(FLayout.CurPageID + 1));
        return;
    }
    const int pages = FLayout.PageCount;
    // std::clamp needs a lower bound no greater than the upper one, so zero pages must leave
    // before it.
    if (pages < 1)
        return;
    // Numbers out of range go to the nearest page: with five pages, 9 becomes page 5 and ID 4, and
    // 0 becomes page 1 and ID 0.
    const int page = std::clamp(typed, 1, pages);
    ShowPageID(std::min(page - 1, pages - 1));
}

void TfrmGanttPrintPreview_2::humbnails1Click()
{
    StopRunningThreads();
    ShowThumbnails = !ShowThumbnails;
    pnThumbnails->setVisible(ShowThumbnails);
    // A checkable menu item has already switched itself when it is triggered. Setting it from
    // ShowThumbnails keeps the tick equal to the strip's real state.
    humbnails1->setChecked(ShowThumbnails);
    RefreshThumbnails(false);
}

void TfrmGanttPrintPreview_2::Splitter1Moved()
{
    RefreshThumbnails(false);
}

void TfrmGanttPrintPreview_2::OnThumbnailsResize()
{
    RefreshThumbnails(true);
}

void TfrmGanttPrintPreview_2::OnScrollBox1Resize()
{
    if (!FOptions)
        return;
    // The one-page mode only shows the preview again, while the other modes go through
    // RefreshPreview.
    if (FOptions->PreviewZoomMode() == pzmOnePage)
        ShowPreview(true);
    else
        RefreshPreview(true, false);
}

bool TfrmGanttPrintPreview_2::MultiplePagesShown() const
{
    return FOptions && FOptions->PreviewZoomMode() == pzmMultiplePages;
}

void TfrmGanttPrintPreview_2::ShowPageAfterModeSwitch(int APageID)
{
    // A page picked among all pages is shown across the panel's width.
    if (MultiplePagesShown()) {
        // The order matters: the refresh lays the pages out for the new mode, and only then is the
        // picked page shown in that layout.
        FOptions->SetPreviewZoomMode(pzmFitToPageWidth);
        Refresh(true, false);
    }
    ShowPageID(APageID);
}

void TfrmGanttPrintPreview_2::MouseDownThumbnails(int X, int Y)
{
    ThumbnailsScrollBox->setFocus();
    const TPagesArr& pages = FLayout.PreviewPages;
    for (size_t id = 0; id < pages.size(); ++id) {
        if (pages[id].thmbRect.Contains(X, Y)) {
            // The search must end here: the mode switch may refresh the layout, and pages refers
            // to the very array that a refresh can rebuild. A click between the thumbnails matches
            // no rectangle and does nothing.
            ShowPageAfterModeSwitch(static_cast<int>(id));
            return;
        }
    }
}

void TfrmGanttPrintPreview_2::MouseClickMultiplePages(int X, int Y)
{
    // Removes the pointing hand set by PreviewSetCursorMultiplayPages, which would otherwise stay
    // after the switch to a single page.
    Preview->unsetCursor();
    const TPagesArr& pages = FLayout.PreviewPages;
    for (size_t id = 0; id < pages.size(); ++id) {
        if (pages[id].whpDrawRect.Contains(X, Y)) {
            ShowPageAfterModeSwitch(static_cast<int>(id));
            return;
        }
    }
}

void TfrmGanttPrintPreview_2::PreviewSetCursorMultiplayPages(int X, int Y)
{
    const TPagesArr& pages = FLayout.PreviewPages;
    // The same rectangles as in MouseClickMultiplePages, so the hand appears exactly where a click
    // would open a page.
    const bool overPage
        = std::any_of(pages.cbegin(), pages.cend(), [&](const TPageInfo& p) { return p.whpDrawRect.Contains(X, Y); });
    if (overPage)
        Preview->setCursor(Qt::PointingHandCursor);
    else
        Preview->unsetCursor();
}

bool TfrmGanttPrintPreview_2::FormMouseWheel(TShiftState AShift, int AWheelDelta)
{
    // The product of two sets is their intersection. With a mouse button held the wheel is not
    // taken, and the caller passes the event on as usual.
    if (!(AShift * TShiftState { ssLeft, ssRight, ssMiddle }).IsEmpty())
        return false;
    // Accepted are no key, Shift alone or Ctrl alone. Any use of Alt, or Shift together with Ctrl,
    // is left to the normal handling.
    const TShiftState keys = AShift * TShiftState { ssShift, ssAlt, ssCtrl };
    if (!(keys.IsEmpty() || keys == TShiftState { ssShift } || keys == TShiftState { ssCtrl }))
        return false;
    // A touchpad sends small steps: they count once they add up to a notch.
    if ((FWheelRemainder > 0 && AWheelDelta < 0) || (FWheelRemainder < 0 && AWheelDelta > 0))
        FWheelRemainder = 0;
    // Three steps of 50 make 150: one notch is carried out and 30 stays for the next event.
    // Division rounds toward zero, so -150 gives -1 and leaves -30. A change of direction drops
    // the rest first, so turning back responds without working off the old remainder.
    FWheelRemainder += AWheelDelta;
    const int notches = FWheelRemainder / kWheelNotch;
    FWheelRemainder -= notches * kWheelNotch;
    // If another command is running, RunCommand drops these notches; they are not made up for
    // later.
    if (notches != 0)
        RunCommand([&] { StepWheel(keys, notches); });
    // Also true when no full notch was reached, so the small steps are not passed on to the widget
    // under the mouse.
    return true;
}

void TfrmGanttPrintPreview_2::StepWheel(TShiftState AKeys, int ANotches)
{
    if (AKeys.Contains(ssCtrl)) {
        if (!FZoom)
            return;
        // One zoom step for each notch, in for forward and out for backward.
        for (int i = 0; i < std::abs(ANotches); ++i) {
            if (ANotches > 0)
                FZoom->bnZoomInPreviewUI();
            else
                FZoom->bnZoomOutPreviewUI();
        }
        return;
    }
    // Wheel forward scrolls up (or left with Shift).
    QScrollBar* bar = AKeys.Contains(ssShift) ? ScrollBox1->horizontalScrollBar() : ScrollBox1->verticalScrollBar();
    // Three notches forward with a step of 20 lower the value by 60. The scroll bar itself keeps
    // the value within its range.
    bar->setValue(bar->value() - ANotches * bar->singleStep());
}

void TfrmGanttPrintPreview_2::wheelEvent(QWheelEvent* AEvent)
{
    const QPoint angle = AEvent->angleDelta();
    // The sideways angle counts only when there is no vertical one, so a diagonal movement is read
    // as vertical.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (FormMouseWheel(ShiftStateFromQt(AEvent->modifiers(), AEvent->buttons()), delta))
        AEvent->accept();
    else
        QDialog::wheelEvent(AEvent);
}

bool TfrmGanttPrintPreview_2::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    auto* widget = qobject_cast<QWidget*>(AWatched);
    // The window itself is not its own descendant, so its wheel events go to wheelEvent and are
    // not counted twice. Qt also requires both widgets to be in the same window, which leaves the
    // open list of a combo box its own wheel.
    if (AEvent->type() == QEvent::Wheel && widget && isAncestorOf(widget)) {
        auto* wheel = static_cast<QWheelEvent*>(AEvent);
        const QPoint angle = wheel->angleDelta();
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        if (FormMouseWheel(ShiftStateFromQt(wheel->modifiers(), wheel->buttons()), delta))
            return true;
    }
    // A size change is only observed: the event still goes on to the scroll box, which needs it
    // for its own layout.
    if (AEvent->type() == QEvent::Resize && FResizeHandlersAttached) {
        if (AWatched == ScrollBox1)
            Guarded([this] { OnScrollBox1Resize(); });
        else if (AWatched == ThumbnailsScrollBox)
            Guarded([this] { OnThumbnailsResize(); });
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

// ---------------------------------------------------------------------------------------------
// Printer, paper and orientation (they act on the process-wide printer at once)

void TfrmGanttPrintPreview_2::InitPrinters()
{
    // The namespace is needed: inside the class the plain name would find this method, which takes
    // no arguments.
    vantrel::InitPrinters(*cbPrinters);
    cbPrinters->OnChange = [this](TObject*) { RunCommand([this] { cbPrintersChange(); }); };
}

void TfrmGanttPrintPreview_2::InitPaperformats()
{
    vantrel::InitPaperformats(*cbPaperformats);
    cbPaperformats->OnChange = [this](TObject*) { RunCommand([this] { cbPaperformatsChange(); }); };
}

void TfrmGanttPrintPreview_2::InitAusrichtung()
{
    // The buttons are set from the printer, not from the click, so they show what the printer
    // accepted.
    bnQuerformat->SetDown(Printer().Orientation() == poLandscape);
    bnHochformat->SetDown(Printer().Orientation() == poPortrait);
}

void TfrmGanttPrintPreview_2::cbPrintersChange()
{
    StopRunningThreads();
    // The printer is selected before the orientation is set, because the orientation applies to
    // the selected one. Paper formats and buttons are then read again, and the refresh comes last
    // so that it lays out with the final values.
    Printer().SetPrinterIndex(cbPrinters->ItemIndex());
    // A newly chosen printer prints landscape, whatever it was set to.
    Printer().SetOrientation(poLandscape);
    InitPaperformats();
    InitAusrichtung();
    Refresh();
}

void TfrmGanttPrintPreview_2::cbPaperformatsChange()
{
    StopRunningThreads();
    SetPaperFormat(cbPaperformats->ItemIndex());
    // Another paper size changes the size of a page, so the zoom in use is passed through
    // CheckMaxZoom again before the refresh.
    if (FOptions)
        FOptions->SetPreviewZoom(CheckMaxZoom(FOptions->PreviewZoom()));
    Refresh();
}

void TfrmGanttPrintPreview_2::bnQuerformatClick()
{
    StopRunningThreads();
    Printer().SetOrientation(poLandscape);
    InitAusrichtung();
    Refresh();
}

void TfrmGanttPrintPreview_2::bnHochformatClick()
{
    StopRunningThreads();
    Printer().SetOrientation(poPortrait);
    InitAusrichtung();
    Refresh();
}

void TfrmGanttPrintPreview_2::SetTimeScaleButtonDownState()
{
    // Each button's Tag property holds the value that the zoom commands compare with the current
    // scale. Without zoom commands all four are up.
    for (TGanttFlatButton* button :
        { bnGanttTimeScaleDays, bnGanttTimeScaleWeeks, bnGanttTimeScaleMonths, bnGanttTimeScaleYears })
        button->SetDown(FZoom && FZoom->TimeScaleButtonDown(button->property("Tag").toInt()));
}

// ---------------------------------------------------------------------------------------------

void TfrmGanttPrintPreview_2::UpdateUI()
{
    // Writing the controls must not run their commands: their events are held meanwhile and
    // come back however this ends.
    const QSignalBlocker quietPage(edCurrentPage);
    const QSignalBlocker quietZoom(edZoomFactorPrintPreview);

    // Paging counts the pages that exist: after a layout that needed too many pages there are
    // none to go to.
    const int pages
        = FLayout.FPrepareResult == rsOK ? std::min(FLayout.PageCount, static_cast<int>(FLayout.PreviewPages.size())) : 0;
    const int current = FLayout.CurPageID;
    // This shows the number of pages the layout counted, even when paging is switched off because
    // the pages do not exist.
    edMaxPages->setText(QString::number(FLayout.PageCount));
    edCurrentPage->setText(QString::number(current + 1));
    if (FOptions)
        edZoomFactorPrintPreview->setText(PreviewZoomText(FOptions->PreviewZoom()));

    // With three pages and ID 2 shown, 3 < 3 is false and forward is off, while back is on. With
    // no pages both are off, whatever CurPageID holds.
    const bool forward = current + 1 < pages;
    const bool back = current > 0 && pages > 0;
    bnNextPage->setEnabled(forward);
    NchsteSeite1->setEnabled(forward);
    LetzteSeite1->setEnabled(forward);
    bnPrevPage->setEnabled(back);
    VorherigeSeite1->setEnabled(back);
    ErsteSeite1->setEnabled(back);

    const TPreviewZoomMode mode = FOptions ? FOptions->PreviewZoomMode() : pzmOnePage;
    bnZoomModeSinglePage->setChecked(mode == pzmOnePage);
    bnZoomModePageWidth->setChecked(mode == pzmFitToPageWidth);
    bnZoomModeAllPages->setChecked(mode == pzmMultiplePages);

    const TPoint paper = FLayout.PrepValues_Preview.FullPageMM;
    // Gives text such as "297 x 210 mm " followed by the printer's name.
    lbFormatInfo->setText(QString::number(paper.X) + QStringLiteral(" x ") + QString::number(paper.Y) + QStringLiteral(" mm ")
        + CurrentPrinterName());

    SetTimeScaleButtonDownState();
    {
        const QSignalBlocker quiet(edGanttColumnZoom);
        // Without zoom commands the field shows 100 %.
        edGanttColumnZoom->setText(QString::number(FZoom ? FZoom->Gantt_GetZoom() : 100) + QStringLiteral(" %"));
    }

    if (FOptions) {
        // The blockers last to the end of this block. Without them setValue on a spin box would
        // run the page-width or page-height command and change the very settings being shown.
        const QSignalBlocker quiet1(chkFitToPage);
        const QSignalBlocker quiet2(chkZoom);
        const QSignalBlocker quiet3(chkFitToPageWidths);
        const QSignalBlocker quiet4(chkFitToPageHeights);
        const QSignalBlocker quiet5(edPrintZoom);
        const QSignalBlocker quiet6(edPagesWidth);
        const QSignalBlocker quiet7(edPagesHeight);
        const bool widths = FOptions->ScaleToPagesWidth();
        const bool heights = FOptions->ScaleToPagesHeight();
        // Scaling to page widths or heights takes precedence: with FitToPage and ScaleToPagesWidth
        // both set, only the widths button is checked. Fit or zoom is marked only when neither of
        // them is set.
        const bool fit = FOptions->FitToPage() && !widths && !heights;
        chkFitToPage->setChecked(fit);
        chkZoom->setChecked(!FOptions->FitToPage() && !widths && !heights);
        chkFitToPageWidths->setChecked(widths);
        chkFitToPageHeights->setChecked(heights);
        edPrintZoom->setText(PrintZoomText(FOptions->Zoom()));
        edPagesWidth->setValue(FOptions->ScaleToPageWidthCount());
        edPagesHeight->setValue(FOptions->ScaleToPageHeightCount());
    }

    // The default profile can be neither renamed nor deleted.
    const TPrintPreviewStorageOptions* storage = StorageOf(FOptions);
    // Without storage there is no default profile to protect, so both buttons stay enabled.
    const bool otherThanDefault = !storage || !SameProfileName(cbPrintProfiles->Text(), storage->DefaultPrintProfileName());
    bnDeleteProfile->setEnabled(otherThanDefault);
    bnRenameProfile->setEnabled(otherThanDefault);
}

} // namespace vantrel
