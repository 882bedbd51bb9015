// Sorting and filtering the rows by column texts in German and English: texts, dates, amounts
// and durations; the filter's empty-text entry, its case-insensitive collation, the ancestors of
// shown rows, several filtered columns, the reset of the top row, events and undo.

#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/formatsettings.h"
#include "platform/stringlist.h"

#include "model/durationrows.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

using namespace vantrel;

namespace {

// Builds a string list from UTF-16 literals so the umlauts, ß and € in the case tables reach Qt as
// typed. fromUtf16 without a length reads up to the terminating zero, so u"" becomes an empty
// string that stays in the list as an entry of its own. Order and duplicates are kept; calling it
// with {} gives an empty list.
QStringList Texts(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* t : texts)
        list << QString::fromUtf16(t);
    return list;
}

/// The process speaks English for the scope: formats and texts.
struct EnglishScope {
    // Being a member, it is set up before the constructor body loads the English texts and torn
    // down after the destructor body has loaded the German ones. The destructor does not restore
    // what was there before: it loads German, which the tests outside such a scope count on.
    TFormatSettingsScope settings{TFormatSettings::English()};
    EnglishScope() { CreateDefaultRessources_ENG(); }
    ~EnglishScope() { CreateDefaultRessources_GER(); }
};

// Gives each test a fresh control and a way to name its rows. dc points into control and is
// initialised from it, so it must stay declared after it. Rows made through Row() get an entry in
// names, keyed by the row's address; rows made by TypeColumn or directly through dc have none, and
// tests with those read the cell texts instead.
struct FilterChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    std::map<const TGanttRow*, std::string> names;

    // Appends a row, under parent if one is given and at top level otherwise, and files it under
    // its short name. A column must exist first, because cell 0 is written without a check; the
    // second text is dropped when the row has one cell.
    TGanttRow* Row(const char* name, const char16_t* first, const char16_t* second = u"", TGanttRow* parent = nullptr)
    {
        TGanttRow* row = parent ? parent->AddChild() : dc->AddRow();
        row->GetGanttCell(0)->SetText(QString::fromUtf16(first));
        if (row->CellCount() > 1)
            row->GetGanttCell(1)->SetText(QString::fromUtf16(second));
        names[row] = name;
        return row;
    }

    /// P1 Planung/Anna { C1 Äpfel/Bernd, C2 (empty)/Anna }, P2 Bau/(empty) { C3 Straße/Anna
    /// { G1 äpfel/Carl } }, P3 Abnahme/Bernd.
    void BuildTree()
    {
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        dc->AddColumn()->SetCaption(QStringLiteral("Person"));
        TGanttRow* p1 = Row("P1", u"Planung", u"Anna");
        Row("C1", u"Äpfel", u"Bernd", p1);
        Row("C2", u"", u"Anna", p1);
        TGanttRow* p2 = Row("P2", u"Bau", u"");
        TGanttRow* c3 = Row("C3", u"Straße", u"Anna", p2);
        Row("G1", u"äpfel", u"Carl", c3);
        Row("P3", u"Abnahme", u"Bernd");
    }

    // Translates the visible list to short names in display order, so an expectation covers both
    // which rows show and their sequence. at() throws for a row that was not made by Row(), so a
    // test that adds rows another way must use ShownTexts().
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const TGanttRow* row : control.VisibleRows())
            shown.push_back(names.at(row));
        return shown;
    }

    // Reads the first column of the visible rows in display order. It depends on no row address,
    // so it also suits rows without a name and rows looked at after an undo.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const TGanttRow* row : control.VisibleRows())
            texts << row->GetGanttCell(0)->Text();
        return texts;
    }

    /// One column of the kind with a row per text, typed by hand; an automatic duration column
    /// shows them from the rows' bars, as every reader sees it.
    void TypeColumn(TGanttColumnEditorType kind, const QStringList& texts)
    {
        control.BeginUpdate();
        dc->AddColumn(kind);
        for (const QString& text : texts) {
            TGanttRow* row = dc->AddRow();
            if (kind == etAutoDuration)
                test::GiveDurationShown(dc, row, text);
            else
                row->GetGanttCell(0)->SetText(text);
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Filtering by a table of cases over one tree

struct FilterCase {
    const char* name;
    // True runs the case inside an EnglishScope, which changes the entry that stands for an empty
    // text as well as the formats.
    bool english;
    /// Filters applied one after the other: column and accepted texts.
    std::vector<std::pair<int, QStringList>> filters;
    // Names from BuildTree in display order, including ancestors that show just because a
    // descendant is accepted.
    std::vector<std::string> shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class Filtering : public FilterChart, public ::testing::WithParamInterface<FilterCase> {};

} // namespace

// Applies the case's filters one by one, then checks two views of the result: the visible list,
// and the Filtered flag of every row in the absolute list, which also holds the hidden ones. The
// flag must be the exact opposite of being shown, so an ancestor kept for the sake of a child
// counts as not filtered, even if its own text is not accepted.
TEST_P(Filtering, ShowsTheAcceptedRowsWithTheirAncestors)
{
    const FilterCase& c = GetParam();
    // Kept in the test body so that the language is in place before the cells are filled and the
    // filter is applied, and is switched back before the fixture destroys the control.
    std::unique_ptr<EnglishScope> english;
    if (c.english)
        english = std::make_unique<EnglishScope>();
    BuildTree();
    // A filter on another column narrows the result further, while a second one on the same column
    // replaces the first; the table has a case for both.
    for (const auto& [column, texts] : c.filters)
        dc->ApplyFilter(column, TStringList(texts));
    EXPECT_EQ(Shown(), c.shown);
    for (const TGanttRow* row : control.AbsoluteRows()) {
        const bool shown = std::find(c.shown.begin(), c.shown.end(), names.at(row)) != c.shown.end();
        EXPECT_EQ(row->Filtered(), !shown) << names.at(row);
    }
}

// Traced for "ÄPFEL": it matches C1 "Äpfel" and G1 "äpfel"; C1 brings in P1, G1 brings in C3 and
// P2, and C2 and P3 stay out. Acceptance works upwards and not downwards: "anna" in column 1
// accepts P1, yet its child C1 (Bernd) stays hidden, while P2 with its empty person shows because
// of C3. The lambda turns the case name into the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Filtering,
    ::testing::Values(
        FilterCase{"OneText", false, {{0, Texts({u"Bau"})}}, {"P2"}},
        FilterCase{"CaseIgnoredAncestorsShown", false, {{0, Texts({u"ÄPFEL"})}}, {"P1", "C1", "P2", "C3", "G1"}},
        FilterCase{"UmlautIsNoPlainLetter", false, {{0, Texts({u"Apfel"})}}, {}},
        FilterCase{"SharpSCaseIgnored", false, {{0, Texts({u"STRAßE"})}}, {"P2", "C3"}},
        FilterCase{"EmptyText", false, {{0, Texts({u"(leer)"})}}, {"P1", "C2"}},
        FilterCase{"EmptyTextAndAText", false, {{0, Texts({u"(leer)", u"abnahme"})}}, {"P1", "C2", "P3"}},
        FilterCase{"SecondColumn", false, {{1, Texts({u"anna"})}}, {"P1", "C2", "P2", "C3"}},
        FilterCase{"EmptyInSecondColumn", false, {{1, Texts({u"(leer)"})}}, {"P2"}},
        // G1 passes the first filter but not the second: it stays hidden, and so do the
        // ancestors that only it would show.
        FilterCase{"EveryFilteredColumnMustAccept", false, {{0, Texts({u"Äpfel", u"Abnahme"})}, {1, Texts({u"Bernd"})}},
                   {"P1", "C1", "P3"}},
        FilterCase{"OrderOfFiltersDoesNotMatter", false, {{1, Texts({u"Bernd"})}, {0, Texts({u"Äpfel", u"Abnahme"})}},
                   {"P1", "C1", "P3"}},
        FilterCase{"EmptyListClearsTheColumnsFilter", false, {{0, Texts({u"Bau"})}, {0, QStringList()}},
                   {"P1", "C1", "C2", "P2", "C3", "G1", "P3"}},
        FilterCase{"EnglishEmptyText", true, {{0, Texts({u"(empty)"})}}, {"P1", "C2"}},
        FilterCase{"EnglishGermanEmptyTextIsAText", true, {{0, Texts({u"(leer)"})}}, {}},
        FilterCase{"EnglishCaseIgnored", true, {{0, Texts({u"straße", u"PLANUNG"})}}, {"P1", "P2", "C3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Silencing the controller does not hold back the filter's two events. The recorders are attached
// and the undo steps counted after BuildTree, so that the work of building the tree does not enter
// the counts. The undo caption joins the German action text and the column's caption, here
// "Filtern" and "Name".
TEST_F(FilterChart, FilterFiresAlsoWhileSilencedReportsAndIsOneUndoStep)
{
    BuildTree();
    test::EventRecorder<TObject*> filtered;
    test::EventRecorder<TObject*, QString> modified;
    control.OnColumnFiltered = filtered.Callback();
    control.OnDataModified = modified.Callback();
    const size_t undoSteps = control.UndoRedoStack()->UndoStack.size();
    dc->events_silence();
    dc->ApplyFilter(0, TStringList(Texts({u"Bau"})));
    TGanttColumn* column = control.Columns()->Items(0);
    // An assertion that ends the test, because the next line reads the first recorded call and
    // there must be one. The two further ASSERT lines guard their following reads in the same way.
    ASSERT_EQ(filtered.Count(), 1u);
    EXPECT_EQ(std::get<0>(filtered.Calls()[0]), column);
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), column);
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Filtern"));
    ASSERT_EQ(control.UndoRedoStack()->UndoStack.size(), undoSteps + 1);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Filtern `Name`"));
    EXPECT_EQ(column->FilteredItems().Lines(), Texts({u"Bau"}));
}

// With two columns the valid indexes are 0 and 1, so 2 is the first one past the end and -1 the
// last one before the start. A rejected index leaves no trace: no event, no undo step, and all
// seven rows of the tree still show.
TEST_F(FilterChart, FilterOutsideTheColumnsDoesNothing)
{
    BuildTree();
    test::EventRecorder<TObject*> filtered;
    control.OnColumnFiltered = filtered.Callback();
    const size_t undoSteps = control.UndoRedoStack()->UndoStack.size();
    for (const int index : {-1, 2, INT_MAX})
        dc->ApplyFilter(index, TStringList(Texts({u"Bau"})));
    EXPECT_EQ(filtered.Count(), 0u);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), undoSteps);
    EXPECT_EQ(control.VisibleRowCount(), 7);
}

// The caller's list may change or go away after the call; the column's filter keeps the texts it
// had at that moment.
TEST_F(FilterChart, FilterTakesACopyOfTheList)
{
    BuildTree();
    TStringList texts(Texts({u"Bau"}));
    dc->ApplyFilter(0, texts);
    texts.Add(QStringLiteral("Abnahme"));
    EXPECT_EQ(control.Columns()->Items(0)->FilteredItems().Lines(), Texts({u"Bau"}));
}

// Thirty rows alternate between two texts, so the filter leaves 15. The top row and the scroll bar
// are both moved to 12 beforehand and must both be back at 0, since the old position refers to a
// list that no longer exists.
TEST_F(FilterChart, FilterPutsTheTopRowBackToTheStartWithoutAScrollEvent)
{
    dc->AddColumn();
    for (int i = 0; i < 30; ++i)
        dc->AddRow()->GetGanttCell(0)->SetText(i % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    control.SetTopRowIndex(12);
    control.SetScrollBarPositionQuietly(control.VerticalScrollBar(), 12);
    // Makes sure the view really was scrolled; if 12 had not been taken, finding 0 later would
    // prove nothing.
    ASSERT_EQ(control.TopRowIndex(), 12);
    test::EventRecorder<TObject*, int> scrolls;
    control.OnGanttVerticalScroll = scrolls.Callback();
    // Both scroll events go to one recorder, so a single count of zero covers vertical and tree
    // scrolling.
    control.OnTreeScroll = scrolls.Callback();
    const std::uint64_t paints = control.PaintCount();
    dc->ApplyFilter(0, TStringList(Texts({u"odd"})));
    EXPECT_EQ(control.TopRowIndex(), 0);
    EXPECT_EQ(control.VerticalScrollBar()->Position(), 0);
    EXPECT_EQ(scrolls.Count(), 0u);
    EXPECT_EQ(control.VisibleRowCount(), 15);
    EXPECT_LE(control.PaintCount(), paints + 1) << "one paint, after the lists are rebuilt";
}

// "Bau" accepts P2 alone and "Anna" rejects it, as its person is empty, so no row passes both. The
// two filters are two undo steps: the first undo empties column 1's filter and leaves column 0's,
// which brings back the one row, and the second brings back all seven. The columns are fetched
// anew after the undo instead of being held across it.
TEST_F(FilterChart, UndoBringsBackTheRowsAndTheColumnsFilter)
{
    BuildTree();
    dc->ApplyFilter(0, TStringList(Texts({u"Bau"})));
    dc->ApplyFilter(1, TStringList(Texts({u"Anna"})));
    ASSERT_EQ(Shown(), (std::vector<std::string>{}));
    control.UndoRedoStack()->Undo();
    EXPECT_TRUE(control.Columns()->Items(1)->FilteredItems().IsEmpty());
    EXPECT_EQ(control.Columns()->Items(0)->FilteredItems().Lines(), Texts({u"Bau"}));
    EXPECT_EQ(ShownTexts(), Texts({u"Bau"}));
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(control.VisibleRowCount(), 7);
}

// P2 (Bau, empty person) passes both filters, so one row shows at the start. CancelAllFilter
// empties the columns' lists and clears the rows' flags, but a caller has to follow it with
// RebuildAbsoluteRows before relying on the visible list, and cannot expect an undo step or an
// event from it.
TEST_F(FilterChart, CancelAllFilterLeavesTheRebuildToTheCallerWithoutUndoOrEvent)
{
    BuildTree();
    dc->ApplyFilter(0, TStringList(Texts({u"Bau"})));
    dc->ApplyFilter(1, TStringList(Texts({u"(leer)"})));
    ASSERT_EQ(Shown(), (std::vector<std::string>{"P2"}));
    test::EventRecorder<TObject*> filtered;
    test::EventRecorder<TObject*, QString> modified;
    control.OnColumnFiltered = filtered.Callback();
    control.OnDataModified = modified.Callback();
    const size_t undoSteps = control.UndoRedoStack()->UndoStack.size();

    dc->CancelAllFilter();
    for (int i = 0; i < control.Columns()->Count(); ++i)
        EXPECT_TRUE(control.Columns()->Items(i)->FilteredItems().IsEmpty());
    // Walks the absolute list because the rows whose flag matters here are the hidden ones.
    for (const TGanttRow* row : control.AbsoluteRows())
        EXPECT_FALSE(row->Filtered());
    EXPECT_EQ(filtered.Count() + modified.Count(), 0u);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), undoSteps);
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(control.VisibleRowCount(), 7) << "shown once the lists are rebuilt";
}

