#include "platform/rounding.h"

#include <gtest/gtest.h>

using namespace vantrel;

struct RoundCase {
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
                         ::testing::Values(RoundCase{0.5, 0, 0}, RoundCase{1.5, 2, 1}, RoundCase{2.5, 2, 2},
                                           RoundCase{3.5, 4, 3}, RoundCase{-0.5, 0, 0}, RoundCase{-1.5, -2, -1},
                                           RoundCase{-2.5, -2, -2}, RoundCase{2.4999, 2, 2}, RoundCase{2.5001, 3, 2},
                                           RoundCase{-2.7, -3, -2}, RoundCase{1e10 + 0.5, 10000000000, 10000000000}));

TEST(Rounding, NonFiniteValuesGiveZeroInsteadOfUndefinedBehaviour)
{
    EXPECT_EQ(Round(std::nan("")), 0);
    EXPECT_EQ(Trunc(INFINITY), 0);
    EXPECT_GT(Round(1e30), 0);
}

struct MulDivCase {
    int number, numerator, denominator, expected;
};

class MulDivTable : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTable, RoundsHalvesAwayFromZero)
{
    const MulDivCase c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, MulDivTable,
                         ::testing::Values(MulDivCase{9, 96, 72, 12},    // 9 pt is 12 px
                                           MulDivCase{11, 96, 72, 15},   // 14.67 -> 15
                                           MulDivCase{12, 96, 72, 16},
                                           MulDivCase{8, 96, 72, 11},    // 10.67 -> 11
                                           MulDivCase{3, 1, 2, 2},       // 1.5 -> 2, not to even
                                           MulDivCase{5, 1, 2, 3},       // 2.5 -> 3
                                           MulDivCase{-3, 1, 2, -2},     // -1.5 -> -2
                                           MulDivCase{-12, 72, 96, -9},
                                           MulDivCase{7, 1, 0, -1},      // zero denominator
                                           MulDivCase{2000000000, 3, 3, 2000000000})); // 64-bit product
