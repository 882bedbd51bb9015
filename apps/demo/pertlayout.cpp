#include "pertlayout.h"

#include <algorithm>
#include <climits>

using namespace vantrel;

namespace demo {

namespace {

/// The next multiple of the grid at or above the value (the value itself without a grid).
int SnapUp(int AValue, int AGrid)
{
    if (AGrid < 1)
        return AValue;
    const int rest = ((AValue % AGrid) + AGrid) % AGrid;
    return rest == 0 ? AValue : AValue + AGrid - rest;
}

/// The boxes in an order where every box comes after the boxes it follows. When only boxes on a
/// cycle are left, the lowest index of them goes next, which breaks the cycle there.
std::vector<int> TopologicalOrder(const std::vector<std::vector<int>>& ASuccessors, std::vector<int> AIncoming)
{
    const int count = static_cast<int>(ASuccessors.size());
    std::vector<int> order;
    order.reserve(count);
    std::vector<bool> placed(count, false);
    std::vector<int> ready;
    for (int i = 0; i < count; ++i) {
        if (AIncoming[i] == 0)
            ready.push_back(i);
    }
    std::size_t next = 0;
    int firstUnplaced = 0;
    while (static_cast<int>(order.size()) < count) {
        if (next == ready.size()) {
            while (placed[firstUnplaced])
                ++firstUnplaced;
            ready.push_back(firstUnplaced);
        }
        const int box = ready[next++];
        if (placed[box])
            continue;
        placed[box] = true;
        order.push_back(box);
        for (int successor : ASuccessors[box]) {
            if (!placed[successor] && --AIncoming[successor] == 0)
                ready.push_back(successor);
        }
    }
    return order;
}

} // namespace

std::vector<TPoint> LayOutNetwork(const std::vector<TSize>& ABoxSizes, const std::vector<std::pair<int, int>>& ALinks,
                                  const PertLayoutSpacing& ASpacing)
{
    const int count = static_cast<int>(ABoxSizes.size());
    std::vector<std::vector<int>> successors(count), predecessors(count);
    std::vector<int> incoming(count, 0);
    for (const auto& [from, to] : ALinks) {
        if (from < 0 || to < 0 || from >= count || to >= count || from == to)
            continue;
        successors[from].push_back(to);
        predecessors[to].push_back(from);
        ++incoming[to];
    }
    const std::vector<int> order = TopologicalOrder(successors, incoming);
    std::vector<int> rank(count);
    for (int k = 0; k < count; ++k)
        rank[order[k]] = k;
    // A link is followed only forward in the order: the one that closes a cycle is left out.
    auto forward = [&rank](int AFrom, int ATo) { return rank[ATo] > rank[AFrom]; };

    // One layer below the lowest box followed; then, from the end, as close above the boxes that
    // follow as that allows, so that side branches do not crowd the upper layers.
    std::vector<int> layer(count, 0);
    for (int box : order) {
        for (int successor : successors[box]) {
            if (forward(box, successor))
                layer[successor] = std::max(layer[successor], layer[box] + 1);
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        int lowest = INT_MAX;
        for (int successor : successors[*it]) {
            if (forward(*it, successor))
                lowest = std::min(lowest, layer[successor]);
        }
        if (lowest != INT_MAX)
            layer[*it] = std::max(layer[*it], lowest - 1);
    }
    const int layers = count == 0 ? 0 : *std::max_element(layer.begin(), layer.end()) + 1;
    std::vector<std::vector<int>> members(layers);
    for (int box : order)
        members[layer[box]].push_back(box);

    const int grid = std::max(1, ASpacing.grid);
    std::vector<TPoint> positions(count);
    std::vector<bool> placed(count, false);
    std::vector<double> wanted(count, 0);
    int top = grid;
    for (std::vector<int>& boxes : members) {
        // Each box wants to stand under the middle of the boxes it follows.
        for (int box : boxes) {
            double sum = 0;
            int n = 0;
            for (int predecessor : predecessors[box]) {
                if (placed[predecessor]) {
                    sum += positions[predecessor].X + ABoxSizes[predecessor].cx / 2.0;
                    ++n;
                }
            }
            wanted[box] = n > 0 ? sum / n : 0;
        }
        std::stable_sort(boxes.begin(), boxes.end(), [&wanted](int a, int b) { return wanted[a] < wanted[b]; });

        // Packed from the left without overlap, then moved back left by the average push, so
        // that a group of siblings stands centred under its parent.
        int nextFree = grid;
        double push = 0;
        for (int box : boxes) {
            const int wantedLeft = static_cast<int>(wanted[box] - ABoxSizes[box].cx / 2.0);
            const int left = SnapUp(std::max(nextFree, wantedLeft), grid);
            positions[box] = TPoint(left, top);
            push += left - std::max(wantedLeft, grid);
            nextFree = left + ABoxSizes[box].cx + ASpacing.gapX;
        }
        if (!boxes.empty()) {
            const int room = positions[boxes.front()].X - grid;
            const int shift = std::min(room, static_cast<int>(push / static_cast<double>(boxes.size())) / grid * grid);
            int height = 0;
            for (int box : boxes) {
                positions[box].X -= std::max(0, shift);
                placed[box] = true;
                height = std::max(height, ABoxSizes[box].cy);
            }
            top = SnapUp(top + height + ASpacing.gapY, grid);
        }
    }
    return positions;
}

TPoint GridPosition(int AIndex, TSize ABoxSize, const PertLayoutSpacing& ASpacing)
{
    constexpr int boxesPerColumn = 10;
    constexpr int columnsPerBand = 10;
    const int grid = std::max(1, ASpacing.grid);
    const int pitchX = SnapUp(ABoxSize.cx + ASpacing.gapX, grid);
    const int pitchY = SnapUp(ABoxSize.cy + ASpacing.gapY, grid);
    const int group = AIndex / boxesPerColumn;
    const int band = group / columnsPerBand;
    // An extra gap between bands shows where one band of ten groups ends.
    const int bandHeight = boxesPerColumn * pitchY + SnapUp(ASpacing.gapY, grid);
    return TPoint(grid + (group % columnsPerBand) * pitchX, grid + band * bandHeight + (AIndex % boxesPerColumn) * pitchY);
}

} // namespace demo
