#pragma once
// Running programs from the demo's tests: the demo itself and the PDF tools (poppler-utils, which
// scripts/setup installs) that read its files back.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace demo::test {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the program to its end (at most a few minutes) with the environment changes given as
/// "NAME=value"; exitCode -1 when it did not finish.
ProgramRun RunProgram(const QString& AProgram, const QStringList& AArguments, const QStringList& AEnvironment = {});

/// The page count pdfinfo reads from the file; -1 (and a test failure) when it cannot.
int PdfInfoPages(const QString& AFile);

} // namespace demo::test
