#pragma once
// The bands of the time-axis header above the Gantt area, and the mirrored band below the last row.

#include "control/vantrelview.h"
#include "foundation/ganttconsts.h"
#include "platform/datetime.h"
#include "platform/types.h"
#include "render/ganttdrawer_layer.h"

#include <vector>

namespace vantrel {

class TCanvas;
class TGanttTimeScale;

class VANTREL_EXPORT TTimeScaleDrawer : public TGanttLayerDrawer {
public:
    using TGanttLayerDrawer::TGanttLayerDrawer;

    /// Paints every visible scale as a band, stacked upwards from the bottom of ARect, and records
    /// each scale's unit cells and separator positions. AReverse stacks the scales in the
    /// opposite order (the band below the rows, whose first scale lies next to them).
    void Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint, bool AReverse);

    /// The start of the unit of the time mode that holds the date: weeks start on Monday.
    static TDateTime UnitStart(TDateTime ADate, TVantrelTimeMode ATimeMode);

private:
    /// Where captions may go: the chart area's left edge and the right edge left free of the
    /// vertical scroll bar (the band's own right edge on paper).
    struct TCaptionBounds {
        int Left;
        int Right;
    };

    /// What the automatic caption font is fitted to: the longest caption into the narrowest unit.
    struct TFontFit {
        QString Longest;
        int Narrowest = 0;
    };

    /// Walks the units of one band that reach into [AFrom, ATo), from the first unit start of
    /// ARect on; returns the count.
    int WalkUnits(TGanttTimeScale& AScale, const TRect& ARect, const TRect& ABand, int AFrom, int ATo);
    /// The first unit start of the band whose unit reaches AX or lies right of it.
    TDateTime FirstUnitAt(TVantrelTimeMode AMode, const TRect& ARect, int AX) const;
    /// The font fit of the units WalkUnits laid out.
    TFontFit WalkedFontFit() const;
    /// The font fit of every unit of ARect, as if all were walked: those of a short range are;
    /// of a long one, the units at its start and at its end stand for it, which hold every
    /// caption length the label formats give (names of every month and day, week numbers up to
    /// 53, the widest years) and every unit width.
    TFontFit WholeFontFit(const TGanttTimeScale& AScale, const TRect& ARect) const;
    /// Picks the largest font with which the longest caption fits the narrowest unit.
    void FitFont(TCanvas& ACanvas, const TGanttTimeScale& AScale, const TFontFit& AFit);
    /// Lines and captions of the units WalkUnits laid out.
    void DrawUnits(TCanvas& ACanvas, TGanttTimeScale& AScale, const TRect& ABand, const TGanttTimeScale* ALowerScale,
                   const TCaptionBounds& ABounds);
    void DrawCaption(TCanvas& ACanvas, const TimeScaleDrawElement& AUnit, const TRect& ABand,
                     const TCaptionBounds& ABounds);
    /// x on the canvas of a date, for a band whose left edge is ALeft.
    int XOfDate(TDateTime ADate, int ALeft) const;

    /// The units of the band being drawn (scratch, reused from paint to paint).
    std::vector<TimeScaleDrawElement> TimeScaleDrawArr;
};

} // namespace vantrel
