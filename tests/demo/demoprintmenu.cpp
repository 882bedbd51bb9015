// The print commands of the demo's File menu, run as a person runs them with the dialogs
// answered by script: the preview and the page setup on the demo's print profile, printing to a
// chosen PDF file; the chart on screen is as it was afterwards.

#include "common/testsupport.h"
#include "pdftools.h"

#include "mainwindow.h"
#include "printsettings.h"
#include "sampleplan.h"
#include "timeaxis.h"

#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttcolumns.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintpreview.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace vantrel;

namespace {

// What the person sees of the chart and may have set: printing must give all of it back.
struct ChartView {
    int TopRow = 0;
    TDateTime StartDate = 0;
    int TreeWidth = 0;
    int CellWidth = 0;
    int TimeMode = 0;
    int TimeScales = 0;
    std::vector<std::pair<bool, int>> Columns; ///< visible, width
    bool Printing = false;
    bool operator==(const ChartView&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ChartView& v)
{
    os << "top row " << v.TopRow << ", start " << v.StartDate << ", tree " << v.TreeWidth << ", cell " << v.CellWidth << ", mode "
       << v.TimeMode << ", scales " << v.TimeScales << ", columns";
    for (const auto& [visible, width] : v.Columns)
        os << ' ' << (visible ? "" : "hidden:") << width;
    return os << (v.Printing ? ", printing" : "");
}

ChartView ViewOf(TVantrel* AChart)
{
    ChartView view;
    view.TopRow = AChart->TopRowIndex();
    view.StartDate = AChart->VantrelView()->StartDate();
    view.TreeWidth = AChart->GetTreeWidth();
    view.CellWidth = AChart->VantrelView()->GanttCellWidth();
    view.TimeMode = AChart->VantrelView()->TimeMode();
    view.TimeScales = AChart->TimeScales()->Count();
    for (int i = 0; i < AChart->Columns()->Count(); ++i)
        view.Columns.emplace_back(AChart->Columns()->Items(i)->Visible(), AChart->Columns()->Items(i)->Width());
    view.Printing = AChart->IsPrinting();
    return view;
}

QAction* FileMenuAction(const demo::MainWindow& AWindow, const QString& AText)
{
    for (QAction* action : AWindow.FileMenu()->actions()) {
        if (action->text() == AText)
            return action;
    }
    ADD_FAILURE() << "no entry " << AText.toStdString() << " in the File menu";
    return nullptr;
}

class DemoPrintMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_window = std::make_unique<demo::MainWindow>(demo::DemoOptions {});
        // The profiles go to a folder of the test's, never to the person's own.
        TPrintPreviewStorageOptions* storage = m_window->PrintPreview()->Storage();
        storage->SetIniFileDataDir(m_folder.path());
        storage->SetImageDataDir(m_folder.path());
        m_window->resize(demo::kWindowSize);
        m_window->show();
        QApplication::processEvents();
        // A view of the person's own: scrolled down and right, zoomed, the table narrowed and a
        // column hidden.
        TVantrel* chart = m_window->Chart();
        m_window->Axis().ZoomIn();
        chart->SetTopRowIndex(9);
        chart->VantrelView()->SetStartDate(demo::PlanStart() + 40);
        chart->Columns()->Items(4)->SetVisible(false);
        chart->SetTreeWidth(380);
        m_window->PaintNow();
    }

    QString ProfileFile() const { return m_window->PrintPreview()->Storage()->ProfileFileName(); }

    bool ProfileSaved() const
    {
        TIniFile file;
        return file.LoadFromFile(ProfileFile()) && file.SectionExists(demo::MainWindow::PrintProfileName());
    }

