/*
 * Draws a scroll bar from five rectangles and turns mouse input into a position. Sizes, range and
 * position feed a layout step that fills the area rectangles. Painting then draws those rectangles
 * with the style of each area's current state into an off-screen buffer, from which the paint
 * event copies to the widget. Qt events are translated into the framework's mouse handlers, which
 * hit-test the same rectangles, set the states and either start a thumb drag or arm the repeat
 * timer. Drag and timer both end in SetPosition, which lays out the thumb again, repaints the
 * track and notifies the host. The layout must therefore be current before painting or
 * hit-testing.
 */
#include "control/ganttscrollbar.h"

#include "platform/canvas.h"
#include "platform/controlevents.h"
#include "platform/cursors.h"
#include "platform/rounding.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace vantrel {

namespace {

// Order of drawing and hit-testing. The thumb comes last, so where areas overlap on a very short
// bar it is drawn on top and its press is the one kept in DownAt. saNone is left out because it
// has no rectangle to draw or hit.
constexpr TScrollbarArea kAreaOrder[] = {saArrowDown, saArrowUp, saTrackDown, saTrackUp, saScroller};

/// The triangles sit at fixed offsets inside their buttons, whatever the arrow width.
constexpr TArrowPoly kArrowLeft{TPoint(5, 8), TPoint(11, 2), TPoint(11, 14)};
constexpr TArrowPoly kArrowRight{TPoint(12, 8), TPoint(6, 2), TPoint(6, 14)};
constexpr TArrowPoly kArrowUp{TPoint(2, 11), TPoint(14, 11), TPoint(8, 5)};
constexpr TArrowPoly kArrowDown{TPoint(2, 6), TPoint(14, 6), TPoint(8, 12)};

// Works on a copy, so the constant triangles keep their button-relative coordinates and each
// layout starts from them again instead of adding up earlier shifts.
TArrowPoly Moved(const TArrowPoly& poly, int dx, int dy)
{
    TArrowPoly moved = poly;
    for (TPoint& p : moved)
        p = TPoint(p.X + dx, p.Y + dy);
    return moved;
}

// A pattern that is not empty wins over colour and style.
void SetBrush(TBrush& brush, const TStateStyleProperty& style, TAreaState state)
{
    const TBitmap& pattern = style.Pattern(state);
    if (!pattern.Empty()) {
        brush.SetBitmap(pattern.Image());
        return;
    }
    // The canvas brush is reused for fill, border and arrow of one area after another, so a
    // pattern left from the previous use has to be removed before the plain colour can show.
    brush.SetBitmap(QImage());
    brush.SetColor(style.Color(state));
    brush.SetStyle(style.Style(state));
}

/// A value moved by a step and kept inside lo..hi, without overflowing near the int limits.
int Stepped(int value, int step, int lo, int hi)
{
    // The sum is formed in 64 bits and only then clamped: 98 + 5 within 0..100 gives 100.
    // std::clamp requires lo <= hi, which the callers ensure.
    const long long moved = static_cast<long long>(value) + step;
    return static_cast<int>(std::clamp<long long>(moved, lo, hi));
}

} // namespace

// The names are indexed by the enum's value, so their order must follow TScrollbarArea. A value
// past saNone prints "?" instead of reading beyond the table.
std::ostream& operator<<(std::ostream& os, TScrollbarArea area)
{
    static const char* const kNames[] = {"saArrowDown", "saArrowUp", "saTrackDown", "saTrackUp", "saScroller", "saNone"};
    return os << (area < ScrollbarAreaCount ? kNames[area] : "?");
}

// Relies on asDown being the last state; a new state needs both a name here and a new upper bound.
std::ostream& operator<<(std::ostream& os, TAreaState state)
{
    static const char* const kNames[] = {"asCold", "asHot", "asDown"};
    return os << (state <= asDown ? kNames[state] : "?");
}

// =============================================================================================
// Style of one part in its three states

