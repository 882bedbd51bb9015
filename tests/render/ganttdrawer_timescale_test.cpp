// The time-scale drawer: the unit walk per time mode with its recorded cells, bands stacked from
// the bottom (and reversed for the band below the rows), separators joined through the band
// below, soft separators, the automatic caption font, captions and arrows at the area's edges,
// and the hover shading that never reaches paper.

#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_timescale.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

constexpr TColor kGrid = RGB(200, 0, 0);
constexpr TColor kSoft = RGB(255, 230, 230);
constexpr TColor kInk = RGB(0, 0, 255);
constexpr TColor kBack = RGB(240, 240, 200);
constexpr TColor kHotFill = RGB(0, 200, 0);
constexpr int kWidth = 600;
constexpr int kHeight = 120;

/// Monday 8 January 2024 and the days around it.
const TDateTime kMonday = EncodeDate(2024, 1, 8);

/// A control of 600 x 120 whose updates are held (nothing paints behind the test's back), with
/// distinct grid, ink, hot and background colours, and the time-scale layer painted directly.
struct TimeScaleCanvas : ::testing::Test {
    TVantrel control;
    TVantrelView* view = control.VantrelView();
    TTimeScaleDrawer* drawer = control.Drawer()->TimeScaleDrawer();
    QImage image = NewImage(kWidth, kHeight, clWhite);

    void SetUp() override
    {
        control.resize(kWidth, kHeight);
        control.BeginUpdate();
        control.SetColor(kBack);
        control.OptionsView()->SetGridLineColor(kGrid);
        control.OptionsView()->SetGridLineSoftColor(kSoft);
        control.OptionsView()->SetDrawGridLinesSoft(false);
        control.OptionsView()->SetColorHot(kHotFill);
        Style(Scale(0), 24);
        view->SetGanttCellWidth(20);
        view->SetStartDate(kMonday);
    }

    TGanttTimeScale* Scale(int i) { return control.TimeScales()->Items(i); }

    TGanttTimeScale* AddScale(TVantrelTimeMode AMode, int AHeight)
    {
        TGanttTimeScale* scale = control.TimeScales()->Add();
        Style(scale, AHeight);
        scale->SetTimeMode(AMode);
        return scale;
    }

    static void Style(TGanttTimeScale* AScale, int AHeight)
    {
        TFont font;
        font.SetName(QStringLiteral("DejaVu Sans"));
        font.SetHeight(-11);
        font.SetColor(kInk);
        AScale->SetFont(font);
        AScale->SetHeight(AHeight);
        AScale->SetColor(clWhite);
    }

    /// The width of a caption in a scale's font, as the drawer measures it.
    static int CaptionWidth(const TGanttTimeScale* AScale, const QString& AText)
    {
        TCanvas measure;
        measure.Font().Assign(AScale->Font());
        return measure.TextWidth(AText);
    }

    const QImage& Paint(const TRect& ARect, bool APrint = false, bool AReverse = false)
    {
        image = NewImage(kWidth, kHeight, clWhite);
        TCanvas canvas(&image);
        drawer->Draw(ARect, canvas, APrint, AReverse);
        canvas.ReleaseHandle();
        return image;
    }

    static std::vector<TGanttTimeScaleTimeUnit*> Units(const TGanttTimeScale* AScale)
    {
        std::vector<TGanttTimeScaleTimeUnit*> units;
        for (int i = 0; i < AScale->TimeScaleUnitCount(); ++i)
            units.push_back(AScale->TimeScaleUnit(i));
        return units;
    }
};

// ---------------------------------------------------------------------------------------------
// One band per time mode: the walk starts at the unit that holds the axis' start date

struct ModeCase {
    const char* name;
    TVantrelTimeMode viewMode;
    int cellWidth;
    TDateTime start;
    TVantrelTimeMode scaleMode;
    TDateTime firstUnit;
    int firstOffset; // first unit's left minus the band's left
    int firstWidth;
};

std::ostream& operator<<(std::ostream& os, const ModeCase& c)
{
    return os << c.name;
}

