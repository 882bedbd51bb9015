// The header and tree drawers on a small chart painted offscreen: recorded rectangles, grid and
// border lines, selection and hot colours, indicator glyphs, collapse boxes and the no-data text.

#include "ganttdrawertestsupport.h"

#include "foundation/ganttresources.h"
#include "model/ganttcelleditors.h"
#include "model/gantttaskbars.h"
#include "platform/bitmap.h"
#include "platform/formatsettings.h"
#include "model/ganttselection.h"
#include "platform/graphutil.h"
#include "render/ganttdrawer_tree.h"

namespace vantrel::test {
namespace {

// No two of these seven colours are equal, and none is black or white, so one sampled pixel tells
// which option painted it. A new colour has to stay distinct as well, or the exact comparisons and
// the counts of zero lose their meaning.
constexpr TColor kGrid = RGB(10, 20, 250);
constexpr TColor kBorder = RGB(250, 20, 10);
constexpr TColor kSoft = RGB(20, 250, 10);
constexpr TColor kHot = RGB(240, 240, 0);
constexpr TColor kSelected = RGB(0, 240, 240);
constexpr TColor kRange = RGB(200, 0, 200);
constexpr TColor kBack = RGB(230, 230, 230);

// Adds known colours to the base chart and remembers the header height. The tests set up rows,
// selection or hot states, call Paint, and then compare the recorded rectangles and single pixels
// with positions worked out from HH and RowTop.
struct Tree : DrawerChart {
    int HH = 0;

    void SetUp() override
    {
        // The base has to run first: it sizes the control and creates the columns that Column(i)
        // returns.
        DrawerChart::SetUp();
        TGanttOptionsView* view = control.OptionsView();
        view->SetGridLineColor(kGrid);
        view->SetGridLineBorderColor(kBorder);
        view->SetGridLineSoftColor(kSoft);
        view->SetColorHot(kHot);
        view->SetColorSelected(kSelected);
        view->SetSelectionRangeColor(kRange);
        view->SetDrawGridLinesSoft(false);
        control.SetColor(kBack);
        // Read once, here. A test that changed the header height afterwards would have to read it
        // again, because RowTop counts from this value.
        HH = control.GetHeaderHeight();
    }

