#pragma once
// The headers a form holding the chart needs. The form's generated code includes the chart's
// header; code beside the form (event handlers, filling the chart) also uses the columns, the
// rows and the shared constants, so the form includes their headers too.

#include <QtCore/QStringList>
#include <QtCore/QStringView>

class QDesignerFormWindowInterface;

namespace vantrel::design {

/// A library header as a host's code includes it: under the library's folder, in angle
/// brackets (the form stores it as a global include).
QString LibraryHeader(QStringView APath);
/// The chart's header, the palette's include file for it.
QString ChartIncludeFile();

class TGanttSelectionEditor {
public:
    /// The headers beyond the chart's own that a form holding the chart includes: the columns,
    /// the constants and the rows.
    static QStringList RequiresUnits();
    /// The include hints of the headers, as the form stores them (the same form as the headers).
    static QStringList RequiredIncludeHints();
    /// Adds the hints the form does not have yet (its generated code includes them).
    static void AddRequiredUnits(QDesignerFormWindowInterface* AForm);
};

} // namespace vantrel::design
