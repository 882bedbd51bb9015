/*
 * Exercises the column collection of a Gantt control together with the cells that each row keeps
 * for its columns. Most tests run on a fixture holding a live control, change its columns, and
 * then walk the rows to see that the cells kept step. Integer tags on columns and cells show which
 * cell belongs to which column after an insert, delete or move, and the control's paint counter
 * shows what repaints. Further tests use columns and collections without an owner, and the
 * indicator items, which clamp positions and forward updates in a similar way.
 */
#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/bitmap.h"
#include "platform/exceptions.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Member order matters: columns and dc are borrowed from control through calls made in their
// initialisers, so control has to be declared, and thus constructed, first.
struct ColumnsFixture : ::testing::Test {
    TVantrel control;
    TGanttColumns* columns = control.Columns();
    TGanttDataController* dc = control.DataController();

    // Three rows, the second with two children, the first child with a grandchild.
    std::vector<TGanttRow*> MakeTree()
    {
        // The returned vector lists the rows depth first, each parent before its children: six
        // rows over three levels, so that a change reaching only the top level is noticed.
        TGanttRow* a = dc->AddRow();
        TGanttRow* b = dc->AddRow();
        TGanttRow* b1 = b->AddChild();
        TGanttRow* b11 = b1->AddChild();
        TGanttRow* b2 = b->AddChild();
        TGanttRow* c = dc->AddRow();
        return {a, b, b1, b11, b2, c};
    }

    // Every row of the tree has one cell per column; tags mark which column a cell belongs to.
    void ExpectCellsInStep() const
    {
        // Walks the flat list of all rows, nested ones included. Equal counts alone do not prove
        // that the right cell was added or removed; the tag check below does that.
        for (const TGanttRow* row : control.AbsoluteRows())
            EXPECT_EQ(row->CellCount(), columns->Count()) << "row " << row->AbsoluteIndex();
    }

    // Marks each cell of each row with its column's tag.
    void TagCellsByColumn() const
    {
        // Tags go by position, so call this while cells and columns are still in step, before the
        // change under test. Calling it afterwards would overwrite the very evidence the check
        // needs.
        for (const TGanttRow* row : control.AbsoluteRows())
            for (int i = 0; i < row->CellCount(); ++i)
                row->GetGanttCell(i)->Tag = columns->Items(i)->Tag();
    }

    // Compares tags position by position. After a move or a deletion, a match means that each cell
    // travelled with its column and not merely that the counts agree.
    void ExpectCellTagsFollowColumns() const
    {
        for (const TGanttRow* row : control.AbsoluteRows())
            for (int i = 0; i < row->CellCount(); ++i)
                EXPECT_EQ(row->GetGanttCell(i)->Tag, columns->Items(i)->Tag()) << "row " << row->AbsoluteIndex() << " col " << i;
    }

