#include "platform/imagedecoder.h"

#include "platform/graphic.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include <algorithm>

namespace vantrel {

namespace {

void SetError(QString* AError, const QString& text)
{
    if (AError)
        *AError = text;
}

} // namespace

QImage DecodeImageLimited(const QByteArray& data, const char* format, qint64 maxImageBytes, QString* AError)
{
    const QString formatName = QString::fromLatin1(format);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArray(format));
    // Only the named format: bytes of another format never reach its decoder.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        SetError(AError, QStringLiteral("The data is not a %1 picture.").arg(formatName));
        return QImage();
    }
    // The header gives the size before anything is allocated; 4 bytes a pixel is the most any
    // decoded format here takes.
    const QSize size = reader.size();
    if (size.isValid() && !PictureSizeAllowed(size.width(), size.height())) {
        SetError(AError, PictureSizeError(size.width(), size.height()));
        return QImage();
    }
    if (size.isValid() && (size.isEmpty() || static_cast<qint64>(size.width()) * size.height() * 4 > maxImageBytes)) {
        SetError(AError, size.isEmpty() ? QStringLiteral("The %1 picture has no pixels.").arg(formatName)
                                        : QStringLiteral("The %1 picture of %2 x %3 pixels is too large.")
                                              .arg(formatName)
                                              .arg(size.width())
                                              .arg(size.height()));
        return QImage();
    }
    // A second guard for headers that do not tell the size.
    const qint64 limitMegabytes = std::max<qint64>(1, (maxImageBytes + (1 << 20) - 1) >> 20);
    reader.setAllocationLimit(static_cast<int>(std::min<qint64>(limitMegabytes, 1 << 30)));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        SetError(AError, QStringLiteral("The %1 picture cannot be read: %2").arg(formatName, reader.errorString()));
        return QImage();
    }
    if (!PictureSizeAllowed(image.width(), image.height())) {
        SetError(AError, PictureSizeError(image.width(), image.height()));
        return QImage();
    }
    return image;
}

} // namespace vantrel
