#include "foundation/ganttconsts.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>

namespace vantrel {

void TBarDrawOptions::Assign(const TBarDrawOptions& from)
{
    DrawStyle = from.DrawStyle;
    GradientStartColor = from.GradientStartColor;
    GradientEndColor = from.GradientEndColor;
    GradientDirection = from.GradientDirection;
    BrushStyle = from.BrushStyle;
    PatternColor = from.PatternColor;
    ProgressColor = from.ProgressColor;
}

std::int32_t CellMarginLeft = 3;
std::int32_t CellMarginTop = 3;
std::int32_t CellMarginRight = 3;
std::int32_t CellMarginBottom = 3;

const std::array<QString, 6> TAutoTextKeywords = {
    QStringLiteral("[Time]"), QStringLiteral("[Date]"), QStringLiteral("[DateTime]"),
    QStringLiteral("[Page]"), QStringLiteral("[Pages]"), QStringLiteral("[PageFromPages]"),
};

// ---------------------------------------------------------------------------------------------
// Default fonts

TFont* dfHeaderSegoe = nullptr;
TFont* dfTextBarFont = nullptr;
TFont* dfCellFont = nullptr;

namespace {

int g_defaultFontsInitCount = 0;

// The faces can only be looked up once a GUI application exists (the font list belongs to the
// platform integration); until then the fonts keep the default face.
void ChooseDefaultFontFaces()
{
    if (!dfHeaderSegoe || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("Segoe UI"), Qt::CaseInsensitive)) {
        dfHeaderSegoe->SetName(QStringLiteral("Segoe UI"));
        dfTextBarFont->SetName(QStringLiteral("Segoe UI"));
    }
    if (families.contains(QStringLiteral("Calibri"), Qt::CaseInsensitive))
        dfCellFont->SetName(QStringLiteral("Calibri"));
}

// Runs when the application object is created (or at once when it already exists).
Q_COREAPP_STARTUP_FUNCTION(ChooseDefaultFontFaces)

TFont* NewDefaultFont(int points)
{
    auto* font = new TFont;
    font->SetSize(points);
    font->SetStyle({});
    font->SetColor(clBlack);
    return font;
}

// Library load and unload: the fonts live as long as the library.
struct DefaultFontsLifetime {
    DefaultFontsLifetime() { InitDefautFonts(); }
    ~DefaultFontsLifetime() { ReleaseDefaultFonts(); }
};
const DefaultFontsLifetime g_defaultFontsLifetime;

} // namespace

void InitDefautFonts()
{
    if (g_defaultFontsInitCount++ > 0)
        return;
    dfHeaderSegoe = NewDefaultFont(12);
    dfTextBarFont = NewDefaultFont(9);
    dfCellFont = NewDefaultFont(11);
    ChooseDefaultFontFaces();
}

void ReleaseDefaultFonts()
{
    if (g_defaultFontsInitCount <= 0 || --g_defaultFontsInitCount > 0)
        return;
    delete dfHeaderSegoe;
    delete dfTextBarFont;
    delete dfCellFont;
    dfHeaderSegoe = nullptr;
    dfTextBarFont = nullptr;
    dfCellFont = nullptr;
}

} // namespace vantrel
