/*
 * Maintains two owned lists for a Gantt control: small captioned indicator items with two pictures
 * each, and the columns with their look, sort state and cell editor. Both lists hold raw pointers;
 * a member enters the list as it is created and takes itself out in its destructor, so deleting it
 * is enough to remove it. Column setters store a value, mark the collection as changed and ask the
 * control to repaint unless it is loading. Structural column changes also go to the control's data
 * controller, so that the cells in the rows keep the same order and number as the columns.
 */
#include "model/ganttcolumns.h"

#include "control/orbelle.h"
#include "model/ganttcelleditors.h"
#include "model/ganttdatacontroller.h"
#include "platform/exceptions.h"

#include <algorithm>

namespace vantrel {

namespace {

// Builds the label from prefix, index and an optional quoted caption: "Column", 2 and "Start" give
// "Column 2 - 'Start'", while an empty caption gives just "Column 2". An object outside a
// collection has index -1, which shows up in the text.
QString DisplayName(const char* prefix, int index, const QString& caption)
{
    QString result = QLatin1String(prefix) + QLatin1Char(' ') + QString::number(index);
    if (!caption.isEmpty())
        result += QStringLiteral(" - '") + caption + QLatin1Char('\'');
    return result;
}

// Accepts null, so callers can pass the result of an owner lookup straight in. During loading it
// answers false, which keeps property changes from causing repaints.
bool OwnerRepaints(const TVantrel* owner)
{
    return owner && !owner->IsLoading();
}

} // namespace

// =============================================================================================
// Indicator items

TIndicatorItem::TIndicatorItem(TIndicatorItems* Collection)
    : FGlyph(std::make_unique<TPicture>())
    , FGlyphInactive(std::make_unique<TPicture>())
{
    if (Collection) {
        FCollection = Collection;
        Collection->FItems.push_back(this);
    }
}

// Leaves the collection before the pictures go. The clearing loops of the collection depend on
// this removal: they delete the last item until the list is empty and would never end if an item
// stayed listed.
TIndicatorItem::~TIndicatorItem()
{
    if (FCollection) {
        auto& items = FCollection->FItems;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
        FCollection = nullptr;
    }
    FGlyph.reset();
    FGlyphInactive.reset();
}

// The position is looked up on each call and not stored, so it stays right after inserts and
// deletions. The result is -1 for an item without a collection.
int TIndicatorItem::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TIndicatorItem::Assign(const TIndicatorItem* Source)
{
    if (!Source || Source == this)
        return;
    FCaption = Source->FCaption;
    FHintDescription = Source->FHintDescription;
    FAutoBehaviour = Source->FAutoBehaviour;
    // The pictures are copied into the objects this item already owns, so source and target never
    // share a picture and either can be deleted first.
    FGlyph->Assign(*Source->FGlyph);
    FGlyphInactive->Assign(*Source->FGlyphInactive);
}

QString TIndicatorItem::GetDisplayName() const
{
    return DisplayName("Item", Index(), FCaption);
}

TIndicatorItems::TIndicatorItems(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TVantrel* TIndicatorItems::GetOwner() const
{
    return static_cast<TVantrel*>(FOwner.data());
}

void TIndicatorItems::SetOwner(TVantrel* AOwner)
{
    FOwner = AOwner;
}

TIndicatorItems::~TIndicatorItems()
{
    while (!FItems.empty())
        delete FItems.back();
}

// An index out of range gives nullptr, not an error; SetItem relies on this to ignore such an
// index.
TIndicatorItem* TIndicatorItems::Items(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)] : nullptr;
}

void TIndicatorItems::SetItem(int Index, const TIndicatorItem* Value)
{
    if (TIndicatorItem* item = Items(Index))
        item->Assign(Value);
}

int TIndicatorItems::IndexOf(const TIndicatorItem* AItem) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AItem);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TIndicatorItem* TIndicatorItems::Add()
{
    auto* item = new TIndicatorItem(this);
    Changed();
    Refresh();
    return item;
}

TIndicatorItem* TIndicatorItems::Insert(int Index)
{
    // Any index is accepted: with three items, -1 inserts at 0 and 10 inserts at 3, which is the
    // end.
    const int index = std::clamp(Index, 0, Count());
    // The item is built without a collection because the constructor would otherwise append it.
    // The link is then set by hand, and the item is placed at the wanted position.
    auto* item = new TIndicatorItem(nullptr);
    item->FCollection = this;
    FItems.insert(FItems.begin() + index, item);
    Changed();
    Refresh();
    return item;
}