TStateStyleProperty::TStateStyleProperty()
    : FPatternCold(std::make_unique<TBitmap>())
    , FPatternHot(std::make_unique<TBitmap>())
    , FPatternDown(std::make_unique<TBitmap>())
{
}

TStateStyleProperty::~TStateStyleProperty() = default;

// An equal value returns before Changed, so assigning the same colour again causes no event and no
// repaint.
void TStateStyleProperty::SetColorField(TColor& field, TColor Value)
{
    if (field == Value)
        return;
    field = Value;
    Changed();
}

void TStateStyleProperty::SetStyleField(TBrushStyle& field, TBrushStyle Value)
{
    if (field == Value)
        return;
    field = Value;
    Changed();
}

// Bitmaps are not compared, so even an identical pattern announces a change. Null shrinks the
// owned bitmap to 0 x 0 and keeps the object, so pointers handed out by the pattern getters stay
// valid.
void TStateStyleProperty::SetPatternField(TBitmap& field, const TBitmap* Value)
{
    if (Value)
        field.Assign(*Value);
    else
        field.SetSize(0, 0);
    Changed();
}

void TStateStyleProperty::SetColorCold(TColor Value) { SetColorField(FColorCold, Value); }
void TStateStyleProperty::SetColorHot(TColor Value) { SetColorField(FColorHot, Value); }
void TStateStyleProperty::SetColorDown(TColor Value) { SetColorField(FColorDown, Value); }
void TStateStyleProperty::SetStyleCold(TBrushStyle Value) { SetStyleField(FStyleCold, Value); }
void TStateStyleProperty::SetStyleHot(TBrushStyle Value) { SetStyleField(FStyleHot, Value); }
void TStateStyleProperty::SetStyleDown(TBrushStyle Value) { SetStyleField(FStyleDown, Value); }
void TStateStyleProperty::SetPatternCold(const TBitmap* Value) { SetPatternField(*FPatternCold, Value); }
void TStateStyleProperty::SetPatternHot(const TBitmap* Value) { SetPatternField(*FPatternHot, Value); }
void TStateStyleProperty::SetPatternDown(const TBitmap* Value) { SetPatternField(*FPatternDown, Value); }

// A state that is neither asDown nor asHot falls back to the cold value; Style and Pattern choose
// the same way.
TColor TStateStyleProperty::Color(TAreaState AState) const
{
    return AState == asDown ? FColorDown : AState == asHot ? FColorHot : FColorCold;
}

TBrushStyle TStateStyleProperty::Style(TAreaState AState) const
{
    return AState == asDown ? FStyleDown : AState == asHot ? FStyleHot : FStyleCold;
}

// Returns a reference to the owned bitmap, valid as long as this object lives.
const TBitmap& TStateStyleProperty::Pattern(TAreaState AState) const
{
    return AState == asDown ? *FPatternDown : AState == asHot ? *FPatternHot : *FPatternCold;
}

void TStateStyleProperty::Changed()
{
    if (OnChange)
        OnChange(this);
}

// =============================================================================================
// Style of one kind of part

TStyleProperty::TStyleProperty(TObject* AOwner)
    : FOwner(AOwner)
    , FBorder(std::make_unique<TStateStyleProperty>())
    , FFill(std::make_unique<TStateStyleProperty>())
{
    // Both parts report to this object, which passes the change on as its own OnChange. In the
    // scroll bar the chain ends in StyleChanged and a repaint. Capturing this is possible because
    // the parts are owned here and the object cannot be copied.
    FBorder->OnChange = [this](TObject*) { Changed(); };
    FFill->OnChange = [this](TObject*) { Changed(); };
}

TStyleProperty::~TStyleProperty() = default;

void TStyleProperty::Changed()
{
    if (OnChange)
        OnChange(this);
}

// =============================================================================================
// Scroll bar: construction

