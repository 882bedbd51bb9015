#include "render/pertbardrawer.h"

#include "control/orbelle.h"
#include "foundation/ganttconsts.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "platform/datetime.h"

#include "bardrawtestsupport.h"
#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

constexpr TColor kDraft = RGB(0, 64, 128);
constexpr TColor kBoxColor = RGB(255, 255, 204);
constexpr TColor kBlue = RGB(0, 0, 255);
constexpr TColor kTopColor = RGB(255, 220, 220);
constexpr TColor kMainColor = RGB(220, 255, 220);
constexpr TColor kBottomColor = RGB(220, 220, 255);
constexpr TColor kListColor = RGB(240, 240, 160);

const TDateTime kMon = kAxisStart;

// Every box of these tests stands at (40, 20) on the PERT canvas, and the PERT canvas origin is
// at (10, 20) on the image: the box's top-left corner is at (50, 40).
constexpr int L = 50;
constexpr int T = 40;

/// A control with one row whose PERT box is painted on a white 400 x 300 image; the PERT area
/// is the whole image.
struct PertCanvas : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* row = nullptr;
    QImage image = NewImage(400, 300, kPaper);
    std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(&image);
    TRect area{0, 0, 400, 300};
    TPoint pivot{10, 20};

    void SetUp() override
    {
        row = dc->AddRow();
        // Whatever font earlier drawing left on the canvas must not reach the boxes.
        canvas->Font().SetName(QStringLiteral("DejaVu Serif"));
        canvas->Font().SetHeight(-30);
        canvas->Font().SetStyle(TFontStyles{fsBold});
    }

    /// The row's PERT box at (40, 20) of the PERT canvas.
    TPertBar* Box(TPertBarType AType, TGanttRow* ARow = nullptr)
    {
        TPertBar* bar = (ARow ? ARow : row)->CreatePertBar();
        bar->SetPertBarType(AType);
        bar->SetX(40);
        bar->SetY(20);
        bar->SetColor(kBoxColor);
        return bar;
    }

    /// A time-span box with room for its detail grid (the PERT drawer decides that while laying
    /// the boxes out).
    TPertBar* DetailedBox(TGanttRow* ARow = nullptr)
    {
        TPertBar* bar = Box(pbtTimeSpan, ARow);
        bar->SetCanDrawDetailed(true);
        return bar;
    }

    /// A box of stacked sections of 25, 50 and 25 pixels in three colours, its own pen black at
    /// width 1, its texts in a font found on every machine.
    TPertBar* SectionBox()
    {
        TPertBar* bar = Box(pbtNoTimeSpan);
        bar->SetBorderColor(clBlack);
        bar->SetBorderWidth(1);
        bar->TopSection()->SetColor(kTopColor);
        bar->MainSection()->SetColor(kMainColor);
        bar->BottomSection()->SetColor(kBottomColor);
        bar->AdditionalSection()->SetColor(kListColor);
        for (TPertBarSection* section :
             {bar->TopSection(), bar->MainSection(), bar->BottomSection(),
              static_cast<TPertBarSection*>(bar->AdditionalSection())})
            BarCanvas::UseTestFont(*section->Settings()->Font());
        return bar;
    }

    TGanttTaskBar* Task(TDateTime AStart, TDateTime AEnd, int AProgress = 0, TGanttRow* ARow = nullptr)
    {
        TGanttTaskBar* bar = dc->AddTaskBar(AStart, AEnd, ARow ? ARow : row);
        bar->SetProgress(AProgress);
        return bar;
    }

    const QImage& Paint(TPertBar* ABar, bool APrinting = false)
    {
        ABar->DrawPert(canvas.get(), area, pivot, APrinting);
        canvas->ReleaseHandle();
        return image;
    }
};

/// A picture of text as the boxes draw it: the cell filled with the ground colour, then the
/// wrapped text in the font.
QImage TextPicture(const TRect& ACell, const QString& AText, const TFont& AFont, TColor AGround,
                   TCellHorzAlign AHorzAlign, TCellVerticalAlign AVertAlign)
{
    QImage picture = NewImage(400, 300, kPaper);
    TCanvas c(&picture);
    c.Brush().SetColor(AGround);
    c.FillRect(ACell);
    FontAssign(c, AFont);
    drawmultilinetext(c, ACell, AText, AHorzAlign, AVertAlign);
    c.ReleaseHandle();
    return picture;
}

/// The positions from AFrom to ATo (exclusive) whose pixel has the colour.
template <typename PixelOf>
std::vector<int> PositionsOf(int AFrom, int ATo, TColor AColor, PixelOf APixel)
{
    std::vector<int> positions;
    for (int i = AFrom; i < ATo; ++i)
        if (APixel(i) == AColor)
            positions.push_back(i);
    return positions;
}

/// The y values of a column whose pixel has the colour.
std::vector<int> RowsOf(const QImage& AImage, int x, TColor AColor, int AFromY, int AToY)
{
    return PositionsOf(AFromY, AToY, AColor, [&](int y) { return PixelAt(AImage, x, y); });
}

/// The x values of a row whose pixel has the colour.
std::vector<int> ColumnsOf(const QImage& AImage, int y, TColor AColor, int AFromX, int AToX)
{
    return PositionsOf(AFromX, AToX, AColor, [&](int x) { return PixelAt(AImage, x, y); });
}

