// The demo's time axis as a user reads it: every time mode at every zoom step, in German and
// English, paints bands whose labels stand apart, and its top band names month and year (the
// year alone where the finest unit is a month or coarser). The labels are placed from the unit
// cells the paint recorded, by the header's placement rules.

#include "common/testsupport.h"

#include "demoactions.h"
#include "mainwindow.h"
#include "sampleplan.h"
#include "timeaxis.h"

#include "control/ganttsplitter.h"
#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "platform/canvas.h"
#include "platform/formatsettings.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

using namespace vantrel;
using demo::test::DemoAction;
using namespace vantrel::test;

namespace {

struct AxisCase {
    TVantrelTimeMode mode;
    int step;
    std::string name;
};

void PrintTo(const AxisCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.name;
}

std::vector<AxisCase> AllAxisCases()
{
    static const char* const modeNames[] = { "Hours", "Days", "Weeks", "Months", "Quarters", "Years" };
    std::vector<AxisCase> cases;
    for (int mode = tmHour; mode <= tmYear; ++mode) {
        const auto& steps = demo::ZoomSteps(static_cast<TVantrelTimeMode>(mode));
        for (int step = 0; step < static_cast<int>(steps.size()); ++step) {
            std::ostringstream name;
            name << modeNames[mode] << steps[static_cast<size_t>(step)].cellWidth;
            cases.push_back({ static_cast<TVantrelTimeMode>(mode), step, name.str() });
        }
    }
    return cases;
}

/// The room between two labels that keeps them apart for the eye.
constexpr int kLabelGap = 4;

/// Where the header puts a unit's label: centred in the unit, kept readable at the edges of the
/// chart area.
struct PlacedLabel {
    QString text;
    int left;
    int right;
    TRect unit;
};

PlacedLabel PlaceLabel(const QString& AText, int AWidth, const TRect& AUnit, int AAreaLeft, int AAreaRight)
{
    int x = (AUnit.Right - AUnit.Left) / 2 + AUnit.Left - AWidth / 2;
    if (x < AAreaLeft) {
        x = AAreaLeft + 8;
        if (AUnit.Right < AAreaLeft + 8 + AWidth)
            x = AUnit.Right - AWidth - 3;
    }
    if (x + AWidth > AAreaRight) {
        x = AAreaRight - AWidth - 8;
        if (x < AUnit.Left)
            x = AUnit.Left + 3;
    }
    return { AText, x, x + AWidth, AUnit };
}

class DemoTimeAxis : public ::testing::TestWithParam<AxisCase> {
protected:
    static void SetUpTestSuite()
    {
        s_window = std::make_unique<demo::MainWindow>(demo::DemoOptions {});
        s_window->resize(demo::kWindowSize);
        s_window->show();
        QApplication::processEvents();
    }
    static void TearDownTestSuite() { s_window.reset(); }

    /// The labels of one band that show in the chart area, left to right.
    static std::vector<PlacedLabel> VisibleLabels(TGanttTimeScale* AScale)
    {
        TVantrel* chart = s_window->Chart();
        const int areaLeft = chart->GetTreeWidth() + chart->Splitter()->Width();
        const int areaRight = chart->width() - 17;
        QImage scratch(8, 8, QImage::Format_RGB32);
        TCanvas canvas(&scratch);
        canvas.Font().Assign(AScale->Font());
        std::vector<PlacedLabel> labels;
        for (int i = 0; i < AScale->TimeScaleUnitCount(); ++i) {
            const TGanttTimeScaleTimeUnit* unit = AScale->TimeScaleUnit(i);
            const QString text = AScale->GetDateLabel(unit->Date(), AScale->VisibleTimeMode());
            PlacedLabel label = PlaceLabel(text, canvas.TextWidth(text), unit->Rect(), areaLeft, areaRight);
            label.left = std::max(label.left, areaLeft);
            label.right = std::min(label.right, areaRight);
            if (label.left < label.right)
                labels.push_back(label);
        }
        std::sort(labels.begin(), labels.end(), [](const PlacedLabel& a, const PlacedLabel& b) { return a.left < b.left; });
        return labels;
    }

    void ShowAt(TDateTime ADate, bool AEnglish)
    {
        const AxisCase& c = GetParam();
        s_window->SetEnglish(AEnglish);
        s_window->Axis().SetMode(c.mode);
        s_window->Axis().SetStep(c.step);
        s_window->Chart()->VantrelView()->SetStartDate(ADate);
        s_window->PaintNow();
    }

