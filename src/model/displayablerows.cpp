#include "model/displayablerows.h"

#include "control/orbelle.h"
#include "model/ganttrows.h"

#include <algorithm>

namespace vantrel {

void TDisplayableRows::EnsureValid() const
{
    const std::vector<TGanttRow*>& list = FOwner->VisibleRows().Vector();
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
    return static_cast<int>(std::upper_bound(FIndexOf.begin(), FIndexOf.end(), AIndex) - FIndexOf.begin()) - 1;
}

std::int64_t TDisplayableRows::HeightOf(int AFrom, int ATo) const
{
    EnsureValid();
    const int count = static_cast<int>(FIndexOf.size());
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
    ALast = std::min(ALast, count - 1);
    // Heights are never negative, so the sums from i to ALast shrink as i grows: the first i
    // with FTop[ALast + 1] - FTop[i] <= AHeight is a lower bound.
    const std::int64_t least = FTop[static_cast<std::size_t>(ALast) + 1] - AHeight;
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
    const auto end = std::upper_bound(FTop.begin() + AFrom + 1, FTop.end(), limit);
    return static_cast<int>(end - FTop.begin()) - 1;
}

} // namespace vantrel
