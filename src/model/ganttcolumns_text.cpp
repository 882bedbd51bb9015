/*
 * Turns the column collection into compact JSON text and back, with one table of fields driving
 * both directions. Each table entry pairs a JSON key with a function that reads the setting from a
 * column and one that checks a JSON value's type and passes it to the column's setter. Saving
 * compares every field with a freshly constructed column and writes only the differences; loading
 * adds new columns and applies just the keys it finds. A setting absent from the table, such as
 * the GUID, font or sort order, is therefore neither saved nor restored.
 */
#include "model/ganttcolumns.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QMetaEnum>

#include <algorithm>
#include <climits>

// Forms keep the columns as text because they are collection items, not widget properties.
// Only settings that differ from a new column's are written, so that a form stays short and a
// column keeps picking up defaults that later versions change.

namespace vantrel {

namespace {

// One persisted setting. Both members are plain function pointers, so the lambdas in the table
// must stay without captures.
struct TColumnField {
    const char* Key;
    QJsonValue (*Read)(const TGanttColumn& AColumn);
    // Must leave the column as it is when the value has the wrong type, since the loader does no
    // type check of its own.
    void (*Write)(TGanttColumn& AColumn, const QJsonValue& AValue);
};

// Enumerations are stored by name, so renumbering an enumerator keeps stored texts readable while
// renaming one does not. The type must be registered with Qt's meta-object system for fromType to
// compile.
template <typename E>
QJsonValue EnumName(E AValue)
{
    // valueToKey gives null for a value without a name; that becomes an empty string, which
    // EnumValue rejects on loading.
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(AValue)));
}

/// The enumeration value a name stands for; false for anything that is not one of its names.
template <typename E>
bool EnumValue(const QJsonValue& AValue, E& AResult)
{
    if (!AValue.isString())
        return false;
    // The flag is needed because keyToValue reports failure as -1, which alone could not be told
    // from an enumerator of that value. AResult stays untouched on failure.
    bool ok = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(AValue.toString().toLatin1().constData(), &ok);
    if (ok)
        AResult = static_cast<E>(value);
    return ok;
}

// Accepts any JSON number and drops its fraction: 110.7 gives 110.
bool IntValue(const QJsonValue& AValue, std::int32_t& AResult)
{
    if (!AValue.isDouble())
        return false;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined behaviour: 3000000000 becomes 2147483647.
    AResult = static_cast<std::int32_t>(std::clamp(AValue.toDouble(), double(INT_MIN), double(INT_MAX)));
    return true;
}

// GET and SET are pasted as text and refer to the lambda parameter c, so that name must match in
// the macros and in the table. SET is the setter without its argument list.
#define VANTREL_BOOL_FIELD(KEY, GET, SET)                                                          \
    {KEY, [](const TGanttColumn& c) { return QJsonValue(GET); },                                   \
     [](TGanttColumn& c, const QJsonValue& v) {                                                    \
         if (v.isBool())                                                                           \
             SET(v.toBool());                                                                      \
     }}
// The cast to qint64 selects one QJsonValue constructor whatever integer type the getter returns.
#define VANTREL_INT_FIELD(KEY, GET, SET)                                                           \
    {KEY, [](const TGanttColumn& c) { return QJsonValue(static_cast<qint64>(GET)); },              \
     [](TGanttColumn& c, const QJsonValue& v) {                                                    \
         std::int32_t i = 0;                                                                       \
         if (IntValue(v, i))                                                                       \
             SET(i);                                                                               \
     }}
#define VANTREL_TEXT_FIELD(KEY, GET, SET)                                                          \
    {KEY, [](const TGanttColumn& c) { return QJsonValue(GET); },                                   \
     [](TGanttColumn& c, const QJsonValue& v) {                                                    \
         if (v.isString())                                                                         \
             SET(v.toString());                                                                    \
     }}
#define VANTREL_ENUM_FIELD(KEY, TYPE, GET, SET)                                                    \
    {KEY, [](const TGanttColumn& c) { return EnumName<TYPE>(GET); },                               \
     [](TGanttColumn& c, const QJsonValue& v) {                                                    \
         TYPE e{};                                                                                 \
         if (EnumValue<TYPE>(v, e))                                                                \
             SET(e);                                                                               \
     }}

