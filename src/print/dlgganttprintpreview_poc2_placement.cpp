#include "print/dlgganttprintpreview_poc2_placement.h"

#include <algorithm>

namespace vantrel {

TPreviewPlacement PlacePreviewContent(TPoint ARoom, TPoint AScrollBars, TPoint AContent)
{
    // A scroll bar along one side takes room from the other: a page just narrower than the
    // scroll box needs a bar across once it needs one down.
    bool across = AContent.X > ARoom.X;
    bool down = AContent.Y > ARoom.Y;
    for (int pass = 0; pass < 2; ++pass) {
        down = AContent.Y > ARoom.Y - (across ? AScrollBars.Y : 0);
        across = AContent.X > ARoom.X - (down ? AScrollBars.X : 0);
    }
    TPreviewPlacement at;
    at.Viewport = TPoint(std::max(ARoom.X - (down ? AScrollBars.X : 0), 0), std::max(ARoom.Y - (across ? AScrollBars.Y : 0), 0));
    at.Image = TPoint(std::max(AContent.X, at.Viewport.X), std::max(AContent.Y, at.Viewport.Y));
    const int left = AContent.X < at.Viewport.X ? (at.Viewport.X - AContent.X) / 2 : 0;
    const int top = AContent.Y < at.Viewport.Y ? (at.Viewport.Y - AContent.Y) / 2 : 0;
    at.Content = TRect(left, top, left + AContent.X, top + AContent.Y);
    return at;
}

} // namespace vantrel
