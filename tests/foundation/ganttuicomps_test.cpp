// The flat button, the duration spin, the currency edit and the image combo box, driven with
// synthetic mouse and key events.

#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/bitmap.h"
#include "platform/formatsettings.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// sendEvent delivers at once, so the widget's handlers have run when this returns. No real pointer
// moves, and the widget need not be shown.
void Enter(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}

void Leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// Delivers the focus event without moving the real keyboard focus, so the tests do not depend on a
// window being active.
void Focus(QWidget* w, bool in)
{
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

/// Counts the key presses a widget receives (after its children passed them on).
class KeyCounter : public QObject {
public:
    // An event filter sees an event before the widget itself does. Installed on a parent, it
    // therefore notices key presses that a child ignored and Qt then offered to the parent.
    explicit KeyCounter(QWidget* w) { w->installEventFilter(this); }
    int presses = 0;
    int lastKey = 0;

protected:
    // Returns false in each case, so counting does not stop the event and the watched widget still
    // handles it.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            ++presses;
            lastKey = static_cast<QKeyEvent*>(e)->key();
        }
        return false;
    }
};

/// A parent that accepts nothing, so that unhandled keys would reach it a second time.
class Host : public QWidget {};

// The brush colour has to be set before FillRect, which paints with it. The picture takes over the
// bitmap through the move, so nothing is left for the caller to free.
TPicture SolidPicture(int w, int h, TColor colour)
{
    auto bmp = std::make_unique<TBitmap>(w, h);
    bmp->Canvas().Brush().SetColor(colour);
    bmp->Canvas().FillRect(TRect(0, 0, w, h));
    TPicture p;
    p.SetGraphic(std::move(bmp));
    return p;
}

} // namespace

// =============================================================================================
// Flat button

TEST(FlatButton, StartsWithTheDeclaredDefaultsAndItsClassNameAsCaption)
{
    TGanttFlatButton b;
    EXPECT_EQ(b.Caption(), QStringLiteral("TGanttFlatButton"));
    EXPECT_EQ(b.Color(), ColorFromBits(0xFFFFFF));
    EXPECT_EQ(b.ColorHot(), RGB(213, 159, 159));
    EXPECT_EQ(b.ColorDown(), RGB(188, 103, 103));
    EXPECT_EQ(b.BorderColor(), RGB(219, 213, 210));
    EXPECT_EQ(b.BorderColorHot(), ColorFromBits(0x6767BC));
    EXPECT_FALSE(b.Down());
    EXPECT_TRUE(b.TabStop());
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.Picture().Empty());
    EXPECT_EQ(b.property("Color").value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(b.property("Caption").toString(), QStringLiteral("TGanttFlatButton"));
    b.SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(b.Caption(), QStringLiteral("OK"));
    // The inner panel leaves one pixel of border on each side, so a right edge of 184 and a bottom
    // of 40 belong to a default size of 185 by 41.
    EXPECT_EQ(b.InnerRect(), TRect(1, 1, 184, 40));
}

TEST(FlatButton, CaptionWithoutPictureIsCentred)
{
    TGanttFlatButton b;
    b.resize(120, 30);
    b.SetCaption(QStringLiteral("Drucken"));
    // Text sizes depend on the fonts installed, so the expected rectangle is computed from a
    // canvas with the button's own font instead of fixed numbers.
    TCanvas measure;
    measure.Font().Assign(b.Font());
    const int lw = measure.TextWidth(QStringLiteral("Drucken"));
    const int lh = measure.TextHeight(QStringLiteral("Drucken"));
    // With a caption 50 wide and 14 high, for example, the label starts at (120 - 50) / 2 - 2 = 33
    // and (30 - 14) / 2 - 1 = 7. The max calls keep it from starting at a negative position.
    EXPECT_EQ(b.LabelRect(), Bounds(std::max((120 - lw) / 2 - 2, 0), std::max(0, (30 - lh) / 2 - 1), lw, lh));
    b.SetCaption(QString(60, QLatin1Char('W')));
    EXPECT_EQ(b.LabelRect().Left, 0) << "a caption wider than the button starts at 0";
    // A height of 4 is less than the text needs, so the vertical formula turns negative and the
    // top is held at 0.
    b.resize(120, 4);
    EXPECT_EQ(b.LabelRect().Top, 0);
}

TEST(FlatButton, WithAPictureTheCaptionSitsFivePixelsRightOfIt)
{
    TGanttFlatButton b;
    b.SetCaption(QStringLiteral("Neu"));
    TCanvas measure;
    measure.Font().Assign(b.Font());
    const int lh = measure.TextHeight(QStringLiteral("Neu"));
    b.SetPicture(SolidPicture(24, 30, clRed));
    EXPECT_EQ(b.ImageRect(), TRect(5, 5, 29, 35));
    // The picture ends at 5 + 24 = 29, and five pixels of gap give 34.
    EXPECT_EQ(b.LabelRect().Left, 34);
    // Centres the caption on the picture's height: a text 14 high starts at 5 + (30 - 14) / 2 =
    // 13.
    EXPECT_EQ(b.LabelRect().Top, std::max(5, 5 + (30 - lh) / 2));
    // Now the picture is lower than the text. With a text height of 14 the centring would give 5 +
    // (4 - 14) / 2 = 0, so the top is held at 5.
    b.SetPicture(SolidPicture(10, 4, clRed));
    EXPECT_EQ(b.ImageRect(), TRect(5, 5, 15, 9));
    EXPECT_EQ(b.LabelRect().Left, 20);
    EXPECT_EQ(b.LabelRect().Top, 5) << "never above the picture's top";
}

