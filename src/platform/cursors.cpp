/*
 * Turns cursor numbers into Qt cursors and drives the application-wide override cursor. Zero and
 * negative numbers are matched against a fixed set of Qt shapes, while positive ones are looked up
 * in a process-wide slot table that is filled from the resources on first need. Lookup, existence
 * check and registration of a host cursor all trigger that filling before they touch a slot. The
 * override cursor is remembered as a number, and a change from one override to another replaces
 * the entry on Qt's stack instead of adding one.
 */
#include "platform/cursors.h"

#include "platform/resources.h"

#include <QtCore/QHash>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>

namespace vantrel {

namespace {

struct CustomSlots {
    QHash<int, QCursor> cursors;
    bool loaded = false;
};

// A function-local static is built on the first call, so no cursor table is set up while the
// library loads.
CustomSlots& Slots()
{
    static CustomSlots slots;
    return slots;
}

// The four library cursors go into their slots once, on first use (a cursor needs the GUI
// application, which does not exist when the library is loaded).
void LoadLibraryCursors()
{
    CustomSlots& s = Slots();
    if (s.loaded)
        return;
    // Set before the loop, so a resource that gives no image is not tried again on later calls;
    // its slot stays empty until SetCustomCursor fills it.
    s.loaded = true;
    for (TCursor slot = crDragBar; slot <= crDragBarInvalid; ++slot) {
        if (s.cursors.contains(slot))
            continue;
        const QString name = CursorResourceName(slot);
        const QImage image = ResourceImage(rkCursor, name);
        if (image.isNull())
            continue;
        const TPoint hot = ResourceCursorHotSpot(name);
        s.cursors.insert(slot, QCursor(QPixmap::fromImage(image), hot.X, hot.Y));
    }
}

bool BuiltInShape(TCursor id, Qt::CursorShape& shape)
{
    switch (id) {
    case crDefault:
    case crArrow: shape = Qt::ArrowCursor; return true;
    case crNone: shape = Qt::BlankCursor; return true;
    case crCross: shape = Qt::CrossCursor; return true;
    case crIBeam: shape = Qt::IBeamCursor; return true;
    case crSizeNESW: shape = Qt::SizeBDiagCursor; return true;
    case crSizeNS: shape = Qt::SizeVerCursor; return true;
    case crSizeNWSE: shape = Qt::SizeFDiagCursor; return true;
    case crSizeWE: shape = Qt::SizeHorCursor; return true;
    case crUpArrow: shape = Qt::UpArrowCursor; return true;
    case crHourGlass: shape = Qt::WaitCursor; return true;
    case crDrag: shape = Qt::DragMoveCursor; return true;
    case crNoDrop: shape = Qt::ForbiddenCursor; return true;
    case crHSplit: shape = Qt::SplitHCursor; return true;
    case crVSplit: shape = Qt::SplitVCursor; return true;
    case crMultiDrag: shape = Qt::DragCopyCursor; return true;
    case crSQLWait: shape = Qt::BusyCursor; return true;
    case crNo: shape = Qt::ForbiddenCursor; return true;
    case crAppStart: shape = Qt::BusyCursor; return true;
    case crHelp: shape = Qt::WhatsThisCursor; return true;
    case crHandPoint: shape = Qt::PointingHandCursor; return true;
    case crSizeAll: shape = Qt::SizeAllCursor; return true;
    default: return false;
    }
}

TCursor g_screenCursor = crDefault;

} // namespace

QString CursorResourceName(TCursor id)
{
    switch (id) {
    case crDragBar: return QStringLiteral("DRAGBARCURSOR");
    case crConnection: return QStringLiteral("CURSORCONNECTION");
    case crConnectionInvalid: return QStringLiteral("CURSORCONNECTIONINVALID");
    case crDragBarInvalid: return QStringLiteral("DRAGBARCURSORINVALID");
    default: return QString();
    }
}

QCursor CursorFromId(TCursor id)
{
    Qt::CursorShape shape;
    if (BuiltInShape(id, shape))
        return QCursor(shape);
    // An unlisted number below 0, such as -5, falls through to the arrow without loading anything.
    if (id > 0) {
        LoadLibraryCursors();
        const auto it = Slots().cursors.constFind(id);
        if (it != Slots().cursors.constEnd())
            return *it;
    }
    return QCursor(Qt::ArrowCursor);
}

bool CursorExists(TCursor id)
{
    Qt::CursorShape shape;
    if (BuiltInShape(id, shape))
        return true;
    if (id <= 0)
        return false;
    LoadLibraryCursors();
    return Slots().cursors.contains(id);
}

void SetCustomCursor(TCursor slot, const QCursor& cursor)
{
    if (slot <= 0)
        return;
    // Loading first settles the order: a host cursor put into one of the slots 1 to 4 replaces the
    // library's own and is not overwritten later.
    LoadLibraryCursors();
    Slots().cursors.insert(slot, cursor);
}

void SetScreenCursor(TCursor id)
{
    if (id == g_screenCursor)
        return;
    // The old number has to be read before it is replaced, because it tells whether an override
    // was already asked for.
    const bool hadOverride = g_screenCursor != crDefault;
    g_screenCursor = id;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (id == crDefault) {
        if (hadOverride)
            QGuiApplication::restoreOverrideCursor();
    } else if (hadOverride) {
        // Swaps the top entry of Qt's stack, so going from crHourGlass to crDrag and then to
        // crDefault needs just one restore.
        QGuiApplication::changeOverrideCursor(CursorFromId(id));
    } else {
        QGuiApplication::setOverrideCursor(CursorFromId(id));
    }
}

TCursor ScreenCursor()
{
    return g_screenCursor;
}

} // namespace vantrel
