#pragma once
// Cursor numbers as the framework counts them: the built-in cursors are 0 and below, the
// library's own four cursors sit in the slots 1 to 4 of the cursor table.

#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtGui/QCursor>

#include <cstdint>

namespace vantrel {

using TCursor = std::int16_t;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = -22;

/// The library's cursor slots and the resources they are loaded from.
constexpr TCursor crDragBar = 1;             // "DRAGBARCURSOR": moving a bar
constexpr TCursor crConnection = 2;          // "CURSORCONNECTION": dragging a valid connection
constexpr TCursor crConnectionInvalid = 3;   // "CURSORCONNECTIONINVALID"
constexpr TCursor crDragBarInvalid = 4;      // "DRAGBARCURSORINVALID": a locked bar

/// The Qt cursor of a cursor number; unknown numbers give the arrow.
VANTREL_EXPORT QCursor CursorFromId(TCursor id);
/// True for a number that has a cursor of its own (built-in or a filled slot).
VANTREL_EXPORT bool CursorExists(TCursor id);
/// The resource name of a custom slot (empty for other numbers).
VANTREL_EXPORT QString CursorResourceName(TCursor id);
/// Puts a cursor into a positive slot (a host's own cursors).
VANTREL_EXPORT void SetCustomCursor(TCursor slot, const QCursor& cursor);

/// The application-wide cursor that overrides every window's own (crDefault: none). Setting it
/// replaces the previous one instead of stacking, so unbalanced calls cannot leave one behind.
VANTREL_EXPORT void SetScreenCursor(TCursor id);
VANTREL_EXPORT TCursor ScreenCursor();

/// The hourglass on the screen for its lifetime; the default cursor comes back however the work
/// in between ends.
class THourGlass {
public:
    THourGlass() { SetScreenCursor(crHourGlass); }
    ~THourGlass() { SetScreenCursor(crDefault); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

} // namespace vantrel
