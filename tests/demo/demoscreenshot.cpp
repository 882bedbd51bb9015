// The demo's screenshot mode, run as a user runs it: the built program writes a PNG of its window
// with no display, and the picture shows the sample plan's bars, boxes and grid where the demo's
// own window places them (the test builds the same window and asks its chart).

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include "demoactions.h"
#include "mainwindow.h"
#include "sampleplan.h"

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vantrel;
using demo::test::DemoAction;
using namespace vantrel::test;

namespace {

struct ScreenshotCase {
    bool pert;
    bool english;
    const char* name;
};

/// Runs the demo program in its screenshot mode; an empty image when it failed.
QImage RunDemoScreenshot(const ScreenshotCase& ACase)
{
    // One file per test: CTest runs the tests of the program side by side.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("demo-%1-%2.png")
                             .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))
                             .replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString file = QDir(TestOutputDir()).filePath(name);
    QFile::remove(file);
    QStringList arguments{QStringLiteral("--screenshot"), file};
    if (ACase.pert)
        arguments << QStringLiteral("--pert");
    if (ACase.english)
        arguments << QStringLiteral("--english");
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedChannels);
    demo.start(QStringLiteral(VANTREL_DEMO_EXECUTABLE), arguments);
    if (!demo.waitForFinished(120000) || demo.exitStatus() != QProcess::NormalExit || demo.exitCode() != 0) {
        ADD_FAILURE() << "the demo did not write its screenshot: exit code " << demo.exitCode();
        return {};
    }
    return QImage(file);
}

/// The rectangle in window coordinates of a rectangle the chart recorded.
TRect InWindow(const demo::MainWindow& AWindow, const TRect& AChartRect)
{
    const QPoint origin = AWindow.Chart()->mapTo(&AWindow, QPoint(0, 0));
    return TRect(AChartRect.Left + origin.x(), AChartRect.Top + origin.y(), AChartRect.Right + origin.x(),
                 AChartRect.Bottom + origin.y());
}

/// Whether the rectangle lies wholly in the chart's visible part of the window.
bool Visible(const demo::MainWindow& AWindow, const TRect& AWindowRect)
{
    const QPoint origin = AWindow.Chart()->mapTo(&AWindow, QPoint(0, 0));
    const TRect chart(origin.x(), origin.y(), origin.x() + AWindow.Chart()->width() - 17,
                      origin.y() + AWindow.Chart()->height() - 17);
    return !AWindowRect.IsEmpty() && AWindowRect.Left >= chart.Left && AWindowRect.Top >= chart.Top &&
           AWindowRect.Right <= chart.Right && AWindowRect.Bottom <= chart.Bottom;
}

class DemoScreenshot : public ::testing::TestWithParam<ScreenshotCase> {
protected:
    void SetUp() override
    {
        const ScreenshotCase& c = GetParam();
        m_shot = RunDemoScreenshot(c);
        demo::DemoOptions options;
        options.pert = c.pert;
        options.english = c.english;
        m_window = std::make_unique<demo::MainWindow>(options);
        m_window->resize(demo::kWindowSize);
        m_window->show();
        QApplication::processEvents();
        m_window->PaintNow();
    }

    QImage m_shot;
    std::unique_ptr<demo::MainWindow> m_window;
};

class GanttScreenshot : public DemoScreenshot {};
class PertScreenshot : public DemoScreenshot {};

TEST_P(DemoScreenshot, HasTheWindowsSize)
{
    ASSERT_FALSE(m_shot.isNull());
    EXPECT_EQ(m_shot.width(), demo::kWindowSize.width());
    EXPECT_EQ(m_shot.height(), demo::kWindowSize.height());
}

