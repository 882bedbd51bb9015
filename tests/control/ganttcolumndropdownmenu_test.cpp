// The column drop-down menu opened, clicked through and closed with real mouse events: its items
// and layout, hover colours, sorting and filtering from it, the check list with "Alles", and the
// deferred freeing of its controls.

#include "control/ganttcolumndropdownmenu.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/color.h"
#include "platform/stringlist.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionViewItem>

#include <climits>

using namespace vantrel;

namespace {

// Fill colour of column 0 in the fixture and the background the menu is expected to take from it.
// The hover test first asserts that it differs from ColorHot, since otherwise a hot item could not
// be told from a cold one.
constexpr TColor ColumnColor = ColorFromBits(0xE0F0FF);

/// Frees what waits for deferred deletion, as the event loop does after a handler returns.
void FreeDeferred()
{
    // A null receiver means all objects with posted events, and the event type limits the delivery
    // to deferred deletions. The tests run no event loop of their own, so a closed panel stays
    // allocated until this is called.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Texts in list order, so index 0 is the "Alles" entry and the column's values follow from index
// 1.
QStringList ItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The states line up with ItemTexts: element 0 belongs to "Alles", the rest to the values in list
// order.
std::vector<Qt::CheckState> CheckStates(const QListWidget* list)
{
    std::vector<Qt::CheckState> states;
    for (int i = 0; i < list->count(); ++i)
        states.push_back(list->item(i)->checkState());
    return states;
}

/// Clicks the check box of a list item, as the user does.
void ClickCheck(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // The list shows only 200 pixels of its height, and an item scrolled out of view would have
    // its rectangle outside the viewport, where the click would miss it.
    list->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(item);
    // The style reserves room for a check box only when the option says there is one. Without
    // these features the rectangle would not be that of the box.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = item->checkState();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    // Item views take their mouse input through the viewport, and visualItemRect is in viewport
    // coordinates as well, so both the receiver and the point must be the viewport's.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// Clicks the middle of a widget. The assertion returns only from this helper, so a null control
// fails the test without ending it. The control is not touched after the click, because the click
// may close the menu it belongs to.
void Click(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(control->width() / 2, control->height() / 2));
}

// Sends the event straight to one widget without moving the real pointer. No matching event
// reaches any other widget, so a test has to spell out the whole sequence that it wants to
// imitate.
void Enter(QWidget* control)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(control, &event);
}

void Leave(QWidget* control)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(control, &event);
}

// Reads the background from the palette and not from painted pixels, so no repaint is needed
// between a hover event and the check.
TColor Colour(const QWidget* control)
{
    return FromQColor(control->palette().color(QPalette::Window));
}

// Fixture with a control inside a host window, two columns and four rows. Column 0 holds "A", an
// empty text, "a" and "B", chosen to cover empty cells and texts that differ only in case. Column
// 1 numbers the rows, so that a filter on it can pick out a single one. A test opens the menu
// through Open, drives its widgets with the helpers above, and reads the result from Shown, the
// columns or the undo stack.
struct MenuChart : ::testing::Test {
    // Must stay the first member: the initialiser of control takes its address. As Qt parent it
    // also deletes the control, unless a test has already done so.
    QWidget host;
    TVantrel* control = new TVantrel(&host);
    TGanttDataController* dc = control->DataController();
    TGanttColumnDropDownMenu* menu = control->ColumnDropDownMenu();

    MenuChart()
    {
        // Big enough for the tallest panel: it starts at y 60 and is 333 high, so it ends at 393
        // of 700.
        host.resize(900, 700);
        control->setGeometry(30, 40, 600, 400);
        host.show();
        TGanttColumn* name = dc->AddColumn();
        name->SetCaption(QStringLiteral("Name"));
        name->SetColor(ColumnColor);
        dc->AddColumn()->SetCaption(QStringLiteral("Nummer"));
        for (const char16_t* text : {u"A", u"", u"a", u"B"})
            AddRow(QString::fromUtf16(text));
    }

