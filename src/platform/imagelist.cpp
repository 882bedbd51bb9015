/*
 * Keeps images of one common size, FWidth x FHeight, and hands them out by index. Each way of
 * adding first turns its kind of transparency (a mask, a key colour or the image's own alpha) into
 * an alpha channel, then goes through AddStrip, which cuts the picture into pieces and reports the
 * change once. An index is simply a position in FImages, so deleting moves the later ones. The
 * reading and drawing methods leave the stored images as they are.
 */
#include "platform/imagelist.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <QtGui/QPainter>

namespace vantrel {

TImageList::TImageList(QObject* owner)
    : QObject(owner)
{
}

TImageList::TImageList(int width, int height, QObject* owner)
    : QObject(owner)
    , FWidth(std::max(1, width))
    , FHeight(std::max(1, height))
{
}

TImageList::~TImageList() = default;

void TImageList::SetWidth(int value)
{
    // At least 1, since AddStrip divides by FWidth. The stored images were cut to the old size,
    // hence the Clear, which also fires OnChange.
    value = std::max(1, value);
    if (value == FWidth)
        return;
    FWidth = value;
    Clear();
}

void TImageList::SetHeight(int value)
{
    value = std::max(1, value);
    if (value == FHeight)
        return;
    FHeight = value;
    Clear();
}

int TImageList::AddStrip(const QImage& argb)
{
    if (argb.isNull() || argb.width() == 0 || argb.height() == 0)
        return -1;
    const int first = Count();
    // Only whole pieces count: with a width of 16, a 50-pixel strip gives 3 images and its last 2
    // columns are dropped. A strip narrower than 16 still gives one.
    const int pieces = std::max(1, argb.width() / FWidth);
    for (int i = 0; i < pieces; ++i) {
        QImage piece(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
        // New QImage memory is uninitialised; the fill makes whatever a small source does not
        // cover transparent.
        piece.fill(Qt::transparent);
        QPainter p(&piece);
        p.drawImage(0, 0, argb, i * FWidth, 0, FWidth, FHeight);
        p.end();
        FImages.push_back(piece);
    }
    Changed();
    return first;
}

int TImageList::Add(const TBitmap& image, const TBitmap* mask)
{
    QImage argb = image.Image().convertToFormat(QImage::Format_ARGB32);
    // Pixels beyond the edge of a smaller mask keep the alpha they came with.
    if (mask && !mask->Empty()) {
        const QImage& m = mask->Image();
        for (int y = 0; y < argb.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                // A black mask pixel marks a drawn pixel; anything else is transparent.
                if (x < m.width() && y < m.height() && (m.pixel(x, y) & 0x00FFFFFF) != 0)
                    line[x] = 0;
            }
        }
    }
    return AddStrip(argb);
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor)
{
    // Must precede the key lookup, which reads a pixel of the bottom row.
    if (image.Empty())
        return -1;
    TColor key = maskColor;
    if (key == clDefault) {
        const QRgb rgb = image.Image().pixel(0, image.Height() - 1);
        key = RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
    return AddStrip(ImageWithColorKey(image.Image(), key));
}

int TImageList::AddImage(const QImage& image)
{
    return AddStrip(image.convertToFormat(QImage::Format_ARGB32));
}

void TImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Later images move down by one, so indexes held elsewhere above this one no longer fit.
    FImages.erase(FImages.begin() + index);
    Changed();
}

void TImageList::Clear()
{
    FImages.clear();
    Changed();
}

QImage TImageList::GetImage(int index) const
{
    if (index < 0 || index >= Count())
        return QImage();
    return FImages[static_cast<size_t>(index)];
}

bool TImageList::GetBitmap(int index, TBitmap& bitmap) const
{
    if (index < 0 || index >= Count())
        return false;
    bitmap.SetImage(ImageOverColor(FImages[static_cast<size_t>(index)], clWhite));
    return true;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    QImage image = FImages[static_cast<size_t>(index)];
    if (!enabled) {
        // Greyed: the luminance of each pixel, lightened, alpha kept.
        QImage grey = image.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < grey.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(row));
            for (int col = 0; col < grey.width(); ++col) {
                // Maps black to 128 and white to 255. This needs the unpremultiplied format: in a
                // premultiplied one no channel may exceed the alpha.
                const int g = 128 + qGray(line[col]) / 2;
                line[col] = qRgba(g, g, g, qAlpha(line[col]));
            }
        }
        image = grey;
    }
    canvas.DrawImage(Bounds(x, y, FWidth, FHeight), image, TRect(0, 0, image.width(), image.height()));
}

void TImageList::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace vantrel