TEST(FlatButton, PaintsBorderInnerPanelPictureAndCaption)
{
    TGanttFlatButton b;
    b.resize(100, 40);
    b.SetPicture(SolidPicture(8, 8, clRed));
    b.SetCaption(QStringLiteral("Ab"));
    TFont font = b.Font();
    // A blue caption differs from the red picture, the border and the panel, so its pixels can be
    // counted on their own.
    font.SetColor(clBlue);
    b.SetFont(font);
    const QImage img = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveImageOnFailure guard(img, QStringLiteral("flatbutton"));
    EXPECT_TRUE(PixelIs(img, 0, 0, b.BorderColor()));
    EXPECT_TRUE(PixelIs(img, 99, 39, b.BorderColor()));
    EXPECT_TRUE(PixelIs(img, 1, 1, b.Color()));
    // The search area ends at x = 18, before the caption begins, so the ink found can only be the
    // picture. Its corner is at 5 within the panel plus 1 for the border, and its end at 6 + 8 =
    // 14.
    EXPECT_EQ(InkBounds(img, b.Color(), TRect(1, 1, 18, 39)), TRect(6, 6, 14, 14)) << "picture at (5, 5) of the inner panel";
    EXPECT_EQ(b.LabelRect().Left, 5 + 8 + 5);
    // LabelRect counts from the inner panel, while the grabbed image includes the border, hence
    // the shift by one pixel.
    const TRect label = b.LabelRect().Offsetted(1, 1);
    // Asks for just a few pure blue pixels, because smoothed glyph edges blend with the
    // background. The next check then shows that no blue lies outside the label.
    EXPECT_GT(CountPixels(img, clBlue, label), 3);
    EXPECT_EQ(CountPixels(img, clBlue), CountPixels(img, clBlue, label));
}

TEST(FlatButton, TurnsHotUnderTheMouseAndWhileFocused)
{
    TGanttFlatButton b;
    EventRecorder<TObject*> entered, left;
    b.OnMouseEnter = entered.Callback();
    b.OnMouseLeave = left.Callback();
    Enter(&b);
    EXPECT_TRUE(b.IsHot());
    EXPECT_EQ(b.InnerColorShown(), b.ColorHot());
    EXPECT_EQ(b.BorderColorShown(), b.BorderColorHot());
    EXPECT_EQ(entered.Count(), 1u);
    Leave(&b);
    EXPECT_FALSE(b.IsHot());
    EXPECT_EQ(b.InnerColorShown(), b.Color());
    EXPECT_EQ(b.BorderColorShown(), b.BorderColor());
    EXPECT_EQ(left.Count(), 1u);
    // Focus alone gives the hot look, with the mouse already gone. The enter count at the end must
    // stay at 1.
    Focus(&b, true);
    EXPECT_TRUE(b.IsHot());
    Focus(&b, false);
    EXPECT_FALSE(b.IsHot());
    EXPECT_EQ(entered.Count(), 1u) << "focus is no mouse event";
}

TEST(FlatButton, ClickFiresAfterAPressThatStartedOnTheButton)
{
    TGanttFlatButton b;
    std::vector<std::string> order;
    // The three handlers write into one list, so the test checks their order and not merely that
    // each one ran.
    b.OnMouseDown = [&](TObject* s, TMouseButton, TShiftState, int, int) { EXPECT_EQ(s, &b); order.push_back("down"); };
    b.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { order.push_back("up"); };
    b.OnClick = [&](TObject* s) { EXPECT_EQ(s, &b); order.push_back("click"); };
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(b.IsPressed());
    // While the button is held, the press colour is shown.
    EXPECT_EQ(b.InnerColorShown(), b.ColorDown());
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "click"}));
    // No enter event was sent in this test, so the hot look comes from the click itself.
    EXPECT_TRUE(b.IsHot()) << "the hot look after a click";
    EXPECT_EQ(b.InnerColorShown(), b.ColorHot());
    order.clear();
    // The button went up before, so this second release has no press to belong to. It must report
    // neither an "up" nor a click.
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(order.empty()) << "a release without a press on the button does nothing";
}

TEST(FlatButton, EnterIsAFullClick)
{
    TGanttFlatButton b;
    EventRecorder<TObject*> clicks;
    b.OnClick = clicks.Callback();
    std::vector<TVirtualKey> keys;
    // The handler gets the key by reference and runs before the button acts on it. That lets it
    // set the key to 0 and so hold back the click, as the last part of the test does.
    b.OnKeyDown = [&](TObject*, TVirtualKey& key, TShiftState) { keys.push_back(key); };
    QTest::keyClick(&b, Qt::Key_Return);
    EXPECT_EQ(clicks.Count(), 1u);
    EXPECT_EQ(keys, std::vector<TVirtualKey>{VK_RETURN});
    EXPECT_TRUE(b.IsHot());
    // The key must not leave the button in its pressed state, although it goes through a full
    // click.
    EXPECT_FALSE(b.IsPressed());
    // Space is no click key here, so the count stays at 1.
    QTest::keyClick(&b, Qt::Key_Space);
    EXPECT_EQ(clicks.Count(), 1u);
    b.OnKeyDown = [](TObject*, TVirtualKey& key, TShiftState) { key = 0; };
    QTest::keyClick(&b, Qt::Key_Enter);
    EXPECT_EQ(clicks.Count(), 1u) << "a key handler that takes the key prevents the click";
}

TEST(FlatButton, DisabledKeepsItsGreyLookAndIgnoresInput)
{
    TGanttFlatButton b;
    EventRecorder<TObject*> clicks, entered;
    b.OnClick = clicks.Callback();
    b.OnMouseEnter = entered.Callback();
    // Enabled is the button's own flag, apart from Qt's. Qt therefore keeps delivering mouse and
    // key events, and the button itself has to drop the clicks.
    b.SetEnabled(false);
    EXPECT_TRUE(b.isEnabled()) << "the widget itself stays enabled";
    EXPECT_EQ(b.InnerColorShown(), RGB(226, 226, 226));
    EXPECT_EQ(b.BorderColorShown(), RGB(226, 226, 226));
    EXPECT_EQ(b.LabelColor(), clSilver);
    Enter(&b);
    EXPECT_FALSE(b.IsHot());
    EXPECT_EQ(b.InnerColorShown(), RGB(226, 226, 226));
    EXPECT_EQ(entered.Count(), 1u) << "the framework's enter event still fires";
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::keyClick(&b, Qt::Key_Return);
    EXPECT_EQ(clicks.Count(), 0u);
    const QImage img = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountPixels(img, clSilver), 3) << "caption in silver";
    EXPECT_TRUE(PixelIs(img, 0, 0, RGB(226, 226, 226)));
    // The mouse entered while the button was disabled and has not left since. The plain colours
    // must return all the same, so that entry was not kept as a hot state.
    b.SetEnabled(true);
    EXPECT_EQ(b.InnerColorShown(), b.Color());
    EXPECT_EQ(b.BorderColorShown(), b.BorderColor());
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicks.Count(), 1u);
}

