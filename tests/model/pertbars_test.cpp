/*
 * Checks pert bars: their default layout, their width and height in both pert bar types, what
 * assignment carries over, links to columns, drafts, and lookup through the control. Most cases
 * build a bar directly on a row of the BarChart fixture, change it through setters and read back
 * the derived values. Two rules recur: a linked column is remembered by GUID and looked up in the
 * bar's own control, and a bar is found by GUID only while a row holds it as its pert bar.
 */
#include "model/pertbars.h"

#include "model/ganttcolumns.h"
#include "model/gantttaskbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Pins the defaults the later cases build on. The three stacked sections share the height as 25 +
// 50 + 25 = 100, and the additional section is 10 narrower than the box, 200 - 10 = 190.
TEST_F(BarChart, NewPertBarLayout)
{
    TPertBar bar(kMon, kTue, row);
    EXPECT_EQ(bar.BarType(), btPertBar);
    EXPECT_EQ(bar.Color(), clWhite);
    EXPECT_EQ(bar.Height(), 100);
    EXPECT_EQ(bar.X(), 0);
    EXPECT_EQ(bar.Y(), 0);
    EXPECT_EQ(bar.PertBarType(), pbtTimeSpan);
    EXPECT_TRUE(bar.Detailed());
    EXPECT_FALSE(bar.CanDrawDetailed());
    EXPECT_TRUE(bar.ColumnGUID().isNull());
    EXPECT_EQ(bar.Width(), 200);
    EXPECT_EQ(bar.TopSection()->Width(), 200);
    EXPECT_EQ(bar.MainSection()->Width(), 200);
    EXPECT_EQ(bar.BottomSection()->Width(), 200);
    EXPECT_EQ(bar.AdditionalSection()->Width(), 190);
    EXPECT_EQ(bar.TopSection()->Height(), 25);
    EXPECT_EQ(bar.MainSection()->Height(), 50);
    EXPECT_EQ(bar.BottomSection()->Height(), 25);
    EXPECT_EQ(bar.AdditionalSection()->Alignment(), taRightJustify);
    EXPECT_EQ(bar.TopSection()->Alignment(), taLeftJustify);
    EXPECT_EQ(bar.AdditionalSection()->ItemHeight(), 21);
    EXPECT_EQ(bar.TopSection()->Bar(), &bar);
    EXPECT_EQ(bar.TopSection()->Owner(), &control);
    // 100 for the box plus 50 for the detailed part. The item list is still empty and
    // CanDrawDetailed is false, so neither is needed for the extra height.
    EXPECT_EQ(bar.VisibleHeight(), 150);
    EXPECT_FALSE(bar.AllowResize());
    EXPECT_EQ(bar.BarWidth(), 0) << "the box's width is its own, not the multi-row width";
}

// One layout and the visible height it must give; items is how many entries go into the additional
// section first, and name becomes the suffix of the generated test name.
struct HeightCase {
    const char* name;
    TPertBarType type;
    bool detailed;
    int items;
    int expected;
};

// BarChart is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PertVisibleHeight : public BarChart, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(PertVisibleHeight, ByLayout)
{
    const HeightCase& c = GetParam();
    TPertBar bar(kMon, kTue, row);
    bar.SetPertBarType(c.type);
    bar.SetDetailed(c.detailed);
    for (int i = 0; i < c.items; ++i)
        bar.AdditionalSection()->Items().Add(QStringLiteral("item"));
    EXPECT_EQ(bar.VisibleHeight(), c.expected);
}

