// Date lines: defaults, the collection's clamped indexes, and properties that only store.

#include "control/ganttdatelines.h"
#include "control/orbelle.h"
#include "platform/clock.h"
#include "platform/exceptions.h"
#include "platform/formatsettings.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace vantrel;

TEST(DateLines, ANewLineMarksTodayAtMidnight)
{
    // The clock stands at 14:24, 0.6 of a day past midnight, so a line that kept the time of day
    // would fail the Date check. It has to be in place before Add, where the line takes its date.
    TFixedClock clock(EncodeDate(2024, 8, 6) + 0.6);
    TVantrel control;
    EXPECT_EQ(control.DateLines()->Count(), 0);
    const TGanttDateLine* line = control.DateLines()->Add();
    EXPECT_EQ(line->Date(), EncodeDate(2024, 8, 6));
    EXPECT_EQ(DateTimeToStr(line->Date()), QStringLiteral("06.08.2024")) << "the caption's date text, without a time";
    EXPECT_TRUE(line->Visible());
    EXPECT_EQ(line->PenStyle(), psSolid);
    EXPECT_EQ(line->Width(), 1);
    EXPECT_EQ(line->Color(), clBlack);
    EXPECT_TRUE(line->Caption().isEmpty());
    EXPECT_TRUE(line->ShowDateAsCaption());
    EXPECT_EQ(line->DateLineType(), gdlDateValue);
    EXPECT_EQ(line->TextOrientation(), toHorizontal);
    EXPECT_EQ(line->TextVertPosition(), taVerticalCenter);
    EXPECT_EQ(line->TextHorzAlignment(), taLeftJustify);
    EXPECT_EQ(line->GetDisplayName(), QStringLiteral("Dateline 0"));
    EXPECT_EQ(line->Collection(), control.DateLines());
}

TEST(DateLines, PropertiesOnlyStore)
{
    TVantrel control;
    TGanttDateLine* line = control.DateLines()->Add();
    // Add repaints by itself, so the count is taken after it and covers the setters alone.
    const auto paints = control.PaintCount();
    line->SetDate(EncodeDate(2024, 1, 2));
    line->SetVisible(false);
    line->SetPenStyle(psDot);
    line->SetWidth(3);
    line->SetColor(clRed);
    line->SetCaption(QStringLiteral("Abnahme"));
    line->SetShowDateAsCaption(false);
    line->SetDateLineType(gdlSelectedBarsEnd);
    line->SetTextOrientation(toVertical);
    line->SetTextVertPosition(taAlignBottom);
    line->SetTextHorzAlignment(taCenter);
    TFont font;
    font.SetSize(16);
    line->SetFont(font);
    // The caller's font changes after SetFont. A line that held a reference to it would now report
    // 7 instead of 16.
    font.SetSize(7);
    EXPECT_EQ(control.PaintCount(), paints) << "the next paint shows the change";
    EXPECT_EQ(line->Font().Size(), 16) << "the font is copied";
    EXPECT_EQ(line->Date(), EncodeDate(2024, 1, 2));
    EXPECT_EQ(line->DateLineType(), gdlSelectedBarsEnd);
}

// The prefix increment raises the expected count by one per step, so a change that painted twice
// would fail as surely as one that did not paint.
TEST(DateLines, TheCollectionRepaintsOnAddAndDelete)
{
    TVantrel control;
    auto paints = control.PaintCount();
    control.DateLines()->Add();
    EXPECT_EQ(control.PaintCount(), ++paints);
    control.DateLines()->Insert(0);
    EXPECT_EQ(control.PaintCount(), ++paints);
    control.DateLines()->Delete(1);
    EXPECT_EQ(control.PaintCount(), ++paints);
    control.DateLines()->Clear();
    EXPECT_EQ(control.PaintCount(), ++paints);
    // Clear has emptied the collection, so there is no line the index could be clamped to and
    // Delete throws instead.
    EXPECT_THROW(control.DateLines()->Delete(0), EVantrelError);
}

namespace {

// The field deleted holds the width of the line that has to go, not an index.
struct DeleteCase {
    const char* name;
    int index;
    int deleted;
};

// With this operator a failing case is reported by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const DeleteCase& c)
{
    return os << c.name;
}

class DateLineDelete : public ::testing::TestWithParam<DeleteCase> {};

} // namespace

TEST_P(DateLineDelete, TheIndexIsClamped)
{
    TVantrel control;
    // The width serves as a tag: the lines get 0, 1 and 2 in order of creation, so index -5 must
    // remove tag 0 and index 99 tag 2.
    for (int i = 0; i < 3; ++i)
        control.DateLines()->Add()->SetWidth(i);
    control.DateLines()->Delete(GetParam().index);
    ASSERT_EQ(control.DateLines()->Count(), 2);
    // Two lines are left and neither carries the tag, so exactly the expected line is gone.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(control.DateLines()->Items(i)->Width(), GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(, DateLineDelete,
                         ::testing::Values(DeleteCase{"negative", -5, 0}, DeleteCase{"middle", 1, 1}, DeleteCase{"beyond", 99, 2}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// Starting from one line of width 1, -3 puts a new line in front and 42 appends one at index 2,
// which leaves the original in the middle at index 1.
TEST(DateLines, InsertClampsItsIndex)
{
    TVantrel control;
    control.DateLines()->Add()->SetWidth(1);
    EXPECT_EQ(control.DateLines()->Insert(-3)->Index(), 0);
    EXPECT_EQ(control.DateLines()->Insert(42)->Index(), 2);
    EXPECT_EQ(control.DateLines()->Items(1)->Width(), 1);
}

TEST(DateLines, AssigningCopiesEveryLine)
{
    TVantrel control;
    // A collection without an owner can be filled and used as a source, with no control to
    // repaint.
    TGanttDateLines source(nullptr);
    TGanttDateLine* line = source.Add();
    line->SetCaption(QStringLiteral("Start"));
    line->SetDateLineType(gdlCurrentDate);
    line->SetColor(clRed);
    source.Add();
    // This line must be replaced: if Assign appended, the count would be 3 instead of 2.
    control.DateLines()->Add();
    control.DateLines()->Assign(&source);
    ASSERT_EQ(control.DateLines()->Count(), 2);
    EXPECT_EQ(control.DateLines()->Items(0)->Caption(), QStringLiteral("Start"));
    EXPECT_EQ(control.DateLines()->Items(0)->DateLineType(), gdlCurrentDate);
    EXPECT_EQ(control.DateLines()->Items(0)->Color(), clRed);
    // Item 1 was a copy of the plain second line, so the caption checked next can only come from
    // this call.
    control.DateLines()->SetItem(1, line);
    EXPECT_EQ(control.DateLines()->Items(1)->Caption(), QStringLiteral("Start"));
}

TEST(DateLines, FreeingALineTakesItOutOfTheCollection)
{
    TVantrel control;
    control.DateLines()->Add();
    // The line's destructor must unregister it. Otherwise the count stays at 2 and the collection
    // keeps a dangling pointer.
    delete control.DateLines()->Add();
    EXPECT_EQ(control.DateLines()->Count(), 1);
}
