#pragma once
// Event signatures of the framework's controls and the translation of Qt key events into the
// framework's two steps: KeyDown with a virtual key, then KeyPress with the typed character.

#include "platform/enumset.h"
#include "platform/keys.h"
#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QChar>

#include <cstdint>
#include <functional>

class QKeyEvent;

namespace vantrel {

/// Runs a reaction to a Qt event; nothing a host handler throws may cross Qt's event loop.
template <typename F>
void Guarded(F&& AReaction)
{
    try {
        AReaction();
    } catch (...) {
    }
}

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
/// A context menu is asked for at MousePos (client coordinates; (-1, -1) from the keyboard);
/// setting Handled keeps the control's own popup menu from showing.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, TVirtualKey& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

/// The state of an item an owner-drawn list paints.
enum TOwnerDrawStateEl : std::uint8_t {
    odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
    odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = EnumSet<TOwnerDrawStateEl, std::uint16_t>;

using TDrawItemEvent = std::function<void(TObject* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TObject* Control, int Index, int& Height)>;

/// The character a key press types as the framework's KeyPress sees it: #8 for Backspace, #13
/// for Enter, #27 for Escape, #9 for Tab, control codes for Ctrl+letter (#3 Ctrl+C, #22 Ctrl+V),
/// otherwise the printable text. False for keys that type nothing (arrows, Home, End, Delete,
/// function keys), which must pass through key filters untouched.
VANTREL_EXPORT bool KeyPressChar(const QKeyEvent* event, QChar& character);

/// The virtual key and shift state of a Qt key event.
VANTREL_EXPORT TVirtualKey KeyDownKey(const QKeyEvent* event);
VANTREL_EXPORT TShiftState KeyDownShift(const QKeyEvent* event);

} // namespace vantrel