struct TimeScaleModes : TimeScaleCanvas, ::testing::WithParamInterface<ModeCase> {};

TEST_P(TimeScaleModes, UnitsStartAtTheUnitOfTheStartDateAndTileTheBand)
{
    const ModeCase& c = GetParam();
    view->SetTimeMode(c.viewMode);
    view->SetGanttCellWidth(c.cellWidth);
    view->SetStartDate(c.start);
    TGanttTimeScale* scale = Scale(0);
    scale->SetTimeMode(c.scaleMode);
    const TRect area(100, 0, 600, 24);
    Paint(area);
    SaveImageOnFailure keep(image, QString::fromLatin1(c.name));

    const std::vector<TGanttTimeScaleTimeUnit*> units = Units(scale);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(scale->VisibleTimeUnits(), static_cast<int>(units.size()));
    EXPECT_NEAR(units.front()->Date(), c.firstUnit, 1e-9);
    EXPECT_EQ(units.front()->Rect(), TRect(area.Left + c.firstOffset, 0, area.Left + c.firstOffset + c.firstWidth, 24));
    for (size_t i = 1; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->Rect().Left, units[i - 1]->Rect().Right) << "unit " << i;
        EXPECT_GT(units[i]->Date(), units[i - 1]->Date()) << "unit " << i;
    }
    // The walk ends with the unit that reaches the right edge.
    EXPECT_LT(units.back()->Rect().Left, area.Right);
    EXPECT_GE(units.back()->Rect().Right, area.Right);

    for (const TGanttTimeScaleTimeUnit* unit : units) {
        const int x = unit->Rect().Left;
        EXPECT_TRUE(scale->HasXpos(x)) << x;
        if (x >= area.Left && x < area.Right)
            EXPECT_TRUE(PixelIs(image, x, 1, kGrid)) << "separator at " << x;
    }
    // The line along the bottom edge, and captions in the band.
    EXPECT_TRUE(AreaIs(image, TRect(area.Left, 23, area.Right, 24), kGrid));
    EXPECT_GT(CountPixels(image, kInk, area), 0);
}

const ModeCase kModeCases[] = {
    {"Hour", tmHour, 20, kMonday + 10.0 / 24, tmHour, kMonday + 10.0 / 24, 0, 20},
    {"DayUnderHours", tmHour, 5, kMonday + 2 + 10.0 / 24, tmDay, kMonday + 2, -50, 120},
    {"WeekFromMonday", tmDay, 20, kMonday + 2, tmWeek, kMonday, -40, 140},
    {"Month", tmDay, 20, kMonday + 2, tmMonth, EncodeDate(2024, 1, 1), -180, 620},
    {"Quarter", tmMonth, 20, EncodeDate(2024, 5, 15), tmQuarter, EncodeDate(2024, 4, 1), -20, 60},
    {"Year", tmMonth, 20, EncodeDate(2024, 3, 1), tmYear, EncodeDate(2024, 1, 1), -40, 240},
};

