#include "platform/variant.h"

#include "platform/rounding.h"

namespace vantrel {

const QString& TVariant::TStringBox::Text() const
{
    // Returned by reference, so the empty text has to outlive the call.
    static const QString empty;
    return FText ? *FText : empty;
}

TVariant TVariant::Null()
{
    TVariant v;
    // Null stores nothing, just as Empty does; the tag alone tells them apart.
    v.m_type = TVarType::Null;
    return v;
}

TVariant TVariant::FromDate(TDateTime value)
{
    TVariant v(value);
    v.m_type = TVarType::Date;
    return v;
}

// Scales, rounds and scales back: 1.23456 becomes 12345.6, then 12346, then 1.2346.
TVariant TVariant::FromCurrency(double value)
{
    // Currency is fixed point with four decimals.
    TVariant v(static_cast<double>(Round(value * 10000.0)) / 10000.0);
    v.m_type = TVarType::Currency;
    return v;
}

bool TVariant::IsNumeric() const
{
    return m_type == TVarType::Integer || m_type == TVarType::Double || m_type == TVarType::Currency || m_type == TVarType::Boolean;
}

bool TVariant::AsBoolean() const
{
    switch (m_type) {
    case TVarType::Boolean: return std::get<bool>(m_value);
    case TVarType::Integer: return std::get<std::int64_t>(m_value) != 0;
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::Date: return std::get<double>(m_value) != 0;
    case TVarType::String: {
        const QString& s = std::get<TStringBox>(m_value).Text();
        // Other text is true only when it reads as a whole number other than 0: "-1" and "2" are
        // true, while "0", "1.5" and "abc" are false, because toLongLong gives 0 for what it
        // cannot parse.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toLongLong() != 0);
    }
    default: return false;
    }
}

std::int64_t TVariant::AsInteger() const
{
    bool ok = false;
    const double d = ToDouble(&ok);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return ok ? Round(d) : 0;
}

double TVariant::ToDouble(bool* ok, const TFormatSettings& fs) const
{
    bool good = true;
    double result = 0;
    switch (m_type) {
    // True counts as -1, in step with the "-1" of ToString.
    case TVarType::Boolean: result = std::get<bool>(m_value) ? -1.0 : 0.0; break;
    case TVarType::Integer: result = static_cast<double>(std::get<std::int64_t>(m_value)); break;
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::Date: result = std::get<double>(m_value); break;
    case TVarType::String: good = TryStrToFloat(std::get<TStringBox>(m_value).Text(), result, fs); if (!good) result = 0; break;
    default: good = false; break;
    }
    if (ok)
        *ok = good;
    return result;
}

TDateTime TVariant::ToDate(bool* ok, const TFormatSettings& fs) const
{
    if (m_type == TVarType::String) {
        TDateTime value = 0;
        const bool good = TryStrToDateTime(std::get<TStringBox>(m_value).Text(), value, fs);
        if (ok)
            *ok = good;
        return good ? value : 0;
    }
    return ToDouble(ok, fs);
}

QString TVariant::ToString(const TFormatSettings& fs) const
{
    switch (m_type) {
    case TVarType::Boolean: return std::get<bool>(m_value) ? QStringLiteral("-1") : QStringLiteral("0");
    case TVarType::Integer: return QString::number(std::get<std::int64_t>(m_value));
    case TVarType::Double: return FloatToStr(std::get<double>(m_value), fs);
    case TVarType::Currency: return FloatToStr(std::get<double>(m_value), fs);
    case TVarType::Date: return DateTimeToStr(std::get<double>(m_value), fs);
    case TVarType::String: return std::get<TStringBox>(m_value).Text();
    default: return QString();
    }
}

bool TVariant::operator==(const TVariant& other) const
{
    // Nothing is converted for the comparison: Integer 1 and Double 1.0 differ by tag, and so do
    // Null and Empty.
    return m_type == other.m_type && m_value == other.m_value;
}

std::ostream& operator<<(std::ostream& os, const TVariant& v)
{
    // Indexed by the value of TVarType, so the names must keep the order of its enumerators.
    static const char* const kNames[] = {"Empty", "Null", "Boolean", "Integer", "Double", "Currency", "Date", "String"};
    os << kNames[static_cast<int>(v.Type())];
    if (!v.IsNullOrEmpty())
        os << "(" << v.ToString().toStdString() << ")";
    return os;
}

} // namespace vantrel
