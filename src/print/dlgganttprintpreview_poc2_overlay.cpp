/*
 * Places, hit-tests, resizes and paints the pictures laid over a preview page, and runs their
 * pop-up menu. The free functions do the geometry on what they are passed: rectangles are in
 * pixels, stored positions and sizes in millimetres of the paper. The TPreviewOverlays methods
 * fetch the page rectangle, the paper size and the scroll position from the mouse's host and hand
 * them on. HandleOverlayResize only works out an outline; OverlaySetNewPos and OverlaySetNewSize
 * write the result into the picture's settings. The menu commands act on the picture that HotImgID
 * names when they run.
 */
#include "print/dlgganttprintpreview_poc2_overlay.h"

#include "foundation/ganttresources.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/rounding.h"
#include "print/dlgganttprintpreview_poc2_mouse.h"
#include "print/ganttoverlaygeometry.h"
#include "print/ganttprintpreview.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace vantrel {

namespace {

// Limits the rounded value while it is still 64 bits wide, so that the cast to int cannot wrap.
// About 147 million stay free below the largest int for sums made with the result.
int ToInt(double v)
{
    return static_cast<int>(std::clamp<std::int64_t>(Round(v), -2000000000, 2000000000));
}

// The width test also protects the division by the picture's width in ResizedOverlayRect.
bool KeepsAspect(const TOverlayImageEntity& e)
{
    return !e.Stretched() && !e.Picture().Empty() && e.Picture().Width() != 0;
}

// Guards the divisions by a width or height in the Store functions; an inverted rectangle fails as
// well as an empty one.
bool HasSize(const TRect& R)
{
    return R.Width() > 0 && R.Height() > 0;
}

bool HasPaper(TPoint P)
{
    return P.X > 0 && P.Y > 0;
}

bool OneOf(int AValue, std::initializer_list<int> AValues)
{
    return std::find(AValues.begin(), AValues.end(), AValue) != AValues.end();
}

bool EdgeExists(bool AStretched, int AEdgeID)
{
    // The middle handles of the top and bottom edges would change the height alone, which only
    // a stretched picture may.
    return AStretched || (AEdgeID != 2 && AEdgeID != 6);
}

TRect EdgeSquare(TPoint ATopLeft)
{
    return TRect(ATopLeft.X, ATopLeft.Y, ATopLeft.X + OverlayEdgeSize, ATopLeft.Y + OverlayEdgeSize);
}

// The right angle sits on the anchored corner and the two legs run along the picture's sides. An
// unknown mode is drawn as top left.
std::vector<TPoint> AnchorTriangle(TOverlayAlignToMode AAlign, const TRect& R)
{
    const int a = OverlayAnchorLeg;
    switch (AAlign) {
    case atTopRight:
        return {TPoint(R.Right, R.Top), TPoint(R.Right - a, R.Top), TPoint(R.Right, R.Top + a)};
    case atBottomRight:
        return {TPoint(R.Right, R.Bottom), TPoint(R.Right - a, R.Bottom), TPoint(R.Right, R.Bottom - a)};
    case atBottomLeft:
        return {TPoint(R.Left, R.Bottom), TPoint(R.Left + a, R.Bottom), TPoint(R.Left, R.Bottom - a)};
    case atTopLeft:
    default:
        return {TPoint(R.Left, R.Top), TPoint(R.Left + a, R.Top), TPoint(R.Left, R.Top + a)};
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

void CreateEdges(TOverlayEdges& AEdgesArr, const TRect& ARect, int AWidth)
{
    // Ids run clockwise from 1 at the top left corner, so odd ids are corners and even ids are
    // side middles; slot 0 is unused. Each point is the top left of a handle square, which is why
    // AWidth comes off at the right and bottom. For a picture from (100, 50) to (200, 110) and a
    // width of 6, handle 3 is at (194, 50) and handle 6 at (150, 104).
    const TRect& R = ARect;
    const int W = R.Width();
    const int H = R.Height();
    AEdgesArr[0] = TPoint();
    AEdgesArr[1] = TPoint(R.Left, R.Top);
    AEdgesArr[2] = TPoint(R.Left + W / 2, R.Top);
    AEdgesArr[3] = TPoint(R.Right - AWidth, R.Top);
    AEdgesArr[4] = TPoint(R.Right - AWidth, R.Top + H / 2);
    AEdgesArr[5] = TPoint(R.Right - AWidth, R.Bottom - AWidth);
    AEdgesArr[6] = TPoint(R.Left + W / 2, R.Bottom - AWidth);
    AEdgesArr[7] = TPoint(R.Left, R.Bottom - AWidth);
    AEdgesArr[8] = TPoint(R.Left, R.Top + H / 2);
}

// Where the squares of a small picture overlap, the lowest id wins. A point on none of them gives
// -1, which OverlayEdgeCursor turns into the cursor for moving.
int OverlayEdgeAt(bool AStretched, const TRect& ARect, TPoint APoint)
{
    TOverlayEdges edges;
    CreateEdges(edges, ARect, OverlayEdgeSize);
    for (int id = 1; id <= 8; ++id)
        if (EdgeExists(AStretched, id) && EdgeSquare(edges[id]).Contains(APoint))
            return id;
    return -1;
}

TCursor OverlayEdgeCursor(int AEdgeID)
{
    switch (AEdgeID) {
    case 1:
    case 5:
        return crSizeNWSE;
    case 3:
    case 7:
        return crSizeNESW;
    case 2:
    case 6:
        return crSizeNS;
    case 4:
    case 8:
        return crSizeWE;
    default:
        return crSizeAll;
    }
}

// The first picture in list order that contains the point wins, and the handle is looked for on
// that picture alone. AHotEdge is -1 both when no picture is hit and when the hit is on a
// picture's body.
int OverlayImageAt(TOverlayImages& AImages, TPoint P, const TRect& APage, TPoint APoint, int& AHotEdge)
{
    AHotEdge = -1;
    for (int i = 0; i < AImages.Count(); ++i) {
        TOverlayImageEntity* e = AImages.Items(i);
        const TRect r = GetOverlayImageRect(*e, P, APage);
        if (r.Contains(APoint)) {
            AHotEdge = OverlayEdgeAt(e->Stretched(), r, APoint);
            return i;
        }
    }
    return -1;
}

// Keeps the size and shifts the rectangle. With G from 0 to 100, a span of 90 to 120 becomes 70 to
// 100. The right and bottom limits are applied last, so a rectangle wider than G ends flush right
// and sticks out on the left.
TRect MovedInside(const TRect& ARect, const TRect& G)
{
    const int w = ARect.Width();
    const int h = ARect.Height();
    const int left = std::min(std::max(ARect.Left, G.Left), G.Right - w);
    const int top = std::min(std::max(ARect.Top, G.Top), G.Bottom - h);
    return TRect(left, top, left + w, top + h);
}

// Cuts off what lies beyond G, so unlike MovedInside it can change the size.
TRect ClampedInside(const TRect& ARect, const TRect& G)
{
    return TRect(std::max(ARect.Left, G.Left), std::max(ARect.Top, G.Top), std::min(ARect.Right, G.Right),
                 std::min(ARect.Bottom, G.Bottom));
}

TRect ResizedOverlayRect(const TOverlayImageEntity& AOverlay, int AEdgeID, const TRect& AImage, TPoint ADelta)
{
    // A corner handle is in two of these lists and moves two sides. Each side stops at the one
    // opposite, so the rectangle can shrink to nothing but does not turn over.
    TRect r = AImage;
    if (OneOf(AEdgeID, {3, 4, 5}))
        r.Right = std::max(r.Left, r.Right + ADelta.X);
    if (OneOf(AEdgeID, {1, 2, 3}))
        r.Top = std::min(r.Top + ADelta.Y, r.Bottom);
    if (OneOf(AEdgeID, {5, 6, 7}))
        r.Bottom = std::max(r.Top, r.Bottom + ADelta.Y);
    if (OneOf(AEdgeID, {1, 7, 8}))
        r.Left = std::min(r.Left + ADelta.X, r.Right);
    // The width decides and the height follows, so the vertical part of a corner drag is dropped.
    // For a picture of 400 x 200 shown at (100, 100) to (300, 200), dragging handle 5 by (40, 5)
    // gives a width of 240 and a bottom of 100 + 120 = 220. Handles 1 and 3 keep the bottom edge
    // and move the top instead.
    if (KeepsAspect(AOverlay)) {
        const double aspect = static_cast<double>(AOverlay.Picture().Height()) / AOverlay.Picture().Width();
        if (OneOf(AEdgeID, {4, 5, 7, 8}))
            r.Bottom = ToInt(AImage.Top + r.Width() * aspect);
        else if (OneOf(AEdgeID, {1, 3}))
            r.Top = ToInt(AImage.Bottom - r.Width() * aspect);
    }
    return r;
}

void StoreOverlayMove(TOverlayImageEntity& AOverlay, TPoint P, const TRect& APage, const TRect& AImage, TPoint ADelta)
{
    if (!HasSize(APage) || !HasPaper(P))
        return;
    // The new corner is taken as a fraction of the page and then applied to the paper. On a page
    // 500 pixels wide starting at 100, a left edge of 150 moved by 50 gives 100 / 500 = 0.2, which
    // is 42 mm on paper 210 mm wide.
    const double fx = static_cast<double>(AImage.Left + ADelta.X - APage.Left) / APage.Width();
    const double fy = static_cast<double>(AImage.Top + ADelta.Y - APage.Top) / APage.Height();
    int left = std::max(0, ToInt(P.X * fx));
    int top = std::max(0, ToInt(P.Y * fy));
    // The far limit comes after the limit at 0: a picture 180 mm wide on that paper is held at 30
    // mm, not 42. The real sizes are used here, not the stored WidthMM and HeightMM.
    left = std::min(left, P.X - Overlay_GetRealWidth(AOverlay, P));
    top = std::min(top, P.Y - Overlay_GetRealHeight(AOverlay, P));
    OverlaySetLEFTMM(AOverlay, P, left);
    OverlaySetTOPMM(AOverlay, P, top);
}

void StoreOverlaySize(TOverlayImageEntity& AOverlay, TPoint P, const TRect& APage, const TRect& AImage,
                      const TRect& ANewRect, int AEdgeID)
{
    // A picture without a size on the page gives no scale to resize by.
    if (!HasSize(AImage) || !HasSize(APage) || !HasPaper(P) || AEdgeID < 1 || AEdgeID > 8)
        return;
    // The stored millimetres are scaled by the ratio of new to old pixels: 100 pixels drawn out to
    // 150 turn 40 mm into 60 mm. The old rectangle must therefore be the one that belongs to the
    // stored size.
    const double kx = static_cast<double>(ANewRect.Width()) / AImage.Width();
    const double ky = static_cast<double>(ANewRect.Height()) / AImage.Height();
    const double fx = static_cast<double>(ANewRect.Left - APage.Left) / APage.Width();
    const double fy = static_cast<double>(ANewRect.Top - APage.Top) / APage.Height();
    // The edges the handle does not move are read before the size changes and stored again
    // afterwards, so that a picture anchored right or bottom does not move.
    int left = OverlayGetLEFTMM(AOverlay, P);
    int top = OverlayGetTOPMM(AOverlay, P);
    int width = AOverlay.WidthMM();
    int height = AOverlay.HeightMM();
    // A measure the handle does not change keeps its stored millimetres exactly, rather than
    // picking up a rounding error from the pixels.
    if (OneOf(AEdgeID, {1, 3, 4, 5, 7, 8}))
        width = ToInt(kx * width);
    if (OneOf(AEdgeID, {1, 2, 3, 5, 6, 7}))
        height = ToInt(ky * height);
    if (OneOf(AEdgeID, {1, 7, 8}))
        left = ToInt(P.X * fx);
    if (OneOf(AEdgeID, {1, 2, 3}))
        top = ToInt(P.Y * fy);
    // A side dragged onto the opposite one gives a factor of 0; the smallest size keeps the
    // picture from vanishing.
    width = std::max(width, OverlayMinSizeMM);
    height = std::max(height, OverlayMinSizeMM);
    // Cut to the room right of and below the picture, yet never below the smallest size: a
    // picture at the paper's edge is moved in instead.
    width = std::max(std::min(P.X - std::max(left, 0), width), std::min(OverlayMinSizeMM, P.X));
    // The inner minimum covers paper smaller than the smallest size: the picture then takes the
    // whole paper and its position becomes 0. Otherwise a top of 250 and a height of 80 on paper
    // 297 mm high are cut to 47.
    height = std::max(std::min(P.Y - std::max(top, 0), height), std::min(OverlayMinSizeMM, P.Y));
    left = std::min(P.X - width, std::max(0, left));
    top = std::min(P.Y - height, std::max(0, top));
    AOverlay.SetWidthMM(width);
    AOverlay.SetHeightMM(height);
    OverlaySetLEFTMM(AOverlay, P, left);
    OverlaySetTOPMM(AOverlay, P, top);
}

// Anchors the picture to the corner of the page quarter its centre lies in, without moving it:
// left and top are read under the old anchor and stored again under the new one. A centre exactly
// on a middle line counts as right or bottom.
void SetNearestAlignTo(TOverlayImageEntity& AOverlay, TPoint P, const TRect& APage)
{
    if (!HasSize(APage) || !HasPaper(P))
        return;
    const int left = OverlayGetLEFTMM(AOverlay, P);
    const int top = OverlayGetTOPMM(AOverlay, P);
    const TRect I = GetOverlayImageRect(AOverlay, P, APage);
    const TPoint centre(I.Left + I.Width() / 2, I.Top + I.Height() / 2);
    const TPoint pageCentre(APage.Left + APage.Width() / 2, APage.Top + APage.Height() / 2);
    const bool right = centre.X >= pageCentre.X;
    if (centre.Y < pageCentre.Y)
        AOverlay.SetAlignTo(right ? atTopRight : atTopLeft);
    else
        AOverlay.SetAlignTo(right ? atBottomRight : atBottomLeft);
    OverlaySetLEFTMM(AOverlay, P, left);
    OverlaySetTOPMM(AOverlay, P, top);
}

void PaintOverlayImage(TCanvas& ACanvas, const TOverlayImageEntity& AOverlay, const TRect& ARect, const TRect& G,
                       bool AShowBorder, bool AShowEdges)
{
    // The marks below get the shifted rectangle too, so frame and handles stay on the picture.
    // OverlayMarkPieces makes the same shift and has to keep doing so. A picture without a graphic
    // still gets its marks.
    const TRect R = MovedInside(ARect, G);
    if (const TGraphic* graphic = AOverlay.Picture().Graphic(); graphic && !graphic->Empty() && HasSize(R))
        ACanvas.StretchDraw(R, *graphic);
    PaintOverlayMarks(ACanvas, AOverlay, R, AShowBorder, AShowEdges);
}

// Paints at ARect as it is given; shifting it into the page is up to the caller. The saver puts
// pen and brush back on every way out, the early return included. Whatever is added here must also
// be covered by OverlayMarkPieces.
void PaintOverlayMarks(TCanvas& ACanvas, const TOverlayImageEntity& AOverlay, const TRect& ARect, bool AShowBorder,
                       bool AShowEdges)
{
    const TRect& R = ARect;
    TCanvasStateSaver saved(ACanvas);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(clOverlayFrame);
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetMode(pmCopy);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(clOverlayFrame);
    if (AShowBorder) {
        // Four strips just outside; the 2 x 2 corners stay as they are.
        ACanvas.FillRect(TRect(R.Left - 2, R.Top, R.Left, R.Bottom));
        ACanvas.FillRect(TRect(R.Left, R.Top - 2, R.Right, R.Top));
        ACanvas.FillRect(TRect(R.Right, R.Top, R.Right + 2, R.Bottom));
        ACanvas.FillRect(TRect(R.Left, R.Bottom, R.Right, R.Bottom + 2));
    }
    if (!AShowEdges)
        return;
    // Low pictures get no anchor triangle. The handles are painted after it and so lie on top
    // where they overlap.
    if (R.Height() > OverlayAnchorMinHeight)
        ACanvas.Polygon(AnchorTriangle(AOverlay.AlignTo(), R));
    TOverlayEdges edges;
    CreateEdges(edges, R, OverlayEdgeSize);
    ACanvas.Brush().SetColor(clOverlayHandle);
    for (int id = 1; id <= 8; ++id)
        if (EdgeExists(AOverlay.Stretched(), id))
            ACanvas.FillRect(EdgeSquare(edges[id]));
}

// Covers whatever PaintOverlayMarks may paint for any anchor and either Stretched setting: all
// four corners and all eight handles are listed, even those not painted at the moment. The pieces
// therefore still fit marks painted before such a setting changed. They may overlap.
std::vector<TRect> OverlayMarkPieces(const TRect& ARect, const TRect& G)
{
    const TRect R = MovedInside(ARect, G);
    // One pixel more than the leg, because the triangle's outline includes its end point: from 100
    // with a leg of 10 it reaches pixel 110, so the piece must end at 111. The + 1 at the right
    // and bottom corners has the same reason.
    const int a = OverlayAnchorLeg + 1;
    std::vector<TRect> pieces{
        TRect(R.Left - 2, R.Top, R.Left, R.Bottom),  TRect(R.Left, R.Top - 2, R.Right, R.Top),
        TRect(R.Right, R.Top, R.Right + 2, R.Bottom), TRect(R.Left, R.Bottom, R.Right, R.Bottom + 2),
        // the anchor triangle, in whichever corner it stands
        TRect(R.Left, R.Top, R.Left + a, R.Top + a), TRect(R.Right - a, R.Top, R.Right + 1, R.Top + a),
        TRect(R.Right - a, R.Bottom - a, R.Right + 1, R.Bottom + 1), TRect(R.Left, R.Bottom - a, R.Left + a, R.Bottom + 1)};
    TOverlayEdges edges;
    CreateEdges(edges, R, OverlayEdgeSize);
    for (int id = 1; id <= 8; ++id)
        pieces.push_back(EdgeSquare(edges[id]));
    return pieces;
}

// ---------------------------------------------------------------------------------------------
// The window's pictures

TPreviewOverlays::TPreviewOverlays(TPreviewPageMouse& AMouse) : FMouse(AMouse)
{
    // Building the menu only captures this in the handlers and does not call the mouse, which owns
    // this object and may still be under construction.
    BuildImagePopUP();
}

// Defaulted here, where QMenu is a complete type, as destroying the owned menu requires.
TPreviewOverlays::~TPreviewOverlays() = default;

// Asked anew on each call rather than kept, so a change of page settings is followed. Null when
// the window has no settings, which Item and GetHotImage check for.
TOverlayImages* TPreviewOverlays::Images() const
{
    TPrintPreviewOptions* options = FMouse.Host().PageSettings();
    return options ? options->OverlayImages() : nullptr;
}

TOverlayImageEntity* TPreviewOverlays::Item(int AIndex) const
{
    TOverlayImages* images = Images();
    return images ? images->Items(AIndex) : nullptr;
}

TOverlayImageEntity* TPreviewOverlays::HotImage() const
{
    return Item(FMouse.HotImgID);
}

// APoint is in preview-image coordinates, like the page rectangle it is tested against.
int TPreviewOverlays::GetHotImage(TPoint APoint, int& AHotEdge)
{
    AHotEdge = -1;
    TOverlayImages* images = Images();
    if (!images)
        return -1;
    const TPreviewMouseHost& host = FMouse.Host();
    return OverlayImageAt(*images, host.PreviewValues().FullPageMM, host.DrawRectPage(), APoint, AHotEdge);
}

TRect TPreviewOverlays::ImageRect(int AIndex)
{
    TOverlayImageEntity* e = Item(AIndex);
    if (!e)
        return TRect();
    const TPreviewMouseHost& host = FMouse.Host();
    return GetOverlayImageRect(*e, host.PreviewValues().FullPageMM, host.DrawRectPage());
}

void TPreviewOverlays::PaintOverlayImageAt(TCanvas& ACanvas, TOverlayImageEntity& AOverlay, const TRect& ARect,
                                           bool AShowBorder, bool AShowEdges, bool AOnDragSurface)
{
    // ARect must already be in the coordinates of the target. On the drag surface these are
    // viewport coordinates, so the page is shifted to match: a page starting at 20 with a scroll
    // position of 300 starts at -280.
    TRect G = FMouse.Host().DrawRectPage();
    if (AOnDragSurface) {
        const TPoint scroll = FMouse.Host().ScrollPos();
        G = G.Offsetted(-scroll.X, -scroll.Y);
    }
    PaintOverlayImage(ACanvas, AOverlay, ARect, G, AShowBorder, AShowEdges);
}

// Starts each time from the rectangle of the stored settings and the whole distance since the
// press, so successive mouse moves do not add up rounding errors. APoint must be in the same
// coordinates as AClickPosWSB. ARect comes back in viewport coordinates, cut to the page;
// OverlaySetNewSize adds the scroll position again.
void TPreviewOverlays::HandleOverlayResize(TOverlayImageEntity& AOverlay, int aEdgeID, TRect& ARect, TPoint APoint)
{
    const TPreviewMouseHost& host = FMouse.Host();
    const TRect image = GetOverlayImageRect(AOverlay, host.PreviewValues().FullPageMM, host.DrawRectPage());
    const TPoint delta(APoint.X - FMouse.AClickPosWSB.X, APoint.Y - FMouse.AClickPosWSB.Y);
    const TPoint scroll = host.ScrollPos();
    const TRect resized = ResizedOverlayRect(AOverlay, aEdgeID, image, delta).Offsetted(-scroll.X, -scroll.Y);
    ARect = ClampedInside(resized, host.DrawRectPage().Offsetted(-scroll.X, -scroll.Y));
}

// The point (-1, -1) stands for no new position and leaves the picture alone. Only the distance
// from AClickPos counts, so ANewPos must be in the same coordinates as that point.
void TPreviewOverlays::OverlaySetNewPos(TOverlayImageEntity& AOverlay, TPoint ANewPos)
{
    if (ANewPos == TPoint(-1, -1))
        return;
    const TPreviewMouseHost& host = FMouse.Host();
    const TPoint P = host.PreviewValues().FullPageMM;
    const TRect page = host.DrawRectPage();
    const TRect image = GetOverlayImageRect(AOverlay, P, page);
    StoreOverlayMove(AOverlay, P, page, image, TPoint(ANewPos.X - FMouse.AClickPos.X, ANewPos.Y - FMouse.AClickPos.Y));
    // Must follow the store, since the nearest corner is chosen from the position just written.
    if (AOverlay.AutoAlignTo())
        Overlay_SetNearestAlignTo(AOverlay);
}

void TPreviewOverlays::OverlaySetNewSize(TOverlayImageEntity& AOverlay, const TRect& ANewRect, int AEdgeID)
{
    const TPreviewMouseHost& host = FMouse.Host();
    const TPoint P = host.PreviewValues().FullPageMM;
    const TRect page = host.DrawRectPage();
    const TRect image = GetOverlayImageRect(AOverlay, P, page);
    const TPoint scroll = host.ScrollPos();
    StoreOverlaySize(AOverlay, P, page, image, ANewRect.Offsetted(scroll.X, scroll.Y), AEdgeID);
}

void TPreviewOverlays::Overlay_SetNearestAlignTo(TOverlayImageEntity& AOverlay)
{
    const TPreviewMouseHost& host = FMouse.Host();
    SetNearestAlignTo(AOverlay, host.PreviewValues().FullPageMM, host.DrawRectPage());
}

// ---------------------------------------------------------------------------------------------
// The pop-up menu

void TPreviewOverlays::BuildImagePopUP()
{
    FImagePopUP = std::make_unique<QMenu>();
    FImagePopUP->setObjectName(QStringLiteral("ImagePopUP"));
    delete11 = FImagePopUP->addAction(_grs_ps_delete2.Text());
    delete11->setObjectName(QStringLiteral("delete11"));
    // The menu owns its actions and submenu, and the members are plain pointers into it. The
    // connection ends with the action, and the menu is owned by this object, so the captured this
    // does not outlive it.
    QObject::connect(delete11, &QAction::triggered, [this] { bnDeleteCurOverlayImage(); });

    Ankerpunkt1 = FImagePopUP->addMenu(_grs_ps_align.Text());
    Ankerpunkt1->setObjectName(QStringLiteral("Ankerpunkt1"));
    bnOverlaySetAutoAlignTo = Ankerpunkt1->addAction(_grs_ps_alignauto.Text());
    bnOverlaySetAutoAlignTo->setObjectName(QStringLiteral("bnOverlaySetAutoAlignTo"));
    bnOverlaySetAutoAlignTo->setCheckable(true);
    QObject::connect(bnOverlaySetAutoAlignTo, &QAction::triggered, [this] { bnSetAutoAlignToCurOverlayImage(); });
    Ankerpunkt1->addSeparator();
    // AItem is a reference to the member to fill and is valid only during the call, so the handler
    // captures the tag by value instead.
    const auto anchor = [this](QAction*& AItem, const char* AName, const TResourceString& ACaption, int ATag) {
        AItem = Ankerpunkt1->addAction(ACaption.Text());
        AItem->setObjectName(QString::fromLatin1(AName));
        AItem->setData(ATag);
        QObject::connect(AItem, &QAction::triggered, [this, ATag] { bnSetAlignToCurOverlayImage(ATag); });
    };
    anchor(bnOverlaySetAncorTopLeft, "bnOverlaySetAncorTopLeft", _grs_ps_aligntopt1, atTopLeft);
    anchor(bnOverlaySetAncorTopRight, "bnOverlaySetAncorTopRight", _grs_ps_aligntopt2, atTopRight);
    anchor(bnOverlaySetAncorBottomRight, "bnOverlaySetAncorBottomRight", _grs_ps_aligntopt3, atBottomRight);
    anchor(bnOverlaySetAncorBottomLeft, "bnOverlaySetAncorBottomLeft", _grs_ps_aligntopt4, atBottomLeft);

    FImagePopUP->addSeparator();
    Eigenschaften1 = FImagePopUP->addAction(_grs_ps_properties2.Text());
    Eigenschaften1->setObjectName(QStringLiteral("Eigenschaften1"));
    QObject::connect(Eigenschaften1, &QAction::triggered, [this] { bnShowPropertiesOverlayImage(); });
}

void TPreviewOverlays::PopupImageMenu()
{
    // The check mark is set from the picture at each opening, with signals blocked so that it does
    // not pass for a choice by the user. Without a hot picture the menu still opens, but its
    // commands return without doing anything.
    if (TOverlayImageEntity* e = HotImage()) {
        const QSignalBlocker detached(bnOverlaySetAutoAlignTo);
        bnOverlaySetAutoAlignTo->setChecked(e->AutoAlignTo());
    }
    // Not modal: the menu's command runs when it is chosen, and a test never waits on it.
    FImagePopUP->popup(QCursor::pos());
}

void TPreviewOverlays::bnDeleteCurOverlayImage()
{
    if (!HotImage())
        return;
    // HotImgID is an index into this list and no longer stands for the same picture after the
    // deletion; the pages are laid out again straight away.
    Images()->Delete(FMouse.HotImgID);
    FMouse.Host().Refresh();
}

void TPreviewOverlays::bnSetAutoAlignToCurOverlayImage()
{
    TOverlayImageEntity* e = HotImage();
    if (!e)
        return;
    // The picture's own setting is switched, not read from the menu item, which Qt has already
    // toggled by the time triggered is emitted. The check mark is then set to agree with it.
    e->SetAutoAlignTo(!e->AutoAlignTo());
    {
        const QSignalBlocker detached(bnOverlaySetAutoAlignTo);
        bnOverlaySetAutoAlignTo->setChecked(e->AutoAlignTo());
    }
    // Switching on picks the nearest corner at once, without moving the picture; switching off
    // keeps the present anchor.
    if (e->AutoAlignTo())
        Overlay_SetNearestAlignTo(*e);
    FMouse.Host().Refresh();
}

// The range check relies on atTopLeft and atBottomLeft being the first and last values of the
// enum, and it must come before the cast. Automatic anchoring is turned off because the next move
// would otherwise replace the chosen corner in OverlaySetNewPos.
void TPreviewOverlays::bnSetAlignToCurOverlayImage(int ATag)
{
    TOverlayImageEntity* e = HotImage();
    if (!e || ATag < atTopLeft || ATag > atBottomLeft)
        return;
    // The distances stay, so the picture moves to the same distances from the new corner.
    e->SetAutoAlignTo(false);
    e->SetAlignTo(static_cast<TOverlayAlignToMode>(ATag));
    FMouse.Host().Refresh();
}

// OnPageSetup may be unset, and calling an empty std::function throws. No Refresh follows here, so
// laying out after a change is left to the handler.
void TPreviewOverlays::bnShowPropertiesOverlayImage()
{
    if (!HotImage() || !FMouse.OnPageSetup)
        return;
    FMouse.OnPageSetup(8, FMouse.HotImgID);
}

} // namespace vantrel