TEST(FlatButton, DownLatchesThePressColourUnlessHot)
{
    TGanttFlatButton b;
    // The order of precedence is hot, then down, then plain: the hot colour covers the latched one
    // while the mouse is over the button, and the latched one returns afterwards.
    b.SetDown(true);
    EXPECT_EQ(b.InnerColorShown(), b.ColorDown());
    Enter(&b);
    EXPECT_EQ(b.InnerColorShown(), b.ColorHot());
    Leave(&b);
    EXPECT_EQ(b.InnerColorShown(), b.ColorDown());
    b.SetDown(false);
    EXPECT_EQ(b.InnerColorShown(), b.Color());
}

TEST(FlatButton, PropertiesReachTheLook)
{
    TGanttFlatButton b;
    // setProperty on a misspelt name does not fail loudly but creates a dynamic property. That is
    // why each write is checked through the class's own getters or its look.
    b.setProperty("Color", ToQColor(ColorFromBits(0x123456)));
    EXPECT_EQ(b.InnerColorShown(), ColorFromBits(0x123456));
    b.setProperty("BorderColor", ToQColor(ColorFromBits(0x00FF00)));
    EXPECT_EQ(b.BorderColorShown(), ColorFromBits(0x00FF00));
    b.setProperty("TabStop", false);
    // TabStop is carried by Qt's focus policy: switching it off makes the widget refuse focus
    // altogether, by mouse click too.
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    b.setProperty("TabStop", true);
    EXPECT_NE(b.focusPolicy(), Qt::NoFocus);
    QImage pic(6, 3, QImage::Format_ARGB32);
    pic.fill(Qt::red);
    b.setProperty("Picture", QPixmap::fromImage(pic));
    EXPECT_EQ(b.Picture().Width(), 6);
    // The picture is placed by its real size: 5 + 6 = 11 and 5 + 3 = 8.
    EXPECT_EQ(b.ImageRect(), TRect(5, 5, 11, 8));
    // A null pixmap is the way to clear the picture through the property.
    b.setProperty("Picture", QPixmap());
    EXPECT_TRUE(b.Picture().Empty());
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(17);
    f.setBold(true);
    b.setProperty("Font", f);
    // A Qt pixel size becomes a negative height, the convention for a height that measures the
    // characters without the extra line space.
    EXPECT_EQ(b.Font().Height(), -17);
    EXPECT_TRUE(b.Font().Style().Contains(fsBold));
    b.setProperty("Enabled", false);
    EXPECT_FALSE(b.Enabled());
}

// =============================================================================================
// Duration spin

TEST(DurationSpin, StartsInDaysWithTheWordsOfTheTextTable)
{
    TGanttDurationSpin s;
    EXPECT_EQ(s.DurationMode(), dmDays);
    EXPECT_EQ(s.Value(), 0.0);
    EXPECT_EQ(s.HoursString(), QStringLiteral("Stunden"));
    EXPECT_EQ(s.DayString(), QStringLiteral("Tag"));
    EXPECT_EQ(s.WeeksString(), QStringLiteral("Wochen"));
    EXPECT_EQ(s.HourString(), _grs_lc_hour.Text());
    EXPECT_EQ(s.WeekString(), _grs_lc_week.Text());
    EXPECT_EQ(s.property("DurationMode").value<TSpinDurationMode>(), dmDays);
}

TEST(DurationSpin, ButtonsAndEditFollowTheSize)
{
    TGanttDurationSpin s;
    s.show(); // a hidden widget gets its resize events when shown
    s.resize(100, 21);
    // The buttons take 15 pixels at the right, which leaves 100 - 15 = 85 for the edit.
    EXPECT_EQ(s.Edit()->geometry(), QRect(0, 0, 85, 21));
    EXPECT_EQ(s.UpButton()->geometry(), QRect(85, 0, 15, 11));
    // The figures fit a button height of half the total, rounded down, plus one: 21 / 2 + 1 = 11.
    // The lower button is set against the bottom edge, 21 - 11 = 10, so row 10 belongs to both.
    EXPECT_EQ(s.DownButton()->geometry(), QRect(85, 10, 15, 11)) << "the buttons overlap by one pixel";
    // Narrower than the buttons: 10 - 15 would be negative, so the edit gets width 0 and the
    // buttons start at 0 and stick out on the right. At height 20 the lower one starts at 20 - 11
    // = 9.
    s.resize(10, 20);
    EXPECT_EQ(s.Edit()->width(), 0);
    EXPECT_EQ(s.UpButton()->geometry(), QRect(0, 0, 15, 11));
    EXPECT_EQ(s.DownButton()->geometry(), QRect(0, 9, 15, 11));
    EXPECT_FALSE(s.UpButton()->icon().isNull()) << "the embedded glyph";
}

TEST(DurationSpin, TheUnitWordIsSingularUpToOne)
{
    TGanttDurationSpin s;
    s.SetValue(1);
    // SetValue rewrites the edit's text, number and unit word together, so the two cannot drift
    // apart.
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("1 Tag"));
    EXPECT_EQ(s.Text(), QStringLiteral("1 Tag"));
    s.SetValue(1.5);
    // Anything above 1 takes the plural, fractions included. The comma is the German decimal
    // separator.
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("1,5 Tage"));
    s.SetValue(0);
    EXPECT_EQ(s.Text(), QStringLiteral("0 Tag"));
    // A negative value is raised to 0, not refused: the value before this call was 0 as well, and
    // the button test below shows the same floor from 0.5.
    s.SetValue(-4);
    EXPECT_EQ(s.Value(), 0.0);
    s.SetDurationMode(dmHours);
    s.SetValue(36);
    EXPECT_EQ(s.Text(), QStringLiteral("36 Stunden"));
}

