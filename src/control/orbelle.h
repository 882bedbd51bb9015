#pragma once
// TVantrel, the chart control a host places on a form. It owns every part of one chart, and
// every part keeps it as its owner and reaches the other parts through it.

#include "foundation/ganttconsts.h"
#include "control/ganttindicator.h"
#include "control/ganttsplitter.h"
#include "control/pertchartview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "model/guidtable.h"
#include "platform/cursors.h"
#include "platform/guid.h"
#include "platform/object.h"
#include "platform/variant.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

class TBarButtonManager;
class TBarConnection;
class TDraftConnection;
class TBarInfoPanel;
class TCanvas;
class TGanttBarButton;
class TDraftGanttBar;
class TDraftPertBar;
class TGanttBaseBar;
class TGanttDefaultBarOptions;
class TGanttDrawer;
class TGanttCalendar;
class TGanttCalendarRepository;
class TGanttCell;
class TGanttColumnTitleEditor;
class TGanttColumnDropDownMenu;
class TGanttDataController;
class TGanttDateLines;
class TGanttHitCache;
class TGanttHintController;
class TGanttLegend;
class TGanttRangeAutoFill;
class TGanttResizer;
class TGanttSelection;
class TGanttTimeScale;
class TGanttTimeScales;
class TGanttTreeCellEditor;
class TVantrelView;
enum TSelectionAddMode : std::uint8_t;
class TBitmap;
class TDisplayableRows;
class TGanttScrollBar;

// ---- event types ----
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, TVirtualKey& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TBaseBarEvent = std::function<void(TGanttBaseBar* Bar)>;
using TBaseConnectionEvent = std::function<void(TBarConnection* Connection)>;
using TBaseCellEvent = std::function<void(TGanttCell* Cell)>;
using TBaseCellValidateEvent = std::function<void(TGanttCell* Cell, TVariant& AValue, QString& AText)>;
using TBaseCellEditEvent = std::function<void(TGanttCell* Cell, bool& CanEdit)>;
using TBaseBarCancelEvent = std::function<void(TGanttBaseBar* Bar, bool& Cancel)>;
using TBaseConnectionCancelEvent = std::function<void(TBarConnection* Connection, bool& Cancel)>;
using TDataModifedEvent = std::function<void(TObject* Sender, const QString& Action)>;
using TColumnTitleEditedEvent = std::function<void(TGanttColumn* Column, QString& NewTitle, const QString& OldTitle)>;
using TColumnSortEvent = std::function<void(TGanttColumn* Column, TColumnSortOrder ASortOrder)>;
using TRowDeleteEvent = std::function<void(TObject* Sender, int AbsoluteIndex)>;
using TAfterNewConnectionDragInEvent = std::function<void(TObject* Sender, TGanttBaseBar* BarFrom, TGanttBaseBar* BarTo,
                                                          TBarConnectionType AConnectionType, bool& ACreateConnection,
                                                          bool& AAutoResolveConnection)>;
using TRowEvent = std::function<void(TGanttRow* Row)>;
using TSelectionChangedEvent = std::function<void(TObject* Sender, const std::vector<TGanttCell*>& SelectedCells,
                                                  const std::vector<TGanttRow*>& SelectedRows)>;
using TGanttScrollEvent = std::function<void(TObject* Sender, int Position)>;
using TCustomDrawBarEvent = std::function<void(TGanttBaseBar* Bar, bool OpBar, TCanvas* ACanvas, TRect ARect, bool& ADone)>;
using TCustomDrawHeaderEvent = std::function<void(TGanttColumn* Column, TCanvas* ACanvas, TRect ARect, bool& ADone)>;
using TCustomDrawCellEvent = std::function<void(TGanttCell* Cell, int AColumnIndex, int AbsoluteRowIndex, TCanvas* ACanvas,
                                                TRect ARect, bool& ADone)>;

/// Which axes auto-scroll while dragging near an edge.
enum TScrollPerformOptions : std::uint8_t { spoXAxis, spoYAxis, spoAll };

// ---- designer hooks (set by the designer plugin, empty at run time) ----
using TIDesignerSelect = std::function<void(TObject* NewComponent)>;
using TIDesignerSelected = std::function<void(TObject* NewComponent, bool& AResult)>;
VANTREL_EXPORT extern TIDesignerSelect _ISelectObject;
VANTREL_EXPORT extern TIDesignerSelected _ISelectedObject;

/// Thickness of every scroll bar of the control.
constexpr int ScrollBarSize = 17;

