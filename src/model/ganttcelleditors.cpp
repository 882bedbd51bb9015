// The editor kinds' settings, copying, value conversion, comparison and sort order. The edit
// controls they create live in ganttcelleditorcontrols.cpp.

#include "model/ganttcelleditors.h"

#include "foundation/ganttresources.h"
#include "platform/formatsettings.h"
#include "platform/textcompare.h"


#include <algorithm>
#include <set>

namespace vantrel {

namespace {

int Sign(double d)
{
    // Both tests fail for 0 and also for a NaN, so either counts as equal.
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Two sort keys in the order Compare gives: Bottom below everything else, Valid keys by their
// numbers, Invalid keys equal to everything but Bottom.
int CompareSortKeys(const TSortKey& a, const TSortKey& b)
{
    // Bottom has to be settled before the numbers are looked at. It is a class of its own and not
    // a very small value, so even a negative Valid key stays above it.
    const bool aBottom = a.Class == TSortKeyClass::Bottom;
    const bool bBottom = b.Class == TSortKeyClass::Bottom;
    if (aBottom || bBottom)
        return aBottom == bBottom ? 0 : (aBottom ? -1 : 1);
    if (a.Class == TSortKeyClass::Valid && b.Class == TSortKeyClass::Valid)
        return Sign(a.Value - b.Value);
    // At least one key is Invalid here. This equality does not carry over: an Invalid key equals
    // both 3 and 5 although 3 is below 5. So this order must not be handed to a standard sort;
    // PickOrderByKeys exists for that reason.
    return 0;
}

// Texts that stand for day 0 in a date column.
bool IsZeroDateText(const QString& text)
{
    // An exact match: other spellings of zero, such as "00", go on to the normal conversion.
    return text.isEmpty() || text == QLatin1String("0");
}

} // namespace

double LocaleCurrStrToFloat(const QString& s, double ADefault)
{
    // With ',' as decimal separator and '.' for thousands, "1.234,50 €" is gathered as "1234" and
    // "50", rejoined as "1234,50" and read as 1234.5.
    const TFormatSettings& fs = FormatSettings();
    QString integerPart;
    QString fractionPart;
    bool separatorMet = false;
    for (const QChar c : s) {
        if (c == fs.DecimalSeparator) {
            // The separator itself is not stored, only the fact that it was met. It is put back
            // once before the conversion, so a second one in the text cannot reach TryStrToFloat.
            separatorMet = true;
            continue;
        }
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            (separatorMet ? fractionPart : integerPart) += c;
    }
    double result = ADefault;
    // Without fraction digits the integer part is converted alone, so "12," is read as "12". A
    // text without any digit or '-' ends here with the default.
    if (fractionPart.isEmpty()) {
        if (integerPart.isEmpty() || !TryStrToFloat(integerPart, result, fs))
            return ADefault;
        return result;
    }
    // The integer part may be empty here: ",5" is passed on as it stands. On failure ADefault is
    // returned and not result, so whatever the conversion left in result does not matter.
    if (!TryStrToFloat(integerPart + fs.DecimalSeparator + fractionPart, result, fs))
        return ADefault;
    return result;
}

TCellEditorKeyReactions AllCellEditorKeyReactions()
{
    return TCellEditorKeyReactions{cekrEnter, cekrEscape, cekrMoveUp, cekrMoveDown};
}

// =============================================================================================
// Base

TEditorProperties::TEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn)
    : FOwner(AOwner)
    , FColumn(AColumn)
{
}

TEditorProperties::~TEditorProperties() = default;

QString TEditorProperties::SortAscString() const
{
    return _grs_sort_AZ.Text();
}

QString TEditorProperties::SortDescString() const
{
    return _grs_sort_ZA.Text();
}

int TEditorProperties::Compare(const QString& Value1, const QString& Value2) const
{
    // A kind with sort keys compares by them, so that sorting by keys and comparing can never
    // disagree.
    TSortKey key1;
    TSortKey key2;
    // Whether keys are used depends on the kind and not on the text: the overrides return true
    // even for a text they cannot read and mark it Invalid instead. An override that returned
    // false for some texts would mix two orders within one column.
    if (GetSortKey(Value1, key1) && GetSortKey(Value2, key2))
        return CompareSortKeys(key1, key2);
    return CompareText(Value1, Value2);
}

bool TEditorProperties::GetSortKey(const QString& AText, TSortKey& AKey) const
{
    Q_UNUSED(AText);
    Q_UNUSED(AKey);
    // AKey stays untouched; callers may read it only after true.
    return false;
}

TVariant TEditorProperties::GetValue(const QString& ACellText) const
{
    return TVariant(ACellText);
}

QString TEditorProperties::GetCellText(const TVariant& AValue) const
{
    return VarToStr(AValue);
}

int TEditorProperties::ColumnIndex() const
{
    // An editor object may exist without a column, hence the test before the call.
    return FColumn ? FColumn->Index() : -1;
}

bool TEditorProperties::IsWritableDateValue(const TVariant& AValue)
{
    switch (AValue.Type()) {
    case TVarType::Integer:
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::Date:
        return true;
    // Types are admitted by name, so a variant type added later is refused until it is listed
    // above.
    default:
        return false;
    }
}

// =============================================================================================
// Sort order

namespace {

// Sorting by keys gives the same picks as the repeated selection with Compare, which orders the
// keys as CompareSortKeys does. In each pick, ascending: the first Bottom if any; else, when the
// first unpicked text is Invalid, that one; else the first smallest Valid. Descending: the
// first unpicked text that is not Bottom (none: the first Bottom); when it is Invalid, that
// one; else the first largest Valid.
std::vector<int> PickOrderByKeys(const std::vector<TSortKey>& keys, bool ascending)
{
    const int n = static_cast<int>(keys.size());
    // The sets hold indexes into keys. Every index is in exactly one of bottoms and others; valids
    // repeats the Valid ones from others, ordered by value. The sets iterate in order, so begin()
    // gives the first unpicked text or the best number without a scan.
    std::set<int> bottoms;
    std::set<int> others;
    auto byValue = [ascending](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        // Only the value test turns round with the direction. The index decides ties in ascending
        // order both ways, which keeps equal texts in their order. It also keeps equal numbers
        // apart, since the set would otherwise drop the second one as a duplicate.
        if (a.first != b.first)
            return ascending ? a.first < b.first : a.first > b.first;
        return a.second < b.second;
    };
    // The comparator object must be passed in, because a lambda with a capture cannot be
    // default-constructed.
    std::set<std::pair<double, int>, decltype(byValue)> valids(byValue);
    for (int i = 0; i < n; ++i) {
        const TSortKey& key = keys[static_cast<size_t>(i)];
        if (key.Class == TSortKeyClass::Bottom)
            bottoms.insert(i);
        else
            others.insert(i);
        if (key.Class == TSortKeyClass::Valid)
            valids.insert({key.Value, i});
    }
    std::vector<int> result;
    result.reserve(static_cast<size_t>(n));
    // Each round removes exactly one index, so the loop runs n times. Ascending, the keys 5,
    // Invalid, 3 give the picks 2, 0, 1, while Invalid, 5, 3 give 0, 2, 1: an Invalid key is taken
    // as soon as it is the first one left.
    while (!bottoms.empty() || !others.empty()) {
        int pick = -1;
        if (ascending && !bottoms.empty()) {
            pick = *bottoms.begin();
        } else if (others.empty()) {
            // Reached only when descending, once everything above Bottom has been taken.
            pick = *bottoms.begin();
        } else {
            const int first = *others.begin();
            // When the first of others is not Invalid it is Valid, so valids has at least that
            // entry and begin() can be dereferenced.
            pick = keys[static_cast<size_t>(first)].Class == TSortKeyClass::Invalid ? first : valids.begin()->second;
        }
        // A pick must leave every set that holds it. A Valid index left behind in valids would be
        // picked again, and others would never run empty as expected.
        const TSortKey& key = keys[static_cast<size_t>(pick)];
        if (key.Class == TSortKeyClass::Bottom) {
            bottoms.erase(pick);
        } else {
            others.erase(pick);
            if (key.Class == TSortKeyClass::Valid)
                valids.erase({key.Value, pick});
        }
        result.push_back(pick);
    }
    return result;
}

} // namespace

std::vector<int> SortPickOrder(const TEditorProperties& AEditor, const std::vector<QString>& ATexts, bool AAscending)
{
    std::vector<TSortKey> keys(ATexts.size());
    // One refusal ends the loop and sends all texts to the collation branch. For an empty list the
    // flag stays true and the result is an empty order.
    bool byKeys = true;
    for (size_t i = 0; i < ATexts.size() && byKeys; ++i)
        byKeys = AEditor.GetSortKey(ATexts[i], keys[i]);
    if (byKeys)
        return PickOrderByKeys(keys, AAscending);
    // Kinds without keys compare by collation, a strict weak order: the first best pick of each
    // round is what a stable sort gives.
    std::vector<int> order(ATexts.size());
    // Indexes are sorted, not texts: result[0] is the position in ATexts of the text that comes
    // first.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = AEditor.Compare(ATexts[static_cast<size_t>(a)], ATexts[static_cast<size_t>(b)]);
        // Descending swaps the test instead of reversing an ascending result, because reversing
        // would also turn round the order of equal texts.
        return AAscending ? c < 0 : c > 0;
    });
    return order;
}

