// The control's five scroll bars: their layout along the client edges, their ranges, their
// handlers (which move the rows, the table's columns, the time axis and the PERT canvas), the
// mouse wheel, and the Qt events of the paint road.

#include "control/orbelle.h"

#include "control/ganttcolumntitleeditor.h"
#include "control/ganttscrollbar.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/displayablerows.h"
#include "model/editscopes.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "platform/rounding.h"
#include "render/ganttdrawer.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <array>
#include <limits>

namespace vantrel {

namespace {

/// Pixels the wheel moves the PERT canvas per notch, and pixels the canvas grows by when an
/// arrow is held at the end of its range.
constexpr int kPertWheelStep = 25;
constexpr int kPertExpandStep = 200;
/// Frames of an animated scroll of the time axis.
constexpr int kSmoothScrollFrames = 8;
/// One notch of a mouse wheel in Qt's eighths of a degree.
constexpr int kWheelNotch = 120;

/// The bar's change handler stays detached while the guard lives; every scroll-bar handler is
/// bound again when it ends, also when an exception passes.
class TChangeHandlerDetached {
public:
    TChangeHandlerDetached(TVantrel* AControl, TGanttScrollBar* ABar) : FControl(AControl) { ABar->OnChange = nullptr; }
    ~TChangeHandlerDetached() { FControl->ConnectScrollerEvents(); }
    TChangeHandlerDetached(const TChangeHandlerDetached&) = delete;
    TChangeHandlerDetached& operator=(const TChangeHandlerDetached&) = delete;

private:
    TVantrel* FControl;
};

int SaturatedInt(std::int64_t AValue)
{
    return static_cast<int>(std::clamp<std::int64_t>(AValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Shows or hides a bar only when that changes (a hidden bar drops a running press).
void ShowBar(TGanttScrollBar* ABar, bool AVisible)
{
    if (ABar->isHidden() == AVisible)
        ABar->setVisible(AVisible);
}

/// The bars of the other graph type are hidden and disabled.
void ShowAndEnableBar(TGanttScrollBar* ABar, bool AVisible)
{
    ShowBar(ABar, AVisible);
    ABar->setEnabled(AVisible);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void TVantrel::CreateScrollBars()
{
    struct TBarSetup {
        TGanttScrollBar* TVantrel::*Field;
        const char* Name;
        TScrollBarKind Kind;
        bool Visible;
        int LargeChange; // 0: the bar's own
        int SmallChange; // 0: the bar's own
        bool PressedColours;
    };
    // In this order they become the control's children.
    static const TBarSetup kBars[] = {
        {&TVantrel::FTreeScrollBar, "TreeScrollBar", sbHorizontal, true, 1, 0, true},
        {&TVantrel::FGanttScrollBar, "GanttScrollBar", sbHorizontal, true, 0, 0, true},
        {&TVantrel::FVerticalScrollBar, "VerticalScrollBar", sbVertical, true, 1, 0, true},
        {&TVantrel::FPertHorzScrollBar, "PertHorzScrollBar", sbHorizontal, false, 50, 10, true},
        {&TVantrel::FPertVertScrollBar, "PertVertScrollBar", sbVertical, false, 50, 10, false},
    };
    for (const TBarSetup& setup : kBars) {
        auto* bar = new TGanttScrollBar(this);
        this->*setup.Field = bar;
        bar->setObjectName(QLatin1String(setup.Name));
        bar->SetKind(setup.Kind);
        if (!setup.Visible)
            bar->setVisible(false);
        // The page step first: the line step must stay below it.
        if (setup.LargeChange > 0)
            bar->SetLargeChange(setup.LargeChange);
        if (setup.SmallChange > 0)
            bar->SetSmallChange(setup.SmallChange);
        bar->StyleArrow()->Fill()->SetColorCold(TColor(0x9E9E9E));
        bar->StyleArrow()->Border()->SetColorCold(TColor(0x9E9E9E));
        bar->StyleScroller()->Fill()->SetColorCold(TColor(0xFFFFFF));
        bar->StyleScroller()->Fill()->SetColorHot(TColor(0x9F9FD5));
        bar->StyleTrack()->Fill()->SetColorCold(TColor(0xEEEEEE));
        bar->StyleTrack()->Fill()->SetColorHot(TColor(0xEEEEEE));
        if (setup.PressedColours) {
            bar->StyleScroller()->Fill()->SetColorDown(TColor(0x6767BC));
            bar->StyleTrack()->Fill()->SetColorDown(TColor(0x6767BC));
        }
    }
    ConnectScrollerEvents();
}

void TVantrel::ConnectScrollerEvents()
{
    FTreeScrollBar->OnChange = [this](TObject* Sender) { OnTreeScrollBarChanged(Sender); };
    FVerticalScrollBar->OnChange = [this](TObject* Sender) { OnVerticalScrollBarChanged(Sender); };
    FGanttScrollBar->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        OnGanttMouseUp(Sender, Button, Shift, X, Y);
    };
    FGanttScrollBar->OnChange = [this](TObject* Sender) { OnGanttScrollBarChanged(Sender); };
    FGanttScrollBar->OnDownArrowClick = [this](TObject* Sender) { OnGanttScrollBarLeftArrowClicked(Sender); };
    FGanttScrollBar->OnUpArrowClick = [this](TObject* Sender) { OnGanttScrollBarRightArrowClicked(Sender); };
    FPertHorzScrollBar->OnChange = [this](TObject* Sender) { OnPertHorizontalScrollBarChanged(Sender); };
    FPertVertScrollBar->OnChange = [this](TObject* Sender) { OnPertVerticalScrollBarChanged(Sender); };
    FPertVertScrollBar->OnUpArrowClick = [this](TObject* Sender) { OnPertVertScrollBarDownArrowClicked(Sender); };
    FPertHorzScrollBar->OnUpArrowClick = [this](TObject* Sender) { OnPertHorzScrollBarRightArrowClicked(Sender); };
}

void TVantrel::SetScrollBarPositionQuietly(TGanttScrollBar* ABar, int APosition)
{
    if (!ABar)
        return;
    const TChangeHandlerDetached detached(this, ABar);
    ABar->SetPosition(APosition);
}

void TVantrel::SetScrollBarColors()
{
    // The view options exist before the bars do.
    if (!FTreeScrollBar)
        return;
    for (TGanttScrollBar* bar : {FTreeScrollBar, FGanttScrollBar, FVerticalScrollBar, FPertHorzScrollBar, FPertVertScrollBar}) {
        bar->BeginUpdate();
        bar->StyleScroller()->Fill()->SetColorHot(FOptionsView->ColorHot());
        bar->StyleScroller()->Fill()->SetColorDown(FOptionsView->ColorHotDarker());
        bar->StyleTrack()->Fill()->SetColorDown(FOptionsView->ColorHotDarker());
        bar->EndUpdate();
    }
}

// ---------------------------------------------------------------------------------------------
// The paint road's Qt side

TCanvas* TVantrel::GetBackBitmapCanvas() const
{
    return FBackBitmap ? &FBackBitmap->Canvas() : nullptr;
}

void TVantrel::paintEvent(QPaintEvent* event)
{
    // Only the copy: the picture was rendered by the last paint of the control, so a window
    // system request while updates are blocked shows the last picture, as it should. The scroll
    // bars are child widgets that paint over their strips themselves.
    Guarded([&] {
        QPainter painter(this);
        TCanvas canvas(&painter);
        const TRect r = TRect::FromQRect(event->rect());
        canvas.DrawImage(r, FBackBitmap->Image(), r);
    });
}

void TVantrel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Guarded([&] { Resize(); });
}

void TVantrel::Resize()
{
    Paint();
    if (OnResize)
        OnResize(this);
}

void TVantrel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A control that was never painted (built and filled before it showed) paints once now.
    if (FPaintCount == 0)
        Guarded([&] { Paint(); });
}

void TVantrel::wheelEvent(QWheelEvent* event)
{
    Guarded([&] {
        // A sideways rotation scrolls sideways, as in the framework's own views; an event may
        // carry both.
        const QPoint angle = event->angleDelta();
        FWheelRest += angle.y();
        FWheelRestSideways += angle.x();
        const QPointF pos = event->position();
        const TPoint mousePos(static_cast<int>(pos.x()), static_cast<int>(pos.y()));
        const TShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons());
        while (std::abs(FWheelRest) >= kWheelNotch) {
            const int notch = FWheelRest > 0 ? kWheelNotch : -kWheelNotch;
            FWheelRest -= notch;
            DoMouseWheel(shift, notch, mousePos);
        }
        while (std::abs(FWheelRestSideways) >= kWheelNotch) {
            const int notch = FWheelRestSideways > 0 ? kWheelNotch : -kWheelNotch;
            FWheelRestSideways -= notch;
            DoMouseWheelSideways(notch, mousePos);
        }
    });
    event->accept();
}

void TVantrel::DoMouseWheelSideways(int WheelDelta, TPoint MousePos)
{
    if (WheelDelta == 0)
        return;
    const int direction = WheelDelta > 0 ? -1 : 1;
    const auto step = [](TGanttScrollBar* ABar, int AStep) {
        ABar->SetPosition(std::clamp(ABar->Position() + AStep, ABar->Min(), ABar->Max()));
    };
    if (MousePos.X < GetTreeWidth()) {
        if (!FTreeScrollBar->isHidden()) {
            PositionTreeScrollBar();
            step(FTreeScrollBar, direction);
        }
        return;
    }
    if (FGraphType == gtGantt) {
        const int shown = FVantrelView->GanttScrollPosition(FVantrelView->StartDate());
        if (shown >= FGanttScrollBar->Min() && shown <= FGanttScrollBar->Max())
            SetScrollBarPositionQuietly(FGanttScrollBar, shown);
        // At an end of the range the arrow's rule applies: the range grows by one unit.
        if (direction < 0 && FGanttScrollBar->Position() <= FGanttScrollBar->Min())
            OnGanttScrollBarLeftArrowClicked(this);
        else if (direction > 0 && FGanttScrollBar->Position() >= FGanttScrollBar->Max())
            OnGanttScrollBarRightArrowClicked(this);
        else
            step(FGanttScrollBar, direction);
    } else {
        step(FPertHorzScrollBar, direction * kPertWheelStep);
    }
}

void TVantrel::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled)
        return;
    if (WheelDelta < 0) {
        if (OnMouseWheelDown)
            OnMouseWheelDown(this, Shift, MousePos, handled);
    } else if (WheelDelta > 0) {
        if (OnMouseWheelUp)
            OnMouseWheelUp(this, Shift, MousePos, handled);
    }
}