class VANTREL_EXPORT TVantrel : public QWidget, public TObject {
    Q_OBJECT
    Q_PROPERTY(int TreeWidth READ GetTreeWidth WRITE SetTreeWidth)
    Q_PROPERTY(vantrel::TGraphType GraphType READ GraphType WRITE SetGraphType)
    Q_PROPERTY(int HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    // The colour is a QColor for Qt's property system (and the designer's colour editor); the
    // control keeps it as a TColor. The part objects are set in code, not in the designer.
    Q_PROPERTY(QColor Color READ ColorAsQColor WRITE SetColorFromQColor)
    Q_PROPERTY(QString Version READ GetVersion)
    Q_PROPERTY(QString Columns READ ColumnsText WRITE SetColumnsText)
    Q_PROPERTY(bool ClearBarSelectionOnRightClick READ ClearBarSelectionOnRightClick WRITE SetClearBarSelectionOnRightClick)
    Q_PROPERTY(vantrel::TGanttOptionsView* OptionsView READ OptionsView CONSTANT DESIGNABLE false)
    Q_PROPERTY(vantrel::TGanttOptionsSelection* OptionsSelection READ OptionsSelection CONSTANT DESIGNABLE false)
    Q_PROPERTY(vantrel::TGanttOptionsBehaviour* OptionsBehaviour READ OptionsBehaviour CONSTANT DESIGNABLE false)
    Q_PROPERTY(vantrel::TGanttOptionsSchedule* OptionsSchedule READ OptionsSchedule CONSTANT DESIGNABLE false)
    Q_PROPERTY(vantrel::TGanttUndoRedoStack* UndoRedoStack READ UndoRedoStack CONSTANT DESIGNABLE false)
    Q_PROPERTY(vantrel::TPertChartView* PertChartView READ PertChartView CONSTANT DESIGNABLE false)
    Q_PROPERTY(vantrel::TGanttIndicatorColumn* IndicatorColumn READ IndicatorColumn CONSTANT DESIGNABLE false)
    Q_PROPERTY(vantrel::TGanttSplitter* Splitter READ Splitter CONSTANT DESIGNABLE false)

public:
    explicit TVantrel(QWidget* AOwner = nullptr);
    ~TVantrel() override;

    // ---- parts ----
    TGanttRowList& Rows() { return FRows; }
    const TGanttRowList& Rows() const { return FRows; }
    /// The flattened lists; edits mark them stale and the first read after them rebuilds them.
    TGanttRowList& AbsoluteRows() { EnsureRowLists(); return FAbsoluteRows; }
    const TGanttRowList& AbsoluteRows() const { EnsureRowLists(); return FAbsoluteRows; }
    TGanttRowList& VisibleRows() { EnsureRowLists(); return FVisibleRows; }
    const TGanttRowList& VisibleRows() const { EnsureRowLists(); return FVisibleRows; }
    /// The lists as they stand, possibly stale: for the data controller's own bookkeeping.
    TGanttRowList& AbsoluteRows_() { return FAbsoluteRows; }
    TGanttRowList& VisibleRows_() { return FVisibleRows; }
    /// Brings the row lists, the rows' indexes and numbers up to date (nothing when they are).
    void EnsureRowLists() const;
    TGanttColumns* Columns() const { return FColumns.get(); }
    /// The columns as the text a form stores (the designable "Columns" property).
    QString ColumnsText() const;
    /// Replaces the columns by those of a column text; nothing when the text is the one the
    /// columns give already (writing a form's value back keeps the column objects) or no
    /// column text at all.
    void SetColumnsText(const QString& AText);
    TGanttDataController* DataController() const { return FDataController.get(); }
    TGanttOptionsView* OptionsView() const { return FOptionsView.get(); }
    TGanttOptionsSelection* OptionsSelection() const { return FOptionsSelection.get(); }
    TGanttOptionsBehaviour* OptionsBehaviour() const { return FOptionsBehavior.get(); }
    TGanttOptionsSchedule* OptionsSchedule() const { return FOptionsSchedule.get(); }
    TGanttCalendar* BaseCalendar() const { return FBaseCalendar.get(); }
    TGanttCalendarRepository* RowCalendarRepository() const { return FRowCalendarRepository.get(); }
    /// Settings of the PERT chart.
    TPertChartView* PertChartView() const { return FPertChartView.get(); }
    /// Undo and redo of the chart's edits.
    TGanttUndoRedoStack* UndoRedoStack() const { return FUndoRedoStack.get(); }
    /// What is selected in the table, and the keyboard moves.
    TGanttSelection* Selection() const { return FSelection.get(); }
    /// The time axis: time mode, cell width, start date and the mapping of dates to x.
    TVantrelView* VantrelView() const { return FVantrelView.get(); }
    /// The bands of the Gantt area's header.
    TGanttTimeScales* TimeScales() const { return FTimeScales.get(); }
    TGanttDateLines* DateLines() const { return FDateLines.get(); }
    /// The chart legend.
    TGanttLegend* Legend() const { return FLegend.get(); }
    /// The cell auto-fill that the end of a fill-handle drag runs.
    TGanttRangeAutoFill* RangeAutoFill() const { return FGanttRangeAutoFill.get(); }
    /// The row-number column at the left of the table.
    TGanttIndicatorColumn* IndicatorColumn() const { return FIndicatorColumn.get(); }
    /// The bar between the table and the chart.
    TGanttSplitter* Splitter() const { return FSplitter.get(); }
    /// The state of a drag that resizes a row, a column or the indicator column.
    TGanttResizer* Resizer() const { return FResizer.get(); }
    /// The delayed hint of the object under the mouse.
    TGanttHintController* HintController() const { return FHintController.get(); }
    /// The connection buttons beside the bar under the mouse.
    TBarButtonManager* BarButtonManager() const { return FBarButtonManager.get(); }
    /// The box that reports a running bar operation (the drawer's).
    TBarInfoPanel* BarInfoPanel() const;
    /// Paints the control and records the rectangles the hit tests read.
    TGanttDrawer* Drawer() const { return FDrawer.get(); }
    /// The in-place cell editor: the keyboard and the mouse open it on a cell
    /// (TreeCellEditor()->CreateEditor(cell, typedCharacter)), whatever changes what it covers
    /// posts it first (PostTreeEditor).
    TGanttTreeCellEditor* TreeCellEditor() const { return FTreeCellEditor.get(); }
    /// The caption editor of the header: Show(column) opens it, Hide(true) closes it accepting.
    TGanttColumnTitleEditor* ColumnTitleEditor() const { return FColumnTitleEditor.get(); }
    /// Posts a running cell edit, keeping the selection (nothing when no edit is open).
    void PostTreeEditor();
    /// Opens the in-place editor on the cell, the character (when not null) typed into it as the
    /// key that opened it; nothing for a cell without column or in a read-only column. True
    /// when an editor is open afterwards.
    bool OpenTreeCellEditor(TGanttCell* ACell, QChar AChar = QChar());
    /// The drop-down menu of the column headers.
    TGanttColumnDropDownMenu* ColumnDropDownMenu() const { return FColumnDropDownMenu.get(); }

    // ---- lookups ----
    int GetRowCount() const { return FRows.Count(); }
    int GetAbsoluteRowCount() const { return AbsoluteRows().Count(); }
    int GetVisibleRowCount() const { return VisibleRows().Count(); }
    int RowCount() const { return GetRowCount(); }
    int AbsoluteRowCount() const { return GetAbsoluteRowCount(); }
    int VisibleRowCount() const { return GetVisibleRowCount(); }
    /// The row at an index of its list; null when the index is negative or not below the count.
    TGanttRow* GetGanttRow(int I) const { return FRows.Items(I); }
    TGanttRow* GetAbsoluteGanttRow(int I) const { return AbsoluteRows().Items(I); }
    TGanttRow* GetVisibleGanttRow(int I) const { return VisibleRows().Items(I); }
    TGanttColumn* GetGanttColumn(int I) const { return FColumns ? FColumns->Items(I) : nullptr; }
    /// The time scale at an index; null outside the collection.
    TGanttTimeScale* GetGanttTimeScale(int I) const;
    /// Index of the first visible column that fixes the columns up to it; -1 when none.
    int GetFixedColumnID() const;
    /// The bar with this GUID (bars first, then the PERT bar, rows in tree order); null when none.
    TGanttBaseBar* GetBarByGUID(const QUuid& GUID) const;
    /// The same over the op bars and PERT op bars.
    TGanttBaseBar* GetOpBarByGUID(const QUuid& GUID) const;
    /// Rows call this after changing many bars at once; the index is rebuilt at the next lookup.
    void InvalidateBarIndex()
    {
        FBarIndexValid = false;
        ++FBarIndexChanges;
    }
    /// Counts the changes that may change what GetBarByGUID and GetOpBarByGUID answer, so that
    /// what was derived from their answers can tell whether it still holds.
    std::uint64_t BarIndexChanges() const { return FBarIndexChanges; }
    /// A bar (or op bar) was put into a row's bars; the index takes it in.
    void NoteBarAdded(TGanttBaseBar* ABar, bool AOpBar);
    /// A bar left its row's bars or is being freed; the index lets it go.
    void NoteBarRemoved(const TGanttBaseBar* ABar);
    /// A bar's GUID changed from AOldGUID.
    void NoteBarGUIDChanged(TGanttBaseBar* ABar, const QUuid& AOldGUID);

    // ---- update counting ----
    /// Raises the update nesting; nothing paints until the matching EndUpdate.
    void BeginUpdate();
    /// Lowers the nesting (never below 0); the last one repaints. True when the nesting is 0.
    bool EndUpdate();
    bool IsInUpdateMode() const { return FUpdateCount > 0; }
    /// Sets the block flag and returns its previous value (blocks do not nest).
    bool BlockUpdate();
    void EndBlockUpdate(bool AState);
    void EndBlockUpdate_RestoreOldState();
    bool IsUpdateBlocked() const { return FUpdateBlock; }

    /// Repaints at once unless updates are blocked, nested or the control is loading.
    void Update();
    void Repaint();
    void Paint();

    // ---- framework state ----
    /// Hosts that set many properties at once bracket them with BeginLoading and Loaded.
    void BeginLoading();
    void Loaded();
    bool IsLoading() const { return FLoading; }
    bool IsDestroying() const { return FDestroying; }
    bool IsDesigning() const { return FDesigning; }
    void SetDesigning(bool designing) { FDesigning = designing; }
    bool IsPrinting() const { return FIsPrinting; }
    void SetPrinting(bool printing) { FIsPrinting = printing; }

    // ---- properties ----
    TGraphType GraphType() const { return FGraphType; }
    void SetGraphType(TGraphType AValue);
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int AValue);
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    QColor ColorAsQColor() const { return ToQColor(FColor); }
    void SetColorFromQColor(const QColor& AValue)
    {
        SetColor(FromQColor(AValue));
        Update();
    }
    bool ClearBarSelectionOnRightClick() const { return FClearBarSelectionOnRightClick; }
    void SetClearBarSelectionOnRightClick(bool v) { FClearBarSelectionOnRightClick = v; }
    TOperationMode OperationMode() const { return FOperationMode; }
    /// Entered and left by the mouse handling.
    void SetOperationMode(TOperationMode AValue) { FOperationMode = AValue; }
    /// The host's popup menus (not owned; a menu that is destroyed is forgotten by itself).
    QMenu* PopupMenuBar() const { return FPopupMenuBar; }
    void SetPopupMenuBar(QMenu* menu) { FPopupMenuBar = menu; }
    QMenu* PopupMenuCell() const { return FPopupMenuCell; }
    void SetPopupMenuCell(QMenu* menu) { FPopupMenuCell = menu; }
    QMenu* PopupMenuColumn() const { return FPopupMenuColumn; }
    void SetPopupMenuColumn(QMenu* menu) { FPopupMenuColumn = menu; }
    QMenu* PopupMenuRow() const { return FPopupMenuRow; }
    void SetPopupMenuRow(QMenu* menu) { FPopupMenuRow = menu; }
    QString GetVersion() const;

