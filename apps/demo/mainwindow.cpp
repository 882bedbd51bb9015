/*
 * Builds the demo's window around one chart control and turns menu, tool bar and mouse input into
 * calls on the chart, its time axis and its print preview. The constructor creates the preview and
 * the menus, applies the language, hooks the chart's callbacks and then builds the plan, or puts a
 * large one off until the window is up. The language and the row count in m_options decide the
 * plan, its name on printouts and the wording of status messages. SetEnglish, SetPert and
 * UpdateActions carry changed state over to the menus and the chart. Print commands first set the
 * paper and the profile, then fit the time scale to the page.
 */
#include "mainwindow.h"

#include "demotexts.h"
#include "pdfprintout.h"
#include "plancommands.h"
#include "printsettings.h"
#include "printtimescale.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/formatsettings.h"
#include "platform/inifile.h"
#include "platform/printer.h"
#include "print/ganttprintpreview.h"
#include "print/ganttprintpreviewutils.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <string>

using namespace vantrel;

namespace demo {

namespace {

// One table serves two menus: the Edit menu's entries create links of a type, the link menu's
// entries change the type of an existing link. The name becomes the object name, with a prefix in
// the link menu.
struct LinkTypeEntry {
    TBarConnectionType type;
    const char* name;
    DemoText text;
};

const LinkTypeEntry kLinkTypes[] = {
    { bcFinishToStart, "finishToStart", { "&Ende-Anfang", "&Finish to start" } },
    { bcStartToStart, "startToStart", { "&Anfang-Anfang", "&Start to start" } },
    { bcFinishToFinish, "finishToFinish", { "E&nde-Ende", "F&inish to finish" } },
    { bcStartToFinish, "startToFinish", { "A&nfang-Ende", "S&tart to finish" } },
};

// An entry has no mode field: its position is the mode. BuildTimeMenu indexes the table with
// tmHour to tmYear, so a new mode needs its entry at the matching place.
struct TimeModeEntry {
    const char* name;
    DemoText text;
};

// In the order of the time modes, hours to years.
const TimeModeEntry kTimeModes[] = {
    { "hours", { "&Stunden", "&Hours" } },
    { "days", { "&Tage", "&Days" } },
    { "weeks", { "&Wochen", "&Weeks" } },
    { "months", { "&Monate", "&Months" } },
    { "quarters", { "&Quartale", "&Quarters" } },
    { "years", { "&Jahre", "&Years" } },
};

/// A plan that took longer than this to build says so in the status bar.
constexpr qint64 kSlowBuildMs = 1000;

/// Numbers are written as the language writes them ("20.000", "20,000").
QLocale NumberLocale(bool AEnglish)
{
    return AEnglish ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(QLocale::German, QLocale::Germany);
}

QString TaskCount(int ATasks, bool AEnglish)
{
    return DemoText { "%1 Vorgängen", "%1 tasks" }.In(AEnglish).arg(NumberLocale(AEnglish).toString(ATasks));
}

} // namespace

// The order matters. The tool bar and the context menus reuse actions that the Edit, View and Time
// menus create, so those come first. SetEnglish writes the printout's title and checks a language
// action, so it needs both the print preview and the language menu.
MainWindow::MainWindow(const DemoOptions& options, QWidget* parent)
    : QMainWindow(parent)
    , m_options(options)
    , m_chart(new TVantrel(this))
    , m_axis(m_chart)
{
    setCentralWidget(m_chart);
    BuildPrintPreview();
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildTimeMenu();
    BuildLanguageMenu();
    BuildToolBar();
    BuildContextMenus();
    SetEnglish(options.english);
    m_chart->OnUndoRedoStackChanged = [this](TObject*) { UpdateActions(); };
    // The PERT boxes show the critical path by their colour, which follows every change.
    m_chart->OnDataModified = [this](TObject*, const QString&) { TintCriticalBoxesLater(); };
    m_chart->OnUndo = [this](TObject*) { TintCriticalBoxesLater(); };
    m_chart->OnRedo = [this](TObject*) { TintCriticalBoxesLater(); };
    m_chart->OnGanttObjectMouseDown = [this](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
        if (button == mbRight)
            OnChartMouseDown(sender, x, y);
    };
    // A milestone's dates are moved with the mouse: a date typed into its start or end cell
    // would give the row a task bar besides the milestone.
    m_chart->OnCellAllowEdit = [this](TGanttCell* cell, bool& canEdit) {
        // A cell for which no column or row is found keeps the answer the control came with.
        const TGanttColumn* column = m_chart->DataController()->ColumnOfCell(cell);
        const TGanttRow* row = m_chart->DataController()->RowOfCell(cell);
        if (!column || !row)
            return;
        // A column without an editor counts as plain text, so its cells are not taken for date
        // cells.
        const TGanttColumnEditorType kind = column->CellEditor() ? column->CellEditor()->EditorType() : etSingleLineText;
        const bool dateCell = kind == etAutoStart || kind == etAutoEnd || kind == etAutoDuration;
        // Both counts are needed: a row that has a task or progress bar besides its milestone
        // stays editable, as its dates have a bar to belong to.
        if (dateCell && row->BarCount(TGanttBarTypeSet { btMileStoneBar }) > 0
            && row->BarCount(TGanttBarTypeSet { btTaskBar, btProgressBar }) == 0)
            canEdit = false;
    };
    m_axis.SetMode(tmDay);
    if (options.rows >= kRowsBuiltAfterShow) {
        // Building takes a while: the window shows first and says what it is doing.
        m_planPending = true;
        // The status text is a function that runs again when the language changes, so it takes a
        // copy of the row count instead of a formatted string.
        const int rows = options.rows;
        ShowStatus([rows](bool english) {
            return DemoText { "Plan aus %1 in Arbeitspaketen zu zehn wird erstellt…",
                              "Building a plan of %1 in work packages of ten…" }
                .In(english)
                .arg(TaskCount(rows, english));
        });
        // The short delay lets the event loop show and paint the window before the build blocks
        // it. If main calls LoadPendingPlan earlier, the timer finds nothing left to do.
        QTimer::singleShot(100, this, [this] { LoadPendingPlan(); });
    } else {
        LoadPlan();
    }
    // LoadPlan calls SetPert again with the chart type it finds, so the choice made here also
    // holds for a plan that is built later.
    SetPert(options.pert);
    UpdateActions();
}

// Unlike a posted update, repaint paints before it returns, so the window is current even if the
// event loop does not get to run next.
void MainWindow::PaintNow()
{
    m_chart->Update();
    m_chart->repaint();
}

void MainWindow::LoadPendingPlan()
{
    if (!m_planPending)
        return;
    // Cleared before the build, so whichever comes second, the timer or main, returns without
    // building the plan again.
    m_planPending = false;
    LoadPlan();
}

void MainWindow::TintCriticalBoxesLater()
{
    // After the change is complete: the critical path is refreshed after the modification is
    // reported, and one change may report several times.
    if (m_tintPending)
        return;
    // Three reports from one change thus start one timer and tint once. The timer of 0 ms fires
    // when control is back in the event loop; a report after that starts a new one.
    m_tintPending = true;
    QTimer::singleShot(0, this, [this] {
        m_tintPending = false;
        TintCriticalPertBoxes(m_chart);
    });
}

// ---- menus ----------------------------------------------------------------------------------

void MainWindow::BuildFileMenu()
{
    // Menus and actions are created without text; naming them in m_captions sets the object name
    // and the caption and registers them for later language switches.
    m_fileMenu = menuBar()->addMenu(QString());
    m_captions.Name(m_fileMenu, "fileMenu", { "&Datei", "&File" });
    QAction* reload = m_fileMenu->addAction(QString(), this, [this] { LoadPlan(); });
    m_captions.Name(reload, "reloadPlan", { "Plan neu &laden", "&Reload plan" });
    reload->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    m_fileMenu->addSeparator();
    // The three print entries go through RunPrintCommand, so they share one way of reporting
    // errors.
    m_printPreviewAction = m_fileMenu->addAction(QString(), this, [this] { RunPrintCommand([this] { ShowPrintPreview(); }); });
    m_pageSetupAction = m_fileMenu->addAction(QString(), this, [this] { RunPrintCommand([this] { ShowPageSetup(); }); });
    m_printToPdfAction = m_fileMenu->addAction(QString(), this, [this] { RunPrintCommand([this] { PrintToPdfFile(); }); });
    m_captions.Name(m_printPreviewAction, "printPreview", PrintCommandCaption(PrintCommand::Preview));
    m_captions.Name(m_pageSetupAction, "pageSetup", PrintCommandCaption(PrintCommand::PageSetup));
    m_captions.Name(m_printToPdfAction, "printToPdf", PrintCommandCaption(PrintCommand::PrintToPdf));
    m_fileMenu->addSeparator();
    m_captions.Name(m_fileMenu->addAction(QString(), QKeySequence::Quit, qApp, &QApplication::quit), "quit",
                    { "&Beenden", "&Quit" });
}

// ---- printing -------------------------------------------------------------------------------

QString MainWindow::PrintProfileName()
{
    // This is the key of the section in the profile file, not a caption, and so is the same in
    // both languages. With another name SeedPrintProfile would not find the stored settings and
    // would write the demo's own again.
    return QStringLiteral("Demo");
}

void MainWindow::BuildPrintPreview()
{
    m_printPreview = new TGanttPrintPreview(this);
    m_printPreview->SetVantrel(m_chart);
    m_printPreview->SetPrinterJobName(QStringLiteral("Vantrel demo"));
    // The profiles live in the per-user data folder (the storage's default folder), in a file of
    // the demo's own. The title is the plan's name, whatever a profile says.
    m_printPreview->Storage()->SetIniFileName(QStringLiteral("vantrel-demo.ini"));
    TPrintPreviewOptions* settings = m_printPreview->PageSettings();
    settings->SetIgnoreTitleSettings(true);
    ApplyDemoPageSettings(*settings, PlanName(m_options.rows, m_options.english));
}

void MainWindow::RunPrintCommand(const std::function<void()>& ACommand)
{
    // The print windows pass their errors on to the host; none may leave the menu's handler.
    try {
        ACommand();
    } catch (const EVantrelError& error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    } catch (const std::exception& error) {
        MessageDlg(QString::fromLocal8Bit(error.what()), mtError, {mbOK});
    }
}

void MainWindow::NamePrintout()
{
    // The title is derived from the row count and the language, so it is set again on each
    // language switch.
    SetPrintTitle(*m_printPreview->PageSettings(), PlanName(m_options.rows, m_options.english));
}

// Sets A4 landscape before the first print command that needs the printer's paper, and never
// again. If the user then chooses portrait in the page setup, the next preview keeps it.
void MainWindow::UseDemoPaperOnce()
{
    if (m_printerPaperSet)
        return;
    m_printerPaperSet = true;
    SetPrinterPage(A4Landscape());
}

// Makes sure the print profile exists before a command loads it by name. A profile already in the
// file is left as it is, so the user's saved settings win over the demo's.
void MainWindow::SeedPrintProfile()
{
    TPrintPreviewStorageOptions* storage = m_printPreview->Storage();
    // An empty file name means that no profiles are kept, as when main prints straight to a PDF;
    // there is nothing to seed then.
    if (storage->IniFileName().isEmpty())
        return;
    // A profile the file does not hold yet would load the library's defaults over the demo's
    // settings: the demo's settings become the profile first.
    TIniFile file;
    // A file that is absent, cannot be loaded or lacks the section leads to the same result: the
    // current settings are saved as the profile.
    if (QFileInfo::exists(storage->ProfileFileName()) && file.LoadFromFile(storage->ProfileFileName())
        && file.SectionExists(PrintProfileName()))
        return;
    // A failed save is reported, but the print command goes on.
    QString error;
    if (!m_printPreview->PageSettings()->SaveAsProfile(PrintProfileName(), &error))
        MessageDlg(error, mtError, {mbOK});
}

void MainWindow::ShowPrintPreview()
{
    // The paper has to be set before the fit below, which measures the printer's current page. The
    // profile has to exist before ShowPreview asks for it by name.
    UseDemoPaperOnce();
    SeedPrintProfile();
    PrintTimeScale timeScale(m_chart, m_axis);
    // The time mode and step are chosen from the page settings, the paper size in millimetres and
    // the mode now on screen. The paper is read from the printer each time, so an orientation
    // changed in the page setup counts here.
    const ReadablePrintout fit = ChooseReadablePrintout(m_chart, *m_printPreview->PageSettings(),
                                                        GetPaperSizeMM(Printer().DeviceCaps()), m_axis.Mode());
    timeScale.Show(fit.mode, fit.step);
    m_printPreview->ShowPreview(PrintProfileName());
}

void MainWindow::ShowPageSetup()
{
    UseDemoPaperOnce();
    SeedPrintProfile();
    // The dialog writes its choice into this variable: 1 is landscape and 2 is portrait. With any
    // other value, such as the initial -1, the printer keeps its orientation.
    int orientation = -1;
    if (m_printPreview->ShowPageSetupDlg2(PrintProfileName(), orientation) != mrOk)
        return;
    // The orientation belongs to the printer, not to the page settings.
    if (orientation == 1)
        Printer().SetOrientation(poLandscape);
    else if (orientation == 2)
        Printer().SetOrientation(poPortrait);
}

// Prints with the page settings as they stand and on the page the caller passes, without asking
// the printer or loading a profile. PrintToPdfFile loads the profile beforehand; main relies on
// this method leaving profiles alone.
PdfPrintout MainWindow::PrintToPdf(const QString& AFileName, const TDevMode& APage)
{
    PrintTimeScale timeScale(m_chart, m_axis);
    TPrintPreviewOptions& settings = *m_printPreview->PageSettings();
    const ReadablePrintout fit = ChooseReadablePrintout(m_chart, settings, PaperSizeMM(APage), m_axis.Mode());
    timeScale.Show(fit.mode, fit.step);
    // The page count across comes from the same fit as the time scale, so it is set after the
    // scale is chosen and before printing starts.
    FitPagesWide(settings, fit.pagesWide);
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return demo::PrintToPdf(*m_printPreview, AFileName, APage);
}

// Asks for a file name, prints to it and reports the outcome. Returns false both when the user
// cancels and when printing fails.
bool MainWindow::PrintToPdfFile()
{
    UseDemoPaperOnce();
    // Qt returns an empty path when it can determine no documents folder; the home folder takes
    // its place.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString file = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                       .filePath(PlanName(m_options.rows, m_options.english) + QStringLiteral(".pdf"));
    // The variable goes in as the suggestion and comes back as the chosen file. The dialog title
    // reuses the menu caption without its shortcut mark: "Print to &PDF…" becomes "Print to PDF…".
    if (!PromptForSaveFileName(file, PrintCommandText(PrintCommand::PrintToPdf, m_options.english).remove(QLatin1Char('&')),
                               QStringLiteral("PDF (*.pdf)|*.pdf"), QStringLiteral("pdf")))
        return false;
    // The file shows what the preview shows: the settings of the print profile.
    SeedPrintProfile();
    // The settings in memory may differ from the stored profile, so they are loaded again; without
    // a profile file they are used as they are.
    if (!m_printPreview->Storage()->IniFileName().isEmpty())
        m_printPreview->PageSettings()->LoadFromProfile(PrintProfileName());
    // Declared outside the block so that the result outlives the printer keeper, and any message
    // appears only after the keeper is gone.
    PdfPrintout printout;
    {
        // The PDF printer replaces the printers for the job; afterwards the printer chosen before
        // is back with its paper and orientation, which the file was printed on too.
        PrinterChoiceKeeper printerChoice;
        printout = PrintToPdf(file, printerChoice.Page());
    }
    // There are three outcomes: a printed file goes to the status bar, an error text opens a
    // message box, and a failure without a text only shows in the return value.
    if (printout.printed) {
        const int pages = printout.pages;
        ShowStatus([file, pages](bool english) {
            // One page gives "plan.pdf: 1 page", three give "plan.pdf: 3 pages", each with the
            // full path in front.
            return QStringLiteral("%1: %2 %3")
                .arg(QDir::toNativeSeparators(file))
                .arg(pages)
                .arg(pages == 1 ? DemoText { "Seite", "page" }.In(english) : DemoText { "Seiten", "pages" }.In(english));
        });
    }
    else if (!printout.error.isEmpty())
        MessageDlg(printout.error, mtError, {mbOK});
    return printout.printed;
}

void MainWindow::BuildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QString());
    m_captions.Name(edit, "editMenu", { "&Bearbeiten", "&Edit" });
    // Undo and Redo update the actions themselves, besides the chart's callback for a changed
    // stack.
    m_undo = edit->addAction(QString(), this, [this] {
        m_chart->UndoRedoStack()->Undo();
        UpdateActions();
    });
    m_captions.Name(m_undo, "undo", { "&Rückgängig", "&Undo" });
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = edit->addAction(QString(), this, [this] {
        m_chart->UndoRedoStack()->Redo();
        UpdateActions();
    });
    m_captions.Name(m_redo, "redo", { "&Wiederholen", "&Redo" });
    m_redo->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z")) });
    edit->addSeparator();

    // The task commands act on the selected rows and bars; the row and bar context menus
    // select what was clicked first.
    m_insertTask = edit->addAction(QString(), this, [this] { InsertTask(m_chart, NewTaskName()); });
    m_captions.Name(m_insertTask, "insertTask", { "Vorgang &einfügen", "Insert &task" });
    m_insertSubTask = edit->addAction(QString(), this, [this] { InsertSubTask(m_chart, NewTaskName()); });
    m_captions.Name(m_insertSubTask, "insertSubTask", { "&Untervorgang einfügen", "Insert s&ub-task" });
    m_deleteTasks = edit->addAction(QString(), this, [this] { DeleteTasks(m_chart); });
    m_captions.Name(m_deleteTasks, "deleteTasks", { "Vorgänge &löschen", "&Delete tasks" });
    edit->addSeparator();
    m_indent = edit->addAction(QString(), this, [this] { IndentTasks(m_chart); });
    m_captions.Name(m_indent, "indent", { "&Tiefer stufen", "&Indent" });
    m_indent->setShortcut(QKeySequence(QStringLiteral("Alt+Shift+Right")));
    m_outdent = edit->addAction(QString(), this, [this] { OutdentTasks(m_chart); });
    m_captions.Name(m_outdent, "outdent", { "&Höher stufen", "&Outdent" });
    m_outdent->setShortcut(QKeySequence(QStringLiteral("Alt+Shift+Left")));
    edit->addSeparator();
    m_linkTasksMenu = edit->addMenu(QString());
    m_captions.Name(m_linkTasksMenu, "linkTasksMenu", { "Vorgänge &verknüpfen", "&Link tasks" });
    for (const LinkTypeEntry& entry : kLinkTypes) {
        const TBarConnectionType type = entry.type;
        QAction* a = m_linkTasksMenu->addAction(QString(), this, [this, type] { LinkTasks(m_chart, type); });
        m_captions.Name(a, entry.name, entry.text);
    }
}