void TVantrel::MouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)
{
    Q_UNUSED(Sender);
    Q_UNUSED(MousePos);
    // The last steps towards an end are cut short rather than refused, so the wheel reaches it.
    // A step starts from the top row as it is now, whoever set it.
    if (FGraphType == gtGantt || Shift.Contains(ssShift)) {
        PositionVerticalScrollBar();
        FVerticalScrollBar->SetPosition(std::max(FVerticalScrollBar->Min(), FVerticalScrollBar->Position() - 1));
    } else {
        FPertVertScrollBar->SetPosition(std::max(FPertVertScrollBar->Min(), FPertVertScrollBar->Position() - kPertWheelStep));
    }
    Handled = true;
}

void TVantrel::MouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)
{
    Q_UNUSED(Sender);
    Q_UNUSED(MousePos);
    if (FGraphType == gtGantt || Shift.Contains(ssShift)) {
        PositionVerticalScrollBar();
        FVerticalScrollBar->SetPosition(std::min(FVerticalScrollBar->Max(), FVerticalScrollBar->Position() + 1));
    } else {
        FPertVertScrollBar->SetPosition(std::min(FPertVertScrollBar->Max(), FPertVertScrollBar->Position() + kPertWheelStep));
    }
    Handled = true;
}

// ---------------------------------------------------------------------------------------------
// Layout and ranges