TEST(DurationSpin, ButtonsStepByOneAndNeverBelowZero)
{
    TGanttDurationSpin s;
    // Starting from a fraction shows the floor at work: 0.5 - 1 would be -0.5 and becomes 0, and a
    // further step down stays there.
    s.SetValue(0.5);
    QTest::mouseClick(s.DownButton(), Qt::LeftButton);
    EXPECT_EQ(s.Value(), 0.0);
    QTest::mouseClick(s.DownButton(), Qt::LeftButton);
    EXPECT_EQ(s.Value(), 0.0);
    QTest::mouseClick(s.UpButton(), Qt::LeftButton);
    QTest::mouseClick(s.UpButton(), Qt::LeftButton);
    EXPECT_EQ(s.Value(), 2.0);
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("2 Tage"));
    // The arrow keys in the edit step like the buttons. From 3, two steps down end at 1, where the
    // unit word is singular again.
    QTest::keyClick(s.Edit(), Qt::Key_Up);
    EXPECT_EQ(s.Value(), 3.0);
    QTest::keyClick(s.Edit(), Qt::Key_Down);
    QTest::keyClick(s.Edit(), Qt::Key_Down);
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("1 Tag"));
}

TEST(DurationSpin, TypingTheFirstTwoLettersOfAUnitSwitchesItAndKeepsTheNumber)
{
    TGanttDurationSpin s;
    s.SetValue(3);
    // Puts the caret behind the unit word without selecting anything, so the letters typed next
    // cannot overwrite the number.
    s.Edit()->end(false);
    QTest::keyClicks(s.Edit(), QStringLiteral("wo"));
    EXPECT_EQ(s.DurationMode(), dmWeeks);
    EXPECT_EQ(s.Value(), 3.0);
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("3 Wochen"));
    // The caret side of the text reads "3 Wo" and the rest is selected. Further typing replaces
    // that rest, so a user can simply write the word to its end.
    EXPECT_EQ(s.Edit()->selectedText(), QStringLiteral("chen")) << "the rest of the word after its first two letters";
    // Matching ignores case: "st" finds "Stunden", and "Ta" below finds "Tage".
    QTest::keyClicks(s.Edit(), QStringLiteral("st"));
    EXPECT_EQ(s.DurationMode(), dmHours);
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("3 Stunden"));
    QTest::keyClicks(s.Edit(), QStringLiteral("Ta"));
    EXPECT_EQ(s.DurationMode(), dmDays);
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("3 Tage"));
    EXPECT_EQ(s.Edit()->selectedText(), QStringLiteral("ge"));
}

TEST(DurationSpin, UnitDetectionRemembersOnlyTheLastTypedCharacter)
{
    TGanttDurationSpin s;
    s.SetValue(2);
    s.Edit()->end(false);
    // The separate calls make no difference to the spin, which sees one key press after the other.
    // The pairs it compares are "wx" and "xo", and neither begins a unit word.
    QTest::keyClicks(s.Edit(), QStringLiteral("w"));
    QTest::keyClicks(s.Edit(), QStringLiteral("x"));
    QTest::keyClicks(s.Edit(), QStringLiteral("o"));
    EXPECT_EQ(s.DurationMode(), dmDays) << "w, x, o is no pair of the week word";
    // After a switch the dropped character is forgotten: "o" then "w" is no pair either.
    s.SetValue(2);
    s.Edit()->end(false);
    // The first two letters switch to weeks. The remaining "o" and "w" must leave it there.
    QTest::keyClicks(s.Edit(), QStringLiteral("woow"));
    EXPECT_EQ(s.DurationMode(), dmWeeks);
}

TEST(DurationSpin, ALaterUnitMatchWinsAndAShortHourWordDisablesDetection)
{
    TGanttDurationSpin s;
    // Hour word and day word now both begin with "da" when case is ignored, so one typed pair
    // matches two units. The day match comes after the hour match and wins.
    s.SetHourString(QStringLiteral("Day"));
    s.SetDayString(QStringLiteral("dawn"));
    s.SetValue(1);
    s.Edit()->end(false);
    QTest::keyClicks(s.Edit(), QStringLiteral("da"));
    EXPECT_EQ(s.DurationMode(), dmDays);
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("1 dawn"));
    // A word of one letter has no pair to compare. With such an hour word the detection rests for
    // the other units too, so "wo" no longer switches to weeks.
    s.SetHourString(QStringLiteral("h"));
    s.Edit()->end(false);
    QTest::keyClicks(s.Edit(), QStringLiteral("wo"));
    EXPECT_EQ(s.DurationMode(), dmDays);
}

