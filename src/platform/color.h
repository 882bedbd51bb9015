#pragma once
// Colour values as the host framework stores them: 32 bits laid out $00BBGGRR. Values with the
// high byte $FF name a system colour, resolved to fixed RGB values so that output is the same
// under every Qt style and machine.

#include "vantrel_export.h"

#include <QtGui/QColor>

#include <cstdint>

namespace vantrel {

using TColor = std::int32_t;

constexpr TColor ColorFromBits(std::uint32_t bits) { return static_cast<TColor>(bits); }
constexpr TColor RGB(int r, int g, int b)
{
    return static_cast<TColor>((static_cast<std::uint32_t>(b & 0xFF) << 16) | (static_cast<std::uint32_t>(g & 0xFF) << 8)
                               | static_cast<std::uint32_t>(r & 0xFF));
}
constexpr int GetRValue(TColor c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF); }
constexpr int GetGValue(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF); }

// Special values.
constexpr TColor clNone = ColorFromBits(0x1FFFFFFF);
constexpr TColor clDefault = ColorFromBits(0x20000000);

// Named colours.
constexpr TColor clBlack = ColorFromBits(0x000000);
constexpr TColor clMaroon = ColorFromBits(0x000080);
constexpr TColor clGreen = ColorFromBits(0x008000);
constexpr TColor clOlive = ColorFromBits(0x008080);
constexpr TColor clNavy = ColorFromBits(0x800000);
constexpr TColor clPurple = ColorFromBits(0x800080);
constexpr TColor clTeal = ColorFromBits(0x808000);
constexpr TColor clGray = ColorFromBits(0x808080);
constexpr TColor clSilver = ColorFromBits(0xC0C0C0);
constexpr TColor clRed = ColorFromBits(0x0000FF);
constexpr TColor clLime = ColorFromBits(0x00FF00);
constexpr TColor clYellow = ColorFromBits(0x00FFFF);
constexpr TColor clBlue = ColorFromBits(0xFF0000);
constexpr TColor clFuchsia = ColorFromBits(0xFF00FF);
constexpr TColor clAqua = ColorFromBits(0xFFFF00);
constexpr TColor clWhite = ColorFromBits(0xFFFFFF);
constexpr TColor clLtGray = ColorFromBits(0xC0C0C0);
constexpr TColor clDkGray = ColorFromBits(0x808080);
constexpr TColor clMoneyGreen = ColorFromBits(0xC0DCC0);
constexpr TColor clSkyBlue = ColorFromBits(0xF0CAA6);
constexpr TColor clCream = ColorFromBits(0xF0FBFF);
constexpr TColor clMedGray = ColorFromBits(0xA4A0A0);

// System colours: $FF000000 plus the operating system's colour index.
constexpr TColor clSystemColor = ColorFromBits(0xFF000000);
constexpr TColor clScrollBar = ColorFromBits(0xFF000000);
constexpr TColor clBackground = ColorFromBits(0xFF000001);
constexpr TColor clActiveCaption = ColorFromBits(0xFF000002);
constexpr TColor clInactiveCaption = ColorFromBits(0xFF000003);
constexpr TColor clMenu = ColorFromBits(0xFF000004);
constexpr TColor clWindow = ColorFromBits(0xFF000005);
constexpr TColor clWindowFrame = ColorFromBits(0xFF000006);
constexpr TColor clMenuText = ColorFromBits(0xFF000007);
constexpr TColor clWindowText = ColorFromBits(0xFF000008);
constexpr TColor clCaptionText = ColorFromBits(0xFF000009);
constexpr TColor clActiveBorder = ColorFromBits(0xFF00000A);
constexpr TColor clInactiveBorder = ColorFromBits(0xFF00000B);
constexpr TColor clAppWorkSpace = ColorFromBits(0xFF00000C);
constexpr TColor clHighlight = ColorFromBits(0xFF00000D);
constexpr TColor clHighlightText = ColorFromBits(0xFF00000E);
constexpr TColor clBtnFace = ColorFromBits(0xFF00000F);
constexpr TColor clBtnShadow = ColorFromBits(0xFF000010);
constexpr TColor clGrayText = ColorFromBits(0xFF000011);
constexpr TColor clBtnText = ColorFromBits(0xFF000012);
constexpr TColor clInactiveCaptionText = ColorFromBits(0xFF000013);
constexpr TColor clBtnHighlight = ColorFromBits(0xFF000014);
constexpr TColor cl3DDkShadow = ColorFromBits(0xFF000015);
constexpr TColor cl3DLight = ColorFromBits(0xFF000016);
constexpr TColor clInfoText = ColorFromBits(0xFF000017);
constexpr TColor clInfoBk = ColorFromBits(0xFF000018);
constexpr TColor clHotLight = ColorFromBits(0xFF00001A);
constexpr TColor clGradientActiveCaption = ColorFromBits(0xFF00001B);
constexpr TColor clGradientInactiveCaption = ColorFromBits(0xFF00001C);
constexpr TColor clMenuHighlight = ColorFromBits(0xFF00001D);
constexpr TColor clMenuBar = ColorFromBits(0xFF00001E);

/// True for the values that name a system colour.
constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }

/// Resolves a system colour to its fixed RGB value; other values come back unchanged.
VANTREL_EXPORT TColor ColorToRGB(TColor color);

/// The colour as a Qt colour (system colours resolved; the high byte of other values ignored).
VANTREL_EXPORT QColor ToQColor(TColor color);
VANTREL_EXPORT TColor FromQColor(const QColor& color);

/// The framework's colour identifiers ("clRed", "clBtnFace", or "$00BBGGRR" for the rest).
VANTREL_EXPORT QString ColorToString(TColor color);
/// Reads a colour identifier or a number ("$00FF0000", "255"); false when the text is neither.
VANTREL_EXPORT bool TryStringToColor(const QString& text, TColor& color);

} // namespace vantrel
