#pragma once
// Writing a whole file so that readers see either the old content or the new one, never a part.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <memory>

class QSaveFile;

namespace vantrel {

/// A file that is written whole or not at all: the bytes go to a temporary file beside the
/// target, every write is checked for its byte count, and Commit puts the file in the target's
/// place only when every write and the close succeeded. Until then, and after a failure, the old
/// file stays as it was. A device, so that writers that stream their output (the PDF engine)
/// write through it too; it gathers small writes into blocks of its own, so that a write the
/// system cuts short is seen here and never lost in a buffer.
class VANTREL_EXPORT TAtomicFile : public QIODevice {
public:
    explicit TAtomicFile(const QString& fileName);
    /// Drops the temporary file unless the file was committed.
    ~TAtomicFile() override;

    QString FileName() const { return FFileName; }
    /// Creates the temporary file; false with the reason in AError when it cannot be.
    bool Open(QString* AError = nullptr);
    /// Whether a write has failed (the file can then only be cancelled).
    bool Failed() const { return FFailed; }
    /// Writes what is gathered, closes the temporary file and renames it over the target; false
    /// with the reason when any of that, or any write before, failed. The old file then stays.
    bool Commit(QString* AError = nullptr);
    /// Drops the temporary file; the target stays as it was.
    void Cancel();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    bool WriteThrough(const char* data, qint64 len);
    bool Flush();
    void Fail(const QString& reason);

    QString FFileName;
    std::unique_ptr<QSaveFile> FFile;
    QByteArray FPending;
    bool FFailed = false;
    QString FError;
};

/// Writes the bytes through a TAtomicFile. False with the reason in AError when anything failed;
/// the old file is then as it was.
VANTREL_EXPORT bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString* AError = nullptr);

} // namespace vantrel
