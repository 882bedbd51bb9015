#pragma once
// The editing commands of the demo's Edit menu and context menus. Each runs through the
// library's operations and makes one undo step, however many operations it takes.

#include "foundation/ganttconsts.h"

#include <QtCore/QString>

#include <vector>

namespace vantrel {
class TBarConnection;
class TGanttRow;
class TVantrel;
}

namespace demo {

/// The rows a command acts on: rows with selected cells, and the rows of selected bars, in
/// the order of the table.
std::vector<vantrel::TGanttRow*> TargetRows(vantrel::TVantrel* AChart);

/// A new task of one working day before the first target row, as its sibling, starting where
/// that row starts; without a target row it is appended to the plan. Returns the new row.
vantrel::TGanttRow* InsertTask(vantrel::TVantrel* AChart, const QString& AName);

/// A new task of one working day as the last child of the first target row. A row that held
/// work of its own becomes a group: its work passes to the new sub-task, its links go.
vantrel::TGanttRow* InsertSubTask(vantrel::TVantrel* AChart, const QString& AName);

/// Deletes the target rows with their sub-tasks. False when there was none.
bool DeleteTasks(vantrel::TVantrel* AChart);

/// Puts the target rows under the row above them, or back at their parent's level.
bool IndentTasks(vantrel::TVantrel* AChart);
bool OutdentTasks(vantrel::TVantrel* AChart);

/// Links the tasks of the target rows one after the other with the link type; each successor
/// moves as far as the link asks. False when fewer than two rows hold a task.
bool LinkTasks(vantrel::TVantrel* AChart, vantrel::TBarConnectionType AType);

/// Gives a link another type and moves its successor as far as the new type asks.
bool SetLinkType(vantrel::TVantrel* AChart, vantrel::TBarConnection* AConnection, vantrel::TBarConnectionType AType);

/// Removes a link.
bool DeleteLink(vantrel::TVantrel* AChart, vantrel::TBarConnection* AConnection);

/// Whether the connection is still one of the chart's links.
bool IsLinkOf(const vantrel::TVantrel* AChart, const vantrel::TBarConnection* AConnection);

} // namespace demo