namespace {

// One colour for each mouse state; the braced lists in the constructor depend on the order cold,
// hot, down.
struct StateColors {
    TColor cold;
    TColor hot;
    TColor down;
};

// The colours are set before the caller attaches OnChange, so building a style triggers no
// repaint.
std::unique_ptr<TStyleProperty> NewStyle(TObject* owner, StateColors border, StateColors fill)
{
    auto style = std::make_unique<TStyleProperty>(owner);
    style->Border()->SetColorCold(border.cold);
    style->Border()->SetColorHot(border.hot);
    style->Border()->SetColorDown(border.down);
    style->Fill()->SetColorCold(fill.cold);
    style->Fill()->SetColorHot(fill.hot);
    style->Fill()->SetColorDown(fill.down);
    return style;
}

} // namespace

// The buffer and the styles have to exist before the closing SetBounds, which resizes the buffer
// and computes the first layout.
TGanttScrollBar::TGanttScrollBar(QWidget* AOwner)
    : QWidget(AOwner)
{
    FBuffer = std::make_unique<TBitmap>();
    FScrollTimer = std::make_unique<TTimer>();
    // The timer stays off until PressArea arms it for a held arrow or track half.
    FScrollTimer->SetEnabled(false);
    FScrollTimer->SetInterval(50);
    FScrollTimer->OnTimer = [this](TObject* Sender) { ScrollTimerTimer(Sender); };

    FStyleArrow = NewStyle(this, {clWindowText, clWindow, clWindow}, {clWindowText, clWindow, clWindow});
    FStyleArrowButton = NewStyle(this, {clBtnShadow, clBtnShadow, clWindow}, {clBtnFace, clBtnShadow, clWindowText});
    FStyleTrack = NewStyle(this, {clBtnShadow, clBtnShadow, clWindow}, {clWindow, clBtnShadow, clWindowText});
    FStyleScroller = NewStyle(this, {clBtnShadow, clBtnShadow, clWindow}, {clBtnFace, clBtnShadow, clWindowText});
    // Attached only once all four styles exist, because a change leads to Paint, and Paint reads
    // each of them.
    for (TStyleProperty* style : {FStyleArrow.get(), FStyleArrowButton.get(), FStyleTrack.get(), FStyleScroller.get()})
        style->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };

    FAreaState.fill(asCold);
    FArrowWidth = 18;
    FArrowStretch = 35;
    FScrollerWidth = FArrowWidth;
    DownAt = saNone;
    // Without tracking, Qt reports moves only while a button is held, and the hot look could not
    // follow the mouse.
    setMouseTracking(true);
    // Every pixel comes from the buffer, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetBounds(x(), y(), 150, FArrowWidth);
}

TGanttScrollBar::~TGanttScrollBar()
{
    // The timer goes first because its callback paints through the styles and the buffer released
    // below.
    FScrollTimer.reset();
    FStyleArrow.reset();
    FStyleArrowButton.reset();
    FStyleScroller.reset();
    FStyleTrack.reset();
    FBuffer.reset();
}

// =============================================================================================
// Properties

int TGanttScrollBar::BarLength() const
{
    return Horizontal() ? width() : height();
}

// The limit is half the bar, so two buttons cannot overlap: 75 on a bar of 150. It is applied when
// the width is set; a later resize does not apply it again.
int TGanttScrollBar::CheckArrowWidth(int Value) const
{
    if (Value < 2)
        return 2;
    return std::min(Value, BarLength() / 2);
}

// Leaves at least one pixel of free travel on a bar with room for it: a length of 150 with arrows
// of 18 allows a thumb of 150 - 36 - 1 = 113.
int TGanttScrollBar::CheckScrollerWidth(int Value) const
{
    if (Value <= 1)
        return 2;
    return std::min(Value, BarLength() - 2 * FArrowWidth - 1);
}

// Only the painting is held back. The setters still update the layout, so hit-testing uses the new
// values during a suspension.
void TGanttScrollBar::RepaintUnlessUpdating()
{
    if (FUpdateCount == 0)
        Paint();
}

