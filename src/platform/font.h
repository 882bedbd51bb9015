#pragma once
// A font as the framework describes one: face name, size in points, height in pixels, style set
// and colour (the colour belongs to the font). Points and pixels convert at a fixed 96 pixels per
// inch, whatever the screen says, so that 9 pt is always 12 px.
//
// Every cell and bar holds a font, nearly always one of a few defaults: the attributes live in a
// shared block that copies and Assign share, and a font gets a block of its own only when one of
// its attributes is set to a new value.

#include "platform/color.h"
#include "platform/enumset.h"
#include "platform/eventslot.h"
#include "vantrel_export.h"

#include <QtCore/QSharedDataPointer>
#include <QtCore/QString>

#include <cstdint>

class QFont;

namespace vantrel {

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = EnumSet<TFontStyle, std::uint8_t>;

/// Pixels per inch used for every point/pixel conversion.
constexpr int FontPixelsPerInch = 96;

/// The face used where a font names none or names one that is not installed.
VANTREL_EXPORT QString DefaultFontName();

/// Told before an attribute of a font changes, so that the font's holder can keep the old value.
class VANTREL_EXPORT TFontChangeWatcher {
public:
    virtual void FontChanging(const class TFont& AFont) = 0;

protected:
    ~TFontChangeWatcher() = default;
};

class VANTREL_EXPORT TFont {
    struct Attributes : QSharedData {
        QString FName;
        int FHeight = 0;
        TFontStyles FStyle;
        TColor FColor = 0;
        int FOrientation = 0;
    };

public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    QString Name() const { return d->FName; }
    void SetName(const QString& name);
    /// Size in points (derived from the height when the height was set).
    int Size() const;
    void SetSize(int points);
    /// Height in pixels: negative = character height (no internal leading), positive = cell height.
    int Height() const { return d->FHeight; }
    void SetHeight(int pixels);
    TFontStyles Style() const { return d->FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return d->FColor; }
    void SetColor(TColor color);
    /// Escapement in tenths of a degree, counter-clockwise.
    int Orientation() const { return d->FOrientation; }
    void SetOrientation(int tenthsOfDegree);

    /// Copies every attribute (the change callback stays this font's own).
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;

    /// The Qt font with the pixel size, styles and kerning switched off (so a line is as wide as
    /// the sum of its characters).
    QFont ToQFont() const;

    /// Called after any attribute changed.
    TEventSlot<void()> OnChange;
    /// Told before any attribute changes; belongs to this font (copies and Assign keep their own).
    void SetChangeWatcher(TFontChangeWatcher* AWatcher) { FWatcher = AWatcher; }

    /// Whether two fonts share one block of attributes (then they are SameAs each other).
    bool SharesAttributesWith(const TFont& other) const { return d == other.d; }

private:
    void Changing()
    {
        if (FWatcher)
            FWatcher->FontChanging(*this);
    }
    void Changed();
    /// The attributes of a default font, shared by every font made with them.
    static const QSharedDataPointer<Attributes>& DefaultAttributes();

    // Read through constData, so that reading never copies a shared block.
    QSharedDataPointer<Attributes> d;
    TFontChangeWatcher* FWatcher = nullptr;
};


} // namespace vantrel
