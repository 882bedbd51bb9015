#pragma once
// TGanttDrawer paints one chart control onto any canvas: the screen's back buffer on every paint
// and every printed or previewed page. Painting is also layout: while it paints, the drawer and
// its layers record the rectangle of every row, cell, column and grip they draw in the model
// objects, and the control's hit test reads those rectangles until the next paint.

#include "foundation/ganttconsts.h"
#include "platform/color.h"
#include "platform/object.h"
#include "platform/stringlist.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <memory>
#include <unordered_set>
#include <vector>

namespace vantrel {

class TBarInfoPanel;
class TCanvas;
class TDraftBarDrawer;
class TDraftPertBarDrawer;
class TDraftConnection;
class TFont;
class TGanttCell;
class TGanttColumn;
class TGanttRow;
class TGraphic;
class THeaderDrawer;
class THintDrawer;
class TGanttLegendDrawer;
class TPertDrawer;
class TPertHeaderDrawer;
class TRangeSelectorDrawer;
class TResizerDrawer;
class TSplitterDrawer;
class TTableDrawer;
class TTimeScaleDrawer;
class TTreeDrawer;
class TVantrel;

/// Width of the PERT area's vertical scroll bar, which the layout keeps free.
constexpr int PertScrollBarWidth = 17;

/// The rectangles of one paint, laid out from the paint rectangle.
struct TDrawerLayout {
    TRect Paint;
    TRect Header;
    TRect Tree;
    TRect Splitter;
    TRect Table;
    TRect TimeScale;
    TRect Legend;
    TRect Pert;
    TRect RangeSelector;
};

class VANTREL_EXPORT TGanttDrawer : public TObject {
public:
    explicit TGanttDrawer(TVantrel* AOwner);
    ~TGanttDrawer() override;
    TGanttDrawer(const TGanttDrawer&) = delete;
    TGanttDrawer& operator=(const TGanttDrawer&) = delete;

    // ---- painting ----
    /// Paints the control into the client rectangle; the flags choose the tree, the column
    /// header, the chart area (Gantt or PERT) and the splitter.
    void Draw(TCanvas& ACanvas, const TRect& AClientRect, bool ADrawTree, bool ADrawHeader, bool ADrawTable,
              bool ADrawSplitter);
    void Draw(TCanvas& ACanvas, const TRect& AClientRect);
    /// The badge the control shows in the designer.
    void DrawDesignTimeInfo(TCanvas& ACanvas, const TRect& AClientRect);
    /// Marks every rectangle recorded by the last paint as not drawn.
    void SetTreeCellDrawRect_Empty();
    /// Where Draw puts each layer for a paint rectangle (after the print border).
    TDrawerLayout Layout(const TRect& APaintRect, bool ADrawTree, bool ADrawHeader, bool ADrawTable = true) const;
    /// A layer that records a row's rectangles reports the row, so that the next paint resets
    /// exactly the rows this one touched.
    void NoteRowDrawn(TGanttRow* ARow);
    /// A freed row is never reset again.
    void ForgetObject(TObject* AObject);

    // ---- clip stack (logical coordinates; the canvas clip follows the top) ----
    /// The clip in force; (-1, -1, -1, -1) means no clip.
    TRect GetClipRect() const;
    /// Pushes the rectangle intersected with the clip in force; returns the previous top.
    TRect SetClipRect(const TRect& ARect, TCanvas& ACanvas);
    /// Pops the top and selects the new top on the canvas; returns the new top.
    TRect ResetClipRect(TCanvas& ACanvas);
    /// Number of pushed clips (0 between paints).
    int ClipDepth() const { return static_cast<int>(FClipRectStack.size()) - 1; }
    /// Pops clips until the depth is ADepth (after host code that may have left some pushed).
    void RestoreClipDepth(TCanvas& ACanvas, int ADepth);

