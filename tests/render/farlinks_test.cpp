// A link to a bar decades away in hour mode: its route runs billions of pixels beyond the chart,
// yet a paint costs what the chart shows, and the part of the route that shows is drawn.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace vantrel::test {
namespace {

constexpr TColor kLinkColor = RGB(0, 0, 255);
constexpr TDateTime kFarDay = 73000; // in the year 2099

/// Ends the test program when the guarded code has not returned within the limit: a paint that
/// hangs fails the run instead of holding it.
class Watchdog {
public:
    Watchdog(std::chrono::seconds ALimit, std::string AWhat)
        : FWhat(std::move(AWhat))
        , FThread([this, ALimit] {
            std::unique_lock<std::mutex> lock(FMutex);
            if (!FDone.wait_for(lock, ALimit, [this] { return FFinished; })) {
                std::fprintf(stderr, "watchdog: %s did not end within %lld s\n", FWhat.c_str(),
                             static_cast<long long>(ALimit.count()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FFinished = true;
        }
        FDone.notify_all();
        FThread.join();
    }

private:
    std::string FWhat;
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FFinished = false;
    std::thread FThread;
};

struct FarLinkCase {
    const char* name;
    int cellWidth;
    TBarConnectionType type;
};

class FarLinks : public ::testing::TestWithParam<FarLinkCase> {
protected:
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttTaskBar* near = nullptr;
    TGanttTaskBar* far = nullptr;

    void SetUp() override
    {
        control.resize(900, 300);
        control.SetTreeWidth(200);
        TVantrelView* view = control.VantrelView();
        view->SetTimeMode(tmHour);
        view->SetGanttCellWidth(GetParam().cellWidth);
        view->SetStartDate(kMon);
        TGanttRow* first = dc->AddRow();
        TGanttRow* second = dc->AddRow();
        // Most of a day before the view's start and ending within the first hour shown: its end
        // shows at every cell width.
        near = dc->AddTaskBar(kMon - 0.5, kMon + 0.1 / 24, first);
        far = dc->AddTaskBar(kFarDay, kFarDay + 1, second);
        TBarConnection* link = GetParam().type == bcStartToFinish ? dc->AddConnection(far, near, bcStartToFinish, false)
                                                                   : dc->AddConnection(near, far, GetParam().type, false);
        ASSERT_NE(link, nullptr);
        link->SetColor(kLinkColor);
    }

    /// Milliseconds of one paint of the whole control.
    double PaintMs()
    {
        const auto start = std::chrono::steady_clock::now();
        control.Paint();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_P(FarLinks, PaintInTimeAndShowTheNearPartOfTheRoute)
{
    const Watchdog watchdog(std::chrono::seconds(60), std::string("painting a far link at ") + GetParam().name);
    double slowest = 0;
    for (int i = 0; i < 3; ++i)
        slowest = std::max(slowest, PaintMs());
    // A paint of this chart takes about a millisecond; stepping the route took seconds.
    EXPECT_LT(slowest, 1500.0);

    const QImage& image = control.BackBitmap()->Image();
    // The route runs from the near bar's row across the chart to its right edge: in its colour,
    // or red where the link cannot hold (then the near bar was scheduled after the far one).
    const SaveImageOnFailure keep(image, QStringLiteral("farlink_%1").arg(QLatin1String(GetParam().name)));
    const TRect band(control.GetTreeWidth() + 10, 0, image.width() - 20, image.height() - 17);
    EXPECT_GT(CountPixels(image, kLinkColor, band) + CountPixels(image, clRed, band), 100);
}

INSTANTIATE_TEST_SUITE_P(
    HourMode, FarLinks,
    ::testing::Values(FarLinkCase{"w200", 200, bcFinishToStart}, FarLinkCase{"w1000", 1000, bcFinishToStart},
                      FarLinkCase{"w5000", 5000, bcFinishToStart}, FarLinkCase{"w5000ss", 5000, bcStartToStart},
                      FarLinkCase{"w5000ff", 5000, bcFinishToFinish}, FarLinkCase{"w5000sf", 5000, bcStartToFinish}),
    [](const ::testing::TestParamInfo<FarLinkCase>& info) { return std::string(info.param.name); });

// The canvas cuts lines to the clip before it steps them, keeping the pixels and the dot phase
// of the part that shows.
struct ClippedLineCase {
    const char* name;
    TPenStyle style;
    int width;
};

class ClippedLines : public ::testing::TestWithParam<ClippedLineCase> {};

TEST_P(ClippedLines, ALongLineDrawsItsVisiblePartAsTheShortOne)
{
    const ClippedLineCase& c = GetParam();
    QImage longLine = NewImage(200, 60, clWhite);
    QImage shortLine = NewImage(200, 60, clWhite);
    const auto draw = [&c](QImage& AImage, int AFarLeft, int AFarRight) {
        TCanvas canvas(&AImage);
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetStyle(c.style);
        canvas.Pen().SetWidth(c.width);
        canvas.PushClipRect(TRect(10, 5, 190, 55));
        // Right, down, left: three straight runs, the first and last far beyond the clip.
        canvas.Polyline({TPoint(AFarLeft, 20), TPoint(AFarRight, 20), TPoint(AFarRight, 40), TPoint(AFarLeft, 40)});
        canvas.PopClipRect();
    };
    const SaveImageOnFailure keep(longLine, QStringLiteral("clippedline_%1").arg(QLatin1String(c.name)));
    const Watchdog watchdog(std::chrono::seconds(60), std::string("a clipped line ") + c.name);
    const auto start = std::chrono::steady_clock::now();
    // The far line starts a whole number of periods of every dash pattern (24) before the near one.
    draw(longLine, -40 - 24 * 83'333'335, 2'000'000'000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, 200.0);
    // The same line from just outside the clip: the dash pattern of its first run is in step.
    draw(shortLine, -40, 400);
    EXPECT_TRUE(SameArea(longLine, shortLine, TRect(0, 0, 200, 30)));
    EXPECT_GT(CountPixels(longLine, clBlack, TRect(0, 0, 200, 30)), 60);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, ClippedLines,
    ::testing::Values(ClippedLineCase{"solid", psSolid, 1}, ClippedLineCase{"dot", psDot, 1},
                      ClippedLineCase{"dash", psDash, 1}, ClippedLineCase{"wide", psSolid, 2}),
    [](const ::testing::TestParamInfo<ClippedLineCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantrel::test
