// The column text that forms store: round trip, defaults left out, and texts that must change
// nothing or only what they can.

#include "control/orbelle.h"
#include "model/ganttcelleditors.h"
#include "common/testsupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <climits>

using namespace vantrel;

// Only settings that differ from the defaults are written, so an untouched column becomes an empty
// object. The object itself must stay, because the number of array elements gives the number of
// columns.
TEST(ColumnText, NewColumnsAreWrittenAsEmptyObjects)
{
    TVantrel chart;
    EXPECT_EQ(chart.ColumnsText(), QStringLiteral("[]"));
    chart.Columns()->Add();
    chart.Columns()->Add();
    EXPECT_EQ(chart.ColumnsText(), QStringLiteral("[{},{}]"));
}

TEST(ColumnText, EverySettingItHoldsComesBack)
{
    TVantrel source;
    // Settings at their default are left out of the text, so this column gets values that differ
    // from it. The quotes, the umlaut and the line break also have to survive the JSON escaping.
    TGanttColumn* a = source.Columns()->Add(etAutoStart);
    a->SetCaption(QStringLiteral("Anfang \"früh\""));
    a->SetWidth(77);
    a->SetMinWidth(5);
    a->SetMaxWidth(500);
    a->SetAutoWidth(true);
    a->SetVisible(false);
    a->SetPrintable(false);
    a->SetReadOnly(true);
    a->SetColor(0x00C0FFEE);
    a->SetHorzAlignment(chaRight);
    a->SetVertAlignment(cvaTop);
    a->SetDefaultCellHorizontalAlignment(chaCenter);
    a->SetDefaultCellVerticalAlignment(cvaBottom);
    a->SetAllowCaptionEditing(false);
    a->SetAllowResize(false);
    a->SetBarTextKey(QStringLiteral("start"));
    a->SetTag(-3);
    a->ColumnMenueOptions()->SetSorting(false);
    a->ColumnMenueOptions()->SetFiltering(false);
    a->ColumnHintOptions()->SetShowHint(true);
    a->ColumnHintOptions()->SetHintTitle(QStringLiteral("Title"));
    a->ColumnHintOptions()->SetHintDescription(QStringLiteral("Line 1\r\nLine 2"));
    TGanttColumn* b = source.Columns()->Add(etCurrencyEdit);
    b->SetFixedTillHere(true);

    TVantrel target;
    // The target starts with a column of its own to show that loading replaces the columns: two
    // are expected afterwards, not three.
    target.Columns()->Add();
    ASSERT_TRUE(target.Columns()->LoadFromText(source.ColumnsText()));
    ASSERT_EQ(target.Columns()->Count(), 2);
    // Equal texts cover all written settings at once, but would also match if writing left one
    // out. The direct checks below catch that for the settings they name.
    EXPECT_EQ(target.ColumnsText(), source.ColumnsText());
    const TGanttColumn* c = target.Columns()->Items(0);
    EXPECT_EQ(c->Caption(), a->Caption());
    EXPECT_EQ(c->CellEditor()->EditorType(), etAutoStart);
    EXPECT_EQ(c->Width(), 77);
    EXPECT_EQ(c->Color(), 0x00C0FFEE);
    EXPECT_EQ(c->HorzAlignment(), chaRight);
    EXPECT_EQ(c->ColumnHintOptions()->HintDescription(), QStringLiteral("Line 1\r\nLine 2"));
    EXPECT_TRUE(target.Columns()->Items(1)->FixedTillHere());
    EXPECT_EQ(target.Columns()->Items(1)->PropertySelector(), etCurrencyEdit);
}

TEST(ColumnText, TheNamedPropertyIsWhatAFormSetsAndReads)
{
    TVantrel chart;
    // Qt's setProperty returns true only for a declared property that accepts the value, so this
    // also shows that Columns is not merely a dynamic property.
    ASSERT_TRUE(chart.setProperty("Columns", QStringLiteral(R"([{"Caption":"Task"},{"CellEditor":"etDateTime"}])")));
    ASSERT_EQ(chart.Columns()->Count(), 2);
    EXPECT_EQ(chart.Columns()->Items(0)->Caption(), QStringLiteral("Task"));
    EXPECT_EQ(chart.Columns()->Items(1)->PropertySelector(), etDateTime);
    EXPECT_EQ(chart.property("Columns").toString(), chart.ColumnsText());
}

TEST(ColumnText, WritingTheTextTheColumnsGiveKeepsTheColumnObjects)
{
    TVantrel chart;
    TGanttColumn* column = chart.Columns()->Add(etSpinEdit);
    chart.SetColumnsText(chart.ColumnsText());
    // Writing back an unchanged text must not rebuild the columns, or pointers to them would
    // become invalid.
    EXPECT_EQ(chart.Columns()->Items(0), column);
}

// A text that is not a complete JSON array, with the name shown for the case.
struct BadTextCase {
    const char* name;
    const char* text;
};

class ColumnTextRefused : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(ColumnTextRefused, LeavesTheColumnsAsTheyAre)
{
    TVantrel chart;
    chart.Columns()->Add()->SetCaption(QStringLiteral("Keep"));
    EXPECT_FALSE(chart.Columns()->LoadFromText(QString::fromUtf8(GetParam().text)));
    // The property setter returns no result to check here, so the surviving column and its caption
    // are the evidence that it also refuses the text.
    chart.SetColumnsText(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(chart.Columns()->Count(), 1);
    EXPECT_EQ(chart.Columns()->Items(0)->Caption(), QStringLiteral("Keep"));
}

INSTANTIATE_TEST_SUITE_P(Texts, ColumnTextRefused,
                         ::testing::Values(BadTextCase{"Empty", ""}, BadTextCase{"Object", R"({"Caption":"x"})"},
                                           BadTextCase{"Broken", R"([{"Caption":"x"})"},
                                           BadTextCase{"Number", "42"}),
                         vantrel::test::NameOfRow());

TEST(ColumnText, UnknownKeysAndValuesOfTheWrongKindAreSkipped)
{
    TVantrel chart;
    ASSERT_TRUE(chart.Columns()->LoadFromText(QStringLiteral(
        R"([{"CellEditor":"Calendar","Width":"wide","Visible":1,"Caption":7,"HorzAlignment":"chaMiddle","Bogus":true,)"
        R"("Tag":1e300,"MinWidth":-4},[],"text"])")));
    // Each array element yields a column, even the empty array and the plain string, which give
    // columns with defaults. In the first element each unusable value is skipped on its own:
    // Visible stays true because 1 is not a boolean, and Width stays 110.
    ASSERT_EQ(chart.Columns()->Count(), 3);
    const TGanttColumn* c = chart.Columns()->Items(0);
    EXPECT_EQ(c->PropertySelector(), etSingleLineText);
    EXPECT_EQ(c->Width(), 110);
    EXPECT_TRUE(c->Visible());
    EXPECT_EQ(c->Caption(), QString());
    EXPECT_EQ(c->HorzAlignment(), chaCenter);
    EXPECT_EQ(c->Tag(), INT_MAX) << "clamped to the field";
    // A negative number is of the right kind and within the field's range, so it is taken as it
    // stands.
    EXPECT_EQ(c->MinWidth(), -4);
    EXPECT_EQ(chart.Columns()->Items(1)->PropertySelector(), etSingleLineText);
}
