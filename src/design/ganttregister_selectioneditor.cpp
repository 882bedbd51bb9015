/*
 * Builds the angle-bracket include names of the library's headers and adds them to a form's
 * include hints. RequiresUnits is the one list, and the hints are taken from it.
 */
#include "ganttregister_selectioneditor.h"

#include <QtDesigner/QDesignerFormWindowInterface>

namespace vantrel::design {

QString LibraryHeader(QStringView APath)
{
    return QStringLiteral("<vantrel/") + APath + QLatin1Char('>');
}

QString ChartIncludeFile()
{
    return LibraryHeader(u"control/orbelle.h");
}

QStringList TGanttSelectionEditor::RequiresUnits()
{
    return {LibraryHeader(u"model/ganttcolumns.h"), LibraryHeader(u"foundation/ganttconsts.h"),
            LibraryHeader(u"model/ganttrows.h")};
}

QStringList TGanttSelectionEditor::RequiredIncludeHints()
{
    // A hint in angle brackets is a global include, like the chart's own header.
    return RequiresUnits();
}

void TGanttSelectionEditor::AddRequiredUnits(QDesignerFormWindowInterface* AForm)
{
    if (!AForm)
        return;
    QStringList hints = AForm->includeHints();
    const qsizetype before = hints.size();
    for (const QString& hint : RequiredIncludeHints())
        if (!hints.contains(hint))
            hints.append(hint);
    // Comparing the sizes is enough, as hints are only ever appended here; a form that has them
    // all is left untouched.
    if (hints.size() != before)
        AForm->setIncludeHints(hints);
}

} // namespace vantrel::design
