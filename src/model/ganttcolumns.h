#pragma once
// Column definitions of the task table and their collection, the column's menu and hint
// options, the header's drop-down area, and the indicator items (glyphs an indicator column
// shows per row) with their collection. Adding, inserting, deleting and moving columns keeps
// every row's cells in step through the data controller.

#include "foundation/ganttconsts.h"
#include "platform/font.h"
#include "platform/guid.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/stringlist.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

class TEditorProperties;
class TGanttCell;
class TGanttColumn;
class TGanttColumns;
class TGanttRow;
class TIndicatorItem;
class TIndicatorItems;
class TVantrel;

using TNotifyEvent = std::function<void(TObject* Sender)>;

/// Asks the host whether an indicator glyph of a row is shown.
using TIndicatorShowEvent = std::function<void(TIndicatorItem* AIndicatorItem, TGanttRow* ARow, TGanttColumn* AColumn, bool& AShow)>;
/// A press on an indicator glyph.
using TIndicatorItemMouseDownEvent = std::function<void(TIndicatorItem* AIndicatorItem, TGanttRow* ARow, TGanttColumn* AColumn,
                                                        TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// Asks the host for the hint of an indicator glyph.
using TIndicatorItemGetHintEvent = std::function<void(TIndicatorItem* AIndicatorItem, TGanttRow* ARow, TGanttColumn* AColumn,
                                                      QString& AHintTitle, QString& AHintCaption)>;

// ---------------------------------------------------------------------------------------------

/// Which parts the column's drop-down menu offers.
class VANTREL_EXPORT TColumnMenueOptions : public TObject {
public:
    bool Sorting() const { return FSorting; }
    void SetSorting(bool v) { FSorting = v; }
    bool Filtering() const { return FFiltering; }
    void SetFiltering(bool v) { FFiltering = v; }
    /// True when sorting or filtering is on: the header then shows the drop-down area.
    bool Visible() const { return FSorting || FFiltering; }

private:
    bool FSorting = true;
    bool FFiltering = true;
};

/// The hint shown over the column header.
class VANTREL_EXPORT TColumnHintOptions : public TObject {
public:
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }
    const QString& HintTitle() const { return FHintTitle; }
    void SetHintTitle(const QString& v) { FHintTitle = v; }
    const QString& HintDescription() const { return FHintDescription; }
    void SetHintDescription(const QString& v) { FHintDescription = v; }

private:
    bool FShowHint = false;
    QString FHintTitle;
    QString FHintDescription;
};

/// The header's drop-down area as the header drawer last painted it (read by the hit test).
class VANTREL_EXPORT TColumnDropDown : public TObject {
public:
    std::int32_t FColIndex = -1;
    TRect FRect;
    bool FHot = false;
};

// ---------------------------------------------------------------------------------------------

/// One glyph of an indicator column: its pictures, hint and what a click does by itself.
class VANTREL_EXPORT TIndicatorItem : public TObject {
public:
    /// Appends the new item to the collection (none: a free item).
    explicit TIndicatorItem(TIndicatorItems* Collection = nullptr);
    /// Leaves the collection, then frees the pictures.
    ~TIndicatorItem() override;
    TIndicatorItem(const TIndicatorItem&) = delete;
    TIndicatorItem& operator=(const TIndicatorItem&) = delete;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    const QString& HintDescription() const { return FHintDescription; }
    void SetHintDescription(const QString& v) { FHintDescription = v; }
    /// The glyph shown when the item is active (published under this spelling).
    const TPicture& Glpyh() const { return *FGlyph; }
    TPicture& Glpyh() { return *FGlyph; }
    /// Copies the picture; no repaint.
    void SetGlpyh(const TPicture& v) { FGlyph->Assign(v); }
    const TPicture& GlyphInactive() const { return *FGlyphInactive; }
    TPicture& GlyphInactive() { return *FGlyphInactive; }
    void SetGlyphInactive(const TPicture& v) { FGlyphInactive->Assign(v); }
    TGanttIndicatorAutoItem AutoBehaviour() const { return FAutoBehaviour; }
    void SetAutoBehaviour(TGanttIndicatorAutoItem v) { FAutoBehaviour = v; }

    /// Copies caption, hint, auto behaviour and both pictures; nothing for null.
    void Assign(const TIndicatorItem* Source);
    /// "Item %d" with the index, followed by " - '<caption>'" when there is a caption.
    QString GetDisplayName() const;

