/*
 * Keeps two parallel arrays over the owner's visible-row list: the list indices of the displayable
 * rows, and running sums of their heights. Each query first calls EnsureValid, which rebuilds both
 * when they are stale, and then answers by array access or binary search. RowInserted and
 * RowsRemoved patch the arrays in place instead, and must be told after the list itself has
 * changed.
 */
#include "model/displayablerows.h"

#include "control/orbelle.h"
#include "model/ganttrows.h"

#include <algorithm>

namespace vantrel {

// Rows of heights 20, folded, 30 and 40 give FIndexOf {0, 2, 3} and FTop {0, 20, 50, 90}.
void TDisplayableRows::EnsureValid() const
{
    const std::vector<TGanttRow*>& list = FOwner->VisibleRows().Vector();
    // Data pointer and size reveal a reallocated or resized list, but not a height, visibility or
    // order changed in place; those need Invalidate.
    if (FValid && FListData == list.data() && FListSize == list.size())
        return;
    FIndexOf.clear();
    FTop.clear();
    FTop.push_back(0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TGanttRow* row = list[i];
        if (!row->Visible() || row->Folded())
            continue;
        FIndexOf.push_back(static_cast<int>(i));
        FTop.push_back(FTop.back() + row->Height());
    }
    FListData = list.data();
    FListSize = list.size();
    FValid = true;
}

void TDisplayableRows::RowInserted(int AIndex)
{
    const std::vector<TGanttRow*>& list = FOwner->VisibleRows().Vector();
    // Patching needs arrays that matched the list just before this one insertion; otherwise the
    // next query rebuilds them.
    if (!FValid || FListSize + 1 != list.size() || AIndex < 0 || AIndex >= static_cast<int>(list.size())) {
        FValid = false;
        return;
    }
    // The rows from the place on move on by one in the list; a displayable new row takes its
    // ordinal, and the rows after it move down by its height.
    const auto at = std::lower_bound(FIndexOf.begin(), FIndexOf.end(), AIndex);
    // Kept as a number because the insert below invalidates the iterator.
    const std::size_t ordinal = static_cast<std::size_t>(at - FIndexOf.begin());
    for (auto it = at; it != FIndexOf.end(); ++it)
        ++*it;
    const TGanttRow* row = list[static_cast<std::size_t>(AIndex)];
    if (row->Visible() && !row->Folded()) {
        const std::int64_t height = row->Height();
        FIndexOf.insert(FIndexOf.begin() + static_cast<std::ptrdiff_t>(ordinal), AIndex);
        // With FTop {0, 20, 50, 90}, a row of height 10 at ordinal 1 puts in 30, and the later
        // sums become 60 and 100.
        FTop.insert(FTop.begin() + static_cast<std::ptrdiff_t>(ordinal) + 1, FTop[ordinal] + height);
        for (std::size_t k = ordinal + 2; k < FTop.size(); ++k)
            FTop[k] += height;
    }
    // Without the new pointer and size, the next query would rebuild what was just patched.
    FListData = list.data();
    FListSize = list.size();
}

void TDisplayableRows::RowsRemoved(int AFirst, int ACount)
{
    const std::vector<TGanttRow*>& list = FOwner->VisibleRows().Vector();
    if (!FValid || ACount < 0 || FListSize != list.size() + static_cast<std::size_t>(ACount) || AFirst < 0
        || AFirst > static_cast<int>(list.size())) {
        FValid = false;
        return;
    }
    const auto first = std::lower_bound(FIndexOf.begin(), FIndexOf.end(), AFirst);
    const auto last = std::lower_bound(first, FIndexOf.end(), AFirst + ACount);
    const std::size_t from = static_cast<std::size_t>(first - FIndexOf.begin());
    const std::size_t to = static_cast<std::size_t>(last - FIndexOf.begin());
    // The removed rows are already gone from the list, so their height comes from the sums, before
    // these are erased.
    const std::int64_t height = FTop[to] - FTop[from];
    FIndexOf.erase(first, last);
    for (std::size_t k = from; k < FIndexOf.size(); ++k)
        FIndexOf[k] -= ACount;
    // Entry from stays, as it sums only rows before the gap. Taking ordinal 1 out of {0, 20, 50,
    // 90} leaves {0, 20, 90}, then {0, 20, 60}.
    FTop.erase(FTop.begin() + static_cast<std::ptrdiff_t>(from) + 1, FTop.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    for (std::size_t k = from + 1; k < FTop.size(); ++k)
        FTop[k] -= height;
    FListData = list.data();
    FListSize = list.size();
}

int TDisplayableRows::Count() const
{
    EnsureValid();
    return static_cast<int>(FIndexOf.size());
}

int TDisplayableRows::IndexAt(int AOrdinal) const
{
    EnsureValid();
    return AOrdinal >= 0 && AOrdinal < static_cast<int>(FIndexOf.size()) ? FIndexOf[static_cast<std::size_t>(AOrdinal)] : -1;
}

int TDisplayableRows::OrdinalAtOrAfter(int AIndex) const
{
    EnsureValid();
    return static_cast<int>(std::lower_bound(FIndexOf.begin(), FIndexOf.end(), AIndex) - FIndexOf.begin());
}

int TDisplayableRows::OrdinalAtOrBefore(int AIndex) const
{
    EnsureValid();
    // For FIndexOf {0, 2, 3} and index 1 the upper bound is 1, giving ordinal 0.
    return static_cast<int>(std::upper_bound(FIndexOf.begin(), FIndexOf.end(), AIndex) - FIndexOf.begin()) - 1;
}

std::int64_t TDisplayableRows::HeightOf(int AFrom, int ATo) const
{
    EnsureValid();
    const int count = static_cast<int>(FIndexOf.size());
    // Ordinals out of range are clamped, and an empty or reversed range sums to 0.
    AFrom = std::clamp(AFrom, 0, count);
    ATo = std::clamp(ATo, 0, count);
    return ATo > AFrom ? FTop[static_cast<std::size_t>(ATo)] - FTop[static_cast<std::size_t>(AFrom)] : 0;
}

int TDisplayableRows::FirstFitting(int ALast, std::int64_t AHeight) const
{
    EnsureValid();
    const int count = static_cast<int>(FIndexOf.size());
    if (ALast < 0)
        return 0;
    // Without displayable rows this makes ALast -1, so the search range is empty and the result 0.
    ALast = std::min(ALast, count - 1);
    // Heights are never negative, so the sums from i to ALast shrink as i grows: the first i
    // with FTop[ALast + 1] - FTop[i] <= AHeight is a lower bound.
    const std::int64_t least = FTop[static_cast<std::size_t>(ALast) + 1] - AHeight;
    // For FTop {0, 20, 50, 90}, ALast 2 and height 75, least is 15 and the result 1: rows 1 and 2
    // take 70.
    const auto first = std::lower_bound(FTop.begin(), FTop.begin() + ALast + 1, least);
    return static_cast<int>(first - FTop.begin());
}

int TDisplayableRows::FirstExceeding(int AFrom, std::int64_t AHeight) const
{
    EnsureValid();
    const int count = static_cast<int>(FIndexOf.size());
    if (AFrom >= count)
        return count;
    AFrom = std::max(AFrom, 0);
    // The row k at which FTop[k + 1] - FTop[AFrom] first exceeds the height.
    const std::int64_t limit = FTop[static_cast<std::size_t>(AFrom)] + AHeight;
    // An exact fit does not exceed: with {0, 20, 50, 90}, AFrom 0 and height 50, the result is 2.
    // If no sum is greater, the end of FTop yields Count.
    const auto end = std::upper_bound(FTop.begin() + AFrom + 1, FTop.end(), limit);
    return static_cast<int>(end - FTop.begin()) - 1;
}

} // namespace vantrel
