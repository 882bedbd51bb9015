#pragma once
// The framework's timer over QTimer: OnTimer runs on the user-interface thread every Interval
// milliseconds while the timer is enabled and its interval is above 0.

#include "platform/controlevents.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <memory>

class QTimer;

namespace vantrel {

class VANTREL_EXPORT TTimer : public TObject {
public:
    /// Enabled, with an interval of 1000 ms, as the framework creates its timers.
    TTimer();
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    /// Enabling a timer that runs already keeps its current interval going.
    void SetEnabled(bool value);
    int Interval() const { return FInterval; }
    /// A new interval starts counting again; 0 (or less) keeps the timer from firing.
    void SetInterval(int value);
    /// Stops and starts, so that the next tick comes one whole interval from now.
    void Restart();
    /// True while ticks come: enabled with an interval above 0.
    bool IsRunning() const { return FEnabled && FInterval > 0; }

    /// Does what one elapsed interval does: runs OnTimer when the timer is running. Tests drive
    /// timers with it instead of waiting.
    void Tick();

    TNotifyEvent OnTimer;

private:
    void Apply();

    std::unique_ptr<QTimer> FTimer;
    bool FEnabled = true;
    int FInterval = 1000;
};

} // namespace vantrel
