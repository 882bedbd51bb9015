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
#include <vector>

namespace vantrel {

class TBarConnection;

/// The links of one bar in one direction. Nearly every bar has at most one each way, so one is
/// held in place and only more take memory of their own.
class TLinkList {
public:
    TLinkList() = default;
    ~TLinkList() { Release(); }
    TLinkList(const TLinkList&) = delete;
    TLinkList& operator=(const TLinkList&) = delete;
    TLinkList(TLinkList&& AOther) noexcept { Take(AOther); }
    TLinkList& operator=(TLinkList&& AOther) noexcept
    {
        if (this != &AOther) {
            Release();
            Take(AOther);
        }
        return *this;
    }

    std::span<TBarConnection* const> View() const { return {Data(), FCount}; }
    bool IsEmpty() const { return FCount == 0; }
    void PushBack(TBarConnection* AConnection);
    /// Removes the entry; the others keep their order.
    void Remove(const TBarConnection* AConnection);

private:
    TBarConnection* const* Data() const { return FCapacity == 1 ? &FInline : FHeap; }
    TBarConnection** Data() { return FCapacity == 1 ? &FInline : FHeap; }
    void Release()
    {
        if (FCapacity > 1)
            delete[] FHeap;
        FCapacity = 1;
        FCount = 0;
        FInline = nullptr;
    }
    void Take(TLinkList& AOther)
    {
        FCount = AOther.FCount;
        FCapacity = AOther.FCapacity;
        if (FCapacity == 1)
            FInline = AOther.FInline;
        else
            FHeap = AOther.FHeap;
        AOther.FCapacity = 1;
        AOther.FCount = 0;
        AOther.FInline = nullptr;
    }

    union {
        TBarConnection* FInline = nullptr;
        TBarConnection** FHeap;
    };
    std::uint32_t FCount = 0;
    std::uint32_t FCapacity = 1;
};

using TConnectionSpan = std::span<TBarConnection* const>;

class VANTREL_EXPORT TConnectionIndex {
public:
    /// Indexes the given array (not owned); the index follows it while told of changes.
    explicit TConnectionIndex(const std::vector<TBarConnection*>* ASource) : FSource(ASource) {}

    /// The array changed in a way Appended and Removed do not describe; rebuilt at the next query.
    void Invalidate() { FValid = false; }
    /// A connection was appended to the array.
    void Appended(TBarConnection* AConnection);
    /// A connection was taken out of the array (the others keep their order).
    void Removed(const TBarConnection* AConnection);

    /// The connections whose from-GUID is the GUID, in array order. The view holds until the
    /// index changes.
    TConnectionSpan Outgoing(const QUuid& AGUID) const;
    /// The connections whose to-GUID is the GUID, in array order.
    TConnectionSpan Incoming(const QUuid& AGUID) const;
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
    void EnsureValid() const;
    void Add(TBarConnection* AConnection) const;
    void Stamp(TBarConnection* AConnection) const;

    const std::vector<TBarConnection*>* FSource;
    mutable bool FValid = false;
    mutable TGuidTable<TLinks> FLinks;
    mutable std::uint64_t FNextOrder = 0;
};

} // namespace vantrel
