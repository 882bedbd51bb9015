#pragma once
// Decoding pictures that come from outside (files, images stored inside other files) with a
// format check and an allocation limit, so that a few hostile bytes cannot make the program
// allocate gigabytes or hand them to a decoder of another format.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace vantrel {

/// The most memory the pixels of one picture read from outside may take, at four bytes a pixel
/// (Qt's own image reader stops at the same amount). Every loader checks the size the picture
/// declares against it before anything is decoded.
constexpr qint64 MaxDecodedImageBytes = 256LL * 1024 * 1024;

/// Whether a picture of this size may be read: within the picture limit (graphic.h) and its
/// pixels within maxImageBytes. False with the reason in AError otherwise.
VANTREL_EXPORT bool DecodedSizeAllowed(qint64 width, qint64 height, qint64 maxImageBytes = MaxDecodedImageBytes,
                                       QString* AError = nullptr);

/// The format of picture bytes told by their first bytes: "bmp", "png", "jpeg", "gif", "svg",
/// "svgz" or "vpic" (a picture recorded by TMetafile); empty when no known signature starts them.
VANTREL_EXPORT QByteArray SniffPictureFormat(const QByteArray& data);

/// The size a raster picture's header declares, read from the header alone (a BMP's height
/// counts whatever its sign); an invalid size when the header does not tell it.
VANTREL_EXPORT QSize DeclaredImageSize(const QByteArray& data, const char* format);

/// Decodes picture bytes of exactly this format ("BMP", "JPEG", "PNG", "GIF", ...). A null image,
/// with the reason in AError, when the bytes are not a picture of that format, when their header
/// tells no size, or when that size is beyond DecodedSizeAllowed; nothing of that size is
/// allocated. Pixels the decoder leaves undefined (a BMP whose palette is shorter than its
/// indexes) come back black, never as uninitialised memory.
VANTREL_EXPORT QImage DecodeImageLimited(const QByteArray& data, const char* format,
                                         qint64 maxImageBytes = MaxDecodedImageBytes,
                                         QString* AError = nullptr);

} // namespace vantrel
