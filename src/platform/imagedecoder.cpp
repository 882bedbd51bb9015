#include "platform/imagedecoder.h"

#include "platform/graphic.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace vantrel {

namespace {

void SetError(QString* AError, const QString& text)
{
    if (AError)
        *AError = text;
}

quint32 Le32(const QByteArray& data, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uchar>(data[at + i]);
    return value;
}

quint16 Le16(const QByteArray& data, qsizetype at)
{
    return static_cast<quint16>(static_cast<uchar>(data[at]) | (static_cast<uchar>(data[at + 1]) << 8));
}

quint32 Be32(const QByteArray& data, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uchar>(data[at + i]);
    return value;
}

// The BMP header fields the decoder's allocation depends on.
struct TBmpHeader {
    qint64 Width = 0;
    qint64 Height = 0;  // whatever its sign: a negative height is a picture stored top-down
    int BitCount = 0;
    quint32 Compression = 0;
    quint32 PixelOffset = 0;
    bool Valid = false;
};

TBmpHeader ReadBmpHeader(const QByteArray& data)
{
    TBmpHeader h;
    if (data.size() < 26 || !data.startsWith("BM"))
        return h;
    h.PixelOffset = Le32(data, 10);
    const quint32 infoSize = Le32(data, 14);
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
        h.Width = Le16(data, 18);
        h.Height = Le16(data, 20);
        h.BitCount = Le16(data, 24);
    } else {
        if (data.size() < 34)
            return h;
        h.Width = static_cast<qint32>(Le32(data, 18));
        h.Height = static_cast<qint32>(Le32(data, 22));
        h.BitCount = Le16(data, 28);
        h.Compression = Le32(data, 30);
    }
    h.Width = std::llabs(h.Width);
    h.Height = std::llabs(h.Height);
    h.Valid = true;
    return h;
}

// An uncompressed BMP whose pixel rows stop early is padded with zero bytes: the decoder would
// leave the missing rows as whatever the memory held.
QByteArray CompleteBmpPixels(const QByteArray& data)
{
    const TBmpHeader h = ReadBmpHeader(data);
    constexpr quint32 kUncompressed = 0;
    if (!h.Valid || h.Compression != kUncompressed || h.BitCount <= 0 || h.BitCount > 32)
        return data;
    const qint64 stride = ((h.Width * h.BitCount + 31) / 32) * 4;
    const qint64 needed = static_cast<qint64>(h.PixelOffset) + stride * h.Height;
    if (needed <= data.size() || needed > data.size() + MaxDecodedImageBytes)
        return data;
    QByteArray padded = data;
    padded.append(needed - data.size(), '\0');
    return padded;
}

// Palette entries past the end of a short palette are black, whatever the decoder left there.
QImage WithFullColorTable(QImage image)
{
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() >= 256)
        return image;
    QList<QRgb> table = image.colorTable();
    const qsizetype known = table.size();
    table.resize(256);
    for (qsizetype i = known; i < 256; ++i)
        table[i] = qRgb(0, 0, 0);
    image.setColorTable(table);
    return image;
}

bool IsSvgText(const QByteArray& data)
{
    // XML may start with a byte-order mark, blanks, a declaration, comments or a doctype; the
    // first 4 KiB must name the svg element.
    QByteArray head = data.left(4096);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    const QByteArray trimmed = head.trimmed();
    if (!trimmed.startsWith('<'))
        return false;
    return trimmed.startsWith("<svg") || ((trimmed.startsWith("<?xml") || trimmed.startsWith("<!")) && head.contains("<svg"));
}

} // namespace

bool DecodedSizeAllowed(qint64 width, qint64 height, qint64 maxImageBytes, QString* AError)
{
    if (!PictureSizeAllowed(width, height)) {
        SetError(AError, PictureSizeError(width, height));
        return false;
    }
    if (width > 0 && height > 0 && width * height * 4 > maxImageBytes) {
        SetError(AError, QStringLiteral("The picture of %1 x %2 pixels is too large to be read: its pixels would "
                                        "take more than %3 MB.")
                             .arg(width)
                             .arg(height)
                             .arg(maxImageBytes / (1024 * 1024)));
        return false;
    }
    return true;
}

QByteArray SniffPictureFormat(const QByteArray& data)
{
    if (data.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    if (data.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (data.startsWith("QPIC"))
        return QByteArrayLiteral("vpic");
    if (data.startsWith("\x1F\x8B"))
        return QByteArrayLiteral("svgz");
    if (IsSvgText(data))
        return QByteArrayLiteral("svg");
    return QByteArray();
}

QSize DeclaredImageSize(const QByteArray& data, const char* format)
{
    const QByteArray name = QByteArray(format).toLower();
    if (name == "bmp") {
        const TBmpHeader h = ReadBmpHeader(data);
        return h.Valid ? QSize(static_cast<int>(std::min<qint64>(h.Width, INT_MAX)),
                               static_cast<int>(std::min<qint64>(h.Height, INT_MAX)))
                       : QSize();
    }
    if (name == "png") {
        // The IHDR chunk always comes first.
        if (data.size() < 24 || !data.startsWith("\x89PNG\r\n\x1A\n") || data.mid(12, 4) != "IHDR")
            return QSize();
        const quint32 w = Be32(data, 16);
        const quint32 h = Be32(data, 20);
        return QSize(static_cast<int>(std::min<quint32>(w, INT_MAX)), static_cast<int>(std::min<quint32>(h, INT_MAX)));
    }
    if (name == "gif") {
        // The logical screen is what the decoder allocates.
        if (data.size() < 10 || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
            return QSize();
        return QSize(Le16(data, 6), Le16(data, 8));
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, name);
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

QImage DecodeImageLimited(const QByteArray& data, const char* format, qint64 maxImageBytes, QString* AError)
{
    const QString formatName = QString::fromLatin1(format);
    const bool bmp = QByteArray(format).toLower() == "bmp";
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
    // The header gives the size before anything is allocated. A picture whose size cannot be
    // told before decoding is not decoded at all.
    const QSize size = DeclaredImageSize(data, format);
    if (!size.isValid()) {
        SetError(AError, QStringLiteral("The %1 picture does not tell its size.").arg(formatName));
        return QImage();
    }
    if (size.isEmpty()) {
        SetError(AError, QStringLiteral("The %1 picture has no pixels.").arg(formatName));
        return QImage();
    }
    if (!DecodedSizeAllowed(size.width(), size.height(), maxImageBytes, AError))
        return QImage();
    // Rows an uncompressed BMP leaves out are filled in first (the size is known to be sensible).
    const QByteArray bytes = bmp ? CompleteBmpPixels(data) : data;
    QBuffer decodeBuffer;
    decodeBuffer.setData(bytes);
    decodeBuffer.open(QIODevice::ReadOnly);
    QImageReader decoder(&decodeBuffer, QByteArray(format));
    decoder.setAutoDetectImageFormat(false);
    // A second guard for frames and layers the header does not name.
    const qint64 limitMegabytes = std::max<qint64>(1, (maxImageBytes + (1 << 20) - 1) >> 20);
    decoder.setAllocationLimit(static_cast<int>(std::min<qint64>(limitMegabytes, 1 << 30)));
    QImage image;
    const bool read = decoder.read(&image);
    if (!read || image.isNull()) {
        SetError(AError, QStringLiteral("The %1 picture cannot be read: %2").arg(formatName, decoder.errorString()));
        return QImage();
    }
    if (!DecodedSizeAllowed(image.width(), image.height(), maxImageBytes, AError))
        return QImage();
    return WithFullColorTable(image);
}

} // namespace vantrel
