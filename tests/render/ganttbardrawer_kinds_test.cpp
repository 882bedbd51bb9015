// The bar kinds that differ from the task bar's skeleton: milestone, summary bar, text bar, image
// bar, the two shadow bars, the draft bar outline, and the factory that gives each kind its
// drawer. The row lies from y 40 to 80 unless a test lays it out otherwise; a day is 20 pixels.

#include "render/ganttbardrawer.h"

#include "bardrawtestsupport.h"

#include "foundation/ganttdrawutils.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"
#include "platform/graphutil.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// ---- milestone ----

using Milestones = BarCanvas;

// The diamond takes its size from the full height of the row, up to a limit of 16, while the
// recorded rectangle starts one pixel below the row's top and ends one above its bottom. With a
// row of 12 the rectangle is only 10 high, so the tips of the diamond lie outside it.
TEST_F(Milestones, DiamondAsWideAsTheRowInARectangleSixteenWide)
{
    // A row 12 pixels high: the diamond is 12 across, the recorded rectangle 16 wide.
    LayRow(row, 40, 52);
    TGanttMileStoneBar* bar = Placed(row->AddMileStoneBar(Day(2), Day(2)));
    bar->SetBorder(false);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("milestone12"));
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 41, 56, 51));
    // ym = 41 + 10 div 2 = 46; corners (40, 46), (46, 40), (52, 46), (46, 52).
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 40, 53, 53));
    EXPECT_TRUE(PixelIs(img, 46, 46, kBarColor));
    // The point (41, 41) is 5 columns and 5 rows away from the centre (46, 46). Together that is
    // 10, more than the 6 from centre to tip, so it lies inside the recorded rectangle but outside
    // the diamond.
    EXPECT_TRUE(PixelIs(img, 41, 41, kPaper)) << "a diamond, not a square";
    EXPECT_EQ(CountPixels(img, clBlack), 0) << "without a border the outline takes the fill colour";
}

// In a row 40 pixels high the limit of 16 decides: 8 pixels from the centre (48, 60) to each tip,
// which gives (40, 60), (48, 52), (56, 60) and (48, 68). The ink bounds end one past the last
// pixel, hence 57 and 69.
TEST_F(Milestones, DiamondIsAtMostSixteenAcross)
{
    TGanttMileStoneBar* bar = Placed(row->AddMileStoneBar(Day(2), Day(2)));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("milestone40"));
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 41, 56, 79));
    // ym = 41 + 38 div 2 = 60.
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 52, 57, 69));
    EXPECT_TRUE(PixelIs(img, 40, 60, clBlack)) << "the border is the diamond's outline";
    EXPECT_TRUE(PixelIs(img, 48, 60, kBarColor));
}

TEST_F(Milestones, BorderRulesApplyToTheOutline)
{
    TGanttMileStoneBar* bar = Placed(row->AddMileStoneBar(Day(2), Day(2)));
    // Kept as a number, because the later paints go into the same image.
    const int plainOutline = CountPixels(Paint(bar), clBlack);
    bar->SetHotCollision(true);
    // A paint adds to what the image already holds. Without the wipe, black left over from the
    // first paint could spoil the count of zero below.
    image.fill(Qt::white);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("milestonecollision"));
    EXPECT_EQ(CountPixels(img, clBlack), 0);
    // A diagonal line does not gain exactly twice the pixels when its pen doubles, so the check
    // asks only for more than one and a half times the thin outline.
    EXPECT_GT(CountPixels(img, clRed), plainOutline * 3 / 2) << "a red outline two pixels wide";
    image.fill(Qt::white);
    // Printing drops the collision mark: the same bar, still flagged as colliding, must give
    // exactly the black outline it had before the flag was set.
    const QImage& printed = Paint(bar, true);
    EXPECT_EQ(CountPixels(printed, clRed), 0);
    EXPECT_EQ(CountPixels(printed, clBlack), plainOutline);
}

