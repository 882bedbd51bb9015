#pragma once
// How PERT boxes paint themselves. Every PERT bar owns one TPertBarDrawer (made by
// CreateBarDrawer) and hands each DrawPert to it. A box is drawn in one of two layouts chosen by
// the bar's PertBarType:
//   - pbtTimeSpan: a fixed layout: a top band with the row number, the date span and the parent
//     row's number, a text band, a progress strip and, when there is room for it, a detail grid
//     with the critical-path figures;
//   - pbtNoTimeSpan: the user's stacked sections (top, main, bottom) and, for a detailed box, the
//     list section below them.
// The box's rectangle is recorded in the bar (FDrawedRect, read by the hit test) before anything
// is culled, so a box outside the PERT area costs one rectangle and is still found by hit tests.

#include "model/bardrawerfactory.h"
#include "platform/color.h"
#include "platform/types.h"
#include "vantrel_export.h"

namespace vantrel {

class TCanvas;
class TDraftPertBar;
class TPertBar;
class TPertBarSection;
class TVantrel;

/// Paints one PERT box; the bar owns it.
class VANTREL_EXPORT TPertBarDrawer : public TBarDrawerBase {
public:
    TPertBarDrawer(TVantrel* AOwner, TPertBar* ABar) : FOwner(AOwner), FBar(ABar) {}

    using TBarDrawerBase::Draw;
    /// Paints the box: ARect is the PERT area, APivot the screen position of the PERT canvas
    /// origin, Printing the drawer's printing flag (no selection or hot-tracking colours then).
    void Draw(TCanvas* ACanvas, TRect ARect, TPoint APivot, bool Printing);
    void DrawPert(TCanvas* ACanvas, TRect ARect, TPoint APivot, bool Printing) override
    {
        Draw(ACanvas, ARect, APivot, Printing);
    }

private:
    /// The stacked sections and the list of a box without time span.
    void DrawNoTimeSpanPertBar(TCanvas& ACanvas, TRect ARect, bool Printing);
    /// The fixed layout with the time span, the progress strip and the detail grid.
    void DrawTimeSpanPertBar(TCanvas& ACanvas, TRect ARect, bool Printing);

    /// The pen of a box by the state rules: the given pen, then selected and hot-tracked (screen
    /// only), in collision, moved by the running operation; each later rule wins.
    void TakeBoxPen(TCanvas& ACanvas, TColor AColor, int AWidth, bool Printing) const;
    /// A top, main or bottom section with its text; y is the running top edge.
    void DrawSection(TCanvas& ACanvas, const TPertBarSection& ASection, const TRect& ABox, int& y, bool ALast) const;
    /// The lines of the list section, only those inside the PERT area, each clipped to its item.
    void DrawListSection(TCanvas& ACanvas, const TRect& ABox, const TRect& AArea, int y) const;

    TVantrel* FOwner;
    TPertBar* FBar;
};

/// The outline of a PERT box being dragged into existence; the drawer core owns one.
class VANTREL_EXPORT TDraftPertBarDrawer {
public:
    explicit TDraftPertBarDrawer(TVantrel* AOwner) : FOwner(AOwner) {}
    virtual ~TDraftPertBarDrawer() = default;
    TDraftPertBarDrawer(const TDraftPertBarDrawer&) = delete;
    TDraftPertBarDrawer& operator=(const TDraftPertBarDrawer&) = delete;

    /// A white box with a 3-pixel outline and the borders of the layout being created: the
    /// default section borders, or the top band and (for a row that is no group row) the
    /// detail grid. Nothing without a draft, nor for a time-span draft without row.
    void Draw(TCanvas* ACanvas, TPoint APivot, const TDraftPertBar* ABar);

private:
    TVantrel* FOwner;
};

} // namespace vantrel
