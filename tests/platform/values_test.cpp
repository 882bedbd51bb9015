// Colour, geometry, variant, string-list, set and key values of the platform layer.

#include "platform/color.h"
#include "platform/enumset.h"
#include "platform/keys.h"
#include "platform/stringlist.h"
#include "platform/types.h"
#include "platform/variant.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(Color, LayoutIsBlueGreenRed)
{
    // Red sits in the lowest byte: 1 + 2 * 0x100 + 3 * 0x10000 = 0x030201. Reading such a number
    // as the usual web notation would swap red and blue.
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
    EXPECT_EQ(clRed, 0x0000FF);
    EXPECT_EQ(clSilver, 0xC0C0C0);
    EXPECT_EQ(static_cast<std::uint32_t>(clNone), 0x1FFFFFFFu);
    EXPECT_EQ(static_cast<std::uint32_t>(clDefault), 0x20000000u);
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

TEST(Color, SystemColoursResolveToFixedValues)
{
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    // clNone lies outside the range of plain colours but is no system colour either, so code must
    // test for it separately.
    EXPECT_FALSE(IsSystemColor(clNone));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(160, 160, 160));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(0, 120, 215));
    // A colour that is no system colour passes through unchanged.
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    // The low byte asks for index 255, and the result falls back to black.
    EXPECT_EQ(ColorToRGB(ColorFromBits(0xFF0000FF)), clBlack) << "an unknown system index must not read past the table";
}

TEST(Color, NamesRoundTrip)
{
    // A known colour is written by name, others as a dollar sign and eight hex digits in the same
    // blue, green, red order as the value.
    EXPECT_EQ(ColorToString(clBtnFace), QStringLiteral("clBtnFace"));
    EXPECT_EQ(ColorToString(RGB(1, 2, 3)), QStringLiteral("$00030201"));
    TColor c = 0;
    // Names are read without regard to case, while writing gives the fixed spelling.
    ASSERT_TRUE(TryStringToColor(QStringLiteral("clnavy"), c));
    EXPECT_EQ(c, clNavy);
    ASSERT_TRUE(TryStringToColor(QStringLiteral("$00030201"), c));
    EXPECT_EQ(c, RGB(1, 2, 3));
    EXPECT_FALSE(TryStringToColor(QStringLiteral("purplish"), c));
}

struct ColorNumberCase {
    const char* name;
    const char16_t* text;
    bool ok;
    // Compared only when ok is true; the rows that fail leave it at 0.
    std::uint32_t bits;
};

class ColorNumberTable : public ::testing::TestWithParam<ColorNumberCase> {};

TEST_P(ColorNumberTable, NumbersReadAsColourBits)
{
    const ColorNumberCase c = GetParam();
    // Starting from a colour other than 0 shows up a failed read that clears the result.
    TColor color = clLime;
    EXPECT_EQ(TryStringToColor(QString::fromUtf16(c.text), color), c.ok);
    EXPECT_EQ(static_cast<std::uint32_t>(color), c.ok ? c.bits : static_cast<std::uint32_t>(clLime))
        << "a failed read leaves the colour alone";
}

// The accepted numbers are those that fit 32 bits, signed in decimal or written in hex. A negative
// number is taken by its bit pattern, so -1 gives 0xFFFFFFFF and -2147483648 gives 0x80000000. One
// less fails, and so does $100000000, which needs 33 bits. Blanks around the number are allowed,
// but text after the digits is not, so "12ab" is refused rather than read as 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorNumberTable,
    ::testing::Values(ColorNumberCase{"Decimal", u" 255 ", true, 0x0000FFu},
                      ColorNumberCase{"DollarHex", u"$FF0000", true, 0xFF0000u},
                      ColorNumberCase{"CHex", u"0X00ff00", true, 0x00FF00u},
                      ColorNumberCase{"SystemColourBits", u"$FF00000F", true, 0xFF00000Fu},
                      ColorNumberCase{"Negative", u"-1", true, 0xFFFFFFFFu},
                      ColorNumberCase{"SmallestInt", u"-2147483648", true, 0x80000000u},
                      ColorNumberCase{"BelowInt", u"-2147483649", false, 0},
                      ColorNumberCase{"Above32Bits", u"$100000000", false, 0},
                      ColorNumberCase{"Empty", u"", false, 0},
                      ColorNumberCase{"DollarOnly", u"$", false, 0},
                      ColorNumberCase{"Garbage", u"12ab", false, 0}),
    [](const ::testing::TestParamInfo<ColorNumberCase>& info) { return std::string(info.param.name); });

