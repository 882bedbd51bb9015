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

// The widest of the row numbers, each measured by the given function. Without kerning a text is
// exactly as wide as its characters together (the platform font's rule), so each character is
// measured once and the numbers are compared by their sums, which follow from the rows' levels,
// IDs and places without making the texts: 100,000 rows cost a dozen measurements.
class TWidestNumber {
public:
    TWidestNumber(std::function<int(const QString&)> measure, TRowNumeration numeration)
        : FMeasure(std::move(measure)), FNumeration(numeration)
    {
        FAscii.fill(-1);
    }

    /// The place in the absolute list of the first row with the widest number among the rows
    /// of the deepest level; -1 without rows. ADeepest receives that level.
    int WidestOfDeepest(const std::vector<std::int32_t>& ALevels, const std::vector<std::int32_t>& AIDs,
                        std::int32_t& ADeepest)
    {
        // The hierarchical number of a row is its parent's, a dot and its ID: the sums of the
        // rows on the path down to the current row, by level, as the walk goes in pre-order.
        std::vector<std::int64_t> path;
        ADeepest = 0;
        std::int64_t widest = -1;
        int widestAt = -1;
        for (size_t i = 0; i < ALevels.size(); ++i) {
            const std::int32_t level = ALevels[i];
            // Every row extends the path, the rows above the deepest level included.
            const size_t depth = static_cast<size_t>(std::max(level, 0));
            if (FNumeration == rnHierarchical) {
                if (path.size() <= depth)
                    path.resize(depth + 1, 0);
                path[depth] = (depth > 0 ? path[depth - 1] + CharWidth(u'.') : 0) + IntegerWidth(AIDs[i]);
            }
            if (level < ADeepest)
                continue;
            if (level > ADeepest) {
                ADeepest = level;
                widest = -1;
            }
            const std::int64_t sum = FNumeration == rnHierarchical  ? path[depth]
                                     : FNumeration == rnContinuous ? IntegerWidth(static_cast<std::int64_t>(i) + 1)
                                                                   : 0;
            if (sum > widest) {
                widest = sum;
                widestAt = static_cast<int>(i);
            }
        }
        return widestAt;
    }

    /// A number measured whole.
    int Measure(const QString& ANumber) { return FMeasure(ANumber); }

private:
    std::int64_t IntegerWidth(std::int64_t value)
    {
        // Numbers up to the rows' count are summed once each from their leading digits'.
        if (value >= 0 && value < static_cast<std::int64_t>(FIntegers.size()))
            return FIntegers[static_cast<size_t>(value)];
        if (value >= 0 && value <= kTabulated) {
            for (std::int64_t n = static_cast<std::int64_t>(FIntegers.size()); n <= value; ++n)
                FIntegers.push_back((n >= 10 ? FIntegers[static_cast<size_t>(n / 10)] : 0) + CharWidth(static_cast<char16_t>(u'0' + n % 10)));
            return FIntegers[static_cast<size_t>(value)];
        }
        std::int64_t sum = value < 0 ? CharWidth(u'-') : 0;
        std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        do {
            sum += CharWidth(static_cast<char16_t>(u'0' + magnitude % 10));
            magnitude /= 10;
        } while (magnitude > 0);
        return sum;
    }

    std::int64_t CharWidth(char16_t code)
    {
        if (FAscii[code] < 0)
            FAscii[code] = FMeasure(QString(QChar(code)));
        return FAscii[code];
    }

    static constexpr std::int64_t kTabulated = 1 << 22;
    std::function<int(const QString&)> FMeasure;
    TRowNumeration FNumeration;
    std::array<int, 128> FAscii;
    std::vector<std::int64_t> FIntegers;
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
    // The numbers in the row font made bold, as the drawer measures them; the control's parts
    // may ask for a fit before the drawer exists, and then the same font measures here.
    const TFont* rowFont = AIndicatorColumn->FontRow();
    TGanttDrawer* drawer = FOwner->Drawer();
    TFont boldRowFont;
    boldRowFont.Assign(*rowFont);
    boldRowFont.SetStyle(boldRowFont.Style() + TFontStyles{fsBold});
    TWidestNumber widest(
        [&](const QString& text) {
            return drawer ? drawer->GetTxWidth(canvas, rowFont, text) : IndicatorTextWidth(canvas, boldRowFont, text);
        },
        // The numbers as the rows write them (GetNumber reads the control's indicator column).
        FOwner->IndicatorColumn() ? FOwner->IndicatorColumn()->Numeration() : rnHierarchical);
    // The deepest rows have the longest numbers and the widest indentation: one pass over the
    // listed rows keeps the widest number of the deepest level met so far.
    const std::vector<std::int32_t>* levels = nullptr;
    const std::vector<std::int32_t>* ids = nullptr;
    ListedLevelsAndIDs(levels, ids);
    std::int32_t deepest = 0;
    const int widestAt = widest.WidestOfDeepest(*levels, *ids, deepest);
    const TGanttRow* widestRow = FOwner->AbsoluteRows().Items(widestAt);
    const int widestWidth = widestRow ? widest.Measure(widestRow->Number()) : 0;
    const std::int64_t numbersWidth =
        widestWidth + (static_cast<std::int64_t>(deepest) + 1) * AIndicatorColumn->TreeNodeIndentWidth() + 20;
    return static_cast<int>(std::min(std::max(captionWidth, numbersWidth), MaxFittedWidth));
}

} // namespace vantrel
