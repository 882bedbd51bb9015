/*
 * Starts a program, waits a limited time for it and returns its exit code with its output decoded
 * from the local 8-bit encoding. The page count goes the same way: it runs pdfinfo and searches
 * the text it printed.
 */
#include "pdftools.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace demo::test {

namespace {

// Three minutes in milliseconds; a program still running then is killed.
constexpr int kProgramTimeoutMs = 180000;

} // namespace

ProgramRun RunProgram(const QString& AProgram, const QStringList& AArguments, const QStringList& AEnvironment)
{
    QProcess process;
    // The changes are laid over a copy of the system environment, so the child keeps PATH and the
    // rest.
    if (!AEnvironment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : AEnvironment) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            environment.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(environment);
    }
    process.start(AProgram, AArguments);
    ProgramRun run;
    // Failing to start, running too long and crashing all end here, with exitCode left at -1.
    if (!process.waitForFinished(kProgramTimeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("%1 did not finish: %2").arg(AProgram, process.errorString());
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

int PdfInfoPages(const QString& AFile)
{
    const ProgramRun info = RunProgram(QStringLiteral("pdfinfo"), { AFile });
    if (info.exitCode != 0) {
        ADD_FAILURE() << "pdfinfo could not read " << AFile.toStdString()
                      << " (scripts/setup installs poppler-utils): " << info.err.toStdString();
        return -1;
    }
    // MultilineOption lets ^ match at each line start, so a line "Pages:   12" further down gives
    // 12.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(info.out);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace demo::test
