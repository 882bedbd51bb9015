// The print preview component: its defaults, the link to the main control, and the preview, the
// print dialog and the page setup run through scripted windows (the printing flag, prepare and
// unprepare on every road, the profile name reaching the window, what is saved).

#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintform.h"
#include "print/dlgganttprintpreview_pagesetupdlg.h"
#include "printjobtestsupport.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialog>

#include <stdexcept>

using namespace vantrel;
using vantrel::test::FakePageSource;

namespace {

// A preview window that records what the component asks of it and what it finds meanwhile.
class ScriptedPreviewWindow : public TPrintPreviewWindow {
public:
    // Source receives the address of Dialog, which is declared before it and therefore already
    // built.
    explicit ScriptedPreviewWindow(std::vector<std::string>& ACalls, TVantrel* AVantrel)
        : Calls(ACalls), Vantrel(AVantrel), Source(&Dialog)
    {
    }
    // Logged so that tests can see when the component lets go of the window, relative to the
    // release of its content.
    ~ScriptedPreviewWindow() override { Calls.push_back("freed"); }

    QDialog& Form() override { return Dialog; }
    // The profile name goes into the log; the two pointers are kept for comparison and are not
    // owned.
    void SetUp(TPrintPreviewOptions* AOptions, TGanttPrintPreview* APreview, const QString& ACurProfile) override
    {
        Calls.push_back("setup " + ACurProfile.toStdString());
        Options = AOptions;
        Preview = APreview;
    }
    // The suffix records whether the chart's printing flag was already set at this moment, so a
    // single log entry proves that the flag comes before the preparation.
    void PrepareVantrel() override
    {
        Calls.push_back(std::string("prepare") + (Vantrel && Vantrel->IsPrinting() ? " printing" : ""));
    }
    // The same suffix here proves that the flag is cleared after the chart has been unprepared,
    // not before.
    void UnprepareVantrel() override
    {
        Calls.push_back(std::string("unprepare") + (Vantrel && Vantrel->IsPrinting() ? " printing" : ""));
    }
    TPrintPageSource& PageSource() override { return Source; }
    void StopRunningThreads() override { Calls.push_back("stop"); }
    void ReleaseContent() override { Calls.push_back("release"); }

    // Belongs to the test and must outlive this window, since the destructor still writes to it.
    std::vector<std::string>& Calls;
    // A QPointer turns null when the chart is destroyed, so the flag checks above cannot touch a
    // dead control.
    QPointer<TVantrel> Vantrel;
    QDialog Dialog;
    FakePageSource Source;
    TPrintPreviewOptions* Options = nullptr;
    TGanttPrintPreview* Preview = nullptr;
};

// Logs the margin it is shown and writes a different one back when asked, so a test can tell the
// value going in from the value coming out.
class ScriptedPageSetup : public TPageSetupWindow {
public:
    explicit ScriptedPageSetup(std::vector<std::string>& ACalls) : Calls(ACalls) {}

    QDialog& Form() override { return Dialog; }
    void ShowPrintPreviewOptions(TPrintPreviewOptions* AOptions) override
    {
        Calls.push_back("show " + std::to_string(AOptions->MarginLeftMM()));
    }
    void GetPrintPreviewOptions(TPrintPreviewOptions* AOptions) override
    {
        Calls.push_back("get");
        // Writes straight into the options passed in; whether they are then saved to a profile is
        // up to the component.
        AOptions->SetMarginLeftMM(NewMarginLeft);
    }
    bool Landscape() override { return ChosenLandscape; }

