// The preview page follows the window's size: a shown preview window is resized (grown, shrunk,
// maximised after its first activation) in the single-page and the page-width view, and once
// the scroll box has settled the page stands centred in what the scroll box shows, with no
// scroll bar where the page fits. A margin dropped after a resize stays where it was dropped.

#include "print/dlgganttprintpreview_poc2.h"
#include "print/dlgganttprintpreview_poc2_mouse.h"
#include "print/dlgganttprintpreview_poc2_placement.h"

#include "platform/rounding.h"

#include "common/testsupport.h"
#include "previewpagetestsupport.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// ---- the placement alone ----

struct PlacementRow {
    TPoint Room;
    TPoint Content;
    TPoint Viewport;
    TPoint Image;
    TPoint TopLeft;
    const char* name;
};

class PreviewPlacement : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(PreviewPlacement, CentresTheContentInWhatTheScrollBoxShows)
{
    const PlacementRow& row = GetParam();
    const TPreviewPlacement at = PlacePreviewContent(row.Room, TPoint(16, 16), row.Content);
    EXPECT_EQ(at.Viewport, row.Viewport);
    EXPECT_EQ(at.Image, row.Image);
    EXPECT_EQ(at.Content, TRect(row.TopLeft.X, row.TopLeft.Y, row.TopLeft.X + row.Content.X, row.TopLeft.Y + row.Content.Y));
}

INSTANTIATE_TEST_SUITE_P(
    PreviewResize, PreviewPlacement,
    ::testing::Values(
        // Fits both ways: no scroll bar, centred in the whole room.
        PlacementRow{{800, 600}, {400, 300}, {800, 600}, {800, 600}, {200, 150}, "FitsCentredInTheRoom"},
        // Taller than the room: a bar down takes 16 from the width the page is centred in.
        PlacementRow{{800, 600}, {400, 900}, {784, 600}, {784, 900}, {192, 0}, "TallerGetsABarDown"},
        // Wider than the room: a bar across takes 16 from the height.
        PlacementRow{{800, 600}, {1000, 300}, {800, 584}, {1000, 584}, {0, 142}, "WiderGetsABarAcross"},
        // Taller, and within a bar's width of the room's width: both bars, nothing centred.
        PlacementRow{{800, 600}, {790, 900}, {784, 584}, {790, 900}, {0, 0}, "NarrowMarginNeedsBothBars"},
        // Exactly the room: no bar at all.
        PlacementRow{{800, 600}, {800, 600}, {800, 600}, {800, 600}, {0, 0}, "ExactlyTheRoom"},
        // A room smaller than the scroll bars gives an empty view, never a negative one.
        PlacementRow{{10, 10}, {100, 100}, {0, 0}, {100, 100}, {0, 0}, "TinyRoom"}),
    NameOfRow());

// ---- a shown window resized ----

enum class Resize : std::uint8_t { Grow, Shrink, MaximiseAfterFirstActivation };

struct ResizeRow {
    TPreviewZoomMode Mode;
    TPoint From;
    Resize How;
    TPoint To;  ///< unused when maximised
    const char* name;
};

class PreviewFollowsTheWindow : public ::testing::TestWithParam<ResizeRow>, public PreviewPageWindow {
protected:
    void TearDown() override { Close(); }

    /// Lets the scroll box lay itself out (it shows and hides its scroll bars in queued steps).
    static void Settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    QScrollArea& Box() { return *window->ScrollBox1; }
    TPoint Viewport() { return TPoint(Box().viewport()->width(), Box().viewport()->height()); }
    TPoint PageSize() { return window->Layout().PrepValues_Preview.ResPageSize; }
    /// The page centred in what the scroll box shows, where it is smaller than that.
    TRect CentredPage()
    {
        const TPoint view = Viewport();
        const TPoint page = PageSize();
        const int left = page.X < view.X ? (view.X - page.X) / 2 : 0;
        const int top = page.Y < view.Y ? (view.Y - page.Y) / 2 : 0;
        return TRect(left, top, left + page.X, top + page.Y);
    }