void TIndicatorItems::Delete(int Index)
{
    if (FItems.empty())
        return;
    // The index is clamped to the nearest item: with three items, 7 deletes the last and -2 the
    // first. The clamp needs a non-empty list, which the check above provides. The item's
    // destructor takes the pointer out of the list.
    delete FItems[static_cast<size_t>(std::clamp(Index, 0, Count() - 1))];
    Changed();
    Refresh();
}

void TIndicatorItems::Clear()
{
    BeginUpdate();
    while (!FItems.empty())
        delete FItems.back();
    EndUpdate();
    Refresh();
}

void TIndicatorItems::Assign(const TIndicatorItems* Source)
{
    // The self check is needed for more than speed: the code below deletes the current items
    // first, which would leave nothing to copy if source and target were the same.
    if (!Source || Source == this)
        return;
    // The owner stays ours: a source taken from an undo snapshot has none, and adopting that
    // would leave these items unable to repaint their control.
    BeginUpdate();
    while (!FItems.empty())
        delete FItems.back();
    for (const TIndicatorItem* source : Source->FItems) {
        auto* item = new TIndicatorItem(this);
        item->Assign(source);
    }
    EndUpdate();
}

// Batches nest through the counter, and each level is passed on to the control, so every call
// needs its matching EndUpdate.
void TIndicatorItems::BeginUpdate()
{
    ++FUpdateCount;
    if (TVantrel* owner = GetOwner())
        owner->BeginUpdate();
}

void TIndicatorItems::EndUpdate()
{
    // The counter never drops below zero, so Changed, which acts only at exactly zero, keeps
    // working after a surplus call.
    if (FUpdateCount > 0)
        --FUpdateCount;
    Changed();
    // A control already being torn down is not called again; only the local counter is brought up
    // to date.
    if (TVantrel* owner = GetOwner(); owner && !owner->IsDestroying())
        owner->EndUpdate();
}

void TIndicatorItems::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TIndicatorItems::Update(TIndicatorItem* Item)
{
    Q_UNUSED(Item);
    Refresh();
}

void TIndicatorItems::Refresh()
{
    if (TVantrel* owner = GetOwner(); OwnerRepaints(owner))
        owner->Update();
}

// =============================================================================================
// Column

TGanttColumn::TGanttColumn()
    : FGUID(QUuid::createUuid())
    , FColumnMenueOptions(std::make_unique<TColumnMenueOptions>())
    , FColumnHintOptions(std::make_unique<TColumnHintOptions>())
    , FHeaderGlyph(std::make_unique<TPicture>())
    , FDropDown(std::make_unique<TColumnDropDown>())
{
    // Registers the column as watcher of its font, so that changes reported by the font arrive in
    // FontChanging and count as changes of the collection.
    FFont.SetChangeWatcher(this);
}

TGanttColumn::TGanttColumn(TGanttColumns* Collection)
    : TGanttColumn(etSingleLineText, Collection)
{
}

TGanttColumn::TGanttColumn(TGanttColumnEditorType AColumnType, TGanttColumns* Collection)
    : TGanttColumn()
{
    // The editor's owner must be the control: the editor places its controls on the control's parent.
    FPropertySelector = AColumnType;
    ReplaceEditor(AColumnType, Collection ? Collection->GetOwner() : nullptr);
    // Joining comes last, so the collection never lists a column whose editor is not yet built.
    // Until then the column cannot find its control through the collection, which is why the owner
    // is passed to ReplaceEditor directly.
    JoinCollection(Collection);
}

// FCollection stays set until the very end because both DestroyObject calls reach the control
// through it. The control is told about the drop-down, and later about the column itself, while
// each object still exists, so it can drop references to them.
TGanttColumn::~TGanttColumn()
{
    // The header's drop-down button can be the control's hot or pressed object.
    if (TVantrel* owner = CollectionOwner())
        owner->DestroyObject(FDropDown.get());
    FDropDown.reset();
    FFilteredItems.Clear();
    FColumnMenueOptions.reset();
    FColumnHintOptions.reset();
    FHeaderGlyph.reset();
    FCellEditor.reset();
    if (TVantrel* owner = CollectionOwner())
        owner->DestroyObject(this);
    if (FCollection) {
        // The change is noted while the column is still listed, before the erase alters the
        // collection.
        FCollection->NoteChange();
        auto& items = FCollection->FItems;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
        FCollection = nullptr;
    }
}