void MainWindow::BuildViewMenu()
{
    QMenu* view = menuBar()->addMenu(QString());
    m_captions.Name(view, "viewMenu", { "&Ansicht", "&View" });
    // The group is exclusive, so checking one chart unchecks the other. SetPert checks its action
    // from code, which does not trigger the action, so it does not call itself again.
    auto* charts = new QActionGroup(this);
    m_gantt = view->addAction(QString(), this, [this] { SetPert(false); });
    m_captions.Name(m_gantt, "ganttChart", { "&Gantt-Diagramm", "&Gantt chart" });
    m_pert = view->addAction(QString(), this, [this] { SetPert(true); });
    m_captions.Name(m_pert, "pertChart", { "&PERT-Diagramm", "&PERT chart" });
    for (QAction* a : { m_gantt, m_pert }) {
        a->setCheckable(true);
        charts->addAction(a);
    }
    view->addSeparator();
    m_expand = view->addAction(QString(), this, [this] { ExpandAll(true); });
    m_captions.Name(m_expand, "expandAll", { "Alle &aufklappen", "&Expand all" });
    m_collapse = view->addAction(QString(), this, [this] { ExpandAll(false); });
    m_captions.Name(m_collapse, "collapseAll", { "Alle &zuklappen", "&Collapse all" });
}

