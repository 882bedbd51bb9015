/*
 * Drives the column operations of a Gantt data controller through a real control and checks the
 * results with GoogleTest. Each test builds columns and rows through the controller, runs an
 * insert, move, delete, clear, sort or best fit, then reads back columns, cells, visible rows,
 * events and undo steps. Cells are matched to columns by tags: both are stamped with the same
 * number before an operation and must still agree after it. Sorting is judged by the visible row
 * list and the order keys, while the row tree has to stay as it was. The caption tests also switch
 * the language resources and must put German back before they finish.
 */
#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "foundation/ganttresources.h"
#include "platform/stringlist.h"
#include "platform/canvas.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vantrel;

namespace {

// GoogleTest builds a new fixture for each test, so columns, rows and undo steps never carry over.
// The two pointers are fetched from control in their initialisers, so control has to stay declared
// before them.
struct ColumnOpsFixture : ::testing::Test {
    TVantrel control;
    TGanttColumns* columns = control.Columns();
    TGanttDataController* dc = control.DataController();

    // Tags count up from 100 in creation order, so 3 columns carry 100, 101 and 102, and a tag
    // still tells where a column started after it has moved.
    void AddTaggedColumns(int n)
    {
        for (int i = 0; i < n; ++i)
            dc->AddColumn()->SetTag(100 + i);
    }

    // Call this once rows and columns exist and before the operation under test. Stamping again
    // afterwards would make cells and columns agree whatever the operation did.
    void TagCellsByColumn() const
    {
        for (const TGanttRow* row : control.AbsoluteRows())
            for (int i = 0; i < row->CellCount(); ++i)
                row->GetGanttCell(i)->Tag = columns->Items(i)->Tag();
    }

    // The count is asserted first because a row with more cells than columns would index past the
    // last column. ASSERT_EQ leaves only this helper, so the calling test carries on after such a
    // failure.
    void ExpectCellsFollowColumns() const
    {
        for (const TGanttRow* row : control.AbsoluteRows()) {
            ASSERT_EQ(row->CellCount(), columns->Count());
            for (int i = 0; i < row->CellCount(); ++i)
                EXPECT_EQ(row->GetGanttCell(i)->Tag, columns->Items(i)->Tag()) << "row " << row->AbsoluteIndex() << " col " << i;
        }
    }

    // The column has to exist before this is called, since the cell at that index is dereferenced
    // at once. With a parent the row is added as its child, otherwise at the top level.
    TGanttRow* RowWithText(const QString& text, int column = 0, TGanttRow* parent = nullptr)
    {
        TGanttRow* row = parent ? parent->AddChild() : dc->AddRow();
        row->GetGanttCell(column)->SetText(text);
        return row;
    }

