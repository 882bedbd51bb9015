#pragma once
// TGanttScrollBar, the chart's self-drawn scroll bar: two arrow buttons, two track halves and a
// thumb, each painted in a cold, hot or pressed look. Holding an arrow or a track half steps the
// position on a repeat timer; dragging the thumb sets it directly. The main control owns five of
// them, but a host may place one on its own.

#include "platform/bitmap.h"
#include "platform/controlevents.h"
#include "platform/graphicsenums.h"
#include "platform/keys.h"
#include "platform/object.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

namespace vantrel {

/// Which way the bar runs.
enum TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };

/// The parts of the bar. "Down" is the end of smaller positions (left or top), "Up" the end of
/// larger ones (right or bottom).
enum TScrollbarArea : std::uint8_t { saArrowDown, saArrowUp, saTrackDown, saTrackUp, saScroller, saNone };

/// The look of a part: idle, under the mouse, pressed.
enum TAreaState : std::uint8_t { asCold, asHot, asDown };

constexpr int ScrollbarAreaCount = saNone + 1;
using TAreaRects = std::array<TRect, ScrollbarAreaCount>;
using TAreaStates = std::array<TAreaState, ScrollbarAreaCount>;
using TArrowPoly = std::array<TPoint, 3>;

/// The last mouse event the bar saw.
struct TMouseState {
    TPoint Pos;
    TMouseButton Button = mbLeft;
    TShiftState Shift;
};

VANTREL_EXPORT std::ostream& operator<<(std::ostream& os, TScrollbarArea area);
VANTREL_EXPORT std::ostream& operator<<(std::ostream& os, TAreaState state);

/// The look of one part in the three mouse states: a colour, a brush style and an optional
/// pattern bitmap each. A pattern that is not empty replaces colour and style.
class VANTREL_EXPORT TStateStyleProperty : public TObject {
public:
    TStateStyleProperty();
    ~TStateStyleProperty() override;
    TStateStyleProperty(const TStateStyleProperty&) = delete;
    TStateStyleProperty& operator=(const TStateStyleProperty&) = delete;

    TColor ColorCold() const { return FColorCold; }
    void SetColorCold(TColor Value);
    TColor ColorHot() const { return FColorHot; }
    void SetColorHot(TColor Value);
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor Value);
    TBrushStyle StyleCold() const { return FStyleCold; }
    void SetStyleCold(TBrushStyle Value);
    TBrushStyle StyleHot() const { return FStyleHot; }
    void SetStyleHot(TBrushStyle Value);
    TBrushStyle StyleDown() const { return FStyleDown; }
    void SetStyleDown(TBrushStyle Value);
    /// The owned pattern bitmaps. Changing one in place does not announce the change.
    TBitmap* PatternCold() const { return FPatternCold.get(); }
    TBitmap* PatternHot() const { return FPatternHot.get(); }
    TBitmap* PatternDown() const { return FPatternDown.get(); }
    /// Copies the bitmap (null empties the pattern) and always announces the change.
    void SetPatternCold(const TBitmap* Value);
    void SetPatternHot(const TBitmap* Value);
    void SetPatternDown(const TBitmap* Value);

    /// The colour, style and pattern of one state.
    TColor Color(TAreaState AState) const;
    TBrushStyle Style(TAreaState AState) const;
    const TBitmap& Pattern(TAreaState AState) const;

    /// Fires OnChange.
    void Changed();

    TNotifyEvent OnChange;

private:
    void SetColorField(TColor& field, TColor Value);
    void SetStyleField(TBrushStyle& field, TBrushStyle Value);
    void SetPatternField(TBitmap& field, const TBitmap* Value);

    TColor FColorCold = clBlack;
    TColor FColorHot = clBlack;
    TColor FColorDown = clBlack;
    TBrushStyle FStyleCold = bsSolid;
    TBrushStyle FStyleHot = bsSolid;
    TBrushStyle FStyleDown = bsSolid;
    std::unique_ptr<TBitmap> FPatternCold;
    std::unique_ptr<TBitmap> FPatternHot;
    std::unique_ptr<TBitmap> FPatternDown;
};