void TVantrel::SetScrollerPositions()
{
    const TRect client(0, 0, width(), height());
    const int tree = GetTreeWidth();
    const int bottom = std::max(0, client.Bottom - ScrollBarSize);
    const int chartBarWidth = std::max(client.Width() - tree - 28, 20);
    const int verticalHeight = std::max(client.Height() - ScrollBarSize, 0);
    const bool gantt = FGraphType == gtGantt;

    FTreeScrollBar->SetBounds(client.Left, bottom, std::max(0, tree), ScrollBarSize);
    FGanttScrollBar->SetBounds(tree + 10, bottom, chartBarWidth, ScrollBarSize);
    FPertHorzScrollBar->SetBounds(tree + 10, bottom, chartBarWidth, ScrollBarSize);
    FVerticalScrollBar->SetBounds(gantt ? client.Right - ScrollBarSize : tree - ScrollBarSize, client.Top, ScrollBarSize,
                                  verticalHeight);
    FPertVertScrollBar->SetBounds(client.Right - ScrollBarSize, client.Top, ScrollBarSize, verticalHeight);

    ShowAndEnableBar(FGanttScrollBar, gantt);
    ShowAndEnableBar(FPertHorzScrollBar, !gantt);
    ShowAndEnableBar(FPertVertScrollBar, !gantt);
}