    QTemporaryDir m_folder;
    // A printer of the test's: the preview and the page setup ask the printer for its paper.
    TPrinterBackendScope m_printers { std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Testdrucker")) };
    std::unique_ptr<demo::MainWindow> m_window;
};

// The three print commands stand between Reload and Quit, in the language the demo shows.
TEST_F(DemoPrintMenu, FileMenuHoldsThePrintCommandsBeforeQuit)
{
    const auto captions = [this] {
        QStringList texts;
        for (const QAction* action : m_window->FileMenu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    EXPECT_EQ(captions(),
        (QStringList { QStringLiteral("Plan neu &laden"), QStringLiteral("-"), QStringLiteral("&Druckvorschau…"),
            QStringLiteral("&Seite einrichten…"), QStringLiteral("Als &PDF drucken…"), QStringLiteral("-"),
            QStringLiteral("&Beenden") }));
    EXPECT_EQ(m_window->PrintPreview()->PageSettings()->Title()->Text(), demo::PlanName(0, false));
    m_window->SetEnglish(true);
    EXPECT_EQ(captions(),
        (QStringList { QStringLiteral("&Reload plan"), QStringLiteral("-"), QStringLiteral("Print pre&view…"),
            QStringLiteral("Page set&up…"), QStringLiteral("Print to &PDF…"), QStringLiteral("-"), QStringLiteral("&Quit") }));
    EXPECT_EQ(m_window->PrintPreview()->PageSettings()->Title()->Text(), demo::PlanName(0, true));
}

// The demo's page settings: one page wide, whole rows, the time scale on every page, the title,
// the footer's auto texts and the stamp.
TEST_F(DemoPrintMenu, PageSettingsFitOnePageWide)
{
    const TPrintPreviewOptions* settings = m_window->PrintPreview()->PageSettings();
    EXPECT_TRUE(settings->ScaleToPagesWidth());
    EXPECT_EQ(settings->ScaleToPageWidthCount(), 1);
    EXPECT_FALSE(settings->ScaleToPagesHeight());
    EXPECT_FALSE(settings->FitToPage());
    EXPECT_TRUE(settings->PageBreak());
    EXPECT_EQ(settings->Footer()->LeftSection()->Text(), QStringLiteral("[Date]"));
    EXPECT_EQ(settings->Footer()->RightSection()->Text(), QStringLiteral("[PageFromPages]"));
    ASSERT_EQ(settings->OverlayImages()->Count(), 1);
    EXPECT_FALSE(settings->OverlayImages()->Items(0)->Picture().Empty()) << "the stamp's picture is not registered";
}

// Print to PDF: the chooser offers PDF files, the file holds the pages, and the chart, the
// printer and its paper are as they were.
TEST_F(DemoPrintMenu, PrintToPdfGivesTheChartBackAsItWas)
{
    const QString file = m_folder.filePath(QStringLiteral("plan.pdf"));
    TScriptedSaveFiles chooser({ file });
    TScriptedMessages messages;
    const ChartView before = ViewOf(m_window->Chart());
    QAction* print = FileMenuAction(*m_window, QStringLiteral("Als &PDF drucken…"));
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_TRUE(messages.Requests().empty()) << messages.Requests().front().Text.toStdString();
    ASSERT_EQ(chooser.Requests().size(), 1u);
    EXPECT_TRUE(chooser.Requests().front().Filter.contains(QStringLiteral("*.pdf")));
    EXPECT_GE(demo::test::PdfInfoPages(file), 1);
    EXPECT_EQ(ViewOf(m_window->Chart()), before);
    EXPECT_EQ(Printer().Printers(), QStringList { QStringLiteral("Testdrucker") });
    EXPECT_EQ(Printer().Orientation(), poLandscape);
}

// Print to PDF prints with the settings of the print profile, as the preview shows them.
TEST_F(DemoPrintMenu, PrintToPdfUsesTheSavedProfile)
{
    TPrintPreviewOptions* settings = m_window->PrintPreview()->PageSettings();
    settings->SetMarginLeftMM(25);
    ASSERT_TRUE(settings->SaveAsProfile(demo::MainWindow::PrintProfileName()));
    settings->SetMarginLeftMM(10);
    TScriptedSaveFiles chooser({ m_folder.filePath(QStringLiteral("profile.pdf")) });
    TScriptedMessages messages;
    EXPECT_TRUE(m_window->PrintToPdfFile());
    EXPECT_EQ(settings->MarginLeftMM(), 25);
    EXPECT_EQ(settings->Title()->Text(), demo::PlanName(0, false));
}

// The printout's own time scale (weeks for a chart shown in days) is the chart's only while it
// prints.
TEST_F(DemoPrintMenu, PrintingInDaysGivesTheDaysBack)
{
    ASSERT_EQ(m_window->Axis().Mode(), tmDay);
    const ChartView before = ViewOf(m_window->Chart());
    TScriptedMessages messages;
    const demo::PdfPrintout printout = m_window->PrintToPdf(m_folder.filePath(QStringLiteral("days.pdf")), demo::A4Landscape());
    EXPECT_TRUE(printout.printed) << printout.error.toStdString();
    EXPECT_EQ(printout.pages, demo::test::PdfInfoPages(m_folder.filePath(QStringLiteral("days.pdf"))));
    EXPECT_EQ(ViewOf(m_window->Chart()), before);
}

TEST_F(DemoPrintMenu, CancelledChooserPrintsNothing)
{
    TScriptedSaveFiles chooser({ QString() });
    TScriptedMessages messages;
    const ChartView before = ViewOf(m_window->Chart());
    EXPECT_FALSE(m_window->PrintToPdfFile());
    EXPECT_TRUE(messages.Requests().empty());
    EXPECT_TRUE(QDir(m_folder.path()).entryList({ QStringLiteral("*.pdf") }).isEmpty());
    EXPECT_EQ(ViewOf(m_window->Chart()), before);
}

// The preview opens on the demo's profile, written from the demo's settings the first time, on
// landscape paper; closing it gives the chart back.
TEST_F(DemoPrintMenu, PreviewOpensOnTheDemoProfile)
{
    int previews = 0;
    TPrinterOrientation orientation = poPortrait;
    TScriptedModalForms forms([&](QDialog& AForm) {
        if (dynamic_cast<TfrmGanttPrintPreview_2*>(&AForm))
            ++previews;
        orientation = Printer().Orientation();
        return mrCancel;
    });
    TScriptedMessages messages;
    const ChartView before = ViewOf(m_window->Chart());
    QAction* preview = FileMenuAction(*m_window, QStringLiteral("&Druckvorschau…"));
    ASSERT_NE(preview, nullptr);
    preview->trigger();
    EXPECT_TRUE(messages.Requests().empty()) << messages.Requests().front().Text.toStdString();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(orientation, poLandscape);
    EXPECT_TRUE(ProfileSaved());
    EXPECT_EQ(ViewOf(m_window->Chart()), before);
    // The settings read back from the profile are the demo's.
    EXPECT_TRUE(m_window->PrintPreview()->PageSettings()->ScaleToPagesWidth());
    EXPECT_EQ(m_window->PrintPreview()->PageSettings()->Title()->Text(), demo::PlanName(0, false));
}

// An error inside the preview window ends in a message, not in the menu's handler, and the chart
// is given back.
TEST_F(DemoPrintMenu, PreviewErrorIsShownAsAMessage)
{
    TScriptedModalForms forms([](QDialog&) -> TModalResult { throw EVantrelError(QStringLiteral("Seite kaputt")); });
    TScriptedMessages messages;
    const ChartView before = ViewOf(m_window->Chart());
    QAction* preview = FileMenuAction(*m_window, QStringLiteral("&Druckvorschau…"));
    ASSERT_NE(preview, nullptr);
    EXPECT_NO_THROW(preview->trigger());
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests().front().Text, QStringLiteral("Seite kaputt"));
    EXPECT_EQ(ViewOf(m_window->Chart()), before);
}

// OK in the page setup saves the settings as the demo's profile.
TEST_F(DemoPrintMenu, PageSetupOkSavesTheProfile)
{
    int dialogs = 0;
    TScriptedModalForms forms([&](QDialog&) {
        ++dialogs;
        return mrOk;
    });
    TScriptedMessages messages;
    const ChartView before = ViewOf(m_window->Chart());
    QAction* setup = FileMenuAction(*m_window, QStringLiteral("&Seite einrichten…"));
    ASSERT_NE(setup, nullptr);
    setup->trigger();
    EXPECT_TRUE(messages.Requests().empty()) << messages.Requests().front().Text.toStdString();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(ProfileSaved());
    EXPECT_EQ(ViewOf(m_window->Chart()), before);
}

} // namespace
