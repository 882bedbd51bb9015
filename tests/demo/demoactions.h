#pragma once
// The demo's menu entries as its tests find them: by object name, which stays the same in both
// languages.

#include <QtCore/QObject>

class QAction;

namespace demo::test {

/// The window's action of that object name; null (and a test failure) when it has none.
QAction* DemoAction(const QObject& AWindow, const char* AName);

} // namespace demo::test
