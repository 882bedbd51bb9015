#include "render/ganttdrawer_table.h"

#include "control/orbelle.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TTableDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    // ### painted by its own layer work
}

void TGanttDrawer::DrawRowDragLine(TCanvas& ACanvas, bool drawATree, bool drawATable)
{
    // ### the drop marker of a row drag, shared by the tree and the chart area
}

void TGanttDrawer::DrawDraftConnections(TCanvas& ACanvas, const TRect& ARect, bool AFromGantt, int AOffset)
{
    // ### the connection being dragged out, in the Gantt and in the PERT area
}

} // namespace vantrel
