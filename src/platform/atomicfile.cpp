#include "platform/atomicfile.h"

#include <QtCore/QSaveFile>

namespace vantrel {

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString* AError)
{
    QSaveFile file(fileName);
    // Never write in place: a failure must leave the old file whole.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write (disk full, file-size limit) shows in the byte count
    // instead of being lost in a buffer that the commit then reports as written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (AError)
            *AError = file.errorString();
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            if (AError)
                *AError = file.errorString().isEmpty() ? QStringLiteral("The file %1 could not be written.").arg(fileName)
                                                       : file.errorString();
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    if (!file.commit()) {
        if (AError)
            *AError = file.errorString();
        return false;
    }
    return true;
}

} // namespace vantrel