// Only the direction changes; width and height are not swapped, so the caller has to give the bar
// its new shape. This paints even during BeginUpdate.
void TGanttScrollBar::SetKind(TScrollBarKind Value)
{
    if (Value == FKind)
        return;
    FKind = Value;
    CalcAreas();
    Paint();
}

// The unchecked value is compared with the stored one, then limited: 200 on a bar of 150 is stored
// as 75. The thumb has to be laid out again as well, since its track begins and ends at the
// buttons.
void TGanttScrollBar::SetArrowWidth(int Value)
{
    if (Value == FArrowWidth)
        return;
    FArrowWidth = CheckArrowWidth(Value);
    CalcAreas();
    RepaintUnlessUpdating();
}

void TGanttScrollBar::SetArrowStretch(int Value)
{
    if (Value == FArrowStretch)
        return;
    FArrowStretch = std::clamp(Value, 1, 100);
    CalcAreas();
    RepaintUnlessUpdating();
}

void TGanttScrollBar::SetScrollerWidth(int Value)
{
    if (Value == FScrollerWidth)
        return;
    FScrollerWidth = CheckScrollerWidth(Value);
    CalcScrollerAreas();
    RepaintUnlessUpdating();
}

// SetMax and SetMin together keep 0 <= Min <= Max by refusing values, so the order of calls
// matters. To go from 0..100 to 200..300, set Max first; SetMin(200) would be ignored while Max is
// still 100.
void TGanttScrollBar::SetMax(int Value)
{
    if (Value == FMax || Value < 0 || Value < FMin)
        return;
    FMax = Value;
    CalcScrollerAreas();
    RepaintUnlessUpdating();
}

// When moving a range down, set Min first: from 200..300 to 0..100, SetMax(100) would be refused
// while Min is 200.
void TGanttScrollBar::SetMin(int Value)
{
    if (Value == FMin || Value < 0 || Value > FMax)
        return;
    FMin = Value;
    CalcScrollerAreas();
    RepaintUnlessUpdating();
}

// The two steps limit each other. To go from 1 and 5 to 10 and 20, raise LargeChange first, since
// a small step of 10 is refused while the large one is 5.
void TGanttScrollBar::SetLargeChange(int Value)
{
    if (Value > 0 && Value >= FSmallChange)
        FLargeChange = Value;
}

void TGanttScrollBar::SetSmallChange(int Value)
{
    if (Value > 0 && Value < FLargeChange)
        FSmallChange = Value;
}

// The arrow buttons do not depend on the position, so only the track halves and the thumb are
// painted. OnChange comes last, so a handler already sees the new position and layout; setting the
// same position again from there ends at the first test.
void TGanttScrollBar::SetPosition(int Value)
{
    if (Value == FPosition || Value < FMin || Value > FMax)
        return;
    FPosition = Value;
    CalcScrollerAreas();
    // The thumb follows at once, even while the owner suspends the other repaints.
    PaintArea(saTrackDown);
    PaintArea(saScroller);
    PaintArea(saTrackUp);
    if (OnChange)
        OnChange(this);
}

int TGanttScrollBar::ScrollInterval() const
{
    return FScrollTimer->Interval();
}

void TGanttScrollBar::SetScrollInterval(int Value)
{
    if (Value > 0 && Value < 10000)
        FScrollTimer->SetInterval(Value);
}

// The sender is ignored: whichever style changed, the whole bar is redrawn.
void TGanttScrollBar::StyleChanged(TObject*)
{
    RepaintUnlessUpdating();
}

void TGanttScrollBar::BeginUpdate()
{
    ++FUpdateCount;
}

void TGanttScrollBar::EndUpdate()
{
    // An unmatched EndUpdate must not leave the bar suspended for good.
    if (FUpdateCount > 0)
        --FUpdateCount;
}

// =============================================================================================
// Layout

void TGanttScrollBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Negative sizes become 0. On a visible widget Qt may call resizeEvent as well, so Resize can
    // run twice; that is harmless to the result, because it computes everything from the current
    // size.
    setGeometry(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
    // Qt holds back the resize event of a hidden widget until it is shown; the areas must
    // follow the new size now.
    Resize();
}