    /// Top of the n-th row (24 pixels each) below the header.
    int RowTop(int n) const { return HH + 24 * n; }
};

// ---- header ----

TEST_F(Tree, TheHeaderRecordsEveryCellGripAndDropDown)
{
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_header_rects"));
    // The indicator column is 40 wide, and the grip reaches 5 pixels to either side of its right
    // edge, hence 35 to 45.
    EXPECT_EQ(control.IndicatorColumn()->DrawedRect(), TRect(0, 0, 40, HH));
    EXPECT_EQ(control.IndicatorColumn()->ResizerRect(), TRect(35, 0, 45, HH));
    // Running sums of the widths after the 40 pixel indicator column: 40 + 100 = 140, + 80 = 220,
    // + 60 = 280. The fourth entry is only the right edge of the last column, which is why the
    // loop stops at 3.
    const int lefts[] = {40, 140, 220, 280};
    for (int i = 0; i < 3; ++i) {
        TGanttColumn* column = Column(i);
        const int x = lefts[i];
        const int xn = lefts[i + 1];
        EXPECT_EQ(column->FDrawedRect, TRect(x, 0, xn, HH)) << i;
        EXPECT_EQ(column->FResizerRect, TRect(xn - 5, 0, xn + 5, HH)) << i;
        // The drop-down area is the last 20 pixels of the cell, so for column 0 it runs from 120
        // to 140. The resizer overlaps its last 5 pixels.
        EXPECT_EQ(column->DropDown()->FRect, TRect(xn - 20, 0, xn, HH)) << i;
        EXPECT_EQ(column->DropDown()->FColIndex, -1);
        EXPECT_EQ(column->FSelectorX1, x);
        EXPECT_EQ(column->FSelectorX2, xn);
        // The right border of the cell in the grid colour, down to the header's bottom.
        EXPECT_TRUE(PixelIs(image, xn, HH / 2, kGrid)) << i;
        EXPECT_TRUE(PixelIs(image, xn, HH - 1, kGrid)) << i;
    }
    // The drop-down marker in the font colour inside the drop-down area.
    EXPECT_GT(CountPixels(image, clBlack, TRect(120, HH - 10, 140, HH)), 0);
}

TEST_F(Tree, AColumnWithoutMenuHasNoDropDownArea)
{
    Column(0)->ColumnMenueOptions()->SetSorting(false);
    Column(0)->ColumnMenueOptions()->SetFiltering(false);
    Paint();
    EXPECT_EQ(Column(0)->DropDown()->FRect, kNotDrawn);
    EXPECT_EQ(CountPixels(image, clBlack, TRect(120, HH - 10, 140, HH)), 0);
}

TEST_F(Tree, AHiddenIndicatorColumnLeavesNoHeaderToHit)
{
    // The first paint records real rectangles while the column is visible. The second one
    // therefore has to reset them to -1 and not merely leave them alone, otherwise the old header
    // area could still be hit.
    Paint();
    control.IndicatorColumn()->SetVisible(false);
    Paint();
    EXPECT_EQ(control.IndicatorColumn()->DrawedRect(), kNotDrawn);
    EXPECT_EQ(control.IndicatorColumn()->ResizerRect(), kNotDrawn);
    EXPECT_EQ(Column(0)->FDrawedRect.Left, 0);
}

TEST_F(Tree, ScrolledColumnsShowFromTheLeftIndexPlusTheFixedOnes)
{
    // These become columns 3 and 4. They have to exist before AddRow, which sets fonts and texts
    // for the cells the row has at that moment.
    for (int w : {50, 50})
        dc->AddColumn()->SetWidth(w);
    Column(1)->SetFixedTillHere(true);
    TGanttRow* row = AddRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The index counts all columns, the fixed ones included. With 0 and 1 fixed, a left index of 3
    // skips only column 2, and column 3 moves up to 40 + 100 + 80 = 220, directly after the fixed
    // ones.
    drawer->SetLeftColumnIndex(3);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_fixed_columns"));
    EXPECT_EQ(drawer->ShownColumnIndexes(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(Column(0)->FDrawedRect.Left, 40);
    EXPECT_EQ(Column(1)->FDrawedRect.Left, 140);
    EXPECT_EQ(Column(2)->FDrawedRect, kNotDrawn);
    // An undrawn column loses its selector range along with its rectangle, so a stale range from
    // an earlier paint cannot match a mouse position.
    EXPECT_EQ(Column(2)->FSelectorX1, -1);
    EXPECT_EQ(Column(3)->FDrawedRect, TRect(220, 0, 270, HH));
    EXPECT_EQ(row->GetGanttCell(2)->FDrawedRect, kNotDrawn);
    EXPECT_EQ(row->GetGanttCell(3)->FDrawedRect, TRect(220, RowTop(0), 270, RowTop(1)));
    // The fixation mark: 2 border-colour pixels ending at the fixed column's right edge.
    EXPECT_TRUE(PixelIs(image, 219, HH / 2, kBorder));
    EXPECT_TRUE(PixelIs(image, 219, RowTop(0) + 12, kBorder));
}

TEST_F(Tree, PartlySelectedAndHotColumnsAreShadedOnScreenOnly)
{
    TGanttRow* row = AddRow({QStringLiteral("a")});
    // Selecting one cell is enough to shade the header of its column, here column 0 from 40 to
    // 140. Column 1, from 140 to 220, is only hot, so the two states are seen side by side.
    control.Selection()->SelectCell(row->GetGanttCell(0));
    Column(1)->SetHot(true);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_header_selected"));
    EXPECT_TRUE(PixelIs(image, 50, HH - 3, kSelected));
    EXPECT_TRUE(PixelIs(image, 150, HH - 3, kHot));
    // The top row's top edge in the range colour under a partly selected column.
    EXPECT_TRUE(PixelIs(image, 60, RowTop(0), kRange));
    EXPECT_TRUE(PixelIs(image, 160, RowTop(0), kBorder));

    // Selection and hot state are left as they were; only the printing flag differs. Paint starts
    // again from a white image, so nothing of the screen version can remain in the counts.
    Paint(true);
    SaveImageOnFailure keepPrint(image, QStringLiteral("tree_header_selected_print"));
    EXPECT_EQ(CountPixels(image, kSelected), 0);
    EXPECT_EQ(CountPixels(image, kHot), 0);
    EXPECT_EQ(CountPixels(image, kRange), 0);
    // The same pixel was in the range colour on screen. On paper the edge falls back to the grid
    // colour, not to the border colour.
    EXPECT_TRUE(PixelIs(image, 60, RowTop(0), kGrid));
    // No drop-down marks on paper.
    EXPECT_EQ(CountPixels(image, clBlack, TRect(120, HH - 10, 140, HH)), 0);
}

// A selected column's caption turns bold and may no longer fit: it starts at the left margin, so
// that its first letters show ("Duration", not "Ouration"), whatever its alignment.
class TreeBoldCaption : public Tree, public ::testing::WithParamInterface<TCellHorzAlign> {};

TEST_P(TreeBoldCaption, ThatNoLongerFitsShowsItsBeginning)
{
    TGanttColumn* column = Column(1);
    column->SetCaption(QStringLiteral("Duration"));
    column->SetHorzAlignment(GetParam());
    // A canvas of its own measures the caption in bold with the column's font, because the width
    // has to be known before the header is painted.
    TCanvas measure;
    measure.Font().Assign(column->Font());
    measure.Font().SetStyle(TFontStyles{fsBold});
    const int bold = measure.TextWidth(column->Caption());
    // Ten pixels short of the bold caption: the cell less the drop-down area, its left grid pixel
    // and the two margins.
    column->SetWidth(20 + 1 + CellMarginLeft + CellMarginRight + bold - 10);
    TGanttRow* row = AddRow({QStringLiteral("a")});
    // The selection is what switches the caption to bold and to the range colour, so the search
    // below can tell the letters from other ink.
    control.Selection()->SelectCell(row->GetGanttCell(1));
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_header_bold_caption"));
    const TRect cell = column->FDrawedRect;
    // Above the top row's edge line, which the selection draws in the range colour too.
    const TRect caption(cell.Left + 1, 1, cell.Right - 20, HH - 1);
    // The caption's letters: pixels of the range colour inside the caption rectangle.
    int left = caption.Right;
    // Finds the leftmost caption pixel. As left starts at the right edge, a caption that was not
    // drawn leaves it there and the assertion below fails.
    for (const TPoint& p : PixelsOf(image, kRange)) {
        if (caption.Contains(p))
            left = std::min(left, p.X);
    }
    ASSERT_LT(left, caption.Right) << "the caption is drawn";
    const TRect ink(left, caption.Top, caption.Right, caption.Bottom);
    EXPECT_GE(ink.Left, caption.Left + CellMarginLeft) << "the first letter is whole";
    // Two pixels of play, since the first pixel in the full text colour may lie slightly inside
    // the letter's start.
    EXPECT_LE(ink.Left, caption.Left + CellMarginLeft + 2);
}

INSTANTIATE_TEST_SUITE_P(Tree, TreeBoldCaption, ::testing::Values(chaLeft, chaCenter, chaRight),
                         [](const ::testing::TestParamInfo<TCellHorzAlign>& info) {
                             // The returned text becomes part of the test's name, so it has to be
                             // unique for each value and may hold only characters that googletest
                             // accepts.
                             return std::string(info.param == chaLeft ? "Left" : info.param == chaCenter ? "Center" : "Right");
                         });

TEST_F(Tree, AHeaderHandlerThatIsDoneLeavesTheCellToIt)
{
    control.OnCustomDrawHeader = [](TGanttColumn* column, TCanvas* c, TRect r, bool& done) {
        // For the other columns done is left untouched, so they keep the normal drawing.
        if (column->Index() == 1) {
            c->Brush().SetColor(clFuchsia);
            c->FillRect(r);
            done = true;
        }
    };
    Paint();
    // The whole cell has to keep the handler's colour, which shows that no caption, line or
    // drop-down marker is painted over it afterwards. The rectangle is recorded all the same, so
    // the column can still be hit.
    EXPECT_TRUE(AreaIs(image, TRect(140, 0, 220, HH), clFuchsia));
    EXPECT_EQ(Column(1)->FDrawedRect, TRect(140, 0, 220, HH));
}

// The shift is the expected movement of the caption in pixels once the glyph is set, positive to
// the right.
struct GlyphCase {
    const char* name;
    TCellHorzAlign caption;
    TCellHorzAlign glyph;
    int shift;
};

class TreeHeaderGlyph : public Tree, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(TreeHeaderGlyph, TheCaptionMakesRoomForAGlyphOnItsSide)
{
    const GlyphCase& c = GetParam();
    TGanttColumn* column = Column(0);
    // With the menu off there is no drop-down marker, whose ink would otherwise count towards the
    // bounds measured below.
    column->ColumnMenueOptions()->SetSorting(false);
    column->ColumnMenueOptions()->SetFiltering(false);
    column->SetCaption(QStringLiteral("Name"));
    column->SetHorzAlignment(c.caption);
    column->SetHeaderGlyphHorzAlignmnet(c.glyph);
    Paint();
    // The position without a glyph is the base for the comparison. The rectangle starts at 41 and
    // ends at 139 to keep the grid lines at 40 and 140 out of the bounds.
    const TRect without = InkBounds(image, column->Color(), TRect(41, 1, 139, HH));
    // The picture is a temporary that dies at the end of this statement, so the column has to keep
    // a copy of it.
    column->SetHeaderGlyph(*OneColourPicture(12, 6, clRed));
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_header_glyph_") + QString::fromLatin1(c.name));
    const TRect glyphInk = InkBounds(image, column->Color(), TRect(41, 1, 139, HH));
    // The caption alone: the text's black ink without the glyph's red.
    QImage captionOnly = image.copy();
    // Overwrites the red glyph in a copy, leaving the caption as the only ink. This needs the
    // column's colour to be white too, since any other background would make the overwritten
    // pixels count as ink.
    for (const TPoint& p : PixelsOf(captionOnly, clRed))
        captionOnly.setPixel(p.X, p.Y, qRgb(255, 255, 255));
    const TRect with = InkBounds(captionOnly, column->Color(), TRect(41, 1, 139, HH));
    // Both edges have to move by the same amount: the caption is shifted as a whole, neither
    // clipped nor squeezed.
    EXPECT_EQ(with.Left - without.Left, c.shift);
    EXPECT_EQ(with.Right - without.Right, c.shift);
    EXPECT_GT(glyphInk.Width(), 0);
}

// The glyph is 12 wide. On the caption's own side it pushes the caption away by that width, +12
// from the left and -12 from the right; on the opposite side the caption stays where it was.
INSTANTIATE_TEST_SUITE_P(Tree, TreeHeaderGlyph,
                         ::testing::Values(GlyphCase{"BothLeft", chaLeft, chaLeft, 12},
                                           GlyphCase{"BothRight", chaRight, chaRight, -12},
                                           GlyphCase{"CaptionLeftGlyphRight", chaLeft, chaRight, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tree, SoftLinesRunFromTheSoftToTheGridColour)
{
    control.OptionsView()->SetDrawGridLinesSoft(true);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_soft_lines"));
    EXPECT_TRUE(PixelIs(image, 140, 0, kSoft));
    // Towards the grid colour at the bottom (its last pixel lies under the rows' clip).
    const TColor bottom = PixelAt(image, 140, HH - 1);
    // From soft (20, 250, 10) to grid (10, 20, 250) blue rises and green falls, so high blue with
    // low green means the run has almost reached the grid colour. The exact value depends on the
    // header height.
    EXPECT_GT(GetBValue(bottom), 230);
    EXPECT_LT(GetGValue(bottom), 40);
    EXPECT_FALSE(PixelIs(image, 140, HH / 2, kGrid));
    EXPECT_FALSE(PixelIs(image, 140, HH / 2, kSoft));
}

// ---- tree ----

TEST_F(Tree, EveryShownRowAndCellIsRecorded)
{
    TGanttRow* first = AddRow({QStringLiteral("one"), QStringLiteral("two")});
    TGanttRow* second = AddRow({QStringLiteral("three")});
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_rows"));
    EXPECT_TRUE(first->FDrawed);
    // The row's rectangle spans the tree's full 300 pixels, past the last cell's edge at 280.
    EXPECT_EQ(first->FDrawedRectTree, TRect(0, RowTop(0), 300, RowTop(1)));
    EXPECT_EQ(second->FDrawedRectTree, TRect(0, RowTop(1), 300, RowTop(2)));
    // A row is resized only within the indicator column, from 0 to 40, with 5 pixels of reach
    // above and below its bottom edge.
    EXPECT_EQ(second->FResizerRect, TRect(0, RowTop(2) - 5, 40, RowTop(2) + 5));
    EXPECT_EQ(first->GetGanttCell(0)->FDrawedRect, TRect(40, RowTop(0), 140, RowTop(1)));
    // The row was given two texts only; a cell without text still gets its rectangle.
    EXPECT_EQ(first->GetGanttCell(2)->FDrawedRect, TRect(220, RowTop(0), 280, RowTop(1)));
    // No children: no collapse box.
    EXPECT_EQ(first->RowCollapser()->FRect, kNotDrawn);
    // Cells are outlined in the grid colour; the last row's bottom and the last cell's right
    // edge in the border colour.
    EXPECT_TRUE(PixelIs(image, 140, RowTop(0) + 12, kGrid));
    EXPECT_TRUE(PixelIs(image, 280, RowTop(0) + 12, kBorder));
    EXPECT_TRUE(PixelIs(image, 100, RowTop(2), kBorder));
    EXPECT_TRUE(PixelIs(image, 100, RowTop(1), kGrid));
    // Text ink inside the first cell.
    EXPECT_GT(CountPixels(image, clBlack, TRect(41, RowTop(0) + 1, 140, RowTop(1))), 0);
    // Below the rows the control's colour.
    EXPECT_TRUE(PixelIs(image, 100, 250, kBack));
}

TEST_F(Tree, RowsBelowTheTreeAreNotDrawn)
{
    std::vector<TGanttRow*> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(AddRow({QString::number(i)}));
    Paint();
    // Division rounded up, so a row cut off by the bottom edge counts as drawn. With a header of
    // 40, for example, 260 pixels remain and (260 + 23) / 24 gives 11, the eleventh row being only
    // partly visible.
    const int fitting = (300 - HH + 23) / 24;
    EXPECT_TRUE(rows[fitting - 1]->FDrawed);
    EXPECT_FALSE(rows[fitting]->FDrawed);
    EXPECT_EQ(rows[fitting]->FDrawedRectTree, kNotDrawn);
}

TEST_F(Tree, FoldedRowsTakeNoRoom)
{
    TGanttRow* parent = AddRow({QStringLiteral("p")});
    TGanttRow* child = AddRow({QStringLiteral("c")}, parent);
    TGanttRow* after = AddRow({QStringLiteral("a")});
    parent->Collapse();
    Paint();
    EXPECT_FALSE(child->FDrawed);
    // The row after the folded child takes the second place, directly below its parent.
    EXPECT_EQ(after->FDrawedRectTree.Top, RowTop(1));
}

TEST_F(Tree, ACellHandlerThatIsDoneStillLeavesTheCellsHitRectangle)
{
    TGanttRow* row = AddRow({QStringLiteral("text")});
    control.OnCustomDrawCell = [](TGanttCell*, int AColumn, int, TCanvas* c, TRect r, bool& done) {
        if (AColumn == 0) {
            c->Brush().SetColor(clFuchsia);
            // One pixel wider and taller than the cell, so the fill also covers the places of the
            // right and bottom lines. The check at the bottom edge below depends on this.
            c->FillRect(TRect(r.Left, r.Top, r.Right + 1, r.Bottom + 1));
            done = true;
        }
    };
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_custom_cell"));
    EXPECT_EQ(row->GetGanttCell(0)->FDrawedRect, TRect(40, RowTop(0), 140, RowTop(1)));
    EXPECT_EQ(CountPixels(image, clBlack, TRect(41, RowTop(0) + 1, 140, RowTop(1))), 0);
    // No grid lines of its own either: the handler's colour reaches the bottom edge.
    EXPECT_TRUE(PixelIs(image, 100, RowTop(1), clFuchsia));
}

struct ShadeCase {
    const char* name;
    TColor color;
    bool printing;
    bool darker;
};

class TreeSelectedCell : public Tree, public ::testing::WithParamInterface<ShadeCase> {};

TEST_P(TreeSelectedCell, IsDarkerOnScreenForRealColoursOnly)
{
    const ShadeCase& c = GetParam();
    TGanttRow* row = AddRow({});
    // The colour is set on the cell itself, and the row has no text, so the sampled pixel at 180
    // in column 1 shows pure background.
    row->GetGanttCell(1)->SetColor(c.color);
    control.Selection()->SelectCell(row->GetGanttCell(1));
    Paint(c.printing);
    SaveImageOnFailure keep(image, QStringLiteral("tree_selected_") + QString::fromLatin1(c.name));
    // Resolves a system colour such as clBtnFace to the RGB value that ends up in the image; a
    // plain RGB colour has nothing to resolve.
    const TColor plain = ColorToRGB(c.color);
    EXPECT_TRUE(PixelIs(image, 180, RowTop(0) + 12, c.darker ? ColorAdjustLuma(plain, -20) : plain));
}

INSTANTIATE_TEST_SUITE_P(Tree, TreeSelectedCell,
                         ::testing::Values(ShadeCase{"Screen", RGB(200, 220, 240), false, true},
                                           ShadeCase{"Printed", RGB(200, 220, 240), true, false},
                                           ShadeCase{"SystemColour", clBtnFace, false, false},
                                           // Black is 0, not above it.
                                           ShadeCase{"Black", clBlack, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- indicator column ----

TEST_F(Tree, TheIndicatorColumnShowsTheNumberAndMarksSelectionAndHotRows)
{
    TGanttRow* first = AddRow({QStringLiteral("a")});
    TGanttRow* second = AddRow({QStringLiteral("b")});
    TGanttRow* third = AddRow({QStringLiteral("c")});
    control.Selection()->SelectCell(first->GetGanttCell(0));
    second->SetHot(true);
    // A row marked by dragging gets the same fill as a hot row, although its hot flag is not set.
    third->FRowDraggedHot = true;
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_indicator"));
    EXPECT_TRUE(PixelIs(image, 30, RowTop(0) + 20, kSelected));
    EXPECT_TRUE(PixelIs(image, 40, RowTop(0) + 12, kRange)) << "right edge of a partly selected row";
    EXPECT_TRUE(PixelIs(image, 30, RowTop(1) + 20, kHot));
    EXPECT_TRUE(PixelIs(image, 30, RowTop(2) + 20, kHot));
    EXPECT_TRUE(PixelIs(image, 40, RowTop(1) + 12, kBorder));
    // The number in the range colour on the selected row, black on the others.
    EXPECT_GT(CountPixels(image, kRange, TRect(1, RowTop(0) + 1, 39, RowTop(1))), 0);
    EXPECT_GT(CountPixels(image, clBlack, TRect(1, RowTop(1) + 1, 39, RowTop(2))), 0);

    Paint(true);
    // Counts cannot be negative, so a sum of zero means that none of the three colours appears.
    EXPECT_EQ(CountPixels(image, kSelected) + CountPixels(image, kHot) + CountPixels(image, kRange), 0);
    EXPECT_TRUE(PixelIs(image, 40, RowTop(1) + 12, kGrid));
}

struct CollapserCase {
    const char* name;
    TNodeCollapserAlign align;
    TCellVerticalAlign vert;
};

class TreeCollapser : public Tree, public ::testing::WithParamInterface<CollapserCase> {};

TEST_P(TreeCollapser, SitsByTheAlignmentsAndIsRecordedWithTheRowsIndex)
{
    const CollapserCase& c = GetParam();
    control.IndicatorColumn()->SetNodeCollapserAlign(c.align);
    control.IndicatorColumn()->SetVertAlignment(c.vert);
    control.IndicatorColumn()->SetTreeNodeIndentWidth(10);
    TGanttRow* top = AddRow({QStringLiteral("0")});
    TGanttRow* level1 = AddRow({QStringLiteral("1")}, top);
    TGanttRow* level2 = AddRow({QStringLiteral("2")}, level1);
    // Only a row with children has a collapse box, so level2 needs this one to be checked at all.
    AddRow({QStringLiteral("3")}, level2);
    ASSERT_EQ(level2->Level(), 2);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_collapser_") + QString::fromLatin1(c.name));
    TCanvas measure;
    measure.Font().Assign(*control.IndicatorColumn()->FontRow());
    // Measured with the indicator column's row font, because the box is lined up with the row
    // number's text height.
    const int th = measure.TextHeight(level2->Number());
    const int y = RowTop(2);
    const int yn = RowTop(3);
    const int d = (th - 10) / 2;
    // The box is 10 high and d centres it on the number's text line. With a text height of 14, d
    // is 2: at the top the box starts at y + 6, at the bottom at yn - 16 and so ends 6 above the
    // edge, and in the centre of a 24 pixel row it starts at y + 7.
    const int expectedY = c.vert == cvaTop ? y + d + 4 : c.vert == cvaBottom ? yn - d - 14 : y + (yn - y) / 2 - 5;
    // Level 2, indent 10: ix = 25 at the left; 14 left of the column's right edge at the right.
    const int expectedX = c.align == ncLeft ? 25 : 40 - 14;
    // The box runs from 25 to 35 on the left and from 26 to 36 on the right, so with this indent
    // the two alignments differ by a single pixel.
    EXPECT_EQ(level2->RowCollapser()->FRect, TRect(expectedX, expectedY, expectedX + 10, expectedY + 10));
    EXPECT_EQ(level2->RowCollapser()->FRowIndex, level2->AbsoluteIndex());
    // The box's outline.
    EXPECT_FALSE(PixelIs(image, expectedX, expectedY + 5, control.IndicatorColumn()->Color()));
}

INSTANTIATE_TEST_SUITE_P(Tree, TreeCollapser,
                         ::testing::Values(CollapserCase{"LeftTop", ncLeft, cvaTop},
                                           CollapserCase{"LeftCenter", ncLeft, cvaCenter},
                                           CollapserCase{"LeftBottom", ncLeft, cvaBottom},
                                           CollapserCase{"RightTop", ncRight, cvaTop}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tree, AHotCollapserIsFilledWithTheHotColourOnScreen)
{
    control.IndicatorColumn()->SetNodeCollapserAlign(ncLeft);
    TGanttRow* parent = AddRow({QStringLiteral("p")});
    AddRow({QStringLiteral("c")}, parent);
    // The flag is set directly, as no mouse event takes place here.
    parent->RowCollapser()->FHot = true;
    Paint();
    const TRect box = parent->RowCollapser()->FRect;
    // Two pixels in from the corner lies the fill, while the corner itself belongs to the outline,
    // which takes the range colour when hot.
    EXPECT_TRUE(PixelIs(image, box.Left + 2, box.Top + 2, kHot));
    EXPECT_TRUE(PixelIs(image, box.Left, box.Top, kRange));
}

// ---- indicator glyphs ----

struct IndicatorGlyphs : Tree {
    TGanttColumn* column = nullptr;
    TIndicatorEditorProperties* editor = nullptr;
    int columnIndex = -1;

    void SetUp() override
    {
        Tree::SetUp();
        column = dc->AddColumn(etIndicator);
        column->SetWidth(60);
        // Comes to 3, after the three columns of the base chart.
        columnIndex = control.Columns()->IndexOf(column);
        // Column 3 starts at 280; put it first in view.
        Column(1)->SetVisible(false);
        // With columns 1 and 2 hidden the indicator column starts at 140 and ends at 200. At 280
        // its 60 pixels would run past the tree's width of 300.
        Column(2)->SetVisible(false);
        editor = dynamic_cast<TIndicatorEditorProperties*>(column->CellEditor());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use editor
        // without checking it again.
        ASSERT_NE(editor, nullptr);
    }

    // Appends an item with an 8 x 8 glyph. Passing clNone for AInactive leaves the inactive glyph
    // unset, so the item has nothing to show while its condition is not met.
    TIndicatorItem* AddItem(TColor AGlyph, TColor AInactive, TGanttIndicatorAutoItem ABehaviour)
    {
        TIndicatorItem* item = editor->Items()->Add();
        item->SetGlpyh(*OneColourPicture(8, 8, AGlyph));
        if (AInactive != clNone)
            item->SetGlyphInactive(*OneColourPicture(8, 8, AInactive));
        item->SetAutoBehaviour(ABehaviour);
        return item;
    }
};

TEST_F(IndicatorGlyphs, ANoteItemOnARowWithoutNoteShowsItsInactiveGlyph)
{
    editor->SetShowInactiveGlyph(true);
    AddItem(clRed, clBlue, giaNote);
    TGanttRow* without = AddRow();
    TGanttRow* with = AddRow();
    with->SetNote(QStringLiteral("note"));
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_indicator_inactive"));
    const TRect cellWithout = without->GetGanttCell(columnIndex)->FDrawedRect;
    const TRect cellWith = with->GetGanttCell(columnIndex)->FDrawedRect;
    EXPECT_GT(CountPixels(image, clBlue, cellWithout), 0);
    EXPECT_EQ(CountPixels(image, clRed, cellWithout), 0);
    EXPECT_GT(CountPixels(image, clRed, cellWith), 0);
    // Guards the index below. The row without a note has an entry as well, because its inactive
    // glyph takes up a slot; AGlyphShown tells the two apart.
    ASSERT_EQ(without->FIndicatorState.size(), 1u);
    EXPECT_FALSE(without->FIndicatorState[0].AGlyphShown);
    EXPECT_TRUE(with->FIndicatorState[0].AGlyphShown);
    EXPECT_EQ(with->FIndicatorState[0].Left, cellWith.Left);
    // A slot is the glyph's 8 pixels plus 3 of spacing, so the next item would start 11 pixels
    // further on.
    EXPECT_EQ(with->FIndicatorState[0].Right, cellWith.Left + 8 + 3);
    EXPECT_EQ(with->FIndicatorState[0].ColumnID, columnIndex);
}

TEST_F(IndicatorGlyphs, ColumnStyleKeepsAFixedSlotPerItemAndLeftAlignedPacksTheShownOnes)
{
    // The row has no note and the item has no inactive glyph, so this item stays invisible in both
    // styles.
    AddItem(clRed, clNone, giaNote);
    AddItem(clLime, clNone, giaNothing);
    TGanttRow* row = AddRow();
    editor->SetDrawStyle(idsColumn);
    Paint();
    const int left = row->GetGanttCell(columnIndex)->FDrawedRect.Left;
    ASSERT_EQ(row->FIndicatorState.size(), 2u);
    // The invisible first item still holds its 11 pixel slot, which puts the lime glyph in the
    // second one.
    EXPECT_EQ(row->FIndicatorState[1].Left, left + 11);
    EXPECT_GT(CountPixels(image, clLime, TRect(left + 11, 0, left + 22, 300)), 0);

    editor->SetDrawStyle(idsLeftAligned);
    Paint();
    // Packing records only the items shown. The position in FIndicatorState then no longer equals
    // the item's index, and IndicatorID has to be used to find the item: entry 0 is item 1.
    ASSERT_EQ(row->FIndicatorState.size(), 1u);
    EXPECT_EQ(row->FIndicatorState[0].IndicatorID, 1);
    EXPECT_EQ(row->FIndicatorState[0].Left, left);
    EXPECT_GT(CountPixels(image, clLime, TRect(left, 0, left + 11, 300)), 0);
}

TEST_F(IndicatorGlyphs, TheHostDecidesLastWhetherAnItemShows)
{
    AddItem(clRed, clNone, giaNothing);
    TGanttRow* row = AddRow();
    int asked = 0;
    // The item would show by itself, as giaNothing sets no condition. The handler's false
    // overrides that, and the counter proves that the missing red comes from an actual call.
    control.OnShowIndicatorItem = [&](TIndicatorItem*, TGanttRow* r, TGanttColumn* c, bool& show) {
        ++asked;
        EXPECT_EQ(r, row);
        EXPECT_EQ(c, column);
        show = false;
    };
    Paint();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(CountPixels(image, clRed), 0);
}

// ---- no rows ----

// A start column of the default width and font shows its day text on one line in both
// languages: the English text ("Mo, 02/03/26") is no wider than the German ("Mo, 02.03.26").
class DayTextColumn : public ::testing::TestWithParam<bool> {};

TEST_P(DayTextColumn, OfTheDefaultWidthHoldsTheDayOnOneLine)
{
    // The English case switches resources and formats before the control is created. The German
    // case changes nothing and so needs the German settings to be in force already.
    if (GetParam()) {
        CreateDefaultRessources_ENG();
        SetFormatSettings(TFormatSettings::English());
    }
    // A control of its own instead of the shared chart, whose fixed widths and fonts would replace
    // the defaults being measured here.
    TVantrel control;
    control.resize(600, 300);
    control.SetTreeWidth(300);
    TGanttDataController* dc = control.DataController();
    TGanttColumn* start = dc->AddColumn(etAutoStart);
    ASSERT_EQ(start->Width(), 110);
    TGanttRow* row = dc->AddRow();
    row->SetHeight(60);  // room for a second line, were the text broken
    // The bar gives the row its start, Monday 2 March 2026, from which the etAutoStart column
    // builds its text.
    dc->AddTaskBar(EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 5), row);
    control.Paint();
    const QImage& image = control.BackBitmap()->Image();
    SaveImageOnFailure keep(image, QStringLiteral("tree_daytext_") + (GetParam() ? QStringLiteral("en") : QStringLiteral("de")));
    const TGanttCell* cell = row->GetGanttCell(0);
    ASSERT_TRUE(cell->Text().startsWith(GetParam() ? QStringLiteral("Mo, 02/03/26") : QStringLiteral("Mo, 02.03.26")))
        << cell->Text().toStdString();
    const TRect r = cell->FDrawedRect;
    const TRect inside(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    // Takes the background from a corner pixel inside the cell's lines, so the measurement does
    // not depend on which colour the cell has.
    const QRgb corner = image.pixel(inside.Left, inside.Top);
    const TRect ink = InkBounds(image, RGB(qRed(corner), qGreen(corner), qBlue(corner)), inside);
    TCanvas measure;
    measure.Font().Assign(cell->Font());
    // Without any ink the height would be 0 and the comparison below would pass for an empty cell.
    ASSERT_NE(ink, TRect());
    EXPECT_LE(ink.Height(), measure.TextHeight(cell->Text())) << "the text is broken onto two lines";
}

INSTANTIATE_TEST_SUITE_P(Tree, DayTextColumn, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "English" : "German"); });

TEST_F(Tree, WithoutRowsTheScreenShowsTheNoDataTextAndPaperDoesNot)
{
    control.OptionsView()->SetNoDataToDisplay(QStringLiteral("Keine Daten"));
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("tree_no_data"));
    const TRect ink = InkBounds(image, kBack, TRect(0, HH + 1, 300, 300));
    EXPECT_GT(CountPixels(image, RGB(111, 111, 111), TRect(0, HH, 300, 300)), 0);
    // The text is centred over the tree's 300 pixels, not over the control's 600.
    EXPECT_NEAR((ink.Left + ink.Right) / 2, 150, 3);
    Paint(true);
    EXPECT_EQ(CountPixels(image, RGB(111, 111, 111)), 0);
}

// ---- selector range ----

TEST_F(Tree, SelectorRangesCountFromTheHeaderBottomWithTheTopRowFirst)
{
    std::vector<TGanttRow*> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(AddRow({QString::number(i)}));
    // The odd height lies above the top row, so it shows whether heights are really added up or
    // just multiplied by 24.
    rows[3]->SetHeight(40);
    drawer->SetTopRowIndex(5);
    Paint();
    EXPECT_EQ(rows[5]->FSelectorY1, HH);
    EXPECT_EQ(rows[5]->FSelectorY2, HH + 24);
    int y1 = 0;
    int y2 = 0;
    TTreeDrawer* tree = drawer->TreeDrawer();
    // The same range as recorded by the paint, but worked out on request, which also serves rows
    // that are not drawn.
    tree->GetSelectorYCoords(rows[5], y1, y2);
    EXPECT_EQ(y1, HH);
    EXPECT_EQ(y2, HH + 24);
    tree->GetSelectorYCoords(rows[3], y1, y2);
    // Counted upwards from the header's bottom: row 4 takes 24 pixels between row 3 and the top
    // row, and row 3 itself 40. Negative distances from HH are valid results here.
    EXPECT_EQ(y1, HH - 24 - 40);
    EXPECT_EQ(y2, HH - 24);
    tree->GetSelectorYCoords(rows[29], y1, y2);
    // Rows 5 to 28 lie above it, 24 rows of 24 pixels. The result, HH + 576, is far below the
    // visible area and is not cut off there.
    EXPECT_EQ(y1, HH + 24 * 24);
    // A folded row has no height.
    TGanttRow* child = AddRow({}, rows[29]);
    rows[29]->Collapse();
    tree->GetSelectorYCoords(child, y1, y2);
    EXPECT_EQ(y1, y2);
    // Without a row there is no range, and y1 comes back as -1.
    tree->GetSelectorYCoords(nullptr, y1, y2);
    EXPECT_EQ(y1, -1);
}

} // namespace
} // namespace vantrel::test
