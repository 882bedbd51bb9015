/*
 * Exercises the undo and redo stacks of a control through real edits, checking what is pushed, how
 * many entries stay, which events fire and what comes back. An edit pushes the chart as it was
 * before; Undo puts the current chart on the redo stack and restores the newest undo entry, and
 * Redo does the reverse. The tests compare the text that ChartState makes of the whole chart at
 * each stage. A restore may replace rows, columns, bars and links, so objects are mostly fetched
 * again by index or GUID afterwards. A second fixture covers the visible order of a sorted table
 * with gaps in its keys.
 */
#include "model/ganttundoredo.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/gantttaskbars.h"
#include "platform/datetime.h"

#include "common/testsupport.h"
#include "model/chartstate.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace vantrel;
using vantrel::test::ChartState;

namespace {

TDateTime Day(int day)
{
    return EncodeDate(2024, 1, day);
}

// Entries are pushed at the back, so the captions read from the oldest to the newest.
QStringList Captions(const TUndoRedoStackArray& stack)
{
    QStringList result;
    for (const TUndoRedoStackEntry& entry : stack)
        result << entry.Caption;
    return result;
}

// A small chart with a tree, cells, bars of two kinds and a link, and an empty undo stack.
struct UndoChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    // These pointers belong to the control and are good only while their objects live. A test that
    // deletes a row and undoes it has to look the row and its bars up again.
    TGanttRow* a = nullptr;
    TGanttRow* a1 = nullptr;
    TGanttRow* a2 = nullptr;
    TGanttRow* b = nullptr;
    TGanttTaskBar* bar1 = nullptr;
    TGanttTaskBar* bar2 = nullptr;
    TBarConnection* link = nullptr;

    void SetUp() override
    {
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        dc->AddColumn()->SetCaption(QStringLiteral("Info"));
        dc->AddColumn(etSpinEdit)->SetCaption(QStringLiteral("Zahl"));
        // The absolute order is a, a1, a2, b with indexes 0 to 3, while the top level holds only a
        // at 0 and b at 1. The tests use both ways of counting.
        a = dc->AddRow();
        a1 = a->AddChild();
        a2 = a->AddChild();
        b = dc->AddRow();
        const char* names[] = {"Planung", "Entwurf", "Bau", "Abnahme"};
        TGanttRow* rows[] = {a, a1, a2, b};
        for (int i = 0; i < 4; ++i) {
            rows[i]->GetGanttCell(0)->SetText(QString::fromLatin1(names[i]));
            rows[i]->GetGanttCell(2)->SetValue(TVariant(10 - i));
        }
        a1->SetNote(QStringLiteral("Notiz"));
        b->SetHeight(40);
        bar1 = a1->AddTaskBar(Day(2), Day(4));
        bar2 = a2->AddTaskBar(Day(8), Day(10));
        b->AddMileStoneBar(Day(12), Day(12));
        link = dc->AddConnection(bar1, bar2, bcFinishToStart, false);
        // The group's summary bar is derived state that every paint settles; a snapshot taken
        // before it exists would restore a group without it, which then gets a new one.
        dc->RebuildSummaryBars();
        // Building the chart pushes entries too. They are dropped, so the first entry a test finds
        // is its own.
        stack->Clear();
    }

    std::string State() const { return ChartState(control); }
};

} // namespace

TEST(UndoStackDefaults, ANewControlHasAnEmptyEnabledStackOfTwenty)
{
    TVantrel control;
    const TGanttUndoRedoStack* stack = control.UndoRedoStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->MaxStackSize(), 20);
    EXPECT_TRUE(stack->Enabled());
    EXPECT_FALSE(stack->IsUndoBlocked());
    EXPECT_EQ(stack->GroupIndex(), 0);
    // True although there is nothing to undo: the method tells whether undo is permitted, not
    // whether an entry exists.
    EXPECT_TRUE(stack->CanDoUndo());
    EXPECT_TRUE(stack->UndoStack.empty());
    EXPECT_TRUE(stack->RedoStack.empty());
    EXPECT_EQ(control.property("UndoRedoStack").value<TGanttUndoRedoStack*>(), stack);
    EXPECT_EQ(stack->property("MaxStackSize").toInt(), 20);
}

TEST_F(UndoChart, EveryKindOfEditIsUndoneAndRedoneToTheExactState)
{
    struct Edit {
        QString caption;
        std::function<void()> run;
    };
    // The captions have to match what each edit pushes by itself. The lambdas may use the
    // fixture's pointers only because all edits run before the first undo; from the first deletion
    // on they go by index.
    const std::vector<Edit> edits = {
        {QStringLiteral("Sollbalken hinzufügen"), [&] { b->AddTaskBar(Day(15), Day(17)); }},
        {QStringLiteral("Verknüpfung entfernen"), [&] { dc->RemoveConnection(link); }},
        {QStringLiteral("Sortieren `Name`"), [&] { dc->SortColumn(0, csDesc); }},
        {QStringLiteral("Untervorgang hinzufügen"), [&] { b->AddChild(); }},
        {QStringLiteral("Vorgang entfernen"), [&] { dc->DeleteRow(0); }},
        {QStringLiteral("Spalte verschieben `Name`"), [&] { dc->MoveColumn(0, 1); }},
        {QStringLiteral("Vorgang einfügen"), [&] { dc->InsertRow(0); }},
        {QStringLiteral("Alle Spalte(n) löschen"), [&] { dc->ClearColumns(); }},
        {QStringLiteral("Inhalt löschen"), [&] { dc->Clear(); }},
    };
    std::vector<std::string> states{State()};
    for (const Edit& edit : edits) {
        edit.run();
        states.push_back(State());
        // The state before this edit is the last but one, as the new one has just been added. An
        // edit without effect would make the later comparisons meaningless.
        ASSERT_NE(states.back(), states[states.size() - 2]) << edit.caption.toStdString() << " changed nothing";
    }
    QStringList expected;
    for (const Edit& edit : edits)
        expected << edit.caption;
    ASSERT_EQ(Captions(stack->UndoStack), expected);

    // states[i] is the chart before edit i. With nine edits there are ten states: the first undo,
    // i = 8, has to give states[8], and the last one gives states[0].
    for (int i = static_cast<int>(edits.size()) - 1; i >= 0; --i) {
        stack->Undo();
        EXPECT_EQ(State(), states[static_cast<size_t>(i)]) << "after undoing " << edits[static_cast<size_t>(i)].caption.toStdString();
    }
    EXPECT_TRUE(stack->UndoStack.empty());
    EXPECT_EQ(stack->RedoStack.size(), edits.size());
    for (size_t i = 1; i < states.size(); ++i) {
        stack->Redo();
        EXPECT_EQ(State(), states[i]) << "after redoing " << edits[i - 1].caption.toStdString();
    }
    EXPECT_TRUE(stack->RedoStack.empty());
    EXPECT_EQ(stack->UndoStack.size(), edits.size());
}

