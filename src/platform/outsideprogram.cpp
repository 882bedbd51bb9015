#include "platform/outsideprogram.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace vantrel {

namespace {

constexpr qsizetype kKeptErrorOutput = 4096;
// How long an ended program may take to be gone.
constexpr int kReapMs = 5000;

QProcessEnvironment EnvironmentFor(const QStringList& AChanges)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : AChanges) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals > 0)
            environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return environment;
}

/// Ends every process of the group the program leads (the program itself included).
void EndProcessGroup(qint64 APid)
{
    if (APid > 0)
        ::kill(-static_cast<pid_t>(APid), SIGKILL);
}

} // namespace

QString FindOutsideProgram(const QString& AProgram)
{
    if (AProgram.isEmpty())
        return QString();
    if (AProgram.contains(QLatin1Char('/'))) {
        const QFileInfo file(AProgram);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(AProgram);
}

TOutsideProgramRun RunOutsideProgram(const TOutsideProgramCall& ACall)
{
    TOutsideProgramRun run;
    const QString program = FindOutsideProgram(ACall.Program);
    if (program.isEmpty()) {
        run.Outcome = opNotFound;
        return run;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(ACall.Arguments);
    if (!ACall.WorkingFolder.isEmpty())
        process.setWorkingDirectory(ACall.WorkingFolder);
    process.setProcessEnvironment(EnvironmentFor(ACall.Environment));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // A group of its own: office programs start their real process from a launcher, and the
    // time limit must end both.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted()) {
        run.Outcome = opNotStarted;
        return run;
    }
    const qint64 pid = process.processId();
    const bool finished = process.waitForFinished(ACall.TimeLimitMs);
    // Whatever the program left running in its group ends with it.
    EndProcessGroup(pid);
    if (!finished) {
        process.kill();
        process.waitForFinished(kReapMs);
        run.Outcome = opTimedOut;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        run.Outcome = opCrashed;
    } else {
        run.Outcome = opFinished;
        run.ExitCode = process.exitCode();
    }
    run.ErrorOutput = process.readAllStandardError().right(kKeptErrorOutput);
    return run;
}

} // namespace vantrel