TEST_F(Milestones, CriticalPathColoursTheOutlineTwoPixelsWideInsteadOfAFrame)
{
    control.OptionsSchedule()->SetUpdateCriticalPath(true);
    control.OptionsView()->CriticalPathOptions()->SetVisible(true);
    control.OptionsView()->CriticalPathOptions()->SetColor(clBlue);
    TGanttMileStoneBar* bar = Placed(row->AddMileStoneBar(Day(2), Day(2)));
    // The bar is selected as well, so the zero count of the selection colour below shows that the
    // critical path's colour wins over the selection's.
    bar->SetSelected(true);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("milestonecritical"));
    TGanttMileStoneBar* plain = Placed(row->AddMileStoneBar(Day(10), Day(10)));
    // A global buffer other than zero keeps this second milestone off the critical path. It is
    // painted into the same image, eight days further right, so the black pixels there are its
    // outline and the blue ones belong to the first milestone.
    plain->CPMData.GlobalBuffer = 1;
    Paint(plain);
    const int plainOutline = CountPixels(image, clBlack);
    EXPECT_GT(CountPixels(img, clBlue), plainOutline * 3 / 2) << "the dotted style draws solid at two pixels";
    EXPECT_EQ(CountPixels(img, kHot), 0);
    // The diamond starts at y 52, so blue above y 50 could only come from a frame around the
    // recorded rectangle, whose top is y 41.
    EXPECT_EQ(CountPixels(img, clBlue, TRect(41, 41, 56, 50)), 0) << "no frame in the rectangle's corners";
    // The two-pixel outline must not leak into what is drawn next, so the pen has to be back at
    // its solid, one-pixel state.
    EXPECT_EQ(canvas->Pen().Style(), psSolid);
    EXPECT_EQ(canvas->Pen().Width(), 1);
}

// The picture takes the place of the diamond: red fills the whole square up to its corners, and
// neither fill nor outline shows around it.
TEST_F(Milestones, PictureStretchedIntoTheCentredSquare)
{
    TGanttMileStoneBar* bar = Placed(row->AddMileStoneBar(Day(2), Day(2)));
    bar->SetPicture(SolidPicture(4, 4, clRed).get());
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("milestonepicture"));
    // Side min(16, 38) = 16 around the centre (48, 60).
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 52, 56, 68));
    EXPECT_TRUE(AreaIs(img, TRect(40, 52, 56, 68), clRed));
}

TEST_F(Milestones, OpCopyIsDarker)
{
    TGanttMileStoneBar* bar = Placed(row->AddMileStoneBar(Day(2), Day(2)));
    bar->SetOpIsOpBar(true);
    // The centre of the diamond is read, far from the outline, so only the fill colour counts: an
    // operation's copy gets the bar colour with its luma lowered by 25.
    EXPECT_TRUE(PixelIs(Paint(bar), 48, 60, ColorAdjustLuma(kBarColor, -25)));
}

// ---- summary bar ----

using SummaryBars = BarCanvas;

// The recorded rectangle covers the thin body alone, 5 pixels high. The hooks hang below it down
// to y 52, and the outline takes one more column at x 120, so the ink bounds are larger than the
// rectangle on the right and at the bottom.
TEST_F(SummaryBars, ThinBodyWithHooksAtBothEnds)
{
    TGanttSummaryBar* bar = Placed(row->CreateSummaryBar(Day(2), Day(6)));
    bar->SetColor(kBarColor); // the chart's summary options give new summary bars their own colour
    bar->SetBorder(false);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("summary"));
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 42, 120, 47));
    EXPECT_TRUE(AreaIs(img, TRect(40, 42, 120, 47), kBarColor));
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 42, 121, 53));
    EXPECT_TRUE(PixelIs(img, 41, 50, kBarColor)) << "left hook";
    EXPECT_TRUE(PixelIs(img, 119, 50, kBarColor)) << "right hook";
    EXPECT_TRUE(PixelIs(img, 80, 50, kPaper)) << "open between the hooks";
    EXPECT_EQ(CountPixels(img, clBlack), 0) << "without a border the outline takes the fill colour";
}

