// The data controller's best fit: row heights, column widths and the indicator column's width
// fitted to the texts they show, measured as the drawer measures them.

#include "model/ganttdatacontroller.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vantrel {

namespace {

// What a fitted column adds to its widest text: the cell's margins (settable, so read each time)
// and two pixels more.
int FittedTextMargins()
{
    return CellMarginLeft + CellMarginRight + 2;
}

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
// Rows

void TGanttDataController::ApplyBestFit(TGanttRow* AGanttRow)
{
    TGanttDrawer* drawer = FOwner->Drawer();
    if (!AGanttRow || !drawer)
        return;
    TCanvas canvas;
    AGanttRow->SetHeight(RowBestFitHeight(*drawer, canvas, AGanttRow));
}

int TGanttDataController::RowBestFitHeight(TGanttDrawer& ADrawer, TCanvas& ACanvas, const TGanttRow* ARow) const
{
    int height = ADrawer.GetIndicatorRowTxHeight(ACanvas, ARow);
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        const TGanttColumn* column = columns->Items(i);
        if (!column->Visible())
            continue;
        // The text wraps at the column's width; the row's height does not limit its lines.
        const TRect cellRect(0, 0, column->Width(), ARow->Height());
        height = std::max(height, ADrawer.GetCelltxHeight(ACanvas, cellRect, CellOrNull(ARow, i)));
    }
    return std::max(height, 2);
}

void TGanttDataController::Apply_BestFitForSelectedRows()
{
    TGanttDrawer* drawer = FOwner->Drawer();
    if (!drawer)
        return;
    PostTreeEditor();
    PushUndo(_grs_rowheight.Text());
    // One undo step for all rows and one repaint at the end; a host's own undo block or update
    // bracket stays as it was.
    const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
    const TUpdateScope update(FOwner);
    // A copy: the selection refills its list whenever anything asks for it again.
    const std::vector<TGanttRow*> rows = FOwner->Selection()->SelectedRows();
    TCanvas canvas;
    for (TGanttRow* row : rows)
        row->SetHeight(RowBestFitHeight(*drawer, canvas, row));
}

// ---------------------------------------------------------------------------------------------
// Columns

void TGanttDataController::ApplyBestFit(TGanttColumn* AColumn)
{
    if (!AColumn)
        return;
    const int index = FOwner->Columns()->IndexOf(AColumn);
    TGanttDrawer* drawer = FOwner->Drawer();
    if (!drawer)
        return;
    // A canvas without a target measures exactly as the back buffer's does.
    TCanvas canvas;
    const int margins = FittedTextMargins();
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
                                   + FittedTextMargins(),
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
