#pragma once
// The Gantt chart area right of the splitter: row backgrounds, non-working time, grid, date lines,
// bars, connections and the overlays of a running operation.

#include "render/ganttdrawer_layer.h"
#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/types.h"

#include <QtCore/QString>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vantrel {

class TBarConnection;
class TBaseDateEx;
class TBaseGanttCalendar;
class TCanvas;
class TGanttBaseBar;
class TGanttRow;

/// One shading block of non-working time collected during a paint.
struct TExceptionDrawInfoElement {
    TRect ARect{-1, -1, -1, -1};
    TColor AColor = clNone;
    QString ACaption;
    /// Its caption has been drawn.
    bool Drawn = false;
    /// The exception whose colour, font and caption switch apply (not owned).
    const TBaseDateEx* AEx_weakref = nullptr;
    /// The block comes from a row calendar.
    bool RowEx = false;
};

class VANTREL_EXPORT TTableDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    /// Paints the chart area.
    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint);
    /// Lays out every bar's rectangle from its dates and its row.
    void SetUp_BarRects();
    /// One bar pass: the bars, or the op copies the running operation touches.
    void DrawBars(TCanvas& ACanvas, const TRect& ARect, bool AOpBars, int shiftPX);
    /// The buttons of the bar-button manager.
    void DrawBarButtons(TCanvas& ACanvas, const TRect& ARect, bool APrint, int AOffset);
    /// The rubber-band frame of a Gantt range selection.
    void DrawGanttRangeSelector(TCanvas& ACanvas, const TRect& ARect);
    /// Collects the shading blocks of one calendar in one time unit.
    void GetCalendarExceptions(TCanvas& ACanvas, TBaseGanttCalendar* ACalendar, int AOffset, const TRect& ARect,
                               int AXStart, int AXEnd, int AYStart, int AYEnd, TDateTime ADateFrom, TDateTime ADateTo,
                               bool AIsBaseCalendar);
    /// Adds a block, or extends the last one when the block continues it.
    void CheckAddExceptionDrawInfo(const TRect& ARect, TColor AColor, const QString& ALabel, const TBaseDateEx* AExRef,
                                   bool ARowException);
    /// The connections of the array with their arrow heads; AOffset is the smooth-scroll shift.
    void DrawConnections(TCanvas& ACanvas, const std::vector<TBarConnection*>& ConnectionArr, const TRect& ARect,
                         int AOffset);
    /// Every visible date line with its caption.
    void DrawDateLines(TCanvas& ACanvas, const TRect& ARect, int shiftPX);

    /// Places the bars of one row as SetUp_BarRects would, for a row the last layout passed by
    /// (a connection's end far from the rows shown); logarithmic in the rows.
    void SetUp_RowBarRects(TGanttRow* ARow);

    // ---- the arrays of one paint ----
    std::vector<TExceptionDrawInfoElement> ExceptionsDrawInfo;
    std::vector<int> VertLinePos;
    int ExcPtr = -1;
    int VertPtr = -1;

