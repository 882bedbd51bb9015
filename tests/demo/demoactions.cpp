/*
 * Searches the window's whole object tree by Latin-1 name; a miss is recorded without aborting, so
 * callers regain control.
 */
#include "demoactions.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

namespace demo::test {

QAction* DemoAction(const QObject& AWindow, const char* AName)
{
    auto* action = AWindow.findChild<QAction*>(QString::fromLatin1(AName));
    if (!action)
        ADD_FAILURE() << "no menu entry named " << AName;
    return action;
}

} // namespace demo::test
