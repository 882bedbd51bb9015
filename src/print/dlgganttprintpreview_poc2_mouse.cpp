#include "print/dlgganttprintpreview_poc2_mouse.h"

#include "control/orbelle.h"
#include "foundation/ganttdrawutils.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/rounding.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintpreview.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace vantrel {

namespace {

// The symbol over a hot section is never larger than this.
constexpr int HotSymbolMaxSide = 250;
// How near the mouse must come to a line, and how far outside the page it may be.
constexpr int MarginHitDistance = 2;
constexpr int MarginHitPageMargin = 5;

int ToInt(double v)
{
    return static_cast<int>(std::clamp<std::int64_t>(Round(v), -2000000000, 2000000000));
}

TRect Inflated(const TRect& R, int d)
{
    return TRect(R.Left - d, R.Top - d, R.Right + d, R.Bottom + d);
}

bool IsHorizontal(int AMarginID)
{
    return AMarginID >= miTop && AMarginID <= miFooter;
}

/// The three thirds of a band between the left and the right line, or three empty sections when
/// the band has no height or width (a title line below the top line, for one).
void PlaceBand(THotSections& ASections, int AFirstID, int ATop, int ABottom, int ALeft, int ARight)
{
    const int W = ARight - ALeft;
    if (ABottom - ATop <= 0 || W <= 0)
        return;
    const int third = W / 3;
    ASections[AFirstID].ARect = TRect(ALeft, ATop, ALeft + third, ABottom);
    ASections[AFirstID + 1].ARect = TRect(ALeft + third, ATop, ALeft + 2 * third, ABottom);
    ASections[AFirstID + 2].ARect = TRect(ALeft + 2 * third, ATop, ARight, ABottom);
}

/// The forwarding of the preview image's mouse to the handlers. The events go on to the widget:
/// the all-pages view's clicks and cursor are the window's.
class TPreviewMouseFilter : public QObject {
public:
    explicit TPreviewMouseFilter(TPreviewPageMouse& AMouse) : FMouse(AMouse) {}

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        const QEvent::Type type = AEvent->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(AWatched, AEvent);
        const auto* event = static_cast<QMouseEvent*>(AEvent);
        const QPoint pos = event->position().toPoint();
        // Qt reports a double click as its own event between the two releases; the handlers take
        // it as a press with the double flag.
        const TShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons(), type == QEvent::MouseButtonDblClick);
        TMouseButton button = mbLeft;
        try {
            if (type == QEvent::MouseMove)
                FMouse.PreviewMouseMove(shift, pos.x(), pos.y());
            else if (!MouseButtonFromQt(event->button(), button))
                ;
            else if (type == QEvent::MouseButtonRelease)
                FMouse.PreviewMouseUp(button, shift, pos.x(), pos.y());
            else
                FMouse.PreviewMouseDown(button, shift, pos.x(), pos.y());
        } catch (...) {
            // Nothing may leave an event handler; the state machine starts afresh.
            FMouse.PreviewOperationMode = tPreviewOperationMode::omNothing;
        }
        return false;
    }

private:
    TPreviewPageMouse& FMouse;
};

/// The preview window as the mouse handling sees it.
class TWindowMouseHost : public TPreviewMouseHost {
public:
    explicit TWindowMouseHost(TfrmGanttPrintPreview_2& AWindow) : W(AWindow) {}