    // Runs before the members are destroyed, so panels closed during the test are freed while the
    // host still exists.
    ~MenuChart() override { FreeDeferred(); }

    TGanttRow* AddRow(const QString& text, TGanttRow* parent = nullptr)
    {
        TGanttRow* row = parent ? parent->AddChild() : dc->AddRow();
        row->GetGanttCell(0)->SetText(text);
        // The count is read after the row was added and so includes it: the four rows of the
        // constructor get "1" to "4".
        row->GetGanttCell(1)->SetText(QString::number(control->AbsoluteRowCount()));
        return row;
    }

    // The point is relative to the control. With the control at (30, 40) in the host, the panel
    // lands at (40, 60).
    void Open(int column = 0) { control->ShowColumnDropDownMenu(column, TPoint(10, 20)); }

    // Goes through the visible rows only, in the order they are displayed, so one comparison
    // checks filtering and sorting together.
    QStringList Shown(int column = 0) const
    {
        QStringList texts;
        for (const TGanttRow* row : control->VisibleRows())
            texts << row->GetGanttCell(column)->Text();
        return texts;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Items and layout

namespace {

// One combination of enabled menu parts and sort state, with the panel height it must lead to. A
// null firstLabel means that no label is checked.
struct LayoutCase {
    const char* name;
    bool sorting;
    bool filtering;
    bool sorted;
    int height;
    const char16_t* firstLabel;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures in place of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuLayout : public MenuChart, public ::testing::WithParamInterface<LayoutCase> {};

} // namespace

TEST_P(MenuLayout, StacksTheEnabledPartsFromTheTop)
{
    const LayoutCase& c = GetParam();
    TGanttColumn* column = control->Columns()->Items(0);
    // Sorted before the options are set, so the column can be sorted while its sorting items are
    // switched off. FilteringOnlyWhileSorted needs exactly that state.
    if (c.sorted)
        dc->SortColumn(0, csAsc);
    column->ColumnMenueOptions()->SetSorting(c.sorting);
    column->ColumnMenueOptions()->SetFiltering(c.filtering);
    Open();
    QFrame* panel = menu->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &host) << "the menu lives in the control's window";
    EXPECT_EQ(panel->geometry(), QRect(40, 60, 250, c.height)) << "control's left and top plus the point";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(Colour(panel), ColumnColor);

    // The item that cancels a sort needs both: sorting allowed in the menu and a column that is
    // sorted now. A sorted column with sorting switched off gets no such item.
    const bool cancelSort = c.sorting && c.sorted;
    EXPECT_EQ(menu->ButtonSortCancelPanel() != nullptr, cancelSort);
    EXPECT_EQ(menu->ButtonSortAscPanel() != nullptr, c.sorting);
    EXPECT_EQ(menu->FilterCheckList() != nullptr, c.filtering);
    // Each item is 25 high, so the cancel item pushes the two sort items down by one step, from 0
    // and 25 to 25 and 50.
    const int sortTop = cancelSort ? 25 : 0;
    if (c.sorting) {
        EXPECT_EQ(menu->ButtonSortAscPanel()->geometry(), QRect(0, sortTop, 249, 25));
        EXPECT_EQ(menu->ButtonSortDescPanel()->geometry(), QRect(0, sortTop + 25, 249, 25));
        EXPECT_EQ(menu->ButtonSortAscLabel()->pos(), QPoint(23, 6));
        EXPECT_EQ(menu->ButtonSortAscImg()->geometry(), QRect(3, 3, 16, 16));
        EXPECT_FALSE(menu->ButtonSortAscImg()->pixmap().isNull()) << "AZ1";
        EXPECT_FALSE(menu->ButtonSortDescImg()->pixmap().isNull()) << "AZ2";
        EXPECT_EQ(menu->ButtonSortAscLabel()->text(), QStringLiteral("Von A bis Z sortieren"));
        EXPECT_EQ(Colour(menu->ButtonSortAscPanel()), ColumnColor);
    }
    if (c.filtering) {
        // The filter part starts below the sort items, or at the top without them. For SortedBoth,
        // top is 25 + 50 = 75: the line lies at 75, the item at 76 to 101, the list at 101 to 301,
        // and the buttons at 305 to 327 in a panel 333 high.
        const int top = c.sorting ? sortTop + 50 : 0;
        EXPECT_EQ(menu->BevelFilter()->geometry(), QRect(23, top, 226, 1));
        EXPECT_EQ(menu->ButtonDeleteAllFilterPanel()->geometry(), QRect(0, top + 1, 249, 25));
        EXPECT_EQ(menu->ButtonDeleteAllFilterLabel()->text(), QStringLiteral("Alle Filter aufheben"));
        EXPECT_EQ(menu->FilterCheckList()->geometry(), QRect(23, top + 26, 216, 200));
        EXPECT_EQ(menu->FilterOKButton()->geometry(), QRect(116, top + 230, 50, 22));
        EXPECT_EQ(menu->FilterCancelButton()->geometry(), QRect(170, top + 230, 70, 22));
        EXPECT_EQ(menu->FilterOKButton()->text(), QStringLiteral("OK"));
        EXPECT_EQ(menu->FilterCancelButton()->text(), QStringLiteral("Abbrechen"));
    }
    // The item images are labels too, but have no text and are skipped below. The first text left
    // belongs to the topmost item as long as the items are created from top to bottom.
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    if (c.firstLabel)
        EXPECT_EQ(texts.value(0), QString::fromUtf16(c.firstLabel));
}

// The heights add up from 25 for each sort item, 248 for the filter part and 10 that remain even
// in an empty menu. Sorted with both parts gives 75 + 248 + 10 = 333, filtering alone 258, and
// sorting alone 50 + 10 = 60.
INSTANTIATE_TEST_SUITE_P(
    Parts, MenuLayout,
    ::testing::Values(LayoutCase{"UnsortedBoth", true, true, false, 50 + 248 + 10, u"Von A bis Z sortieren"},
                      LayoutCase{"SortedBoth", true, true, true, 75 + 248 + 10, u"Sortierung aufheben"},
                      LayoutCase{"SortingOnly", true, false, false, 60, u"Von A bis Z sortieren"},
                      LayoutCase{"SortedSortingOnly", true, false, true, 85, u"Sortierung aufheben"},
                      LayoutCase{"FilteringOnlyWhileSorted", false, true, true, 258, u"Alle Filter aufheben"},
                      LayoutCase{"Neither", false, false, false, 10, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuChart, TheSortItemsNameTheColumnKindsOrder)
{
    // A spin edit column takes its item texts from the resources for the 0 to 9 order, not from
    // the A to Z pair that the layout test sees on column 0.
    control->Columns()->Items(1)->SetPropertySelector(etSpinEdit);
    Open(1);
    EXPECT_EQ(menu->ButtonSortAscLabel()->text(), _grs_sort_09.Text());
    EXPECT_EQ(menu->ButtonSortDescLabel()->text(), _grs_sort_90.Text());
}

TEST_F(MenuChart, WithoutAParentTheControlHostsTheMenu)
{
    TVantrel alone;
    // The offset shows that the position in the parent does not enter here: without a host the
    // panel stays at (10, 20), while in the fixture the control's left and top are added.
    alone.move(100, 100);
    alone.DataController()->AddColumn();
    alone.ShowColumnDropDownMenu(0, TPoint(10, 20));
    ASSERT_NE(alone.ColumnDropDownMenu()->Panel(), nullptr);
    EXPECT_EQ(alone.ColumnDropDownMenu()->Panel()->parentWidget(), &alone);
    EXPECT_EQ(alone.ColumnDropDownMenu()->Panel()->pos(), QPoint(10, 20)) << "in the control's client coordinates";
}

// ---------------------------------------------------------------------------------------------
// The check list

TEST_F(MenuChart, TheListHoldsEveryTextOnceWithEmptyAsLeer)
{
    // A fifth row that repeats the first text. The five rows hold "A", empty, "a", "B" and "A",
    // which leaves three values plus "Alles", in the order of their first appearance.
    AddRow(QStringLiteral("A"));
    Open();
    const QListWidget* list = menu->FilterCheckList();
    // "a" is the same choice as "A": the filter does not tell them apart.
    EXPECT_EQ(ItemTexts(list), (QStringList{QStringLiteral("Alles"), QStringLiteral("A"), QStringLiteral("(leer)"), QStringLiteral("B")}));
    // A column without a filter opens with everything checked, "Alles" included.
    EXPECT_EQ(CheckStates(list), (std::vector<Qt::CheckState>(4, Qt::Checked)));
    EXPECT_TRUE(menu->FilterOKButton()->isEnabled());
}

TEST_F(MenuChart, TheListIsBuiltFromAllRowsAlsoThoseNotShown)
{
    TGanttRow* parent = AddRow(QStringLiteral("Gruppe"));
    AddRow(QStringLiteral("Kind"), parent);
    parent->Collapse();
    // Column 1 holds the row numbers, so this leaves the first row alone in view. The parent is
    // filtered out, and its child is hidden by the collapse as well.
    dc->ApplyFilter(1, TStringList(QStringList{QStringLiteral("1")}));
    // Precondition of the test: if more rows were still shown, the list below would prove nothing
    // about hidden ones.
    ASSERT_EQ(Shown(), (QStringList{QStringLiteral("A")}));
    Open();
    EXPECT_EQ(ItemTexts(menu->FilterCheckList()),
              (QStringList{QStringLiteral("Alles"), QStringLiteral("A"), QStringLiteral("(leer)"), QStringLiteral("B"),
                           QStringLiteral("Gruppe"), QStringLiteral("Kind")}));
}

TEST_F(MenuChart, ACellThatReadsAllesIsAValueOfItsOwn)
{
    AddRow(QStringLiteral("alles"));
    Open();
    // Position 4 comes after "Alles", "A", "(leer)" and "B". Although values are merged without
    // regard to case, this one must not be merged into the leading "Alles" entry, which is no
    // value.
    EXPECT_EQ(ItemTexts(menu->FilterCheckList()).mid(4), (QStringList{QStringLiteral("alles")}));
}

TEST_F(MenuChart, ReopeningAFilteredColumnChecksExactlyItsTexts)
{
    // Both texts are written in another case than in the list, so the checks can only match if the
    // comparison ignores case, for the "(leer)" placeholder too.
    dc->ApplyFilter(0, TStringList(QStringList{QStringLiteral("b"), QStringLiteral("(LEER)")}));
    Open();
    // Filling the list is no click: "Alles" keeps the state the filter gives it.
    EXPECT_EQ(CheckStates(menu->FilterCheckList()),
              (std::vector<Qt::CheckState>{Qt::Unchecked, Qt::Unchecked, Qt::Checked, Qt::Checked}));
}

// Walks "Alles" through its three states. Some values checked makes it partial, none unchecked,
// all checked; a click on it sets every value. OK is enabled as long as at least one value is
// checked.
TEST_F(MenuChart, ClickingTheChecksKeepsAllesAndOKInStep)
{
    Open();
    QListWidget* list = menu->FilterCheckList();
    ClickCheck(list, 3);  // B off
    EXPECT_EQ(CheckStates(list), (std::vector<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Checked, Qt::Unchecked}));
    EXPECT_TRUE(menu->FilterOKButton()->isEnabled());
    // "A" and "(leer)" go off after "B", which leaves no value checked. A filter that lets nothing
    // through cannot be confirmed, so OK is disabled.
    ClickCheck(list, 1);
    ClickCheck(list, 2);
    EXPECT_EQ(CheckStates(list), (std::vector<Qt::CheckState>(4, Qt::Unchecked)));
    EXPECT_FALSE(menu->FilterOKButton()->isEnabled());
    ClickCheck(list, 0);
    EXPECT_EQ(CheckStates(list), (std::vector<Qt::CheckState>(4, Qt::Checked)));
    EXPECT_TRUE(menu->FilterOKButton()->isEnabled());
    // One value off brings "Alles" back to partial, the starting state for the next click.
    ClickCheck(list, 2);
    ClickCheck(list, 0);  // from greyed to checked: every value again
    EXPECT_EQ(CheckStates(list), (std::vector<Qt::CheckState>(4, Qt::Checked)));
    // From fully checked, a click on "Alles" clears every value, in contrast to the click from the
    // partial state just before.
    ClickCheck(list, 0);
    EXPECT_EQ(CheckStates(list), (std::vector<Qt::CheckState>(4, Qt::Unchecked)));
    EXPECT_FALSE(menu->FilterOKButton()->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Filtering and sorting from the menu

TEST_F(MenuChart, OKFiltersByTheCheckedTextsAndClosesTheMenu)
{
    test::EventRecorder<TObject*> filtered;
    control->OnColumnFiltered = filtered.Callback();
    Open();
    ClickCheck(menu->FilterCheckList(), 3);
    // A QPointer turns null when its object is destroyed, which is how the test tells a hidden
    // panel from a freed one.
    const QPointer<QFrame> panel(menu->Panel());
    Click(menu->FilterOKButton());
    // The filter stores the texts of the list and not those of the cells: "(leer)" stands for the
    // empty row, and "A" lets the row "a" through as well.
    EXPECT_EQ(control->Columns()->Items(0)->FilteredItems().Lines(), (QStringList{QStringLiteral("A"), QStringLiteral("(leer)")}));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("A"), QString(), QStringLiteral("a")}));
    EXPECT_EQ(filtered.Count(), 1u);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(panel.isNull()) << "freed only after the click's own event";
    EXPECT_TRUE(panel->isHidden());
    FreeDeferred();
    EXPECT_TRUE(panel.isNull());
}

TEST_F(MenuChart, OKWithEveryTextCheckedClearsTheColumnsFilter)
{
    dc->ApplyFilter(0, TStringList(QStringList{QStringLiteral("B")}));
    Open();
    // With only "B" filtered, "Alles" opens unchecked, so one click checks every value. OK then
    // has to drop the filter and not store a list of all texts, which would shut out values
    // entered later.
    ClickCheck(menu->FilterCheckList(), 0);
    Click(menu->FilterOKButton());
    EXPECT_TRUE(control->Columns()->Items(0)->FilteredItems().IsEmpty());
    EXPECT_EQ(control->VisibleRowCount(), 4);
}

TEST_F(MenuChart, CancelOnlyCloses)
{
    Open();
    ClickCheck(menu->FilterCheckList(), 3);
    // Building the fixture may already have filled the undo stack, so the test compares with this
    // count and not with zero.
    const size_t undoSteps = control->UndoRedoStack()->UndoStack.size();
    Click(menu->FilterCancelButton());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(control->Columns()->Items(0)->FilteredItems().IsEmpty());
    EXPECT_EQ(control->UndoRedoStack()->UndoStack.size(), undoSteps);
}

TEST_F(MenuChart, ReleasingBesideTheOKButtonClosesWithoutFiltering)
{
    Open();
    ClickCheck(menu->FilterCheckList(), 3);
    QPushButton* ok = menu->FilterOKButton();
    QTest::mousePress(ok, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The press grabs the button, and the release at x = -20 lies outside it. Such a release
    // closes the menu but must not count as OK, even though a check was changed before.
    QTest::mouseRelease(ok, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 5));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(control->Columns()->Items(0)->FilteredItems().IsEmpty());
}

TEST_F(MenuChart, SortItemsCancelTheOtherSortAndSortTheColumn)
{
    // Leaves a sort on the other column, which the click below has to remove: only one of the two
    // columns may be sorted afterwards.
    dc->SortColumn(1, csDesc);
    Open();
    Click(menu->ButtonSortAscLabel());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(control->Columns()->Items(1)->SortOrder(), csNone);
    EXPECT_EQ(control->Columns()->Items(0)->SortOrder(), csAsc);
    // Empty sorts first, and "A" and "a" count as equal and keep their row order.
    EXPECT_EQ(Shown(), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B")}));
    EXPECT_EQ(control->UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Sortieren `Name`"));

    FreeDeferred();
    Open();
    Click(menu->ButtonSortDescImg());
    EXPECT_EQ(control->Columns()->Items(0)->SortOrder(), csDesc);
    // Descending is no plain reversal of the ascending list: "A" still comes before "a", because
    // equal texts keep their order in both directions.
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("a"), QString()}));
}

TEST_F(MenuChart, CancelSortReportsWithoutAnUndoStep)
{
    dc->SortColumn(0, csDesc);
    test::EventRecorder<TObject*> cancelled;
    test::EventRecorder<TObject*, QString> modified;
    control->OnColumnCancelSort = cancelled.Callback();
    control->OnDataModified = modified.Callback();
    // Counted after SortColumn, so a step made by the sort itself does not disturb the comparison
    // at the end.
    const size_t undoSteps = control->UndoRedoStack()->UndoStack.size();
    Open();
    Click(menu->ButtonSortCancelPanel());
    EXPECT_EQ(control->Columns()->Items(0)->SortOrder(), csNone);
    // With the sort gone, the rows are back in the order in which the fixture added them.
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("A"), QString(), QStringLiteral("a"), QStringLiteral("B")}));
    ASSERT_EQ(cancelled.Count(), 1u);
    EXPECT_EQ(std::get<0>(cancelled.Calls()[0]), control->Columns()->Items(0));
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), control->Columns()->Items(0));
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Sortierung aufheben"));
    EXPECT_EQ(control->UndoRedoStack()->UndoStack.size(), undoSteps);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuChart, CancelAllFiltersShowsEveryRowAndReportsAsTheControl)
{
    dc->ApplyFilter(0, TStringList(QStringList{QStringLiteral("B")}));
    // Only the fourth row passes both filters, with "B" in column 0 and "4" in column 1.
    dc->ApplyFilter(1, TStringList(QStringList{QStringLiteral("4")}));
    test::EventRecorder<TObject*> cancelled;
    test::EventRecorder<TObject*, QString> modified;
    control->OnColumnCancelFilter = cancelled.Callback();
    control->OnDataModified = modified.Callback();
    // Opened on column 1, yet the item has to clear the filter of column 0 too.
    Open(1);
    Click(menu->ButtonDeleteAllFilterLabel());
    EXPECT_EQ(control->VisibleRowCount(), 4);
    EXPECT_TRUE(control->Columns()->Items(0)->FilteredItems().IsEmpty());
    EXPECT_TRUE(control->Columns()->Items(1)->FilteredItems().IsEmpty());
    ASSERT_EQ(cancelled.Count(), 1u);
    EXPECT_EQ(std::get<0>(cancelled.Calls()[0]), static_cast<TObject*>(control));
    ASSERT_EQ(modified.Count(), 1u);
    // Not the clicked label: it is freed as the menu closes.
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), static_cast<TObject*>(control));
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Alle Filter aufheben"));
}

