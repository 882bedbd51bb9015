#pragma once
// Hash tables for the indexes the control keeps over every bar and every connection, and for the
// sets a walk over the links keeps. Open addressing with linear probing in one contiguous array:
// a look-up costs one or two cache lines, where a node-based map costs a bucket, a node and
// whatever the node points to, which at 100,000 bars is most of the time an edit spends on its
// bookkeeping.

#include <QtCore/QUuid>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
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

/// What the tables below share: the entry count, the slot mask, when to grow, and the rule by
/// which an erasure closes its gap (backward shift, so that no probe path is ever broken).
class TOpenAddressing {
public:
    std::size_t Size() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }

protected:
    /// The slot count (a power of two, at least 16) that keeps ACount entries at most half full.
    static std::size_t CapacityFor(std::size_t ACount)
    {
        std::size_t capacity = 16;
        while (capacity < ACount * 2)
            capacity *= 2;
        return capacity;
    }
    /// The slot count to grow ASlots slots to before one more entry goes in; 0 while there is room.
    std::size_t GrowthFor(std::size_t ASlots) const
    {
        if ((FCount + 1) * 2 <= ASlots)
            return 0;
        return ASlots == 0 ? 16 : ASlots * 2;
    }
    /// Whether the entry in slot ANext, whose home slot is AHome, may move back into the gap at
    /// AHole without leaving its probe path (the path may wrap around the end of the slots).
    static bool MayFillGap(std::size_t AHome, std::size_t AHole, std::size_t ANext)
    {
        return AHole <= ANext ? (AHome <= AHole || AHome > ANext) : (AHome <= AHole && AHome > ANext);
    }
    void ResetCounts()
    {
        FCount = 0;
        FMask = 0;
    }

    std::size_t FCount = 0;
    std::size_t FMask = 0;
};

template <typename K, typename V, typename Hash>
class TFlatTable : public TOpenAddressing {
public:
    void Clear()
    {
        FSlots.clear();
        FUsed.clear();
        ResetCounts();
    }
    /// Empties the table but keeps its slots, for a table filled anew on every call: the next
    /// fill neither grows it nor touches fresh memory. Costs a bit per slot.
    void Empty()
    {
        std::fill(FUsed.begin(), FUsed.end(), false);
        FCount = 0;
    }

    /// Room for ACount keys without growing.
    void Reserve(std::size_t ACount)
    {
        if (const std::size_t capacity = CapacityFor(ACount); capacity > FSlots.size())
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
        if (const std::size_t capacity = GrowthFor(FSlots.size()))
            Rehash(capacity);
        std::size_t index = Home(AKey);
        while (FUsed[index]) {
            if (FSlots[index].Key == AKey)
                return {FSlots[index].Value, false};
            index = (index + 1) & FMask;
        }
        Slot& slot = FSlots[index];
        FUsed[index] = true;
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
        while (FUsed[next]) {
            if (MayFillGap(Home(FSlots[next].Key), hole, next)) {
                FSlots[hole].Key = FSlots[next].Key;
                FSlots[hole].Value = std::move(FSlots[next].Value);
                hole = next;
            }
            next = (next + 1) & FMask;
        }
        FUsed[hole] = false;
        FSlots[hole].Value = V();
        --FCount;
        return true;
    }

    /// Calls AVisit(key, value) for every entry, in no particular order.
    template <typename Visit>
    void ForEach(Visit AVisit) const
    {
        for (std::size_t i = 0; i < FSlots.size(); ++i) {
            if (FUsed[i])
                AVisit(FSlots[i].Key, FSlots[i].Value);
        }
    }

private:
    // Whether a slot is taken is kept apart from the slots: in a slot it would cost the
    // alignment of the key (8 bytes per slot where it needs one bit).
    struct Slot {
        K Key{};
        V Value{};
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t Home(const K& AKey) const { return static_cast<std::size_t>(Hash()(AKey)) & FMask; }

    std::size_t IndexOf(const K& AKey) const
    {
        if (FCount == 0)
            return kNone;
        std::size_t index = Home(AKey);
        while (FUsed[index]) {
            if (FSlots[index].Key == AKey)
                return index;
            index = (index + 1) & FMask;
        }
        return kNone;
    }

    void Rehash(std::size_t ACapacity)
    {
        std::vector<Slot> old;
        std::vector<bool> oldUsed;
        old.swap(FSlots);
        oldUsed.swap(FUsed);
        FSlots.resize(ACapacity);
        FUsed.assign(ACapacity, false);
        FMask = ACapacity - 1;
        FCount = 0;
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (oldUsed[i])
                Emplace(old[i].Key, std::move(old[i].Value));
        }
    }

    std::vector<Slot> FSlots;
    std::vector<bool> FUsed;
};

template <typename V>
using TGuidTable = TFlatTable<QUuid, V, TGuidKeyHash>;