    std::vector<std::string>& Calls;
    QDialog Dialog;
    // Differs from the margins the tests start with, such as 27 and 19, so finding 33 afterwards
    // proves that the options were read back.
    int NewMarginLeft = 33;
    bool ChosenLandscape = false;
};

// Sets up the component with a chart, a recording printer and a temporary directory, and replaces
// both window factories with ones that build scripted windows. The factories are static and shared
// by all components, so the earlier ones are kept and put back at the end.
class PrintPreviewComponent : public ::testing::Test {
protected:
    PrintPreviewComponent()
    {
        preview.SetVantrel(&chart);
        // Profiles go to the temporary directory, so a test starts without any and leaves the
        // user's own files alone.
        preview.Storage()->SetIniFileDataDir(dir.path());
        preview.Storage()->SetImageDataDir(dir.path());
        previousWindows = TGanttPrintPreview::SetPreviewWindowFactory([this](QWidget* AOwner) {
            ++windowsMade;
            windowOwner = AOwner;
            auto made = std::make_unique<ScriptedPreviewWindow>(calls, &chart);
            // The component owns the window once it is returned. This pointer dangles after the
            // call ends, so tests use it from inside the scripted forms.
            window = made.get();
            return made;
        });
        previousSetups = TGanttPrintPreview::SetPageSetupWindowFactory([this](QWidget*, TVantrel* AVantrel) {
            // Logs whether the component passed its own chart on to the factory.
            calls.push_back(AVantrel == &chart ? "setup dialog for the chart" : "setup dialog");
            auto made = std::make_unique<ScriptedPageSetup>(calls);
            // Copied when the window is made, so a test has to set landscape before it opens the
            // page setup.
            made->ChosenLandscape = landscape;
            pageSetup = made.get();
            return made;
        });
    }
    // The factories installed above capture this; left in place, they would let a later test call
    // into a destroyed fixture.
    ~PrintPreviewComponent() override
    {
        TGanttPrintPreview::SetPreviewWindowFactory(std::move(previousWindows));
        TGanttPrintPreview::SetPageSetupWindowFactory(std::move(previousSetups));
    }

    // Saves through a separate options object, so the component's own page settings stay untouched
    // and a margin found there later must have been loaded. ASSERT_TRUE needs a void function and
    // leaves just this helper on failure, not the calling test.
    void WriteProfileMargin(const QString& AProfile, int AMarginLeft)
    {
        TPrintPreviewOptions options(&preview);
        options.SetMarginLeftMM(AMarginLeft);
        ASSERT_TRUE(options.SaveAsProfile(AProfile));
    }

