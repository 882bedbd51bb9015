// The mouse on the preview window's page, driven by mouse events sent to the preview image:
// dragging every margin line and every handle of an overlay picture stores millimetres, the
// lines, hot sections and picture marks show in their colours, a double click opens the page
// setup at its section, and the pop-up menu of a picture acts on it.

#include "print/dlgganttprintpreview_poc2.h"
#include "print/dlgganttprintpreview_poc2_mouse.h"
#include "print/dlgganttprintpreview_poc2_overlay.h"
#include "print/ganttoverlaygeometry.h"
#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"
#include "platform/rounding.h"

#include "common/pixeltest.h"
#include "previewpagetestsupport.h"
#include "common/testsupport.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// Runs each test against a real preview window: places are read from the window's current layout
// in image pixels, turned into mouse events on the preview image, and the outcome is checked in
// the drawn bitmap, the mouse state and the millimetres in the options. Lines, page and pictures
// are looked up anew on each call, because a drop or a Refresh lays the page out again. A test
// that needs an old position has to keep it in a local before the drag. Changes made directly to
// the options or the printer need a Refresh before positions are read.
struct PreviewMouse : ::testing::Test, PreviewPageWindow {
    EventRecorder<int, int> pageSetup;

    void SetUp() override
    {
        // Wide enough for the whole page beside the settings panel: the lines are dragged where
        // they can be seen.
        Open(0.6, 1300, 800);
        // The mouse object is reached through the window, so the recorder can be hooked up only
        // after Open.
        Mouse().OnPageSetup = pageSetup.Callback();
        window->Refresh();
    }
    // Runs after a failed ASSERT as well, so the window is closed whichever way a test ends.
    void TearDown() override { Close(); }

    TPreviewPageMouse& Mouse() { return window->Mouse(); }
    QWidget* Image() { return window->Preview; }
    QImage Shown() { return window->PreviewBitmap().Image(); }
    TRect Page() const { return window->ADrawRectPage; }
    TPoint Paper() { return window->Layout().PrepValues_Preview.FullPageMM; }
    // A pixel position along one axis: y for the horizontal lines, x for the left and right ones.
    int Line(int AID) { return Mouse().Margins[AID].PosPX; }

    // AButton is the button that changed and AButtons are those held afterwards, as Qt reports
    // them: a press carries the same button in both, a release has none left in AButtons.
    // sendEvent delivers synchronously, so the handler has finished when this returns and a test
    // can check the state at once.
    void Send(QEvent::Type AType, TPoint APoint, Qt::MouseButton AButton, Qt::MouseButtons AButtons)
    {
        const QPointF local(APoint.X, APoint.Y);
        QMouseEvent event(AType, local, Image()->mapToGlobal(local), AButton, AButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(Image(), &event);
    }
    void Hover(TPoint APoint) { Send(QEvent::MouseMove, APoint, Qt::NoButton, Qt::NoButton); }
    void Press(TPoint APoint, Qt::MouseButton AButton = Qt::LeftButton) { Send(QEvent::MouseButtonPress, APoint, AButton, AButton); }
    // A move changes no button, hence NoButton; the held left button is what tells this from
    // Hover.
    void DragTo(TPoint APoint) { Send(QEvent::MouseMove, APoint, Qt::NoButton, Qt::LeftButton); }
    void Release(TPoint APoint, Qt::MouseButton AButton = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, APoint, AButton, Qt::NoButton);
    }
    // Follows Qt's order for a double click, in which the second press arrives as
    // MouseButtonDblClick and not as another press. The handler thus sees a complete single click
    // on the same point first, which must not leave a drag open.
    void DoubleClick(TPoint APoint)
    {
        Press(APoint);
        Release(APoint);
        Send(QEvent::MouseButtonDblClick, APoint, Qt::LeftButton, Qt::LeftButton);
        Release(APoint);
    }
    /// Hovers onto the point, then drags from it to ATo and drops there.
    void Drag(TPoint AFrom, TPoint ATo, bool ARelease = true)
    {
        Hover(AFrom);
        Press(AFrom);
        // Two moves, the second exactly on ATo: a drag from y 100 to 112 passes 106 first. The
        // release then comes at the place of the last move.
        DragTo(TPoint((AFrom.X + ATo.X) / 2, (AFrom.Y + ATo.Y) / 2));
        DragTo(ATo);
        // With ARelease false the button stays down, so a test can look at the running drag; it
        // has to call Release itself to commit it.
        if (ARelease)
            Release(ATo);
    }