// ---------------------------------------------------------------------------------------------
// Time-span layout

// A 200 x 100 box with its detail grid is 150 high: top band 25 (q = (150 - 50) div 4), text band
// to 90, progress strip to 100, detail grid to 150 with columns at 50, 100, 150 and its rows
// split at 125. A 2-pixel line at y covers the rows y - 1 and y.
TEST_F(PertCanvas, TimeSpanBoxWithDetailsHasItsBandsAndGrid)
{
    TPertBar* bar = DetailedBox();
    Task(kMon, kMon + 3);
    Paint(bar);
    SaveImageOnFailure guard(image, QStringLiteral("timespan"));

    const TRect box(L, T, L + 200, T + 150);
    EXPECT_EQ(bar->DrawedRect(), box);
    EXPECT_EQ(bar->DrawBarInfo.ARect, box);
    // Left of the grid's middle line: box top, top band, strip, grid top, box bottom.
    EXPECT_EQ(RowsOf(image, L + 5, clBlack, 30, 200),
              (std::vector<int>{T - 1, T, T + 24, T + 25, T + 89, T + 90, T + 99, T + 100, T + 148, T + 149}));
    // The grid's rows are split right of its first column only.
    EXPECT_EQ(RowsOf(image, L + 53, clBlack, T + 101, T + 148), (std::vector<int>{T + 124, T + 125}));
    EXPECT_EQ(RowsOf(image, L + 153, clBlack, T + 101, T + 148), (std::vector<int>{T + 124, T + 125}));
    // Grid columns at 50, 100, 150 between the box's borders.
    EXPECT_EQ(ColumnsOf(image, T + 145, clBlack, 40, 260),
              (std::vector<int>{L - 1, L, L + 49, L + 50, L + 99, L + 100, L + 149, L + 150, L + 198, L + 199}));
    // The top band is parted at a quarter of the width from both sides.
    for (int x : {L + 49, L + 50, L + 149, L + 150})
        EXPECT_TRUE(PixelIs(image, x, T + 22, clBlack));
    // The text band has no lines and shows the box's colour.
    EXPECT_TRUE(AreaIs(image, TRect(L + 2, T + 70, L + 198, T + 75), kBoxColor));
}

TEST_F(PertCanvas, TimeSpanBoxWithoutRoomForDetailsEndsBelowTheStrip)
{
    TPertBar* bar = Box(pbtTimeSpan);
    Task(kMon, kMon + 3, 50);
    Paint(bar);
    SaveImageOnFailure guard(image, QStringLiteral("nodetails"));

    EXPECT_EQ(bar->DrawedRect(), TRect(L, T, L + 200, T + 100));
    EXPECT_EQ(RowsOf(image, L + 5, clBlack, 30, 200),
              (std::vector<int>{T - 1, T, T + 24, T + 25, T + 89, T + 90, T + 98, T + 99}));
    // The strip lies inside the pen: from the strip line's bottom to the box border.
    EXPECT_EQ(RowsOf(image, L + 5, clRed, 30, 200), (std::vector<int>{T + 92, T + 93, T + 94, T + 95, T + 96, T + 97}));
    EXPECT_TRUE(AreaIs(image, TRect(0, T + 100, 400, 300), kPaper));
}

TEST_F(PertCanvas, TimeSpanBoxIgnoresItsOwnBorderSettings)
{
    TPertBar* bar = Box(pbtTimeSpan);
    bar->SetBorderColor(kBlue);
    bar->SetBorderWidth(5);
    Paint(bar);
    EXPECT_EQ(RowsOf(image, L + 5, clBlack, 30, T + 5), (std::vector<int>{T - 1, T}));
    EXPECT_EQ(CountPixels(image, kBlue), 0);
}

// ---- the progress strip ----

struct ProgressCase {
    const char* name;
    std::vector<int> progress; ///< one task bar each
    int width;                 ///< red pixels on a row of the strip
};

class PertProgressStrip : public PertCanvas, public ::testing::WithParamInterface<ProgressCase> {};

// The strip starts inside the 2-pixel pen and is Round((200 - 4) / 100 x p) wide, at most up to
// the pen of the right border; p is the average progress of the row's task bars.
TEST_P(PertProgressStrip, WidthFollowsTheAverageProgress)
{
    TPertBar* bar = DetailedBox();
    for (int progress : GetParam().progress)
        Task(kMon, kMon + 2, progress);
    Paint(bar);
    SaveImageOnFailure guard(image, QString::fromLatin1(GetParam().name));
    const int y = T + 95;
    EXPECT_EQ(CountPixels(image, clRed), GetParam().width * 6);
    if (GetParam().width > 0)
        EXPECT_EQ(ColumnsOf(image, y, clRed, 0, 400).front(), L + 2);
}