    // ---- geometry ----
    /// The requested tree width, limited to the client width less 25 unless printing.
    int GetTreeWidth() const;
    void SetTreeWidth(int Value);
    /// Width of the Gantt area: control width less tree, splitter and scroll bar.
    int TableWidth() const;
    /// The larger of HeaderHeight and the heights of the visible time scales.
    int GetHeaderHeight() const;
    /// The full pixel size of the chart for printing (see TVantrelView::GetGraphSize).
    TPoint GetGraphSize(TDateTime AStartDate, TDateTime AEndDate, bool ATree, bool ATable, bool ALegend) const;
    /// Forgets every time scale's recorded unit cells and hot cell, so that no stale cell is hit:
    /// the start date, the time mode or the cell width changed, or the chart scrolled.
    void ClearTimeScaleUnits();
    /// The first row shown; a rebuild of the row lists keeps it inside the visible list.
    int TopRowIndex() const { EnsureRowLists(); return FTopRowIndex; }
    /// The top row as stored, before a pending rebuild of the row lists holds it inside them.
    int StoredTopRowIndex() const { return FTopRowIndex; }
    void SetTopRowIndex(int AValue);
    /// Stores the top row without repainting (the row-list rebuild holds it inside the list).
    void SetTopRowIndex_(int AValue) { FTopRowIndex = std::max(0, AValue); }
    /// The first scrolled column of the table (after the fixed columns).
    int LeftColumnIndex() const { return FLeftColumnIndex; }
    /// Stores the value (negative becomes 0, above the column count count - 1) and repaints.
    void SetLeftColumnIndex(int AValue);

    /// Whether the designer passes a press at this client point on to the control: in the header
    /// and in the bottom scroll-bar strip.
    bool DesignHitTest(TPoint AClientPos) const;

    /// Recolours the scroll bars from the view options.
    void SetScrollBarColors();

