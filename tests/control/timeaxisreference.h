#pragma once
// The time axis computed the slow, obvious way: stepping unit by unit with the view's
// GetNextTime and GetPrevTime from the start date, exactly as the mapping is defined. The view
// computes the same results in constant time; the tests compare the two.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "platform/rounding.h"

#include <cstdint>

namespace vantrel::test {

/// x of a date counted from aStartDate (StartDate for 0) by stepping, limited as GetXFromDate.
inline std::int64_t ReferenceXFromDate(const TVantrel& AControl, TDateTime ADate, TGetXFromDateResultState& AState,
                                       int AMaxWidth, TDateTime aStartDate)
{
    const TVantrelView& view = *AControl.VantrelView();
    const int W = view.GanttCellWidth();
    const bool limited = AMaxWidth != -1;
    const std::int64_t limit = AMaxWidth == 0 ? AControl.TableWidth() : AMaxWidth;
    AState = rsNoResultLeft;
    std::int64_t x = 0;
    TDateTime u = aStartDate == 0 ? view.StartDate() : aStartDate;
    TDateTime prev = u;
    bool stepped = false;
    while (ADate > u && (!limited || x < limit)) {
        AState = rsValid;
        prev = u;
        x += W;
        u = view.GetNextTime(u);
        stepped = true;
    }
    if (stepped)
        x += Round(W * (ADate - u) / (u - prev));
    if (limited && x > limit)
        AState = rsNoResultRight;
    return x;
}

/// x of a date relative to StartDate in both directions, by stepping.
inline std::int64_t ReferenceXFromDate2(const TVantrel& AControl, TDateTime ADate)
{
    const TVantrelView& view = *AControl.VantrelView();
    const int W = view.GanttCellWidth();
    std::int64_t x = 0;
    TDateTime u = view.StartDate();
    if (ADate > u) {
        TDateTime prev = u;
        while (ADate > u) {
            prev = u;
            x += W;
            u = view.GetNextTime(u);
        }
        return x + Round(W * (ADate - u) / (u - prev));
    }
    if (ADate < u) {
        TDateTime next = u;
        while (ADate < u) {
            next = u;
            x -= W;
            u = view.GetPrevTime(u);
        }
        return x + Round(W * (ADate - u) / (next - u));
    }
    return 0;
}

/// The date at AX (> 0) pixels from the Gantt area's left edge, by stepping.
inline TDateTime ReferenceDate(const TVantrel& AControl, int AX)
{
    const TVantrelView& view = *AControl.VantrelView();
    const int W = view.GanttCellWidth();
    TDateTime d = view.StartDate();
    std::int64_t s = 0;
    double r = AX;
    while (s < AControl.TableWidth() && s < AX) {
        d = view.GetNextTime(d);
        s += W;
        r -= W;
    }
    const TDateTime p = view.GetPrevTime(d);
    return p + view.TimeInUnit(p) * (r + W) / W;
}

/// Units from the start of AStart's unit until a unit start reaches AEnd, by stepping.
inline int ReferenceCountColumnUnits(const TVantrelView& AView, TDateTime AStart, TDateTime AEnd)
{
    int count = 0;
    for (TDateTime u = AView.GetTruncStart(AStart, AView.TimeMode()); u < AEnd; u = AView.GetNextTime(u))
        ++count;
    return count;
}

} // namespace vantrel::test