    // Reads the display list, not the tree, so the result shows the effect of a sort.
    QStringList VisibleTexts(int column = 0) const
    {
        QStringList texts;
        for (const TGanttRow* row : control.VisibleRows())
            texts << row->GetGanttCell(column)->Text();
        return texts;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Column operations

TEST_F(ColumnOpsFixture, AddColumnKeepsEveryRowInStepAndSetsTheKind)
{
    // The rows come before the columns and are nested three deep, so each AddColumn has to extend
    // existing rows on every level.
    TGanttRow* parent = dc->AddRow();
    parent->AddChild()->AddChild();
    dc->AddColumn();
    TGanttColumn* date = dc->AddColumn(etDateTime);
    EXPECT_EQ(date->PropertySelector(), etDateTime);
    // The selector alone would only show that the kind was stored; the cast shows that the
    // matching editor object was created too.
    EXPECT_NE(dynamic_cast<TDateTimeEditorProperties*>(date->CellEditor()), nullptr);
    EXPECT_EQ(dc->ColCount(), 2);
    for (const TGanttRow* row : control.AbsoluteRows())
        EXPECT_EQ(row->CellCount(), 2);
}

TEST_F(ColumnOpsFixture, ColumnOperationsDoNotReportAModification)
{
    // The recorder is attached before the first column is added, so adding is covered as well.
    // Sorting differs from these operations: it does report a modification.
    test::EventRecorder<TObject*, QString> modified;
    control.OnDataModified = modified.Callback();
    AddTaggedColumns(3);
    dc->InsertColumn(1);
    dc->MoveColumn(0, 2);
    dc->DeleteColumn(0);
    dc->ClearColumns();
    EXPECT_EQ(modified.Count(), 0u);
}

TEST_F(ColumnOpsFixture, InsertColumnClampsAndGivesTheNewCellsTheColumnDefaults)
{
    dc->AddRow();
    dc->AddRow()->AddChild();
    AddTaggedColumns(2);
    TagCellsByColumn();
    // -3 lands at index 0 and 1000 at the end. With the two tagged columns between them the order
    // is front, 100, 101, back, which is why back is expected at index 3.
    TGanttColumn* front = dc->InsertColumn(-3);
    front->SetTag(7);
    TGanttColumn* back = dc->InsertColumn(1000);
    back->SetTag(8);
    EXPECT_EQ(columns->Items(0), front);
    EXPECT_EQ(columns->Items(3), back);
    for (const TGanttRow* row : control.AbsoluteRows()) {
        EXPECT_EQ(row->GetGanttCell(0)->VertAlignment(), cvaCenter);
        EXPECT_EQ(row->GetGanttCell(3)->VertAlignment(), cvaCenter);
        // Only the new cells are stamped by hand. The older cells keep the tags from before the
        // inserts, so the closing comparison still notices one that ended up under the wrong
        // column.
        row->GetGanttCell(0)->Tag = 7;
        row->GetGanttCell(3)->Tag = 8;
    }
    ExpectCellsFollowColumns();
}

TEST_F(ColumnOpsFixture, InsertCellToRowsDoesNotRepaintPerCell)
{
    for (int i = 0; i < 20; ++i)
        dc->AddRow();
    AddTaggedColumns(1);
    // Taken after the rows and the column are in place, so their own repaints do not count.
    const auto before = control.PaintCount();
    dc->InsertColumn(0);
    // The bound does not depend on the number of rows: one repaint per inserted cell would give at
    // least 20 here.
    EXPECT_LE(control.PaintCount() - before, 2u);
    EXPECT_FALSE(control.IsUpdateBlocked()) << "the block is lifted again";
}

TEST_F(ColumnOpsFixture, DeleteColumnClampsTheIndex)
{
    dc->AddRow();
    dc->AddRow();
    AddTaggedColumns(3);
    TagCellsByColumn();
    // Tags 100, 101, 102 become 101, 102 after the first call. Index 99 then removes 102, so 101
    // is what remains both times at index 0.
    dc->DeleteColumn(-5);
    EXPECT_EQ(columns->Items(0)->Tag(), 101) << "-5 deletes the first column";
    ExpectCellsFollowColumns();
    dc->DeleteColumn(99);
    ASSERT_EQ(columns->Count(), 1);
    EXPECT_EQ(columns->Items(0)->Tag(), 101) << "99 deletes the last column";
    ExpectCellsFollowColumns();
}

// With no columns there is no index to clamp to, so this case has to end before any column or cell
// is touched.
TEST_F(ColumnOpsFixture, DeleteColumnWithoutColumnsDoesNothing)
{
    dc->AddRow();
    EXPECT_NO_THROW(dc->DeleteColumn(0));
    EXPECT_NO_THROW(dc->DeleteColumn(-1));
    EXPECT_EQ(columns->Count(), 0);
}

// The tags field holds the expected order from left to right after the move, starting from 100,
// 101, 102, 103.
struct MoveCase {
    const char* name;
    int from;
    int to;
    std::vector<int> tags;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnMoves : public ColumnOpsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ColumnMoves, MoveColumnTakesTheCellsAlong)
{
    TGanttRow* parent = dc->AddRow();
    parent->AddChild();
    dc->AddRow();
    AddTaggedColumns(4);
    TagCellsByColumn();
    dc->MoveColumn(GetParam().from, GetParam().to);
    std::vector<int> tags;
    for (int i = 0; i < columns->Count(); ++i)
        tags.push_back(columns->Items(i)->Tag());
    EXPECT_EQ(tags, GetParam().tags);
    // The cells were stamped before the move, so this fails if only the column changes place and
    // its cells stay behind.
    ExpectCellsFollowColumns();
    EXPECT_FALSE(control.IsInUpdateMode()) << "BeginUpdate and EndUpdate balance";
}

// The target is the index the column has afterwards: moving 0 to 2 gives 101, 102, 100, 103. A
// target below 0 means the front and one at or past the count means the end. A source outside the
// columns is not clamped, and the order stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, ColumnMoves,
    ::testing::Values(MoveCase{"FirstToThird", 0, 2, {101, 102, 100, 103}}, MoveCase{"LastToFirst", 3, 0, {103, 100, 101, 102}},
                      MoveCase{"Same", 1, 1, {100, 101, 102, 103}}, MoveCase{"TargetNegative", 2, -1, {102, 100, 101, 103}},
                      MoveCase{"TargetCount", 0, 4, {101, 102, 103, 100}}, MoveCase{"TargetHuge", 1, 2147483647, {100, 102, 103, 101}},
                      MoveCase{"SourceNegative", -1, 2, {100, 101, 102, 103}},
                      MoveCase{"SourceCount", 4, 0, {100, 101, 102, 103}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnOpsFixture, ClearColumnsFreesEveryCell)
{
    TGanttRow* parent = dc->AddRow();
    parent->AddChild();
    AddTaggedColumns(3);
    // The rows themselves survive; they are walked below and must be left with no cells.
    dc->ClearColumns();
    EXPECT_EQ(columns->Count(), 0);
    for (const TGanttRow* row : control.AbsoluteRows())
        EXPECT_EQ(row->CellCount(), 0);
}

TEST_F(ColumnOpsFixture, ColumnOfCellAndCellProperties)
{
    AddTaggedColumns(3);
    TGanttRow* row = dc->AddRow();
    EXPECT_EQ(dc->ColumnOfCell(row->GetGanttCell(2)), columns->Items(2));
    // This cell belongs to no row, so there is no column to find and the lookup answers null, as
    // it does for a null cell.
    TGanttCell loose(&control, nullptr);
    EXPECT_EQ(dc->ColumnOfCell(&loose), nullptr);
    EXPECT_EQ(dc->ColumnOfCell(nullptr), nullptr);
    EXPECT_EQ(row->GetGanttCell(1)->ColumnIndex(), 1);
}

TEST_F(ColumnOpsFixture, LookUpItemsAreTheDistinctTextsInRowOrder)
{
    AddTaggedColumns(2);
    const char16_t* texts[] = {u"Bern", u"berlin", u"BERN", u"", u"Basel", u"Berlin"};
    TGanttRow* parent = nullptr;
    // The first text becomes a top-level row and the other five become its children, so the lookup
    // has to go below the top level.
    for (const char16_t* t : texts) {
        TGanttRow* row = parent ? parent->AddChild() : dc->AddRow();
        row->GetGanttCell(1)->SetText(QString::fromUtf16(t));
        if (!parent)
            parent = row;
    }
    TStringList list(QStringList{QStringLiteral("old")});
    // Texts are compared without regard to case and the first spelling wins: BERN is dropped after
    // Bern, and Berlin after berlin. An empty text counts as a value of its own. The entry "old"
    // must disappear, so the list is replaced and not extended.
    dc->GetLookUpItemsFromColumn(1, list);
    EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("Bern"), QStringLiteral("berlin"), QString(), QStringLiteral("Basel")}));
    // An index outside the two columns still empties the list, so no entries of an earlier lookup
    // are left in it.
    dc->GetLookUpItemsFromColumn(7, list);
    EXPECT_TRUE(list.IsEmpty());
    dc->GetLookUpItemsFromColumn(-1, list);
    EXPECT_TRUE(list.IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Sorting

TEST_F(ColumnOpsFixture, EqualTextsKeepTheirOrder)
{
    dc->AddColumn();
    TGanttRow* b1 = RowWithText(QStringLiteral("b"));
    TGanttRow* a = RowWithText(QStringLiteral("a"));
    TGanttRow* b2 = RowWithText(QStringLiteral("B"));
    // "b" and "B" compare equal, so b1 stays ahead of b2. The keys are handed out in steps of 1000
    // in sorted order: a 1000, b1 2000, b2 3000.
    dc->SortColumn(0, csAsc);
    EXPECT_EQ(a->Order(), 1000.0);
    EXPECT_EQ(b1->Order(), 2000.0);
    EXPECT_EQ(b2->Order(), 3000.0);
    EXPECT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{a, b1, b2}));
    // Descending order is not the ascending list reversed, which would give b2, b1, a. Equal texts
    // keep their row order in both directions.
    dc->SortColumn(0, csDesc);
    EXPECT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{b1, b2, a}));
}