    // ---- column drop-down menu ----
    /// Closes the column drop-down menu.
    void HideTreeColumnDropDownMenu();
    /// Opens the drop-down menu of the column at the index with its top-left corner at a point
    /// of the control's client area (the mouse press on a header's drop-down button gives the
    /// button's bottom left). A menu still open closes first; nothing for an index outside the
    /// columns.
    void ShowColumnDropDownMenu(int AColumnIndex, TPoint AClientPos);

    // ---- change reports ----
    void SetModified(TObject* Sender = nullptr, const QString& Action = QString());
    void SetViewModified(TObject* Sender = nullptr, const QString& Action = QString());
    bool Modified = false;
    bool ViewModified = false;
    /// The cursor chosen during a mouse move (a cursor number).
    TCursor mmcCursor = crDefault;

    /// Every model object reports its destruction here, so that no reference outlives it.
    void DestroyObject(TObject* AObject);
    /// A cell being freed: the in-place editor forgets it.
    void DestroyObjectTreeEditorCell(TGanttCell* ACell);

    /// Bar buttons report here while they live, so that a freed bar is taken from every button.
    void RegisterBarButton(TGanttBarButton* AButton);
    void UnregisterBarButton(TGanttBarButton* AButton);

    /// Copies a default-options object onto a new bar (while its ApplyOptions is set): colour and
    /// border, the default text-bar font for the bar texts, and the fonts and flags of text-bar
    /// options or the fill of task-bar options onto bars of those kinds.
    void ApplyDefaultBarOptions(TGanttBaseBar* ABar, const TGanttDefaultBarOptions* AOptions);

    // ---- bar info panel ----
    /// Shows the info panel placed against the point (the mouse position of the operation).
    void ShowInfoPanel(TPoint APoint);
    void HideInfoPanel();
    /// Shows the info panel with its texts and the picture of its cancel line, without error line.
    void UpdateInfoPanel(const QString& ACaption, const QString& ASubtext, const QString& ASmallHint,
                         const QString& ARessource);
    /// The same with the dates of a bar as text: the earlier date as start, the day before the
    /// later one as end (a bar ending at midnight ends on the day before), and the duration in days.
    void UpdateInfoPanel(const QString& ACaption, TDateTime AStart, TDateTime AEnde, double AEffectiveDuration,
                         const QString& ASmallHint, const QString& ARessource);
    /// Shows (AError) or clears the error line of the bar info panel with its message.
    void UpdateInfoPanelErr(bool AError, const QString& AMessage);

    /// Number of paints that ran to the end (diagnostics and tests).
    std::uint64_t PaintCount() const { return FPaintCount; }

    // ---- the object under the mouse and the press (read by the input handling) ----
    TObject* Hottracked() const { return FHottracked; }
    void SetHottracked(TObject* AObject) { FHottracked = AObject; }
    TObject* LastHotTracked() const { return FLastHotTracked; }
    void SetLastHotTracked(TObject* AObject) { FLastHotTracked = AObject; }
    TObject* MouseUpEventObject() const { return FMouseUpEventObject; }
    void SetMouseUpEventObject(TObject* AObject) { FMouseUpEventObject = AObject; }
    TObject* InitialHottracked_MouseDown() const { return FInitialHottracked_MouseDown; }
    void SetInitialHottracked_MouseDown(TObject* AObject) { FInitialHottracked_MouseDown = AObject; }
    TObject* InitialBar() const { return FInitialBar; }
    void SetInitialBar(TObject* AObject) { FInitialBar = AObject; }
    TGanttBaseBar* BarForEvent() const { return FBarForEvent; }
    void SetBarForEvent(TGanttBaseBar* ABar);
    TGanttBaseBar* TempBar() const { return FTempBar; }
    void SetTempBar(TGanttBaseBar* ABar) { FTempBar = ABar; }
    TGanttRow* RowMouseDownObj() const { return FRowMouseDownObj; }
    void SetRowMouseDownObj(TGanttRow* ARow) { FRowMouseDownObj = ARow; }
    TGanttBaseBar* BarForEventCreateOpBar() const { return FBarForEventCreateOpBar; }
    void SetBarForEventCreateOpBar(TGanttBaseBar* ABar) { FBarForEventCreateOpBar = ABar; }
    /// Where the PERT bar of a bar's row stood when the bar started to change rows; (-1, -1) when
    /// the row had none to carry over.
    TPoint StoreBarChangeRowPertRowPos() const { return FStoreBarChangeRowPertRowPos; }
    void SetStoreBarChangeRowPertRowPos(TPoint APos) { FStoreBarChangeRowPertRowPos = APos; }

    // ---- the press that starts a drag (read by the data controller's drag operations) ----
    /// The press point in control coordinates.
    TPoint MouseClickPt() const { return FMouseClickPt; }
    void SetMouseClickPt(TPoint APoint) { FMouseClickPt = APoint; }
    /// The date under the press point.
    TDateTime InitDragStartDate() const { return FInitDragStartDate; }
    void SetInitDragStartDate(TDateTime ADate) { FInitDragStartDate = ADate; }
    /// The press point in PERT canvas coordinates.
    TPoint InitPertDragPosition() const { return FInitPertDragPosition; }
    void SetInitPertDragPosition(TPoint APoint) { FInitPertDragPosition = APoint; }
    /// Distance of the press point below the pressed bar's top and above its bottom.
    int InitDragYOffset_TOP() const { return FInitDragYOffset_TOP; }
    void SetInitDragYOffset_TOP(int AValue) { FInitDragYOffset_TOP = AValue; }
    int InitDragYOffset_BOTTOM() const { return FInitDragYOffset_BOTTOM; }
    void SetInitDragYOffset_BOTTOM(int AValue) { FInitDragYOffset_BOTTOM = AValue; }

    // ==== paint road and scroll bars (orbelle_scrollbars.cpp) ====
    /// The five scroll bars: the table's columns, the rows, the time axis, the PERT canvas.
    TGanttScrollBar* TreeScrollBar() const { return FTreeScrollBar; }
    TGanttScrollBar* GanttScrollBar() const { return FGanttScrollBar; }
    TGanttScrollBar* VerticalScrollBar() const { return FVerticalScrollBar; }
    TGanttScrollBar* PertHorzScrollBar() const { return FPertHorzScrollBar; }
    TGanttScrollBar* PertVertScrollBar() const { return FPertVertScrollBar; }
    /// The back buffer the whole control is painted into; the screen shows a copy of it.
    TBitmap* BackBitmap() const { return FBackBitmap.get(); }
    /// The back buffer's canvas; null when there is none.
    TCanvas* GetBackBitmapCanvas() const;

