#pragma once
// The mouse on the preview page: the seven dotted margin lines that can be dragged, the seven hot
// sections (header and footer thirds, the title band) that open the page setup on a double
// click, and moving and resizing the overlay pictures. The page is laid out again only when a
// drag is dropped; while the mouse moves, only the visible part of the preview image is touched.
// The geometry is plain functions over the page settings, the layout record and the page
// rectangle, so that tests pin it without a window.

#include "platform/cursors.h"
#include "platform/keys.h"
#include "platform/types.h"
#include "print/dlgganttprintpreview_poc2_overlay.h"
#include "print/ganttpagelayout.h"

#include <QtGui/QImage>
#include <QtGui/QRegion>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vantrel {

class TBitmap;
class TCanvas;
class TGraphic;
class TPicture;
class TPrintPreviewOptions;

/// What the mouse is doing on the preview page.
enum class tPreviewOperationMode : std::uint8_t {
    omNothing,
    omMarginDragging,
    omMarginHoover,  ///< declared for completeness; no mouse path enters it
    omMoveImage,
    omScaleImage,
    omCursorOverImage
};

enum tMarginDirection : std::uint8_t { tmdHorizontal, tmdVertical };

/// One margin line: its position in preview-image pixels (y of a horizontal line, x of a
/// vertical one).
struct TMarginInfoEl {
    int PosPX = 0;
    tMarginDirection Direction = tmdHorizontal;
    bool Hottracked = false;
};

struct THotTrackSectionEl {
    TRect ARect;
    bool HotTracked = false;
};

// Ids of the lines and sections count from 1, as the page setup's section ids do; slot 0 of the
// arrays is unused.
constexpr int MarginCount = 7;
enum TMarginID : std::uint8_t { miTop = 1, miHeader, miTitle, miBottom, miFooter, miLeft, miRight };
constexpr int HotSectionCount = 7;
constexpr int HotSectionTitle = 7;
using TMarginLines = std::array<TMarginInfoEl, MarginCount + 1>;
using THotSections = std::array<THotTrackSectionEl, HotSectionCount + 1>;
using TMarginsOrder = std::array<int, MarginCount + 1>;

// The colours of the page marks ($00BBGGRR).
inline constexpr TColor clMarginLine = ColorFromBits(0x9F9FD5);
inline constexpr TColor clMarginLineHot = ColorFromBits(0x6767BC);
inline constexpr TColor clMarginLineDragged = ColorFromBits(0x4D4DAE);
inline constexpr TColor clHotSectionFrame = ColorFromBits(0x6767BC);

// ---- geometry ----

/// The seven lines on the page rectangle ARect for the layout AValues; every hot flag clear. False
/// (and the lines unchanged) when the page or the paper has no size.
VANTREL_EXPORT bool PlaceMarginLines(TMarginLines& ALines, const TRect& ARect, const TPrepareValues& AValues);
/// The seven sections between the left and the right line; a band that has no height (or the
/// lines no width between them) gives empty sections.
VANTREL_EXPORT THotSections PlaceHotSections(const TMarginLines& ALines);
/// The first section containing the point; -1 when none.
VANTREL_EXPORT int HotSectionAt(const THotSections& ASections, TPoint APoint);
/// The first line in hit-test order within 2 pixels of the point; -1 when none or when the point
/// is more than 5 pixels outside the page.
VANTREL_EXPORT int MarginLineAt(const TMarginLines& ALines, const TMarginsOrder& AOrder, const TRect& APage, TPoint APoint);
/// A horizontal line's position kept between its neighbours; AOffset is taken off the neighbours
/// (the scroll position when the value is in viewport coordinates).
VANTREL_EXPORT int LimitByNeighbours(const TMarginLines& ALines, int AValue, int AMarginID, int AOffset);
/// Stores a dropped line into the page settings (see the drop rules in the .cpp). False, and the
/// settings unchanged, when the page or the paper has no size.
VANTREL_EXPORT bool StoreDroppedMargin(TPrintPreviewOptions& AOptions, const TMarginLines& ALines, int AMarginID,
                                       TPoint APoint, const TRect& APage, const TPrepareValues& AValues);
/// Moves an id to the front of the order, the others keeping their order.
VANTREL_EXPORT void MarginSetTop(TMarginsOrder& AOrder, int AMarginID);
/// Where the edit symbol goes in a hot section: a square of at most 250 pixels, centred.
VANTREL_EXPORT TRect HotSectionSymbolRect(const TRect& ASection);
/// The pixels a hot-section mark paints: the symbol square and the four sides of its outline.
VANTREL_EXPORT std::vector<TRect> HotSectionMarkPieces(const TRect& ASection);
/// The pixels a margin line on that page paints (the line with its arrow heads).
VANTREL_EXPORT TRect MarginLineExtent(const TRect& APage, int APosition, bool AHorizontal);

/// The edit symbol drawn over a hot section.
VANTREL_EXPORT const TPicture& Image4();

