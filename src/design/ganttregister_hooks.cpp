/*
 * Stores the selected columns per chart and answers the chart's two global hooks from that store.
 * A select call goes through DesignedChartOf, replaces the chart's entry and repaints the chart; a
 * selected call only reads. The stored column pointers may dangle, so they are compared with live
 * columns and never followed. gHookUsers counts the installs, and the last removal clears the
 * hooks only while they still point here.
 */
#include "ganttregister_hooks.h"

#include <QtDesigner/QDesignerFormWindowInterface>

#include <algorithm>

namespace vantrel::design {

namespace {

int gHookUsers = 0;

using TSelectFunction = void (*)(TObject*);
using TSelectedFunction = void (*)(TObject*, bool&);

// target() gives null when a hook is empty or holds another type of callable, so the result is
// true only when both hooks hold exactly these two functions.
bool HooksPointHere()
{
    const auto* select = _ISelectObject.target<TSelectFunction>();
    const auto* selected = _ISelectedObject.target<TSelectedFunction>();
    return select && *select == &TIDesignerSelect && selected && *selected == &TIDesignerSelected;
}

// Hooks that other code has set in the meantime stay as they are.
void ClearHooksPointingHere()
{
    if (HooksPointHere()) {
        _ISelectObject = nullptr;
        _ISelectedObject = nullptr;
    }
}

// Unloading the plugin's library without its instance being destroyed must not leave the chart
// calling into code that is gone.
struct THookGuard {
    ~THookGuard() { ClearHooksPointingHere(); }
} gHookGuard;

TVantrel* DesignedChartOf(TObject* AComponent)
{
    auto* column = As<TGanttColumn>(AComponent);
    TVantrel* chart = TDesignerColumnSelection::ChartOf(column);
    return chart && chart->IsDesigning() ? chart : nullptr;
}

} // namespace

TDesignerColumnSelection& TDesignerColumnSelection::Instance()
{
    static TDesignerColumnSelection selection;
    return selection;
}

TVantrel* TDesignerColumnSelection::ChartOf(const TGanttColumn* AColumn)
{
    if (!AColumn || !AColumn->Collection())
        return nullptr;
    TVantrel* chart = AColumn->Collection()->GetOwner();
    // It is not enough that the collection names the chart as its owner; it must also be the one
    // the chart uses now.
    return chart && chart->Columns() == AColumn->Collection() ? chart : nullptr;
}

void TDesignerColumnSelection::Prune()
{
    std::erase_if(FEntries, [](const TEntry& entry) { return entry.Chart.isNull(); });
}

TDesignerColumnSelection::TEntry* TDesignerColumnSelection::EntryOf(const TVantrel* AChart, bool ACreate)
{
    // Pruning first also stops a dead entry, whose pointer reads as null, from matching a null
    // AChart.
    Prune();
    for (TEntry& entry : FEntries)
        if (entry.Chart == AChart)
            return &entry;
    if (!ACreate || !AChart)
        return nullptr;
    FEntries.push_back({const_cast<TVantrel*>(AChart), {}});
    // This pointer is good only until FEntries changes again.
    return &FEntries.back();
}

const TDesignerColumnSelection::TEntry* TDesignerColumnSelection::EntryOf(const TVantrel* AChart) const
{
    // This overload is const and cannot prune, so it skips the entries of dead charts itself.
    for (const TEntry& entry : FEntries)
        if (entry.Chart && entry.Chart == AChart)
            return &entry;
    return nullptr;
}

void TDesignerColumnSelection::Clear(TVantrel* AChart)
{
    if (TEntry* entry = EntryOf(AChart, false))
        entry->Columns.clear();
}

void TDesignerColumnSelection::Select(TGanttColumn* AColumn)
{
    TEntry* entry = EntryOf(ChartOf(AColumn), true);
    if (entry && std::find(entry->Columns.begin(), entry->Columns.end(), AColumn) == entry->Columns.end())
        entry->Columns.push_back(AColumn);
}

bool TDesignerColumnSelection::IsSelected(const TGanttColumn* AColumn) const
{
    const TEntry* entry = EntryOf(ChartOf(AColumn));
    return entry && std::find(entry->Columns.begin(), entry->Columns.end(), AColumn) != entry->Columns.end();
}

std::vector<TGanttColumn*> TDesignerColumnSelection::Columns(TVantrel* AChart) const
{
    std::vector<TGanttColumn*> result;
    const TEntry* entry = EntryOf(AChart);
    if (!entry)
        return result;
    // Only the chart's own columns are handed out: a stored pointer is compared, never followed.
    TGanttColumns* columns = AChart->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        TGanttColumn* column = columns->Items(i);
        if (std::find(entry->Columns.begin(), entry->Columns.end(), column) != entry->Columns.end())
            result.push_back(column);
    }
    return result;
}

void TIDesignerSelect(TObject* NewComponent)
{
    TVantrel* chart = DesignedChartOf(NewComponent);
    if (!chart)
        return;
    TDesignerColumnSelection& selection = TDesignerColumnSelection::Instance();
    selection.Clear(chart);
    selection.Select(As<TGanttColumn>(NewComponent));
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(chart)) {
        // With false the form does not emit selectionChanged for the moment in which nothing is
        // selected.
        form->clearSelection(false);
        form->selectWidget(chart, true);
    }
    chart->Update();
}

void TIDesignerSelected(TObject* NewComponent, bool& AResult)
{
    // The caller's value is overwritten first, so a component that is no designed column gets
    // false.
    AResult = false;
    if (DesignedChartOf(NewComponent))
        AResult = TDesignerColumnSelection::Instance().IsSelected(As<TGanttColumn>(NewComponent));
}

void InstallDesignerHooks()
{
    if (gHookUsers++ == 0) {
        _ISelectObject = &TIDesignerSelect;
        _ISelectedObject = &TIDesignerSelected;
    }
}

void RemoveDesignerHooks()
{
    // The first test keeps the count at zero when removals outnumber installs.
    if (gHookUsers > 0 && --gHookUsers == 0)
        ClearHooksPointingHere();
}

bool DesignerHooksInstalled()
{
    return HooksPointHere();
}

} // namespace vantrel::design
