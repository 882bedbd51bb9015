// Whole-control pictures of the charts the rendering benchmarks paint, compared pixel by pixel
// with reference PNGs in tests/render/golden. They pin the picture while painting is made to
// cost what the screen shows: any changed pixel fails, and the actual picture and a difference
// picture (changed pixels red on a faded copy of the reference) go to the test output folder.
//
// VANTREL_UPDATE_GOLDEN=1 writes the current pictures as the new references instead.

#include "renderscale_chart.h"

#include "common/testsupport.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "model/ganttbarconnections.h"
#include "model/ganttselection.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <string>

using namespace vantrel;
using renderscale::ScaleChart;

namespace {

struct GoldenCase {
    const char* name;
    TGraphType graph;
    TVantrelTimeMode mode;
    ScaleChart::Position position;
    int leftPertPos; ///< the PERT canvas scrolled right by this much
    int topPertPos;  ///< -1: the position's own
};

QString GoldenPath(const char* AName)
{
    return QStringLiteral(VANTREL_GOLDEN_DIR "/%1.png").arg(QString::fromLatin1(AName));
}

/// The reference faded to a quarter of its contrast, with every differing pixel red.
QImage DifferenceImage(const QImage& AActual, const QImage& AExpected)
{
    QImage diff(AExpected.size(), QImage::Format_RGB32);
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x) {
            const QRgb a = AActual.pixel(x, y);
            const QRgb e = AExpected.pixel(x, y);
            if (a != e) {
                diff.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 192 + qGray(e) / 4;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    return diff;
}

/// The chart is shared by all cases (each case sets its own view); it has three bands of PERT
/// columns and a few hundred rows, enough for every scroll position to show something else.
ScaleChart& Chart()
{
    static ScaleChart* chart = [] {
        const TFixedClock clock(EncodeDate(2024, 3, 6) + 0.5);
        auto* c = new ScaleChart(300);
        // A selected row and bars selected in both charts, among them one on a PERT box that
        // lies partly in view at the middle position.
        TGanttRowList& rows = const_cast<TGanttRowList&>(c->control->AbsoluteRows());
        for (int index : {2, 5, 170, 171, 325}) {
            TGanttRow* row = rows[index];
            for (TGanttBaseBar* bar : row->Bars())
                bar->SetSelected(true);
            if (row->PertBar())
                row->PertBar()->SetSelected(true);
        }
        c->control->Selection()->SelectRow(4);
        // The links from one column of boxes to the next in red: their routes climb along the
        // next column, over its own links, so the order links are drawn in shows.
        for (TPertBarConnection* link : c->control->DataController()->PertConnections()) {
            const auto* from = dynamic_cast<const TPertBar*>(c->control->GetBarByGUID(link->BarFromGUID()));
            const auto* to = dynamic_cast<const TPertBar*>(c->control->GetBarByGUID(link->BarToGUID()));
            if (from && to && from->X() != to->X())
                link->SetColor(clRed);
        }
        return c;
    }();
    return *chart;
}

class RenderScaleGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RenderScaleGolden, PaintsTheReferencePicture)
{
    const GoldenCase& param = GetParam();
    const TFixedClock clock(EncodeDate(2024, 3, 6) + 0.5);
    ScaleChart& chart = Chart();
    chart.Place(param.mode, param.position, param.graph);
    TVantrel* c = chart.control.get();
    if (param.leftPertPos > 0 || param.topPertPos >= 0) {
        const bool blocked = c->BlockUpdate();
        c->SetLeftPertPos(param.leftPertPos);
        if (param.topPertPos >= 0)
            c->SetTopPertPos(param.topPertPos);
        c->EndBlockUpdate(blocked);
    }
    chart.Paint();
    // A second paint must give the same picture: state one paint leaves behind (recorded
    // rectangles, laid-out routes) must not show in the next.
    const QImage first = c->BackBitmap()->Image().convertToFormat(QImage::Format_RGB32);
    chart.Paint();
    const QImage actual = c->BackBitmap()->Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(actual == first) << "the second paint differs from the first";

    const QString path = GoldenPath(param.name);
    if (qEnvironmentVariableIntValue("VANTREL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(actual.save(path)) << path.toStdString();
        return;
    }
    QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << path.toStdString()
                                    << " (VANTREL_UPDATE_GOLDEN=1 writes it)";
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(actual.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            differing += actual.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    if (differing > 0) {
        const QString name = QStringLiteral("golden_%1").arg(QString::fromLatin1(param.name));
        const QString actualPath = test::SaveImage(actual, name + QStringLiteral("_actual"));
        const QString diffPath = test::SaveImage(DifferenceImage(actual, expected), name + QStringLiteral("_diff"));
        ADD_FAILURE() << differing << " pixels differ from " << path.toStdString() << "; actual "
                      << actualPath.toStdString() << ", difference " << diffPath.toStdString();
    }
}

// clang-format off
const GoldenCase kCases[] = {
    {"gantt_day_top",       gtGantt, tmDay,  ScaleChart::posTop,    0,    -1},
    {"gantt_day_middle",    gtGantt, tmDay,  ScaleChart::posMiddle, 0,    -1},
    {"gantt_day_bottom",    gtGantt, tmDay,  ScaleChart::posBottom, 0,    -1},
    {"gantt_hour_top",      gtGantt, tmHour, ScaleChart::posTop,    0,    -1},
    {"gantt_hour_middle",   gtGantt, tmHour, ScaleChart::posMiddle, 0,    -1},
    {"gantt_hour_bottom",   gtGantt, tmHour, ScaleChart::posBottom, 0,    -1},
    {"pert_top",            gtPert,  tmDay,  ScaleChart::posTop,    0,    -1},
    {"pert_middle",         gtPert,  tmDay,  ScaleChart::posMiddle, 0,    -1},
    {"pert_bottom",         gtPert,  tmDay,  ScaleChart::posBottom, 0,    -1},
    // Links that cross the view while both of their boxes lie outside it.
    {"pert_between_boxes",  gtPert,  tmDay,  ScaleChart::posTop,    240,  3700},
    {"pert_right_edge",     gtPert,  tmHour, ScaleChart::posMiddle, 1330, -1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Charts, RenderScaleGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

} // namespace
