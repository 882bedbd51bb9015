// The demo's editing commands, as the Edit menu and the context menus run them: each changes
// the plan as its name says in exactly one undo step, and Undo gives the plan back.

#include "common/testsupport.h"

#include "mainwindow.h"
#include "plancommands.h"

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/dialogs.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Compares the text of the first cell and takes the first match in absolute order, so a duplicate
// name further down is not found. Rows without cells are passed over before cell 0 is read.
TGanttRow* RowNamed(const TVantrel* AChart, const QString& AName)
{
    for (TGanttRow* row : AChart->AbsoluteRows()) {
        if (row->CellCount() > 0 && row->GetGanttCell(0)->Text() == AName)
            return row;
    }
    return nullptr;
}

/// The menu's entry of that object name, in the menu or one of its sub-menus.
QAction* ActionIn(const QMenu* AMenu, const QString& AName)
{
    // Searches depth first: an entry is compared before its own sub-menu is entered, and the first
    // hit ends the search at every level of the recursion.
    for (QAction* action : AMenu->actions()) {
        if (action->objectName() == AName)
            return action;
        if (action->menu()) {
            if (QAction* inner = ActionIn(action->menu(), AName))
                return inner;
        }
    }
    return nullptr;
}

/// The plan as far as these commands change it: rows with their names and levels, and links.
QString Outline(const TVantrel* AChart)
{
    // Each row becomes one line indented by its level: "Design" at level 2 gives two spaces, the
    // name and a line break. Links enter only as a count, so a changed link type or end leaves the
    // outline equal. Every row needs a first cell here.
    QString outline;
    for (const TGanttRow* row : AChart->AbsoluteRows())
        outline += QString(row->Level(), QLatin1Char(' ')) + row->GetGanttCell(0)->Text() + QLatin1Char('\n');
    outline += QStringLiteral("links %1").arg(AChart->DataController()->Connections().size());
    return outline;
}

// Returns the first link whose target bar lies in the named row. Links without a target bar are
// skipped before their row is asked for.
TBarConnection* LinkInto(const TVantrel* AChart, const QString& ARowName)
{
    const TGanttRow* row = RowNamed(AChart, ARowName);
    for (TBarConnection* link : AChart->DataController()->Connections()) {
        if (link->BarTo() && link->BarTo()->Row() == row)
            return link;
    }
    return nullptr;
}

// Counts where LinkInto stops at the first hit. The DeleteLink case needs the number, because one
// link into the row is still there after the command and a null check would not show the deletion.
int LinksInto(const TVantrel* AChart, const QString& ARowName)
{
    const TGanttRow* row = RowNamed(AChart, ARowName);
    int count = 0;
    // The conditional takes the whole && expression as its condition, so a link adds 1 only if it
    // has a target bar and that bar is in the row.
    for (const TBarConnection* link : AChart->DataController()->Connections())
        count += link->BarTo() && link->BarTo()->Row() == row ? 1 : 0;
    return count;
}

// One row of the table below: what to select, what to trigger and what to check. The steps common
// to all commands are in the test body, so a new command needs only a new row.
struct EditCase {
    const char* name;
    /// The rows selected before the command (by task name).
    std::vector<const char*> selected;
    /// The menu ("task", "link" or "chart") and the entry to trigger.
    const char* menu;
    const char* entry;
    /// What must hold after the command.
    std::function<void(demo::MainWindow&)> check;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const EditCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.name;
}

class DemoEditing : public ::testing::TestWithParam<EditCase> {
protected:
    void SetUp() override
    {
        // Answers every message with Yes, so a command that asks for confirmation goes ahead
        // without a person.
        SetMessageAnswerer([](const TMessageRequest&) { return mrYes; });
    }

    // The window must be declared before m_chart, whose initializer reads it. GoogleTest builds a
    // new fixture for each case, so no case sees the plan another one changed.
    demo::MainWindow m_window { demo::DemoOptions {} };
    TVantrel* m_chart = m_window.Chart();
};

