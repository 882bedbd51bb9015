/*
 * Walks a recorded vector picture from its header to its end record and accepts it when the whole
 * layout holds together, without drawing it. CheckRecordedPicture checks the header, cuts the rest
 * into records and gives each payload a TReader of its own, which Payload passes to the helpers
 * for that record kind. A helper moves the reader past one value and returns false when it refuses
 * it. The values are read to be judged and then dropped; what carries over between records is the
 * save depth and the record count.
 */
#include "platform/recordedpicture.h"

#include "platform/imagedecoder.h"

#include <QtCore/QDataStream>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vantrel {

namespace {

// Record kinds of the recorder (the ones it writes for what a canvas draws).
enum TRecordKind : quint8 {
    // These numbers are the kind bytes in the recording itself, so they cannot be renumbered. A
    // kind that is missing here ends in the default case of Payload and refuses the picture.
    rkNop = 0,
    rkDrawPoint = 1,
    rkDrawLine = 4,
    rkDrawRect = 5,
    rkDrawEllipse = 7,
    rkDrawPolyline = 12,
    rkDrawPolygon = 13,
    rkDrawPixmap = 17,
    rkDrawImage = 18,
    rkDrawTextItem = 21,
    rkDrawPath = 25,
    rkBegin = 30,
    rkEnd = 31,
    rkSave = 32,
    rkRestore = 33,
    rkSetBkColor = 40,
    rkSetBkMode = 41,
    rkSetBrushOrigin = 43,
    rkSetFont = 45,
    rkSetPen = 46,
    rkSetBrush = 47,
    rkSetWMatrix = 55,
    rkSetClipRegion = 61,
    rkSetClipPath = 62,
    rkSetRenderHint = 63,
    rkSetCompositionMode = 64,
    rkSetClipEnabled = 65,
    rkSetOpacity = 66,
};

// Coordinates, widths and font sizes beyond these are refused: the painter and the font engine
// allocate by them.
constexpr double kMaxCoordinate = 1e7;
// Also the limit for a pen's miter value and for each dash length.
constexpr double kMaxPenWidth = 10000;
constexpr double kMaxFontPoints = 2000;
constexpr qint32 kMaxFontPixels = 3000;
constexpr quint32 kMaxPoints = 1u << 20;
constexpr quint32 kMaxClipRects = 1024;  // the player unites them one by one
// Bounds the four scale and shear factors of a matrix; its translation is held to kMaxCoordinate
// instead.
constexpr double kMaxScale = 10000;
constexpr qsizetype kMaxTextBytes = 64 * 1024;
constexpr qsizetype kMaxNameBytes = 1024;
constexpr quint32 kMaxDashes = 1024;
constexpr quint32 kMaxFamilies = 64;
// Counts saves that are open at the same time, not saves in total: a restore gives its level back.
constexpr int kMaxSaveDepth = 1000;
// Four bytes of signature, then checksum, major and minor version at two bytes each. The records
// follow at 10 + 2 + 16 + 4 = 32.
constexpr int kHeaderSize = 10;
constexpr int kFirstRecord = 32;  // header, the begin record, its bounding rectangle and count

/// Reads big-endian values from a span and fails, without reading, past its end.
class TReader {
public:
    // The reader borrows the bytes, so the data must outlive it and every pointer that Bytes hands
    // out.
    TReader(const char* data, qsizetype size) : p(reinterpret_cast<const uchar*>(data)), end(p + size) {}

    bool Ok() const { return ok; }
    bool AtEnd() const { return p == end; }
    qsizetype Left() const { return end - p; }
    // Returns false so that callers can write "return r.Fail()". Nothing sets ok back to true, so
    // after one failure each later read fails too and a chain of reads can be judged at its end.
    bool Fail() { return ok = false; }