INSTANTIATE_TEST_SUITE_P(Bars, PertProgressStrip,
                         ::testing::Values(ProgressCase{"noTaskBars", {}, 0}, ProgressCase{"zero", {0}, 0},
                                           ProgressCase{"averageOfTwo", {20, 60}, 78},
                                           ProgressCase{"halfRoundsToEven", {25, 26}, 50},
                                           ProgressCase{"full", {100}, 195}, ProgressCase{"aboveFull", {150}, 195},
                                           ProgressCase{"negative", {-5}, 0}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- texts of the time-span layout ----

// Cells of the box at (50, 40), 200 x 150.
constexpr TRect kLeftPart{L, T, L + 50, T + 25};
constexpr TRect kCentrePart{L + 50, T, L + 150, T + 25};
constexpr TRect kRightPart{L + 150, T, L + 200, T + 25};
constexpr TRect kTextBand{L, T + 25, L + 200, T + 90};
constexpr TRect DetailCell(int ARow, int AColumn)
{
    return TRect(L + 50 * AColumn, T + 100 + 25 * ARow, L + 50 * (AColumn + 1), T + 125 + 25 * ARow);
}

struct TextCase {
    const char* name;
    TPertBar* (*arrange)(PertCanvas&);
    TRect cell;
    const char* text;
};

class PertBoxText : public PertCanvas, public ::testing::WithParamInterface<TextCase> {};

// Every text of the layout is centred in its cell in the text-bar font, whatever font the
// canvas held before.
TEST_P(PertBoxText, ShowsItsValueCentredInTheTextBarFont)
{
    const TextCase& c = GetParam();
    TPertBar* bar = c.arrange(*this);
    Paint(bar);
    const QImage expected =
        TextPicture(c.cell, QString::fromUtf8(c.text), *dfTextBarFont, kBoxColor, chaCenter, cvaCenter);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    SaveImageOnFailure guardExpected(expected, QString::fromLatin1(c.name) + QStringLiteral("_expected"));
    const TRect inside(c.cell.Left + 1, c.cell.Top + 1, c.cell.Right - 2, c.cell.Bottom - 2);
    EXPECT_TRUE(SameArea(image, expected, inside));
    EXPECT_GT(CountPixels(image, clBlack, inside), 0) << "the text is drawn";
}

TPertBar* PlainBox(PertCanvas& f)
{
    return f.DetailedBox();
}

TPertBar* ChildBox(PertCanvas& f)
{
    TGanttRow* child = f.dc->AddChildRow(f.row);
    return f.DetailedBox(child);
}

TPertBar* OneDayBox(PertCanvas& f)
{
    f.Task(kMon, kMon + 1);
    return f.DetailedBox();
}

TPertBar* SpanBox(PertCanvas& f)
{
    f.Task(kMon, kMon + 3, 40);
    return f.DetailedBox();
}

TPertBar* TextBox(PertCanvas& f)
{
    TPertBar* bar = f.DetailedBox();
    bar->SetText(QStringLiteral("Entwurf"));
    return bar;
}

TPertBar* LinkedBox(PertCanvas& f)
{
    TGanttColumn* column = f.dc->AddColumn();
    f.row->GetGanttCell(column->Index())->SetText(QStringLiteral("Montage"));
    TPertBar* bar = TextBox(f);
    bar->SetLinkedColumn(column);
    return bar;
}

TPertBar* UnlinkedBox(PertCanvas& f)
{
    TPertBar* bar = LinkedBox(f);
    f.dc->DeleteColumn(bar->GetLinkedColumn()->Index());
    return bar;
}

TPertBar* FiguresBox(PertCanvas& f)
{
    f.Task(kMon, kMon + 3, 40);
    TPertBar* bar = f.DetailedBox();
    bar->CPMData.EarliestStart = kMon + 1;
    bar->CPMData.EarliestFinish = kMon + 4;
    bar->CPMData.LatestStart = kMon + 2;
    bar->CPMData.LatestFinish = kMon + 5;
    bar->CPMData.LocalBuffer = 0.5;
    bar->CPMData.GlobalBuffer = 1.25;
    return bar;
}

// A finish at 10:00 on the hour grid lies on its own day.
TPertBar* FiguresBoxOnHours(PertCanvas& f)
{
    f.control.OptionsSchedule()->SetSnapToTime(sttHours);
    TPertBar* bar = FiguresBox(f);
    bar->CPMData.EarliestFinish = kMon + 4 + 10.0 / 24;
    return bar;
}

INSTANTIATE_TEST_SUITE_P(
    Bars, PertBoxText,
    ::testing::Values(TextCase{"rowNumber", PlainBox, kLeftPart, "1"},
                      TextCase{"noParent", PlainBox, kRightPart, "--"},
                      TextCase{"parentNumber", ChildBox, kRightPart, "1"},
                      TextCase{"noScheduleBars", PlainBox, kCentrePart, "--"},
                      TextCase{"oneDayShowsStartOnly", OneDayBox, kCentrePart, "08.01"},
                      TextCase{"spanShowsLastDay", SpanBox, kCentrePart, "08.01 - 10.01"},
                      TextCase{"ownText", TextBox, kTextBand, "Entwurf"},
                      TextCase{"linkedColumnCell", LinkedBox, kTextBand, "Montage"},
                      TextCase{"deletedColumnOwnText", UnlinkedBox, kTextBand, "Entwurf"},
                      TextCase{"workTime", FiguresBox, DetailCell(0, 0), "3"},
                      TextCase{"earliestStart", FiguresBox, DetailCell(0, 1), "09.01"},
                      // Finishes are ends: the last day of work, as the table shows an end.
                      TextCase{"earliestFinish", FiguresBox, DetailCell(0, 2), "11.01"},
                      TextCase{"earliestFinishOnTheHourGrid", FiguresBoxOnHours, DetailCell(0, 2), "12.01"},
                      TextCase{"localBuffer", FiguresBox, DetailCell(0, 3), "0,5"},
                      TextCase{"progress", FiguresBox, DetailCell(1, 0), "40%"},
                      TextCase{"latestStart", FiguresBox, DetailCell(1, 1), "10.01"},
                      TextCase{"latestFinish", FiguresBox, DetailCell(1, 2), "12.01"},
                      TextCase{"globalBuffer", FiguresBox, DetailCell(1, 3), "1,25"},
                      TextCase{"noTaskBarsNoWork", PlainBox, DetailCell(0, 0), "0"},
                      TextCase{"noTaskBarsNoProgress", PlainBox, DetailCell(1, 0), "0%"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A row that lacks the linked column's cell shows an empty text band; the lookup must not raise
// the list index error in the middle of a paint.
TEST_F(PertCanvas, LinkedColumnWithoutTheRowsCellLeavesTheTextBandEmpty)
{
    TPertBar* bar = LinkedBox(*this);
    row->ClearCells();
    ASSERT_EQ(row->CellCount(), 0);
    ASSERT_NE(bar->GetLinkedColumn(), nullptr);
    ASSERT_NO_THROW(Paint(bar));
    const TRect inside(kTextBand.Left + 1, kTextBand.Top + 1, kTextBand.Right - 2, kTextBand.Bottom - 2);
    EXPECT_EQ(CountPixels(image, clBlack, inside), 0);
}

// ---------------------------------------------------------------------------------------------
// The pen by state

struct PenCase {
    const char* name;
    TPertBarType type;
    bool selected, hot, collision, opCopy, opActive, opActiveConn, printing;
    TColor color;
    int width;
};

class PertBoxPen : public PertCanvas, public ::testing::WithParamInterface<PenCase> {};

// The frame's colour and width on the box's top edge: a time-span box starts from a black
// 2-pixel pen, a box of sections from its own border; selection and hot tracking show on the
// screen only, collisions and the moved copy everywhere.
TEST_P(PertBoxPen, FrameFollowsTheStateRules)
{
    const PenCase& c = GetParam();
    std::unique_ptr<TPertBar> copy;
    TPertBar* bar = nullptr;
    if (c.opCopy) {
        copy = std::make_unique<TPertBar>(kMon, kMon + 1, row);
        bar = copy.get();
        bar->SetPertBarType(c.type);
        bar->SetX(40);
        bar->SetY(20);
        bar->SetOpIsOpBar(true);
    } else {
        bar = Box(c.type);
    }
    bar->SetBorderColor(kBlue);
    bar->SetBorderWidth(1);
    bar->SetSelected(c.selected);
    bar->SetHotTracked(c.hot);
    bar->SetHotCollision(c.collision);
    bar->SetOpActive(c.opActive);
    bar->SetOpActiveConn(c.opActiveConn);
    Paint(bar, c.printing);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    const std::vector<int> expected = c.width == 2 ? std::vector<int>{T - 1, T} : std::vector<int>{T};
    EXPECT_EQ(RowsOf(image, L + 40, c.color, T - 3, T + 3), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, PertBoxPen,
    ::testing::Values(
        PenCase{"timeSpanPlain", pbtTimeSpan, false, false, false, false, false, false, false, clBlack, 2},
        PenCase{"timeSpanSelected", pbtTimeSpan, true, false, false, false, false, false, false, kHot, 2},
        PenCase{"timeSpanSelectedPrinted", pbtTimeSpan, true, false, false, false, false, false, true, clBlack, 2},
        PenCase{"timeSpanHot", pbtTimeSpan, false, true, false, false, false, false, false, kHotDarker, 2},
        PenCase{"timeSpanHotWinsOverSelected", pbtTimeSpan, true, true, false, false, false, false, false, kHotDarker,
                2},
        PenCase{"timeSpanCollision", pbtTimeSpan, true, true, true, false, false, false, false, clRed, 2},
        PenCase{"timeSpanCollisionPrinted", pbtTimeSpan, false, false, true, false, false, false, true, clRed, 2},
        PenCase{"timeSpanMovedCopyPrinted", pbtTimeSpan, false, false, true, true, true, false, true, kOpMoved, 2},
        PenCase{"timeSpanCopyMovedByLink", pbtTimeSpan, false, false, false, true, false, true, false, kOpMoved, 2},
        PenCase{"timeSpanActiveButNoCopy", pbtTimeSpan, false, false, false, false, true, false, false, clBlack, 2},
        PenCase{"sectionsOwnBorder", pbtNoTimeSpan, false, false, false, false, false, false, false, kBlue, 1},
        PenCase{"sectionsSelected", pbtNoTimeSpan, true, false, false, false, false, false, false, kHot, 2},
        PenCase{"sectionsSelectedPrinted", pbtNoTimeSpan, true, true, false, false, false, false, true, kBlue, 1},
        PenCase{"sectionsCollisionPrinted", pbtNoTimeSpan, false, false, true, false, false, false, true, clRed, 2},
        PenCase{"sectionsMovedCopy", pbtNoTimeSpan, false, false, false, true, true, false, false, kOpMoved, 2}),
    [](const ::testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Stacked sections

// Sections of 25, 50 and 25 with a 1-pixel pen: the top one runs from 0 to 27, the main one from
// 25 to 77, the bottom one from 75 to 100, so neighbours share one border line.
TEST_F(PertCanvas, SectionsStackWithSharedBorders)
{
    TPertBar* bar = SectionBox();
    Paint(bar);
    SaveImageOnFailure guard(image, QStringLiteral("sections"));

    EXPECT_EQ(bar->DrawedRect(), TRect(L, T, L + 200, T + 100));
    EXPECT_EQ(RowsOf(image, L + 60, clBlack, 30, 200), (std::vector<int>{T, T + 25, T + 75, T + 99}));
    EXPECT_TRUE(AreaIs(image, TRect(L + 1, T + 1, L + 199, T + 25), kTopColor));
    EXPECT_TRUE(AreaIs(image, TRect(L + 1, T + 26, L + 199, T + 75), kMainColor));
    EXPECT_TRUE(AreaIs(image, TRect(L + 1, T + 76, L + 199, T + 99), kBottomColor));
    EXPECT_TRUE(AreaIs(image, TRect(0, T + 100, 400, 300), kPaper)) << "a list without items draws nothing";
}

struct AlignCase {
    const char* name;
    TAlignment alignment;
    int left; ///< of the 100 wide top section, from the box's left
};

class PertSectionAlignment : public PertCanvas, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(PertSectionAlignment, NarrowSectionIsPlacedByItsAlignment)
{
    TPertBar* bar = SectionBox();
    bar->TopSection()->SetWidth(100);
    bar->TopSection()->SetAlignment(GetParam().alignment);
    Paint(bar);
    SaveImageOnFailure guard(image, QString::fromLatin1(GetParam().name));
    const int left = L + GetParam().left;
    EXPECT_EQ(ColumnsOf(image, T + 10, clBlack, 0, 400), (std::vector<int>{left, left + 99}));
    EXPECT_EQ(CountPixels(image, kTopColor, TRect(0, T + 10, 400, T + 11)), 98);
}

INSTANTIATE_TEST_SUITE_P(Bars, PertSectionAlignment,
                         ::testing::Values(AlignCase{"left", taLeftJustify, 0}, AlignCase{"right", taRightJustify, 100},
                                           AlignCase{"centre", taCenter, 50}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

struct SectionTextCase {
    const char* name;
    bool link;
    bool deleteColumn;
    TAlignment textAlignment;
    const char* text;
};

class PertSectionText : public PertCanvas, public ::testing::WithParamInterface<SectionTextCase> {};

// The main section shows its linked cell, or its own text once that column is gone, top aligned
// in its font, 2 pixels in from both sides.
TEST_P(PertSectionText, ShowsLinkedCellOrOwnText)
{
    const SectionTextCase& c = GetParam();
    TPertBar* bar = SectionBox();
    TPertBarSection* main = bar->MainSection();
    main->SetText(QStringLiteral("Eigener Text"));
    main->SetTextAlignment(c.textAlignment);
    if (c.link) {
        TGanttColumn* column = dc->AddColumn();
        row->GetGanttCell(column->Index())->SetText(QStringLiteral("Zelle"));
        main->SetLinkedColumn(column);
        if (c.deleteColumn)
            dc->DeleteColumn(column->Index());
    }
    Paint(bar);
    const TCellHorzAlign align = c.textAlignment == taLeftJustify    ? chaLeft
                                 : c.textAlignment == taRightJustify ? chaRight
                                                                      : chaCenter;
    const QImage expected = TextPicture(TRect(L + 2, T + 25, L + 198, T + 77), QString::fromUtf8(c.text),
                                        *main->Settings()->Font(), kMainColor, align, cvaTop);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    const TRect inside(L + 2, T + 26, L + 198, T + 75);
    EXPECT_TRUE(SameArea(image, expected, inside));
    EXPECT_GT(CountPixels(image, clBlack, inside), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, PertSectionText,
    ::testing::Values(SectionTextCase{"ownText", false, false, taLeftJustify, "Eigener Text"},
                      SectionTextCase{"linkedCell", true, false, taLeftJustify, "Zelle"},
                      SectionTextCase{"deletedColumn", true, true, taLeftJustify, "Eigener Text"},
                      SectionTextCase{"rightAligned", false, false, taRightJustify, "Eigener Text"},
                      SectionTextCase{"centred", true, false, taCenter, "Zelle"}),
    [](const ::testing::TestParamInfo<SectionTextCase>& info) { return std::string(info.param.name); });

// ---- the list section ----

// Three items of 21 pixels below the bottom section: the list is 190 wide and right-justified,
// each item has a line at its left, bottom and right.
TEST_F(PertCanvas, DetailedListShowsEveryItemBelowTheSections)
{
    TPertBar* bar = SectionBox();
    for (const char* item : {"A", "B", "C"})
        bar->AdditionalSection()->Items().Add(QString::fromLatin1(item));
    Paint(bar);
    SaveImageOnFailure guard(image, QStringLiteral("list"));

    EXPECT_EQ(bar->DrawedRect(), TRect(L, T, L + 200, T + 163));
    const int left = L + 10;
    const int right = left + 189;
    EXPECT_EQ(RowsOf(image, left + 150, clBlack, T + 100, 300), (std::vector<int>{T + 121, T + 142, T + 163}));
    EXPECT_EQ(ColumnsOf(image, T + 119, clBlack, left - 5, 300), (std::vector<int>{left, right}));
    EXPECT_TRUE(AreaIs(image, TRect(left + 100, T + 101, right, T + 121), kListColor));
    EXPECT_TRUE(AreaIs(image, TRect(left + 100, T + 143, right, T + 163), kListColor));
    // Each item's text sits at its top left.
    const QImage expected = TextPicture(TRect(left + 2, T + 121, right - 2, T + 142), QStringLiteral("B"),
                                        *bar->AdditionalSection()->Settings()->Font(), kListColor, chaLeft, cvaTop);
    EXPECT_TRUE(SameArea(image, expected, TRect(left + 2, T + 122, left + 40, T + 142)));
    EXPECT_TRUE(AreaIs(image, TRect(0, T + 164, 400, 300), kPaper));
}

TEST_F(PertCanvas, ListOfBoxWithoutDetailsIsNotDrawn)
{
    TPertBar* bar = SectionBox();
    bar->AdditionalSection()->Items().Add(QStringLiteral("A"));
    bar->SetDetailed(false);
    Paint(bar);
    EXPECT_EQ(bar->DrawedRect(), TRect(L, T, L + 200, T + 100));
    EXPECT_TRUE(AreaIs(image, TRect(0, T + 100, 400, 300), kPaper));
}

// Items outside the PERT area are left out; what lies inside is the same as with every item drawn.
TEST_F(PertCanvas, ListDrawsOnlyTheItemsInTheArea)
{
    TPertBar* bar = SectionBox();
    for (int i = 0; i < 10; ++i)
        bar->AdditionalSection()->Items().Add(QStringLiteral("Zeile %1").arg(i));
    Paint(bar);
    const QImage whole = image.copy();

    image.fill(Qt::white);
    area = TRect(0, 250, 400, 270);
    Paint(bar);
    SaveImageOnFailure guard(image, QStringLiteral("listculled"));
    EXPECT_TRUE(SameArea(image, whole, area));
    // The first items lie above the area and the last ones below it.
    EXPECT_TRUE(AreaIs(image, TRect(L + 11, T + 101, L + 199, T + 163), kPaper));
    EXPECT_TRUE(AreaIs(image, TRect(L + 11, T + 100 + 7 * 21 + 1, L + 199, 300), kPaper));
}

// A wrapped item text stays inside its item, also for the last item at the box's bottom.
TEST_F(PertCanvas, ListItemTextStaysInsideItsItem)
{
    TPertBar* bar = SectionBox();
    bar->AdditionalSection()->Items().Add(QStringLiteral("eins zwei drei vier fuenf sechs sieben acht"));
    Paint(bar);
    SaveImageOnFailure guard(image, QStringLiteral("listwrap"));
    EXPECT_EQ(bar->DrawedRect().Bottom, T + 121);
    EXPECT_GT(CountPixels(image, clBlack, TRect(L + 12, T + 101, L + 198, T + 121)), 0);
    EXPECT_TRUE(AreaIs(image, TRect(0, T + 122, 400, 300), kPaper));
}

// ---------------------------------------------------------------------------------------------
// Boxes and sections without room

TEST_F(PertCanvas, BoxWithoutWidthDrawsNothingButIsRecorded)
{
    TPertBar* bar = DetailedBox();
    bar->SetWidth(0);
    Task(kMon, kMon + 2, 50);
    Paint(bar);
    EXPECT_EQ(bar->DrawedRect(), TRect(L, T, L, T + 150));
    EXPECT_TRUE(AreaIs(image, TRect(0, 0, 400, 300), kPaper));
}

// A box too low for its bands keeps every band inside it: no strip, nothing above the box.
TEST_F(PertCanvas, TimeSpanBoxWithoutHeightKeepsItsBandsInside)
{
    for (bool details : {false, true}) {
        SCOPED_TRACE(details ? "with details" : "without details");
        image.fill(Qt::white);
        TPertBar* bar = Box(pbtTimeSpan);
        bar->SetCanDrawDetailed(details);
        bar->SetHeight(4);
        Task(kMon, kMon + 2, 100);
        Paint(bar);
        SaveImageOnFailure guard(image, QStringLiteral("lowbox"));
        EXPECT_EQ(CountPixels(image, clRed), 0);
        EXPECT_TRUE(AreaIs(image, TRect(0, 0, 400, T - 1), kPaper));
    }
}

TEST_F(PertCanvas, SectionsWithoutRoomAreLeftOut)
{
    TPertBar* bar = SectionBox();
    bar->TopSection()->SetWidth(0);
    bar->TopSection()->SetText(QStringLiteral("ohne Platz"));
    bar->MainSection()->SetHeight(-40);
    bar->MainSection()->SetText(QStringLiteral("ohne Platz"));
    bar->AdditionalSection()->Items().Add(QStringLiteral("A"));
    bar->AdditionalSection()->SetItemHeight(0);
    Paint(bar);
    SaveImageOnFailure guard(image, QStringLiteral("noroom"));
    EXPECT_EQ(CountPixels(image, kTopColor), 0);
    EXPECT_EQ(CountPixels(image, kMainColor), 0);
    EXPECT_EQ(CountPixels(image, kListColor), 0);
    // The bottom section still stands where the heights put it (25 - 40 below the top).
    EXPECT_EQ(RowsOf(image, L + 60, clBlack, 0, 300), (std::vector<int>{T - 15, T + 9}));
}

// ---------------------------------------------------------------------------------------------
// Culling, custom drawing, lock and resize arrows

struct CullCase {
    const char* name;
    int x, y; ///< on the PERT canvas
    bool painted;
};

class PertBoxCulling : public PertCanvas, public ::testing::WithParamInterface<CullCase> {};

TEST_P(PertBoxCulling, BoxOutsideTheAreaIsRecordedButNotPainted)
{
    const CullCase& c = GetParam();
    TPertBar* bar = DetailedBox();
    bar->SetX(c.x);
    bar->SetY(c.y);
    int calls = 0;
    control.OnCustomDrawBar = [&](TGanttBaseBar*, bool, TCanvas*, TRect, bool&) { ++calls; };
    Paint(bar);
    const TRect box(c.x + 10, c.y + 20, c.x + 210, c.y + 170);
    EXPECT_EQ(bar->DrawedRect(), box);
    EXPECT_EQ(bar->DrawBarInfo.ARect, box);
    EXPECT_EQ(calls, c.painted ? 1 : 0);
    EXPECT_EQ(InkBounds(image, kPaper).IsEmpty(), !c.painted);
}

INSTANTIATE_TEST_SUITE_P(Bars, PertBoxCulling,
                         ::testing::Values(CullCase{"inside", 40, 20, true}, CullCase{"partlyLeft", -150, 20, true},
                                           CullCase{"right", 1000, 20, false}, CullCase{"left", -260, 20, false},
                                           CullCase{"above", 40, -250, false}, CullCase{"below", 40, 400, false}),
                         [](const ::testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

TEST_F(PertCanvas, CustomDrawingThatIsDoneSuppressesTheBoxAndItsLock)
{
    TPertBar* bar = DetailedBox();
    bar->SetLocked(true);
    std::vector<std::tuple<TGanttBaseBar*, bool, TCanvas*, TRect>> calls;
    control.OnCustomDrawBar = [&](TGanttBaseBar* ABar, bool AOpBar, TCanvas* ACanvas, TRect ARect, bool& ADone) {
        calls.emplace_back(ABar, AOpBar, ACanvas, ARect);
        // A handler that forgets to take its clip back must not clip the boxes after it.
        ACanvas->PushClipRect(TRect(0, 0, 1, 1));
        ADone = true;
    };
    Paint(bar);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<0>(calls[0]), bar);
    EXPECT_FALSE(std::get<1>(calls[0]));
    EXPECT_EQ(std::get<2>(calls[0]), canvas.get());
    EXPECT_EQ(std::get<3>(calls[0]), TRect(L, T, L + 200, T + 150));
    EXPECT_EQ(bar->DrawedRect(), TRect(L, T, L + 200, T + 150));
    EXPECT_TRUE(AreaIs(image, TRect(0, 0, 400, 300), kPaper));
    EXPECT_EQ(canvas->ClipStackDepth(), 0);
}

TEST_F(PertCanvas, CustomDrawingThatIsNotDoneLeavesTheBox)
{
    TPertBar* bar = DetailedBox();
    control.OnCustomDrawBar = [](TGanttBaseBar*, bool, TCanvas*, TRect, bool&) {};
    Paint(bar);
    const QImage withHandler = image.copy();
    control.OnCustomDrawBar = nullptr;
    image.fill(Qt::white);
    Paint(bar);
    EXPECT_TRUE(SameArea(withHandler, image, area));
    EXPECT_FALSE(InkBounds(image, kPaper).IsEmpty());
}

struct LockCase {
    const char* name;
    bool opCopy;
    const char* icon;
};

class PertBoxLock : public PertCanvas, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PertBoxLock, LockedBoxShowsItsLockAtTheTopLeft)
{
    std::unique_ptr<TPertBar> copy;
    TPertBar* bar = nullptr;
    if (GetParam().opCopy) {
        copy = std::make_unique<TPertBar>(kMon, kMon + 1, row);
        bar = copy.get();
        bar->SetX(40);
        bar->SetY(20);
        bar->SetOpIsOpBar(true);
    } else {
        bar = Box(pbtTimeSpan);
    }
    Paint(bar);
    QImage expected = image.copy();
    {
        TCanvas c(&expected);
        drawPNGRessource(c, QString::fromLatin1(GetParam().icon), L, T, 16, 16);
    }
    ASSERT_FALSE(SameArea(expected, image, area)) << "the icon shows on the box";

    image.fill(Qt::white);
    bar->SetLocked(true);
    Paint(bar);
    SaveImageOnFailure guard(image, QString::fromLatin1(GetParam().name));
    EXPECT_TRUE(SameArea(image, expected, area));
}

INSTANTIATE_TEST_SUITE_P(Bars, PertBoxLock,
                         ::testing::Values(LockCase{"box", false, "LOCKEDBLACK"},
                                           LockCase{"opCopy", true, "LOCKEDRED"}),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

struct ResizerCase {
    const char* name;
    bool opCopy, opActive, locked;
    bool arrows;
};

class PertBoxResizer : public PertCanvas, public ::testing::WithParamInterface<ResizerCase> {};

// Resize arrows beside the right edge show only on a moved, unlocked operation copy.
TEST_P(PertBoxResizer, ArrowsOnlyOnTheMovedCopy)
{
    const ResizerCase& c = GetParam();
    TPertBar copy(kMon, kMon + 1, row);
    copy.SetX(40);
    copy.SetY(20);
    copy.SetOpIsOpBar(c.opCopy);
    copy.SetOpActive(c.opActive);
    copy.SetLocked(c.locked);
    copy.SetResizerArrow(1);
    Paint(&copy);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    const TRect beside(L + 201, T, L + 212, T + 100);
    EXPECT_EQ(InkBounds(image, kPaper, beside).IsEmpty(), !c.arrows);
    if (c.arrows)
        EXPECT_GT(CountPixels(image, kOpMoved, beside), 0) << "in the pen's colour";
}

INSTANTIATE_TEST_SUITE_P(Bars, PertBoxResizer,
                         ::testing::Values(ResizerCase{"movedCopy", true, true, false, true},
                                           ResizerCase{"restingCopy", true, false, false, false},
                                           ResizerCase{"lockedCopy", true, true, true, false},
                                           ResizerCase{"box", false, true, false, false}),
                         [](const ::testing::TestParamInfo<ResizerCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// The draft box

struct DraftCanvas : PertCanvas {
    TDraftPertBarDrawer drawer{&control};

    void PaintDraft(const TDraftPertBar* ADraft)
    {
        drawer.Draw(canvas.get(), pivot, ADraft);
        canvas->ReleaseHandle();
    }

    std::unique_ptr<TDraftPertBar> Draft(TGanttRow* ARow, TPertBarType AType)
    {
        auto draft = std::make_unique<TDraftPertBar>(ARow, kMon, kMon + 1);
        draft->SetX(40);
        draft->SetY(20);
        draft->SetPertBarType(AType);
        return draft;
    }
};

TEST_F(DraftCanvas, BoxOfSectionsShowsTheDefaultSectionBorders)
{
    PaintDraft(Draft(row, pbtNoTimeSpan).get());
    SaveImageOnFailure guard(image, QStringLiteral("draftsections"));
    EXPECT_EQ(InkBounds(image, kPaper), TRect(L - 1, T - 1, L + 201, T + 101));
    EXPECT_EQ(RowsOf(image, L + 60, kDraft, 0, 300),
              (std::vector<int>{T - 1, T, T + 1, T + 24, T + 25, T + 26, T + 74, T + 75, T + 76, T + 98, T + 99,
                                T + 100}));
    EXPECT_TRUE(AreaIs(image, TRect(L + 2, T + 27, L + 198, T + 73), clWhite));
}

// A task row's draft is 50 pixels higher for the detail grid: lines 10 pixels above the grid and
// at its top, columns at a quarter, half and three quarters, the row split right of the first.
TEST_F(DraftCanvas, TimeSpanBoxOfTaskRowShowsTheDetailGrid)
{
    PaintDraft(Draft(row, pbtTimeSpan).get());
    SaveImageOnFailure guard(image, QStringLiteral("drafttimespan"));
    EXPECT_EQ(InkBounds(image, kPaper), TRect(L - 1, T - 1, L + 201, T + 151));
    EXPECT_EQ(RowsOf(image, L + 25, kDraft, 0, 300),
              (std::vector<int>{T - 1, T, T + 1, T + 23, T + 24, T + 25, T + 89, T + 90, T + 91, T + 99, T + 100,
                                T + 101, T + 148, T + 149, T + 150}));
    EXPECT_TRUE(PixelIs(image, L + 75, T + 125, kDraft));
    for (int x : {L + 50, L + 100, L + 150}) {
        EXPECT_TRUE(PixelIs(image, x, T + 115, kDraft));
        EXPECT_TRUE(PixelIs(image, x + 3, T + 115, clWhite));
    }
    EXPECT_TRUE(PixelIs(image, L + 50, T + 12, kDraft));
    EXPECT_TRUE(PixelIs(image, L + 150, T + 12, kDraft));
    EXPECT_TRUE(PixelIs(image, L + 100, T + 12, clWhite));
}

TEST_F(DraftCanvas, TimeSpanBoxOfGroupRowHasNoDetailGrid)
{
    dc->AddChildRow(row);
    PaintDraft(Draft(row, pbtTimeSpan).get());
    SaveImageOnFailure guard(image, QStringLiteral("draftgroup"));
    EXPECT_EQ(InkBounds(image, kPaper), TRect(L - 1, T - 1, L + 201, T + 101));
    EXPECT_EQ(RowsOf(image, L + 25, kDraft, 0, 300),
              (std::vector<int>{T - 1, T, T + 1, T + 23, T + 24, T + 25, T + 89, T + 90, T + 91, T + 98, T + 99,
                                T + 100}));
}

TEST_F(DraftCanvas, NothingWithoutDraftOrWithoutRow)
{
    PaintDraft(nullptr);
    PaintDraft(Draft(nullptr, pbtTimeSpan).get());
    EXPECT_TRUE(AreaIs(image, TRect(0, 0, 400, 300), kPaper));
}

} // namespace