// Each task bar in view is painted where the chart recorded it: its middle differs from the row
// around it, and its left edge shows its border or the critical path's frame.
TEST_P(GanttScreenshot, ShowsTheTaskBarsWhereTheChartPlacesThem)
{
    int critical = 0;
    ASSERT_FALSE(m_shot.isNull());
    const SaveImageOnFailure keep(m_shot, QStringLiteral("demo-gantt-bars"));
    int checked = 0;
    for (const TGanttRow* row : m_window->Chart()->AbsoluteRows()) {
        for (const TGanttBaseBar* bar : row->Bars()) {
            if (bar->BarType() != btTaskBar)
                continue;
            const TRect r = InWindow(*m_window, bar->DrawedRect());
            if (!Visible(*m_window, r) || r.Width() < 6)
                continue;
            const int x = (r.Left + r.Right) / 2;
            const int y = (r.Top + r.Bottom) / 2;
            // Above the bar, inside its row, the chart shows its background or grid, never the bar.
            EXPECT_NE(PixelAt(m_shot, x, y), PixelAt(m_shot, x, r.Top - 3)) << "task bar of row " << row->GetNumber().toStdString();
            // The left edge: the bar's border, or the dashed frame of the critical path.
            if (bar->IsPartOfCriticalPath()) {
                const TColor frame = m_window->Chart()->OptionsView()->CriticalPathOptions()->Color();
                EXPECT_GT(CountPixels(m_shot, frame, TRect(r.Left - 2, r.Top, r.Left + 2, r.Bottom)), 0)
                    << "critical frame of row " << row->GetNumber().toStdString();
                ++critical;
            } else {
                EXPECT_TRUE(PixelIs(m_shot, r.Left + 1, y, bar->BorderColor())) << "left edge of row " << row->GetNumber().toStdString();
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 5);
    EXPECT_GE(critical, 1) << "no task bar in view is on the critical path";
}

// The chart's grid: a line in the grid colour along the top of every row in view below the first,
// here in the week before the plan starts, where no bar or link covers it.
TEST_P(GanttScreenshot, ShowsTheRowGridWhereTheChartPlacesIt)
{
    ASSERT_FALSE(m_shot.isNull());
    const SaveImageOnFailure keep(m_shot, QStringLiteral("demo-gantt-grid"));
    const TColor grid = m_window->Chart()->OptionsView()->GridLineColor();
    int checked = 0;
    bool first = true;
    for (const TGanttRow* row : m_window->Chart()->AbsoluteRows()) {
        const TRect band = InWindow(*m_window, row->FDrawedRectTable);
        // The band reaches under the scroll bar; its left end is what is checked.
        if (!row->FDrawed || !Visible(*m_window, TRect(band.Left, band.Top, band.Left + 3, band.Bottom)))
            continue;
        if (!first) {
            EXPECT_TRUE(PixelIs(m_shot, band.Left + 2, band.Top, grid)) << "row " << row->GetNumber().toStdString();
            ++checked;
        }
        first = false;
    }
    EXPECT_GE(checked, 10);
}

// Every PERT box in view has its black frame and its fill, tinted where the box lies on the
// critical path; the snap grid's dots show right of the network, where nothing covers them.
TEST_P(PertScreenshot, ShowsThePertBoxesAndTheGridWhereTheChartPlacesThem)
{
    ASSERT_FALSE(m_shot.isNull());
    const SaveImageOnFailure keep(m_shot, QStringLiteral("demo-pert-boxes"));
    TVantrel* chart = m_window->Chart();
    int checked = 0;
    int critical = 0;
    int networkRight = 0;
    TPoint areaCorner;
    for (const TGanttRow* row : chart->AbsoluteRows()) {
        const TPertBar* box = row->PertBar();
        if (!box)
            continue;
        networkRight = std::max(networkRight, box->X() + box->Width());
        critical += box->Color() == demo::CriticalBoxColor() ? 1 : 0;
        const TRect r = InWindow(*m_window, box->DrawedRect());
        // The PERT area's corner: where a box is drawn, less its place on the scrolled canvas.
        areaCorner = TPoint(r.Left - box->X() + chart->LeftPertPos(), r.Top - box->Y() + chart->TopPertPos());
        if (!Visible(*m_window, r))
            continue;
        const int middle = (r.Top + r.Bottom) / 2;
        EXPECT_TRUE(PixelIs(m_shot, r.Left, middle, clBlack)) << "frame of row " << row->GetNumber().toStdString();
        EXPECT_TRUE(PixelIs(m_shot, r.Right - 1, middle, clBlack)) << "frame of row " << row->GetNumber().toStdString();
        // Just inside the frame, below the top band: the text band's fill.
        EXPECT_TRUE(PixelIs(m_shot, r.Left + 3, r.Top + 30, box->Color())) << "fill of row " << row->GetNumber().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 4);
    EXPECT_GE(critical, 1) << "no box is on the critical path";

    // The raster does not scroll: its dots lie on the grid steps from the PERT area's corner.
    const TPertChartView* view = chart->PertChartView();
    const int dotX = areaCorner.X + (networkRight - chart->LeftPertPos()) / view->SpacingX() * view->SpacingX() + 2 * view->SpacingX();
    const int dotY = areaCorner.Y + 2 * view->SpacingY();
    const TColor background = ColorToRGB(chart->Color());
    EXPECT_TRUE(PixelIs(m_shot, dotX, dotY, view->PertGridColor()));
    EXPECT_TRUE(PixelIs(m_shot, dotX + 1, dotY, background));
    EXPECT_TRUE(PixelIs(m_shot, dotX, dotY + 1, background));
    EXPECT_TRUE(PixelIs(m_shot, dotX + view->SpacingX(), dotY + view->SpacingY(), view->PertGridColor()));
}

// The picture the program writes is the window the test builds: the same plan, laid out alike.
TEST_P(DemoScreenshot, IsTheWindowTheSamplePlanBuilds)
{
    ASSERT_FALSE(m_shot.isNull());
    const QImage own = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const SaveImageOnFailure keep(own, QStringLiteral("demo-own-window"));
    const QPoint origin = m_window->Chart()->mapTo(m_window.get(), QPoint(0, 0));
    const TRect chart(origin.x(), origin.y(), origin.x() + m_window->Chart()->width(),
                      origin.y() + m_window->Chart()->height());
    EXPECT_TRUE(SameArea(m_shot.convertToFormat(QImage::Format_RGB32), own, chart));
}

const ScreenshotCase kGanttCases[] = {{false, false, "Gantt"}, {false, true, "GanttEnglish"}};
const ScreenshotCase kPertCases[] = {{true, false, "Pert"}, {true, true, "PertEnglish"}};

INSTANTIATE_TEST_SUITE_P(Demo, DemoScreenshot,
                         ::testing::Values(kGanttCases[0], kGanttCases[1], kPertCases[0], kPertCases[1]), NameOfRow());
INSTANTIATE_TEST_SUITE_P(Demo, GanttScreenshot, ::testing::ValuesIn(kGanttCases), NameOfRow());
INSTANTIATE_TEST_SUITE_P(Demo, PertScreenshot, ::testing::ValuesIn(kPertCases), NameOfRow());

} // namespace

namespace {

// The language menu also renames the PERT chart's header, which the control keeps as its own
// captions from the moment it was created.
TEST(DemoMenus, LanguageSwitchRenamesThePertHeader)
{
    demo::MainWindow window(demo::DemoOptions{0, true, false});
    const TPertChartView* view = window.Chart()->PertChartView();
    ASSERT_EQ(view->PertCaption(), QStringLiteral("PERTDIAGRAMM"));
    QAction* english = DemoAction(window, "english");
    ASSERT_NE(english, nullptr);
    english->trigger();
    EXPECT_EQ(view->PertCaption(), QStringLiteral("PERT CHART"));
    EXPECT_EQ(view->PertSubCaption(), QStringLiteral("PERT view of the schedule"));
    DemoAction(window, "german")->trigger();
    EXPECT_EQ(view->PertCaption(), QStringLiteral("PERTDIAGRAMM"));
}

// An edit enables Undo; Undo takes it back and enables Redo. The PERT boxes stay joined.
TEST(DemoMenus, UndoAndRedoTakeBackAnEdit)
{
    demo::MainWindow window(demo::DemoOptions{});
    QAction* undo = DemoAction(window, "undo");
    QAction* redo = DemoAction(window, "redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    TGanttDataController* dc = window.Chart()->DataController();
    const std::size_t links = dc->Connections().size();
    const std::size_t pertLinks = dc->PertConnections().size();
    ASSERT_GT(pertLinks, 0u);
    dc->RemoveConnection(dc->Connections().front());
    ASSERT_EQ(dc->Connections().size(), links - 1);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(dc->Connections().size(), links);
    EXPECT_EQ(dc->PertConnections().size(), pertLinks);
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(dc->Connections().size(), links - 1);
}

int UnfoldedRows(const TVantrel* AChart)
{
    const TGanttRowList& rows = AChart->AbsoluteRows();
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const TGanttRow* row) { return !row->Folded(); }));
}

// Collapse all leaves the top rows only; expand all shows every row again.
TEST(DemoMenus, CollapseAndExpandAll)
{
    demo::MainWindow window(demo::DemoOptions{});
    const int all = window.Chart()->AbsoluteRowCount();
    ASSERT_EQ(UnfoldedRows(window.Chart()), all);
    DemoAction(window, "collapseAll")->trigger();
    EXPECT_EQ(UnfoldedRows(window.Chart()), 8); // the plan's phases
    DemoAction(window, "expandAll")->trigger();
    EXPECT_EQ(UnfoldedRows(window.Chart()), all);
}

} // namespace
