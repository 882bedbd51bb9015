/*
 * Gives legend tests direct access to a cell, pictures of one colour, and a comparison of two
 * legends. The comparison walks rows, then the cells inside them, then borders, and the trace
 * scopes put the failing index into the message. The stream operators at the end let gtest print
 * the alignment enums when such a comparison fails.
 */
#pragma once
// Helpers shared by the print legend tests.

#include "print/gantt20legendestruktur.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace vantrel::test {

// Both indexes go through at(), so a wrong row or cell throws instead of touching foreign memory.
// The reference points into the handler, so tests can write through it, but adding rows or cells
// may leave it dangling.
inline TLegendCell& CellOf(TLegendHandler& h, int row, int cell)
{
    return h.Legende.LegendRow.at(row).Cells.at(cell);
}

inline TBitmap SolidBitmap(int width, int height, TColor color)
{
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush().SetColor(color);
    bitmap.Canvas().FillRect(TRect(0, 0, width, height));
    return bitmap;
}

/// Everything a legend file stores, compared field by field (pictures by their pixels).
inline void ExpectSameLegend(const TLegendHandler& expected, const TLegendHandler& actual)
{
    EXPECT_EQ(actual.Legende.BorderColor, expected.Legende.BorderColor);
    EXPECT_EQ(actual.Legende.BorderWidth, expected.Legende.BorderWidth);
    EXPECT_EQ(actual.Legende.BackgroundColor, expected.Legende.BackgroundColor);
    // The loop indexes both legends by the expected count, so a mismatch has to stop here. ASSERT
    // leaves just this helper; the calling test carries on.
    ASSERT_EQ(actual.RowCount(), expected.RowCount());
    for (int r = 0; r < expected.RowCount(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const TLegendRow& e = expected.Legende.LegendRow[r];
        const TLegendRow& a = actual.Legende.LegendRow[r];
        EXPECT_EQ(a.Height, e.Height);
        EXPECT_EQ(a.Alignment, e.Alignment);
        EXPECT_EQ(a.SplitAt, e.SplitAt);
        ASSERT_EQ(a.Cells.size(), e.Cells.size());
        for (size_t c = 0; c < e.Cells.size(); ++c) {
            SCOPED_TRACE("cell " + std::to_string(c));
            const TLegendCell& ec = e.Cells[c];
            const TLegendCell& ac = a.Cells[c];
            EXPECT_EQ(ac.Width, ec.Width);
            EXPECT_EQ(ac.Text, ec.Text);
            EXPECT_EQ(ac.Color, ec.Color);
            EXPECT_EQ(ac.HorzAlignment, ec.HorzAlignment);
            EXPECT_EQ(ac.VertAlignment, ec.VertAlignment);
            EXPECT_EQ(ac.Font.Name(), ec.Font.Name());
            EXPECT_EQ(ac.Font.Size(), ec.Font.Size());
            EXPECT_EQ(ac.Font.Color(), ec.Font.Color());
            EXPECT_EQ(ac.Font.Style(), ec.Font.Style());
            EXPECT_EQ(ac.UseImage, ec.UseImage);
            EXPECT_EQ(ac.CellImagePOSID, ec.CellImagePOSID);
            // Either both cells have a picture or neither has; otherwise the pixel comparison
            // below could dereference null.
            ASSERT_EQ(ac.CellImage != nullptr, ec.CellImage != nullptr);
            if (ec.CellImage)
                EXPECT_EQ(ac.CellImage->Image(), ec.CellImage->Image());
        }
    }
    ASSERT_EQ(actual.BorderCount(), expected.BorderCount());
    for (int b = 0; b < expected.BorderCount(); ++b) {
        SCOPED_TRACE("border " + std::to_string(b));
        const TLegendBorder& e = expected.Borders[b];
        const TLegendBorder& a = actual.Borders[b];
        EXPECT_EQ(a.StartRow, e.StartRow);
        EXPECT_EQ(a.StartCell, e.StartCell);
        EXPECT_EQ(a.EndRow, e.EndRow);
        EXPECT_EQ(a.EndCell, e.EndCell);
        EXPECT_EQ(a.Color, e.Color);
        EXPECT_EQ(a.Width, e.Width);
    }
}

} // namespace vantrel::test

namespace vantrel {
// gtest finds these by argument-dependent lookup, hence vantrel and not vantrel::test. An enum
// value of 2 prints as "ra2".
inline std::ostream& operator<<(std::ostream& os, TRowAlignment a) { return os << "ra" << static_cast<int>(a); }
inline std::ostream& operator<<(std::ostream& os, TCellHorzAlignment a) { return os << "cha" << static_cast<int>(a); }
inline std::ostream& operator<<(std::ostream& os, TCellVertAlignment a) { return os << "cva" << static_cast<int>(a); }
} // namespace vantrel
