#pragma once
// The editor of a column's cell editor kind: the twelve kind names, the name of the kind a
// column's editor object is of, and a name chosen for every selected column of a chart.

#include "control/orbelle.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <array>
#include <functional>

namespace vantrel {
class TEditorProperties;
}

namespace vantrel::design {

struct TEditorKindName {
    const char* Name;
    TGanttColumnEditorType Kind;
    /// True when the editor object is of the kind's class or of a class derived from it.
    bool (*IsOfKind)(const TEditorProperties* AEditor);
};

/// The twelve kinds in value-list order.
const std::array<TEditorKindName, 12>& EditorKindNames();
/// The name of the kind an editor object is of: the classes tested in value-list order, the
/// last match winning, so a derived class names its own kind. Empty for no object.
QString EditorKindName(const TEditorProperties* AEditor);

/// Edits the kind of the columns selected in the designer (TDesignerColumnSelection) of one chart.
class TGanttColumnPropertyEditor {
public:
    explicit TGanttColumnPropertyEditor(TVantrel* AChart);

    /// The twelve names in value-list order.
    static QStringList GetValues();
    /// The names as the drop-down shows them: sorted.
    static QStringList GetSortedValues();
    /// The kind name of the first selected column's editor; empty when no column is selected, it
    /// has no editor object or the chart is gone.
    QString GetValue() const;
    /// Gives every selected column the kind of the name (exact comparison), then selects the
    /// first of them alone again and reports the change. A name outside the twelve, no
    /// selection or a chart that is gone change nothing and report nothing; false then.
    bool SetValue(const QString& AValue);

    /// Called after SetValue changed columns, so that the form is marked modified.
    std::function<void()> OnModified;

private:
    QPointer<TVantrel> FChart;
};

} // namespace vantrel::design