void MainWindow::BuildTimeMenu()
{
    QMenu* time = menuBar()->addMenu(QString());
    m_captions.Name(time, "timeMenu", { "&Zeit", "&Time" });
    auto* modes = new QActionGroup(this);
    for (int mode = tmHour; mode <= tmYear; ++mode) {
        QAction* a = time->addAction(QString(), this, [this, mode] { SetTimeMode(mode); });
        m_captions.Name(a, kTimeModes[mode].name, kTimeModes[mode].text);
        a->setCheckable(true);
        modes->addAction(a);
        // Appended in the order of the modes, so that UpdateActions can use the mode as an index
        // into this list.
        m_timeModes.append(a);
    }
    time->addSeparator();
    m_zoomIn = time->addAction(QString(), QKeySequence::ZoomIn, this, [this] { Zoom(true); });
    m_captions.Name(m_zoomIn, "zoomIn", { "Ver&größern", "Zoom &in" });
    m_zoomOut = time->addAction(QString(), QKeySequence::ZoomOut, this, [this] { Zoom(false); });
    m_captions.Name(m_zoomOut, "zoomOut", { "Ver&kleinern", "Zoom &out" });
}

// The two language entries are not registered in m_captions, so Captions::Show leaves their texts
// alone.
void MainWindow::BuildLanguageMenu()
{
    QMenu* language = menuBar()->addMenu(QString());
    m_captions.Name(language, "languageMenu", { "&Sprache", "&Language" });
    auto* languages = new QActionGroup(this);
    // Each language is named in its own words, so that it is found whichever is shown.
    m_german = language->addAction(QStringLiteral("&Deutsch"), this, [this] { SetEnglish(false); });
    m_german->setObjectName(QStringLiteral("german"));
    m_english = language->addAction(QStringLiteral("&English"), this, [this] { SetEnglish(true); });
    m_english->setObjectName(QStringLiteral("english"));
    for (QAction* a : { m_german, m_english }) {
        a->setCheckable(true);
        languages->addAction(a);
    }
}