    /// The millimetres a drop at that pixel stores, by the page's scale.
    int FromTop(int y) { return static_cast<int>(Round(double(y - Page().Top) / Page().Height() * Paper().Y)); }
    int FromBottom(int y) { return static_cast<int>(Round(double(Page().Bottom - y) / Page().Height() * Paper().Y)); }
    int FromLeft(int x) { return static_cast<int>(Round(double(x - Page().Left) / Page().Width() * Paper().X)); }
    int FromRight(int x) { return static_cast<int>(Round(double(Page().Right - x) / Page().Width() * Paper().X)); }

    /// A point on the page in none of the sections and near no line.
    TPoint Quiet() { return TPoint((Line(miLeft) + Line(miRight)) / 2, (Line(miTop) + Line(miBottom)) / 2); }
};

// Looks at a strip one pixel high and is content with a single matching pixel, so a dotted line
// counts as drawn. Used with EXPECT_FALSE it demands that not one pixel of the colour is left in
// the strip.
bool RowHas(const QImage& AImage, int y, int x0, int x1, TColor AColor)
{
    return CountPixels(AImage, AColor, TRect(x0, y, x1, y + 1)) > 0;
}
bool ColumnHas(const QImage& AImage, int x, int y0, int y1, TColor AColor)
{
    return CountPixels(AImage, AColor, TRect(x, y0, x + 1, y1)) > 0;
}

TEST_F(PreviewMouse, TheLinesAreDrawnOnThePageInTheirColour)
{
    ASSERT_EQ(window->Layout().FPrepareResult, rsOK);
    const QImage image = Shown();
    // A named object, so that it lives past the checks below to the end of the test; a temporary
    // would be gone before the first of them.
    SaveImageOnFailure keep(image, QStringLiteral("preview-lines"));
    const TRect page = Page();
    ASSERT_FALSE(page.IsEmpty());
    // Relies on the horizontal lines having consecutive ids from miTop to miFooter; the left and
    // right lines come after them and are checked by column.
    for (int id = miTop; id <= miFooter; ++id)
        EXPECT_TRUE(RowHas(image, Line(id), page.Left + 10, page.Right - 10, clMarginLine)) << "line " << id;
    EXPECT_TRUE(ColumnHas(image, Line(miLeft), page.Top + 10, page.Bottom - 10, clMarginLine));
    EXPECT_TRUE(ColumnHas(image, Line(miRight), page.Top + 10, page.Bottom - 10, clMarginLine));
    // $9F9FD5 is RGB(213, 159, 159).
    const std::vector<TPoint> dots = PixelsOf(image.copy(0, Line(miTop), image.width(), 1), clMarginLine);
    // Has to stop the test when nothing was found, since dots[0] is read next.
    ASSERT_FALSE(dots.empty());
    // Red sits in the lowest byte of the colour: D5 is 213 for red, and each 9F is 159 for green
    // and blue. Checking plain RGB values catches swapped channels, which a comparison with the
    // constant alone could miss.
    EXPECT_EQ(QColor(image.pixel(dots[0].X, Line(miTop))), QColor(213, 159, 159));
}

