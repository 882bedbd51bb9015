// The plugin in a real form editor, without its main window: the editor finds the plugin in
// its plugin folder, a form creates the chart being designed, the chart's task menu opens the
// columns dialog, and what the dialog does marks the form modified and lands in the saved form.
// It runs in a child process of its own: a loaded designer plugin stays loaded (with the hooks
// it set) until the process ends.

#ifdef VANTREL_DESIGN_PLUGIN_ROOT

#include "control/orbelle.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <cstdlib>

using namespace vantrel;

namespace {

// The child ends without tearing the form editor down: the editor's caches and the font
// library's are no concern of this check (a leak checker would count them at exit).
[[noreturn]] void End(int ACode)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(ACode);
}

[[noreturn]] void Fail(const char* AWhat)
{
    std::fprintf(stderr, "form editor check failed: %s\n", AWhat);
    End(1);
}

void Check(bool ACondition, const char* AWhat)
{
    if (!ACondition)
        Fail(AWhat);
}

// Adds two columns in the open dialog, gives both the date-time kind and closes it with OK.
void DriveColumnsDialog()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        Fail("no dialog");
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Add")) {
            button->click();
            button->click();
        }
    dialog->findChild<QListWidget*>()->selectAll();
    Q_EMIT dialog->findChild<QComboBox*>()->textActivated(QStringLiteral("DateTime"));
    dialog->accept();
}

void RunFormEditor()
{
    QCoreApplication::addLibraryPath(QStringLiteral(VANTREL_DESIGN_PLUGIN_ROOT));
    QDesignerComponents::initializeResources();
    QDesignerFormEditorInterface* core = QDesignerComponents::createFormEditor(qApp);
    core->setWidgetBox(QDesignerComponents::createWidgetBox(core, nullptr));
    QDesignerComponents::createTaskMenu(core, qApp);
    core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, nullptr));
    QDesignerComponents::initializePlugins(core);
    new QDesignerIntegration(core, qApp);
    Check(static_cast<bool>(_ISelectObject) && static_cast<bool>(_ISelectedObject), "hooks set by the loaded plugin");

    QDesignerFormWindowInterface* form = core->formWindowManager()->createFormWindow(nullptr);
    form->setContents(QStringLiteral(
        "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
        "<widget class=\"vantrel::TVantrel\" name=\"chart\"/></widget></ui>"));
    auto* chart = form->findChild<TVantrel*>();
    Check(chart != nullptr, "the form creates the chart");
    Check(chart->IsDesigning(), "the chart is being designed");
    Check(!form->isDirty(), "a loaded form is unmodified");

    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), chart);
    Check(menu != nullptr, "the chart has a task menu");
    Check(menu->preferredEditAction()->text() == QStringLiteral("Edit columns\u2026"), "its entry");
    QTimer::singleShot(0, &DriveColumnsDialog);
    menu->preferredEditAction()->trigger();

    Check(chart->Columns()->Count() == 2, "two columns added");
    Check(chart->Columns()->Items(0)->PropertySelector() == etDateTime
              && chart->Columns()->Items(1)->PropertySelector() == etDateTime,
          "both given the date-time kind");
    Check(form->isDirty(), "the form is marked modified");
    const QString saved = form->contents();
    Check(saved.contains(QStringLiteral("<property name=\"Columns\"")), "the form stores the columns");
    Check(saved.contains(QStringLiteral("etDateTime")), "with their kind");
    End(0);
}

} // namespace

TEST(FormEditor, LoadsThePluginAndStoresTheColumnsTheDialogEdits)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunFormEditor(), ::testing::ExitedWithCode(0), "");
}

#endif
