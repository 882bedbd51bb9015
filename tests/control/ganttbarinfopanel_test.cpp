// The bar info panel: where the box lies against its pivot, what it paints (box, caption,
// text, cancel line, error strip below the box), and how the control fills and shows it.

#include "control/ganttbarinfopanel.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "platform/font.h"
#include "platform/rounding.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// ---------------------------------------------------------------------------------------------
// Placement

struct PlaceCase {
    const char* name;
    TRect client;
    TPoint pivot;
    // An empty name means no cancel line; any other name adds 20 pixels to the height.
    QString subLabel;
    TRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class InfoPanelPlacement : public ::testing::TestWithParam<PlaceCase> {};

// The panel needs neither an owner nor a canvas for this, since GetDrawRect works from the client,
// the pivot and the picture name.
TEST_P(InfoPanelPlacement, BoxLiesAgainstThePivot)
{
    const PlaceCase& c = GetParam();
    TBarInfoPanel panel(nullptr);
    panel.SetPivotPoint(c.pivot);
    panel.SetSubLabelRessource(c.subLabel);
    EXPECT_EQ(panel.GetDrawRect(c.client), c.expected);
}

const QString kEscape = QStringLiteral("ESCAPE");

// The box is 300 by 120 and centred on the pivot, so x = 300 gives 150 to 450. A box past a side
// edge is set 40 pixels inside it: pivot 590 would reach 740 and is moved to end at 560, pivot 10
// would start at -140 and is moved to 40. Merely touching the edge, as 450 + 150 = 600 does, moves
// nothing. There is no such correction vertically, so a top of -60 is kept.
INSTANTIATE_TEST_SUITE_P(
    InfoPanel, InfoPanelPlacement,
    ::testing::Values(
        // Upper third (y < 100 of 300): 40 pixels below the pivot.
        PlaceCase{"upperThirdBelowPivot", TRect(0, 0, 600, 300), TPoint(300, 50), QString(), TRect(150, 90, 450, 210)},
        // Lower down: ending 40 pixels above it.
        PlaceCase{"lowerDownAbovePivot", TRect(0, 0, 600, 300), TPoint(300, 200), QString(), TRect(150, 40, 450, 160)},
        // A cancel line makes the box 20 pixels taller, above or below.
        PlaceCase{"cancelLineBelow", TRect(0, 0, 600, 300), TPoint(300, 50), kEscape, TRect(150, 90, 450, 230)},
        PlaceCase{"cancelLineAbove", TRect(0, 0, 600, 300), TPoint(300, 200), kEscape, TRect(150, 20, 450, 160)},
        PlaceCase{"anyPictureNameAddsTheLine", TRect(0, 0, 600, 300), TPoint(300, 200), QStringLiteral("INFO"), TRect(150, 20, 450, 160)},
        // The third is exact: 100 of 300 is no longer above it, 100 of 301 still is.
        PlaceCase{"exactlyAtTheThird", TRect(0, 0, 600, 300), TPoint(300, 100), QString(), TRect(150, -60, 450, 60)},
        PlaceCase{"thirdIsNotRounded", TRect(0, 0, 600, 301), TPoint(300, 100), QString(), TRect(150, 140, 450, 260)},
        PlaceCase{"thirdFromTheClientTop", TRect(0, 30, 600, 330), TPoint(300, 120), QString(), TRect(150, 160, 450, 280)},
        // Edges: 10 pixels from the right of a 600-pixel client gives a right edge of 560.
        PlaceCase{"rightEdge", TRect(0, 0, 600, 300), TPoint(590, 50), QString(), TRect(260, 90, 560, 210)},
        PlaceCase{"touchingTheRightEdgeStays", TRect(0, 0, 600, 300), TPoint(450, 50), QString(), TRect(300, 90, 600, 210)},
        PlaceCase{"leftEdge", TRect(0, 0, 600, 300), TPoint(10, 50), QString(), TRect(40, 90, 340, 210)},
        PlaceCase{"leftEdgeOfAnOffsetClient", TRect(100, 0, 700, 300), TPoint(120, 50), QString(), TRect(140, 90, 440, 210)},
        // Too narrow for the box: the right correction runs first, the left one wins.
        PlaceCase{"narrowClientLeftWins", TRect(0, 0, 200, 300), TPoint(100, 50), QString(), TRect(40, 90, 340, 210)}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Painting

const TColor kBackground = RGB(1, 2, 3);
// As large as the test image, so client coordinates are also pixel coordinates.
const TRect kClient(0, 0, 600, 400);

/// Pivot low in the client: the box ends 40 pixels above it.
struct PanelPaint : ::testing::Test {
    TBarInfoPanel panel{nullptr};
    QImage image = NewImage(600, 400, kBackground);

    // y = 300 is below the first third of the 400-pixel client, so an empty panel ends at 300 - 40
    // = 260 and starts at 140. That leaves room beneath it for the error strip.
    void SetUp() override { panel.SetPivotPoint(TPoint(300, 300)); }

    // Draws the panel and returns the rectangle of the box for the same client. The rectangle does
    // not include the error strip. The canvas lives only inside this method, so it is gone before
    // a test reads the pixels.
    TRect Paint()
    {
        TCanvas canvas(&image);
        panel.Draw(&canvas, kClient);
        return panel.GetDrawRect(kClient);
    }

    /// Width and height of a text in the panel's face at a size in points.
    static TSize Measure(const QString& text, int points)
    {
        // A canvas without an image is enough for measuring.
        TCanvas canvas;
        canvas.Font().SetName(QStringLiteral("Segoe UI"));
        canvas.Font().SetSize(points);
        return TSize{canvas.TextWidth(text), canvas.TextHeight(text)};
    }
};

TEST_F(PanelPaint, AnEmptyPanelIsAPlainBox)
{
    SaveImageOnFailure save(image, QStringLiteral("infopanel_empty"));
    panel.SetSmallHint(QStringLiteral("Smallhint"));  // kept, never drawn
    const TRect r = Paint();
    ASSERT_EQ(r, TRect(150, 140, 450, 260));
    EXPECT_TRUE(AreaIs(image, r, InfoPanelColor));
    EXPECT_EQ(InkBounds(image, kBackground), r) << "nothing outside the box";
}

// With the box ending at 260 the strip takes the rows from 260 up to 295, in the full width of the
// box. The box itself keeps its size and colour.
TEST_F(PanelPaint, TheErrorStripLiesBelowTheBox)
{
    SaveImageOnFailure save(image, QStringLiteral("infopanel_errorstrip"));
    panel.SetErrorSection(true);
    const TRect r = Paint();
    EXPECT_TRUE(AreaIs(image, r, InfoPanelColor)) << "the strip does not cover the box";
    EXPECT_TRUE(AreaIs(image, TRect(r.Left, r.Bottom, r.Right, r.Bottom + 35), InfoPanelErrorColor));
    EXPECT_EQ(InkBounds(image, kBackground), TRect(r.Left, r.Top, r.Right, r.Bottom + 35));
}

TEST_F(PanelPaint, TheErrorMessageIsWrittenInTheStrip)
{
    SaveImageOnFailure save(image, QStringLiteral("infopanel_errormsg"));
    panel.SetErrorSection(true);
    panel.SetErrorMsg(QStringLiteral("Vorgang in Zeile 4 kann nicht erstellt werden."));
    const TRect r = Paint();
    const TRect strip(r.Left, r.Bottom, r.Right, r.Bottom + 35);
    // Searches the strip for pixels that differ from its own colour, which leaves the letters.
    const TRect ink = InkBounds(image, InfoPanelErrorColor, strip);
    const TSize text = Measure(panel.ErrorMsg(), 8);
    ASSERT_NE(ink, TRect());
    // The text starts 10 pixels in and 8 down. Letters rarely fill their measured cell, so the
    // measured size serves as an upper limit and not as an exact value.
    EXPECT_GE(ink.Left, r.Left + 10);
    EXPECT_GE(ink.Top, strip.Top + 8);
    EXPECT_LE(ink.Bottom, strip.Top + 8 + text.cy);
    EXPECT_LE(ink.Width(), text.cx);
    EXPECT_GT(CountPixels(image, clWhite, strip), 0);
}

// The message alone must not bring up the strip, so the area from the box down to the end of the
// client is still background.
TEST_F(PanelPaint, WithoutErrorSectionTheMessageIsNotShown)
{
    panel.SetErrorMsg(QStringLiteral("Fehler"));
    const TRect r = Paint();
    EXPECT_TRUE(AreaIs(image, TRect(r.Left, r.Bottom, r.Right, 400), kBackground));
}

TEST_F(PanelPaint, TheCaptionIsLargeAndWhiteAtTheTopLeft)
{
    SaveImageOnFailure save(image, QStringLiteral("infopanel_caption"));
    panel.SetCaption(QStringLiteral("Vorgang verschieben"));
    const TRect r = Paint();
    const TRect ink = InkBounds(image, InfoPanelColor, r);
    const TSize large = Measure(panel.Caption(), 18);
    // Measured as a counter-check: ink wider than the whole text at 12 points cannot come from the
    // smaller size.
    const TSize small = Measure(panel.Caption(), 12);
    ASSERT_NE(ink, TRect());
    EXPECT_GE(ink.Left, r.Left + 10);
    // Allows two pixels for the blank space a letter may have on its left side.
    EXPECT_LE(ink.Left, r.Left + 12);
    EXPECT_GE(ink.Top, r.Top + 7);
    EXPECT_LE(ink.Bottom, r.Top + 7 + large.cy);
    EXPECT_GT(ink.Width(), small.cx) << "drawn at 18 points, not smaller";
    EXPECT_LE(ink.Width(), large.cx);
    // The two counts add up to the full area only if the letters have no blended edge pixels, so
    // this also requires text without smoothing.
    EXPECT_EQ(CountPixels(image, clWhite, r) + CountPixels(image, InfoPanelColor, r), r.Width() * r.Height())
        << "only white text on the box colour";
}

TEST_F(PanelPaint, TheSubtextKeepsItsLinesBelowTheCaption)
{
    // The line breaks in the text have to be kept, as the control builds its date texts from three
    // such lines.
    SaveImageOnFailure save(image, QStringLiteral("infopanel_subtext"));
    panel.SetSubtext(QStringLiteral("Anfang Mo, 08.01.24\r\nEnde    Di, 09.01.24\r\nDauer   2 Tage"));
    const TRect r = Paint();
    const TRect ink = InkBounds(image, InfoPanelColor, r);
    const int lineHeight = Measure(QStringLiteral("A"), 12).cy;
    ASSERT_NE(ink, TRect());
    EXPECT_GE(ink.Left, r.Left + 10);
    EXPECT_GE(ink.Top, r.Top + 40);
    EXPECT_GT(ink.Height(), 2 * lineHeight) << "three lines";
    EXPECT_LE(ink.Bottom, r.Top + 41 + 3 * lineHeight + 2);
    // The limit is the width of the first line. Two lines run together would exceed it.
    EXPECT_LE(ink.Width(), Measure(QStringLiteral("Anfang Mo, 08.01.24"), 12).cx);
}

TEST_F(PanelPaint, ALongSubtextWrapsInsideTheBox)
{
    SaveImageOnFailure save(image, QStringLiteral("infopanel_wrap"));
    // The text has no line break of its own, so ink taller than one line can only come from
    // wrapping.
    panel.SetSubtext(QStringLiteral("Auf Zeilen eines Sammelvorganges kann kein Vorgang eingefügt werden."));
    const TRect r = Paint();
    const TRect ink = InkBounds(image, InfoPanelColor, r);
    EXPECT_LE(ink.Right, r.Right);
    EXPECT_GT(ink.Height(), Measure(QStringLiteral("A"), 12).cy) << "more than one line";
}

// The cancel line makes the box 140 pixels high, so it starts at 120. The picture then covers 225
// to 241 across and 237 to 253 down, while the words start at row 238.
TEST_F(PanelPaint, TheEscapeLineShowsTheTextAndTheKey)
{
    SaveImageOnFailure save(image, QStringLiteral("infopanel_escape"));
    panel.SetSubLabelRessource(QStringLiteral("ESCAPE"));
    const TRect r = Paint();
    ASSERT_EQ(r, TRect(150, 120, 450, 260));
    const TRect key = Bounds(r.Left + 75, r.Bottom - 23, 16, 16);
    const TSize text = Measure(_grs_ganttbarinfopanel_cancelaction.Text(), 8);
    EXPECT_LT(CountPixels(image, InfoPanelColor, key), key.Width() * key.Height()) << "the key's picture";
    const TRect line(r.Left, r.Bottom - 22, r.Right, r.Bottom - 22 + text.cy);
    // Stops at the picture's left edge, so that the key's own pixels are not taken for words.
    const TRect textInk = InkBounds(image, InfoPanelColor, TRect(r.Left, line.Top, key.Left, line.Bottom));
    ASSERT_NE(textInk, TRect()) << "the words before the key";
    EXPECT_GE(textInk.Left, r.Left + 10);
    EXPECT_GT(CountPixels(image, clWhite, TRect(key.Right, line.Top, r.Right, line.Bottom)), 0) << "the words after it";
    // The picture starts one pixel above the words, at Bottom - 23, so the empty area has to end
    // one row before the text line.
    EXPECT_TRUE(AreaIs(image, TRect(r.Left, r.Top, r.Right, line.Top - 1), InfoPanelColor)) << "nothing else";
}

/// The bounds of the pixels in which two images of one size differ.
TRect DifferenceBounds(const QImage& A, const QImage& B)
{
    TRect r;
    for (int y = 0; y < A.height(); ++y) {
        for (int x = 0; x < A.width(); ++x) {
            if (A.pixel(x, y) == B.pixel(x, y))
                continue;
            // The first differing pixel makes a rectangle of one pixel and later ones widen it.
            // Right and bottom are exclusive, hence the + 1: differences at (7, 4) and then (3, 5)
            // give (7, 4, 8, 5) and then (3, 4, 8, 6).
            r = r.IsEmpty() ? TRect(x, y, x + 1, y + 1)
                            : TRect(std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1));
        }
    }
    return r;
}

// The parameter is true for the English texts and false for the German ones.
class CancelLine : public PanelPaint, public ::testing::WithParamInterface<bool> {};

// The Escape key's picture sits in the gap the cancel text leaves for it and covers no word, in
// German ("Drücken Sie [Esc] um ...") and in English, whose text leads with blanks
// ("Press [Esc] to cancel ...").
TEST_P(CancelLine, TheKeySitsInTheGapAndCoversNoWord)
{
    // Has to come before Paint, because the panel and the comparison image below both read the
    // cancel text from the resources.
    if (GetParam())
        CreateDefaultRessources_ENG();
    panel.SetSubLabelRessource(QStringLiteral("ESCAPE"));
    const TRect r = Paint();
    SaveImageOnFailure save(image, QStringLiteral("infopanel_cancelline_") + (GetParam() ? QStringLiteral("en") : QStringLiteral("de")));
    // The same box with the words alone.
    QImage words = NewImage(600, 400, kBackground);
    {
        // Repeats what the panel does for this line: the same face, colour, size and position. Any
        // deviation would count as a difference, and the bounds found below would no longer be
        // those of the key alone.
        TCanvas canvas(&words);
        canvas.Brush().SetColor(InfoPanelColor);
        canvas.FillRect(r);
        canvas.Font().SetName(QStringLiteral("Segoe UI"));
        canvas.Font().SetColor(clWhite);
        // Scales the size by 96 over FontPixelsPerInch, so it stays 8 when that value is 96.
        canvas.Font().SetSize(MulDiv(8, 96, FontPixelsPerInch));
        canvas.TextOut(r.Left + 10, r.Bottom - 22, _grs_ganttbarinfopanel_cancelaction.Text());
    }
    // The two images share box and words, so what differs is the key's picture.
    const TRect key = DifferenceBounds(image, words);
    ASSERT_FALSE(key.IsEmpty()) << "the key is drawn";
    EXPECT_LE(key.Width(), 16);
    EXPECT_LE(key.Height(), 16);
    // Looks at the image without the key: if the area it would cover has nothing but box colour
    // there, no letter lies beneath it.
    EXPECT_TRUE(AreaIs(words, key, InfoPanelColor)) << "the key covers part of a word";
    // Words on both sides of the key.
    const TRect line(r.Left, key.Top, r.Right, key.Bottom);
    EXPECT_GT(CountPixels(words, clWhite, TRect(line.Left, line.Top, key.Left, line.Bottom)), 0);
    EXPECT_GT(CountPixels(words, clWhite, TRect(key.Right, line.Top, line.Right, line.Bottom)), 0);
}

INSTANTIATE_TEST_SUITE_P(InfoPanel, CancelLine, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "English" : "German"); });