    void OpenAndResize(const ResizeRow& row)
    {
        options.SetPreviewZoomMode(row.Mode);
        Open(0.4, row.From.X, row.From.Y);
        for (int i = 0; i < 50 && !window->FormShown; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(window->FormShown);
        Settle();
        if (row.How == Resize::MaximiseAfterFirstActivation)
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
        else
            window->resize(row.To.X, row.To.Y);
        Settle();
        ASSERT_EQ(window->Layout().FPrepareResult, rsOK);
    }
};

TEST_P(PreviewFollowsTheWindow, CentresThePageInTheScrollBoxAfterTheResize)
{
    const ResizeRow& row = GetParam();
    const TPoint before(row.From.X, row.From.Y);
    OpenAndResize(row);
    const QImage shown = window->PreviewBitmap().Image();
    SaveImageOnFailure keep(shown, QStringLiteral("preview-resize"));
    ASSERT_NE(TPoint(window->width(), window->height()), before) << "the window changed its size";

    EXPECT_EQ(window->ADrawRectPage, CentredPage());
    // The image covers what the scroll box shows, and no more where the page fits.
    const TPoint view = Viewport();
    const TPoint page = PageSize();
    EXPECT_EQ(TPoint(window->Preview->width(), window->Preview->height()),
              TPoint(std::max(page.X, view.X), std::max(page.Y, view.Y)));
    if (page.X <= view.X)
        EXPECT_FALSE(Box().horizontalScrollBar()->isVisible()) << "the page fits across";
    // The page shows where it was placed: its frame stands one pixel outside it.
    const TRect place = window->ADrawRectPage;
    if (place.Left > 0)
        EXPECT_EQ(QColor(shown.pixel(place.Left - 1, place.Top + 5)), QColor(Qt::black));
    if (row.Mode == pzmFitToPageWidth)
        EXPECT_LT(page.X, view.X) << "fitted to the panel's width, the page fits across";
}

TEST_P(PreviewFollowsTheWindow, AMarginDroppedAfterTheResizeStaysWhereItWasDropped)
{
    const ResizeRow& row = GetParam();
    OpenAndResize(row);
    TPreviewPageMouse& mouse = window->Mouse();
    const TRect page = window->ADrawRectPage;
    const TPoint paper = window->Layout().PrepValues_Preview.FullPageMM;
    const int y = (mouse.Margins[miTop].PosPX + mouse.Margins[miBottom].PosPX) / 2 + 7;
    const TPoint from(mouse.Margins[miLeft].PosPX, y);
    const TPoint to(from.X + 20, y);
    QWidget* image = window->Preview;
    const auto send = [&](QEvent::Type AType, TPoint APoint, Qt::MouseButton AButton, Qt::MouseButtons AButtons) {
        const QPointF local(APoint.X, APoint.Y);
        QMouseEvent event(AType, local, image->mapToGlobal(local), AButton, AButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(image, &event);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, TPoint(from.X + 10, y), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    Settle();

    EXPECT_EQ(options.MarginLeftMM(), static_cast<int>(Round(double(to.X - page.Left) / page.Width() * paper.X)));
    EXPECT_EQ(window->ADrawRectPage, page) << "the page stays where the drop saw it";
    EXPECT_NEAR(mouse.Margins[miLeft].PosPX, to.X, 2) << "the line stands where it was dropped";
}

INSTANTIATE_TEST_SUITE_P(
    PreviewResize, PreviewFollowsTheWindow,
    ::testing::Values(ResizeRow{pzmOnePage, {900, 650}, Resize::Grow, {1500, 950}, "OnePageGrown"},
                      ResizeRow{pzmOnePage, {1500, 950}, Resize::Shrink, {1000, 700}, "OnePageShrunk"},
                      ResizeRow{pzmFitToPageWidth, {900, 650}, Resize::Grow, {1500, 950}, "PageWidthGrown"},
                      ResizeRow{pzmFitToPageWidth, {1500, 950}, Resize::Shrink, {1000, 700}, "PageWidthShrunk"},
                      ResizeRow{pzmOnePage, {700, 480}, Resize::MaximiseAfterFirstActivation, {}, "OnePageMaximised"},
                      ResizeRow{pzmFitToPageWidth, {700, 480}, Resize::MaximiseAfterFirstActivation, {},
                                "PageWidthMaximised"}),
    NameOfRow());

} // namespace
} // namespace vantrel::test