// Draws nothing itself; the next paint event fills the resized buffer.
void TGanttScrollBar::Resize()
{
    FBuffer->SetSize(width(), height());
    CalcAreas();
}

// The buttons must be placed before CalcScrollerAreas, which takes the track from their inner
// edges. At 150 x 18 with arrows of 18, the buttons span 0..18 and 132..150.
void TGanttScrollBar::CalcAreas()
{
    const int w = width();
    const int h = height();
    if (Horizontal()) {
        FAreaRect[saArrowDown] = Bounds(0, 0, FArrowWidth, h);
        FAreaRect[saArrowUp] = Bounds(w - FArrowWidth, 0, FArrowWidth, h);
        FArrowPoly[0] = kArrowLeft;
        // Only the arrow at the far end is shifted, and only along the bar; across it the triangle
        // keeps its fixed offset.
        FArrowPoly[1] = Moved(kArrowRight, FAreaRect[saArrowUp].Left, 0);
    } else {
        FAreaRect[saArrowDown] = Bounds(0, 0, w, FArrowWidth);
        FAreaRect[saArrowUp] = Bounds(0, h - FArrowWidth, w, FArrowWidth);
        FArrowPoly[0] = kArrowUp;
        FArrowPoly[1] = Moved(kArrowDown, 0, FAreaRect[saArrowUp].Top);
    }
    CalcScrollerAreas();
}

void TGanttScrollBar::CalcScrollerAreas()
{
    // The thumb's share of its free travel follows the position's share of Min..Max.
    const double p = FMax > FMin ? static_cast<double>(FPosition - FMin) / (FMax - FMin) * 100 : 0.0;
    const TRect& down = FAreaRect[saArrowDown];
    const TRect& up = FAreaRect[saArrowUp];
    if (Horizontal()) {
        const int h = height();
        // Free travel is the gap between the buttons less the thumb. By default that is 132 - 18 -
        // 18 = 96, so position 50 of 0..100 puts the thumb at 48 + 18 = 66. The thumb then covers
        // 66..84, and the track halves fill 18..66 and 84..132 without a gap.
        const int left = static_cast<int>(Round((up.Left - down.Right - FScrollerWidth) * p / 100)) + down.Right;
        FAreaRect[saScroller] = Bounds(left, 0, FScrollerWidth, h);
        FAreaRect[saTrackDown] = TRect(down.Right, 0, left, h);
        FAreaRect[saTrackUp] = TRect(FAreaRect[saScroller].Right, 0, up.Left, h);
    } else {
        const int w = width();
        const int top = static_cast<int>(Round((up.Top - down.Bottom - FScrollerWidth) * p / 100)) + down.Bottom;
        FAreaRect[saScroller] = Bounds(0, top, w, FScrollerWidth);
        FAreaRect[saTrackDown] = TRect(0, down.Bottom, w, top);
        FAreaRect[saTrackUp] = TRect(0, FAreaRect[saScroller].Bottom, w, up.Top);
    }
}

// =============================================================================================
// Painting

void TGanttScrollBar::DrawArea(TScrollbarArea AArea)
{
    if (AArea == saNone)
        return;
    const TRect r = FAreaRect[AArea];
    const TAreaState state = FAreaState[AArea];
    const bool arrow = AArea == saArrowDown || AArea == saArrowUp;
    // An arrow button uses two styles: this one for its face and frame, FStyleArrow for the
    // triangle on top.
    const TStyleProperty& style = arrow ? *FStyleArrowButton : AArea == saScroller ? *FStyleScroller : *FStyleTrack;
    TCanvas& canvas = FBuffer->Canvas();
    SetBrush(canvas.Brush(), *style.Fill(), state);
    canvas.FillRect(r);
    // The frame follows the fill, which covers the full rectangle and would otherwise paint over
    // it.
    SetBrush(canvas.Brush(), *style.Border(), state);
    canvas.FrameRect(r);
    if (arrow) {
        SetBrush(canvas.Brush(), *FStyleArrow->Fill(), state);
        // The triangle's outline takes only the colour of the arrow's border; its interior uses
        // the full fill style, pattern included.
        canvas.Pen().SetColor(FStyleArrow->Border()->Color(state));
        const TArrowPoly& poly = FArrowPoly[AArea == saArrowDown ? 0 : 1];
        canvas.Polygon(std::vector<TPoint>(poly.begin(), poly.end()));
    }
}