std::unique_ptr<TEditorProperties> CreateEditorProperties(TGanttColumnEditorType AKind, TVantrel* AOwner, TGanttColumn* AColumn)
{
    // There is no default label, so compilers that check enum switches can report a kind that is
    // not handled. A value outside the listed kinds falls through to the single-line text editor
    // below.
    switch (AKind) {
    case etSingleLineText: return std::make_unique<TSingleLineTextEditorProperties>(AOwner, AColumn);
    case etMultiLineText: return std::make_unique<TMultiLineTextEditorProperties>(AOwner, AColumn);
    case etDateTime: return std::make_unique<TDateTimeEditorProperties>(AOwner, AColumn);
    case etComboBox: return std::make_unique<TComboBoxEditorProperties>(AOwner, AColumn);
    case etSpinEdit: return std::make_unique<TSpinEditEditorProperties>(AOwner, AColumn);
    case etButtonEdit: return std::make_unique<TButtonEditEditorProperties>(AOwner, AColumn);
    case etIndicator: return std::make_unique<TIndicatorEditorProperties>(AOwner, AColumn);
    case etAutoStart: return std::make_unique<TAutoStartEditProperties>(AOwner, AColumn);
    case etAutoEnd: return std::make_unique<TAutoEndEditProperties>(AOwner, AColumn);
    case etAutoDuration: return std::make_unique<TAutoDurationEditorProperties>(AOwner, AColumn);
    case etCurrencyEdit: return std::make_unique<TCurrencyEditorProperties>(AOwner, AColumn);
    case etImageComboBox: return std::make_unique<TImageComboBoxEditorProperties>(AOwner, AColumn);
    }
    return std::make_unique<TSingleLineTextEditorProperties>(AOwner, AColumn);
}

