#pragma once
// The named pictures and cursors embedded in the library. Names are looked up in this registry
// only, ignoring case; a name is never taken as a file path, and an unknown name yields nothing
// (callers then draw nothing).

#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

namespace vantrel {

/// The three name spaces of embedded resources.
enum TResourceKind : std::uint8_t { rkPng, rkBitmap, rkCursor };

/// The image of a named resource of that kind; a null image for an unknown name.
VANTREL_EXPORT QImage ResourceImage(TResourceKind kind, const QString& name);
VANTREL_EXPORT bool ResourceExists(TResourceKind kind, const QString& name);
/// The hot spot of a cursor resource ((0, 0) for an unknown name).
VANTREL_EXPORT TPoint ResourceCursorHotSpot(const QString& name);
/// Every registered name of a kind, in upper case.
VANTREL_EXPORT QStringList ResourceNames(TResourceKind kind);

/// Adds or replaces a named resource in memory (a host's own icon, say); a null image removes it.
VANTREL_EXPORT void RegisterResourceImage(TResourceKind kind, const QString& name, const QImage& image,
                                          TPoint hotSpot = TPoint());

} // namespace vantrel