/// What the mouse handling needs of the preview window.
class VANTREL_EXPORT TPreviewMouseHost {
public:
    virtual ~TPreviewMouseHost() = default;
    /// The widget that shows the preview image and receives the mouse.
    virtual QWidget* PreviewWidget() = 0;
    virtual TBitmap& PreviewBitmap() = 0;
    /// The visible part of the preview image, saved at a press.
    virtual TBitmap& BackBitmap() = 0;
    virtual void StartRenderPAGE() = 0;
    /// The page's rectangle in the preview image.
    virtual TRect DrawRectPage() const = 0;
    /// The rendered current page (drawn at DrawRectPage); null when there is none.
    virtual const TBitmap* CurrentPageBitmap() const = 0;
    virtual const TPrepareValues& PreviewValues() const = 0;
    virtual TPrepareResult PrepareResult() const = 0;
    virtual TPrintPreviewOptions* PageSettings() const = 0;
    virtual bool MultiplePagesShown() const = 0;
    /// The scroll positions of the scroll box, and the size of its viewport.
    virtual TPoint ScrollPos() const = 0;
    virtual TPoint ViewportSize() const = 0;
    virtual void SetPreviewCursor(TCursor ACursor) = 0;
    /// Repaints a part of the preview image on the screen (image coordinates).
    virtual void UpdatePreviewArea(const TRect& AArea) = 0;
    /// Lays the pages out again keeping the current page.
    virtual void Refresh() = 0;
};

/// The mouse state machine of the preview page with the margin lines and hot sections.
class VANTREL_EXPORT TPreviewPageMouse {
public:
    explicit TPreviewPageMouse(std::unique_ptr<TPreviewMouseHost> AHost);
    ~TPreviewPageMouse();
    TPreviewPageMouse(const TPreviewPageMouse&) = delete;
    TPreviewPageMouse& operator=(const TPreviewPageMouse&) = delete;

    // ---- state ----
    TMarginLines Margins{};
    THotSections HotTrackSection{};
    int HotTrackID = -1;
    int HotImgID = -1;
    tPreviewOperationMode PreviewOperationMode = tPreviewOperationMode::omNothing;
    TPoint AClickPosWSB;
    TPoint AClickPos;
    int AClickedImgID = -1;
    int AClickedImgEdgeID = -1;
    std::unique_ptr<TBitmap> FDragBitmap;
    TMarginsOrder MarginsOrder{0, 1, 2, 3, 4, 5, 6, 7};
    TColor AInvertColor = ColorFromBits(0x9F9FD5);

    /// Opens the page setup on a section (1 to 7), or on the pictures page (8) with an overlay.
    std::function<void(int ASectionID, int AParamID)> OnPageSetup;

    // ---- the page marks ----
    void InitMargins(const TRect& APageSrcRect);
    void ShowMargins(TCanvas& ACanvas);
    void ShowHotTracked(TCanvas& ACanvas, int AID);
    int GetHotSection(TPoint APoint) const { return HotSectionAt(HotTrackSection, APoint); }
    /// Forgets the hot section, the hot picture and a picture operation (every layout does).
    void ClearHotTracking();

    // ---- the mouse ----
    void PreviewMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void PreviewMouseMove(TShiftState Shift, int X, int Y);
    void PreviewMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void PreviewSetCursor(TPoint APoint);
    void PreviewSetOpMode(TPoint APoint);

    // ---- dragging a line ----
    void StartDRAGPAINT();
    void PreviewDragMargin(TPoint APoint);
    void EndDragPAINT();
    void EndDragMargin(TPoint APoint);
    int MarginBoundarieCheck(int AValue, int MarginID, bool AUseScrollOffset) const;
    void MarginSetTop(int AMarginID) { vantrel::MarginSetTop(MarginsOrder, AMarginID); }

    // ---- overlay pictures ----
    TPreviewOverlays& Overlays() { return *FOverlays; }
    int GetHotImage(TPoint APoint, int& AHotEdge) { return FOverlays->GetHotImage(APoint, AHotEdge); }

    TPreviewMouseHost& Host() { return *FHost; }
    /// The cursor last chosen for the preview image.
    TCursor Cursor() const { return FCursor; }
    /// The hot line, or -1.
    int HottrackedMargin() const;

    /// Brings the marks in that part of the preview image (image coordinates) up to date before
    /// it is shown: a mark that changed outside the viewport is painted only when it comes into
    /// view.
    void RepairStale(const QRegion& AArea);
    /// The part of the preview image whose marks are still out of date.
    const QRegion& StaleRegion() const { return FStale; }

private:
    bool OnePageShown() const;
    void SetCursor(TCursor ACursor);
    /// Gives the pieces given (image coordinates) back the clean page with the lines and the hot
    /// marks as they are now: the part in the viewport at once, the rest when it is shown.
    void RepaintPageParts(std::vector<TRect> AAreas);
    /// Paints the clean page and the current marks into those parts of the preview image.
    void PaintPageParts(const std::vector<TRect>& AParts);
    TRect ViewportRect() const;
    /// The pixels the hot mark of the picture paints now (none without one).
    std::vector<TRect> HotImageMarkPieces();
    void PaintHotImageMarks(TCanvas& ACanvas);
    void DragOverlayOutline(TPoint APoint);
    void DropOverlay(TPoint APoint);
    /// The edit symbol stretched to a square of that side, kept for the next hot section of the
    /// same size.
    const QImage& SymbolOfSide(int ASide);

    std::unique_ptr<TPreviewMouseHost> FHost;
    std::unique_ptr<TPreviewOverlays> FOverlays;
    std::unique_ptr<QObject> FEventFilter;
    TCursor FCursor = crDefault;
    TPoint FPressPos;
    /// The mouse moved with the left button held since the press: only then a drop commits.
    bool FMovedSincePress = false;
    QImage FSymbol;
    int FSymbolSide = 0;
    /// Parts of the preview image (image coordinates) whose marks changed while they lay outside
    /// the viewport; a new page display paints everything and forgets them.
    QRegion FStale;
};

/// The mouse handling of the preview window, reaching it through its public parts.
class TfrmGanttPrintPreview_2;
VANTREL_EXPORT std::unique_ptr<TPreviewPageMouse> MakePreviewPageMouse(TfrmGanttPrintPreview_2& AWindow);

} // namespace vantrel
