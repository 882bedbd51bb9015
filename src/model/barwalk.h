#pragma once
// A walk over bars that lie anywhere in memory (along the links of a large chart, or over the
// bars of a million rows) asks for each bar some steps ahead of its visit: the visits then seldom
// wait for memory.

#include "model/ganttbasebars.h"

#include <cstddef>

namespace vantrel {

/// Visits the bars 0 .. ACount - 1, asking for each bar some steps ahead of its visit, and for
/// its row and op values once the bar has arrived; AFetchAlso(i) asks for whatever else visit i
/// reads at random (another bar, a link), as far ahead as the bar. A short walk reads bars the
/// cache still holds, where asking ahead only costs: it visits them plainly.
template <typename BarAt, typename FetchAlso, typename Visit>
void VisitPrefetched(size_t ACount, const BarAt& ABarAt, const FetchAlso& AFetchAlso, const Visit& AVisit)
{
    constexpr size_t kBarsAhead = 16;
    constexpr size_t kRowsAhead = 8;
    // About 12 MB of bars with their rows: beyond, they no longer stay in the cache.
    constexpr size_t kCachedBars = 20000;
    if (ACount <= kCachedBars) {
        for (size_t i = 0; i < ACount; ++i)
            AVisit(i);
        return;
    }
    for (size_t i = 0; i < ACount; ++i) {
        if (i + kBarsAhead < ACount) {
            if (const TGanttBaseBar* bar = ABarAt(i + kBarsAhead))
                bar->PrefetchBar();
            AFetchAlso(i + kBarsAhead);
        }
        if (i + kRowsAhead < ACount) {
            if (const TGanttBaseBar* bar = ABarAt(i + kRowsAhead))
                bar->PrefetchRowAndOpValues();
        }
        AVisit(i);
    }
}

/// The same with nothing else to ask for.
template <typename BarAt, typename Visit>
void VisitPrefetched(size_t ACount, const BarAt& ABarAt, const Visit& AVisit)
{
    VisitPrefetched(ACount, ABarAt, [](size_t) {}, AVisit);
}

} // namespace vantrel
