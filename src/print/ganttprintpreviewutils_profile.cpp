// The helpers that store pictures, multi-line texts and fonts in a profile file, and the folders
// the profile file lives in.

#include "print/ganttprintpreviewutils.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/filebytes.h"
#include "platform/font.h"
#include "platform/imagedecoder.h"
#include "platform/picture.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <algorithm>

namespace vantrel {

const QString NextLineSeparatorToken = QStringLiteral("_NEXTLINESEPARATORCR_");

namespace {

// Tries further names for a picture whose hash name holds another picture before giving up.
constexpr int MaxPictureNameVariants = 1000;

// The extension registered for a picture's kind; pictures of a kind without one are written in
// their own format under ".bmp" (reading goes by the content).
QString PictureExtension(const TGraphic& graphic)
{
    const QString format = graphic.FormatName();
    if (format == QLatin1String("PNG"))
        return QStringLiteral("png");
    if (format == QLatin1String("JPEG"))
        return QStringLiteral("jpg");
    if (format == QLatin1String("SVG"))
        return QStringLiteral("svg");
    return QStringLiteral("bmp");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Texts and fonts

bool writeMultiline(TIniFile& AIni, const QString& ASection, const QString& AIdent, const QString& AText)
{
    // Qt's editors end lines with LF alone and some texts with CR alone: every kind of break is
    // written as the token, since a bare break would end the value and lose the rest of the text.
    QString text = AText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), NextLineSeparatorToken);
    return AIni.WriteString(ASection, AIdent, text);
}

QString readMultiline(const TIniFile& AIni, const QString& ASection, const QString& AIdent, const QString& ADefault)
{
    QString text = AIni.ReadString(ASection, AIdent, ADefault);
    text.replace(NextLineSeparatorToken, QLatin1String("\r\n"));
    return text;
}

bool SaveFontToIni(TIniFile& AIni, const QString& ASection, const QString& APrefix, const TFont& AFont)
{
    const TFontStyles style = AFont.Style();
    return AIni.WriteString(ASection, APrefix + QLatin1String(" face"), AFont.Name())
           && AIni.WriteBool(ASection, APrefix + QLatin1String(" bold"), style.Contains(fsBold))
           && AIni.WriteBool(ASection, APrefix + QLatin1String(" italic"), style.Contains(fsItalic))
           && AIni.WriteBool(ASection, APrefix + QLatin1String(" underline"), style.Contains(fsUnderline))
           && AIni.WriteBool(ASection, APrefix + QLatin1String(" strikeOut"), style.Contains(fsStrikeOut))
           && AIni.WriteInteger(ASection, APrefix + QLatin1String(" size"), AFont.Size())
           && AIni.WriteInteger(ASection, APrefix + QLatin1String(" color"), AFont.Color());
}

void LoadFontFromIni(const TIniFile& AIni, const QString& ASection, const QString& APrefix, TFont& AFont)
{
    AFont.SetName(AIni.ReadString(ASection, APrefix + QLatin1String(" face"), QStringLiteral("Arial")));
    TFontStyles style;
    if (AIni.ReadBool(ASection, APrefix + QLatin1String(" bold"), false))
        style.Include(fsBold);
    if (AIni.ReadBool(ASection, APrefix + QLatin1String(" italic"), false))
        style.Include(fsItalic);
    if (AIni.ReadBool(ASection, APrefix + QLatin1String(" underline"), false))
        style.Include(fsUnderline);
    if (AIni.ReadBool(ASection, APrefix + QLatin1String(" strikeOut"), false))
        style.Include(fsStrikeOut);
    AFont.SetStyle(style);
    AFont.SetSize(std::clamp(AIni.ReadInteger(ASection, APrefix + QLatin1String(" size"), 8), MinProfileFontSize,
                             MaxProfileFontSize));
    AFont.SetColor(AIni.ReadInteger(ASection, APrefix + QLatin1String(" color"), 0));
}

// ---------------------------------------------------------------------------------------------
// Picture files

std::uint32_t HashLittle(const void* AKey, size_t ALength, std::uint32_t AInitval)
{
    // Bob Jenkins' lookup3 (public domain), byte by byte: the same value as its word-wise paths
    // on a little-endian machine, and the same on every machine.
    const auto rot = [](std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
    std::uint32_t a = 0xdeadbeef + static_cast<std::uint32_t>(ALength) + AInitval;
    std::uint32_t b = a;
    std::uint32_t c = a;
    const auto* k = static_cast<const std::uint8_t*>(AKey);
    const auto word = [&k](int i) {
        return static_cast<std::uint32_t>(k[i]) | static_cast<std::uint32_t>(k[i + 1]) << 8
               | static_cast<std::uint32_t>(k[i + 2]) << 16 | static_cast<std::uint32_t>(k[i + 3]) << 24;
    };
    while (ALength > 12) {
        a += word(0);
        b += word(4);
        c += word(8);
        a -= c; a ^= rot(c, 4);  c += b;
        b -= a; b ^= rot(a, 6);  a += c;
        c -= b; c ^= rot(b, 8);  b += a;
        a -= c; a ^= rot(c, 16); c += b;
        b -= a; b ^= rot(a, 19); a += c;
        c -= b; c ^= rot(b, 4);  b += a;
        ALength -= 12;
        k += 12;
    }
    if (ALength == 0)
        return c;
    // The tail: up to twelve bytes, missing ones counting as zero.
    std::uint8_t tail[12] = {};
    for (size_t i = 0; i < ALength; ++i)
        tail[i] = k[i];
    k = tail;
    a += word(0);
    b += word(4);
    c += word(8);
    c ^= b; c -= rot(b, 14);
    a ^= c; a -= rot(c, 11);
    b ^= a; b -= rot(a, 25);
    c ^= b; c -= rot(b, 16);
    a ^= c; a -= rot(c, 4);
    b ^= a; b -= rot(a, 14);
    c ^= b; c -= rot(b, 24);
    return c;
}

QString PictureHashName(const QByteArray& AData)
{
    // The bytes are taken as text in the single-byte code page and the text's UTF-16 code units
    // are hashed, two bytes each, low byte first.
    const QString text = DecodeWindows1252(AData);
    QByteArray units;
    units.reserve(text.size() * 2);
    for (QChar ch : text) {
        units.append(static_cast<char>(ch.unicode() & 0xFF));
        units.append(static_cast<char>(ch.unicode() >> 8));
    }
    const std::uint32_t hash = HashLittle(units.constData(), static_cast<size_t>(units.size()), 0);
    return QStringLiteral("image_") + QString::number(static_cast<std::int32_t>(hash));
}

bool IsBarePictureFileName(const QString& AFileName)
{
    if (AFileName.isEmpty() || AFileName == QLatin1String(".") || AFileName == QLatin1String(".."))
        return false;
    for (QChar ch : AFileName) {
        // Separators of both systems, drive letters and control characters.
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':') || ch.unicode() < 0x20)
            return false;
    }
    return true;
}