// =============================================================================================
// Text kinds

void TSingleLineTextEditorProperties::Assign(const TEditorProperties* Source)
{
    // The cast gives null both for a null Source and for another kind, and the settings then stay
    // as they are. Owner, column and remembered cell are not settings and are left alone; the
    // other Assign methods work the same way.
    if (const auto* source = dynamic_cast<const TSingleLineTextEditorProperties*>(Source))
        FAutoComplete = source->FAutoComplete;
}

void TMultiLineTextEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TMultiLineTextEditorProperties*>(Source))
        FScrollBars = source->FScrollBars;
}

void TButtonEditEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TButtonEditEditorProperties*>(Source)) {
        FAutoComplete = source->FAutoComplete;
        FButtonCaption = source->FButtonCaption;
    }
}

void TComboBoxEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TComboBoxEditorProperties*>(Source)) {
        FItems = source->FItems;
        FAutoCloseUp = source->FAutoCloseUp;
        FAutoComplete = source->FAutoComplete;
        FAutoCompleteDelay = source->FAutoCompleteDelay;
        FAutoDropDown = source->FAutoDropDown;
        FDropDownCount = source->FDropDownCount;
        FItemHeight = source->FItemHeight;
        FStyle = source->FStyle;
    }
}

void TImageComboBoxEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TImageComboBoxEditorProperties*>(Source)) {
        FItems = source->FItems;
        FAutoCloseUp = source->FAutoCloseUp;
        FAutoComplete = source->FAutoComplete;
        FAutoCompleteDelay = source->FAutoCompleteDelay;
        FAutoDropDown = source->FAutoDropDown;
        FDropDownCount = source->FDropDownCount;
        FItemHeight = source->FItemHeight;
        FShowCaption = source->FShowCaption;
        // Both editors then refer to the same image list; the list itself is not duplicated.
        FImages = source->FImages;
    }
}

