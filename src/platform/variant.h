#pragma once
// A variant value that tells Null (no value) from Empty (unassigned), as cell values need, besides
// Boolean, integer, floating, currency, date and string values.

#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <ostream>
#include <variant>

namespace vantrel {

enum class TVarType : std::uint8_t { Empty, Null, Boolean, Integer, Double, Currency, Date, String };

class VANTREL_EXPORT TVariant {
public:
    /// An Empty (unassigned) value.
    TVariant() = default;
    TVariant(bool value) : m_value(value), m_type(TVarType::Boolean) {}
    TVariant(int value) : m_value(static_cast<std::int64_t>(value)), m_type(TVarType::Integer) {}
    TVariant(std::int64_t value) : m_value(value), m_type(TVarType::Integer) {}
    TVariant(double value) : m_value(value), m_type(TVarType::Double) {}
    TVariant(const QString& value) : m_value(value), m_type(TVarType::String) {}
    TVariant(const char16_t* value) : m_value(QString::fromUtf16(value)), m_type(TVarType::String) {}

    static TVariant Null();
    static TVariant Empty() { return TVariant(); }
    static TVariant FromDate(TDateTime value);
    static TVariant FromCurrency(double value);

    TVarType Type() const { return m_type; }
    bool IsNull() const { return m_type == TVarType::Null; }
    bool IsEmpty() const { return m_type == TVarType::Empty; }
    /// Null or Empty.
    bool IsNullOrEmpty() const { return IsNull() || IsEmpty(); }
    bool IsNumeric() const;

    bool AsBoolean() const;
    std::int64_t AsInteger() const;
    /// The value as a number. Strings are parsed with the format settings; Null, Empty and
    /// unparseable text fail visibly: ok becomes false and the result is 0.
    double ToDouble(bool* ok = nullptr, const TFormatSettings& fs = FormatSettings()) const;
    /// The value as a date (numbers are taken as day counts, strings parsed as date and time).
    TDateTime ToDate(bool* ok = nullptr, const TFormatSettings& fs = FormatSettings()) const;
    /// The framework's conversion to text: Null and Empty give "", true gives "-1", numbers
    /// in general format, currency with four decimals at most, dates by DateTimeToStr.
    QString ToString(const TFormatSettings& fs = FormatSettings()) const;

    bool operator==(const TVariant& other) const;

private:
    // The type lives in the tail padding of the stored value: a cell (one per row and column)
    // holds a variant, and this keeps it at 32 bytes instead of 40.
    [[no_unique_address]] std::variant<std::monostate, bool, std::int64_t, double, QString> m_value;
    TVarType m_type = TVarType::Empty;
};

/// VarToStr: the value as text ("" for Null and Empty).
inline QString VarToStr(const TVariant& v) { return v.ToString(); }

VANTREL_EXPORT std::ostream& operator<<(std::ostream& os, const TVariant& v);

} // namespace vantrel
