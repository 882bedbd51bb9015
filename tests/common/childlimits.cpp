#include "childlimits.h"

#include <QtCore/QFile>
#include <QtCore/QList>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::test {

namespace {

// A child that could not set itself up for its action ends with this.
constexpr int kNotSetUp = 4;

/// The child's result: 1 or 0 as its action said, -2 when it could not be set up, -1 otherwise.
int WaitForChild(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    if (code == kNotSetUp)
        return -2;
    return code == 0 || code == 1 ? code : -1;
}

/// Forks; the child sets itself up and runs the action.
int InChild(const std::function<bool()>& setUp, const std::function<bool()>& action)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (!setUp())
            _exit(kNotSetUp);
        _exit(action() ? 1 : 0);
    }
    return WaitForChild(child);
}

/// The address space the process uses now, from the kernel's account of it.
long long AddressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.isEmpty() ? 0 : fields.front().toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

int RunWithAddressSpace(long long maxBytes, const std::function<bool()>& action)
{
    const int result = InChild(
        [maxBytes] {
            rlimit limited{};
            getrlimit(RLIMIT_AS, &limited);
            limited.rlim_cur = static_cast<rlim_t>(AddressSpaceInUse() + maxBytes);
            return setrlimit(RLIMIT_AS, &limited) == 0;
        },
        action);
    return result == -2 ? -1 : result;
}

int RunOnSmallDisk(const QString& folder, long long maxBytes, const std::function<bool()>& action)
{
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray size = "size=" + QByteArray::number(maxBytes);
    return InChild(
        [&] {
            // A mount of this child's own: the folder everybody else sees stays as it is.
            return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                   && mount("tmpfs", path.constData(), "tmpfs", 0, size.constData()) == 0;
        },
        action);
}

} // namespace vantrel::test
