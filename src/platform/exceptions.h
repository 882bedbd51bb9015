#pragma once
// The one exception type of the system. It carries one of the fixed English messages; nothing
// else in the library throws.

#include "vantrel_export.h"

#include <QtCore/QString>

#include <stdexcept>

namespace vantrel {

class VANTREL_EXPORT EVantrelError : public std::runtime_error {
public:
    explicit EVantrelError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

/// The framework's list index error ("List index out of bounds (5)"), raised by lists for an
/// index outside 0 .. count - 1.
[[noreturn]] inline void RaiseListIndexError(int index)
{
    throw EVantrelError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace vantrel
