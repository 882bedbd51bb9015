#pragma once
// Checking a recorded vector picture (the bytes TMetafile writes) record by record before it is
// replayed: the platform's player trusts every count and value it reads, so a few hostile bytes
// would make it read past its data, allocate gigabytes or hand NaN and huge sizes to the painter.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

namespace vantrel {

/// Whether the bytes are a recording this platform makes and can replay safely: the header, the
/// checksum and the stream version, then every record up to the end record, each of a known kind,
/// its payload exactly as long as it says, every count within the bytes it stands in, every
/// number finite and of a sensible size. The bounding rectangle the header declares goes to box
/// (the caller checks its size against the picture limit).
/// False with the reason in AError otherwise.
VANTREL_EXPORT bool CheckRecordedPicture(const QByteArray& data, QRect* box = nullptr, QString* AError = nullptr);

} // namespace vantrel
