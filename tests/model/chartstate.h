/*
 * Turns a whole chart into one string, so that comparing two states is a plain string comparison
 * whose first differing line names the object. ChartState sets the order and walks the top rows,
 * DescribeRow goes down the tree from each of them, and DescribeBar words a single bar. All lines
 * go into one QStringList that is handed down by reference and joined at the end. The walk only
 * reads the chart, and besides printing values it holds each back reference against the path by
 * which the object was reached.
 */
#pragma once
// The whole state of a chart written out as text, so that tests can compare a chart before an
// edit with the chart after undoing it: rows in tree order with their cells and bars, the
// columns, the connections, the row lists, the view settings and the selection. Objects are
// named by position and GUID, never by address, since a restore makes new objects. Broken links
// between the objects (a bar whose row is another, a cell of another row, a list that disagrees
// with the tree) show up as "!" lines.

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/pertbars.h"

#include <QtCore/QStringList>

#include <string>

namespace vantrel::test {

// The bar must not be null. Dates get six decimals, so much smaller rounding differences do not
// count as a change. The two texts go into one arg call, which fills both places in a single pass,
// so a "%11" typed into the left text stays as it is.
inline QString DescribeBar(const TGanttBaseBar* bar)
{
    return QStringLiteral("bar %1 %2 %3..%4 color=%5 sel=%6 lock=%7 h=%8 tag=%9 texts=%10|%11")
        .arg(static_cast<int>(bar->BarType()))
        .arg(bar->GUID().toString())
        .arg(bar->StartDate(), 0, 'f', 6)
        .arg(bar->GetEndDate(), 0, 'f', 6)
        .arg(bar->Color())
        .arg(bar->Selected())
        .arg(bar->Locked())
        .arg(bar->Height())
        .arg(bar->Tag())
        .arg(bar->TextSettings()->TextLeft(), bar->TextSettings()->TextCenter());
}

// Appends the row, its cells and its bars, then its children. The parent is the row the walk came
// from, null for a top row, and is what row->Parent() has to agree with.
inline void DescribeRow(const TVantrel& control, const TGanttRow* row, const TGanttRow* parent, QStringList& out)
{
    // Two spaces for each level, so a row at level 2 is indented by four.
    const QString indent(row->Level() * 2, QLatin1Char(' '));
    out << indent
               + QStringLiteral("row id=%1 lvl=%2 h#=%3 c#=%4 vis=%5 h=%6 color=%7 filt=%8 coll=%9 fold=%10 order=%11 note=%12 sched=%13")
                     .arg(row->ID())
                     .arg(row->Level())
                     .arg(row->HierarchicalNumber(), row->ContinuousNumber())
                     .arg(row->Visible())
                     .arg(row->Height())
                     .arg(row->Color())
                     .arg(row->Filtered())
                     .arg(row->Collapsed())
                     .arg(row->Folded())
                     .arg(row->Order())
                     .arg(row->Note())
                     .arg(row->AutomaticScheduling());
    if (row->Parent() != parent)
        out << indent + QStringLiteral("! parent");
    if (row->Vantrel() != &control)
        out << indent + QStringLiteral("! owner");
    // Round trip through the flat list: the row's own index has to lead back to the same row.
    if (control.AbsoluteRows().Items(row->AbsoluteIndex()) != row)
        out << indent + QStringLiteral("! absolute index");
    for (const TGanttCell* cell : row->Cells()) {
        // The value is written as type and text, so the number 1 and the text "1" give different
        // lines.
        out << indent
                   + QStringLiteral("  cell '%1' value=%2/%3 va=%4 ha=%5 font=%6/%7/%8 color=%9 tag=%10")
                         .arg(cell->Text())
                         .arg(static_cast<int>(cell->Value().Type()))
                         .arg(cell->Value().ToString())
                         .arg(static_cast<int>(cell->VertAlignment()))
                         .arg(static_cast<int>(cell->HorzAlignment()))
                         .arg(cell->Font().Name())
                         .arg(cell->Font().Height())
                         .arg(cell->Font().Color())
                         .arg(cell->Color())
                         .arg(cell->Tag);
        if (cell->Row() != row)
            out << indent + QStringLiteral("  ! cell row");
    }
    for (const TGanttBaseBar* bar : row->Bars()) {
        out << indent + QStringLiteral("  ") + DescribeBar(bar);
        if (bar->Row() != row || bar->Owner() != &control)
            out << indent + QStringLiteral("  ! bar row");
        // Looking up the GUID has to give this very bar. Two bars sharing a GUID show up here as
        // well, since the lookup can return only one of them.
        if (control.GetBarByGUID(bar->GUID()) != bar)
            out << indent + QStringLiteral("  ! bar lookup");
    }
    if (const TPertBar* pert = row->PertBar())
        out << indent + QStringLiteral("  pert ") + DescribeBar(pert) + QStringLiteral(" at %1,%2").arg(pert->X()).arg(pert->Y());
    // Children follow their parent at once, depth first, with this row as the parent they must
    // name.
    for (const TGanttRow* child : row->Childs())
        DescribeRow(control, child, row, out);
}

/// The chart as text, one line per object.
inline std::string ChartState(const TVantrel& control)
{
    QStringList out;
    const TGanttColumns* columns = control.Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        const TGanttColumn* c = columns->Items(i);
        out << QStringLiteral("column '%1' w=%2 vis=%3 sort=%4 kind=%5 fixed=%6 guid=%7 filter=%8")
                   .arg(c->Caption())
                   .arg(c->Width())
                   .arg(c->Visible())
                   .arg(static_cast<int>(c->SortOrder()))
                   .arg(static_cast<int>(c->PropertySelector()))
                   .arg(c->FixedTillHere())
                   .arg(c->GUID().toString())
                   .arg(c->FilteredItems().Count());
    }
    for (const TGanttRow* row : control.Rows())
        DescribeRow(control, row, nullptr, out);
    QStringList visible;
    // Hierarchical numbers in list order, so a change in either the set or the order of the
    // visible rows changes this one line.
    for (const TGanttRow* row : control.VisibleRows())
        visible << row->HierarchicalNumber();
    out << QStringLiteral("visible ") + visible.join(QLatin1Char(' '));
    // Links are written in array order, so an undo that puts one back at another position counts
    // as a difference.
    for (const TBarConnection* c : control.DataController()->Connections()) {
        out << QStringLiteral("link %1 -> %2 type=%3 dist=%4 fixed=%5")
                   .arg(c->BarFromGUID().toString(), c->BarToGUID().toString())
                   .arg(static_cast<int>(c->ConnectionType()))
                   .arg(c->MinDistance())
                   .arg(c->DistanceFixed());
        // A source GUID that is set has to resolve to a bar, and a null GUID must not have one.
        if (c->Owner() != &control || (c->BarFrom() == nullptr) != c->BarFromGUID().isNull())
            out << QStringLiteral("! link ends");
    }
    out << QStringLiteral("pert links %1").arg(control.DataController()->PertConnectionsCount());
    out << QStringLiteral("view top=%1 left=%2 indicator=%3")
               .arg(control.TopRowIndex())
               .arg(control.LeftColumnIndex())
               .arg(control.IndicatorColumn()->Width());
    for (const TSelectionRange& r : control.Selection()->SelectedRanges)
        out << QStringLiteral("range %1..%2 x %3..%4").arg(r.FFromRow).arg(r.FToRow).arg(r.FFromColumn).arg(r.FToColumn);
    return out.join(QLatin1Char('\n')).toStdString();
}

} // namespace vantrel::test
