// A form that holds the chart includes only the chart's header (the palette's include file):
// that header must bring in what code beside the form uses with it, the columns, the rows and
// the shared constants. This file includes nothing else of the library.

#include "control/orbelle.h"

#include <gtest/gtest.h>

using namespace vantrel;

// Complete types, not forward declarations.
static_assert(sizeof(TGanttRow) > 0 && sizeof(TGanttColumn) > 0 && sizeof(TGanttColumns) > 0);

TEST(ChartIncludeFile, BringsInTheColumnsTheRowsAndTheConstants)
{
    TVantrel chart;
    TGanttColumn* column = chart.Columns()->Add(etDateTime);
    EXPECT_EQ(column->PropertySelector(), etDateTime);
    EXPECT_EQ(chart.Rows().Count(), 0);
    EXPECT_EQ(chart.GraphType(), gtGantt);
}
