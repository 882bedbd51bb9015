#include "platform/atomicfile.h"

#include <QtCore/QSaveFile>

namespace vantrel {

namespace {

// Small writes are gathered up to this size before they reach the file.
constexpr qsizetype kBlockSize = 64 * 1024;

} // namespace

TAtomicFile::TAtomicFile(const QString& fileName)
    : FFileName(fileName)
    , FFile(std::make_unique<QSaveFile>(fileName))
{
    // Never write in place: a failure must leave the old file whole.
    FFile->setDirectWriteFallback(false);
}

TAtomicFile::~TAtomicFile()
{
    Cancel();
}

bool TAtomicFile::Open(QString* AError)
{
    if (!FFile || isOpen()) {
        if (AError)
            *AError = QStringLiteral("The file %1 is already being written.").arg(FFileName);
        return false;
    }
    // Unbuffered, so that a short write (disk full, file-size limit) shows in the byte count
    // instead of being lost in a buffer that the commit then reports as written.
    if (!FFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (AError)
            *AError = FFile->errorString();
        return false;
    }
    FFailed = false;
    FError.clear();
    FPending.clear();
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void TAtomicFile::Fail(const QString& reason)
{
    if (FFailed)
        return;
    FFailed = true;
    FError = reason.isEmpty() ? QStringLiteral("The file %1 could not be written.").arg(FFileName) : reason;
    setErrorString(FError);
}

bool TAtomicFile::WriteThrough(const char* data, qint64 len)
{
    qint64 written = 0;
    while (written < len) {
        const qint64 n = FFile->write(data + written, len - written);
        if (n <= 0) {
            Fail(FFile->errorString());
            return false;
        }
        written += n;
    }
    return true;
}

bool TAtomicFile::Flush()
{
    if (FPending.isEmpty())
        return !FFailed;
    const bool ok = WriteThrough(FPending.constData(), FPending.size());
    FPending.clear();
    return ok;
}

qint64 TAtomicFile::writeData(const char* data, qint64 len)
{
    if (FFailed)
        return -1;
    if (FPending.size() + len > kBlockSize && !Flush())
        return -1;
    if (len >= kBlockSize)
        return WriteThrough(data, len) ? len : -1;
    FPending.append(data, static_cast<qsizetype>(len));
    return len;
}

bool TAtomicFile::Commit(QString* AError)
{
    if (!FFile || !FFile->isOpen()) {
        if (AError)
            *AError = FFailed ? FError : QStringLiteral("The file %1 was not opened.").arg(FFileName);
        return false;
    }
    if (!Flush()) {
        if (AError)
            *AError = FError;
        Cancel();
        return false;
    }
    QIODevice::close();
    if (!FFile->commit()) {
        if (AError)
            *AError = FFile->errorString();
        return false;
    }
    return true;
}

void TAtomicFile::Cancel()
{
    FPending.clear();
    // A save file destroyed while open removes its temporary file.
    if (FFile && FFile->isOpen())
        FFile.reset();
    if (isOpen())
        QIODevice::close();
}

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString* AError)
{
    TAtomicFile file(fileName);
    if (!file.Open(AError))
        return false;
    if (file.write(bytes) != bytes.size()) {
        if (AError)
            *AError = file.errorString();
        return false;
    }
    return file.Commit(AError);
}

} // namespace vantrel