TEST_F(UndoChart, RestoredBarsKeepTheirGuidsSoTheLinkFindsThemAgain)
{
    // The GUIDs are read while the bars exist, since deleting the top row takes its children and
    // their bars with it. Afterwards the GUID is the only way to recognise a bar.
    const QUuid guid1 = bar1->GUID();
    const QUuid guid2 = bar2->GUID();
    dc->DeleteRow(0);
    ASSERT_EQ(control.GetBarByGUID(guid1), nullptr);
    stack->Undo();
    TGanttBaseBar* restored1 = control.GetBarByGUID(guid1);
    TGanttBaseBar* restored2 = control.GetBarByGUID(guid2);
    ASSERT_NE(restored1, nullptr);
    ASSERT_NE(restored2, nullptr);
    // Absolute row 1 is the first child of the restored top row, the place the bar had before.
    EXPECT_EQ(restored1->Row(), control.GetAbsoluteGanttRow(1));
    EXPECT_EQ(restored1->Owner(), &control);
    ASSERT_EQ(dc->ConnectionsCount(), 1);
    EXPECT_EQ(dc->GetConnection(0)->BarFrom(), restored1);
    EXPECT_EQ(dc->GetConnection(0)->BarTo(), restored2);
    // The successors follow from the link, so this shows that the link is attached to the new bars
    // and not merely listed.
    EXPECT_EQ(restored1->GetSuccessors(), (std::vector<TGanttBaseBar*>{restored2}));
}

TEST_F(UndoChart, SnapshotsAreDeepCopiesThatBelongToNoControl)
{
    const QString before = a->GetGanttCell(0)->Text();
    // Adding the bar takes the snapshot, so the text changed below must not appear in it.
    b->AddTaskBar(Day(15), Day(16));
    ASSERT_EQ(stack->UndoStack.size(), 1u);
    const TUndoRedoStackEntry& entry = stack->UndoStack.back();
    a->GetGanttCell(0)->SetText(QStringLiteral("changed"));
    // The result owns the copies. It stays in a variable because the pointers taken from it below
    // would dangle otherwise.
    const auto rows = entry.Rows();
    ASSERT_EQ(rows.size(), 2u);
    const TGanttRow* copy = rows[0].get();
    EXPECT_EQ(copy->GetGanttCell(0)->Text(), before);
    EXPECT_EQ(copy->Vantrel(), nullptr);
    ASSERT_EQ(copy->ChildCount(), 2);
    EXPECT_EQ(copy->GetChild(0)->Parent(), copy);
    ASSERT_EQ(copy->GetChild(0)->BarCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->GetBar(0)->GUID(), bar1->GUID());
    EXPECT_EQ(copy->GetChild(0)->GetBar(0)->Owner(), nullptr);
    // The copy carries the same GUID as the live bar, so the lookup has to tell them apart by
    // something other than the GUID.
    EXPECT_EQ(control.GetBarByGUID(bar1->GUID()), bar1) << "the lookup never finds a copy";
    EXPECT_EQ(entry.Cols().size(), 3u);
    const auto connections = entry.Connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0]->Owner(), nullptr);
}

TEST_F(UndoChart, ANewEditAfterAnUndoEmptiesTheRedoStack)
{
    b->AddTaskBar(Day(15), Day(16));
    b->AddTaskBar(Day(18), Day(19));
    stack->Undo();
    ASSERT_EQ(stack->RedoStack.size(), 1u);
    // Attached only now, so it counts the events of the next edit alone. Emptying the redo stack
    // and adding the entry have to be reported together, as one change.
    test::EventRecorder<TObject*> changed;
    control.OnUndoRedoStackChanged = changed.Callback();
    dc->AddRow();
    EXPECT_TRUE(stack->RedoStack.empty());
    EXPECT_EQ(stack->UndoStack.size(), 2u);
    EXPECT_EQ(changed.Count(), 1u);
}

TEST_F(UndoChart, UndoThenRedoRestoresTheStateBeforeTheUndo)
{
    dc->DeleteRow(0);
    const std::string afterDelete = State();
    stack->Undo();
    stack->Redo();
    EXPECT_EQ(State(), afterDelete);
    ASSERT_EQ(stack->UndoStack.size(), 1u);
    // The caption travels with the entry from the undo stack to the redo stack and back, so a host
    // can go on showing the name of the edit.
    EXPECT_EQ(stack->UndoStack.back().Caption, QStringLiteral("Vorgang entfernen"));
}

