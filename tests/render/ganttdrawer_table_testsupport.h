#pragma once
// A chart of three rows of 24 pixels in day mode (20 pixels a day from Monday 8 January 2024)
// whose chart area is painted alone onto a 400 x 200 image.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttmilestonebars.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_table.h"

#include "bardrawtestsupport.h"
#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vantrel::test {

inline constexpr TColor kRed = RGB(200, 0, 0);
inline constexpr TColor kGreen = RGB(0, 180, 0);
inline constexpr TColor kBlue = RGB(0, 0, 230);
inline constexpr TColor kGrid = RGB(90, 90, 200);
inline constexpr TColor kBorder = RGB(30, 120, 30);

struct ChartArea : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    std::vector<TGanttRow*> rows;
    QImage image = NewImage(400, 200, clWhite);
    std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(&image);
    TRect area{0, 0, 400, 200};

    void SetUp() override
    {
        control.VantrelView()->SetTimeMode(tmDay);
        control.VantrelView()->SetGanttCellWidth(20);
        control.VantrelView()->SetStartDate(kAxisStart);
        control.SetColor(clWhite);
        for (int i = 0; i < 3; ++i)
            rows.push_back(AddRow());
    }

    TGanttRow* AddRow()
    {
        TGanttRow* row = dc->AddRow();
        row->SetHeight(24);
        row->SetColor(clWhite);
        return row;
    }

    TTableDrawer* Table() { return control.Drawer()->TableDrawer(); }

    /// Paints the chart area as the drawer's pipeline does: rectangles reset, under its clip.
    const QImage& Paint()
    {
        TGanttDrawer* drawer = control.Drawer();
        drawer->SetTreeCellDrawRect_Empty();
        {
            TDrawerClipScope clip(*drawer, *canvas, area);
            Table()->Draw(area, *canvas, false);
        }
        canvas->ReleaseHandle();
        return image;
    }

    /// Saturday and Sunday do not work, in the colour given.
    static std::shared_ptr<TWeekException> Weekend(TGanttCalendar* ACalendar, TColor AColor,
                                                   const QString& ACaption = QString())
    {
        auto week = ACalendar->Add()->AddWeekException();
        week->DeclareDayOfTheWeek(ACaption, 6, 7, false);
        week->SetColor(AColor);
        week->SetShowCaption(!ACaption.isEmpty());
        week->Font().SetName(QStringLiteral("DejaVu Sans"));
        return week;
    }

    /// Wednesday does not work, in the colour given.
    static void Wednesday(TGanttCalendar* ACalendar, TColor AColor)
    {
        auto week = ACalendar->Add()->AddWeekException();
        week->DeclareDayOfTheWeek(QString(), 3, 3, false);
        week->SetColor(AColor);
        week->SetShowCaption(false);
    }
};

} // namespace vantrel::test
