#pragma once
// Shared helpers for the test programs: global state reset, event recording and images written
// out when a rendering test fails.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QMetaEnum>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vantrel::test {

/// Names each case of a parameterised suite after the `name` of its table row (the last argument
/// of INSTANTIATE_TEST_SUITE_P): short, readable and the same in every run.
struct NameOfRow {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};

/// The name of a value of an enumeration registered with Qt (Q_ENUM_NS), for case names.
template <typename E>
std::string EnumName(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? std::string(key) : "Value" + std::to_string(static_cast<int>(value));
}

/// Puts the process-wide state (text table, format settings, clock) back to the library's start
/// state. The test main calls it after every test.
void ResetGlobalState();

/// Records the calls of an event callback, like a signal spy.
template <typename... Args>
class EventRecorder {
public:
    std::function<void(Args...)> Callback()
    {
        return [this](Args... args) { m_calls.emplace_back(args...); };
    }
    size_t Count() const { return m_calls.size(); }
    const std::vector<std::tuple<std::decay_t<Args>...>>& Calls() const { return m_calls; }

private:
    std::vector<std::tuple<std::decay_t<Args>...>> m_calls;
};

/// The whole content of a file (empty when it cannot be read).
QByteArray ReadFile(const QString& path);
/// Replaces a file's content; false when not every byte was written.
bool WriteFile(const QString& path, const QByteArray& bytes);

/// Runs the action while the process may write files of at most maxBytes, as a full disk would
/// stop a write part-way (a longer write fails instead of ending the process). Returns the
/// action's result.
bool WithFileSizeLimit(long long maxBytes, const std::function<bool()>& action);

/// How a save is made to fail in a child process.
enum class ChildLimit { FileSize, ReadOnly };
/// Runs the action in a forked child, either under a file-size limit of maxBytes or, for
/// ReadOnly, as an unprivileged user (root writes into read-only folders). The action's result:
/// 1 for true, 0 for false, -1 when the child did not end normally.
int RunInChild(ChildLimit limit, long long maxBytes, const std::function<bool()>& action);

/// Folder for files that tests write for a person to look at (images of failed rendering tests).
QString TestOutputDir();

/// Writes the image as PNG into the test output folder when the current test has failed by the
/// time this guard goes out of scope. Returns nothing; the path is printed to the log.
class SaveImageOnFailure {
public:
    SaveImageOnFailure(const QImage& image, QString name) : m_image(image), m_name(std::move(name)) {}
    ~SaveImageOnFailure();

private:
    const QImage& m_image;
    QString m_name;
};

/// Writes an image as PNG into the test output folder and returns the path.
QString SaveImage(const QImage& image, const QString& name);

} // namespace vantrel::test
