// PERT boxes: one paint hands every row's box to its drawer, which records the box's rectangle
// for the hit test and paints only the boxes that reach into the PERT area. With 1,000, 10,000
// and 100,000 boxes laid out in a grid over a large PERT canvas and a screen-sized area, the
// cost of a paint must grow only by the cheap recording, not by drawing boxes nobody sees.
// For scale, the cost of painting single visible boxes of each layout.

#include "control/orbelle.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>

#include <memory>
#include <vector>

using namespace vantrel;

namespace {

constexpr int kAreaWidth = 1600;
constexpr int kAreaHeight = 900;
const TDateTime kStart = EncodeDate(2024, 1, 8);

struct PertChart {
    TVantrel control;
    std::vector<TPertBar*> boxes;
    QImage image{kAreaWidth, kAreaHeight, QImage::Format_ARGB32_Premultiplied};
    TCanvas canvas{&image};
    TRect area{0, 0, kAreaWidth, kAreaHeight};

    /// Boxes of both layouts, 250 x 200 apart, 400 to a line of the PERT canvas.
    explicit PertChart(int ACount)
    {
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        // Rows and boxes are made directly and numbered once; adding them one by one through the
        // data controller takes an undo step and searches a free place each time.
        for (int i = 0; i < ACount; ++i)
            control.Rows().Add(new TGanttRow(&control));
        dc->RefreshRowIDs();
        dc->RebuildAbsoluteRows();
        boxes.reserve(static_cast<size_t>(ACount));
        int i = 0;
        for (TGanttRow* row : control.AbsoluteRows()) {
            auto* bar = new TPertBar(kStart, kStart + 1, row);
            row->SetPertBar(bar);
            bar->SetX((i % 400) * 250);
            bar->SetY((i / 400) * 200);
            bar->SetText(QStringLiteral("Vorgang %1").arg(i));
            if (i % 2) {
                bar->SetPertBarType(pbtNoTimeSpan);
                bar->MainSection()->SetText(QStringLiteral("Abschnitt"));
                bar->AdditionalSection()->Items().Add(QStringLiteral("Eintrag"));
            }
            boxes.push_back(bar);
            ++i;
        }
        control.EndUpdate();
        image.fill(Qt::white);
    }

    void Paint(TPoint APivot)
    {
        for (TPertBar* bar : boxes)
            bar->DrawPert(&canvas, area, APivot, false);
    }
};

void BM_PaintAllBoxes(benchmark::State& state)
{
    PertChart chart(static_cast<int>(state.range(0)));
    // Scrolled into the middle of the boxes' first lines.
    const TPoint pivot(-1000, -400);
    for (auto _ : state)
        chart.Paint(pivot);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PaintOneBox(benchmark::State& state)
{
    PertChart chart(2);
    TPertBar* bar = chart.boxes[static_cast<size_t>(state.range(0))];
    for (auto _ : state)
        bar->DrawPert(&chart.canvas, chart.area, TPoint(10, 10), false);
    state.SetLabel(state.range(0) ? "sections" : "time span");
}

} // namespace

BENCHMARK(BM_PaintAllBoxes)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("boxes")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOneBox)->Arg(0)->Arg(1)->ArgName("layout")->Unit(benchmark::kMicrosecond);

VANTREL_BENCHMARK_MAIN()
