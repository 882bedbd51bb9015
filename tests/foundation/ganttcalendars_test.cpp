// The row-calendar repository: clamped indexes, removal reports, owner refreshes and updates.

#include "control/orbelle.h"
#include "foundation/ganttcalendars.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {
QString S(const char16_t* text) { return QString::fromUtf16(text); }
} // namespace

TEST(CalendarRepository, WorksWithoutOwner)
{
    TGanttCalendarRepository repo(nullptr);
    // The repository owns the calendar and hands out a plain pointer, which is valid only while
    // the calendar remains an item or something else shares ownership.
    TGanttRowCalendar* a = repo.Add();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->UseBaseCalendar());
    EXPECT_EQ(a->Collection(), &repo);
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(a->GetDisplayName(), S(u"Calendar 0"));
    // Each of these calls would normally reach the owner, so all of them must cope with there
    // being none.
    repo.BeginUpdate();
    repo.EndUpdate();
    repo.Refresh();
    repo.Clear();
    EXPECT_EQ(repo.Count(), 0);
    EXPECT_EQ(repo.GetOwner(), nullptr);
}

TEST(CalendarRepository, InsertClampsItsIndex)
{
    TGanttCalendarRepository repo(nullptr);
    TGanttRowCalendar* a = repo.Add();
    TGanttRowCalendar* front = repo.Insert(-5);
    // Clamping gives -5 the index 0 and 1000 the current count of 2, so the order is front, a,
    // back. The insert at 1 then moves a and back up by one.
    TGanttRowCalendar* back = repo.Insert(1000);
    TGanttRowCalendar* middle = repo.Insert(1);
    ASSERT_EQ(repo.Count(), 4);
    EXPECT_EQ(repo.Items(0), front);
    EXPECT_EQ(repo.Items(1), middle);
    EXPECT_EQ(repo.Items(2), a);
    EXPECT_EQ(repo.Items(3), back);
    EXPECT_EQ(back->GetDisplayName(), S(u"Calendar 3"));
    EXPECT_EQ(repo.IndexOf(a), 2);
    TGanttCalendar loose;
    EXPECT_EQ(repo.IndexOf(&loose), -1);
}

struct DeleteRow {
    const char* name;
    // Passed to Delete as it stands, and so may lie outside the list.
    int index;
    int removed; // which of the three items goes
};
inline void PrintTo(const DeleteRow& row, std::ostream* os) { *os << row.name; }

class CalendarRepositoryDelete : public ::testing::TestWithParam<DeleteRow> {};

TEST_P(CalendarRepositoryDelete, ClampsItsIndex)
{
    TGanttCalendarRepository repo(nullptr);
    // Items in a braced list are evaluated from left to right, so items[i] is the calendar at
    // index i.
    TGanttRowCalendar* items[3] = {repo.Add(), repo.Add(), repo.Add()};
    std::vector<TGanttRowCalendar*> reported;
    repo.OnCalendarRemoved = [&](TGanttRowCalendar* c) {
        reported.push_back(c);
        EXPECT_EQ(c->Collection(), &repo) << "reported while still an item";
    };
    repo.Delete(GetParam().index);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], items[GetParam().removed]);
    EXPECT_EQ(repo.Count(), 2);
    EXPECT_EQ(repo.IndexOf(items[GetParam().removed]), -1);
}

