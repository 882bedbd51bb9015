#pragma once
// Where the preview window's image stands in its scroll box and where the page (or the grid of
// all pages) stands in the image. The scroll box shows its scroll bars only where the image is
// larger than its inside, so the inside it will show follows from the image: laying out from the
// scroll box's own size never depends on the scroll bars or the viewport of the last layout.

#include "platform/types.h"
#include "vantrel_export.h"

namespace vantrel {

struct TPreviewPlacement {
    /// The part of the image the scroll box shows once it has laid itself out.
    TPoint Viewport;
    /// The preview image: the content, and at least the viewport.
    TPoint Image;
    /// The content's place in the image, centred in the viewport where it is smaller.
    TRect Content;
};

/// ARoom: the scroll box's inside without scroll bars; AScrollBars: the width of its vertical
/// and the height of its horizontal scroll bar; AContent: the size of what the image shows.
VANTREL_EXPORT TPreviewPlacement PlacePreviewContent(TPoint ARoom, TPoint AScrollBars, TPoint AContent);

} // namespace vantrel