TEST_P(DemoEditing, ChangesThePlanInOneUndoStep)
{
    const EditCase& c = GetParam();
    TGanttSelection* selection = m_chart->Selection();
    for (const char* name : c.selected) {
        TGanttRow* row = RowNamed(m_chart, QString::fromUtf8(name));
        ASSERT_NE(row, nullptr) << name;
        // Adding to the selection keeps the rows chosen earlier in the loop, which the cases with
        // two names depend on.
        selection->SelectRow(row->VisibleIndex(), omAddToSelection);
    }
    // Set for every case, although only the link menu's case names no rows and works on this link.
    // It has to happen before the menu is told that it opens.
    m_window.SetContextLink(LinkInto(m_chart, QStringLiteral("Requirements review")));
    // The outline and the number of undo steps are taken after the selection and right before the
    // command, so the later comparisons measure the command alone.
    const QString before = Outline(m_chart);
    const std::size_t steps = m_chart->UndoRedoStack()->UndoStack.size();

    const QString menuName = QString::fromLatin1(c.menu);
    // Any name other than "link" or "chart" ends at the task menu, so a misspelt menu in the table
    // shows up only as a missing entry.
    QMenu* menu = menuName == QLatin1String("link") ? m_window.LinkMenu()
        : menuName == QLatin1String("chart")        ? m_window.ChartMenu()
                                                    : m_window.TaskMenu();
    QAction* action = ActionIn(menu, QString::fromUtf8(c.entry));
    ASSERT_NE(action, nullptr) << c.entry;
    // The menu is never really opened here. Emitting the signal by hand runs whatever is connected
    // to it, as opening the menu would, before the entry is triggered.
    emit menu->aboutToShow();
    action->trigger();

    // A failed ASSERT inside the check leaves only that lambda, so the undo comparisons below
    // still run. The check must come before Undo, while the command's result is in the plan.
    c.check(m_window);
    EXPECT_NE(Outline(m_chart), before);
    // Exactly one step more: with 0 steps before, a command that deletes two rows must leave 1,
    // not 2. A single Undo then has to restore the whole outline.
    EXPECT_EQ(m_chart->UndoRedoStack()->UndoStack.size(), steps + 1);
    m_chart->UndoRedoStack()->Undo();
    EXPECT_EQ(Outline(m_chart), before);
}

// Rows are found by the sample plan's task names, and a new task by its German default name. The
// three link cases with an empty check rely on the test body, where the link count in the outline
// must change; the type they create is not compared.
const EditCase kEditCases[] = {
    { "InsertTask", { "Business case" }, "task", "insertTask",
        [](demo::MainWindow& w) {
            const TGanttRow* row = RowNamed(w.Chart(), QStringLiteral("Neuer Vorgang"));
            ASSERT_NE(row, nullptr);
            // The new row goes directly above the selected one: if it takes index 5, "Business
            // case" moves to 6.
            EXPECT_EQ(row->AbsoluteIndex() + 1, RowNamed(w.Chart(), QStringLiteral("Business case"))->AbsoluteIndex());
            EXPECT_EQ(row->BarCount(TGanttBarTypeSet { btTaskBar }), 1);
        } },
    { "InsertTaskAtTheEnd", {}, "chart", "insertTask",
        [](demo::MainWindow& w) {
            const TGanttRow* row = RowNamed(w.Chart(), QStringLiteral("Neuer Vorgang"));
            ASSERT_NE(row, nullptr);
            // With nothing selected the new row is the last one, at index count - 1.
            EXPECT_EQ(row->AbsoluteIndex(), w.Chart()->AbsoluteRowCount() - 1);
        } },
    { "InsertSubTask", { "Business case" }, "task", "insertSubTask",
        [](demo::MainWindow& w) {
            const TGanttRow* group = RowNamed(w.Chart(), QStringLiteral("Business case"));
            // Has to be an ASSERT, since the next line reads child 0.
            ASSERT_EQ(group->ChildCount(), 1);
            const TGanttRow* child = group->GetChild(0);
            EXPECT_EQ(child->GetGanttCell(0)->Text(), QStringLiteral("Neuer Vorgang"));
            // The group's work went to its sub-task.
            EXPECT_EQ(group->BarCount(TGanttBarTypeSet { btTaskBar }), 0);
            EXPECT_EQ(child->BarCount(TGanttBarTypeSet { btTaskBar }), 1);
        } },
    { "DeleteTasks", { "Business case", "User research" }, "task", "deleteTasks",
        [](demo::MainWindow& w) {
            EXPECT_EQ(RowNamed(w.Chart(), QStringLiteral("Business case")), nullptr);
            EXPECT_EQ(RowNamed(w.Chart(), QStringLiteral("User research")), nullptr);
        } },
    { "Indent", { "Stakeholder interviews" }, "task", "indent",
        [](demo::MainWindow& w) {
            const TGanttRow* row = RowNamed(w.Chart(), QStringLiteral("Stakeholder interviews"));
            // Stops before a null parent is dereferenced if the row stayed at the top level.
            ASSERT_NE(row->Parent(), nullptr);
            EXPECT_EQ(row->Parent()->GetGanttCell(0)->Text(), QStringLiteral("Kick-off workshop"));
        } },
    { "Outdent", { "Stakeholder interviews" }, "task", "outdent",
        [](demo::MainWindow& w) { EXPECT_EQ(RowNamed(w.Chart(), QStringLiteral("Stakeholder interviews"))->Level(), 0); } },
    { "LinkFinishToStart", { "Kick-off workshop", "Market analysis" }, "task", "finishToStart",
        [](demo::MainWindow& w) { EXPECT_NE(LinkInto(w.Chart(), QStringLiteral("Market analysis")), nullptr); } },
    { "LinkStartToStart", { "Kick-off workshop", "Market analysis" }, "task", "startToStart", [](demo::MainWindow&) {} },
    { "LinkFinishToFinish", { "Kick-off workshop", "Market analysis" }, "task", "finishToFinish", [](demo::MainWindow&) {} },
    { "LinkStartToFinish", { "Kick-off workshop", "Market analysis" }, "task", "startToFinish", [](demo::MainWindow&) {} },
    { "DeleteLink", {}, "link", "deleteLink",
        [](demo::MainWindow& w) { EXPECT_EQ(LinksInto(w.Chart(), QStringLiteral("Requirements review")), 1); } },
};

