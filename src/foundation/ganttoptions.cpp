/*
 * Implements the option objects: copying between them, refreshing the owning control, and deciding
 * which properties a form has to store. Each concrete class reaches a table of property names and
 * default values through DeclaredDefault, and the base class compares those values with the live
 * ones read through Qt's meta-object system. Assign checks the source's type with qobject_cast,
 * copies the fields directly and leaves the owner reference alone. TGanttOptionsView owns the
 * nested option objects, gives them their starting looks and is the class here that calls back
 * into the owner. A field's initialiser, its line in Assign and its table entry describe the same
 * property and have to be changed together.
 */
#include "foundation/ganttoptions.h"

#include "control/orbelle.h"

#include <QtCore/QMetaProperty>

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

// Index of a property that the option class itself publishes (QObject's objectName is none).
int PublishedPropertyIndex(const QObject* object, const char* name)
{
    // A null name is turned away here, so callers may pass one and get the answer for an
    // unpublished property.
    if (!name)
        return -1;
    const int index = object->metaObject()->indexOfProperty(name);
    // Meta-object indexes count from QObject downwards, so its own properties come first. QObject
    // publishes one, objectName, at index 0, and 0 >= 1 fails, which gives -1. The bar options'
    // Color has index 1 and passes. An unknown name comes back from indexOfProperty as -1 and
    // fails the same test.
    return index >= QObject::staticMetaObject.propertyCount() ? index : -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TGanttOptionsPersistent

TGanttOptionsPersistent::TGanttOptionsPersistent(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttOptionsPersistent::~TGanttOptionsPersistent() = default;

bool TGanttOptionsPersistent::HasDeclaredDefault(const char* PropertyName) const
{
    // The index test runs first, so a null or unknown name does not reach the virtual lookup. A
    // declared default of false still counts, because isValid asks whether the variant holds a
    // value, not whether that value is true.
    return PublishedPropertyIndex(this, PropertyName) >= 0 && DeclaredDefault(PropertyName).isValid();
}

// Reads the live value through the object's own meta-object, so this one body serves the derived
// classes too. The comparison is between variants, so a table entry should hold the same type as
// its Q_PROPERTY; that is why the tables spell out TColor, int or QString where a literal alone
// would give another type.
bool TGanttOptionsPersistent::IsDefault(const char* PropertyName) const
{
    const int index = PublishedPropertyIndex(this, PropertyName);
    if (index < 0)
        return false;
    const QVariant declared = DeclaredDefault(PropertyName);
    // Without the validity test, a property that declares no default would be compared with an
    // empty variant; it has to answer false so that IsStored keeps it.
    return declared.isValid() && metaObject()->property(index).read(this) == declared;
}

// With DefaultRowHeight at 24 the answer is false, at 30 it is true. A property without a table
// entry, such as the Color of a bar kind, is stored whatever it holds. The index test is needed as
// well, since IsDefault also returns false for an unknown name and the negation alone would report
// that name as stored.
bool TGanttOptionsPersistent::IsStored(const char* PropertyName) const
{
    return PublishedPropertyIndex(this, PropertyName) >= 0 && !IsDefault(PropertyName);
}

// A class that does not override this declares no defaults, so IsStored is true for each property
// it publishes.
QVariant TGanttOptionsPersistent::DeclaredDefault(QByteArrayView) const
{
    return QVariant();
}

// A linear search that returns the first match and compares the characters, case included, not the
// pointers. A table name that differs from its Q_PROPERTY name is therefore never found, and that
// property is treated as having no default.
QVariant TGanttOptionsPersistent::FindDeclaredDefault(const std::vector<TDeclaredDefault>& ATable, QByteArrayView APropertyName)
{
    for (const TDeclaredDefault& entry : ATable) {
        if (APropertyName == QByteArrayView(entry.Name))
            return entry.Value;
    }
    return QVariant();
}

// The owner is a plain pointer that this class neither owns nor clears, so a control passed as
// owner has to outlive any call that refreshes it.
void TGanttOptionsPersistent::OwnerUpdate() const
{
    if (FOwner)
        FOwner->Update();
}

void TGanttOptionsPersistent::OwnerRecolour() const
{
    if (!FOwner)
        return;
    // The scroll bars get their colours before the repaint is asked for, so the repaint comes
    // after the change.
    FOwner->SetScrollBarColors();
    FOwner->Update();
}

// ---------------------------------------------------------------------------------------------
// TCriticalPathOptions

TCriticalPathOptions::TCriticalPathOptions(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
{
}

void TCriticalPathOptions::Assign(const TGanttOptionsPersistent* Source)
{
    // qobject_cast gives null both for a null source and for an unrelated class, so one test
    // covers both. The same guard opens the other Assign methods.
    const auto* source = qobject_cast<const TCriticalPathOptions*>(Source);
    if (!source || source == this)
        return;
    // The copy does not call the owner. TGanttOptionsView::Assign relies on this: it copies its
    // nested options one after another and refreshes once at the end.
    FVisible = source->FVisible;
    FColor = source->FColor;
    FPenStyle = source->FPenStyle;
}

QVariant TCriticalPathOptions::DeclaredDefault(QByteArrayView PropertyName) const
{
    // Built on the first call and then shared by all instances, so it may hold only constants, not
    // values taken from one object. The other tables work the same way.
    static const std::vector<TDeclaredDefault> table = {
        {"Visible", QVariant::fromValue(false)},
        {"Color", QVariant::fromValue<TColor>(clRed)},
        {"PenStyle", QVariant::fromValue(psDot)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

// ---------------------------------------------------------------------------------------------
// Default bar options

TGanttDefaultBarOptions::TGanttDefaultBarOptions(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
{
}

// The cast accepts any class derived from the bar options, so values can be copied between kinds,
// for example from milestone options to task bar options. The progress, milestone, image and
// summary classes use this method as it is.
void TGanttDefaultBarOptions::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TGanttDefaultBarOptions*>(Source);
    if (!source || source == this)
        return;
    FColor = source->FColor;
    FBorder = source->FBorder;
    FBorderWidth = source->FBorderWidth;
    FBorderColor = source->FBorderColor;
    FApplyOptions = source->FApplyOptions;
}

// The task bar and text bar classes come here after searching their own tables; the other bar
// kinds use this table alone.
QVariant TGanttDefaultBarOptions::DeclaredDefault(QByteArrayView PropertyName) const
{
    // Colour, border and border width have no declared default: a form always stores them.
    static const std::vector<TDeclaredDefault> table = {
        {"ApplyOptions", QVariant::fromValue(true)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

TGanttDefaultTaskBarOptions::TGanttDefaultTaskBarOptions(TVantrel* AOwner)
    : TGanttDefaultBarOptions(AOwner)
{
}

void TGanttDefaultTaskBarOptions::Assign(const TGanttOptionsPersistent* Source)
{
    // The shared bar values are copied first, with the base class doing its own check. Given
    // progress bar options as source, the colour, border and ApplyOptions values are taken over,
    // then the cast below yields null and the fill settings stay as they were.
    TGanttDefaultBarOptions::Assign(Source);
    const auto* source = qobject_cast<const TGanttDefaultTaskBarOptions*>(Source);
    if (!source || source == this)
        return;
    FDrawStyle = source->FDrawStyle;
    FGradientStartColor = source->FGradientStartColor;
    FGradientEndColor = source->FGradientEndColor;
    FGradientDirection = source->FGradientDirection;
    FBrushStyle = source->FBrushStyle;
    FPatternColor = source->FPatternColor;
    FProgressColor = source->FProgressColor;
}

QVariant TGanttDefaultTaskBarOptions::DeclaredDefault(QByteArrayView PropertyName) const
{
    static const std::vector<TDeclaredDefault> table = {
        {"DrawStyle", QVariant::fromValue(dsSolid)},
    };
    const QVariant own = FindDeclaredDefault(table, PropertyName);
    // The fallback keeps the inherited defaults visible: ApplyOptions is not in the table above,
    // so the base supplies true. Color is in neither table, so the result is invalid and the
    // property counts as having no default.
    return own.isValid() ? own : TGanttDefaultBarOptions::DeclaredDefault(PropertyName);
}

// This class and the next three add no values of their own; they inherit copying and defaults and
// differ in type, which the view uses to keep one set of options per bar kind.
TGanttDefaultProgressBarOptions::TGanttDefaultProgressBarOptions(TVantrel* AOwner)
    : TGanttDefaultBarOptions(AOwner)
{
}

TGanttDefaultMileStoneBarOptions::TGanttDefaultMileStoneBarOptions(TVantrel* AOwner)
    : TGanttDefaultBarOptions(AOwner)
{
}

TGanttDefaultImageBarOptions::TGanttDefaultImageBarOptions(TVantrel* AOwner)
    : TGanttDefaultBarOptions(AOwner)
{
}

TGantTDefaultSummaryBarOptions::TGantTDefaultSummaryBarOptions(TVantrel* AOwner)
    : TGanttDefaultBarOptions(AOwner)
{
}

// Both fonts are created here and keep their identity until the destructor, so the setters and
// Assign may dereference them without a test, and a pointer from Font or TitleFont stays usable
// for the life of the options.
TGanttDefaultTextBarOptions::TGanttDefaultTextBarOptions(TVantrel* AOwner)
    : TGanttDefaultBarOptions(AOwner)
    , FFont(std::make_unique<TFont>())
    , FTitleFont(std::make_unique<TFont>())
{
}

// Releases the text font before the title font; left to the members, the order would be the
// reverse of their declaration. Font and TitleFont return null from here on.
TGanttDefaultTextBarOptions::~TGanttDefaultTextBarOptions()
{
    FFont.reset();
    FTitleFont.reset();
}

void TGanttDefaultTextBarOptions::Assign(const TGanttOptionsPersistent* Source)
{
    TGanttDefaultBarOptions::Assign(Source);
    const auto* source = qobject_cast<const TGanttDefaultTextBarOptions*>(Source);
    if (!source || source == this)
        return;
    // The attributes are copied into the existing font objects and the pointers are not exchanged,
    // so source and target go on owning separate fonts.
    FFont->Assign(*source->FFont);
    FTitleFont->Assign(*source->FTitleFont);
    FTransparent = source->FTransparent;
    FShowTitle = source->FShowTitle;
}

// Ignoring null keeps the rule that the options always have a font, even when the property is
// written with a null pointer.
void TGanttDefaultTextBarOptions::SetFont(const TFont* AValue)
{
    if (AValue)
        FFont->Assign(*AValue);
}

void TGanttDefaultTextBarOptions::SetTitleFont(const TFont* AValue)
{
    if (AValue)
        FTitleFont->Assign(*AValue);
}

QVariant TGanttDefaultTextBarOptions::DeclaredDefault(QByteArrayView PropertyName) const
{
    static const std::vector<TDeclaredDefault> table = {
        {"Transparent", QVariant::fromValue(false)},
    };
    const QVariant own = FindDeclaredDefault(table, PropertyName);
    // The test has to be isValid: the entry for Transparent holds false, which is a proper answer
    // and must not send the search on to the base class.
    return own.isValid() ? own : TGanttDefaultBarOptions::DeclaredDefault(PropertyName);
}

// ---------------------------------------------------------------------------------------------
// TGanttDefaultCellOptions

TGanttDefaultCellOptions::TGanttDefaultCellOptions(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
    , FFont(std::make_unique<TFont>())
{
}

TGanttDefaultCellOptions::~TGanttDefaultCellOptions() = default;

void TGanttDefaultCellOptions::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TGanttDefaultCellOptions*>(Source);
    if (!source || source == this)
        return;
    // Copies into the font this object already owns, so pointers obtained from Font stay valid and
    // show the new attributes.
    FFont->Assign(*source->FFont);
    FColor = source->FColor;
    FUseFontForEditor = source->FUseFontForEditor;
}

void TGanttDefaultCellOptions::SetFont(const TFont* AValue)
{
    if (AValue)
        FFont->Assign(*AValue);
}

QVariant TGanttDefaultCellOptions::DeclaredDefault(QByteArrayView PropertyName) const
{
    static const std::vector<TDeclaredDefault> table = {
        {"UseFontForEditor", QVariant::fromValue(true)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

// ---------------------------------------------------------------------------------------------
// TGanttOptionsView

TGanttOptionsView::TGanttOptionsView(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
    , FCriticalPathOptions(std::make_unique<TCriticalPathOptions>(AOwner))
    , FDefaultTaskBarOptions(std::make_unique<TGanttDefaultTaskBarOptions>(AOwner))
    , FDefaultProgressBarOptions(std::make_unique<TGanttDefaultProgressBarOptions>(AOwner))
    , FDefaultMileStoneBarOptions(std::make_unique<TGanttDefaultMileStoneBarOptions>(AOwner))
    , FDefaultTextBarOptions(std::make_unique<TGanttDefaultTextBarOptions>(AOwner))
    , FDefaultImageBarOptions(std::make_unique<TGanttDefaultImageBarOptions>(AOwner))
    , FDefaultSummaryBarOptions(std::make_unique<TGantTDefaultSummaryBarOptions>(AOwner))
    , FDefaultCellOptions(std::make_unique<TGanttDefaultCellOptions>(AOwner))
    , FNoDataToDisplay(QStringLiteral("<No data to display>"))
{
    // The nested setters called here only store, so building the view does not call into the
    // owner, which may itself still be under construction. The bar kinds all start as clBlack from
    // the base class and get their own colours here, so a single default for Color in the shared
    // base table could not fit them all.
    FDefaultTaskBarOptions->SetColor(RGB(100, 118, 135));
    FDefaultProgressBarOptions->SetColor(RGB(240, 163, 10));
    FDefaultMileStoneBarOptions->SetColor(clNavy);
    FDefaultImageBarOptions->SetColor(clWhite);
    FDefaultSummaryBarOptions->SetColor(RGB(70, 84, 96));
    FDefaultTextBarOptions->SetColor(clWhite);
    // Text bars depart from the base class, where the border starts as true; Border therefore has
    // no declared default either.
    FDefaultTextBarOptions->SetBorder(false);
    // The default fonts exist while the library is loaded; copies keep the options independent.
    FDefaultTextBarOptions->SetTitleFont(dfHeaderSegoe);
    FDefaultTextBarOptions->SetFont(dfTextBarFont);
    FDefaultCellOptions->SetFont(dfCellFont);
}

// Releases the nested objects in the order of their declaration, the reverse of what the members
// would do by themselves. They have no QObject parent, so these pointers are their only owners.
TGanttOptionsView::~TGanttOptionsView()
{
    FCriticalPathOptions.reset();
    FDefaultTaskBarOptions.reset();
    FDefaultProgressBarOptions.reset();
    FDefaultMileStoneBarOptions.reset();
    FDefaultTextBarOptions.reset();
    FDefaultImageBarOptions.reset();
    FDefaultSummaryBarOptions.reset();
    FDefaultCellOptions.reset();
}

void TGanttOptionsView::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TGanttOptionsView*>(Source);
    if (!source || source == this)
        return;
    // The fields are written directly because several of the setters would each trigger a refresh.
    // The row height needs no second lower limit, since the source's value is either the initial
    // 24 or has already passed through SetDefaultRowHeight.
    FGridLineColor = source->FGridLineColor;
    FGridProgressSplitLineColor = source->FGridProgressSplitLineColor;
    FDrawGridLinesSoft = source->FDrawGridLinesSoft;
    FGridLineSoftColor = source->FGridLineSoftColor;
    FGridLineBorderColor = source->FGridLineBorderColor;
    FSelectionRangeColor = source->FSelectionRangeColor;
    FDefaultRowHeight = source->FDefaultRowHeight;
    FShowVerticalGridLines = source->FShowVerticalGridLines;
    // The nested objects are filled in place and not replaced. Their properties are declared
    // CONSTANT, so pointers handed out earlier have to stay valid, and each nested object keeps
    // its own owner.
    FCriticalPathOptions->Assign(source->FCriticalPathOptions.get());
    FDefaultTaskBarOptions->Assign(source->FDefaultTaskBarOptions.get());
    FDefaultProgressBarOptions->Assign(source->FDefaultProgressBarOptions.get());
    FDefaultMileStoneBarOptions->Assign(source->FDefaultMileStoneBarOptions.get());
    FDefaultTextBarOptions->Assign(source->FDefaultTextBarOptions.get());
    FDefaultImageBarOptions->Assign(source->FDefaultImageBarOptions.get());
    FDefaultSummaryBarOptions->Assign(source->FDefaultSummaryBarOptions.get());
    FDefaultCellOptions->Assign(source->FDefaultCellOptions.get());
    FTaskBarMaxHeight = source->FTaskBarMaxHeight;
    FProgressBarMaxHeight = source->FProgressBarMaxHeight;
    FShowBarButtons = source->FShowBarButtons;
    FNoDataToDisplay = source->FNoDataToDisplay;
    FColorHot = source->FColorHot;
    FColorHotDarker = source->FColorHotDarker;
    FColorSelected = source->FColorSelected;
    // One refresh for the lot, as the colour setters would each do.
    OwnerRecolour();
}

void TGanttOptionsView::SetGridLineColor(TColor AValue)
{
    // The value is stored before the owner is called, so the owner finds the new one if it reads
    // it back. Equal values are not filtered out: setting the same colour again still asks for a
    // repaint. The other repainting setters follow the same pattern.
    FGridLineColor = AValue;
    OwnerUpdate();
}

void TGanttOptionsView::SetDrawGridLinesSoft(bool AValue)
{
    FDrawGridLinesSoft = AValue;
    OwnerUpdate();
}

void TGanttOptionsView::SetGridLineSoftColor(TColor AValue)
{
    FGridLineSoftColor = AValue;
    OwnerUpdate();
}

void TGanttOptionsView::SetGridLineBorderColor(TColor AValue)
{
    FGridLineBorderColor = AValue;
    OwnerUpdate();
}

void TGanttOptionsView::SetSelectionRangeColor(TColor AValue)
{
    FSelectionRangeColor = AValue;
    OwnerUpdate();
}

void TGanttOptionsView::SetDefaultRowHeight(std::int32_t AValue)
{
    // A row of no height cannot be hit or paged; only rows created later read this.
    FDefaultRowHeight = std::max<std::int32_t>(AValue, 1);
}

void TGanttOptionsView::SetColorHot(TColor AValue)
{
    FColorHot = AValue;
    // The hot and selected colours take the longer route through the scroll bars, unlike the grid
    // line setters, which only repaint.
    OwnerRecolour();
}

void TGanttOptionsView::SetColorHotDarker(TColor AValue)
{
    FColorHotDarker = AValue;
    OwnerRecolour();
}

void TGanttOptionsView::SetColorSelected(TColor AValue)
{
    FColorSelected = AValue;
    OwnerRecolour();
}

// These values have to match the initialisers in the class. If the initial row height became 30
// while the table still said 24, a height of 24 would not be stored and would come back as 30 when
// the form is loaded. The nested option properties have no entry here, so IsStored is true for
// them.
QVariant TGanttOptionsView::DeclaredDefault(QByteArrayView PropertyName) const
{
    // Every plain property's declared default is its constructor value; the nested options
    // declare their own.
    static const std::vector<TDeclaredDefault> table = {
        {"GridLineColor", QVariant::fromValue<TColor>(RGB(212, 212, 212))},
        {"GridProgressSplitLineColor", QVariant::fromValue<TColor>(RGB(232, 232, 232))},
        {"DrawGridLinesSoft", QVariant::fromValue(true)},
        {"GridLineSoftColor", QVariant::fromValue<TColor>(RGB(242, 242, 242))},
        {"GridLineBorderColor", QVariant::fromValue<TColor>(RGB(182, 182, 182))},
        {"SelectionRangeColor", QVariant::fromValue<TColor>(RGB(118, 4, 46))},
        {"DefaultRowHeight", QVariant::fromValue<int>(24)},
        {"ShowVerticalGridLines", QVariant::fromValue(true)},
        {"TaskBarMaxHeight", QVariant::fromValue(false)},
        {"ProgressBarMaxHeight", QVariant::fromValue(false)},
        {"ShowBarButtons", QVariant::fromValue(true)},
        {"NoDataToDisplay", QVariant::fromValue(QStringLiteral("<No data to display>"))},
        {"ColorHot", QVariant::fromValue<TColor>(RGB(213, 159, 159))},
        {"ColorHotDarker", QVariant::fromValue<TColor>(RGB(188, 103, 103))},
        {"ColorSelected", QVariant::fromValue<TColor>(RGB(234, 206, 206))},
    };
    return FindDeclaredDefault(table, PropertyName);
}

// ---------------------------------------------------------------------------------------------
// TGanttOptionsSelection

TGanttOptionsSelection::TGanttOptionsSelection(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
{
}

// Copies without calling the owner, so a caller that needs the change on screen at once has to ask
// for the repaint itself.
void TGanttOptionsSelection::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TGanttOptionsSelection*>(Source);
    if (!source || source == this)
        return;
    FCellSelect = source->FCellSelect;
    FMultiSelect = source->FMultiSelect;
    FShowSelectionFrame = source->FShowSelectionFrame;
    FIndicatorRowQuickSelect = source->FIndicatorRowQuickSelect;
    FHeaderColumnQuickSelect = source->FHeaderColumnQuickSelect;
}

QVariant TGanttOptionsSelection::DeclaredDefault(QByteArrayView PropertyName) const
{
    static const std::vector<TDeclaredDefault> table = {
        {"CellSelect", QVariant::fromValue(true)},
        {"MultiSelect", QVariant::fromValue(true)},
        {"ShowSelectionFrame", QVariant::fromValue(true)},
        {"IndicatorRowQuickSelect", QVariant::fromValue(true)},
        {"HeaderColumnQuickSelect", QVariant::fromValue(true)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

// ---------------------------------------------------------------------------------------------
// TGanttOptionsBehaviour

TGanttOptionsBehaviour::TGanttOptionsBehaviour(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
{
}

// A new flag has to be added here as well as to the class and the table below. Left out here, it
// silently keeps the target's old value after a copy; left out of the table, it is stored by every
// form.
void TGanttOptionsBehaviour::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TGanttOptionsBehaviour*>(Source);
    if (!source || source == this)
        return;
    FColumnResizing = source->FColumnResizing;
    FRowResizing = source->FRowResizing;
    FResizeMultipleRows = source->FResizeMultipleRows;
    FTreeCellEditOnTyping = source->FTreeCellEditOnTyping;
    FTreeCellEditOnEnter = source->FTreeCellEditOnEnter;
    FAddBars = source->FAddBars;
    FDeleteBars = source->FDeleteBars;
    FDeleteRows = source->FDeleteRows;
    FModifyBars = source->FModifyBars;
    FAddConnections = source->FAddConnections;
    FDeleteConnections = source->FDeleteConnections;
    FDeleteCellContent = source->FDeleteCellContent;
    FInsertRows = source->FInsertRows;
    FRowDragging = source->FRowDragging;
    FAutoFillCells = source->FAutoFillCells;
    FApplyRowBestFitOnIndicatorDoubleClick = source->FApplyRowBestFitOnIndicatorDoubleClick;
}

// Deleting and inserting rows are the two abilities that start switched off, so a form stores
// those two when they are true and the others when they are false.
QVariant TGanttOptionsBehaviour::DeclaredDefault(QByteArrayView PropertyName) const
{
    static const std::vector<TDeclaredDefault> table = {
        {"ColumnResizing", QVariant::fromValue(true)},
        {"RowResizing", QVariant::fromValue(true)},
        {"ResizeMultipleRows", QVariant::fromValue(true)},
        {"TreeCellEditOnTyping", QVariant::fromValue(true)},
        {"TreeCellEditOnEnter", QVariant::fromValue(true)},
        {"AddBars", QVariant::fromValue(true)},
        {"DeleteBars", QVariant::fromValue(true)},
        {"DeleteRows", QVariant::fromValue(false)},
        {"ModifyBars", QVariant::fromValue(true)},
        {"AddConnections", QVariant::fromValue(true)},
        {"DeleteConnections", QVariant::fromValue(true)},
        {"DeleteCellContent", QVariant::fromValue(true)},
        {"InsertRows", QVariant::fromValue(false)},
        {"RowDragging", QVariant::fromValue(true)},
        {"AutoFillCells", QVariant::fromValue(true)},
        {"ApplyRowBestFitOnIndicatorDoubleClick", QVariant::fromValue(true)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

// ---------------------------------------------------------------------------------------------
// TGanttOptionsSchedule

TGanttOptionsSchedule::TGanttOptionsSchedule(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
{
}

// Only the settings change hands: copying UpdateCriticalPath or ScheduleBarsToWorkingTimes does
// not itself recompute the path or move any bar.
void TGanttOptionsSchedule::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TGanttOptionsSchedule*>(Source);
    if (!source || source == this)
        return;
    FSnapToTime = source->FSnapToTime;
    FUpdateCriticalPath = source->FUpdateCriticalPath;
    FScheduleBarsToWorkingTimes = source->FScheduleBarsToWorkingTimes;
}

// The defaults repeat the field initialisers, so newly created schedule options have nothing to
// store.
QVariant TGanttOptionsSchedule::DeclaredDefault(QByteArrayView PropertyName) const
{
    static const std::vector<TDeclaredDefault> table = {
        {"SnapToTime", QVariant::fromValue(sttDays)},
        {"UpdateCriticalPath", QVariant::fromValue(false)},
        {"ScheduleBarsToWorkingTimes", QVariant::fromValue(false)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

} // namespace vantrel
