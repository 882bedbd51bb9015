#pragma once
// A chart for the undo tests: three columns, top-level rows with children and a grandchild,
// cells with texts and numbers, task bars and milestones, links between bars and a PERT bar.

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttmilestonebars.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vantrel::test {

inline TDateTime UndoDay(int day)
{
    return EncodeDate(2024, 1, 1) + day;
}

/// Fills an empty control; the undo stack is left empty.
inline void BuildUndoChart(TVantrel& control, int groups = 4)
{
    TGanttDataController* dc = control.DataController();
    dc->AddColumn()->SetCaption(QStringLiteral("Name"));
    dc->AddColumn()->SetCaption(QStringLiteral("Info"));
    dc->AddColumn(etSpinEdit)->SetCaption(QStringLiteral("Zahl"));
    std::vector<TGanttBaseBar*> bars;
    for (int g = 0; g < groups; ++g) {
        TGanttRow* top = dc->AddRow();
        top->GetGanttCell(0)->SetText(QStringLiteral("Gruppe %1").arg(g));
        for (int c = 0; c < 3; ++c) {
            TGanttRow* child = top->AddChild();
            child->GetGanttCell(0)->SetText(QStringLiteral("Vorgang %1.%2").arg(g).arg(c));
            child->GetGanttCell(2)->SetValue(TVariant(10 * g + c));
            bars.push_back(child->AddTaskBar(UndoDay(3 * g + c), UndoDay(3 * g + c + 2)));
            if (c == 1) {
                TGanttRow* grandchild = child->AddChild();
                grandchild->GetGanttCell(0)->SetText(QStringLiteral("Schritt %1").arg(g));
                bars.push_back(grandchild->AddMileStoneBar(UndoDay(3 * g + 5), UndoDay(3 * g + 5)));
            }
        }
    }
    for (size_t i = 1; i < bars.size(); i += 2)
        dc->AddConnection(bars[i - 1], bars[i], bcFinishToStart, false);
    control.GetGanttRow(0)->CreatePertBar();
    // Summary bars are derived state that every paint settles; the chart starts settled.
    dc->RebuildSummaryBars();
    control.UndoRedoStack()->Clear();
}

/// Moves a row (with its subtree) below another row at a position, or to the top level for
/// null, as the tree operations do with the controller's tree bookkeeping; nothing when the
/// target lies in the row's own subtree.
inline void MoveRow(TVantrel& control, TGanttRow* ARow, TGanttRow* ANewParent, int APosition)
{
    TGanttDataController* dc = control.DataController();
    if (!ARow || ARow == ANewParent || (ANewParent && TGanttDataController::IsRowChildOfParent(ANewParent, ARow)))
        return;
    if (TGanttRow* parent = ARow->Parent()) {
        const auto& childs = parent->Childs();
        parent->ExtractChild(static_cast<int>(std::find(childs.begin(), childs.end(), ARow) - childs.begin()));
    } else {
        control.Rows().Remove(ARow);
    }
    if (ANewParent) {
        ANewParent->InsertChildRow_(APosition, ARow);
    } else {
        ARow->SetParent_(nullptr);
        control.Rows().Insert(APosition, ARow);
    }
    dc->RefreshRowIDs();
    dc->RebuildAbsoluteRows();
}

/// What the snapshots know of the chart agrees with the chart.
inline ::testing::AssertionResult SnapshotsAgree(TVantrel& control)
{
    QString message;
    if (control.UndoRedoStack()->CheckSnapshotConsistency(&message))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << message.toStdString();
}

} // namespace vantrel::test
