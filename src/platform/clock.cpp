/*
 * Reads the time through one replaceable function shared by the whole process, falling back to the
 * system's local time while that function is empty.
 */
#include "platform/clock.h"

#include <QtCore/QDateTime>

namespace vantrel {

namespace {

TClockSource& CurrentSource()
{
    static TClockSource source;
    return source;
}

TDateTime SystemNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    TDateTime value = 0;
    TryEncodeDateTime({date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()}, value);
    return value;
}

} // namespace

TDateTime Now()
{
    const TClockSource& source = CurrentSource();
    return source ? source() : SystemNow();
}

TDateTime Today()
{
    return DateOf(Now());
}

TClockSource SetClockSource(TClockSource source)
{
    TClockSource previous = std::move(CurrentSource());
    CurrentSource() = std::move(source);
    return previous;
}

TFixedClock::TFixedClock(TDateTime now)
    : m_now(now)
{
    // The lambda reads m_now at each call, so Set takes effect at once. It captures this, so
    // nested clocks must be destroyed in reverse order.
    m_previous = SetClockSource([this] { return m_now; });
}

TFixedClock::~TFixedClock()
{
    SetClockSource(std::move(m_previous));
}

} // namespace vantrel
