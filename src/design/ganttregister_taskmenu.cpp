#include "ganttregister_taskmenu.h"

#include "ganttregister_columnsdialog.h"

#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtGui/QAction>

namespace vantrel::design {

QString EditColumnsActionText()
{
    return QStringLiteral("Edit columns\u2026");
}

void WriteColumnsToForm(TVantrel* AChart)
{
    if (!AChart)
        return;
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(AChart)) {
        form->cursor()->setWidgetProperty(AChart, QStringLiteral("Columns"), AChart->ColumnsText());
        form->setDirty(true);
    }
}

TGanttColumnsTaskMenu::TGanttColumnsTaskMenu(TVantrel* AChart, QObject* AParent)
    : QObject(AParent)
    , FChart(AChart)
    , FEditColumns(new QAction(EditColumnsActionText(), this))
{
    connect(FEditColumns, &QAction::triggered, this, &TGanttColumnsTaskMenu::EditColumns);
}

QAction* TGanttColumnsTaskMenu::preferredEditAction() const
{
    return FEditColumns;
}

QList<QAction*> TGanttColumnsTaskMenu::taskActions() const
{
    return {FEditColumns};
}

void TGanttColumnsTaskMenu::EditColumns()
{
    if (!FChart)
        return;
    TGanttColumnsDialog dialog(FChart, FChart->window());
    QPointer<TVantrel> chart = FChart;
    dialog.OnColumnsChanged = [chart] { WriteColumnsToForm(chart); };
    dialog.exec();
}

TGanttTaskMenuFactory::TGanttTaskMenuFactory(QExtensionManager* AParent)
    : QExtensionFactory(AParent)
{
}

QObject* TGanttTaskMenuFactory::createExtension(QObject* AObject, const QString& AIid, QObject* AParent) const
{
    if (AIid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    if (auto* chart = qobject_cast<TVantrel*>(AObject))
        return new TGanttColumnsTaskMenu(chart, AParent);
    return nullptr;
}

} // namespace vantrel::design
