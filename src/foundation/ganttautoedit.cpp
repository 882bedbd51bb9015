/*
 * Turns key presses in a line edit into prefix completion. keyPressEvent tries the built-in
 * KeyDown step and then the OnKeyDown handler; for a character the order is reversed, OnKeyPress
 * before KeyPress. Whatever no step consumes goes on to QLineEdit.
 */
#include "foundation/ganttautoedit.h"

#include <QtGui/QKeyEvent>

namespace vantrel {

TGanttAutoEdit::TGanttAutoEdit(QWidget* AOwner)
    : QLineEdit(AOwner)
{
}

TGanttAutoEdit::~TGanttAutoEdit() = default;

bool TGanttAutoEdit::KeyDown(TVirtualKey Key, TShiftState Shift)
{
    // With the whole text selected (a fresh completion or select-all), Left and Right only
    // drop the selection, as the caret should not jump.
    if ((Key == VK_LEFT || Key == VK_RIGHT) && Shift.IsEmpty() && !text().isEmpty()
        && selectedText().size() == text().size()) {
        setCursorPosition(selectionStart());
        deselect();
        return true;
    }
    return false;
}

bool TGanttAutoEdit::KeyPress(QChar Key)
{
    const ushort code = Key.unicode();
    const bool backspace = code == 8;
    if (isReadOnly() || !fAutoComplete || !(backspace || (code >= 28 && code <= 128)))
        return false;
    const QString current = text();
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selStart + static_cast<int>(selectedText().size()) : selStart;
    // Completion works only at the end of the text; a caret or selection that ends earlier leaves
    // the key to the plain edit.
    if (selEnd != current.size())
        return false;

    QString typed = current.left(selStart);
    // The selected rest is already left out of typed, so with "ab" typed and "cd" selected,
    // Backspace leaves "a".
    if (backspace)
        typed.chop(1);
    else
        typed += Key;

    fList.clear();
    const QString upper = typed.toUpper();
    for (const QString& item : fItems.Lines()) {
        if (fList.size() >= fListCount)
            break;
        if (item.toUpper().startsWith(upper))
            fList << item;
    }

    QString completed = typed;
    // Only the candidate's tail is added: "ap" against the candidate "Apple" becomes "apple", with
    // "ple" selected.
    if (!backspace && !fList.isEmpty())
        completed += fList.first().mid(typed.size());
    setText(completed);
    if (completed.size() > typed.size())
        setSelection(static_cast<int>(typed.size()), static_cast<int>(completed.size() - typed.size()));
    else
        setCursorPosition(static_cast<int>(typed.size()));
    fOldText = typed;
    return true;
}

void TGanttAutoEdit::keyPressEvent(QKeyEvent* event)
{
    TVirtualKey key = KeyDownKey(event);
    const TShiftState shift = KeyDownShift(event);
    if (key != 0 && KeyDown(key, shift)) {
        event->accept();
        return;
    }
    if (key != 0 && OnKeyDown) {
        OnKeyDown(this, key, shift);
        // A handler swallows the key by setting it to 0, or the character to null further down.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QChar c;
    if (KeyPressChar(event, c)) {
        if (OnKeyPress) {
            OnKeyPress(this, c);
            if (c.isNull()) {
                event->accept();
                return;
            }
        }
        if (KeyPress(c)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vantrel