// With pbtTimeSpan the detailed part adds a fixed 50, whatever the item count. With pbtNoTimeSpan
// it grows with the list at the default item height of 21: 100 + 3 * 21 = 163, and an empty list
// adds nothing. Without detail the items do not count and the height stays 100.
INSTANTIATE_TEST_SUITE_P(Bars, PertVisibleHeight,
                         ::testing::Values(HeightCase{"timeSpanDetailed", pbtTimeSpan, true, 3, 150},
                                           HeightCase{"timeSpanPlain", pbtTimeSpan, false, 3, 100},
                                           HeightCase{"sectionsDetailed", pbtNoTimeSpan, true, 3, 163},
                                           HeightCase{"sectionsPlain", pbtNoTimeSpan, false, 3, 100},
                                           HeightCase{"sectionsNoItems", pbtNoTimeSpan, true, 0, 100}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

// SetWidthAll sets the box and its sections together, the additional section again 10 narrower but
// never below zero: 5 - 10 gives 0, not -5. Which width counts depends on the type: pbtTimeSpan
// reports the stored one, pbtNoTimeSpan the widest section, here the largest of 5, 80 and 60.
TEST_F(BarChart, PertBarWidths)
{
    TPertBar bar(kMon, kTue, row);
    bar.SetWidthAll(5);
    EXPECT_EQ(bar.AdditionalSection()->Width(), 0);
    EXPECT_EQ(bar.Width(), 5);
    bar.SetWidth(300);
    EXPECT_EQ(bar.Width(), 300);
    EXPECT_EQ(bar.TopSection()->Width(), 5) << "SetWidth stores the box's own width only";
    bar.SetPertBarType(pbtNoTimeSpan);
    bar.MainSection()->SetWidth(80);
    bar.BottomSection()->SetWidth(60);
    EXPECT_EQ(bar.Width(), 80) << "a stacked box is as wide as its widest section";
    bar.SetWidthAll(-20);
    EXPECT_EQ(bar.AdditionalSection()->Width(), 0);
}

// Assign copies values, including the GUID, into the target's existing sections. The target keeps
// its own row and its section objects, so pointers taken before the call remain valid.
TEST_F(BarChart, PertBarAssignCopiesLayoutAndSections)
{
    TPertBar source(kMon, kTue, row);
    source.SetX(12);
    source.SetY(34);
    source.SetWidth(250);
    source.SetPertBarType(pbtNoTimeSpan);
    source.SetDetailed(false);
    source.SetText(QStringLiteral("Box"));
    source.SetCanDrawDetailed(true);
    source.SetColor(clRed);
    source.TopSection()->SetText(QStringLiteral("oben"));
    source.TopSection()->SetAutoText(QStringLiteral("auto"));
    source.TopSection()->SetColor(clGreen);
    source.TopSection()->SetHeight(33);
    source.TopSection()->SetAlignment(taCenter);
    source.TopSection()->SetTextAlignment(taRightJustify);
    source.TopSection()->Settings()->SetTextLeft(QStringLiteral("links"));
    source.MainSection()->SetWidth(99);
    source.AdditionalSection()->SetItemHeight(17);
    source.AdditionalSection()->Items().Add(QStringLiteral("a"));
    source.AdditionalSection()->Items().Add(QStringLiteral("b"));

    // The target sits on a different row with different dates, so a row copied by mistake would
    // show.
    TPertBar target(kWed, kThu, other);
    TPertBarSection* ownTop = target.TopSection();
    target.Assign(&source);
    EXPECT_EQ(target.GUID(), source.GUID());
    EXPECT_EQ(target.Row(), other);
    EXPECT_EQ(target.X(), 12);
    EXPECT_EQ(target.Y(), 34);
    EXPECT_EQ(target.PertBarType(), pbtNoTimeSpan);
    EXPECT_FALSE(target.Detailed());
    EXPECT_EQ(target.Text(), QStringLiteral("Box"));
    EXPECT_TRUE(target.CanDrawDetailed());
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.TopSection(), ownTop);
    EXPECT_EQ(target.TopSection()->Text(), QStringLiteral("oben"));
    EXPECT_EQ(target.TopSection()->AutoText(), QStringLiteral("auto"));
    EXPECT_EQ(target.TopSection()->Color(), clGreen);
    EXPECT_EQ(target.TopSection()->Height(), 33);
    EXPECT_EQ(target.TopSection()->Alignment(), taCenter);
    EXPECT_EQ(target.TopSection()->TextAlignment(), taRightJustify);
    EXPECT_EQ(target.TopSection()->Settings()->TextLeft(), QStringLiteral("links"));
    EXPECT_EQ(target.TopSection()->Bar(), &target) << "a section stays with its own box";
    EXPECT_EQ(target.MainSection()->Width(), 99);
    EXPECT_EQ(target.AdditionalSection()->ItemHeight(), 17);
    EXPECT_EQ(target.AdditionalSection()->Items().Count(), 2);
    // Two copied items at the copied item height: 2 * 17 = 34.
    EXPECT_EQ(target.AdditionalSection()->GetVisibleHeight(), 34);
    // The stored width of 250 is hidden while the type is pbtNoTimeSpan, because Width then
    // reports the widest section. Switching the type back shows that it was copied too.
    target.SetPertBarType(pbtTimeSpan);
    EXPECT_EQ(target.Width(), 250);
}

// A source that is not a pert bar passes on common values such as the color, while pert values
// such as X and the bar type stay as they were.
TEST_F(BarChart, PertBarFromAnotherKindTakesOnlyTheBase)
{
    TGanttTaskBar source(kMon, kTue, row);
    source.SetColor(clRed);
    TPertBar target(kWed, kThu, row);
    target.SetX(50);
    target.Assign(&source);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.X(), 50);
    EXPECT_EQ(target.BarType(), btPertBar);
}