// The buttons are the menu's own actions, not copies: a changed caption, check mark or enabled
// state shows in both places. That is why this runs after the menus are built.
void MainWindow::BuildToolBar()
{
    QToolBar* tools = addToolBar(QString());
    m_captions.Name(tools, "toolBar", { "Werkzeuge", "Tools" });
    tools->setMovable(false);
    tools->addAction(m_undo);
    tools->addAction(m_redo);
    tools->addSeparator();
    tools->addAction(m_insertTask);
    tools->addAction(m_deleteTasks);
    tools->addAction(m_indent);
    tools->addAction(m_outdent);
    tools->addSeparator();
    tools->addAction(m_gantt);
    tools->addAction(m_pert);
    tools->addSeparator();
    tools->addAction(m_expand);
    tools->addAction(m_collapse);
    tools->addSeparator();
    tools->addAction(m_zoomIn);
    tools->addAction(m_zoomOut);
}

// Builds the menu for a clicked link. Its entries act on m_contextLink, which OnChartMouseDown
// sets just before it opens the menu.
QMenu* MainWindow::BuildLinkMenu()
{
    auto* menu = new QMenu(this);
    m_captions.Name(menu, "linkMenu", { "Verknüpfung", "Link" });
    auto* types = new QActionGroup(menu);
    for (const LinkTypeEntry& entry : kLinkTypes) {
        const TBarConnectionType type = entry.type;
        QAction* a = menu->addAction(QString(), this, [this, type] { SetLinkType(m_chart, m_contextLink, type); });
        // The prefix keeps the object names apart from the Edit menu's: "linkType.finishToStart"
        // here, "finishToStart" there. The temporary string lives until Name returns, by which
        // time the name has been copied into a QString.
        m_captions.Name(a, (std::string("linkType.") + entry.name).c_str(), entry.text);
        a->setCheckable(true);
        // The type is stored with the action so that the handler below can compare it with the
        // link's own type.
        a->setData(static_cast<int>(type));
        types->addAction(a);
        m_linkTypes.append(a);
    }
    menu->addSeparator();
    // The pointer is dropped after the deletion, so that no later use of the menu refers to the
    // deleted link.
    m_deleteLink = menu->addAction(QString(), this, [this] {
        DeleteLink(m_chart, m_contextLink);
        m_contextLink = nullptr;
    });
    m_captions.Name(m_deleteLink, "deleteLink", { "Verknüpfung &löschen", "Delete &link" });
    // The menu shows the type the link has.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // The link is checked against the chart before it is dereferenced, since it may have gone
        // since the click. If it has, the test below stops at valid, and all entries are unchecked
        // and disabled.
        const bool valid = IsLinkOf(m_chart, m_contextLink);
        for (QAction* a : std::as_const(m_linkTypes)) {
            a->setEnabled(valid);
            a->setChecked(valid && a->data().toInt() == m_contextLink->ConnectionType());
        }
        m_deleteLink->setEnabled(valid);
    });
    return menu;
}

