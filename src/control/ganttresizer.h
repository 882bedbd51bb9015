#pragma once
// The resizer: the state of a drag that resizes a row, a column or the indicator column, and
// applying it. The mouse handling arms it while the mouse is over a resize grip (object and
// mode), starts it at the press (initial point, dragging), moves it (current point, which the
// drawer shows as a line) and applies it at the release.

#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <cstdint>

namespace vantrel {

class TGanttRow;
class TVantrel;

/// Which way a drag resizes: none, a width (column, indicator column) or a height (row).
enum TResizeMode : std::uint8_t { rmNone, rmHorizontal, rmVertical };

class VANTREL_EXPORT TGanttResizer : public TObject {
public:
    explicit TGanttResizer(TVantrel* AOwner);
    ~TGanttResizer() override;
    TGanttResizer(const TGanttResizer&) = delete;
    TGanttResizer& operator=(const TGanttResizer&) = delete;

    TResizeMode ResizeMode() const { return FResizeMode; }
    void SetResizeMode(TResizeMode Value) { FResizeMode = Value; }
    /// The mouse point of the drag now.
    TPoint Pos() const { return FPos; }
    void SetPos(TPoint Value) { FPos = Value; }
    /// The mouse point where the drag began.
    TPoint PosInitial() const { return FPosInitial; }
    void SetPosInitial(TPoint Value) { FPosInitial = Value; }
    bool Dragging() const { return FDragging; }
    void SetDragging(bool Value) { FDragging = Value; }

    /// The row, column or indicator column being resized; null when none.
    TObject* FResizerObject = nullptr;

    /// Applies the drag from PosInitial to Pos to the resized object, with an undo snapshot:
    /// a row's height (2..250 pixels, and the other selected rows with it when the options say
    /// so), a column's or the indicator column's width (within its own limits).
    void UpdateResizedObject();

    /// Back to idle: mode rmNone, no object, not dragging.
    void Reset();
    /// An object being freed: when it is the resized one, the resizer goes back to idle, so that
    /// a release never writes into it.
    void ForgetObject(const TObject* AObject);

private:
    void ResizeRow(TGanttRow* ARow, int ADelta);

    TVantrel* FOwner;
    TResizeMode FResizeMode = rmNone;
    TPoint FPos{-1, -1};
    TPoint FPosInitial{-1, -1};
    bool FDragging = false;
};

} // namespace vantrel
