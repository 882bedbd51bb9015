#pragma once
// The chart legend a host fills from code: rows of cells (colour, text, picture) with optional
// borders round blocks of cells, shown below or right of the chart. The legend drawer asks it for
// its size, its row rectangles and its cell rectangles. The properties only store; the next
// paint shows them.

#include "foundation/ganttconsts.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

class TCanvas;
class TGanttLegend;
class TGanttLegendRow;
class TVantrel;

/// Fired for every legend cell drawn; ADone set skips the cell's text and picture.
using TCustomDrawLegendeCellEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool& ADone)>;

/// One cell of a legend row.
class VANTREL_EXPORT TGanttLegendCell : public TObject {
public:
    TGanttLegendCell(TVantrel* AOwner, TGanttLegend* ALegend, TGanttLegendRow* ARow);
    ~TGanttLegendCell() override;
    TGanttLegendCell(const TGanttLegendCell&) = delete;
    TGanttLegendCell& operator=(const TGanttLegendCell&) = delete;

    const QString& Text() const { return FText; }
    void SetText(const QString& AValue) { FText = AValue; }
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t AValue) { FWidth = AValue; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    /// Drawn stretched over the cell when it holds a graphic.
    const TPicture& Picture() const { return *FPicture; }
    /// Copies the picture.
    void SetPicture(const TPicture& AValue) { FPicture->Assign(AValue); }
    const TFont& Font() const { return *FFont; }
    /// Copies the font.
    void SetFont(const TFont& AValue) { FFont->Assign(AValue); }
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t AValue) { FTag = AValue; }
    TCellVerticalAlign VertAlignment() const { return FVertAlign; }
    void SetVertAlignment(TCellVerticalAlign AValue) { FVertAlign = AValue; }
    TCellHorzAlign HorzAlignment() const { return FHorzAlign; }
    void SetHorzAlignment(TCellHorzAlign AValue) { FHorzAlign = AValue; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue) { FWordWrap = AValue; }
    std::int32_t RowIndex() const { return FRowIndex; }
    std::int32_t CellIndex() const { return FCellIndex; }
    TGanttLegendRow* Row() const { return FRow; }

    TVantrel* FOwner;
    TGanttLegend* FLegend;
    QString FText;
    TGanttLegendRow* FRow;
    std::int32_t FWidth = 50;
    TColor FColor;
    std::unique_ptr<TPicture> FPicture;
    std::unique_ptr<TFont> FFont;
    std::int32_t FTag = 0;
    TCellVerticalAlign FVertAlign = cvaTop;
    TCellHorzAlign FHorzAlign = chaLeft;
    bool FWordWrap = true;
    std::int32_t FRowIndex = -1;
    std::int32_t FCellIndex = -1;
};

/// One row of the legend.
class VANTREL_EXPORT TGanttLegendRow : public TObject {
public:
    TGanttLegendRow(TVantrel* AOwner, TGanttLegend* ALegend);
    ~TGanttLegendRow() override;
    TGanttLegendRow(const TGanttLegendRow&) = delete;
    TGanttLegendRow& operator=(const TGanttLegendRow&) = delete;

    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t AValue) { FHeight = AValue; }
    TGanttRowAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TGanttRowAlignment AValue) { FAlignment = AValue; }
    /// In a stretched row, the last cell of the left-aligned group.
    std::int32_t SplitAt() const { return FSplitAt; }
    void SetSplitAt(std::int32_t AValue) { FSplitAt = AValue; }
    std::int32_t RowIndex() const { return FRowIndex; }
    TGanttLegend* Legend() const { return FLegend; }

    /// Appends a cell in the legend's colour; returns it.
    TGanttLegendCell* AddCell();
    int CellCount() const { return static_cast<int>(FCells.size()); }
    /// The cell at an index; null outside 0 .. CellCount - 1.
    TGanttLegendCell* GetCell(int I) const;
    void Clear();
    /// The cell widths added up.
    int Width() const;
    /// The rectangle of cell ID inside the row rectangle, by the row's alignment; an empty
    /// rectangle for an index that names no cell.
    TRect GetCellRect(int ID, const TRect& ARect) const;