// The buffer is drawn at once, but update() only asks Qt for a later paint event. The rectangle is
// clipped to the widget, and an area with nothing visible asks for none.
void TGanttScrollBar::PaintArea(TScrollbarArea AArea)
{
    DrawArea(AArea);
    const TRect r = FAreaRect[AArea].Intersected(TRect(0, 0, width(), height()));
    if (!r.IsEmpty())
        update(r.ToQRect());
}

void TGanttScrollBar::Paint()
{
    for (TScrollbarArea area : kAreaOrder)
        DrawArea(area);
    update();
}

void TGanttScrollBar::paintEvent(QPaintEvent* event)
{
    Guarded([&] {
        // A graphic control paints all of itself whenever the window system asks.
        for (TScrollbarArea area : kAreaOrder)
            DrawArea(area);
        QPainter painter(this);
        TCanvas canvas(&painter);
        const TRect r = TRect::FromQRect(event->rect());
        // Buffer and widget share coordinates, so the same rectangle serves as target and source
        // and only the exposed part is copied.
        canvas.DrawImage(r, FBuffer->Image(), r);
    });
}

// =============================================================================================
// Mouse

void TGanttScrollBar::SetAreaState(TScrollbarArea AArea, TAreaState AState)
{
    // Mouse moves call this for each area, so the early return avoids a repaint for each move. A
    // real change is painted even during BeginUpdate.
    if (FAreaState[AArea] == AState)
        return;
    FAreaState[AArea] = AState;
    PaintArea(AArea);
}

// The timer tick has no mouse event of its own and reads the position and shift state kept here.
void TGanttScrollBar::RecordMouse(TPoint APos, TShiftState AShift)
{
    FMouseState.Pos = APos;
    FMouseState.Shift = AShift;
}

void TGanttScrollBar::PressArea(TScrollbarArea AArea, TPoint APoint)
{
    if (AArea == saScroller) {
        Scrolling = true;
        ScrollPos = APoint;
        // Remembers where inside the thumb it was grabbed, so it does not jump under the mouse: a
        // thumb at 66 pressed at 70 keeps an offset of 4.
        ScrollOffset = TPoint(APoint.X - FAreaRect[saScroller].Left, APoint.Y - FAreaRect[saScroller].Top);
        return;
    }
    // The first step comes one interval after the press, so a short click does not move.
    FScrollArea = AArea;
    // MouseMove also comes here while the button is held over the pressed area. That revives a
    // repeat that stopped when the mouse left the area, and each such move starts the interval
    // anew.
    FScrollTimer->SetEnabled(true);
    FScrollTimer->Restart();
}

// Called after the step, so the tick that brings the position to the end already fires the event,
// and further ticks at the end fire it again.
void TGanttScrollBar::TestArrowEvents(TScrollbarArea AArea)
{
    if (AArea == saArrowDown && FPosition == FMin) {
        if (OnDownArrowClick)
            OnDownArrowClick(nullptr);
    } else if (AArea == saArrowUp && FPosition == FMax) {
        if (OnUpArrowClick)
            OnUpArrowClick(nullptr);
    }
}

// The host's handler runs before the bar changes its own state. The press is recognised by ssLeft
// in Shift, not by Button, so a right click alone only gives the hot look.
void TGanttScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    RecordMouse(TPoint(X, Y), Shift);
    FMouseState.Button = Button;
    const TPoint p(X, Y);
    for (TScrollbarArea area : kAreaOrder) {
        if (!FAreaRect[area].Contains(p)) {
            SetAreaState(area, asCold);
        } else if (Shift.Contains(ssLeft)) {
            SetAreaState(area, asDown);
            DownAt = area;
            PressArea(area, p);
        } else {
            SetAreaState(area, asHot);
        }
    }
}

