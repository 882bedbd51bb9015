#include "mainwindow.h"

#include "sampleplan.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttresources.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <algorithm>

using namespace vantrel;

namespace demo {

MainWindow::MainWindow(const DemoOptions& options, QWidget* parent)
    : QMainWindow(parent), m_options(options)
{
    setWindowTitle(QStringLiteral("Vantrel demo"));
    if (options.english)
        CreateDefaultRessources_ENG();
    m_chart = new TVantrel(this);
    setCentralWidget(m_chart);
    BuildMenus();
    LoadPlan();
    SetPert(options.pert);
    m_chart->OnUndoRedoStackChanged = [this](TObject*) { UpdateActions(); };
    // The PERT boxes show the critical path by their colour, which follows every change.
    m_chart->OnDataModified = [this](TObject*, const QString&) { TintCriticalBoxesLater(); };
    m_chart->OnUndo = [this](TObject*) { TintCriticalBoxesLater(); };
    m_chart->OnRedo = [this](TObject*) { TintCriticalBoxesLater(); };
    TintCriticalPertBoxes(m_chart);
    UpdateActions();
}

void MainWindow::PaintNow()
{
    m_chart->Update();
    m_chart->repaint();
}

void MainWindow::TintCriticalBoxesLater()
{
    // After the change is complete: the critical path is refreshed after the modification is
    // reported, and one change may report several times.
    if (m_tintPending)
        return;
    m_tintPending = true;
    QTimer::singleShot(0, this, [this] {
        m_tintPending = false;
        TintCriticalPertBoxes(m_chart);
    });
}

void MainWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* reload = file->addAction(QStringLiteral("&Reload plan"), this, [this] { LoadPlan(); });
    reload->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, qApp, &QApplication::quit);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_undo = edit->addAction(QStringLiteral("&Undo"), QKeySequence::Undo, this, [this] {
        m_chart->UndoRedoStack()->Undo();
        UpdateActions();
    });
    m_redo = edit->addAction(QStringLiteral("&Redo"), QKeySequence::Redo, this, [this] {
        m_chart->UndoRedoStack()->Redo();
        UpdateActions();
    });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    auto* charts = new QActionGroup(this);
    m_gantt = view->addAction(QStringLiteral("&Gantt chart"), this, [this] { SetPert(false); });
    m_pert = view->addAction(QStringLiteral("&PERT chart"), this, [this] { SetPert(true); });
    for (QAction* a : {m_gantt, m_pert}) {
        a->setCheckable(true);
        charts->addAction(a);
    }
    view->addSeparator();
    QAction* expand = view->addAction(QStringLiteral("&Expand all"), this, [this] { ExpandAll(true); });
    QAction* collapse = view->addAction(QStringLiteral("&Collapse all"), this, [this] { ExpandAll(false); });

    QMenu* time = menuBar()->addMenu(QStringLiteral("&Time"));
    auto* modes = new QActionGroup(this);
    const char* modeNames[] = {"&Hours", "&Days", "&Weeks", "&Months", "&Quarters", "&Years"};
    for (int mode = tmHour; mode <= tmYear; ++mode) {
        QAction* a = time->addAction(QString::fromLatin1(modeNames[mode]), this, [this, mode] { SetTimeMode(mode); });
        a->setCheckable(true);
        modes->addAction(a);
        m_timeModes.append(a);
    }
    time->addSeparator();
    QAction* zoomIn = time->addAction(QStringLiteral("Zoom &in"), QKeySequence::ZoomIn, this, [this] { Zoom(1.25); });
    QAction* zoomOut = time->addAction(QStringLiteral("Zoom &out"), QKeySequence::ZoomOut, this, [this] { Zoom(0.8); });

    QMenu* language = menuBar()->addMenu(QStringLiteral("&Language"));
    auto* languages = new QActionGroup(this);
    m_german = language->addAction(QStringLiteral("&Deutsch"), this, [this] { SetEnglish(false); });
    m_english = language->addAction(QStringLiteral("&English"), this, [this] { SetEnglish(true); });
    for (QAction* a : {m_german, m_english}) {
        a->setCheckable(true);
        languages->addAction(a);
    }
    (m_options.english ? m_english : m_german)->setChecked(true);

    QToolBar* tools = addToolBar(QStringLiteral("Main"));
    tools->setMovable(false);
    tools->addAction(m_undo);
    tools->addAction(m_redo);
    tools->addSeparator();
    tools->addAction(m_gantt);
    tools->addAction(m_pert);
    tools->addSeparator();
    tools->addAction(expand);
    tools->addAction(collapse);
    tools->addSeparator();
    tools->addAction(zoomIn);
    tools->addAction(zoomOut);
}

void MainWindow::LoadPlan()
{
    if (m_options.rows > 0)
        BuildGeneratedPlan(m_chart, m_options.rows);
    else
        BuildSamplePlan(m_chart);
    SetPert(m_chart->GraphType() == gtPert);
    statusBar()->showMessage(QStringLiteral("%1 rows").arg(m_chart->AbsoluteRowCount()));
    UpdateActions();
}

void MainWindow::SetPert(bool pert)
{
    // The network needs the width more than the table does: in the PERT chart the table shows
    // the row numbers and task names only.
    m_chart->SetTreeWidth(pert ? PertTreeWidth() : PlanTreeWidth());
    m_chart->SetGraphType(pert ? gtPert : gtGantt);
    (pert ? m_pert : m_gantt)->setChecked(true);
}

int MainWindow::PertTreeWidth() const
{
    const TGanttColumn* task = m_chart->Columns()->Items(0);
    return m_chart->IndicatorColumn()->Width() + (task ? task->Width() : 0) + 2;
}

void MainWindow::SetEnglish(bool english)
{
    if (english)
        CreateDefaultRessources_ENG();
    else
        CreateDefaultRessources_GER();
    // The PERT captions are the control's own properties, taken from the text table when it was
    // created; the host hands them the new language.
    TPertChartView* pert = m_chart->PertChartView();
    pert->SetPertCaption(_grs_pertchart.Text());
    pert->SetPertSubCaption(_grs_pertchartsub.Text());
    m_chart->Update();
}

void MainWindow::ExpandAll(bool expand)
{
    m_chart->BeginUpdate();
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
    m_chart->VantrelView()->SetTimeMode(static_cast<TVantrelTimeMode>(mode));
    m_chart->Update();
    UpdateActions();
}

void MainWindow::Zoom(double factor)
{
    // Cell widths below a few pixels make unreadable bands; very wide ones waste the screen.
    TVantrelView* view = m_chart->VantrelView();
    const int width = std::clamp(static_cast<int>(view->GanttCellWidth() * factor + 0.5), 6, 200);
    if (width == view->GanttCellWidth())
        return;
    view->SetGanttCellWidth(width);
    m_chart->Update();
}

void MainWindow::UpdateActions()
{
    TGanttUndoRedoStack* stack = m_chart->UndoRedoStack();
    m_undo->setEnabled(!stack->UndoStack.empty());
    m_redo->setEnabled(!stack->RedoStack.empty());
    const int mode = m_chart->VantrelView()->TimeMode();
    if (mode >= 0 && mode < m_timeModes.size())
        m_timeModes[mode]->setChecked(true);
}

} // namespace demo
