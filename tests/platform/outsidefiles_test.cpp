// Files from someone else: each case is the smallest hand-made input that showed a fault of a
// reader (a crash, a huge allocation, a lost picture, a save reported wrongly).

#include "platform/atomicfile.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/filebytes.h"
#include "platform/font.h"
#include "platform/imagedecoder.h"
#include "platform/inifile.h"
#include "platform/picture.h"
#include "platform/recordedpicture.h"

#include "common/fuzzsupport.h"
#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPicture>

#include <climits>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// ---- recorded pictures, built record by record ----

QByteArray Payload(const std::function<void(QDataStream&)>& write)
{
    // The callback gets a stream in the Qt 6.0 format, big-endian unless it sets another order, as
    // the BMP and GIF builders below do. The version is fixed because the bytes of types such as
    // QFont and QPen depend on it, and Recording announces the same version in its header.
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    write(s);
    return bytes;
}

QByteArray Record(quint8 kind, const QByteArray& payload)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(kind));
    // A length byte of 255 marks the long form, so 254 is the longest payload with a one-byte
    // length. A payload of 254 bytes gets FE, while one of 255 bytes gets FF followed by 00 00 00
    // FF.
    if (payload.size() < 255) {
        bytes.append(static_cast<char>(payload.size()));
    } else {
        bytes.append('\xFF');
        bytes.append(Payload([&](QDataStream& s) { s << quint32(payload.size()); }));
    }
    return bytes + payload;
}

/// A recording of a 7 x 5 picture holding the records (and the end record), with a right checksum.
QByteArray Recording(const QList<QByteArray>& records, quint32 countAdjust = 0)
{
    // The part before the first record is 32 bytes: the magic at 0, the checksum at 4, the stream
    // version at 6, the begin record at 10 with its rectangle at 12 and the record count at 28.
    // The first record's kind is therefore at 32 and its length byte at 33. Tests below patch
    // bytes at these offsets, so a change of this layout must be followed there.
    QByteArray bytes = Payload([&](QDataStream& s) {
        s.writeRawData("QPIC", 4);
        s << quint16(0) << quint16(QDataStream::Qt_6_0) << quint16(0);
        // The count includes the end record: one record gives 2, and a countAdjust of 5 then makes
        // the header claim 7.
        s << quint8(30) << quint8(4) << qint32(0) << qint32(0) << qint32(7) << qint32(5)
          << quint32(records.size() + 1 + countAdjust);
    });
    for (const QByteArray& record : records)
        bytes += record;
    bytes += Record(31, {});
    // The checksum is set last because the records are part of the finished bytes. A test that
    // patches the result sets it again, so that the reader gets as far as the patched value.
    return WithRecordingChecksum(bytes);
}

// The payload is four doubles, 32 bytes, so the record takes 34 bytes and its length byte is 0x20.
const QByteArray kBlueRect = Record(5, Payload([](QDataStream& s) { s << QRectF(0, 0, 7, 5); }));

struct RecordingCase {
    const char* name;
    // The bytes come from a function, so they are built when a test asks for them and not when the
    // table is registered.
    std::function<QByteArray()> bytes;
};

class HostileRecording : public ::testing::TestWithParam<RecordingCase> {};

} // namespace

// This is the control for the refusals below: records built by the same helpers must pass, which
// ties a refusal to the fault of its case and not to how the helpers lay out bytes.
TEST(RecordedPicture, AHandMadeRecordingOfOneRectangleIsRead)
{
    // TextAtAResolutionOfZero sends this payload with 0.0 in place of the 1.0, so that one number
    // separates the accepted text from the refused one.
    const QByteArray text = Record(21, Payload([](QDataStream& s) {
        s << QPointF(1, 4) << QStringLiteral("a") << QFont(QStringLiteral("DejaVu Sans")) << quint32(0) << 1.0 << 0.0;
    }));
    EXPECT_TRUE(CheckRecordedPicture(Recording({kBlueRect, text})));
    TMetafile picture;
    QString error;
    ASSERT_TRUE(picture.LoadFromData(Recording({kBlueRect}), &error)) << error.toStdString();
    EXPECT_EQ(picture.Width(), 7);
    EXPECT_EQ(picture.Height(), 5);
}

