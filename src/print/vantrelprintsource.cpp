/*
 * Answers the page layout's questions about a chart by forwarding each one to the live control or
 * to its view, drawer, splitter, columns or row list. The only state is the guarded pointer
 * FControl, tested before each use because the control may be destroyed while this object lives
 * on. Without a control the setters do nothing and the queries return neutral values. Row queries
 * first call VisibleRows, so their indices and heights refer to current row lists.
 */
#include "print/vantrelprintsource.h"

#include "control/ganttindicator.h"
#include "control/ganttsplitter.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/displayablerows.h"
#include "model/ganttcolumns.h"
#include "render/ganttdrawer.h"

namespace vantrel {

TVantrelPrintSource::TVantrelPrintSource(TVantrel* AControl)
    : FControl(AControl)
{
}

TVantrelPrintSource::~TVantrelPrintSource() = default;

void TVantrelPrintSource::BeginUpdate()
{
    if (FControl)
        FControl->BeginUpdate();
}

// If the control is destroyed after BeginUpdate, the guard skips this call, since nothing is left
// to end.
void TVantrelPrintSource::EndUpdate()
{
    if (FControl)
        FControl->EndUpdate();
}

void TVantrelPrintSource::SetPrintBorder(int AWidth, TColor AColor)
{
    // The drawer is tested as well as the control; without one the border settings are dropped,
    // not kept for later.
    if (TGanttDrawer* drawer = FControl ? FControl->Drawer() : nullptr) {
        drawer->SetPrintBorderWidth(AWidth);
        drawer->SetPrintBorderColor(AColor);
    }
}

void TVantrelPrintSource::SetStartDate(TDateTime AValue)
{
    if (FControl)
        FControl->VantrelView()->SetStartDate(AValue);
}

void TVantrelPrintSource::SetShowTimeScaleAtBottom(bool AValue)
{
    if (FControl)
        FControl->VantrelView()->SetShowTimeScaleAtBottom(AValue);
}

TPoint TVantrelPrintSource::GetGraphSize(TDateTime AStart, TDateTime AEnd, bool ATree, bool ATable, bool ALegend) const
{
    return FControl ? FControl->GetGraphSize(AStart, AEnd, ATree, ATable, ALegend) : TPoint();
}

int TVantrelPrintSource::ColumnTotalWidth() const
{
    return FControl ? FControl->VantrelView()->PP_GetColumnTotalWidth() : 0;
}

int TVantrelPrintSource::RowsTotalHeight() const
{
    return FControl ? FControl->VantrelView()->PP_GetRowsTotalHeight() : 0;
}

int TVantrelPrintSource::HeaderHeight() const
{
    return FControl ? FControl->GetHeaderHeight() : 0;
}

int TVantrelPrintSource::SplitterWidth() const
{
    return FControl ? FControl->Splitter()->Width() : 0;
}

int TVantrelPrintSource::PrintBorderWidth() const
{
    const TGanttDrawer* drawer = FControl ? FControl->Drawer() : nullptr;
    return drawer ? drawer->PrintBorderWidth() : 0;
}

bool TVantrelPrintSource::ShowTimeScaleAtBottom() const
{
    return FControl && FControl->VantrelView()->ShowTimeScaleAtBottom();
}

int TVantrelPrintSource::GanttCellWidth() const
{
    // The fallback is 1 where the other measures use 0, so dividing by the cell width stays
    // defined without a control.
    return FControl ? FControl->VantrelView()->GanttCellWidth() : 1;
}

TVantrelTimeMode TVantrelPrintSource::TimeMode() const
{
    return FControl ? FControl->VantrelView()->TimeMode() : tmDay;
}

TDateTime TVantrelPrintSource::FirstBarStart() const
{
    return FControl ? FControl->VantrelView()->GetFirstBarStart() : 0;
}

TDateTime TVantrelPrintSource::LastBarEnd() const
{
    return FControl ? FControl->VantrelView()->GetLastBarEnd() : 0;
}

int TVantrelPrintSource::RowCount() const
{
    if (!FControl)
        return 0;
    FControl->VisibleRows();  // brings the row lists up to date before they are indexed
    return FControl->DisplayableRows().Count();
}

std::int64_t TVantrelPrintSource::RowsHeight(int AFrom, int ATo) const
{
    if (!FControl)
        return 0;
    // The same refresh as in RowCount; AFrom and ATo index the displayable rows and are passed on
    // with no range check here.
    FControl->VisibleRows();
    return FControl->DisplayableRows().HeightOf(AFrom, ATo);
}

int TVantrelPrintSource::FirstRowExceeding(int AFrom, std::int64_t AHeight) const
{
    if (!FControl)
        return 0;
    FControl->VisibleRows();
    return FControl->DisplayableRows().FirstExceeding(AFrom, AHeight);
}

std::optional<TPrintColumn> TVantrelPrintSource::Indicator() const
{
    const TGanttIndicatorColumn* indicator = FControl ? FControl->IndicatorColumn() : nullptr;
    if (!indicator || !indicator->Visible())
        return std::nullopt;
    return TPrintColumn{indicator->Caption(), indicator->VisibleWidth()};
}

std::vector<TPrintColumn> TVantrelPrintSource::VisibleColumns() const
{
    std::vector<TPrintColumn> result;
    const TGanttColumns* columns = FControl ? FControl->Columns() : nullptr;
    if (!columns)
        return result;
    // Columns keep their collection order, but hidden ones leave no gap: with three columns and
    // the middle one hidden, the result has two entries and entry 1 is column 2, so a result index
    // is not a column index.
    for (int i = 0; i < columns->Count(); ++i) {
        const TGanttColumn* column = columns->Items(i);
        if (column && column->Visible())
            result.push_back(TPrintColumn{column->Caption(), column->Width()});
    }
    return result;
}

} // namespace vantrel
