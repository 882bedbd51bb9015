#include "platform/color.h"

#include "platform/formatsettings.h"

#include <array>
#include <utility>

namespace vantrel {

namespace {

// The classic default RGB values of the system colour indexes 0..30.
constexpr std::array<std::uint32_t, 31> kSystemColorRgb = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 background
    0xD1B499, // 2 active caption        RGB(153,180,209)
    0xDBCDBF, // 3 inactive caption      RGB(191,205,219)
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xFCF7F4, // 11 inactive border      RGB(244,247,252)
    0xABABAB, // 12 application workspace
    0xD77800, // 13 highlight            RGB(0,120,215)
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x000000, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3-D dark shadow
    0xE3E3E3, // 22 3-D light
    0x000000, // 23 info text
    0xE1FFFF, // 24 info background      RGB(255,255,225)
    0x000000, // 25 (unused index)
    0xCC6600, // 26 hot light            RGB(0,102,204)
    0xEAD1B9, // 27 gradient active caption   RGB(185,209,234)
    0xF2E4D7, // 28 gradient inactive caption RGB(215,228,242)
    0xD77800, // 29 menu highlight
    0xF0F0F0, // 30 menu bar
};

struct NamedColor {
    TColor value;
    const char16_t* name;
};

// Order matters for ColorToString: the first name of a value wins.
const NamedColor kNamedColors[] = {
    {clBlack, u"clBlack"}, {clMaroon, u"clMaroon"}, {clGreen, u"clGreen"}, {clOlive, u"clOlive"},
    {clNavy, u"clNavy"}, {clPurple, u"clPurple"}, {clTeal, u"clTeal"}, {clGray, u"clGray"},
    {clSilver, u"clSilver"}, {clRed, u"clRed"}, {clLime, u"clLime"}, {clYellow, u"clYellow"},
    {clBlue, u"clBlue"}, {clFuchsia, u"clFuchsia"}, {clAqua, u"clAqua"}, {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"}, {clSkyBlue, u"clSkyBlue"}, {clCream, u"clCream"},
    {clMedGray, u"clMedGray"}, {clNone, u"clNone"}, {clDefault, u"clDefault"},
    {clScrollBar, u"clScrollBar"}, {clBackground, u"clBackground"}, {clActiveCaption, u"clActiveCaption"},
    {clInactiveCaption, u"clInactiveCaption"}, {clMenu, u"clMenu"}, {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"}, {clMenuText, u"clMenuText"}, {clWindowText, u"clWindowText"},
    {clCaptionText, u"clCaptionText"}, {clActiveBorder, u"clActiveBorder"},
    {clInactiveBorder, u"clInactiveBorder"}, {clAppWorkSpace, u"clAppWorkSpace"},
    {clHighlight, u"clHighlight"}, {clHighlightText, u"clHighlightText"}, {clBtnFace, u"clBtnFace"},
    {clBtnShadow, u"clBtnShadow"}, {clGrayText, u"clGrayText"}, {clBtnText, u"clBtnText"},
    {clInactiveCaptionText, u"clInactiveCaptionText"}, {clBtnHighlight, u"clBtnHighlight"},
    {cl3DDkShadow, u"cl3DDkShadow"}, {cl3DLight, u"cl3DLight"}, {clInfoText, u"clInfoText"},
    {clInfoBk, u"clInfoBk"}, {clHotLight, u"clHotLight"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"}, {clMenuHighlight, u"clMenuHighlight"},
    {clMenuBar, u"clMenuBar"}, {clLtGray, u"clLtGray"}, {clDkGray, u"clDkGray"},
};

} // namespace

TColor ColorToRGB(TColor color)
{
    if (!IsSystemColor(color))
        return color;
    const std::uint32_t index = static_cast<std::uint32_t>(color) & 0xFF;
    if (index >= kSystemColorRgb.size())
        return clBlack;
    return ColorFromBits(kSystemColorRgb[index]);
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

QString ColorToString(TColor color)
{
    for (const NamedColor& named : kNamedColors) {
        if (named.value == color)
            return QString::fromUtf16(named.name);
    }
    return QStringLiteral("$") + QStringLiteral("%1").arg(static_cast<std::uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool TryStringToColor(const QString& text, TColor& color)
{
    const QString t = text.trimmed();
    for (const NamedColor& named : kNamedColors) {
        if (t.compare(QString::fromUtf16(named.name), Qt::CaseInsensitive) == 0) {
            color = named.value;
            return true;
        }
    }
    qint64 value = 0;
    if (!TryStrToInt64(t, value) || value < INT32_MIN || value > 0xFFFFFFFFLL)
        return false;
    color = static_cast<TColor>(static_cast<std::uint32_t>(value));
    return true;
}

} // namespace vantrel
