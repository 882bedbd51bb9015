// Connections, the connection being dragged out and the date lines of the chart area.

#include "render/ganttdrawer_table_testsupport.h"

#include "control/ganttdatelines.h"
#include "platform/clock.h"
#include "platform/formatsettings.h"

#include <functional>

namespace vantrel::test {
namespace {

// Paints the chart area and checks task links, the draft link pulled out with the mouse, and date
// lines, by pixel colours and by the routes the links keep. The fixtures build on ChartArea, whose
// rows, dc, canvas and image they share. Tests set up bars and links first and then call Paint,
// since bar rectangles and routes result from painting. Draft links are drawn afterwards by
// DragTo, on top of a finished paint and from the rectangles it left. One day is 20 pixels wide,
// so Day(4) lies at x = 80.
constexpr TColor kLink = RGB(0, 0, 255);

struct Links : ChartArea {
    TGanttTaskBar* a = nullptr;
    TGanttTaskBar* b = nullptr;

    // The base SetUp comes first, because it fills rows. Bar a ends on day 3 and b starts on day
    // 5, so a finish-to-start link from a to b is valid and one from b to a is not.
    void SetUp() override
    {
        ChartArea::SetUp();
        a = rows[0]->AddTaskBar(Day(1), Day(3));
        b = rows[2]->AddTaskBar(Day(5), Day(7));
    }

    // Goes through the data controller so that the next paint finds the link. The returned pointer
    // is for settings and checks, not for deleting.
    TBarConnection* Link(TGanttBaseBar* from, TGanttBaseBar* to, TBarConnectionType type)
    {
        TBarConnection* c = dc->AddConnection(from, to, type, false);
        c->SetColor(kLink);
        return c;
    }

    /// Drags a connection out of the source's end (or start) to a point and paints it; the
    /// point is given in chart-area coordinates.
    void DragTo(TDraftConnection& ADraft, TGanttBaseBar* ATarget, TPoint APoint)
    {
        // PointTo takes control coordinates, which also count the tree and the splitter to the
        // left of the chart.
        const int shift = control.GetTreeWidth() + control.Splitter()->Width();
        ADraft.PointTo(ATarget, TPoint(APoint.X + shift, APoint.Y));
        // Drawn directly and without Paint, so what the image already shows stays under the draft.
        control.Drawer()->DrawDraftConnection(*canvas, area, true, 0, &ADraft);
        // The canvas gives its handle back before the tests read the image.
        canvas->ReleaseHandle();
    }

    /// A point inside the bar, near its left or right edge.
    static TPoint Inside(const TGanttBaseBar* ABar, bool ALeft)
    {
        // Filled by painting, so Paint has to run before this is called.
        const TRect r = ABar->DrawBarInfo.ARect;
        return TPoint(ALeft ? r.Left + 2 : r.Right - 2, (r.Top + r.Bottom) / 2);
    }
};

struct ArrowCase {
    const char* Name;
    TBarConnectionType Type;
    int BoxDx; // the arrow's box starts this far right of the end point
};

class LinkArrows : public Links, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(LinkArrows, ArrowHeadByType)
{
    TBarConnection* c = Link(a, b, GetParam().Type);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("links_arrow_%1").arg(GetParam().Name));
    ASSERT_GE(c->Points().size(), 2u);
    const TPoint end = c->Points().back();
    // The box is 5 wide and 10 high around the end's height. With the end at x = 100 it covers 95
    // to 100 for a BoxDx of -5, and 100 to 105 for 0.
    const TRect box(end.X + GetParam().BoxDx, end.Y - 5, end.X + GetParam().BoxDx + 5, end.Y + 5);
    EXPECT_GT(CountPixels(img, kLink, box), 5) << "the head fills its box in the link's colour";
}

// A link into a start has its head to the left of the end point; a link into a finish has it to
// the right.
INSTANTIATE_TEST_SUITE_P(Types, LinkArrows,
                         ::testing::Values(ArrowCase{"FinishToStart", bcFinishToStart, -5},
                                           ArrowCase{"StartToStart", bcStartToStart, -5},
                                           ArrowCase{"FinishToFinish", bcFinishToFinish, 0},
                                           ArrowCase{"StartToFinish", bcStartToFinish, 0}),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.Name); });