    // Tags start at 100 to differ from 0, the tag of a new cell, and from the 7 that the insert
    // test gives its column. A second call starts at 100 again, so tags are distinct only within
    // one call.
    void AddTaggedColumns(int n)
    {
        for (int i = 0; i < n; ++i)
            columns->Add()->SetTag(100 + i);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Column defaults and setters

TEST(GanttColumn, BareColumnHasTheDefaultsAndNoEditor)
{
    TGanttColumn column;
    EXPECT_EQ(column.Caption(), QString());
    EXPECT_TRUE(column.Visible());
    EXPECT_TRUE(column.Printable());
    EXPECT_EQ(column.Width(), 110);
    EXPECT_EQ(column.Color(), clWhite);
    EXPECT_FALSE(column.ReadOnly());
    EXPECT_EQ(column.VertAlignment(), cvaBottom);
    EXPECT_EQ(column.HorzAlignment(), chaCenter);
    EXPECT_TRUE(column.AllowCaptionEditing());
    EXPECT_FALSE(column.GUID().isNull());
    EXPECT_TRUE(column.AllowResize());
    EXPECT_EQ(column.MinWidth(), 20);
    EXPECT_EQ(column.MaxWidth(), 300);
    EXPECT_FALSE(column.AutoWidth());
    // A column built outside a collection reports the single line kind but has no editor object
    // yet; one added through the collection gets its editor at once.
    EXPECT_EQ(column.CellEditor(), nullptr);
    EXPECT_EQ(column.PropertySelector(), etSingleLineText);
    EXPECT_TRUE(column.HeaderGlyph().Empty());
    EXPECT_EQ(column.HeaderGlyphVertAlignmnet(), cvaBottom);
    EXPECT_EQ(column.HeaderGlyphHorzAlignmnet(), chaLeft);
    EXPECT_EQ(column.DropDown()->FColIndex, -1);
    EXPECT_TRUE(column.FilteredItems().IsEmpty());
    EXPECT_FALSE(column.FixedTillHere());
    EXPECT_EQ(column.SortOrder(), csNone);
    EXPECT_EQ(column.DefaultCellVerticalAlignment(), cvaCenter);
    EXPECT_EQ(column.DefaultCellHorizontalAlignment(), chaLeft);
    EXPECT_TRUE(column.ColumnMenueOptions()->Sorting());
    EXPECT_TRUE(column.ColumnMenueOptions()->Filtering());
    EXPECT_FALSE(column.ColumnHintOptions()->ShowHint());
    EXPECT_EQ(column.Index(), -1);
    // Each construction makes its own GUID, so a second bare column must differ from the first.
    EXPECT_NE(TGanttColumn().GUID(), column.GUID());
}

TEST_F(ColumnsFixture, AddGivesASingleLineEditorOwnedByTheControl)
{
    TGanttColumn* column = columns->Add();
    ASSERT_NE(dynamic_cast<TSingleLineTextEditorProperties*>(column->CellEditor()), nullptr);
    EXPECT_EQ(column->CellEditor()->Owner(), &control);
    EXPECT_EQ(column->CellEditor()->Column(), column);
    TGanttColumn* spin = columns->Add(etSpinEdit);
    EXPECT_EQ(spin->PropertySelector(), etSpinEdit);
    ASSERT_NE(dynamic_cast<TSpinEditEditorProperties*>(spin->CellEditor()), nullptr);
    EXPECT_EQ(spin->CellEditor()->Owner(), &control) << "the editor places its controls on the control's parent";
}

TEST_F(ColumnsFixture, SettersRepaintExceptThePlainFields)
{
    TGanttColumn* column = columns->Add();
    // Returns how many paints one change caused, as the difference of the control's counter before
    // and after it. The checks below are exact, so a setter that painted twice would fail too.
    auto repaints = [&](const std::function<void()>& change) {
        const auto before = control.PaintCount();
        change();
        return control.PaintCount() - before;
    };
    // Each value from here on differs from the default of a bare column, so the counts do not
    // depend on what a setter does with an unchanged value.
    EXPECT_EQ(repaints([&] { column->SetCaption(QStringLiteral("A")); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetVisible(false); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetPrintable(false); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetColor(clRed); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetReadOnly(true); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetVertAlignment(cvaTop); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetHorzAlignment(chaLeft); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetHeaderGlyphVertAlignmnet(cvaTop); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetHeaderGlyphHorzAlignmnet(chaRight); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetWidth(50); }), 1u);
    EXPECT_EQ(repaints([&] { column->SetMinWidth(5); }), 0u);
    EXPECT_EQ(repaints([&] { column->SetPropertySelector(etComboBox); }), 0u);
    EXPECT_EQ(repaints([&] { column->SetFilteredItems(TStringList(QStringList{QStringLiteral("x")})); }), 0u);
    control.BeginLoading();
    EXPECT_EQ(repaints([&] { column->SetCaption(QStringLiteral("B")); }), 0u) << "no repaint while loading";
    // Loaded ends the loading state outside the measured call, so a paint it may cause is not
    // counted. The caption set during loading must still be there afterwards.
    control.Loaded();
    EXPECT_EQ(column->Caption(), QStringLiteral("B"));
}

TEST(GanttColumn, WidthIsNeverNegativeAndNotLimitedByMinOrMax)
{
    TGanttColumn column;
    // Only the lower bound of zero is enforced by the setter: -10 becomes 0, while 5 and 900 stay
    // although the default limits are 20 and 300. The limits take effect in ApplyBestFit.
    column.SetWidth(-10);
    EXPECT_EQ(column.Width(), 0);
    column.SetWidth(5);
    EXPECT_EQ(column.Width(), 5) << "below MinWidth";
    column.SetWidth(900);
    EXPECT_EQ(column.Width(), 900) << "above MaxWidth";
}

TEST(GanttColumn, FontAndHeaderGlyphAreCopies)
{
    TGanttColumn column;
    TFont font;
    font.SetSize(17);
    column.SetFont(font);
    // Changing the source after handing it over tells a copy from a shared reference: the column
    // must still say 17 when the caller's font says 8. The picture below is cleared for the same
    // reason.
    font.SetSize(8);
    EXPECT_EQ(column.Font().Size(), 17);
    TPicture picture;
    picture.SetGraphic(std::make_unique<TBitmap>(4, 3));
    column.SetHeaderGlyph(picture);
    picture.Clear();
    EXPECT_EQ(column.HeaderGlyph().Width(), 4);
}

TEST(GanttColumn, MenuOptionsAreVisibleUnlessBothPartsAreOff)
{
    // Visible follows from the two parts and is true while at least one of them is on. Sorting off
    // alone keeps it true, both off makes it false, and sorting on again restores it.
    TColumnMenueOptions options;
    EXPECT_TRUE(options.Visible());
    options.SetSorting(false);
    EXPECT_TRUE(options.Visible());
    options.SetFiltering(false);
    EXPECT_FALSE(options.Visible());
    options.SetSorting(true);
    EXPECT_TRUE(options.Visible());
}

TEST_F(ColumnsFixture, PropertySelectorKeepsAnEditorOfTheSameKind)
{
    TGanttColumn* column = columns->Add();
    column->SetPropertySelector(etSpinEdit);
    auto* spin = dynamic_cast<TSpinEditEditorProperties*>(column->CellEditor());
    ASSERT_NE(spin, nullptr);
    // The minimum of 5 serves as a marker that would fall back to 0 if setting the same kind again
    // rebuilt the editor.
    spin->SetMinValue(5);
    column->SetPropertySelector(etSpinEdit);
    EXPECT_EQ(column->CellEditor(), spin) << "same kind: the same object with its settings";
    EXPECT_EQ(spin->MinValue(), 5);
    // A detour over another kind discards the settings. The check looks at the minimum and not at
    // the pointer, because a new object may get the address of a freed one.
    column->SetPropertySelector(etComboBox);
    column->SetPropertySelector(etSpinEdit);
    auto* fresh = dynamic_cast<TSpinEditEditorProperties*>(column->CellEditor());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->MinValue(), 0) << "a fresh spin editor after a change of kind";
}

TEST_F(ColumnsFixture, AutoStartAndDateTimeAreDifferentKinds)
{
    TGanttColumn* column = columns->Add(etDateTime);
    // Both kinds use the same editor class, so comparing classes is not enough to decide whether
    // an editor can be kept; its EditorType has to differ as well. The flag set here would survive
    // if the old editor were reused.
    static_cast<TDateTimeEditorProperties*>(column->CellEditor())->SetShowCalWeeks(true);
    column->SetPropertySelector(etAutoStart);
    ASSERT_EQ(column->CellEditor()->EditorType(), etAutoStart);
    EXPECT_FALSE(static_cast<TDateTimeEditorProperties*>(column->CellEditor())->ShowCalWeeks()) << "a new editor";
    column->SetPropertySelector(etAutoEnd);
    EXPECT_EQ(column->CellEditor()->EditorType(), etAutoEnd);
}

TEST_F(ColumnsFixture, EveryKindGetsItsEditorClass)
{
    TGanttColumn* column = columns->Add();
    // The loop casts every integer between the two bounds, so it relies on consecutive enum
    // values. A kind placed after etImageComboBox is not covered until the upper bound moves.
    for (int k = etSingleLineText; k <= etImageComboBox; ++k) {
        column->SetPropertySelector(static_cast<TGanttColumnEditorType>(k));
        ASSERT_NE(column->CellEditor(), nullptr);
        EXPECT_EQ(column->CellEditor()->EditorType(), k);
        EXPECT_EQ(column->CellEditor()->Column(), column);
    }
}

TEST_F(ColumnsFixture, FixedTillHereIsExclusive)
{
    AddTaggedColumns(3);
    // At most one column holds the fixation: fixing column 2 has to release column 0. The control
    // reports the fixed column by index, -1 for none, and the data controller reports it by
    // pointer, null for none.
    columns->Items(0)->SetFixedTillHere(true);
    columns->Items(2)->SetFixedTillHere(true);
    EXPECT_FALSE(columns->Items(0)->FixedTillHere());
    EXPECT_TRUE(columns->Items(2)->FixedTillHere());
    EXPECT_EQ(control.GetFixedColumnID(), 2);
    EXPECT_EQ(dc->GetFixedColumn(), columns->Items(2));
    columns->Items(2)->SetFixedTillHere(false);
    EXPECT_EQ(control.GetFixedColumnID(), -1);
    EXPECT_EQ(dc->GetFixedColumn(), nullptr);
    columns->Items(1)->SetFixedTillHere(true);
    dc->ClearColumnFixation();
    EXPECT_EQ(dc->GetFixedColumn(), nullptr);
}

TEST_F(ColumnsFixture, SortOrderSortsTheRowsButNotWhileLoading)
{
    TGanttColumn* column = columns->Add();
    const char16_t* texts[] = {u"b", u"c", u"a"};
    for (const char16_t* t : texts)
        dc->AddRow()->GetGanttCell(0)->SetText(QString::fromUtf16(t));
    test::EventRecorder<TGanttColumn*, TColumnSortOrder> sorted;
    control.OnColumnSort = sorted.Callback();

    // While loading, the order is stored but neither sorts nor raises the event.
    control.BeginLoading();
    column->SetSortOrder(csAsc);
    EXPECT_EQ(column->SortOrder(), csAsc);
    EXPECT_EQ(sorted.Count(), 0u) << "only stored while loading";
    control.Loaded();

    // Sets the value the column already holds, and it must sort nonetheless. A setter that
    // returned early on an equal value would leave rows unsorted after loading.
    column->SetSortOrder(csAsc);
    ASSERT_EQ(sorted.Count(), 1u);
    EXPECT_EQ(std::get<1>(sorted.Calls()[0]), csAsc);
    QStringList shown;
    for (const TGanttRow* row : control.VisibleRows())
        shown << row->GetGanttCell(0)->Text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(ColumnsFixture, SortOrderAfterDeletingTheFirstColumnSortsByTheRightColumn)
{
    AddTaggedColumns(3);
    // The texts are chosen so that a stale column index shows. Sorting by the first text would
    // order the rows x, y, z and give 1, 3, 2 in the other column; sorting by the right column
    // gives 1, 2, 3.
    const std::pair<const char16_t*, const char16_t*> texts[] = {{u"z", u"2"}, {u"y", u"3"}, {u"x", u"1"}};
    for (const auto& [first, third] : texts) {
        TGanttRow* row = dc->AddRow();
        row->GetGanttCell(1)->SetText(QString::fromUtf16(first));
        row->GetGanttCell(2)->SetText(QString::fromUtf16(third));
    }
    // Deleting the first column shifts the filled cells from positions 1 and 2 to 0 and 1, so the
    // column sorted next is the one that was third.
    columns->Delete(0);
    columns->Items(1)->SetSortOrder(csAsc);
    QStringList shown;
    for (const TGanttRow* row : control.VisibleRows())
        shown << row->GetGanttCell(1)->Text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// Gives the source values that differ from the defaults, so that each check on the copy tells a
// copied value from an untouched one. The drawn rectangle, the hot state and the fixation must
// stay at their defaults in the copy.
TEST_F(ColumnsFixture, AssignCopiesAllButFixationAndGeometry)
{
    TGanttColumn* source = columns->Add(etSpinEdit);
    source->SetCaption(QStringLiteral("Cap"));
    source->SetWidth(77);
    source->SetMinWidth(11);
    source->SetMaxWidth(222);
    source->SetFixedTillHere(true);
    source->SetTag(9);
    source->SetBarTextKey(QStringLiteral("#k"));
    source->SetDefaultCellVerticalAlignment(cvaBottom);
    source->ColumnMenueOptions()->SetFiltering(false);
    source->ColumnHintOptions()->SetHintTitle(QStringLiteral("T"));
    source->SetFilteredItems(TStringList(QStringList{QStringLiteral("a")}));
    source->FDrawedRect = TRect(1, 2, 3, 4);
    source->SetHot(true);
    static_cast<TSpinEditEditorProperties*>(source->CellEditor())->SetMaxValue(42);
    int clicks = 0;
    source->OnButtonClicked = [&](TObject*) { ++clicks; };

    TGanttColumn copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Caption(), QStringLiteral("Cap"));
    EXPECT_EQ(copy.Width(), 77);
    EXPECT_EQ(copy.MinWidth(), 11);
    EXPECT_EQ(copy.MaxWidth(), 222);
    // Assign takes over the GUID as well, so source and copy share one identity, unlike two
    // columns constructed separately.
    EXPECT_EQ(copy.GUID(), source->GUID());
    EXPECT_EQ(copy.Tag(), 9);
    EXPECT_EQ(copy.BarTextKey(), QStringLiteral("#k"));
    EXPECT_EQ(copy.DefaultCellVerticalAlignment(), cvaBottom);
    EXPECT_FALSE(copy.ColumnMenueOptions()->Filtering());
    EXPECT_EQ(copy.ColumnHintOptions()->HintTitle(), QStringLiteral("T"));
    EXPECT_EQ(copy.FilteredItems().Count(), 1);
    EXPECT_FALSE(copy.FixedTillHere());
    EXPECT_EQ(copy.FDrawedRect, TRect());
    EXPECT_FALSE(copy.IsHotTracked());
    EXPECT_EQ(copy.PropertySelector(), etSpinEdit);
    // The editor is rebuilt for the copy with its settings carried over, so the maximum of 42
    // arrives while the owner does not.
    auto* spin = dynamic_cast<TSpinEditEditorProperties*>(copy.CellEditor());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->MaxValue(), 42);
    EXPECT_EQ(spin->Owner(), nullptr) << "a free column's editor has no owner";
    // Event handlers are copied too. Calling the copy's handler raises the counter captured from
    // this test, which proves it is the same handler.
    ASSERT_TRUE(copy.OnButtonClicked);
    copy.OnButtonClicked(nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ColumnsFixture, SetItemAssignsIntoTheExistingColumn)
{
    TGanttColumn* target = columns->Add();
    TGanttColumn source;
    source.SetCaption(QStringLiteral("New"));
    columns->SetItem(0, &source);
    // The column object stays in place and only its contents change, so pointers held elsewhere
    // remain valid.
    EXPECT_EQ(columns->Items(0), target);
    EXPECT_EQ(target->Caption(), QStringLiteral("New"));
    // An index past the end, a negative index and a null source are all ignored: nothing is added
    // and nothing is thrown.
    columns->SetItem(5, &source);
    columns->SetItem(-1, &source);
    columns->SetItem(0, nullptr);
    EXPECT_EQ(columns->Count(), 1);
}

TEST_F(ColumnsFixture, DisplayNames)
{
    AddTaggedColumns(4);
    // The number is the zero-based index, so the fourth column is called 3. A caption, once set,
    // is appended in single quotes.
    EXPECT_EQ(columns->Items(3)->GetDisplayName(), QStringLiteral("Column 3"));
    columns->Items(3)->SetCaption(QStringLiteral("Start"));
    EXPECT_EQ(columns->Items(3)->GetDisplayName(), QStringLiteral("Column 3 - 'Start'"));
    TIndicatorItems items(&control);
    items.Add();
    items.Add()->SetCaption(QStringLiteral("Note"));
    EXPECT_EQ(items.Items(0)->GetDisplayName(), QStringLiteral("Item 0"));
    EXPECT_EQ(items.Items(1)->GetDisplayName(), QStringLiteral("Item 1 - 'Note'"));
}

TEST_F(ColumnsFixture, DestroyingAColumnIsReportedToTheControl)
{
    TGanttColumn* column = columns->Add();
    // The control keeps a plain pointer to the hot column. Unless the deletion clears it, the
    // control would be left pointing at a destroyed object.
    control.SetHottracked(column);
    columns->Delete(0);
    EXPECT_EQ(control.Hottracked(), nullptr);
}

TEST_F(ColumnsFixture, VisibleColumnsAndTheirWidth)
{
    AddTaggedColumns(3);
    columns->Items(0)->SetWidth(10);
    columns->Items(1)->SetWidth(20);
    columns->Items(2)->SetWidth(40);
    columns->Items(1)->SetVisible(false);
    EXPECT_EQ(columns->VisibleColumns(), 2);
    // Hidden columns count for neither number nor width: 10 + 40 = 50, without the 20 of the
    // middle column.
    EXPECT_EQ(columns->VisibleColumnWidth(), 50);
}

// ---------------------------------------------------------------------------------------------
// Cells in step with the columns

TEST_F(ColumnsFixture, AddingColumnsAddsACellToEveryRowOfTheTree)
{
    // The rows exist before the columns here, so every cell has to come from adding a column and
    // none from creating a row.
    MakeTree();
    AddTaggedColumns(2);
    ExpectCellsInStep();
    columns->Add(etDateTime);
    ExpectCellsInStep();
    for (const TGanttRow* row : control.AbsoluteRows()) {
        const TGanttCell* appended = row->GetGanttCell(2);
        // Appending differs from inserting: this cell stays at the top although the column's
        // default is centred, whereas inserted cells and those of later rows take the column's
        // defaults.
        EXPECT_EQ(appended->VertAlignment(), cvaTop) << "an appended cell keeps the cell defaults";
        EXPECT_EQ(appended->HorzAlignment(), chaLeft);
        EXPECT_EQ(appended->Row(), row);
    }
    // Confirms that the loop above visited the whole tree and did not pass on a short list.
    EXPECT_EQ(control.AbsoluteRows().Count(), 6);
}

TEST_F(ColumnsFixture, RowsMadeAfterTheColumnsGetTheColumnsAlignments)
{
    // The default is changed before the row is made, because a row's cells take their alignments
    // from the columns when the row is created.
    columns->Add()->SetDefaultCellHorizontalAlignment(chaRight);
    TGanttRow* row = dc->AddRow();
    EXPECT_EQ(row->GetGanttCell(0)->HorzAlignment(), chaRight);
    EXPECT_EQ(row->GetGanttCell(0)->VertAlignment(), cvaCenter);
}

// One insert into three columns: the index passed in and the position expected after clamping it
// to 0 to 3.
struct InsertCase {
    const char* name;
    int index;
    int expectedPosition;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnsInsert : public ColumnsFixture, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ColumnsInsert, InsertClampsAndInsertsACellAtThePositionInEveryRow)
{
    MakeTree();
    AddTaggedColumns(3);
    TagCellsByColumn();
    TGanttColumn* inserted = columns->Insert(GetParam().index);
    inserted->SetTag(7);
    EXPECT_EQ(columns->IndexOf(inserted), GetParam().expectedPosition);
    EXPECT_EQ(inserted->Index(), GetParam().expectedPosition);
    ExpectCellsInStep();
    for (const TGanttRow* row : control.AbsoluteRows()) {
        const TGanttCell* cell = row->GetGanttCell(GetParam().expectedPosition);
        EXPECT_EQ(cell->Tag, 0) << "a new cell";
        EXPECT_EQ(cell->VertAlignment(), cvaCenter) << "an inserted cell takes the column's defaults";
        // Gives the new cell its column's tag by hand, so that the final check can demand a match
        // at every position, including the inserted one.
        cell->Row()->GetGanttCell(GetParam().expectedPosition)->Tag = 7;
    }
    ExpectCellTagsFollowColumns();
}

// With three columns, index 3 and everything above it appends. The largest int is included because
// adding one to it would overflow.
INSTANTIATE_TEST_SUITE_P(Indexes, ColumnsInsert,
                         ::testing::Values(InsertCase{"MinusOne", -1, 0}, InsertCase{"MinusFive", -5, 0}, InsertCase{"Zero", 0, 0},
                                           InsertCase{"Middle", 2, 2}, InsertCase{"Count", 3, 3}, InsertCase{"NinetyNine", 99, 3},
                                           InsertCase{"Huge", 2147483647, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// One deletion from three columns tagged 100, 101 and 102: the index passed in and the tag that
// must be gone afterwards. Deleting clamps to the last column, so index 3 removes tag 102, while
// inserting at 3 appends.
struct DeleteCase {
    const char* name;
    int index;
    int deletedTag;
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnsDelete : public ColumnsFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ColumnsDelete, DeleteClampsAndRemovesTheCellsOfThatColumn)
{
    MakeTree();
    AddTaggedColumns(3);
    TagCellsByColumn();
    columns->Delete(GetParam().index);
    ASSERT_EQ(columns->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(columns->Items(i)->Tag(), GetParam().deletedTag);
    ExpectCellsInStep();
    ExpectCellTagsFollowColumns();
}

INSTANTIATE_TEST_SUITE_P(Indexes, ColumnsDelete,
                         ::testing::Values(DeleteCase{"MinusOne", -1, 100}, DeleteCase{"MinusFive", -5, 100},
                                           DeleteCase{"Middle", 1, 101}, DeleteCase{"Last", 2, 102}, DeleteCase{"Count", 3, 102},
                                           DeleteCase{"NinetyNine", 99, 102}, DeleteCase{"Huge", 2147483647, 102}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no column left there is no position to clamp to, so Delete raises for index 0 as well as
// for a negative one. The unchanged paint count and the cell counts show that it does so before
// changing anything.
TEST_F(ColumnsFixture, DeleteOnAnEmptyCollectionRaisesBeforeTouchingAnyRow)
{
    MakeTree();
    const auto before = control.PaintCount();
    EXPECT_THROW(columns->Delete(0), EVantrelError);
    EXPECT_THROW(columns->Delete(-3), EVantrelError);
    EXPECT_EQ(columns->Count(), 0);
    ExpectCellsInStep();
    EXPECT_EQ(control.PaintCount(), before);
}

TEST_F(ColumnsFixture, ClearRemovesEveryCellOfEveryRow)
{
    MakeTree();
    AddTaggedColumns(3);
    columns->Clear();
    EXPECT_EQ(columns->Count(), 0);
    ExpectCellsInStep();
    // A column added after Clear must give each row exactly one cell, which would fail if old
    // cells had been left behind.
    AddTaggedColumns(1);
    ExpectCellsInStep();
}

TEST_F(ColumnsFixture, SetIndexMovesTheCellsAlong)
{
    MakeTree();
    AddTaggedColumns(4);
    TagCellsByColumn();
    // Tags run 100, 101, 102, 103. Moving the first to 2 gives 101, 102, 100, 103; index -7 clamps
    // to 0 and gives 103, 101, 102, 100; index 1000 clamps to 3 and gives 101, 102, 100, 103.
    columns->Items(0)->SetIndex(2);
    EXPECT_EQ(columns->Items(2)->Tag(), 100);
    ExpectCellTagsFollowColumns();
    columns->Items(3)->SetIndex(-7);
    EXPECT_EQ(columns->Items(0)->Tag(), 103);
    ExpectCellTagsFollowColumns();
    columns->Items(0)->SetIndex(1000);
    EXPECT_EQ(columns->Items(3)->Tag(), 103);
    ExpectCellTagsFollowColumns();
}

TEST_F(ColumnsFixture, ChangesRepaintOnce)
{
    dc->AddRow();
    auto before = control.PaintCount();
    columns->Add();
    EXPECT_GE(control.PaintCount(), before + 1);
    before = control.PaintCount();
    // Three changes inside the bracket must not paint at all; the paint comes once the bracket is
    // closed.
    columns->BeginUpdate();
    columns->Add();
    columns->Insert(0);
    columns->Delete(1);
    EXPECT_EQ(control.PaintCount(), before) << "the collection forwards BeginUpdate to the control";
    EXPECT_TRUE(control.IsInUpdateMode());
    columns->EndUpdate();
    EXPECT_FALSE(control.IsInUpdateMode());
    EXPECT_GT(control.PaintCount(), before);
    // One call more than was opened. It must be ignored, since a negative count would upset the
    // next BeginUpdate.
    columns->EndUpdate();
    EXPECT_EQ(columns->UpdateCount(), 0) << "never below zero";
}

TEST(GanttColumns, ACollectionWithoutOwnerKeepsWorking)
{
    // Without a control there is nothing to forward updates or repaints to, and each call has to
    // cope with that. One column plus one inserted makes two, and Delete(5) clamps to the last,
    // leaving one.
    TGanttColumns columns(nullptr);
    TGanttColumn* column = columns.Add();
    EXPECT_EQ(column->CellEditor()->Owner(), nullptr);
    columns.BeginUpdate();
    columns.Insert(0);
    columns.EndUpdate();
    columns.Delete(5);
    columns.Refresh();
    EXPECT_EQ(columns.Count(), 1);
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
}

TEST_F(ColumnsFixture, AColumnFreedDirectlyLeavesTheCollection)
{
    AddTaggedColumns(2);
    // The column's destructor takes it out of the collection, which would otherwise keep a
    // dangling pointer. The one left is the second, tagged 101.
    delete columns->Items(0);
    ASSERT_EQ(columns->Count(), 1);
    EXPECT_EQ(columns->Items(0)->Tag(), 101);
}

// ---------------------------------------------------------------------------------------------
// Indicator items

TEST_F(ColumnsFixture, IndicatorItemsClampInsertAndDelete)
{
    TIndicatorItems items(&control);
    // The order grows from a to front, a and then to front, a, back. Delete(99) removes back and
    // Delete(-1) removes front, so a remains.
    items.Add()->SetCaption(QStringLiteral("a"));
    items.Insert(-5)->SetCaption(QStringLiteral("front"));
    items.Insert(99)->SetCaption(QStringLiteral("back"));
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Items(0)->Caption(), QStringLiteral("front"));
    EXPECT_EQ(items.Items(2)->Caption(), QStringLiteral("back"));
    EXPECT_EQ(items.Items(2)->Index(), 2);
    EXPECT_EQ(items.Items(-1), nullptr);
    EXPECT_EQ(items.Items(3), nullptr);
    items.Delete(99);
    EXPECT_EQ(items.Items(1)->Caption(), QStringLiteral("a"));
    items.Delete(-1);
    EXPECT_EQ(items.Items(0)->Caption(), QStringLiteral("a"));
    items.Clear();
    // Deleting from an empty item collection does nothing, whereas the column collection raises an
    // error in that case.
    items.Delete(0);
    EXPECT_EQ(items.Count(), 0);
}

TEST_F(ColumnsFixture, IndicatorItemAssignCopiesEverything)
{
    TIndicatorItem source;
    source.SetCaption(QStringLiteral("c"));
    source.SetHintDescription(QStringLiteral("h"));
    source.SetAutoBehaviour(giaNote);
    TPicture picture;
    picture.SetGraphic(std::make_unique<TBitmap>(5, 6));
    source.SetGlpyh(picture);
    source.SetGlyphInactive(picture);
    TIndicatorItem target;
    target.Assign(&source);
    // A null source must leave the values from the previous Assign untouched.
    target.Assign(nullptr);
    EXPECT_EQ(target.Caption(), QStringLiteral("c"));
    EXPECT_EQ(target.HintDescription(), QStringLiteral("h"));
    EXPECT_EQ(target.AutoBehaviour(), giaNote);
    EXPECT_EQ(target.Glpyh().Width(), 5);
    EXPECT_EQ(target.GlyphInactive().Height(), 6);
    EXPECT_EQ(target.Index(), -1);
}

TEST_F(ColumnsFixture, IndicatorItemsAssignKeepsTheirOwnOwner)
{
    // An undo snapshot's column has no owner; restoring it must leave the live items able to
    // forward updates to their control.
    TGanttColumn snapshot;
    snapshot.SetPropertySelector(etIndicator);
    auto* snapshotEditor = static_cast<TIndicatorEditorProperties*>(snapshot.CellEditor());
    EXPECT_EQ(snapshotEditor->Items()->GetOwner(), nullptr);
    snapshotEditor->Items()->Add()->SetCaption(QStringLiteral("x"));
    snapshotEditor->Items()->Add()->SetCaption(QStringLiteral("y"));

    TGanttColumn* live = columns->Add(etIndicator);
    // Both columns have the indicator kind, so the items are copied into the live editor. Taking
    // over the snapshot's null owner as well would cut the live items off from the control, which
    // the update and paint checks below would reveal.
    live->Assign(&snapshot);
    auto* liveEditor = static_cast<TIndicatorEditorProperties*>(live->CellEditor());
    ASSERT_EQ(liveEditor->Items()->Count(), 2);
    EXPECT_EQ(liveEditor->GetItem(1)->Caption(), QStringLiteral("y"));
    EXPECT_EQ(liveEditor->Items()->GetOwner(), &control);
    liveEditor->Items()->BeginUpdate();
    EXPECT_TRUE(control.IsInUpdateMode());
    liveEditor->Items()->EndUpdate();
    EXPECT_FALSE(control.IsInUpdateMode());
    const auto before = control.PaintCount();
    liveEditor->Items()->Add();
    EXPECT_GT(control.PaintCount(), before);
}

TEST_F(ColumnsFixture, IndicatorItemsSetItemAssignsIntoTheExistingItem)
{
    TIndicatorItems items(&control);
    TIndicatorItem* existing = items.Add();
    TIndicatorItem source;
    source.SetCaption(QStringLiteral("s"));
    items.SetItem(0, &source);
    // Index 3 is past the end and is ignored.
    items.SetItem(3, &source);
    EXPECT_EQ(items.Items(0), existing);
    EXPECT_EQ(existing->Caption(), QStringLiteral("s"));
    delete existing;
    EXPECT_EQ(items.Count(), 0) << "a freed item leaves its collection";
}

TEST(IndicatorItems, TheOwnerIsForgottenWhenTheControlGoes)
{
    auto control = std::make_unique<TVantrel>();
    TIndicatorItems items(control.get());
    EXPECT_EQ(items.GetOwner(), control.get());
    // The items outlive their control here. The owner must read null afterwards, or the update
    // calls that follow would reach a destroyed object.
    control.reset();
    EXPECT_EQ(items.GetOwner(), nullptr);
    items.BeginUpdate();
    items.Add();
    items.EndUpdate();
    EXPECT_EQ(items.Count(), 1);
}
