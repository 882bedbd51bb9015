#include "model/ganttcolumns.h"

#include <algorithm>

namespace vantrel {

TGanttColumns::~TGanttColumns()
{
    while (!FItems.empty()) {
        delete FItems.back();
        FItems.pop_back();
    }
}

int TGanttColumns::IndexOf(const TGanttColumn* column) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), column);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

} // namespace vantrel