    QTemporaryDir dir;
    TPrinterBackendScope printers{std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Aufzeichner"))};
    QWidget host;
    TVantrel chart;
    // Declared after host and so destroyed before it; a QObject parent would otherwise try to
    // delete a child that is a member.
    TGanttPrintPreview preview{&host};
    std::vector<std::string> calls;
    int windowsMade = 0;
    QWidget* windowOwner = nullptr;
    ScriptedPreviewWindow* window = nullptr;
    ScriptedPageSetup* pageSetup = nullptr;
    bool landscape = false;
    TPrintPreviewWindowFactory previousWindows;
    TPageSetupWindowFactory previousSetups;
};

} // namespace

TEST(PrintPreviewComponentDefaults, AsConstructed)
{
    TGanttPrintPreview preview;
    EXPECT_EQ(preview.Vantrel(), nullptr);
    ASSERT_NE(preview.PageSettings(), nullptr);
    ASSERT_NE(preview.Storage(), nullptr);
    // Options and storage both refer back to the component that made them.
    EXPECT_EQ(preview.PageSettings()->GetOwner(), &preview);
    EXPECT_EQ(preview.Storage()->Owner(), &preview);
    EXPECT_TRUE(preview.PrinterJobName().isEmpty());
    EXPECT_EQ(preview.PixelFormat(), tgp8bit);
    EXPECT_TRUE(preview.PrintGraph());
    EXPECT_TRUE(preview.PrintTable());
    // The numbers are pinned as well, so reordering the enumeration is noticed.
    EXPECT_EQ(static_cast<int>(tgpPixelAuto), 0);
    EXPECT_EQ(static_cast<int>(tgp24bit), 3);
}

TEST(PrintPreviewComponentDefaults, PropertiesReadAndWriteByName)
{
    TGanttPrintPreview preview;
    // setProperty returns true for a declared property; with an unknown name Qt would add a
    // dynamic property and return false.
    EXPECT_TRUE(preview.setProperty("PrinterJobName", QStringLiteral("Plan")));
    EXPECT_TRUE(preview.setProperty("PrintGraph", false));
    EXPECT_EQ(preview.PrinterJobName(), QStringLiteral("Plan"));
    EXPECT_FALSE(preview.PrintGraph());
    EXPECT_EQ(preview.property("PrintTable").toBool(), true);
}

TEST_F(PrintPreviewComponent, ForgetsAMainControlThatIsDestroyed)
{
    auto other = std::make_unique<TVantrel>();
    preview.SetVantrel(other.get());
    EXPECT_EQ(preview.Vantrel(), other.get());
    // The component has to drop its link by itself here; a pointer left behind would be used by
    // the next call.
    other.reset();
    EXPECT_EQ(preview.Vantrel(), nullptr);
    EXPECT_EQ(preview.ShowPreview(QString()), mrNone);
    EXPECT_EQ(windowsMade, 0);
}

TEST_F(PrintPreviewComponent, WithoutMainControlNothingHappens)
{
    preview.SetVantrel(nullptr);
    // A value the method does not produce, so the -1 below shows that it writes the argument even
    // without a main control.
    int orientation = 5;
    EXPECT_EQ(preview.ShowPreview(QStringLiteral("Plan")), mrNone);
    EXPECT_FALSE(preview.ShowPrintDlg(QStringLiteral("Plan")));
    EXPECT_EQ(preview.ShowPageSetupDlg2(QStringLiteral("Plan"), orientation), mrNone);
    EXPECT_EQ(orientation, -1);
    EXPECT_EQ(windowsMade, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PrintPreviewComponent, WithoutPrinterOnlyTheMessageShows)
{
    TPrinterBackendScope none(std::make_unique<TRecordingPrinterBackend>());
    // Two answers, because the preview and the print dialog each show the message once.
    TScriptedMessages messages({mrOk, mrOk});
    EXPECT_EQ(preview.ShowPreview(QString()), mrNone);
    EXPECT_FALSE(preview.ShowPrintDlg(QString()));
    EXPECT_EQ(windowsMade, 0) << "no window is made";
    ASSERT_EQ(messages.Requests().size(), 2u);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Es wurden keine Drucker auf Ihrem System gefunden."));
    EXPECT_FALSE(chart.IsPrinting());
}

TEST_F(PrintPreviewComponent, PreviewHandsTheWindowTheLoadedProfile)
{
    // The margin is written to the profile alone, so 27 in the page settings further down proves
    // that the profile was loaded into them.
    WriteProfileMargin(QStringLiteral("Plan A"), 27);
    bool printingMeanwhile = false;
    TScriptedModalForms forms([&](QDialog& form) {
        EXPECT_EQ(&form, &window->Dialog);
        // Read while the window is open; after the call the flag is already cleared.
        printingMeanwhile = chart.IsPrinting();
        calls.push_back("shown");
        return mrOk;
    });
    // The script answers mrOk, but ShowPreview does not pass that on and reports mrCancel.
    EXPECT_EQ(preview.ShowPreview(QStringLiteral("Plan A")), mrCancel) << "the window has no OK";
    EXPECT_TRUE(printingMeanwhile);
    EXPECT_FALSE(chart.IsPrinting());
    EXPECT_EQ(windowOwner, &host);
    EXPECT_EQ(preview.PageSettings()->MarginLeftMM(), 27);
    // The chart is unprepared while the flag is still set, then the content is released, and the
    // window is destroyed last.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup Plan A", "prepare printing", "shown", "unprepare printing",
                                               "release", "freed"}));
}