// One text put into the edit and the value read back. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores and must be unique within the list.
struct SpinTextCase {
    const char* name;
    const char16_t* text;
    double value;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// output would show the raw bytes of the struct.
inline void PrintTo(const SpinTextCase& c, std::ostream* os) { *os << c.name; }

class DurationSpinReading : public ::testing::TestWithParam<SpinTextCase> {};

TEST_P(DurationSpinReading, KeepsDigitsAndSeparatorsAndRoundsToTwoDecimals)
{
    TGanttDurationSpin s;
    // Starts at 7, a number that no typed case yields, so a kept value can be told from one that
    // was read as 0.
    s.SetValue(7);
    // Sets the text directly, without key presses, so the unit detection plays no part and only
    // the reading of the number is tested.
    s.Edit()->setText(QString::fromUtf16(GetParam().text));
    EXPECT_DOUBLE_EQ(s.Value(), GetParam().value);
}

// Characters that are neither digits nor separators drop out first, so "1x2 Tage" reads as 12.
// Rounding then works on hundredths: 0,127 gives 12.7, then 13, hence 0.13. A minus in front
// yields 0, with or without blanks. Text that does not convert keeps the 7, such as "1.5" with its
// dot under German settings.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationSpinReading,
    ::testing::Values(SpinTextCase{"plain", u"4 Tage", 4}, SpinTextCase{"decimal", u"1,5 Tage", 1.5},
                      SpinTextCase{"letters_between", u"1x2 Tage", 12},
                      SpinTextCase{"two_decimals", u"2,125", 2.12},  // 212.5 -> 212, halves to even
                      SpinTextCase{"round_up", u"0,127", 0.13},
                      SpinTextCase{"leading_minus_is_zero", u"-3 Tage", 0},
                      SpinTextCase{"minus_with_blank", u"  - 3", 0},
                      SpinTextCase{"no_number_keeps_value", u"Tage", 7},
                      SpinTextCase{"locale_rule_refuses_dot", u"1.5", 7},
                      SpinTextCase{"empty_keeps_value", u"", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DurationSpin, EnterAndEscapeReachThePanelOnceAndThenItsParent)
{
    Host host;
    // The host owns the spin as its Qt parent, so the plain new needs no matching delete.
    auto* s = new TGanttDurationSpin(&host);
    KeyCounter atHost(&host);
    std::vector<TVirtualKey> keys;
    s->OnKeyDown = [&](TObject* sender, TVirtualKey& key, TShiftState) {
        EXPECT_EQ(sender, s);
        keys.push_back(key);
    };
    s->Edit()->setText(QStringLiteral("6"));
    QTest::keyClick(s->Edit(), Qt::Key_Return);
    EXPECT_EQ(keys, std::vector<TVirtualKey>{VK_RETURN});
    // The path of the key is edit, spin, host. A count of 2 would mean that the edit's unhandled
    // event also travelled up by itself after the spin had passed it on.
    EXPECT_EQ(atHost.presses, 1) << "passed on, not consumed, and not a second time";
    EXPECT_EQ(s->Value(), 6.0);
    QTest::keyClick(s->Edit(), Qt::Key_Escape);
    EXPECT_EQ(keys, (std::vector<TVirtualKey>{VK_RETURN, VK_ESCAPE}));
    EXPECT_EQ(atHost.presses, 2);
    // Replaces the recording handler by one that clears the key, which ends its way to the host.
    s->OnKeyDown = [](TObject*, TVirtualKey& key, TShiftState) { key = 0; };
    QTest::keyClick(s->Edit(), Qt::Key_Return);
    EXPECT_EQ(atHost.presses, 2) << "a handler that takes the key stops it";
    QTest::keyClick(s->Edit(), Qt::Key_A);
    EXPECT_EQ(atHost.presses, 2) << "typed characters stay in the edit";
}

TEST(DurationSpin, SetCharTypesIntoTheEdit)
{
    TGanttDurationSpin s;
    s.SetValue(2);
    s.Edit()->selectAll();
    // With the whole text selected, the character replaces number and unit word alike. The text is
    // then a bare "5", and the value is read from it.
    s.SetChar(QLatin1Char('5'));
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("5"));
    EXPECT_EQ(s.Value(), 5.0);
    // Characters sent this way go through the same unit detection as typed ones: "s" and "t"
    // switch to hours, and the 5 stays.
    s.SetChar(QLatin1Char('s'));
    s.SetChar(QLatin1Char('t'));
    EXPECT_EQ(s.DurationMode(), dmHours);
    EXPECT_EQ(s.Value(), 5.0);
}

TEST(DurationSpin, ChangingTheUnitDoesNotConvertTheValue)
{
    TGanttDurationSpin s;
    s.SetValue(14);
    // Only the unit changes: 14 days become 14 weeks, not 2. Code that needs a conversion has to
    // do it before or after this call.
    s.setProperty("DurationMode", QVariant::fromValue(dmWeeks));
    EXPECT_EQ(s.Value(), 14.0);
    EXPECT_EQ(s.Text(), QStringLiteral("14 Wochen"));
}

TEST(DurationSpin, EnglishTextsFollowTheTextTable)
{
    // Has to come before the spin is created here, so that the spin starts out with the English
    // words.
    CreateDefaultRessources_ENG();
    TGanttDurationSpin s;
    s.SetValue(1);
    EXPECT_EQ(s.Text(), QStringLiteral("1 day"));
    s.Edit()->end(false);
    // The first two letters of "hour" switch the unit as the German words do, and the value 1
    // keeps the word singular.
    QTest::keyClicks(s.Edit(), QStringLiteral("ho"));
    EXPECT_EQ(s.Text(), QStringLiteral("1 hour"));
}

// =============================================================================================
// Currency edit

struct TypingCase {
    // The name follows the same rules as in SpinTextCase, since it also ends up in a test name.
    const char* name;
    const char16_t* typed;
    const char16_t* text;
};
inline void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class CurrencyEditTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(CurrencyEditTyping, KeepsOnlyWhatMakesANumber)
{
    TGanttCurrencyEdit e;
    // Sends one key press for each character, so each is judged against the text and caret that
    // the earlier ones left.
    QTest::keyClicks(&e, QString::fromUtf16(GetParam().typed));
    EXPECT_EQ(e.text(), QString::fromUtf16(GetParam().text));
}

// A refused key drops out alone and typing goes on after it. In "1,2,3" the second comma is lost
// and the 3 becomes the second decimal, giving "1,23". Dot and comma count as the same separator,
// so "1.2,3" ends as "1.23". In "12,345" the 5 would be a third decimal.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurrencyEditTyping,
    ::testing::Values(TypingCase{"digits", u"1234", u"1234"}, TypingCase{"letters_dropped", u"a1b2 c", u"12"},
                      TypingCase{"two_decimals_at_most", u"12,345", u"12,34"},
                      TypingCase{"dot_is_a_separator", u"1.5", u"1.5"},
                      TypingCase{"second_separator_refused", u"1,2,3", u"1,23"},
                      TypingCase{"mixed_separators_refused", u"1.2,3", u"1.23"},
                      TypingCase{"leading_minus", u"-5", u"-5"}, TypingCase{"late_minus_refused", u"5-", u"5"},
                      TypingCase{"second_minus_refused", u"--5", u"-5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrencyEdit, AFullFractionRefusesDigitsUnlessTextIsSelected)
{
    TGanttCurrencyEdit e;
    EXPECT_EQ(e.Digits(), 2);
    e.setText(QStringLiteral("12,34"));
    QTest::keyClick(&e, Qt::Key_9);
    EXPECT_EQ(e.text(), QStringLiteral("12,34"));
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("12,3")) << "Backspace always passes";
    e.setText(QStringLiteral("12,34"));
    // Selects the two decimals "34". The 9 replaces them, so the fraction does not grow beyond its
    // limit and the key is accepted.
    e.setSelection(3, 2);
    QTest::keyClick(&e, Qt::Key_9);
    EXPECT_EQ(e.text(), QStringLiteral("12,9"));
    e.SetDigits(0);
    // Three decimals more than the default would allow are typed after the two already there,
    // which shows that 0 means no limit and not no decimals.
    e.setText(QStringLiteral("1,23"));
    e.end(false);
    QTest::keyClicks(&e, QStringLiteral("456"));
    EXPECT_EQ(e.text(), QStringLiteral("1,23456")) << "Digits below 1 disables the limit";
}

TEST(CurrencyEdit, AMinusOnlyGoesInFront)
{
    TGanttCurrencyEdit e;
    e.setText(QStringLiteral("12"));
    e.setCursorPosition(2);
    QTest::keyClick(&e, Qt::Key_Minus);
    EXPECT_EQ(e.text(), QStringLiteral("12"));
    // The same key on the same text now passes, because the caret stands in front of the first
    // digit.
    e.setCursorPosition(0);
    QTest::keyClick(&e, Qt::Key_Minus);
    EXPECT_EQ(e.text(), QStringLiteral("-12"));
    // Selects the digits behind the minus. Typing over them would leave "--", so the position
    // decides even though the selection would be replaced.
    e.setSelection(1, 2);
    QTest::keyClick(&e, Qt::Key_Minus);
    EXPECT_EQ(e.text(), QStringLiteral("-12")) << "not behind the first character, selection or not";
}

TEST(CurrencyEdit, NavigationAndDeleteKeysPass)
{
    TGanttCurrencyEdit e;
    e.setText(QStringLiteral("12,34"));
    e.end(false);
    QTest::keyClick(&e, Qt::Key_Left);
    // The text has five characters, so one step back from the end gives 4.
    EXPECT_EQ(e.cursorPosition(), 4);
    QTest::keyClick(&e, Qt::Key_Home);
    EXPECT_EQ(e.cursorPosition(), 0);
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), QStringLiteral("2,34"));
    QTest::keyClick(&e, Qt::Key_End);
    EXPECT_EQ(e.cursorPosition(), 4);
    // At the end of the text this moves nothing, so the step left that follows selects just the
    // last character.
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(e.selectedText(), QStringLiteral("4"));
}

