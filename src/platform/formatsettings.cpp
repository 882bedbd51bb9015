/*
 * Converts dates, times and numbers to and from text under a set of format settings. One
 * process-wide settings object, German until replaced, can be set outright or for the length of a
 * scope. AppendPicture writes a date by walking a picture string, and PictureParser walks the same
 * kind of picture to read text into ParsedFields, which FieldsToValue checks and combines. Numbers
 * are written by way of DecimalDigits: ToDecimal extracts the significant digits, RoundToDecimals
 * cuts them, and the text functions lay them out. The Try functions here assign their result only
 * on success.
 */
#include "platform/formatsettings.h"

#include "platform/clock.h"
#include "platform/rounding.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace vantrel {

// ---------------------------------------------------------------------------------------------
// Settings tables

TFormatSettings TFormatSettings::German()
{
    TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    fs.LongDateFormat = QStringLiteral("dddd, d. MMMM yyyy");
    fs.ShortTimeFormat = QStringLiteral("hh:nn");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    // Stands in for '/' in a picture. The dots in the date formats above are plain literals and do
    // not depend on it.
    fs.DateSeparator = QLatin1Char('.');
    fs.TimeSeparator = QLatin1Char(':');
    fs.DecimalSeparator = QLatin1Char(',');
    fs.ThousandSeparator = QLatin1Char('.');
    // With empty markers the picture token ampm writes nothing, and MatchAmPm falls back to "AM"
    // and "PM" when reading.
    fs.TimeAMString = QString();
    fs.TimePMString = QString();
    // The day tables start with Sunday because AppendPicture indexes them with DayOfWeek(value) -
    // 1. The month tables are indexed with month - 1 in the same way.
    fs.ShortDayNames = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                        QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")};
    fs.LongDayNames = {QStringLiteral("Sonntag"), QStringLiteral("Montag"), QStringLiteral("Dienstag"),
                       QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                       QStringLiteral("Samstag")};
    fs.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrz"), QStringLiteral("Apr"),
                          QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                          QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    fs.LongMonthNames = {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
                         QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"),
                         QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("Oktober"),
                         QStringLiteral("November"), QStringLiteral("Dezember")};
    fs.CurrencyString = QStringLiteral("€");
    fs.CurrencyFormat = 3;  // "1 €"
    fs.NegCurrFormat = 8;   // "-1 €"
    fs.CurrencyDecimals = 2;
    return fs;
}

TFormatSettings TFormatSettings::English()
{
    TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("M/d/yyyy");
    fs.LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    // The AMPM token does two things: it prints the marker strings below and switches the hour
    // before it to the 12-hour clock.
    fs.ShortTimeFormat = QStringLiteral("h:nn AMPM");
    fs.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    fs.DateSeparator = QLatin1Char('/');
    fs.TimeSeparator = QLatin1Char(':');
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QLatin1Char(',');
    fs.TimeAMString = QStringLiteral("AM");
    fs.TimePMString = QStringLiteral("PM");
    fs.ShortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    fs.LongDayNames = {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                       QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                       QStringLiteral("Saturday")};
    fs.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                          QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                          QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    fs.LongMonthNames = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                         QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
                         QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
                         QStringLiteral("November"), QStringLiteral("December")};
    fs.CurrencyString = QStringLiteral("$");
    fs.CurrencyFormat = 0;  // "$1"
    fs.NegCurrFormat = 0;   // "($1)"
    fs.CurrencyDecimals = 2;
    return fs;
}

namespace {

TFormatSettings& GlobalSettings()
{
    // Built on first use, so it is ready even when called while other static objects are being
    // initialised.
    static TFormatSettings settings = TFormatSettings::German();
    return settings;
}

} // namespace

// The reference is to the live object, so its contents change with the next SetFormatSettings or
// scope.
const TFormatSettings& FormatSettings() { return GlobalSettings(); }
void SetFormatSettings(const TFormatSettings& settings) { GlobalSettings() = settings; }

// Nested scopes must end in the reverse order of their creation, since each one puts back the
// settings that were current when it began.
TFormatSettingsScope::TFormatSettingsScope(const TFormatSettings& settings)
    : m_previous(GlobalSettings())
{
    GlobalSettings() = settings;
}

TFormatSettingsScope::~TFormatSettingsScope() { GlobalSettings() = m_previous; }

// ---------------------------------------------------------------------------------------------
// Picture tokens shared by formatting and parsing