    /// Pixel offsets of the PERT canvas; the setters store and repaint.
    int TopPertPos() const { return FTopPertPos; }
    void SetTopPertPos(int AValue);
    int LeftPertPos() const { return FLeftPertPos; }
    void SetLeftPertPos(int AValue);
    // ==== hit testing and the mouse press (orbelle_hittest.cpp, orbelle_mouse.cpp) ====
    /// The object under a point as the last paint laid it out (null when none); fills the hint
    /// record for it. Marks the time-scale cells under the point hot.
    TObject* GetObjectUnderCursor(int X, int Y, THintInfo& AHintInfo);
    /// The column, indicator column or row whose resize border holds the point; null when none.
    TObject* GetResizerObject(int X, int Y);
    /// A mouse button went down: focus, closing of editors and menus, selection, the operation
    /// mode, popup menus and the mouse-down events.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    // ==== mouse move and release (orbelle_mousemove.cpp) ====
    /// The mouse moved: hot marks, cursor and hint of what lies under it, or the next step of
    /// the running operation.
    void MouseMove(TShiftState Shift, int X, int Y);
    /// A mouse button went up: commits the running operation and fires the mouse-up events.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// Ends the running operation without committing it (Escape): copies, drafts, splitter and
    /// resizer drags are dropped.
    void CancelOperation();
    /// The part of the pressed or hovered bar under the mouse.
    TBarMouseRegion aBarMouseRegion = bmrOuter;
    /// The cursor shown now (a cursor number).
    TCursor Cursor() const { return FCursor; }
    /// Takes the operation copies of the bars and marks which of them the drag moves.
    void CreateOp();
    /// Which bars the collision tests look at: all but the selected and linked ones, those of
    /// one row, or all but one bar.
    void SetCollisionFlagOnBars_Selected();
    void SetCollisionFlagOnBars_Row(TGanttRow* ARow);
    void SetCollisionFlagOnBars_Current(TGanttBaseBar* ABar);
    /// One scroll step when the point lies within 20 pixels of an edge of the table part or of
    /// the chart.
    void ScrollTreeWhilePerform(int X, int Y, TScrollPerformOptions AOptions);
    void ScrollTableWhilePerform(int X, int Y, TScrollPerformOptions AOptions);
    /// Selects the bars inside the Gantt or PERT selection frame.
    void SelectBarsFrom_FGanttSelectorRect();
    void SelectBarsFrom_FPertSelectorRect();
    /// The bars being dragged into existence (one per drag); drawn as outlines.
    const std::vector<std::unique_ptr<TDraftGanttBar>>& DraftBars() const { return FDraftBars; }
    /// The draft follows the mouse to X (and Y for the height of a multi-row kind); without a
    /// draft, one is made on ARow from the date under X.
    void Update_NewDraftBar(int X, int Y, TGanttRow* ARow);
    /// Adds a bar for each draft that has a row and collides with nothing.
    void CreateNewFromDraftBar();
    void ReleaseDraftBars();
    void HideDraftBars();
    /// The PERT box being dragged out of an empty part of the PERT chart; drawn as an outline.
    TDraftPertBar* DraftPertBar() const { return FDraftPertBar.get(); }
    /// Makes the draft PERT box on the first row without a PERT bar (on a new row when none is
    /// left and the PERT view adds rows), placed at the PERT canvas point when X or Y is positive.
    void CreateDraftPertBar(int X, int Y);
    /// Marks the row (or the row of a collapser) and the column (or the column of a drop-down
    /// button) under the mouse hot.
    void SetRowHotTracked(TObject* AObject);
    void SetColHotTracked(TObject* AObject);
    /// Whether a new-bar drag from the initial row turns into a range selection over the hot
    /// row: a neighbouring row only once the mouse is past its middle.
    bool CanSwitchToSelectMode(TObject* AInitial, TObject* AHot, int Y) const;
    /// The mouse left the control: nothing is under it any more.
    void MouseLeave();
    /// A key went down (after the host's OnKeyDown), then the character it types.
    void KeyDown(TVirtualKey& Key, TShiftState Shift);
    void KeyPress(QChar& Key);
    /// A press on a cell: selects the cell (cell selection) or its row with the add mode and
    /// enters the matching mode; the selection becomes the anchor for extending. True.
    bool omSelectingHandleClickCell(TGanttCell* ACell, TSelectionAddMode AAddMode);
    /// Shows the menu (when there is one) at a client point, without waiting for it.
    void DoPopUp(QMenu* AMenu, int X, int Y);
    /// Every row deselects its bars; ADrawn also clears their drawn-selected marks.
    void DeselectAllBars(bool ADrawn);
    /// The row under the mouse was hit in the table part (not in the chart area).
    bool HottrackedLeft() const { return FHottrackedLeft; }
    /// The link being dragged out of a bar; null when none.
    TDraftConnection* DraftConnection() const { return FDraftConnection.get(); }
    /// The link dragged out of ABarFrom (its start when AFromStart): made on the first call,
    /// later pointed at the target bar (or none) and the point.
    void MakeDraftConnection(TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTarget, bool AFromStart, TPoint APoint);
    void ReleaseDraftConnection();
    /// Adds the dragged-out link when it is valid and joins two bars (undo entry, the host's
    /// OnAfterDragNewConnection, the connection and its resolving).
    void AcceptDraftConnection();
    /// A new connection is dragged from the start (left) end of its bar.
    bool ConnectionFromLeft() const { return FConnectionFromLeft; }
    TBarConnectionType ConnectionType() const { return FConnectionType; }
    /// The automatic action of an indicator item pressed in a row.
    void HandleIndicatorItemAutoClick(TGanttColumn* AColumn, TGanttRow* ARow, TIndicatorItem* AItem);
    /// Store the PERT offsets without repainting (the drawer's setters).
    void StoreTopPertPos(int AValue) { FTopPertPos = AValue; }
    void StoreLeftPertPos(int AValue) { FLeftPertPos = AValue; }
    /// Pixels by which the Gantt area is shifted while an animated scroll runs.
    int SmoothScrollOffset() const { return FSmoothScrollOffset; }
    void SetSmoothScrollValue(double smv);
    /// Whether the next change of the Gantt scroll bar is animated.
    bool UseSmoothScroll() const { return FUSESMOOTHSCROLL; }