TEST(Rect, RightAndBottomAreExclusive)
{
    // The width is 30 - 10 = 20 and the height 25 - 20 = 5, so the last point inside is (29, 24).
    const TRect r = Rect(10, 20, 30, 25);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 5);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_TRUE(r.Contains(29, 24));
    EXPECT_FALSE(r.Contains(30, 24));
    EXPECT_FALSE(r.Contains(29, 25));
    // QRect is built from position and size, and its own right and bottom are one less than those
    // of TRect. The conversion has to go through width and height to come back equal.
    EXPECT_EQ(r.ToQRect(), QRect(10, 20, 20, 5));
    EXPECT_EQ(TRect::FromQRect(r.ToQRect()), r);
    // Bounds takes left, top, width and height: 1 + 3 = 4 and 2 + 4 = 6 give the right and bottom
    // edge.
    EXPECT_EQ(Bounds(1, 2, 3, 4), Rect(1, 2, 4, 6));
    // The larger left and top and the smaller right and bottom win: 25, 20, 30 and 22.
    EXPECT_EQ(r.Intersected(Rect(25, 0, 100, 22)), Rect(25, 20, 30, 22));
    // Without overlap the result is the default rectangle, not one of zero width at x = 30, so it
    // can be compared directly with TRect().
    EXPECT_EQ(r.Intersected(Rect(30, 20, 40, 25)), TRect()) << "touching rectangles do not overlap";
    EXPECT_TRUE(Rect(5, 5, 5, 9).IsEmpty());
}

// A default variant is empty, and Null is a kind of its own. Both give an empty text, so ToString
// cannot tell them apart, but comparing them does.
TEST(Variant, NullAndEmptyAreDifferent)
{
    const TVariant empty;
    const TVariant null = TVariant::Null();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(null.IsEmpty());
    EXPECT_NE(empty, null);
    EXPECT_TRUE(empty.IsNullOrEmpty());
    EXPECT_EQ(empty.ToString(), QString());
    EXPECT_EQ(null.ToString(), QString());
}

TEST(Variant, ConversionsFailVisibly)
{
    // Starts as true, so a conversion that forgot to report its failure would be noticed. The
    // value returned on failure is 0, which only ok tells apart from a real 0.
    bool ok = true;
    EXPECT_EQ(TVariant().ToDouble(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TVariant(QStringLiteral("abc")).ToDate(&ok), 0);
    EXPECT_FALSE(ok);
    // The decimal comma and the day before the month come from the settings in force here, as the
    // test sets none itself.
    EXPECT_EQ(TVariant(QStringLiteral("12,5")).ToDouble(&ok), 12.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TVariant(QStringLiteral("01.02.2024")).ToDate(&ok), EncodeDate(2024, 2, 1));
    EXPECT_TRUE(ok);
}

TEST(Variant, TextOfEachKind)
{
    // True is written as -1, not 1, so text made from a variant must be read back with that in
    // mind.
    EXPECT_EQ(TVariant(true).ToString(), QStringLiteral("-1"));
    EXPECT_EQ(TVariant(false).ToString(), QStringLiteral("0"));
    EXPECT_EQ(TVariant(42).ToString(), QStringLiteral("42"));
    EXPECT_EQ(TVariant(2.5).ToString(), QStringLiteral("2,5"));
    EXPECT_EQ(TVariant::FromDate(EncodeDate(2024, 2, 1)).ToString(), QStringLiteral("01.02.2024"));
    // Currency keeps four decimals and rounds the rest: 1.23456 becomes 1.2346.
    EXPECT_EQ(TVariant::FromCurrency(1.23456).ToString(), QStringLiteral("1,2346"));
    // Without a constructor of its own, a text literal could turn into a bool, because C++ prefers
    // the built-in pointer conversion to one through a class.
    EXPECT_EQ(TVariant(u"x").Type(), TVarType::String);
}

// A break ends a line rather than separating two. So "a\n" is one line, "a\n\n" is a line and an
// empty one, and a lone break is one empty line. CR, LF and the pair CR LF each count as one
// break.
TEST(StringList, LineRuleOfTheFramework)
{
    EXPECT_EQ(SplitLines(QString()), QStringList());
    EXPECT_EQ(SplitLines(QStringLiteral("a")), QStringList({QStringLiteral("a")}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\rc\nd")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\n")), QStringList({QStringLiteral("a")})) << "a trailing break adds no line";
    EXPECT_EQ(SplitLines(QStringLiteral("a\n\n")), QStringList({QStringLiteral("a"), QString()}));
    EXPECT_EQ(SplitLines(QStringLiteral("\n")), QStringList({QString()}));
    EXPECT_EQ(SplitLines(QStringLiteral("\r\n\r\n")), QStringList({QString(), QString()}));
}

