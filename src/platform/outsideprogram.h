#pragma once
// Running an outside program (a converter, an office program) to its end: started from an
// argument list, never through a shell, so no file name is ever read as a command; given a time
// limit after which it is ended together with every process it started.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace vantrel {

enum TOutsideProgramOutcome : std::uint8_t {
    opFinished,    ///< ran to its end (ExitCode tells how it went)
    opNotFound,    ///< no such program, or not executable
    opNotStarted,  ///< found, but the system would not start it
    opTimedOut,    ///< ended by us when the time limit passed
    opCrashed,     ///< ended by a signal
};

struct TOutsideProgramCall {
    QString Program;          ///< a path, or a name looked up in PATH
    QStringList Arguments;
    QString WorkingFolder;    ///< empty: the caller's
    QStringList Environment;  ///< "NAME=value" entries added to the caller's environment
    int TimeLimitMs = 60000;
};

struct TOutsideProgramRun {
    TOutsideProgramOutcome Outcome = opNotStarted;
    int ExitCode = -1;
    /// What the program wrote to its standard error (cut to its last 4 KB).
    QByteArray ErrorOutput;
    bool Succeeded() const { return Outcome == opFinished && ExitCode == 0; }
};

/// The program's full path: a path as given when it names an executable file, a bare name looked
/// up in PATH; empty when there is none.
VANTREL_EXPORT QString FindOutsideProgram(const QString& AProgram);

/// Runs the program and waits for it, at most the time limit. The program runs in a process
/// group of its own, which is ended as a whole when the time is up, so nothing it started
/// outlives the call. Its standard input is closed; its standard output is discarded.
VANTREL_EXPORT TOutsideProgramRun RunOutsideProgram(const TOutsideProgramCall& ACall);

} // namespace vantrel
