// The data controller's column operations: adding, inserting, deleting, moving and clearing
// columns with the rows' cells kept in step, sorting by a column, and the column look-ups.

#include "model/ganttdatacontroller.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/rowtree.h"
#include "platform/canvas.h"
#include "platform/stringlist.h"
#include "platform/textcompare.h"
#include "render/ganttdrawer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

namespace {

// A multi-line cell is as wide as its longest line by characters (the first of equal length).
QString WidestLine(const QString& text)
{
    QString widest;
    for (const QString& line : SplitLines(text)) {
        if (line.size() > widest.size())
            widest = line;
    }
    return widest;
}

// The width of the indicator column's caption in its font (the row numbers go through the
// drawer's measuring, see TWidestNumber).
int IndicatorTextWidth(TCanvas& canvas, const TFont& font, const QString& text)
{
    canvas.Font().Assign(font);
    return canvas.TextWidth(text);
}

// The widest of many row numbers, each measured by the given function. Without kerning a text is
// exactly as wide as its characters together (the platform font's rule), so each character is
// measured once and the numbers are compared by their sums: 100,000 rows cost a dozen
// measurements, not 100,000.
class TWidestNumber {
public:
    explicit TWidestNumber(std::function<int(const QString&)> measure) : FMeasure(std::move(measure))
    {
        FAscii.fill(-1);
    }

    void Add(const QString& text)
    {
        const std::int64_t width = SumOfCharacters(text);
        if (width > FWidest) {
            FWidest = width;
            FText = text;
        }
    }

    /// The widest number measured whole; 0 without numbers.
    int Width() { return FWidest < 0 ? 0 : FMeasure(FText); }

private:
    std::int64_t SumOfCharacters(const QString& text)
    {
        std::int64_t sum = 0;
        for (const QChar ch : text) {
            const char16_t code = ch.unicode();
            // A character outside the plain range (or half of a pair) is measured with its text.
            if (code >= FAscii.size())
                return FMeasure(text);
            if (FAscii[code] < 0)
                FAscii[code] = FMeasure(QString(ch));
            sum += FAscii[code];
        }
        return sum;
    }