/// A hash table of entries that carry their own key, such as a bar its GUID: a slot holds just
/// the entry, so the table takes a third of the memory of one that keeps a copy of each key
/// beside it. Open addressing with linear probing, as TFlatTable.
/// Traits::KeyOf(entry) is the key of a used entry and Traits::IsUsed(entry) tells a used slot
/// from a free one (a default-made entry is free). An entry must keep its key while the table
/// holds it: whoever changes a key takes the entry out under its old key first (FindOnPath and
/// Erase) or rebuilds the table.
template <typename V, typename Traits, typename Hash = TGuidKeyHash>
class TSelfKeyedTable : public TOpenAddressing {
public:
    using K = std::remove_cvref_t<decltype(Traits::KeyOf(std::declval<const V&>()))>;

    void Clear()
    {
        FSlots.clear();
        ResetCounts();
    }

    /// Room for ACount entries without growing.
    void Reserve(std::size_t ACount)
    {
        if (const std::size_t capacity = CapacityFor(ACount); capacity > FSlots.size())
            Rehash(capacity);
    }

    V* Find(const K& AKey)
    {
        return FindOnPath(AKey, [&](const V& AEntry) { return Traits::KeyOf(AEntry) == AKey; });
    }
    const V* Find(const K& AKey) const
    {
        return const_cast<TSelfKeyedTable*>(this)->Find(AKey);
    }

    /// The first entry on the probe path of the key that APredicate accepts (it may compare
    /// without reading keys, as for an entry whose key has just changed); null when none.
    template <typename Predicate>
    V* FindOnPath(const K& AKey, Predicate APredicate)
    {
        if (FCount == 0)
            return nullptr;
        for (std::size_t index = Home(AKey); Traits::IsUsed(FSlots[index]); index = (index + 1) & FMask) {
            if (APredicate(FSlots[index]))
                return &FSlots[index];
        }
        return nullptr;
    }

    /// The entry with the key and true; when there is none, a free slot for it and false. The
    /// caller fills a free slot with an entry of that key before the table is used again. The
    /// reference holds until the next insertion or erasure.
    std::pair<V&, bool> Place(const K& AKey)
    {
        if (const std::size_t capacity = GrowthFor(FSlots.size()))
            Rehash(capacity);
        std::size_t index = Home(AKey);
        while (Traits::IsUsed(FSlots[index])) {
            if (Traits::KeyOf(FSlots[index]) == AKey)
                return {FSlots[index], true};
            index = (index + 1) & FMask;
        }
        ++FCount;
        return {FSlots[index], false};
    }

    /// Inserts the entry unless one with its key is there; the entry held for the key and
    /// whether it was inserted.
    std::pair<V&, bool> Insert(V AEntry)
    {
        const auto placed = Place(Traits::KeyOf(AEntry));
        if (!placed.second)
            placed.first = std::move(AEntry);
        return {placed.first, !placed.second};
    }

    /// Removes the entry (one this table returned) and closes the gap it leaves.
    void Erase(V* AEntry)
    {
        std::size_t hole = static_cast<std::size_t>(AEntry - FSlots.data());
        FSlots[hole] = V();
        for (std::size_t next = (hole + 1) & FMask; Traits::IsUsed(FSlots[next]); next = (next + 1) & FMask) {
            if (MayFillGap(Home(Traits::KeyOf(FSlots[next])), hole, next)) {
                FSlots[hole] = std::move(FSlots[next]);
                FSlots[next] = V();
                hole = next;
            }
        }
        --FCount;
    }

    /// Calls AVisit(entry) for every entry, in no particular order.
    template <typename Visit>
    void ForEach(Visit AVisit) const
    {
        for (const V& entry : FSlots) {
            if (Traits::IsUsed(entry))
                AVisit(entry);
        }
    }

private:
    std::size_t Home(const K& AKey) const { return static_cast<std::size_t>(Hash()(AKey)) & FMask; }

    void Rehash(std::size_t ACapacity)
    {
        std::vector<V> old;
        old.swap(FSlots);
        FSlots.resize(ACapacity);
        FMask = ACapacity - 1;
        for (V& entry : old) {
            if (!Traits::IsUsed(entry))
                continue;
            std::size_t index = Home(Traits::KeyOf(entry));
            while (Traits::IsUsed(FSlots[index]))
                index = (index + 1) & FMask;
            FSlots[index] = std::move(entry);
        }
    }

    std::vector<V> FSlots;
};

/// A set of keys: Insert is true when the key was not there yet.
template <typename K, typename Hash>
class TFlatSet {
public:
    bool Insert(const K& AKey) { return FTable.Emplace(AKey, true).second; }
    bool Contains(const K& AKey) const { return FTable.Find(AKey) != nullptr; }
    void Reserve(std::size_t ACount) { FTable.Reserve(ACount); }
    /// Empties the set and keeps its room (TFlatTable::Empty).
    void Empty() { FTable.Empty(); }

private:
    TFlatTable<K, bool, Hash> FTable;
};

} // namespace vantrel