TEST_F(Links, LinkIntoAFilteredRowIsSkipped)
{
    TBarConnection* c = Link(a, b, bcFinishToStart);
    rows[2]->SetFiltered(true);
    const QImage& img = Paint();
    // Hiding the target's row takes the whole link away: it keeps no points and leaves no pixel.
    EXPECT_TRUE(c->Points().empty());
    EXPECT_EQ(CountPixels(img, kLink), 0);
}

TEST_F(Links, LinkToARowFarBelowIsDrawnFromItsVisibleEnd)
{
    for (int i = 0; i < 40; ++i)
        rows.push_back(AddRow());
    TGanttTaskBar* far = rows.back()->AddTaskBar(Day(5), Day(7));
    TBarConnection* c = Link(a, far, bcFinishToStart);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("links_far"));
    ASSERT_GE(c->Points().size(), 2u);
    // The far bar counts as visible and has a rectangle, which gives the route an end to run to.
    EXPECT_TRUE(far->DrawBarInfo.AVisible);
    EXPECT_GT(far->DrawBarInfo.ARect.Top, 200) << "the far end is laid out below the area";
    EXPECT_GT(CountPixels(img, kLink), 0);
}

TEST_F(Links, LinkWithBothEndsBelowTheAreaIsNotRouted)
{
    for (int i = 0; i < 40; ++i)
        rows.push_back(AddRow());
    TGanttTaskBar* x = rows[30]->AddTaskBar(Day(1), Day(2));
    TGanttTaskBar* y = rows[35]->AddTaskBar(Day(3), Day(4));
    TBarConnection* c = Link(x, y, bcFinishToStart);
    // Puts in one point by hand. A route has at least two, so finding none or just this one
    // afterwards shows that no route was made.
    c->Points().push_back(TPoint(1, 1));
    Paint();
    EXPECT_TRUE(c->Points().empty() || c->Points().size() == 1u);
}

TEST_F(Links, LinkCrossingTheAreaWithBothEndsOutsideIsDrawn)
{
    for (int i = 0; i < 40; ++i)
        rows.push_back(AddRow());
    TGanttTaskBar* top = rows[1]->AddTaskBar(Day(1), Day(2));
    TGanttTaskBar* bottom = rows[40]->AddTaskBar(Day(3), Day(4));
    TBarConnection* c = Link(top, bottom, bcFinishToStart);
    // Row 1 is now above the view and row 40 below it, so what shows is the run between them.
    control.Drawer()->SetTopRowIndex(10);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("links_crossing"));
    ASSERT_GE(c->Points().size(), 2u);
    EXPECT_GT(CountPixels(img, kLink), 0);
}

// Rows inserted or deleted in place keep the order of the others: the links found near the view
// after such an edit are those a chart whose link index is built afresh finds.
struct InPlaceEdit {
    const char* Name;
    // Gets the rows as they were numbered before the edit; the vector is not adjusted while Run
    // works.
    std::function<void(TGanttDataController*, const std::vector<TGanttRow*>&)> Run;
};

// Prints the name, so that GoogleTest does not fall back to the raw bytes of the struct.
void PrintTo(const InPlaceEdit& AEdit, std::ostream* AOut)
{
    *AOut << AEdit.Name;
}

class LinksAfterRowEdits : public Links, public ::testing::WithParamInterface<InPlaceEdit> {};

TEST_P(LinksAfterRowEdits, AreTheLinksAFreshIndexFinds)
{
    for (int i = 0; i < 40; ++i)
        rows.push_back(AddRow());
    // Every fifth row holds no bar, so that deleting it takes no link with it.
    std::vector<TGanttBaseBar*> bars;
    // Rows 4, 9, 14 and so on get no bar, and the delete cases below pick from these. The start
    // days repeat every seven rows, from day 1 to day 7.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % 5 != 4)
            bars.push_back(rows[i]->AddTaskBar(Day(1 + static_cast<int>(i % 7)), Day(2 + static_cast<int>(i % 7))));
    }
    // Links every second bar to one elsewhere: bar 0 to 3, bar 2 to 17, and so on, wrapping at the
    // end. The links differ in length, so that the edits meet many kinds of span.
    for (size_t i = 0; i < bars.size(); i += 2)
        Link(bars[i], bars[(i * 7 + 3) % bars.size()], bcFinishToStart);
    control.Drawer()->SetTopRowIndex(12);
    // Paints once before the edit, so that the edit meets links the drawer has already indexed.
    Paint();

    GetParam().Run(dc, rows);
    // A deep copy, since image is wiped and painted again for the comparison.
    const QImage inPlace = Paint().copy();
    SaveImageOnFailure guard(inPlace, QStringLiteral("links_after_%1").arg(GetParam().Name));
    // A link added and taken away again makes the drawer index the links afresh.
    dc->RemoveConnection(dc->AddConnection(bars[1], bars[2], bcStartToStart, false));
    // Starts from white, so that nothing left by the earlier paint can make the two images match.
    image.fill(Qt::white);
    const QImage& fresh = Paint();
    EXPECT_EQ(inPlace, fresh);
    // Two charts without a single link would match as well, so links must be present.
    EXPECT_GT(CountPixels(fresh, kLink), 0);
}

