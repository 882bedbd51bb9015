// The columns dialog of the chart's task menu, driven without the designer: selection, kind,
// caption, width, adding, deleting, moving and Cancel; and the task menu that opens it.

#include "designchart.h"
#include "ganttregister_columnsdialog.h"
#include "ganttregister_taskmenu.h"
#include "common/testsupport.h"

#include "model/ganttcelleditors.h"

#include <QtDesigner/QExtensionManager>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

using namespace vantrel;
using namespace vantrel::design;

namespace {

// Adds three captioned columns of different kinds and an open dialog on them to the chart fixture.
// The dialog is worked through its own widgets, and changes counts how often it reports an edit.
class ColumnsDialog : public vantrel::test::DesignChart {
protected:
    void SetUp() override
    {
        DesignChart::SetUp();
        AddColumns({etSingleLineText, etAutoStart, etComboBox});
        Column(0)->SetCaption(QStringLiteral("Task"));
        Column(1)->SetCaption(QStringLiteral("Start"));
        Column(2)->SetCaption(QStringLiteral("Owner"));
        // The columns must exist before the dialog is built, as the tests expect it to list them
        // from the start. The counter is attached last, so it starts at zero for the test's own
        // edits.
        dialog = std::make_unique<TGanttColumnsDialog>(chart.get());
        dialog->OnColumnsChanged = [this] { ++changes; };
    }
    void TearDown() override
    {
        // The dialog works on the chart and its selection, so it goes before the base class clears
        // that selection and the chart is destroyed.
        dialog.reset();
        DesignChart::TearDown();
    }
    // The texts as the list shows them, read apart from the chart so that a list that was not
    // refreshed is noticed.
    QStringList ListTexts() const
    {
        QStringList texts;
        for (int i = 0; i < dialog->ColumnList()->count(); ++i)
            texts.append(dialog->ColumnList()->item(i)->text());
        return texts;
    }
    // The captions as the chart holds them, in column order, which makes moves and deletions
    // visible.
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < chart->Columns()->Count(); ++i)
            captions.append(Column(i)->Caption());
        return captions;
    }

    std::unique_ptr<TGanttColumnsDialog> dialog;
    int changes = 0;
};

} // namespace

TEST_F(ColumnsDialog, ListsTheColumnsAndOpensOnTheFirst)
{
    EXPECT_EQ(ListTexts(), QStringList({QStringLiteral("Column 0 - 'Task'"), QStringLiteral("Column 1 - 'Start'"),
                                        QStringLiteral("Column 2 - 'Owner'")}));
    EXPECT_EQ(Selected(), std::vector<TGanttColumn*>({Column(0)}));
    EXPECT_EQ(dialog->KindBox()->currentText(), QStringLiteral("SingleLineText"));
    EXPECT_EQ(dialog->KindBox()->count(), 12);
    EXPECT_EQ(dialog->CaptionEdit()->text(), QStringLiteral("Task"));
    // The fixture sets no width, so 110 is the width a new column comes with.
    EXPECT_EQ(dialog->WidthSpin()->value(), 110);
    // The dialog is never shown, so it is given its preferred size before it is painted into an
    // image.
    dialog->resize(dialog->sizeHint());
    vantrel::test::SaveImage(dialog->grab().toImage(), QStringLiteral("design_columns_dialog"));
}

TEST_F(ColumnsDialog, TheDesignerSelectionFollowsTheListAndTheKindShowsTheFirst)
{
    dialog->SelectColumns({1, 2});
    EXPECT_EQ(Selected(), std::vector<TGanttColumn*>({Column(1), Column(2)}));
    // Columns 1 and 2 are selected; the box shows the kind of column 1, not the combo box kind of
    // column 2.
    EXPECT_EQ(dialog->KindBox()->currentText(), QStringLiteral("AutoStart"));
    EXPECT_FALSE(dialog->CaptionEdit()->isEnabled()) << "a caption belongs to one column";
}

