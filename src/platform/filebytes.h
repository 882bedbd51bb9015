#pragma once
// Reading a whole file as bytes with a size limit (atomicfile.h writes one).

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vantrel {

/// Reads a whole file. False with the reason in AError when it is missing, cannot be read or is
/// larger than maxBytes (a larger file is not read at all).
VANTREL_EXPORT bool ReadFileBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes,
                                  QString* AError = nullptr);

} // namespace vantrel
