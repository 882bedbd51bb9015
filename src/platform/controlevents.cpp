/*
 * Turns Qt key events into the framework's key values: the character a press types, the virtual
 * key and the shift state. The functions keep no state, and a null event gives false, key 0 or a
 * default shift state.
 */
#include "platform/controlevents.h"

#include <QtGui/QKeyEvent>

namespace vantrel {

bool KeyPressChar(const QKeyEvent* event, QChar& character)
{
    if (!event)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Backspace: character = QChar(8); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: character = QChar(13); return true;
    case Qt::Key_Escape: character = QChar(27); return true;
    case Qt::Key_Tab: character = QChar(9); return true;
    default: break;
    }
    // Ctrl+A to Ctrl+Z become 1 to 26, so Ctrl+C gives 3. With Alt held as well the event's text
    // decides, since AltGr can arrive as Ctrl+Alt.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event->key() >= Qt::Key_A
        && event->key() <= Qt::Key_Z) {
        character = QChar(event->key() - Qt::Key_A + 1);
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Delete and other editing keys carry control characters in their text but type nothing.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return false;
    character = c;
    return true;
}

TVirtualKey KeyDownKey(const QKeyEvent* event)
{
    return event ? VirtualKeyFromQtKey(event->key(), event->modifiers()) : TVirtualKey(0);
}

TShiftState KeyDownShift(const QKeyEvent* event)
{
    return event ? ShiftStateFromQt(event->modifiers()) : TShiftState();
}

} // namespace vantrel
