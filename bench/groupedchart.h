#pragma once
// The chart several benchmarks build: rows / 10 groups, each a parent with nine children, one
// column whose texts a function gives. Undo is off: the snapshots are what the undo benchmarks
// measure.

#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"

#include <functional>
#include <memory>

namespace vantrel::bench {

constexpr int GroupSize = 10;

/// ATextOf gets the rows in tree order, counted from 0.
inline std::unique_ptr<TVantrel> MakeGroupedChart(int ARows, TGanttColumnEditorType AKind,
                                                  const std::function<QString(int)>& ATextOf)
{
    auto control = std::make_unique<TVantrel>();
    control->UndoRedoStack()->SetEnabled(false);
    TGanttDataController* dc = control->DataController();
    dc->AddColumn(AKind);
    // One group made through the controller, copied for the others: adding the rows one by one
    // would rebuild the lists for every row.
    TGanttRow* group = dc->AddRow();
    for (int i = 1; i < GroupSize; ++i)
        group->AddChild();
    for (int i = GroupSize; i < ARows; i += GroupSize) {
        auto* copy = new TGanttRow(control.get());
        copy->Assign(group);
        control->Rows().Add(copy);
    }
    // One paint for all texts, not one per text.
    control->BeginUpdate();
    int index = 0;
    for (TGanttRow* top : control->Rows()) {
        top->GetGanttCell(0)->SetText(ATextOf(index++));
        for (TGanttRow* child : top->Childs())
            child->GetGanttCell(0)->SetText(ATextOf(index++));
    }
    control->EndUpdate();
    dc->RebuildAbsoluteRows();
    return control;
}

} // namespace vantrel::bench