QString SavePictureToFile(const TPicture* APicture, const QString& AFolder)
{
    if (!APicture || !APicture->Graphic() || AFolder.isEmpty())
        return QString();
    const QByteArray data = APicture->SaveToData();
    if (data.isEmpty())
        return QString();
    const QString folder = IncludeTrailingPathDelimiter(AFolder);
    const QString stem = PictureHashName(data);
    const QString extension = PictureExtension(*APicture->Graphic());
    for (int variant = 1; variant <= MaxPictureNameVariants; ++variant) {
        const QString suffix = variant == 1 ? QString() : QLatin1Char('_') + QString::number(variant);
        const QString name = stem + suffix + QLatin1Char('.') + extension;
        const QString path = folder + name;
        if (QFileInfo::exists(path)) {
            // The same picture is already there; a different one with the same hash keeps its
            // file, and this one tries the next name.
            QByteArray existing;
            if (ReadFileBytes(path, data.size(), existing) && existing == data)
                return name;
            continue;
        }
        return WriteFileAtomically(path, data) ? name : QString();
    }
    return QString();
}

bool writePicture(TIniFile& AIni, const QString& ASection, const QString& AIdent, const TPicture* APicture,
                  const QString& AFolder)
{
    return AIni.WriteString(ASection, AIdent, SavePictureToFile(APicture, AFolder));
}

void readPicture(const TIniFile& AIni, const QString& ASection, const QString& AIdent, TPicture* APicture,
                 const QString& AFolder)
{
    if (!APicture)
        return;
    APicture->Clear();
    const QString name = AIni.ReadString(ASection, AIdent, QString());
    // The profile file may come from a shared folder: it names a file inside the picture folder
    // and nothing else.
    if (name.isEmpty() || AFolder.isEmpty() || !IsBarePictureFileName(name))
        return;
    const QString path = IncludeTrailingPathDelimiter(AFolder) + name;
    if (!QFileInfo(path).isFile())
        return;
    QByteArray bytes;
    if (!ReadFileBytes(path, MaxPictureFileSize, bytes))
        return;
    // The loaders refuse, from the header and before decoding, any picture beyond the decoded
    // limit of imagedecoder.h, whatever its format.
    APicture->LoadFromData(bytes);
}

// ---------------------------------------------------------------------------------------------
// Folders

QString GetSpecialFolder(int ACSIDL)
{
    // There is no folder all users can write to; each user's data folder stands in for it.
    if (ACSIDL == CSIDL_COMMON_APPDATA)
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QString();
}

QString IncludeTrailingPathDelimiter(const QString& APath)
{
    if (APath.isEmpty() || APath.endsWith(QLatin1Char('/')))
        return APath;
    return APath + QLatin1Char('/');
}

} // namespace vantrel