void TGanttColumn::JoinCollection(TGanttColumns* Collection)
{
    if (!Collection)
        return;
    FCollection = Collection;
    Collection->FItems.push_back(this);
    Collection->NoteChange();
}

TVantrel* TGanttColumn::CollectionOwner() const
{
    return FCollection ? FCollection->GetOwner() : nullptr;
}

int TGanttColumn::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TGanttColumn::SetIndex(int Value)
{
    if (!FCollection)
        return;
    // The target is the final position, clamped to the existing columns: with four columns, 9
    // means 3. If that is where the column already stands, neither cells nor columns are touched.
    const int from = Index();
    const int to = std::clamp(Value, 0, FCollection->Count() - 1);
    if (from == to)
        return;
    // Cells first, then the collection, so the two never disagree for the next paint.
    if (TVantrel* owner = CollectionOwner(); owner && owner->DataController())
        owner->DataController()->MoveCellInRows(from, to);
    FCollection->MoveItem_(from, to);
    FCollection->Changed();
}

void TGanttColumn::Touch()
{
    if (FCollection)
        FCollection->NoteChange();
}

// Marks the collection as changed without asking for a repaint; SetFont does that itself through
// Update.
void TGanttColumn::FontChanging(const TFont& AFont)
{
    Q_UNUSED(AFont);
    Touch();
}

// Common last step of the property setters. The change is noted even while the control is loading;
// only the repaint is held back.
void TGanttColumn::Update()
{
    Touch();
    if (OwnerRepaints(CollectionOwner()))
        CollectionOwner()->Update();
}

void TGanttColumn::SetCaption(const QString& v)
{
    FCaption = v;
    Update();
}

void TGanttColumn::SetVisible(bool v)
{
    FVisible = v;
    Update();
}

void TGanttColumn::SetPrintable(bool v)
{
    FPrintable = v;
    Update();
}

void TGanttColumn::SetWidth(std::int32_t v)
{
    // Negative widths become 0, so -5 is stored as 0 and VisibleColumnWidth never has to add a
    // negative number from here.
    FWidth = std::max(v, 0);
    Update();
}

void TGanttColumn::SetColor(TColor v)
{
    FColor = v;
    Update();
}

void TGanttColumn::SetReadOnly(bool v)
{
    FReadOnly = v;
    Update();
}

void TGanttColumn::SetVertAlignment(TCellVerticalAlign v)
{
    FVertAlign = v;
    Update();
}

void TGanttColumn::SetHorzAlignment(TCellHorzAlign v)
{
    FHorzAlign = v;
    Update();
}

void TGanttColumn::SetFont(const TFont& v)
{
    FFont.Assign(v);
    Update();
}

void TGanttColumn::SetHeaderGlyph(const TPicture& v)
{
    FHeaderGlyph->Assign(v);
    Update();
}

void TGanttColumn::SetHeaderGlyphVertAlignmnet(TCellVerticalAlign v)
{
    FHeaderGlyphVertAlignment = v;
    Update();
}

void TGanttColumn::SetHeaderGlyphHorzAlignmnet(TCellHorzAlign v)
{
    FHeaderGlyphHorzAlignment = v;
    Update();
}

void TGanttColumn::SetPropertySelector(TGanttColumnEditorType Value)
{
    // Choosing the kind already in place keeps the editor object and its settings. A new editor is
    // built only for a different kind or when there is none.
    const bool kindChanges = !FCellEditor || FCellEditor->EditorType() != Value;
    TVantrel* owner = CollectionOwner();
    // A running edit lands first, read by the kind that made its control (the new kind cannot
    // read it), and its undo step holds the column as it was.
    if (kindChanges && owner && owner->Columns() == FCollection)
        owner->PostTreeEditor();
    Touch();
    FPropertySelector = Value;
    if (kindChanges)
        ReplaceEditor(Value, owner);
}

void TGanttColumn::ReplaceEditor(TGanttColumnEditorType AKind, TVantrel* AOwner)
{
    // The old editor is destroyed before its successor is created, so the two never exist side by
    // side for one column.
    FCellEditor.reset();
    FCellEditor = CreateEditorProperties(AKind, AOwner, this);
}

