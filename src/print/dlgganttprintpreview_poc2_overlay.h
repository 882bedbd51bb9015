#pragma once
// Overlay pictures on the preview page: which picture and which of its eight handles lie under the
// mouse, the picture's frame with its anchor mark and handles, the outline while it is moved or
// resized, storing the move or the resize in millimetres, the nearest anchor corner, and the
// pop-up menu of a picture. The geometry is plain functions over the picture's settings, the
// paper size P in millimetres and the page rectangle; the class binds them to the window.

#include "platform/color.h"
#include "platform/cursors.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <array>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace vantrel {

class TCanvas;
class TOverlayImageEntity;
class TOverlayImages;
class TPreviewPageMouse;

// The colours of the picture marks ($00BBGGRR).
inline constexpr TColor clOverlayFrame = ColorFromBits(0x9F9FD5);
inline constexpr TColor clOverlayHandle = ColorFromBits(0x6767BC);

/// The size of a handle square, in pixels.
constexpr int OverlayEdgeSize = 5;
/// Pictures no higher than this show no anchor triangle.
constexpr int OverlayAnchorMinHeight = 20;
/// The legs of the anchor triangle.
constexpr int OverlayAnchorLeg = 13;
/// The smallest size a resize leaves, in millimetres.
constexpr int OverlayMinSizeMM = 2;

/// The top-left points of the eight handles, ids 1 to 8 clockwise from the top-left corner
/// (slot 0 unused).
using TOverlayEdges = std::array<TPoint, 9>;

// ---- geometry ----

VANTREL_EXPORT void CreateEdges(TOverlayEdges& AEdgesArr, const TRect& ARect, int AWidth);
/// The first handle (1 to 8; 2 and 6 only on a stretched picture) whose square contains the
/// point; -1 when none.
VANTREL_EXPORT int OverlayEdgeAt(bool AStretched, const TRect& ARect, TPoint APoint);
/// The cursor over a handle (-1: over the picture, not on a handle).
VANTREL_EXPORT TCursor OverlayEdgeCursor(int AEdgeID);
/// The index of the first picture, in list order, whose rectangle on APage contains the point;
/// AHotEdge its handle there. -1 (and AHotEdge -1) when none.
VANTREL_EXPORT int OverlayImageAt(TOverlayImages& AImages, TPoint P, const TRect& APage, TPoint APoint, int& AHotEdge);
/// The rectangle moved (its size kept) to lie inside G as far as it fits; a larger one ends at G's
/// right or bottom edge.
VANTREL_EXPORT TRect MovedInside(const TRect& ARect, const TRect& G);
/// The rectangle cut to G edge by edge.
VANTREL_EXPORT TRect ClampedInside(const TRect& ARect, const TRect& G);
/// The outline while handle AEdgeID of a picture with rectangle AImage is dragged by ADelta
/// (image coordinates); an unstretched picture keeps its aspect.
VANTREL_EXPORT TRect ResizedOverlayRect(const TOverlayImageEntity& AOverlay, int AEdgeID, const TRect& AImage, TPoint ADelta);
/// Stores the picture at rectangle AImage moved by ADelta pixels on APage, kept on the paper.
VANTREL_EXPORT void StoreOverlayMove(TOverlayImageEntity& AOverlay, TPoint P, const TRect& APage, const TRect& AImage,
                                     TPoint ADelta);
/// Stores the resize of handle AEdgeID from AImage to ANewRect (image coordinates): at least
/// 2 x 2 mm, on the paper; nothing when AImage or the page has no size.
VANTREL_EXPORT void StoreOverlaySize(TOverlayImageEntity& AOverlay, TPoint P, const TRect& APage, const TRect& AImage,
                                     const TRect& ANewRect, int AEdgeID);
