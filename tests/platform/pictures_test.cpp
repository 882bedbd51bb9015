// Bitmaps, pictures of every kind, image lists, embedded resources, cursors and the small
// graphics utilities.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/graphutil.h"
#include "platform/imagelist.h"
#include "platform/picture.h"
#include "platform/exceptions.h"
#include "platform/resources.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPicture>

#include <functional>
#include <memory>
#include <tuple>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const TColor kMagenta = RGB(255, 0, 255);

// A 4 x 4 bitmap: magenta ground, a red pixel at (1, 1) and a blue one at (2, 2).
TBitmap KeyedBitmap()
{
    // The key colour covers 14 of the 16 pixels, among them the bottom-left one at (0, 3), from
    // which a transparent bitmap takes its colour by default. Changing that pixel would change
    // what the transparency tests below see.
    TBitmap b(4, 4);
    b.Canvas().Brush().SetColor(kMagenta);
    b.Canvas().FillRect(TRect(0, 0, 4, 4));
    b.Canvas().SetPixel(1, 1, clRed);
    b.Canvas().SetPixel(2, 2, clBlue);
    return b;
}

// An empty rectangle, the default, draws the graphic at the origin in its own size; another one
// stretches it to fit. The inner block ends the canvas before the image is returned, so painting
// is finished by the time a test reads pixels.
QImage DrawnOn(const TGraphic& g, int w, int h, TColor ground, TRect r = TRect())
{
    QImage img = NewImage(w, h, ground);
    {
        TCanvas c(&img);
        if (r.IsEmpty())
            c.Draw(0, 0, g);
        else
            c.StretchDraw(r, g);
    }
    return img;
}

} // namespace

// ---- bitmaps ----

TEST(Bitmap, NewPixelsAreWhiteAndSurviveAResize)
{
    TBitmap b(3, 2);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_TRUE(AreaIs(b.Image(), TRect(0, 0, 3, 2), clWhite));
    b.Canvas().SetPixel(1, 1, clRed);
    // The canvas was already used on the 3 x 2 pixels. After the resize it must paint on the new
    // ones, which the blue pixel at (4, 4), outside the old area, proves.
    b.SetSize(5, 5);
    EXPECT_TRUE(PixelIs(b.Image(), 1, 1, clRed));
    EXPECT_TRUE(PixelIs(b.Image(), 4, 4, clWhite));
    b.Canvas().SetPixel(4, 4, clBlue) ;
    EXPECT_TRUE(PixelIs(b.Image(), 4, 4, clBlue)) << "the canvas paints on the resized pixels";
    // A size that is negative or zero is accepted here and empties the bitmap, unlike a size
    // beyond the limit, which raises an error.
    b.SetSize(-3, 0);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, CopiesAreIndependentOfLaterPainting)
{
    TBitmap a(4, 4);
    a.Canvas().SetPixel(0, 0, clRed);
    // The copy is taken between two strokes on the original, so it must show the first and not the
    // second. If both went on sharing pixels, the later stroke would appear in the copy as well.
    TBitmap b(a);
    a.Canvas().SetPixel(1, 0, clRed);
    EXPECT_TRUE(PixelIs(b.Image(), 0, 0, clRed));
    EXPECT_TRUE(PixelIs(b.Image(), 1, 0, clWhite));
    b = a;
    EXPECT_TRUE(PixelIs(b.Image(), 1, 0, clRed));
    // Assigning a bitmap to itself must not release the pixels before copying them.
    b = b;
    EXPECT_EQ(b.Width(), 4);
}

TEST(Bitmap, TransparentBitmapsHideTheColourOfTheBottomLeftPixel)
{
    TBitmap b = KeyedBitmap();
    EXPECT_EQ(b.TransparentColor(), kMagenta);
    b.SetTransparent(true);
    // The 6 x 6 target is larger than the bitmap and lime, a colour the bitmap lacks, so a hidden
    // pixel shows up as lime.
    const QImage img = DrawnOn(b, 6, 6, clLime);
    SaveImageOnFailure guard(img, QStringLiteral("keyed"));
    EXPECT_EQ(CountPixels(img, kMagenta), 0);
    EXPECT_TRUE(PixelIs(img, 1, 1, clRed));
    EXPECT_TRUE(PixelIs(img, 2, 2, clBlue));
    EXPECT_TRUE(PixelIs(img, 0, 0, clLime));
}

TEST(Bitmap, AFixedTransparentColourWinsOverTheBottomLeftPixel)
{
    TBitmap b = KeyedBitmap();
    b.SetTransparent(true);
    // Setting a colour also switches the mode to fixed. Red is now left out, and the magenta
    // ground, hidden by default, is painted like any other colour.
    b.SetTransparentColor(clRed);
    EXPECT_EQ(b.TransparentMode(), tmFixed);
    const QImage img = DrawnOn(b, 4, 4, clLime);
    EXPECT_TRUE(PixelIs(img, 1, 1, clLime));
    EXPECT_TRUE(PixelIs(img, 0, 0, kMagenta));
    // clDefault is the way back to the automatic mode, in which the colour is again read from the
    // bottom-left pixel.
    b.SetTransparentColor(clDefault);
    EXPECT_EQ(b.TransparentMode(), tmAuto);
    EXPECT_EQ(b.TransparentColor(), kMagenta);
}

TEST(Bitmap, PaintingAfterADrawRefreshesTheTransparency)
{
    TBitmap b = KeyedBitmap();
    b.SetTransparent(true);
    (void)DrawnOn(b, 4, 4, clLime);
    // The bitmap was drawn once with its transparency before this stroke. The second draw has to
    // show the new pixel, so nothing worked out for the first one may be reused unchanged.
    b.Canvas().SetPixel(3, 0, clRed);
    EXPECT_TRUE(PixelIs(DrawnOn(b, 4, 4, clLime), 3, 0, clRed));
}