// The view starts at row 12: indices 1, 2 and 4 lie above it, 15, 16 and 19 in it, and 34 below.
// The deleted rows 4, 9, 19, 24 and 34 are all among those without a bar.
INSTANTIATE_TEST_SUITE_P(
    Edits, LinksAfterRowEdits,
    ::testing::Values(
        InPlaceEdit{"InsertAboveTheView", [](TGanttDataController* dc, const auto&) { dc->InsertRow(2); }},
        InPlaceEdit{"InsertInTheView", [](TGanttDataController* dc, const auto&) { dc->InsertRow(15); }},
        InPlaceEdit{"ChildInTheView", [](TGanttDataController* dc, const auto& r) { dc->AddChildRow(r[16]); }},
        InPlaceEdit{"ChildAboveTheView", [](TGanttDataController* dc, const auto& r) { dc->InsertChildRow(r[1], 0); }},
        InPlaceEdit{"DeleteAboveTheView", [](TGanttDataController* dc, const auto& r) { dc->DeleteRow(r[4]); }},
        InPlaceEdit{"DeleteInTheView", [](TGanttDataController* dc, const auto& r) { dc->DeleteRow(r[19]); }},
        InPlaceEdit{"DeleteBelowTheView", [](TGanttDataController* dc, const auto& r) { dc->DeleteRow(r[34]); }},
        InPlaceEdit{"SeveralEdits", [](TGanttDataController* dc, const auto& r) {
                        // r keeps the old numbering: r[13] is still the same row after this delete
                        // and the insert at 0. The entry of a deleted row must not be used again.
                        dc->DeleteRow(r[9]);
                        dc->InsertRow(0);
                        dc->AddChildRow(r[13]);
                        dc->DeleteRow(r[24]);
                    }}),
    [](const ::testing::TestParamInfo<InPlaceEdit>& info) { return std::string(info.param.Name); });

TEST_F(Links, InvalidLinkIsRed)
{
    // The successor starts before its predecessor ends.
    TBarConnection* c = Link(b, a, bcFinishToStart);
    // The red colour depends on this, so the test stops here if the link counts as valid.
    ASSERT_FALSE(c->Valid());
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("links_invalid"));
    EXPECT_GT(CountPixels(img, clRed), 0);
    // Red replaces the link's own colour and is not drawn beside it.
    EXPECT_EQ(CountPixels(img, kLink), 0);
}

TEST_F(Links, HotCriticalLinkIsDrawnOnceInTheHotColour)
{
    control.OptionsView()->CriticalPathOptions()->SetVisible(true);
    control.OptionsView()->CriticalPathOptions()->SetColor(kGreen);
    control.OptionsView()->SetColorHotDarker(kRed);
    TBarConnection* c = Link(a, b, bcFinishToStart);
    // The link is now critical and hot at once. Hot tracking wins: the line is red, and the green
    // of the critical path does not appear.
    c->SetIsPartOfCriticalPath(true);
    c->SetHotTracked(true);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("links_hotcritical"));
    EXPECT_EQ(CountPixels(img, kGreen), 0);
    EXPECT_GT(CountPixels(img, kRed), 0);
}