    /// Every band's labels in view stand apart, each inside its own unit.
    static void ExpectLabelsApart()
    {
        TGanttTimeScales* scales = s_window->Chart()->TimeScales();
        ASSERT_GE(scales->Count(), 2);
        ASSERT_LE(scales->Count(), 3);
        for (int i = 0; i < scales->Count(); ++i) {
            const std::vector<PlacedLabel> labels = VisibleLabels(scales->Items(i));
            ASSERT_GE(labels.size(), 1u) << "band " << i;
            for (std::size_t k = 0; k < labels.size(); ++k) {
                const PlacedLabel& label = labels[k];
                const std::string text = label.text.toStdString();
                EXPECT_GE(label.left, label.unit.Left) << "band " << i << ": \"" << text << "\" leaves its unit";
                EXPECT_LE(label.right, label.unit.Right) << "band " << i << ": \"" << text << "\" leaves its unit";
                if (k > 0) {
                    EXPECT_LE(labels[k - 1].right + kLabelGap, label.left)
                        << "band " << i << ": \"" << labels[k - 1].text.toStdString() << "\" and \"" << text << "\" overlap";
                }
            }
        }
    }

    static std::unique_ptr<demo::MainWindow> s_window;
};

std::unique_ptr<demo::MainWindow> DemoTimeAxis::s_window;

/// Whether the label names the month of the date, by its long or short name.
bool NamesMonth(const QString& ALabel, TDateTime ADate)
{
    const TFormatSettings& fs = FormatSettings();
    const size_t month = static_cast<size_t>(MonthOf(ADate) - 1);
    return ALabel.contains(fs.LongMonthNames[month]) || ALabel.contains(fs.ShortMonthNames[month]);
}

// At the plan's start (the first of its month and a week before its first day) and in February of the next year (the shortest
// month), every band's labels stand at least four pixels apart, each inside its own unit.
TEST_P(DemoTimeAxis, LabelsOfEveryBandStandApart)
{
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "English" : "German");
        for (const TDateTime start : { demo::PlanViewStart(), demo::PlanStart() - 7, EncodeDate(2027, 2, 1) }) {
            ShowAt(start, english);
            ExpectLabelsApart();
        }
    }
}

// The top band says where the axis stands: month and year above days, hours and weeks, the year
// above months, quarters and years.
TEST_P(DemoTimeAxis, TopBandNamesMonthAndYear)
{
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "English" : "German");
        ShowAt(demo::PlanStart() - 7, english);
        TGanttTimeScales* scales = s_window->Chart()->TimeScales();
        TGanttTimeScale* top = scales->Items(scales->Count() - 1);
        const bool namesMonth = GetParam().mode <= tmWeek;
        int checked = 0;
        for (int i = 0; i < top->TimeScaleUnitCount(); ++i) {
            const TGanttTimeScaleTimeUnit* unit = top->TimeScaleUnit(i);
            const QString label = top->GetDateLabel(unit->Date(), top->VisibleTimeMode());
            EXPECT_TRUE(label.contains(QString::number(YearOf(unit->Date())))) << label.toStdString();
            if (namesMonth)
                EXPECT_TRUE(NamesMonth(label, unit->Date())) << label.toStdString();
            ++checked;
        }
        EXPECT_GE(checked, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoTimeAxis, ::testing::ValuesIn(AllAxisCases()), NameOfRow());

// From days to years and back the axis starts where it started before, not at the first of
// January the years view starts at; scrolled meanwhile, it starts where the user scrolled to.
TEST(DemoTimeModes, BackToDaysKeepsTheDateInView)
{
    demo::MainWindow window(demo::DemoOptions {});
    TVantrelView* view = window.Chart()->VantrelView();
    const TDateTime before = view->StartDate();
    DemoAction(window, "years")->trigger();
    EXPECT_EQ(view->TimeMode(), tmYear);
    EXPECT_EQ(view->StartDate(), EncodeDate(YearOf(before), 1, 1));
    DemoAction(window, "days")->trigger();
    EXPECT_EQ(view->TimeMode(), tmDay);
    EXPECT_EQ(view->StartDate(), before);

    DemoAction(window, "months")->trigger();
    view->SetStartDate(EncodeDate(2027, 3, 1));
    DemoAction(window, "weeks")->trigger();
    EXPECT_EQ(view->StartDate(), EncodeDate(2027, 3, 1));
}

// Zoom in and out walk the steps of the time mode and stop at its ends.
TEST(DemoTimeModes, ZoomWalksTheStepsOfTheMode)
{
    demo::MainWindow window(demo::DemoOptions {});
    QAction* zoomIn = DemoAction(window, "zoomIn");
    QAction* zoomOut = DemoAction(window, "zoomOut");
    const auto& steps = demo::ZoomSteps(tmDay);
    while (zoomIn->isEnabled())
        zoomIn->trigger();
    EXPECT_EQ(window.Chart()->VantrelView()->GanttCellWidth(), steps.back().cellWidth);
    while (zoomOut->isEnabled())
        zoomOut->trigger();
    EXPECT_EQ(window.Chart()->VantrelView()->GanttCellWidth(), steps.front().cellWidth);
    EXPECT_EQ(window.Chart()->TimeScales()->Count(), static_cast<int>(steps.front().bands.size()));
}

} // namespace