TEST_F(SummaryBars, OutlineInTheBorderColour)
{
    TGanttSummaryBar* bar = Placed(row->CreateSummaryBar(Day(2), Day(6)));
    bar->SetColor(kBarColor); // the chart's summary options give new summary bars their own colour
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("summaryborder"));
    EXPECT_TRUE(PixelIs(img, 80, 42, clBlack));
    EXPECT_TRUE(PixelIs(img, 40, 50, clBlack));
    EXPECT_TRUE(PixelIs(img, 80, 44, kBarColor));
}

// One combination of bar states, with the colour and width in pixels its left edge must then have.
// The name is used for the test and for the image saved on failure.
struct SummaryBorderCase {
    const char* name;
    bool selected;
    bool collision;
    bool opCopy;
    bool printing;
    TColor expected;
    int width;
};

class SummaryBorder : public BarCanvas, public ::testing::WithParamInterface<SummaryBorderCase> {};

// A summary bar follows fewer border rules than a task bar: a collision leaves it as it is, an
// operation's copy gets a border of its own colour, and the body keeps its colour in every case.
TEST_P(SummaryBorder, NoCollisionRuleAndEveryCopyMarked)
{
    const SummaryBorderCase& c = GetParam();
    TGanttSummaryBar* bar = Placed(row->CreateSummaryBar(Day(2), Day(6)));
    bar->SetColor(kBarColor); // the chart's summary options give new summary bars their own colour
    // Replaces the colour set just above. The last check of this test expects this navy unchanged,
    // for copies too.
    bar->SetColor(clNavy);
    bar->SetSelected(c.selected);
    bar->SetHotCollision(c.collision);
    bar->SetOpIsOpBar(c.opCopy);
    const QImage& img = Paint(bar, c.printing);
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    // Looks along row y 44, through the body, from x 36 to 44. That window holds the left edge at
    // x 40 with room on both sides, so a border two pixels wide is seen whole.
    EXPECT_EQ(RunOf(img, 44, 36, 44, c.expected), c.width);
    EXPECT_EQ(CountPixels(img, clRed), 0);
    EXPECT_TRUE(PixelIs(img, 80, 44, clNavy)) << "no darkening for copies";
}

// The last case sets both selection and copy while printing and still expects one black pixel, so
// printing overrides either mark. Test names may hold only letters, digits and underscores, which
// is why the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SummaryBorder,
    ::testing::Values(SummaryBorderCase{"Plain", false, false, false, false, clBlack, 1},
                      SummaryBorderCase{"Selected", true, false, false, false, kHot, 2},
                      SummaryBorderCase{"CollisionIsIgnored", false, true, false, false, clBlack, 1},
                      SummaryBorderCase{"AnyOpCopy", false, false, true, false, kOpMoved, 2},
                      SummaryBorderCase{"PrintedOpCopy", true, false, true, true, clBlack, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The body's centre is near y 44, but the text is centred on the row at y 60. It starts at x 122,
// two pixels right of the recorded rectangle's end at 120.
TEST_F(SummaryBars, TextsStandAroundTheWholeRowAndNoLockOrFrame)
{
    control.OptionsSchedule()->SetUpdateCriticalPath(true);
    control.OptionsView()->CriticalPathOptions()->SetVisible(true);
    control.OptionsView()->CriticalPathOptions()->SetColor(clBlue);
    TGanttSummaryBar* bar = Placed(row->CreateSummaryBar(Day(2), Day(6)));
    bar->SetColor(kBarColor); // the chart's summary options give new summary bars their own colour
    bar->SetLocked(true);
    // Lock, resize arrow and critical path are all switched on here, so each of them would show in
    // the checks below if the summary bar drew it.
    bar->SetResizerArrow(1);
    UseTestFont(*bar->TextSettings()->Font());
    bar->TextSettings()->Font()->SetColor(clPurple);
    bar->TextSettings()->SetTextRight(QStringLiteral("Gruppe"));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("summarytext"));

    Reference expected;
    TCanvas& e = expected.canvas;
    UseTestFont(e.Font());
    e.Font().SetColor(clPurple);
    e.Brush().SetStyle(bsClear);
    // The row from y 40 to 80: the text is centred on y 60.
    e.TextOut(122, 20 + 40 - e.TextHeight(QStringLiteral("Gruppe")) / 2, QStringLiteral("Gruppe"));
    const QImage& ref = expected.Done();
    // Only the part from x 121 on is compared, as the reference holds the text but no bar, and the
    // bar's ink ends at x 120. An arrow to the right of the bar would break the match as well.
    EXPECT_TRUE(SameImage(img.copy(121, 0, 279, 160), ref.copy(121, 0, 279, 160)));
    EXPECT_EQ(CountPixels(img, clBlue), 0) << "no critical-path frame";
    // This strip is the top-left corner of the body, where a lock icon would go.
    EXPECT_TRUE(AreaIs(img, TRect(41, 43, 56, 47), kBarColor)) << "no lock icon";
}

// ---- text bar ----

class TextBars : public BarCanvas {
protected:
    // Made in SetUp and shared by the tests below. Fill is yellow, title red and text blue, so
    // counting pixels by colour tells which part was drawn where.
    TGanttTextBar* bar = nullptr;

    void SetUp() override
    {
        BarCanvas::SetUp();
        bar = Placed(row->AddTextBar(Day(2), Day(8)));
        bar->SetHeight(60);
        bar->SetVerticalRowOffset(5);
        bar->SetColor(clYellow);
        bar->SetBorder(false);
        UseTestFont(*bar->TitleFont());
        bar->TitleFont()->SetColor(clRed);
        UseTestFont(*bar->Font());
        bar->Font()->SetColor(clBlue);
        bar->SetTitle(QStringLiteral("Titel"));
        // Twelve words are more than one line of the 120-pixel bar can hold, so the text has to
        // wrap.
        bar->SetText(QStringLiteral("eins zwei drei vier fuenf sechs sieben acht neun zehn elf zwoelf"));
    }
};

TEST_F(TextBars, SpansRowsFromItsOffsetAndRecordsItsRectangle)
{
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("textbar"));
    // Top: row top 40 + offset 5 + 1; 60 high; x from day 2 to day 8.
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 46, 160, 106));
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 46, 160, 106));
}

