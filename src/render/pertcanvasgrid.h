#pragma once
// Objects of the PERT canvas filed under the square cells of a grid that their extent covers, so
// that a paint asks for the few that meet its area instead of walking every box and link.

#include "platform/types.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vantrel {

template <class T>
class TPertCanvasGrid {
public:
    /// One object and its place in the paint order (later ones paint over earlier ones).
    struct TEntry {
        T* Item;
        int Order;
    };

    void Clear()
    {
        FCells.clear();
        FWide.clear();
    }

    /// Files the object under every cell its extent (canvas pixels) meets. An object that
    /// covers many cells (a link across the whole chart) is kept apart and met by every query.
    void Add(T* AItem, int AOrder, const TRect& AExtent)
    {
        if (AExtent.IsEmpty())
            return;
        const int left = Cell(AExtent.Left);
        const int right = Cell(AExtent.Right - 1);
        const int top = Cell(AExtent.Top);
        const int bottom = Cell(AExtent.Bottom - 1);
        if (static_cast<std::int64_t>(right - left + 1) * (bottom - top + 1) > kMaxCellsPerItem) {
            FWide.push_back({AItem, AOrder});
            return;
        }
        for (int cy = top; cy <= bottom; ++cy)
            for (int cx = left; cx <= right; ++cx)
                FCells[Key(cx, cy)].push_back({AItem, AOrder});
    }

    /// The objects filed under the cells the area meets, in paint order. They may lie outside
    /// the area (an object filed again after it moved keeps its old entries until the grid is
    /// cleared, and may come twice): the caller tests where each lies now.
    void Query(const TRect& AArea, std::vector<TEntry>& AResult) const
    {
        AResult.clear();
        if (AArea.IsEmpty())
            return;
        AResult.insert(AResult.end(), FWide.begin(), FWide.end());
        const int left = Cell(AArea.Left);
        const int right = Cell(AArea.Right - 1);
        const int top = Cell(AArea.Top);
        const int bottom = Cell(AArea.Bottom - 1);
        for (int cy = top; cy <= bottom; ++cy)
            for (int cx = left; cx <= right; ++cx) {
                const auto it = FCells.find(Key(cx, cy));
                if (it != FCells.end())
                    AResult.insert(AResult.end(), it->second.begin(), it->second.end());
            }
        std::sort(AResult.begin(), AResult.end(), [](const TEntry& a, const TEntry& b) {
            return a.Order != b.Order ? a.Order < b.Order : a.Item < b.Item;
        });
        AResult.erase(std::unique(AResult.begin(), AResult.end(),
                                  [](const TEntry& a, const TEntry& b) { return a.Order == b.Order && a.Item == b.Item; }),
                      AResult.end());
    }

private:
    /// 512 pixels: a screen meets a few dozen cells, a box one to four.
    static constexpr int kCellShift = 9;
    static constexpr std::int64_t kMaxCellsPerItem = 64;

    /// The cell of a coordinate, rounding towards minus infinity (boxes may lie left of 0).
    static int Cell(int AValue) { return AValue >> kCellShift; }
    static std::int64_t Key(int ACellX, int ACellY)
    {
        return (static_cast<std::int64_t>(ACellY) << 32) | static_cast<std::uint32_t>(ACellX);
    }

    std::unordered_map<std::int64_t, std::vector<TEntry>> FCells;
    std::vector<TEntry> FWide;
};

} // namespace vantrel