void TVantrel::ClearScrollBarCorner(TCanvas& ACanvas) const
{
    // Right of the horizontal bar and below the vertical one lies a corner that neither bar
    // covers; the chart drawn there would show through, so it takes the bars' track colour.
    const TGanttScrollBar* horizontal = FGraphType == gtGantt ? FGanttScrollBar : FPertHorzScrollBar;
    const QRect bar = horizontal->geometry();
    const TRect corner(bar.x() + bar.width(), bar.y(), width(), height());
    if (corner.IsEmpty())
        return;
    // The next paint clears the bitmap with the brush the drawer left; this fill leaves it as is.
    const TCanvasStateSaver saved(ACanvas);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FVerticalScrollBar->StyleTrack()->Fill()->ColorCold());
    ACanvas.FillRect(corner);
}

int TVantrel::TreeScrollColumn(int APosition) const
{
    // Position p shows first the p-th visible column after the fixed one.
    const int fixed = GetFixedColumnID();
    int seen = 0;
    for (int i = fixed + 1; i < FColumns->Count(); ++i) {
        if (!FColumns->Items(i)->Visible())
            continue;
        if (seen == APosition)
            return i;
        ++seen;
    }
    return -1;
}

void TVantrel::UpdateTreeScroller()
{
    const int count = FColumns->Count();
    const int fixed = GetFixedColumnID();
    // The widths of the visible columns from s to the end that are not fixed, for every s, and of
    // the fixed ones that always show.
    std::vector<std::int64_t> tail(static_cast<std::size_t>(count) + 1, 0);
    std::int64_t fixedWidth = 0;
    for (int i = count - 1; i >= 0; --i) {
        const TGanttColumn* column = FColumns->Items(i);
        const int width = column->Visible() ? column->Width() : 0;
        tail[static_cast<std::size_t>(i)] = tail[static_cast<std::size_t>(i) + 1] + (i > fixed ? width : 0);
        if (i <= fixed)
            fixedWidth += width;
    }
    const std::int64_t room = static_cast<std::int64_t>(GetTreeWidth()) - FIndicatorColumn->VisibleWidth() - fixedWidth;
    int start = count - 1;
    for (int s = 0; s < count; ++s) {
        if (tail[static_cast<std::size_t>(std::max(s, fixed + 1))] <= room) {
            start = s;
            break;
        }
    }
    // One position per visible column after the fixed one that has to scroll away before the
    // start column shows; counting the fixed column too would add a position past the last.
    int max = 0;
    for (int i = fixed + 1; i < start; ++i) {
        if (FColumns->Items(i)->Visible())
            ++max;
    }
    FTreeScrollBar->SetMax(max);
    ShowBar(FTreeScrollBar, max > 0);
    if (max > 0)
        FTreeScrollBar->SetScrollerWidth(std::max(FTreeScrollBar->width() / (max + 1), 20));
    // Also when no position is left: the bar disappears, and the columns scrolled away must come
    // back with it.
    if (FTreeScrollBar->Position() > max)
        FTreeScrollBar->SetPosition(max);
}

