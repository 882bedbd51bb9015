// One paint of the Gantt chart area at 1,000 / 10,000 / 100,000 rows, scrolled to the middle.
//
// The chart: one task bar per row (a week long, starting a day later each row, modulo a month),
// a weekend and a holiday in the base calendar, each bar linked finish-to-start to the bar of the
// next row, so there are as many links as rows. The area is 1200 x 800 pixels in day mode.
// - PaintBaseCalendar: every row on the base calendar.
// - PaintRowCalendars: every row with a calendar of its own (eight calendars with weekends and
//   holidays of their own, shown together with the base calendar's); should stay within a factor
//   of two of PaintBaseCalendar.
// - PaintWithoutLinks: the same chart without links; PaintBaseCalendar should cost about the
//   same, as only the links near the rows shown are routed and drawn.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttcalendars.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_table.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>

#include <memory>
#include <vector>

using namespace vantrel;

namespace {

const TDateTime kMonday = EncodeDate(2024, 3, 4);
const TRect kArea{0, 0, 1200, 800};

void Holidays(TGanttCalendar* ACalendar, int AFirstDay)
{
    auto category = ACalendar->Add();
    category->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
    auto week = category->AddWeekException();
    week->DeclareDayOfTheWeek(QStringLiteral("Holiday"), AFirstDay, AFirstDay, false);
}

struct PaintChart {
    std::unique_ptr<TVantrel> control = std::make_unique<TVantrel>();
    QImage image{kArea.Width(), kArea.Height(), QImage::Format_RGB32};
    TCanvas canvas{&image};

    PaintChart(int rows, bool links, bool rowCalendars)
    {
        TGanttDataController* dc = control->DataController();
        Holidays(control->BaseCalendar(), 3);
        std::vector<TGanttRowCalendar*> calendars;
        if (rowCalendars)
            for (int i = 0; i < 8; ++i) {
                TGanttRowCalendar* calendar = control->RowCalendarRepository()->Add();
                Holidays(calendar, 1 + i % 5);
                calendars.push_back(calendar);
            }
        control->BeginUpdate();
        for (int i = 0; i < rows; ++i)
            control->Rows().Add(new TGanttRow(control.get()));
        dc->RefreshRowIDs();
        dc->RebuildAbsoluteRows();
        std::vector<TGanttTaskBar*> bars;
        bars.reserve(static_cast<size_t>(rows));
        int i = 0;
        for (TGanttRow* row : control->AbsoluteRows()) {
            const TDateTime start = kMonday + (i % 30);
            auto* bar = new TGanttTaskBar(start, start + 7, row);
            row->AttachBar(bar);
            bars.push_back(bar);
            if (rowCalendars)
                row->SetRowCalendar(calendars[static_cast<size_t>(i) % calendars.size()]);
            ++i;
        }
        if (links)
            for (size_t k = 0; k + 1 < bars.size(); ++k)
                dc->AppendConnection(new TBarConnection(control.get(), bars[k], bars[k + 1], bcFinishToStart));
        control->EndUpdate();
        control->VantrelView()->SetTimeMode(tmDay);
        control->VantrelView()->SetGanttCellWidth(20);
        control->VantrelView()->SetStartDate(kMonday - 7);
        control->Drawer()->SetTopRowIndex(rows / 2);
        Paint(); // the first paint builds the indexes every later paint reads
    }

    void Paint()
    {
        TGanttDrawer* drawer = control->Drawer();
        drawer->SetTreeCellDrawRect_Empty();
        TDrawerClipScope clip(*drawer, canvas, kArea);
        drawer->TableDrawer()->Draw(kArea, canvas, false);
    }
};

void Run(benchmark::State& state, bool links, bool rowCalendars)
{
    PaintChart chart(static_cast<int>(state.range(0)), links, rowCalendars);
    for (auto _ : state)
        chart.Paint();
    state.SetComplexityN(state.range(0));
}

void BM_PaintBaseCalendar(benchmark::State& state)
{
    Run(state, true, false);
}
BENCHMARK(BM_PaintBaseCalendar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PaintRowCalendars(benchmark::State& state)
{
    Run(state, true, true);
}
BENCHMARK(BM_PaintRowCalendars)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PaintWithoutLinks(benchmark::State& state)
{
    Run(state, false, false);
}
BENCHMARK(BM_PaintWithoutLinks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

VANTREL_BENCHMARK_MAIN()
