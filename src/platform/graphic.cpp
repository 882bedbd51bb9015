/*
 * Holds the shared loading, saving and change notification of pictures, plus the picture size
 * limit. A file's bytes pass from LoadFromFile through LoadFromData to the kind's own ReadData;
 * for pixel pictures that decodes them, hands the pixels to SetImage and then keeps the bytes.
 * SaveToData returns those kept bytes while they last and encodes the pixels otherwise, and
 * SaveToFile writes what it returns. SetImage replaces the pixels, so it also forgets the old
 * bytes and fires OnChange.
 */
#include "platform/graphic.h"

#include "platform/atomicfile.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/filebytes.h"
#include "platform/imagedecoder.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

namespace vantrel {

TGraphic::~TGraphic() = default;

void TGraphic::Changed()
{
    if (OnChange)
        OnChange();
}

void TGraphic::SetTransparent(bool value)
{
    // Setting the same value again does not fire OnChange.
    if (FTransparent == value)
        return;
    FTransparent = value;
    Changed();
}

bool TGraphic::LoadFromData(const QByteArray& data, QString* AError)
{
    // ReadData needs a string to write to, while AError may be null; on success AError is left
    // untouched.
    QString error;
    if (ReadData(data, error))
        return true;
    if (AError)
        *AError = error;
    return false;
}

bool TGraphic::LoadFromFile(const QString& path, QString* AError)
{
    QByteArray data;
    if (!ReadFileBytes(path, MaxPictureFileBytes, data, AError))
        return false;
    return LoadFromData(data, AError);
}

QString TGraphic::NotThisKindError() const
{
    return QStringLiteral("The data is not a %1 picture.").arg(FormatName());
}

bool TGraphic::SaveToFile(const QString& path) const
{
    // Through a temporary file: a failed save leaves the old file whole.
    const QByteArray data = SaveToData();
    // Empty data means the picture could not be written, so the old file is left alone instead of
    // being replaced by an empty one.
    return !data.isEmpty() && WriteFileAtomically(path, data);
}

QImage ImageOverColor(const QImage& image, TColor background)
{
    if (background == clNone || image.isNull())
        return image;
    // RGB32 has no alpha channel, so the result is opaque.
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(ToQColor(background));
    QPainter p(&result);
    p.drawImage(0, 0, image);
    p.end();
    return result;
}

// ---------------------------------------------------------------------------------------------
// The picture limit

bool PictureSizeAllowed(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return true;
    // The sides are tested first, so the product is at most 2^30 and cannot overflow; 32768 x 8192
    // just passes, 32768 x 8193 fails.
    return width <= MaxPictureSide && height <= MaxPictureSide && width * height <= MaxPicturePixels;
}

QString PictureSizeError(qint64 width, qint64 height)
{
    return QStringLiteral("The picture is %1 x %2 pixels; pictures may have at most %3 pixels a side and %4 pixels in all.")
        .arg(width)
        .arg(height)
        .arg(MaxPictureSide)
        .arg(MaxPicturePixels);
}

void CheckPictureSize(qint64 width, qint64 height)
{
    if (!PictureSizeAllowed(width, height))
        throw EVantrelError(PictureSizeError(width, height));
}

// ---------------------------------------------------------------------------------------------

void TRasterImage::Draw(TCanvas& canvas, const TRect& r) const
{
    const QImage image = DrawnImage();
    if (image.isNull())
        return;
    canvas.DrawImage(r, image, TRect(0, 0, image.width(), image.height()));
}

QImage TRasterImage::ToImage(TColor background) const
{
    return ImageOverColor(DrawnImage(), background);
}

bool TRasterImage::ReadData(const QByteArray& data, QString& AError)
{
    // The content decides, never the name: a PNG is no bitmap.
    const QImage image = DecodeImageLimited(data, FormatName().toLatin1().constData(), MaxDecodedImageBytes, &AError);
    if (image.isNull())
        return false;
    // SetImage clears FSourceData, so the bytes must be stored after it.
    SetImage(image);
    FSourceData = data;
    return true;
}

QByteArray TRasterImage::SaveToData() const
{
    if (!FSourceData.isEmpty())
        return FSourceData;
    if (FImage.isNull())
        return QByteArray();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = FormatName().toLatin1();
    return FImage.save(&buffer, format.constData()) ? data : QByteArray();
}

bool TRasterImage::LoadFromResource(TResourceKind kind, const QString& name)
{
    const QImage image = ResourceImage(kind, name);
    if (image.isNull())
        return false;
    SetImage(image);
    return true;
}

void TRasterImage::SetImage(const QImage& image)
{
    // Must happen before Changed: a handler that saves would otherwise get the old file's bytes.
    DropSourceData();
    FImage = image.convertToFormat(StorageFormat());
    Changed();
}

} // namespace vantrel