INSTANTIATE_TEST_SUITE_P(Modes, TimeScaleModes, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(TimeScaleCanvas, AWeekStartingOnASundayStillStartsOnTheMondayBefore)
{
    // The week of Sunday 14 January is the one of Monday 8 January, not the next one.
    view->SetStartDate(kMonday + 6);
    Scale(0)->SetTimeMode(tmWeek);
    Paint(TRect(100, 0, 600, 24));
    ASSERT_GT(Scale(0)->TimeScaleUnitCount(), 0);
    EXPECT_NEAR(Scale(0)->TimeScaleUnit(0)->Date(), kMonday, 1e-9);
    EXPECT_EQ(Scale(0)->TimeScaleUnit(0)->Rect().Left, 100 - 6 * 20);
}

TEST_F(TimeScaleCanvas, RepaintingRecordsTheSameUnitsOnce)
{
    Paint(TRect(100, 0, 600, 24));
    const int units = Scale(0)->TimeScaleUnitCount();
    Paint(TRect(100, 0, 600, 24));
    EXPECT_EQ(Scale(0)->TimeScaleUnitCount(), units);
    EXPECT_EQ(units, 25); // 500 pixels of 20-pixel days
}

TEST_F(TimeScaleCanvas, AnAreaWithoutWidthDrawsAndRecordsNothing)
{
    Paint(TRect(300, 0, 300, 24));
    EXPECT_EQ(Scale(0)->TimeScaleUnitCount(), 0);
    EXPECT_EQ(Scale(0)->VisibleTimeUnits(), 0);
    Paint(TRect(300, 0, 250, 24));
    EXPECT_EQ(Scale(0)->TimeScaleUnitCount(), 0);
}

TEST_F(TimeScaleCanvas, TheWalkEndsAtTheLastYearOfTheCalendar)
{
    // One pixel a year over 9,000 pixels would pass the year 9999, after which no unit starts.
    view->SetTimeMode(tmYear);
    view->SetGanttCellWidth(1);
    view->SetStartDate(EncodeDate(2024, 1, 1));
    Scale(0)->SetTimeMode(tmYear);
    Paint(TRect(0, 0, 9000, 24));
    const TGanttTimeScale* scale = Scale(0);
    ASSERT_GT(scale->TimeScaleUnitCount(), 0);
    EXPECT_EQ(scale->VisibleTimeUnits(), 9999 - 2024 + 1);
    EXPECT_EQ(YearOf(scale->TimeScaleUnit(scale->TimeScaleUnitCount() - 1)->Date()), 9999);
}

TEST_F(TimeScaleCanvas, TheSmoothScrollOffsetShiftsEveryUnitLeft)
{
    control.SetSmoothScrollValue(7);
    Paint(TRect(100, 0, 600, 24));
    ASSERT_GT(Scale(0)->TimeScaleUnitCount(), 0);
    EXPECT_EQ(Scale(0)->TimeScaleUnit(0)->Rect().Left, 93);
}

// ---------------------------------------------------------------------------------------------
// Bands stacked from the bottom

TEST_F(TimeScaleCanvas, TheFirstScaleLiesLowestAndInvisibleScalesTakeNoRoom)
{
    TGanttTimeScale* hidden = AddScale(tmMonth, 30);
    TGanttTimeScale* weeks = AddScale(tmWeek, 20);
    hidden->SetVisible(false);
    Scale(0)->SetColor(RGB(255, 255, 0));
    weeks->SetColor(RGB(0, 255, 255));
    Paint(TRect(100, 0, 600, 44));
    SaveImageOnFailure keep(image, QStringLiteral("stacked"));

    // Days in 20..44, weeks in 0..20; a pixel beside a day separator, above the captions.
    EXPECT_TRUE(PixelIs(image, 102, 21, RGB(255, 255, 0)));
    EXPECT_TRUE(PixelIs(image, 102, 1, RGB(0, 255, 255)));
    EXPECT_EQ(Scale(0)->TimeScaleUnit(0)->Rect().Top, 20);
    EXPECT_EQ(weeks->TimeScaleUnit(0)->Rect(), TRect(100, 0, 240, 20));
    EXPECT_EQ(hidden->TimeScaleUnitCount(), 0);
    EXPECT_EQ(hidden->VisibleTimeUnits(), 0);
}

TEST_F(TimeScaleCanvas, TheBandBelowTheRowsStacksTheLastScaleLowest)
{
    const TColor colours[] = {RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)};
    AddScale(tmWeek, 20);
    AddScale(tmMonth, 20);
    for (int i = 0; i < 3; ++i)
        Scale(i)->SetColor(colours[i]);
    Scale(0)->SetHeight(20);
    Paint(TRect(100, 0, 600, 60), false, true);
    SaveImageOnFailure keep(image, QStringLiteral("reversed"));

    // First scale next to the rows above (top), third scale lowest.
    EXPECT_TRUE(PixelIs(image, 102, 1, colours[0]));
    EXPECT_TRUE(PixelIs(image, 102, 21, colours[1]));
    EXPECT_TRUE(PixelIs(image, 102, 41, colours[2]));
}