void MainWindow::BuildContextMenus()
{
    m_taskMenu = new QMenu(this);
    m_taskMenu->setObjectName(QStringLiteral("taskMenu"));
    m_taskMenu->addActions({ m_insertTask, m_insertSubTask, m_deleteTasks });
    m_taskMenu->addSeparator();
    m_taskMenu->addActions({ m_indent, m_outdent });
    m_taskMenu->addSeparator();
    m_taskMenu->addMenu(m_linkTasksMenu);
    // Rows, cells and bars share one menu, which the chart opens by itself. The link menu and the
    // chart menu are opened by OnChartMouseDown instead.
    m_chart->SetPopupMenuRow(m_taskMenu);
    m_chart->SetPopupMenuCell(m_taskMenu);
    m_chart->SetPopupMenuBar(m_taskMenu);

    m_linkMenu = BuildLinkMenu();

    m_chartMenu = new QMenu(this);
    m_chartMenu->setObjectName(QStringLiteral("chartMenu"));
    m_chartMenu->addAction(m_insertTask);
    m_chartMenu->addSeparator();
    m_chartMenu->addActions({ m_zoomIn, m_zoomOut });
}

// Handles a right click by what was hit. A link or the bare chart gets its menu here; a bar only
// has its selection prepared, because its menu is already attached to the chart. Other senders are
// ignored.
void MainWindow::OnChartMouseDown(TObject* sender, int x, int y)
{
    // The click comes in the chart's coordinates, while popup expects a position on the screen.
    const QPoint at = m_chart->mapToGlobal(QPoint(x, y));
    if (auto* link = dynamic_cast<TBarConnection*>(sender)) {
        m_contextLink = link;
        m_linkMenu->popup(at);
    } else if (auto* bar = dynamic_cast<TGanttBaseBar*>(sender)) {
        // The task commands act on the clicked bar's row alone.
        TGanttSelection* selection = m_chart->Selection();
        selection->Deselect();
        selection->DeselectBars();
        bar->SetSelected(true);
        // SelectRow takes the index among the visible rows. A negative index means the row is not
        // shown; then only the bar is selected.
        if (bar->Row() && bar->Row()->VisibleIndex() >= 0)
            selection->SelectRow(bar->Row()->VisibleIndex());
    } else if (sender == m_chart) {
        // Outside the rows a new task goes to the end of the plan.
        m_chart->Selection()->Deselect();
        m_chart->Selection()->DeselectBars();
        m_chartMenu->popup(at);
    }
}

