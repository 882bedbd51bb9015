#pragma once
// Identity values: bars and columns carry a GUID; connections and op bars refer to bars by it.

#include <QtCore/QHashFunctions>
#include <QtCore/QUuid>

#include <cstddef>

namespace vantrel {

using TGUID = QUuid;

/// Hash for GUID-keyed standard containers.
struct TGuidHash {
    std::size_t operator()(const QUuid& guid) const noexcept { return qHash(guid); }
};

} // namespace vantrel
