#pragma once
// How Gantt bars paint themselves. Every bar kind owns one drawer of its kind (made by
// CreateBarDrawer) and hands each Draw to it. Every drawer runs the same skeleton:
//   1. the visibility gate (on screen: the row was drawn in this paint; text and image bars:
//      their placement was visible, so a multi-row bar of a row above the top still draws;
//      when printing there is no gate),
//   2. the rectangle, recorded in the bar's FDrawedRect before anything is culled, so that the
//      hit test finds bars partly or wholly outside the chart area,
//   3. culling against the chart area, 4. the host's OnCustomDrawBar, 5. the body,
//   6. the border by its fixed priority (screen only), 7. the critical-path frame,
//   8. the five bar texts, 9. the lock icon or the resize arrows, 10. a pen of width 1.
// The kinds differ in the rectangle, the body and which steps they take.
//
// The free procedures below are the parts the drawers share; each draws on the canvas it is
// given and records nothing.

#include "foundation/ganttconsts.h"
#include "model/bardrawerfactory.h"
#include "platform/color.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

namespace vantrel {

class TCanvas;
class TDraftGanttBar;
class TGanttBaseBar;
class TGanttImageBar;
class TGanttMileStoneBar;
class TGanttProgressBar;
class TGanttShadowProgressBar;
class TGanttShadowTaskBar;
class TGanttSummaryBar;
class TGanttTaskBar;
class TGanttTextBar;
class TVantrel;

// ---- shared parts ----

/// A frame two pixels thick just inside the rectangle, in the critical-path colour and pen style;
/// the pen style is solid again afterwards.
VANTREL_EXPORT void DrawCriticalPath(TVantrel* FOwner, TCanvas& ACanvas, const TRect& ARect);

/// The lock icon at the top-left corner of a locked bar's drawn rectangle: red for an operation
/// copy, black otherwise; nothing for a bar that is not locked.
VANTREL_EXPORT void DrawBarLocked(TCanvas& ACanvas, const TGanttBaseBar* ABar);

/// The hatched buffer at the bar's start (left) or end (right), cut at the other end of the bar;
/// nothing while the buffer time is not above 0.
VANTREL_EXPORT void DrawBufferLeft(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TVantrel* FOwner,
                                   int ALeftZero);
VANTREL_EXPORT void DrawBufferRight(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect,
                                    TVantrel* FOwner, int ALeftZero);

/// The start glyph, stretched to the bar's height keeping its aspect, starting where the left
/// buffer ends; the end glyph ends where the right buffer begins. Nothing without a picture.
VANTREL_EXPORT void DrawStartGlpyh(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect,
                                   TVantrel* FOwner, int ALeftZero);
VANTREL_EXPORT void DrawEndGlyph(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TVantrel* FOwner,
                                 int ALeftZero);

/// A shape in a square as high as the bar, on the bar's top, placed left of, inside or centred
/// on the bar's start (end) by the alignment.
VANTREL_EXPORT void DrawStartShape(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TBarShape AShape,
                                   TCellHorzAlign AAlignment, TVantrel* FOwner, int ALeftZero, TColor AColor);
VANTREL_EXPORT void DrawEndShape(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TBarShape AShape,
                                 TCellHorzAlign AAlignment, TVantrel* FOwner, int ALeftZero, TColor AColor);

/// The five texts of the bar's text settings around (and in) the rectangle, placeholders
/// replaced, in the bar's text font on a clear brush. Nothing for no bar.
VANTREL_EXPORT void DrawBarText(TCanvas& ACanvas, const TGanttBaseBar* ABar, const TRect& ABarRect, TVantrel* AOwner);

/// A bar text with its placeholders replaced: the bar-text keys of the visible columns by the
/// row's cells, then "[Balkenanfang]", "[Balkenende]" (the last day, end - 1), "[Vorgangsnummer]",
/// "[Dauer]", "[DauerAt]", "[BalkenanfangKW]" and "[BalkenendeKW]", case-sensitive, in that
/// order. A text without "[" or of a bar without row is returned unchanged.
VANTREL_EXPORT QString ReplaceColumnBarTexts(const QString& AText, const TGanttBaseBar* ABar, TVantrel* AOwner);

/// The resize arrows of a hovered bar by code (1 right edge, 2 left edge, 3 top, 4 bottom,
/// 5 to 8 the corners from top-right clockwise, 9 both ends, 10 top and bottom, 11 all four),
/// in the pen colour; other codes draw nothing.
VANTREL_EXPORT void DrawResizer(TCanvas& ACanvas, const TRect& ARect, const TRect& ABarRect, int AResizerArrow);

// ---- one drawer per bar kind ----

/// What every drawer of a Gantt bar kind holds: its bar (not owned; the bar owns the drawer) and
/// the main control.
template <typename Bar>
class TGanttKindBarDrawer : public TBarDrawerBase {
public:
    TGanttKindBarDrawer(TVantrel* AOwner, Bar* ABar) : FBar(ABar), FOwner(AOwner) {}

protected:
    Bar* FBar;
    TVantrel* FOwner;
};

/// Planned work: solid, gradient, hatched or bevelled body, buffers, glyphs, end shapes and the
/// progress strip.
class VANTREL_EXPORT TTaskBarDrawer : public TGanttKindBarDrawer<TGanttTaskBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;

private:
    void DrawBody(TCanvas& ACanvas, const TRect& ABarRect, int ALeftZero);
};