TEST_F(PreviewMouse, HoveringALineShowsItHotWithTheSplitCursor)
{
    const int y = Line(miTop);
    const int x = (Line(miLeft) + Line(miRight)) / 2;
    // One pixel below the line still has to catch it; the left line is tried one pixel beside it
    // further down.
    Hover(TPoint(x, y + 1));
    EXPECT_TRUE(Mouse().Margins[miTop].Hottracked);
    EXPECT_EQ(Image()->cursor().shape(), Qt::SplitVCursor);
    QImage image = Shown();
    EXPECT_TRUE(RowHas(image, y, Page().Left + 10, Page().Right - 10, clMarginLineHot));
    // The hot colour must replace the normal one along the row, not be drawn over parts of it.
    EXPECT_FALSE(RowHas(image, y, Page().Left + 10, Page().Right - 10, clMarginLine));

    Hover(TPoint(Line(miLeft) - 1, (Line(miTop) + Line(miBottom)) / 2));
    EXPECT_EQ(Image()->cursor().shape(), Qt::SplitHCursor);
    image = Shown();
    EXPECT_FALSE(RowHas(image, y, Page().Left + 10, Page().Right - 10, clMarginLineHot));
    EXPECT_TRUE(ColumnHas(image, Line(miLeft), Page().Top + 10, Page().Bottom - 10, clMarginLineHot));

    Hover(Quiet());
    EXPECT_EQ(Image()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Mouse().HottrackedMargin(), -1);
}

// Delta is in pixels, along y for a horizontal line and along x for a vertical one. The name
// labels the row among the generated tests.
struct MarginDragRow {
    int ID;
    int Delta;
    const char* name;
};

class PreviewMarginDrag : public PreviewMouse, public ::testing::WithParamInterface<MarginDragRow> {};

TEST_P(PreviewMarginDrag, StoresTheDroppedLineInMillimetres)
{
    const MarginDragRow& row = GetParam();
    const bool horizontal = row.ID <= miFooter;
    const int middleX = (Line(miLeft) + Line(miRight)) / 2 + 7;
    const int middleY = (Line(miTop) + Line(miBottom)) / 2 + 7;
    const TPoint from = horizontal ? TPoint(middleX, Line(row.ID)) : TPoint(Line(row.ID), middleY);
    const TPoint to = horizontal ? TPoint(middleX, from.Y + row.Delta) : TPoint(from.X + row.Delta, middleY);
    Drag(from, to, false);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omMarginDragging);

    // While dragged, the line shows at the mouse in its drag colour and nothing is stored.
    const QImage dragging = Shown();
    SaveImageOnFailure keep(dragging, QStringLiteral("margin-drag"));
    if (horizontal)
        EXPECT_TRUE(RowHas(dragging, to.Y, Page().Left + 10, Page().Right - 10, clMarginLineDragged));
    else
        EXPECT_TRUE(ColumnHas(dragging, to.X, Page().Top + 10, Page().Bottom - 10, clMarginLineDragged));
    // In the Top row this shows that dragging alone stores nothing: the margin still holds its
    // starting 50 mm although the line is shown elsewhere.
    EXPECT_EQ(options.MarginTopMM(), 50);

    Release(to);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omNothing);
    EXPECT_EQ(Mouse().MarginsOrder[1], row.ID) << "the line dropped last is hit first";
    // Each margin is measured from its own edge: top, header and title from above, bottom and
    // footer from below, left and right from their sides. The expected value is worked out after
    // the drop with the new page rectangle but the old pixel, which holds only as long as changing
    // a margin does not move or scale the page.
    switch (row.ID) {
    case miTop: EXPECT_EQ(options.MarginTopMM(), FromTop(to.Y)); break;
    case miHeader: EXPECT_EQ(options.MarginHeaderMM(), FromTop(to.Y)); break;
    case miTitle: EXPECT_EQ(options.MarginTitleMM(), FromTop(to.Y)); break;
    case miBottom: EXPECT_EQ(options.MarginBottomMM(), FromBottom(to.Y)); break;
    case miFooter: EXPECT_EQ(options.MarginFooterMM(), FromBottom(to.Y)); break;
    case miLeft: EXPECT_EQ(options.MarginLeftMM(), FromLeft(to.X)); break;
    default: EXPECT_EQ(options.MarginRightMM(), FromRight(to.X)); break;
    }
    // Laid out again: the line stands where it was dropped, give or take the millimetre.
    const int now = Line(row.ID);
    // Storing whole millimetres can shift the line by up to half a millimetre. At 3 pixels per
    // millimetre that is 1.5 pixels, within the tolerance of 2.
    EXPECT_NEAR(now, horizontal ? to.Y : to.X, 2);
    const QImage after = Shown();
    if (horizontal)
        EXPECT_FALSE(RowHas(after, to.Y, Page().Left, Page().Right, clMarginLineDragged));
}