TEST_F(ColumnsDialog, AKindChosenSwitchesEverySelectedColumnAndSelectsTheFirstAgain)
{
    dialog->SelectColumns({0, 1, 2});
    // Qt sends textActivated when a user picks an entry, not when code sets the current one, so
    // the test emits it itself.
    Q_EMIT dialog->KindBox()->textActivated(QStringLiteral("DateTime"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Column(i)->PropertySelector(), etDateTime);
    EXPECT_EQ(Selected(), std::vector<TGanttColumn*>({Column(0)}));
    EXPECT_EQ(dialog->ColumnList()->selectedItems().size(), 1);
    EXPECT_TRUE(dialog->ColumnList()->item(0)->isSelected());
    // Three columns switched by one choice are reported as one change.
    EXPECT_EQ(changes, 1);
}

TEST_F(ColumnsDialog, CaptionAndWidthEditTheSelectedColumn)
{
    dialog->SelectColumns({2});
    // Like a picked kind, textEdited comes from a user's typing and not from setText(), so it is
    // emitted by hand. The spin box below needs no such step, because setValue() sends
    // valueChanged itself.
    Q_EMIT dialog->CaptionEdit()->textEdited(QStringLiteral("Resource"));
    dialog->WidthSpin()->setValue(64);
    EXPECT_EQ(Column(2)->Caption(), QStringLiteral("Resource"));
    EXPECT_EQ(Column(2)->Width(), 64);
    EXPECT_EQ(dialog->ColumnList()->item(2)->text(), QStringLiteral("Column 2 - 'Resource'"));
    // One report for the caption and one for the width.
    EXPECT_EQ(changes, 2);
}

TEST_F(ColumnsDialog, AddsDeletesAndMovesColumns)
{
    // The new column goes to the end, index 3, and becomes the selection.
    dialog->AddButton()->click();
    ASSERT_EQ(chart->Columns()->Count(), 4);
    EXPECT_EQ(Selected(), std::vector<TGanttColumn*>({Column(3)}));
    EXPECT_FALSE(dialog->DownButton()->isEnabled()) << "the last column cannot move down";

    // Deletes the first and the last of four columns in one step. Start and Owner remain, and the
    // selection falls back to column 0.
    dialog->SelectColumns({0, 3});
    dialog->DeleteButton()->click();
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("Start"), QStringLiteral("Owner")}));
    EXPECT_EQ(Selected(), std::vector<TGanttColumn*>({Column(0)}));

    // The selection travels with the moved column: Start goes from index 0 to 1, where it is last
    // again and the Down button is disabled.
    dialog->DownButton()->click();
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("Owner"), QStringLiteral("Start")}));
    EXPECT_EQ(Selected(), std::vector<TGanttColumn*>({Column(1)}));
    EXPECT_FALSE(dialog->DownButton()->isEnabled());
    dialog->UpButton()->click();
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("Start"), QStringLiteral("Owner")}));
    // Adding, deleting two columns at once, moving down and moving up are one report each.
    EXPECT_EQ(changes, 4);
}

TEST_F(ColumnsDialog, CancelPutsTheColumnsBackAndOkKeepsThem)
{
    // The columns as text, kinds included, are the measure of a full restore; captions alone would
    // miss a column that came back with another kind.
    const QString before = chart->ColumnsText();
    dialog->SelectColumns({1});
    dialog->DeleteButton()->click();
    dialog->reject();
    EXPECT_EQ(chart->ColumnsText(), before);
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("Task"), QStringLiteral("Start"), QStringLiteral("Owner")}));
    EXPECT_EQ(Column(1)->PropertySelector(), etAutoStart);
    EXPECT_EQ(changes, 2) << "the deletion and the restore";

    // Repeats the deletion in a dialog of its own, this time ending with OK, so the column stays
    // deleted.
    auto second = std::make_unique<TGanttColumnsDialog>(chart.get());
    second->SelectColumns({1});
    second->DeleteButton()->click();
    second->accept();
    // The dialog is destroyed before the selection is checked, so what is seen is the state it
    // leaves behind.
    second.reset();
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("Task"), QStringLiteral("Owner")}));
    EXPECT_TRUE(Selected().empty()) << "the form stops framing columns when the dialog closes";
}

TEST_F(ColumnsDialog, SurvivesItsChartGoing)
{
    // The dialog stays open without its chart. The buttons and Cancel must then do nothing, and
    // report nothing, instead of reaching for the chart that was destroyed.
    chart.reset();
    dialog->AddButton()->click();
    dialog->DeleteButton()->click();
    dialog->reject();
    EXPECT_EQ(changes, 0);
}

// ---- the task menu ----

TEST(ColumnsTaskMenu, IsMadeForChartsOnlyAndOffersEditColumns)
{
    QExtensionManager manager;
    // The manager is the factory's parent and deletes it.
    auto* factory = new TGanttTaskMenuFactory(&manager);
    // The factory is registered under the interface's identifier, the same key by which
    // qt_extension() looks it up below.
    manager.registerExtensions(factory, QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)));
    TVantrel chart;
    QWidget other;
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(&manager, &chart);
    ASSERT_NE(menu, nullptr);
    // The same manager and factory are asked about a plain widget, so the refusal comes from the
    // widget's type.
    EXPECT_EQ(qt_extension<QDesignerTaskMenuExtension*>(&manager, &other), nullptr);
    ASSERT_EQ(menu->taskActions().size(), 1);
    EXPECT_EQ(menu->taskActions().front()->text(), QStringLiteral("Edit columns\u2026"));
    EXPECT_EQ(menu->preferredEditAction(), menu->taskActions().front());
}

TEST(ColumnsTaskMenu, WritingOutsideAFormKeepsTheEditedColumns)
{
    TVantrel chart;
    const QString before = chart.ColumnsText();
    chart.Columns()->Add();
    // The chart is in no form window, so there is no form to write to. The one column added since
    // the text was taken must stay; neither this call nor the one with a null chart may put the
    // earlier columns back.
    WriteColumnsToForm(&chart, before);
    WriteColumnsToForm(nullptr, before);
    EXPECT_EQ(chart.Columns()->Count(), 1);
}
