#include "platform/font.h"

#include "platform/rounding.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

namespace vantrel {

QString DefaultFontName()
{
    return QStringLiteral("DejaVu Sans");
}

TFont::TFont()
    : FName(DefaultFontName())
    , FHeight(-MulDiv(8, FontPixelsPerInch, 72))
    , FColor(clWindowText)
{
}

TFont::TFont(const TFont& other)
    : FName(other.FName)
    , FHeight(other.FHeight)
    , FStyle(other.FStyle)
    , FColor(other.FColor)
    , FOrientation(other.FOrientation)
{
}

TFont& TFont::operator=(const TFont& other)
{
    Assign(other);
    return *this;
}

void TFont::SetName(const QString& name)
{
    if (FName == name)
        return;
    Changing();
    FName = name;
    Changed();
}

int TFont::Size() const
{
    return -MulDiv(FHeight, 72, FontPixelsPerInch);
}

void TFont::SetSize(int points)
{
    SetHeight(-MulDiv(points, FontPixelsPerInch, 72));
}

void TFont::SetHeight(int pixels)
{
    if (FHeight == pixels)
        return;
    Changing();
    FHeight = pixels;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (FStyle == style)
        return;
    Changing();
    FStyle = style;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (FColor == color)
        return;
    Changing();
    FColor = color;
    Changed();
}

void TFont::SetOrientation(int tenthsOfDegree)
{
    if (FOrientation == tenthsOfDegree)
        return;
    Changing();
    FOrientation = tenthsOfDegree;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    if (&source == this)
        return;
    if (!SameAs(source))
        Changing();
    FName = source.FName;
    FHeight = source.FHeight;
    FStyle = source.FStyle;
    FColor = source.FColor;
    FOrientation = source.FOrientation;
    Changed();
}

bool TFont::SameAs(const TFont& other) const
{
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle && FColor == other.FColor
           && FOrientation == other.FOrientation;
}

QFont TFont::ToQFont() const
{
    QFont font(FName.isEmpty() ? DefaultFontName() : FName);
    font.setKerning(false);
    font.setBold(FStyle.Contains(fsBold));
    font.setItalic(FStyle.Contains(fsItalic));
    font.setUnderline(FStyle.Contains(fsUnderline));
    font.setStrikeOut(FStyle.Contains(fsStrikeOut));
    if (FHeight < 0) {
        font.setPixelSize(-FHeight);
    } else if (FHeight > 0) {
        // A positive height is the character cell: find the largest pixel size whose
        // ascent + descent fits it.
        int size = FHeight;
        for (; size > 1; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).height() <= FHeight)
                break;
        }
        font.setPixelSize(std::max(size, 1));
    } else {
        font.setPixelSize(MulDiv(8, FontPixelsPerInch, 72));
    }
    return font;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace vantrel