// The height follows from the name being set, 120 + 20 = 140, but for this name neither a picture
// nor the cancel words are drawn.
TEST_F(PanelPaint, AnotherPictureNameOnlyMakesTheBoxTaller)
{
    panel.SetSubLabelRessource(QStringLiteral("INFO"));
    const TRect r = Paint();
    ASSERT_EQ(r.Height(), 140);
    EXPECT_TRUE(AreaIs(image, r, InfoPanelColor));
}

// The caption and the error strip make Draw use a font size and brush colours of its own, which it
// has to put back before it returns.
TEST_F(PanelPaint, PaintingLeavesTheCanvasAsItWas)
{
    TCanvas canvas(&image);
    canvas.Brush().SetColor(clRed);
    canvas.Font().SetSize(9);
    panel.SetCaption(QStringLiteral("X"));
    panel.SetErrorSection(true);
    panel.Draw(&canvas, kClient);
    EXPECT_EQ(canvas.Brush().Color(), clRed);
    EXPECT_EQ(canvas.Font().Size(), 9);
}

// ---------------------------------------------------------------------------------------------
// The control fills the panel

TEST(InfoPanelOfTheControl, ANewControlHasAHiddenEmptyPanel)
{
    TVantrel control;
    const TBarInfoPanel& panel = *control.BarInfoPanel();
    EXPECT_EQ(panel.Owner(), &control);
    EXPECT_FALSE(panel.Visible());
    EXPECT_FALSE(panel.ErrorSection());
    EXPECT_TRUE(panel.ErrorMsg().isEmpty());
    EXPECT_TRUE(panel.SubLabelRessource().isEmpty());
    EXPECT_TRUE(panel.Caption().isEmpty());
}

