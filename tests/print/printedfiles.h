#pragma once
// What arrived from a print job: the pages of a PDF or PostScript file, and the file a CUPS queue
// writes into its folder once the spooler has converted the job.

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QThread>

namespace vantrel::test {

/// Pages of a PDF file (page objects) or of a PostScript file (page comments); -1 when unreadable.
inline int PageCountOfFile(const QString& APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    if (text.startsWith(QStringLiteral("%PDF")))
        return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    if (text.startsWith(QStringLiteral("%!")))
        return static_cast<int>(
            text.count(QRegularExpression(QStringLiteral("^%%Page:"), QRegularExpression::MultilineOption)));
    return -1;
}

/// A job title of its own, so that the file of this run is told from others in a shared folder.
inline QString QueueJobTitle()
{
    return QStringLiteral("VantrelQueueTest_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

struct ArrivedFile {
    QString Path;
    int Pages = -1;
};

/// Waits up to a minute for the queue's file of the job titled ATitle, sent after AStarted, to hold
/// AExpectedPages pages (the spooler writes it after the job has been handed over).
inline ArrivedFile WaitForQueueFile(const QString& AOutFolder, const QString& ATitle, const QDateTime& AStarted,
                                    int AExpectedPages)
{
    ArrivedFile arrived;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && arrived.Pages != AExpectedPages) {
        const QFileInfoList files = QDir(AOutFolder).entryInfoList(QDir::Files, QDir::Time);
        for (const QFileInfo& info : files) {
            const bool ours = info.fileName().startsWith(ATitle) ||
                              (!info.fileName().startsWith(QStringLiteral("VantrelQueueTest_")) &&
                               info.lastModified() >= AStarted);
            if (ours) {
                arrived.Path = info.filePath();
                arrived.Pages = PageCountOfFile(arrived.Path);
                break;
            }
        }
        if (arrived.Pages != AExpectedPages)
            QThread::msleep(200);
    }
    return arrived;
}

} // namespace vantrel::test