TImageList* TImageComboBoxEditorProperties::Images() const
{
    return FImages.data();
}

void TImageComboBoxEditorProperties::SetImages(TImageList* v)
{
    // FImages is a QPointer, which turns null by itself when the list is destroyed. The editor
    // neither frees the list nor keeps it alive.
    FImages = v;
}

// =============================================================================================
// Date and time

TDateTimeEditorProperties::TDateTimeEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn)
    : TEditorProperties(AOwner, AColumn)
{
}

void TDateTimeEditorProperties::CopyDateSettings(const TDateTimeEditorProperties* Source)
{
    // FDateAndTime is left out on purpose of the class: the automatic kinds set it in their
    // constructor. A plain date editor that takes over settings from an automatic one therefore
    // does not start reading day texts.
    FKind = Source->FKind;
    FDateFormat = Source->FDateFormat;
    FFormat = Source->FFormat;
    FShowCalWeeks = Source->FShowCalWeeks;
}

void TDateTimeEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TDateTimeEditorProperties*>(Source))
        CopyDateSettings(source);
}

QString TDateTimeEditorProperties::SortAscString() const
{
    return _grs_sort_dateAsc.Text();
}

QString TDateTimeEditorProperties::SortDescString() const
{
    return _grs_sort_dateDesc.Text();
}

bool TDateTimeEditorProperties::TextToDateTime(const QString& AText, TDateTime& AValue) const
{
    // This rule serves sorting: an empty cell becomes a Valid key 0 and is ordered among the dates
    // instead of being equal to all of them.
    if (IsZeroDateText(AText)) {
        AValue = 0;
        return true;
    }
    return FKind == dtkDate ? TryStrToDate(AText, AValue) : TryStrToTime(AText, AValue);
}

bool TDateTimeEditorProperties::GetSortKey(const QString& AText, TSortKey& AKey) const
{
    TDateTime d = 0;
    // The 0 in the Invalid key is only a filler, as CompareSortKeys reads Value for Valid keys
    // alone.
    AKey = TextToDateTime(AText, d) ? TSortKey{TSortKeyClass::Valid, d} : TSortKey{TSortKeyClass::Invalid, 0};
    return true;
}

TVariant TDateTimeEditorProperties::GetValue(const QString& ACellText) const
{
    TVariant result; // Empty: neither a text nor Null
    TDateTime d = 0;
    // Converts directly and not through TextToDateTime. With the zero rule an empty text would
    // become the date 0, which IsWritableDateValue accepts, and clearing a cell could then move
    // bars to day 0.
    if (FKind == dtkDate ? TryStrToDate(ACellText, d) : TryStrToTime(ACellText, d))
        result = TVariant::FromDate(d);
    // Runs after the conversion by kind and replaces its result, so a day text takes precedence.
    // When it fails, the earlier result stands.
    if (FDateAndTime && TryDayToStr(ACellText, d))
        result = TVariant::FromDate(d);
    return result;
}

