// Every reader of an automatic start, end or duration cell gets what a paint would show, also for
// rows no paint has reached: the texts, the filter, the sort, the column's value list and the
// best fit, on a plan taller than the chart.

#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/gantttaskbars.h"
#include "platform/stringlist.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

constexpr int kRows = 40;
// The working days of the task in row i: every other task takes eight, as many do in a plan.
int WorkingDays(int i)
{
    // The last row, never painted, has the widest duration.
    if (i == kRows - 1)
        return 120;
    static const int kDays[] = {8, 3, 8, 5, 8, 2};
    return kDays[i % 6];
}

// A plan of 40 tasks on a chart that shows only its first rows.
struct TallPlan : BarChart {
    int name = -1;
    int start = -1;
    int end = -1;
    int duration = -1;

    void SetUp() override
    {
        BarChart::SetUp();
        control.resize(700, 120);
        name = dc->AddColumn()->Index();
        start = dc->AddColumn(etAutoStart)->Index();
        end = dc->AddColumn(etAutoEnd)->Index();
        duration = dc->AddColumn(etAutoDuration)->Index();
        for (int i = 0; i < kRows; ++i) {
            TGanttRow* task = i < 2 ? (i == 0 ? row : other) : dc->AddRow();
            task->GetGanttCell(name)->SetText(QStringLiteral("Vorgang %1").arg(i + 1));
            // The starts in a shuffled order, so that sorting by start moves most rows.
            const TDateTime first = kMon + 7 * ((i * 17) % kRows) + (i % 3);
            TGanttBaseBar* bar = dc->AddTaskBar(first, first + 1, task);
            bar->SetEffectiveDuration(WorkingDays(i));
        }
    }

    // What a paint shows in the row's cell of the column: the row's texts made afresh on a
    // cell of its own.
    QString Shown(const TGanttRow* ARow, int AColumn)
    {
        auto* task = const_cast<TGanttRow*>(ARow);
        TGanttCell scratch(&control, task);
        const TGanttColumn* column = control.Columns()->Items(AColumn);
        const TGanttBarTypeSet bars = dynamic_cast<const TAutoStartEndEditProperties*>(column->CellEditor())
                                          ? static_cast<const TAutoStartEndEditProperties*>(column->CellEditor())->IncludeBars()
                                          : static_cast<const TAutoDurationEditorProperties*>(column->CellEditor())->IncludeBars();
        if (AColumn == start)
            task->SetAutoStartCellValue(&scratch, bars);
        else if (AColumn == end)
            task->SetAutoEndCellValue(&scratch, bars);
        else
            task->SetEffectiveDurationCellValue(&scratch, bars);
        return scratch.Text();
    }

    int RowsNeverPainted() const
    {
        int count = 0;
        for (const TGanttRow* r : control.AbsoluteRows())
            count += r->FDrawed ? 0 : 1;
        return count;
    }
};

struct ReaderCase {
    const char* name;
    std::function<void(TallPlan&)> check;
};

struct AutomaticCellReaders : TallPlan, ::testing::WithParamInterface<ReaderCase> {};

TEST_P(AutomaticCellReaders, SeeWhatAPaintShows)
{
    ASSERT_GT(RowsNeverPainted(), kRows / 2);
    GetParam().check(*this);
}

void TextsOfEveryRow(TallPlan& t)
{
    for (const TGanttRow* r : t.control.AbsoluteRows()) {
        for (const int column : {t.start, t.end, t.duration}) {
            const QString shown = t.Shown(r, column);
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(r->GetGanttCell(column)->Text(), shown) << "row " << r->AbsoluteIndex() << ", column " << column;
        }
    }
}

void FilterByDuration(TallPlan& t)
{
    const QString eightDays = t.Shown(t.row, t.duration);
    int expected = 0;
    for (int i = 0; i < kRows; ++i)
        expected += WorkingDays(i) == 8 ? 1 : 0;
    t.dc->ApplyFilter(t.duration, TStringList(QStringList{eightDays}));
    EXPECT_EQ(t.control.GetVisibleRowCount(), expected);
    for (const TGanttRow* r : t.control.VisibleRows())
        EXPECT_EQ(r->GetGanttCell(t.duration)->Text(), eightDays);
}

void SortByStartDescending(TallPlan& t)
{
    t.dc->SortColumn(t.start, csDesc);
    ASSERT_EQ(t.control.GetVisibleRowCount(), kRows);
    for (int i = 1; i < kRows; ++i) {
        const TGanttRow* before = t.control.GetVisibleGanttRow(i - 1);
        const TGanttRow* after = t.control.GetVisibleGanttRow(i);
        EXPECT_GE(before->GetStartDate(), after->GetStartDate()) << "visible rows " << i - 1 << " and " << i;
    }
}

void LookUpList(TallPlan& t)
{
    TStringList items;
    t.dc->GetLookUpItemsFromColumn(t.duration, items);
    std::set<QString> expected;
    for (const TGanttRow* r : t.control.AbsoluteRows())
        expected.insert(t.Shown(r, t.duration));
    const std::set<QString> listed(items.Lines().begin(), items.Lines().end());
    EXPECT_EQ(listed, expected);
}

void BestFit(TallPlan& t)
{
    TGanttColumn* column = t.control.Columns()->Items(t.duration);
    t.dc->ApplyBestFit(column);
    const int fitted = column->Width();
    // The widest text only: every row's text made before fitting.
    t.dc->RebuildRowAutoValues();
    t.dc->ApplyBestFit(column);
    EXPECT_EQ(fitted, column->Width());
}

void AfterAnEdit(TallPlan& t)
{
    TGanttRow* last = t.control.AbsoluteRows().Last();
    ASSERT_FALSE(last->GetGanttCell(t.duration)->Text().isEmpty());
    last->Bars().at(0)->SetEffectiveDuration(4);
    EXPECT_EQ(last->GetGanttCell(t.duration)->Text(), t.Shown(last, t.duration));
    EXPECT_EQ(last->GetGanttCell(t.end)->Text(), t.Shown(last, t.end));
}

INSTANTIATE_TEST_SUITE_P(Readers, AutomaticCellReaders,
                         ::testing::Values(ReaderCase{"TextsOfEveryRow", TextsOfEveryRow},
                                           ReaderCase{"FilterByDuration", FilterByDuration},
                                           ReaderCase{"SortByStartDescending", SortByStartDescending},
                                           ReaderCase{"LookUpList", LookUpList},
                                           ReaderCase{"BestFit", BestFit},
                                           ReaderCase{"AfterAnEdit", AfterAnEdit}),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

} // namespace