// ---------------------------------------------------------------------------------------------
// Hover colours

TEST_F(MenuChart, AnItemIsHotWhileTheMouseIsOverItsPanelLabelOrImage)
{
    const TColor hot = control->OptionsView()->ColorHot();
    ASSERT_NE(hot, ColumnColor);
    Open();
    QFrame* item = menu->ButtonSortAscPanel();
    Enter(item);
    EXPECT_EQ(Colour(item), hot);
    Enter(menu->ButtonSortAscLabel());
    // Qt sends the panel no second Enter when the mouse comes back from a child. If leaving the
    // label cooled the item, it would stay cold under the mouse.
    Leave(menu->ButtonSortAscLabel());
    EXPECT_EQ(Colour(item), hot) << "back from the label onto its panel";
    Leave(item);
    EXPECT_EQ(Colour(item), ColumnColor);
    // Entering the image heats the panel that holds it and leaves the neighbouring item alone.
    Enter(menu->ButtonSortDescImg());
    EXPECT_EQ(Colour(menu->ButtonSortDescPanel()), hot);
    EXPECT_EQ(Colour(item), ColumnColor);
}

// ---------------------------------------------------------------------------------------------
// Opening, closing and validated indexes

TEST_F(MenuChart, AnIndexOutsideTheColumnsOpensNothing)
{
    // The fixture has the columns 0 and 1, so 2 is the first index past the end. The others are a
    // negative index and the largest int.
    for (const int index : {-1, 2, INT_MAX}) {
        control->ShowColumnDropDownMenu(index, TPoint(0, 0));
        EXPECT_FALSE(menu->IsOpen()) << index;
    }
}

