#pragma once
// A font as the framework describes one: face name, size in points, height in pixels, style set
// and colour (the colour belongs to the font). Points and pixels convert at a fixed 96 pixels per
// inch, whatever the screen says, so that 9 pt is always 12 px.

#include "platform/color.h"
#include "platform/enumset.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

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
public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    QString Name() const { return FName; }
    void SetName(const QString& name);
    /// Size in points (derived from the height when the height was set).
    int Size() const;
    void SetSize(int points);
    /// Height in pixels: negative = character height (no internal leading), positive = cell height.
    int Height() const { return FHeight; }
    void SetHeight(int pixels);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    /// Escapement in tenths of a degree, counter-clockwise.
    int Orientation() const { return FOrientation; }
    void SetOrientation(int tenthsOfDegree);

    /// Copies every attribute (the change callback stays this font's own).
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;

    /// The Qt font with the pixel size, styles and kerning switched off (so a line is as wide as
    /// the sum of its characters).
    QFont ToQFont() const;

    /// Called after any attribute changed.
    std::function<void()> OnChange;
    /// Told before any attribute changes; belongs to this font (copies and Assign keep their own).
    void SetChangeWatcher(TFontChangeWatcher* AWatcher) { FWatcher = AWatcher; }

private:
    void Changing()
    {
        if (FWatcher)
            FWatcher->FontChanging(*this);
    }
    void Changed();

    TFontChangeWatcher* FWatcher = nullptr;

    QString FName;
    int FHeight;
    TFontStyles FStyle;
    TColor FColor;
    int FOrientation = 0;
};

} // namespace vantrel