    // ---- scroll state and printing ----
    int LeftColumnIndex() const;
    void SetLeftColumnIndex(int Value);
    int TopRowIndex() const;
    void SetTopRowIndex(int Value);
    int TopPertPos() const;
    void SetTopPertPosition(int Value);
    int LeftPertPos() const;
    void SetLeftPertPosition(int Value);
    /// Pixel shift of the time axis while a smooth horizontal scroll runs.
    int SMOOTHSCROLLOFFSET() const;
    bool Printing() const { return FPrinting; }
    void SetPrinting(bool AValue) { FPrinting = AValue; }
    int PrintBorderWidth() const { return FPrintBorderWidth; }
    void SetPrintBorderWidth(int AValue) { FPrintBorderWidth = AValue; }
    TColor PrintBorderColor() const { return FPrintBorderColor; }
    void SetPrintBorderColor(TColor AValue) { FPrintBorderColor = AValue; }

    // ---- PERT helpers ----
    /// The grid point a PERT box snaps to while the grid shows.
    TPoint Get_PertSnapPointAt(TPoint APoint) const;
    /// Grows the PERT canvas while it expands by itself.
    void PertRange_HorzExpand(int AValue);
    void PertRange_VertExpand(int AValue);

    // ---- cell text drawing and measuring ----
    /// One text on one line, placed by the cell margins and alignments, clipped to the cell.
    void drawCellText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign, TCellVerticalAlign AVertAlign,
                      const QString& AText);
    /// A list of lines with the inline markup, clipped to the cell when DoClipping is set.
    void drawCellText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign, TCellVerticalAlign AVertAlign,
                      const TStringList& ALines, bool DoClipping);
    /// A picture at its natural size placed in the cell, clipped to the cell.
    void drawCellGlyph(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign, TCellVerticalAlign AVertAlign,
                       const TGraphic* AGraphic);
    /// The picture and text of a cell of an image combo box column.
    void drawCellImageAndText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                              TCellVerticalAlign AVertAlign, TGanttCell* ACell, TGanttColumn* AColumn);
    /// Shrinks the canvas font from AInitialFontSize until the text fits.
    void SetScaledFontSize(TCanvas& ACanvas, const QString& AText, int AMaxWidth, int AMaxHeight,
                           int AInitialFontSize);
    /// Height a cell's text needs when wrapped into the rectangle; 0 for an empty text.
    int GetCelltxHeight(TCanvas& ACanvas, const TRect& ARect, const TGanttCell* ACell);
    /// Width of a text in the cell's font.
    int GetCellTxWidth(TCanvas& ACanvas, const TGanttCell* ACell, const QString& ATx);
    /// Width of a text in the font made bold; 0 without a font.
    int GetTxWidth(TCanvas& ACanvas, const TFont* AFont, const QString& ATx);
    /// Width a column header needs: bold caption, header glyph, and room for the menu marker.
    int GetColumnTxWidth(TCanvas& ACanvas, const TGanttColumn* AColumn);
    /// Height a row number needs in the indicator column.
    int GetIndicatorRowTxHeight(TCanvas& ACanvas, const TGanttRow* ARow);
    /// The scratch list every cell-text routine breaks its text into; valid until the next break.
    TStringList& LinesHelper() { return FLinesHelper; }

    // ---- shared by several layers ----
    /// The columns the table shows, in order: the visible columns from LeftColumnIndex on and
    /// every visible column up to the fixed one.
    std::vector<int> ShownColumnIndexes() const;
    /// The drop marker of a row drag, in the tree and/or the chart area.
    void DrawRowDragLine(TCanvas& ACanvas, bool drawATree, bool drawATable);
    /// The connection being dragged out; AFromGantt chooses Gantt or PERT routing.
    void DrawDraftConnections(TCanvas& ACanvas, const TRect& ARect, bool AFromGantt, int AOffset);
    /// The same for a given draft connection (nothing for null); writes its validity, type and route.
    void DrawDraftConnection(TCanvas& ACanvas, const TRect& ARect, bool AFromGantt, int AOffset,
                             TDraftConnection* ADraft);

    // ---- owned objects ----
    TVantrel* Owner() const { return FOwner; }
    TBarInfoPanel* BarInfoPanel() const { return FBarInfoPanel.get(); }
    TDraftBarDrawer* DraftBarDrawer() const { return FDraftBarDrawer.get(); }
    TDraftPertBarDrawer* DraftPertBarDrawer() const { return FDraftPertBarDrawer.get(); }
    TTreeDrawer* TreeDrawer() const { return FTreeDrawer.get(); }
    TTableDrawer* TableDrawer() const { return FTableDrawer.get(); }
    TPertDrawer* PertDrawer() const { return FPertDrawer.get(); }
    TPertHeaderDrawer* PertHeaderDrawer() const { return FPertHeaderDrawer.get(); }
    THeaderDrawer* HeaderDrawer() const { return FHeaderDrawer.get(); }
    TSplitterDrawer* SplitterDrawer() const { return FSplitterDrawer.get(); }
    TResizerDrawer* ResizerDrawer() const { return FResizerDrawer.get(); }
    TTimeScaleDrawer* TimeScaleDrawer() const { return FTimeScaleDrawer.get(); }
    TGanttLegendDrawer* LegendDrawer() const { return FLegendDrawer.get(); }
    TRangeSelectorDrawer* RangeSelectorDrawer() const { return FRangeSelectorDrawer.get(); }
    THintDrawer* HintDrawer() const { return FHintDrawer.get(); }

