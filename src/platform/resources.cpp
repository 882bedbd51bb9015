/*
 * Serves the library's embedded pictures and cursors by kind and name, along with images
 * registered while the program runs. The free functions at the end all go through one Registry,
 * which is filled from the entry tables with paths and reads a picture when it is first looked up.
 * One mutex guards its tables for lookups, listing and registration alike.
 */
#include "platform/resources.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <array>
#include <optional>

namespace vantrel {

namespace {

// The hot spot matters for cursors; the other tables leave it at 0, 0. Names must be written in
// upper case, because Fill stores them unchanged while Find looks for the upper-case form.
struct Entry {
    const char16_t* name;
    const char16_t* path;   // inside the library's embedded resources
    int hotX = 0;
    int hotY = 0;
};

// Every picture here was drawn for this library (see resources/).
const Entry kPngEntries[] = {
    {u"AZ1", u":/vantrel/png/AZ1.png"},
    {u"AZ2", u":/vantrel/png/AZ2.png"},
    {u"AZ1GREY", u":/vantrel/png/AZ1GREY.png"},
    {u"AZ2GREY", u":/vantrel/png/AZ2GREY.png"},
    {u"FILTER2", u":/vantrel/png/FILTER2.png"},
    {u"COLUMNPRINT", u":/vantrel/png/COLUMNPRINT.png"},
    {u"CONNECTION", u":/vantrel/png/CONNECTION.png"},
    {u"ESCAPE", u":/vantrel/png/ESCAPE.png"},
    {u"INFO", u":/vantrel/png/INFO.png"},
    {u"LOCKEDBLACK", u":/vantrel/png/LOCKEDBLACK.png"},
    {u"LOCKEDRED", u":/vantrel/png/LOCKEDRED.png"},
    {u"WORKING", u":/vantrel/png/WORKING.png"},
    {u"NONWORKING", u":/vantrel/png/NONWORKING.png"},
    {u"IMAGE1", u":/vantrel/png/IMAGE1.png"},
    {u"IMAGE4", u":/vantrel/png/IMAGE4.png"},
};

// The print preview's tool bar, menu and auto-text pictures, each a strip of equal squares, and
// the printer beside the page setup's page sketch.
const Entry kPreviewPngEntries[] = {
    {u"PPVMENUIMAGES", u":/vantrel/png/PPVMENUIMAGES.png"},
    {u"PPVMENUIMAGESDISABLED", u":/vantrel/png/PPVMENUIMAGESDISABLED.png"},
    {u"PPVMENUIMAGESSMALL", u":/vantrel/png/PPVMENUIMAGESSMALL.png"},
    {u"PPVAUTOTEXTIMAGES", u":/vantrel/png/PPVAUTOTEXTIMAGES.png"},
    {u"PPVSKETCHPRINTER", u":/vantrel/png/PPVSKETCHPRINTER.png"},
};

const Entry kBitmapEntries[] = {
    {u"GANTT", u":/vantrel/bmp/GANTT.bmp"},
    {u"UPGLYPH", u":/vantrel/bmp/UPGLYPH.bmp"},
    {u"DOWNGLYPH", u":/vantrel/bmp/DOWNGLYPH.bmp"},
};

const Entry kCursorEntries[] = {
    {u"DRAGBARCURSOR", u":/vantrel/cursors/DRAGBARCURSOR.png", 15, 15},
    {u"CURSORCONNECTION", u":/vantrel/cursors/CURSORCONNECTION.png", 0, 0},
    {u"CURSORCONNECTIONINVALID", u":/vantrel/cursors/CURSORCONNECTIONINVALID.png", 0, 0},
    {u"DRAGBARCURSORINVALID", u":/vantrel/cursors/DRAGBARCURSORINVALID.png", 15, 15},
};

struct Loaded {
    QImage image;
    TPoint hotSpot;
};

class Registry {
public:
    Registry()
    {
        Fill(rkPng, kPngEntries);
        Fill(rkPng, kPreviewPngEntries);
        Fill(rkBitmap, kBitmapEntries);
        Fill(rkCursor, kCursorEntries);
    }

    // The lock is held while the picture loads, so two threads asking for the same name cannot
    // load it twice. The result is a copy, which stays valid if the entry is replaced or removed
    // later.
    std::optional<Loaded> Find(TResourceKind kind, const QString& name)
    {
        QMutexLocker lock(&m_mutex);
        auto& table = m_tables[kind];
        auto it = table.find(name.toUpper());
        if (it == table.end())
            return std::nullopt;
        if (it->image.isNull() && !it->path.isEmpty()) {
            it->image = QImage(it->path);
            // With the path gone, a picture that failed to load is not tried again: later lookups
            // find a null image and return nothing.
            it->path.clear(); // loaded (or unloadable) once
        }
        if (it->image.isNull())
            return std::nullopt;
        return Loaded{it->image, it->hotSpot};
    }

    QStringList Names(TResourceKind kind)
    {
        QMutexLocker lock(&m_mutex);
        // Lists what the table holds without loading it, so a name can appear here although its
        // picture turns out not to load. Hash order is arbitrary, hence the sort.
        QStringList names = m_tables[kind].keys();
        names.sort();
        return names;
    }

    // An existing entry of that name is replaced, also an embedded one. A null image removes the
    // entry, and an embedded picture removed this way does not come back.
    void Register(TResourceKind kind, const QString& name, const QImage& image, TPoint hotSpot)
    {
        QMutexLocker lock(&m_mutex);
        auto& table = m_tables[kind];
        if (image.isNull())
            table.remove(name.toUpper());
        else
            table.insert(name.toUpper(), Item{QString(), image, hotSpot});
    }

private:
    struct Item {
        QString path;
        QImage image;
        TPoint hotSpot;
    };

    // Takes the array by reference so that its length is deduced. No lock is needed, since it runs
    // from the constructor.
    template <size_t N>
    void Fill(TResourceKind kind, const Entry (&entries)[N])
    {
        for (const Entry& e : entries)
            m_tables[kind].insert(QString::fromUtf16(e.name), Item{QString::fromUtf16(e.path), QImage(), TPoint(e.hotX, e.hotY)});
    }

    QMutex m_mutex;
    // Indexed directly by the resource kind, so a further kind needs a larger array.
    std::array<QHash<QString, Item>, 3> m_tables;
};

// Built on first use; C++ guarantees that concurrent first calls construct it once.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

QImage ResourceImage(TResourceKind kind, const QString& name)
{
    const auto found = TheRegistry().Find(kind, name);
    return found ? found->image : QImage();
}

// Loads the picture if that has not happened yet, so true means there is an image and not merely a
// name.
bool ResourceExists(TResourceKind kind, const QString& name)
{
    return TheRegistry().Find(kind, name).has_value();
}

// Returns a default point for an unknown cursor, which a caller cannot tell from a hot spot stored
// with the same value.
TPoint ResourceCursorHotSpot(const QString& name)
{
    const auto found = TheRegistry().Find(rkCursor, name);
    return found ? found->hotSpot : TPoint();
}

QStringList ResourceNames(TResourceKind kind)
{
    return TheRegistry().Names(kind);
}

void RegisterResourceImage(TResourceKind kind, const QString& name, const QImage& image, TPoint hotSpot)
{
    TheRegistry().Register(kind, name, image, hotSpot);
}

} // namespace vantrel