    // Every read goes through here. The size is compared with the bytes left instead of forming p
    // + n first, because a pointer beyond the end would already be undefined. On failure neither p
    // nor out changes.
    bool Bytes(qsizetype n, const uchar** out = nullptr)
    {
        if (!ok || n < 0 || n > Left())
            return Fail();
        if (out)
            *out = p;
        p += n;
        return true;
    }
    bool U8(quint8& v)
    {
        const uchar* b;
        if (!Bytes(1, &b))
            return false;
        v = b[0];
        return true;
    }
    bool U16(quint16& v)
    {
        const uchar* b;
        if (!Bytes(2, &b))
            return false;
        v = static_cast<quint16>((b[0] << 8) | b[1]);
        return true;
    }
    bool U32(quint32& v)
    {
        const uchar* b;
        if (!Bytes(4, &b))
            return false;
        v = (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
        return true;
    }
    bool I32(qint32& v)
    {
        quint32 u = 0;
        if (!U32(u))
            return false;
        v = static_cast<qint32>(u);
        return true;
    }
    // Accepts magnitudes up to the limit on both sides of zero; callers that need a value of zero
    // or more test that themselves. The bits are gathered into an integer first, which makes the
    // result independent of the host's byte order. The finite test is needed beside the limit
    // because a NaN compares false with everything and would slip through.
    bool Double(double& v, double limit = kMaxCoordinate)
    {
        const uchar* b;
        if (!Bytes(8, &b))
            return false;
        quint64 bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | b[i];
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || std::fabs(v) > limit)
            return Fail();
        return true;
    }
    bool Skip(qsizetype n) { return Bytes(n); }

private:
    const uchar* p;
    const uchar* end;
    bool ok = true;
};

bool Point(TReader& r)
{
    double x, y;
    return r.Double(x) && r.Double(y);
}

bool Rect(TReader& r)
{
    double x, y, w, h;
    return r.Double(x) && r.Double(y) && r.Double(w) && r.Double(h);
}

// The spec byte selects the colour model and the ten bytes after it are five 16-bit channels. Any
// channel value is acceptable, so they are skipped unread.
bool Color(TReader& r)
{
    quint8 spec;
    if (!r.U8(spec) || spec > 5)
        return r.Fail();
    return r.Skip(10);  // alpha, red, green, blue, padding
}

// Affine only (the recorder writes nothing else); a projective part would divide by zero.
bool Transform(TReader& r)
{
    double m11, m12, m13, m21, m22, m23, dx, dy, m33;
    if (!r.Double(m11, kMaxScale) || !r.Double(m12, kMaxScale) || !r.Double(m13) || !r.Double(m21, kMaxScale)
        || !r.Double(m22, kMaxScale) || !r.Double(m23) || !r.Double(dx) || !r.Double(dy) || !r.Double(m33))
        return false;
    // The exact comparisons are intended: an affine matrix stores precisely 0, 0 and 1 here.
    return m13 == 0 && m23 == 0 && m33 == 1 ? true : r.Fail();
}

// The length counts bytes of UTF-16 text, hence the test for an even number: "abc" is stored as 6.
// The null marker is odd and huge, so it has to be recognised before that test.
bool String(TReader& r, qsizetype maxBytes = kMaxNameBytes)
{
    quint32 bytes = 0;
    if (!r.U32(bytes))
        return false;
    if (bytes == 0xFFFFFFFFu)  // a null string
        return true;
    if (bytes % 2 != 0 || bytes > maxBytes)
        return r.Fail();
    return r.Skip(bytes);
}

bool Polygon(TReader& r)
{
    quint32 n = 0;
    // Each point takes 16 bytes, so 100 points need 1600 bytes left. A count that cannot fit is
    // refused before the loop starts, and the product is formed in 64 bits so that it cannot wrap.
    if (!r.U32(n) || n > kMaxPoints || qint64(n) * 16 > r.Left())
        return r.Fail();
    for (quint32 i = 0; i < n; ++i) {
        if (!Point(r))
            return false;
    }
    return true;
}

// Solid and hatched brushes only (no gradients or textures), then the brush transform.
bool Brush(TReader& r)
{
    quint8 style;
    constexpr quint8 kLastPattern = 14;  // Qt::DiagCrossPattern
    if (!r.U8(style) || style > kLastPattern)
        return r.Fail();
    return Color(r) && Transform(r);
}

// The order of reads is the stored order: style, cosmetic flag, width, brush, miter, dashes, dash
// offset, default-width flag. The brush sits in the middle, so a pen with a gradient or texture
// brush is refused as well.
bool Pen(TReader& r)
{
    quint16 styleBits;
    quint8 cosmetic;
    double width, miter, offset;
    if (!r.U16(styleBits) || !r.U8(cosmetic) || !r.Double(width, kMaxPenWidth) || width < 0)
        return r.Fail();
    if (!Brush(r) || !r.Double(miter, kMaxPenWidth))
        return false;
    quint32 dashes = 0;
    if (!r.U32(dashes) || dashes > kMaxDashes || qint64(dashes) * 8 > r.Left())
        return r.Fail();
    for (quint32 i = 0; i < dashes; ++i) {
        double dash;
        if (!r.Double(dash, kMaxPenWidth) || dash < 0)
            return r.Fail();
    }
    quint8 defaultWidth;
    return r.Double(offset) && r.U8(defaultWidth);
}

// Size is stored both in points and in pixels, and a font normally sets one of them while the
// other is -1. Negative values therefore pass and just the upper limits are enforced. The fields
// after the sizes are read in stored order, with weight and stretch held to a range.
bool Font(TReader& r)
{
    double points;
    qint32 pixels;
    quint8 styleHint, bits, extendedBits, hinting, capital;
    quint16 strategy, weight, stretch;
    qint32 letterSpacing, wordSpacing;
    if (!String(r) || !String(r) || !r.Double(points, kMaxFontPoints) || !r.I32(pixels) || pixels > kMaxFontPixels)
        return r.Fail();
    if (!r.U8(styleHint) || !r.U16(strategy) || !r.U16(weight) || weight > 1000 || !r.U8(bits) || !r.U16(stretch)
        || stretch > 4000 || !r.U8(extendedBits) || !r.I32(letterSpacing) || !r.I32(wordSpacing) || !r.U8(hinting)
        || !r.U8(capital))
        return r.Fail();
    quint32 families = 0;
    if (!r.U32(families) || families > kMaxFamilies)
        return r.Fail();
    for (quint32 i = 0; i < families; ++i) {
        if (!String(r))
            return false;
    }
    return true;
}

// Elements: move-to, line-to, curve-to followed by its two control points; the first moves.
bool Path(TReader& r)
{
    qint32 size = 0;
    if (!r.I32(size))
        return false;
    if (size == 0)  // an empty path is its count alone
        return true;
    // An element is a 4-byte type and a 16-byte point, and 8 bytes for the start index and fill
    // rule follow the list. Three elements thus need 3 * 20 + 8 = 68 bytes.
    if (size < 0 || quint32(size) > kMaxPoints || qint64(size) * 20 + 8 > r.Left())
        return r.Fail();
    int controlPointsDue = 0;
    for (qint32 i = 0; i < size; ++i) {
        qint32 type;
        if (!r.I32(type) || type < 0 || type > 3 || !Point(r))
            return r.Fail();
        const bool controlPoint = type == 3;
        // A control point must appear exactly when one is due. For the types 0, 2, 3, 3 the count
        // due after each element is 0, 2, 1, 0, which passes; 0, 2, 1 fails because a line arrives
        // while two control points are still owed.
        if ((i == 0 && type != 0) || controlPoint != (controlPointsDue > 0))
            return r.Fail();
        controlPointsDue = type == 2 ? 2 : std::max(0, controlPointsDue - 1);
    }
    qint32 start, fillRule;
    // A curve cut short at the end of the list leaves control points due and is refused here. The
    // start value is an index into the elements, so it must lie below size.
    if (controlPointsDue != 0 || !r.I32(start) || start < 0 || start >= size || !r.I32(fillRule) || fillRule < 0
        || fillRule > 1)
        return r.Fail();
    return true;
}

// A region as the recorder writes it: empty, or one list of rectangles.
bool Region(TReader& r)
{
    quint32 bytes = 0;
    if (!r.U32(bytes))
        return false;
    if (bytes == 0 || bytes == 0xFFFFFFFFu)
        return true;
    constexpr qint32 kRectList = 10;
    qint32 kind;
    quint32 n;
    // The count is limited before it is multiplied, which keeps 8 + 16 * n far from overflowing.
    // Two rectangles need a declared size of exactly 40 bytes.
    if (bytes < 8 || !r.I32(kind) || kind != kRectList || !r.U32(n) || n > kMaxClipRects || bytes != 8 + 16 * n)
        return r.Fail();
    return r.Skip(qsizetype(n) * 16);
}

// An image stored in the recording: a null marker, or a marker and a PNG whose chunks are walked to find its
// end; its declared size must be within the decoded limit.
bool Image(TReader& r)
{
    qint32 marker;
    if (!r.I32(marker))
        return false;
    if (marker == 0)
        return true;
    const uchar* signature;
    if (marker != 1 || !r.Bytes(8, &signature) || std::memcmp(signature, "\x89PNG\r\n\x1A\n", 8) != 0)
        return r.Fail();
    bool first = true;
    for (;;) {
        // A chunk is its length, a 4-byte type, the data and a 4-byte checksum that the length
        // leaves out. Each round consumes bytes or fails, so the loop ends even when no IEND chunk
        // ever comes.
        quint32 length;
        const uchar* type;
        if (!r.U32(length) || !r.Bytes(4, &type) || length > quint32(r.Left()))
            return r.Fail();
        if (first) {
            quint32 width, height;
            // The header chunk must come first and hold 13 bytes. Width and height take 8 of them;
            // the skip covers the other 5 and the checksum.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || !r.U32(width) || !r.U32(height)
                || !DecodedSizeAllowed(width, height) || !r.Skip(5 + 4))
                return r.Fail();
            first = false;
            continue;
        }
        if (!r.Skip(qsizetype(length) + 4))
            return false;
        // Tested after the skip, so the reader already stands behind the closing chunk, where the
        // caller goes on with the source rectangle.
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
    }
}