// ---- plan and view --------------------------------------------------------------------------

void MainWindow::LoadPlan()
{
    QElapsedTimer clock;
    clock.start();
    // The build replaces the rows and their links, so a link remembered from the old plan must not
    // be kept.
    m_contextLink = nullptr;
    if (m_options.rows > 0)
        m_planYears = BuildGeneratedPlan(m_chart, m_options.rows, m_options.english);
    else
        m_planYears = BuildSamplePlan(m_chart, m_options.english);
    m_axis.ShowFrom(PlanViewStart());
    // Applying the current chart type again lays out the PERT boxes of a new generated plan if
    // that chart is showing. This happens before the time is taken, so the layout counts towards
    // the build time.
    SetPert(m_chart->GraphType() == gtPert);
    const qint64 ms = clock.elapsed();
    const int rows = m_chart->AbsoluteRowCount();
    // The texts take copies of both numbers. 20000 rows in 2345 ms read "20,000 rows, built in 2.3
    // s", in German "20.000 Zeilen, erstellt in 2,3 s"; below 1000 ms the time is left out.
    ShowStatus([rows, ms](bool english) {
        const QLocale numbers = NumberLocale(english);
        QString message = DemoText { "%1 Zeilen", "%1 rows" }.In(english).arg(numbers.toString(rows));
        if (ms >= kSlowBuildMs)
            message += DemoText { ", erstellt in %1 s", ", built in %1 s" }.In(english).arg(numbers.toString(ms / 1000.0, 'f', 1));
        return message;
    });
    // Tinted directly, without the timer, since the plan is complete at this point.
    TintCriticalPertBoxes(m_chart);
    UpdateActions();
}