namespace {

// Near the end of the string mid returns a shorter piece, which compares unequal, so callers need
// no bounds check of their own.
bool StartsWithCI(const QString& s, qsizetype pos, QLatin1StringView what)
{
    return s.mid(pos, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Counts letters in either case, so "dD" is a run of 2. The letter passed in must be lower case,
// as the text is lowered before comparing.
qsizetype CountRun(const QString& s, qsizetype pos, QChar lowerLetter)
{
    qsizetype n = 0;
    while (pos + n < s.size() && s.at(pos + n).toLower() == lowerLetter)
        ++n;
    return n;
}

// Whether an am/pm marker follows in the picture, which switches hours to the 12-hour clock.
bool HasAmPmAhead(const QString& picture, qsizetype pos)
{
    // Holds the quote character that opened the current literal, or null outside one. Markers
    // inside quoted text do not count.
    QChar quote;
    for (qsizetype i = pos; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (StartsWithCI(picture, i, QLatin1StringView("am/pm")) || StartsWithCI(picture, i, QLatin1StringView("a/p"))
            || StartsWithCI(picture, i, QLatin1StringView("ampm")))
            return true;
    }
    return false;
}

// Pads with zeros and does not cut: 7 at width 2 gives "07", while 123 at width 2 stays "123".
QString Pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Writes the value to out by walking the picture once, with nested calls for the tokens that stand
// for a whole format (c, t, ddddd, dddddd). The parts and the value must describe the same moment,
// as names and the midnight test are taken from the value.
void AppendPicture(QString& out, const QString& picture, const TDateTimeParts& p, TDateTime value,
                   const TFormatSettings& fs, int depth)
{
    // Stops settings whose formats refer to themselves, such as a short date format containing
    // "ddddd", from recursing without end.
    if (depth > 2)
        return;
    QChar lastLetter;
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = picture.indexOf(c, i + 1);
            // A quote that is not closed takes the rest of the picture as literal text.
            const qsizetype stop = end < 0 ? picture.size() : end;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lc == QLatin1Char('a')) {
            const bool pm = p.Hour >= 12;
            if (StartsWithCI(picture, i, QLatin1StringView("am/pm"))) {
                // For the forms with a slash the picture supplies the marker itself, in its own
                // case: "AM/PM" in the afternoon takes the two characters from offset 3, "PM".
                const QString mark = picture.mid(pm ? i + 3 : i, 2);
                out += mark;
                i += 5;
            } else if (StartsWithCI(picture, i, QLatin1StringView("a/p"))) {
                out += picture.at(pm ? i + 2 : i);
                i += 3;
            } else if (StartsWithCI(picture, i, QLatin1StringView("ampm"))) {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                // An 'a' that starts no marker is copied, and lastLetter is left alone, so it does
                // not disturb the minutes rule below.
                out += c;
                ++i;
            }
            continue;
        }
        if (c.isLetter() && c.unicode() < 128) {
            QChar token = lc;
            // An m whose preceding field letter was h means minutes. In "dd.mm hh:mm" the first mm
            // follows d and is the month, the second follows h and is the minute.
            if (token == QLatin1Char('m') && lastLetter == QLatin1Char('h'))
                token = QLatin1Char('n');
            if (lc != QLatin1Char('c'))
                lastLetter = token;
            const qsizetype run = CountRun(picture, i, lc);
            switch (token.unicode()) {
            case 'd':
                if (run == 1)
                    out += QString::number(p.Day);
                else if (run == 2)
                    out += Pad(p.Day, 2);
                else if (run == 3)
                    out += fs.ShortDayNames[DayOfWeek(value) - 1];
                else if (run == 4)
                    out += fs.LongDayNames[DayOfWeek(value) - 1];
                else if (run == 5)
                    AppendPicture(out, fs.ShortDateFormat, p, value, fs, depth + 1);
                else
                    AppendPicture(out, fs.LongDateFormat, p, value, fs, depth + 1);
                // A run longer than its token is taken in pieces: eight d's write the long date
                // for the first six, then the two-digit day for the remaining two.
                i += std::min<qsizetype>(run, 6);
                continue;
            case 'm':
                if (run == 1)
                    out += QString::number(p.Month);
                else if (run == 2)
                    out += Pad(p.Month, 2);
                else if (run == 3)
                    out += fs.ShortMonthNames[p.Month - 1];
                else
                    out += fs.LongMonthNames[p.Month - 1];
                i += std::min<qsizetype>(run, 4);
                continue;
            case 'n':
                out += run >= 2 ? Pad(p.Minute, 2) : QString::number(p.Minute);
                i += std::min<qsizetype>(run, 2);
                continue;
            case 'y':
                // One or two letters write the last two digits (2024 gives "24"), three or more
                // write at least four.
                if (run <= 2)
                    out += Pad(p.Year % 100, 2);
                else
                    out += Pad(p.Year, 4);
                i += run <= 2 ? run : std::min<qsizetype>(run, 4);
                continue;
            case 'h': {
                int hour = p.Hour;
                // On the 12-hour clock hour 0 becomes 12 and hour 13 becomes 1. The marker has to
                // come after the hour in the same picture.
                if (HasAmPmAhead(picture, i)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += run >= 2 ? Pad(hour, 2) : QString::number(hour);
                i += std::min<qsizetype>(run, 2);
                continue;
            }
            case 's':
                out += run >= 2 ? Pad(p.Second, 2) : QString::number(p.Second);
                i += std::min<qsizetype>(run, 2);
                continue;
            case 'z':
                out += run >= 3 ? Pad(p.MilliSecond, 3) : QString::number(p.MilliSecond);
                i += run >= 3 ? 3 : 1;
                continue;
            case 't':
                AppendPicture(out, run >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, p, value, fs, depth + 1);
                i += std::min<qsizetype>(run, 2);
                continue;
            case 'c':
                AppendPicture(out, fs.ShortDateFormat, p, value, fs, depth + 1);
                // At exactly midnight the general format shows the date alone, without a time of
                // zeros.
                if (MillisecondOfTheDay(value) != 0) {
                    out += QLatin1Char(' ');
                    AppendPicture(out, fs.LongTimeFormat, p, value, fs, depth + 1);
                }
                ++i;
                continue;
            default:
                out += c;
                ++i;
                continue;
            }
        }
        // Outside quotes these two characters are placeholders. A real slash or colon that must
        // not follow the settings has to be quoted in the picture.
        if (c == QLatin1Char('/'))
            out += fs.DateSeparator;
        else if (c == QLatin1Char(':'))
            out += fs.TimeSeparator;
        else
            out += c;
        ++i;
    }
}

} // namespace

QString FormatDateTime(const QString& picture, TDateTime value, const TFormatSettings& fs)
{
    QString out;
    const TDateTimeParts parts = DecodeDateTime(value);
    // An empty picture means the general format, the date followed by the time unless it is
    // midnight.
    AppendPicture(out, picture.isEmpty() ? QStringLiteral("c") : picture, parts, value, fs, 0);
    return out;
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& fs)
{
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

QString DateToStr(TDateTime value, const TFormatSettings& fs)
{
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}

QString TimeToStr(TDateTime value, const TFormatSettings& fs)
{
    return FormatDateTime(fs.LongTimeFormat, value, fs);
}

// ---------------------------------------------------------------------------------------------
// Parsing by picture

namespace {

// What the text supplied so far. A value of -1 marks a field that was not read, which must stay
// distinct from 0, a valid hour or minute. FieldsToValue decides which gaps may be filled.
struct ParsedFields {
    int year = -1;
    bool twoDigitYear = false;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
    int msec = -1;
    int ampm = -1; // 0 am, 1 pm
};

// Matches text against a picture with the token rules of AppendPicture, moving m_pos forward
// through the text. Nested formats continue at the same position and fill the same fields. After a
// failure the position and fields are left part-way, so each attempt needs a new parser. The text
// and settings are held by reference and must outlive it.
class PictureParser {
public:
    PictureParser(const QString& text, const TFormatSettings& fs) : m_text(text), m_fs(fs) {}

    bool Parse(const QString& picture, ParsedFields& f, int depth = 0)
    {
        // Unlike writing, reading a format nested too deeply is a failure, not an empty piece.
        if (depth > 2)
            return false;
        QChar lastLetter;
        qsizetype i = 0;
        while (i < picture.size()) {
            const QChar c = picture.at(i);
            const QChar lc = c.toLower();
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype end = picture.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? picture.size() : end;
                // Quoted text has to be present in the input, though its case and the blanks
                // around it do not matter.
                if (!MatchLiteral(picture.mid(i + 1, stop - i - 1)))
                    return false;
                i = stop + 1;
                continue;
            }
            if (lc == QLatin1Char('a')) {
                qsizetype len = 0;
                if (StartsWithCI(picture, i, QLatin1StringView("am/pm")))
                    len = 5;
                else if (StartsWithCI(picture, i, QLatin1StringView("a/p")))
                    len = 3;
                else if (StartsWithCI(picture, i, QLatin1StringView("ampm")))
                    len = 4;
                // An 'a' that starts no marker goes on to the letter branch, where it is matched
                // as a literal.
                if (len > 0) {
                    if (!MatchAmPm(f))
                        return false;
                    i += len;
                    continue;
                }
            }
            if (c.isLetter() && c.unicode() < 128) {
                QChar token = lc;
                if (token == QLatin1Char('m') && lastLetter == QLatin1Char('h'))
                    token = QLatin1Char('n');
                lastLetter = token;
                const qsizetype run = CountRun(picture, i, lc);
                bool ok = true;
                switch (token.unicode()) {
                case 'd':
                    // One and two letters read alike, so "7" is accepted for both "d" and "dd".
                    if (run <= 2)
                        ok = ReadNumber(1, 2, f.day);
                    else if (run <= 4)
                        ok = SkipName(run == 3 ? m_fs.ShortDayNames.data() : m_fs.LongDayNames.data(), 7);
                    else
                        ok = Parse(run == 5 ? m_fs.ShortDateFormat : m_fs.LongDateFormat, f, depth + 1);
                    i += std::min<qsizetype>(run, 6);
                    break;
                case 'm':
                    if (run <= 2)
                        ok = ReadNumber(1, 2, f.month);
                    else
                        ok = ReadName(run == 3 ? m_fs.ShortMonthNames.data() : m_fs.LongMonthNames.data(), 12, f.month);
                    i += std::min<qsizetype>(run, 4);
                    break;
                case 'n':
                    ok = ReadNumber(1, 2, f.minute);
                    i += std::min<qsizetype>(run, 2);
                    break;
                case 'y': {
                    const qsizetype start = m_pos;
                    // The number of letters does not limit the digits read: "24" under "yyyy" is
                    // marked as a two-digit year, and "2024" under "yy" is taken as it stands.
                    ok = ReadNumber(1, 4, f.year);
                    f.twoDigitYear = ok && (m_pos - start) <= 2;
                    i += run <= 2 ? run : std::min<qsizetype>(run, 4);
                    break;
                }
                case 'h':
                    ok = ReadNumber(1, 2, f.hour);
                    i += std::min<qsizetype>(run, 2);
                    break;
                case 's':
                    ok = ReadNumber(1, 2, f.second);
                    i += std::min<qsizetype>(run, 2);
                    break;
                case 'z':
                    // The digits are read as a whole number of milliseconds, not as a fraction:
                    // "5" means 5 ms, not 500.
                    ok = ReadNumber(1, 3, f.msec);
                    i += run >= 3 ? 3 : 1;
                    break;
                case 't':
                    ok = Parse(run >= 2 ? m_fs.LongTimeFormat : m_fs.ShortTimeFormat, f, depth + 1);
                    i += std::min<qsizetype>(run, 2);
                    break;
                default:
                    // Letters without a field of their own, 'c' among them, must appear in the
                    // text as they are.
                    ok = MatchLiteral(QString(c));
                    ++i;
                    break;
                }
                if (!ok)
                    return false;
                continue;
            }
            QChar expected = c;
            if (c == QLatin1Char('/'))
                expected = m_fs.DateSeparator;
            else if (c == QLatin1Char(':'))
                expected = m_fs.TimeSeparator;
            if (!MatchLiteral(QString(expected)))
                return false;
            ++i;
        }
        // Success means the picture is used up. Text may still be left over, which the caller
        // finds with AtEnd.
        return true;
    }

    // Allows trailing blanks but nothing else, so "1.2.2024x" is refused although its start fits
    // the picture.
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos >= m_text.size();
    }

private:
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    bool MatchLiteral(const QString& literal)
    {
        // An empty quoted literal also takes this path and succeeds.
        if (literal.trimmed().isEmpty()) {
            // Blanks in the picture match any run of blanks (also none at the end).
            SkipBlanks();
            return true;
        }
        SkipBlanks();
        // Blanks around a literal are optional on both sides, so a quoted " Uhr" also matches
        // "Uhr" directly after a number.
        const QString t = literal.trimmed();
        if (m_text.mid(m_pos, t.size()).compare(t, Qt::CaseInsensitive) != 0)
            return false;
        m_pos += t.size();
        return true;
    }

    // Takes as many digits as it may, so "115" under "ddMM" is day 11 and month 5. The callers ask
    // for at most four digits, which keeps v far from overflow. On failure value is unchanged.
    bool ReadNumber(int minDigits, int maxDigits, int& value)
    {
        SkipBlanks();
        int digits = 0;
        int v = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense, hence the ASCII test.
        while (m_pos < m_text.size() && digits < maxDigits && m_text.at(m_pos).isDigit() && m_text.at(m_pos).unicode() < 128) {
            v = v * 10 + (m_text.at(m_pos).unicode() - '0');
            ++m_pos;
            ++digits;
        }
        if (digits < minDigits)
            return false;
        value = v;
        return true;
    }

    // Finds the longest table name at the current position, so a name that is the beginning of
    // another does not win over it. For names of equal length the earlier entry stays. The index
    // returned counts from 1: "Mrz" at place 2 of the table gives month 3.
    bool ReadName(const QString* names, int count, int& index)
    {
        SkipBlanks();
        int best = -1;
        qsizetype bestLength = 0;
        for (int k = 0; k < count; ++k) {
            const QString& name = names[k];
            // An empty name would match at every position, so it is passed over.
            if (!name.isEmpty() && name.size() > bestLength && m_text.mid(m_pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                best = k;
                bestLength = name.size();
            }
        }
        if (best < 0)
            return false;
        m_pos += bestLength;
        index = best + 1;
        return true;
    }

    // Consumes a name for its position alone and throws its index away.
    bool SkipName(const QString* names, int count)
    {
        int ignored = 0;
        return ReadName(names, count, ignored);
    }

    // Sets f.ampm if a marker is found and succeeds either way. The strings come from the
    // settings, whichever form of marker the picture uses.
    bool MatchAmPm(ParsedFields& f)
    {
        SkipBlanks();
        // The fallback is needed because an empty string compares equal to an empty piece of text:
        // German settings would otherwise turn every time into an am time.
        const QString am = m_fs.TimeAMString.isEmpty() ? QStringLiteral("AM") : m_fs.TimeAMString;
        const QString pm = m_fs.TimePMString.isEmpty() ? QStringLiteral("PM") : m_fs.TimePMString;
        if (m_text.mid(m_pos, am.size()).compare(am, Qt::CaseInsensitive) == 0) {
            f.ampm = 0;
            m_pos += am.size();
            return true;
        }
        if (m_text.mid(m_pos, pm.size()).compare(pm, Qt::CaseInsensitive) == 0) {
            f.ampm = 1;
            m_pos += pm.size();
            return true;
        }
        // A missing marker means a 24-hour time.
        return true;
    }

    const QString& m_text;
    const TFormatSettings& m_fs;
    qsizetype m_pos = 0;
};

// Places a year of one or two digits in a century. Without a window it is the current century.
// Otherwise the result lies in the hundred years that begin the window's length before the current
// year.
int ExpandTwoDigitYear(int year, const TFormatSettings& fs)
{
    if (fs.TwoDigitYearCenturyWindow <= 0) {
        return YearOf(Now()) / 100 * 100 + year;
    }
    const int window = YearOf(Now()) - fs.TwoDigitYearCenturyWindow;
    // In 2025 with a window of 50 the range starts at 1975: 80 becomes 1980, while 24 first
    // becomes 1924, which is too early, and so 2024.
    int full = year + window / 100 * 100;
    if (full < window)
        full += 100;
    return full;
}

// Turns the fields into a value. The fields are passed by copy because missing ones are filled in
// here. A part that is not needed stays 0, and value is assigned only once every check has passed.
bool FieldsToValue(ParsedFields f, bool needDate, bool needTime, TDateTime& value, const TFormatSettings& fs)
{
    TDateTime date = 0;
    TDateTime time = 0;
    if (needDate) {
        // Day and month are required, while a missing year becomes the current one.
        if (f.day < 0 || f.month < 0)
            return false;
        if (f.year < 0)
            f.year = YearOf(Now());
        else if (f.twoDigitYear)
            f.year = ExpandTwoDigitYear(f.year, fs);
        if (!TryEncodeDate(f.year, f.month, f.day, date))
            return false;
    }
    if (needTime) {
        if (f.hour < 0)
            return false;
        int hour = f.hour;
        if (f.ampm >= 0) {
            // With a marker the hour must be from 1 to 12. The remainder below then maps 12 am to
            // 0, 12 pm to 12 and 1 pm to 13.
            if (hour < 1 || hour > 12)
                return false;
            hour = hour % 12 + (f.ampm == 1 ? 12 : 0);
        }
        // Minutes, seconds and milliseconds that were not read are still -1 here and count as 0.
        if (!TryEncodeTime(hour, std::max(f.minute, 0), std::max(f.second, 0), std::max(f.msec, 0), time))
            return false;
    }
    value = ComposeDateTime(date, time);
    return true;
}

// A d or a y makes a picture a date. An m proves nothing, as in "hh:mm" it stands for minutes.
bool PictureHasDateFields(const QString& picture, const TFormatSettings& fs)
{
    QString expanded = picture;
    expanded.replace(QStringLiteral("ddddd"), fs.ShortDateFormat, Qt::CaseInsensitive);
    for (const QChar c : expanded) {
        const QChar lc = c.toLower();
        if (lc == QLatin1Char('d') || lc == QLatin1Char('y'))
            return true;
    }
    return false;
}

bool PictureHasTimeFields(const QString& picture)
{
    for (const QChar c : picture) {
        const QChar lc = c.toLower();
        // A t counts because it stands for a whole time format. The picture "hh:mm" is recognised
        // by its h.
        if (lc == QLatin1Char('h') || lc == QLatin1Char('n') || lc == QLatin1Char('t'))
            return true;
    }
    return false;
}

} // namespace

// The text must fit the whole picture and be used up before the fields are judged. With German
// settings "1.2.24" under the short date format yields day 1, month 2 and a two-digit year that is
// then expanded.
bool TryParseDateTime(const QString& text, const QString& picture, TDateTime& value, const TFormatSettings& fs)
{
    PictureParser parser(text, fs);
    ParsedFields fields;
    if (!parser.Parse(picture, fields) || !parser.AtEnd())
        return false;
    const bool hasDate = PictureHasDateFields(picture, fs);
    const bool hasTime = PictureHasTimeFields(picture);
    return FieldsToValue(fields, hasDate, hasTime, value, fs);
}

bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& fs)
{
    return TryParseDateTime(text, fs.ShortDateFormat, value, fs);
}

bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& fs)
{
    // The long format goes first: "14:30" fails there for want of seconds and is then accepted by
    // the short format "hh:nn".
    if (TryParseDateTime(text, fs.LongTimeFormat, value, fs))
        return true;
    return TryParseDateTime(text, fs.ShortTimeFormat, value, fs);
}

bool TryStrToDateTime(const QString& text, TDateTime& value, const TFormatSettings& fs)
{
    const QString t = text.trimmed();
    // A date alone is accepted, with a time of 0.
    if (TryStrToDate(t, value, fs))
        return true;
    // The date ends at the first blank that lets the rest parse as a time.
    for (qsizetype blank = t.indexOf(QLatin1Char(' ')); blank > 0; blank = t.indexOf(QLatin1Char(' '), blank + 1)) {
        TDateTime date = 0;
        TDateTime time = 0;
        // For "1. 2. 2024 14:30" under German settings, the pieces before the first two blanks are
        // incomplete dates. The third blank leaves "1. 2. 2024" and "14:30", which both parse.
        if (TryStrToDate(t.left(blank), date, fs) && TryStrToTime(t.mid(blank + 1), time, fs)) {
            value = ComposeDateTime(date, time);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Numbers

bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs)
{
    // The number is checked and rewritten as plain ASCII with a point, then handed to from_chars,
    // which ignores the locale. Thousand separators are not accepted: "1.234,5" under German
    // settings stops at the first dot and fails.
    const QString t = text.trimmed();
    std::string ascii;
    ascii.reserve(static_cast<size_t>(t.size()));
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        // Just the minus is copied, because from_chars does not accept a leading plus. In the
        // exponent a plus is allowed and is kept.
        if (t.at(i) == QLatin1Char('-'))
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            ascii += static_cast<char>(c.unicode());
            ++mantissaDigits;
        } else if (c == fs.DecimalSeparator && !seenSeparator) {
            ascii += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    // Refuses a lone sign or separator, while digits on one side of the separator are enough, as
    // in ",5" or "5,".
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
            ascii += static_cast<char>(t.at(i).unicode());
            ++i;
        }
        int exponentDigits = 0;
        for (; i < t.size() && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; ++i) {
            ascii += static_cast<char>(t.at(i).unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    // Whatever stopped the scan, such as a second separator or a unit, makes the whole text
    // invalid.
    if (i != t.size())
        return false;
    double parsed = 0;
    const char* begin = ascii.data();
    const char* end = ascii.data() + ascii.size();
    const auto result = std::from_chars(begin, end, parsed);
    // Numbers outside the range of a double, such as "1e999", are reported through ec and refused.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double StrToFloatDef(const QString& text, double defaultValue, const TFormatSettings& fs)
{
    double value = defaultValue;
    return TryStrToFloat(text, value, fs) ? value : defaultValue;
}

// Reads decimal numbers and hexadecimal ones marked by "$" or "0x": "$1F" and "0x1F" both give 31.
// The prefix has to come first, so "-$1F" is tried as decimal and fails.
bool TryStrToInt64(const QString& text, qint64& value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

bool TryStrToInt(const QString& text, int& value)
{
    qint64 v = 0;
    // The range is tested on the 64-bit value before narrowing. Hexadecimal gets no wrap to
    // negative: "$FFFFFFFF" is 4294967295 and is refused.
    if (!TryStrToInt64(text, v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToIntDef(const QString& text, int defaultValue)
{
    int v = defaultValue;
    return TryStrToInt(text, v) ? v : defaultValue;
}

namespace {

// A finite value as sign, decimal digits (no leading zeros, at most `precision` of them, the
// last one rounded to nearest from the binary value) and the decimal exponent: value =
// 0.d1d2d3... * 10^exponent.
struct DecimalDigits {
    // For example, 1234.5 is held as "12345" with exponent 4, and 0.05 as "5" with exponent -1.
    // Trailing zeros are removed, so the length of digits is the number of significant ones.
    bool negative = false;
    std::string digits;  // empty for zero
    int exponent = 0;
};

DecimalDigits ToDecimal(double value, int precision)
{
    DecimalDigits d;
    precision = std::clamp(precision, 1, 17);
    // Zero, negative zero included, has no digits and no sign. Infinities and NaN would also end
    // up as zero, so FloatToStrF deals with them beforehand.
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buffer[64];
    // One digit stands before the point, so precision - 1 digits are asked for after it. At 15
    // digits 1234.5 becomes "1.23450000000000e+03".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific, precision - 1);
    const std::string text(buffer, result.ptr);
    const auto ePos = text.find('e');
    for (size_t k = 0; k < ePos; ++k) {
        if (text[k] != '.')
            d.digits += text[k];
    }
    int exp10 = 0;
    // from_chars does not read a plus sign, so it is stepped over, while a minus is left for it to
    // read.
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exp10);
    // Moving the point in front of the first digit raises the exponent by one: 1.2345 * 10^3 is
    // 0.12345 * 10^4.
    d.exponent = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Rounds the digits so that at most `decimals` digits stand after the point (halves up, as the
// framework's decimal conversion does after taking the value to its significant digits).
void RoundToDecimals(DecimalDigits& d, int decimals)
{
    // The number of leading digits that survive. For 1234.567 with 2 decimals it is 4 + 2 = 6, and
    // the seventh digit, 7, rounds "123456" up to "123457".
    const int keep = d.exponent + decimals;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies at least two places beyond the last one kept, so the value is below a
    // tenth of a unit there and becomes zero: 0.004 with 1 decimal has keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool roundUp = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        int k = keep - 1;
        // Carries through nines. For 9.99 with 1 decimal "99" turns into "00", then a 1 is put in
        // front and the exponent raised, which gives 10.0. With keep at 0 the loop does not run,
        // and 0.6 with 0 decimals becomes 1.
        while (k >= 0 && d.digits[static_cast<size_t>(k)] == '9') {
            d.digits[static_cast<size_t>(k)] = '0';
            --k;
        }
        if (k < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<size_t>(k)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Lays the digits out without a sign and without rounding, so surplus digits would simply be cut
// off. Callers round first or ask for enough decimals. Places beyond the stored digits are filled
// with zeros: "12" with exponent 4 gives "1200".
QString FixedText(const DecimalDigits& d, int decimals, bool thousands, const TFormatSettings& fs)
{
    QString integerPart;
    if (d.digits.empty() || d.exponent <= 0) {
        integerPart = QStringLiteral("0");
    } else {
        for (int k = 0; k < d.exponent; ++k)
            integerPart += QLatin1Char(k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(k)] : '0');
    }
    if (thousands && !fs.ThousandSeparator.isNull()) {
        // Works from the right, so that an insertion does not shift the positions still to come:
        // 1234567 gets its separators at 4 and then at 1.
        for (qsizetype pos = integerPart.size() - 3; pos > 0; pos -= 3)
            integerPart.insert(pos, fs.ThousandSeparator);
    }
    QString text = integerPart;
    if (decimals > 0) {
        text += fs.DecimalSeparator;
        for (int k = 0; k < decimals; ++k) {
            // A negative index is a zero between the point and the first digit: 0.05 has exponent
            // -1, so its first decimal is '0' and its second is '5'.
            const int index = d.exponent + k;
            text += QLatin1Char(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0');
        }
    }
    return text;
}

QString GeneralText(const DecimalDigits& d, const TFormatSettings& fs, int precision)
{
    if (d.digits.empty())
        return QStringLiteral("0");
    const int count = static_cast<int>(d.digits.size());
    QString text;
    // Scientific form is used when the integer part has more digits than the precision, or for
    // small values: 0.00001 has exponent -4 and is written out, 0.000001 has -5 and becomes
    // "1E-6".
    if (d.exponent > precision || d.exponent < -4) {
        text += QLatin1Char(d.digits[0]);
        if (count > 1) {
            text += fs.DecimalSeparator;
            for (int k = 1; k < count; ++k)
                text += QLatin1Char(d.digits[static_cast<size_t>(k)]);
        }
        text += QLatin1Char('E');
        text += QString::number(d.exponent - 1);
    } else {
        // Asks for exactly as many decimals as there are digits after the point, so nothing is cut
        // and no zeros are added: "12345" with exponent 4 needs one.
        text = FixedText(d, std::max(0, count - d.exponent), false, fs);
    }
    return text;
}

// Arranges an unsigned amount, the currency string and the sign by the pattern number in the
// settings. Codes not listed fall to the default, which also serves as pattern 0 in both tables.
QString PlaceCurrency(const QString& amount, bool negative, const TFormatSettings& fs)
{
    const QString& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1: return amount + c;
        case 2: return c + QLatin1Char(' ') + amount;
        case 3: return amount + QLatin1Char(' ') + c;
        default: return c + amount;
        }
    }
    const QString m = QStringLiteral("-");
    switch (fs.NegCurrFormat) {
    case 1: return m + c + amount;
    case 2: return c + m + amount;
    case 3: return c + amount + m;
    case 4: return QLatin1Char('(') + amount + c + QLatin1Char(')');
    case 5: return m + amount + c;
    case 6: return amount + m + c;
    case 7: return amount + c + m;
    case 8: return m + amount + QLatin1Char(' ') + c;
    case 9: return m + c + QLatin1Char(' ') + amount;
    case 10: return amount + QLatin1Char(' ') + c + m;
    case 11: return c + QLatin1Char(' ') + amount + m;
    case 12: return c + QLatin1Char(' ') + m + amount;
    case 13: return amount + m + QLatin1Char(' ') + c;
    case 14: return QLatin1Char('(') + c + QLatin1Char(' ') + amount + QLatin1Char(')');
    case 15: return QLatin1Char('(') + amount + QLatin1Char(' ') + c + QLatin1Char(')');
    default: return QLatin1Char('(') + c + amount + QLatin1Char(')');
    }
}

} // namespace

QString FloatToStr(double value, const TFormatSettings& fs)
{
    // Fifteen digits hide the binary remainder of decimal fractions: 0.1 + 0.2 is shown as 0.3.
    // The general format does not use the digits argument.
    return FloatToStrF(value, ffGeneral, 15, 0, fs);
}

// The meaning of digits depends on the format: the least number of exponent digits for ffExponent,
// the number of decimals for ffFixed, ffNumber and ffCurrency.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    // A precision of 18 still counts in the layout and the limits below, but at most 17 digits are
    // extracted.
    DecimalDigits d = ToDecimal(value, std::min(precision, 17));
    QString text;
    bool negative = d.negative;
    switch (format) {
    case ffGeneral:
        text = GeneralText(d, fs, precision);
        break;
    case ffExponent: {
        DecimalDigits e = d;
        QString mantissa = e.digits.empty() ? QStringLiteral("0") : QString(QLatin1Char(e.digits[0]));
        mantissa += fs.DecimalSeparator;
        // The mantissa is filled with zeros up to the precision. With precision 5 and digits 2,
        // 1234.5 gives "1,2345E+03" under German settings.
        for (int k = 1; k < precision; ++k)
            mantissa += QLatin1Char(k < static_cast<int>(e.digits.size()) ? e.digits[static_cast<size_t>(k)] : '0');
        const int exponent = e.digits.empty() ? 0 : e.exponent - 1;
        text = mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               + QStringLiteral("%1").arg(std::abs(exponent), digits, 10, QLatin1Char('0'));
        break;
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency:
        // With more integer digits than the precision, the lower ones would be invented zeros, so
        // the general form is used. This holds for ffCurrency too, which then shows no currency
        // string.
        if (d.exponent > precision) {
            text = GeneralText(d, fs, precision);
            break;
        }
        // Rounding works on the decimal digits, not the binary value: 1.005 is slightly less than
        // that in binary, but at 15 digits it is "1005" and rounds to 1.01.
        RoundToDecimals(d, digits);
        // A value rounded away to nothing loses its sign, so -0.004 with 2 decimals is shown as
        // zero without a minus.
        if (d.digits.empty())
            negative = false;
        text = FixedText(d, digits, format != ffFixed, fs);
        // Returns here because PlaceCurrency puts the sign in itself, and the code at the end
        // would add a second one.
        if (format == ffCurrency)
            return PlaceCurrency(text, negative, fs);
        break;
    }
    if (negative && !d.digits.empty())
        text.prepend(QLatin1Char('-'));
    return text;
}

QString CurrToStrF(double value, int digits, const TFormatSettings& fs)
{
    // Under German settings -1234.5 with 2 digits becomes "1.234,50" and then "-1.234,50 €".
    return FloatToStrF(value, ffCurrency, 15, digits, fs);
}

} // namespace vantrel