// The steps build on each other. The error is set before the first update to show that the update
// clears it, and the panel is hidden before the second to show that it comes back at the pivot
// from ShowInfoPanel.
TEST(InfoPanelOfTheControl, ShowUpdateAndHide)
{
    TVantrel control;
    TBarInfoPanel& panel = *control.BarInfoPanel();
    control.ShowInfoPanel(TPoint(120, 80));
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.PivotPoint(), TPoint(120, 80));

    control.UpdateInfoPanelErr(true, QStringLiteral("Fehler"));
    EXPECT_TRUE(panel.ErrorSection());
    EXPECT_EQ(panel.ErrorMsg(), QStringLiteral("Fehler"));

    control.UpdateInfoPanel(QStringLiteral("Information"), QStringLiteral("Text"), QStringLiteral("Smallhint"), QString());
    EXPECT_EQ(panel.Caption(), QStringLiteral("Information"));
    EXPECT_EQ(panel.Subtext(), QStringLiteral("Text"));
    EXPECT_EQ(panel.SmallHint(), QStringLiteral("Smallhint"));
    EXPECT_TRUE(panel.SubLabelRessource().isEmpty());
    EXPECT_FALSE(panel.ErrorSection()) << "an update clears the error line";
    EXPECT_TRUE(panel.ErrorMsg().isEmpty());

    control.HideInfoPanel();
    EXPECT_FALSE(panel.Visible());
    control.UpdateInfoPanel(QStringLiteral("Vorgang verschieben"), QString(), QString(), QStringLiteral("ESCAPE"));
    EXPECT_TRUE(panel.Visible()) << "an update shows the panel again";
    EXPECT_EQ(panel.PivotPoint(), TPoint(120, 80));
    EXPECT_EQ(panel.SubLabelRessource(), QStringLiteral("ESCAPE"));
}

