/*
 * These helpers put process-wide state back between tests, read and write whole files, make writes
 * fail on purpose and save images of failed tests. Writes are limited either in the test process
 * itself, which must then undo the limit, or in a forked child, whose limits end with it.
 */
#include "testsupport.h"

#include "foundation/ganttresources.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/formatsettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <csignal>
#include <iostream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::test {

// A test that expects a dialog installs its own answerer after this has run; the next reset
// replaces it.
void ResetGlobalState()
{
    for (TResourceString* entry : AllRessourceStrings())
        entry->SetText(entry->GermanDefault());
    SetFormatSettings(TFormatSettings::German());
    SetClockSource({});
    // A message box nobody scripted would wait for a person; it fails the test instead.
    SetMessageAnswerer([](const TMessageRequest& request) {
        ADD_FAILURE() << "unexpected message box: " << request.Text.toStdString();
        return mrCancel;
    });
    SetSaveFileAnswerer([](const TSaveFileRequest& request) {
        ADD_FAILURE() << "unexpected save-file chooser: " << request.Title.toStdString();
        return QString();
    });
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate drops the old content on opening, so it is gone even when the write then fails.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool WithFileSizeLimit(long long maxBytes, const std::function<bool()>& action)
{
    rlimit old{};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0) {
        ADD_FAILURE() << "getrlimit failed";
        return action();
    }
    // By default this signal ends the process; ignored, it lets the write past the limit return an
    // error. It is set before the limit and put back after it, so no limited write meets the
    // default action.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Only the soft limit changes. The hard limit stays, so the old value can be restored without
    // privileges.
    limited.rlim_cur = static_cast<rlim_t>(maxBytes);
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
        ADD_FAILURE() << "setrlimit failed";
    const bool result = action();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}

int RunInChild(ChildLimit limit, long long maxBytes, const std::function<bool()>& action)
{
    // The child works on a copy of the process: what the action changes in memory, test failures
    // it records included, stays there, and only its bool comes back as the exit code.
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (limit == ChildLimit::FileSize) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited{};
            getrlimit(RLIMIT_FSIZE, &limited);
            limited.rlim_cur = static_cast<rlim_t>(maxBytes);
            if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
                _exit(3);
        } else if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The group goes first, because after setuid the process may no longer change it.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(3);
        }
        // _exit skips the exit handlers and buffered output copied from the parent, which would
        // otherwise run or appear twice.
        _exit(action() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    // Code 3, a child that could not be limited, becomes -1 too.
    return code == 0 || code == 1 ? code : -1;
}

QString TestOutputDir()
{
    QString dir = qEnvironmentVariable("VANTREL_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/vantrel-test-output");
    QDir().mkpath(dir);
    return dir;
}

QString SaveImage(const QImage& image, const QString& name)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString base = name;
    if (info)
        base = QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name())
               + QLatin1Char('.') + name;
    // Names of parameterised tests contain slashes, which would point into subfolders:
    // "Sizes/Grid", "Paints/small" and "actual" give "Sizes_Grid.Paints_small.actual.png".
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path = TestOutputDir() + QLatin1Char('/') + base + QStringLiteral(".png");
    image.save(path, "PNG");
    return path;
}

// The guard holds a reference, so the image must outlive it, and the file shows the image as it is
// at the end of the scope.
SaveImageOnFailure::~SaveImageOnFailure()
{
    if (::testing::Test::HasFailure()) {
        const QString path = SaveImage(m_image, m_name);
        std::cerr << "image written to " << path.toStdString() << std::endl;
    }
}

} // namespace vantrel::test