private:
    friend class TGanttLegend;
    /// Sum of the widths of the cells from AFrom up to (not including) ATo.
    int WidthOf(int AFrom, int ATo) const;

    TVantrel* FOwner;
    TGanttLegend* FLegend;
    std::int32_t FHeight = 20;
    std::vector<std::unique_ptr<TGanttLegendCell>> FCells;
    TGanttRowAlignment FAlignment = tgRALeft;
    std::int32_t FSplitAt = 0;
    std::int32_t FRowIndex = -1;
};

/// A frame round the block from the start cell of the start row to the end cell of the end row.
class VANTREL_EXPORT TGanttLegendBorder : public TObject {
public:
    explicit TGanttLegendBorder(TVantrel* AOwner) : FOwner(AOwner) {}

    std::int32_t StartRow() const { return FStartRow; }
    void SetStartRow(std::int32_t AValue) { FStartRow = AValue; }
    std::int32_t EndRow() const { return FEndRow; }
    void SetEndRow(std::int32_t AValue) { FEndRow = AValue; }
    std::int32_t StartCell() const { return FStartCell; }
    void SetStartCell(std::int32_t AValue) { FStartCell = AValue; }
    std::int32_t EndCell() const { return FEndCell; }
    void SetEndCell(std::int32_t AValue) { FEndCell = AValue; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    std::int32_t Thickness() const { return FThickness; }
    void SetThickness(std::int32_t AValue) { FThickness = AValue; }
    TVantrel* Owner() const { return FOwner; }

private:
    TVantrel* FOwner;
    std::int32_t FStartRow = 0;
    std::int32_t FEndRow = 0;
    std::int32_t FStartCell = 0;
    std::int32_t FEndCell = 0;
    TColor FColor = 0;
    std::int32_t FThickness = 1;
};

/// The chart legend of the main control.
class VANTREL_EXPORT TGanttLegend : public TObject {
public:
    explicit TGanttLegend(TVantrel* AOwner);
    ~TGanttLegend() override;
    TGanttLegend(const TGanttLegend&) = delete;
    TGanttLegend& operator=(const TGanttLegend&) = delete;

    TVantrel* Owner() const { return FOwner; }
    TGanttLegendPosition Position() const { return FPosition; }
    void SetPosition(TGanttLegendPosition AValue) { FPosition = AValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    /// The background, and the colour new cells start with.
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor AValue) { FBorderColor = AValue; }
    /// Width of the cell frames; 0 draws none.
    std::int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(std::int32_t AValue) { FBorderWidth = AValue; }

    /// Appends a row of height 20; returns it.
    TGanttLegendRow* AddRow();
    TGanttLegendBorder* AddBorder();
    int RowCount() const { return static_cast<int>(FRows.size()); }
    int BorderCount() const { return static_cast<int>(FBorders.size()); }
    /// The row at an index; null outside 0 .. RowCount - 1.
    TGanttLegendRow* GetRow(int I) const;
    /// The border at an index; null outside 0 .. BorderCount - 1.
    TGanttLegendBorder* GetBorder(int I) const;
    /// Frees the rows (last first) and the borders.
    void Clear();

    /// The legend's size: the widest row and the rows' heights added up.
    TPoint GetExtension() const;
    /// Row ARowID stacked from ARect's top, across ARect; for an index that names no row, the
    /// empty band below the last row.
    TRect GetRowRect(const TRect& ARect, int ARowID) const;

    TCustomDrawLegendeCellEvent OnCustomDrawLegendeCell;

private:
    TVantrel* FOwner;
    TGanttLegendPosition FPosition = glposBelow;
    bool FVisible = true;
    TColor FColor = clWhite;
    std::vector<std::unique_ptr<TGanttLegendRow>> FRows;
    std::vector<std::unique_ptr<TGanttLegendBorder>> FBorders;
    TColor FBorderColor = 0;
    std::int32_t FBorderWidth = 0;
};

} // namespace vantrel