QString TDateTimeEditorProperties::GetCellText(const TVariant& AValue) const
{
    // The plain string is the fallback: it stays when there is no format, when the value is Null
    // or when it does not convert to a date.
    QString text = VarToStr(AValue);
    if (!FFormat.isEmpty() && !AValue.IsNull()) {
        // The picker's format letters read the same through the framework's formatter
        // ("dd.MM.yy HH:mm": MM after a day is the month, mm after an hour the minutes).
        bool ok = false;
        const TDateTime d = AValue.ToDate(&ok);
        if (ok)
            text = FormatDateTime(FFormat, d);
    }
    return text;
}

// ---- automatic start and end ----

TAutoStartEndEditProperties::TAutoStartEndEditProperties(TVantrel* AOwner, TGanttColumn* AColumn)
    : TDateTimeEditorProperties(AOwner, AColumn)
{
    // Their texts always carry date and time (day texts), also before an editor was opened.
    FDateAndTime = true;
}

namespace {

// An automatic start or end text as a date-time: a day text, a date with or without time, or a
// time; "" and "0" are day 0.
bool AutoTextToDateTime(const QString& text, TDateTime& d)
{
    if (IsZeroDateText(text)) {
        d = 0;
        return true;
    }
    // The first reading that succeeds wins. A time on its own comes last, so it is tried only for
    // a text that is neither a day text nor a date.
    return TryDayToStr(text, d) || TryStrToDateTime(text, d) || TryStrToTime(text, d);
}

} // namespace

bool TAutoStartEndEditProperties::GetSortKey(const QString& AText, TSortKey& AKey) const
{
    // Read as date-times whatever the grid: on the hour grid, reading day texts by their short
    // date as times would find every pair equal.
    TDateTime d = 0;
    AKey = AutoTextToDateTime(AText, d) ? TSortKey{TSortKeyClass::Valid, d} : TSortKey{TSortKeyClass::Invalid, 0};
    return true;
}

bool TAutoStartEndEditProperties::ValueToDate(const TVariant& AValue, TDateTime& ADate)
{
    if (!IsWritableDateValue(AValue))
        return false;
    bool ok = false;
    // Converts into a local first, so ADate keeps its old value whenever false is returned.
    const TDateTime d = AValue.ToDate(&ok);
    if (!ok)
        return false;
    ADate = d;
    return true;
}

void TAutoStartEndEditProperties::CopyAutoSettings(const TAutoStartEndEditProperties* Source)
{
    // Shared by the start and the end kind. The picker's kind and format are not part of it.
    FIncludeBars = Source->FIncludeBars;
    FHandleTaskBars = Source->FHandleTaskBars;
    FDisplayMode = Source->FDisplayMode;
}

void TAutoStartEditProperties::Assign(const TEditorProperties* Source)
{
    // Only the automatic settings: the date settings are set anew by every CreateEditor.
    if (const auto* source = dynamic_cast<const TAutoStartEditProperties*>(Source))
        CopyAutoSettings(source);
}

void TAutoEndEditProperties::Assign(const TEditorProperties* Source)
{
    // The cast names the end kind and not the common base, so settings of an automatic start
    // column are ignored here.
    if (const auto* source = dynamic_cast<const TAutoEndEditProperties*>(Source))
        CopyAutoSettings(source);
}

// =============================================================================================
// Numbers

void TSpinEditEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TSpinEditEditorProperties*>(Source)) {
        FMinValue = source->FMinValue;
        FMaxValue = source->FMaxValue;
        // The flags travel with the limits because 0 is a possible limit: only the flag tells a
        // limit of 0 from no limit.
        FMinValueAssigned = source->FMinValueAssigned;
        FMaxValueAssigned = source->FMaxValueAssigned;
    }
}

