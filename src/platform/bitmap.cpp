/*
 * Keeps a picture in one 32-bit image that a lazily made canvas paints into directly, and derives
 * a colour-keyed copy when it is drawn transparent. The canvas holds a pointer to the image
 * member, so code that reads or replaces the pixels first releases the canvas handle to end any
 * running painter. New pixels go through ImageChanged, which drops the masked copy and the source
 * bytes before it notifies. Painting through the canvas drops the same two caches by way of its
 * change handler.
 */
#include "platform/bitmap.h"

#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/imagedecoder.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

namespace vantrel {

QImage ImageWithColorKey(const QImage& image, TColor key)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // Only the colour bits are compared, because stored pixels carry an alpha byte: 0xFFFF0000
    // matches a red key once masked to 0x00FF0000.
    const QRgb keyRgb = ToQColor(key).rgb() & 0x00FFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == keyRgb)
                line[x] = 0;
        }
    }
    return result;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height)
{
    SetSize(width, height);
}

TBitmap::TBitmap(const TBitmap& other)
    : TRasterImage(other)
    , FTransparentMode(other.FTransparentMode)
    , FTransparentColor(other.FTransparentColor)
    , FPixelFormat(other.FPixelFormat)
{
    // A deep copy: the other bitmap's canvas may still be painting into its pixels.
    FImage = other.Image().copy();
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this == &other)
        return *this;
    // The canvas object survives the assignment, since it points at the member and not at the
    // pixels; only its painter has to end.
    if (FCanvas)
        FCanvas->ReleaseHandle();
    FImage = other.Image().copy();
    FTransparent = other.FTransparent;
    FTransparentMode = other.FTransparentMode;
    FTransparentColor = other.FTransparentColor;
    FPixelFormat = other.FPixelFormat;
    ImageChanged();
    // Copied after ImageChanged, which would otherwise drop the bytes just taken over.
    FSourceData = other.FSourceData;
    return *this;
}

TBitmap::~TBitmap()
{
    // The canvas's painter must end before the pixels go.
    FCanvas.reset();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
    return std::make_unique<TBitmap>(*this);
}

void TBitmap::SetImage(const QImage& image)
{
    if (FCanvas)
        FCanvas->ReleaseHandle();
    // Transparent pixels of the source become white, as when a picture is drawn onto a new bitmap.
    FImage = ImageOverColor(image, clWhite).convertToFormat(QImage::Format_RGB32);
    ImageChanged();
}

void TBitmap::Assign(const TGraphic& source)
{
    if (&source == this)
        return;
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        *this = *bitmap;
        return;
    }
    SetImage(source.ToImage(clWhite));
}

void TBitmap::SetSize(int width, int height)
{
    CheckPictureSize(width, height);
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size returns without dropping caches or notifying.
    if (width == FImage.width() && height == FImage.height() && !FImage.isNull())
        return;
    // The new image is built before the old one is touched, so a throw here leaves the bitmap
    // unchanged.
    QImage resized(width, height, QImage::Format_RGB32);
    // Within the limit the memory can still run out: say so rather than shrink to nothing.
    if (resized.isNull() && width > 0 && height > 0)
        throw EVantrelError(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels.").arg(width).arg(height));
    if (FCanvas)
        FCanvas->ReleaseHandle();
    resized.fill(Qt::white);
    if (!FImage.isNull() && width > 0 && height > 0) {
        // The old pixels keep their place at the top left: going from 4 x 4 to 6 x 2 keeps the
        // upper two rows and leaves two white columns on the right. The block ends the painter
        // before the image is handed over.
        QPainter p(&resized);
        p.drawImage(0, 0, FImage);
    }
    FImage = resized;
    ImageChanged();
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas) {
        if (FImage.isNull())
            FImage = QImage(0, 0, QImage::Format_RGB32);
        FCanvas = std::make_unique<TCanvas>(&FImage);
        FCanvas->OnChange = [this] {
            FMaskedValid = false;
            DropSourceData();
        };
    }
    return *FCanvas;
}

void TBitmap::SetTransparentMode(TTransparentMode value)
{
    if (FTransparentMode == value)
        return;
    FTransparentMode = value;
    FMaskedValid = false;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    // A fixed mode whose colour is still clDefault falls through to the corner pixel.
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault)
        return FTransparentColor;
    const QImage& image = Image();
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return clDefault;
    const QRgb rgb = image.pixel(0, image.height() - 1);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TBitmap::SetTransparentColor(TColor value)
{
    FTransparentColor = value;
    FTransparentMode = value == clDefault ? tmAuto : tmFixed;
    FMaskedValid = false;
    Changed();
}

bool TBitmap::LoadFromResourceName(const QString& name)
{
    return LoadFromResource(rkBitmap, name);
}

// The result refers to the live member, so later painting or resizing shows through it; copy it to
// keep a snapshot.
const QImage& TBitmap::Image() const
{
    // End painting first: a painter still working on the pixels would write into copies
    // that share them.
    if (FCanvas)
        FCanvas->ReleaseHandle();
    return FImage;
}

QByteArray TBitmap::SaveToData() const
{
    Image();  // ends the painting first
    return TRasterImage::SaveToData();
}

QByteArray TBitmap::SaveToStream() const
{
    return SaveToData();
}

bool TBitmap::LoadFromStream(const QByteArray& data, qint64 maxImageBytes, QString* AError)
{
    const QImage image = DecodeImageLimited(data, "BMP", maxImageBytes, AError);
    if (image.isNull())
        return false;
    SetImage(image);
    return true;
}

QImage TBitmap::DrawnImage() const
{
    const QImage& image = Image();
    if (!FTransparent || image.isNull())
        return image;
    if (!FMaskedValid) {
        // Built once and reused until the pixels, the mode or the key colour change.
        FMaskedCache = ImageWithColorKey(image, TransparentColor());
        FMaskedValid = true;
    }
    return FMaskedCache;
}

void TBitmap::ImageChanged()
{
    FMaskedValid = false;
    DropSourceData();
    // Comes last, so that whatever the notification triggers finds the stale mask and source bytes
    // already gone.
    Changed();
}

} // namespace vantrel
