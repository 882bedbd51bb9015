/*
 * Translates key codes between Qt and the Windows virtual-key numbering, and Qt's modifier and
 * button flags into the values handlers receive. Letters, digits and function keys are computed by
 * offset, because both numberings keep them consecutive; other keys are looked up in two constant
 * tables. Several Qt keys can share one code, so a round trip may return a different key from the
 * one it began with. No state is kept between calls.
 */
#include "platform/keys.h"

#include <iterator>

namespace vantrel {

namespace {

// Rows are searched in both directions and the first match wins, so among rows with the same vk
// the earliest decides the reverse result: VK_TAB gives Key_Tab, not Key_Backtab.
struct KeyPair {
    int qt;
    TVirtualKey vk;
};

// Keys whose code is not derived arithmetically (letters, digits and function keys are).
constexpr KeyPair kKeyTable[] = {
    {Qt::Key_Backspace, VK_BACK},     {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},      {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},    {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},   {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},       {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},          {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},        {Qt::Key_Down, VK_DOWN},        {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},      {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},    {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},        {Qt::Key_Equal, VK_OEM_PLUS},   {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},    {Qt::Key_Less, VK_OEM_COMMA},   {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},        {Qt::Key_Question, VK_OEM_2},   {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},   {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},    {Qt::Key_Bar, VK_OEM_5},        {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},   {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Kept apart because these keys have other codes on the keypad: Key_Plus is 107 here but 187 in
// kKeyTable.
constexpr KeyPair kKeypadTable[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

TVirtualKey VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Must come before the general rules, which would turn keypad 5 into 53 instead of 101. Keypad
    // keys not matched here, such as Enter or the arrows, fall through to them.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<TVirtualKey>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
        for (const KeyPair& k : kKeypadTable) {
            if (k.qt == qtKey)
                return k.vk;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<TVirtualKey>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<TVirtualKey>('0' + (qtKey - Qt::Key_0));
    // F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<TVirtualKey>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const KeyPair& k : kKeyTable) {
        if (k.qt == qtKey)
            return k.vk;
    }
    // Reached, for example, by Key_Asterisk without the keypad modifier.
    return 0;
}

int QtKeyFromVirtualKey(TVirtualKey key)
{
    if (key >= 'A' && key <= 'Z')
        return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9')
        return Qt::Key_0 + (key - '0');
    if (key >= VK_F1 && key <= VK_F24)
        return Qt::Key_F1 + (key - VK_F1);
    // Code 101 gives Key_5; that it came from the keypad is lost.
    if (key >= VK_NUMPAD0 && key < VK_NUMPAD0 + 10)
        return Qt::Key_0 + (key - VK_NUMPAD0);
    for (const KeyPair& k : kKeyTable) {
        if (k.vk == key)
            return k.qt;
    }
    // Finds the operator codes, which kKeyTable lacks. VK_DECIMAL gives Key_Period, the earlier of
    // its two rows.
    for (const KeyPair& k : kKeypadTable) {
        if (k.vk == key)
            return k.qt;
    }
    return Qt::Key_unknown;
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick)
{
    // Flags with no element in the set, such as Meta or the extra mouse buttons, are dropped.
    TShiftState state;
    if (modifiers & Qt::ShiftModifier)
        state.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        state.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        state.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        state.Include(ssLeft);
    if (buttons & Qt::RightButton)
        state.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        state.Include(ssMiddle);
    if (doubleClick)
        state.Include(ssDouble);
    return state;
}

bool MouseButtonFromQt(Qt::MouseButton button, TMouseButton& result)
{
    switch (button) {
    case Qt::LeftButton: result = mbLeft; return true;
    case Qt::RightButton: result = mbRight; return true;
    case Qt::MiddleButton: result = mbMiddle; return true;
    // The result is left untouched here, so it is meaningful only after a return of true.
    default: return false;
    }
}

} // namespace vantrel