void TGanttScrollBar::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
    RecordMouse(TPoint(X, Y), Shift);
    const TPoint p(X, Y);
    const bool left = Shift.Contains(ssLeft);
    // A thumb drag continues wherever the mouse goes, even off the bar. Returning here leaves the
    // states alone, so the thumb keeps its pressed look.
    if (left && DownAt == saScroller) {
        DragScroller(p);
        return;
    }
    for (TScrollbarArea area : kAreaOrder) {
        if (!FAreaRect[area].Contains(p)) {
            // Leaving the pressed area changes its look but not DownAt, so coming back with the
            // button still held resumes the press.
            SetAreaState(area, asCold);
        } else if (left && area == DownAt) {
            SetAreaState(area, asDown);
            TestArrowEvents(area);
            PressArea(area, p);
        } else {
            SetAreaState(area, asHot);
        }
    }
}

void TGanttScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    RecordMouse(TPoint(X, Y), Shift);
    FMouseState.Button = Button;
    // Stopped wherever the release lands, since the loop below stops the timer only over the
    // pressed area.
    if (Button == mbLeft)
        FScrollTimer->SetEnabled(false);
    const TPoint p(X, Y);
    for (TScrollbarArea area : kAreaOrder) {
        if (!FAreaRect[area].Contains(p)) {
            SetAreaState(area, asCold);
            continue;
        }
        SetAreaState(area, asHot);
        if (area == DownAt) {
            Scrolling = false;
            FScrollTimer->SetEnabled(false);
            DownAt = saNone;
        }
    }
}

void TGanttScrollBar::MouseEnter()
{
    setCursor(CursorFromId(crArrow));
    if (OnMouseIn)
        OnMouseIn(this);
}

void TGanttScrollBar::MouseLeave()
{
    // No area contains (-1, -1), so all turn cold. The recorded position also makes the next tick
    // of a running repeat stop, and the empty shift state keeps this from counting as a drag.
    MouseMove(TShiftState(), -1, -1);
    if (OnMouseOut)
        OnMouseOut(this);
}

void TGanttScrollBar::DragScroller(TPoint APoint)
{
    const bool horizontal = Horizontal();
    // The thumb's free travel, 96 pixels on the default bar.
    const double a = BarLength() - 2 * FArrowWidth - FScrollerWidth;
    // Distance of the thumb from the start of its track. With a grab offset of 4, a mouse at 70
    // gives 70 - 18 - 4 = 48, half of 96. Distances within 2 pixels of either end snap to it, so
    // the ends are easy to reach.
    const double b = (horizontal ? APoint.X : APoint.Y) - FArrowWidth - (horizontal ? ScrollOffset.X : ScrollOffset.Y);
    double p;
    if (b > a - 2)
        p = 100;
    else if (b < 2)
        p = 0;
    else
        p = b / a * 100; // a is at least 4 here
    // With p between 0 and 100 the result stays within Min..Max, as SetPosition demands: for
    // 20..220, p = 50 gives 120.
    SetPosition(FMin + static_cast<int>(Round(static_cast<double>(FMax - FMin) * p / 100)));
}

