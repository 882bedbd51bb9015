#pragma once
// The single-byte code page of texts exchanged with Windows programs (Windows-1252), which stands
// in for the "system ANSI code page" wherever bytes are taken as text.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vantrel {

/// Each byte as one character; 0x80..0x9F as Windows maps them (its five unassigned bytes become
/// the C1 controls of the same number).
VANTREL_EXPORT QString DecodeWindows1252(const QByteArray& bytes);
/// Each character as one byte; characters the code page lacks become '?'.
VANTREL_EXPORT QByteArray EncodeWindows1252(const QString& text);

} // namespace vantrel