void MainWindow::SetPert(bool pert)
{
    if (pert && m_options.rows > 0) {
        // A generated plan lays out its network when it is first shown.
        statusBar()->showMessage(DemoText { "PERT-Diagramm wird angeordnet…", "Laying out the PERT chart…" }.In(m_options.english));
        // The layout blocks the event loop, so the message is painted at once. It bypasses
        // ShowStatus, which leaves m_status untouched and lets the earlier text be put back
        // afterwards.
        statusBar()->repaint();
        AddMissingPertBoxes(m_chart);
        ShowStatus(m_status);
    }
    // The network needs the width more than the table does: in the PERT chart the table shows
    // the row numbers and task names only.
    m_chart->SetTreeWidth(pert ? PertTreeWidth() : PlanTreeWidth());
    m_chart->SetGraphType(pert ? gtPert : gtGantt);
    (pert ? m_pert : m_gantt)->setChecked(true);
}

// Adds the row number column, the first column and 2 pixels: widths of 40 and 200 give 242.
// Without a first column only the row numbers and the 2 pixels remain.
int MainWindow::PertTreeWidth() const
{
    const TGanttColumn* task = m_chart->Columns()->Items(0);
    return m_chart->IndicatorColumn()->Width() + (task ? task->Width() : 0) + 2;
}

