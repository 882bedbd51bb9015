#pragma once
// The system's notion of "now". Tests and hosts can replace it so that everything that depends on
// today (date lines, two-digit years, auto texts on printed pages) is reproducible.

#include "platform/datetime.h"
#include "vantrel_export.h"

#include <functional>

namespace vantrel {

using TClockSource = std::function<TDateTime()>;

/// The current local date and time.
VANTREL_EXPORT TDateTime Now();
/// Today at 00:00.
VANTREL_EXPORT TDateTime Today();

/// Replaces the clock; an empty function restores the system clock. Returns the previous source.
VANTREL_EXPORT TClockSource SetClockSource(TClockSource source);

/// Holds the clock at a fixed value for its lifetime and restores the previous source after it.
class VANTREL_EXPORT TFixedClock {
public:
    explicit TFixedClock(TDateTime now);
    ~TFixedClock();
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;

    void Set(TDateTime now) { m_now = now; }

private:
    TDateTime m_now;
    TClockSource m_previous;
};

} // namespace vantrel
