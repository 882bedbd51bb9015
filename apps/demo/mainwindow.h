#pragma once
// The demo's main window: the chart control with a menu and a tool bar over it.

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtWidgets/QMainWindow>

class QAction;

namespace vantrel {
class TVantrel;
}

namespace demo {

struct DemoOptions {
    int rows = 0;          ///< 0: the sample plan; otherwise a generated plan of this many tasks
    bool pert = false;     ///< start in the PERT chart
    bool english = false;  ///< start with the English texts
};

/// The size the demo opens with, and the size of its screenshots.
inline constexpr QSize kWindowSize(1400, 820);

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(const DemoOptions& options, QWidget* parent = nullptr);

    vantrel::TVantrel* Chart() const { return m_chart; }

    /// Repaints the control at once, so that every bar and box has its rectangle recorded.
    void PaintNow();

private:
    void BuildMenus();
    void LoadPlan();
    void SetPert(bool pert);
    int PertTreeWidth() const;
    void SetEnglish(bool english);
    void ExpandAll(bool expand);
    void SetTimeMode(int mode);
    void Zoom(double factor);
    void UpdateActions();
    void TintCriticalBoxesLater();

    bool m_tintPending = false;

    DemoOptions m_options;
    vantrel::TVantrel* m_chart = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_gantt = nullptr;
    QAction* m_pert = nullptr;
    QAction* m_german = nullptr;
    QAction* m_english = nullptr;
    QList<QAction*> m_timeModes;
};

} // namespace demo