// The deltas must be too short to reach a neighbouring line. A line stopped there would be stored
// at the neighbour and not at the drop point the test expects.
INSTANTIATE_TEST_SUITE_P(PreviewMouse, PreviewMarginDrag,
                         ::testing::Values(MarginDragRow{miTop, 12, "Top"}, MarginDragRow{miHeader, 8, "Header"},
                                           MarginDragRow{miTitle, 8, "Title"}, MarginDragRow{miBottom, -12, "Bottom"},
                                           MarginDragRow{miFooter, 6, "Footer"}, MarginDragRow{miLeft, 25, "Left"},
                                           MarginDragRow{miRight, -25, "Right"}),
                         NameOfRow());

TEST_F(PreviewMouse, TheTopLineDroppedOnTheBottomLineOfA4Stores248)
{
    Printer().SetOrientation(poPortrait);
    window->Refresh();
    // The 248 below holds for this paper size only, so another size ends the test here.
    ASSERT_EQ(Paper(), TPoint(210, 297));
    const int x = (Line(miLeft) + Line(miRight)) / 2;
    Drag(TPoint(x, Line(miTop)), TPoint(x, Line(miBottom)));
    // The bottom line lies 20 mm above the lower edge, that is 297 - 20 = 277 mm from the top.
    // Dropped there, the top line is held 29 mm short of it, and the bottom margin stays as it
    // was.
    EXPECT_EQ(options.MarginTopMM(), 248);
    EXPECT_EQ(options.MarginBottomMM(), 20);
}

TEST_F(PreviewMouse, ALineCannotBeDraggedAcrossItsNeighbour)
{
    const int x = (Line(miLeft) + Line(miRight)) / 2;
    const int title = Line(miTitle);
    // The target lies 5 pixels above the header line and beyond the title line, so the drag has to
    // pass the title to get there.
    Drag(TPoint(x, Line(miTop)), TPoint(x, Line(miHeader) - 5), false);
    const QImage image = Shown();
    EXPECT_TRUE(RowHas(image, title, Page().Left + 10, Page().Right - 10, clMarginLineDragged)) << "stopped at the title";
    Release(TPoint(x, Line(miHeader) - 5));
    // The stored margin comes from where the line was stopped, not from where the mouse was
    // released.
    EXPECT_EQ(options.MarginTopMM(), FromTop(title));
}

TEST_F(PreviewMouse, AClickOnALineWithoutAMoveCommitsNothing)
{
    options.SetMarginTopMM(51);
    window->Refresh();
    const int x = (Line(miLeft) + Line(miRight)) / 2;
    const TPoint onLine(x, Line(miTop) + 2);
    // Pressing 2 pixels off the line must amount to a different whole millimetre than 51.
    // Otherwise the check after the release would pass even if the click had stored its position.
    ASSERT_NE(FromTop(onLine.Y), 51) << "a drop there would change the margin";
    Hover(onLine);
    Press(onLine);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omMarginDragging);
    Release(onLine);
    EXPECT_EQ(options.MarginTopMM(), 51);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omNothing);
}

