#include "platform/timer.h"

#include <QtCore/QTimer>

namespace vantrel {

TTimer::TTimer()
    : FTimer(std::make_unique<QTimer>())
{
    // The QTimer is the context of the connection: once it is gone no tick can arrive. Nothing
    // a handler throws may cross the event loop.
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] {
        try {
            Tick();
        } catch (...) {
        }
    });
    Apply();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Apply();
}

void TTimer::SetInterval(int value)
{
    if (value == FInterval)
        return;
    FInterval = value;
    Apply();
}

void TTimer::Restart()
{
    FTimer->stop();
    Apply();
}

void TTimer::Tick()
{
    if (IsRunning() && OnTimer)
        OnTimer(this);
}

void TTimer::Apply()
{
    if (IsRunning())
        FTimer->start(FInterval);
    else
        FTimer->stop();
}

} // namespace vantrel