TEST(CurrencyEdit, ValueReadsEitherSeparatorUnderGermanSettings)
{
    TGanttCurrencyEdit e;
    struct {
        const char16_t* text;
        // Text that is no number reads as 0 and raises no error: the empty text, a lone minus,
        // letters. "1.234,5" holds both separators and is 0 as well, since thousands separators
        // are not understood.
        double value;
    } cases[] = {{u"12.5", 12.5}, {u"12,5", 12.5}, {u"-0,25", -0.25}, {u"", 0}, {u"-", 0}, {u"1.234,5", 0}, {u"abc", 0}, {u"7", 7}};
    for (const auto& c : cases) {
        e.setText(QString::fromUtf16(c.text));
        EXPECT_DOUBLE_EQ(e.Value(), c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(CurrencyEdit, ValueReadsEitherSeparatorUnderEnglishSettings)
{
    // The scope is a named object so that it lives until the end of the test. An unnamed one would
    // be destroyed at the end of this line.
    TFormatSettingsScope english(TFormatSettings::English());
    TGanttCurrencyEdit e;
    e.setText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(e.Value(), 12.5);
    e.setText(QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(e.Value(), 12.5);
    // Reading takes either separator, but writing uses the one of the current settings, here the
    // dot.
    e.SetValue(3.25);
    EXPECT_EQ(e.text(), QStringLiteral("3.25"));
}

TEST(CurrencyEdit, WritingTheValueUsesTheGeneralFormatUncut)
{
    TGanttCurrencyEdit e;
    e.SetValue(12.5);
    EXPECT_EQ(e.text(), QStringLiteral("12,5"));
    // Five decimals stay, although Digits is 2 by default: that limit governs typing and pasting,
    // not values set in code.
    e.setProperty("Value", 1.23456);
    EXPECT_EQ(e.text(), QStringLiteral("1,23456"));
    EXPECT_DOUBLE_EQ(e.property("Value").toDouble(), 1.23456);
}

TEST(CurrencyEdit, PastedTextGoesThroughTheTypingRules)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Stops the test at once on a null clipboard, since the next lines call methods through the
    // pointer.
    ASSERT_NE(clipboard, nullptr);
    TGanttCurrencyEdit e;
    clipboard->setText(QStringLiteral("12.345abc"));
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    // The pasted characters are judged in turn: the 5 would be a third decimal, and the letters
    // drop out.
    EXPECT_EQ(e.text(), QStringLiteral("12.34"));
    EXPECT_DOUBLE_EQ(e.Value(), 12.34);
    e.setText(QStringLiteral("1,5"));
    e.end(false);
    clipboard->setText(QStringLiteral(",7-"));
    // The second key combination for pasting. From ",7-" the comma is refused because the text
    // already has one, the 7 becomes the second decimal, and the minus is not in front.
    QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.text(), QStringLiteral("1,57"));
    e.clear();
    // The line break drops out like any other character that does not belong in a number, and the
    // digits on both sides join.
    e.InsertFiltered(QStringLiteral("-1\n2"));
    EXPECT_EQ(e.text(), QStringLiteral("-12"));
}

TEST(CurrencyEdit, CopyPassesAndOtherControlKeysAreDropped)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    TGanttCurrencyEdit e;
    e.setText(QStringLiteral("42,5"));
    e.selectAll();
    // Puts a known text on the clipboard first, so that the check after Ctrl+C cannot pass on
    // something left there by an earlier test.
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(&e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("42,5"));
    // The text is still fully selected at this point, so a cut that got through would empty the
    // edit.
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("42,5")) << "Ctrl+X is not among the allowed keys";
}

