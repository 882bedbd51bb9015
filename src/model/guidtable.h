#pragma once
// Hash tables for the indexes the control keeps over every bar and every connection, and for the
// sets a walk over the links keeps. Open addressing with linear probing in one contiguous array:
// a look-up costs one or two cache lines, where a node-based map costs a bucket, a node and
// whatever the node points to, which at 100,000 bars is most of the time an edit spends on its
// bookkeeping.

#include <QtCore/QUuid>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace vantrel {

/// Spreads a 64-bit value over all bits (the finaliser of MurmurHash3).
inline std::uint64_t MixBits(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

struct TGuidKeyHash {
    std::uint64_t operator()(const QUuid& AKey) const
    {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, &AKey, 8);
        std::memcpy(&b, reinterpret_cast<const char*>(&AKey) + 8, 8);
        return MixBits(a ^ (b * 0x9E3779B97F4A7C15ull));
    }
};

struct TPointerKeyHash {
    std::uint64_t operator()(const void* AKey) const { return MixBits(reinterpret_cast<std::uintptr_t>(AKey)); }
};

/// A pair of pointers as one key, whichever way round they are given.
struct TUnorderedPointerPair {
    const void* Low = nullptr;
    const void* High = nullptr;
    TUnorderedPointerPair() = default;
    TUnorderedPointerPair(const void* a, const void* b) : Low(a < b ? a : b), High(a < b ? b : a) {}
    bool operator==(const TUnorderedPointerPair&) const = default;
};

struct TPointerPairHash {
    std::uint64_t operator()(const TUnorderedPointerPair& AKey) const
    {
        return MixBits(reinterpret_cast<std::uintptr_t>(AKey.Low) * 0x9E3779B97F4A7C15ull
                       ^ reinterpret_cast<std::uintptr_t>(AKey.High));
    }
};

template <typename K, typename V, typename Hash>
class TFlatTable {
public:
    std::size_t Size() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }

    void Clear()
    {
        FSlots.clear();
        FCount = 0;
        FMask = 0;
    }

    /// Room for ACount keys without growing.
    void Reserve(std::size_t ACount)
    {
        std::size_t capacity = 16;
        while (capacity < ACount * 2)
            capacity *= 2;
        if (capacity > FSlots.size())
            Rehash(capacity);
    }

    V* Find(const K& AKey)
    {
        const std::size_t index = IndexOf(AKey);
        return index == kNone ? nullptr : &FSlots[index].Value;
    }
    const V* Find(const K& AKey) const
    {
        const std::size_t index = IndexOf(AKey);
        return index == kNone ? nullptr : &FSlots[index].Value;
    }

    /// The value of the key, default-made when the key is new. The reference holds until the
    /// next insertion or erasure.
    V& operator[](const K& AKey) { return Emplace(AKey, V()).first; }

    /// Inserts the value unless the key is there; the value held for the key and whether it
    /// was inserted.
    std::pair<V&, bool> Emplace(const K& AKey, V AValue)
    {
        if ((FCount + 1) * 2 > FSlots.size())
            Rehash(FSlots.empty() ? 16 : FSlots.size() * 2);
        std::size_t index = Home(AKey);
        while (FSlots[index].Used) {
            if (FSlots[index].Key == AKey)
                return {FSlots[index].Value, false};
            index = (index + 1) & FMask;
        }
        Slot& slot = FSlots[index];
        slot.Used = true;
        slot.Key = AKey;
        slot.Value = std::move(AValue);
        ++FCount;
        return {slot.Value, true};
    }

    /// Removes the key; false when it was not there.
    bool Erase(const K& AKey)
    {
        std::size_t hole = IndexOf(AKey);
        if (hole == kNone)
            return false;
        // Backward shift: every entry after the hole that may live there moves in, so that no
        // probe sequence is ever broken by a gap.
        std::size_t next = (hole + 1) & FMask;
        while (FSlots[next].Used) {
            const std::size_t home = Home(FSlots[next].Key);
            const bool mayMove = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
            if (mayMove) {
                FSlots[hole].Key = FSlots[next].Key;
                FSlots[hole].Value = std::move(FSlots[next].Value);
                hole = next;
            }
            next = (next + 1) & FMask;
        }
        FSlots[hole].Used = false;
        FSlots[hole].Value = V();
        --FCount;
        return true;
    }

    /// Calls AVisit(key, value) for every entry, in no particular order.
    template <typename Visit>
    void ForEach(Visit AVisit) const
    {
        for (const Slot& slot : FSlots) {
            if (slot.Used)
                AVisit(slot.Key, slot.Value);
        }
    }

private:
    struct Slot {
        K Key{};
        V Value{};
        bool Used = false;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t Home(const K& AKey) const { return static_cast<std::size_t>(Hash()(AKey)) & FMask; }

    std::size_t IndexOf(const K& AKey) const
    {
        if (FCount == 0)
            return kNone;
        std::size_t index = Home(AKey);
        while (FSlots[index].Used) {
            if (FSlots[index].Key == AKey)
                return index;
            index = (index + 1) & FMask;
        }
        return kNone;
    }

    void Rehash(std::size_t ACapacity)
    {
        std::vector<Slot> old;
        old.swap(FSlots);
        FSlots.resize(ACapacity);
        FMask = ACapacity - 1;
        FCount = 0;
        for (Slot& slot : old) {
            if (slot.Used)
                Emplace(slot.Key, std::move(slot.Value));
        }
    }

    std::vector<Slot> FSlots;
    std::size_t FCount = 0;
    std::size_t FMask = 0;
};

template <typename V>
using TGuidTable = TFlatTable<QUuid, V, TGuidKeyHash>;

/// A set of keys: Insert is true when the key was not there yet.
template <typename K, typename Hash>
class TFlatSet {
public:
    bool Insert(const K& AKey) { return FTable.Emplace(AKey, true).second; }
    bool Contains(const K& AKey) const { return FTable.Find(AKey) != nullptr; }
    void Reserve(std::size_t ACount) { FTable.Reserve(ACount); }

private:
    TFlatTable<K, bool, Hash> FTable;
};

} // namespace vantrel
