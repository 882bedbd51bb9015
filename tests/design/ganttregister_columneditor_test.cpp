// The cell editor kind editor against real columns: names, the kind a column's editor names,
// a kind chosen for the selected columns, and names or columns it must leave alone.

#include "designchart.h"
#include "ganttregister_columneditor.h"
#include "common/testsupport.h"

#include "model/ganttcelleditors.h"

using namespace vantrel;
using namespace vantrel::design;

namespace {

// Reads the kind from each column's cell editor, in column order, so one comparison covers both
// the number of columns and what each edits with.
std::vector<TGanttColumnEditorType> Kinds(const TVantrel& chart)
{
    std::vector<TGanttColumnEditorType> kinds;
    for (int i = 0; i < chart.Columns()->Count(); ++i)
        kinds.push_back(chart.Columns()->Items(i)->CellEditor()->EditorType());
    return kinds;
}

} // namespace

TEST(ColumnKindNames, AreTheTwelveInValueListOrderAndSortedInTheDropDown)
{
    const QStringList names = TGanttColumnPropertyEditor::GetValues();
    EXPECT_EQ(names, QStringList({QStringLiteral("SingleLineText"), QStringLiteral("MultiLineText"),
                                  QStringLiteral("DateTime"), QStringLiteral("ComboBox"), QStringLiteral("SpinEdit"),
                                  QStringLiteral("ButtonEdit"), QStringLiteral("Indicator"), QStringLiteral("AutoStart"),
                                  QStringLiteral("AutoEnd"), QStringLiteral("AutoDuration"), QStringLiteral("CurrencyEdit"),
                                  QStringLiteral("ImageComboBox")}));
    // A kind's enum value must equal its position in the table: the entry at index 2 must hold the
    // kind whose value is 2.
    for (size_t i = 0; i < EditorKindNames().size(); ++i)
        EXPECT_EQ(static_cast<size_t>(EditorKindNames()[i].Kind), i);
    QStringList sorted = names;
    // The comparison is by character code, so among the automatic kinds AutoDuration comes before
    // AutoEnd and AutoStart (D, E, S).
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(TGanttColumnPropertyEditor::GetSortedValues(), sorted);
    EXPECT_EQ(sorted.front(), QStringLiteral("AutoDuration"));
}

// One row: the name the property editor must return and the kind the first column is created with.
struct KindCase {
    const char* name;
    TGanttColumnEditorType kind;
};

// DesignChart is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ColumnKindValue : public vantrel::test::DesignChart, public ::testing::WithParamInterface<KindCase> {};