TEST_F(TimeScaleCanvas, AWeekBoundaryIsOneLineThroughTheDayBandBelow)
{
    TGanttTimeScale* weeks = AddScale(tmWeek, 20);
    Scale(0)->SetHeight(20);
    Paint(TRect(100, 0, 600, 40));
    SaveImageOnFailure keep(image, QStringLiteral("joined"));

    ASSERT_EQ(weeks->TimeScaleUnit(1)->Rect().Left, 240);
    // Monday 15 January: grid from the top of the week band to the bottom of the day band.
    EXPECT_EQ(ColumnPattern(image, 240, kGrid, 0, 40), std::string(40, '#'));
    // Tuesday 9 January is a day boundary only: the week band's bottom line crosses it, the
    // day band's separator starts one pixel below the band's top.
    EXPECT_EQ(ColumnPattern(image, 120, kGrid, 18, 40), "." "#" "." + std::string(19, '#'));
}

TEST_F(TimeScaleCanvas, SoftSeparatorsFadeFromTheSoftToTheGridColourInTheirOwnBand)
{
    control.OptionsView()->SetDrawGridLinesSoft(true);
    TGanttTimeScale* weeks = AddScale(tmWeek, 20);
    weeks->SetDrawHorzLine(false);
    Scale(0)->SetHeight(20);
    Paint(TRect(100, 0, 600, 40));
    SaveImageOnFailure keep(image, QStringLiteral("soft"));

    EXPECT_TRUE(PixelIs(image, 240, 0, kSoft));
    EXPECT_TRUE(PixelIs(image, 240, 19, kGrid));
    const TColor middle = PixelAt(image, 240, 10);
    EXPECT_NE(middle, kSoft);
    EXPECT_NE(middle, kGrid);
    // The continuation through the day band is drawn after that band and stays plain; a day
    // boundary of the day band alone fades in that band.
    EXPECT_TRUE(AreaIs(image, TRect(240, 20, 241, 40), kGrid));
    EXPECT_TRUE(PixelIs(image, 120, 20, kSoft));
    const TColor dayMiddle = PixelAt(image, 120, 30);
    EXPECT_NE(dayMiddle, kSoft);
    EXPECT_NE(dayMiddle, kGrid);
}

TEST_F(TimeScaleCanvas, WithoutSeparatorsOrBottomLineNoGridIsDrawn)
{
    Scale(0)->SetDrawVertLine(false);
    Scale(0)->SetDrawHorzLine(false);
    Paint(TRect(100, 0, 600, 24));
    EXPECT_EQ(CountPixels(image, kGrid), 0);
    // The positions are recorded all the same, for the band above.
    EXPECT_TRUE(Scale(0)->HasXpos(120));
}

// ---------------------------------------------------------------------------------------------
// Hover shading

struct HotCase {
    const char* name;
    bool print;
    bool drawerPrinting;
    bool hotTracked;
    bool shaded;
};

std::ostream& operator<<(std::ostream& os, const HotCase& c)
{
    return os << c.name;
}

struct TimeScaleHot : TimeScaleCanvas, ::testing::WithParamInterface<HotCase> {};

TEST_P(TimeScaleHot, TheHoveredUnitIsShadedOnScreenOnly)
{
    const HotCase& c = GetParam();
    Scale(0)->SetHotTracked(c.hotTracked);
    Scale(0)->SetHotTimeScaleUnitRect(TRect(140, 0, 160, 24));
    control.Drawer()->SetPrinting(c.drawerPrinting);
    Paint(TRect(100, 0, 600, 24), c.print);
    control.Drawer()->SetPrinting(false);
    SaveImageOnFailure keep(image, QString::fromLatin1(c.name));

    EXPECT_TRUE(PixelIs(image, 142, 1, c.shaded ? kHotFill : clWhite));
    EXPECT_TRUE(PixelIs(image, 162, 1, clWhite));
}

