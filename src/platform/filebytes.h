#pragma once
// Whole files as bytes: read with a size limit, written through a temporary file that replaces
// the old one only when every byte reached the disk.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vantrel {

/// Reads a whole file. False with the reason in AError when it is missing, cannot be read or is
/// larger than maxBytes (a larger file is not read at all).
VANTREL_EXPORT bool ReadFileBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes,
                                  QString* AError = nullptr);

/// Writes the bytes to a temporary file next to the target and renames it over the target. False
/// with the reason in AError when anything failed; the previous file is then left as it was.
VANTREL_EXPORT bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes,
                                        QString* AError = nullptr);

} // namespace vantrel