// The filter is applied on top of an existing sort and must not fall back to tree order. P2 has no
// accepted person itself and keeps its sorted place as the parent of C3.
TEST_F(FilterChart, AFilteredSortedViewKeepsTheSortOrder)
{
    BuildTree();
    dc->SortColumn(0, csDesc);
    dc->ApplyFilter(1, TStringList(Texts({u"Anna", u"Bernd"})));
    // Top level descending (Planung, Bau, Abnahme), children descending (Äpfel before the empty
    // text); G1 (Carl) is left out.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"P1", "C1", "C2", "P2", "C3", "P3"}));
}

// The look-up lists texts in tree order and keeps the first spelling it meets: seven rows give six
// entries, because G1's "äpfel" equals C1's "Äpfel". An empty cell is listed as an empty string,
// not as "(leer)". The second call fills the same list again and still gives 6: the old entries
// are replaced, not added to, and "STRAßE" counts as "Straße".
TEST_F(FilterChart, LookUpItemsCountTextsEqualByCollationOnce)
{
    BuildTree();
    TStringList list;
    dc->GetLookUpItemsFromColumn(0, list);
    EXPECT_EQ(list.Lines(), Texts({u"Planung", u"Äpfel", u"", u"Bau", u"Straße", u"Abnahme"}));
    dc->AddRow()->GetGanttCell(0)->SetText(QStringLiteral("STRAßE"));
    dc->GetLookUpItemsFromColumn(0, list);
    EXPECT_EQ(list.Count(), 6);
}