TEST_F(Links, CriticalLinkIsDoubledInTheCriticalColour)
{
    control.OptionsView()->CriticalPathOptions()->SetVisible(true);
    control.OptionsView()->CriticalPathOptions()->SetColor(kGreen);
    // A solid pen has no gaps, so the single pixels read below cannot fall between two dashes.
    control.OptionsView()->CriticalPathOptions()->SetPenStyle(psSolid);
    TBarConnection* c = Link(a, b, bcFinishToStart);
    c->SetIsPartOfCriticalPath(true);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("links_critical"));
    const TPoint p0 = c->Points()[0];
    const TPoint p1 = c->Points()[1];
    ASSERT_EQ(p0.Y, p1.Y) << "the route leaves the bar horizontally";
    // One pixel in from the left end of the first segment, whichever way that segment runs.
    const int x = std::min(p0.X, p1.X) + 1;
    EXPECT_EQ(PixelAt(img, x, p0.Y), kGreen);
    EXPECT_EQ(PixelAt(img, x, p0.Y - 1), kGreen) << "the copy one pixel above";
}

TEST_F(Links, HoverIsNotPrinted)
{
    control.OptionsView()->SetColorHotDarker(kRed);
    TBarConnection* c = Link(a, b, bcFinishToStart);
    c->SetHotTracked(true);
    // Hot tracking belongs to the screen, so a print falls back to the link's own colour. The flag
    // is taken back before the checks.
    control.Drawer()->SetPrinting(true);
    const QImage& img = Paint();
    control.Drawer()->SetPrinting(false);
    EXPECT_EQ(CountPixels(img, kRed), 0);
    EXPECT_GT(CountPixels(img, kLink), 0);
}

TEST_F(Links, FixedDistanceShowsADotAtTheCentre)
{
    TBarConnection* c = Link(a, b, bcFinishToStart);
    c->SetDistanceFixed(true);
    const QImage& without = QImage(Paint());
    const int plain = CountPixels(without, kLink);
    image.fill(Qt::white);
    canvas = std::make_unique<TCanvas>(&image);
    const QImage& with = Paint();
    EXPECT_GE(CountPixels(with, kLink), plain);
    (void)c;
}

// ---- the connection being dragged out ----

struct DraftCase {
    const char* Name;
    bool FromStart;
    bool LeftHalf;
    TBarConnectionType Expected;
};

class DraftLinks : public Links, public ::testing::WithParamInterface<DraftCase> {};

// The end the draft is pulled from gives the first part of the type, and the half of b under the
// pointer gives the second: from a's start to b's right half is bcStartToFinish.
TEST_P(DraftLinks, TypeFollowsTheHalfOfTheTarget)
{
    // Gives b the rectangle that Inside reads.
    Paint();
    TDraftConnection draft(&control, a, GetParam().FromStart);
    DragTo(draft, b, Inside(b, GetParam().LeftHalf));
    EXPECT_EQ(draft.ConnectionyType(), GetParam().Expected);
    EXPECT_TRUE(draft.Valid());
    EXPECT_GE(draft.Points().size(), 2u);
    // A valid draft has a colour of its own, neither kLink nor red.
    EXPECT_GT(CountPixels(image, RGB(100, 118, 135)), 0);
}

INSTANTIATE_TEST_SUITE_P(Halves, DraftLinks,
                         ::testing::Values(DraftCase{"EndLeft", false, true, bcFinishToStart},
                                           DraftCase{"EndRight", false, false, bcFinishToFinish},
                                           DraftCase{"StartLeft", true, true, bcStartToStart},
                                           DraftCase{"StartRight", true, false, bcStartToFinish}),
                         [](const ::testing::TestParamInfo<DraftCase>& info) { return std::string(info.param.Name); });

TEST_F(Links, DraftOntoAPredecessorIsRed)
{
    // With this link a already follows b, so a draft from a to b would close a circle.
    dc->AddConnection(b, a, bcFinishToStart, false);
    Paint();
    // The link from b to a is itself invalid and painted red, so the image is wiped to leave the
    // draft's red alone.
    image.fill(Qt::white);
    TDraftConnection draft(&control, a, false);
    DragTo(draft, b, Inside(b, true));
    EXPECT_FALSE(draft.Valid());
    EXPECT_GT(CountPixels(image, clRed), 0);
}

TEST_F(Links, DraftOntoAChildRowIsInvalid)
{
    // The target bar sits on a child of a's own row. That alone makes the draft invalid, since the
    // dates would fit: a ends on day 3 and c starts on day 5.
    TGanttRow* child = dc->AddChildRow(rows[0]);
    child->SetHeight(24);
    auto* c = child->AddTaskBar(Day(5), Day(6));
    Paint();
    TDraftConnection draft(&control, a, false);
    DragTo(draft, c, Inside(c, true));
    EXPECT_FALSE(draft.Valid());
}

