// The marks of the preview page at a zoom where the page is larger than the viewport: a hover
// paints only the visible part of the marks that went and came, the rest is painted when it is
// scrolled into view. After any hovers and scrolls the image must be the page as a fresh display
// shows it with the same marks.

#include "print/dlgganttprintpreview_poc2.h"
#include "print/dlgganttprintpreview_poc2_mouse.h"
#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/bitmap.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"

#include "common/pixeltest.h"
#include "previewpagetestsupport.h"
#include "common/testsupport.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

struct PreviewMouseZoomed : ::testing::Test, PreviewPageWindow {
    void SetUp() override
    {
        // Several viewports wide and high: a section's outline runs out of view.
        Open(2.5, 900, 700);
        window->Refresh();
        QCoreApplication::processEvents();
    }
    void TearDown() override { Close(); }

    TPreviewPageMouse& Mouse() { return window->Mouse(); }
    QWidget* Image() { return window->Preview; }
    QImage Shown() { return window->PreviewBitmap().Image(); }
    int Line(int AID) { return Mouse().Margins[AID].PosPX; }
    QScrollBar* Horizontal() { return window->ScrollBox1->horizontalScrollBar(); }
    QScrollBar* Vertical() { return window->ScrollBox1->verticalScrollBar(); }
    TRect Viewport()
    {
        const QWidget* v = window->ScrollBox1->viewport();
        const int x = Horizontal()->value();
        const int y = Vertical()->value();
        return TRect(x, y, x + v->width(), y + v->height());
    }

