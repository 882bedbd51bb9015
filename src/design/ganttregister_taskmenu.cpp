/*
 * Offers the columns dialog on a chart's task menu and records its result as one undoable step.
 * The factory makes a menu object for a chart; its action runs EditColumns, which saves the
 * columns text, lets the dialog change the chart in place and, on acceptance, passes the old text
 * to WriteColumnsToForm. That pushes a command holding the texts before and after, and undo and
 * redo write one or the other back.
 */
#include "ganttregister_taskmenu.h"

#include "ganttregister_columnsdialog.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QtGui/QAction>
#include <QtGui/QUndoStack>

namespace vantrel::design {

QString EditColumnsActionText()
{
    return QStringLiteral("Edit columns\u2026");
}

namespace {

const QString ColumnsProperty = QStringLiteral("Columns");

/// One change of the chart's columns in the form's history. It writes the chart itself and
/// marks the property changed in the form's property sheet: a value set through the sheet would
/// lose the untranslatable mark the sheet keeps from the loaded form or the dropped widget.
class TSetColumnsCommand : public QUndoCommand {
public:
    TSetColumnsCommand(QDesignerFormWindowInterface* AForm, TVantrel* AChart, QString ABefore, QString AAfter)
        : QUndoCommand(QStringLiteral("Edit columns of '%1'").arg(AChart->objectName()))
        , FForm(AForm)
        , FChart(AChart)
        , FBefore(std::move(ABefore))
        , FAfter(std::move(AAfter))
    {
    }

    void redo() override { Apply(FAfter); }
    void undo() override { Apply(FBefore); }

private:
    void Apply(const QString& AColumns)
    {
        // The undo stack can outlive the chart, so the guarded pointer is tested on every run.
        if (!FChart)
            return;
        FChart->SetColumnsText(AColumns);
        // Without a form or a property sheet the chart itself is already updated; only the form's
        // bookkeeping is left out.
        QDesignerFormEditorInterface* core = FForm ? FForm->core() : nullptr;
        if (!core)
            return;
        auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), FChart.data());
        const int index = sheet ? sheet->indexOf(ColumnsProperty) : -1;
        if (index < 0)
            return;
        sheet->setChanged(index, true);
        // The property editor shows one object at a time, so it is refreshed only when that object
        // is this chart.
        if (QDesignerPropertyEditorInterface* editor = core->propertyEditor(); editor && editor->object() == FChart)
            editor->setPropertyValue(ColumnsProperty, sheet->property(index), true);
    }

    QPointer<QDesignerFormWindowInterface> FForm;
    QPointer<TVantrel> FChart;
    QString FBefore;
    QString FAfter;
};

} // namespace

void WriteColumnsToForm(TVantrel* AChart, const QString& ABefore)
{
    if (!AChart)
        return;
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(AChart);
    const QString after = AChart->ColumnsText();
    if (!form || after == ABefore)
        return;
    // push() takes ownership of the command and calls redo() at once, which writes the text the
    // chart already has and marks the property changed.
    form->commandHistory()->push(new TSetColumnsCommand(form, AChart, ABefore, after));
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
    const QString before = FChart->ColumnsText();
    TGanttColumnsDialog dialog(FChart, FChart->window());
    // exec() runs an event loop in which the chart may be destroyed, so FChart is tested again.
    if (dialog.exec() == QDialog::Accepted && FChart)
        WriteColumnsToForm(FChart, before);
}

TGanttTaskMenuFactory::TGanttTaskMenuFactory(QExtensionManager* AParent)
    : QExtensionFactory(AParent)
{
}

QObject* TGanttTaskMenuFactory::createExtension(QObject* AObject, const QString& AIid, QObject* AParent) const
{
    if (AIid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    // For another kind of object or another interface the factory returns null, which means it has
    // no extension to offer.
    if (auto* chart = qobject_cast<TVantrel*>(AObject))
        return new TGanttColumnsTaskMenu(chart, AParent);
    return nullptr;
}

} // namespace vantrel::design
