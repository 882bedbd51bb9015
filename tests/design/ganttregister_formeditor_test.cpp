// The plugin in a real form editor, without its main window: the editor finds the plugin in
// its plugin folder, a form creates the chart being designed, the chart's task menu opens the
// columns dialog, what the dialog does lands in the saved form as one undoable change, the
// preview shows the chart as it runs, and the code uic generates from the saved form sets the
// columns once. Each check runs in a child process of its own: a loaded designer plugin stays
// loaded (with the hooks it set) until the process ends.

#ifdef VANTREL_DESIGN_PLUGIN_ROOT

#include "control/orbelle.h"
#include "foundation/ganttuicomps.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QtDesigner/QExtensionManager>
#include <QtGui/QAction>
#include <QtGui/QUndoStack>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

using namespace vantrel;

namespace {

// The child ends without tearing the form editor down: the editor's caches and the font
// library's are no concern of this check (a leak checker would count them at exit).
[[noreturn]] void End(int ACode)
{
    // _Exit() runs no exit handlers or static destructors and need not flush the C streams, so a
    // failure message could be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(ACode);
}

// Code 1 is what makes the parent's EXPECT_EXIT fail, as it expects 0; the message on stderr tells
// which check it was.
[[noreturn]] void Fail(const char* AWhat)
{
    std::fprintf(stderr, "form editor check failed: %s\n", AWhat);
    End(1);
}

// Used in place of gtest's assertions because the checks run in the child, whose result reaches
// the parent as an exit code and stderr text. The first failed check ends the process, so later
// steps can rely on earlier ones.
void Check(bool ACondition, const char* AWhat)
{
    if (!ACondition)
        Fail(AWhat);
}

// Puts together the parts of a form editor that these checks use: widget box, task menu, property
// editor, plugins and integration. The returned core is a child of the application and is never
// deleted, since each check ends the process through End().
QDesignerFormEditorInterface* StartFormEditor()
{
    // Designer looks for plugins below the application's library paths, so the folder is added
    // before the editor is created.
    QCoreApplication::addLibraryPath(QStringLiteral(VANTREL_DESIGN_PLUGIN_ROOT));
    QDesignerComponents::initializeResources();
    QDesignerFormEditorInterface* core = QDesignerComponents::createFormEditor(qApp);
    core->setWidgetBox(QDesignerComponents::createWidgetBox(core, nullptr));
    QDesignerComponents::createTaskMenu(core, qApp);
    core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, nullptr));
    QDesignerComponents::initializePlugins(core);
    // Not kept in a variable: the application owns it, and it attaches itself to the core it is
    // given.
    new QDesignerIntegration(core, qApp);
    // The standard palette is a compiled-in resource of the designer components, which is why
    // initializeResources() has to come earlier.
    core->widgetBox()->setFileName(QStringLiteral(":/qt-project.org/widgetbox/widgetbox.xml"));
    core->widgetBox()->load();
    // Nothing in this program's own start-up sets these hooks, so finding them set shows that the
    // plugin was loaded and its code ran.
    Check(static_cast<bool>(_ISelectObject) && static_cast<bool>(_ISelectedObject), "hooks set by the loaded plugin");
    return core;
}

/// The widget box's entry of that name.
QDesignerWidgetBoxInterface::Widget PaletteEntry(QDesignerFormEditorInterface* ACore, const QString& AName)
{
    QDesignerWidgetBoxInterface* box = ACore->widgetBox();
    for (int i = 0; i < box->categoryCount(); ++i) {
        const QDesignerWidgetBoxInterface::Category category = box->category(i);
        for (int j = 0; j < category.widgetCount(); ++j)
            if (category.widget(j).name() == AName)
                return category.widget(j);
    }
    // Fail() does not return, so no value is needed after the search has come up empty.
    Fail("no such widget box entry");
}