// The editor kind comes first: changing it replaces the editor, the other fields do not care.
const TColumnField kColumnFields[] = {
    VANTREL_ENUM_FIELD("CellEditor", TGanttColumnEditorType, c.PropertySelector(), c.SetPropertySelector),
    VANTREL_TEXT_FIELD("Caption", c.Caption(), c.SetCaption),
    VANTREL_INT_FIELD("Width", c.Width(), c.SetWidth),
    VANTREL_INT_FIELD("MinWidth", c.MinWidth(), c.SetMinWidth),
    VANTREL_INT_FIELD("MaxWidth", c.MaxWidth(), c.SetMaxWidth),
    VANTREL_BOOL_FIELD("AutoWidth", c.AutoWidth(), c.SetAutoWidth),
    VANTREL_BOOL_FIELD("Visible", c.Visible(), c.SetVisible),
    VANTREL_BOOL_FIELD("Printable", c.Printable(), c.SetPrintable),
    VANTREL_BOOL_FIELD("ReadOnly", c.ReadOnly(), c.SetReadOnly),
    VANTREL_INT_FIELD("Color", c.Color(), c.SetColor),
    VANTREL_ENUM_FIELD("HorzAlignment", TCellHorzAlign, c.HorzAlignment(), c.SetHorzAlignment),
    VANTREL_ENUM_FIELD("VertAlignment", TCellVerticalAlign, c.VertAlignment(), c.SetVertAlignment),
    VANTREL_ENUM_FIELD("DefaultCellHorizontalAlignment", TCellHorzAlign, c.DefaultCellHorizontalAlignment(),
                       c.SetDefaultCellHorizontalAlignment),
    VANTREL_ENUM_FIELD("DefaultCellVerticalAlignment", TCellVerticalAlign, c.DefaultCellVerticalAlignment(),
                       c.SetDefaultCellVerticalAlignment),
    VANTREL_BOOL_FIELD("AllowCaptionEditing", c.AllowCaptionEditing(), c.SetAllowCaptionEditing),
    VANTREL_BOOL_FIELD("AllowResize", c.AllowResize(), c.SetAllowResize),
    VANTREL_TEXT_FIELD("BarTextKey", c.BarTextKey(), c.SetBarTextKey),
    VANTREL_INT_FIELD("Tag", c.Tag(), c.SetTag),
    VANTREL_BOOL_FIELD("FixedTillHere", c.FixedTillHere(), c.SetFixedTillHere),
    VANTREL_BOOL_FIELD("Sorting", c.ColumnMenueOptions()->Sorting(), c.ColumnMenueOptions()->SetSorting),
    VANTREL_BOOL_FIELD("Filtering", c.ColumnMenueOptions()->Filtering(), c.ColumnMenueOptions()->SetFiltering),
    VANTREL_BOOL_FIELD("ShowHint", c.ColumnHintOptions()->ShowHint(), c.ColumnHintOptions()->SetShowHint),
    VANTREL_TEXT_FIELD("HintTitle", c.ColumnHintOptions()->HintTitle(), c.ColumnHintOptions()->SetHintTitle),
    VANTREL_TEXT_FIELD("HintDescription", c.ColumnHintOptions()->HintDescription(),
                       c.ColumnHintOptions()->SetHintDescription),
};

#undef VANTREL_BOOL_FIELD
#undef VANTREL_INT_FIELD
#undef VANTREL_TEXT_FIELD
#undef VANTREL_ENUM_FIELD

} // namespace

QString TGanttColumns::SaveToText() const
{
    // The yardstick for what is left out. It has to agree with what Add() creates, because a
    // missing key leaves the value Add() gave: with the default width of 110, a column 110 wide
    // writes no "Width" and gets 110 back only if new columns still start there.
    const TGanttColumn defaults;
    QJsonArray columns;
    for (const TGanttColumn* column : FItems) {
        QJsonObject object;
        for (const TColumnField& field : kColumnFields) {
            const QJsonValue value = field.Read(*column);
            // Both sides go through the same reader, so enumerations are compared by name and
            // integers as JSON numbers.
            if (value != field.Read(defaults))
                object.insert(QLatin1String(field.Key), value);
        }
        // Appended even when empty, because the position in the array is the column's position. An
        // untouched column followed by one of width 150 gives [{},{"Width":150}].
        columns.append(object);
    }
    return QString::fromUtf8(QJsonDocument(columns).toJson(QJsonDocument::Compact));
}

// Existing cell contents do not survive a successful load: Clear removes every row's cells and
// each Add gives the rows new ones.
bool TGanttColumns::LoadFromText(const QString& AText)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(AText.toUtf8(), &error);
    // Checked before anything is cleared, so a rejected text leaves the columns alone. An empty
    // text is a parse error and gives false, whereas "[]" is valid and removes all columns.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    // Has to be balanced by the EndUpdate below, so a return added in between would leave the
    // update count raised.
    BeginUpdate();
    Clear();
    for (const QJsonValue& entry : document.array()) {
        // An entry that is not an object converts to an empty one and still produces a column with
        // default settings.
        const QJsonObject object = entry.toObject();
        TGanttColumn* column = Add();
        // Walks the table and not the object, since QJsonObject orders its keys itself and the
        // editor kind has to be applied first. Keys without a table entry are never looked up.
        for (const TColumnField& field : kColumnFields) {
            const auto value = object.constFind(QLatin1String(field.Key));
            if (value != object.constEnd())
                field.Write(*column, *value);
        }
    }
    EndUpdate();
    return true;
}

} // namespace vantrel