QString TSpinEditEditorProperties::SortAscString() const
{
    return _grs_sort_09.Text();
}

QString TSpinEditEditorProperties::SortDescString() const
{
    return _grs_sort_90.Text();
}

bool TSpinEditEditorProperties::GetSortKey(const QString& AText, TSortKey& AKey) const
{
    // An empty text is below every other text, also below one that is no number: empty cells
    // then always sort first.
    int value = 0;
    // Negative numbers also stay above an empty text, as Bottom does not depend on a value. Keys
    // are doubles, so subtracting two whole numbers far apart cannot overflow as it could with
    // int.
    if (AText.isEmpty())
        AKey = TSortKey{TSortKeyClass::Bottom, 0};
    else if (TryStrToInt(AText, value))
        AKey = TSortKey{TSortKeyClass::Valid, static_cast<double>(value)};
    else
        AKey = TSortKey{TSortKeyClass::Invalid, 0};
    return true;
}

void TAutoDurationEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TAutoDurationEditorProperties*>(Source)) {
        FIncludeBars = source->FIncludeBars;
        FHandleTaskBars = source->FHandleTaskBars;
        FAsWorkingTime = source->FAsWorkingTime;
    }
}

QString TAutoDurationEditorProperties::SortAscString() const
{
    return _grs_sort_09.Text();
}

QString TAutoDurationEditorProperties::SortDescString() const
{
    return _grs_sort_90.Text();
}

bool TAutoDurationEditorProperties::GetSortKey(const QString& AText, TSortKey& AKey) const
{
    // The letters of a unit word are skipped, so only the number counts. A text without digits
    // reads as 0 and is Valid, never Invalid, so it sorts together with "0".
    AKey = TSortKey{TSortKeyClass::Valid, LocaleCurrStrToFloat(AText, 0)};
    return true;
}

TCurrencyEditorProperties::TCurrencyEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn)
    : TEditorProperties(AOwner, AColumn)
    , FCurrency(_grs_currency_default.Text())
{
}

void TCurrencyEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TCurrencyEditorProperties*>(Source))
        FCurrency = source->FCurrency;
}

QString TCurrencyEditorProperties::SortAscString() const
{
    return _grs_sort_09.Text();
}

QString TCurrencyEditorProperties::SortDescString() const
{
    return _grs_sort_90.Text();
}

bool TCurrencyEditorProperties::GetSortKey(const QString& AText, TSortKey& AKey) const
{
    // The currency sign is skipped but '-' is kept. Empty texts count as 0 and so stand between
    // negative and positive amounts, unlike in the spin kind, where they are below everything.
    AKey = TSortKey{TSortKeyClass::Valid, LocaleCurrStrToFloat(AText, 0)};
    return true;
}

// =============================================================================================
// Indicator

TIndicatorEditorProperties::TIndicatorEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn)
    : TEditorProperties(AOwner, AColumn)
    , FItems(std::make_unique<TIndicatorItems>(AOwner))
{
}

TIndicatorEditorProperties::~TIndicatorEditorProperties() = default;

void TIndicatorEditorProperties::Assign(const TEditorProperties* Source)
{
    if (const auto* source = dynamic_cast<const TIndicatorEditorProperties*>(Source)) {
        // The contents are taken over into this editor's own item collection; the collection
        // object belongs to one editor and is never shared.
        FItems->Assign(source->FItems.get());
        FDrawStyle = source->FDrawStyle;
        FDefaultVisible = source->FDefaultVisible;
        FDrawVerticalLines = source->FDrawVerticalLines;
        FShowInactiveGlyph = source->FShowInactiveGlyph;
    }
}

void TIndicatorEditorProperties::SetOwner(TVantrel* AOwner)
{
    FOwner = AOwner;
    // The items received their owner separately in the constructor, so changing FOwner alone would
    // leave them with the previous one.
    FItems->SetOwner(AOwner);
}

} // namespace vantrel