TEST_F(TextBars, TitleThenWrappedTextClippedToTheBar)
{
    // Taken before the paint, so that the check after it shows each clip pushed for the texts was
    // popped. A clip left behind would cut off whatever is drawn next on this canvas.
    const int depth = canvas->ClipStackDepth();
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("textbartexts"));
    EXPECT_EQ(canvas->ClipStackDepth(), depth) << "the clip is popped again";
    // The bounding box of all red pixels. The first pixel finds an empty rectangle and starts it,
    // the others widen it. Right and bottom lie one past the last pixel, hence the + 1.
    const TRect titleInk = [&] {
        TRect r;
        for (const TPoint& p : PixelsOf(img, clRed))
            r = r.IsEmpty() ? TRect(p.X, p.Y, p.X + 1, p.Y + 1)
                            : TRect(std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X + 1),
                                    std::max(r.Bottom, p.Y + 1));
        return r;
    }();
    // Stops here when no title was drawn, since the position checks below mean nothing for an
    // empty box.
    ASSERT_FALSE(titleInk.IsEmpty());
    EXPECT_GE(titleInk.Left, 48) << "the title starts 8 pixels in";
    EXPECT_GE(titleInk.Top, 54);
    TCanvas measure;
    UseTestFont(measure.Font());
    // Bar top 46, one line of the title's font, and 8 pixels of margin above the title. No blue
    // may appear higher than that.
    const int lineTop = 46 + measure.TextHeight(QStringLiteral("A")) + 8;
    EXPECT_EQ(CountPixels(img, clBlue, TRect(0, 0, 400, lineTop)), 0) << "the text starts below the title";
    EXPECT_GT(CountPixels(img, clBlue), 50);
    EXPECT_EQ(CountPixels(img, clBlue, TRect(0, 106, 400, 160)), 0) << "clipped at the bar's bottom";
    EXPECT_EQ(CountPixels(img, clBlue, TRect(160, 0, 400, 160)), 0) << "clipped at the bar's right";
}