TEST_F(PreviewMouse, AHotSectionIsMarkedAndADoubleClickOpensThePageSetupThere)
{
    const QImage clean = Shown();
    const TRect footerCentre = Mouse().HotTrackSection[5].ARect;
    ASSERT_FALSE(footerCentre.IsEmpty());
    const TPoint inside((footerCentre.Left + footerCentre.Right) / 2, (footerCentre.Top + footerCentre.Bottom) / 2);
    Hover(inside);
    EXPECT_EQ(Mouse().HotTrackID, 5);
    const QImage marked = Shown();
    SaveImageOnFailure keep(marked, QStringLiteral("hot-section"));
    EXPECT_TRUE(PixelIs(marked, footerCentre.Left + 3, footerCentre.Top + 1, clHotSectionFrame));
    EXPECT_TRUE(PixelIs(marked, footerCentre.Right - 1, footerCentre.Top + 3, clHotSectionFrame));
    // Bottom is exclusive, so the last row of the section is Bottom - 1 and the frame runs one row
    // above it. For a section from 700 to 730 the upper frame row is 701 and the lower one 728.
    EXPECT_TRUE(PixelIs(marked, footerCentre.Left + 3, footerCentre.Bottom - 2, clHotSectionFrame));
    const TRect symbol = HotSectionSymbolRect(footerCentre);
    EXPECT_FALSE(SameArea(marked, clean, symbol)) << "the edit symbol";

    DoubleClick(inside);
    // Exactly one call although a whole single click went before: only the double click opens the
    // page setup. The recorded pair is the section id and the picture index, -1 for no picture.
    ASSERT_EQ(pageSetup.Count(), 1u);
    EXPECT_EQ(pageSetup.Calls()[0], std::make_tuple(5, -1));

    // Leaving the section gives the page back as it was, pixel for pixel.
    Hover(Quiet());
    EXPECT_EQ(Mouse().HotTrackID, -1);
    EXPECT_TRUE(SameImage(Shown(), clean));
}

TEST_F(PreviewMouse, ADoubleClickOutsideASectionOpensNothing)
{
    DoubleClick(Quiet());
    EXPECT_EQ(pageSetup.Count(), 0u);
}

TEST_F(PreviewMouse, ARefreshForgetsTheHotSectionAndPicture)
{
    const TRect title = Mouse().HotTrackSection[HotSectionTitle].ARect;
    Hover(TPoint(title.Left + 40, (title.Top + title.Bottom) / 2));
    ASSERT_EQ(Mouse().HotTrackID, HotSectionTitle);
    // Set by hand because this fixture adds no picture to hover over. Ids kept across a new layout
    // could point at a section that has moved or a picture that is gone, so both must fall back to
    // -1.
    Mouse().HotImgID = 0;
    window->Refresh();
    EXPECT_EQ(Mouse().HotTrackID, -1);
    EXPECT_EQ(Mouse().HotImgID, -1);
}

TEST_F(PreviewMouse, TheAllPagesViewDragsNothing)
{
    const int x = (Line(miLeft) + Line(miRight)) / 2;
    const int y = Line(miTop);
    // Switched after the line's position was read, so the press lands where it would otherwise
    // have grabbed the top line.
    options.SetPreviewZoomMode(pzmMultiplePages);
    Hover(TPoint(x, y));
    Press(TPoint(x, y));
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omNothing);
    DragTo(TPoint(x, y + 30));
    Release(TPoint(x, y + 30));
    EXPECT_EQ(options.MarginTopMM(), 50);
}

// ---- overlay pictures ----

struct PreviewOverlayMouse : PreviewMouse {
    // Borrowed from the picture list in the options. The pop-up test deletes the entry as its last
    // step and must not touch this pointer afterwards.
    TOverlayImageEntity* item = nullptr;

    void SetUp() override
    {
        // Has to come first, as it opens the window these tests work on.
        PreviewMouse::SetUp();
        item = options.OverlayImages()->Add();
        item->Picture().Bitmap().SetSize(120, 80);
        TCanvas& c = item->Picture().Bitmap().Canvas();
        c.Brush().SetColor(ColorFromBits(0x00A000));
        c.FillRect(TRect(0, 0, 120, 80));
        c.ReleaseHandle();
        item->SetStretched(true);
        // 60 by 40 mm has the same 3:2 shape as the 120 by 80 pixel bitmap, so stretching does not
        // distort it.
        item->SetWidthMM(60);
        item->SetHeightMM(40);
        item->SetDistanceX_MM(80);
        item->SetDistanceY_MM(70);
        // With automatic anchoring and scaling off, the distances stay counted from the top left
        // corner and the size stays as set. Tests about the anchor switch it on themselves.
        item->SetAutoAlignTo(false);
        item->AutoScaleOptions()->SetAutoScale(false);
        window->Refresh();
    }
    TRect Rect() { return Mouse().Overlays().ImageRect(0); }
    TPoint Centre() { return TPoint((Rect().Left + Rect().Right) / 2, (Rect().Top + Rect().Bottom) / 2); }
    // Handles are numbered 1 to 8 clockwise from the top left corner. The point lies 2 pixels in
    // from the one CreateEdges gives, so that it falls on the handle and not on its rim.
    TPoint HandlePoint(int AEdge)
    {
        TOverlayEdges edges;
        CreateEdges(edges, Rect(), OverlayEdgeSize);
        return TPoint(edges[AEdge].X + 2, edges[AEdge].Y + 2);
    }
    // Measured from the paper's left edge whatever corner the picture is anchored to, unlike
    // DistanceX_MM, which counts from the anchored corner.
    int Left() { return OverlayGetLEFTMM(*item, Paper()); }
    int Top() { return OverlayGetTOPMM(*item, Paper()); }
};

