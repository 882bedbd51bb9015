#pragma once
// The splitter: the vertical bar between the table and the chart. Its settings are its width
// and colours and whether it can be dragged; OpenPercent reads and writes the control's tree
// width as a share of the room both halves have. The drawer paints it and records where; the
// mouse handling marks it hot and carries its drag.

#include "foundation/ganttoptions.h"
#include "platform/color.h"
#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <cstdint>

namespace vantrel {

class TVantrel;

class VANTREL_EXPORT TGanttSplitter : public TGanttOptionsPersistent, public TObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vantrel::TColor ColorHot READ ColorHot WRITE SetColorHot)
    Q_PROPERTY(vantrel::TColor DotColor READ DotColor WRITE SetDotColor)
    Q_PROPERTY(vantrel::TColor DotColorHot READ DotColorHot WRITE SetDotColorHot)
    Q_PROPERTY(bool Fixed READ Fixed WRITE SetFixed)
    Q_PROPERTY(double OpenPercent READ GetOpenPercent WRITE SetOpenPercent)

public:
    explicit TGanttSplitter(TVantrel* AOwner);
    ~TGanttSplitter() override;

    /// Copies the published settings of another splitter (not its drag or painted state).
    void Assign(const TGanttOptionsPersistent* Source) override;

    // ---- settings that repaint ----
    /// Width in pixels.
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    /// The colour while the mouse is over it.
    TColor ColorHot() const { return FColorHot; }
    void SetColorHot(TColor Value);
    /// The colour of the grip dots.
    TColor DotColor() const { return FDotColor; }
    void SetDotColor(TColor Value);
    TColor DotColorHot() const { return FDotColorHot; }
    void SetDotColorHot(TColor Value);

    /// The splitter cannot be dragged and ignores OpenPercent. Only stores.
    bool Fixed() const { return FFixed; }
    void SetFixed(bool Value) { FFixed = Value; }

    /// The tree width in percent of the client width less the vertical scroll bar's strip and the
    /// splitter; 0 when that room is empty.
    double GetOpenPercent() const;
    /// Sets the tree width to that share of the room (nothing while Fixed; a value that is no
    /// finite number is ignored).
    void SetOpenPercent(double Value);

    /// The owner's repaint, unless the owner is being loaded.
    void Update();

    // ---- state of the mouse handling and the drawer ----
    bool IsHotTracked() const { return FHot; }
    void SetHot(bool Value) { FHot = Value; }
    /// Where it was painted last.
    const TRect& DrawedRect() const { return FDrawedRect; }
    void SetDrawedRect(const TRect& Value) { FDrawedRect = Value; }
    /// The x of the splitter line during a drag; -1 when not dragging.
    int HorzDragPosition() const { return FHorzDragPosition; }
    void SetHorzDragPosition(int Value) { FHorzDragPosition = Value; }
    /// A drag is under way.
    bool Dragging() const { return FDragging; }
    void SetDragging(bool Value) { FDragging = Value; }
    /// Back to not dragging: drag position -1, dragging off.
    void EndDrag();

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    /// The room the tree and the chart share: client width less 18 and the splitter's width.
    int SharedWidth() const;

    std::int32_t FWidth = 10;
    TColor FColor = clWhite;
    TColor FColorHot = 0x9F9FD5;
    TColor FDotColor = 0xC0C0C0;
    TColor FDotColorHot = clWhite;
    bool FFixed = false;
    TRect FDrawedRect;
    bool FHot = false;
    std::int32_t FHorzDragPosition = -1;
    bool FDragging = false;
};

} // namespace vantrel