TEST_F(TextBars, WithoutTitleTheTextStartsAtTheTop)
{
    bar->SetShowTitle(false);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("notitle"));
    EXPECT_EQ(CountPixels(img, clRed), 0);
    TCanvas measure;
    UseTestFont(measure.Font());
    // Without the title the first line moves up into the space the title had. One line height and
    // 4 pixels below the bar's top must already hold blue ink.
    EXPECT_GT(CountPixels(img, clBlue, TRect(40, 46, 160, 46 + measure.TextHeight(QStringLiteral("A")) + 4)), 0);
}

TEST_F(TextBars, TransparentBarShowsWhatLiesBelow)
{
    bar->SetTransparent(true);
    // An aqua ground is laid first. The bar is given yellow in SetUp, so yellow turning up on the
    // ground would mean that the fill was still painted.
    canvas->Brush().SetColor(clAqua);
    canvas->FillRect(TRect(0, 0, 400, 160));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("transparent"));
    EXPECT_EQ(CountPixels(img, clYellow), 0);
    EXPECT_GT(CountPixels(img, clRed), 0);
    EXPECT_GT(CountPixels(img, clBlue), 0);
}

TEST_F(TextBars, WidthModeByWidthTakesTheBarsWidth)
{
    // In this mode the end date no longer sets the right edge: 40 + 50 gives x 90, where day 8
    // would give 160.
    bar->SetWidthMode(bwmByWidth);
    bar->SetWidth(50);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("bywidth"));
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 46, 90, 106));
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 46, 90, 106));
}

TEST_F(TextBars, NoCriticalPathFrame)
{
    control.OptionsSchedule()->SetUpdateCriticalPath(true);
    control.OptionsView()->CriticalPathOptions()->SetVisible(true);
    control.OptionsView()->CriticalPathOptions()->SetColor(clLime);
    bar->SetBorder(true);
    bar->SetSelected(true);
    const QImage& img = Paint(bar);
    EXPECT_EQ(CountPixels(img, clLime), 0);
    // The selection border still applies to text bars, two pixels wide at the left edge x 40; just
    // the critical-path frame is left out.
    EXPECT_EQ(RunOf(img, 90, 36, 44, kHot), 2);
}

// ---- image bar ----

struct ImageCase {
    const char* name;
    bool proportional;
    bool picture;
    TRect expected;
};

class ImageBars : public BarCanvas, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageBars, PictureStretchedOverTheBar)
{
    const ImageCase& c = GetParam();
    TGanttImageBar* bar = Placed(row->AddImageBar(Day(2), Day(6)));
    bar->SetBorder(false);
    bar->SetProportional(c.proportional);
    // Without a picture the bar records its rectangle all the same but paints nothing.
    if (c.picture)
        bar->SetPicture(SolidPicture(20, 10, clRed).get());
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    EXPECT_EQ(bar->DrawedRect(), c.expected);
    if (c.picture) {
        EXPECT_TRUE(AreaIs(img, c.expected, clRed));
        EXPECT_EQ(InkBounds(img, kPaper), c.expected);
    } else {
        EXPECT_TRUE(InkBounds(img, kPaper).IsEmpty()) << "no fill of its own";
    }
}

// The bar is 80 pixels wide. A proportional picture of 20 x 10 makes it 80 * 10 / 20 = 40 high,
// from y 41 to 81 and so past the row's end at 80. In the other cases the height stays at 18, from
// 41 to 59.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageBars,
    ::testing::Values(ImageCase{"ProportionalFollowsThePicture", true, true, TRect(40, 41, 120, 81)},
                      ImageCase{"FixedHeight", false, true, TRect(40, 41, 120, 59)},
                      ImageCase{"EmptyPictureKeepsTheHeight", true, false, TRect(40, 41, 120, 59)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- shadow bars ----

using ShadowBars = BarCanvas;

// Selection, collision, lock and centre text are all set, and none may show. The band of 27 pixels
// leaves 3 beside the height of 24; half of that, rounded down to 1, puts the top at y 42.
TEST_F(ShadowBars, TaskShadowFillsTheTaskBandAtRowHeightWithAnOutline)
{
    TGanttShadowTaskBar* bar = Placed(dc->AddShadowTaskBar(Day(2), Day(6), row));
    bar->SetSelected(true);
    bar->SetHotCollision(true);
    bar->SetLocked(true);
    bar->TextSettings()->SetTextCenter(QStringLiteral("nie"));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("shadowtask"));
    // The row's height 24 centred in the task band 41 to 68.
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 42, 120, 66));
    EXPECT_TRUE(AreaIs(img, TRect(41, 43, 120, 66), clNavy)) << "no text, no lock";
    EXPECT_TRUE(PixelIs(img, 40, 50, clBlack));
    // The outline's right line lies on x 120, one column past the recorded rectangle.
    EXPECT_TRUE(PixelIs(img, 120, 50, clBlack));
    EXPECT_EQ(CountPixels(img, kHot) + CountPixels(img, clRed), 0) << "no border rules";
    EXPECT_EQ(canvas->Pen().Width(), 1);
}

