// The hit test of the main control: which object lies under a point, read from the rectangles
// the last paint recorded, and which resize border holds a point.

#include "control/orbelle.h"

#include "control/gantthitcache.h"
#include "control/ganttbarbuttons.h"
#include "control/ganttindicator.h"
#include "control/ganttsplitter.h"
#include "control/gantttimescale.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/pertbars.h"

namespace vantrel {

namespace {

// The rows the last paint drew, top to bottom. Painting draws a run of displayable rows from
// the top row on, and a row it did not draw keeps the reset rectangles, which no point lies in;
// so only this run can be hit, and the walk costs what is on screen, not the whole chart.
template <class Visit>
void ForEachDrawnRow(const TVantrel& AOwner, Visit AVisit)
{
    const TGanttRowList& rows = AOwner.VisibleRows();
    for (int i = std::max(0, AOwner.TopRowIndex()); i < rows.Count(); ++i) {
        TGanttRow* row = rows.Items(i);
        if (row->FDrawed) {
            if (AVisit(row))
                return;
        } else if (row->GetVisibleHeight() > 0) {
            // A displayable row that was not drawn: before the run nothing was drawn at all,
            // after it the run has ended.
            return;
        }
    }
}

// The indicator glyph of an indicator column's cell under X, filled into the row's selector;
// null when X is on no glyph of that column.
TIndicatorSelector* IndicatorSelectorAt(TGanttRow* ARow, const TGanttCell* ACell, int AColumn, int X)
{
    for (const TIndicatorStateItem& item : ARow->FIndicatorState) {
        if (item.ColumnID != AColumn || X < item.Left || X > item.Right)
            continue;
        TIndicatorSelector* selector = ARow->IndicatorSelector();
        selector->FAbsoluteRowID = ARow->AbsoluteIndex();
        selector->FColumnID = AColumn;
        selector->FIndicatorID = item.IndicatorID;
        selector->FLeft = item.Left;
        selector->FRight = item.Right;
        // The hint of a glyph shows below its cell.
        selector->FTop = ACell->FDrawedRect.Bottom;
        selector->FGlyphShown = item.AGlyphShown;
        return selector;
    }
    return nullptr;
}

} // namespace

TObject* TVantrel::GetObjectUnderCursor(int X, int Y, THintInfo& AHintInfo)
{
    const TPoint pt(X, Y);
    AHintInfo = THintInfo();

    // The fill handle of the selection lies over the cells.
    if (FSelection && FSelection->FPickerRect.Contains(pt))
        return FSelection.get();

    TObject* candidate = nullptr;
    const int treeWidth = GetTreeWidth();

    // Time-scale cells: every cell under the point is hot; the last one found is the candidate.
    if (X > treeWidth && Y < GetHeaderHeight() && FGraphType == gtGantt) {
        for (int s = 0; s < FTimeScales->Count(); ++s) {
            TGanttTimeScale* scale = FTimeScales->Items(s);
            if (!scale->Visible())
                continue;
            for (int u = 0; u < scale->TimeScaleUnitCount(); ++u) {
                TGanttTimeScaleTimeUnit* unit = scale->TimeScaleUnit(u);
                if (unit->Rect().Contains(pt)) {
                    unit->SetHot(true);
                    candidate = unit;
                }
            }
        }
    }

    if (!FSplitter->Fixed() && FSplitter->DrawedRect().Contains(pt))
        return FSplitter.get();

    TObject* result = nullptr;
    bool decided = false;
    if (!candidate) {
        const int indicatorWidth = FIndicatorColumn->VisibleWidth();
        ForEachDrawnRow(*this, [&](TGanttRow* row) {
            if (row->FDrawedRectTree.Contains(pt)) {
                decided = true;
                if (X >= indicatorWidth) {
                    const std::vector<TGanttCell*>& cells = row->Cells();
                    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
                        TGanttCell* cell = cells[static_cast<size_t>(c)];
                        if (!cell->FDrawedRect.Contains(pt))
                            continue;
                        const TGanttColumn* column = GetGanttColumn(c);
                        TIndicatorSelector* selector = column && column->PropertySelector() == etIndicator
                                                           ? IndicatorSelectorAt(row, cell, c, X)
                                                           : nullptr;
                        result = selector ? static_cast<TObject*>(selector) : static_cast<TObject*>(cell);
                        return true;
                    }
                    result = candidate;
                } else {
                    TRowCollapser* collapser = row->RowCollapser();
                    result = collapser->FRect.Contains(pt) ? static_cast<TObject*>(collapser) : static_cast<TObject*>(row);
                }
                return true;
            }
            if (FGraphType == gtGantt && row->FDrawedRectTable.Contains(pt)) {
                candidate = row;
                FHottrackedLeft = false;
                if (X > treeWidth) {
                    for (TGanttBaseBar* bar : row->Bars()) {
                        if (!bar->DrawedRect().Contains(pt))
                            continue;
                        const TGanttBarType type = bar->BarType();
                        if (btShadowBars.Contains(type))
                            continue;
                        if (!row->FDrawed && type != btTextBar && type != btImageBar)
                            continue;
                        QString title;
                        QString description;
                        TPoint position(-1, -1);
                        if (bar->GetBarHint(position, title, description)) {
                            AHintInfo.Position = position;
                            AHintInfo.Title = title;
                            AHintInfo.Description = description;
                        }
                        decided = true;
                        result = (type == btProgressBar && !FVantrelView->ProgressBarView()->ShowProgressBars()) ? nullptr
                                                                                                                : bar;
                        return true;
                    }
                }
                return true;
            }
            return false;
        });
    }
    if (decided)
        return result;

