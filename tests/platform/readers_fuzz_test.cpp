// Fuzz targets of the platform's readers: pictures of every kind, recorded pictures, INI texts,
// dates and numbers. Each input is read, drawn or written again where it was read; the sanitizer
// build turns any fault into a failure.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/inifile.h"
#include "platform/picture.h"
#include "platform/recordedpicture.h"

#include "common/fuzzsupport.h"
#include "common/testsupport.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPicture>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// An image format that Qt cannot write on this machine leaves the array empty; the result of save
// is not checked, so callers test for emptiness.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Every pixel gets its own colour, and the largest components, 5 * 40 = 200 and 3 * 60 = 180, stay
// within a byte.
QImage Sample()
{
    QImage image(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 60, 200));
    return image;
}

// Mixes text, pen and brush changes, a clip, shapes and an embedded image, so that mutations have
// many kinds of record to hit. A new kind of record should be added here too. Each PushClipRect
// needs its PopClipRect.
QByteArray RecordedSample()
{
    TMetafile recorded;
    recorded.SetSize(20, 12);
    TCanvas& c = recorded.Canvas();
    c.Font().SetName(QStringLiteral("DejaVu Sans"));
    c.TextOut(1, 1, QStringLiteral("Ab"));
    c.Pen().SetStyle(psDot);
    c.Brush().SetStyle(bsCross);
    c.Rectangle(0, 0, 10, 8);
    c.PushClipRect(TRect(0, 0, 15, 10));
    c.Polygon({TPoint(0, 0), TPoint(9, 3), TPoint(2, 7)});
    c.Ellipse(3, 3, 12, 9);
    c.PopClipRect();
    c.DrawImage(TRect(12, 4, 18, 10), Sample(), TRect(0, 0, 6, 4));
    return recorded.SaveToData();
}

// One seed for each kind of picture, as mutation alone would hardly invent a valid header. The
// indexed BMP adds a colour table to the plain one. Qt often has no GIF writer, in which case a
// PPM takes its place rather than an empty seed.
std::vector<QByteArray> PictureSeeds()
{
    QImage indexed = Sample().convertToFormat(QImage::Format_Indexed8);
    return {Encoded(Sample(), "BMP"),
            Encoded(indexed, "BMP"),
            Encoded(Sample(), "PNG"),
            Encoded(Sample(), "JPEG"),
            Encoded(Sample(), "GIF").isEmpty() ? Encoded(Sample(), "PPM") : Encoded(Sample(), "GIF"),
            QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='6' height='4'>"
                       "<rect width='6' height='4' fill='#00f'/><circle cx='3' cy='2' r='1'/></svg>"),
            RecordedSample()};
}

/// Reads, draws and writes again what a loader takes; a picture written again reads back.
void Exercise(TGraphic& graphic)
{
    // The product is taken in 64 bits, since a mutated header may claim 65536 x 65536, which
    // overflows an int. Above a million pixels the conversion is skipped, so that a few bytes
    // cannot demand a huge image.
    const qint64 pixels = qint64(graphic.Width()) * graphic.Height();
    if (pixels > 0 && pixels <= 1'000'000)
        (void)graphic.ToImage(clWhite);
    // The target has a fixed size, so even a graphic with enormous claimed dimensions is drawn
    // into 32 x 32 pixels.
    QImage target(32, 32, QImage::Format_RGB32);
    TCanvas canvas(&target);
    graphic.Draw(canvas, TRect(0, 0, 32, 32));
    const QByteArray again = graphic.SaveToData();
    if (!again.isEmpty()) {
        // Cloning yields an object of the same concrete type without naming it here; loading then
        // tests the written bytes with the matching reader.
        std::unique_ptr<TGraphic> copy = graphic.Clone();
        EXPECT_TRUE(copy->LoadFromData(again)) << graphic.FormatName().toStdString();
    }
}

} // namespace

TEST(ReadersFuzz, Pictures)
{
    // The same bytes go through two readers: the picture holder, which finds the kind of graphic
    // itself, and the bitmap's stream reader. Graphic() is dereferenced only after a successful
    // load.
    RunFuzz("pictures", PictureSeeds(), [](const QByteArray& data) {
        TPicture holder;
        if (holder.LoadFromData(data))
            Exercise(*holder.Graphic());
        TBitmap bitmap;
        if (bitmap.LoadFromStream(data, 4 << 20))
            Exercise(bitmap);
    });
}

TEST(ReadersFuzz, RecordedPictures)
{
    // The checksum is mended after each mutation; otherwise nearly every input would be refused
    // there and the record reader would hardly be tested.
    RunFuzz(
        "recorded pictures", {RecordedSample()},
        [](const QByteArray& data) {
            TMetafile recorded;
            if (recorded.LoadFromData(data))
                Exercise(recorded);
        },
        WithRecordingChecksum);
}