// With three items, -1 is clamped to 0, while 3 and 1 << 30 are clamped to the last index, 2. The
// names become test name suffixes and must stay unique.
INSTANTIATE_TEST_SUITE_P(Indexes, CalendarRepositoryDelete,
                         ::testing::Values(DeleteRow{"MinusOne", -1, 0}, DeleteRow{"First", 0, 0},
                                           DeleteRow{"Middle", 1, 1}, DeleteRow{"Count", 3, 2},
                                           DeleteRow{"Huge", 1 << 30, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarRepository, DeleteOnAnEmptyRepositoryDoesNothing)
{
    TGanttCalendarRepository repo(nullptr);
    int reports = 0;
    repo.OnCalendarRemoved = [&](TGanttRowCalendar*) { ++reports; };
    // With no items there is no index to clamp to, so nothing is removed or reported. Items and
    // ItemRef never clamp and return null instead.
    repo.Delete(0);
    repo.Delete(-1);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(repo.Items(0), nullptr);
    EXPECT_EQ(repo.Items(-1), nullptr);
    EXPECT_EQ(repo.ItemRef(0), nullptr);
}

TEST(CalendarRepository, HoldersOfWeakReferencesSeeARemovedCalendarGo)
{
    TGanttCalendarRepository repo(nullptr);
    TGanttRowCalendar* cal = repo.Add();
    cal->Add()->AddWeekException()->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    // Rows can refer to a calendar this way without keeping it alive, which works because the
    // repository holds its items by shared pointer.
    std::weak_ptr<TBaseGanttCalendar> rowRef = cal->weak_from_this();
    ASSERT_FALSE(rowRef.expired());
    std::shared_ptr<TGanttRowCalendar> held = repo.ItemRef(0);
    repo.Delete(0);
    EXPECT_FALSE(rowRef.expired()) << "a shared holder keeps it alive";
    // Removal cuts the link to the repository even though the object lives on, so a holder never
    // sees a stale collection or index.
    EXPECT_EQ(held->Collection(), nullptr);
    EXPECT_EQ(held->Index(), -1);
    held.reset();
    EXPECT_TRUE(rowRef.expired());
}

TEST(CalendarRepository, ClearReportsEveryCalendarLastFirst)
{
    TGanttCalendarRepository repo(nullptr);
    TGanttRowCalendar* a = repo.Add();
    TGanttRowCalendar* b = repo.Add();
    std::vector<TGanttRowCalendar*> reported;
    repo.OnCalendarRemoved = [&](TGanttRowCalendar* c) { reported.push_back(c); };
    repo.Clear();
    EXPECT_EQ(reported, (std::vector<TGanttRowCalendar*>{b, a}));
    EXPECT_EQ(repo.Count(), 0);
    // Whatever update bracket is used during the clear must be closed again, or later changes
    // would stay suppressed.
    EXPECT_EQ(repo.UpdateCount(), 0);
}

TEST(CalendarRepository, AHandlerThatRemovesTheCalendarItselfIsHarmless)
{
    TGanttCalendarRepository repo(nullptr);
    repo.Add();
    repo.Add();
    bool inside = false;
    repo.OnCalendarRemoved = [&](TGanttRowCalendar*) {
        if (inside)
            return;
        inside = true;
        // The outer call is still reporting this calendar, which is still item 0, and this call
        // removes it first. The outer call must then notice that it is gone; removing by index
        // again would take the second calendar too and leave a count of 0. The flag ends the
        // recursion when the inner removal is reported.
        repo.Delete(0);
    };
    repo.Delete(0);
    EXPECT_EQ(repo.Count(), 1);
}

TEST(CalendarRepository, SetItemCopiesIntoTheExistingItem)
{
    TGanttCalendarRepository repo(nullptr);
    TGanttRowCalendar* item = repo.Add();
    TGanttCalendar source;
    source.Add(S(u"Holidays"))->AddWeekException()->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    // The contents are copied and the item object stays, so pointers and weak references to it
    // remain valid.
    repo.SetItem(0, &source);
    EXPECT_EQ(repo.Items(0), item);
    ASSERT_EQ(item->Count(), 1);
    EXPECT_EQ(item->Category(0)->Name(), S(u"Holidays"));
    repo.SetItem(0, item); // self-copy
    EXPECT_EQ(item->Count(), 1);
    // An index outside the list is ignored here, not clamped as in Insert and Delete, so no other
    // item is overwritten.
    repo.SetItem(5, &source);
    repo.SetItem(-1, &source);
    EXPECT_EQ(repo.Count(), 1);
}

TEST(CalendarRepository, ChangesRefreshTheOwner)
{
    // Declared before the repository and so destroyed after it, which keeps the repository's
    // pointer to its owner valid throughout.
    TVantrel owner;
    TGanttCalendarRepository repo(&owner);
    EXPECT_EQ(repo.GetOwner(), &owner);
    EXPECT_EQ(repo.GetParent(), &owner);
    const auto before = owner.PaintCount();
    repo.Add();
    EXPECT_GT(owner.PaintCount(), before);
    const auto afterAdd = owner.PaintCount();
    repo.Delete(0);
    EXPECT_GT(owner.PaintCount(), afterAdd);
}

TEST(CalendarRepository, NoRefreshWhileTheOwnerLoads)
{
    TVantrel owner;
    TGanttCalendarRepository repo(&owner);
    owner.BeginLoading();
    const auto before = owner.PaintCount();
    repo.Add();
    repo.Refresh();
    EXPECT_EQ(owner.PaintCount(), before);
    // Ends the loading state begun above.
    owner.Loaded();
}

TEST(CalendarRepository, UpdatesNestAtTheOwner)
{
    TVantrel owner;
    TGanttCalendarRepository repo(&owner);
    // The update is passed on to the owner, which holds back painting until the matching
    // EndUpdate. Two additions thus cause no paint of their own.
    repo.BeginUpdate();
    EXPECT_TRUE(owner.IsInUpdateMode());
    const auto before = owner.PaintCount();
    repo.Add();
    repo.Add();
    EXPECT_EQ(owner.PaintCount(), before) << "nothing paints inside the update";
    repo.EndUpdate();
    EXPECT_FALSE(owner.IsInUpdateMode());
    EXPECT_GT(owner.PaintCount(), before);
    repo.SetOwner(nullptr);
    repo.Add();
    EXPECT_EQ(repo.GetOwner(), nullptr);
    // SetOwner changes only the owner; the parent given at construction stays. Code that needs to
    // know whether refreshes still reach a control must ask for the owner.
    EXPECT_EQ(repo.GetParent(), &owner);
}