struct DatesCase {
    const char* name;
    TDateTime start;
    TDateTime end;
    // Passed in as it is shown, not worked out from the dates: the fractional case spans two days
    // and still reads 1,5.
    double duration;
    const char16_t* subtext;
};

void PrintTo(const DatesCase& c, std::ostream* os) { *os << c.name; }

class InfoPanelDates : public ::testing::TestWithParam<DatesCase> {};

TEST_P(InfoPanelDates, SubtextNamesStartEndAndDuration)
{
    const DatesCase& c = GetParam();
    TVantrel control;
    // Leaves an old error behind, so that the check on ErrorSection shows this overload clears it
    // as well.
    control.UpdateInfoPanelErr(true, QStringLiteral("alt"));
    control.UpdateInfoPanel(QStringLiteral("Neuen Vorgang erstellen"), c.start, c.end, c.duration, QString(),
                            QStringLiteral("ESCAPE"));
    const TBarInfoPanel& panel = *control.BarInfoPanel();
    EXPECT_EQ(panel.Subtext(), QString::fromUtf16(c.subtext));
    EXPECT_EQ(panel.Caption(), QStringLiteral("Neuen Vorgang erstellen"));
    EXPECT_EQ(panel.SubLabelRessource(), QStringLiteral("ESCAPE"));
    EXPECT_FALSE(panel.ErrorSection());
    EXPECT_TRUE(panel.Visible());
}