// Reads one payload according to its kind. Bytes left over are not noticed here; the caller tests
// AtEnd afterwards. saveDepth lives in the caller and spans all records, so a restore without an
// open save is refused.
bool Payload(quint8 kind, TReader& r, int& saveDepth)
{
    quint8 b8;
    quint32 u32;
    double d;
    switch (kind) {
    case rkNop:
        return true;
    case rkDrawPoint:
    case rkSetBrushOrigin:
        return Point(r);
    case rkDrawLine:
        return Point(r) && Point(r);
    case rkDrawRect:
    case rkDrawEllipse:
        return Rect(r);
    case rkDrawPolyline:
        return Polygon(r);
    case rkDrawPolygon:
        return Polygon(r) && r.U8(b8);
    case rkDrawPixmap:
        return Rect(r) && Image(r) && Rect(r);
    case rkDrawImage:
        return Rect(r) && Image(r) && Rect(r) && r.U32(u32);
    case rkDrawTextItem:
        // Position, text, font, flags, the font's resolution as a ratio and the justified width.
        return Point(r) && String(r, kMaxTextBytes) && Font(r) && r.U32(u32) && r.Double(d, 100) && d >= 0.01 && r.Double(d)
                   ? true
                   : r.Fail();
    case rkDrawPath:
        return Path(r);
    case rkSave:
        return ++saveDepth <= kMaxSaveDepth ? true : r.Fail();
    case rkRestore:
        return saveDepth-- > 0 ? true : r.Fail();
    case rkSetBkColor:
        return Color(r);
    case rkSetBkMode:
        return r.U8(b8);
    case rkSetFont:
        return Font(r);
    case rkSetPen:
        return Pen(r);
    case rkSetBrush:
        return Brush(r);
    case rkSetWMatrix:
        return Transform(r) && r.U8(b8);
    case rkSetClipRegion:
        return Region(r) && r.U8(b8) && b8 <= 3 ? true : r.Fail();
    case rkSetClipPath:
        return Path(r) && r.U8(b8) && b8 <= 3 ? true : r.Fail();
    case rkSetRenderHint:
        return r.U32(u32);
    case rkSetCompositionMode:
        return r.U32(u32) && u32 <= 40 ? true : r.Fail();
    case rkSetClipEnabled:
        return r.U8(b8);
    case rkSetOpacity:
        return r.Double(d, 1) && d >= 0 ? true : r.Fail();
    default:
        return r.Fail();  // a kind this platform never records
    }
}

