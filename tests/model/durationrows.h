#pragma once
// Rows whose automatic duration cells show given texts: the texts come from the rows' bars, as a
// paint and every reader make them.

#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/datetime.h"

#include <QtCore/QString>

namespace vantrel::test {

/// Gives the row a task bar with the working time a duration text in days names ("10 Tage",
/// "1,5 days"); an empty text gives it no bar, and so an empty cell.
inline void GiveDurationShown(TGanttDataController* dc, TGanttRow* row, const QString& text)
{
    if (text.isEmpty())
        return;
    QString number = text.section(QLatin1Char(' '), 0, 0);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // The chart's calendar has every hour working: the bar's length is its working time.
    const TDateTime start = EncodeDate(2024, 3, 4);
    TGanttBaseBar* bar = dc->AddTaskBar(start, start + 1, row);
    bar->SetEndDate(start + number.toDouble());
}

} // namespace vantrel::test