    TIndicatorItems* Collection() const { return FCollection; }
    /// Position in the collection; -1 for a free item.
    int Index() const;

private:
    friend class TIndicatorItems;
    TIndicatorItems* FCollection = nullptr;
    QString FCaption;
    QString FHintDescription;
    std::unique_ptr<TPicture> FGlyph;
    std::unique_ptr<TPicture> FGlyphInactive;
    TGanttIndicatorAutoItem FAutoBehaviour = giaNothing;
};

/// The indicator items of an indicator column's editor.
class VANTREL_EXPORT TIndicatorItems : public TObject {
public:
    explicit TIndicatorItems(TVantrel* AOwner);
    ~TIndicatorItems() override;
    TIndicatorItems(const TIndicatorItems&) = delete;
    TIndicatorItems& operator=(const TIndicatorItems&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    /// The item at an index; null outside 0 .. Count - 1.
    TIndicatorItem* Items(int Index) const;
    TIndicatorItem* GetItem(int Index) const { return Items(Index); }
    /// Assigns the value into the existing item (nothing for a bad index).
    void SetItem(int Index, const TIndicatorItem* Value);
    int IndexOf(const TIndicatorItem* AItem) const;

    TIndicatorItem* Add();
    /// Inserts a new item at the index, limited to 0 .. Count.
    TIndicatorItem* Insert(int Index);
    /// Frees the item at the index, limited to 0 .. Count - 1; nothing on an empty collection.
    void Delete(int Index);
    void Clear();

    /// Copies the source's items. The owner stays this collection's own: the source may be a
    /// detached copy without one.
    void Assign(const TIndicatorItems* Source);

    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void Update(TIndicatorItem* Item);
    /// Repaints the owner unless there is none or it is loading.
    void Refresh();

    /// The control, or null (also once the control is gone).
    TVantrel* GetOwner() const;
    void SetOwner(TVantrel* AOwner);

private:
    friend class TIndicatorItem;
    void Changed();

    // Guarded: items outlive nothing they do not own, but a host may keep a collection longer
    // than its control.
    QPointer<QWidget> FOwner;
    std::vector<TIndicatorItem*> FItems;
    int FUpdateCount = 0;
};

// ---------------------------------------------------------------------------------------------

/// One column of the task table: caption, look, width limits, print, sort and filter state and
/// its cell editor kind.
class VANTREL_EXPORT TGanttColumn : public TObject, public TFontChangeWatcher {
public:
    /// A bare column: no editor and in no collection (undo snapshots use it).
    TGanttColumn();
    /// A column with a single-line editor, appended to the collection.
    explicit TGanttColumn(TGanttColumns* Collection);
    /// A column with an editor of the kind, appended to the collection.
    TGanttColumn(TGanttColumnEditorType AColumnType, TGanttColumns* Collection);
    /// Frees the owned objects, reports to the control and leaves the collection. The cells of
    /// the column are not touched (the collection removes them before).
    ~TGanttColumn() override;
    TGanttColumn(const TGanttColumn&) = delete;
    TGanttColumn& operator=(const TGanttColumn&) = delete;