// A derived editor class names its own kind: the classes are tested in order and the last match
// wins (the automatic start and end kinds derive from the date-time kind).
TEST_P(ColumnKindValue, NamesTheKindOfTheFirstSelectedColumnsEditor)
{
    // The combo box column is selected too, so a result taken from the last selected column would
    // fail in every row but the ComboBox one.
    AddColumns({GetParam().kind, etComboBox});
    SelectColumns({0, 1});
    EXPECT_EQ(TGanttColumnPropertyEditor(chart.get()).GetValue(), QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColumnKindValue,
    ::testing::Values(KindCase{"SingleLineText", etSingleLineText}, KindCase{"MultiLineText", etMultiLineText},
                      KindCase{"DateTime", etDateTime}, KindCase{"ComboBox", etComboBox},
                      KindCase{"SpinEdit", etSpinEdit}, KindCase{"ButtonEdit", etButtonEdit},
                      KindCase{"Indicator", etIndicator}, KindCase{"AutoStart", etAutoStart},
                      KindCase{"AutoEnd", etAutoEnd}, KindCase{"AutoDuration", etAutoDuration},
                      KindCase{"CurrencyEdit", etCurrencyEdit}, KindCase{"ImageComboBox", etImageComboBox}),
    vantrel::test::NameOfRow());

using ColumnKindEditor = vantrel::test::DesignChart;

// Covers three ways to have nothing to name: a null cell editor, a chart whose column is not
// selected, and no chart at all. Each must give an empty string without failing.
TEST_F(ColumnKindEditor, AnEditorObjectOfNoKindAndNoSelectionNameNothing)
{
    EXPECT_EQ(EditorKindName(nullptr), QString());
    AddColumns({etDateTime});
    EXPECT_EQ(TGanttColumnPropertyEditor(chart.get()).GetValue(), QString());
    EXPECT_EQ(TGanttColumnPropertyEditor(nullptr).GetValue(), QString());
}

TEST_F(ColumnKindEditor, DateTimeSwitchesAllThreeSelectedColumnsAndLeavesTheFirstSelected)
{
    AddColumns({etSingleLineText, etAutoStart, etComboBox, etSpinEdit});
    // Selected out of index order on purpose. The column left selected afterwards is column 1, the
    // lowest index, and not column 3, which was selected first.
    SelectColumns({3, 1, 2});
    TGanttColumnPropertyEditor editor(chart.get());
    int modified = 0;
    editor.OnModified = [&] { ++modified; };
    EXPECT_TRUE(editor.SetValue(QStringLiteral("DateTime")));
    EXPECT_EQ(Kinds(*chart), std::vector<TGanttColumnEditorType>({etSingleLineText, etDateTime, etDateTime, etDateTime}));
    EXPECT_EQ(Selected(), std::vector<TGanttColumn*>({Column(1)}));
    // Three columns change but the callback runs once, so one choice counts as one modification of
    // the form.
    EXPECT_EQ(modified, 1) << "the form is marked modified";
    EXPECT_EQ(editor.GetValue(), QStringLiteral("DateTime"));
}

TEST_F(ColumnKindEditor, ChoosingTheKindAColumnHasKeepsItsEditorAndSettings)
{
    AddColumns({etComboBox});
    SelectColumns({0});
    // The editor object's address is compared before and after: a replaced cell editor would be
    // another object and would have lost the settings made on the old one.
    auto* editor = Column(0)->CellEditor();
    TGanttColumnPropertyEditor(chart.get()).SetValue(QStringLiteral("ComboBox"));
    EXPECT_EQ(Column(0)->CellEditor(), editor);
}

// One row: a label for the case and the text handed to SetValue() as if it were a kind name.
struct ForeignNameCase {
    const char* name;
    const char* value;
};

class ColumnKindForeignName : public vantrel::test::DesignChart, public ::testing::WithParamInterface<ForeignNameCase> {};

// A refused name must leave three things untouched: the columns' kinds, the selection (which a
// successful change reduces to one column) and the modified callback.
TEST_P(ColumnKindForeignName, ChangesNoColumnAndReportsNothing)
{
    AddColumns({etSingleLineText, etAutoEnd});
    SelectColumns({0, 1});
    TGanttColumnPropertyEditor editor(chart.get());
    int modified = 0;
    editor.OnModified = [&] { ++modified; };
    EXPECT_FALSE(editor.SetValue(QString::fromUtf8(GetParam().value)));
    EXPECT_EQ(Kinds(*chart), std::vector<TGanttColumnEditorType>({etSingleLineText, etAutoEnd}));
    EXPECT_EQ(Selected().size(), 2u) << "the selection stays";
    EXPECT_EQ(modified, 0);
}

// Near misses of a real name show that the match is exact: case counts, the enum spelling is no
// name, and a trailing blank is not trimmed.
INSTANTIATE_TEST_SUITE_P(Names, ColumnKindForeignName,
                         ::testing::Values(ForeignNameCase{"OtherCase", "datetime"},
                                           ForeignNameCase{"EnumName", "etDateTime"},
                                           ForeignNameCase{"TrailingBlank", "DateTime "},
                                           ForeignNameCase{"Empty", ""},
                                           ForeignNameCase{"Unknown", "Calendar"}),
                         vantrel::test::NameOfRow());

TEST_F(ColumnKindEditor, ReachesNoColumnThatIsGone)
{
    AddColumns({etSingleLineText, etSingleLineText, etSingleLineText});
    // Columns 0 and 2 are selected, then column 0 is deleted. The former column 2 moves to index 1
    // and is the one selected column left, so SpinEdit lands at index 1 of the two remaining.
    SelectColumns({0, 2});
    chart->Columns()->Delete(0);
    TGanttColumnPropertyEditor editor(chart.get());
    EXPECT_TRUE(editor.SetValue(QStringLiteral("SpinEdit")));
    EXPECT_EQ(Kinds(*chart), std::vector<TGanttColumnEditorType>({etSingleLineText, etSpinEdit}));

    SelectColumns({0});
    // The property editor outlives its chart here and must notice that. The counter is attached
    // after the successful change above, so it counts what happens once the chart is gone.
    chart.reset();
    int modified = 0;
    editor.OnModified = [&] { ++modified; };
    EXPECT_FALSE(editor.SetValue(QStringLiteral("DateTime"))) << "the chart is gone";
    EXPECT_EQ(editor.GetValue(), QString());
    EXPECT_EQ(modified, 0);
}

// The counterpart of the foreign names: the name is valid, but with no column selected SetValue()
// has nothing to change and returns false.
TEST_F(ColumnKindEditor, WithNothingSelectedChangesNothing)
{
    AddColumns({etSingleLineText});
    TGanttColumnPropertyEditor editor(chart.get());
    EXPECT_FALSE(editor.SetValue(QStringLiteral("DateTime")));
    EXPECT_EQ(Kinds(*chart), std::vector<TGanttColumnEditorType>({etSingleLineText}));
}