    /// Places the five scroll bars along the client edges and shows those of the graph type.
    void SetScrollerPositions();
    /// Fills the corner between the horizontal and the vertical scroll bar in the back bitmap.
    void ClearScrollBarCorner(TCanvas& ACanvas) const;
    /// The ranges of the bars, as a paint sets them.
    void UpdateTreeScroller();
    void UpdateVerticalScroller();
    void UpdateGanttScroller();
    void UpdatePertScroller();
    /// Binds the scroll bars' events to the handlers below (again after a detachment).
    void ConnectScrollerEvents();
    /// Moves a bar's position without its change handler running, so that no scroll event
    /// fires; the handlers are bound again however the move ends.
    void SetScrollBarPositionQuietly(TGanttScrollBar* ABar, int APosition);

    // The scroll bars' handlers.
    void OnTreeScrollBarChanged(TObject* Sender);
    void OnVerticalScrollBarChanged(TObject* Sender);
    void OnGanttScrollBarChanged(TObject* Sender);
    void OnGanttMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnGanttScrollBarLeftArrowClicked(TObject* Sender);
    void OnGanttScrollBarRightArrowClicked(TObject* Sender);
    void OnPertHorizontalScrollBarChanged(TObject* Sender);
    void OnPertVerticalScrollBarChanged(TObject* Sender);
    void OnPertVertScrollBarDownArrowClicked(TObject* Sender);
    void OnPertHorzScrollBarRightArrowClicked(TObject* Sender);
    /// Grows the PERT canvas while it expands by itself, and repaints.
    void PertRange_HorzExpand(int AValue);
    void PertRange_VertExpand(int AValue);

    /// The control changed its size: repaint, then OnResize.
    void Resize();
    /// One notch of the mouse wheel as the framework reports it: OnMouseWheel first, then,
    /// unless handled, OnMouseWheelUp or OnMouseWheelDown.
    void DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    /// One notch of a sideways wheel (a tilt wheel, a touchpad, Shift + wheel on most
    /// platforms), positive to the left: the columns over the table, the time axis (or the PERT
    /// canvas) over the chart move one step.
    void DoMouseWheelSideways(int WheelDelta, TPoint MousePos);

    // ---- rows and columns on screen (read by the view helpers of the data controller) ----
    /// The displayable rows of the visible-row list with their heights.
    const TDisplayableRows& DisplayableRows() const { return *FDisplayableRows; }
    TDisplayableRows& DisplayableRows_() { return *FDisplayableRows; }
    /// A row's height, visibility or folding changed, or the row lists were rebuilt.
    void RowLayoutChanged();
    /// Height available to rows: the client height less the horizontal scroll-bar strip.
    int RowsViewportHeight() const;
    /// Stores the top row as the drawer does (negative becomes 0, past the visible-row count the
    /// last index), without repainting.
    void StoreTopRowIndex(int AValue);
    /// Stores the left column (negative becomes 0, past the column count the last index),
    /// without repainting.
    void StoreLeftColumnIndex(int AValue);
    /// The vertical scroll bar's range for the rows as they are now: the number of displayable
    /// rows that have to scroll away before the last of them shows.
    int VerticalScrollMax() const;
    /// That range as an index into the visible-row list.
    int VerticalScrollMaxRowIndex() const;
    /// The vertical and the tree scroll bar show the top row and the left column; quietly.
    void PositionVerticalScrollBar();
    void PositionTreeScrollBar();
    /// Opens the cell editor on the first selected cell starting with the character, only while
    /// typing opens editors.
    bool KeyInvokeTreeEditor(QChar AChar);
    /// Opens the cell editor on the first selected cell.
    bool KeyInvokeTreeEditor();
    /// Opens the cell editor on the cell.
    bool KeyInvokeTreeEditor(TGanttCell* ACell);
    /// Shows the note form for the row; true when the user confirmed a changed note and it was stored.
    bool EditRowNote(TGanttRow* ARow);

    // ---- events ----
    TNotifyEvent OnResize;
    TNotifyEvent OnAfterBarDelete;
    TNotifyEvent OnAfterConnectionDelete;
    TNotifyEvent OnUndoRedoStackChanged;
    TNotifyEvent OnUndo;
    TNotifyEvent OnRedo;
    TNotifyEvent OnPushUndo;
    TNotifyEvent OnPushRedo;
    TNotifyEvent OnColumnResized;
    TNotifyEvent OnIndicatorColumnResized;
    TNotifyEvent OnSplitterMoved;
    TNotifyEvent OnColumnCancelSort;
    TNotifyEvent OnColumnCancelFilter;
    TNotifyEvent OnColumnFiltered;
    TNotifyEvent OnRowResized;
    TNotifyEvent OnIndicatorActionGoToBar;
    TNotifyEvent OnIndicatorActionAutoSchedule;
    TNotifyEvent OnIndicatorActionEditNote;
    TMouseEvent OnGanttObjectMouseDown;
    TMouseEvent OnBarMouseDown;
    TMouseEvent OnConnectionMouseDown;
    TMouseEvent OnColumnHeaderMouseDown;
    TMouseEvent OnIndicatorColumnMouseDown;
    TMouseEvent OnIndicatorColumnHeaderMouseDown;
    TMouseEvent OnCellMouseDown;
    TMouseEvent OnTimeScaleMouseDown;
    TMouseEvent OnBarMouseUp;
    TMouseEvent OnColumnHeaderMouseUp;
    TMouseEvent OnCellMouseUp;
    TBaseBarEvent OnAfterDragNewBar;
    TBaseBarEvent OnAfterBarMove;
    TBaseBarEvent OnAfterBarResize;
    TBaseBarEvent OnAfterBarChangeRow;
    TBaseBarEvent OnAfterBarAdd;
    TBaseBarCancelEvent OnBeforeBarMove;
    TBaseBarCancelEvent OnBeforeBarResize;
    TBaseBarCancelEvent OnBeforeBarChangeRow;
    TBaseBarCancelEvent OnBeforeBarAdd;
    TBaseBarCancelEvent OnBeforeBarDelete;
    TBaseConnectionEvent OnAfterConnectionAdd;
    TBaseConnectionCancelEvent OnBeforeConnectionAdd;
    TBaseConnectionCancelEvent OnBeforeConnectionDelete;
    TAfterNewConnectionDragInEvent OnAfterDragNewConnection;
    TDataModifedEvent OnDataModified;
    TDataModifedEvent OnViewModified;
    TColumnTitleEditedEvent OnColumnTitleEdited;
    TColumnSortEvent OnColumnSort;
    TRowDeleteEvent OnRowDelete;
    TRowEvent OnRowAdd;
    TRowEvent OnRowExpand;
    TRowEvent OnRowCollapse;
    TBaseCellEvent OnCellClick;
    TBaseCellEvent OnCellStartEditing;
    TBaseCellEvent OnCellFinishEditing;
    TBaseCellEditEvent OnCellAllowEdit;
    TBaseCellValidateEvent OnCellValidate;
    TSelectionChangedEvent OnSelectionChanged;
    TGanttScrollEvent OnTreeScroll;
    TGanttScrollEvent OnGanttHorizontalScroll;
    TGanttScrollEvent OnGanttVerticalScroll;
    TGanttScrollEvent OnPertHorizontalScroll;
    TGanttScrollEvent OnPertVerticalScroll;
    TCustomDrawBarEvent OnCustomDrawBar;
    TCustomDrawHeaderEvent OnCustomDrawHeader;
    TCustomDrawCellEvent OnCustomDrawCell;
    TIndicatorShowEvent OnShowIndicatorItem;
    TIndicatorItemMouseDownEvent OnIndicatorItemMouseDown;
    TIndicatorItemGetHintEvent OnIndicatorItemGetHint;