    // ---- properties with repaint ----
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    bool Printable() const { return FPrintable; }
    void SetPrintable(bool v);
    std::int32_t Width() const { return FWidth; }
    /// Stores the larger of the value and 0 (MinWidth and MaxWidth do not limit it here).
    void SetWidth(std::int32_t v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    TCellVerticalAlign VertAlignment() const { return FVertAlign; }
    void SetVertAlignment(TCellVerticalAlign v);
    TCellHorzAlign HorzAlignment() const { return FHorzAlign; }
    void SetHorzAlignment(TCellHorzAlign v);
    const TFont& Font() const { return FFont; }
    TFont& Font() { return FFont; }
    void SetFont(const TFont& v);
    const TPicture& HeaderGlyph() const { return *FHeaderGlyph; }
    TPicture& HeaderGlyph() { return *FHeaderGlyph; }
    void SetHeaderGlyph(const TPicture& v);
    TCellVerticalAlign HeaderGlyphVertAlignmnet() const { return FHeaderGlyphVertAlignment; }
    void SetHeaderGlyphVertAlignmnet(TCellVerticalAlign v);
    TCellHorzAlign HeaderGlyphHorzAlignmnet() const { return FHeaderGlyphHorzAlignment; }
    void SetHeaderGlyphHorzAlignmnet(TCellHorzAlign v);

    // ---- plain fields ----
    std::int32_t MinWidth() const { return FMinWidth; }
    void SetMinWidth(std::int32_t v)
    {
        Touch();
        FMinWidth = v;
    }
    std::int32_t MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(std::int32_t v)
    {
        Touch();
        FMaxWidth = v;
    }
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool v)
    {
        Touch();
        FAutoWidth = v;
    }
    const QString& BarTextKey() const { return FBarTextKey; }
    void SetBarTextKey(const QString& v)
    {
        Touch();
        FBarTextKey = v;
    }
    TCellVerticalAlign DefaultCellVerticalAlignment() const { return FDefaultCellVertAlignment; }
    void SetDefaultCellVerticalAlignment(TCellVerticalAlign v)
    {
        Touch();
        FDefaultCellVertAlignment = v;
    }
    TCellHorzAlign DefaultCellHorizontalAlignment() const { return FDefaultCellHorzAlignment; }
    void SetDefaultCellHorizontalAlignment(TCellHorzAlign v)
    {
        Touch();
        FDefaultCellHorzAlignment = v;
    }
    const TGUID& GUID() const { return FGUID; }
    void SetGUID(const TGUID& v)
    {
        Touch();
        FGUID = v;
    }
    bool AllowCaptionEditing() const { return FAllowCaptionEditing; }
    void SetAllowCaptionEditing(bool v)
    {
        Touch();
        FAllowCaptionEditing = v;
    }
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool v)
    {
        Touch();
        FAllowResize = v;
    }
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t v)
    {
        Touch();
        FTag = v;
    }
    TColumnMenueOptions* ColumnMenueOptions() const { return FColumnMenueOptions.get(); }
    TColumnHintOptions* ColumnHintOptions() const { return FColumnHintOptions.get(); }
    TColumnDropDown* DropDown() const { return FDropDown.get(); }
    /// Texts accepted by the column filter; empty means not filtered.
    const TStringList& FilteredItems() const { return FFilteredItems; }
    /// Copies the list; no repaint.
    void SetFilteredItems(const TStringList& v)
    {
        Touch();
        FFilteredItems = v;
    }
    /// Called by the button of a button-edit cell editor, with the button as sender.
    TNotifyEvent OnButtonClicked;
    void* Data = nullptr;

    // ---- cell editor ----
    TEditorProperties* CellEditor() const { return FCellEditor.get(); }
    /// Ignored: the editor object changes only with PropertySelector.
    void SetCellEditor(TEditorProperties* v) { (void)v; }
    TGanttColumnEditorType PropertySelector() const { return FPropertySelector; }
    /// Gives the column an editor of the kind; an editor that already has it stays, with its
    /// settings. No repaint.
    void SetPropertySelector(TGanttColumnEditorType Value);

    // ---- sorting and fixing ----
    TColumnSortOrder SortOrder() const { return FSortOrder; }
    /// Stores the order and, unless the control is loading, sorts the rows by this column.
    void SetSortOrder(TColumnSortOrder Value);
    /// Clears the sort order and nothing else.
    void ClearSortOrder()
    {
        Touch();
        FSortOrder = csNone;
    }
    bool FixedTillHere() const { return FFixedTillHere; }
    /// This column and those left of it stay fixed; at most one column is fixed at a time.
    void SetFixedTillHere(bool Value);

    // ---- collection ----
    TGanttColumns* Collection() const { return FCollection; }
    /// Position in the collection; -1 for a free column.
    int Index() const;
    /// Moves the column to a position (limited to the collection) and every row's cell with it.
    void SetIndex(int Value);
    /// "Column %d" with the index, followed by " - '<caption>'" when there is a caption.
    QString GetDisplayName() const;

    /// Copies everything but FixedTillHere, the painted geometry and the hot state; sets the
    /// editor kind of the source and copies its settings. No repaint.
    void Assign(const TGanttColumn* Source);

    /// Fits the width to the caption and the cell texts.
    void ApplyBestFit();
    /// Scrolls the table so that the column shows.
    void MakeVisible();
    /// Repaints the control when the column is in a collection whose owner is not loading.
    void Update();
    bool IsHotTracked() const { return FHot; }
    void SetHot(bool v) { FHot = v; }
    /// Tells the collection that the column changed where no setter does (Data, the menu, hint
    /// or editor settings, the header glyph changed in place), so that the next undo snapshot
    /// takes the columns again; the setters call it themselves.
    void Touch();

    // ---- painted geometry (written by the drawers) ----
    TRect FDrawedRect;
    TRect FResizerRect;
    std::int32_t FSelectorX1 = 0;
    std::int32_t FSelectorX2 = 0;

