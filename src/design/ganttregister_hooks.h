#pragma once
// The designer's selection of columns and the two hooks through which a designed chart reaches
// it: a header press selects a column, and the header drawer frames the selected ones. Columns
// are collection items, not widgets, so the form editor cannot keep them in its own selection;
// this selection stands in for it, one list per designed chart.

#include "control/orbelle.h"

#include <QtCore/QPointer>

#include <vector>

namespace vantrel::design {

class TDesignerColumnSelection {
public:
    /// The one selection of the process (the form editor's selection is process-wide too).
    static TDesignerColumnSelection& Instance();

    /// The chart whose columns hold the column; null for a free column.
    static TVantrel* ChartOf(const TGanttColumn* AColumn);

    /// Deselects every column of the chart.
    void Clear(TVantrel* AChart);
    /// Adds the column to its chart's selection (nothing for a free column).
    void Select(TGanttColumn* AColumn);
    bool IsSelected(const TGanttColumn* AColumn) const;
    /// The chart's selected columns that are still its columns, in column order. Entries are
    /// checked against the chart's collection on every read, so a column that is gone is never
    /// handed out.
    std::vector<TGanttColumn*> Columns(TVantrel* AChart) const;

private:
    struct TEntry {
        QPointer<TVantrel> Chart;
        std::vector<const TGanttColumn*> Columns;
    };
    TEntry* EntryOf(const TVantrel* AChart, bool ACreate);
    const TEntry* EntryOf(const TVantrel* AChart) const;
    /// Drops the entries of charts that are gone.
    void Prune();

    std::vector<TEntry> FEntries;
};

/// The select hook: the column becomes the only selected column of its chart and the chart the
/// selected widget of its form. Nothing unless the component is a column of a chart that is
/// being designed.
void TIDesignerSelect(TObject* NewComponent);
/// The selected hook: AResult is true when the component is a selected column of a designed chart.
void TIDesignerSelected(TObject* NewComponent, bool& AResult);

/// Points the chart's hooks at the two functions above. Counted: the first of several plugin
/// instances sets them and the last one to go clears them.
void InstallDesignerHooks();
void RemoveDesignerHooks();
/// True while the chart's hooks point at this plugin's functions.
bool DesignerHooksInstalled();

} // namespace vantrel::design