TEST_F(MenuChart, SortClicksDoNothingWithoutAColumn)
{
    Open();
    // Set by hand to get an open menu that belongs to no column. The click must still close it,
    // but sort nothing.
    menu->FColumnIndex = -1;
    Click(menu->ButtonSortAscPanel());
    EXPECT_EQ(control->Columns()->Items(0)->SortOrder(), csNone);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuChart, TheMenuFollowsItsColumnWhenColumnsMove)
{
    Open(1);
    // The new column pushes the menu's column from index 1 to 2. A menu that kept its old index
    // would sort the former column 0, which is now at 1.
    dc->InsertColumn(0);
    Click(menu->ButtonSortDescPanel());
    EXPECT_EQ(control->Columns()->Items(2)->SortOrder(), csDesc);
    EXPECT_EQ(control->Columns()->Items(1)->SortOrder(), csNone);
}

TEST_F(MenuChart, TheMenuClosesWithItsColumn)
{
    Open(1);
    dc->DeleteColumn(1);
    EXPECT_FALSE(menu->IsOpen());
    Open(0);
    // Undoes the deletion of column 1 while the menu is open on column 0. That column was never
    // deleted, but the restore replaces it all the same, so the menu has to close.
    control->UndoRedoStack()->Undo();
    EXPECT_FALSE(menu->IsOpen()) << "the restore frees every column";
}