void TGanttColumn::SetSortOrder(TColumnSortOrder Value)
{
    TVantrel* owner = CollectionOwner();
    // Without a control or data controller, or during loading, the order is merely recorded and no
    // rows are sorted.
    const bool sorts = owner && !owner->IsLoading() && owner->DataController();
    // The control's own columns get the order from SortColumn, after its undo snapshot: stored
    // before, the snapshot would hold the new order and an undo would leave the column sorted.
    if (!sorts || owner->Columns() != FCollection)
        FSortOrder = Value;
    if (sorts)
        owner->DataController()->SortColumn(Index(), Value);
    Update();
}

void TGanttColumn::SetFixedTillHere(bool Value)
{
    // Setting the mark first clears it on all columns of an owned collection, this one included,
    // so at most one carries it afterwards. Passing false affects this column alone.
    if (Value && FCollection && FCollection->GetOwner() && FCollection->Count() > 0) {
        for (TGanttColumn* column : FCollection->FItems)
            column->FFixedTillHere = false;
    }
    FFixedTillHere = Value;
    Update();
}

QString TGanttColumn::GetDisplayName() const
{
    return DisplayName("Column", Index(), FCaption);
}

// Copies most fields directly and not through the setters, so no repaint is requested for each
// value and copying the sort order does not sort any rows. The GUID is copied too, so source and
// target then carry the same one.
void TGanttColumn::Assign(const TGanttColumn* Source)
{
    if (!Source || Source == this)
        return;
    Touch();
    FCaption = Source->FCaption;
    FWidth = Source->FWidth;
    FVisible = Source->FVisible;
    FPrintable = Source->FPrintable;
    FReadOnly = Source->FReadOnly;
    FSortOrder = Source->FSortOrder;
    FColor = Source->FColor;
    FVertAlign = Source->FVertAlign;
    FHorzAlign = Source->FHorzAlign;
    FFont.Assign(Source->FFont);
    FGUID = Source->FGUID;
    FTag = Source->FTag;
    Data = Source->Data;
    FMinWidth = Source->FMinWidth;
    FMaxWidth = Source->FMaxWidth;
    FAutoWidth = Source->FAutoWidth;
    FBarTextKey = Source->FBarTextKey;
    FDefaultCellVertAlignment = Source->FDefaultCellVertAlignment;
    FDefaultCellHorzAlignment = Source->FDefaultCellHorzAlignment;
    FAllowCaptionEditing = Source->FAllowCaptionEditing;
    FAllowResize = Source->FAllowResize;
    FColumnMenueOptions->SetSorting(Source->FColumnMenueOptions->Sorting());
    FColumnMenueOptions->SetFiltering(Source->FColumnMenueOptions->Filtering());
    FColumnHintOptions->SetShowHint(Source->FColumnHintOptions->ShowHint());
    FColumnHintOptions->SetHintTitle(Source->FColumnHintOptions->HintTitle());
    FColumnHintOptions->SetHintDescription(Source->FColumnHintOptions->HintDescription());
    FHeaderGlyph->Assign(*Source->FHeaderGlyph);
    FHeaderGlyphVertAlignment = Source->FHeaderGlyphVertAlignment;
    FHeaderGlyphHorzAlignment = Source->FHeaderGlyphHorzAlignment;
    OnButtonClicked = Source->OnButtonClicked;
    // Must come before the editor settings are copied: it may replace the editor with one of the
    // source's kind, and settings assigned earlier would be lost with the old object.
    SetPropertySelector(Source->FPropertySelector);
    if (FCellEditor)
        FCellEditor->Assign(Source->FCellEditor.get());
    FFilteredItems = Source->FFilteredItems;
}

void TGanttColumn::ApplyBestFit()
{
    if (TVantrel* owner = CollectionOwner(); owner && owner->DataController())
        owner->DataController()->ApplyBestFit(this);
}

void TGanttColumn::MakeVisible()
{
    if (TVantrel* owner = CollectionOwner(); owner && owner->DataController())
        owner->DataController()->MakeVisible(this);
}

// =============================================================================================
// Column collection

TGanttColumns::TGanttColumns(TVantrel* AOwner)
    : FOwner(AOwner)
    , AParent(AOwner)
{
}

