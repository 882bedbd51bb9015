#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

struct ValueCase {
    const char* name;
    TVariant value;
    const char16_t* text;
};

class CellValueTable : public ::testing::TestWithParam<ValueCase> {};

} // namespace

TEST_P(CellValueTable, ValueRewritesTheTextByType)
{
    TVantrel control;
    TGanttCell cell(&control, nullptr);
    cell.SetText(QStringLiteral("before"));
    cell.SetValue(GetParam().value);
    EXPECT_EQ(cell.Text(), QString::fromUtf16(GetParam().text));
    EXPECT_EQ(cell.Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CellValueTable,
    ::testing::Values(ValueCase{"Integer", TVariant(42), u"42"}, ValueCase{"BooleanTrue", TVariant(true), u"-1"},
                      ValueCase{"BooleanFalse", TVariant(false), u"0"}, ValueCase{"Double", TVariant(2.5), u"2,5"},
                      ValueCase{"Currency", TVariant::FromCurrency(1234.5), u"1.234,50 €"},
                      ValueCase{"DateWithTime", TVariant::FromDate(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)), u"05.03.2024"},
                      ValueCase{"String", TVariant(u"text"), u"text"}, ValueCase{"NullKeepsText", TVariant::Null(), u"before"},
                      ValueCase{"EmptyKeepsText", TVariant(), u"before"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(Cell, StartsFromTheDefaultCellOptionsAndKeepsItsOwnCopy)
{
    TVantrel control;
    control.OptionsView()->DefaultCellOptions()->SetColor(clYellow);
    TGanttCell cell(&control, nullptr);
    EXPECT_EQ(cell.Color(), clYellow);
    control.OptionsView()->DefaultCellOptions()->SetColor(clRed);
    EXPECT_EQ(cell.Color(), clYellow) << "later option changes leave existing cells alone";
    EXPECT_TRUE(cell.Value().IsNull());
    EXPECT_EQ(cell.VertAlignment(), cvaTop);
    EXPECT_EQ(cell.HorzAlignment(), chaLeft);
    EXPECT_TRUE(cell.WordWrap());
}

TEST(Cell, SetFontCopies)
{
    TVantrel control;
    TGanttCell cell(&control, nullptr);
    auto font = std::make_unique<TFont>();
    font->SetSize(20);
    cell.SetFont(*font);
    font->SetSize(8);
    font.reset();
    EXPECT_EQ(cell.Font().Size(), 20);
}

TEST(Cell, AssignLeavesWordWrap)
{
    TVantrel control;
    TGanttCell source(&control, nullptr);
    source.SetWordWrap(false);
    source.SetText(QStringLiteral("x"));
    source.SetValue(TVariant(3));
    source.SetColor(clLime);
    source.SetHorzAlignment(chaRight);
    source.Tag = 9;
    TGanttCell target(&control, nullptr);
    target.Assign(&source);
    EXPECT_TRUE(target.WordWrap());
    EXPECT_EQ(target.Text(), QStringLiteral("3"));
    EXPECT_EQ(target.Value(), TVariant(3));
    EXPECT_EQ(target.Color(), clLime);
    EXPECT_EQ(target.HorzAlignment(), chaRight);
    EXPECT_EQ(target.Tag, 9);
    target.Assign(nullptr);
    EXPECT_EQ(target.Text(), QStringLiteral("3"));
}

TEST(Cell, ClearContentEmptiesTextAndValue)
{
    TVantrel control;
    TGanttCell cell(&control, nullptr);
    cell.SetValue(TVariant(5));
    cell.ClearContent();
    EXPECT_EQ(cell.Text(), QString());
    EXPECT_TRUE(cell.Value().IsNull());
}

TEST(Cell, PropertiesOfACellWithoutRowAreAllMinusOne)
{
    TVantrel control;
    TGanttCell cell(&control, nullptr);
    const TCellProperties p = cell.GetCellProperties();
    EXPECT_EQ(p.VisibleRowIndex, -1);
    EXPECT_EQ(p.AbsoluteRowIndex, -1);
    EXPECT_EQ(p.ColumnIndex, -1);
}

TEST(Cell, DestroyedCellIsForgotten)
{
    TVantrel control;
    auto* cell = new TGanttCell(&control, nullptr);
    control.SetHottracked(cell);
    control.SetMouseUpEventObject(cell);
    delete cell;
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
}

TEST(Cell, PropertiesComeFromTheRowAndThePositionInIt)
{
    TVantrel control;
    control.DataController()->AddRow();
    TGanttRow* row = control.DataController()->AddRow();
    row->AddCell();
    TGanttCell* second = row->AddCell();
    const TCellProperties p = second->GetCellProperties();
    EXPECT_EQ(p.AbsoluteRowIndex, 1);
    EXPECT_EQ(p.VisibleRowIndex, 1);
    EXPECT_EQ(p.ColumnIndex, 1);
    EXPECT_EQ(second->ColumnIndex(), 1);
    EXPECT_EQ(row->GetGanttCell(1), second);
    EXPECT_EQ(row->GetGanttCell(2), nullptr);
    EXPECT_EQ(row->GetGanttCell(-1), nullptr);
    TGanttCell* inserted = row->InsertCell(0);
    EXPECT_EQ(second->ColumnIndex(), 2);
    EXPECT_EQ(inserted->Row(), row);
}