TEST_F(MenuChart, OpeningAgainAndTheControlsHideCallsCloseTheMenu)
{
    Open();
    const QPointer<QFrame> first(menu->Panel());
    // Opening on another column replaces the panel: the first one is hidden at once and freed
    // later, and Panel returns the new one.
    Open(1);
    EXPECT_TRUE(first->isHidden());
    EXPECT_NE(menu->Panel(), first.data());
    control->HideTreeColumnDropDownMenu();
    EXPECT_FALSE(menu->IsOpen());
    Open();
    // Scrolling the columns closes the menu too.
    control->SetLeftColumnIndex(1);
    EXPECT_FALSE(menu->IsOpen());
    FreeDeferred();
    // Three panels were opened. Looking them up by object name finds any that was closed but never
    // handed over for deletion.
    EXPECT_TRUE(host.findChildren<QFrame*>(QStringLiteral("vantrel_column_dropdown")).isEmpty());
}

TEST_F(MenuChart, AControlFreedWhileItsMenuIsOpenLeavesNoMenuBehind)
{
    Open();
    const QPointer<QFrame> panel(menu->Panel());
    // The panel is a child of the host and not of the control, so Qt's parent ownership would
    // leave it on screen. The control has to see to its removal itself.
    delete control;
    control = nullptr;
    FreeDeferred();
    EXPECT_TRUE(panel.isNull());
}

TEST_F(MenuChart, AHandlerThatFreesTheControlDuringAClickIsSurvived)
{
    Open();
    const QPointer<QFrame> panel(menu->Panel());
    // The last report of the sort frees the control, and the menu with it, inside the click.
    // The handler lives in the control: everything it needs is read before the control goes.
    control->OnDataModified = [this](TObject*, const QString&) {
        TVantrel* doomed = control;
        control = nullptr;
        delete doomed;
    };
    Click(menu->ButtonSortAscLabel());
    // Shows that the handler did run. Without this check the test would pass even if no report had
    // come.
    EXPECT_EQ(control, nullptr);
    FreeDeferred();
    EXPECT_TRUE(panel.isNull());
}