// The dates are put in order first, then the end is shown one day earlier, so midnight on the 13th
// reads as the 12th. With equal dates nothing is taken off, or the end would come before the
// start.
INSTANTIATE_TEST_SUITE_P(
    InfoPanel, InfoPanelDates,
    ::testing::Values(
        // A bar ending at midnight ends on the day before.
        DatesCase{"endsTheDayBefore", EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 13), 3,
                  u"Anfang So, 10.03.24\r\nEnde    Di, 12.03.24\r\nDauer   3 Tage"},
        // Dragged leftwards: the earlier date is the start.
        DatesCase{"reversedDates", EncodeDate(2024, 3, 13), EncodeDate(2024, 3, 10), 3,
                  u"Anfang So, 10.03.24\r\nEnde    Di, 12.03.24\r\nDauer   3 Tage"},
        DatesCase{"equalDates", EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 10), 0,
                  u"Anfang So, 10.03.24\r\nEnde    So, 10.03.24\r\nDauer   0 Tage"},
        DatesCase{"fractionalDuration", EncodeDate(2024, 3, 11), EncodeDate(2024, 3, 13), 1.5,
                  u"Anfang Mo, 11.03.24\r\nEnde    Di, 12.03.24\r\nDauer   1,5 Tage"}),
    [](const ::testing::TestParamInfo<DatesCase>& info) { return std::string(info.param.name); });

} // namespace