    QWidget* PreviewWidget() override { return W.Preview; }
    TBitmap& PreviewBitmap() override { return W.PreviewBitmap(); }
    TBitmap& BackBitmap() override { return *W.FBackBitmap; }
    void StartRenderPAGE() override { W.StartRenderPAGE(); }
    TRect DrawRectPage() const override { return W.ADrawRectPage; }
    const TBitmap* CurrentPageBitmap() const override
    {
        const TGanttPageLayout& layout = W.Layout();
        const int id = layout.CurPageID;
        if (id < 0 || id >= static_cast<int>(layout.PreviewPages.size()))
            return nullptr;
        const TPageInfo& page = layout.PreviewPages[static_cast<size_t>(id)];
        return page.prvBitmapState == bpsReady ? page.prvBitmap.get() : nullptr;
    }
    const TPrepareValues& PreviewValues() const override { return W.Layout().PrepValues_Preview; }
    TPrepareResult PrepareResult() const override { return W.Layout().FPrepareResult; }
    TPrintPreviewOptions* PageSettings() const override { return W.PrintPreviewOptions(); }
    bool MultiplePagesShown() const override
    {
        return W.PrintPreviewOptions() && W.PrintPreviewOptions()->PreviewZoomMode() == pzmMultiplePages;
    }
    TPoint ScrollPos() const override
    {
        return TPoint(W.ScrollBox1->horizontalScrollBar()->value(), W.ScrollBox1->verticalScrollBar()->value());
    }
    TPoint ViewportSize() const override
    {
        return TPoint(W.ScrollBox1->viewport()->width(), W.ScrollBox1->viewport()->height());
    }
    void SetPreviewCursor(TCursor ACursor) override { W.Preview->setCursor(CursorFromId(ACursor)); }
    void UpdatePreviewArea(const TRect& AArea) override { W.Preview->update(AArea.ToQRect()); }
    // A new layout of the same page: the dropped margin or picture shows where it was dropped.
    void Refresh() override { W.Refresh(false, true); }

private:
    TfrmGanttPrintPreview_2& W;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

bool PlaceMarginLines(TMarginLines& ALines, const TRect& ARect, const TPrepareValues& AValues)
{
    for (TMarginInfoEl& line : ALines)
        line.Hottracked = false;
    const TPoint P = AValues.FullPageMM;
    const TRect& R = ARect;
    // No paper or no page: nothing to divide by, and nothing to place the lines on.
    if (P.X <= 0 || P.Y <= 0 || R.IsEmpty())
        return false;
    const double w = R.Width();
    const double h = R.Height();
    const auto down = [&](double mm) { return R.Top + ToInt(h * mm / P.Y); };
    ALines[miTop] = {down(AValues.RealMargins.Top), tmdHorizontal, false};
    ALines[miHeader] = {down(AValues.RealMarginHeader), tmdHorizontal, false};
    ALines[miTitle] = {down(AValues.RealMarginTitle), tmdHorizontal, false};
    ALines[miBottom] = {down(P.Y - AValues.RealMargins.Bottom), tmdHorizontal, false};
    ALines[miFooter] = {down(P.Y - AValues.RealMarginFooter), tmdHorizontal, false};
    ALines[miLeft] = {R.Left + ToInt(w * AValues.RealMargins.Left / P.X), tmdVertical, false};
    ALines[miRight] = {R.Right - ToInt(w * AValues.RealMargins.Right / P.X), tmdVertical, false};
    return true;
}

THotSections PlaceHotSections(const TMarginLines& ALines)
{
    THotSections sections{};
    const int L = ALines[miLeft].PosPX;
    const int Rt = ALines[miRight].PosPX;
    PlaceBand(sections, 1, ALines[miHeader].PosPX, ALines[miTitle].PosPX + 1, L, Rt);
    PlaceBand(sections, 4, ALines[miBottom].PosPX, ALines[miFooter].PosPX + 1, L, Rt);
    const int titleTop = ALines[miTitle].PosPX;
    const int titleBottom = ALines[miTop].PosPX + 1;
    if (titleBottom - titleTop > 0 && Rt - L > 0)
        sections[HotSectionTitle].ARect = TRect(L, titleTop, Rt, titleBottom);
    return sections;
}

int HotSectionAt(const THotSections& ASections, TPoint APoint)
{
    for (int id = 1; id <= HotSectionCount; ++id)
        if (ASections[id].ARect.Contains(APoint))
            return id;
    return -1;
}

int MarginLineAt(const TMarginLines& ALines, const TMarginsOrder& AOrder, const TRect& APage, TPoint APoint)
{
    if (!Inflated(APage, MarginHitPageMargin).Contains(APoint))
        return -1;
    for (int i = 1; i <= MarginCount; ++i) {
        const int id = AOrder[i];
        if (id < 1 || id > MarginCount)
            continue;
        const TMarginInfoEl& line = ALines[id];
        const int along = line.Direction == tmdHorizontal ? APoint.Y : APoint.X;
        if (std::abs(line.PosPX - along) <= MarginHitDistance)
            return id;
    }
    return -1;
}

int LimitByNeighbours(const TMarginLines& ALines, int AValue, int AMarginID, int AOffset)
{
    const auto at = [&](int id) { return ALines[id].PosPX - AOffset; };
    // From the top: header, title, top margin ... bottom margin, footer.
    switch (AMarginID) {
    case miTop:
        return std::min(std::max(AValue, at(miTitle)), at(miBottom));
    case miHeader:
        return std::min(std::max(AValue, 0), at(miTitle));
    case miTitle:
        return std::min(std::max(AValue, at(miHeader)), at(miTop));
    case miBottom:
        return std::min(std::max(AValue, at(miTop)), at(miFooter));
    case miFooter:
        return std::max(AValue, at(miBottom));
    default:
        return AValue;
    }
}

bool StoreDroppedMargin(TPrintPreviewOptions& AOptions, const TMarginLines& ALines, int AMarginID, TPoint APoint,
                        const TRect& APage, const TPrepareValues& AValues)
{
    const TRect& R = APage;
    const TPoint P = AValues.FullPageMM;
    const TRect& N = AValues.NonPrintableMargin;
    if (R.IsEmpty() || P.X <= 0 || P.Y <= 0 || AMarginID < 1 || AMarginID > MarginCount)
        return false;
    if (!IsHorizontal(AMarginID)) {
        const int x = std::min(std::max(APoint.X, R.Left), R.Right);
        if (AMarginID == miLeft)
            AOptions.SetMarginLeftMM(ToInt(static_cast<double>(x - R.Left) / R.Width() * P.X) + N.Left);
        else
            AOptions.SetMarginRightMM(ToInt(static_cast<double>(R.Right - x) / R.Width() * P.X) + N.Right);
        return true;
    }
    int y = std::min(std::max(APoint.Y, R.Top), R.Bottom);
    y = LimitByNeighbours(ALines, y, AMarginID, 0);
    const int fromTop = ToInt(static_cast<double>(y - R.Top) / R.Height() * P.Y);
    const int fromBottom = ToInt(static_cast<double>(R.Bottom - y) / R.Height() * P.Y);
    // Top and bottom margins leave a tenth of the paper between them.
    const int c = P.Y / 10;
    switch (AMarginID) {
    case miTop:
        AOptions.SetMarginTopMM(std::min(fromTop + N.Top, P.Y - AOptions.MarginBottomMM() - c));
        break;
    case miHeader:
        AOptions.SetMarginHeaderMM(fromTop + N.Top);
        break;
    case miTitle:
        // Title and footer are laid out without the unprintable edge, so none is added back.
        AOptions.SetMarginTitleMM(fromTop);
        break;
    case miBottom:
        AOptions.SetMarginBottomMM(std::min(fromBottom + N.Bottom, P.Y - AOptions.MarginTopMM() - c));
        break;
    case miFooter:
        AOptions.SetMarginFooterMM(fromBottom);
        break;
    default:
        break;
    }
    return true;
}

void MarginSetTop(TMarginsOrder& AOrder, int AMarginID)
{
    const auto first = AOrder.begin() + 1;
    const auto at = std::find(first, AOrder.end(), AMarginID);
    if (at == AOrder.end())
        return;
    std::rotate(first, at, at + 1);
}

TRect HotSectionSymbolRect(const TRect& ASection)
{
    const int side = std::max(0, std::min({HotSymbolMaxSide, ASection.Height(), ASection.Width()}));
    const int left = ASection.Left + (ASection.Width() - side) / 2;
    const int top = ASection.Top + (ASection.Height() - side) / 2;
    return TRect(left, top, left + side, top + side);
}

std::vector<TRect> HotSectionMarkPieces(const TRect& ASection)
{
    const TRect& S = ASection;
    return {HotSectionSymbolRect(S), TRect(S.Left + 1, S.Top + 1, S.Right, S.Top + 2),
            TRect(S.Right - 1, S.Top + 1, S.Right, S.Bottom - 1), TRect(S.Left + 1, S.Bottom - 2, S.Right, S.Bottom - 1),
            TRect(S.Left + 1, S.Top + 1, S.Left + 2, S.Bottom - 1)};
}

TRect MarginLineExtent(const TRect& APage, int APosition, bool AHorizontal)
{
    // The arrow heads stand out of the line by at most their size.
    const int d = MarginLineArrowSize(APage) + 2;
    if (AHorizontal)
        return TRect(APage.Left - 1, APosition - d, APage.Right + 1, APosition + d + 1);
    return TRect(APosition - d, APage.Top - 1, APosition + d + 1, APage.Bottom + 1);
}

const TPicture& Image4()
{
    static const TPicture* const picture = [] {
        auto* result = new TPicture();
        auto png = std::make_unique<TPngImage>();
        if (png->LoadFromResourceName(QStringLiteral("IMAGE4")))
            result->SetGraphic(std::move(png));
        return result;
    }();
    return *picture;
}

// ---------------------------------------------------------------------------------------------
// The state machine

TPreviewPageMouse::TPreviewPageMouse(std::unique_ptr<TPreviewMouseHost> AHost)
    : FDragBitmap(std::make_unique<TBitmap>(1, 1))
    , FHost(std::move(AHost))
{
    FOverlays = std::make_unique<TPreviewOverlays>(*this);
    if (QWidget* widget = FHost->PreviewWidget()) {
        FEventFilter = std::make_unique<TPreviewMouseFilter>(*this);
        widget->installEventFilter(FEventFilter.get());
        // Hovering marks lines, sections and pictures: moves without a button count too.
        widget->setMouseTracking(true);
    }
}

TPreviewPageMouse::~TPreviewPageMouse()
{
    if (QWidget* widget = FHost->PreviewWidget(); widget && FEventFilter)
        widget->removeEventFilter(FEventFilter.get());
}

bool TPreviewPageMouse::OnePageShown() const
{
    return !FHost->MultiplePagesShown();
}

void TPreviewPageMouse::SetCursor(TCursor ACursor)
{
    FCursor = ACursor;
}

int TPreviewPageMouse::HottrackedMargin() const
{
    for (int id = 1; id <= MarginCount; ++id)
        if (Margins[id].Hottracked)
            return id;
    return -1;
}

void TPreviewPageMouse::ClearHotTracking()
{
    HotTrackID = -1;
    HotImgID = -1;
    AClickedImgID = -1;
    AClickedImgEdgeID = -1;
}

TRect TPreviewPageMouse::ViewportRect() const
{
    const TPoint scroll = FHost->ScrollPos();
    const TPoint size = FHost->ViewportSize();
    return TRect(scroll.X, scroll.Y, scroll.X + size.X, scroll.Y + size.Y);
}

// ---- the page marks ----

void TPreviewPageMouse::InitMargins(const TRect& APageSrcRect)
{
    // The page is shown anew: every part of the image is painted with the marks as they are.
    FStale = QRegion();
    for (THotTrackSectionEl& section : HotTrackSection)
        section.HotTracked = false;
    if (PlaceMarginLines(Margins, APageSrcRect, FHost->PreviewValues()))
        HotTrackSection = PlaceHotSections(Margins);
    else
        HotTrackSection = THotSections{};
}

void TPreviewPageMouse::ShowMargins(TCanvas& ACanvas)
{
    const TRect page = FHost->DrawRectPage();
    if (page.IsEmpty())
        return;
    for (int id = 1; id <= MarginCount; ++id) {
        const TMarginInfoEl& line = Margins[id];
        drawMarginLine(ACanvas, line.Hottracked ? clMarginLineHot : clMarginLine, pmCopy, page, line.PosPX,
                       line.Direction == tmdHorizontal);
    }
}

void TPreviewPageMouse::ShowHotTracked(TCanvas& ACanvas, int AID)
{
    if (AID < 1 || AID > HotSectionCount)
        return;
    const TRect S = HotTrackSection[AID].ARect;
    if (S.IsEmpty())
        return;
    const TRect symbol = HotSectionSymbolRect(S);
    if (!symbol.IsEmpty() && (!ACanvas.HasClip() || symbol.Intersects(ACanvas.ClipRect()))) {
        const QImage& stretched = SymbolOfSide(symbol.Width());
        if (!stretched.isNull())
            ACanvas.DrawImage(symbol, stretched, TRect(0, 0, stretched.width(), stretched.height()));
    }
    // The outline through (L+1, T+1), (R-1, T+1), (R-1, B-2), (L+1, B-2) and back, a solid
    // one-pixel line: the same pixels as four filled strips, which cost what the clip shows.
    TCanvasStateSaver saved(ACanvas);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(clHotSectionFrame);
    const std::vector<TRect> pieces = HotSectionMarkPieces(S);
    for (size_t i = 1; i < pieces.size(); ++i)
        ACanvas.FillRect(pieces[i]);
}

const QImage& TPreviewPageMouse::SymbolOfSide(int ASide)
{
    if (ASide != FSymbolSide) {
        // Stretched once per size as the canvas stretches a picture (averaging), not per mark.
        const auto* raster = dynamic_cast<const TRasterImage*>(Image4().Graphic());
        FSymbol = raster && ASide > 0
                      ? raster->Image().scaled(ASide, ASide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      : QImage();
        FSymbolSide = ASide;
    }
    return FSymbol;
}

std::vector<TRect> TPreviewPageMouse::HotImageMarkPieces()
{
    const TRect image = FOverlays->ImageRect(HotImgID);
    if (HotImgID < 0 || image.IsEmpty())
        return {};
    return OverlayMarkPieces(image, FHost->DrawRectPage());
}

void TPreviewPageMouse::PaintHotImageMarks(TCanvas& ACanvas)
{
    TOverlayImageEntity* e = FOverlays->Item(HotImgID);
    if (!e)
        return;
    // The picture itself is part of the page restored under the marks.
    PaintOverlayMarks(ACanvas, *e, MovedInside(FOverlays->ImageRect(HotImgID), FHost->DrawRectPage()), true, true);
}

void TPreviewPageMouse::RepaintPageParts(std::vector<TRect> AAreas)
{
    const TBitmap& image = FHost->PreviewBitmap();
    const TRect bounds(0, 0, image.Width(), image.Height());
    const TRect viewport = ViewportRect();
    std::vector<TRect> shown;
    for (const TRect& area : AAreas) {
        const TRect part = area.Intersected(bounds);
        if (part.IsEmpty())
            continue;
        // At a high zoom a section's outline runs far out of view: what cannot be seen now is
        // painted when it is, so that a hover costs what the viewport shows.
        const TRect visible = part.Intersected(viewport);
        QRegion outside(part.ToQRect());
        if (!visible.IsEmpty()) {
            outside -= QRegion(visible.ToQRect());
            shown.push_back(visible);
        }
        FStale += outside;
    }
    PaintPageParts(shown);
    // Piece by piece: the bounding box of a long outline would cover the whole viewport.
    for (const TRect& part : shown) {
        FStale -= QRegion(part.ToQRect());
        FHost->UpdatePreviewArea(part);
    }
}

void TPreviewPageMouse::RepairStale(const QRegion& AArea)
{
    // The all-pages view and a failed layout show no marks; the next page display paints the
    // whole image and forgets the stale parts.
    if (FStale.isEmpty() || !OnePageShown() || FHost->PrepareResult() != rsOK)
        return;
    const QRegion due = FStale.intersected(AArea);
    if (due.isEmpty())
        return;
    FStale -= due;
    std::vector<TRect> parts;
    for (const QRect& r : due)
        parts.push_back(TRect::FromQRect(r));
    PaintPageParts(parts);
}

void TPreviewPageMouse::PaintPageParts(const std::vector<TRect>& AParts)
{
    if (AParts.empty())
        return;
    TBitmap& image = FHost->PreviewBitmap();
    const TRect page = FHost->DrawRectPage();
    const TBitmap* pageBitmap = FHost->CurrentPageBitmap();
    TCanvas& c = image.Canvas();
    for (const TRect& part : AParts) {
        c.PushClipRect(part);
        {
            TCanvasStateSaver saved(c);
            // The clean page: background, its black frame and the rendered page.
            c.Brush().SetStyle(bsSolid);
            c.Brush().SetColor(clPreviewBackground);
            c.FillRect(part);
            c.Brush().SetColor(clBlack);
            c.FrameRect(Inflated(page, 1));
            const TRect onPage = part.Intersected(page);
            if (pageBitmap && !onPage.IsEmpty())
                c.DrawImage(onPage, pageBitmap->Image(), onPage.Offsetted(-page.Left, -page.Top));
        }
        for (int id = 1; id <= MarginCount; ++id) {
            const TMarginInfoEl& line = Margins[id];
            const bool horizontal = line.Direction == tmdHorizontal;
            if (MarginLineExtent(page, line.PosPX, horizontal).Intersects(part))
                drawMarginLine(c, line.Hottracked ? clMarginLineHot : clMarginLine, pmCopy, page, line.PosPX, horizontal);
        }
        if (HotTrackID >= 1 && HotTrackSection[HotTrackID].ARect.Intersects(part))
            ShowHotTracked(c, HotTrackID);
        PaintHotImageMarks(c);
        c.PopClipRect();
    }
    c.ReleaseHandle();
}

// ---- the mouse ----

void TPreviewPageMouse::PreviewSetCursor(TPoint APoint)
{
    SetCursor(crDefault);
    for (TMarginInfoEl& line : Margins)
        line.Hottracked = false;
    const int id = MarginLineAt(Margins, MarginsOrder, FHost->DrawRectPage(), APoint);
    if (id < 0)
        return;
    Margins[id].Hottracked = true;
    SetCursor(Margins[id].Direction == tmdHorizontal ? crVSplit : crHSplit);
}

void TPreviewPageMouse::PreviewSetOpMode(TPoint APoint)
{
    PreviewOperationMode = tPreviewOperationMode::omNothing;
    AClickedImgID = -1;
    AClickedImgEdgeID = -1;
    if (!OnePageShown())
        return;
    if (HottrackedMargin() >= 0)
        PreviewOperationMode = tPreviewOperationMode::omMarginDragging;
    int edge = -1;
    const int image = FOverlays->GetHotImage(APoint, edge);
    if (image < 0)
        return;
    // A picture over a line wins: the line can still be taken beside the picture.
    const TPoint scroll = FHost->ScrollPos();
    AClickPos = TPoint(APoint.X - scroll.X, APoint.Y - scroll.Y);
    AClickPosWSB = APoint;
    AClickedImgID = image;
    AClickedImgEdgeID = edge;
    PreviewOperationMode = edge < 0 ? tPreviewOperationMode::omMoveImage : tPreviewOperationMode::omScaleImage;
}

void TPreviewPageMouse::PreviewMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The drag surface is the visible image saved now: its marks must be up to date.
    RepairStale(QRegion(ViewportRect().ToQRect()));
    FHost->StartRenderPAGE();
    FPressPos = TPoint(X, Y);
    FMovedSincePress = false;
    if (Shift.Contains(ssDouble)) {
        if (HotTrackID != -1 && OnPageSetup)
            OnPageSetup(HotTrackID, -1);
    } else {
        PreviewSetOpMode(TPoint(X, Y));
    }
    if (Button == mbRight && HotImgID != -1) {
        FOverlays->PopupImageMenu();
        PreviewOperationMode = tPreviewOperationMode::omNothing;
    }
}

void TPreviewPageMouse::PreviewMouseMove(TShiftState Shift, int X, int Y)
{
    const TPoint pt(X, Y);
    SetCursor(crDefault);
    const bool layoutOK = FHost->PrepareResult() == rsOK;
    if (OnePageShown()) {
        std::vector<TRect> changed;
        if (PreviewOperationMode == tPreviewOperationMode::omNothing) {
            const int hotLine = HottrackedMargin();
            PreviewSetCursor(pt);
            const int section = GetHotSection(pt);
            if (section != HotTrackID) {
                if (HotTrackID >= 1)
                    changed = HotSectionMarkPieces(HotTrackSection[HotTrackID].ARect);
                HotTrackID = section;
                if (section >= 1) {
                    const std::vector<TRect> pieces = HotSectionMarkPieces(HotTrackSection[section].ARect);
                    changed.insert(changed.end(), pieces.begin(), pieces.end());
                }
            }
            // A line that became hot or stopped being hot is drawn again in its colour.
            const int newHotLine = HottrackedMargin();
            if (newHotLine != hotLine) {
                const TRect page = FHost->DrawRectPage();
                for (int id : {hotLine, newHotLine})
                    if (id >= 1)
                        changed.push_back(MarginLineExtent(page, Margins[id].PosPX, Margins[id].Direction == tmdHorizontal));
            }
        }
        if (PreviewOperationMode == tPreviewOperationMode::omNothing
            || PreviewOperationMode == tPreviewOperationMode::omCursorOverImage) {
            int edge = -1;
            const int image = FOverlays->GetHotImage(pt, edge);
            PreviewOperationMode = image >= 0 ? tPreviewOperationMode::omCursorOverImage : tPreviewOperationMode::omNothing;
            if (image >= 0)
                SetCursor(OverlayEdgeCursor(edge));
            if (image != HotImgID) {
                // The marks of the picture that was hot go, those of the new one come; the
                // picture itself is part of the page.
                std::vector<TRect> pieces = HotImageMarkPieces();
                changed.insert(changed.end(), pieces.begin(), pieces.end());
                HotImgID = image;
                pieces = HotImageMarkPieces();
                changed.insert(changed.end(), pieces.begin(), pieces.end());
            }
        }
        // Only what changed is painted again: the marks that went and came, never the page.
        if (layoutOK && !changed.empty())
            RepaintPageParts(std::move(changed));
    }
    const bool dragging = PreviewOperationMode == tPreviewOperationMode::omMarginDragging
                          || ((PreviewOperationMode == tPreviewOperationMode::omMoveImage
                               || PreviewOperationMode == tPreviewOperationMode::omScaleImage)
                              && FOverlays->Item(AClickedImgID));
    if (Shift.Contains(ssLeft) && layoutOK && OnePageShown() && dragging) {
        if (pt != FPressPos)
            FMovedSincePress = true;
        // The clean visible page saved at the press, the feedback on it, back on the screen:
        // nothing is laid out or rendered while the mouse moves.
        StartDRAGPAINT();
        if (PreviewOperationMode == tPreviewOperationMode::omMarginDragging) {
            const TPoint scroll = FHost->ScrollPos();
            PreviewDragMargin(TPoint(X - scroll.X, Y - scroll.Y));
        } else {
            DragOverlayOutline(pt);
        }
        EndDragPAINT();
    }
    // In the all-pages view the window chooses the cursor after this.
    FHost->SetPreviewCursor(FCursor);
}

void TPreviewPageMouse::PreviewMouseUp(TMouseButton /*Button*/, TShiftState /*Shift*/, int X, int Y)
{
    // In the all-pages view the release chooses a page, which the window does.
    if (OnePageShown()) {
        // A click without a move drops nothing: the line or picture would only snap to the
        // nearest millimetre and the pages be laid out for nothing.
        switch (PreviewOperationMode) {
        case tPreviewOperationMode::omMarginDragging:
            if (FMovedSincePress) {
                EndDragMargin(TPoint(X, Y));
                FHost->Refresh();
            }
            break;
        case tPreviewOperationMode::omMoveImage:
        case tPreviewOperationMode::omScaleImage:
            if (FMovedSincePress && FOverlays->Item(AClickedImgID)) {
                DropOverlay(TPoint(X, Y));
                FHost->Refresh();
            }
            AClickedImgID = -1;
            AClickedImgEdgeID = -1;
            break;
        default:
            break;
        }
    }
    PreviewOperationMode = tPreviewOperationMode::omNothing;
    FMovedSincePress = false;
}

// ---- dragging ----

void TPreviewPageMouse::StartDRAGPAINT()
{
    TBitmap& back = FHost->BackBitmap();
    if (FDragBitmap->Width() != back.Width() || FDragBitmap->Height() != back.Height())
        FDragBitmap->SetSize(back.Width(), back.Height());
    const TRect all(0, 0, back.Width(), back.Height());
    FDragBitmap->Canvas().CopyRect(all, back.Canvas(), all);
}

void TPreviewPageMouse::EndDragPAINT()
{
    const TPoint scroll = FHost->ScrollPos();
    const int w = FDragBitmap->Width();
    const int h = FDragBitmap->Height();
    const TRect target(scroll.X, scroll.Y, scroll.X + w, scroll.Y + h);
    TCanvas& c = FHost->PreviewBitmap().Canvas();
    c.CopyRect(target, FDragBitmap->Canvas(), TRect(0, 0, w, h));
    c.ReleaseHandle();
    FDragBitmap->Canvas().ReleaseHandle();
    FHost->UpdatePreviewArea(target);
}

void TPreviewPageMouse::PreviewDragMargin(TPoint APoint)
{
    const int id = HottrackedMargin();
    if (id < 0)
        return;
    const TPoint scroll = FHost->ScrollPos();
    const TRect G = FHost->DrawRectPage().Offsetted(-scroll.X, -scroll.Y);
    TCanvas& c = FDragBitmap->Canvas();
    if (Margins[id].Direction == tmdVertical) {
        const int x = std::min(std::max(APoint.X, G.Left), G.Right);
        drawMarginLine(c, clMarginLineDragged, pmCopy, G, x, false);
        SetCursor(crHSplit);
    } else {
        int y = std::min(std::max(APoint.Y, G.Top), G.Bottom);
        y = MarginBoundarieCheck(y, id, true);
        drawMarginLine(c, clMarginLineDragged, pmCopy, G, y, true);
        SetCursor(crVSplit);
    }
}

void TPreviewPageMouse::EndDragMargin(TPoint APoint)
{
    const int id = HottrackedMargin();
    if (id < 0)
        return;
    MarginSetTop(id);
    if (TPrintPreviewOptions* options = FHost->PageSettings())
        StoreDroppedMargin(*options, Margins, id, APoint, FHost->DrawRectPage(), FHost->PreviewValues());
}

int TPreviewPageMouse::MarginBoundarieCheck(int AValue, int MarginID, bool AUseScrollOffset) const
{
    return LimitByNeighbours(Margins, AValue, MarginID, AUseScrollOffset ? FHost->ScrollPos().Y : 0);
}

void TPreviewPageMouse::DragOverlayOutline(TPoint APoint)
{
    TOverlayImageEntity* e = FOverlays->Item(AClickedImgID);
    if (!e)
        return;
    TRect outline;
    if (PreviewOperationMode == tPreviewOperationMode::omMoveImage) {
        const TPoint scroll = FHost->ScrollPos();
        outline = FOverlays->ImageRect(AClickedImgID)
                      .Offsetted(APoint.X - AClickPosWSB.X - scroll.X, APoint.Y - AClickPosWSB.Y - scroll.Y);
    } else {
        FOverlays->HandleOverlayResize(*e, AClickedImgEdgeID, outline, APoint);
    }
    FOverlays->PaintOverlayImageAt(FDragBitmap->Canvas(), *e, outline, true, false, true);
}

void TPreviewPageMouse::DropOverlay(TPoint APoint)
{
    TOverlayImageEntity* e = FOverlays->Item(AClickedImgID);
    if (!e)
        return;
    const TPoint scroll = FHost->ScrollPos();
    if (PreviewOperationMode == tPreviewOperationMode::omMoveImage) {
        FOverlays->OverlaySetNewPos(*e, TPoint(APoint.X - scroll.X, APoint.Y - scroll.Y));
    } else if (AClickedImgEdgeID >= 1) {
        TRect outline;
        FOverlays->HandleOverlayResize(*e, AClickedImgEdgeID, outline, APoint);
        FOverlays->OverlaySetNewSize(*e, outline, AClickedImgEdgeID);
    }
}

std::unique_ptr<TPreviewPageMouse> MakePreviewPageMouse(TfrmGanttPrintPreview_2& AWindow)
{
    auto mouse = std::make_unique<TPreviewPageMouse>(std::make_unique<TWindowMouseHost>(AWindow));
    // A double click on a header, footer or title section, or a picture's properties, open the
    // page setup there.
    mouse->OnPageSetup = [&AWindow](int ASectionID, int AParamID) { AWindow.bnPageSetupClickUI(ASectionID, AParamID); };
    return mouse;
}

} // namespace vantrel
