#pragma once
// Decoding pictures that come from outside (files, images stored inside other files) with a
// format check and an allocation limit, so that a few hostile bytes cannot make the program
// allocate gigabytes or hand them to a decoder of another format.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace vantrel {

/// The most memory the pixels of one decoded picture may take (a 16-megapixel picture at four
/// bytes a pixel).
constexpr qint64 MaxDecodedImageBytes = 64LL * 1024 * 1024;

/// Decodes picture bytes of exactly this format ("BMP", "JPEG", "PNG"). A null image, with the
/// reason in AError, when the bytes are not a picture of that format, when it is beyond the
/// picture limit (graphic.h) or when its pixels would take more than maxImageBytes; nothing of
/// that size is allocated.
VANTREL_EXPORT QImage DecodeImageLimited(const QByteArray& data, const char* format,
                                         qint64 maxImageBytes = MaxDecodedImageBytes,
                                         QString* AError = nullptr);

} // namespace vantrel