    if (FGraphType == gtPert) {
        for (TGanttBaseBar* bar : FHitCache->PertBars()) {
            if (bar->DrawedRect().Contains(pt))
                return bar;
        }
    }

    if (FIndicatorColumn->DrawedRect().Contains(pt))
        return FIndicatorColumn.get();

    if (X < treeWidth) {
        for (int c = 0; c < FColumns->Count(); ++c) {
            TGanttColumn* column = FColumns->Items(c);
            if (!column->FDrawedRect.Contains(pt))
                continue;
            if (column->ColumnHintOptions()->ShowHint()) {
                AHintInfo.Position = TPoint(column->FDrawedRect.Left + 2, column->FDrawedRect.Bottom - 2);
                AHintInfo.Title = column->ColumnHintOptions()->HintTitle();
                AHintInfo.Description = column->ColumnHintOptions()->HintDescription();
            }
            TColumnDropDown* dropDown = column->DropDown();
            if (dropDown->FRect.Contains(pt)) {
                // Kept with the button, not in the menu: an open menu goes on acting on its own
                // column while the mouse passes over another column's button.
                dropDown->FColIndex = c;
                return dropDown;
            }
            return column;
        }
    }

    for (TBarConnection* connection : FHitCache->Connections()) {
        if (connection->IsMouseOver(X, Y)) {
            candidate = connection;
            break;
        }
    }
    if (!candidate) {
        for (TBarConnection* connection : FHitCache->PertConnections()) {
            if (connection->IsMouseOver(X, Y)) {
                candidate = connection;
                break;
            }
        }
    }

    // The buttons lie over the bar and its neighbours, and win over anything found so far.
    for (const auto& button : FBarButtonManager->Buttons()) {
        if (button->DrawedRect.Contains(pt))
            return button.get();
    }
    return candidate;
}

TObject* TVantrel::GetResizerObject(int X, int Y)
{
    const TPoint pt(X, Y);
    if (FOptionsBehavior->ColumnResizing() && X < GetTreeWidth()) {
        for (int c = 0; c < FColumns->Count(); ++c) {
            TGanttColumn* column = FColumns->Items(c);
            if (column->FResizerRect.Contains(pt) && column->AllowResize())
                return column;
        }
        if (FIndicatorColumn->ResizerRect().Contains(pt) && FIndicatorColumn->AllowResize())
            return FIndicatorColumn.get();
    }
    if (FOptionsBehavior->RowResizing()) {
        TObject* found = nullptr;
        ForEachDrawnRow(*this, [&](TGanttRow* row) {
            if (row->FResizerRect.Contains(pt) && row->AllowResize()) {
                found = row;
                return true;
            }
            return false;
        });
        return found;
    }
    return nullptr;
}

} // namespace vantrel
