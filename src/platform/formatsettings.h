#pragma once
// Locale settings in the form the system's texts expect, and the formatting and parsing that
// use them. The tables are fixed (German, the default, and English) so that no machine locale and
// no CLDR data leaks into the output: German short day names are "Mo", not "Mo.".
//
// Date pictures use the framework's letters: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (m right
// after an hour letter means minutes), yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm, a/p, ampm,
// c, "/" for the date separator, ":" for the time separator and quoted literals.

#include "platform/datetime.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <array>

namespace vantrel {

struct VANTREL_EXPORT TFormatSettings {
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QChar DateSeparator;
    QChar TimeSeparator;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QString TimeAMString;
    QString TimePMString;
    std::array<QString, 7> ShortDayNames;   // [0] is Sunday
    std::array<QString, 7> LongDayNames;    // [0] is Sunday
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    QString CurrencyString;
    int CurrencyFormat = 0;   // placement of the sign for positive amounts (0..3)
    int NegCurrFormat = 0;    // placement of sign and minus for negative amounts (0..15)
    int CurrencyDecimals = 2;
    int TwoDigitYearCenturyWindow = 50;

    static TFormatSettings German();
    static TFormatSettings English();
};

/// The process-wide settings (German until changed).
VANTREL_EXPORT const TFormatSettings& FormatSettings();
VANTREL_EXPORT void SetFormatSettings(const TFormatSettings& settings);

/// Replaces the process-wide settings for its lifetime.
class VANTREL_EXPORT TFormatSettingsScope {
public:
    explicit TFormatSettingsScope(const TFormatSettings& settings);
    ~TFormatSettingsScope();
    TFormatSettingsScope(const TFormatSettingsScope&) = delete;
    TFormatSettingsScope& operator=(const TFormatSettingsScope&) = delete;

private:
    TFormatSettings m_previous;
};

// ---- dates ----

VANTREL_EXPORT QString FormatDateTime(const QString& picture, TDateTime value, const TFormatSettings& fs = FormatSettings());
/// Short date, a blank and the long time; the time is left out at exactly midnight.
VANTREL_EXPORT QString DateTimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());
VANTREL_EXPORT QString DateToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());
VANTREL_EXPORT QString TimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());

/// Parses text laid out by a picture (numeric and name fields, separators, literals). Two-digit
/// years fall within the settings' century window around today. Never raises.
VANTREL_EXPORT bool TryParseDateTime(const QString& text, const QString& picture, TDateTime& value,
                                     const TFormatSettings& fs = FormatSettings());
/// A date by the short date format.
VANTREL_EXPORT bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& fs = FormatSettings());
/// A time by the long time format, or by the short one.
VANTREL_EXPORT bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& fs = FormatSettings());
/// A date, optionally followed by a blank and a time.
VANTREL_EXPORT bool TryStrToDateTime(const QString& text, TDateTime& value, const TFormatSettings& fs = FormatSettings());

// ---- numbers ----

enum TFloatFormat : std::uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

/// Parses a number with the settings' decimal separator (no thousands separators, optional
/// sign and exponent, blanks around it allowed). Never raises; the value is left alone on failure.
VANTREL_EXPORT bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs = FormatSettings());
VANTREL_EXPORT double StrToFloatDef(const QString& text, double defaultValue, const TFormatSettings& fs = FormatSettings());
VANTREL_EXPORT bool TryStrToInt(const QString& text, int& value);
VANTREL_EXPORT bool TryStrToInt64(const QString& text, qint64& value);
VANTREL_EXPORT int StrToIntDef(const QString& text, int defaultValue);

/// General format with up to 15 significant digits and the settings' decimal separator.
VANTREL_EXPORT QString FloatToStr(double value, const TFormatSettings& fs = FormatSettings());
/// The framework's formatted output: precision counts significant digits, digits the decimals
/// (ffFixed, ffNumber with thousands separators, ffCurrency with the currency sign).
VANTREL_EXPORT QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                                   const TFormatSettings& fs = FormatSettings());
/// An amount in the settings' currency format with the given number of decimals.
VANTREL_EXPORT QString CurrToStrF(double value, int digits, const TFormatSettings& fs = FormatSettings());

} // namespace vantrel