TEST_F(PreviewOverlayMouse, HoveringAPictureFramesItWithItsHandles)
{
    const QImage clean = Shown();
    const TRect r = Rect();
    ASSERT_FALSE(r.IsEmpty());
    Hover(Centre());
    EXPECT_EQ(Mouse().HotImgID, 0);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omCursorOverImage);
    EXPECT_EQ(Image()->cursor().shape(), Qt::SizeAllCursor);
    const QImage marked = Shown();
    SaveImageOnFailure keep(marked, QStringLiteral("overlay-hover"));
    // The frame lies 2 pixels wide outside the picture; the 10 pixels left out at both ends keep
    // the corner handles out of the area.
    EXPECT_TRUE(AreaIs(marked, TRect(r.Left - 2, r.Top + 10, r.Left, r.Bottom - 10), clOverlayFrame));
    EXPECT_TRUE(AreaIs(marked, TRect(r.Right - 5, r.Bottom - 5, r.Right, r.Bottom), clOverlayHandle));
    EXPECT_TRUE(PixelIs(marked, r.Left + 7, r.Top + 2, clOverlayFrame)) << "anchored top-left";

    Hover(HandlePoint(5));
    EXPECT_EQ(Image()->cursor().shape(), Qt::SizeFDiagCursor);
    Hover(HandlePoint(4));
    EXPECT_EQ(Image()->cursor().shape(), Qt::SizeHorCursor);

    // Over a picture the lines and sections are not tracked; leaving it gives the page back.
    Hover(TPoint(Line(miLeft) + 40, Line(miBottom) + 3));
    EXPECT_EQ(Mouse().HotImgID, -1);
    // Only the picture and a 3 pixel rim, enough for the frame, are compared, because the mouse
    // now rests close to the bottom line and may change how that is drawn.
    EXPECT_TRUE(SameArea(Shown(), clean, TRect(r.Left - 3, r.Top - 3, r.Right + 3, r.Bottom + 3)));
}

TEST_F(PreviewOverlayMouse, MovingAPictureStoresItsNewPlace)
{
    const TRect before = Rect();
    const TPoint from = Centre();
    const TPoint to(from.X + 60, from.Y + 30);
    Drag(from, to, false);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omMoveImage);
    const QImage dragging = Shown();
    SaveImageOnFailure keep(dragging, QStringLiteral("overlay-move"));
    const TRect outline = before.Offsetted(60, 30);
    EXPECT_TRUE(AreaIs(dragging, TRect(outline.Left - 2, outline.Top + 5, outline.Left, outline.Bottom - 5), clOverlayFrame));
    EXPECT_EQ(item->DistanceX_MM(), 80) << "nothing stored while dragging";
    Release(to);
    // The expected place follows from the picture's old corner plus the mouse's travel, so the
    // point where it was grabbed does not matter. With the page at 20 and 420 pixels wide, a left
    // edge moved from 180 to 240 gives 220 / 420 * 210 = 110 mm on paper 210 mm wide.
    const double fx = double(before.Left + 60 - Page().Left) / Page().Width();
    const double fy = double(before.Top + 30 - Page().Top) / Page().Height();
    EXPECT_EQ(Left(), Round(Paper().X * fx));
    EXPECT_EQ(Top(), Round(Paper().Y * fy));
    EXPECT_EQ(Mouse().AClickedImgID, -1);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omNothing);
}

