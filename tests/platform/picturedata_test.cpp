// Pictures keep the bytes of the file they were read from while they are unchanged, so that
// storing them again neither re-encodes them nor changes their content hash.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/picture.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;
using namespace vantrel::test;

namespace {

QByteArray Encoded(const char* format, QImage::Format pixelFormat = QImage::Format_RGB32)
{
    QImage image(7, 5, pixelFormat);
    image.fill(qRgb(10, 120, 200));
    image.setPixel(3, 2, qRgb(250, 20, 30));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

} // namespace

struct SourceCase {
    const char* name;
    const char* format;
    const char* kind;  // FormatName of the graphic the bytes give
};

void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureSourceBytes : public ::testing::TestWithParam<SourceCase> {};

TEST_P(PictureSourceBytes, AreWrittenBackUnchanged)
{
    const QByteArray original = Encoded(GetParam().format);
    TPicture picture;
    ASSERT_TRUE(picture.LoadFromData(original));
    EXPECT_EQ(picture.Graphic()->FormatName(), QString::fromLatin1(GetParam().kind));
    EXPECT_EQ(picture.SaveToData(), original);

    TPicture copy(picture);
    EXPECT_EQ(copy.SaveToData(), original) << "a copy is the same picture";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(picture.SaveToFile(path));
    EXPECT_EQ(ReadFile(path), original);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureSourceBytes,
                         ::testing::Values(SourceCase{"jpeg", "JPEG", "JPEG"}, SourceCase{"png", "PNG", "PNG"},
                                           SourceCase{"bmp", "BMP", "BMP"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureSourceBytes, ChangedPixelsAreEncodedAfresh)
{
    TBitmap bitmap;
    const QByteArray original = Encoded("BMP");
    ASSERT_TRUE(bitmap.LoadFromData(original));
    EXPECT_EQ(bitmap.SaveToData(), original);
    bitmap.Canvas().SetPixel(0, 0, clRed);
    const QByteArray changed = bitmap.SaveToData();
    EXPECT_NE(changed, original);
    TBitmap back;
    ASSERT_TRUE(back.LoadFromData(changed));
    EXPECT_EQ(back.Image().pixel(0, 0), qRgb(255, 0, 0));

    TBitmap resized;
    ASSERT_TRUE(resized.LoadFromData(original));
    resized.SetSize(3, 3);
    EXPECT_NE(resized.SaveToData(), original);

    TPngImage replaced;
    ASSERT_TRUE(replaced.LoadFromData(Encoded("PNG")));
    replaced.SetImage(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_NE(replaced.SaveToData(), Encoded("PNG"));
}

TEST(PictureSourceBytes, BytesOfAnotherFormatAreNotPassedOffAsThePicturesOwn)
{
    // A bitmap reads BMP bytes only: PNG bytes are refused and never written as its own.
    TBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromData(Encoded("PNG")));
    EXPECT_TRUE(bitmap.SaveToData().isEmpty());
    // Raster formats without a kind of their own are kept as PNG images and written as PNG.
    TPicture gif;
    if (gif.LoadFromData(Encoded("GIF", QImage::Format_Indexed8))) {
        EXPECT_EQ(gif.Graphic()->FormatName(), QStringLiteral("PNG"));
        EXPECT_TRUE(gif.SaveToData().startsWith("\x89PNG"));
    }
}

TEST(PictureSourceBytes, EmptyPicturesHaveNoBytes)
{
    TPicture empty;
    EXPECT_TRUE(empty.SaveToData().isEmpty());
    TBitmap none;
    EXPECT_TRUE(none.SaveToData().isEmpty());
    const QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='3'><rect width='4' height='3'/></svg>");
    TPicture vector;
    ASSERT_TRUE(vector.LoadFromData(svg));
    EXPECT_EQ(vector.SaveToData(), svg);
}
