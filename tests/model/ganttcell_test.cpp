/*
 * Checks a grid cell alone and inside a row: how setting a value rewrites the text, which defaults
 * a new cell copies, what assigning and clearing do, and how a cell finds its position. A control
 * is built before the cells, because a cell takes it as its owner. Cells built with a null row
 * test the cell by itself, while cells added through the data controller's rows also have indexes.
 * Two tables feed the parameterised tests, one with value types and one with index limits.
 */
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/exceptions.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vantrel;

namespace {

// The name becomes the suffix of the generated test name, so it must be unique in the table and
// consist of letters and digits. The text is a null-terminated UTF-16 literal.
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
    // The Null and Empty cases expect this text back. Had the cell started empty, a kept text
    // could not be told from a cleared one.
    cell.SetText(QStringLiteral("before"));
    cell.SetValue(GetParam().value);
    EXPECT_EQ(cell.Text(), QString::fromUtf16(GetParam().text));
    EXPECT_EQ(cell.Value(), GetParam().value);
}

// The expected texts follow German number and date forms: the double 2.5 gives 2,5, but the same
// kind of number as currency is padded and grouped, 1234.5 giving 1.234,50 €. True is written as
// -1. The date loses its 14:30 in the text, although the value is compared with the time included.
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
    // Changing the option after the cell was built is what separates a copied colour from one
    // looked up in the options at each read.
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
    // The font is changed and then destroyed before the cell is read. A cell that held on to the
    // caller's object would show 8 or read freed memory, so 20 can only come from a copy.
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
    // The value overwrites the text x with 3, which is why the target is expected to show 3. Word
    // wrap is the one property set on the source that must not arrive.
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
    // Assigning null is allowed and leaves the target's text as it was.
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
    // The control holds two plain references to the cell. Deleting the cell must clear both, or
    // the control would keep pointers to freed memory.
    control.SetHottracked(cell);
    control.SetMouseUpEventObject(cell);
    delete cell;
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
}

TEST(Cell, PropertiesComeFromTheRowAndThePositionInIt)
{
    TVantrel control;
    // This extra row puts the tested row at index 1, so the result cannot be mistaken for a zero
    // default.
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
    // Inserting in front moves the second cell from 1 to 2, so its column index has to follow its
    // current place in the row.
    TGanttCell* inserted = row->InsertCell(0);
    EXPECT_EQ(second->ColumnIndex(), 2);
    EXPECT_EQ(inserted->Row(), row);
}

// ---- the cell list's index check ---------------------------------------------------------------

namespace {

struct CellIndexCase {
    const char* name;
    int index;
    bool inRange;
};

class CellIndex : public ::testing::TestWithParam<CellIndexCase> {};

} // namespace

// A row of three cells answers 0..2 and raises the list index error for anything else, as every
// list does; callers that probe check the count first (CellOrNull).
TEST_P(CellIndex, OutsideTheCellsIsAListIndexError)
{
    const CellIndexCase& c = GetParam();
    TVantrel control;
    TGanttRow* row = control.DataController()->AddRow();
    for (int i = 0; i < 3; ++i)
        row->AddCell();
    ASSERT_EQ(row->CellCount(), 3);
    if (c.inRange) {
        EXPECT_EQ(row->GetGanttCell(c.index), row->Cells()[static_cast<size_t>(c.index)]);
        EXPECT_EQ(CellOrNull(row, c.index), row->GetGanttCell(c.index));
        return;
    }
    try {
        row->GetGanttCell(c.index);
        // Reached when nothing was thrown. An exception of an unrelated type passes the catch
        // below and fails the test as well.
        ADD_FAILURE() << "no list index error for " << c.index;
    } catch (const EVantrelError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(c.index));
    }
    EXPECT_EQ(CellOrNull(row, c.index), nullptr);
}

// Both valid ends, their direct neighbours -1 and 3, and the two int extremes, which would expose
// a check that overflows or narrows the index.
INSTANTIATE_TEST_SUITE_P(Indexes, CellIndex,
                         ::testing::Values(CellIndexCase{"First", 0, true}, CellIndexCase{"Last", 2, true},
                                           CellIndexCase{"MinusOne", -1, false}, CellIndexCase{"Count", 3, false},
                                           CellIndexCase{"Huge", INT_MAX, false}, CellIndexCase{"MostNegative", INT_MIN, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cell, NoRowHasNoCellToProbe)
{
    // The row is tested before its count, so callers may pass a null row.
    EXPECT_EQ(CellOrNull(nullptr, 0), nullptr);
}