TEST_F(PreviewOverlayMouse, AClickOnAPictureWithoutAMoveStoresNothing)
{
    // With the automatic anchor on, a commit could also choose a new corner, so the check of
    // AlignTo covers that as well.
    item->SetAutoAlignTo(true);
    Hover(Centre());
    Press(Centre());
    Release(Centre());
    EXPECT_EQ(item->DistanceX_MM(), 80);
    EXPECT_EQ(item->DistanceY_MM(), 70);
    EXPECT_EQ(item->AlignTo(), atTopLeft);
}

TEST_F(PreviewOverlayMouse, AMovedPictureWithTheAutomaticAnchorTakesTheNearestCorner)
{
    item->SetAutoAlignTo(true);
    const TPoint from = Centre();
    const TPoint to(Page().Right - 40, Page().Bottom - 40);
    Drag(from, to);
    EXPECT_EQ(item->AlignTo(), atBottomRight);
    const TRect r = Rect();
    // The mouse holds the picture's centre, so its right edge aims at half a width beyond the drop
    // point. For a width of 120 and a page ending at 600 that is 620, and 500 to 740 is accepted:
    // wide, but enough to notice distances counted from the wrong corner.
    EXPECT_NEAR(r.Right, Page().Right - 40 + (Rect().Width() / 2), Rect().Width()) << "it did not jump";
}

struct HandleDragRow {
    int Edge;
    TPoint Delta;
    const char* name;
};

class PreviewOverlayHandleDrag : public PreviewOverlayMouse, public ::testing::WithParamInterface<HandleDragRow> {};

TEST_P(PreviewOverlayHandleDrag, StoresTheResizedPicture)
{
    const HandleDragRow& row = GetParam();
    const TRect image = Rect();
    // What the handle gives, worked out on a copy of the picture.
    TOverlayImageEntity expected;
    expected.Assign(item);
    // Worked out before the drag, while the item still has its old values. It uses the geometry
    // functions directly, so the test covers how the mouse feeds and stores them, not the formulas
    // themselves.
    StoreOverlaySize(expected, Paper(), Page(), image, ResizedOverlayRect(expected, row.Edge, image, row.Delta), row.Edge);

    const TPoint from = HandlePoint(row.Edge);
    Hover(from);
    Press(from);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omScaleImage);
    EXPECT_EQ(Mouse().AClickedImgEdgeID, row.Edge);
    const TPoint to(from.X + row.Delta.X, from.Y + row.Delta.Y);
    DragTo(to);
    const QImage dragging = Shown();
    SaveImageOnFailure keep(dragging, QStringLiteral("overlay-resize"));
    // The item is unchanged until the release, so the outline can still be derived from it and the
    // rectangle taken before the drag.
    const TRect outline = ClampedInside(ResizedOverlayRect(*item, row.Edge, image, row.Delta), Page());
    EXPECT_TRUE(AreaIs(dragging, TRect(outline.Left - 2, outline.Top + 3, outline.Left, outline.Bottom - 3), clOverlayFrame));
    Release(to);

    EXPECT_EQ(item->WidthMM(), expected.WidthMM());
    EXPECT_EQ(item->HeightMM(), expected.HeightMM());
    EXPECT_EQ(item->DistanceX_MM(), expected.DistanceX_MM());
    EXPECT_EQ(item->DistanceY_MM(), expected.DistanceY_MM());
    // Guards against a drag that does nothing: the comparisons above would also pass if neither
    // the copy nor the item had changed.
    EXPECT_NE(std::make_pair(item->WidthMM(), item->HeightMM()), std::make_pair(60, 40)) << "the handle resized";
}

// The pulls go outwards except at TopRight, which goes right but also down into the picture.
INSTANTIATE_TEST_SUITE_P(PreviewOverlayMouse, PreviewOverlayHandleDrag,
                         ::testing::Values(HandleDragRow{1, {-20, -15}, "TopLeft"}, HandleDragRow{2, {0, -15}, "TopMiddle"},
                                           HandleDragRow{3, {20, 15}, "TopRight"}, HandleDragRow{4, {25, 0}, "RightMiddle"},
                                           HandleDragRow{5, {20, 15}, "BottomRight"}, HandleDragRow{6, {0, 15}, "BottomMiddle"},
                                           HandleDragRow{7, {-20, 15}, "BottomLeft"}, HandleDragRow{8, {-25, 0}, "LeftMiddle"}),
                         NameOfRow());

