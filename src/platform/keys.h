/*
 * Defines the key codes, shift states and mouse buttons that event handlers work with, and
 * declares the conversions from Qt's values. Key codes are plain 16-bit numbers in which 0 means
 * no key, while modifiers, held buttons and the double click travel together in one set. Only key
 * codes can also be converted back to Qt.
 */
#pragma once
// Keyboard and mouse vocabulary of the host framework: virtual-key codes as key handlers receive
// them, and the shift state that accompanies key and mouse events.

#include "platform/enumset.h"
#include "vantrel_export.h"

#include <QtCore/Qt>

#include <cstdint>

namespace vantrel {

using TVirtualKey = std::uint16_t;

// The numbers are those of the Windows virtual-key codes. Letters and digits need no constants, as
// their codes are the ASCII values of 'A' to 'Z' and '0' to '9'.
constexpr TVirtualKey VK_BACK = 8;
constexpr TVirtualKey VK_TAB = 9;
constexpr TVirtualKey VK_RETURN = 13;
constexpr TVirtualKey VK_SHIFT = 16;
constexpr TVirtualKey VK_CONTROL = 17;
constexpr TVirtualKey VK_MENU = 18;
constexpr TVirtualKey VK_PAUSE = 19;
constexpr TVirtualKey VK_CAPITAL = 20;
constexpr TVirtualKey VK_ESCAPE = 27;
constexpr TVirtualKey VK_SPACE = 32;
constexpr TVirtualKey VK_PRIOR = 33;
constexpr TVirtualKey VK_NEXT = 34;
constexpr TVirtualKey VK_END = 35;
constexpr TVirtualKey VK_HOME = 36;
constexpr TVirtualKey VK_LEFT = 37;
constexpr TVirtualKey VK_UP = 38;
constexpr TVirtualKey VK_RIGHT = 39;
constexpr TVirtualKey VK_DOWN = 40;
constexpr TVirtualKey VK_SNAPSHOT = 44;
constexpr TVirtualKey VK_INSERT = 45;
constexpr TVirtualKey VK_DELETE = 46;
constexpr TVirtualKey VK_APPS = 93;
// The other keypad digits follow consecutively up to 105 and are computed from this one.
constexpr TVirtualKey VK_NUMPAD0 = 96;
constexpr TVirtualKey VK_MULTIPLY = 106;
constexpr TVirtualKey VK_ADD = 107;
constexpr TVirtualKey VK_SUBTRACT = 109;
constexpr TVirtualKey VK_DECIMAL = 110;
constexpr TVirtualKey VK_DIVIDE = 111;
constexpr TVirtualKey VK_F1 = 112;
constexpr TVirtualKey VK_F2 = 113;
// 112 + 23; the conversions rely on the function keys being consecutive.
constexpr TVirtualKey VK_F24 = 135;
constexpr TVirtualKey VK_NUMLOCK = 144;
constexpr TVirtualKey VK_SCROLL = 145;
// The character noted is the unshifted one; its shifted partner, here ':', maps to the same code.
constexpr TVirtualKey VK_OEM_1 = 186;      // ';'
constexpr TVirtualKey VK_OEM_PLUS = 187;
constexpr TVirtualKey VK_OEM_COMMA = 188;
constexpr TVirtualKey VK_OEM_MINUS = 189;
constexpr TVirtualKey VK_OEM_PERIOD = 190;
constexpr TVirtualKey VK_OEM_2 = 191;      // '/'
constexpr TVirtualKey VK_OEM_3 = 192;      // '`'
constexpr TVirtualKey VK_OEM_4 = 219;      // '['
constexpr TVirtualKey VK_OEM_5 = 220;      // '\'
constexpr TVirtualKey VK_OEM_6 = 221;      // ']'
constexpr TVirtualKey VK_OEM_7 = 222;      // '\''

// Keyboard modifiers, held mouse buttons and the double-click mark share one enumeration so that a
// single set can carry them all.
enum TShiftStateEl : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = EnumSet<TShiftStateEl, std::uint16_t>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

/// The virtual-key code of a Qt key (0 when it has none).
VANTREL_EXPORT TVirtualKey VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// The Qt key of a virtual-key code (Qt::Key_unknown when it has none).
VANTREL_EXPORT int QtKeyFromVirtualKey(TVirtualKey key);

// Key events can leave out the last two arguments and get the modifiers alone. The caller must
// report a double click, since neither flag argument tells of it.
VANTREL_EXPORT TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton,
                                            bool doubleClick = false);
// False for a button other than left, right or middle.
VANTREL_EXPORT bool MouseButtonFromQt(Qt::MouseButton button, TMouseButton& result);

} // namespace vantrel
