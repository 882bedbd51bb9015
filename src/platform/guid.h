#pragma once
// Identity values: bars and columns carry a GUID; connections and op bars refer to bars by it.

#include "vantrel_export.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QUuid>

#include <cstddef>

namespace vantrel {

using TGUID = QUuid;

/// A new random (version 4) GUID. Much cheaper than QUuid::createUuid, which asks the operating
/// system for every one; bars are created by the hundred thousand when a drag starts.
VANTREL_EXPORT TGUID NewGUID();

/// Hash for GUID-keyed standard containers.
struct TGuidHash {
    std::size_t operator()(const QUuid& guid) const noexcept { return qHash(guid); }
};

} // namespace vantrel