/// A form holding the chart as the widget box drops it.
QString FormWithDroppedChart(QDesignerFormEditorInterface* ACore)
{
    const QString xml = PaletteEntry(ACore, QStringLiteral("TVantrel")).domXml();
    // The blank after the tag name keeps other tags that begin with the same letters from
    // matching. The cut ends at the first closing tag, which fits an entry whose widget holds no
    // nested widget.
    const qsizetype begin = xml.indexOf(QStringLiteral("<widget "));
    const QString end = QStringLiteral("</widget>");
    const qsizetype last = xml.indexOf(end, begin);
    Check(begin >= 0 && last > begin, "the chart's entry describes its widget");
    // The length includes the closing tag: with begin 10 and last 50, the 9 characters of the tag
    // make it 50 + 9 - 10 = 49.
    return QStringLiteral("<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">%1</widget></ui>")
        .arg(xml.mid(begin, last + end.size() - begin));
}

// Loads the .ui text into a new form window and makes it the active one, which actions such as the
// preview work on. Contents without a chart end the check here, so callers may use the chart they
// find without testing for null.
QDesignerFormWindowInterface* OpenForm(QDesignerFormEditorInterface* ACore, const QString& AContents)
{
    QDesignerFormWindowInterface* form = ACore->formWindowManager()->createFormWindow(nullptr);
    form->setContents(AContents);
    ACore->formWindowManager()->setActiveFormWindow(form);
    Check(form->findChild<TVantrel*>() != nullptr, "the form creates the chart");
    return form;
}

// Finds the dialog that is running modally, so it has to be called while that dialog's event loop
// runs, as the timer in EditColumns() does.
QDialog* OpenDialog()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        Fail("no dialog");
    return dialog;
}

// The text must match in full, including the & that marks the shortcut letter. A text no button
// has clicks nothing and reports nothing, so the callers check the chart's columns afterwards.
void ClickButton(QDialog* ADialog, const QString& AText, int ATimes = 1)
{
    for (QPushButton* button : ADialog->findChildren<QPushButton*>())
        if (button->text() == AText)
            for (int i = 0; i < ATimes; ++i)
                button->click();
}

/// Runs "Edit columns…" on the chart; ADrive works the dialog and closes it.
void EditColumns(QDesignerFormEditorInterface* ACore, TVantrel* AChart, std::function<void(QDialog*)> ADrive)
{
    // Asks through the extension manager, as the form editor does, so the factory the plugin
    // registered is tested along with the menu.
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(ACore->extensionManager(), AChart);
    Check(menu != nullptr, "the chart has a task menu");
    Check(menu->preferredEditAction()->text() == QStringLiteral("Edit columns\u2026"), "its entry");
    // Queued before the action is triggered, because trigger() does not return until the dialog is
    // closed. The zero timer fires inside the dialog's own event loop; queued after trigger() it
    // would come too late and the check would hang.
    QTimer::singleShot(0, [ADrive] { ADrive(OpenDialog()); });
    menu->preferredEditAction()->trigger();
}

// Adds two columns in the open dialog, gives both the date-time kind and closes it with OK.
void AddTwoDateTimeColumns(QDialog* ADialog)
{
    ClickButton(ADialog, QStringLiteral("&Add"), 2);
    // The new column alone would be selected after adding, so both are selected here for the kind
    // to reach them. The chart starts without columns, so the whole list is these two.
    ADialog->findChild<QListWidget*>()->selectAll();
    Q_EMIT ADialog->findChild<QComboBox*>()->textActivated(QStringLiteral("DateTime"));
    ADialog->accept();
}

// Sorted, so that a comparison does not depend on the order in which the widget box lists its
// entries. A group that does not exist gives an empty list.
QStringList WidgetBoxNames(QDesignerFormEditorInterface* ACore, const QString& AGroup)
{
    QStringList names;
    QDesignerWidgetBoxInterface* box = ACore->widgetBox();
    for (int i = 0; i < box->categoryCount(); ++i) {
        const QDesignerWidgetBoxInterface::Category category = box->category(i);
        if (category.name() == AGroup)
            for (int j = 0; j < category.widgetCount(); ++j)
                names.append(category.widget(j).name());
    }
    names.sort();
    return names;
}

