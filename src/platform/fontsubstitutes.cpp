// Faces the chart names that Linux machines do not have are replaced by free faces installed
// with the library's setup: metric-compatible ones where they exist (Arial, Times New Roman,
// Courier New, Calibri), otherwise a sans face of similar width. Fixed substitutions keep text
// widths the same on every machine.

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>

namespace vantrel {

namespace {

void RegisterFontSubstitutions()
{
    struct Pair {
        const char16_t* face;
        const char16_t* substitute;
    };
    static const Pair pairs[] = {
        {u"Arial", u"Liberation Sans"},
        {u"Helvetica", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif"},
        {u"Courier New", u"Liberation Mono"},
        {u"Calibri", u"Carlito"},
        {u"Segoe UI", u"DejaVu Sans"},
        {u"Tahoma", u"DejaVu Sans"},
        {u"Verdana", u"DejaVu Sans"},
        {u"MS Sans Serif", u"DejaVu Sans"},
    };
    for (const Pair& p : pairs) {
        const QString face = QString::fromUtf16(p.face);
        if (QFont::substitutes(face).isEmpty())
            QFont::insertSubstitution(face, QString::fromUtf16(p.substitute));
    }
}

Q_COREAPP_STARTUP_FUNCTION(RegisterFontSubstitutions)

} // namespace

} // namespace vantrel