const HotCase kHotCases[] = {
    {"Screen", false, false, true, true},
    {"NotTracked", false, false, false, false},
    {"PrintedPage", true, true, true, false},
    {"BandBelowRowsOnPaper", false, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Hover, TimeScaleHot, ::testing::ValuesIn(kHotCases),
                         [](const ::testing::TestParamInfo<HotCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Captions: automatic font, edges and arrows

TEST_F(TimeScaleCanvas, TheAutomaticFontFitsTheLongestCaptionIntoTheNarrowestUnit)
{
    Scale(0)->SetDisplayFormat(QStringLiteral("dd.mm.yy"));
    const TRect area(100, 0, 600, 24);
    Paint(area);
    // At the chosen size the captions run over their 20-pixel units.
    int covered = 0;
    for (int x = 120; x < 580; x += 20)
        covered += CountPixels(image, kInk, TRect(x, 0, x + 1, 24));
    ASSERT_GT(covered, 0);

    Scale(0)->SetFontAutoSize(true);
    Paint(area);
    SaveImageOnFailure keep(image, QStringLiteral("autosize"));
    for (int x = 120; x < 580; x += 20)
        EXPECT_EQ(ColumnPattern(image, x, kInk, 0, 24), std::string(24, '.')) << "caption over separator " << x;
    EXPECT_GT(CountPixels(image, kInk, TRect(120, 0, 140, 24)), 0);
}

TEST_F(TimeScaleCanvas, ACaptionCutAtTheLeftEdgeMovesInsideWithAnArrow)
{
    view->SetGanttCellWidth(40);
    view->SetStartDate(kMonday + 4); // the week of 8 January runs from x = -60 to 220
    Scale(0)->SetTimeMode(tmWeek);
    Scale(0)->SetDrawVertLine(false);
    Scale(0)->SetDrawHorzLine(false);
    const int w = CaptionWidth(Scale(0), Scale(0)->GetDateLabel(kMonday, tmWeek));
    ASSERT_LE(w, 112);
    Paint(TRect(100, 0, 600, 24));
    SaveImageOnFailure keep(image, QStringLiteral("leftarrow"));

    // The arrow fills x 101..104; the caption starts 8 pixels inside the edge.
    EXPECT_GT(CountPixels(image, kInk, TRect(101, 0, 105, 24)), 0);
    EXPECT_EQ(CountPixels(image, kInk, TRect(105, 0, 108, 24)), 0);
    const TRect caption = InkBounds(image, clWhite, TRect(106, 0, 230, 24));
    EXPECT_GE(caption.Left, 108);
    EXPECT_LE(caption.Left, 110);
}

TEST_F(TimeScaleCanvas, ACaptionWithoutRoomLeftOfTheEdgeHugsTheUnitsRightEndWithoutArrow)
{
    view->SetGanttCellWidth(40);
    view->SetStartDate(kMonday + 6); // the week of 8 January ends at x = 140
    Scale(0)->SetTimeMode(tmWeek);
    Scale(0)->SetDrawVertLine(false);
    Scale(0)->SetDrawHorzLine(false);
    const int w = CaptionWidth(Scale(0), Scale(0)->GetDateLabel(kMonday, tmWeek));
    ASSERT_GT(w + 8, 40);
    Paint(TRect(100, 0, 600, 24));
    SaveImageOnFailure keep(image, QStringLiteral("lefthug"));

    // The caption ends 3 pixels before the unit's end (ink may stop a pixel short).
    const TRect caption = InkBounds(image, clWhite, TRect(0, 0, 140, 24));
    EXPECT_LE(caption.Right, 137);
    EXPECT_GE(caption.Right, 135);
    EXPECT_LE(caption.Left, 137 - w + 2);
}

struct RightEdgeCase {
    const char* name;
    bool print;
    bool drawerPrinting; // the band below the rows is drawn with the screen flag on paper too
    int bound;           // the right bound for captions
};

std::ostream& operator<<(std::ostream& os, const RightEdgeCase& c)
{
    return os << c.name;
}

struct TimeScaleRightEdge : TimeScaleCanvas, ::testing::WithParamInterface<RightEdgeCase> {};

TEST_P(TimeScaleRightEdge, ACaptionCutAtTheRightEdgeEndsEightPixelsInsideWithAnArrow)
{
    const RightEdgeCase& c = GetParam();
    view->SetGanttCellWidth(40);
    Scale(0)->SetTimeMode(tmWeek);
    Scale(0)->SetDrawVertLine(false);
    Scale(0)->SetDrawHorzLine(false);
    // Weeks at 180, 460 and 740: the second one's caption is centred on x 600.
    const int w = CaptionWidth(Scale(0), Scale(0)->GetDateLabel(kMonday + 7, tmWeek));
    ASSERT_LE(w, 115);
    control.Drawer()->SetPrinting(c.drawerPrinting);
    Paint(TRect(180, 0, 600, 24), c.print);
    control.Drawer()->SetPrinting(false);
    SaveImageOnFailure keep(image, QString::fromLatin1(c.name));

    const int arrowLeft = c.bound - 5;
    EXPECT_GT(CountPixels(image, kInk, TRect(arrowLeft, 0, arrowLeft + 3, 24)), 0);
    const TRect caption = InkBounds(image, clWhite, TRect(460, 0, c.bound - 6, 24));
    EXPECT_LE(caption.Right, c.bound - 8);
    EXPECT_GE(caption.Right, c.bound - 10);
}

const RightEdgeCase kRightEdgeCases[] = {
    {"ScreenKeepsClearOfTheScrollBar", false, false, kWidth - 17},
    {"PaperUsesTheBandsEdge", true, true, kWidth},
    {"BandBelowRowsOnPaperUsesTheBandsEdge", false, true, kWidth},
};

INSTANTIATE_TEST_SUITE_P(Edges, TimeScaleRightEdge, ::testing::ValuesIn(kRightEdgeCases),
                         [](const ::testing::TestParamInfo<RightEdgeCase>& info) { return std::string(info.param.name); });

TEST_F(TimeScaleCanvas, ANarrowUnitAtTheRightEdgeKeepsItsCaptionAtItsLeftWithoutArrow)
{
    // Days of 100 pixels on a page ending at 540: the unit at 500..600 has no room for its
    // caption left of the page's edge, so the caption starts 3 pixels into the unit.
    view->SetGanttCellWidth(100);
    Scale(0)->SetDisplayFormat(QStringLiteral("dd.mm.yyyy"));
    Scale(0)->SetDrawVertLine(false);
    Scale(0)->SetDrawHorzLine(false);
    ASSERT_GT(CaptionWidth(Scale(0), QStringLiteral("13.01.2024")), 32);
    Paint(TRect(100, 0, 540, 24), true);
    SaveImageOnFailure keep(image, QStringLiteral("righthug"));
    const TRect caption = InkBounds(image, clWhite, TRect(500, 0, 600, 24));
    EXPECT_GE(caption.Left, 503);
    EXPECT_LE(caption.Left, 505);
}

// ---------------------------------------------------------------------------------------------
// Through the drawer's paint

TEST_F(TimeScaleCanvas, TheControlsPaintRecordsTheHeaderAndTheBandBelowTheRows)
{
    AddScale(tmWeek, 20);
    Scale(0)->SetHeight(20);
    view->SetShowTimeScaleAtBottom(true);
    QImage full = NewImage(kWidth, kHeight, clWhite);
    TCanvas canvas(&full);
    control.Drawer()->Draw(canvas, TRect(0, 0, kWidth, kHeight));
    canvas.ReleaseHandle();
    SaveImageOnFailure keep(full, QStringLiteral("pipeline"));

    const int left = control.GetTreeWidth() + control.Splitter()->Width();
    // Both bands record their units: the header's and the mirrored band's.
    const int headerHeight = control.GetHeaderHeight();
    bool header = false;
    bool below = false;
    for (const TGanttTimeScaleTimeUnit* unit : Units(Scale(0))) {
        header = header || unit->Rect().Top == headerHeight - 20;
        below = below || unit->Rect().Top == headerHeight;
        EXPECT_GE(unit->Rect().Right, left);
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(below);
}

} // namespace
