#include "platform/filebytes.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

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

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString* AError)
{
    QSaveFile file(fileName);
    // Never write in place: a failure must leave the old file whole.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write (disk full, file-size limit) shows in the byte count
    // instead of being lost in a buffer that the commit then reports as written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        SetError(AError, file.errorString());
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            SetError(AError, file.errorString().isEmpty()
                                 ? QStringLiteral("The file %1 could not be written.").arg(fileName)
                                 : file.errorString());
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    if (!file.commit()) {
        SetError(AError, file.errorString());
        return false;
    }
    return true;
}

} // namespace vantrel