/// The look of one kind of part: its one-pixel border and its fill. A change of either fires
/// this object's OnChange.
class VANTREL_EXPORT TStyleProperty : public TObject {
public:
    explicit TStyleProperty(TObject* AOwner);
    ~TStyleProperty() override;
    TStyleProperty(const TStyleProperty&) = delete;
    TStyleProperty& operator=(const TStyleProperty&) = delete;

    TStateStyleProperty* Border() const { return FBorder.get(); }
    TStateStyleProperty* Fill() const { return FFill.get(); }
    TObject* Owner() const { return FOwner; }

    /// Fires OnChange.
    void Changed();

    TNotifyEvent OnChange;

private:
    TObject* FOwner;
    std::unique_ptr<TStateStyleProperty> FBorder;
    std::unique_ptr<TStateStyleProperty> FFill;
};

class VANTREL_EXPORT TGanttScrollBar : public QWidget, public TObject {
    Q_OBJECT
    Q_PROPERTY(int ArrowWidth READ ArrowWidth WRITE SetArrowWidth)
    Q_PROPERTY(int ArrowStretch READ ArrowStretch WRITE SetArrowStretch)
    Q_PROPERTY(int LargeChange READ LargeChange WRITE SetLargeChange)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int SmallChange READ SmallChange WRITE SetSmallChange)
    Q_PROPERTY(int ScrollInterval READ ScrollInterval WRITE SetScrollInterval)
    Q_PROPERTY(int ScrollerWidth READ ScrollerWidth WRITE SetScrollerWidth)

