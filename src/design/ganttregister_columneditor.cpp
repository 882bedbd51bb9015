/*
 * Translates between cell editor kinds and their names through one table. Reading tests the editor
 * object of the first selected column against the classes in the table; writing looks up a name
 * and gives its kind to each selected column. The selection is kept in the shared
 * TDesignerColumnSelection, which the columns dialog uses too, so both work on the same columns.
 */
#include "ganttregister_columneditor.h"

#include "ganttregister_hooks.h"
#include "model/ganttcelleditors.h"

#include <algorithm>

namespace vantrel::design {

namespace {

// Each instance is a plain function whose address fits the table. The cast also succeeds for
// derived classes, so one object can match several rows.
template <typename T>
bool IsOf(const TEditorProperties* AEditor)
{
    return dynamic_cast<const T*>(AEditor) != nullptr;
}

} // namespace

const std::array<TEditorKindName, 12>& EditorKindNames()
{
    // A class derived from another one in the table must stand after it, because EditorKindName
    // keeps the last match.
    static const std::array<TEditorKindName, 12> names = {{
        {"SingleLineText", etSingleLineText, &IsOf<TSingleLineTextEditorProperties>},
        {"MultiLineText", etMultiLineText, &IsOf<TMultiLineTextEditorProperties>},
        {"DateTime", etDateTime, &IsOf<TDateTimeEditorProperties>},
        {"ComboBox", etComboBox, &IsOf<TComboBoxEditorProperties>},
        {"SpinEdit", etSpinEdit, &IsOf<TSpinEditEditorProperties>},
        {"ButtonEdit", etButtonEdit, &IsOf<TButtonEditEditorProperties>},
        {"Indicator", etIndicator, &IsOf<TIndicatorEditorProperties>},
        {"AutoStart", etAutoStart, &IsOf<TAutoStartEditProperties>},
        {"AutoEnd", etAutoEnd, &IsOf<TAutoEndEditProperties>},
        {"AutoDuration", etAutoDuration, &IsOf<TAutoDurationEditorProperties>},
        {"CurrencyEdit", etCurrencyEdit, &IsOf<TCurrencyEditorProperties>},
        {"ImageComboBox", etImageComboBox, &IsOf<TImageComboBoxEditorProperties>},
    }};
    return names;
}

QString EditorKindName(const TEditorProperties* AEditor)
{
    QString result;
    if (!AEditor)
        return result;
    // The loop runs on after a match: an object that fits both the first and the eighth row gets
    // the eighth name. One that fits no row leaves the name empty.
    for (const TEditorKindName& kind : EditorKindNames())
        if (kind.IsOfKind(AEditor))
            result = QLatin1String(kind.Name);
    return result;
}

TGanttColumnPropertyEditor::TGanttColumnPropertyEditor(TVantrel* AChart)
    : FChart(AChart)
{
}

QStringList TGanttColumnPropertyEditor::GetValues()
{
    QStringList values;
    for (const TEditorKindName& kind : EditorKindNames())
        values.append(QLatin1String(kind.Name));
    return values;
}

// Sorts a copy for display; the table keeps its own order, on which the class tests depend.
QStringList TGanttColumnPropertyEditor::GetSortedValues()
{
    QStringList values = GetValues();
    values.sort(Qt::CaseInsensitive);
    return values;
}

QString TGanttColumnPropertyEditor::GetValue() const
{
    if (!FChart)
        return {};
    const std::vector<TGanttColumn*> columns = TDesignerColumnSelection::Instance().Columns(FChart);
    return columns.empty() ? QString() : EditorKindName(columns.front()->CellEditor());
}

bool TGanttColumnPropertyEditor::SetValue(const QString& AValue)
{
    if (!FChart)
        return false;
    const auto& names = EditorKindNames();
    const auto kind = std::find_if(names.begin(), names.end(),
                                   [&](const TEditorKindName& k) { return AValue == QLatin1String(k.Name); });
    // The name and the selection are both checked before a column is touched, so a refused call
    // leaves no column half changed.
    TDesignerColumnSelection& selection = TDesignerColumnSelection::Instance();
    const std::vector<TGanttColumn*> columns = selection.Columns(FChart);
    if (kind == names.end() || columns.empty())
        return false;
    for (TGanttColumn* column : columns)
        column->SetPropertySelector(kind->Kind);
    // The columns were copied into a local list, so the first one can still be reached after the
    // selection is cleared.
    selection.Clear(FChart);
    selection.Select(columns.front());
    FChart->Update();
    if (OnModified)
        OnModified();
    return true;
}

} // namespace vantrel::design
