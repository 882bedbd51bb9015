/*
 * Moves a chart control into a print shape and back again. PrepareVantrel copies the view state
 * into PrepareBackUp, then puts the view at its origin and shows the printable columns;
 * UnprepareVantrel writes the saved values back. There is a single backup, so the two calls must
 * come in pairs on the same control: a second prepare would overwrite it with the print shape.
 */
#include "print/ganttprintprepare.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "platform/clock.h"
#include "render/ganttdrawer.h"

#include <algorithm>

namespace vantrel {

TGanttChartPreparer::TGanttChartPreparer(TVantrel* AVantrel)
    : FVantrel(AVantrel)
{
}

void TGanttChartPreparer::PrepareVantrel()
{
    TVantrel* c = FVantrel;
    if (!c)
        return;
    // The control measures its tree differently while printing (no limit by the client width),
    // so it prints before anything is saved.
    FWasPrinting = c->IsPrinting();
    c->SetPrinting(true);

    TGanttPrepareBackUpValues& b = PrepareBackUp;
    TVantrelView* view = c->VantrelView();
    b.AStartDate = view->StartDate();
    b.ATopRow = c->TopRowIndex();
    b.ATreeWidth = c->GetTreeWidth();
    b.AGanttCellWidth = view->GanttCellWidth();
    b.ADrawSoftLines = c->OptionsView()->DrawGridLinesSoft();
    b.ALeftColumnIndex = c->LeftColumnIndex();
    b.ATopPertPos = c->TopPertPos();
    b.ALeftPertPos = c->LeftPertPos();
    b.ShowTimeScaleUnder = view->ShowTimeScaleAtBottom();
    b.AIndicatorVisible = c->IndicatorColumn()->Visible();
    const TGanttColumns* columns = c->Columns();
    // Sized afresh on each run, so no states linger from an earlier preparation.
    b.AColumnVisibleStates.assign(static_cast<size_t>(columns->Count()), false);
    for (int i = 0; i < columns->Count(); ++i)
        b.AColumnVisibleStates[static_cast<size_t>(i)] = columns->Items(i)->Visible();

    // The view changes from here on, so every read into the backup has to stay above: a scroll
    // position read later would be saved as 0.
    c->BeginUpdate();
    PrepareVantrel_SetColumnVisibilities();
    view->SetStartDate(Now());
    view->SetSplitterPrint();
    c->SetTopRowIndex(0);
    c->SetLeftColumnIndex(0);
    c->SetTopPertPos(0);
    c->SetLeftPertPos(0);
    c->OptionsView()->SetDrawGridLinesSoft(false);
    c->Drawer()->SetPrinting(true);
    c->EndUpdate();
}

void TGanttChartPreparer::PrepareVantrel_SetColumnVisibilities()
{
    TVantrel* c = FVantrel;
    if (!c)
        return;
    c->BeginUpdate();
    TGanttIndicatorColumn* indicator = c->IndicatorColumn();
    indicator->SetVisible(indicator->Printable());
    TGanttColumns* columns = c->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        TGanttColumn* column = columns->Items(i);
        column->SetVisible(column->Printable());
    }
    c->EndUpdate();
}

// FVantrel is a QPointer: a control destroyed meanwhile reads as null and needs no restoring.
// Without a preceding PrepareVantrel the backup's initial zeros would go into the control.
void TGanttChartPreparer::UnprepareVantrel()
{
    TVantrel* c = FVantrel;
    if (!c)
        return;
    const TGanttPrepareBackUpValues& b = PrepareBackUp;
    TVantrelView* view = c->VantrelView();
    c->BeginUpdate();
    view->SetStartDate(b.AStartDate);
    view->SetGanttCellWidth(b.AGanttCellWidth);
    c->IndicatorColumn()->SetVisible(b.AIndicatorVisible);
    // A column added or deleted meanwhile (by host code) leaves the others as saved.
    TGanttColumns* columns = c->Columns();
    // States pair with columns by position: with 5 saved and 7 columns now, columns 0 to 4 are
    // restored while 5 and 6 keep their present visibility.
    const int count = std::min(columns->Count(), static_cast<int>(b.AColumnVisibleStates.size()));
    for (int i = 0; i < count; ++i)
        columns->Items(i)->SetVisible(b.AColumnVisibleStates[static_cast<size_t>(i)]);
    c->SetTopRowIndex(b.ATopRow);
    c->SetLeftColumnIndex(b.ALeftColumnIndex);
    c->SetTreeWidth(b.ATreeWidth);
    c->OptionsView()->SetDrawGridLinesSoft(b.ADrawSoftLines);
    c->SetTopPertPos(b.ATopPertPos);
    c->SetLeftPertPos(b.ALeftPertPos);
    view->SetShowTimeScaleAtBottom(b.ShowTimeScaleUnder);
    c->EndUpdate();
    c->Drawer()->SetPrinting(false);
    // Unlike the drawer, which simply leaves printing mode, the control gets back the flag it had
    // on entry.
    c->SetPrinting(FWasPrinting);
}

} // namespace vantrel
