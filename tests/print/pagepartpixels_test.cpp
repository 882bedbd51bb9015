// A printed page part paints, inside its clip, exactly what the whole chart paints there: the
// drawers start at the row under the clip's top edge and stop at its bottom edge, and nothing
// of the rows they leave out reaches into the clip.

#include "print/ganttprintprepare.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttcalendars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// One clip to compare. NameOfRow() at the end of the file supplies the names of the instances, so
// give every row its own name made of letters and digits.
struct ClipRow {
    const char* name;
    // In pixels of the painted image. It may reach past the image's edges, because the test cuts
    // it to the image before comparing.
    TRect clip;
};

// The preparer keeps the control's address, so the control is declared first and thus destroyed
// last.
struct PagePartPixels : ::testing::TestWithParam<ClipRow> {
    TVantrel control;
    TGanttChartPreparer preparer{&control};
    // Set at the end of SetUp. Paint takes it both for the image and for the rectangle the chart
    // is drawn into.
    TPoint size;

    void SetUp() override
    {
        control.resize(700, 400);
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        control.BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
        TGanttColumn* name = dc->AddColumn();
        name->SetCaption(QStringLiteral("Name"));
        name->SetWidth(90);
        TGanttBaseBar* previous = nullptr;
        TGanttRow* group = nullptr;
        for (int i = 0; i < 60; ++i) {
            // A group row goes in ahead of tasks 0, 6, 12 and so on, which makes 10 groups and 60
            // tasks.
            if (i % 6 == 0) {
                group = dc->AddRow();
                group->GetGanttCell(0)->SetText(QStringLiteral("Group %1").arg(i / 6));
            }
            TGanttRow* row = dc->AddChildRow(group);
            row->GetGanttCell(0)->SetText(QStringLiteral("Task %1").arg(i));
            // Every fifth task is 35 high, so the row under a clip's top edge can't be found by
            // dividing by a single row height.
            if (i % 5 == 0)
                row->SetHeight(35);
            // The shift i % 17 moves the bars from 2 March up to 18 March and then starts again:
            // task 16 begins on 18 March, task 17 on 2 March.
            TGanttBaseBar* bar = dc->AddTaskBar(EncodeDate(2026, 3, 2) + i % 17, EncodeDate(2026, 3, 5) + i % 17, row);
            // Each link joins neighbouring tasks, so link lines cross row borders, and at a clip
            // edge one end may belong to a row outside the clip.
            if (previous && bar)
                dc->AddConnection(previous, bar, bcFinishToStart, false);
            previous = bar;
        }
        control.EndUpdate();
        // Has to come before the measuring and painting below. TearDown undoes it.
        preparer.PrepareVantrel();
        control.VantrelView()->SetStartDate(EncodeDate(2026, 2, 23));
        const TDateTime start = control.VantrelView()->StartDate();
        // Thirty days from 23 February reach 25 March, past the last bar, which ends on 21 March.
        size = control.GetGraphSize(start, start + 30, true, true, true);
    }
    void TearDown() override { preparer.UnprepareVantrel(); }

    // An empty clip paints the whole chart. The target rectangle is the same with and without a
    // clip, so a pixel can be compared with the one at the same place in the other image.
    QImage Paint(const TRect& AClip)
    {
        QImage image = NewImage(size.X, size.Y, clWhite);
        TCanvas canvas(&image);
        TGanttDrawer* drawer = control.Drawer();
        if (!AClip.IsEmpty())
            drawer->SetClipRect(AClip, canvas);
        drawer->Draw(canvas, TRect(0, 0, size.X, size.Y), true, true, true, true);
        // The drawer belongs to the control and lives on after this canvas, so the clip is taken
        // off again before the canvas goes.
        if (!AClip.IsEmpty())
            drawer->ResetClipRect(canvas);
        return image;
    }
};

TEST_P(PagePartPixels, InsideTheClipAsTheWholeChart)
{
    const QImage whole = Paint(TRect());
    const TRect clip = GetParam().clip;
    const QImage part = Paint(clip);
    SaveImageOnFailure keepWhole(whole, QStringLiteral("whole"));
    SaveImageOnFailure keepPart(part, QStringLiteral("part"));
    // A clip such as 0..2000 ends at the image's right edge when the image is narrower than that.
    const TRect area(std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, size.X),
                     std::min(clip.Bottom, size.Y));
    EXPECT_TRUE(SameArea(part, whole, area));
}

INSTANTIATE_TEST_SUITE_P(Clips, PagePartPixels,
                         ::testing::Values(ClipRow{"MiddleBand", TRect(0, 300, 2000, 700)},
                                           ClipRow{"InsideRows", TRect(150, 333, 500, 611)},
                                           ClipRow{"TopLeft", TRect(0, 0, 400, 250)},
                                           ClipRow{"ChartAreaLow", TRect(300, 900, 900, 1400)},
                                           ClipRow{"TallAcrossTheSplitter", TRect(95, 17, 640, 1300)},
                                           ClipRow{"FarRight", TRect(555, 40, 900, 1000)},
                                           ClipRow{"OneCellWide", TRect(431, 0, 452, 2000)}),
                         NameOfRow());

} // namespace
} // namespace vantrel::test
