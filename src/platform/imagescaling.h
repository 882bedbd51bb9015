#pragma once
// Which part of a picture a stretched drawing has to scale when only some of its target shows.

#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QRectF>
#include <QtCore/QSize>

namespace vantrel {

/// The source pixels that cover the visible device pixels (and the filter's margin), where they
/// land on the device, and the size they are averaged to before the painter places them.
struct TScaledPart {
    TRect Source;
    QRectF Target;
    QSize ScaledSize;
};

/// What a picture's sourceRect, stretched to deviceDest of which only visible shows, costs to
/// scale: about the visible size, however far deviceDest reaches.
VANTREL_EXPORT TScaledPart VisiblePart(const TRect& deviceDest, const TRect& visible, const TRect& sourceRect);

} // namespace vantrel