    // Events of the underlying control. Drag and dock events are declared for hosts that
    // assign them, but this control never starts a framework drag or dock.
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnStartDrag;
    TNotifyEvent OnDragDrop;
    TNotifyEvent OnDragOver;
    TNotifyEvent OnEndDrag;
    TNotifyEvent OnEndDock;
    TNotifyEvent OnStartDock;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

    /// The control's own wheel handling, bound to OnMouseWheelUp/Down at construction.
    void MouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void MouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);

protected:
    void I_Paint();
    // Thin translators of Qt's input into the calls above.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void RebuildBarIndex() const;

    // ==== hit testing and the mouse press ====
    /// The steps of a press with the left button held, and of one with the right button.
    void LeftButtonDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& ACloseBarButtons);
    void RightButtonDown(int X, int Y);
    /// A press on an indicator glyph: the cell, the item's action and the host's event.
    void PressIndicatorItem(TIndicatorSelector* ASelector, TMouseButton Button, TShiftState Shift, int X, int Y,
                            TSelectionAddMode AAddMode);
    /// The mouse-down events of the object pressed.
    void FireMouseDownEvents(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// The hot object again from the point, when a paint moved what the last move found.
    void RefreshHottrackedForPress(int X, int Y);
    /// Clears the hot mark an object carries.
    static void ClearHotMark(TObject* AObject);
    /// What a press asks of the editors and menus.
    void CloseEditorsForPress();
    void OpenColumnDropDownMenu(int AColumnIndex, TPoint AClientPos);
    void OpenColumnTitleEditor(TGanttColumn* AColumn);
    void OpenTreeCellEditorOnPress(TGanttCell* ACell);
    // The keys' commands (orbelle_keyboard.cpp).
    void CancelOperationByKey();
    void KeyInsert();
    void KeyDelete();
    void ClearSelectedCellContents();
    void ApplyBestFitForSelectedRows();

    // ==== mouse move and release ====
    bool FTreeCellEditor_Active() const;
    void ResetHotMarks();
    void HoverSelecting(TShiftState Shift, int X, int Y, THintInfo& AHint, bool& AForcePaint, bool& ABlockPaint);
    void HoverIndicatorSelector(TIndicatorSelector* ASelector, bool AExtendsSelection, THintInfo& AHint,
                                bool& AForcePaint);
    void MoveRowMouseDown(TShiftState Shift, int X, int Y, THintInfo& AHint);
    void MoveBarMouseDown(TShiftState Shift, int X, int Y, THintInfo& AHint);
    void MoveBarOperation(int X, bool& AForcePaint);
    void MoveSelectionRect(int X, int Y, bool& AForcePaint);
    /// Fires a before-event; a cancel returns to omSelecting. True when not cancelled.
    bool FireBeforeBarEvent(const TBaseBarCancelEvent& AEvent, TGanttBaseBar* ABar);
    static int CountScheduleBars(const TGanttRow* ARow);
    TPoint ToPertCanvas(TPoint APoint) const;
    void ReleaseResizing(int X, int Y);
    void ReleaseBarClick(bool ALeft, TShiftState Shift);
    void ReleaseBarOperation(bool ALeft);
    void ReleaseBarChangeRow(bool ALeft, TGanttBaseBar* APressed);
    void FireMouseUpEvents(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The row and column a move marked hot, so that the next move clears just those.
    TGanttRow* FHotRow = nullptr;
    TGanttColumn* FHotColumn = nullptr;
    TCursor FCursor = crDefault;
    std::vector<std::unique_ptr<TDraftGanttBar>> FDraftBars;
    std::unique_ptr<TDraftPertBar> FDraftPertBar;
    void UpdateDraftInfoPanel();
    // The object of the press running now; forgotten when it is freed during the press.
    TObject* FMouseDownObject = nullptr;
    bool FHottrackedLeft = true;
    bool FConnectionFromLeft = false;
    TBarConnectionType FConnectionType = bcFinishToStart;
    std::unique_ptr<TDraftConnection> FDraftConnection;
    // The paint whose layout the hot object was found in.
    std::uint64_t FHottrackedPaint = 0;
    // Connections, PERT connections and PERT boxes on screen after the last paint.
    std::unique_ptr<TGanttHitCache> FHitCache;
    // ==== paint road and scroll bars ====
    void CreateScrollBars();
    /// The Gantt scroll bar's position as a start date of the time axis.
    TDateTime GanttScrollDate(int APosition) const;
    /// The end of every scroll handler: the host's scroll event, the view report and a repaint.
    void ReportScroll(TObject* Sender, int APosition, const TGanttScrollEvent& AEvent, const QString& AAction);
    /// The column that tree scroll position p shows first; -1 when there is none.
    int TreeScrollColumn(int APosition) const;
    TGanttScrollBar* FTreeScrollBar = nullptr;
    TGanttScrollBar* FGanttScrollBar = nullptr;
    TGanttScrollBar* FVerticalScrollBar = nullptr;
    TGanttScrollBar* FPertHorzScrollBar = nullptr;
    TGanttScrollBar* FPertVertScrollBar = nullptr;
    std::unique_ptr<TBitmap> FBackBitmap;
    std::unique_ptr<TDisplayableRows> FDisplayableRows;
    std::int32_t FSmoothScrollOffset = 0;
    // Wheel rotation not yet worth a whole notch (touchpads send small steps).
    int FWheelRest = 0;
    int FWheelRestSideways = 0;

    TGraphType FGraphType = gtGantt;
    TGanttRowList FRows;
    TGanttRowList FAbsoluteRows;
    TGanttRowList FVisibleRows;
    std::unique_ptr<TGanttColumns> FColumns;
    std::unique_ptr<TPertChartView> FPertChartView;
    std::unique_ptr<TGanttTimeScales> FTimeScales;
    std::unique_ptr<TGanttDateLines> FDateLines;
    std::unique_ptr<TGanttDataController> FDataController;
    std::unique_ptr<TGanttIndicatorColumn> FIndicatorColumn;
    std::unique_ptr<TGanttSplitter> FSplitter;
    QPointer<QMenu> FPopupMenuBar;
    QPointer<QMenu> FPopupMenuCell;
    QPointer<QMenu> FPopupMenuColumn;
    QPointer<QMenu> FPopupMenuRow;
    std::unique_ptr<TGanttOptionsView> FOptionsView;
    std::unique_ptr<TGanttOptionsSelection> FOptionsSelection;
    std::unique_ptr<TGanttOptionsBehaviour> FOptionsBehavior;
    std::unique_ptr<TGanttOptionsSchedule> FOptionsSchedule;
    std::unique_ptr<TGanttLegend> FLegend;
    std::unique_ptr<TGanttResizer> FResizer;
    std::unique_ptr<TGanttSelection> FSelection;
    std::unique_ptr<TGanttColumnDropDownMenu> FColumnDropDownMenu;
    std::unique_ptr<TGanttUndoRedoStack> FUndoRedoStack;
    std::unique_ptr<TVantrelView> FVantrelView;
    std::unique_ptr<TGanttHintController> FHintController;
    std::unique_ptr<TBarButtonManager> FBarButtonManager;
    std::unique_ptr<TGanttRangeAutoFill> FGanttRangeAutoFill;
    std::unique_ptr<TGanttTreeCellEditor> FTreeCellEditor;
    std::unique_ptr<TGanttColumnTitleEditor> FColumnTitleEditor;
    std::int32_t FUpdateCount = 0;
    bool FUpdateBlock = false;
    bool FUpdateBlockOldState = false;
    std::int32_t FTreeWidth = 300;
    TOperationMode FOperationMode = omSelecting;
    TGanttBaseBar* FBarForEvent = nullptr;
    QUuid FBarForEventGUID;
    TGanttRow* FRowMouseDownObj = nullptr;
    std::int32_t FLastIndicatorId = -1;
    TGanttBaseBar* FTempBar = nullptr;
    bool FUSESMOOTHSCROLL = false;
    std::int32_t FHeaderHeight = 40;
    TColor FColor = clWhite;
    TObject* FMouseUpEventObject = nullptr;
    TObject* FLastHotTracked = nullptr;
    TObject* FInitialHottracked_MouseDown = nullptr;
    TObject* FInitialBar = nullptr;
    TObject* FHottracked = nullptr;
    TGanttBaseBar* FBarForEventCreateOpBar = nullptr;
    TPoint FMouseClickPt;
    TDateTime FInitDragStartDate = 0;
    TPoint FInitPertDragPosition;
    std::int32_t FInitDragYOffset_TOP = 0;
    std::int32_t FInitDragYOffset_BOTTOM = 0;
    bool FIsPrinting = false;
    TPoint FStoreBarChangeRowPertRowPos{-1, -1};
    std::unique_ptr<TGanttCalendar> FBaseCalendar;
    std::unique_ptr<TGanttCalendarRepository> FRowCalendarRepository;
    bool FClearBarSelectionOnRightClick = true;
    std::vector<TGanttBarButton*> FBarButtons;
    std::unique_ptr<TGanttDrawer> FDrawer;

    // Scroll state; the drawer's properties reach it here.
    std::int32_t FTopRowIndex = 0;
    std::int32_t FLeftColumnIndex = 0;
    std::int32_t FTopPertPos = 0;
    std::int32_t FLeftPertPos = 0;

    // Framework state.
    bool FConstructing = true;
    bool FLoading = false;
    bool FDestroying = false;
    bool FDesigning = false;
    bool FPainting = false;
    bool FPaintAgain = false;
    std::uint64_t FPaintCount = 0;

    // GUID index of the bars and op bars in the row tree: kept up to date bar by bar, rebuilt
    // whole after bulk changes. While two bars share a GUID (the copy-then-delete moves) the first
    // in tree order must win, which only a rebuild knows, so every change then rebuilds it.
    mutable bool FBarIndexValid = false;
    mutable bool FBarIndexHasDuplicates = false;
    mutable std::uint64_t FBarIndexChanges = 0;
    // A bar is the key of its own entry (its GUID), so the index keeps no copy of the key; a bar
    // whose GUID changes is taken out under the old one (NoteBarGUIDChanged).
    struct TBarGuidKey {
        static const QUuid& KeyOf(TGanttBaseBar* const& ABar);
        static bool IsUsed(TGanttBaseBar* const& ABar) { return ABar != nullptr; }
    };
    mutable TSelfKeyedTable<TGanttBaseBar*, TBarGuidKey> FBarsByGUID;
    mutable TSelfKeyedTable<TGanttBaseBar*, TBarGuidKey> FOpBarsByGUID;
};

} // namespace vantrel