TEST_F(PrintPreviewComponent, PreviewWithoutProfileUsesThePageSettings)
{
    preview.PageSettings()->SetMarginLeftMM(41);
    TScriptedModalForms forms([&](QDialog&) {
        // Comparing addresses shows that the window works on the page settings themselves and not
        // on a copy.
        EXPECT_EQ(window->Options, preview.PageSettings());
        EXPECT_EQ(window->Preview, &preview);
        return mrCancel;
    });
    EXPECT_EQ(preview.ShowPreview(QString()), mrCancel);
    EXPECT_EQ(preview.PageSettings()->MarginLeftMM(), 41);
    EXPECT_EQ(calls.front(), "setup ");
    EXPECT_FALSE(QFile::exists(preview.Storage()->ProfileFileName())) << "the component saves nothing";
}

TEST_F(PrintPreviewComponent, AnErrorInThePreviewStillUnpreparesAndClearsTheFlag)
{
    // The return type is spelled out because a lambda that just throws would otherwise be deduced
    // as void.
    TScriptedModalForms forms([](QDialog&) -> TModalResult { throw std::runtime_error("Fenster kaputt"); });
    EXPECT_THROW(preview.ShowPreview(QString()), std::runtime_error);
    EXPECT_FALSE(chart.IsPrinting());
    // Unlike the normal road there is no release entry, but unpreparing and freeing still happen
    // when the exception passes through.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup ", "prepare printing", "unprepare printing", "freed"}));
}

TEST_F(PrintPreviewComponent, PrintDialogPrintsWithoutShowingThePreview)
{
    preview.SetPrinterJobName(QStringLiteral("Plan"));
    std::vector<QDialog*> formsShown;
    TScriptedModalForms forms([&](QDialog& form) {
        // Collects every form that runs modally, so the preview window would show up here if it
        // were opened too.
        formsShown.push_back(&form);
        calls.push_back(std::string("print dialog") + (chart.IsPrinting() ? " printing" : ""));
        auto& dialog = dynamic_cast<TfrmGanttPrintForm&>(form);
        dialog.bnOkBtnClick();
        return static_cast<TModalResult>(dialog.result());
    });
    EXPECT_TRUE(preview.ShowPrintDlg(QStringLiteral("Plan B")));
    ASSERT_EQ(formsShown.size(), 1u) << "only the print dialog";
    EXPECT_FALSE(chart.IsPrinting());
    // The cast is valid because the fixture installed exactly this backend type.
    const auto& jobs = static_cast<TRecordingPrinterBackend&>(Printer().Backend()).Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Pages.size(), 3u);
    EXPECT_EQ(jobs[0].Info.Title, QStringLiteral("Plan"));
    // The print dialog runs between prepare and unprepare with the flag set. Here stop follows
    // unprepare, a step the shown preview does not log.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup Plan B", "prepare printing", "print dialog printing",
                                               "unprepare printing", "stop", "release", "freed"}));
}

TEST_F(PrintPreviewComponent, PrintDialogCancelledIsFalseAndStillUnprepares)
{
    TScriptedModalForms forms([](QDialog& form) {
        dynamic_cast<TfrmGanttPrintForm&>(form).bnCancelBtnClick();
        return static_cast<TModalResult>(form.result());
    });
    EXPECT_FALSE(preview.ShowPrintDlg(QString()));
    EXPECT_FALSE(chart.IsPrinting());
    // The same clean-up as after printing; the script simply adds no entry for the dialog.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup ", "prepare printing", "unprepare printing", "stop", "release", "freed"}));
    EXPECT_TRUE(static_cast<TRecordingPrinterBackend&>(Printer().Backend()).Jobs().empty());
}