int TVantrel::RowsViewportHeight() const
{
    return height() - ScrollBarSize;
}

int TVantrel::VerticalScrollMax() const
{
    int viewport = RowsViewportHeight();
    const int header = GetHeaderHeight();
    if (FVantrelView->ShowTimeScaleAtBottom())
        viewport -= header;
    // The first row from which all remaining rows fit below the header is the last position.
    const int count = FDisplayableRows->Count();
    return count > 0 ? FDisplayableRows->FirstFitting(count - 1, static_cast<std::int64_t>(viewport) - header) : 0;
}

void TVantrel::UpdateVerticalScroller()
{
    const int max = VerticalScrollMax();
    FVerticalScrollBar->SetMax(max);
    if (max < 1)
        FVerticalScrollBar->SetScrollerWidth(FVerticalScrollBar->height());
    else
        FVerticalScrollBar->SetScrollerWidth(std::max(FVerticalScrollBar->height() / (max + 1), 20));
    // Also at 0: rows scrolled away above must not stay out of reach.
    if (FVerticalScrollBar->Position() > max)
        FVerticalScrollBar->SetPosition(max);
}

void TVantrel::UpdateGanttScroller()
{
    const std::int64_t units = FVantrelView->GanttScrollUnits();
    const int cellWidth = std::max(FVantrelView->GanttCellWidth(), 1);
    const int max = SaturatedInt(std::max<std::int64_t>(units - (TableWidth() / cellWidth - 1), 1));
    FGanttScrollBar->SetMax(max);
    FGanttScrollBar->SetScrollerWidth(std::max(FGanttScrollBar->width() / (max + 1), 20));
    if (FGanttScrollBar->Position() > max)
        SetScrollBarPositionQuietly(FGanttScrollBar, max);
}

void TVantrel::UpdatePertScroller()
{
    const int visibleX = width() - GetTreeWidth() - FSplitter->Width() - ScrollBarSize;
    const int visibleY = height() - GetHeaderHeight() - ScrollBarSize;
    FPertVertScrollBar->SetMax(std::max(visibleY, FPertChartView->MaxHeight()) - visibleY);
    FPertHorzScrollBar->SetMax(std::max(visibleX, FPertChartView->MaxWidth()) - visibleX);
    FPertVertScrollBar->SetPosition(FTopPertPos);
    FPertHorzScrollBar->SetPosition(FLeftPertPos);
}

// ---------------------------------------------------------------------------------------------
// Scroll state

void TVantrel::SetTopPertPos(int AValue)
{
    PostTreeEditor();
    FTopPertPos = AValue;
    Update();
}

void TVantrel::SetLeftPertPos(int AValue)
{
    PostTreeEditor();
    FLeftPertPos = AValue;
    Update();
}

void TVantrel::SetSmoothScrollValue(double smv)
{
    FSmoothScrollOffset = SaturatedInt(Round(smv));
}

void TVantrel::RowLayoutChanged()
{
    if (FDisplayableRows)
        FDisplayableRows->Invalidate();
}

void TVantrel::StoreTopRowIndex(int AValue)
{
    const int count = VisibleRows().Count();
    if (AValue > count)
        AValue = count - 1;
    FTopRowIndex = std::max(0, AValue);
}