// Follows an edit from the dialog into the saved form: the columns reach the chart, the form
// becomes modified, and its XML holds the columns with their kind as a string not meant for
// translation.
void RunStoresTheColumns()
{
    QDesignerFormEditorInterface* core = StartFormEditor();
    QDesignerFormWindowInterface* form = OpenForm(core, FormWithDroppedChart(core));
    auto* chart = form->findChild<TVantrel*>();
    Check(chart->IsDesigning(), "the chart in the form is being designed");
    // Checked before the edit, so that the modified mark found later can be put down to the
    // dialog.
    Check(!form->isDirty(), "a loaded form is unmodified");

    EditColumns(core, chart, &AddTwoDateTimeColumns);
    Check(chart->Columns()->Count() == 2, "two columns added");
    Check(chart->Columns()->Items(0)->PropertySelector() == etDateTime
              && chart->Columns()->Items(1)->PropertySelector() == etDateTime,
          "both given the date-time kind");
    Check(form->isDirty(), "the form is marked modified");
    // The form's contents are the XML text that would go into the .ui file.
    const QString saved = form->contents();
    Check(saved.contains(QStringLiteral("<property name=\"Columns\"")), "the form stores the columns");
    Check(saved.contains(QStringLiteral("etDateTime")), "with their kind");
    // notr="true" is the mark by which uic leaves a string out of translation. The pattern allows
    // further attributes on the property and white space before the string, so it does not depend
    // on the layout of the XML.
    const bool untranslated = QRegularExpression(QStringLiteral("<property name=\"Columns\"[^>]*>\\s*<string notr=\"true\">"))
                                  .match(saved)
                                  .hasMatch();
    // The message of the check below does not show what was stored, so the whole form is printed
    // first.
    if (!untranslated)
        std::fprintf(stderr, "%s\n", saved.toLocal8Bit().constData());
    Check(untranslated, "untranslated");
    End(0);
}

// Follows the form's undo history through two accepted edits, a cancelled one and one accepted
// without a change. Adding columns and setting their kind are several changes in the dialog but
// must become one step.
void RunUndoAndCancel()
{
    QDesignerFormEditorInterface* core = StartFormEditor();
    QDesignerFormWindowInterface* form = OpenForm(core, FormWithDroppedChart(core));
    auto* chart = form->findChild<TVantrel*>();
    QUndoStack* history = form->commandHistory();
    const QString none = chart->ColumnsText();

    EditColumns(core, chart, &AddTwoDateTimeColumns);
    Check(chart->Columns()->Count() == 2, "the dialog's columns");
    Check(history->count() == 1, "the dialog is one step of the form's history");
    history->undo();
    Check(chart->Columns()->Count() == 0 && chart->ColumnsText() == none, "one undo gives the form its empty columns back");
    // Undoing the single step brings the history back to the state in which the form was loaded.
    Check(!form->isDirty(), "and leaves it unmodified");
    history->redo();
    Check(chart->Columns()->Count() == 2, "redo gives the dialog's columns again");

    const QString two = chart->ColumnsText();
    EditColumns(core, chart, [](QDialog* ADialog) {
        ClickButton(ADialog, QStringLiteral("&Add"));
        ADialog->accept();
    });
    Check(chart->Columns()->Count() == 3, "a third column");
    history->undo();
    Check(chart->Columns()->Count() == 2 && chart->ColumnsText() == two, "one undo takes the third column away");

    // Two steps were made and one undone, so the index is 1 and the count 2. A new step would
    // discard the undone one and move the index to 2, so the index gives it away even where the
    // count stays 2.
    const int steps = history->index();
    // One addition and two deletions leave one column of the two, so the columns really differ
    // when Cancel is pressed and have to be restored.
    EditColumns(core, chart, [](QDialog* ADialog) {
        ClickButton(ADialog, QStringLiteral("&Add"));
        ClickButton(ADialog, QStringLiteral("&Delete"));
        ClickButton(ADialog, QStringLiteral("&Delete"));
        ADialog->reject();
    });
    Check(chart->ColumnsText() == two, "Cancel leaves the columns as they were");
    Check(history->index() == steps && history->count() == steps + 1, "and adds nothing to the history");

    // Accepting an untouched dialog must not add a step either, as that would also discard the
    // undone step that can still be redone.
    EditColumns(core, chart, [](QDialog* ADialog) { ADialog->accept(); });
    Check(history->index() == steps, "OK without a change adds nothing either");
    End(0);
}

