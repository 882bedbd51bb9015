#include "platform/filebytes.h"

#include <QtCore/QFile>

#include <algorithm>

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
    // Only what the file holds is allocated, whatever the limit; the size can still change
    // between the check and the read (a file being written, a device), so the read stops one
    // byte past the limit.
    QByteArray read;
    read.reserve(std::min(file.size(), maxBytes) + 1);
    char chunk[64 * 1024];
    for (;;) {
        const qint64 want = std::min<qint64>(sizeof chunk, maxBytes + 1 - read.size());
        const qint64 n = file.read(chunk, want);
        if (n < 0) {
            SetError(AError, file.errorString());
            return false;
        }
        if (n == 0)
            break;
        read.append(chunk, n);
        if (read.size() > maxBytes) {
            SetError(AError, TooLargeText(fileName));
            return false;
        }
    }
    bytes = std::move(read);
    return true;
}

} // namespace vantrel
