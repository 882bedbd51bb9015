#pragma once
// The connections leaving and entering each bar, by bar GUID, in the order of the connection
// array they index. The data controller keeps one for its connections and one for its op
// connections, so that successors, predecessors, duplicates and cycles are found without
// scanning every connection.

#include "platform/guid.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vantrel {

class TBarConnection;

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

    /// The connections that have the GUID at either end, each once, in array order.
    std::vector<TBarConnection*> Touching(const QUuid& AGUID) const;
    /// Sorts connections of the array into array order (last first when AReverse).
    void SortInArrayOrder(std::vector<TBarConnection*>& AConnections, bool AReverse) const;

    /// The connections whose from-GUID is the GUID, in array order.
    const std::vector<TBarConnection*>& Outgoing(const QUuid& AGUID) const;
    /// The connections whose to-GUID is the GUID, in array order.
    const std::vector<TBarConnection*>& Incoming(const QUuid& AGUID) const;
    /// Whether a connection runs from the one GUID to the other (whatever its type).
    bool Contains(const QUuid& AFrom, const QUuid& ATo) const;

    /// Verifies that the index lists exactly the array's connections under their GUIDs, in
    /// array order; false with a description of the first violation.
    bool CheckConsistency(QString* AMessage = nullptr) const;

private:
    using TLinkMap = std::unordered_map<QUuid, std::vector<TBarConnection*>, TGuidHash>;
    void EnsureValid() const;
    static void Add(TLinkMap& AMap, const QUuid& AGUID, TBarConnection* AConnection);
    static void Remove(TLinkMap& AMap, const QUuid& AGUID, const TBarConnection* AConnection);
    void Stamp(TBarConnection* AConnection) const;

    const std::vector<TBarConnection*>* FSource;
    mutable bool FValid = false;
    mutable TLinkMap FOutgoing;
    mutable TLinkMap FIncoming;
    mutable std::uint64_t FNextOrder = 0;
};

} // namespace vantrel