// A plain section has no item list, so assigning one to the additional section takes the text and
// leaves the items alone.
TEST_F(BarChart, ListSectionFromAPlainSectionKeepsItsItems)
{
    TPertBar bar(kMon, kTue, row);
    bar.AdditionalSection()->Items().Add(QStringLiteral("keep"));
    bar.TopSection()->SetText(QStringLiteral("top"));
    bar.AdditionalSection()->Assign(bar.TopSection());
    EXPECT_EQ(bar.AdditionalSection()->Text(), QStringLiteral("top"));
    EXPECT_EQ(bar.AdditionalSection()->Items().Count(), 1);
    // Assigning null or the section itself must change nothing; the text has to survive both
    // calls.
    bar.TopSection()->Assign(nullptr);
    bar.TopSection()->Assign(bar.TopSection());
    EXPECT_EQ(bar.TopSection()->Text(), QStringLiteral("top"));
}

TEST_F(BarChart, UnlinkedPertBarHasNoColumn)
{
    TPertBar bar(kMon, kTue, row);
    EXPECT_EQ(bar.GetLinkedColumn(), nullptr);
    bar.SetLinkedColumn(nullptr);
    EXPECT_TRUE(bar.ColumnGUID().isNull());
    EXPECT_EQ(bar.TopSection()->GetLinkedColumn(), nullptr);
    bar.TopSection()->SetLinkedColumn(nullptr);
    EXPECT_TRUE(bar.TopSection()->ColumnGUID().isNull());
}

// The first column is only there so that the linked one is not at the start of the list. Bar and
// section each keep a link of their own, and Assign copies both.
TEST_F(BarChart, PertBarAndSectionFindTheirLinkedColumn)
{
    dc->AddColumn();
    TGanttColumn* linked = dc->AddColumn();
    TPertBar bar(kMon, kTue, row);
    bar.SetLinkedColumn(linked);
    bar.MainSection()->SetLinkedColumn(linked);
    EXPECT_EQ(bar.ColumnGUID(), linked->GUID());
    EXPECT_EQ(bar.GetLinkedColumn(), linked);
    EXPECT_EQ(bar.MainSection()->GetLinkedColumn(), linked);

    TPertBar copy(kMon, kTue, other);
    copy.Assign(&bar);
    EXPECT_EQ(copy.GetLinkedColumn(), linked);
    EXPECT_EQ(copy.MainSection()->GetLinkedColumn(), linked);

    // The lookup runs anew on each call, so deleting the column turns the result into null without
    // the bar being told.
    control.Columns()->Delete(linked->Index());
    EXPECT_EQ(bar.GetLinkedColumn(), nullptr);
    EXPECT_EQ(bar.MainSection()->GetLinkedColumn(), nullptr);
}