// The mutations of the recorded-picture target reach the records: with the checksum mended none
// of them stops at it.
TEST(ReadersFuzz, RecordedPictureMutationsPassTheChecksum)
{
    const QByteArray seed = RecordedSample();
    TMutator mutator(FuzzSeed());
    int checked = 0;
    for (int i = 0; i < 500; ++i) {
        QString error;
        CheckRecordedPicture(WithRecordingChecksum(mutator.Mutate(seed, {seed})), nullptr, &error);
        EXPECT_FALSE(error.contains(QStringLiteral("checksum"))) << error.toStdString();
        // Counts the inputs whose error does not mention the header, including those that load
        // without any error. More than half of the 500 must get that far, or the fuzz target is
        // testing little beyond the header.
        checked += error.contains(QStringLiteral("header")) ? 0 : 1;
    }
    EXPECT_GT(checked, 250) << "most mutations keep a header to read on from";
}

TEST(ReadersFuzz, IniTexts)
{
    // The first seed repeats a section in other case with a second Version key, and has blanks
    // around a value and a decimal comma. It spells the sharp s as two UTF-8 bytes, the second
    // seed as one Windows-1252 byte, so either encoding also meets text of the other. When
    // editing, note that a hex escape swallows any following digit or letter from a to f.
    const std::vector<QByteArray> seeds{
        QByteArray("; Kommentar\r\n[Standard]\r\nVersion=420\r\nPage Margins-Left= 10 \r\nzoom-zoom=87,5\r\n\r\n"
                   "[Plan A]\r\nText=\"zitiert\"\r\nMa\xC3\x9F=2\r\n[standard]\r\nVersion=1\r\n"),
        QByteArray("[Legende]\r\nRows=1\r\n[Row0]\r\nCells=1\r\n[Cell_R0_C0]\r\nText=Ma\xDF\xB2<ZUMB_>b\r\n")};
    RunFuzz("ini", seeds, [](const QByteArray& data) {
        for (TIniEncoding encoding : {TIniEncoding::Utf8, TIniEncoding::Windows1252}) {
            TIniFile ini;
            ini.SetBytes(data, encoding);
            const QStringList sections = ini.ReadSections();
            for (const QString& section : sections) {
                for (const QString& key : ini.ReadSection(section))
                    (void)ini.ReadInteger(section, key, 0);
            }
            // The emptiness test must come first, as front() needs an element. Mutated names can
            // be ones the writer does not accept, so only a valid name is required to take the new
            // key.
            if (!sections.isEmpty() && TIniFile::IsValidSectionName(sections.front())) {
                ASSERT_TRUE(ini.WriteString(sections.front(), QStringLiteral("Neu"), QStringLiteral("1")));
                // Written as "Neu" and read as "neu": keys are found regardless of case.
                EXPECT_EQ(ini.ReadInteger(sections.front(), QStringLiteral("neu"), 0), 1);
                ini.DeleteKey(sections.front(), QStringLiteral("Neu"));
                ini.EraseSection(sections.back());
            }
            TIniFile back;
            // The second writing is compared with the first, not with the input, because mutated
            // text need not be in the form the writer produces. The copy is read with the default
            // encoding, whichever one the input was read with.
            back.SetBytes(ini.ToBytes());
            EXPECT_EQ(back.ToBytes(), ini.ToBytes());
        }
    });
}

TEST(ReadersFuzz, DatesAndNumbers)
{
    // Beside ordinary values stand the edges: $7FFFFFFF is the largest 32-bit integer, 2147483648
    // is one more, and the last seed has an impossible day and time.
    const std::vector<QByteArray> seeds{"17.12.2026", "17.12.2026 21:05", "23:59:59", "87,5", "-1.234,5e3",
                                        "$7FFFFFFF", "0x10", "2147483648", "31.02.9999 99:99"};
    RunFuzz("dates and numbers", seeds, [](const QByteArray& data) {
        const QString text = QString::fromLatin1(data);
        for (const TFormatSettings& fs : {TFormatSettings::German(), TFormatSettings::English()}) {
            TDateTime date = 0;
            // The date is formatted only straight after a successful parse; the later calls reuse
            // the variable and their results are dropped, since they only have to survive the
            // input.
            if (TryStrToDateTime(text, date, fs))
                (void)DateTimeToStr(date, fs);
            (void)TryStrToDate(text, date, fs);
            (void)TryStrToTime(text, date, fs);
            (void)TryParseDateTime(text, QStringLiteral("dd.mm.yyyy hh:nn"), date, fs);
            double number = 0;
            if (TryStrToFloat(text, number, fs))
                (void)FloatToStr(number, fs);
        }
        qint64 big = 0;
        (void)TryStrToInt64(text, big);
        (void)StrToIntDef(text, 0);
    });
}