    std::function<int(const QString&)> FMeasure;
    std::array<int, 128> FAscii;
    std::int64_t FWidest = -1;
    QString FText;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Columns

QString TGanttDataController::ColumnActionCaption(const TResourceString& AAction, const TGanttColumn* AColumn)
{
    return AAction.Text() + QStringLiteral(" `") + AColumn->Caption() + QLatin1Char('`');
}

TGanttColumn* TGanttDataController::AddColumn()
{
    TGanttColumns* columns = FOwner->Columns();
    PostTreeEditor();
    PushUndo(_grs_addcolumn.Text());
    return columns->Add();
}

TGanttColumn* TGanttDataController::AddColumn(TGanttColumnEditorType AColumnType)
{
    TGanttColumn* column = AddColumn();
    column->SetPropertySelector(AColumnType);
    return column;
}

TGanttColumn* TGanttDataController::InsertColumn(int Index)
{
    PostTreeEditor();
    PushUndo(_grs_insertcolumn.Text());
    return FOwner->Columns()->Insert(Index);
}

void TGanttDataController::DeleteColumn(int Index)
{
    TGanttColumns* columns = FOwner->Columns();
    // Without columns there is nothing to clamp the index to and nothing to delete.
    if (columns->Count() == 0)
        return;
    const int index = std::clamp(Index, 0, columns->Count() - 1);
    PostTreeEditor();
    PushUndo(ColumnActionCaption(_grs_deletecolumn, columns->Items(index)));
    const bool sorted = columns->Items(index)->SortOrder() != csNone;
    columns->Delete(index);
    // Without its sort column the table shows the tree order again, at once rather than at
    // whatever rebuilds the lists next.
    if (sorted)
        RebuildAbsoluteRows();
}

void TGanttDataController::MoveColumn(int IndexFrom, int IndexTo)
{
    TGanttColumns* columns = FOwner->Columns();
    TGanttColumn* column = columns->Items(IndexFrom);
    if (!column)
        return;
    PostTreeEditor();
    PushUndo(ColumnActionCaption(_grs_movecolumn, column));
    TUpdateScope update(FOwner);
    // The column's SetIndex moves every row's cell along (MoveCellInRows) before the column.
    column->SetIndex(IndexTo);
}

void TGanttDataController::ClearColumns()
{
    PostTreeEditor();
    PushUndo(_grs_clearallcolumns.Text());
    FOwner->Columns()->Clear();
    RebuildAbsoluteRows();
}

void TGanttDataController::ClearColumnFixation()
{
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        if (columns->Items(i)->FixedTillHere())
            columns->Items(i)->SetFixedTillHere(false);
    }
}

TGanttColumn* TGanttDataController::GetFixedColumn() const
{
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        if (columns->Items(i)->FixedTillHere())
            return columns->Items(i);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Cells in step with the columns

void TGanttDataController::AddCellToRows()
{
    ForEachRowInTree(FOwner->Rows(), [](TGanttRow* row) { row->AddCell(); });
}

void TGanttDataController::InsertCellToRows(int AColumn)
{
    const TGanttColumn* column = FOwner->Columns()->Items(AColumn);
    // The alignment setters would repaint once per cell.
    TUpdateBlockScope block(FOwner);
    ForEachRowInTree(FOwner->Rows(), [&](TGanttRow* row) {
        TGanttCell* cell = row->InsertCell(AColumn);
        if (column) {
            cell->SetVertAlignment(column->DefaultCellVerticalAlignment());
            cell->SetHorzAlignment(column->DefaultCellHorizontalAlignment());
        }
    });
}

void TGanttDataController::DeleteCellFromRows(int AColumn)
{
    ForEachRowInTree(FOwner->Rows(), [AColumn](TGanttRow* row) { row->DeleteCell(AColumn); });
}

void TGanttDataController::MoveCellInRows(int IndexFrom, int IndexTo)
{
    ForEachRowInTree(FOwner->Rows(), [=](TGanttRow* row) { row->MoveCell(IndexFrom, IndexTo); });
}

void TGanttDataController::ClearCellsFromRows()
{
    ForEachRowInTree(FOwner->Rows(), [](TGanttRow* row) { row->ClearCells(); });
}

// ---------------------------------------------------------------------------------------------
// Sorting

void TGanttDataController::SortColumn(int AColumnID, TColumnSortOrder ASortOrder)
{
    TGanttColumn* column = FOwner->Columns()->Items(AColumnID);
    if (!column)
        return;
    PostTreeEditor();
    PushUndo(ColumnActionCaption(_grs_sort, column));
    // The field directly: the setter would sort again.
    column->Touch();
    column->FSortOrder = ASortOrder;
    if (ASortOrder != csNone) {
        std::unique_ptr<TEditorProperties> fallback;
        const TEditorProperties* editor = column->CellEditor();
        if (!editor) {
            fallback = CreateEditorProperties(etSingleLineText, nullptr, nullptr);
            editor = fallback.get();
        }
        double counter = 0;
        SortRows(FOwner->Rows().Vector(), AColumnID, *editor, ASortOrder == csAsc, counter);
    }
    RebuildAbsoluteRows();
    if (FOwner->OnColumnSort)
        FOwner->OnColumnSort(column, ASortOrder);
    FOwner->SetModified(column, _grs_sort.Text());
}

void TGanttDataController::SortRows(const std::vector<TGanttRow*>& ARows, int AColumn, const TEditorProperties& AEditor,
                                    bool AAscending, double& ACounter)
{
    // One counter for the whole sort, reset when a list begins: a list's keys start after the
    // last key its sub-lists gave. Only the order among siblings matters to the display.
    ACounter = 0;
    for (TGanttRow* row : ARows) {
        if (row->ChildCount() > 0)
            SortRows(row->Childs(), AColumn, AEditor, AAscending, ACounter);
    }
    std::vector<QString> texts;
    texts.reserve(ARows.size());
    for (const TGanttRow* row : ARows) {
        const TGanttCell* cell = CellOrNull(row, AColumn);
        texts.push_back(cell ? cell->Text() : QString());
    }
    for (const int index : SortPickOrder(AEditor, texts, AAscending)) {
        ACounter += 1000;
        ARows[static_cast<size_t>(index)]->SetOrder(ACounter);
    }
}

void TGanttDataController::CancelSort()
{
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i)
        columns->Items(i)->ClearSortOrder();
    RebuildAbsoluteRows();
}

// ---------------------------------------------------------------------------------------------
// Look-ups and best fit

TGanttColumn* TGanttDataController::ColumnOfCell(const TGanttCell* ACell) const
{
    const int index = GetCellProperties(ACell).ColumnIndex;
    return index < 0 ? nullptr : FOwner->Columns()->Items(index);
}

void TGanttDataController::GetLookUpItemsFromColumn(int AColumn, TStringList& AList) const
{
    AList.Clear();
    // The list's own IndexOf would compare each text with every one before it.
    TTextSet seen;
    for (const TGanttRow* row : FOwner->AbsoluteRows()) {
        const TGanttCell* cell = CellOrNull(row, AColumn);
        if (cell && seen.Add(cell->Text()))
            AList.Add(cell->Text());
    }
}

void TGanttDataController::ApplyBestFit(TGanttColumn* AColumn)
{
    if (!AColumn)
        return;
    const int index = FOwner->Columns()->IndexOf(AColumn);
    TGanttDrawer* drawer = FOwner->Drawer();
    if (!drawer)
        return;
    const int margins = CellMarginLeft + CellMarginRight + 2;
    // A canvas without a target measures exactly as the back buffer's does.
    TCanvas canvas;
    int width = std::max(drawer->GetColumnTxWidth(canvas, AColumn) + margins, AColumn->MinWidth());
    const bool multiLine = dynamic_cast<const TMultiLineTextEditorProperties*>(AColumn->CellEditor()) != nullptr;
    for (const TGanttRow* row : FOwner->AbsoluteRows()) {
        const TGanttCell* cell = CellOrNull(row, index);
        if (!cell || cell->Text().isEmpty())
            continue;
        const QString text = multiLine ? WidestLine(cell->Text()) : cell->Text();
        width = std::max(width, drawer->GetCellTxWidth(canvas, cell, text) + margins);
    }
    AColumn->SetWidth(std::min(width, AColumn->MaxWidth()));
}

void TGanttDataController::ApplyBestFit(TGanttIndicatorColumn* AIndicatorColumn)
{
    if (AIndicatorColumn)
        AIndicatorColumn->SetWidth(IndicatorColumnBestFitWidth(AIndicatorColumn));
}

int TGanttDataController::IndicatorColumnBestFitWidth(const TGanttIndicatorColumn* AIndicatorColumn) const
{
    constexpr std::int64_t MaxFittedWidth = 300;
    TCanvas canvas;
    const std::int64_t captionWidth =
        std::max<std::int64_t>(IndicatorTextWidth(canvas, *AIndicatorColumn->Font(), AIndicatorColumn->Caption())
                                   + CellMarginLeft + CellMarginRight + 2,
                               AIndicatorColumn->MinWidth());
    // The deepest rows have the longest numbers and the widest indentation.
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    std::int32_t deepest = 0;
    for (const TGanttRow* row : rows)
        deepest = std::max(deepest, row->Level());
    // The numbers in the row font made bold, as the drawer measures them; the control's parts
    // may ask for a fit before the drawer exists, and then the same font measures here.
    const TFont* rowFont = AIndicatorColumn->FontRow();
    TGanttDrawer* drawer = FOwner->Drawer();
    TFont boldRowFont;
    boldRowFont.Assign(*rowFont);
    boldRowFont.SetStyle(boldRowFont.Style() + TFontStyles{fsBold});
    TWidestNumber widest([&](const QString& text) {
        return drawer ? drawer->GetTxWidth(canvas, rowFont, text) : IndicatorTextWidth(canvas, boldRowFont, text);
    });
    for (const TGanttRow* row : rows) {
        if (row->Level() == deepest)
            widest.Add(row->Number());
    }
    const std::int64_t numbersWidth =
        widest.Width() + (static_cast<std::int64_t>(deepest) + 1) * AIndicatorColumn->TreeNodeIndentWidth() + 20;
    return static_cast<int>(std::min(std::max(captionWidth, numbersWidth), MaxFittedWidth));
}

} // namespace vantrel