INSTANTIATE_TEST_SUITE_P(Demo, DemoEditing, ::testing::ValuesIn(kEditCases), NameOfRow());

struct LinkTypeCase {
    const char* name;
    const char* entry;
    TBarConnectionType type;
};

void PrintTo(const LinkTypeCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.name;
}

// Adds nothing to the parameter; the test builds its own window, so each type starts from an
// unchanged plan.
class DemoLinkType : public ::testing::TestWithParam<LinkTypeCase> { };

// The link menu gives a link another type in one undo step and checks the type it has.
TEST_P(DemoLinkType, LinkMenuSetsTheType)
{
    demo::MainWindow window { demo::DemoOptions {} };
    TVantrel* chart = window.Chart();
    TBarConnection* link = LinkInto(chart, QStringLiteral("Requirements review"));
    ASSERT_NE(link, nullptr);
    // The known starting type decides below which case changes nothing.
    ASSERT_EQ(link->ConnectionType(), bcFinishToStart);
    // The link menu's entries act on the context link, so it is set before the trigger.
    window.SetContextLink(link);
    QAction* action = ActionIn(window.LinkMenu(), QString::fromUtf8(GetParam().entry));
    ASSERT_NE(action, nullptr);
    const std::size_t steps = chart->UndoRedoStack()->UndoStack.size();
    action->trigger();
    EXPECT_EQ(link->ConnectionType(), GetParam().type);
    // Choosing the type the link already has must not leave an empty undo step: from 0 steps,
    // finish-to-start stays at 0 and the other three types give 1.
    const std::size_t expected = GetParam().type == bcFinishToStart ? steps : steps + 1;
    EXPECT_EQ(chart->UndoRedoStack()->UndoStack.size(), expected);
    // Announces the menu again after the change, so the tick is read in the state a user would see
    // on the next opening.
    emit window.LinkMenu()->aboutToShow();
    EXPECT_TRUE(action->isChecked());
}

// The first row is the case without a change, the others each replace finish-to-start.
const LinkTypeCase kLinkTypeCases[] = {
    { "FinishToStart", "linkType.finishToStart", bcFinishToStart },
    { "StartToStart", "linkType.startToStart", bcStartToStart },
    { "FinishToFinish", "linkType.finishToFinish", bcFinishToFinish },
    { "StartToFinish", "linkType.startToFinish", bcStartToFinish },
};

INSTANTIATE_TEST_SUITE_P(Demo, DemoLinkType, ::testing::ValuesIn(kLinkTypeCases), NameOfRow());