TEST(StringList, IndexOfIgnoresCaseAndIndexesAreChecked)
{
    TStringList list;
    list.SetText(QStringLiteral("Alpha\nbeta\n"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("BETA")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("gamma")), -1);
    // Whatever breaks were read, the text is written with CR LF after every line, the last one
    // included.
    EXPECT_EQ(list.Text(), QStringLiteral("Alpha\r\nbeta\r\n"));
    // Reading outside 0 to Count() - 1 gives an empty text instead of failing, so the caller
    // cannot tell it from an empty line.
    EXPECT_EQ(list.Get(-1), QString());
    EXPECT_EQ(list.Get(2), QString());
    // Deleting past the end does nothing, and inserting past the end appends. The two lines are
    // still there, so the new one lands at index 2.
    list.Delete(5);
    list.Insert(99, QStringLiteral("last"));
    EXPECT_EQ(list.Get(2), QStringLiteral("last"));
    EXPECT_EQ(list.CommaText(), QStringLiteral("Alpha,beta,last"));
}

namespace {
// The gaps matter: bits follow the value of the enumerator, not its place in the list, and 15 is
// the last bit that fits the 16-bit storage used below.
enum Small : std::uint8_t { s0, s1, s2, s9 = 9, s15 = 15 };
}

TEST(EnumSet, BitNStandsForOrdinalN)
{
    EnumSet<Small, std::uint16_t> set{s1, s9};
    EXPECT_EQ(set.Bits(), (1u << 1) | (1u << 9));
    EXPECT_TRUE(set.Contains(s9));
    EXPECT_FALSE(set.Contains(s0));
    // Include and Exclude change the set in place and can be chained, leaving bits 9 and 15.
    set.Include(s15).Exclude(s1);
    EXPECT_EQ(set.Bits(), (1u << 9) | (1u << 15));
    EXPECT_TRUE((EnumSet<Small, std::uint16_t>{s9}).IsSubsetOf(set));
    EXPECT_EQ((set - EnumSet<Small, std::uint16_t>{s9}).Bits(), 1u << 15);
}

struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // The expected code, where 0 means that the key has no counterpart.
    TVirtualKey vk;
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, QtKeysMapToVirtualKeys)
{
    const KeyCase c = GetParam();
    EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.modifiers), c.vk);
}

// The keypad modifier decides between keys that Qt reports alike: Key_5 gives '5', which is 53,
// from the main block but 101 from the keypad. Return and the keypad's Enter are two Qt keys and
// both give 13. Letters give the code of the capital, with or without Ctrl.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, 13},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 13},
                                           KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, 27},
                                           KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, 37},
                                           KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, 38},
                                           KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, 39},
                                           KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, 40},
                                           KeyCase{"Insert", Qt::Key_Insert, Qt::NoModifier, 45},
                                           KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, 46},
                                           KeyCase{"F2", Qt::Key_F2, Qt::NoModifier, 113},
                                           KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, 'C'},
                                           KeyCase{"Digit5", Qt::Key_5, Qt::NoModifier, '5'},
                                           KeyCase{"Keypad5", Qt::Key_5, Qt::KeypadModifier, 101},
                                           KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, 34},
                                           KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, 109},
                                           KeyCase{"Unknown", Qt::Key_unknown, Qt::NoModifier, 0}),
                         test::NameOfRow());

TEST(Keys, ShiftStateAndBackMapping)
{
    // The last argument adds the double-click flag. Alt was not passed in and must stay out of the
    // set.
    const TShiftState s = ShiftStateFromQt(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton, true);
    EXPECT_TRUE(s.Contains(ssShift));
    EXPECT_TRUE(s.Contains(ssCtrl));
    EXPECT_TRUE(s.Contains(ssLeft));
    EXPECT_TRUE(s.Contains(ssDouble));
    EXPECT_FALSE(s.Contains(ssAlt));
    EXPECT_EQ(QtKeyFromVirtualKey(VK_F2), Qt::Key_F2);
    EXPECT_EQ(QtKeyFromVirtualKey(VK_DELETE), Qt::Key_Delete);
    // Code 0 maps back to the unknown key, matching the row "Unknown" in the table above.
    EXPECT_EQ(QtKeyFromVirtualKey(0), Qt::Key_unknown);
}