TEST_F(UndoChart, TheTwentyFirstPushDropsTheOldest)
{
    for (int i = 1; i <= 21; ++i)
        stack->PushUndo(QString::number(i));
    // Of the captions 1 to 21 the first is gone, which leaves 2 to 21. IDs rise by one with each
    // push, hence the distance of 19 between both ends.
    ASSERT_EQ(stack->UndoStack.size(), 20u);
    EXPECT_EQ(stack->UndoStack.front().Caption, QStringLiteral("2"));
    EXPECT_EQ(stack->UndoStack.back().Caption, QStringLiteral("21"));
    EXPECT_EQ(stack->UndoStack.back().ID, stack->UndoStack.front().ID + 19);
}

TEST_F(UndoChart, ALoweredLimitFreesOneOldestEntryPerPush)
{
    for (int i = 1; i <= 10; ++i)
        stack->PushUndo(QString::number(i));
    stack->SetMaxStackSize(3);
    EXPECT_EQ(stack->UndoStack.size(), 10u) << "storing the limit trims nothing";
    stack->PushUndo(QStringLiteral("11"));
    ASSERT_EQ(stack->UndoStack.size(), 10u) << "a full stack frees one entry per push";
    EXPECT_EQ(stack->UndoStack.front().Caption, QStringLiteral("2"));
    EXPECT_EQ(stack->UndoStack.back().Caption, QStringLiteral("11"));
    // Push 11 has dropped entry 1 already. The nine pushes from 12 to 20 drop entries 2 to 10, so
    // 11 to 20 remain and the size never falls to the new limit.
    for (int i = 12; i <= 20; ++i)
        stack->PushUndo(QString::number(i));
    EXPECT_EQ(stack->UndoStack.size(), 10u);
    EXPECT_EQ(stack->UndoStack.front().Caption, QStringLiteral("11"));
}

TEST_F(UndoChart, TheRedoStackIsBoundedToo)
{
    stack->SetMaxStackSize(2);
    // The chart starts with two top rows and grows to five. The snapshots hold 2, 3 and 4 rows,
    // and the limit of two keeps only the last two, so undoing everything stops at three rows.
    for (int i = 1; i <= 3; ++i)
        dc->AddRow();
    ASSERT_EQ(stack->UndoStack.size(), 2u);
    stack->Undo(0);
    EXPECT_EQ(stack->RedoStack.size(), 2u);
    EXPECT_EQ(control.GetRowCount(), 3) << "the first add's entry was freed";
    // Leads back to four rows and leaves the state with five rows on the redo stack. At a limit of
    // one, the next undo drops that state to make room for the one with four rows, which is why
    // the last redo ends at four and not at five.
    stack->Redo();
    stack->SetMaxStackSize(1);
    stack->Undo();
    EXPECT_EQ(stack->RedoStack.size(), 1u) << "the full redo stack freed its oldest entry for the new one";
    EXPECT_TRUE(stack->UndoStack.empty());
    EXPECT_EQ(control.GetRowCount(), 3);
    stack->Redo();
    EXPECT_EQ(control.GetRowCount(), 4);
}

namespace {

// Each case switches the stack off in another way. All of them must behave alike, so one test body
// serves them all.
struct Refusal {
    const char* name;
    std::function<void(TGanttUndoRedoStack*)> apply;
};

class UndoRefusals : public UndoChart, public ::testing::WithParamInterface<Refusal> {};

} // namespace

TEST_P(UndoRefusals, PushAndUndoDoNothing)
{
    // Leaves one entry before the stack is switched off. Without it the undo calls below would do
    // nothing even on a working stack.
    b->AddTaskBar(Day(15), Day(16));
    GetParam().apply(stack);
    EXPECT_FALSE(stack->CanDoUndo());
    // The edit itself still goes through; only its snapshot is left out. The state is therefore
    // read after it, and the refused calls must not change it.
    dc->AddRow();
    stack->PushUndo(QStringLiteral("x"));
    EXPECT_EQ(stack->UndoStack.size(), 1u);
    const std::string afterAdd = State();
    stack->Undo();
    stack->Undo(0);
    stack->Redo();
    EXPECT_EQ(State(), afterAdd);
    EXPECT_EQ(stack->UndoStack.size(), 1u);
    EXPECT_TRUE(stack->RedoStack.empty());
}