    void Hover(TPoint APoint)
    {
        const QPointF local(APoint.X, APoint.Y);
        QMouseEvent event(QEvent::MouseMove, local, Image()->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(Image(), &event);
    }
    void ScrollTo(int AX, int AY)
    {
        Horizontal()->setValue(AX);
        Vertical()->setValue(AY);
        QCoreApplication::processEvents();
    }
    /// Brings the point to the top-left quarter of the viewport.
    void ScrollNear(TPoint APoint) { ScrollTo(APoint.X - 100, APoint.Y - 100); }
    /// Scrolls every part of the image into view and lets the preview image paint it.
    void ShowEveryPart()
    {
        const QWidget* v = window->ScrollBox1->viewport();
        for (int y = 0;; y += v->height()) {
            for (int x = 0;; x += v->width()) {
                ScrollTo(x, y);
                Image()->repaint();
                if (x >= Horizontal()->maximum())
                    break;
            }
            if (y >= Vertical()->maximum())
                break;
        }
    }
    /// A point on the page in none of the sections and near no line.
    TPoint Quiet() { return TPoint((Line(miLeft) + Line(miRight)) / 2, (Line(miTop) + Line(miBottom)) / 2); }
};

/// How many pixels of the two images differ (all of them when the sizes differ).
int DifferentPixels(const QImage& A, const QImage& B)
{
    if (A.size() != B.size())
        return A.width() * A.height() + 1;
    int count = 0;
    for (int y = 0; y < A.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(A.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(B.constScanLine(y));
        for (int x = 0; x < A.width(); ++x)
            count += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

TEST_F(PreviewMouseZoomed, TheImageIsLargerThanTheViewport)
{
    ASSERT_EQ(window->Layout().FPrepareResult, rsOK);
    EXPECT_GT(Shown().width(), 2 * Viewport().Width());
    EXPECT_GT(Shown().height(), 2 * Viewport().Height());
}

TEST_F(PreviewMouseZoomed, AHoverLeavesThePartOutOfViewForLater)
{
    const TRect left = Mouse().HotTrackSection[1].ARect;
    ASSERT_FALSE(left.IsEmpty());
    ScrollNear(TPoint(left.Left, left.Top));
    ASSERT_FALSE(Viewport().Contains(TPoint(left.Right - 1, left.Bottom - 2))) << "the section must reach out of view";
    const TColor before = PixelAt(Shown(), left.Right - 1, (left.Top + left.Bottom) / 2);

    Hover(TPoint(left.Left + 20, left.Top + 20));
    ASSERT_EQ(Mouse().HotTrackID, 1);
    // The right side of the outline lies out of view: it is not painted yet, but due.
    const TPoint rightSide(left.Right - 1, (left.Top + left.Bottom) / 2);
    EXPECT_EQ(PixelAt(Shown(), rightSide.X, rightSide.Y), before);
    EXPECT_TRUE(Mouse().StaleRegion().contains(rightSide.ToQPoint()));
    // The left side in view is painted at once.
    EXPECT_EQ(PixelAt(Shown(), left.Left + 1, left.Top + 50), clHotSectionFrame);

    ScrollNear(rightSide);
    Image()->repaint();
    EXPECT_EQ(PixelAt(Shown(), rightSide.X, rightSide.Y), clHotSectionFrame);
    EXPECT_FALSE(Mouse().StaleRegion().contains(rightSide.ToQPoint()));
}

TEST_F(PreviewMouseZoomed, AfterHoversAndScrollsTheImageIsTheFreshPage)
{
    ASSERT_EQ(window->Layout().FPrepareResult, rsOK);
    const QImage fresh = Shown().copy();
    const TRect first = Mouse().HotTrackSection[1].ARect;
    const TRect second = Mouse().HotTrackSection[2].ARect;
    const TRect footer = Mouse().HotTrackSection[5].ARect;
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(footer.IsEmpty());

    // Sections, a line and back to nothing, each seen from a different place on the page.
    ScrollNear(TPoint(first.Right - 50, first.Top));
    Hover(TPoint(first.Right - 20, first.Top + 20));
    Hover(TPoint(second.Left + 20, second.Top + 20));
    EXPECT_EQ(Mouse().HotTrackID, 2);
    ScrollNear(TPoint(Quiet().X, Line(miTop)));
    Hover(TPoint(Quiet().X, Line(miTop) + 1));
    EXPECT_TRUE(Mouse().Margins[miTop].Hottracked);
    ScrollNear(TPoint(footer.Left, footer.Top));
    Hover(TPoint(footer.Left + 20, footer.Top + 20));
    EXPECT_EQ(Mouse().HotTrackID, 5);
    ScrollNear(Quiet());
    Hover(Quiet());
    EXPECT_EQ(Mouse().HotTrackID, -1);
    EXPECT_EQ(Mouse().HottrackedMargin(), -1);
    EXPECT_FALSE(Mouse().StaleRegion().isEmpty()) << "marks out of view are left for later";

    ShowEveryPart();
    EXPECT_TRUE(Mouse().StaleRegion().isEmpty());
    const QImage shown = Shown();
    SaveImageOnFailure keep(shown, QStringLiteral("preview-stale-marks"));
    EXPECT_EQ(DifferentPixels(shown, fresh), 0);
}

TEST_F(PreviewMouseZoomed, AHotSectionOutOfViewEqualsAFreshDisplayWithIt)
{
    const TRect first = Mouse().HotTrackSection[1].ARect;
    const TRect third = Mouse().HotTrackSection[3].ARect;
    ASSERT_FALSE(third.IsEmpty());
    ScrollNear(TPoint(first.Left, first.Top));
    Hover(TPoint(first.Left + 20, first.Top + 20));
    ScrollNear(TPoint(third.Left, third.Top));
    Hover(TPoint(third.Left + 20, third.Top + 20));
    ASSERT_EQ(Mouse().HotTrackID, 3);
    ShowEveryPart();
    const QImage shown = Shown().copy();

    // A new display of the same page draws the hot section itself and owes nothing.
    window->RefreshPreview(true, true);
    EXPECT_TRUE(Mouse().StaleRegion().isEmpty());
    ASSERT_EQ(Mouse().HotTrackID, 3);
    const QImage fresh = Shown();
    SaveImageOnFailure keep(shown, QStringLiteral("preview-stale-hot-section"));
    EXPECT_EQ(DifferentPixels(shown, fresh), 0);
}

TEST_F(PreviewMouseZoomed, ANewDisplayForgetsWhatWasDue)
{
    const TRect left = Mouse().HotTrackSection[1].ARect;
    ScrollNear(TPoint(left.Left, left.Top));
    Hover(TPoint(left.Left + 20, left.Top + 20));
    ASSERT_FALSE(Mouse().StaleRegion().isEmpty());
    window->Refresh();
    EXPECT_TRUE(Mouse().StaleRegion().isEmpty());
}

} // namespace
} // namespace vantrel::test
