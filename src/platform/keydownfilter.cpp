#include "platform/keydownfilter.h"

#include "platform/controlevents.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace vantrel {

TKeyDownFilter::TKeyDownFilter(QWidget* AControl, TWidgetKeyDownEvent AHandler)
    : QObject(AControl)
    , m_control(AControl)
    , m_handler(std::move(AHandler))
{
}

bool TKeyDownFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control || event->type() != QEvent::KeyPress || !m_handler)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    TVirtualKey key = KeyDownKey(keyEvent);
    if (key == 0)
        return false;
    QPointer<QWidget> alive(m_control);
    // A copy: the handler may rebind or detach this filter.
    const TWidgetKeyDownEvent handler = m_handler;
    handler(m_control, key, KeyDownShift(keyEvent));
    // A handler that closed the control must not have the key delivered to a freed widget.
    return alive.isNull() || key == 0;
}

} // namespace vantrel
