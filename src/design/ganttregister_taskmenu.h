#pragma once
// The chart's entry in the form editor's task menu: "Edit columns…" opens the columns dialog
// and writes every change back through the form, which marks it modified and can undo it.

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

/// Writes the chart's columns into its form (the chart's "Columns" property), so that the form
/// stores them and is marked modified; nothing outside a form.
void WriteColumnsToForm(TVantrel* AChart);

} // namespace vantrel::design