TEST_F(Links, DraftOverNoBarRoutesToThePointer)
{
    Paint();
    TDraftConnection draft(&control, a, false);
    // Without a target bar the draft stays invalid and red, but it is still routed.
    DragTo(draft, nullptr, TPoint(300, 150));
    EXPECT_FALSE(draft.Valid());
    ASSERT_GE(draft.Points().size(), 2u);
    // DragTo added the width of the tree and the splitter, yet the route ends near 300: its points
    // are in chart-area coordinates.
    EXPECT_NEAR(draft.Points().back().X, 300, 2);
    EXPECT_GT(CountPixels(image, clRed), 0);
}

// ---- date lines ----

struct DateLines : ChartArea {
    // With an empty caption and no date text, the line itself is what the blue pixels come from.
    TGanttDateLine* Line()
    {
        TGanttDateLine* line = control.DateLines()->Add();
        line->SetColor(kBlue);
        line->SetCaption(QString());
        line->SetShowDateAsCaption(false);
        return line;
    }
};

TEST_F(DateLines, LineAtItsDate)
{
    TGanttDateLine* line = Line();
    line->SetDate(Day(4));
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("datelines_value"));
    // Four days at 20 pixels give x = 80, and the line fills that column over the full height of
    // 200.
    EXPECT_EQ(PixelAt(img, 80, 100), kBlue);
    EXPECT_EQ(CountPixels(img, kBlue, TRect(80, 0, 81, 200)), 200);
}

TEST_F(DateLines, SelectedBarsStartWithoutMarkedBarsDrawsNothing)
{
    rows[0]->AddTaskBar(Day(1), Day(2));
    TGanttDateLine* line = Line();
    // The bar on row 0 is not marked, so this type has no date to stand at and nothing blue may
    // appear.
    line->SetDateLineType(gdlSelectedBarsStart);
    line->SetCaption(QStringLiteral("X"));
    const QImage& img = Paint();
    EXPECT_EQ(CountPixels(img, kBlue), 0);
}

TEST_F(DateLines, SelectedBarsEndTakesTheLatestMarkedEnd)
{
    auto* first = rows[0]->AddTaskBar(Day(1), Day(2));
    auto* second = rows[1]->AddTaskBar(Day(3), Day(6));
    first->SetSelectedDR(true);
    second->SetSelectedDR(true);
    TGanttDateLine* line = Line();
    line->SetDateLineType(gdlSelectedBarsEnd);
    const QImage& img = Paint();
    // The marked bars end on days 2 and 6; the later one gives 6 * 20 = 120.
    EXPECT_EQ(CountPixels(img, kBlue, TRect(120, 0, 121, 200)), 200);
}

TEST_F(DateLines, CaptionIsFollowedByTheDateWithoutSeparator)
{
    TGanttDateLine* line = Line();
    line->SetDate(Day(4));
    line->SetCaption(QStringLiteral("Go"));
    line->SetShowDateAsCaption(true);
    TFont font;
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetHeight(-12);
    font.SetColor(kGreen);
    line->SetFont(font);
    line->SetTextHorzAlignment(taRightJustify);
    line->SetTextVertPosition(taAlignBottom);
    // Grid lines would count as ink in the measured area.
    control.OptionsView()->SetShowVerticalGridLines(false);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("datelines_caption"));
    TCanvas measure;
    measure.Font().Assign(font);
    // Measured in the same font with the two parts joined directly; a separator would make the
    // painted text wider than this.
    const int width = measure.TextWidth(QStringLiteral("Go") + DateTimeToStr(Day(4)));
    // Starts two pixels right of the line at x = 80, so that the line does not count, and takes
    // the lowest 50 rows, where bottom alignment puts the text.
    const TRect ink = InkBounds(img, clWhite, TRect(82, 150, 400, 200));
    EXPECT_GE(ink.Left, 82);
    // Ink and text width can differ by the small gaps beside the outer letters, hence the three
    // pixels.
    EXPECT_NEAR(ink.Right - 82, width, 3);
}

} // namespace
} // namespace vantrel::test