// Always returns false, so a caller can report and leave in one statement.
bool Refuse(QString* AError, const QString& why)
{
    if (AError)
        *AError = QStringLiteral("The data is not a recorded picture that can be shown: %1").arg(why);
    return false;
}

} // namespace

bool CheckRecordedPicture(const QByteArray& data, QRect* box, QString* AError)
{
    if (data.size() < kFirstRecord || !data.startsWith("QPIC"))
        return Refuse(AError, QStringLiteral("it has no recording header."));
    // The size test above guarantees the 28 bytes these header reads take, so their results are
    // not tested one by one.
    TReader header(data.constData() + 4, kFirstRecord - 4);
    quint16 checksum, major, minor;
    header.U16(checksum);
    header.U16(major);
    header.U16(minor);
    // The checksum covers everything after itself, from offset 6 on, which includes the version
    // numbers.
    if (qChecksum(QByteArrayView(data).sliced(kHeaderSize - 4)) != checksum)
        return Refuse(AError, QStringLiteral("its checksum does not match."));
    // Records are laid out by the stream version; only the layout this platform writes is known.
    if (major < QDataStream::Qt_6_0 || major > QDataStream::Qt_DefaultCompiledVersion)
        return Refuse(AError, QStringLiteral("it was recorded in stream version %1.").arg(major));
    quint8 begin, beginLength;
    qint32 left, top, width, height;
    quint32 records;
    header.U8(begin);
    header.U8(beginLength);
    header.I32(left);
    header.I32(top);
    header.I32(width);
    header.I32(height);
    header.U32(records);
    if (!header.Ok() || begin != rkBegin)
        return Refuse(AError, QStringLiteral("it does not begin with a begin record."));
    if (width < 0 || height < 0)
        return Refuse(AError, QStringLiteral("its bounding rectangle is negative."));
    // The corners in 64 bits: a left edge near the end of int plus a width would wrap. Nothing
    // the recorder writes lies beyond the coordinates it accepts in the records.
    const qint64 right = qint64(left) + width;
    const qint64 bottom = qint64(top) + height;
    if (std::abs(qint64(left)) > kMaxCoordinate || std::abs(qint64(top)) > kMaxCoordinate || right > kMaxCoordinate
        || bottom > kMaxCoordinate)
        return Refuse(AError, QStringLiteral("its bounding rectangle lies beyond the drawable coordinates."));

    TReader r(data.constData() + kFirstRecord, data.size() - kFirstRecord);
    int saveDepth = 0;
    quint32 seen = 0;
    for (;;) {
        quint8 kind, shortLength;
        quint32 length;
        if (!r.U8(kind) || !r.U8(shortLength))
            return Refuse(AError, QStringLiteral("it ends before its end record."));
        length = shortLength;
        // Lengths up to 254 fit the single byte; 255 announces a 32-bit length. A payload of 300
        // bytes is stored as 255 followed by 0, 0, 1, 44.
        if (shortLength == 255 && !r.U32(length))
            return Refuse(AError, QStringLiteral("it ends inside a record."));
        ++seen;
        if (kind == rkEnd) {
            // The end record counts itself: two drawing records and the end must be declared as 3.
            // Bytes after it are refused.
            if (length != 0 || !r.AtEnd() || seen != records)
                return Refuse(AError, QStringLiteral("its end record does not close it."));
            break;
        }
        const uchar* payload;
        if (length > quint32(r.Left()) || !r.Bytes(length, &payload))
            return Refuse(AError, QStringLiteral("record %1 runs past the end of the data.").arg(seen));
        // A reader limited to this payload keeps a wrong count inside one record from reaching
        // into the next.
        TReader p(reinterpret_cast<const char*>(payload), length);
        if (!Payload(kind, p, saveDepth) || !p.AtEnd())
            return Refuse(AError, QStringLiteral("record %1 (kind %2) is not valid.").arg(seen).arg(kind));
    }
    // Written on success alone; after a refusal the caller's rectangle is unchanged.
    if (box)
        *box = QRect(left, top, width, height);
    return true;
}

} // namespace vantrel