struct BoundingBoxRow {
    const char* name;
    qint32 left, top, width, height;
};

class RecordedBoundingBox : public ::testing::TestWithParam<BoundingBoxRow> {};

// The header's rectangle is checked in 64 bits: its corners would wrap in int.
TEST_P(RecordedBoundingBox, BeyondTheDrawableCoordinatesIsRefused)
{
    const BoundingBoxRow& row = GetParam();
    // The recording is sound until the 16 bytes of the rectangle are replaced. The new box has the
    // same length, four 32-bit numbers, so the offsets after it still hold and just the checksum
    // has to be made again.
    QByteArray bytes = Recording({kBlueRect});
    const QByteArray box = Payload([&](QDataStream& s) { s << row.left << row.top << row.width << row.height; });
    bytes.replace(12, 16, box);  // after the begin record's kind and length
    QString error;
    EXPECT_FALSE(CheckRecordedPicture(WithRecordingChecksum(bytes), nullptr, &error));
    // The wording is checked as well, because a refusal for another reason, such as the checksum,
    // would also return false.
    EXPECT_TRUE(error.contains(QStringLiteral("bounding rectangle"))) << error.toStdString();
}

// INT_MAX + 7 and 1 + INT_MAX do not fit a 32-bit int. INT_MIN tries the other end, where adding
// the width does not overflow. The last row has its left edge at 9999997, below ten million, and
// its right edge at 10000004, so a check of the left edge alone would let it through.
INSTANTIATE_TEST_SUITE_P(Header, RecordedBoundingBox,
                         ::testing::Values(BoundingBoxRow{"LeftAtTheEndOfInt", INT_MAX, 0, 7, 5},
                                           BoundingBoxRow{"TopAtTheEndOfInt", 0, INT_MAX, 7, 5},
                                           BoundingBoxRow{"WidthToTheEndOfInt", 1, 0, INT_MAX, 5},
                                           BoundingBoxRow{"LeftAtTheStartOfInt", INT_MIN, 0, 7, 5},
                                           BoundingBoxRow{"JustBeyondTheCoordinates", 10000000 - 3, 0, 7, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player would read these and crash, allocate gigabytes or paint with NaN; each is refused
// before anything is replayed, and the picture keeps what it held.
TEST_P(HostileRecording, IsRefusedBeforeReplay)
{
    // A good picture is loaded first, so the width of 7 after the failed load shows that it was
    // neither replaced nor cleared.
    TMetafile picture;
    ASSERT_TRUE(picture.LoadFromData(Recording({kBlueRect})));
    QString error;
    EXPECT_FALSE(picture.LoadFromData(GetParam().bytes(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(picture.Width(), 7);
    // The holder is a second way in for the same bytes and must refuse them too, here starting
    // from an empty picture.
    TPicture holder;
    EXPECT_FALSE(holder.LoadFromData(GetParam().bytes()));
}

// Record and Recording supply matching lengths, an end record and a checksum, so a case that uses
// them unpatched is left with the fault it is named after. The first two show the scale:
// 0x40000000 points of two doubles would take 16 GiB and are announced by a payload of five bytes,
// and 2147483647 path elements by one of four bytes. Counts have to be compared with the bytes
// present before memory is reserved for them.
INSTANTIATE_TEST_SUITE_P(
    Records, HostileRecording,
    ::testing::Values(
        RecordingCase{"PolygonOfAThousandMillionPoints",
                      [] { return Recording({Record(13, Payload([](QDataStream& s) { s << quint32(0x40000000) << qint8(0); }))}); }},
        RecordingCase{"PathOfTwoThousandMillionElements",
                      [] { return Recording({Record(25, Payload([](QDataStream& s) { s << qint32(0x7FFFFFFF); }))}); }},
        RecordingCase{"PathStartingWithAControlPoint",
                      [] {
                          return Recording({Record(25, Payload([](QDataStream& s) {
                              // The path has one element, of type 3, which in QPainterPath is the
                              // data of a curve. Such an element follows the one that opens the
                              // curve, so a path beginning with it has no curve to complete.
                              s << qint32(1) << qint32(3) << 1.0 << 1.0 << qint32(0) << qint32(0);
                          }))});
                      }},
        RecordingCase{"RegionBuiltFromNestedOperations",
                      [] {
                          return Recording({Record(61, Payload([](QDataStream& s) {
                              // The region's own data are the 8 bytes after the first number, an
                              // operation and a 32-bit value; the last byte of the payload lies
                              // outside them. An operation that combines regions makes Qt read
                              // further regions from inside the data, so the input would decide
                              // how deep the reading goes.
                              s << quint32(8) << qint32(6) << quint32(0) << qint8(1);
                          }))});
                      }},
        RecordingCase{"RegionOfFourThousandMillionRectangles",
                      [] {
                          return Recording({Record(61, Payload([](QDataStream& s) {
                              // The layout is that of the case above, now with a list of
                              // rectangles. The 8 bytes end right after the count of 4294967295,
                              // so not one rectangle is there to back it.
                              s << quint32(8) << qint32(10) << quint32(0xFFFFFFFF) << qint8(1);
                          }))});
                      }},
        RecordingCase{"OpacityNotANumber",
                      [] {
                          return Recording({Record(66, Payload([](QDataStream& s) {
                              // NaN is neither below 0 nor above 1, so a range check written as
                              // two such comparisons lets it pass. It needs a test that fails for
                              // NaN.
                              s << std::numeric_limits<double>::quiet_NaN();
                          }))});
                      }},
        RecordingCase{"RectangleAtInfinity",
                      [] {
                          return Recording({Record(5, Payload([](QDataStream& s) {
                              // The position and the height are ordinary numbers and the width
                              // alone is infinite, so all four have to be looked at.
                              s << QRectF(0, 0, std::numeric_limits<double>::infinity(), 5);
                          }))});
                      }},
        RecordingCase{"ProjectiveTransform",
                      [] {
                          return Recording({Record(55, Payload([](QDataStream& s) {
                              // With this matrix the divisor of a mapped point is 1 * x + 0 * y +
                              // 0, that is x itself. Points on the line x = 0 would be divided by
                              // zero.
                              s << QTransform(1, 0, 1, 0, 1, 0, 0, 0, 0) << qint8(0);
                          }))});
                      }},
        RecordingCase{"TextAtAResolutionOfZero",
                      [] {
                          return Recording({Record(21, Payload([](QDataStream& s) {
                              s << QPointF(1, 4) << QStringLiteral("a") << QFont(QStringLiteral("DejaVu Sans")) << quint32(0)
                                << 0.0 << 0.0;
                          }))});
                      }},
        RecordingCase{"RestoreWithoutSave", [] { return Recording({Record(33, {})}); }},
        RecordingCase{"RecordOfAnUnknownKind", [] { return Recording({Record(200, QByteArray(4, '\0'))}); }},
        RecordingCase{"RecordLongerThanTheData",
                      [] {
                          QByteArray bytes = Recording({kBlueRect});
                          // The value 0x70 claims 112 payload bytes where 34 follow, the 32 of the
                          // rectangle and the 2 of the end record.
                          bytes[33] = '\x70';  // the rectangle's length byte
                          return WithRecordingChecksum(bytes);
                      }},
        RecordingCase{"PayloadLongerThanItsRecord",
                      [] { return Recording({Record(5, Payload([](QDataStream& s) { s << QRectF(0, 0, 7, 5) << 1.0; }))}); }},
        RecordingCase{"RecordCountThatDisagrees", [] { return Recording({kBlueRect}, 5); }},
        RecordingCase{"NoEndRecord", [] { return Recording({kBlueRect}).chopped(2); }},
        RecordingCase{"BrushWithATextureImage",
                      [] {
                          return Recording({Record(47, Payload([](QDataStream& s) {
                              // Style 24 is Qt::TexturePattern, for which Qt's brush reader goes
                              // on to read an image from the stream. The refusal has to come from
                              // the style, before an image decoder is started on what follows.
                              s << quint8(24) << QColor(Qt::red) << qint32(0x89504E47);
                          }))});
                      }},
        RecordingCase{"PenAMillionPixelsWide",
                      [] {
                          // The width is eight bytes inside the streamed pen. Overwriting them in
                          // place leaves the style, the brush and the rest as QPen wrote them.
                          QByteArray pen = Payload([](QDataStream& s) { s << QPen(Qt::red); });
                          const QByteArray width = Payload([](QDataStream& s) { s << 1e6; });
                          pen.replace(3, 8, width);  // after the style bits and the cosmetic flag
                          return Recording({Record(46, pen)});
                      }},
        RecordingCase{"FontOfAMillionPoints",
                      [] {
                          return Recording({Record(45, Payload([](QDataStream& s) {
                              QFont font(QStringLiteral("DejaVu Sans"));
                              font.setPointSizeF(1e6);
                              s << font;
                          }))});
                      }},
        RecordingCase{"StreamVersionOfAnotherLayout",
                      [] {
                          QByteArray bytes = Recording({kBlueRect});
                          // The version is stored big-endian, so these two bytes read as 0x000D
                          // while the records stay in the 6.0 layout.
                          bytes[6] = 0;
                          bytes[7] = 0x0D;  // stream version 13 (Qt 5.0)
                          return WithRecordingChecksum(bytes);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the canvas records reads back: texts, fonts, dashed pens, hatched brushes, clipping,
// polygons, ellipses and pictures.
TEST(RecordedPicture, EverythingTheCanvasRecordsReadsBack)
{
    TMetafile recorded;
    recorded.SetSize(60, 40);
    TCanvas& c = recorded.Canvas();
    c.Font().SetName(QStringLiteral("DejaVu Sans"));
    c.Font().SetSize(9);
    c.Font().SetStyle(TFontStyles{fsBold, fsUnderline});
    c.TextOut(2, 2, QStringLiteral("Maß ²"));
    c.Pen().SetStyle(psDash);
    c.Pen().SetWidth(1);
    c.Brush().SetStyle(bsDiagCross);
    c.Brush().SetColor(clRed);
    c.Rectangle(1, 1, 30, 20);
    c.PushClipRect(TRect(0, 0, 40, 30));
    c.Polygon({TPoint(0, 0), TPoint(10, 5), TPoint(3, 9)});
    c.Ellipse(5, 5, 25, 15);
    // The clip ends at 40 x 30. It has to go before the line to (50, 30) and the image that starts
    // at x = 40, or they would be cut off.
    c.PopClipRect();
    c.Pen().SetStyle(psSolid);
    c.Pen().SetWidth(3);
    c.LineTo(50, 30);
    c.DrawImage(TRect(40, 20, 50, 30), QImage(4, 4, QImage::Format_RGB32), TRect(0, 0, 4, 4));
    const QByteArray bytes = recorded.SaveToData();

    QString error;
    // The check runs on the canvas's own output, so a rule meant for hostile recordings fails here
    // if it also refuses something the canvas draws.
    EXPECT_TRUE(CheckRecordedPicture(bytes, nullptr, &error)) << error.toStdString();
    TMetafile back;
    ASSERT_TRUE(back.LoadFromData(bytes, &error)) << error.toStdString();
    // The size read back is the extent of what was drawn.
    EXPECT_EQ(back.Width(), 51);
    // The line ends at (50, 30), and with that pixel counted the extent is 51 x 31, less than the
    // 60 x 40 set before drawing.
    EXPECT_EQ(back.Height(), 31);
    const QImage image = back.ToImage(clWhite);
    SaveImageOnFailure guard(image, QStringLiteral("recorded"));
    // A replay that paints nothing could still load with the right size. Of the 51 x 31 = 1581
    // pixels more than 200 must differ from the white ground.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(painted, 200);
    // A second trip through saving and loading must not change a pixel, so storing a picture again
    // does not alter how it looks.
    TMetafile again;
    ASSERT_TRUE(again.LoadFromData(back.SaveToData()));
    EXPECT_EQ(again.ToImage(clWhite), image);
}

// ---- pictures refused from their header ----

namespace {

/// A BMP file header and info header declaring a picture of the given size, and no pixels.
QByteArray BmpHeader(qint32 width, qint32 height, quint16 bits = 24)
{
    // The headers take 14 + 40 = 54 bytes, which is the pixel offset, and four zero bytes after
    // them make the declared 58. The height is written as given; in a BMP a negative one means
    // that rows are stored from the top down.
    return Payload([&](QDataStream& s) {
        s.setByteOrder(QDataStream::LittleEndian);
        s.writeRawData("BM", 2);
        s << quint32(58) << quint32(0) << quint32(54);
        s << quint32(40) << width << height << quint16(1) << bits << quint32(0);
        s << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        s << quint32(0);
    });
}

/// A GIF of one pixel on a logical screen of the given size.
QByteArray GifScreen(quint16 width, quint16 height)
{
    return Payload([&](QDataStream& s) {
        s.setByteOrder(QDataStream::LittleEndian);
        s.writeRawData("GIF89a", 6);
        s << width << height << quint8(0) << quint8(0) << quint8(0);
        // The 16 bytes contain zeros, so their number is given outright instead of being found
        // from the end of a string. The whole GIF is 29 bytes.
        s.writeRawData(",\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 16);
    });
}

struct BombCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

class PictureBomb : public ::testing::TestWithParam<BombCase> {};

} // namespace

// A few bytes that declare a picture of gigabytes are refused at once, by every loader.
TEST_P(PictureBomb, IsRefusedFromItsHeaderAtOnce)
{
    const QByteArray bytes = GetParam().bytes();
    // The inputs are 58 bytes for a BMP and 29 for a GIF, so large memory or time can come from
    // the declared size alone.
    ASSERT_LT(bytes.size(), 64);
    // The clock runs across all three loaders and starts after the bytes are built.
    QElapsedTimer timer;
    timer.start();
    QString error;
    TPicture holder;
    EXPECT_FALSE(holder.LoadFromData(bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(GraphicFromData(bytes) == nullptr);
    TBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromStream(bytes, MaxDecodedImageBytes));
    EXPECT_LT(timer.elapsed(), 1000);
}

// At four bytes a pixel 16384 x 16384 is 1 GiB. At one byte a pixel the 8-bit case would be
// exactly 256 MiB, the limit itself. The widest GIF, 65535 x 8192, comes to 2147450880 bytes, just
// under 2 GiB, so it still fits a signed 32-bit size. The negative sizes try whether a sign slips
// past the multiplication.
INSTANTIATE_TEST_SUITE_P(
    Headers, PictureBomb,
    ::testing::Values(BombCase{"Bmp16384Square", [] { return BmpHeader(16384, 16384); }},
                      BombCase{"BmpTopDown16384Square", [] { return BmpHeader(16384, -16384); }},
                      BombCase{"BmpNegativeWidth", [] { return BmpHeader(-16384, 16384); }},
                      BombCase{"Bmp8BitTopDown", [] { return BmpHeader(16384, -16384, 8); }},
                      BombCase{"Gif16384Square", [] { return GifScreen(16384, 16384); }},
                      BombCase{"Gif65535Wide", [] { return GifScreen(65535, 8192); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLimit, OneDecodedLimitOfTheOrderOfQtsOwn)
{
    // With four bytes a pixel 8192 x 8192 is exactly 268435456 bytes and still allowed. One more
    // column adds 32768 bytes and is refused.
    EXPECT_EQ(MaxDecodedImageBytes, 256LL * 1024 * 1024);
    EXPECT_TRUE(DecodedSizeAllowed(8192, 8192));
    EXPECT_FALSE(DecodedSizeAllowed(8193, 8192));
    QString error;
    EXPECT_FALSE(DecodedSizeAllowed(16384, 16384, MaxDecodedImageBytes, &error));
    EXPECT_TRUE(error.contains(QLatin1String("16384 x 16384"))) << error.toStdString();
}

TEST(PictureSniffing, ThePngSignatureWinsOverSvgTextInAChunk)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.setText(QStringLiteral("c"), QStringLiteral("<svg/>"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    // If the text chunk were compressed, the bait would not be visible and the test would prove
    // nothing, so its presence is checked first.
    ASSERT_TRUE(png.contains("<svg"));

    EXPECT_EQ(SniffPictureFormat(png), QByteArray("png"));
    QString error;
    std::unique_ptr<TGraphic> graphic = GraphicFromData(png, &error);
    ASSERT_TRUE(graphic) << error.toStdString();
    EXPECT_EQ(graphic->FormatName(), QStringLiteral("PNG"));
    EXPECT_EQ(graphic->Width(), 3);
}

TEST(PictureSniffing, SignaturesName)
{
    EXPECT_EQ(SniffPictureFormat("BM\0\0"), QByteArray("bmp"));
    EXPECT_EQ(SniffPictureFormat("\xFF\xD8\xFF\xE0"), QByteArray("jpeg"));
    EXPECT_EQ(SniffPictureFormat("GIF87a"), QByteArray("gif"));
    EXPECT_EQ(SniffPictureFormat("QPIC"), QByteArray("vpic"));
    // Spaces and an XML declaration may stand before the svg element, but text that merely
    // mentions the tag gets no format.
    EXPECT_EQ(SniffPictureFormat("  <?xml version='1.0'?>\n<svg/>"), QByteArray("svg"));
    EXPECT_EQ(SniffPictureFormat("plain text that mentions <svg"), QByteArray());
}

// An 8-bit BMP with a two-colour palette, indexes beyond it and only one of its two pixel rows:
// what the decoder would leave undefined comes back defined.
TEST(PictureDecoding, AShortPaletteAndShortRowsGiveDefinedPixels)
{
    QByteArray bmp = Payload([](QDataStream& s) {
        s.setByteOrder(QDataStream::LittleEndian);
        s.writeRawData("BM", 2);
        // Pixels start at 14 + 40 + 2 * 4 = 62, and the declared 70 leaves 8 bytes for two rows of
        // four. With one row present the data end at 66.
        s << quint32(70) << quint32(0) << quint32(62);
        s << quint32(40) << qint32(4) << qint32(2) << quint16(1) << quint16(8) << quint32(0);
        s << quint32(0) << qint32(2835) << qint32(2835) << quint32(2) << quint32(0);
        // A palette entry is stored as blue, green, red and an unused byte, so 0x00FF0000 in
        // little-endian order is red.
        s << quint32(0x00FF0000) << quint32(0x0000FF00);  // red, green
        // The height is positive, so rows are stored from the bottom up and this is row y = 1. The
        // indexes 200 and 255 lie past a palette of two.
        s << quint8(0) << quint8(1) << quint8(200) << quint8(255);  // the bottom row only
    });
    QString error;
    const QImage image = DecodeImageLimited(bmp, "BMP", MaxDecodedImageBytes, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rgb.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(rgb.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(rgb.pixel(2, 1), qRgb(0, 0, 0)) << "an index past the palette";
    EXPECT_EQ(rgb.pixel(3, 1), qRgb(0, 0, 0));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(rgb.pixel(x, 0), qRgb(255, 0, 0)) << "the missing row reads as index 0";
    TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromStream(bmp, MaxDecodedImageBytes));
    EXPECT_EQ(bitmap.Image().pixel(2, 1), qRgb(0, 0, 0));
}

// ---- fonts ----

TEST(FontSize, AnyIntegerKeepsTheHeightWithinTheIntegers)
{
    TFont font;
    // The height is the size times 96 / 72 with the sign turned, as 9 and -12 below show.
    // 1610612736 * 4 / 3 is 2147483648, one more than INT_MAX, so the plain result would be
    // INT_MIN, whose sign cannot be turned back within an int.
    font.SetSize(1610612736);
    EXPECT_GT(font.Size(), 0);
    font.SetSize(std::numeric_limits<int>::min());
    EXPECT_NE(font.Height(), std::numeric_limits<int>::min());
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -12);
    EXPECT_EQ(font.Size(), 9);
}

// ---- saves ----

namespace {

struct SaveCase {
    const char* name;
    std::function<std::unique_ptr<TGraphic>()> graphic;
};

QByteArray LargePng()
{
    QImage image(200, 200, QImage::Format_RGB32);
    // The pixels vary along both axes so that PNG compression leaves the file above the 16 KiB the
    // save test needs. A plain fill would shrink far below that.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y) & 0xFF, (y * 91) & 0xFF, (x * y) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class PictureSave : public ::testing::TestWithParam<SaveCase> {};

} // namespace

// A save that stops part-way (file-size limit) or cannot start (read-only folder) reports false
// and leaves the old file whole.
TEST_P(PictureSave, FailsWholeOrNotAtAll)
{
    std::unique_ptr<TGraphic> graphic = GetParam().graphic();
    ASSERT_TRUE(graphic);
    // The picture must be larger than the limit given to the child below, or the limited save
    // would fit and succeed.
    ASSERT_GT(graphic->SaveToData().size(), 16 * 1024);
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString path = dir.filePath(QStringLiteral("bild.dat"));
    const QByteArray old("old picture");
    ASSERT_TRUE(WriteFileAtomically(path, old));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

    // The limit is set in a child process because this one still has to write the whole picture at
    // the end. The 0 stands for the false that SaveToFile returns.
    EXPECT_EQ(RunInChild(ChildLimit::FileSize, 16 * 1024, [&] { return graphic->SaveToFile(path); }), 0);
    EXPECT_EQ(ReadFile(path), old);

    // Without write permission a new file cannot be made in the folder, so this save fails at its
    // start. It comes after the size-limit run, which needs a writable folder to get as far as
    // writing data.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
    EXPECT_EQ(RunInChild(ChildLimit::ReadOnly, 0, [&] { return graphic->SaveToFile(path); }), 0);
    EXPECT_EQ(ReadFile(path), old);
    // Write permission comes back for the save below and for QTemporaryDir, which removes the
    // folder when the test ends.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(graphic->SaveToFile(path));
    EXPECT_EQ(ReadFile(path), graphic->SaveToData());
    // The listing holds the picture's file alone, so neither failed save left another one listed
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bild.dat")});
}

// The three kinds reach the needed size in different ways: by pixels that compress badly, by
// repeating an element up to 20000 bytes, and by recording 600 rectangles. Making one of them
// smaller can trip the size check at the start of the test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureSave,
    ::testing::Values(SaveCase{"Png",
                               [] {
                                   auto png = std::make_unique<TPngImage>();
                                   EXPECT_TRUE(png->LoadFromData(LargePng()));
                                   return std::unique_ptr<TGraphic>(std::move(png));
                               }},
                      SaveCase{"Svg",
                               [] {
                                   QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>");
                                   while (svg.size() < 20000)
                                       svg += "<rect x='1' y='1' width='3' height='3' fill='#123456'/>";
                                   svg += "</svg>";
                                   auto graphic = std::make_unique<TSvgImage>();
                                   EXPECT_TRUE(graphic->LoadFromData(svg));
                                   return std::unique_ptr<TGraphic>(std::move(graphic));
                               }},
                      SaveCase{"Recorded",
                               [] {
                                   auto recorded = std::make_unique<TMetafile>();
                                   recorded->SetSize(50, 50);
                                   for (int i = 0; i < 600; ++i)
                                       recorded->Canvas().Rectangle(i % 40, i % 30, i % 40 + 5, i % 30 + 7);
                                   return std::unique_ptr<TGraphic>(std::move(recorded));
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- large but legal INI files ----

// Reading costs a pass over the text: 4 MiB of short and long lines in one section and many
// small ones read in well under the time a quadratic reader would take, and every key is found.
TEST(IniFileSize, ALargeFileReadsInLinearTime)
{
    QByteArray bytes;
    bytes.reserve(4 << 20);
    int keys = 0;
    bytes += "[Groß]\r\n";
    // A value is as long as its key number modulo 97, so lines run from an empty value to 96
    // letters, and key 7 has seven. Over thirty thousand keys land in one section, where a reader
    // that searches the section for each new key would turn quadratic.
    while (bytes.size() < (2 << 20)) {
        bytes += "Key" + QByteArray::number(keys) + "=" + QByteArray(keys % 97, 'v') + "\r\n";
        ++keys;
    }
    // Now the number of sections grows instead, past a hundred thousand, which would expose a
    // search through the sections for each new one.
    int sections = 0;
    while (bytes.size() < (4 << 20))
        bytes += "[S" + QByteArray::number(sections++) + "]\r\na=1\r\n";
    QElapsedTimer timer;
    timer.start();
    TIniFile ini;
    ini.SetBytes(bytes);
    // This time covers SetBytes alone. The later reading of the same timer also includes the
    // lookups and writing the text back.
    const qint64 readMs = timer.elapsed();
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("s") + QString::number(sections - 1), QStringLiteral("A"), 0), 1);
    // Section and key names ignore case, but ß is not folded to SS. GROSS is therefore another,
    // absent section and the empty default comes back.
    EXPECT_EQ(ini.ReadString(QStringLiteral("GROSS"), QStringLiteral("key7"), {}), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Groß"), QStringLiteral("key7"), {}), QString(7, QLatin1Char('v')));
    EXPECT_EQ(ini.ReadSections().size(), sections + 1);
    EXPECT_EQ(ini.ToBytes(), bytes);
    EXPECT_LT(readMs, 2000) << "4 MiB";
    EXPECT_LT(timer.elapsed(), 5000) << "4 MiB";
}

// A key added to a section followed by another one stays in its section (found by fuzzing).
TEST(IniFileSize, AKeyAddedBeforeTheNextSectionIsFoundInItsOwn)
{
    TIniFile ini;
    ini.SetBytes("[Plan A]\r\nText=x\r\n[standard]\r\nVersion=1\r\n");
    // The new line goes in front of [standard] and moves that section's lines down. The checks
    // below fail if the reader goes on using the old positions, because Neu would then be taken
    // for a key of [standard] or Version would be missed.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Plan A"), QStringLiteral("Neu"), QStringLiteral("1")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("plan a"), QStringLiteral("neu"), 0), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Standard"), QStringLiteral("Version"), 0), 1);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("standard")), QStringList{QStringLiteral("Version")});
    EXPECT_EQ(ini.ToBytes(), QByteArray("[Plan A]\r\nText=x\r\nNeu=1\r\n[standard]\r\nVersion=1\r\n"));
}
