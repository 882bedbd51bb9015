#include "printtimescale.h"

#include "timeaxis.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"

using namespace vantrel;

namespace demo {

namespace {

// The narrowest week step: the calendar weeks under the month, a plan of a year across a page.
constexpr int kPrintWeekStep = 2;

} // namespace

PrintTimeScale::PrintTimeScale(TVantrel* AChart, const TimeAxis& AAxis)
    : m_chart(AChart)
    , m_axis(AAxis)
    , m_startDate(AChart->VantrelView()->StartDate())
    , m_changed(AAxis.Mode() < tmWeek)
{
    if (m_changed)
        ApplyZoomStep(m_chart, tmWeek, kPrintWeekStep);
}

PrintTimeScale::~PrintTimeScale()
{
    if (!m_changed)
        return;
    ApplyZoomStep(m_chart, m_axis.Mode(), m_axis.Step());
    m_chart->VantrelView()->SetStartDate(m_startDate);
}

} // namespace demo