// ---------------------------------------------------------------------------------------------
// Sorting by a table of kinds and languages

namespace {

// One column's texts in tree order and the two orders expected from them. The descending list is
// written out because it need not be the ascending one reversed when texts tie.
struct SortCase {
    const char* name;
    bool english;
    TGanttColumnEditorType kind;
    QStringList texts;
    QStringList ascending;
    QStringList descending;
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sorting : public FilterChart, public ::testing::WithParamInterface<SortCase> {};

} // namespace

// Sorts the same column both ways, the second sort replacing the first, and then cancels. The last
// check holds only if sorting leaves the order of the tree itself recoverable.
TEST_P(Sorting, SortsByTheColumnKindInTheLanguage)
{
    const SortCase& c = GetParam();
    std::unique_ptr<EnglishScope> english;
    if (c.english)
        english = std::make_unique<EnglishScope>();
    TypeColumn(c.kind, c.texts);
    dc->SortColumn(0, csAsc);
    EXPECT_EQ(ShownTexts(), c.ascending);
    dc->SortColumn(0, csDesc);
    EXPECT_EQ(ShownTexts(), c.descending);
    dc->CancelSort();
    EXPECT_EQ(ShownTexts(), c.texts) << "tree order again";
}

// The values are chosen so that comparing plain characters would fail. As text "10 Tage" comes
// before "2 Tage", "1.234,50 €" before "20,00 €" and "01.01.2023" before "31.12.1999"; by value
// each comes after. German umlauts sort beside their base letter, so "Ärger" stands before "Ofen"
// and not behind "Zebra". In the case-only ties "b" precedes "B" in both directions, since equal
// texts keep their tree order.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Sorting,
    ::testing::Values(
        SortCase{"GermanTexts", false, etSingleLineText,
                 Texts({u"Zebra", u"ähnlich", u"Äpfel", u"Apfel", u"Ofen", u"Ölung", u"Ärger"}),
                 Texts({u"ähnlich", u"Apfel", u"Äpfel", u"Ärger", u"Ofen", u"Ölung", u"Zebra"}),
                 Texts({u"Zebra", u"Ölung", u"Ofen", u"Ärger", u"Äpfel", u"Apfel", u"ähnlich"})},
        SortCase{"GermanTextsEqualButForCaseKeepTheirOrder", false, etSingleLineText,
                 Texts({u"b", u"A", u"B", u"a"}), Texts({u"A", u"a", u"b", u"B"}), Texts({u"b", u"B", u"A", u"a"})},
        SortCase{"EnglishTexts", true, etSingleLineText, Texts({u"cherry", u"Banana", u"éclair", u"apple", u"Date"}),
                 Texts({u"apple", u"Banana", u"cherry", u"Date", u"éclair"}),
                 Texts({u"éclair", u"Date", u"cherry", u"Banana", u"apple"})},
        SortCase{"GermanDates", false, etDateTime, Texts({u"05.03.2024", u"31.12.1999", u"15.07.2024", u"01.01.2023"}),
                 Texts({u"31.12.1999", u"01.01.2023", u"05.03.2024", u"15.07.2024"}),
                 Texts({u"15.07.2024", u"05.03.2024", u"01.01.2023", u"31.12.1999"})},
        SortCase{"EnglishDates", true, etDateTime, Texts({u"3/5/2024", u"12/31/1999", u"7/15/2024", u"1/1/2023"}),
                 Texts({u"12/31/1999", u"1/1/2023", u"3/5/2024", u"7/15/2024"}),
                 Texts({u"7/15/2024", u"3/5/2024", u"1/1/2023", u"12/31/1999"})},
        SortCase{"GermanCurrency", false, etCurrencyEdit, Texts({u"1.234,50 €", u"999,00 €", u"5,50 €", u"20,00 €"}),
                 Texts({u"5,50 €", u"20,00 €", u"999,00 €", u"1.234,50 €"}),
                 Texts({u"1.234,50 €", u"999,00 €", u"20,00 €", u"5,50 €"})},
        SortCase{"EnglishCurrency", true, etCurrencyEdit, Texts({u"$1,234.50", u"$999.00", u"$5.50", u"$20.00"}),
                 Texts({u"$5.50", u"$20.00", u"$999.00", u"$1,234.50"}),
                 Texts({u"$1,234.50", u"$999.00", u"$20.00", u"$5.50"})},
        SortCase{"GermanDurations", false, etAutoDuration, Texts({u"10 Tage", u"1,5 Tage", u"2 Tage", u"0,5 Tag"}),
                 Texts({u"0,5 Tag", u"1,5 Tage", u"2 Tage", u"10 Tage"}),
                 Texts({u"10 Tage", u"2 Tage", u"1,5 Tage", u"0,5 Tag"})},
        SortCase{"EnglishDurations", true, etAutoDuration, Texts({u"10 days", u"1.5 days", u"2 days", u"0.5 day"}),
                 Texts({u"0.5 day", u"1.5 days", u"2 days", u"10 days"}),
                 Texts({u"10 days", u"2 days", u"1.5 days", u"0.5 day"})}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Filtering by a table of kinds and languages: a filter compares the texts as shown, whatever the
// kind, without regard to case, and "(leer)" or "(empty)" stands for an empty cell.

namespace {

// accepted is the filter's list, in which the empty-text entry of the language may appear and
// whose order has no effect; shown is what remains, in tree order and with the cells' own
// spelling.
struct KindFilterCase {
    const char* name;
    bool english;
    TGanttColumnEditorType kind;
    QStringList texts;
    QStringList accepted;
    QStringList shown;
};

void PrintTo(const KindFilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class KindFiltering : public FilterChart, public ::testing::WithParamInterface<KindFilterCase> {};

} // namespace

// The rows are flat here, so no ancestors come into play and the result depends on the text
// comparison alone.
TEST_P(KindFiltering, ShowsTheRowsWithAnAcceptedText)
{
    const KindFilterCase& c = GetParam();
    std::unique_ptr<EnglishScope> english;
    if (c.english)
        english = std::make_unique<EnglishScope>();
    TypeColumn(c.kind, c.texts);
    dc->ApplyFilter(0, TStringList(c.accepted));
    EXPECT_EQ(ShownTexts(), c.shown);
}

// Equal values do not match if they are written differently: "5.3.2024" is the same day as
// "05.03.2024" and "5,5 €" the same amount as "5,50 €", yet both rows are hidden. In the first
// case the accepted texts come in another order than the rows, and the rows keep theirs. "10 TAGE"
// accepts "10 Tage", so case is ignored for durations shown from bars as well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindFiltering,
    ::testing::Values(
        KindFilterCase{"GermanDates", false, etDateTime, Texts({u"05.03.2024", u"31.12.1999", u"", u"5.3.2024"}),
                       Texts({u"31.12.1999", u"(leer)", u"05.03.2024"}), Texts({u"05.03.2024", u"31.12.1999", u""})},
        KindFilterCase{"EnglishDates", true, etDateTime, Texts({u"3/5/2024", u"12/31/1999", u""}), Texts({u"3/5/2024"}),
                       Texts({u"3/5/2024"})},
        KindFilterCase{"GermanCurrency", false, etCurrencyEdit, Texts({u"1.234,50 €", u"5,50 €", u"5,5 €"}),
                       Texts({u"5,50 €"}), Texts({u"5,50 €"})},
        KindFilterCase{"EnglishCurrency", true, etCurrencyEdit, Texts({u"$1,234.50", u"$5.50", u""}),
                       Texts({u"$1,234.50", u"(empty)"}), Texts({u"$1,234.50", u""})},
        KindFilterCase{"GermanDurationsCaseIgnored", false, etAutoDuration, Texts({u"10 Tage", u"1,5 Tage", u"2 Tage"}),
                       Texts({u"10 TAGE", u"2 tage"}), Texts({u"10 Tage", u"2 Tage"})},
        KindFilterCase{"EnglishDurations", true, etAutoDuration, Texts({u"10 days", u"0.5 day", u""}),
                       Texts({u"(empty)", u"0.5 DAY"}), Texts({u"0.5 day", u""})}),
    [](const auto& info) { return std::string(info.param.name); });