TEST_F(PreviewOverlayMouse, ThePictureWinsOverALineUnderIt)
{
    // The picture over the top margin line.
    OverlaySetTOPMM(*item, Paper(), 45);
    window->Refresh();
    // The picture now reaches from 45 to 85 mm, so the top line at 50 mm crosses it 5 mm below its
    // upper edge, clear of the handles.
    const TPoint on((Rect().Left + Rect().Right) / 2, Line(miTop));
    Hover(on);
    Press(on);
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omMoveImage);
    Release(on);
}

TEST_F(PreviewOverlayMouse, ThePopUpMenuActsOnThePictureUnderTheMouse)
{
    Hover(Centre());
    Press(Centre(), Qt::RightButton);
    QMenu* menu = Mouse().Overlays().ImagePopUP();
    // The press has returned with the menu still open, so the menu must not block in its own event
    // loop, or the test would hang here.
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(Mouse().PreviewOperationMode, tPreviewOperationMode::omNothing);
    EXPECT_FALSE(Mouse().Overlays().bnOverlaySetAutoAlignTo->isChecked());
    menu->hide();
    Release(Centre(), Qt::RightButton);

    // "Rechts Unten" keeps the distances from the new corner.
    Mouse().HotImgID = 0;
    Mouse().Overlays().bnOverlaySetAncorBottomRight->trigger();
    EXPECT_EQ(item->AlignTo(), atBottomRight);
    EXPECT_EQ(item->DistanceX_MM(), 80);
    // Keeping the distances makes the picture jump: on paper 210 mm wide its left edge goes from
    // 80 to 210 - 80 - 60 = 70 mm.
    EXPECT_EQ(Left(), Paper().X - 80 - 60);

    // The index is set again before each action, since a refresh resets it to -1 and the action
    // would then have no picture to work on.
    Mouse().HotImgID = 0;
    Mouse().Overlays().bnOverlaySetAutoAlignTo->trigger();
    EXPECT_TRUE(item->AutoAlignTo());
    EXPECT_TRUE(Mouse().Overlays().bnOverlaySetAutoAlignTo->isChecked());

    Mouse().HotImgID = 0;
    Mouse().Overlays().Eigenschaften1->trigger();
    ASSERT_EQ(pageSetup.Count(), 1u);
    EXPECT_EQ(pageSetup.Calls()[0], std::make_tuple(8, 0));

    // An index past the end of the list must be ignored, not passed on to the deletion.
    Mouse().HotImgID = 3;
    Mouse().Overlays().delete11->trigger();
    EXPECT_EQ(options.OverlayImages()->Count(), 1) << "no picture 3";
    Mouse().HotImgID = 0;
    Mouse().Overlays().delete11->trigger();
    EXPECT_EQ(options.OverlayImages()->Count(), 0);
}

TEST_F(PreviewOverlayMouse, ThePopUpCaptionsComeFromTheTextTable)
{
    // Captions are compared letter for letter, so a change in the text table has to be made here
    // too.
    EXPECT_EQ(Mouse().Overlays().delete11->text(), QStringLiteral("Löschen"));
    EXPECT_EQ(Mouse().Overlays().bnOverlaySetAutoAlignTo->text(), QStringLiteral("Automatisch bestimmenn"));
    EXPECT_EQ(Mouse().Overlays().bnOverlaySetAncorBottomRight->text(), QStringLiteral("Rechts Unten"));
}

TEST_F(PreviewMouse, AUserSeesTheMarksOfAHotSection)
{
    const TRect header = Mouse().HotTrackSection[2].ARect;
    Hover(TPoint((header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2));
    // The screenshot is for looking at and is not compared with anything; the test itself only
    // checks the hot section's id.
    window->grab().save(TestOutputDir() + QStringLiteral("/preview_hot_section.png"));
    EXPECT_EQ(Mouse().HotTrackID, 2);
}

} // namespace
} // namespace vantrel::test
