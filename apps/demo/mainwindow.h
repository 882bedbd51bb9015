#pragma once
// The demo's main window: the chart control with a menu and a tool bar over it, and the context
// menus of its rows, bars, links and empty chart area.

#include "demotexts.h"
#include "pdfprintout.h"
#include "sampleplan.h"
#include "timeaxis.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtWidgets/QMainWindow>

#include <functional>

class QAction;
class QMenu;

namespace vantrel {
class TBarConnection;
class TGanttPrintPreview;
class TObject;
class TVantrel;
}

namespace demo {

struct DemoOptions {
    int rows = 0; ///< 0: the sample plan; otherwise a generated plan of this many tasks
    bool pert = false; ///< start in the PERT chart
    bool english = false; ///< start with the English texts
};

/// The size the demo opens with, and the size of its screenshots.
inline constexpr QSize kWindowSize(1400, 820);

/// Generated plans from this many tasks are built after the window shows, with a word in the
/// status bar: building them takes longer than a second.
inline constexpr int kRowsBuiltAfterShow = 20000;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(const DemoOptions& options, QWidget* parent = nullptr);

    vantrel::TVantrel* Chart() const { return m_chart; }
    /// The time mode and zoom step the Time menu drives.
    TimeAxis& Axis() { return m_axis; }

    /// Repaints the control at once, so that every bar and box has its rectangle recorded.
    void PaintNow();
    /// Builds a plan left for after the window showed; nothing when there is none.
    void LoadPendingPlan();

    /// Switches the library's texts, the date formats, the calendars' names and the columns'
    /// captions to English or back to German.
    void SetEnglish(bool english);
    bool English() const { return m_options.english; }

    /// The File menu; entries for more file commands go before its Quit.
    QMenu* FileMenu() const { return m_fileMenu; }

    /// The print preview component beside the chart, with the demo's page settings.
    vantrel::TGanttPrintPreview* PrintPreview() const { return m_printPreview; }
    /// The name of the print profile the File menu's print commands load and save.
    static QString PrintProfileName();
    /// Shows the print preview of the chart.
    void ShowPrintPreview();
    /// Runs the page setup; OK saves the settings in the print profile and turns the paper.
    void ShowPageSetup();
    /// Asks for a PDF file and prints the chart into it; false when nothing was printed.
    bool PrintToPdfFile();
    /// Prints the chart with the demo's page settings and print time scale into the file on the
    /// paper, without a dialog (errors are shown as the library's messages).
    PdfPrintout PrintToPdf(const QString& AFileName, const vantrel::TDevMode& APage);
    /// The context menus: of rows and bars, of links, of the chart area outside the rows.
    QMenu* TaskMenu() const { return m_taskMenu; }
    QMenu* LinkMenu() const { return m_linkMenu; }
    QMenu* ChartMenu() const { return m_chartMenu; }
    /// The link the link menu acts on (set by a right click on it).
    vantrel::TBarConnection* ContextLink() const { return m_contextLink; }
    void SetContextLink(vantrel::TBarConnection* link) { m_contextLink = link; }

private:
    void BuildFileMenu();
    void BuildPrintPreview();
    /// The printer starts on A4 landscape, once: later the person's choice stays.
    void UseDemoPaperOnce();
    /// Writes the demo's page settings as the print profile when the profile file has none yet.
    void SeedPrintProfile();
    /// The printout's title follows the plan's name in the language shown.
    void NamePrintout();
    /// Runs a print command; an error it raises is shown as a message.
    void RunPrintCommand(const std::function<void()>& ACommand);
    void BuildEditMenu();
    void BuildViewMenu();
    void BuildTimeMenu();
    void BuildLanguageMenu();
    void BuildToolBar();
    void BuildContextMenus();
    QMenu* BuildLinkMenu();
    void OnChartMouseDown(vantrel::TObject* sender, int x, int y);

    void LoadPlan();
    void SetPert(bool pert);
    int PertTreeWidth() const;
    void ExpandAll(bool expand);
    void SetTimeMode(int mode);
    void Zoom(bool in);
    void UpdateActions();
    void TintCriticalBoxesLater();
    QString NewTaskName() const;
    /// A status bar message in the language shown, shown again in the other one on a switch.
    using StatusText = std::function<QString(bool AEnglish)>;
    void ShowStatus(const StatusText& AText);

    bool m_tintPending = false;
    bool m_printerPaperSet = false;
    bool m_planPending = false;

    DemoOptions m_options;
    Captions m_captions;
    StatusText m_status;
    vantrel::TVantrel* m_chart = nullptr;
    TimeAxis m_axis;
    PlanYears m_planYears;
    vantrel::TBarConnection* m_contextLink = nullptr;

    vantrel::TGanttPrintPreview* m_printPreview = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_printPreviewAction = nullptr;
    QAction* m_pageSetupAction = nullptr;
    QAction* m_printToPdfAction = nullptr;
    QMenu* m_taskMenu = nullptr;
    QMenu* m_linkMenu = nullptr;
    QMenu* m_chartMenu = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_insertTask = nullptr;
    QAction* m_insertSubTask = nullptr;
    QAction* m_deleteTasks = nullptr;
    QAction* m_indent = nullptr;
    QAction* m_outdent = nullptr;
    QMenu* m_linkTasksMenu = nullptr;
    QList<QAction*> m_linkTypes;
    QAction* m_deleteLink = nullptr;
    QAction* m_gantt = nullptr;
    QAction* m_pert = nullptr;
    QAction* m_expand = nullptr;
    QAction* m_collapse = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_german = nullptr;
    QAction* m_english = nullptr;
    QList<QAction*> m_timeModes;
};

} // namespace demo