// A limit of zero or below switches undo off; it does not mean unlimited. The entry that is
// already stored stays in every case.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoRefusals,
    ::testing::Values(Refusal{"Disabled", [](TGanttUndoRedoStack* s) { s->SetEnabled(false); }},
                      Refusal{"Blocked", [](TGanttUndoRedoStack* s) { s->BlockUndo(); }},
                      Refusal{"SizeZero", [](TGanttUndoRedoStack* s) { s->SetMaxStackSize(0); }},
                      Refusal{"SizeNegative", [](TGanttUndoRedoStack* s) { s->SetMaxStackSize(-3); }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(UndoChart, TwoPushesInOneGroupGiveOneEntryAndTheSecondStillEmptiesRedo)
{
    stack->BeginGroup();
    EXPECT_NE(stack->GroupIndex(), 0);
    stack->PushUndo(QStringLiteral("first"));
    // The first push emptied the redo stack, so an entry is put there by hand. It shows that the
    // second push, though it adds nothing, still has this effect.
    stack->RedoStack.emplace_back();
    stack->PushUndo(QStringLiteral("second"));
    stack->EndGroup();
    EXPECT_EQ(stack->GroupIndex(), 0);
    EXPECT_EQ(Captions(stack->UndoStack), QStringList{QStringLiteral("first")});
    EXPECT_TRUE(stack->RedoStack.empty());
}

TEST_F(UndoChart, NestedGroupsGiveOneEntryForTheOutermostGroup)
{
    stack->BeginGroup();
    stack->PushUndo(QStringLiteral("outer"));
    stack->BeginGroup();
    stack->PushUndo(QStringLiteral("inner"));
    stack->EndGroup();
    EXPECT_NE(stack->GroupIndex(), 0) << "the inner end leaves the outer group open";
    // Still inside the outer group, which already has its entry, so this push adds none either.
    // Only the push after the last end makes a second entry.
    stack->PushUndo(QStringLiteral("after inner"));
    stack->EndGroup();
    EXPECT_EQ(Captions(stack->UndoStack), QStringList{QStringLiteral("outer")});
    stack->EndGroup();
    EXPECT_EQ(stack->GroupIndex(), 0) << "an extra end does no harm";
    stack->PushUndo(QStringLiteral("outside"));
    EXPECT_EQ(stack->UndoStack.size(), 2u);
}

TEST_F(UndoChart, TwoGroupsInARowGiveTwoEntries)
{
    for (const char* caption : {"indent 1", "indent 2"}) {
        stack->BeginGroup();
        b->AddChild();
        stack->EndGroup();
        // Both groups get the same caption from AddChild. It is overwritten so that the two
        // entries can be told apart.
        stack->UndoStack.back().Caption = QString::fromLatin1(caption);
    }
    ASSERT_EQ(Captions(stack->UndoStack), (QStringList{QStringLiteral("indent 1"), QStringLiteral("indent 2")}));
    // Row 1 had gained two children, one in each group. Taking back the second group leaves the
    // first child.
    stack->Undo();
    EXPECT_EQ(control.GetGanttRow(1)->ChildCount(), 1) << "one undo takes back one group";
}

TEST_F(UndoChart, UndoingInsideAGroupKeepsEveryStateForRedo)
{
    dc->AddRow();
    const std::string one = State();
    stack->BeginGroup();
    dc->AddRow();
    const std::string two = State();
    // Each undo has to push the current chart for redo: first the chart with two added rows, then
    // the one with a single added row. If the rule of one entry for a group held for these pushes
    // too, the second would be lost and the first redo would jump straight to the end.
    stack->Undo();
    stack->Undo();
    stack->EndGroup();
    ASSERT_EQ(stack->RedoStack.size(), 2u);
    stack->Redo();
    EXPECT_EQ(State(), one);
    stack->Redo();
    EXPECT_EQ(State(), two);
}

TEST_F(UndoChart, IndexedUndoLeavesThatManyEntries)
{
    // Two top rows become five, and the entries hold 2, 3 and 4 rows.
    for (int i = 0; i < 3; ++i)
        dc->AddRow();
    test::EventRecorder<TObject*> undone;
    test::EventRecorder<TObject*> changed;
    test::EventRecorder<TObject*> pushedRedo;
    control.OnUndo = undone.Callback();
    control.OnUndoRedoStackChanged = changed.Callback();
    control.OnPushRedo = pushedRedo.Callback();

    // Leaving two entries means a single step here, back to four rows. The call with index 0 then
    // takes two steps, through three rows to two, which makes three undo events in all.
    stack->Undo(2);
    EXPECT_EQ(stack->UndoStack.size(), 2u);
    EXPECT_EQ(control.GetRowCount(), 4);
    EXPECT_EQ(undone.Count(), 1u);
    EXPECT_EQ(changed.Count(), 1u);

    stack->Undo(0);
    EXPECT_TRUE(stack->UndoStack.empty());
    EXPECT_EQ(control.GetRowCount(), 2);
    EXPECT_EQ(undone.Count(), 3u);
    EXPECT_EQ(pushedRedo.Count(), 3u) << "every step still reports its push";
    EXPECT_EQ(changed.Count(), 2u) << "one change event per indexed call";

    // Three entries wait for redo. Leaving one of them takes two steps, from two rows to four.
    stack->Redo(1);
    EXPECT_EQ(stack->RedoStack.size(), 1u);
    EXPECT_EQ(control.GetRowCount(), 4);
    stack->Redo(99);
    EXPECT_EQ(stack->RedoStack.size(), 1u) << "an index beyond the stack undoes nothing";
    // A negative index acts like a call without one and takes a single step, here the last, to
    // five rows.
    stack->Redo(-1);
    EXPECT_TRUE(stack->RedoStack.empty());
    EXPECT_EQ(control.GetRowCount(), 5);
}

TEST_F(UndoChart, PushAndUndoFireTheirEventsInOrder)
{
    std::vector<std::string> log;
    // The returned lambda copies the name but refers to the log, which has to outlive the
    // handlers' use. A missing sender would be logged as a question mark and fail the comparison.
    const auto record = [&](const char* name) { return [&log, name](TObject* sender) { log.emplace_back(sender ? name : "?"); }; };
    control.OnPushUndo = record("push undo");
    control.OnPushRedo = record("push redo");
    control.OnUndo = record("undo");
    control.OnRedo = record("redo");
    control.OnUndoRedoStackChanged = record("changed");
    dc->AddRow();
    stack->Undo();
    stack->Redo();
    // A plain undo reports two changes, one for the entry pushed for redo and one when the restore
    // is done. Both come after the event they belong to, and redo follows the same pattern.
    EXPECT_EQ(log, (std::vector<std::string>{"push undo", "changed", "push redo", "changed", "undo", "changed", "push undo",
                                             "changed", "redo", "changed"}));
}

TEST_F(UndoChart, ViewSettingsAndSelectionComeBackWithTheSnapshot)
{
    // One row per page, so that any row may come to the top.
    control.resize(450, 100);
    control.SetTopRowIndex(2);
    control.SetLeftColumnIndex(1);
    control.IndicatorColumn()->SetWidth(55);
    control.Selection()->SelectRange(1, 0, 2, 1);
    control.Selection()->SelectRow(3, omAddToSelection);
    // Copied before the edit, because the selection itself is replaced below and comes back only
    // through the undo.
    const auto ranges = control.Selection()->SelectedRanges;
    // Takes the snapshot with top row 2, left column 1 and width 55. Everything set after it has
    // to give way to these values on undo.
    dc->AddRow();
    control.SetTopRowIndex(0);
    control.SetLeftColumnIndex(2);
    control.IndicatorColumn()->SetWidth(80);
    control.Selection()->SelectAll();
    stack->Undo();
    EXPECT_EQ(control.TopRowIndex(), 2);
    EXPECT_EQ(control.LeftColumnIndex(), 1);
    EXPECT_EQ(control.IndicatorColumn()->Width(), 55);
    EXPECT_EQ(control.Selection()->SelectedRanges, ranges);
    const TViusalSettings expected{2, 1, 55};
    // The redo entry is taken at the moment of the undo, so it holds the later view: top row 0,
    // left column 2, width 80.
    EXPECT_EQ(stack->RedoStack.back().Visual, (TViusalSettings{0, 2, 80}));
    EXPECT_NE(stack->RedoStack.back().Visual, expected);
}

TEST_F(UndoChart, TheFixedColumnSurvivesUndo)
{
    control.Columns()->Items(1)->SetFixedTillHere(true);
    dc->AddRow();
    stack->Undo();
    // Only the last fixed column carries the flag. Column 0 lies before it and does not have it,
    // and the ID names column 1.
    EXPECT_FALSE(control.Columns()->Items(0)->FixedTillHere());
    EXPECT_TRUE(control.Columns()->Items(1)->FixedTillHere());
    EXPECT_EQ(control.GetFixedColumnID(), 1);
    // Takes the fixation away after the redo entry was made, so the value found after Redo can
    // come only from that entry.
    dc->ClearColumnFixation();
    stack->Redo();
    EXPECT_EQ(control.GetFixedColumnID(), 1) << "the redo entry was taken while column 1 was fixed";
}

TEST_F(UndoChart, ARestorePushesNothingAndKeepsTheRedoStack)
{
    b->AddTaskBar(Day(15), Day(16));
    dc->AddRow();
    int handlerPushes = 0;
    bool blockedInside = false;
    control.OnDataModified = [&](TObject*, const QString&) {
        blockedInside = stack->IsUndoBlocked();
        // The sum of both sizes reveals a push. An undo or redo that went through would only move
        // an entry from one stack to the other and leave the sum alone, so the captions are
        // compared further down as well.
        const size_t before = stack->UndoStack.size() + stack->RedoStack.size();
        // The rows of the chart are gone by now; only the stack is touched.
        stack->PushUndo(QStringLiteral("from a handler"));
        stack->Undo();
        stack->Redo();
        handlerPushes += static_cast<int>(stack->UndoStack.size() + stack->RedoStack.size() - before);
    };
    stack->Undo();
    control.OnDataModified = nullptr;
    EXPECT_TRUE(blockedInside) << "Clear reports a modification while the chart is restored";
    EXPECT_EQ(handlerPushes, 0);
    EXPECT_EQ(Captions(stack->UndoStack), QStringList{QStringLiteral("Sollbalken hinzufügen")});
    EXPECT_EQ(Captions(stack->RedoStack), QStringList{QStringLiteral("Vorgang einfügen")});
    EXPECT_FALSE(stack->IsUndoBlocked()) << "the block ends with the restore";
}

TEST_F(UndoChart, AHandlerEmptyingTheStacksDuringARestoreDoesNoHarm)
{
    const std::string before = State();
    // Leaves the one entry that the undo below restores. The handler then empties the stack in the
    // middle of that restore, so the restore must not depend on the entry still being in the
    // stack.
    dc->AddRow();
    control.OnDataModified = [&](TObject*, const QString&) { stack->Clear(); };
    stack->Undo();
    control.OnDataModified = nullptr;
    EXPECT_EQ(State(), before) << "the entry being restored outlives the clearing";
    EXPECT_TRUE(stack->UndoStack.empty());
}

TEST_F(UndoChart, AnEntryAHostAddedWithoutAChartRestoresAnEmptyChart)
{
    // The stacks are public: an entry a host pushes itself carries no copied chart.
    TUndoRedoStackEntry entry;
    entry.Caption = QStringLiteral("Host");
    entry.ID = 1000;
    // Goes past PushUndo, so no snapshot is taken and no event fires.
    stack->UndoStack.push_back(entry);
    stack->Undo();
    EXPECT_EQ(control.RowCount(), 0);
    EXPECT_EQ(control.Columns()->Count(), 0);
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    EXPECT_EQ(dc->GetFixedColumn(), nullptr);
    EXPECT_TRUE(stack->UndoStack.empty());
    // The redo entry takes its caption from the entry undone but its content from the chart at
    // that moment. That is why the redo below finds both top rows again.
    ASSERT_EQ(Captions(stack->RedoStack), QStringList{QStringLiteral("Host")});
    stack->Redo();
    EXPECT_EQ(control.RowCount(), 2) << "the chart before the restore comes back";
}

TEST_F(UndoChart, UndoingASortSetOnTheColumnPutsBackItsFormerOrder)
{
    const std::string before = State();
    // Setting the order on the column leaves an undo entry just as sorting through the data
    // controller does, so no push is needed here.
    control.Columns()->Items(0)->SetSortOrder(csDesc);
    ASSERT_NE(State(), before);
    const std::string sorted = State();
    stack->Undo();
    // The restore makes new columns: the column is asked for again.
    EXPECT_EQ(control.Columns()->Items(0)->SortOrder(), csNone) << "the snapshot is taken before the column takes the order";
    EXPECT_EQ(State(), before);
    stack->Redo();
    EXPECT_EQ(State(), sorted);
}

TEST_F(UndoChart, UndoAndRedoWaitUntilAMouseOperationHasEnded)
{
    TGanttBaseBar* added = b->AddTaskBar(Day(15), Day(17));
    const std::string state = State();
    // Both references name the very bar that the undo will free. They have to survive the refused
    // calls and be cleared by the one that goes through.
    control.SetHottracked(added);
    control.SetBarForEvent(added);
    // In each of these modes an operation still holds on to objects of the chart. Both forms of
    // undo must refuse, leaving the chart and the remembered bar as they are.
    for (const TOperationMode mode : {omMoveBar, omResizeBarLeft, omBarChangeRow, omRowDrag, omStartDragEndConnection}) {
        control.SetOperationMode(mode);
        stack->Undo();
        stack->Undo(0);
        EXPECT_EQ(State(), state) << "mode " << static_cast<int>(mode);
        EXPECT_EQ(control.BarForEvent(), added);
    }
    // Selecting is not among the modes that hold undo back. Row b had its milestone and the added
    // bar, so one bar remains.
    control.SetOperationMode(omSelecting);
    stack->Undo();
    EXPECT_EQ(b->BarCount(), 1);
    EXPECT_EQ(control.Hottracked(), nullptr) << "freed objects are forgotten";
    EXPECT_EQ(control.BarForEvent(), nullptr);
    // Redo has to refuse in the same way: had it run, row b would have two bars again.
    control.SetOperationMode(omMoveBar);
    stack->Redo();
    EXPECT_EQ(b->BarCount(), 1);
}

TEST_F(UndoChart, PushRedoGoesOntoTheUndoStackAndKeepsRedo)
{
    dc->AddRow();
    stack->Undo();
    test::EventRecorder<TObject*> pushedUndo;
    control.OnPushUndo = pushedUndo.Callback();
    // Adds to the undo stack like PushUndo and fires the same event, but leaves the waiting redo
    // entry alone, where PushUndo would have thrown it away.
    stack->PushRedo(QStringLiteral("host"));
    EXPECT_EQ(Captions(stack->UndoStack), QStringList{QStringLiteral("host")});
    EXPECT_EQ(stack->RedoStack.size(), 1u);
    EXPECT_EQ(pushedUndo.Count(), 1u);
}

TEST_F(UndoChart, ClearFreesBothStacksAndTellsTheHost)
{
    dc->AddRow();
    dc->AddRow();
    stack->Undo();
    test::EventRecorder<TObject*> changed;
    control.OnUndoRedoStackChanged = changed.Callback();
    stack->Clear();
    EXPECT_TRUE(stack->UndoStack.empty());
    EXPECT_TRUE(stack->RedoStack.empty());
    ASSERT_EQ(changed.Count(), 1u);
    // The event names the control as its sender, not the stack.
    EXPECT_EQ(std::get<0>(changed.Calls()[0]), &control);
}

TEST_F(UndoChart, BlocksNestWhenEndedWithTheValueTheyFound)
{
    // BlockUndo returns the flag as it was, and EndBlockUndo writes the given value back. The
    // outer call finds false and the inner one true, so ending the inner block leaves undo blocked
    // and only the outer end releases it.
    const bool outer = stack->BlockUndo();
    const bool inner = stack->BlockUndo();
    EXPECT_FALSE(outer);
    EXPECT_TRUE(inner);
    stack->EndBlockUndo(inner);
    EXPECT_TRUE(stack->IsUndoBlocked());
    stack->EndBlockUndo(outer);
    EXPECT_FALSE(stack->IsUndoBlocked());
    // The call without an argument and the one restoring the old value both end a single block
    // completely.
    stack->BlockUndo();
    stack->EndBlockUndoRestoreOldValue();
    EXPECT_FALSE(stack->IsUndoBlocked());
    stack->BlockUndo();
    stack->EndBlockUndo();
    EXPECT_FALSE(stack->IsUndoBlocked());
}

TEST_F(UndoChart, SetRowCountPutsBackTheBlocksAndSilenceOfAHostsBulkEdit)
{
    // The call works under a block and with events silenced. On a control that had neither set,
    // nothing may be left behind.
    dc->SetRowCount(4);
    EXPECT_TRUE(stack->UndoStack.empty()) << "no snapshot for setting the row count";
    EXPECT_FALSE(stack->IsUndoBlocked());
    EXPECT_FALSE(dc->EventsSilenced());

    // Here the host has set all three itself before the call. They have to outlast it, or the
    // host's remaining edits would fire events, take snapshots and repaint too early.
    dc->events_silence();
    stack->BlockUndo();
    control.BeginUpdate();
    dc->SetRowCount(6);
    EXPECT_EQ(control.GetRowCount(), 6);
    EXPECT_TRUE(dc->EventsSilenced());
    EXPECT_TRUE(stack->IsUndoBlocked());
    EXPECT_TRUE(control.IsInUpdateMode());
    control.EndUpdate();
    EXPECT_FALSE(control.IsInUpdateMode());
}

TEST_F(UndoChart, AnExceptionFromAHandlerLeavesNoBlockBehind)
{
    // Throws out of the middle of the add. The blocks set up by then have to be lifted while the
    // exception passes, as no later line of the add will run.
    control.OnBeforeBarAdd = [](TGanttBaseBar*, bool&) { throw std::runtime_error("host"); };
    EXPECT_THROW(b->AddTaskBar(Day(15), Day(16)), std::runtime_error);
    EXPECT_FALSE(stack->IsUndoBlocked());
    EXPECT_FALSE(control.IsUpdateBlocked());
    // Has to go before the next add, which would throw as well.
    control.OnBeforeBarAdd = nullptr;
    EXPECT_TRUE(stack->UndoStack.empty()) << "the add never happened, so it left nothing to undo";
    b->AddTaskBar(Day(15), Day(16));
    ASSERT_EQ(stack->UndoStack.size(), 1u);
    stack->Undo();
    EXPECT_EQ(control.GetGanttRow(1)->BarCount(), 1);
}

TEST_F(UndoChart, ACancelledBarAddKeepsTheRedoStack)
{
    b->AddTaskBar(Day(15), Day(16));
    stack->Undo();
    ASSERT_EQ(stack->RedoStack.size(), 1u);
    const std::string state = State();
    test::EventRecorder<TObject*> pushed;
    control.OnPushUndo = pushed.Callback();
    // The handler is asked before anything is stored. If the snapshot were taken first, a
    // cancelled add would empty the redo stack for nothing; this holds for both ways of adding a
    // bar tried below.
    control.OnBeforeBarAdd = [](TGanttBaseBar*, bool& cancel) { cancel = true; };
    EXPECT_EQ(b->AddTaskBar(Day(20), Day(21)), nullptr);
    EXPECT_EQ(dc->AddTextBar(Day(20), Day(21), b), nullptr);
    control.OnBeforeBarAdd = nullptr;
    EXPECT_EQ(stack->RedoStack.size(), 1u);
    EXPECT_TRUE(stack->UndoStack.empty());
    EXPECT_EQ(pushed.Count(), 0u);
    EXPECT_EQ(State(), state);
    stack->Redo();
    // The milestone of row b and the task bar brought back by the redo.
    EXPECT_EQ(b->BarCount(), 2);
}

TEST_F(UndoChart, ACancelledLinkRemovalTakesNoSnapshot)
{
    // The added row is undone at once just to have a redo entry that a needless snapshot would
    // destroy.
    dc->AddRow();
    stack->Undo();
    control.OnBeforeConnectionDelete = [](TBarConnection*, bool& cancel) { cancel = true; };
    // The restore made new connections; the old pointer is gone.
    TBarConnection* restored = dc->GetConnection(0);
    EXPECT_FALSE(dc->RemoveConnection(restored));
    EXPECT_TRUE(stack->UndoStack.empty());
    EXPECT_EQ(stack->RedoStack.size(), 1u) << "nothing changed, so redo stays possible";
    // With the handler gone the same link can be removed, which shows that the refused attempt
    // left it whole.
    control.OnBeforeConnectionDelete = nullptr;
    EXPECT_TRUE(dc->RemoveConnection(restored));
    EXPECT_EQ(Captions(stack->UndoStack), QStringList{QStringLiteral("Verknüpfung entfernen")});
}

TEST_F(UndoChart, ClearingTheChartEmptiesRowsLinksAndSelection)
{
    control.Selection()->SelectRow(1);
    test::EventRecorder<TObject*, QString> modified;
    control.OnDataModified = modified.Callback();
    dc->Clear();
    EXPECT_EQ(control.GetRowCount(), 0);
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    EXPECT_TRUE(control.Selection()->SelectedRanges.empty());
    EXPECT_EQ(control.TopRowIndex(), 0);
    // Clearing takes away rows, links and selection but is a single edit to the host: one event
    // and one undo entry, with the same caption.
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Inhalt löschen"));
    EXPECT_EQ(Captions(stack->UndoStack), QStringList{QStringLiteral("Inhalt löschen")});
    dc->events_silence();
    dc->Clear();
    EXPECT_EQ(modified.Count(), 1u) << "silenced";
}

TEST_F(UndoChart, ALargeTreeRoundTripsExactly)
{
    // Rows at several depths with bars, a few collapsed and filtered, links between them.
    std::vector<TGanttBaseBar*> bars;
    TGanttRow* parent = nullptr;
    for (int i = 0; i < 120; ++i) {
        // Every seventh row starts at the top and every third becomes the parent of those after
        // it. Rows 0, 3, 6, 9, 12, 15 and 18 thus form a chain, each beneath the one before, until
        // row 21 is both and a new chain begins.
        TGanttRow* row = (i % 7 == 0 || !parent) ? dc->AddRow() : parent->AddChild();
        if (i % 3 == 0)
            parent = row;
        row->GetGanttCell(0)->SetText(QStringLiteral("Vorgang %1").arg(i));
        // The remainders keep the parts of the colour within one byte: row 100 gets 100, 200 and
        // 44. Neighbouring rows differ, so a mix-up between rows would show in the state.
        row->GetGanttCell(1)->SetColor(RGB(i, 2 * i % 256, 3 * i % 256));
        if (i % 2 == 0)
            bars.push_back(row->AddTaskBar(Day(1 + i % 20), Day(3 + i % 20)));
        if (i % 11 == 0)
            row->SetFiltered(true);
    }
    // Links bars 0 and 1, 3 and 4, 6 and 7 and so on, so every third bar stays without a link.
    for (size_t i = 1; i < bars.size(); i += 3)
        dc->AddConnection(bars[i - 1], bars[i], bcFinishToStart, false);
    dc->RebuildAbsoluteRows();
    // Drops the entries from building the tree, so that undoing down to index 0 takes back just
    // the deletion and the sort.
    stack->Clear();
    const std::string before = State();
    dc->DeleteRow(2);
    dc->SortColumn(0, csDesc);
    stack->Undo(0);
    EXPECT_EQ(State(), before);
}

TEST_F(UndoChart, SnapshotsCopiedOverDroppedOnesRestoreExactly)
{
    // With two entries, every push after the second copies over the objects of the entry it
    // drops: rows with other children, bars of other kinds, other cells and links.
    stack->SetMaxStackSize(2);
    // Rows, bars and links are looked up by index inside each edit, because the undo and redo
    // after the edit before may have replaced the objects.
    const std::vector<std::function<void()>> edits = {
        [&] { control.GetGanttRow(1)->AddMileStoneBar(Day(20), Day(20)); },
        [&] { dc->RemoveBar(control.GetAbsoluteGanttRow(1)->GetBar(0), false); },
        [&] { control.GetAbsoluteGanttRow(1)->AddTextBar(Day(3), Day(5)); },
        [&] { dc->AddColumn(etSpinEdit); },
        [&] { dc->DeleteColumn(0); },
        [&] { control.GetGanttRow(0)->DeleteChildRow(0); },
        [&] { control.GetGanttRow(1)->CreatePertBar(); },
        [&] {
            // Adding a link takes no snapshot of its own; the caller takes it.
            stack->PushUndo(QStringLiteral("link"));
            // Needs a row with two bars. Row 1 has them: its milestone from the fixture and the
            // one added by the first edit.
            TGanttRow* row = control.GetGanttRow(1);
            dc->AddConnection(row->GetBar(0), row->GetBar(1), bcStartToStart, false);
        },
        [&] { dc->InsertRow(0); },
        [&] { dc->RemoveConnection(dc->GetConnection(0)); },
        [&] {
            // Adding a child pushes an entry each time. The group makes one of the two, so that
            // the single undo in the loop takes back both rows. The insertion at index 0 has moved
            // row b to index 2.
            stack->BeginGroup();
            control.GetGanttRow(2)->AddChild()->AddChild();
            stack->EndGroup();
        },
        [&] { dc->DeleteRow(2); },
        [&] { dc->Clear(); },
        [&] { dc->AddRow(); },
    };
    // Each edit is undone and redone before the next one, so the snapshots made by undo and redo
    // pass through the small stacks as well.
    for (size_t i = 0; i < edits.size(); ++i) {
        const std::string before = State();
        edits[i]();
        // The summary bars follow the edit, as the next paint makes them.
        dc->RebuildSummaryBars();
        const std::string after = State();
        ASSERT_NE(before, after) << "edit " << i << " changed nothing";
        stack->Undo();
        ASSERT_EQ(State(), before) << "undoing edit " << i;
        stack->Redo();
        ASSERT_EQ(State(), after) << "redoing edit " << i;
    }
    EXPECT_EQ(stack->UndoStack.size(), 2u);
}

namespace {

// A sorted table whose last row was added after rows were deleted: the rows left keep the keys
// the sort gave them, which are higher than the number of rows, and the new row is shown last.
struct SortedAfterDeletes : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();

    void SetUp() override
    {
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        dc->AddColumn()->SetCaption(QStringLiteral("Info"));
        dc->AddColumn()->SetCaption(QStringLiteral("Zahl"));
        const char* names[] = {"F", "E", "D", "C", "B", "A"};
        for (int i = 0; i < 6; ++i) {
            TGanttRow* row = dc->AddRow();
            row->GetGanttCell(0)->SetText(QString::fromLatin1(names[i]));
            // Gives 0, 1, 2, 0, 1, 2, so the later sort by this column meets equal values and has
            // to bring back the order among them too.
            row->GetGanttCell(2)->SetText(QString::number(i % 3));
            row->AddTaskBar(Day(1 + i), Day(3 + i));
        }
        dc->SortColumn(0, csAsc);
        // The rows behind a deleted one move up, so the same index removes two neighbours.
        dc->DeleteRow(2);
        dc->DeleteRow(2);
        // The new row gets a name but no bar and no number, so edits that need a bar have to pick
        // another row.
        dc->AddRow()->GetGanttCell(0)->SetText(QStringLiteral("neu"));
        stack->Clear();
    }
};

struct OrderEdit {
    const char* name;
    std::function<void(SortedAfterDeletes&)> run;
};

// GoogleTest finds this function through the type of its argument, so it has to stay in the
// namespace of OrderEdit.
[[maybe_unused]] void PrintTo(const OrderEdit& AEdit, std::ostream* AStream)
{
    *AStream << AEdit.name;
}

class VisibleOrderAfterUndo : public SortedAfterDeletes, public ::testing::WithParamInterface<OrderEdit> {};

} // namespace

TEST_F(SortedAfterDeletes, TheNewRowIsLastInTheListAndByItsKey)
{
    const TGanttRowList& visible = control.VisibleRows();
    ASSERT_EQ(visible.Last()->GetGanttCell(0)->Text(), QStringLiteral("neu"));
    // Each other row needs a key below that of the last one. For the last row itself one is added,
    // so that it is not asked to be smaller than itself.
    for (const TGanttRow* row : control.Rows())
        EXPECT_LT(row->Order(), visible.Last()->Order() + (row == visible.Last() ? 1 : 0));
    const std::string shown = ChartState(control);
    // The rebuild orders the rows by their keys. An equal state means that the position the new
    // row got on being added agrees with its key.
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(ChartState(control), shown) << "a rebuild shows the same order";
}

TEST_P(VisibleOrderAfterUndo, UndoThenRedoGiveBackTheVisibleOrder)
{
    const std::string before = ChartState(control);
    GetParam().run(*this);
    const std::string after = ChartState(control);
    ASSERT_NE(before, after);
    // One step is enough, because each of these edits leaves exactly the snapshot taken before it.
    // Keys counted anew from the number of rows could pass for many charts, but here they would
    // have to match keys with gaps.
    stack->Undo();
    EXPECT_EQ(ChartState(control), before);
    stack->Redo();
    EXPECT_EQ(ChartState(control), after);
}

// The cases touch the order in different ways: a new sort, a new child, the loss of the sorted
// column, and a bar removal that should leave the order as it is.
INSTANTIATE_TEST_SUITE_P(
    Undo, VisibleOrderAfterUndo,
    ::testing::Values(OrderEdit{"SortColumn", [](SortedAfterDeletes& t) { t.dc->SortColumn(2, csDesc); }},
                      OrderEdit{"AddChildRow", [](SortedAfterDeletes& t) { t.control.GetGanttRow(1)->AddChild(); }},
                      OrderEdit{"RemoveBar", [](SortedAfterDeletes& t) { t.dc->RemoveBar(t.control.GetGanttRow(0)->GetBar(0), false); }},
                      OrderEdit{"DeleteSortColumn", [](SortedAfterDeletes& t) { t.dc->DeleteColumn(0); }}),
    [](const ::testing::TestParamInfo<OrderEdit>& info) { return std::string(info.param.name); });