TGanttColumns::~TGanttColumns()
{
    // Ends because each column's destructor erases its own pointer from FItems.
    while (!FItems.empty())
        delete FItems.back();
}

void TGanttColumns::SetItem(int Index, const TGanttColumn* Value)
{
    if (TGanttColumn* column = Items(Index))
        column->Assign(Value);
}

int TGanttColumns::IndexOf(const TGanttColumn* column) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), column);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TGanttColumn* TGanttColumns::Add()
{
    return Add(etSingleLineText);
}

TGanttColumn* TGanttColumns::Add(TGanttColumnEditorType AColumnType)
{
    // The constructor appends the column to this collection, so the new column is already counted
    // when the data controller adds a cell to the rows.
    auto* column = new TGanttColumn(AColumnType, this);
    if (FOwner && FOwner->DataController())
        FOwner->DataController()->AddCellToRows();
    Refresh();
    return column;
}

TGanttColumn* TGanttColumns::Insert(int Index)
{
    const int index = std::clamp(Index, 0, Count());
    auto* column = new TGanttColumn(this);
    // The constructor has put the column at the end, and it is moved from there. With three
    // columns and index 1, it goes from 3 to 1, and the former columns 1 and 2 become 2 and 3. The
    // rows then get their new cell at the same index.
    MoveItem_(Count() - 1, index);
    if (FOwner && FOwner->DataController())
        FOwner->DataController()->InsertCellToRows(index);
    Refresh();
    return column;
}

void TGanttColumns::Delete(int Index)
{
    // Unlike the indicator list, an empty column list is reported as an index error. The clamp
    // below needs at least one column, because its upper bound would otherwise be -1.
    if (FItems.empty())
        RaiseListIndexError(std::max(Index, 0));
    const int index = std::clamp(Index, 0, Count() - 1);
    // The cells go first, while the column still exists and the index still refers to it.
    if (FOwner && FOwner->DataController())
        FOwner->DataController()->DeleteCellFromRows(index);
    delete FItems[static_cast<size_t>(index)];
    Refresh();
}

void TGanttColumns::Clear()
{
    if (FOwner && FOwner->DataController())
        FOwner->DataController()->ClearCellsFromRows();
    while (!FItems.empty())
        delete FItems.back();
    Refresh();
}

// Reorders the column list only; callers see to the cells in the rows. An index out of range, or
// equal indexes, changes nothing.
void TGanttColumns::MoveItem_(int IndexFrom, int IndexTo)
{
    if (IndexFrom == IndexTo || IndexFrom < 0 || IndexFrom >= Count() || IndexTo < 0 || IndexTo >= Count())
        return;
    NoteChange();
    TGanttColumn* column = FItems[static_cast<size_t>(IndexFrom)];
    FItems.erase(FItems.begin() + IndexFrom);
    // IndexTo is the position after the move, even though the erase has shifted the later columns:
    // moving A from 0 to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
    FItems.insert(FItems.begin() + IndexTo, column);
}

void TGanttColumns::BeginUpdate()
{
    ++FUpdateCount;
    if (FOwner)
        FOwner->BeginUpdate();
}

void TGanttColumns::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    Changed();
    if (FOwner && !FOwner->IsDestroying())
        FOwner->EndUpdate();
}

// The change is noted even inside a batch; only the repaint waits until the counter is back at
// zero.
void TGanttColumns::Changed()
{
    NoteChange();
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TGanttColumns::Update(TGanttColumn* Item)
{
    Q_UNUSED(Item);
    Refresh();
}

void TGanttColumns::Refresh()
{
    NoteChange();
    if (OwnerRepaints(FOwner))
        FOwner->Update();
}

int TGanttColumns::VisibleColumns() const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const TGanttColumn* c) { return c->Visible(); }));
}

// Hidden columns keep their stored width but add nothing here: 100, a hidden 80 and 50 give 150.
int TGanttColumns::VisibleColumnWidth() const
{
    int width = 0;
    for (const TGanttColumn* column : FItems) {
        if (column->Visible())
            width += column->Width();
    }
    return width;
}

// Asks every column that has an editor, not just one, so the caller need not know which editor
// refers to the cell.
void TGanttColumns::ForgetEditedCell(const TGanttCell* ACell)
{
    for (TGanttColumn* column : FItems) {
        if (TEditorProperties* editor = column->CellEditor())
            editor->ForgetCell(ACell);
    }
}

} // namespace vantrel