TEST_F(ColumnOpsFixture, SortingKeepsTheTreeAndSortsEverySiblingList)
{
    dc->AddColumn();
    TGanttRow* p2 = RowWithText(QStringLiteral("p2"));
    TGanttRow* c2 = RowWithText(QStringLiteral("c2"), 0, p2);
    TGanttRow* c1 = RowWithText(QStringLiteral("c1"), 0, p2);
    TGanttRow* p1 = RowWithText(QStringLiteral("p1"));
    // The rows are entered in descending order on both levels, so the top list and the child list
    // each have to be rearranged.
    dc->SortColumn(0, csAsc);
    EXPECT_EQ(VisibleTexts(), (QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("c1"), QStringLiteral("c2")}));
    // One counter: the children's list is sorted first, the top list continues after its keys.
    EXPECT_EQ(c1->Order(), 1000.0);
    EXPECT_EQ(c2->Order(), 2000.0);
    EXPECT_EQ(p1->Order(), 3000.0);
    EXPECT_EQ(p2->Order(), 4000.0);
    EXPECT_EQ(control.Rows().Vector(), (std::vector<TGanttRow*>{p2, p1})) << "the tree itself is untouched";
    // The child list also keeps its insertion order; only the order keys and the visible list
    // changed.
    EXPECT_EQ(p2->Childs(), (std::vector<TGanttRow*>{c2, c1}));
}