// Unlike the task shadow, this one has no outline and fills its band from edge to edge, so ink
// bounds and recorded rectangle are the same.
TEST_F(ShadowBars, ProgressShadowFillsTheProgressBandOnly)
{
    TGanttShadowProgressBar* bar = Placed(dc->AddShadowProgressBar(Day(2), Day(6), row));
    bar->SetColor(clOlive);
    bar->SetSelected(true);
    bar->SetOpIsOpBar(true);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("shadowprogress"));
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 68, 120, 79));
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 68, 120, 79));
    EXPECT_TRUE(AreaIs(img, TRect(40, 68, 120, 79), clOlive)) << "no border, no darkening";
}

// ---- draft bar ----

class DraftBars : public BarCanvas {
protected:
    TDraftBarDrawer drawer{&control};

    const QImage& PaintDraft(TDraftGanttBar& ADraft)
    {
        drawer.Draw(canvas.get(), 0, &ADraft);
        // The handle is released before the image is read.
        canvas->ReleaseHandle();
        return image;
    }
};

TEST_F(DraftBars, TaskDraftInATwentyFourPixelRowIsFifteenHigh)
{
    // The task band of a row band of 22 pixels is 15 pixels (22 less a progress band of 7), so a
    // draft of 18 is held to 15.
    LayRow(row, 40, 64);
    TDraftGanttBar draft(row, Day(2), Day(5));
    draft.SetBarType(btTaskBar);
    const QImage& img = PaintDraft(draft);
    SaveImageOnFailure guard(img, QStringLiteral("drafttask"));
    constexpr TColor draftColor = RGB(0, 64, 128);
    EXPECT_TRUE(PixelIs(img, 70, 41, draftColor));
    EXPECT_TRUE(PixelIs(img, 70, 56, draftColor));
    EXPECT_TRUE(PixelIs(img, 70, 48, kPaper));
    // A 3-pixel pen centred on y 41 and 56 and on x 40 and 100.
    EXPECT_EQ(ColumnPattern(img, 70, draftColor, 38, 60), "..###" + std::string(12, '.') + "###..");
    EXPECT_EQ(RowPattern(img, 48, draftColor, 37, 104), "..###" + std::string(57, '.') + "###..");
    EXPECT_EQ(canvas->Pen().Width(), 1);
}

TEST_F(DraftBars, CollidingDraftIsRed)
{
    TDraftGanttBar draft(row, Day(2), Day(5));
    draft.SetBarType(btProgressBar);
    draft.SetCollision(true);
    const QImage& img = PaintDraft(draft);
    SaveImageOnFailure guard(img, QStringLiteral("draftred"));
    // The progress band 68 to 79 with a bar of 10: 68 to 78.
    EXPECT_TRUE(PixelIs(img, 70, 68, clRed));
    EXPECT_TRUE(PixelIs(img, 70, 78, clRed));
    EXPECT_TRUE(PixelIs(img, 70, 73, kPaper));
}

