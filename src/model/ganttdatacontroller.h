#pragma once
// The edit service of one chart. Every edit of rows, bars, connections and columns goes through
// it: an undo snapshot with a caption, a cancellable before event, the change, an after event, a
// modification report, and the rebuild of the derived state (row lists, numbers, ...).

#include "foundation/ganttconsts.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QString>

namespace vantrel {

class TGanttCell;
class TGanttRow;
class TVantrel;

class VANTREL_EXPORT TGanttDataController : public TObject {
public:
    explicit TGanttDataController(TVantrel* AOwner);
    ~TGanttDataController() override;
    TGanttDataController(const TGanttDataController&) = delete;
    TGanttDataController& operator=(const TGanttDataController&) = delete;

    TVantrel* Owner() const { return FOwner; }

    // ---- event silencing (a plain flag: an inner events_loud ends an outer silence) ----
    void events_silence() { FEventsSilenced = true; }
    void events_loud() { FEventsSilenced = false; }
    bool EventsSilenced() const { return FEventsSilenced; }

    // ---- row lists ----
    /// Rebuilds the absolute (pre-order) and visible (display order) row lists.
    void RebuildAbsoluteRows();
    /// Renumbers the whole tree: IDs, levels, hierarchical and continuous numbers.
    void RefreshRowIDs();

    /// Number of top-level rows; setting it adds or deletes rows at the end.
    int RowCount() const;
    void SetRowCount(int Value);
    int ColCount() const;

    // ---- rows and the row tree ----
    TGanttRow* AddRow();
    TGanttRow* InsertRow(int AIndex);
    TGanttRow* InsertRow(TGanttRow* AParentRow, int AIndex);
    TGanttRow* InsertAbsoluteRow(int AAbsoluteIndex);
    TGanttRow* AddChildRow(TGanttRow* AParentRow);
    TGanttRow* InsertChildRow(TGanttRow* AParentRow, int AInsertPos);
    double GetOrderForNewRow(TGanttRow* AParentRow, int AIndex) const;
    bool DeleteRow(int ARowIndex);
    bool DeleteRow(TGanttRow* ARow);
    bool DeleteAbsoluteRow(int AAbsoluteIndex);
    bool DeleteChildRow(TGanttRow* AParentRow, int AIndex);
    void DeleteChilds(TGanttRow* AParentRow);
    /// Frees every row.
    void Clear();
    /// True when the row lies below the parent at any depth (a row is not its own descendant).
    static bool IsRowChildOfParent(const TGanttRow* ARow, const TGanttRow* AParent);

    // ---- cell look-ups ----
    TCellProperties GetCellProperties(const TGanttCell* ACell) const;
    TGanttRow* RowOfCell(const TGanttCell* ACell) const;

private:
    TGanttRow* NewRow();
    void PushUndo(const QString& ACaption);
    void PostTreeEditor();
    void RebuildSortedVisibleRows(const std::vector<TGanttRow*>& siblings);

    TVantrel* FOwner;
    bool FEventsSilenced = false;
};

} // namespace vantrel
