/*
 * Implements a font value whose attributes sit in a copy-on-write block, and converts it to a
 * QFont. Each setter compares first, then tells the watcher through Changing, writes through the
 * non-const d (which detaches a shared block), and lastly calls Changed. Default fonts start on
 * one static block, and copies share the block of their source. Sizes in points are not stored:
 * Size and SetSize convert to and from the pixel height.
 */
#include "platform/font.h"

#include "platform/rounding.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vantrel {

namespace {

// -value without the overflow of -INT_MIN.
int ClampedNegation(int value)
{
    return value == INT_MIN ? INT_MAX : -value;
}

} // namespace

QString DefaultFontName()
{
    return QStringLiteral("DejaVu Sans");
}

TFont::TFont()
    : d(DefaultAttributes())
{
}

// Shares the attribute block, but leaves OnChange and FWatcher at their defaults, so a copy does
// not report to the source's holder.
TFont::TFont(const TFont& other)
    : d(other.d)
{
}

TFont& TFont::operator=(const TFont& other)
{
    Assign(other);
    return *this;
}

void TFont::SetName(const QString& name)
{
    // Setting an equal value returns before the write, so the block stays shared and neither the
    // watcher nor OnChange is called.
    if (d.constData()->FName == name)
        return;
    Changing();
    d->FName = name;
    Changed();
}

int TFont::Size() const
{
    // The sign is flipped because a character height is negative: -12 * 72 / 96 is -9, so the size
    // is 9.
    return ClampedNegation(MulDiv(d->FHeight, 72, FontPixelsPerInch));
}

void TFont::SetSize(int points)
{
    // A size from a file can be any integer: its height is kept within the integers.
    const std::int64_t height = (static_cast<std::int64_t>(points) * FontPixelsPerInch * 2 + (points < 0 ? -72 : 72)) / 144;
    // The sum above rounds halves away from zero: 10 points give (1920 + 72) / 144 = 13, stored as
    // -13.
    SetHeight(ClampedNegation(static_cast<int>(std::clamp<std::int64_t>(height, INT_MIN + 1, INT_MAX))));
}

void TFont::SetHeight(int pixels)
{
    if (d.constData()->FHeight == pixels)
        return;
    Changing();
    d->FHeight = pixels;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (d.constData()->FStyle == style)
        return;
    Changing();
    d->FStyle = style;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (d.constData()->FColor == color)
        return;
    Changing();
    d->FColor = color;
    Changed();
}

void TFont::SetOrientation(int tenthsOfDegree)
{
    if (d.constData()->FOrientation == tenthsOfDegree)
        return;
    Changing();
    d->FOrientation = tenthsOfDegree;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    if (&source == this)
        return;
    // The watcher must be told while d still holds the old block, and is skipped if the values are
    // equal. The block is taken over and OnChange called in both cases.
    if (!SameAs(source))
        Changing();
    d = source.d;
    Changed();
}

bool TFont::SameAs(const TFont& other) const
{
    if (d == other.d)
        return true;
    const Attributes& a = *d.constData();
    const Attributes& b = *other.d.constData();
    return a.FName == b.FName && a.FHeight == b.FHeight && a.FStyle == b.FStyle && a.FColor == b.FColor
           && a.FOrientation == b.FOrientation;
}

const QSharedDataPointer<TFont::Attributes>& TFont::DefaultAttributes()
{
    // Never freed before the last font that shares it: the block counts its holders.
    static const QSharedDataPointer<Attributes> attributes = [] {
        QSharedDataPointer<Attributes> a(new Attributes);
        a->FName = DefaultFontName();
        a->FHeight = -MulDiv(8, FontPixelsPerInch, 72);
        a->FColor = clWindowText;
        return a;
    }();
    return attributes;
}

QFont TFont::ToQFont() const
{
    const Attributes& a = *d.constData();
    QFont font(a.FName.isEmpty() ? DefaultFontName() : a.FName);
    font.setKerning(false);
    font.setBold(a.FStyle.Contains(fsBold));
    font.setItalic(a.FStyle.Contains(fsItalic));
    font.setUnderline(a.FStyle.Contains(fsUnderline));
    font.setStrikeOut(a.FStyle.Contains(fsStrikeOut));
    if (a.FHeight < 0) {
        font.setPixelSize(-a.FHeight);
    } else if (a.FHeight > 0) {
        // A positive height is the character cell: find the largest pixel size whose
        // ascent + descent fits it.
        int size = a.FHeight;
        for (; size > 1; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).height() <= a.FHeight)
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
