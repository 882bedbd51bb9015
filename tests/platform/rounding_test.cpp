/*
 * Pins down how Round, Trunc and MulDiv treat halves, signs and extreme values, using tables of
 * named rows and a comparison with std::nearbyint. The two rounding rules differ on purpose in
 * these tests: Round takes 2.5 to the even 2, while MulDiv takes 5 * 1 / 2 to 3. The comparison
 * holds only in the default floating-point mode, round to nearest even, which nothing here
 * changes.
 */
#include "platform/rounding.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace vantrel;

// The name becomes part of the test's name, which googletest wants unique within the suite and
// free of blanks.
struct RoundCase {
    const char* name;
    double value;
    std::int64_t rounded;
    std::int64_t truncated;
};

class RoundingTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTable, HalvesGoToTheEvenNeighbourAndTruncationGoesTowardZero)
{
    const RoundCase c = GetParam();
    EXPECT_EQ(Round(c.value), c.rounded) << c.value;
    EXPECT_EQ(Trunc(c.value), c.truncated) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Values, RoundingTable,
                         ::testing::Values(RoundCase{"Half", 0.5, 0, 0}, RoundCase{"OneAndAHalf", 1.5, 2, 1},
                                           RoundCase{"TwoAndAHalf", 2.5, 2, 2}, RoundCase{"ThreeAndAHalf", 3.5, 4, 3},
                                           RoundCase{"MinusHalf", -0.5, 0, 0}, RoundCase{"MinusOneAndAHalf", -1.5, -2, -1},
                                           RoundCase{"MinusTwoAndAHalf", -2.5, -2, -2}, RoundCase{"JustBelowAHalf", 2.4999, 2, 2},
                                           RoundCase{"JustAboveAHalf", 2.5001, 3, 2}, RoundCase{"MinusTwoPointSeven", -2.7, -3, -2},
                                           RoundCase{"LargeHalf", 1e10 + 0.5, 10000000000, 10000000000}),
                         test::NameOfRow());

// Converting such values straight to an integer is undefined in C++. For 1e30, finite but far
// beyond 64 bits, only the sign of the result is fixed.
TEST(Rounding, NonFiniteValuesGiveZeroInsteadOfUndefinedBehaviour)
{
    EXPECT_EQ(Round(std::nan("")), 0);
    EXPECT_EQ(Trunc(INFINITY), 0);
    EXPECT_GT(Round(1e30), 0);
}

// 0.49999999999999994 is the largest double below a half: adding 0.5 and cutting off would give 1
// instead of 0. 4503599627370495.5 is the last double with a fraction and goes up to the even
// 4503599627370496.
TEST(Rounding, AgreesWithTheLibraryRoundingOnHalvesAndAtTheEndOfExactFractions)
{
    // Below 2^52 halves are decided in integers; from there on every double is whole.
    for (const double value : {4503599627370495.5, -4503599627370495.5, 4503599627370494.5, 4503599627370496.0,
                               9007199254740993.0, 0.49999999999999994, -0.49999999999999994, 86400000.5})
        EXPECT_EQ(Round(value), static_cast<std::int64_t>(std::nearbyint(value))) << value;
    std::mt19937_64 random(52);
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t(1) << 53), std::int64_t(1) << 53);
    std::uniform_int_distribution<int> quarter(0, 3);
    for (int i = 0; i < 20000; ++i) {
        // The shift varies the magnitude from about 2^53 down to 2^13, and the quarters make
        // roughly every fourth small value an exact half. For large values the sum is itself
        // rounded first, which does no harm as both sides receive the same double.
        const double value = static_cast<double>(whole(random) >> (i % 40)) + quarter(random) * 0.25;
        ASSERT_EQ(Round(value), static_cast<std::int64_t>(std::nearbyint(value))) << value;
    }
}

// A zero denominator gives -1, which is also an ordinary result, as for -1 * 1 / 1, so callers
// cannot take it as proof of an error. The product needs 64 bits: 2000000000 * 3 exceeds an int
// although the quotient fits.
struct MulDivCase {
    const char* name;
    int number, numerator, denominator, expected;
};

class MulDivTable : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTable, RoundsHalvesAwayFromZero)
{
    const MulDivCase c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, MulDivTable,
                         ::testing::Values(MulDivCase{"NinePoints", 9, 96, 72, 12},    // 9 pt is 12 px
                                           MulDivCase{"ElevenPoints", 11, 96, 72, 15},   // 14.67 -> 15
                                           MulDivCase{"TwelvePoints", 12, 96, 72, 16},
                                           MulDivCase{"EightPoints", 8, 96, 72, 11},     // 10.67 -> 11
                                           MulDivCase{"OneAndAHalf", 3, 1, 2, 2},        // 1.5 -> 2, not to even
                                           MulDivCase{"TwoAndAHalf", 5, 1, 2, 3},        // 2.5 -> 3
                                           MulDivCase{"MinusOneAndAHalf", -3, 1, 2, -2}, // -1.5 -> -2
                                           MulDivCase{"NegativePixelsToPoints", -12, 72, 96, -9},
                                           MulDivCase{"ZeroDenominator", 7, 1, 0, -1},
                                           MulDivCase{"SixtyFourBitProduct", 2000000000, 3, 3, 2000000000}),
                         test::NameOfRow());