private:
    /// The canvas clip becomes the given top of the stack (none for the no-clip entry).
    void SelectClip(TCanvas& ACanvas, const TRect& ATop) const;
    void DrawLayers(TCanvas& ACanvas, const TDrawerLayout& L, bool ADrawTree, bool ADrawHeader, bool ADrawTable);
    void DrawOverlays(TCanvas& ACanvas, const TDrawerLayout& L, const TRect& AClientRect, bool ADrawSplitter);

    TVantrel* FOwner;
    /// Bottom entry: the no-clip entry. An entry's second member tells a real clip from it, so
    /// that an empty intersection clips everything instead of switching clipping off.
    struct TClipEntry {
        TRect Rect;
        bool Clips;
    };
    std::vector<TClipEntry> FClipRectStack;
    std::unique_ptr<TTreeDrawer> FTreeDrawer;
    std::unique_ptr<TTableDrawer> FTableDrawer;
    std::unique_ptr<TPertDrawer> FPertDrawer;
    std::unique_ptr<TPertHeaderDrawer> FPertHeaderDrawer;
    std::unique_ptr<THeaderDrawer> FHeaderDrawer;
    std::unique_ptr<TSplitterDrawer> FSplitterDrawer;
    std::unique_ptr<TResizerDrawer> FResizerDrawer;
    std::unique_ptr<TTimeScaleDrawer> FTimeScaleDrawer;
    std::unique_ptr<TGanttLegendDrawer> FLegendDrawer;
    std::unique_ptr<TRangeSelectorDrawer> FRangeSelectorDrawer;
    std::unique_ptr<THintDrawer> FHintDrawer;
    std::unique_ptr<TDraftBarDrawer> FDraftBarDrawer;
    std::unique_ptr<TDraftPertBarDrawer> FDraftPertBarDrawer;
    std::unique_ptr<TBarInfoPanel> FBarInfoPanel;
    bool FPrinting = false;
    int FPrintBorderWidth = 0;
    TColor FPrintBorderColor = clBlack;
    TStringList FLinesHelper;
    /// Rows whose rectangles the last paint recorded (held as objects so that a freed row can be
    /// forgotten without a cast).
    std::unordered_set<const TObject*> FDrawnRows;
};

/// Pushes a clip on the drawer's stack for a scope and pops it when the scope ends, also when an
/// exception passes.
class VANTREL_EXPORT TDrawerClipScope {
public:
    TDrawerClipScope(TGanttDrawer& ADrawer, TCanvas& ACanvas, const TRect& ARect);
    ~TDrawerClipScope();
    TDrawerClipScope(const TDrawerClipScope&) = delete;
    TDrawerClipScope& operator=(const TDrawerClipScope&) = delete;

private:
    TGanttDrawer& FDrawer;
    TCanvas& FCanvas;
};

} // namespace vantrel