TEST_F(ColumnOpsFixture, SortColumnStoresTheOrderFiresAndReports)
{
    dc->AddColumn()->SetCaption(QStringLiteral("Name"));
    RowWithText(QStringLiteral("b"));
    RowWithText(QStringLiteral("a"));
    test::EventRecorder<TGanttColumn*, TColumnSortOrder> sorted;
    test::EventRecorder<TObject*, QString> modified;
    control.OnColumnSort = sorted.Callback();
    control.OnDataModified = modified.Callback();
    // Called before the sort so that both events have to get through the silenced state.
    dc->events_silence();
    dc->SortColumn(0, csDesc);
    EXPECT_EQ(columns->Items(0)->SortOrder(), csDesc);
    ASSERT_EQ(sorted.Count(), 1u) << "fires also while silenced";
    EXPECT_EQ(std::get<0>(sorted.Calls()[0]), columns->Items(0));
    EXPECT_EQ(std::get<1>(sorted.Calls()[0]), csDesc);
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), columns->Items(0));
    // The reported text is the bare word, without the column caption, although the column has one.
    // The undo step of a sort does carry the caption.
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Sortieren"));
    EXPECT_EQ(VisibleTexts(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(ColumnOpsFixture, SortColumnOutsideTheColumnsDoesNothing)
{
    dc->AddColumn();
    test::EventRecorder<TGanttColumn*, TColumnSortOrder> sorted;
    control.OnColumnSort = sorted.Callback();
    // An index outside the columns is ignored and not clamped as in DeleteColumn. 1 is the first
    // index past the end, and the largest int would overflow if the range check added to it.
    dc->SortColumn(-1, csAsc);
    dc->SortColumn(1, csAsc);
    dc->SortColumn(2147483647, csAsc);
    EXPECT_EQ(sorted.Count(), 0u);
}

TEST_F(ColumnOpsFixture, TwoSortedColumnsKeepTheirOrderAndTheListFollowsTheLastSort)
{
    dc->AddColumn();
    dc->AddColumn();
    const std::pair<const char16_t*, const char16_t*> texts[] = {{u"a", u"3"}, {u"c", u"1"}, {u"b", u"2"}};
    for (const auto& [first, second] : texts) {
        TGanttRow* row = dc->AddRow();
        row->GetGanttCell(0)->SetText(QString::fromUtf16(first));
        row->GetGanttCell(1)->SetText(QString::fromUtf16(second));
    }
    // By column 1 alone the rows would read c, b, a. The later sort by column 0 decides the list,
    // yet column 1 keeps its sort mark.
    dc->SortColumn(1, csAsc);
    dc->SortColumn(0, csAsc);
    EXPECT_EQ(columns->Items(0)->SortOrder(), csAsc);
    EXPECT_EQ(columns->Items(1)->SortOrder(), csAsc);
    EXPECT_EQ(VisibleTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(ColumnOpsFixture, CancelSortShowsTreeOrderAgainWithoutEvent)
{
    dc->AddColumn();
    RowWithText(QStringLiteral("b"));
    RowWithText(QStringLiteral("a"));
    dc->SortColumn(0, csAsc);
    test::EventRecorder<TGanttColumn*, TColumnSortOrder> sorted;
    // Attached after the sort, so the recorder would see only an event from CancelSort.
    control.OnColumnSort = sorted.Callback();
    dc->CancelSort();
    EXPECT_EQ(columns->Items(0)->SortOrder(), csNone);
    EXPECT_EQ(VisibleTexts(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(sorted.Count(), 0u);
}

TEST_F(ColumnOpsFixture, CancelSortIsNoUndoStepAndNoReport)
{
    dc->AddColumn();
    dc->AddColumn();
    RowWithText(QStringLiteral("b"));
    RowWithText(QStringLiteral("a"));
    dc->SortColumn(0, csAsc);
    dc->SortColumn(1, csDesc);
    // Puts one entry on the redo stack. A new undo step would discard it, so its survival shows
    // that CancelSort pushed nothing.
    control.UndoRedoStack()->Undo();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    // Both sizes are read after the Undo call, because that call itself moves a step from one
    // stack to the other.
    const size_t undoSteps = stack->UndoStack.size();
    const size_t redoSteps = stack->RedoStack.size();
    ASSERT_EQ(redoSteps, 1u);
    test::EventRecorder<TObject*, QString> modified;
    test::EventRecorder<TGanttColumn*, TColumnSortOrder> sorted;
    control.OnDataModified = modified.Callback();
    control.OnColumnSort = sorted.Callback();
    dc->CancelSort();
    EXPECT_EQ(columns->Items(0)->SortOrder(), csNone);
    EXPECT_EQ(columns->Items(1)->SortOrder(), csNone);
    EXPECT_EQ(stack->UndoStack.size(), undoSteps);
    EXPECT_EQ(stack->RedoStack.size(), redoSteps) << "no push, so the redo stack stays";
    EXPECT_EQ(modified.Count(), 0u);
    EXPECT_EQ(sorted.Count(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Undo captions of the column operations

namespace {

// The action takes the controller as an argument because the cases are created before any fixture
// exists. The two texts are the expected undo captions in each language.
struct CaptionCase {
    const char* name;
    std::function<void(TGanttDataController*)> action;
    const char16_t* german;
    const char16_t* english;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnCaptions : public ColumnOpsFixture, public ::testing::WithParamInterface<std::tuple<CaptionCase, bool>> {};

} // namespace

TEST_P(ColumnCaptions, EachOperationIsOneUndoStepWithItsCaption)
{
    const auto& [c, english] = GetParam();
    // The caption texts come from shared resources, so the language has to be switched before the
    // action records its undo step.
    if (english)
        CreateDefaultRessources_ENG();
    // These captions stand at indexes 0, 1 and 2 and reappear in the expected texts, so their
    // order must match the indexes used by the cases.
    for (const char* caption : {"Name", "Start", "Dauer"})
        dc->AddColumn()->SetCaption(QString::fromLatin1(caption));
    // Gives the filter case a row whose text matches its filter value.
    RowWithText(QStringLiteral("x"));
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    const size_t before = stack->UndoStack.size();
    c.action(dc);
    // The caption is copied while the chosen language is still active. The guard is needed because
    // back() on an empty container is undefined.
    const QString caption = stack->UndoStack.empty() ? QString() : stack->UndoStack.back().Caption;
    const size_t after = stack->UndoStack.size();
    // German is restored before the checks, so later tests find the language they expect even if a
    // check here is turned into an assertion that returns early.
    if (english)
        CreateDefaultRessources_GER();
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(caption, QString::fromUtf16(english ? c.english : c.german));
}

// Nine operations in two languages give 18 tests. Operations on one existing column name it
// between backticks, while adding, inserting and clearing do not. DeleteClamped expects the
// caption of the column really removed: index 99 ends at 2, which is Dauer.
INSTANTIATE_TEST_SUITE_P(
    Operations, ColumnCaptions,
    ::testing::Combine(
        ::testing::Values(
            CaptionCase{"Add", [](TGanttDataController* dc) { dc->AddColumn(); }, u"Spalte hinzufügen", u"Add column"},
            CaptionCase{"AddOfKind", [](TGanttDataController* dc) { dc->AddColumn(etDateTime); }, u"Spalte hinzufügen",
                        u"Add column"},
            CaptionCase{"Insert", [](TGanttDataController* dc) { dc->InsertColumn(1); }, u"Spalte einfügen", u"Insert column"},
            CaptionCase{"Delete", [](TGanttDataController* dc) { dc->DeleteColumn(1); }, u"Spalte entfernen `Start`",
                        u"Remove column `Start`"},
            CaptionCase{"DeleteClamped", [](TGanttDataController* dc) { dc->DeleteColumn(99); }, u"Spalte entfernen `Dauer`",
                        u"Remove column `Dauer`"},
            CaptionCase{"Move", [](TGanttDataController* dc) { dc->MoveColumn(0, 2); }, u"Spalte verschieben `Name`",
                        u"Reposition column `Name`"},
            CaptionCase{"Clear", [](TGanttDataController* dc) { dc->ClearColumns(); }, u"Alle Spalte(n) löschen",
                        u"Remove all columns"},
            CaptionCase{"Sort", [](TGanttDataController* dc) { dc->SortColumn(2, csAsc); }, u"Sortieren `Dauer`",
                        u"Sort `Dauer`"},
            CaptionCase{"Filter",
                        [](TGanttDataController* dc) { dc->ApplyFilter(0, TStringList(QStringList{QStringLiteral("x")})); },
                        u"Filtern `Name`", u"Filtering `Name`"}),
        ::testing::Bool()),
    [](const auto& info) {
        // GoogleTest needs unique names made of letters, digits and underscores, so the language
        // is appended directly, as in DeleteGerman.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "English" : "German");
    });

TEST_F(ColumnOpsFixture, SortingASpinColumnPutsEmptyCellsFirstInRowOrder)
{
    dc->AddColumn(etSpinEdit);
    const char16_t* texts[] = {u"12", u"", u"3", u"x", u"", u"-4"};
    std::vector<TGanttRow*> rows;
    for (const char16_t* t : texts)
        rows.push_back(RowWithText(QString::fromUtf16(t)));
    // Numbers are compared by value: as text, 12 would come before 3. After the empty cells the
    // candidates in row order are 12, 3, x, -4. First -4 is picked, then 3, then 12 because it
    // stands before x, and x is left. Since x equals every number while the numbers differ, the
    // comparison is no consistent ordering, and another sort algorithm could place x elsewhere.
    dc->SortColumn(0, csAsc);
    const std::vector<TGanttRow*> shown = control.VisibleRows().Vector();
    // The empty rows are compared by pointer, since their equal texts could not show which of them
    // comes first.
    EXPECT_EQ(shown[0], rows[1]);
    EXPECT_EQ(shown[1], rows[4]);
    // The rest follows the picking rule: "x" equals every number and is taken when it comes first.
    EXPECT_EQ(VisibleTexts(), (QStringList{QString(), QString(), QStringLiteral("-4"), QStringLiteral("3"), QStringLiteral("12"),
                                           QStringLiteral("x")}));
}

TEST_F(ColumnOpsFixture, SortingADateColumnPutsZeroAndEmptyBeforeAllDates)
{
    dc->AddColumn(etDateTime);
    const char16_t* texts[] = {u"05.03.2024", u"0", u"01.01.2023", u"", u"31.12.1999"};
    for (const char16_t* t : texts)
        RowWithText(QString::fromUtf16(t));
    // The dates are read as day, month, year. Sorted as text, 01.01.2023 would come before
    // 31.12.1999. "0" and the empty text stand ahead of them in their row order.
    dc->SortColumn(0, csAsc);
    EXPECT_EQ(VisibleTexts(), (QStringList{QStringLiteral("0"), QString(), QStringLiteral("31.12.1999"), QStringLiteral("01.01.2023"),
                                           QStringLiteral("05.03.2024")}));
}

TEST_F(ColumnOpsFixture, SortingACurrencyColumnSortsByAmount)
{
    dc->AddColumn(etCurrencyEdit);
    const char16_t* texts[] = {u"1.234,50 €", u"999,00 €", u"5,5 €", u"-2,00 €"};
    for (const char16_t* t : texts)
        RowWithText(QString::fromUtf16(t));
    // The dot groups thousands and the comma starts the decimals, so the first text is 1234.50 and
    // comes last. Sorted as text it would come before 5,5.
    dc->SortColumn(0, csAsc);
    EXPECT_EQ(VisibleTexts(), (QStringList{QStringLiteral("-2,00 €"), QStringLiteral("5,5 €"), QStringLiteral("999,00 €"),
                                           QStringLiteral("1.234,50 €")}));
}

// ---------------------------------------------------------------------------------------------
// Best fit

TEST_F(ColumnOpsFixture, BestFitWithoutTextsIsTheCaptionWidthWithinTheLimits)
{
    TGanttColumn* column = dc->AddColumn();
    column->SetCaption(QStringLiteral("Vorgangsname"));
    // With sorting and filtering off in the column menu, the expected width is the caption text
    // plus 8 and nothing more.
    column->ColumnMenueOptions()->SetSorting(false);
    column->ColumnMenueOptions()->SetFiltering(false);
    dc->AddRow();
    TCanvas canvas;
    canvas.Font().Assign(column->Font());
    // The caption has to be measured in bold to match the expected width. Measuring here, and not
    // writing down a number, keeps the test independent of the fonts installed.
    canvas.Font().SetStyle(TFontStyles{fsBold});
    const int captionWidth = canvas.TextWidth(column->Caption());
    // A minimum of 1 keeps the lower limit from hiding the measured width.
    column->SetMinWidth(1);
    column->ApplyBestFit();
    EXPECT_EQ(column->Width(), captionWidth + 8);
    // The fitted width would be 8 more than the caption, so a minimum of 50 more takes over.
    column->SetMinWidth(captionWidth + 50);
    column->ApplyBestFit();
    EXPECT_EQ(column->Width(), captionWidth + 50);
    // The minimum was last set far above 10, yet the result is 10: the maximum wins when the two
    // limits conflict.
    column->SetMaxWidth(10);
    column->ApplyBestFit();
    EXPECT_EQ(column->Width(), 10);
}

TEST_F(ColumnOpsFixture, BestFitTakesTheWidestCellAndTheLongestLineOfAMemo)
{
    TGanttColumn* column = dc->AddColumn(etMultiLineText);
    column->SetMinWidth(1);
    // The first expectation holds only while the measured line plus 8 stays within this maximum.
    column->SetMaxWidth(1000);
    TGanttRow* row = dc->AddRow();
    // The text is split at the line breaks and the middle line is the longest, so it alone decides
    // the width.
    row->GetGanttCell(0)->SetText(QStringLiteral("ab\r\nMMMMMMMMMMMMMMMMMMMM\r\ncd"));
    TCanvas canvas;
    // Cell text is measured in the cell's own font, without the bold style used for captions.
    canvas.Font().Assign(row->GetGanttCell(0)->Font());
    const int lineWidth = canvas.TextWidth(QStringLiteral("MMMMMMMMMMMMMMMMMMMM"));
    column->ApplyBestFit();
    EXPECT_EQ(column->Width(), lineWidth + 8);
    // This is 8 below the fitted width, so the maximum cuts off exactly the extra space.
    column->SetMaxWidth(lineWidth);
    column->ApplyBestFit();
    EXPECT_EQ(column->Width(), lineWidth);
}