// The form's chart and the preview's chart are separate objects: the second must run as in a
// host's program, while the first stays in design mode before and after.
void RunPreview()
{
    QDesignerFormEditorInterface* core = StartFormEditor();
    QDesignerFormWindowInterface* form = OpenForm(core, FormWithDroppedChart(core));
    Check(form->findChild<TVantrel*>()->IsDesigning(), "the chart in the form is being designed");
    // The windows open before the preview are remembered, because the action does not hand back
    // the window it creates. What is new afterwards belongs to the preview.
    const QWidgetList before = QApplication::topLevelWidgets();
    core->formWindowManager()->action(QDesignerFormWindowManagerInterface::DefaultPreviewAction)->trigger();
    int previewed = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (before.contains(top))
            continue;
        for (TVantrel* chart : top->findChildren<TVantrel*>()) {
            ++previewed;
            Check(!chart->IsDesigning(), "the preview shows the chart as it runs");
        }
    }
    // The check inside the loop would pass unnoticed if no chart were found, so the count has to
    // be exactly one.
    Check(previewed == 1, "the preview holds the chart");
    Check(form->findChild<TVantrel*>()->IsDesigning(), "the form's chart stays designed");
    End(0);
}

void RunWidgetBoxAndPropertyEditor()
{
    // What the property editor cannot show it reports as a warning.
    static QStringList warnings;
    // A message handler is a plain function pointer, so the lambda cannot capture and the list has
    // to be static. It is installed before the editor starts, to catch messages from loading too;
    // from here on Qt's messages are collected instead of printed.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& AMessage) {
        warnings.append(AMessage);
    });
    QDesignerFormEditorInterface* core = StartFormEditor();
    // The whole group is compared, in sorted order, so an extra or missing entry fails as well as
    // a name with its namespace.
    Check(WidgetBoxNames(core, QStringLiteral("Orbelle 3"))
              == QStringList({QStringLiteral("TGanttDurationSpin"), QStringLiteral("TGanttFlatButton"),
                              QStringLiteral("TGanttImageComboBox"), QStringLiteral("TVantrel")}),
          "the widget box shows the plain names");

    // One form with each of the four widgets, written by hand with the full class names the form
    // stores.
    QDesignerFormWindowInterface* form = OpenForm(
        core, QStringLiteral("<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
                             "<widget class=\"vantrel::TVantrel\" name=\"chart\"/>"
                             "<widget class=\"vantrel::TGanttFlatButton\" name=\"flatButton\"/>"
                             "<widget class=\"vantrel::TGanttDurationSpin\" name=\"durationSpin\"/>"
                             "<widget class=\"vantrel::TGanttImageComboBox\" name=\"imageComboBox\"/>"
                             "</widget></ui>"));
    for (const char* name : {"chart", "flatButton", "durationSpin", "imageComboBox"}) {
        auto* widget = form->findChild<QWidget*>(QLatin1String(name));
        Check(widget != nullptr, "the form holds the widget");
        // Showing the widget makes the property editor go through its properties, which is when it
        // warns of a type it cannot edit. The warnings are examined after the loop.
        core->propertyEditor()->setObject(widget);
        auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), widget);
        Check(sheet != nullptr, "a property sheet");
        // The index is negative for a widget without that property, and the colour check is then
        // skipped.
        const int colour = sheet->indexOf(QStringLiteral("Color"));
        if (colour >= 0)
            Check(sheet->property(colour).userType() == QMetaType::QColor, "colours are edited as colours");
        // A property passes by being absent or by being hidden, so one list serves all four
        // widgets although they do not have the same properties.
        for (const char* hidden : {"Images", "Font", "Enabled", "OptionsView", "OptionsSchedule"}) {
            const int index = sheet->indexOf(QLatin1String(hidden));
            Check(index < 0 || !sheet->isVisible(index), "no property the editor cannot edit or that repeats QWidget's");
        }
    }
    // as_const keeps the loop from detaching the shared list and copying it.
    for (const QString& warning : std::as_const(warnings))
        if (warning.contains(QStringLiteral("is not supported yet"))) {
            // Printed first, since it names the property at fault and the message of Fail() does
            // not.
            std::fprintf(stderr, "%s\n", warning.toLocal8Bit().constData());
            Fail("the property editor supports every property it shows");
        }
    End(0);
}