TEST(CurrencyEdit, EnterGoesOnToTheParent)
{
    Host host;
    auto* e = new TGanttCurrencyEdit(&host);
    KeyCounter atHost(&host);
    std::vector<TVirtualKey> keys;
    e->OnKeyDown = [&](TObject*, TVirtualKey& key, TShiftState) { keys.push_back(key); };
    QTest::keyClick(e, Qt::Key_Return);
    // The edit's own handler sees the key first and leaves it unchanged. The host then gets it
    // exactly once.
    EXPECT_EQ(atHost.presses, 1);
    EXPECT_EQ(keys, std::vector<TVirtualKey>{VK_RETURN});
}

// =============================================================================================
// Image combo box

namespace {

// Two images for three combo items, so that index 2 stands for an item without an image. The
// caller owns the list and passes the combo a bare pointer. In the tests the list is a local, so
// it dies before the fixture's combo.
std::unique_ptr<TImageList> TwoImages()
{
    auto list = std::make_unique<TImageList>(16, 16);
    list->AddImage(NewImage(16, 16, clRed));
    list->AddImage(NewImage(16, 16, clBlue));
    return list;
}

// A combo box with three items and a fixed font, plus a pair of helpers: Drawn lets the combo
// paint an item, and Expected paints the same by hand for a comparison pixel by pixel.
struct ComboFixture : ::testing::Test {
    TGanttImageComboBox combo;
    void SetUp() override
    {
        // "beta" is in lower case so that the test of SetText can tell the item's own spelling
        // from the text searched for.
        combo.SetItems({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")});
        TFont f;
        f.SetName(QStringLiteral("DejaVu Sans"));
        f.SetHeight(-12);
        f.SetColor(clBlack);
        combo.SetFont(f);
    }
    /// Draws one item into a fresh image with the canvas set up as for a list item.
    QImage Drawn(int index)
    {
        // The image starts out lime while the brush is yellow, so any spot that DrawItem leaves
        // unpainted shows up as a difference.
        QImage img = NewImage(120, 20, clLime);
        TCanvas c(&img);
        c.Font().Assign(combo.Font());
        c.Brush().SetColor(clYellow);
        combo.DrawItem(c, index, TRect(0, 0, 120, 20), TOwnerDrawState());
        c.ReleaseHandle();
        return img;
    }
    // Builds the reference image with the same size, font and brush as Drawn. A negative image or
    // textX leaves that part out, which gives the plain background when both are negative.
    QImage Expected(int image, int textX, const QString& text)
    {
        QImage img = NewImage(120, 20, clYellow);
        TCanvas c(&img);
        c.Font().Assign(combo.Font());
        c.Brush().SetColor(clYellow);
        if (image >= 0)
            c.DrawImage(TRect(2, 0, 18, 16), NewImage(16, 16, image == 0 ? clRed : clBlue), TRect(0, 0, 16, 16));
        // The text starts at the top edge, y = 0, and is not centred in the row.
        if (textX >= 0)
            c.TextOut(textX, 0, text);
        c.ReleaseHandle();
        return img;
    }
};

} // namespace

TEST_F(ComboFixture, StartsAsADropDownListWithoutImages)
{
    TGanttImageComboBox c;
    EXPECT_FALSE(c.isEditable());
    EXPECT_EQ(c.Images(), nullptr);
    EXPECT_TRUE(c.ShowCaptions());
    EXPECT_EQ(c.ItemIndex(), -1);
}

TEST_F(ComboFixture, AnImageListSetsTheItemHeightToItsHeightPlusTwo)
{
    // Sets a height of its own first, to show that assigning a list replaces it: 16 + 2 = 18.
    combo.SetItemHeight(30);
    auto list = TwoImages();
    combo.SetImages(list.get());
    EXPECT_EQ(combo.ItemHeight(), 18);
    EXPECT_EQ(combo.view()->sizeHintForRow(0), 18);
    combo.SetImages(nullptr);
    EXPECT_EQ(combo.ItemHeight(), 18) << "no list: the height stays";
    // The handler gets the height by reference, already filled with the item height, and may
    // change it: 18 + 2 = 20 for index 2.
    combo.OnMeasureItem = [](TObject*, int index, int& height) { height += index; };
    EXPECT_EQ(combo.MeasureItem(2), 20);
}

TEST_F(ComboFixture, ForgetsAnImageListThatIsDestroyed)
{
    auto list = TwoImages();
    combo.SetImages(list.get());
    // Destroys the list while the combo still refers to it. The combo has to notice this by
    // itself, since nobody calls SetImages.
    list.reset();
    EXPECT_EQ(combo.Images(), nullptr);
    // The text moves back to x = 2, so the indent for images goes away together with the list.
    EXPECT_EQ(Drawn(0), Expected(-1, 2, QStringLiteral("Alpha"))) << "drawn as without a list";
}

TEST_F(ComboFixture, ItemsShowTheirImageAndTheTextBesideIt)
{
    auto list = TwoImages();
    combo.SetImages(list.get());
    // The text starts at image width plus 6, that is 22, which leaves four pixels after an image
    // drawn from 2 to 18.
    EXPECT_EQ(Drawn(0), Expected(0, 16 + 6, QStringLiteral("Alpha")));
    EXPECT_EQ(Drawn(1), Expected(1, 16 + 6, QStringLiteral("beta")));
    EXPECT_EQ(Drawn(2), Expected(-1, 16 + 6, QStringLiteral("Gamma"))) << "no image: text only, indented";
    combo.SetShowCaptions(false);
    EXPECT_EQ(Drawn(0), Expected(0, -1, QString()));
    // Neither list nor captions nor a valid index: just the background is filled.
    combo.SetImages(nullptr);
    EXPECT_EQ(Drawn(-1), Expected(-1, -1, QString()));
}

TEST_F(ComboFixture, WithoutAListTheTextStartsTwoPixelsIn)
{
    EXPECT_EQ(Drawn(2), Expected(-1, 2, QStringLiteral("Gamma")));
    // The background is still painted in full for such an index.
    EXPECT_EQ(Drawn(7), Expected(-1, 2, QString())) << "an index beyond the items draws no text";
}

TEST_F(ComboFixture, OnDrawItemReplacesAllDrawing)
{
    std::vector<std::tuple<int, TRect, bool, bool>> calls;
    combo.OnDrawItem = [&](TObject* control, int index, const TRect& rect, TOwnerDrawState state) {
        EXPECT_EQ(control, &combo);
        // Canvas is asked from inside the handler, because the combo has one only while it paints
        // its own box. Afterwards it is null again, as the last check shows.
        calls.emplace_back(index, rect, state.Contains(odComboBoxEdit), combo.Canvas() != nullptr);
    };
    // The image is still entirely lime, so with a handler set the combo does not even fill the
    // background.
    EXPECT_EQ(Drawn(1), NewImage(120, 20, clLime));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<0>(calls[0]), 1);
    // The second call comes from painting the widget itself, where the closed box shows the
    // selected item.
    combo.SetItemIndex(2);
    combo.resize(150, 24);
    (void)combo.grab();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::get<0>(calls[1]), 2);
    EXPECT_TRUE(std::get<2>(calls[1])) << "the closed box draws its item with the edit state";
    EXPECT_TRUE(std::get<3>(calls[1])) << "the handler draws on the combo's canvas";
    EXPECT_EQ(combo.Canvas(), nullptr);
}