/// Actual work: a solid body in the progress band.
class VANTREL_EXPORT TProgressBarDrawer : public TGanttKindBarDrawer<TGanttProgressBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
};

/// A diamond as wide as the row is high (at most 16 pixels), or the milestone's picture, in a
/// drawn rectangle 16 pixels wide.
class VANTREL_EXPORT TMileStoneBarDrawer : public TGanttKindBarDrawer<TGanttMileStoneBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
};

/// The summary bar of a group row: a 5-pixel body with a bracket hanging down at both ends.
class VANTREL_EXPORT TSummaryBarDrawer : public TGanttKindBarDrawer<TGanttSummaryBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
};

/// A free annotation with a title and a wrapped text, clipped to the bar; may span rows.
class VANTREL_EXPORT TTextBarDrawer : public TGanttKindBarDrawer<TGanttTextBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;

private:
    void DrawTextBar(TCanvas& ACanvas, const TRect& ABarRect);
};

/// A picture stretched over the bar, as high as its aspect asks when proportional; may span rows.
class VANTREL_EXPORT TImageBarDrawer : public TGanttKindBarDrawer<TGanttImageBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
};

/// The read-only shadow of a task bar: filled and outlined in the task band, nothing else.
class VANTREL_EXPORT TShadowTaskBarDrawer : public TGanttKindBarDrawer<TGanttShadowTaskBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
};

/// The read-only shadow of a progress bar: filled in the progress band, nothing else.
class VANTREL_EXPORT TShadowProgressBarDrawer : public TGanttKindBarDrawer<TGanttShadowProgressBar> {
public:
    using TGanttKindBarDrawer::TGanttKindBarDrawer;
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
};

/// The outline of a bar being dragged into existence; the drawer core owns one.
class VANTREL_EXPORT TDraftBarDrawer {
public:
    explicit TDraftBarDrawer(TVantrel* AOwner) : FOwner(AOwner) {}
    virtual ~TDraftBarDrawer() = default;
    TDraftBarDrawer(const TDraftBarDrawer&) = delete;
    TDraftBarDrawer& operator=(const TDraftBarDrawer&) = delete;

    /// A 3-pixel outline (red while the draft collides) over the draft's dates in its row;
    /// nothing unless that row was drawn.
    void Draw(TCanvas* ACanvas, int ALeftZero, const TDraftGanttBar* ABar);

private:
    TVantrel* FOwner;
};

} // namespace vantrel
