#pragma once
// Writing a whole file so that readers see either the old content or the new one, never a part.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vantrel {

/// Writes the bytes through a temporary file beside the target that replaces it only when every
/// byte was written. False with the reason in AError when anything failed; the old file is then
/// as it was.
VANTREL_EXPORT bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString* AError = nullptr);

} // namespace vantrel
