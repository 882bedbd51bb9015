/*
 * Pins the shared types, constants and default fonts that other code relies on by value:
 * enumeration ordinals and stored names, set bits, record defaults and font sizes. The checks on
 * types work on constants and local records and need no set-up. The font tests read global
 * pointers that must already be filled by the initialisation at load time. The counting test adds
 * one reference and gives it back, so it leaves the globals as it found them.
 */
#include "foundation/ganttconsts.h"

#include <QtCore/QMetaEnum>

#include <gtest/gtest.h>

using namespace vantrel;

TEST(SharedTypes, EnumerationsAreOneByteWithStoredNamesInOrder)
{
    static_assert(sizeof(TOperationMode) == 1 && sizeof(TGanttTimeFormat) == 1 && sizeof(TBarShape) == 1);
    // The last ordinal fixes the number of values: a member inserted before it would shift it, and
    // with it the numbers of the members behind.
    EXPECT_EQ(omRowDrag, 25) << "26 operation modes";
    EXPECT_EQ(tmfDayShortDayNumber, 30) << "31 time formats";
    EXPECT_EQ(bsCordelia, 26);
    EXPECT_EQ(etImageComboBox, 11);
    EXPECT_EQ(btPertBar, 9);
    const QMetaEnum e = QMetaEnum::fromType<TGanttColumnEditorType>();
    EXPECT_STREQ(e.valueToKey(etAutoDuration), "etAutoDuration");
    EXPECT_STREQ(QMetaEnum::fromType<TOperationMode>().valueToKey(omBarChangeRow), "omBarChangeRow");
    EXPECT_STREQ(QMetaEnum::fromType<TGanttTimeFormat>().valueToKey(tmfWeekStartDay), "tmfWeekStartDay");
}

TEST(SharedTypes, BarTypeSets)
{
    // Ten bar types need ten bits, hence two bytes; the full set is 0x3FF, the ten lowest bits.
    static_assert(sizeof(TGanttBarTypeSet) == 2);
    EXPECT_FALSE(btScheduleBars.Contains(btSummaryBar));
    EXPECT_FALSE(btScheduleBars.Contains(btPertBar));
    EXPECT_FALSE(btNonScheduleBars.Contains(btSummaryBar));
    EXPECT_FALSE(btNonScheduleBars.Contains(btPertBar));
    EXPECT_TRUE(btAllBars.Contains(btBaseBar));
    EXPECT_EQ(btAllBars.Bits(), 0x3FF);
    EXPECT_TRUE(btShadowBars.IsSubsetOf(btNonScheduleBars));
    EXPECT_EQ(btScheduleBars.Bits(), (1u << btTaskBar) | (1u << btProgressBar) | (1u << btMileStoneBar));
}

TEST(SharedTypes, SeventhBrushStyleIsTheDiagonalCross)
{
    EXPECT_EQ(bsDiagCross, 7);
    EXPECT_EQ(bsCross, 6);
}

TEST(SharedTypes, SelectionRangeNeedsAllFourBounds)
{
    // Row and column 0 are valid bounds. A single -1 is enough to make the range no selection, and
    // a default range is none.
    EXPECT_TRUE((TSelectionRange{0, 2, 1, 1}).IsSelection());
    EXPECT_FALSE((TSelectionRange{-1, 2, 1, 1}).IsSelection());
    EXPECT_FALSE((TSelectionRange{0, 2, 1, -1}).IsSelection());
    EXPECT_FALSE(TSelectionRange{}.IsSelection());
}

TEST(SharedTypes, RecordsAndGlobals)
{
    TBarDrawOptions a;
    a.DrawStyle = dsPattern;
    a.BrushStyle = bsDiagCross;
    a.GradientDirection = gdVertical;
    a.ProgressColor = clRed;
    TBarDrawOptions b;
    b.Assign(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(THintInfo{}.Position, TPoint(-1, -1));
    const TCellProperties none;
    EXPECT_EQ(none.VisibleRowIndex, -1);
    EXPECT_EQ(none.ColumnIndex, -1);
    EXPECT_EQ(CellMarginLeft, 3);
    EXPECT_EQ(CellMarginBottom, 3);
    EXPECT_EQ(TAutoTextKeywords[0], QStringLiteral("[Time]"));
    EXPECT_EQ(TAutoTextKeywords[5], QStringLiteral("[PageFromPages]"));
}

TEST(DefaultFonts, ExistWithTheirSizesAndColourWhateverFacesAreInstalled)
{
    ASSERT_NE(dfHeaderSegoe, nullptr);
    ASSERT_NE(dfTextBarFont, nullptr);
    ASSERT_NE(dfCellFont, nullptr);
    // Height is the size in points at 96 dots per inch, negated: 12 * 96 / 72 = 16, and 11 gives
    // 14.67, rounded to 15.
    EXPECT_EQ(dfHeaderSegoe->Size(), 12);
    EXPECT_EQ(dfHeaderSegoe->Height(), -16);
    EXPECT_EQ(dfTextBarFont->Size(), 9);
    EXPECT_EQ(dfTextBarFont->Height(), -12);
    EXPECT_EQ(dfCellFont->Size(), 11);
    EXPECT_EQ(dfCellFont->Height(), -15);
    for (const TFont* f : {dfHeaderSegoe, dfTextBarFont, dfCellFont}) {
        EXPECT_EQ(f->Color(), clBlack);
        EXPECT_TRUE(f->Style().IsEmpty());
        EXPECT_FALSE(f->Name().isEmpty());
    }
}

TEST(DefaultFonts, InitAndReleaseAreCounted)
{
    // Comparing the pointer, not the contents, shows that neither call replaced the font object.
    TFont* before = dfCellFont;
    InitDefautFonts();
    EXPECT_EQ(dfCellFont, before) << "a nested init creates nothing";
    ReleaseDefaultFonts();
    EXPECT_EQ(dfCellFont, before) << "only the matching last release frees";
}