private:
    friend class TGanttColumns;
    friend class TGanttDataController;
    /// The control that owns the collection, or null.
    TVantrel* CollectionOwner() const;
    void JoinCollection(TGanttColumns* Collection);
    void ReplaceEditor(TGanttColumnEditorType AKind, TVantrel* AOwner);
    void FontChanging(const TFont& AFont) override;

    TGanttColumns* FCollection = nullptr;
    QString FCaption;
    bool FVisible = true;
    bool FPrintable = true;
    std::int32_t FWidth = 110;
    TColor FColor = clWhite;
    bool FReadOnly = false;
    TCellVerticalAlign FVertAlign = cvaBottom;
    TCellHorzAlign FHorzAlign = chaCenter;
    TFont FFont;
    bool FAllowCaptionEditing = true;
    TGUID FGUID;
    bool FAllowResize = true;
    std::int32_t FMinWidth = 20;
    std::int32_t FMaxWidth = 300;
    bool FAutoWidth = false;
    QString FBarTextKey;
    std::unique_ptr<TEditorProperties> FCellEditor;
    TGanttColumnEditorType FPropertySelector = etSingleLineText;
    std::unique_ptr<TColumnMenueOptions> FColumnMenueOptions;
    std::unique_ptr<TColumnHintOptions> FColumnHintOptions;
    std::unique_ptr<TPicture> FHeaderGlyph;
    TCellVerticalAlign FHeaderGlyphVertAlignment = cvaBottom;
    TCellHorzAlign FHeaderGlyphHorzAlignment = chaLeft;
    std::int32_t FTag = 0;
    bool FHot = false;
    std::unique_ptr<TColumnDropDown> FDropDown;
    TStringList FFilteredItems;
    bool FFixedTillHere = false;
    TColumnSortOrder FSortOrder = csNone;
    TCellVerticalAlign FDefaultCellVertAlignment = cvaCenter;
    TCellHorzAlign FDefaultCellHorzAlignment = chaLeft;
};

/// The columns of the main control. Every structural change keeps the rows' cells in step
/// (cells first, then the collection) and repaints.
class VANTREL_EXPORT TGanttColumns : public TObject {
public:
    explicit TGanttColumns(TVantrel* AOwner);
    /// Frees the columns without touching cells (the control frees its rows first).
    ~TGanttColumns() override;
    TGanttColumns(const TGanttColumns&) = delete;
    TGanttColumns& operator=(const TGanttColumns&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    /// The column at an index; null outside 0 .. Count - 1.
    TGanttColumn* Items(int index) const
    {
        return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : nullptr;
    }
    TGanttColumn* GetItem(int Index) const { return Items(Index); }
    /// Assigns the value into the existing column (nothing for a bad index or null).
    void SetItem(int Index, const TGanttColumn* Value);
    int IndexOf(const TGanttColumn* column) const;

    /// A new single-line column at the end; every row gets a cell for it.
    TGanttColumn* Add();
    /// A new column of the kind at the end; every row gets a cell for it.
    TGanttColumn* Add(TGanttColumnEditorType AColumnType);
    /// A new single-line column at the index, limited to 0 .. Count.
    TGanttColumn* Insert(int Index);
    /// Deletes the column at the index, limited to 0 .. Count - 1, and every row's cell of it.
    /// On an empty collection it raises the list index error before anything changes.
    void Delete(int Index);
    /// Deletes every column and every row's cells.
    void Clear();

    /// Nests updates here and at the control.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    virtual void Update(TGanttColumn* Item);
    /// Repaints the owner unless there is none or it is loading.
    void Refresh();

    TVantrel* GetOwner() const { return FOwner; }
    TVantrel* GetParent() const { return AParent; }
    /// Changes the owner only.
    void SetOwner(TVantrel* AOwner) { FOwner = AOwner; }

    /// Number of visible columns, and the sum of their widths.
    int VisibleColumns() const;
    int VisibleColumnWidth() const;

    /// The editors forget a cell being freed.
    void ForgetEditedCell(const TGanttCell* ACell);

    /// The columns as the text a form stores: a JSON array with one object per column that holds
    /// the settings differing from a new column's (caption, widths, flags, colour, alignments,
    /// editor kind, menu and hint options).
    QString SaveToText() const;
    /// Replaces the columns by those of a text from SaveToText. Anything but such an array
    /// changes nothing and gives false; unknown keys and values of the wrong type are skipped.
    bool LoadFromText(const QString& AText);

    /// Counts the changes of the collection and its columns, so that the undo stack can tell
    /// whether they changed since its last snapshot.
    std::uint64_t ChangeCount() const { return FChangeCount; }
    void NoteChange() { ++FChangeCount; }

private:
    friend class TGanttColumn;
    void Changed();
    /// Moves a column in the list only.
    void MoveItem_(int IndexFrom, int IndexTo);

    TVantrel* FOwner;
    TVantrel* AParent;
    std::vector<TGanttColumn*> FItems;
    int FUpdateCount = 0;
    std::uint64_t FChangeCount = 0;
};

} // namespace vantrel
