#pragma once
// A walk over bars that lie anywhere in memory (along the links of a large chart, or over the
// bars of a million rows) asks for each bar some steps ahead of its visit: the visits then seldom
// wait for memory.

#include "model/ganttbasebars.h"

#include <cstddef>

namespace vantrel {

/// About 12 MB of bars with their rows: walks over more no longer find them in the cache.
constexpr size_t kCachedBars = 20000;

/// Visits the bars 0 .. ACount - 1, asking for each bar some steps ahead of its visit, and for
/// its row and op values once the bar has arrived; AHeadAt names a second bar per visit (or
/// null) of which the visit reads only the head: its kind and dates. A short walk reads bars the
/// cache still holds, where asking ahead only costs: it visits them plainly.
template <typename BarAt, typename HeadAt, typename Visit>
void VisitPrefetched(size_t ACount, const BarAt& ABarAt, const HeadAt& AHeadAt, const Visit& AVisit)
{
    constexpr size_t kBarsAhead = 16;
    constexpr size_t kRowsAhead = 8;
    if (ACount <= kCachedBars) {
        for (size_t i = 0; i < ACount; ++i)
            AVisit(i);
        return;
    }
    for (size_t i = 0; i < ACount; ++i) {
        if (i + kBarsAhead < ACount) {
            if (const TGanttBaseBar* bar = ABarAt(i + kBarsAhead))
                bar->PrefetchBar();
            if (const TGanttBaseBar* bar = AHeadAt(i + kBarsAhead))
                bar->PrefetchHead();
        }
        if (i + kRowsAhead < ACount) {
            if (const TGanttBaseBar* bar = ABarAt(i + kRowsAhead))
                bar->PrefetchRowAndOpValues();
        }
        AVisit(i);
    }
}

/// The same without a second bar.
template <typename BarAt, typename Visit>
void VisitPrefetched(size_t ACount, const BarAt& ABarAt, const Visit& AVisit)
{
    VisitPrefetched(ACount, ABarAt, [](size_t) -> const TGanttBaseBar* { return nullptr; }, AVisit);
}

} // namespace vantrel