TEST_F(PrintPreviewComponent, AnErrorInThePrintDialogRoadStillUnprepares)
{
    TScriptedModalForms forms([&](QDialog& form) {
        // Planted from inside the dialog, because the window does not exist until ShowPrintDlg has
        // made it. The error then strikes at the layout that follows OK.
        window->Source.FailLayout = true;
        dynamic_cast<TfrmGanttPrintForm&>(form).bnOkBtnClick();
        return static_cast<TModalResult>(form.result());
    });
    EXPECT_THROW(preview.ShowPrintDlg(QString()), EVantrelError);
    EXPECT_FALSE(chart.IsPrinting());
    // After the exception stop and release are missing, while the chart is still unprepared and
    // the window freed.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup ", "prepare printing", "unprepare printing", "freed"}));
}

TEST_F(PrintPreviewComponent, PageSetupOnANamedProfileSavesItAfterOk)
{
    WriteProfileMargin(QStringLiteral("Plan A"), 27);
    landscape = true;
    bool printingMeanwhile = false;
    TScriptedModalForms forms([&](QDialog&) {
        printingMeanwhile = chart.IsPrinting();
        return mrOk;
    });
    int orientation = 0;
    EXPECT_EQ(preview.ShowPageSetupDlg2(QStringLiteral("Plan A"), orientation), mrOk);
    // Orientation comes back as 1 for landscape, 2 for portrait and -1 when nothing was confirmed.
    EXPECT_EQ(orientation, 1);
    EXPECT_TRUE(printingMeanwhile);
    EXPECT_FALSE(chart.IsPrinting());
    // The dialog was shown 27, so the profile was loaded first, and its values were fetched once
    // after OK.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup dialog for the chart", "show 27", "get"}));
    // A fresh object reads the file again, so the 33 below was really saved and is not just left
    // in memory.
    TPrintPreviewOptions reread(&preview);
    ASSERT_TRUE(reread.LoadFromProfile(QStringLiteral("Plan A")));
    EXPECT_EQ(reread.MarginLeftMM(), 33);
}

TEST_F(PrintPreviewComponent, PageSetupOnANewProfileCreatesItsSection)
{
    TScriptedModalForms forms([](QDialog&) { return mrOk; });
    int orientation = 0;
    EXPECT_EQ(preview.ShowPageSetupDlg2(QStringLiteral("Neu"), orientation), mrOk);
    EXPECT_EQ(orientation, 2) << "portrait";
    // Looks into the file directly, which shows that the section itself was created.
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(preview.Storage()->ProfileFileName()));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("Neu")));
}

TEST_F(PrintPreviewComponent, PageSetupCancelledChangesNothing)
{
    WriteProfileMargin(QStringLiteral("Plan A"), 27);
    // The raw bytes are compared, so even rewriting the file with the same margin in another form
    // would be noticed.
    const QByteArray before = vantrel::test::ReadFile(preview.Storage()->ProfileFileName());
    TScriptedModalForms forms([](QDialog&) { return mrCancel; });
    int orientation = 0;
    EXPECT_EQ(preview.ShowPageSetupDlg2(QStringLiteral("Plan A"), orientation), mrCancel);
    // Overwrites the 0 passed in, so a caller cannot take an old value for a choice.
    EXPECT_EQ(orientation, -1);
    EXPECT_EQ(vantrel::test::ReadFile(preview.Storage()->ProfileFileName()), before);
    // There is no get entry: after a cancel the dialog's values are not even read.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup dialog for the chart", "show 27"}));
}

TEST_F(PrintPreviewComponent, PageSetupWithoutProfileWorksOnThePageSettings)
{
    preview.PageSettings()->SetMarginLeftMM(19);
    TScriptedModalForms forms([](QDialog&) { return mrOk; });
    EXPECT_EQ(preview.ShowPageSetupDlg(QString()), mrOk);
    // Entry 0 is the one logged by the factory, so the margin shown is at index 1.
    EXPECT_EQ(calls.at(1), "show 19") << "the dialog shows the page settings";
    EXPECT_EQ(preview.PageSettings()->MarginLeftMM(), 33) << "OK writes back into the page settings";
    EXPECT_FALSE(QFile::exists(preview.Storage()->ProfileFileName())) << "no file is written";
}