void TVantrel::StoreLeftColumnIndex(int AValue)
{
    const int count = FColumns ? FColumns->Count() : 0;
    if (AValue > count)
        AValue = count - 1;
    FLeftColumnIndex = std::max(0, AValue);
}

int TVantrel::VerticalScrollMaxRowIndex() const
{
    // The bar counts displayable rows; the top row index counts the visible-row list. The range
    // is computed afresh, so that a change not painted yet (inside an update bracket, or of a
    // control that is not shown) is not limited by the range of the last paint.
    const int count = FDisplayableRows->Count();
    if (count == 0)
        return 0;
    return FDisplayableRows->IndexAt(std::clamp(VerticalScrollMax(), 0, count - 1));
}

void TVantrel::PositionVerticalScrollBar()
{
    const int count = FDisplayableRows->Count();
    const int ordinal = std::min(FDisplayableRows->OrdinalAtOrAfter(FTopRowIndex), std::max(count - 1, 0));
    // The bar refuses a position past its range; the thumb then shows the end.
    if (FVerticalScrollBar->Position() != ordinal)
        SetScrollBarPositionQuietly(FVerticalScrollBar,
                                    std::clamp(ordinal, FVerticalScrollBar->Min(), std::max(FVerticalScrollBar->Min(), FVerticalScrollBar->Max())));
}

void TVantrel::PositionTreeScrollBar()
{
    const int fixed = GetFixedColumnID();
    int position = 0;
    for (int i = fixed + 1; i < FLeftColumnIndex && i < FColumns->Count(); ++i) {
        if (FColumns->Items(i)->Visible())
            ++position;
    }
    if (FTreeScrollBar->Position() != position)
        SetScrollBarPositionQuietly(FTreeScrollBar,
                                    std::clamp(position, FTreeScrollBar->Min(), std::max(FTreeScrollBar->Min(), FTreeScrollBar->Max())));
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TVantrel::ReportScroll(TObject* Sender, int APosition, const TGanttScrollEvent& AEvent, const QString& AAction)
{
    if (AEvent)
        AEvent(Sender, APosition);
    SetViewModified(Sender, AAction);
    Update();
}

void TVantrel::OnTreeScrollBarChanged(TObject* Sender)
{
    // The position first: closing the editor repaints, and a paint sets the thumb to the left
    // column, which is not stored yet.
    const int position = FTreeScrollBar->Position();
    // A caption being edited keeps its text: the editor sits over a header that moves away.
    if (FColumnTitleEditor)
        FColumnTitleEditor->Hide(true);
    const int column = TreeScrollColumn(position);
    if (column >= 0)
        StoreLeftColumnIndex(column);
    ReportScroll(Sender, position, OnTreeScroll, _grs_treescroll.Text());
}

void TVantrel::OnVerticalScrollBarChanged(TObject* Sender)
{
    if (FIsPrinting) {
        Update();
        return;
    }
    const int position = FVerticalScrollBar->Position();
    // A position past the displayable rows (the bar ignores none within its range) shows the
    // last of them; the top row never leaves the list.
    const int count = FDisplayableRows->Count();
    StoreTopRowIndex(count > 0 ? FDisplayableRows->IndexAt(std::clamp(position, 0, count - 1)) : 0);
    ReportScroll(Sender, position, OnGanttVerticalScroll, _grs_ganttVscroll.Text());
}

TDateTime TVantrel::GanttScrollDate(int APosition) const
{
    return FVantrelView->GanttScrollDate(APosition);
}

void TVantrel::OnGanttScrollBarChanged(TObject* Sender)
{
    // The arrow handlers call this with the control as sender: the position is always the Gantt
    // bar's.
    const int position = FGanttScrollBar->Position();
    const TDateTime newDate = CheckHardBorders(GanttScrollDate(position));
    ClearTimeScaleUnits();
    if (FUSESMOOTHSCROLL && FVantrelView->SmoothScrolling()) {
        const double W = FVantrelView->GanttCellWidth();
        const bool forward = newDate > FVantrelView->StartDate();
        if (!forward && newDate < FVantrelView->StartDate())
            FVantrelView->SetProtStartDate(newDate);
        for (int k = 1; k <= kSmoothScrollFrames; ++k) {
            SetSmoothScrollValue(forward ? W / 9 * k : W - W / 9 * k);
            Update();
            // Each frame shows before the next is drawn.
            if (isVisible())
                repaint();
        }
    }
    SetSmoothScrollValue(0);
    FUSESMOOTHSCROLL = false;
    FVantrelView->SetProtStartDate(newDate);
    ReportScroll(Sender, position, OnGanttHorizontalScroll, _grs_ganttHscroll.Text());
}

void TVantrel::OnGanttMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Only the first change after a release on the bar is animated.
    FUSESMOOTHSCROLL = FVantrelView->SmoothScrolling();
    SetSmoothScrollValue(0);
}

