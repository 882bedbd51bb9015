// Operation copies of bars: making, refreshing, moving, adopting and releasing them.

#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The Thursday and Friday after kWed (kThu and kFri lie in the week before).
const TDateTime kThu11 = kWed + 1;
const TDateTime kFri12 = kWed + 2;

// Tests index into this layout: row holds the task bar at 0 and the milestone at 1, and other
// holds the progress bar at 0. Adding a bar to either row in SetUp shifts the indexes and counts
// used below.
struct OpBars : BarChart {
    TGanttTaskBar* task = nullptr;
    TGanttMileStoneBar* milestone = nullptr;
    TGanttProgressBar* progress = nullptr;

    void SetUp() override
    {
        // The inherited setup runs before dc, row and other are used to add bars.
        BarChart::SetUp();
        task = dc->AddTaskBar(kMon, kWed, row);
        milestone = dc->AddMileStoneBar(kWed, kWed, row);
        progress = dc->AddProgressBar(kMon, kTue, other);
    }

    // Every test leaves bars and copies apart.
    void TearDown() override
    {
        // The checks are EXPECTs, so a broken row does not hide a problem in other. A test that
        // puts bad bars among the copies on purpose has to release them before it ends.
        for (const TGanttRow* r : {row, other}) {
            QString problem;
            EXPECT_TRUE(r->CheckOpBarConsistency(&problem)) << problem.toStdString();
        }
    }