// The top is row top 40 + offset 3 + 1 = 44 and the bottom 44 + 50 = 94, beyond the row's end at
// 80: a draft of this kind is not held to the row's bands.
TEST_F(DraftBars, MultiRowDraftTakesItsHeightBelowItsOffset)
{
    TDraftGanttBar draft(row, Day(2), Day(5));
    draft.SetBarType(btTextBar);
    draft.SetHeight(50);
    draft.SetVerticalRowOffset(3);
    const QImage& img = PaintDraft(draft);
    SaveImageOnFailure guard(img, QStringLiteral("draftmulti"));
    EXPECT_TRUE(PixelIs(img, 70, 44, RGB(0, 64, 128)));
    EXPECT_TRUE(PixelIs(img, 70, 94, RGB(0, 64, 128)));
    EXPECT_TRUE(PixelIs(img, 40, 70, RGB(0, 64, 128)));
    EXPECT_TRUE(PixelIs(img, 100, 70, RGB(0, 64, 128)));
}

TEST_F(DraftBars, NothingWhenTheRowWasNotDrawn)
{
    // A row that was not drawn has no usable position, so its draft is skipped. The draft without
    // a row is painted into the same image, which is still blank at that point.
    row->FDrawed = false;
    TDraftGanttBar draft(row, Day(2), Day(5));
    EXPECT_TRUE(InkBounds(PaintDraft(draft), kPaper).IsEmpty());
    TDraftGanttBar loose(nullptr, Day(2), Day(5));
    EXPECT_TRUE(InkBounds(PaintDraft(loose), kPaper).IsEmpty());
}

// ---- the factory ----

TEST_F(BarCanvas, EveryGanttKindGetsItsOwnDrawer)
{
    auto kind = [&](TGanttBaseBar* bar) { return CreateBarDrawer(&control, bar); };
    auto task = std::make_unique<TGanttTaskBar>(Day(0), Day(1), row);
    auto progress = std::make_unique<TGanttProgressBar>(Day(0), Day(1), row);
    auto milestone = std::make_unique<TGanttMileStoneBar>(Day(0), Day(1), row);
    auto summary = std::make_unique<TGanttSummaryBar>(Day(0), Day(1), row);
    auto text = std::make_unique<TGanttTextBar>(Day(0), Day(1), row);
    auto imageBar = std::make_unique<TGanttImageBar>(Day(0), Day(1), row);
    auto shadowTask = std::make_unique<TGanttShadowTaskBar>(Day(0), Day(1), row);
    auto shadowProgress = std::make_unique<TGanttShadowProgressBar>(Day(0), Day(1), row);
    // The drawer returned by the lambda lives until the end of the whole statement, long enough
    // for the cast. A dynamic_cast also accepts classes derived from the one named, so it proves
    // the kind but not the exact class.
    EXPECT_TRUE(dynamic_cast<TTaskBarDrawer*>(kind(task.get()).get()));
    EXPECT_TRUE(dynamic_cast<TProgressBarDrawer*>(kind(progress.get()).get()));
    EXPECT_TRUE(dynamic_cast<TMileStoneBarDrawer*>(kind(milestone.get()).get()));
    EXPECT_TRUE(dynamic_cast<TSummaryBarDrawer*>(kind(summary.get()).get()));
    EXPECT_TRUE(dynamic_cast<TTextBarDrawer*>(kind(text.get()).get()));
    EXPECT_TRUE(dynamic_cast<TImageBarDrawer*>(kind(imageBar.get()).get()));
    EXPECT_TRUE(dynamic_cast<TShadowTaskBarDrawer*>(kind(shadowTask.get()).get()));
    EXPECT_TRUE(dynamic_cast<TShadowProgressBarDrawer*>(kind(shadowProgress.get()).get()));
    EXPECT_EQ(CreateBarDrawer(nullptr, task.get()), nullptr) << "a bar of no control paints nothing";
}

TEST_F(BarCanvas, BarWithoutControlPaintsNothing)
{
    TGanttTaskBar loose(Day(2), Day(6), nullptr);
    // With no row there is no layout to give the bar a place, so its rectangle is set by hand
    // before drawing.
    loose.DrawBarInfo.ARect = TRect(40, 0, 120, 0);
    loose.Draw(canvas.get(), area, 0, true);
    canvas->ReleaseHandle();
    EXPECT_TRUE(InkBounds(image, kPaper).IsEmpty());
}

} // namespace
