#pragma once
// The connections leaving and entering each bar, by bar GUID, in the order of the connection
// array they index. The data controller keeps one for its connections and one for its op
// connections, so that successors, predecessors, duplicates and cycles are found without
// scanning every connection.

#include "model/guidtable.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vantrel {

class TBarConnection;

/// The links of one bar in one direction. Nearly every bar has at most one each way, so one is
/// held in place and only more take memory of their own: the list is one word, the link itself
/// or the address of a block of links with its lowest bit set (both are at least 8-aligned).
class TLinkList {
public:
    TLinkList() = default;
    ~TLinkList() { Release(); }
    TLinkList(const TLinkList&) = delete;
    TLinkList& operator=(const TLinkList&) = delete;
    TLinkList(TLinkList&& AOther) noexcept : FOne(std::exchange(AOther.FOne, nullptr)) {}
    TLinkList& operator=(TLinkList&& AOther) noexcept
    {
        if (this != &AOther) {
            Release();
            FOne = std::exchange(AOther.FOne, nullptr);
        }
        return *this;
    }

    std::span<TBarConnection* const> View() const
    {
        if (const TBlock* block = Block())
            return {block->Items(), block->Count};
        return FOne ? std::span<TBarConnection* const>(&FOne, 1) : std::span<TBarConnection* const>();
    }
    bool IsEmpty() const { return FOne == nullptr; }
    void PushBack(TBarConnection* AConnection);
    /// Removes the entry; the others keep their order.
    void Remove(const TBarConnection* AConnection);

private:
    struct TBlock {
        std::uint32_t Count;
        std::uint32_t Capacity;
        TBarConnection** Items() { return reinterpret_cast<TBarConnection**>(this + 1); }
        TBarConnection* const* Items() const { return reinterpret_cast<TBarConnection* const*>(this + 1); }
        static TBlock* Make(std::uint32_t ACapacity);
    };
    static constexpr std::uintptr_t kBlockBit = 1;

    TBlock* Block() const
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(FOne);
        return (bits & kBlockBit) ? reinterpret_cast<TBlock*>(bits & ~kBlockBit) : nullptr;
    }
    void SetBlock(TBlock* ABlock) { FOne = reinterpret_cast<TBarConnection*>(reinterpret_cast<std::uintptr_t>(ABlock) | kBlockBit); }
    void Release();

    TBarConnection* FOne = nullptr;
};

using TConnectionSpan = std::span<TBarConnection* const>;

class VANTREL_EXPORT TConnectionIndex {
public:
    /// Indexes the given array (not owned); the index follows it while told of changes.
    explicit TConnectionIndex(const std::vector<TBarConnection*>* ASource) : FSource(ASource) {}

    /// The array changed in a way Appended and Removed do not describe; rebuilt at the next query.
    void Invalidate()
    {
        FValid = false;
        ++FChanges;
    }
    /// Counts the changes told to the index, so that what was derived from it can tell whether
    /// it still holds.
    std::uint64_t Changes() const { return FChanges; }
    /// A connection was appended to the array.
    void Appended(TBarConnection* AConnection);
    /// A connection was taken out of the array (the others keep their order).
    void Removed(const TBarConnection* AConnection);

    /// The connections whose from-GUID is the GUID, in array order. The view holds until the
    /// index changes.
    TConnectionSpan Outgoing(const QUuid& AGUID) const;
    /// The connections whose to-GUID is the GUID, in array order.
    TConnectionSpan Incoming(const QUuid& AGUID) const;
    /// Both lists of the GUID in one lookup: first the outgoing, then the incoming connections.
    std::pair<TConnectionSpan, TConnectionSpan> Both(const QUuid& AGUID) const;
    /// Whether a connection runs from the one GUID to the other (whatever its type).
    bool Contains(const QUuid& AFrom, const QUuid& ATo) const;
    /// The connections that have the GUID at either end, each once, in array order.
    std::vector<TBarConnection*> Touching(const QUuid& AGUID) const;

    /// Verifies that the index lists exactly the array's connections under their GUIDs, in
    /// array order; false with a description of the first violation.
    bool CheckConsistency(QString* AMessage = nullptr) const;

private:
    struct TLinks {
        TLinkList Out;
        TLinkList In;
    };
    // The GUID of a bar's links is the one at their end: the table keeps no copy of it.
    struct TLinksKey {
        static const QUuid& KeyOf(const TLinks& ALinks);
        static bool IsUsed(const TLinks& ALinks) { return !ALinks.Out.IsEmpty() || !ALinks.In.IsEmpty(); }
    };
    void EnsureValid() const;
    void Add(TBarConnection* AConnection) const;
    void Stamp(TBarConnection* AConnection) const;

    const std::vector<TBarConnection*>* FSource;
    mutable bool FValid = false;
    mutable TSelfKeyedTable<TLinks, TLinksKey> FLinks;
    mutable std::uint64_t FNextOrder = 0;
    std::uint64_t FChanges = 0;
};

} // namespace vantrel
