#pragma once
// The chart's entry in the form editor's task menu: "Edit columns…" opens the columns dialog
// and, at OK, writes the result into the form as one property change, which marks the form
// modified and which one undo takes back to the columns before the dialog.

#include "control/orbelle.h"

#include <QtCore/QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;

namespace vantrel::design {

/// The text of the task-menu entry.
QString EditColumnsActionText();

class TGanttColumnsTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    TGanttColumnsTaskMenu(TVantrel* AChart, QObject* AParent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

    /// Runs the columns dialog on the chart.
    void EditColumns();

private:
    QPointer<TVantrel> FChart;
    QAction* FEditColumns;
};

/// Makes the task menu for charts in a form.
class TGanttTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit TGanttTaskMenuFactory(QExtensionManager* AParent = nullptr);

protected:
    QObject* createExtension(QObject* AObject, const QString& AIid, QObject* AParent) const override;
};

/// Writes the chart's columns into its form as one step of the form's history from ABefore,
/// the columns the chart had before they were edited in place, so that one undo restores them.
/// Outside a form, or when nothing changed, the chart keeps its columns and nothing is written.
void WriteColumnsToForm(TVantrel* AChart, const QString& ABefore);

} // namespace vantrel::design