TEST_F(PrintPreviewComponent, PageSetupMakesNoPrinterCheck)
{
    // With no printer the preview and the print dialog stop at a message; the page setup must
    // still open and return OK.
    TPrinterBackendScope none(std::make_unique<TRecordingPrinterBackend>());
    TScriptedModalForms forms([](QDialog&) { return mrOk; });
    EXPECT_EQ(preview.ShowPageSetupDlg(QString()), mrOk);
}

TEST_F(PrintPreviewComponent, AnErrorInThePageSetupClearsTheFlag)
{
    TScriptedModalForms forms([](QDialog&) -> TModalResult { throw std::runtime_error("Dialog kaputt"); });
    int orientation = 0;
    EXPECT_THROW(preview.ShowPageSetupDlg2(QStringLiteral("Plan A"), orientation), std::runtime_error);
    // Even when the dialog throws, the argument no longer holds the 0 it came in with.
    EXPECT_EQ(orientation, -1);
    EXPECT_FALSE(chart.IsPrinting());
}

TEST(PrintPreviewComponentSeams, WithoutWindowsNothingIsShown)
{
    TPrinterBackendScope printers(std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Aufzeichner")));
    // Empty factories make no windows, so the calls below must end quietly with mrNone or false
    // and leave the flag cleared.
    const TPrintPreviewWindowFactory windows = TGanttPrintPreview::SetPreviewWindowFactory({});
    const TPageSetupWindowFactory setups = TGanttPrintPreview::SetPageSetupWindowFactory({});
    TVantrel chart;
    TGanttPrintPreview preview;
    preview.SetVantrel(&chart);
    EXPECT_EQ(preview.ShowPreview(QString()), mrNone);
    EXPECT_FALSE(preview.ShowPrintDlg(QString()));
    EXPECT_EQ(preview.ShowPageSetupDlg(QString()), mrNone);
    EXPECT_FALSE(chart.IsPrinting());
    // Put back by hand, as no fixture does it here. The test below needs the library's own page
    // setup factory in place again.
    TGanttPrintPreview::SetPreviewWindowFactory(windows);
    TGanttPrintPreview::SetPageSetupWindowFactory(setups);
}

// Without a host's own factory the component runs the library's page setup dialog: it shows the
// page settings, and what is changed in it comes back into them on OK.
TEST(PrintPreviewComponentSeams, ThePageSetupDialogIsTheLibrarysOwn)
{
    TPrinterBackendScope printers(std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Aufzeichner")));
    TVantrel chart;
    TGanttPrintPreview preview;
    preview.SetVantrel(&chart);
    preview.PageSettings()->SetMarginLeftMM(17);
    int shownMargin = -1;
    TScriptedModalForms forms([&](QDialog& AForm) {
        // Casting a pointer gives null for any other window; the script then cancels, and the
        // check for mrOk fails.
        auto* dialog = dynamic_cast<TPageSetupDlg*>(&AForm);
        if (!dialog)
            return mrCancel;
        shownMargin = dialog->seLeftMargin->value();
        // Changed in the real spin box, so the 23 expected below has to travel from the control
        // back into the page settings.
        dialog->seLeftMargin->setValue(23);
        return mrOk;
    });
    // Starts at the value that means nothing was confirmed, so the check below shows that OK set
    // it. Which orientation results is left open.
    int orientation = -1;
    EXPECT_EQ(preview.ShowPageSetupDlg2(QString(), orientation), mrOk);
    EXPECT_EQ(shownMargin, 17);
    EXPECT_EQ(preview.PageSettings()->MarginLeftMM(), 23);
    EXPECT_NE(orientation, -1);
    EXPECT_FALSE(chart.IsPrinting());
}