TEST_F(ComboFixture, SetTextSelectsTheFirstItemIgnoringCase)
{
    combo.SetText(QStringLiteral("BETA"));
    EXPECT_EQ(combo.ItemIndex(), 1);
    // The text comes back in the item's spelling, not in that of the argument.
    EXPECT_EQ(combo.Text(), QStringLiteral("beta"));
    // An unknown text clears the selection instead of keeping the old one, and the empty Text
    // follows from that.
    combo.SetText(QStringLiteral("delta"));
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), QString());
    combo.setProperty("Text", QStringLiteral("gamma"));
    EXPECT_EQ(combo.ItemIndex(), 2);
}

TEST_F(ComboFixture, ItemIndexOutsideTheItemsSelectsNone)
{
    for (int index : {-1, 3, 1 << 30, -7}) {
        // Selects a valid item in each round, so the -1 checked below must come from the call
        // under test and not from the round before.
        combo.SetItemIndex(1);
        combo.SetItemIndex(index);
        EXPECT_EQ(combo.ItemIndex(), -1) << index;
    }
}

TEST_F(ComboFixture, UserSelectionFiresClickThenChange)
{
    std::vector<std::string> order;
    combo.OnClick = [&](TObject*) { order.push_back("click"); };
    combo.OnChange = [&](TObject*) { order.push_back("change"); };
    combo.SetItemIndex(0);
    EXPECT_TRUE(order.empty()) << "setting the index in code is no user selection";
    // The arrow key moves the selection the way a user would, from 0 to 1, and that fires both
    // handlers.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"click", "change"}));
}

TEST_F(ComboFixture, PropertiesAndFrameworkEventsAreThere)
{
    auto list = TwoImages();
    // The variant has to carry the exact pointer type of the property, hence fromValue on the
    // pointer. The list remains owned by this test.
    combo.setProperty("Images", QVariant::fromValue(list.get()));
    EXPECT_EQ(combo.Images(), list.get());
    EXPECT_EQ(combo.ItemHeight(), 18);
    EXPECT_EQ(combo.property("Items").toStringList().size(), 3);
    EXPECT_EQ(combo.property("DropDownCount").toInt(), combo.maxVisibleItems());
    EventRecorder<TObject*> entered, exited, doubleClicked;
    combo.OnEnter = entered.Callback();
    combo.OnExit = exited.Callback();
    combo.OnDblClick = doubleClicked.Callback();
    // The events are sent directly to the combo, so both handlers fire once, whether or not the
    // window could really get the focus.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&combo, &in);
    QCoreApplication::sendEvent(&combo, &out);
    EXPECT_EQ(entered.Count(), 1u);
    EXPECT_EQ(exited.Count(), 1u);
    std::vector<TVirtualKey> released;
    combo.OnKeyUp = [&](TObject*, TVirtualKey& key, TShiftState) { released.push_back(key); };
    // Sends a release without a press, since OnKeyUp depends on the release alone.
    QTest::keyRelease(&combo, Qt::Key_Escape);
    EXPECT_EQ(released, std::vector<TVirtualKey>{VK_ESCAPE});
}

TEST_F(ComboFixture, AKeyUpHandlerThatClearsTheKeyConsumesTheRelease)
{
    combo.OnKeyUp = [](TObject*, TVirtualKey& key, TShiftState) {
        if (key == VK_ESCAPE)
            key = 0;
    };
    // The event is built by hand so that its accepted flag can be read after delivery. QTest's key
    // functions do not give the event back.
    QKeyEvent consumed(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&combo, &consumed);
    // The flag alone would prove little, as a new event starts out accepted. The Return key below
    // is the counterpart: left to the combo box, it comes back ignored.
    EXPECT_TRUE(consumed.isAccepted());
    QKeyEvent passed(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&combo, &passed);
    EXPECT_FALSE(passed.isAccepted()) << "a key the handler leaves goes on to the combo box, which ignores it";
}
