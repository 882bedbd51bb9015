#include "platform/filebytes.h"

#include <QtCore/QFile>

namespace vantrel {

namespace {

void SetError(QString* AError, const QString& text)
{
    if (AError)
        *AError = text;
}

QString TooLargeText(const QString& fileName)
{
    return QStringLiteral("The file %1 is too large to be read.").arg(fileName);
}

} // namespace

bool ReadFileBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* AError)
{
    bytes.clear();
    QFile file(fileName);
    if (!file.exists()) {
        SetError(AError, QStringLiteral("The file %1 does not exist.").arg(fileName));
        return false;
    }
    if (file.size() > maxBytes) {
        SetError(AError, TooLargeText(fileName));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(AError, file.errorString());
        return false;
    }
    // The size can change between the check and the read (a file still being written, a device).
    QByteArray read = file.read(maxBytes + 1);
    if (read.size() > maxBytes) {
        SetError(AError, TooLargeText(fileName));
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        SetError(AError, file.errorString());
        return false;
    }
    bytes = std::move(read);
    return true;
}

} // namespace vantrel
