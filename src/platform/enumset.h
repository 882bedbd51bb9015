#pragma once
// A set of enumeration values where bit n stands for the value of ordinal n, as the framework's
// sets are stored. Storage is the smallest unsigned type that holds every member.

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace vantrel {

template <typename E, typename Storage = std::uint32_t>
class EnumSet {
public:
    using storage_type = Storage;

    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            m_bits |= Bit(v);
    }

    static constexpr EnumSet FromBits(Storage bits)
    {
        EnumSet s;
        s.m_bits = bits;
        return s;
    }
    constexpr Storage Bits() const { return m_bits; }

    constexpr bool Contains(E v) const { return (m_bits & Bit(v)) != 0; }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr EnumSet& Include(E v) { m_bits |= Bit(v); return *this; }
    constexpr EnumSet& Exclude(E v) { m_bits &= static_cast<Storage>(~Bit(v)); return *this; }

    constexpr EnumSet operator+(const EnumSet& o) const { return FromBits(m_bits | o.m_bits); }
    constexpr EnumSet operator-(const EnumSet& o) const { return FromBits(m_bits & static_cast<Storage>(~o.m_bits)); }
    constexpr EnumSet operator*(const EnumSet& o) const { return FromBits(m_bits & o.m_bits); }
    constexpr EnumSet& operator+=(const EnumSet& o) { m_bits |= o.m_bits; return *this; }
    constexpr EnumSet& operator-=(const EnumSet& o) { m_bits &= static_cast<Storage>(~o.m_bits); return *this; }
    constexpr bool operator==(const EnumSet&) const = default;

    /// True when every member of this set is in the other one.
    constexpr bool IsSubsetOf(const EnumSet& o) const { return (m_bits & ~o.m_bits) == 0; }

private:
    static constexpr Storage Bit(E v)
    {
        return static_cast<Storage>(Storage(1) << static_cast<std::underlying_type_t<E>>(v));
    }
    Storage m_bits = 0;
};

} // namespace vantrel
