#include "foundation/ganttconsts.h"

#include "foundation/ganttresources.h"
#include "platform/formatsettings.h"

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

// A family installed by several foundries is listed once per foundry as "Name [foundry]".
bool IsFontInstalled(const QStringList& families, const QString& face)
{
    const QString withFoundry = face + QStringLiteral(" [");
    for (const QString& family : families) {
        if (family.compare(face, Qt::CaseInsensitive) == 0 || family.startsWith(withFoundry, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The faces can only be looked up once a GUI application exists (the font list belongs to the
// platform integration); until then the fonts keep the default face.
void ChooseDefaultFontFaces()
{
    if (!dfHeaderSegoe || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QStringList families = QFontDatabase::families();
    if (IsFontInstalled(families, QStringLiteral("Segoe UI"))) {
        dfHeaderSegoe->SetName(QStringLiteral("Segoe UI"));
        dfTextBarFont->SetName(QStringLiteral("Segoe UI"));
    }
    if (IsFontInstalled(families, QStringLiteral("Calibri")))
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

// ---------------------------------------------------------------------------------------------
// Date helpers

namespace {

// The settings of the day texts: the process settings with a two-digit-year short date and an
// hour.minute time, so that the texts stay short in cells and hints.
TFormatSettings DayTextSettings()
{
    TFormatSettings fs = FormatSettings();
    fs.ShortDateFormat = QStringLiteral("dd/MM/yy");
    fs.LongTimeFormat = QStringLiteral("hh.nn");
    return fs;
}

// Day count and time joined under the framework's sign convention (before 30 Dec 1899 the time
// counts away from zero), so that a value stays within its own day.
// Length of a leading day name ending in ',' followed by at most one blank ("Mo, ", "Mon, ",
// "Montag, ", "Mo., "); 0 when the text starts otherwise. A name is anything without digits,
// blanks and commas, whatever the language calls its days.
qsizetype LeadingDayNameLength(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && !s.at(i).isDigit() && !s.at(i).isSpace() && s.at(i) != QLatin1Char(','))
        ++i;
    if (i == 0 || i >= s.size() || s.at(i) != QLatin1Char(','))
        return 0;
    ++i;
    if (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return i;
}

} // namespace

TDateTime StartOfTheHour(TDateTime d)
{
    const TDaySplit split = SplitDay(d);
    return ComposeDateTime(static_cast<double>(split.Day), static_cast<double>(split.Ms / 3600000) * OneHour);
}

QString DayToStr(TDateTime d)
{
    const TFormatSettings fs = DayTextSettings();
    // The day name in two letters, as German writes it: an English "Mon, 02/03/26" would be a
    // letter wider than "Mo, 02.03.26" and break onto a second line in a column the German
    // text fits.
    return fs.ShortDayNames[static_cast<size_t>(DayOfWeek(d) - 1)].left(2) + QStringLiteral(", ") + DateTimeToStr(d, fs);
}

bool TryDayToStr(const QString& s, TDateTime& d)
{
    d = 0;
    if (s.size() < 12)
        return false;
    // Any day name is skipped, not only a two-letter one: English ("Mon, ") and long names
    // ("Montag, ") would otherwise never read back.
    const QString rest = s.mid(LeadingDayNameLength(s));
    TDateTime value = 0;
    if (!TryStrToDateTime(rest, value, DayTextSettings()))
        return false;
    d = value;
    return true;
}

QString GetDateString_Display(TAutoStartEndCellDisplayMode mode, TDateTime d)
{
    switch (mode) {
    case acdmCalendarWeek:
        return QString::number(WeekOfTheYear(d)) + _grs_calendarweek.Text();
    case acdmDate:
        return DateToStr(d);
    case acdmCalendarWeekYear: {
        // The year that the ISO week belongs to: 30 Dec 2024 is week 1 of 2025.
        int weekYear = 0;
        const int week = WeekOfTheYear(d, weekYear);
        return QString::number(week) + _grs_calendarweek.Text() + QStringLiteral("%1").arg(weekYear, 4, 10, QLatin1Char('0'));
    }
    case acdmTime:
        return TimeToStr(d);
    case acdmDateTime:
        return DateTimeToStr(d);
    case acdmDays:
    default:
        return DayToStr(d);
    }
}

int DaysInQuarter(TDateTime d)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(d, year, month, day);
    const int first = (month - 1) / 3 * 3 + 1;
    return DaysInAMonth(year, first) + DaysInAMonth(year, first + 1) + DaysInAMonth(year, first + 2);
}

QString TimeModeToString(TVantrelTimeMode m)
{
    switch (m) {
    case tmHour: return QStringLiteral("tmHour");
    case tmDay: return QStringLiteral("tmDay");
    case tmWeek: return QStringLiteral("tmWeek");
    case tmMonth: return QStringLiteral("tmMonth");
    case tmQuarter: return QStringLiteral("tmQuarter");
    case tmYear: return QStringLiteral("tmYear");
    }
    return QString();
}

QString TimeModeToResString(TVantrelTimeMode m)
{
    switch (m) {
    case tmHour: return _grs_hour.Text();
    case tmDay: return _grs_day.Text();
    case tmWeek: return _grs_week.Text();
    case tmMonth: return _grs_month.Text();
    case tmQuarter: return _grs_quarter.Text();
    case tmYear: return _grs_year.Text();
    }
    return QString();
}

int ResizerArrowOfRegion(TBarMouseRegion region)
{
    switch (region) {
    case bmrRight: return 1;
    case bmrLeft: return 2;
    case bmrTop: return 3;
    case bmrBottom: return 4;
    case bmrTopRight: return 5;
    case bmrBottomRight: return 6;
    case bmrBottomLeft: return 7;
    case bmrTopLeft: return 8;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Tolerant number parsing

namespace {

// Gathers the kept characters into an integer and a fraction part (the first separator switches
// for good), skips everything else, and converts with the process settings' decimal separator.
double TolerantTextToFloat(const QString& s, double defaultValue, QLatin1StringView kept, QLatin1StringView separators)
{
    QString integerPart;
    QString fractionPart;
    bool separatorMet = false;
    for (const QChar c : s) {
        if (c.unicode() < 128 && kept.contains(c))
            (separatorMet ? fractionPart : integerPart) += c;
        if (c.unicode() < 128 && separators.contains(c))
            separatorMet = true;
    }
    const TFormatSettings& fs = FormatSettings();
    double result = defaultValue;
    if (!integerPart.isEmpty() && !TryStrToFloat(integerPart, result, fs))
        return defaultValue;
    if (!fractionPart.isEmpty() && !TryStrToFloat(integerPart + fs.DecimalSeparator + fractionPart, result, fs))
        return defaultValue;
    return result;
}

} // namespace

double GCurrStrToFloat(const QString& s, double ADefault)
{
    return TolerantTextToFloat(s, ADefault, QLatin1StringView("-0123456789"), QLatin1StringView(","));
}

double GStringToFloat(const QString& s, double ADefault)
{
    return TolerantTextToFloat(s, ADefault, QLatin1StringView("0123456789"), QLatin1StringView(".,;"));
}

} // namespace vantrel