TEST_F(BarChart, AColumnOfAnotherControlIsNotLinked)
{
    TVantrel elsewhere;
    TGanttColumn* foreign = elsewhere.DataController()->AddColumn();
    // Gives a local column the same GUID as the foreign one. If SetLinkedColumn stored the foreign
    // GUID, the lookup would wrongly find this local column.
    dc->AddColumn()->SetGUID(foreign->GUID());
    TPertBar bar(kMon, kTue, row);
    bar.SetLinkedColumn(foreign);
    EXPECT_TRUE(bar.ColumnGUID().isNull());
    EXPECT_EQ(bar.GetLinkedColumn(), nullptr);
}

// The column and the unlinked bar both have a null GUID. A plain comparison would match them, so a
// null GUID has to mean no link.
TEST_F(BarChart, AnUnlinkedBoxDoesNotMatchAColumnWithoutGUID)
{
    dc->AddColumn()->SetGUID(QUuid());
    TPertBar bar(kMon, kTue, row);
    EXPECT_EQ(bar.GetLinkedColumn(), nullptr);
    EXPECT_EQ(bar.TopSection()->GetLinkedColumn(), nullptr);
}

// Both draw calls must return without using their null first argument and leave the drawn
// rectangle empty.
TEST_F(BarChart, PertBarIsNeverPaintedInTheGanttArea)
{
    TPertBar bar(kMon, kTue, row);
    bar.Draw(nullptr, TRect(0, 0, 100, 100), 0, false);
    bar.DrawPert(nullptr, TRect(0, 0, 100, 100), TPoint(0, 0), false);
    EXPECT_EQ(bar.DrawedRect(), TRect());
}

// A draft takes its owner from the row and starts at 10, 10. Without a row there is no owner and X
// stays 0.
TEST_F(BarChart, DraftPertBarDefaults)
{
    TDraftPertBar draft(row, kMon, kTue);
    EXPECT_EQ(draft.Row(), row);
    EXPECT_EQ(draft.Owner(), &control);
    EXPECT_EQ(draft.StartDate(), kMon);
    EXPECT_EQ(draft.EndDate(), kTue);
    EXPECT_EQ(draft.Width(), 200);
    EXPECT_EQ(draft.Height(), 100);
    EXPECT_EQ(draft.PertBarType(), pbtTimeSpan);
    EXPECT_EQ(draft.X(), 10);
    EXPECT_EQ(draft.Y(), 10);
    TDraftPertBar rowless(nullptr, kMon, kTue);
    EXPECT_EQ(rowless.X(), 0);
    EXPECT_EQ(rowless.Owner(), nullptr);
}

// Constructing a bar with a row does not register it; the GUID lookup succeeds only after
// SetPertBar. The test does not delete the bar after handing it over.
TEST_F(BarChart, PertBarGivenToARowIsFoundByItsGUID)
{
    auto* bar = new TPertBar(kMon, kTue, row);
    EXPECT_EQ(control.GetBarByGUID(bar->GUID()), nullptr);
    row->SetPertBar(bar);
    EXPECT_EQ(control.GetBarByGUID(bar->GUID()), bar);
}

TEST_F(BarChart, ReleasingThePertBarForgetsItsGUID)
{
    TPertBar* bar = row->CreatePertBar(nullptr);
    // Copied before the release, so the bar need not be touched afterwards. The lookup asserted
    // next proves the GUID was known, which gives the later null its meaning.
    const QUuid guid = bar->GUID();
    ASSERT_EQ(control.GetBarByGUID(guid), bar);
    row->ReleasePertBar();
    EXPECT_EQ(control.GetBarByGUID(guid), nullptr);
}

} // namespace