#ifdef VANTREL_UIC
// Runs the real uic on a form saved by the editor and reads the generated code as text. The
// positions of two pieces of text tell which function sets the columns.
void RunUic()
{
    QDesignerFormEditorInterface* core = StartFormEditor();
    QDesignerFormWindowInterface* form = OpenForm(core, FormWithDroppedChart(core));
    auto* chart = form->findChild<TVantrel*>();
    EditColumns(core, chart, &AddTwoDateTimeColumns);
    // Include hints are saved with the form and become #include lines in the generated code, which
    // is checked again at the end.
    Check(form->includeHints().contains(QStringLiteral("<vantrel/model/ganttcolumns.h>")), "the form includes the columns");

    QTemporaryDir dir;
    Check(dir.isValid(), "a temporary folder");
    QFile file(dir.filePath(QStringLiteral("chartform.ui")));
    Check(file.open(QIODevice::WriteOnly) && file.write(form->contents().toUtf8()) > 0, "the form saved");
    // Closing writes out what is still buffered, so uic reads the complete form.
    file.close();
    QProcess uic;
    uic.start(QStringLiteral(VANTREL_UIC), {file.fileName()});
    Check(uic.waitForFinished(30000) && uic.exitCode() == 0, "uic runs");
    const QString code = QString::fromUtf8(uic.readAllStandardOutput());

    const qsizetype retranslate = code.indexOf(QStringLiteral("void retranslateUi("));
    const qsizetype columns = code.indexOf(QStringLiteral("chart->setProperty(\"Columns\""));
    Check(retranslate > 0, "the generated code has retranslateUi");
    // uic writes setupUi() ahead of retranslateUi(), so a position before the latter's start lies
    // in setupUi().
    Check(columns > 0 && columns < retranslate, "the columns are set in setupUi");
    // This search starts at retranslateUi() and must find nothing (-1): setting the columns there
    // would overwrite the host's own at each change of language.
    Check(code.indexOf(QStringLiteral("\"Columns\""), retranslate) < 0, "retranslateUi leaves the columns alone");
    // Looks at the rest of that one line: with the call at 500 and the line's end at 580, these
    // are 80 characters. A translated text would show a translate() call among them.
    Check(!code.mid(columns, code.indexOf(QLatin1Char('\n'), columns) - columns).contains(QStringLiteral("translate")),
          "they are no translated text");
    for (const char* header : {"#include <vantrel/control/orbelle.h>", "#include <vantrel/model/ganttcolumns.h>",
                               "#include <vantrel/foundation/ganttconsts.h>", "#include <vantrel/model/ganttrows.h>"})
        Check(code.contains(QLatin1String(header)), "the generated code includes what the chart's code needs");
    Check(code.contains(QStringLiteral("vantrel::TVantrel *chart;")), "the chart's class with its namespace");
    End(0);
}
#endif

} // namespace

class FormEditor : public ::testing::Test {
protected:
    // In this style gtest starts the test program afresh for the child and runs it up to the
    // EXPECT_EXIT, instead of forking a process that may already have threads. Set before each
    // test, because gtest restores its flags after every one.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FormEditor, LoadsThePluginAndStoresTheColumnsTheDialogEditsUntranslated)
{
    // The statement runs in the child. Exit code 0 comes from the End(0) at its end, reached when
    // each check has held; the empty pattern accepts whatever was written to stderr.
    EXPECT_EXIT(RunStoresTheColumns(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FormEditor, OneUndoRestoresTheColumnsBeforeTheDialogAndCancelChangesNothing)
{
    EXPECT_EXIT(RunUndoAndCancel(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FormEditor, ThePreviewShowsTheChartAsItRuns)
{
    EXPECT_EXIT(RunPreview(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FormEditor, ShowsPlainNamesAndOnlyPropertiesItCanEdit)
{
    EXPECT_EXIT(RunWidgetBoxAndPropertyEditor(), ::testing::ExitedWithCode(0), "");
}

#ifdef VANTREL_UIC
// Built when the build passes the path of uic, as the check has to run that program.
TEST_F(FormEditor, GeneratedCodeSetsTheColumnsOnceOutsideRetranslateUi)
{
    EXPECT_EXIT(RunUic(), ::testing::ExitedWithCode(0), "");
}
#endif

#endif
