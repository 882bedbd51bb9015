#pragma once
// Column definitions of the task table and their collection.

#include "foundation/ganttconsts.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace vantrel {

class TGanttColumn;
class TGanttRow;
class TIndicatorItem;
class TVantrel;

/// Asks the host whether an indicator glyph of a row is shown.
using TIndicatorShowEvent = std::function<void(TIndicatorItem* AIndicatorItem, TGanttRow* ARow, TGanttColumn* AColumn, bool& AShow)>;
/// A press on an indicator glyph.
using TIndicatorItemMouseDownEvent = std::function<void(TIndicatorItem* AIndicatorItem, TGanttRow* ARow, TGanttColumn* AColumn,
                                                        TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// Asks the host for the hint of an indicator glyph.
using TIndicatorItemGetHintEvent = std::function<void(TIndicatorItem* AIndicatorItem, TGanttRow* ARow, TGanttColumn* AColumn,
                                                      QString& AHintTitle, QString& AHintCaption)>;

class VANTREL_EXPORT TGanttColumn : public TObject {
public:
    TGanttColumn() = default;
    ~TGanttColumn() override = default;

    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    bool FixedTillHere() const { return FFixedTillHere; }
    void SetFixedTillHere(bool v) { FFixedTillHere = v; }
    TColumnSortOrder SortOrder() const { return FSortOrder; }
    void SetSortOrder(TColumnSortOrder v) { FSortOrder = v; }
    TCellVerticalAlign DefaultCellVerticalAlignment() const { return FDefaultCellVerticalAlignment; }
    void SetDefaultCellVerticalAlignment(TCellVerticalAlign v) { FDefaultCellVerticalAlignment = v; }
    TCellHorzAlign DefaultCellHorizontalAlignment() const { return FDefaultCellHorizontalAlignment; }
    void SetDefaultCellHorizontalAlignment(TCellHorzAlign v) { FDefaultCellHorizontalAlignment = v; }

private:
    bool FVisible = true;
    bool FFixedTillHere = false;
    TColumnSortOrder FSortOrder = csNone;
    TCellVerticalAlign FDefaultCellVerticalAlignment = cvaTop;
    TCellHorzAlign FDefaultCellHorizontalAlignment = chaLeft;
};

class VANTREL_EXPORT TGanttColumns : public TObject {
public:
    explicit TGanttColumns(TVantrel* AOwner) : FOwner(AOwner) {}
    ~TGanttColumns() override;
    TGanttColumns(const TGanttColumns&) = delete;
    TGanttColumns& operator=(const TGanttColumns&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    /// The column at an index; null outside 0 .. Count - 1.
    TGanttColumn* Items(int index) const
    {
        return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : nullptr;
    }
    int IndexOf(const TGanttColumn* column) const;

private:
    TVantrel* FOwner;
    std::vector<TGanttColumn*> FItems;
};

} // namespace vantrel
