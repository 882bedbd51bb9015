/*
 * Zooms the chart directly, past the axis, whose mode and step are read only on destruction, so
 * chart and axis must outlive this object.
 */
#include "printtimescale.h"

#include "timeaxis.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"

using namespace vantrel;

namespace demo {

PrintTimeScale::PrintTimeScale(TVantrel* AChart, const TimeAxis& AAxis)
    : m_chart(AChart)
    , m_axis(AAxis)
    , m_startDate(AChart->VantrelView()->StartDate())
{
}

void PrintTimeScale::Show(TVantrelTimeMode AMode, int AStep)
{
    ApplyZoomStep(m_chart, AMode, AStep);
}

PrintTimeScale::~PrintTimeScale()
{
    ApplyZoomStep(m_chart, m_axis.Mode(), m_axis.Step());
    // Set after the zoom step, so the saved date has the last word.
    m_chart->VantrelView()->SetStartDate(m_startDate);
}

} // namespace demo