void MainWindow::SetEnglish(bool english)
{
    // Stored first, because NamePrintout and ShowStatus below read the language from the options.
    m_options.english = english;
    UseLibraryTexts(english);
    // Day and month names and the date pictures come from the format settings.
    SetFormatSettings(english ? TFormatSettings::English() : TFormatSettings::German());
    // The PERT captions and the row numbers' caption are the control's own properties, set when
    // it was created; the host hands them the new language.
    TPertChartView* pert = m_chart->PertChartView();
    // These captions are read from the library's table, so UseLibraryTexts must already have
    // switched it.
    pert->SetPertCaption(_grs_pertchart.Text());
    pert->SetPertSubCaption(_grs_pertchartsub.Text());
    m_chart->IndicatorColumn()->SetCaption(DemoText { "Nr", "No." }.In(english));
    // The calendars' and columns' names are the plan's own data.
    m_chart->BeginUpdate();
    // The calendars are declared anew only for a plan whose years are known, that is, with a first
    // year above 0.
    if (m_planYears.first > 0)
        DeclarePlanCalendars(m_chart, m_planYears, english);
    NamePlanColumns(m_chart, english);
    m_chart->EndUpdate();
    (english ? m_english : m_german)->setChecked(true);
    m_captions.Show(english);
    setWindowTitle(DemoText { "Vantrel-Demo", "Vantrel demo" }.In(english));
    NamePrintout();
    // Runs the stored function again, so the message already showing changes its language and its
    // number format.
    ShowStatus(m_status);
    m_chart->Update();
}

// Takes a function from language to text instead of a finished string, so that SetEnglish can show
// the same message again. Whatever it captures must outlive the call, which is why callers capture
// values. An empty function leaves the status bar as it is.
void MainWindow::ShowStatus(const StatusText& AText)
{
    m_status = AText;
    if (m_status)
        statusBar()->showMessage(m_status(m_options.english));
}

// The name is chosen when the task is inserted and then belongs to the plan's data.
QString MainWindow::NewTaskName() const
{
    return m_options.english ? QStringLiteral("New task") : QStringLiteral("Neuer Vorgang");
}

void MainWindow::ExpandAll(bool expand)
{
    // The rows are changed inside one update bracket, so the chart can treat them as a single
    // change.
    m_chart->BeginUpdate();
    // Goes through all rows, not just the visible ones, so that groups inside a collapsed group
    // change too.
    for (TGanttRow* row : m_chart->AbsoluteRows()) {
        if (row->ChildCount() == 0)
            continue;
        if (expand)
            row->Expand();
        else
            row->Collapse();
    }
    m_chart->EndUpdate();
}

void MainWindow::SetTimeMode(int mode)
{
    m_axis.SetMode(static_cast<TVantrelTimeMode>(mode));
    UpdateActions();
}

// Zooming can move the axis to another time mode, so the checked mode and both zoom actions are
// brought up to date afterwards.
void MainWindow::Zoom(bool in)
{
    if (in)
        m_axis.ZoomIn();
    else
        m_axis.ZoomOut();
    UpdateActions();
}

// Derives the state of the undo, redo, time mode and zoom actions from the chart and the axis. It
// uses the actions without checking them for null, so the menus must exist before it is first
// called.
void MainWindow::UpdateActions()
{
    TGanttUndoRedoStack* stack = m_chart->UndoRedoStack();
    m_undo->setEnabled(!stack->UndoStack.empty());
    m_redo->setEnabled(!stack->RedoStack.empty());
    const int mode = m_axis.Mode();
    // Guards the list access: for a mode without a menu entry the check mark stays where it was.
    if (mode >= 0 && mode < m_timeModes.size())
        m_timeModes[mode]->setChecked(true);
    m_zoomIn->setEnabled(m_axis.CanZoomIn());
    m_zoomOut->setEnabled(m_axis.CanZoomOut());
}

} // namespace demo