public:
    /// 150 x 18 pixels, horizontal, range 0..100 at 0, steps 1 and 5, repeat every 50 ms.
    explicit TGanttScrollBar(QWidget* AOwner = nullptr);
    ~TGanttScrollBar() override;

    // ---- properties ----
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    /// Length of each arrow button along the bar; at least 2, at most half the bar's length.
    int ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int Value);
    /// A percentage 1..100 that is kept but does not change the drawing.
    int ArrowStretch() const { return FArrowStretch; }
    void SetArrowStretch(int Value);
    /// Length of the thumb along the bar; at least 2, at most the track's length less 1.
    int ScrollerWidth() const { return FScrollerWidth; }
    void SetScrollerWidth(int Value);
    int Max() const { return FMax; }
    /// Accepts values from Min up (not negative); Position stays where it is.
    void SetMax(int Value);
    int Min() const { return FMin; }
    /// Accepts values from 0 up to Max; Position stays where it is.
    void SetMin(int Value);
    /// The step of a track press; accepted when positive and not below SmallChange.
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value);
    /// The step of an arrow press; accepted when positive and below LargeChange.
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value);
    int Position() const { return FPosition; }
    /// Values outside Min..Max are ignored (not clamped). A new position is painted at once,
    /// also inside BeginUpdate/EndUpdate, and fires OnChange.
    void SetPosition(int Value);
    /// The repeat timer's interval in milliseconds; accepted from 1 to 9999.
    int ScrollInterval() const;
    void SetScrollInterval(int Value);

    TStyleProperty* StyleArrow() const { return FStyleArrow.get(); }
    TStyleProperty* StyleArrowButton() const { return FStyleArrowButton.get(); }
    TStyleProperty* StyleScroller() const { return FStyleScroller.get(); }
    TStyleProperty* StyleTrack() const { return FStyleTrack.get(); }

    /// The menu that a right click opens unless OnContextPopup handles it (not owned).
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Value) { FPopupMenu = Value; }

    // ---- painting suspension ----
    /// Suspends the repaints of the setters (Position still paints); nests.
    void BeginUpdate();
    /// Ends one suspension level; does not repaint.
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    /// Places and sizes the bar, then lays out its areas at once (even while hidden).
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    /// Paints every area into the buffer and puts it on the screen.
    void Paint();
    void Repaint() { Paint(); }

    // ---- the framework's handlers, which the Qt events call ----
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseEnter();
    void MouseLeave();
    /// Sizes the buffer to the control and lays out every area.
    void Resize();

    // ---- the layout and state as the bar sees them (read by the owner and by tests) ----
    TRect AreaRect(TScrollbarArea AArea) const { return FAreaRect[AArea]; }
    TAreaState AreaState(TScrollbarArea AArea) const { return FAreaState[AArea]; }
    /// The triangle of the arrow button at the small (0) or the large (1) end.
    const TArrowPoly& ArrowPoly(int AIndex) const { return FArrowPoly[AIndex == 0 ? 0 : 1]; }
    TScrollbarArea GetDownAt() const { return DownAt; }
    bool IsScrolling() const { return Scrolling; }
    TScrollbarArea ScrollArea() const { return FScrollArea; }
    const TMouseState& MouseState() const { return FMouseState; }
    /// The repeat timer (its Tick runs one step as if the interval had passed).
    TTimer* ScrollTimer() const { return FScrollTimer.get(); }
    /// The off-screen copy of the bar as last painted.
    const QImage& BufferImage() const { return FBuffer->Image(); }

    // ---- events ----
    TNotifyEvent OnChange;
    TNotifyEvent OnMouseIn;
    TNotifyEvent OnMouseOut;
    /// A step on an arrow found the position at its end; both pass no sender.
    TNotifyEvent OnDownArrowClick;
    TNotifyEvent OnUpArrowClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TContextPopupEvent OnContextPopup;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Horizontal() const { return FKind == sbHorizontal; }
    /// Length of the bar along its axis.
    int BarLength() const;
    int CheckArrowWidth(int Value) const;
    int CheckScrollerWidth(int Value) const;
    void CalcAreas();
    void CalcScrollerAreas();
    void RepaintUnlessUpdating();
    void StyleChanged(TObject* Sender);
    /// Draws one area into the buffer; Present also puts it on the screen.
    void DrawArea(TScrollbarArea AArea);
    void PaintArea(TScrollbarArea AArea);
    void SetAreaState(TScrollbarArea AArea, TAreaState AState);
    /// Arms the repeat for an arrow or track half, or starts dragging the thumb.
    void PressArea(TScrollbarArea AArea, TPoint APoint);
    /// Fires the arrow event when a step on an arrow finds the position at that end.
    void TestArrowEvents(TScrollbarArea AArea);
    void DragScroller(TPoint APoint);
    void ScrollTimerTimer(TObject* Sender);
    /// Forgets a press whose release can no longer arrive.
    void CancelPress();
    void RecordMouse(TPoint APos, TShiftState AShift);

    int FArrowWidth = 18;
    int FScrollerWidth = 18;
    int FMax = 100;
    int FMin = 0;
    int FArrowStretch = 35;
    int FLargeChange = 5;
    int FSmallChange = 1;
    int FPosition = 0;
    TScrollBarKind FKind = sbHorizontal;
    std::unique_ptr<TStyleProperty> FStyleArrow;
    std::unique_ptr<TStyleProperty> FStyleArrowButton;
    std::unique_ptr<TStyleProperty> FStyleScroller;
    std::unique_ptr<TStyleProperty> FStyleTrack;
    std::array<TArrowPoly, 2> FArrowPoly{};
    TAreaRects FAreaRect{};
    TAreaStates FAreaState{};
    TScrollbarArea DownAt = saNone;
    bool Scrolling = false;
    TPoint ScrollPos;
    TPoint ScrollOffset;
    std::unique_ptr<TTimer> FScrollTimer;
    TScrollbarArea FScrollArea = saNone;
    TMouseState FMouseState;
    std::unique_ptr<TBitmap> FBuffer;
    int FUpdateCount = 0;
    QPointer<QMenu> FPopupMenu;
};

} // namespace vantrel