void TGanttScrollBar::ScrollTimerTimer(TObject*)
{
    // A track repeat ends when the thumb slides under the mouse. On the default bar, holding at X
    // = 120 steps 0, 5, 10 and so on up to 90, where the thumb covers 104..122 and the track half
    // no longer contains the mouse.
    if (FAreaRect[FScrollArea].Contains(FMouseState.Pos) && FScrollArea == DownAt) {
        switch (FScrollArea) {
        case saArrowDown:
            // SetPosition ignores values outside the range, so the last step is shortened to land
            // on the end. The std::max keeps the clamp's upper bound from falling below Min when
            // the position itself lies below it.
            SetPosition(Stepped(FPosition, -FSmallChange, FMin, std::max(FPosition, FMin)));
            TestArrowEvents(saArrowDown);
            break;
        case saArrowUp:
            SetPosition(Stepped(FPosition, FSmallChange, std::min(FPosition, FMax), FMax));
            TestArrowEvents(saArrowUp);
            break;
        case saTrackDown:
            SetPosition(Stepped(FPosition, -FLargeChange, FMin, std::max(FPosition, FMin)));
            break;
        case saTrackUp:
            // From 98 a step of 5 goes to 100. Here std::min keeps the lower bound from exceeding
            // Max when Max was lowered beneath the position.
            SetPosition(Stepped(FPosition, FLargeChange, std::min(FPosition, FMax), FMax));
            break;
        default:
            break;
        }
        return;
    }
    // The thumb has reached the mouse or the mouse has left the area: stop, and let the last
    // mouse position set the looks again.
    FScrollTimer->SetEnabled(false);
    // The timer is switched off before this call because MouseMove may arm it again through
    // PressArea. OnMouseMove fires here too, although the mouse did not move.
    MouseMove(FMouseState.Shift, FMouseState.Pos.X, FMouseState.Pos.Y);
}

// Sets the states directly and requests no repaint; the next paint event redraws the areas from
// them.
void TGanttScrollBar::CancelPress()
{
    FScrollTimer->SetEnabled(false);
    Scrolling = false;
    DownAt = saNone;
    for (TScrollbarArea area : kAreaOrder)
        FAreaState[area] = asCold;
}

// =============================================================================================
// Qt events

void TGanttScrollBar::resizeEvent(QResizeEvent*)
{
    Guarded([&] { Resize(); });
}

void TGanttScrollBar::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    // For a press, Qt's buttons() already includes the button that went down, which is how
    // MouseDown finds ssLeft.
    Guarded([&] { MouseDown(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y()); });
}

// Qt sends the second press of a quick pair as this event. It goes to MouseDown like a first
// press, so fast clicking on an arrow arms the repeat each time.
void TGanttScrollBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    Guarded([&] { MouseDown(button, ShiftStateFromQt(event->modifiers(), event->buttons(), true), p.x(), p.y()); });
}

// Qt keeps sending moves to the widget while a button pressed on it is held, so the coordinates
// may lie outside the bar, as dragging the thumb needs.
void TGanttScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] { MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y()); });
}

void TGanttScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    Guarded([&] { MouseUp(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y()); });
}

void TGanttScrollBar::enterEvent(QEnterEvent*)
{
    Guarded([&] { MouseEnter(); });
}

void TGanttScrollBar::leaveEvent(QEvent*)
{
    Guarded([&] { MouseLeave(); });
}

void TGanttScrollBar::contextMenuEvent(QContextMenuEvent* event)
{
    Guarded([&] {
        bool handled = false;
        // A menu opened from the keyboard has no mouse point, so the handler receives (-1, -1).
        const TPoint pos = event->reason() == QContextMenuEvent::Mouse ? TPoint::FromQPoint(event->pos()) : TPoint(-1, -1);
        if (OnContextPopup)
            OnContextPopup(this, pos, handled);
        // FPopupMenu is a QPointer and becomes null when the host deletes the menu, so this test
        // also covers that case. popup() returns without waiting for a choice.
        if (!handled && FPopupMenu)
            FPopupMenu->popup(event->globalPos());
    });
}

void TGanttScrollBar::hideEvent(QHideEvent* event)
{
    // A hidden bar gets no release: a running repeat would go on stepping unseen.
    CancelPress();
    QWidget::hideEvent(event);
}

void TGanttScrollBar::changeEvent(QEvent* event)
{
    // A disabled widget gets no mouse events, so the release would not arrive. Qt sends this event
    // after the switch, so isEnabled() already tells the new state.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        CancelPress();
    QWidget::changeEvent(event);
}

} // namespace vantrel
