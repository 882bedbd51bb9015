#pragma once
// A key-down handler bound to a stock Qt control from outside: the handler sees each key press
// before the control's own handling and may take the key.

#include "platform/keys.h"
#include "vantrel_export.h"

#include <QtCore/QObject>

#include <functional>

class QWidget;

namespace vantrel {

using TWidgetKeyDownEvent = std::function<void(QObject* Sender, TVirtualKey& Key, TShiftState Shift)>;

/// Passes the key presses of a control to a handler, Tab included (which the control's own event
/// handling would pass along the focus chain). A handler that sets the key to 0 takes it from
/// the control. The filter is a child of the control and goes with it.
class VANTREL_EXPORT TKeyDownFilter : public QObject {
public:
    TKeyDownFilter(QWidget* AControl, TWidgetKeyDownEvent AHandler);

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The handler's owner goes before the control: its keys are passed to nobody any more.
    void Detach() { m_handler = nullptr; }

private:
    QWidget* m_control;
    TWidgetKeyDownEvent m_handler;
};

} // namespace vantrel
