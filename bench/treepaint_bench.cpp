// One paint of the column header and the tree at 1,000, 10,000 and 100,000 rows, scrolled to
// the first row and to the middle of the chart, on a 1200 x 800 canvas with four text columns
// and the indicator column. The paint visits only the rows it shows, so its cost must not grow
// with the number of rows; the rectangles the last paint recorded are reset, not every row's.

#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>

using namespace vantrel;

namespace {

void BuildChart(TVantrel& control, int rows)
{
    control.resize(1200, 800);
    control.SetTreeWidth(700);
    control.BeginUpdate();
    for (int c = 0; c < 4; ++c)
        control.DataController()->AddColumn()->SetWidth(150);
    // Groups of ten children under each top-level row; rows go straight into the tree, since
    // adding them one by one renumbers the table every time.
    for (int i = 0; i < rows / 11; ++i) {
        auto* parent = new TGanttRow(&control);
        parent->GetGanttCell(0)->SetText(QStringLiteral("Group %1").arg(i));
        for (int c = 0; c < 10; ++c) {
            auto* child = new TGanttRow(&control);
            child->GetGanttCell(0)->SetText(QStringLiteral("Task %1.%2").arg(i).arg(c));
            child->GetGanttCell(1)->SetText(QStringLiteral("A longer text that wraps in its cell"));
            child->GetGanttCell(2)->SetText(QStringLiteral("@@plain @bbold@d and @1red"));
            parent->InsertChildRow_(c, child);
        }
        control.Rows().Add(parent);
    }
    control.DataController()->RefreshRowIDs();
    control.DataController()->RebuildAbsoluteRows();
    control.RowLayoutChanged();
}

void BM_TreePaint(benchmark::State& state)
{
    const bool middle = state.range(0) != 0;
    const int rows = static_cast<int>(state.range(1));
    TVantrel control;
    BuildChart(control, rows);
    control.StoreTopRowIndex(middle ? control.VisibleRowCount() / 2 : 0);
    QImage image(1200, 800, QImage::Format_RGB32);
    TCanvas canvas(&image);
    TGanttDrawer* drawer = control.Drawer();
    const TRect client(0, 0, 1200, 800);
    for (auto _ : state) {
        drawer->Draw(canvas, client, true, true, false, false);
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = control.VisibleRowCount();
}

} // namespace

BENCHMARK(BM_TreePaint)
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->ArgNames({"middle", "rows"})
    ->Unit(benchmark::kMillisecond);

VANTREL_BENCHMARK_MAIN()
