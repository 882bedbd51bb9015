// Decoding pictures from outside with a format check and an allocation limit; bitmaps in the
// bitmap stream format.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/imagedecoder.h"

#include "common/testsupport.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// The buffer writes straight into the returned array and must be open before the image is saved to
// it.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// This format takes 4 bytes a pixel, so 100 x 100 pixels make the 40000 bytes the limit test
// reckons with.
QImage Solid(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

/// A BMP file whose header declares a picture of the given size, with almost no pixel bytes.
QByteArray BmpDeclaring(int width, int height)
{
    // Starting from a real 2 x 2 file keeps the rest of the header valid, so only the declared
    // size is wrong.
    QByteArray bmp = Encoded(Solid(2, 2, qRgb(1, 2, 3)), "BMP");
    // BMP numbers are stored lowest byte first: 60000 is 0xEA60 and becomes 60 EA 00 00.
    auto put32 = [&](int offset, qint32 value) {
        for (int i = 0; i < 4; ++i)
            bmp[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The width is at byte 18 of a BMP file and the height at byte 22.
    put32(18, width);
    put32(22, height);
    return bmp;
}

} // namespace

TEST(ImageDecoder, ReadsOnlyTheNamedFormat)
{
    const QImage image = Solid(3, 2, qRgb(10, 200, 30));
    QString error;
    EXPECT_EQ(DecodeImageLimited(Encoded(image, "BMP"), "BMP", MaxDecodedImageBytes, &error).pixel(2, 1),
              qRgb(10, 200, 30));
    EXPECT_EQ(DecodeImageLimited(Encoded(image, "PNG"), "PNG").size(), QSize(3, 2));
    // JPEG is lossy, so only the size is compared.
    EXPECT_EQ(DecodeImageLimited(Encoded(image, "JPEG"), "JPEG").size(), QSize(3, 2));

    EXPECT_TRUE(DecodeImageLimited(Encoded(image, "PNG"), "BMP", MaxDecodedImageBytes, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(DecodeImageLimited(QByteArray("BM not really a bitmap"), "BMP").isNull());
    EXPECT_TRUE(DecodeImageLimited(QByteArray(), "BMP").isNull());
}

TEST(ImageDecoder, RefusesPicturesAboveTheLimitBeforeAllocating)
{
    QString error;
    // The header asks for 60000 * 60000 * 4 bytes, about 14.4 GB, while the file holds four
    // pixels.
    EXPECT_TRUE(DecodeImageLimited(BmpDeclaring(60000, 60000), "BMP", MaxDecodedImageBytes, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    const QByteArray hundredByHundred = Encoded(Solid(100, 100, qRgb(0, 0, 0)), "BMP");
    // The limit is inclusive: 39999 bytes refuse the picture and 40000 accept it.
    EXPECT_TRUE(DecodeImageLimited(hundredByHundred, "BMP", 100 * 100 * 4 - 1, &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("100 x 100"))) << error.toStdString();
    EXPECT_FALSE(DecodeImageLimited(hundredByHundred, "BMP", 100 * 100 * 4).isNull());
}

TEST(ImageDecoder, BitmapsRoundTripThroughTheStreamFormat)
{
    TBitmap bitmap(3, 2);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(TRect(0, 0, 3, 2));
    // One blue pixel in a corner would reveal swapped rows or columns, which a plain red area
    // would hide.
    bitmap.Canvas().SetPixel(2, 0, clBlue);
    const QByteArray stream = bitmap.SaveToStream();
    ASSERT_TRUE(stream.startsWith("BM"));

    TBitmap back;
    QString error;
    ASSERT_TRUE(back.LoadFromStream(stream, MaxDecodedImageBytes, &error)) << error.toStdString();
    EXPECT_EQ(back.Image(), bitmap.Image());

    // A valid picture of another format and size: had it been taken, the width would now be 5.
    EXPECT_FALSE(back.LoadFromStream(Encoded(Solid(5, 5, qRgb(0, 0, 0)), "PNG"), MaxDecodedImageBytes));
    EXPECT_EQ(back.Width(), 3) << "a refused stream leaves the bitmap unchanged";
    EXPECT_TRUE(TBitmap().SaveToStream().isEmpty());
}