// The control shows the demo's menus for rows, cells and bars; a right click on a link opens
// the link menu for that link, and one outside the rows the chart menu.
TEST(DemoContextMenus, RightClicksOpenTheMenuOfWhatWasClicked)
{
    demo::MainWindow window { demo::DemoOptions {} };
    window.resize(demo::kWindowSize);
    window.show();
    TVantrel* chart = window.Chart();
    EXPECT_EQ(chart->PopupMenuRow(), window.TaskMenu());
    EXPECT_EQ(chart->PopupMenuCell(), window.TaskMenu());
    EXPECT_EQ(chart->PopupMenuBar(), window.TaskMenu());

    TBarConnection* link = chart->DataController()->Connections().front();
    // Calls the handler directly with the link as the clicked object, so the test does not depend
    // on where the link is drawn.
    chart->OnGanttObjectMouseDown(link, mbRight, TShiftState {}, 800, 300);
    EXPECT_EQ(window.ContextLink(), link);
    EXPECT_TRUE(window.LinkMenu()->isVisible());
    // Hidden again so that the next menu does not open while this one is still up.
    window.LinkMenu()->hide();

    // Passing the chart itself as the object stands for a click that hit no row, bar or link.
    chart->OnGanttObjectMouseDown(chart, mbRight, TShiftState {}, 800, 700);
    EXPECT_TRUE(window.ChartMenu()->isVisible());
    window.ChartMenu()->hide();

    // A right click on a bar makes its row the one the task commands act on.
    TGanttRow* row = RowNamed(chart, QStringLiteral("Business case"));
    TGanttBaseBar* bar = row->Bars().front();
    chart->OnGanttObjectMouseDown(bar, mbRight, TShiftState {}, 800, 300);
    const std::vector<TGanttRow*> targets = demo::TargetRows(chart);
    // The size is asserted first because front() on an empty vector is undefined.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front(), row);
}

// Redo answers Ctrl+Y as well as Ctrl+Shift+Z.
TEST(DemoMenus, RedoTakesCtrlYAndCtrlShiftZ)
{
    // Looks at the shortcut list only; no key is pressed.
    demo::MainWindow window { demo::DemoOptions {} };
    const auto* redo = window.findChild<QAction*>(QStringLiteral("redo"));
    ASSERT_NE(redo, nullptr);
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
}

} // namespace

namespace {

/// The middle of the longest straight piece of the link's drawn route, in control coordinates.
QPoint MiddleOfLongestSegment(const TBarConnection* ALink, int& ALength)
{
    // ALength is reset first, so a route with fewer than two points gives length 0 and a null
    // point, which the caller's comparison rejects.
    const TPtsArray& points = ALink->Points();
    QPoint best;
    ALength = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The sum of both distances is the true length for horizontal and vertical pieces. From
        // (100, 50) to (160, 50) it is 60, with the middle at (130, 50). On a tie the earlier
        // piece stays.
        const int length = std::abs(points[i].X - points[i - 1].X) + std::abs(points[i].Y - points[i - 1].Y);
        if (length > ALength) {
            ALength = length;
            best = QPoint((points[i].X + points[i - 1].X) / 2, (points[i].Y + points[i - 1].Y) / 2);
        }
    }
    return best;
}

// Right clicks as the user makes them: on a link the link menu opens for that link, on a row
// of the chart the task menu.
TEST(DemoContextMenus, RightClickOnALinkOpensTheLinkMenuForIt)
{
    demo::MainWindow window { demo::DemoOptions {} };
    window.resize(demo::kWindowSize);
    window.show();
    // Paints before the routes are read, since the click positions are taken from the links'
    // points.
    window.PaintNow();
    TVantrel* chart = window.Chart();
    TBarConnection* link = nullptr;
    QPoint at;
    int longest = 0;
    for (TBarConnection* candidate : chart->DataController()->Connections()) {
        int length = 0;
        const QPoint middle = MiddleOfLongestSegment(candidate, length);
        // Middles in the last 17 pixels at the right and bottom edges are left out: in a chart
        // 1000 wide, x may be at most 982. The longest piece left gives the mouse the clearest
        // target.
        if (length > longest && chart->rect().adjusted(0, 0, -17, -17).contains(middle)) {
            longest = length;
            link = candidate;
            at = middle;
        }
    }
    ASSERT_NE(link, nullptr);
    ASSERT_GE(longest, 10);
    // Real mouse events go through the control's own hit test, unlike the direct handler calls in
    // the test above.
    QTest::mouseMove(chart, at);
    QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_NE(window.ContextLink(), nullptr);
    // Links may cross at this point, so the test asks that the link found lies under the mouse,
    // not that it is the chosen candidate.
    EXPECT_TRUE(window.ContextLink()->IsMouseOver(at.x(), at.y()));
    EXPECT_TRUE(window.LinkMenu()->isVisible());
    window.LinkMenu()->hide();
}

} // namespace