    // A copy is a different object with the same GUID as its bar, so comparing GUID lists checks
    // identity and order where comparing pointers would fail.
    static std::vector<QUuid> Guids(const std::vector<TGanttBaseBar*>& bars)
    {
        std::vector<QUuid> result;
        for (const TGanttBaseBar* bar : bars)
            result.push_back(bar->GUID());
        return result;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Making copies

TEST_F(OpBars, CreateOpBarsCopiesEveryBarInOrderWithTheStartValues)
{
    row->CreateOpBars();
    // Stops here on a wrong count, because the loop below indexes both lists with the size of
    // Bars().
    ASSERT_EQ(row->OpBars().size(), 2u);
    EXPECT_EQ(Guids(row->OpBars()), Guids(row->Bars()));
    for (size_t i = 0; i < row->Bars().size(); ++i) {
        TGanttBaseBar* bar = row->Bars()[i];
        TGanttBaseBar* op = row->OpBars()[i];
        SCOPED_TRACE(i);
        EXPECT_NE(op, bar);
        EXPECT_EQ(op->BarType(), bar->BarType());
        EXPECT_EQ(op->Row(), row);
        EXPECT_TRUE(op->OpIsOpBar());
        EXPECT_FALSE(bar->OpIsOpBar());
        EXPECT_EQ(op->OpBarRef(), bar);
        // The op values record where the bar stood when the copy was made. Later tests move a copy
        // and still find the old start in OpStart().
        EXPECT_DOUBLE_EQ(op->OpStart(), bar->StartDate());
        EXPECT_DOUBLE_EQ(op->OpEnd(), bar->GetEndDate());
        EXPECT_DOUBLE_EQ(op->OpEffective(), bar->GetEffectiveDuration());
        // OpDuration is the plain calendar difference, while OpEffective counts working time. The
        // two part as soon as a bar spans a weekend.
        EXPECT_DOUBLE_EQ(op->OpDuration(), bar->GetEndDate() - bar->StartDate());
    }
    // Task bar Monday to Wednesday: two working days.
    EXPECT_DOUBLE_EQ(row->OpBars()[0]->OpEffective(), 2.0);
    // The milestone's copy spans its minimum duration, one day on the day grid.
    EXPECT_DOUBLE_EQ(row->OpBars()[1]->OpEnd(), kThu11);
    // The milestone was added with kWed as both start and end, but GetEndDate() gives kWed + 1, so
    // the copy's calendar duration is 1 and not 0.
    EXPECT_DOUBLE_EQ(row->OpBars()[1]->OpDuration(), 1.0);
    EXPECT_TRUE(row->HasOpCopies());
}

TEST_F(OpBars, CopiesAreFoundByGuidAmongOpBarsOnly)
{
    row->CreateOpBars();
    // Bar and copy share one GUID, so each lookup has to search its own kind of list to tell them
    // apart.
    EXPECT_EQ(control.GetBarByGUID(task->GUID()), task);
    EXPECT_EQ(control.GetOpBarByGUID(task->GUID()), row->OpBars()[0]);
    // The progress bar exists, but its row made no copies, so the op lookup finds nothing and does
    // not fall back to the bar itself.
    EXPECT_EQ(control.GetOpBarByGUID(progress->GUID()), nullptr);
}

TEST_F(OpBars, CreateOpBarsAgainReplacesTheCopies)
{
    row->CreateOpBars();
    // Moves the first copy so that a leftover would show. The second call builds from the bars
    // again, which brings the start back to kMon.
    row->OpBars()[0]->SetStartDate(kTue);
    row->CreateOpBars();
    ASSERT_EQ(row->OpBars().size(), 2u);
    EXPECT_DOUBLE_EQ(row->OpBars()[0]->StartDate(), kMon);
}

TEST_F(OpBars, PertBarIsCopiedWithItsPlace)
{
    // The pert bar has to exist before CreateOpBars, which copies it along with the row's other
    // bars but keeps it behind its own accessor, PertOpBar().
    TPertBar* pert = row->CreatePertBar();
    ASSERT_NE(pert, nullptr);
    pert->SetX(240);
    pert->SetY(70);
    row->CreateOpBars();
    TPertBar* op = row->PertOpBar();
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GUID(), pert->GUID());
    EXPECT_EQ(op->X(), 240);
    EXPECT_EQ(op->Y(), 70);
    EXPECT_TRUE(op->OpIsOpBar());
    EXPECT_EQ(op->OpBarRef(), pert);
    EXPECT_EQ(control.GetOpBarByGUID(pert->GUID()), op);
    row->ReleasePertOpBar();
    EXPECT_EQ(row->PertOpBar(), nullptr);
}

TEST_F(OpBars, IfEqualCopiesOnlyABarOfItsOwnRow)
{
    row->CreateOpBars();
    // The call replaces the whole list: two copies go in, and only the milestone's comes out.
    row->CreateOpBar_IFEQUAL(milestone);
    ASSERT_EQ(row->OpBars().size(), 1u);
    EXPECT_EQ(row->OpBars()[0]->GUID(), milestone->GUID());
    EXPECT_EQ(row->OpBars()[0]->OpBarRef(), milestone);

    other->CreateOpBars();
    // The milestone belongs to row, so other drops the copy it had and makes none. A null bar
    // below has the same effect.
    other->CreateOpBar_IFEQUAL(milestone);
    EXPECT_TRUE(other->OpBars().empty());
    row->CreateOpBar_IFEQUAL(nullptr);
    EXPECT_TRUE(row->OpBars().empty());
}

TEST_F(OpBars, IfEqualSetsTheCalendarDurationAfresh)
{
    // A duration left in the bar by an earlier operation is not carried into the new copy.
    task->SetOpDuration(99);
    row->CreateOpBar_IFEQUAL(task);
    ASSERT_EQ(row->OpBars().size(), 1u);
    // Monday to Wednesday gives 2, worked out from the dates, and not the 99 set above.
    EXPECT_DOUBLE_EQ(row->OpBars()[0]->OpDuration(), 2.0);
}

TEST_F(OpBars, IfEqualLeavesThePertCopyAlone)
{
    row->CreatePertBar();
    row->CreateOpBars();
    TPertBar* pertCopy = row->PertOpBar();
    row->CreateOpBar_IFEQUAL(task);
    // Compares the pointer, not the contents: the pert copy must be the same object, not one made
    // anew.
    EXPECT_EQ(row->PertOpBar(), pertCopy);
}

TEST_F(OpBars, SetToBarMakesOneCopyOfABarFromAnotherRow)
{
    row->CreateOpBars();
    other->CreateOpBars();
    TGanttBaseBar* moving = other->OpBars()[0];
    moving->SetOpActive(true);
    // The source copy now differs from its bar, so the checks can tell the current start (kWed)
    // from the start at the beginning of the operation (kMon).
    moving->SetStartDate(kWed);
    row->CreateOpBar_SETTOBAR(moving);
    ASSERT_EQ(row->OpBars().size(), 1u);
    TGanttBaseBar* copy = row->OpBars()[0];
    EXPECT_NE(dynamic_cast<TGanttProgressBar*>(copy), nullptr);
    EXPECT_EQ(copy->Row(), row);
    EXPECT_EQ(copy->GUID(), progress->GUID());
    EXPECT_TRUE(copy->OpIsOpBar());
    EXPECT_TRUE(copy->OpActive());
    EXPECT_DOUBLE_EQ(copy->StartDate(), kWed);
    // Current dates and op values travel separately: the start is the moved one, while OpStart
    // still holds the Monday from which the move is measured.
    EXPECT_DOUBLE_EQ(copy->OpStart(), kMon);
    // The reference leads to the real progress bar, not to the copy it was made from, so it does
    // not depend on how long that copy lives.
    EXPECT_EQ(copy->OpBarRef(), progress);
}

TEST_F(OpBars, SetToBarFromTheRowsOwnOpBar)
{
    // The source is freed while the copies are replaced; it is copied first.
    row->CreateOpBars();
    row->OpBars()[1]->SetStartDate(kFri12);
    // The argument is itself an element of the list being replaced. Releasing the list before
    // copying would read a freed bar.
    row->CreateOpBar_SETTOBAR(row->OpBars()[1]);
    ASSERT_EQ(row->OpBars().size(), 1u);
    EXPECT_EQ(row->OpBars()[0]->GUID(), milestone->GUID());
    EXPECT_DOUBLE_EQ(row->OpBars()[0]->StartDate(), kFri12);
    // Null leaves the list as it is here, whereas CreateOpBar_IFEQUAL(nullptr) empties it.
    row->CreateOpBar_SETTOBAR(nullptr);
    EXPECT_EQ(row->OpBars().size(), 1u);
}

TEST_F(OpBars, AddOpBarAppendsOrRefreshesByGuid)
{
    row->CreateOpBars();
    other->CreateOpBars();
    TGanttBaseBar* moving = other->OpBars()[0];
    // Unlike the two CreateOpBar calls, this keeps the row's own copies and appends after them, at
    // index 2. The new copy takes the receiving row as its row.
    row->AddOpBar(moving);
    ASSERT_EQ(row->OpBars().size(), 3u);
    EXPECT_EQ(row->OpBars()[2]->GUID(), progress->GUID());
    EXPECT_EQ(row->OpBars()[2]->Row(), row);
    EXPECT_TRUE(row->OpBars()[2]->OpIsOpBar());

    // The same bar again refreshes the copy instead of appending a second one.
    moving->SetStartDate(kFri);
    moving->SetEndDate(kMon);
    // The GUID matches the copy at index 2, so that one takes the new dates and the count stays at
    // 3.
    row->AddOpBar(moving);
    ASSERT_EQ(row->OpBars().size(), 3u);
    EXPECT_DOUBLE_EQ(row->OpBars()[2]->StartDate(), kFri);
    EXPECT_DOUBLE_EQ(row->OpBars()[2]->GetEndDate(), kMon);
}

TEST_F(OpBars, ReleaseOpBarsByGuidRemovesTheLastMatch)
{
    row->CreateOpBars();
    other->CreateOpBars();
    row->AddOpBar(other->OpBars()[0]);
    // Only the copy that was added from other carries this GUID, so row's own two copies stay in
    // their order.
    row->ReleaseOpBars(progress->GUID());
    EXPECT_EQ(Guids(row->OpBars()), (std::vector<QUuid>{task->GUID(), milestone->GUID()}));
    // Unknown GUIDs change nothing.
    row->ReleaseOpBars(QUuid::createUuid());
    EXPECT_EQ(row->OpBars().size(), 2u);
    // The same GUID was copied in both rows. Releasing it from row leaves other's copy in place,
    // and the lookup now finds that one.
    EXPECT_EQ(control.GetOpBarByGUID(progress->GUID()), other->OpBars()[0]);
}

TEST_F(OpBars, RemoveOpBarFreesTheCopyWhereverItIs)
{
    row->CreateOpBars();
    TGanttBaseBar* op = row->OpBars()[0];
    // The copy is freed here, so op must not be used afterwards; the checks go through the row and
    // the GUID instead.
    EXPECT_TRUE(dc->RemoveOpBar(op));
    EXPECT_EQ(row->OpBars().size(), 1u);
    EXPECT_EQ(control.GetOpBarByGUID(task->GUID()), nullptr);
    // Null counts as done and returns true, as does a bar that no row holds.
    EXPECT_TRUE(dc->RemoveOpBar(nullptr));
    // A bar no row holds is not ours to free.
    TGanttTaskBar loose(kMon, kTue, row);
    // The bar lives on the stack, so freeing it would corrupt memory. The call must look for it in
    // the rows before it deletes anything.
    EXPECT_TRUE(dc->RemoveOpBar(&loose));
    EXPECT_EQ(row->OpBars().size(), 1u);
}

TEST_F(OpBars, SetOpStateInactiveClearsTheThreeFlags)
{
    // These flags are set on the real bars, not on copies, and are spread over two of them so that
    // the reset has to visit the whole row.
    task->SetOpActive(true);
    task->SetOpActiveConn(true);
    milestone->SetOpActiveSumBar(true);
    row->SetOPState_Inactive();
    for (const TGanttBaseBar* bar : row->Bars()) {
        EXPECT_FALSE(bar->OpActive());
        EXPECT_FALSE(bar->OpActiveConn());
        EXPECT_FALSE(bar->OpActiveSumBar());
    }
}

TEST_F(OpBars, ConsistencyCheckFindsABarAmongTheCopies)
{
    QString problem;
    EXPECT_TRUE(row->CheckOpBarConsistency(&problem));
    // A bar that is not flagged as a copy, put among the copies.
    auto* stray = new TGanttTaskBar(kMon, kTue, row);
    // The row takes the stray bar over; the ReleaseOpBars call at the end of the test frees it
    // together with the foreign one.
    row->AttachOpBar(stray);
    EXPECT_FALSE(row->CheckOpBarConsistency(&problem));
    EXPECT_EQ(problem, QStringLiteral("op bar 0 is not flagged as a copy"));
    stray->SetOpIsOpBar(true);
    // The message pointer is optional. Once flagged, the stray passes, although it has no bar
    // behind it.
    EXPECT_TRUE(row->CheckOpBarConsistency());
    // One of another row.
    auto* foreign = new TGanttTaskBar(kMon, kTue, other);
    foreign->SetOpIsOpBar(true);
    // The foreign bar lands at index 1, after the stray that now passes, and the message names
    // that index.
    row->AttachOpBar(foreign);
    EXPECT_FALSE(row->CheckOpBarConsistency(&problem));
    EXPECT_EQ(problem, QStringLiteral("op bar 1 belongs to another row"));
    // The foreign copy has to go before TearDown, which runs the same consistency check on this
    // row and would fail on it.
    row->ReleaseOpBars();
}

// ---------------------------------------------------------------------------------------------
// Summary op bars

TEST_F(OpBars, SummaryOpBarTakesItsDatesAsOpValues)
{
    row->CreateOpBars();
    // The dates come in either order.
    TGanttSummaryBar* summary = row->CreateSummaryOpBar(kFri12, kMon);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(row->OpBars().back(), summary);
    EXPECT_DOUBLE_EQ(summary->StartDate(), kMon);
    EXPECT_DOUBLE_EQ(summary->GetEndDate(), kFri12);
    EXPECT_TRUE(summary->OpIsOpBar());
    // No real bar stands behind a summary made this way, so there is nothing to refer to. Its op
    // values come from the two dates passed in.
    EXPECT_EQ(summary->OpBarRef(), nullptr);
    EXPECT_DOUBLE_EQ(summary->OpStart(), kMon);
    EXPECT_DOUBLE_EQ(summary->OpEnd(), kFri12);
    EXPECT_EQ(row->GetOpSummaryBar(), summary);
}

// Built on BarChart, so that the leaf's task bar is the only bar this test adds and the rows above
// it carry nothing but summary copies.
TEST_F(BarChart, Issue12_RolledUpSummaryCopiesMoveChildrenByTheDragOnly)
{
    // top > group > leaf, no real summary bars: the roll-up made the summary copies during the
    // drag. Moving the outer copy two days moves the leaf's copy two days, not by its date.
    TGanttRow* group = row->AddChild();
    TGanttRow* leaf = group->AddChild();
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, leaf);
    for (TGanttRow* r : {row, group, leaf})
        r->CreateOpBars();
    // The summary copies come after CreateOpBars, because that call replaces a row's copies and
    // would drop them.
    group->CreateSummaryOpBar(kMon, kWed);
    TGanttSummaryBar* outer = row->CreateSummaryOpBar(kMon, kWed);
    // The shift is the new start minus the summary's op start: kWed - kMon = 2 days. The leaf's
    // copy goes from Monday-Wednesday to Wednesday-Friday.
    outer->RescheduleChilds(kWed, kFri12, true);
    ASSERT_EQ(leaf->OpBars().size(), 1u);
    EXPECT_DOUBLE_EQ(leaf->OpBars()[0]->StartDate(), kWed);
    EXPECT_DOUBLE_EQ(leaf->OpBars()[0]->GetEndDate(), kFri12);
    // The same call again gives the same place.
    outer->RescheduleChilds(kWed, kFri12, true);
    // The shift is measured from the op values, not from where the copies stand now. Otherwise the
    // repeated call would add two more days and end on Friday.
    EXPECT_DOUBLE_EQ(leaf->OpBars()[0]->StartDate(), kWed);
    // Only the copy moves; the real bar keeps its date until the copies are adopted.
    EXPECT_DOUBLE_EQ(bar->StartDate(), kMon);
}