TEST(Bitmap, AnOpaqueBitmapDrawsEveryPixel)
{
    const QImage img = DrawnOn(KeyedBitmap(), 4, 4, clLime);
    // Without transparency the ground is painted too: 16 pixels less the red and the blue one.
    EXPECT_EQ(CountPixels(img, kMagenta), 14);
}

// ---- pictures ----

class PictureFiles : public ::testing::Test {
protected:
    // The format is passed apart from the name, so a test can write PNG bytes into a file that
    // ends in .bmp. A failed save is reported here and the test goes on with the path.
    QString Write(const QString& name, const QImage& image, const char* format)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString WriteText(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        // The file object is local, so it is closed and its data are written out before the caller
        // opens the returned path.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(PictureFiles, EachFormatLoadsIntoItsOwnKindByContent)
{
    QImage rgb = NewImage(5, 3, clRed);
    QImage argb(6, 4, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    argb.setPixelColor(1, 1, Qt::blue);
    struct Case {
        QString path;
        const char* kind;
        int w;
        int h;
    } cases[] = {
        {Write(QStringLiteral("a.bmp"), rgb, "BMP"), "BMP", 5, 3},
        {Write(QStringLiteral("b.png"), argb, "PNG"), "PNG", 6, 4},
        {Write(QStringLiteral("c.jpg"), rgb, "JPEG"), "JPEG", 5, 3},
        {Write(QStringLiteral("png-named.bmp"), argb, "PNG"), "PNG", 6, 4},
        {WriteText(QStringLiteral("d.svg"),
                   "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10' fill='#0000ff'/></svg>"),
         "SVG", 20, 10},
    };
    for (const Case& c : cases) {
        TPicture p;
        ASSERT_TRUE(p.LoadFromFile(c.path)) << c.path.toStdString();
        EXPECT_EQ(p.Graphic()->FormatName().toStdString(), c.kind);
        EXPECT_EQ(p.Width(), c.w);
        EXPECT_EQ(p.Height(), c.h);
        EXPECT_FALSE(p.Empty());
    }
}

TEST_F(PictureFiles, UnreadableFilesLeaveThePictureAsItWas)
{
    TPicture p;
    ASSERT_TRUE(p.LoadFromFile(Write(QStringLiteral("ok.png"), NewImage(2, 2, clRed), "PNG")));
    // Three failures are tried in turn: bytes of no known format, a path without a file and a file
    // of no bytes. After them the picture must still be the 2 pixel wide PNG loaded first.
    EXPECT_FALSE(p.LoadFromFile(WriteText(QStringLiteral("junk.png"), "not a picture at all")));
    EXPECT_FALSE(p.LoadFromFile(m_dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(p.LoadFromFile(WriteText(QStringLiteral("empty.bmp"), QByteArray())));
    EXPECT_EQ(p.Width(), 2);
    EXPECT_EQ(p.Graphic()->FormatName(), QStringLiteral("PNG"));
}

TEST_F(PictureFiles, SavedPicturesReadBackTheSame)
{
    TPicture p;
    ASSERT_TRUE(p.LoadFromFile(Write(QStringLiteral("in.bmp"), NewImage(3, 3, clBlue), "BMP")));
    const QString out = m_dir.filePath(QStringLiteral("out.bmp"));
    ASSERT_TRUE(p.SaveToFile(out));
    TPicture q;
    ASSERT_TRUE(q.LoadFromFile(out));
    EXPECT_TRUE(PixelIs(q.Graphic()->ToImage(), 2, 2, clBlue));
    // The file of that name exists from the save above, so the false answer does not come from a
    // bad path.
    EXPECT_FALSE(TPicture().SaveToFile(out)) << "an empty picture writes nothing";
}

TEST(Picture, PngAlphaShowsTheTargetUnderneath)
{
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixelColor(0, 0, QColor(255, 0, 0, 255));
    // This pixel is blue with an alpha of 0. If the alpha were ignored, blue would appear in place
    // of the target's lime or, in ToImage, in place of the white ground.
    argb.setPixelColor(1, 0, QColor(0, 0, 255, 0));
    TPngImage png;
    png.SetImage(argb);
    const QImage img = DrawnOn(png, 2, 1, clLime);
    EXPECT_TRUE(PixelIs(img, 0, 0, clRed));
    EXPECT_TRUE(PixelIs(img, 1, 0, clLime));
    EXPECT_TRUE(PixelIs(png.ToImage(clWhite), 1, 0, clWhite));
}

TEST(Picture, SvgDrawsScaledIntoTheRectangle)
{
    TSvgImage svg;
    ASSERT_TRUE(svg.LoadFromData("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                 "<rect width='10' height='10' fill='#ff0000'/></svg>"));
    // The refused text comes after a good load, and the width of 10 checked next shows that the
    // first picture is still there.
    EXPECT_FALSE(svg.LoadFromData("<html/>"));
    EXPECT_EQ(svg.Width(), 10);
    const QImage img = DrawnOn(svg, 40, 40, clWhite, TRect(5, 5, 25, 15));
    SaveImageOnFailure guard(img, QStringLiteral("svg"));
    // The 10 x 10 drawing is stretched to 20 x 10. Right and bottom of the rectangle are
    // exclusive, so the ink bounds equal the target rectangle exactly.
    EXPECT_EQ(InkBounds(img, clWhite), TRect(5, 5, 25, 15));
    EXPECT_TRUE(PixelIs(img, 15, 10, clRed));
}

TEST(Picture, MetafileReplaysWhatWasRecordedStretched)
{
    TMetafile meta;
    meta.SetSize(10, 10);
    meta.Canvas().Brush().SetColor(clBlue);
    meta.Canvas().FillRect(TRect(0, 0, 5, 10));
    // Drawing from a copy checks that the recorded operations are copied along with the size.
    TMetafile copy(meta);
    const QImage img = DrawnOn(copy, 40, 40, clWhite, TRect(0, 0, 40, 20));
    SaveImageOnFailure guard(img, QStringLiteral("metafile"));
    // The picture is stretched from 10 x 10 to 40 x 20, by 4 across and 2 down. The recorded
    // rectangle of 5 x 10 therefore covers 20 x 20.
    EXPECT_EQ(InkBounds(img, clWhite), TRect(0, 0, 20, 20));
}

TEST(Picture, AssignCopiesAndBitmapReplacesOtherKinds)
{
    TPicture a;
    auto png = std::make_unique<TPngImage>();
    png->SetImage(NewImage(3, 3, clRed));
    a.SetGraphic(std::move(png));
    // The counter is read right after the first Assign, so it stands for that call alone. The
    // picture is b's own copy, hence the different graphic pointers.
    int changes = 0;
    TPicture b;
    b.OnChange = [&] { ++changes; };
    b.Assign(a);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(b.Graphic(), a.Graphic());
    EXPECT_EQ(b.Width(), 3);
    b.Assign(b);
    // Asking for the bitmap replaces a graphic of another kind and so drops the PNG. A second call
    // must return the same object, or a reference kept by a caller would go stale.
    TBitmap& bitmap = b.Bitmap();
    EXPECT_TRUE(bitmap.Empty()) << "a PNG picture asked for its bitmap gets a new, empty one";
    EXPECT_EQ(&b.Bitmap(), &bitmap);
    // After this the picture holds no graphic, so the reference taken above must not be used any
    // more.
    b.Clear();
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Graphic(), nullptr);
}

TEST(Picture, BitmapAssignFlattensTransparencyOnWhite)
{
    TPngImage png;
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    png.SetImage(argb);
    TBitmap b;
    // A fully transparent pixel has no colour to show by itself. The bitmap is built on a white
    // ground, so white is what remains.
    b.Assign(png);
    EXPECT_TRUE(PixelIs(b.Image(), 0, 0, clWhite));
}

// ---- what each loader accepts ----

namespace {

enum Loader { ldBitmap, ldPng, ldJpeg, ldSvg, ldMetafile };
// The names are looked up with the enum value as index, so both lists must keep the same order and
// length.
const char* const kLoaderNames[] = {"Bitmap", "Png", "Jpeg", "Svg", "Metafile"};

enum Input { inBmp, inPng, inJpeg, inPpm, inSvg, inRecorded, inRandom, inEmpty };
// This table too is indexed by its enum. The names become part of the test names, which have to
// stay unique and free of characters gtest does not take.
const char* const kInputNames[] = {"Bmp", "Png", "Jpeg", "Ppm", "Svg", "Recorded", "Random", "Empty"};

// The switch has no default, so a compiler that checks enum switches can point out a loader added
// without a case. The null result is for values outside the enum.
std::unique_ptr<TGraphic> NewGraphic(Loader loader)
{
    switch (loader) {
    case ldBitmap: return std::make_unique<TBitmap>();
    case ldPng: return std::make_unique<TPngImage>();
    case ldJpeg: return std::make_unique<TJPEGImage>();
    case ldSvg: return std::make_unique<TSvgImage>();
    case ldMetafile: return std::make_unique<TMetafile>();
    }
    return nullptr;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A format that the installed Qt cannot write is reported here, with its name, and not later
    // as a puzzling load failure.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

QByteArray SvgOfSize(qint64 width, qint64 height)
{
    // Each placeholder stands twice in the text, and arg replaces both places, so the rectangle
    // always fills the declared picture. The sizes are 64-bit and unchecked because the limit
    // tests ask for very large ones.
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'><rect width='%1' height='%2' fill='#0000ff'/></svg>")
        .arg(width)
        .arg(height)
        .toLatin1();
}

/// What the platform's vector recorder writes for a blue rectangle of that size.
QByteArray Recorded(int width, int height)
{
    QPicture picture;
    {
        // The painter is in a block of its own because the recording is complete only when
        // painting has ended.
        QPainter p(&picture);
        p.fillRect(0, 0, width, height, Qt::blue);
    }
    // The bytes are copied out of the local picture, which is gone when the function returns.
    return QByteArray(picture.data(), static_cast<qsizetype>(picture.size()));
}

/// The bytes of an input whose picture (when it is one) is 7 x 5 pixels.
QByteArray InputBytes(Input input)
{
    // The inputs are 7 x 5 while LoadedGraphic starts at 3 x 2, so the size alone tells whether a
    // load took effect.
    const QImage image = NewImage(7, 5, clRed);
    switch (input) {
    case inBmp: return Encoded(image, "BMP");
    case inPng: return Encoded(image, "PNG");
    case inJpeg: return Encoded(image, "JPEG");
    case inPpm: return Encoded(image, "PPM");
    case inSvg: return SvgOfSize(7, 5);
    case inRecorded: return Recorded(7, 5);
    case inRandom: {
        QByteArray bytes(512, '\0');
        quint32 x = 12345;
        for (char& c : bytes) {
            // The sequence starts from a fixed number and is unsigned, so it wraps in a defined
            // way and gives the same 512 bytes in each run. The top byte is used because the low
            // bits of such a generator repeat after few steps.
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        return bytes;
    }
    case inEmpty: return QByteArray();
    }
    return QByteArray();
}

/// Each loader holds a picture of its own kind, 3 x 2 pixels, before the load is tried.
std::unique_ptr<TGraphic> LoadedGraphic(Loader loader)
{
    auto graphic = NewGraphic(loader);
    // Vector and recorded pictures are filled by loading bytes, raster ones by setting an image.
    // The cast in the last branch holds for the bitmap, PNG and JPEG kinds alone; a loader that is
    // not a TRasterImage needs a branch of its own.
    if (loader == ldSvg) {
        EXPECT_TRUE(graphic->LoadFromData(SvgOfSize(3, 2)));
    } else if (loader == ldMetafile) {
        EXPECT_TRUE(graphic->LoadFromData(Recorded(3, 2)));
    } else {
        static_cast<TRasterImage*>(graphic.get())->SetImage(NewImage(3, 2, clBlue));
    }
    return graphic;
}

// Of the 40 pairs of loader and input five are accepted. The PPM, random and empty inputs belong
// to no loader here.
bool OwnFormat(Loader loader, Input input)
{
    return (loader == ldBitmap && input == inBmp) || (loader == ldPng && input == inPng) || (loader == ldJpeg && input == inJpeg)
           || (loader == ldSvg && input == inSvg) || (loader == ldMetafile && input == inRecorded);
}

class PictureLoaders : public ::testing::TestWithParam<std::tuple<Loader, Input>> {};

} // namespace

// A loader takes its own format and nothing else: anything else leaves the picture as it was
// and says why (before, a metafile took any bytes and the raster kinds took any raster format).
TEST_P(PictureLoaders, TakeTheirOwnFormatOnly)
{
    const auto [loader, input] = GetParam();
    auto graphic = LoadedGraphic(loader);
    int changes = 0;
    // The handler is set after the graphic has been filled, so the count starts at 0 and covers
    // the load under test alone.
    graphic->OnChange = [&] { ++changes; };
    QString error;
    const bool loaded = graphic->LoadFromData(InputBytes(input), &error);
    if (OwnFormat(loader, input)) {
        EXPECT_TRUE(loaded) << error.toStdString();
        EXPECT_EQ(graphic->Width(), 7);
        EXPECT_EQ(graphic->Height(), 5);
        EXPECT_EQ(changes, 1);
        return;
    }
    EXPECT_FALSE(loaded);
    // The message names the format the loader wanted, not the one it was given, and is compared in
    // full.
    EXPECT_EQ(error, QStringLiteral("The data is not a %1 picture.").arg(graphic->FormatName()));
    EXPECT_EQ(graphic->Width(), 3);
    EXPECT_EQ(graphic->Height(), 2);
    EXPECT_EQ(changes, 0);
}

// Five loaders times eight inputs give 40 cases, with names such as Bitmap_fromBmp.
INSTANTIATE_TEST_SUITE_P(Formats, PictureLoaders,
                         ::testing::Combine(::testing::Values(ldBitmap, ldPng, ldJpeg, ldSvg, ldMetafile),
                                            ::testing::Values(inBmp, inPng, inJpeg, inPpm, inSvg, inRecorded, inRandom, inEmpty)),
                         [](const auto& info) {
                             return std::string(kLoaderNames[std::get<0>(info.param)]) + "_from" + kInputNames[std::get<1>(info.param)];
                         });

TEST(Picture, AHolderReadsOtherRasterFormatsAsAPngImage)
{
    TPicture p;
    // No graphic class stands for PPM, so the holder decodes it and keeps it as a PNG image. A
    // single loader refuses the same bytes, as the cases above show.
    ASSERT_TRUE(p.LoadFromData(InputBytes(inPpm)));
    EXPECT_EQ(p.Graphic()->FormatName(), QStringLiteral("PNG"));
    EXPECT_EQ(p.Width(), 7);
    QString error;
    EXPECT_FALSE(p.LoadFromData(InputBytes(inRandom), &error));
    EXPECT_EQ(error, QStringLiteral("The data is not a picture of a known format."));
    // A missing file gets its own reason with the path in it, unlike bytes that could be read but
    // not recognised. The width checked at the end shows that both failures left the picture
    // alone.
    EXPECT_FALSE(p.LoadFromFile(QStringLiteral("/no/such/folder/x.png"), &error));
    EXPECT_EQ(error, QStringLiteral("The file /no/such/folder/x.png does not exist."));
    EXPECT_EQ(p.Width(), 7);
}

// ---- the picture limit ----

namespace {

/// A BMP header that declares a size and holds no pixels.
QByteArray BmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // The file size and the pixel offset are both 54, 14 bytes of file header plus 40 of info
    // header, so the data end where the pixels would begin.
    out << quint32(54) << quint32(0) << quint32(54);                                   // file header
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0); // info header
    out << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return bytes;
}

struct OversizeCase {
    const char* name;
    Loader loader;
    std::function<QByteArray()> bytes;
    // These are the sizes expected in the message. They are given apart from the bytes so that the
    // reader's result is not compared with itself.
    qint64 width;
    qint64 height;
    bool holderReads = true; // the picture holder reads raster and SVG files, not recordings
};

class OversizePictures : public ::testing::TestWithParam<OversizeCase> {};

} // namespace

// A picture that declares a size beyond the limit is refused before anything is allocated: the
// loader and the holder answer false with the size in the reason, and the picture stays.
TEST_P(OversizePictures, AreRefusedWithTheirSize)
{
    const OversizeCase& c = GetParam();
    auto graphic = LoadedGraphic(c.loader);
    QString error;
    EXPECT_FALSE(graphic->LoadFromData(c.bytes(), &error));
    EXPECT_EQ(error, PictureSizeError(c.width, c.height));
    EXPECT_EQ(graphic->Width(), 3);
    if (!c.holderReads)
        return;
    TPicture holder;
    // The text left by the loader is the same one the holder should give. Without clearing it the
    // next comparison would pass even if the holder set no reason.
    error.clear();
    EXPECT_FALSE(holder.LoadFromData(c.bytes(), &error));
    EXPECT_EQ(error, PictureSizeError(c.width, c.height));
    EXPECT_TRUE(holder.Empty());
}

// The cases separate the two rules. 32769 x 1 and 40000 x 1 have few pixels but a side above
// 32768, while 16385 x 16384 has both sides within the limit and 268451840 pixels, 16384 too many.
// The recording passes false because the holder is not expected to read it.
INSTANTIATE_TEST_SUITE_P(
    Limits, OversizePictures,
    ::testing::Values(OversizeCase{"SvgHugeSquare", ldSvg, [] { return SvgOfSize(200000, 200000); }, 200000, 200000},
                      OversizeCase{"SvgOneSideTooLong", ldSvg, [] { return SvgOfSize(32769, 1); }, 32769, 1},
                      OversizeCase{"SvgTooManyPixels", ldSvg, [] { return SvgOfSize(16385, 16384); }, 16385, 16384},
                      OversizeCase{"PngOneSideTooLong", ldPng, [] { return Encoded(NewImage(40000, 1), "PNG"); }, 40000, 1},
                      OversizeCase{"BmpHeaderOneSideTooLong", ldBitmap, [] { return BmpHeader(40000, 1); }, 40000, 1},
                      OversizeCase{"RecordedOneSideTooLong", ldMetafile, [] { return Recorded(100000, 10); }, 100000, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLimit, AllowsUpTo32768ASideAnd256MegapixelsInAll)
{
    // 32768 x 8192 and 16384 x 16384 are both exactly 268435456 pixels, so the limit itself is
    // still allowed.
    EXPECT_TRUE(PictureSizeAllowed(32768, 8192));
    EXPECT_TRUE(PictureSizeAllowed(16384, 16384));
    // A side of 0 is let through although the other side is far above 32768.
    EXPECT_TRUE(PictureSizeAllowed(0, 1 << 30)) << "an empty picture allocates nothing";
    EXPECT_FALSE(PictureSizeAllowed(32769, 1));
    EXPECT_FALSE(PictureSizeAllowed(1, 32769));
    EXPECT_FALSE(PictureSizeAllowed(16385, 16384));
    EXPECT_EQ(PictureSizeError(200000, 200000),
              QStringLiteral("The picture is 200000 x 200000 pixels; pictures may have at most 32768 pixels a side and "
                             "268435456 pixels in all."));
}

// Setting a size beyond the limit raises the limit's error and changes nothing (before, a
// bitmap of 100000 x 100000 silently became 0 x 0).
TEST(PictureLimit, SizesBeyondItRaiseAndLeaveThePictureAsItWas)
{
    TBitmap bitmap(3, 2);
    bitmap.Canvas().SetPixel(1, 1, clRed);
    for (const auto& [w, h] : {std::pair{100000, 100000}, std::pair{32769, 1}, std::pair{16385, 16384}}) {
        // The error is caught by hand because its text is compared, which EXPECT_THROW does not
        // do. The line after SetSize is reached if nothing was raised.
        try {
            bitmap.SetSize(w, h);
            ADD_FAILURE() << "no error for " << w << " x " << h;
        } catch (const EVantrelError& e) {
            EXPECT_EQ(e.Message(), PictureSizeError(w, h));
        }
        // The old size and the red pixel are checked after each refusal, so the limit has to be
        // tested before the old pixels are given up.
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
        EXPECT_TRUE(PixelIs(bitmap.Image(), 1, 1, clRed));
    }
    // The constructor and the metafile follow the same limit, so an object cannot start out larger
    // than SetSize would let it become.
    EXPECT_THROW(TBitmap(100000, 100000), EVantrelError);
    TMetafile meta;
    meta.SetSize(10, 10);
    EXPECT_THROW(meta.SetSize(200000, 10), EVantrelError);
    EXPECT_EQ(meta.Width(), 10);
}

// ---- image lists ----

TEST(ImageList, ABitmapIsCutIntoImagesOfTheListWidth)
{
    TImageList list(4, 4);
    TBitmap strip(12, 4);
    strip.Canvas().Brush().SetColor(clRed);
    // The strip is 12 pixels wide and cut every 4, so the red columns 4 to 7 become image 1 as a
    // whole.
    strip.Canvas().FillRect(TRect(4, 0, 8, 4));
    EXPECT_EQ(list.Add(strip), 0);
    EXPECT_EQ(list.Count(), 3);
    // Add returns the index of the first new image. Three are in the list, so the second strip
    // starts at 3.
    EXPECT_EQ(list.Add(strip), 3);
    TBitmap out;
    ASSERT_TRUE(list.GetBitmap(1, out));
    EXPECT_EQ(out.Width(), 4);
    EXPECT_TRUE(AreaIs(out.Image(), TRect(0, 0, 4, 4), clRed));
    // An empty bitmap adds no image, and -1 tells that apart from index 0.
    EXPECT_EQ(list.Add(TBitmap()), -1);
}

TEST(ImageList, BadIndexesGiveNothing)
{
    TImageList list(4, 4);
    list.AddImage(NewImage(4, 4, clRed));
    TBitmap out;
    // With one image in the list, 1 is the first index past the end. -1 and 1 << 30 would reach
    // far outside if the index were used unchecked, and Delete must ignore all three as well.
    for (int index : {-1, 1, 1 << 30}) {
        EXPECT_FALSE(list.GetBitmap(index, out)) << index;
        EXPECT_TRUE(list.GetImage(index).isNull()) << index;
        list.Delete(index);
    }
    EXPECT_EQ(list.Count(), 1);
    QImage img = NewImage(6, 6);
    {
        TCanvas c(&img);
        list.Draw(c, 0, 0, 5);
    }
    // Ink bounds equal to an empty rectangle mean that drawing index 5 painted nothing.
    EXPECT_EQ(InkBounds(img, clWhite), TRect());
}

TEST(ImageList, MaskedImagesAreDrawnWithTheirTransparency)
{
    TImageList list(4, 4);
    // clDefault asks for the colour of the bottom-left pixel, here magenta, as the key.
    EXPECT_EQ(list.AddMasked(KeyedBitmap(), clDefault), 0);
    QImage img = NewImage(8, 8, clLime);
    {
        TCanvas c(&img);
        list.Draw(c, 2, 3, 0);
    }
    EXPECT_EQ(CountPixels(img, kMagenta), 0);
    // The image is drawn at (2, 3), so the red pixel (1, 1) lands on (3, 4) and the blue one (2,
    // 2) on (4, 5).
    EXPECT_TRUE(PixelIs(img, 3, 4, clRed));
    EXPECT_TRUE(PixelIs(img, 4, 5, clBlue));
    TBitmap out;
    list.GetBitmap(0, out);
    EXPECT_TRUE(PixelIs(out.Image(), 0, 0, clWhite)) << "transparent pixels come out white";
}

TEST(ImageList, AMaskBitmapMarksTheDrawnPixelsInBlack)
{
    TImageList list(2, 1);
    TBitmap image(2, 1);
    image.Canvas().Brush().SetColor(clRed);
    image.Canvas().FillRect(TRect(0, 0, 2, 1));
    TBitmap mask(2, 1);
    // A new bitmap is white, so this one black pixel marks (0, 0) as drawn and leaves (1, 0) out.
    // The image is red at both, and the alpha values show the difference.
    mask.Canvas().SetPixel(0, 0, clBlack);
    list.Add(image, &mask);
    EXPECT_EQ(qAlpha(list.GetImage(0).pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(list.GetImage(0).pixel(1, 0)), 0);
}

TEST(ImageList, ANewSizeClearsTheListAndAGuardedPointerForgetsIt)
{
    auto* list = new TImageList(4, 4);
    // The image is 8 wide and the list 4, so one call adds two images.
    list->AddImage(NewImage(8, 4));
    EXPECT_EQ(list->Count(), 2);
    // The stored images were cut for 4 x 4 and do not fit the new height, so the list is emptied.
    // A caller has to add its images after setting the size.
    list->SetHeight(8);
    EXPECT_EQ(list->Count(), 0);
    QPointer<TImageList> guard(list);
    delete list;
    EXPECT_TRUE(guard.isNull());
}

// ---- resources ----

struct ResourceCase {
    TResourceKind kind;
    const char16_t* name;
    int width;
    int height;
};
// Without this overload gtest would describe a failing case by its raw bytes. It must be in the
// namespace of the type for gtest to find it.
inline void PrintTo(const ResourceCase& c, std::ostream* os) { *os << QString::fromUtf16(c.name).toStdString(); }

class Resources : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(Resources, EveryNamedPictureIsEmbedded)
{
    const ResourceCase& c = GetParam();
    const QImage image = ResourceImage(c.kind, QString::fromUtf16(c.name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    // The table has the names in capitals and asks again in small letters.
    EXPECT_TRUE(ResourceExists(c.kind, QString::fromUtf16(c.name).toLower())) << "names ignore case";
}

INSTANTIATE_TEST_SUITE_P(
    All, Resources,
    ::testing::Values(ResourceCase{rkPng, u"AZ1", 16, 16}, ResourceCase{rkPng, u"AZ2", 16, 16},
                      ResourceCase{rkPng, u"AZ1GREY", 16, 16}, ResourceCase{rkPng, u"AZ2GREY", 16, 16},
                      ResourceCase{rkPng, u"FILTER2", 16, 16}, ResourceCase{rkPng, u"COLUMNPRINT", 16, 16},
                      ResourceCase{rkPng, u"CONNECTION", 16, 16}, ResourceCase{rkPng, u"ESCAPE", 16, 16},
                      ResourceCase{rkPng, u"INFO", 16, 16}, ResourceCase{rkPng, u"LOCKEDBLACK", 16, 16},
                      ResourceCase{rkPng, u"LOCKEDRED", 16, 16}, ResourceCase{rkPng, u"WORKING", 16, 16},
                      ResourceCase{rkPng, u"NONWORKING", 16, 16}, ResourceCase{rkBitmap, u"GANTT", 24, 24},
                      ResourceCase{rkBitmap, u"UPGLYPH", 9, 6}, ResourceCase{rkBitmap, u"DOWNGLYPH", 9, 6},
                      ResourceCase{rkCursor, u"DRAGBARCURSOR", 32, 32},
                      ResourceCase{rkCursor, u"CURSORCONNECTION", 32, 32},
                      ResourceCase{rkCursor, u"CURSORCONNECTIONINVALID", 32, 32},
                      ResourceCase{rkCursor, u"DRAGBARCURSORINVALID", 32, 32}),
    [](const auto& info) { return QString::fromUtf16(info.param.name).toStdString(); });

TEST(ResourceNames, UnknownNamesAndPathsGiveNothingAndNeverReadAFile)
{
    // A picture file in the working folder with the asked name must not be picked up.
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The files are written in the folder that has just become the current one, so a lookup
    // falling back to the file system would find them by the relative names and by the absolute
    // path.
    NewImage(2, 2, clRed).save(QStringLiteral("NOSUCH"), "PNG");
    NewImage(2, 2, clRed).save(QStringLiteral("NOSUCH.png"), "PNG");
    const QString absolute = dir.filePath(QStringLiteral("NOSUCH.png"));
    // A resource is found by its bare name. The full resource path of an existing picture, a
    // partial path and an empty name must therefore fail like an unknown one.
    for (const QString name : {QStringLiteral("NOSUCH"), QStringLiteral("NOSUCH.png"), absolute,
                               QStringLiteral(":/vantrel/png/AZ1.png"), QStringLiteral("png/AZ1"), QString()}) {
        EXPECT_TRUE(ResourceImage(rkPng, name).isNull()) << name.toStdString();
        EXPECT_FALSE(ResourceExists(rkPng, name)) << name.toStdString();
    }
    // The working folder belongs to the whole process, so it is put back for later tests and
    // before the temporary folder is removed. No check above ends the test early once the folder
    // has been changed.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(ResourceImage(rkBitmap, QStringLiteral("AZ1")).isNull()) << "each kind has its own names";
    TPngImage png;
    EXPECT_FALSE(png.LoadFromResourceName(QStringLiteral("NOSUCH")));
    EXPECT_TRUE(png.Empty());
    EXPECT_TRUE(png.LoadFromResourceName(QStringLiteral("info")));
    TBitmap bmp;
    EXPECT_TRUE(bmp.LoadFromResourceName(QStringLiteral("GANTT")));
    EXPECT_EQ(bmp.Width(), 24);
}

TEST(ResourceNames, HostsCanAddAndRemoveTheirOwnPictures)
{
    // Registered pictures are shared by the process. The name is stored without regard to case and
    // listed in capitals.
    RegisterResourceImage(rkPng, QStringLiteral("HostIcon"), NewImage(3, 3, clRed));
    EXPECT_TRUE(ResourceExists(rkPng, QStringLiteral("HOSTICON")));
    EXPECT_TRUE(ResourceNames(rkPng).contains(QStringLiteral("HOSTICON")));
    // Registering a null image under the name, here in another case, removes the entry and leaves
    // the table as other tests expect it.
    RegisterResourceImage(rkPng, QStringLiteral("hosticon"), QImage());
    EXPECT_FALSE(ResourceExists(rkPng, QStringLiteral("HostIcon")));
}

TEST(ResourcePictures, SpinGlyphsKeyTheirBackgroundWithTheBottomLeftPixel)
{
    for (const QString name : {QStringLiteral("UPGLYPH"), QStringLiteral("DOWNGLYPH")}) {
        TBitmap glyph;
        ASSERT_TRUE(glyph.LoadFromResourceName(name));
        glyph.SetTransparent(true);
        const QImage img = DrawnOn(glyph, 9, 6, clLime);
        EXPECT_EQ(CountPixels(img, clBlack), 16) << name.toStdString();
        // Each of the 9 * 6 = 54 pixels is either glyph or hidden background: 16 black and 38
        // lime. A pixel of the key colour left visible would break the sum.
        EXPECT_EQ(CountPixels(img, clLime), 9 * 6 - 16) << name.toStdString();
    }
    TBitmap up;
    up.LoadFromResourceName(QStringLiteral("UPGLYPH"));
    // A count cannot tell the two glyphs apart. One black pixel in the middle of row 1 is the tip,
    // near the top for the up glyph.
    EXPECT_EQ(RowPattern(up.Image(), 1, clBlack), "....#....") << "the up glyph points up";
}

// ---- cursors ----

TEST(Cursors, TheFourLibraryCursorsFillSlotsOneToFour)
{
    // The hot spot is the point of the cursor that does the pointing: near the middle of the 32 x
    // 32 picture for the bar cursors, the top-left corner for the connection ones.
    struct Slot {
        TCursor id;
        const char* name;
        QPoint hot;
    } cursorSlots[] = {{crDragBar, "DRAGBARCURSOR", {15, 15}},
                 {crConnection, "CURSORCONNECTION", {0, 0}},
                 {crConnectionInvalid, "CURSORCONNECTIONINVALID", {0, 0}},
                 {crDragBarInvalid, "DRAGBARCURSORINVALID", {15, 15}}};
    for (const Slot& s : cursorSlots) {
        EXPECT_EQ(CursorResourceName(s.id).toStdString(), s.name);
        EXPECT_TRUE(CursorExists(s.id));
        const QCursor cursor = CursorFromId(s.id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), s.hot) << s.name;
    }
}

TEST(Cursors, BuiltInNumbersMapToQtShapesAndUnknownOnesToTheArrow)
{
    EXPECT_EQ(CursorFromId(crHSplit).shape(), Qt::SplitHCursor);
    EXPECT_EQ(CursorFromId(crVSplit).shape(), Qt::SplitVCursor);
    EXPECT_EQ(CursorFromId(crSizeWE).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(CursorFromId(crSizeNESW).shape(), Qt::SizeBDiagCursor);
    EXPECT_EQ(CursorFromId(crNo).shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(CursorFromId(crHandPoint).shape(), Qt::PointingHandCursor);
    // The number 5 is the first after the four library slots. An unknown number still gives a
    // usable arrow, so a caller who has to know the difference asks CursorExists.
    for (TCursor id : {TCursor(5), TCursor(-23), TCursor(32000)}) {
        EXPECT_EQ(CursorFromId(id).shape(), Qt::ArrowCursor) << id;
        EXPECT_FALSE(CursorExists(id)) << id;
    }
    EXPECT_TRUE(CursorResourceName(crDefault).isEmpty());
}

TEST(Cursors, TheScreenCursorReplacesInsteadOfStacking)
{
    // Qt keeps override cursors on a stack, and restoring removes one. If the three calls had each
    // pushed a cursor, the single clrDefault-style reset below would leave two behind.
    SetScreenCursor(crHourGlass);
    SetScreenCursor(crNo);
    SetScreenCursor(crNo);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(ScreenCursor(), crNo);
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A second reset with nothing set must not disturb the stack either, and it leaves no override
    // for later tests.
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---- graphics utilities ----

TEST(GraphUtil, RgbToHlsUsesTheZeroTo240Scale)
{
    int h, l, s;
    // Hue, lightness and saturation run from 0 to 240 and not to 255 or 360. Pure red is half way
    // in lightness, 120, and blue lies two thirds round the hue circle, 160.
    ColorRGBToHLS(RGB(255, 0, 0), h, l, s);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(l, 120);
    EXPECT_EQ(s, 240);
    ColorRGBToHLS(RGB(0, 0, 255), h, l, s);
    EXPECT_EQ(h, 160);
    ColorRGBToHLS(clWhite, h, l, s);
    EXPECT_EQ(l, 240);
    EXPECT_EQ(s, 0);
    ColorRGBToHLS(clBtnFace, h, l, s);
    // The face colour has 240 in each channel, and 240 * 240 / 255 = 225.9 gives 226.
    EXPECT_EQ(l, 226) << "system colours are resolved first (240,240,240)";
}

TEST(GraphUtil, HlsRoundTripStaysClose)
{
    for (TColor c : {RGB(255, 0, 0), RGB(0, 128, 0), RGB(100, 118, 135), RGB(229, 20, 0), RGB(51, 153, 51),
                     RGB(12, 200, 250), clWhite, clBlack}) {
        int h, l, s;
        ColorRGBToHLS(c, h, l, s);
        const TColor back = ColorHLSToRGB(h, l, s);
        // The 0..240 scale loses a little: a few steps per channel at most.
        EXPECT_NEAR(GetRValue(back), GetRValue(c), 4) << ColorText(c);
        EXPECT_NEAR(GetGValue(back), GetGValue(c), 4) << ColorText(c);
        EXPECT_NEAR(GetBValue(back), GetBValue(c), 4) << ColorText(c);
    }
}

TEST(GraphUtil, LumaShiftMovesLuminanceAndClamps)
{
    // White has a lightness of 240. Less 20 it is 220, and 220 * 255 / 240 = 233.75 comes out as
    // 233. From black a shift of 80 gives 80 * 255 / 240 = 85.
    EXPECT_EQ(ColorAdjustLuma(clWhite, -20), RGB(233, 233, 233));
    EXPECT_EQ(ColorAdjustLuma(clBlack, 80), RGB(85, 85, 85));
    // 240 + 80 is held at 240 and 0 - 20 at 0, so white and black stay as they are.
    EXPECT_EQ(ColorAdjustLuma(clWhite, 80), clWhite);
    EXPECT_EQ(ColorAdjustLuma(clBlack, -20), clBlack);
    int h, l, sat;
    ColorRGBToHLS(RGB(100, 118, 135), h, l, sat);
    EXPECT_EQ(ColorAdjustLuma(RGB(100, 118, 135), 0), ColorHLSToRGB(h, l, sat)) << "no shift is the plain round trip";
    int h0, l0, s0, h1, l1, s1;
    ColorRGBToHLS(RGB(200, 50, 50), h0, l0, s0);
    ColorRGBToHLS(ColorAdjustLuma(RGB(200, 50, 50), -20), h1, l1, s1);
    // The shifted colour is rounded to whole channels before it is measured again, so the
    // lightness and the hue may each be off by one.
    EXPECT_NEAR(l1, l0 - 20, 1);
    EXPECT_NEAR(h1, h0, 1);
}

struct ArrowCase {
    const char* name;
    TScrollDirection direction;
    // For size 4 an arrow is 5 pixels deep and 9 across. Pointing right from (2, 3) it spans x 2
    // to 6 and y 3 to 11, with the exclusive box (2, 3, 7, 12) and the tip at (6, 7). The vertical
    // directions swap the two measures.
    TRect box;       // ink bounds for location (2, 3) and size 4
    TPoint tip;
};
inline void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class GraphUtilArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(GraphUtilArrow, FillsItsBoxInThePenColourWithTheTipMidSide)
{
    const ArrowCase& c = GetParam();
    QImage img = NewImage(16, 16);
    {
        TCanvas canvas(&img);
        canvas.Pen().SetColor(clRed);
        canvas.Brush().SetColor(clLime);
        // The brush gets an unusual colour and pattern because DrawArrow has to fill in the pen's
        // colour. The checks after the call require it to hand the brush back as it was, and no
        // lime may reach the image.
        canvas.Brush().SetStyle(bsCross);
        DrawArrow(canvas, c.direction, TPoint(2, 3), 4);
        EXPECT_EQ(canvas.Brush().Color(), clLime);
        EXPECT_EQ(canvas.Brush().Style(), bsCross);
    }
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    EXPECT_EQ(InkBounds(img, clWhite), c.box);
    EXPECT_TRUE(PixelIs(img, c.tip.X, c.tip.Y, clRed));
    EXPECT_EQ(CountPixels(img, clLime), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, GraphUtilArrow,
                         ::testing::Values(ArrowCase{"right", sdRight, TRect(2, 3, 7, 12), TPoint(6, 7)},
                                           ArrowCase{"left", sdLeft, TRect(2, 3, 7, 12), TPoint(2, 7)},
                                           ArrowCase{"down", sdDown, TRect(2, 3, 11, 8), TPoint(6, 7)},
                                           ArrowCase{"up", sdUp, TRect(2, 3, 11, 8), TPoint(6, 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphUtil, GradientRunsFromStartToEndOneLinePerPixel)
{
    QImage img = NewImage(11, 3);
    {
        TCanvas canvas(&img);
        GradientFillCanvas(canvas, RGB(0, 0, 0), RGB(200, 100, 51), TRect(0, 0, 11, 3), gdHorizontal);
    }
    EXPECT_TRUE(PixelIs(img, 0, 2, RGB(0, 0, 0)));
    // The last of the 11 columns is number 10. The steps are divided by 10 and not by 11, so this
    // column has the end colour exactly.
    EXPECT_TRUE(PixelIs(img, 10, 0, RGB(200, 100, 51)));
    // Line 5 of 11: 5 x 51 / 10 = 25.5, halves go to the even neighbour.
    EXPECT_TRUE(PixelIs(img, 5, 1, RGB(100, 50, 26)));
    EXPECT_TRUE(PixelIs(img, 3, 0, RGB(60, 30, 15))) << "3 x 51 / 10 = 15.3";
}
