#pragma once
// A variant value that tells Null (no value) from Empty (unassigned), as cell values need, besides
// Boolean, integer, floating, currency, date and string values.

#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <ostream>
#include <utility>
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
    TVariant(const QString& value) : m_value(TStringBox(value)), m_type(TVarType::String) {}
    TVariant(const char16_t* value) : m_value(TStringBox(QString::fromUtf16(value))), m_type(TVarType::String) {}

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
    /// A string held on the heap: a cell (one per row and column) holds a variant, and most
    /// hold none or a number, so the variant stays one word wide instead of a string's three.
    class VANTREL_EXPORT TStringBox {
    public:
        explicit TStringBox(const QString& AText) : FText(new QString(AText)) {}
        TStringBox(const TStringBox& AOther) : FText(new QString(AOther.Text())) {}
        TStringBox(TStringBox&& AOther) noexcept : FText(std::exchange(AOther.FText, nullptr)) {}
        TStringBox& operator=(const TStringBox& AOther)
        {
            if (this != &AOther)
                TStringBox(AOther).Swap(*this);
            return *this;
        }
        TStringBox& operator=(TStringBox&& AOther) noexcept
        {
            Swap(AOther);
            return *this;
        }
        ~TStringBox() { delete FText; }
        /// A box moved from reads as the empty text.
        const QString& Text() const;
        bool operator==(const TStringBox& AOther) const { return Text() == AOther.Text(); }

    private:
        void Swap(TStringBox& AOther) noexcept { std::swap(FText, AOther.FText); }
        QString* FText;
    };

    // The type lives in the tail padding of the stored value, so the variant is 16 bytes.
    [[no_unique_address]] std::variant<std::monostate, bool, std::int64_t, double, TStringBox> m_value;
    TVarType m_type = TVarType::Empty;
};

/// VarToStr: the value as text ("" for Null and Empty).
inline QString VarToStr(const TVariant& v) { return v.ToString(); }

VANTREL_EXPORT std::ostream& operator<<(std::ostream& os, const TVariant& v);

} // namespace vantrel