// ---------------------------------------------------------------------------------------------
// Adopting

TEST_F(OpBars, AdoptOpBarsMakesNewBarsWithTheOldGuids)
{
    row->CreateOpBars();
    TGanttBaseBar* op = row->OpBars()[0];
    op->SetOpActive(true);
    op->SetOpActiveConn(true);
    op->SetStartDate(kTue);
    op->SetEndDate(kThu11);
    // Adoption puts a new bar in the place of task, so the GUID is read first and the old pointer
    // is not used afterwards.
    const QUuid taskGuid = task->GUID();
    // Both references point to the bar about to be replaced. Adoption has to clear them, or the
    // control would keep pointers to a bar that is gone.
    control.SetMouseUpEventObject(task);
    control.SetBarForEvent(task);

    // The row's bars are replaced by new ones made from the copies, in the same order and with the
    // moved dates. GUIDs carry over, so lookups by GUID still work while old pointers do not.
    row->AdoptOpBars();
    ASSERT_EQ(row->Bars().size(), 2u);
    TGanttBaseBar* adopted = row->Bars()[0];
    EXPECT_NE(dynamic_cast<TGanttTaskBar*>(adopted), nullptr);
    EXPECT_EQ(adopted->GUID(), taskGuid);
    EXPECT_DOUBLE_EQ(adopted->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(adopted->GetEndDate(), kThu11);
    EXPECT_FALSE(adopted->OpActive());
    EXPECT_FALSE(adopted->OpIsOpBar());
    EXPECT_EQ(adopted->OpBarRef(), nullptr);
    // The link flag stays until the next press.
    EXPECT_TRUE(adopted->OpActiveConn());
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
    EXPECT_EQ(control.BarForEvent(), nullptr);
    EXPECT_EQ(control.GetBarByGUID(taskGuid), adopted);
    // The copies stay until they are released.
    EXPECT_EQ(row->OpBars().size(), 2u);
    // Releasing is a step of its own and comes after adopting; once it has run, the row counts as
    // having no copies.
    row->ReleaseOpBars();
    EXPECT_TRUE(row->OpBars().empty());
    EXPECT_FALSE(row->HasOpCopies());
}

TEST_F(OpBars, AdoptOpBarsCopiesThePertCopyBack)
{
    TPertBar* pert = row->CreatePertBar();
    row->CreateOpBars();
    row->PertOpBar()->SetX(555);
    row->AdoptOpBars();
    // The pert bar stays the same object and only takes over the copy's contents, unlike the row's
    // other bars, which are replaced.
    EXPECT_EQ(row->PertBar(), pert);
    EXPECT_EQ(pert->X(), 555);
}

TEST_F(OpBars, AdoptingARowWhoseCopiesWereAllRemovedEmptiesIt)
{
    row->CreateOpBars();
    row->ReleaseOpBars(task->GUID());
    row->ReleaseOpBars(milestone->GUID());
    // The row did take part, and its list is empty because each copy was removed one by one.
    // Adopting therefore means that no bars are left.
    row->AdoptOpBars();
    EXPECT_EQ(row->BarCount(), 0);
}

TEST_F(OpBars, Issue12_AdoptingNeverEmptiesARowThatTookNoPart)
{
    // The other row never made copies (it joined after the operation began), and a row whose
    // copies were released has none any more: both keep their bars.
    row->CreateOpBars();
    row->AdoptOpBars();
    other->AdoptOpBars();
    EXPECT_EQ(other->BarCount(), 1);
    // The pointer is unchanged, so the row was skipped altogether and not rebuilt with equal bars.
    EXPECT_EQ(other->GetBar(0), progress);

    row->ReleaseOpBars();
    // Read after the first adoption, since that already replaced the bars from SetUp.
    TGanttBaseBar* kept = row->GetBar(0);
    row->AdoptOpBars();
    EXPECT_EQ(row->BarCount(), 2);
    EXPECT_EQ(row->GetBar(0), kept);
}

TEST_F(OpBars, ARowJoiningLateKeepsItsBarsWhenItTakesACopy)
{
    // A text bar dragged into a row that made no copies: the row copies its own bars first, so
    // that the release keeps them beside the bar that moved in.
    TGanttTextBar* text = dc->AddTextBar(kMon, kTue, row);
    // Both GUIDs are kept because the adoptions below replace the bars that text and progress
    // point to.
    const QUuid textGuid = text->GUID();
    const QUuid progressGuid = progress->GUID();
    row->CreateOpBars();
    TGanttBaseBar* textCopy = row->OpBars()[2];
    // The copy list of other ends up with two entries, its own progress bar first and then the
    // text. Without its own copy, adopting would leave only the text bar.
    other->AddOpBar(textCopy);
    // Finishes the move: without this release both rows would adopt a bar with the text's GUID.
    row->ReleaseOpBars(textGuid);
    ASSERT_EQ(other->OpBars().size(), 2u);
    EXPECT_EQ(other->OpBars()[0]->GUID(), progressGuid);
    other->AdoptOpBars();
    row->AdoptOpBars();
    EXPECT_EQ(other->BarCount(), 2);
    EXPECT_EQ(other->GetBar(0)->GUID(), progressGuid);
    EXPECT_EQ(other->GetBar(1)->GUID(), textGuid);
    EXPECT_EQ(row->BarCount(), 2);
    ASSERT_NE(control.GetBarByGUID(textGuid), nullptr);
    EXPECT_EQ(control.GetBarByGUID(textGuid)->Row(), other);
}

// ---------------------------------------------------------------------------------------------
// New bars from copies (row change)

TEST_F(OpBars, CreateNewFromOpBarAddsABarForEachScheduleTextOrImageCopy)
{
    // The task belongs to row, so only row gets a copy; other is left with none.
    for (TGanttRow* r : {row, other})
        r->CreateOpBar_IFEQUAL(task);
    TGanttBaseBar* moving = row->OpBars()[0];
    moving->SetStartDate(kTue);
    moving->SetEndDate(kThu11);
    other->CreateOpBar_SETTOBAR(moving);
    // Frees the copy that moving points to. The one in other is independent and carries the
    // changed dates.
    row->ReleaseOpBars();
    TPertBar* pert = other->CreatePertBar();
    control.SetStoreBarChangeRowPertRowPos(TPoint(300, 40));
    EventRecorder<TGanttBaseBar*> added;
    control.OnAfterBarAdd = added.Callback();

    // Adds to the row instead of replacing its bars, so the progress bar stays at 0 and the new
    // bar comes at 1.
    other->CreateNewFromOpBar();
    ASSERT_EQ(other->BarCount(), 2);
    TGanttBaseBar* created = other->GetBar(1);
    EXPECT_NE(dynamic_cast<TGanttTaskBar*>(created), nullptr);
    EXPECT_EQ(created->GUID(), task->GUID());
    EXPECT_DOUBLE_EQ(created->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(created->GetEndDate(), kThu11);
    EXPECT_FALSE(created->OpIsOpBar());
    EXPECT_EQ(control.BarForEventCreateOpBar(), created);
    // The stored place has both coordinates set, so it goes to the pert bar of the receiving row.
    EXPECT_EQ(pert->X(), 300);
    EXPECT_EQ(pert->Y(), 40);
    EXPECT_EQ(added.Count(), 1u);
    // The copies stay.
    EXPECT_EQ(other->OpBars().size(), 1u);
}

TEST_F(OpBars, CreateNewFromOpBarKeepsThePertPlaceWithoutAStoredOne)
{
    row->CreateOpBar_IFEQUAL(task);
    other->CreateOpBar_SETTOBAR(row->OpBars()[0]);
    TPertBar* pert = other->CreatePertBar();
    pert->SetX(77);
    // A y of -1 makes the stored place invalid as a whole: the valid x of 300 is not taken either,
    // and the pert bar stays at 77.
    control.SetStoreBarChangeRowPertRowPos(TPoint(300, -1));
    other->CreateNewFromOpBar();
    EXPECT_EQ(pert->X(), 77);
}

struct NewFromCopyCase {
    // Becomes the suffix of the test name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    TGanttBarType kind;
    int added;
};

// Uses BarChart directly, because the progress bar that OpBars puts in other would upset the count
// of added bars.
class NewFromCopy : public BarChart, public ::testing::WithParamInterface<NewFromCopyCase> {};

TEST_P(NewFromCopy, KindDecidesWhetherABarIsMade)
{
    const NewFromCopyCase& c = GetParam();
    // A copy made straight by the row's factory, as a copy of any kind would be.
    TGanttBaseBar* source = row->CreateBar(c.kind, row, kMon, kTue);
    // The bar has to be in the row first, as CreateOpBar_IFEQUAL copies only a bar of its own row.
    row->AttachBar(source);
    row->CreateOpBar_IFEQUAL(source);
    ASSERT_EQ(row->OpBars().size(), 1u);
    other->CreateOpBar_SETTOBAR(row->OpBars()[0]);
    other->CreateNewFromOpBar();
    EXPECT_EQ(other->BarCount(), c.added);
    // With an expected count of 0 there is no bar at index 0 to look at.
    if (c.added == 1)
        EXPECT_EQ(other->GetBar(0)->BarType(), c.kind);
}

// Five kinds give a new bar; the summary and the two shadow kinds are passed over. A new bar kind
// needs a line here.
INSTANTIATE_TEST_SUITE_P(OpBars, NewFromCopy,
                         ::testing::Values(NewFromCopyCase{"task", btTaskBar, 1}, NewFromCopyCase{"progress", btProgressBar, 1},
                                           NewFromCopyCase{"milestone", btMileStoneBar, 1}, NewFromCopyCase{"text", btTextBar, 1},
                                           NewFromCopyCase{"image", btImageBar, 1}, NewFromCopyCase{"summary", btSummaryBar, 0},
                                           NewFromCopyCase{"shadowTask", btShadowTaskBar, 0},
                                           NewFromCopyCase{"shadowProgress", btShadowProgressBar, 0}),
                         [](const ::testing::TestParamInfo<NewFromCopyCase>& info) { return std::string(info.param.name); });

TEST_F(OpBars, CreateNewFromOpBarWithOnlyASummaryCopyAddsNothing)
{
    other->CreateSummaryOpBar(kMon, kWed);
    other->CreateNewFromOpBar();
    EXPECT_EQ(other->BarCount(), 1);
}

TEST_F(OpBars, CreateNewFromOpBarHonoursACancelledAdd)
{
    row->CreateOpBar_IFEQUAL(task);
    other->CreateOpBar_SETTOBAR(row->OpBars()[0]);
    // The handler cancels through the reference. The row then keeps its single bar, and the
    // control records no created bar.
    control.OnBeforeBarAdd = [](TGanttBaseBar*, bool& cancel) { cancel = true; };
    other->CreateNewFromOpBar();
    EXPECT_EQ(other->BarCount(), 1);
    EXPECT_EQ(control.BarForEventCreateOpBar(), nullptr);
}

TEST_F(OpBars, CreateNewFromOpBarEnforcesTheMinimumOnScheduleBars)
{
    row->CreateOpBar_IFEQUAL(task);
    TGanttBaseBar* moving = row->OpBars()[0];
    // Friday evening to Saturday: no working time.
    moving->SetStartDate(kSat);
    moving->SetEndDate(kSun);
    other->CreateOpBar_SETTOBAR(moving);
    other->CreateNewFromOpBar();
    ASSERT_EQ(other->BarCount(), 2);
    // Saturday to Sunday has an effective duration of 0, which is raised to the minimum of one
    // working day when the bar is made.
    EXPECT_DOUBLE_EQ(other->GetBar(1)->GetEffectiveDuration(), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Aggregates

TEST_F(OpBars, AggregatesOverOpBarsAndBars)
{
    row->CreateOpBars();
    const TGanttBarTypeSet tasks{btTaskBar};
    const TGanttBarTypeSet both{btTaskBar, btMileStoneBar};
    EXPECT_EQ(row->OpBarCount(tasks), 1);
    EXPECT_EQ(row->OpBarCount(both), 2);
    EXPECT_EQ(row->OpBarCount(TGanttBarTypeSet{btTextBar}), 0);
    EXPECT_DOUBLE_EQ(row->GetOpStartDate(both), kMon);
    EXPECT_DOUBLE_EQ(row->GetOpStartDate(), kMon);
    // The latest end comes from the milestone, whose GetEndDate() is Thursday; with task bars
    // alone it is Wednesday.
    EXPECT_DOUBLE_EQ(row->GetOpEndDate(both), kThu11);
    EXPECT_DOUBLE_EQ(row->GetOpEndDate(tasks), kWed);
    EXPECT_DOUBLE_EQ(row->GetOpEndDate(), kThu11);
    // With no bar of the given kinds the result is 0, which callers cannot tell from a real date
    // of 0.
    EXPECT_DOUBLE_EQ(row->GetOpStartDate(TGanttBarTypeSet{btTextBar}), 0);
    EXPECT_DOUBLE_EQ(row->GetOpEndDate(TGanttBarTypeSet{btTextBar}), 0);
    // Calendar duration sums end field minus start field: the milestone's end field is its start.
    EXPECT_DOUBLE_EQ(row->GetOpDuration(both), 2.0);
    // The task's 2 working days plus the milestone's minimum of 1 give 3, whereas the calendar sum
    // above is 2 + 0.
    EXPECT_DOUBLE_EQ(row->GetOpEffDuration(both), 3.0);
    EXPECT_DOUBLE_EQ(row->GetDuration(both), 2.0);
    EXPECT_DOUBLE_EQ(row->GetEffectiveDuration(both), 3.0);
    EXPECT_DOUBLE_EQ(row->GetEffectiveDuration(TGanttBarTypeSet{btProgressBar}), 0);

    // Starts of 0 are not counted.
    row->OpBars()[0]->SetStartDate(0);
    // The task's 0 would be the smallest start, but it is skipped, so the milestone's Wednesday
    // wins. With the task alone nothing is left and the result is 0.
    EXPECT_DOUBLE_EQ(row->GetOpStartDate(both), kWed);
    EXPECT_DOUBLE_EQ(row->GetOpStartDate(tasks), 0);
}

TEST_F(OpBars, AggregatesSpanAWeekendInWorkingTime)
{
    row->CreateOpBars();
    TGanttBaseBar* op = row->OpBars()[0];
    op->SetStartDate(kFri);
    op->SetEndDate(kTue);
    // Friday to the following Tuesday is 4 calendar days, of which only Friday and Monday are
    // working days.
    EXPECT_DOUBLE_EQ(row->GetOpDuration(TGanttBarTypeSet{btTaskBar}), 4.0);
    EXPECT_DOUBLE_EQ(row->GetOpEffDuration(TGanttBarTypeSet{btTaskBar}), 2.0);
}