/// The anchor corner of the page quarter the picture's centre lies in; the picture stays put.
VANTREL_EXPORT void SetNearestAlignTo(TOverlayImageEntity& AOverlay, TPoint P, const TRect& APage);
/// Paints the picture into ARect moved inside G, with its frame when AShowBorder and its anchor
/// mark and handles when AShowEdges.
VANTREL_EXPORT void PaintOverlayImage(TCanvas& ACanvas, const TOverlayImageEntity& AOverlay, const TRect& ARect,
                                      const TRect& G, bool AShowBorder, bool AShowEdges);
/// The frame, anchor mark and handles of PaintOverlayImage alone, around ARect as it stands.
VANTREL_EXPORT void PaintOverlayMarks(TCanvas& ACanvas, const TOverlayImageEntity& AOverlay, const TRect& ARect,
                                      bool AShowBorder, bool AShowEdges);
/// The pixels PaintOverlayImage paints outside the picture and over it for its marks.
VANTREL_EXPORT std::vector<TRect> OverlayMarkPieces(const TRect& ARect, const TRect& G);

/// The overlay pictures of the preview window's page settings under the mouse.
class VANTREL_EXPORT TPreviewOverlays {
public:
    explicit TPreviewOverlays(TPreviewPageMouse& AMouse);
    ~TPreviewOverlays();
    TPreviewOverlays(const TPreviewOverlays&) = delete;
    TPreviewOverlays& operator=(const TPreviewOverlays&) = delete;

    /// The picture under the point (preview-image coordinates) and its handle there.
    int GetHotImage(TPoint APoint, int& AHotEdge);
    /// The picture's rectangle on the drawn page; empty for an index outside the pictures.
    TRect ImageRect(int AIndex);
    TOverlayImageEntity* Item(int AIndex) const;
    /// Paints on the preview image (AOnDragSurface false) or on the drag surface, whose page is
    /// the drawn page less the scroll positions.
    void PaintOverlayImageAt(TCanvas& ACanvas, TOverlayImageEntity& AOverlay, const TRect& ARect, bool AShowBorder,
                             bool AShowEdges, bool AOnDragSurface = false);
    /// The outline while a handle is dragged to APoint (image coordinates), in viewport
    /// coordinates.
    void HandleOverlayResize(TOverlayImageEntity& AOverlay, int aEdgeID, TRect& ARect, TPoint APoint);
    /// Stores a move released at ANewPos (viewport coordinates; (-1, -1): no point).
    void OverlaySetNewPos(TOverlayImageEntity& AOverlay, TPoint ANewPos);
    /// Stores a resize to the outline ANewRect of HandleOverlayResize.
    void OverlaySetNewSize(TOverlayImageEntity& AOverlay, const TRect& ANewRect, int AEdgeID);
    void Overlay_SetNearestAlignTo(TOverlayImageEntity& AOverlay);

    // ---- the pop-up menu of a picture ----
    QMenu* ImagePopUP() const { return FImagePopUP.get(); }
    QAction* delete11 = nullptr;
    QMenu* Ankerpunkt1 = nullptr;
    QAction* bnOverlaySetAutoAlignTo = nullptr;
    QAction* bnOverlaySetAncorTopLeft = nullptr;
    QAction* bnOverlaySetAncorTopRight = nullptr;
    QAction* bnOverlaySetAncorBottomRight = nullptr;
    QAction* bnOverlaySetAncorBottomLeft = nullptr;
    QAction* Eigenschaften1 = nullptr;
    /// Opens the menu for the hot picture at the mouse, its "automatic" mark showing the
    /// picture's.
    void PopupImageMenu();

    void bnDeleteCurOverlayImage();
    void bnSetAutoAlignToCurOverlayImage();
    void bnSetAlignToCurOverlayImage(int ATag);
    void bnShowPropertiesOverlayImage();

private:
    TOverlayImages* Images() const;
    /// The hot picture, null when the index is no longer valid.
    TOverlayImageEntity* HotImage() const;
    void BuildImagePopUP();

    TPreviewPageMouse& FMouse;
    std::unique_ptr<QMenu> FImagePopUP;
};

} // namespace vantrel