void TVantrel::OnGanttScrollBarLeftArrowClicked(TObject* Sender)
{
    Q_UNUSED(Sender);
    if (!FVantrelView->UseFixScrollRange()) {
        {
            // The range grows by one unit before its start; position 0 then shows that unit.
            const TUpdateBlockScope blocked(this);
            FGanttScrollBar->SetMax(FGanttScrollBar->Max() + 1);
            FVantrelView->SetScrollRangeStart(FVantrelView->GetPrevTime(FVantrelView->ScrollRangeStart()));
        }
        OnGanttScrollBarChanged(this);
    }
    FUSESMOOTHSCROLL = false;
}

void TVantrel::OnGanttScrollBarRightArrowClicked(TObject* Sender)
{
    Q_UNUSED(Sender);
    if (FVantrelView->UseFixScrollRange())
        return;
    // The range grows by one unit past the later of its end and the last unit on screen.
    const TDateTime lastShown = FVantrelView->GetDate(TableWidth() - FVantrelView->GanttCellWidth());
    {
        const TUpdateBlockScope blocked(this);
        const TChangeHandlerDetached detached(this, FGanttScrollBar);
        FVantrelView->SetScrollRangeEnd(FVantrelView->GetNextTime(std::max(FVantrelView->ScrollRangeEnd(), lastShown)));
        FGanttScrollBar->SetPosition(FGanttScrollBar->Max());
    }
    OnGanttScrollBarChanged(this);
    FUSESMOOTHSCROLL = false;
}

void TVantrel::OnPertHorizontalScrollBarChanged(TObject* Sender)
{
    FLeftPertPos = FPertHorzScrollBar->Position();
    ReportScroll(Sender, FLeftPertPos, OnPertHorizontalScroll, _grs_pertHscroll.Text());
}

void TVantrel::OnPertVerticalScrollBarChanged(TObject* Sender)
{
    FTopPertPos = FPertVertScrollBar->Position();
    ReportScroll(Sender, FTopPertPos, OnPertVerticalScroll, _grs_pertVscroll.Text());
}

void TVantrel::OnPertVertScrollBarDownArrowClicked(TObject* Sender)
{
    Q_UNUSED(Sender);
    if (FPertVertScrollBar->Position() == FPertVertScrollBar->Max())
        PertRange_VertExpand(kPertExpandStep);
}

void TVantrel::OnPertHorzScrollBarRightArrowClicked(TObject* Sender)
{
    Q_UNUSED(Sender);
    if (FPertHorzScrollBar->Position() == FPertHorzScrollBar->Max())
        PertRange_HorzExpand(kPertExpandStep);
}

void TVantrel::PertRange_HorzExpand(int AValue)
{
    // The drawer owns the growing of the PERT canvas.
    if (FDrawer)
        FDrawer->PertRange_HorzExpand(AValue);
}

void TVantrel::PertRange_VertExpand(int AValue)
{
    if (FDrawer)
        FDrawer->PertRange_VertExpand(AValue);
}

} // namespace vantrel