private:
    void PrepareExceptionsDrawInfo();
    void PrepareVertLinePosInfo();
    /// The row's colour as its band is filled: darker while some of its cells are selected.
    TColor RowBandColor(const TGanttRow* ARow) const;
    /// Fills the row bands from the top row down; with a clip (a printed page part) only the
    /// rows it touches.
    void DrawRowBackgrounds(TCanvas& ACanvas, const TRect& ARect, const TRect& AClip);
    /// One walk over the time units shown; AVisit(left, right, from, to) per unit.
    template <class Visit>
    void WalkTimeUnits(const TRect& ARect, int ARightBound, bool ARecord, Visit&& AVisit);
    void DrawBaseShading(TCanvas& ACanvas, const TRect& ARect, int ARightBound);
    void DrawRowShading(TCanvas& ACanvas, const TRect& ARect, int ARightBound);
    void FillBlocks(TCanvas& ACanvas, bool ARowBlocks);
    void DrawGrid(TCanvas& ACanvas, const TRect& ARect, int AClipBottom);
    void DrawExceptionCaptions(TCanvas& ACanvas);
    /// Places one row's bars and op copies in the band from ATop to ABottom.
    void PlaceRowBars(TGanttRow* ARow, int ATop, int ABottom, bool AVisible);
    void RefineBarRect(TGanttBaseBar* ABar, int AMilestoneSize) const;
    void DrawRowBars(TCanvas& ACanvas, const TRect& ARect, TGanttRow* ARow, bool AOpBars, int shiftPX, bool AAboveOnly);
    /// The connections of the array whose route may cross the rows shown.
    const std::vector<TBarConnection*>& ConnectionsNearView(const std::vector<TBarConnection*>& AConnections);

    /// A drawable row and the y it was painted at.
    struct TShownRow {
        TGanttRow* Row;
        int Top;
        int Bottom;
    };
    std::vector<TShownRow> FShownRows;
    /// The band of a displayable row in this paint's layout; false for a row not displayable.
    bool RowBand(const TGanttRow* ARow, int& ATop, int& ABottom) const;
    /// Rows whose bars this paint has laid out.
    std::unordered_set<const TGanttRow*> FPlacedRows;
    /// Top of the chart area, where the layout stacks the rows from.
    int FTableTop = 0;
    /// Displayable ordinal of the first row shown (on a printed page part the row under the
    /// clip's top edge).
    int FFirstShownOrdinal = 0;
    /// Displayable ordinal of the top row, the one at the chart area's top edge.
    int FTopOrdinal = 0;
    /// Whether any row holds a bar that may reach into rows below its own (text, image and
    /// shadow bars), as counted at the bar-set change count in FSpanningBarsStamp.
    bool FAnySpanningBars = true;
    std::uint64_t FSpanningBarsStamp = ~std::uint64_t{0};
    /// Whether a bar above the rows shown may reach into them; counts all bars after a change.
    bool AnySpanningBars();
    /// Visible-row indexes of the first and last row shown (-1 when none).
    int FFirstShownIndex = -1;
    int FLastShownIndex = -1;
    /// Offset of the running top of the layout: the summed heights above the top row.
    std::int64_t FLayoutShift = 0;

    /// The connections of an array ordered for interval queries on the visible-row indexes of
    /// their ends. Rows inserted into or removed from the visible list in place keep the order of
    /// the others, so the order holds until the array, the connections or the order of the rows
    /// change; the indexes themselves are read from the rows at each query.
    struct TSpanIndex {
        const void* Data = nullptr;
        std::size_t Size = 0;
        std::uint64_t ConnectionsStamp = 0;
        std::uint64_t RowsStamp = 0;
        /// The connections with both ends listed, by the visible index of their upper end.
        std::vector<TBarConnection*> Links;
        /// Position of each link in the array, to draw them in array order.
        std::vector<int> Position;
        /// Per segment-tree node, the link (as its place in Links) whose lower end lies lowest
        /// among the node's links; -1 for none.
        std::vector<int> Tree;
        int Leaves = 0;
    };
    /// The visible indexes of a connection's upper and lower end; false when an end is not
    /// listed (then the index no longer matches the rows).
    bool SpanOf(const TBarConnection* AConnection, int& ALow, int& AHigh) const;
    void RebuildSpanIndex(TSpanIndex& AIndex, const std::vector<TBarConnection*>& AConnections);
    /// The links in the view; false when a link's ends are no longer listed.
    bool CollectNearView(const TSpanIndex& AIndex);
    bool CollectSpanning(const TSpanIndex& AIndex, int ANode, int ALeft, int ARight, int AEnd, int AFirst);
    std::unordered_map<const void*, TSpanIndex> FSpanIndexes;
    std::vector<TBarConnection*> FNearView;
    std::vector<int> FNearViewPositions;
};

} // namespace vantrel
