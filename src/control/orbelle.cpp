#include "control/orbelle.h"

#include "control/ganttcolumndropdownmenu.h"
#include "control/ganttdatelines.h"
#include "control/ganttlegend.h"
#include "control/ganttresizer.h"
#include "control/gantttimescale.h"
#include "control/vantrelview.h"
#include "control/ganttcellautofill.h"
#include "control/ganttbarbuttons.h"
#include "control/ganttbarinfopanel.h"
#include "control/gantthint.h"
#include "control/ganttcolumntitleeditor.h"
#include "control/ganttscrollbar.h"
#include "control/gantttreeeditor.h"
#include "control/gantthitcache.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/barsetchanges.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/editscopes.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/displayablerows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"
#include "model/rowtree.h"
#include "platform/formatsettings.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"

#include <QtCore/QDate>

namespace vantrel {

TIDesignerSelect _ISelectObject;
TIDesignerSelected _ISelectedObject;

// ---------------------------------------------------------------------------------------------
// Construction and destruction

TVantrel::TVantrel(QWidget* AOwner)
    : QWidget(AOwner)
{
    // The parts are built first; until the constructor ends Update and painting do nothing.
    FColumns = std::make_unique<TGanttColumns>(this);
    FRowCalendarRepository = std::make_unique<TGanttCalendarRepository>(this);
    FLegend = std::make_unique<TGanttLegend>(this);
    FTimeScales = std::make_unique<TGanttTimeScales>(this);
    FDateLines = std::make_unique<TGanttDateLines>(this);
    FVantrelView = std::make_unique<TVantrelView>(this);
    FPertChartView = std::make_unique<TPertChartView>(this);
    FUSESMOOTHSCROLL = FVantrelView->SmoothScrolling();
    FDataController = std::make_unique<TGanttDataController>(this);
    FIndicatorColumn = std::make_unique<TGanttIndicatorColumn>(this);
    FSplitter = std::make_unique<TGanttSplitter>(this);
    FOptionsView = std::make_unique<TGanttOptionsView>(this);
    FOptionsSelection = std::make_unique<TGanttOptionsSelection>(this);
    FOptionsBehavior = std::make_unique<TGanttOptionsBehaviour>(this);
    FOptionsSchedule = std::make_unique<TGanttOptionsSchedule>(this);
    FResizer = std::make_unique<TGanttResizer>(this);
    FSelection = std::make_unique<TGanttSelection>(this);
    FTreeCellEditor = std::make_unique<TGanttTreeCellEditor>(this);
    FColumnDropDownMenu = std::make_unique<TGanttColumnDropDownMenu>(this);
    FUndoRedoStack = std::make_unique<TGanttUndoRedoStack>(this);
    FHintController = std::make_unique<TGanttHintController>(this);
    FBarButtonManager = std::make_unique<TBarButtonManager>(this);
    FColumnTitleEditor = std::make_unique<TGanttColumnTitleEditor>(this);
    FGanttRangeAutoFill = std::make_unique<TGanttRangeAutoFill>(this);
    FHitCache = std::make_unique<TGanttHitCache>(this);
    FTreeWidth = 300;
    FOperationMode = omSelecting;
    FHottracked = nullptr;
    FLastHotTracked = nullptr;
    FLastIndicatorId = -1;
    FBaseCalendar = std::make_unique<TGanttCalendar>();
    FBackBitmap = std::make_unique<TBitmap>();
    FDisplayableRows = std::make_unique<TDisplayableRows>(this);
    CreateScrollBars();
    FDrawer = std::make_unique<TGanttDrawer>(this);

    resize(450, 278);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnMouseWheelUp = [this](TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
        MouseWheelUp(Sender, Shift, MousePos, Handled);
    };
    OnMouseWheelDown = [this](TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
        MouseWheelDown(Sender, Shift, MousePos, Handled);
    };
    // The one default band, added while updates are blocked.
    const bool blocked = BlockUpdate();
    FTimeScales->Add();
    EndBlockUpdate(blocked);
    Modified = false;
    ViewModified = false;
    FConstructing = false;
}

TVantrel::~TVantrel()
{
    FDestroying = true;
    // The scroll bars are freed with the widget, after the parts their handlers reach.
    for (TGanttScrollBar* bar : {FTreeScrollBar, FGanttScrollBar, FVerticalScrollBar, FPertHorzScrollBar, FPertVertScrollBar}) {
        bar->OnChange = nullptr;
        bar->OnMouseUp = nullptr;
        bar->OnDownArrowClick = nullptr;
        bar->OnUpArrowClick = nullptr;
    }
    // Rows first, last to first: their bars and cells report to DestroyObject while the rest
    // of the control still exists.
    FAbsoluteRows.Clear();
    FVisibleRows.Clear();
    while (!FRows.IsEmpty()) {
        TGanttRow* row = FRows.Last();
        FRows.Delete(FRows.Count() - 1);
        delete row;
    }
    FColumnTitleEditor.reset();
    FSelection.reset();
    // Buttons that outlive the control must not report back to it.
    for (TGanttBarButton* button : FBarButtons)
        button->FOwner = nullptr;
    FBarButtons.clear();
    FRowCalendarRepository.reset();
    FVantrelView.reset();
    FPertChartView.reset();
    FColumns.reset();
    // Their recorded unit cells report to DestroyObject as they go.
    FTimeScales.reset();
    FDateLines.reset();
    FResizer.reset();
    FDrawer.reset();
    FDataController.reset();
    FIndicatorColumn.reset();
    FOptionsView.reset();
    FOptionsSelection.reset();
    FOptionsBehavior.reset();
    FOptionsSchedule.reset();
    FTreeCellEditor.reset();
    FSplitter.reset();
    FBaseCalendar.reset();
    FColumnDropDownMenu.reset();
    FLegend.reset();
    FHintController.reset();
    FUndoRedoStack.reset();
    FBarButtonManager.reset();
    FGanttRangeAutoFill.reset();
}

// ---------------------------------------------------------------------------------------------
// Lookups

int TVantrel::GetFixedColumnID() const
{
    if (!FColumns)
        return -1;
    for (int i = 0; i < FColumns->Count(); ++i) {
        const TGanttColumn* column = FColumns->Items(i);
        if (column->Visible() && column->FixedTillHere())
            return i;
    }
    return -1;
}

void TVantrel::EnsureRowLists() const
{
    if (FDataController)
        FDataController->EnsureRowLists();
}

const QUuid& TVantrel::TBarGuidKey::KeyOf(TGanttBaseBar* const& ABar)
{
    return ABar->GUID();
}

void TVantrel::RebuildBarIndex() const
{
    FBarsByGUID.Clear();
    FOpBarsByGUID.Clear();
    FBarIndexHasDuplicates = false;
    const auto add = [this](auto& map, TGanttBaseBar* bar) {
        const auto [held, inserted] = map.Insert(bar);
        if (!inserted && held != bar)
            FBarIndexHasDuplicates = true;
    };
    // Tree order, so that the first bar with a GUID wins as in a search from the top.
    ForEachRowInTree(FRows, [&](const TGanttRow* row) {
        for (TGanttBaseBar* bar : row->Bars())
            add(FBarsByGUID, bar);
        if (row->PertBar())
            add(FBarsByGUID, row->PertBar());
        for (TGanttBaseBar* bar : row->OpBars())
            add(FOpBarsByGUID, bar);
        if (row->PertOpBar())
            add(FOpBarsByGUID, row->PertOpBar());
    });
    FBarIndexValid = true;
}

void TVantrel::NoteBarAdded(TGanttBaseBar* ABar, bool AOpBar)
{
    BarSetChanged();
    ++FBarIndexChanges;
    if (!FBarIndexValid || !ABar)
        return;
    auto& map = AOpBar ? FOpBarsByGUID : FBarsByGUID;
    const auto [held, inserted] = map.Insert(ABar);
    // A second bar with the GUID: which one a search from the top finds first, only a walk knows.
    if (!inserted && held != ABar)
        FBarIndexValid = false;
}

void TVantrel::NoteBarRemoved(const TGanttBaseBar* ABar)
{
    BarSetChanged();
    ++FBarIndexChanges;
    if (!FBarIndexValid || !ABar)
        return;
    for (auto* map : {&FBarsByGUID, &FOpBarsByGUID}) {
        TGanttBaseBar** held = map->Find(ABar->GUID());
        if (!held || *held != ABar)
            continue;
        // Another bar with the GUID may have to take its place.
        if (FBarIndexHasDuplicates) {
            FBarIndexValid = false;
            return;
        }
        map->Erase(held);
    }
}

void TVantrel::NoteBarGUIDChanged(TGanttBaseBar* ABar, const QUuid& AOldGUID)
{
    ++FBarIndexChanges;
    if (!FBarIndexValid || !ABar)
        return;
    if (FBarIndexHasDuplicates) {
        FBarIndexValid = false;
        return;
    }
    // Only an indexed bar is held by a row; any other is not the index's concern yet.
    for (auto* map : {&FBarsByGUID, &FOpBarsByGUID}) {
        // The bar answers with its new GUID already: it is found by address on the old one's path.
        TGanttBaseBar** held = map->FindOnPath(AOldGUID, [ABar](TGanttBaseBar* AHeld) { return AHeld == ABar; });
        if (!held)
            continue;
        map->Erase(held);
        NoteBarAdded(ABar, map == &FOpBarsByGUID);
        return;
    }
}

TGanttBaseBar* TVantrel::GetBarByGUID(const QUuid& GUID) const
{
    if (!FBarIndexValid)
        RebuildBarIndex();
    TGanttBaseBar* const* bar = FBarsByGUID.Find(GUID);
    return bar ? *bar : nullptr;
}

TGanttBaseBar* TVantrel::GetOpBarByGUID(const QUuid& GUID) const
{
    if (!FBarIndexValid)
        RebuildBarIndex();
    TGanttBaseBar* const* bar = FOpBarsByGUID.Find(GUID);
    return bar ? *bar : nullptr;
}

TGanttTimeScale* TVantrel::GetGanttTimeScale(int I) const
{
    return FTimeScales ? FTimeScales->Items(I) : nullptr;
}

QString TVantrel::ColumnsText() const
{
    return FColumns ? FColumns->SaveToText() : QString();
}

void TVantrel::SetColumnsText(const QString& AText)
{
    if (FColumns && AText != FColumns->SaveToText())
        FColumns->LoadFromText(AText);
}

QString TVantrel::GetVersion() const
{
    static const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                                          "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    const QDate built = QDate::fromString(QStringLiteral(VANTREL_BUILD_DATE), Qt::ISODate);
    if (!built.isValid())
        return QString();
    return QString::number(built.day()) + QStringLiteral(" - ") + QLatin1String(kMonths[built.month() - 1])
           + QLatin1Char(' ') + QString::number(built.year());
}

// ---------------------------------------------------------------------------------------------
// Update counting and painting

void TVantrel::BeginUpdate()
{
    ++FUpdateCount;
}

bool TVantrel::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && !FUpdateBlock && !FDestroying) {
        if (FDataController)
            FDataController->RefreshCriticalPath();
        Repaint();
    }
    return FUpdateCount == 0;
}

bool TVantrel::BlockUpdate()
{
    const bool previous = FUpdateBlock;
    FUpdateBlockOldState = FUpdateBlock;
    FUpdateBlock = true;
    return previous;
}

void TVantrel::EndBlockUpdate(bool AState)
{
    FUpdateBlock = AState;
}

void TVantrel::EndBlockUpdate_RestoreOldState()
{
    FUpdateBlock = FUpdateBlockOldState;
}

void TVantrel::Update()
{
    // Every setter of every part ends here: a column, an option or a calendar may now show the
    // automatic cells differently, including those of rows no paint will reach.
    TGanttRow::AutoCellInputsChanged();
    if (FUpdateBlock || FUpdateCount > 0 || FLoading)
        return;
    Paint();
}

void TVantrel::Repaint()
{
    Paint();
}

void TVantrel::Paint()
{
    I_Paint();
}

void TVantrel::BeginLoading()
{
    FLoading = true;
}

void TVantrel::Loaded()
{
    FLoading = false;
    I_Paint();
}

void TVantrel::I_Paint()
{
    if (FUpdateCount > 0 || FUpdateBlock || FLoading || FConstructing || FDestroying)
        return;
    // Host code can run inside a paint (events of parts that rebuild derived state); an Update
    // from there paints once more afterwards instead of re-entering.
    if (FPainting) {
        FPaintAgain = true;
        return;
    }
    FPainting = true;
    // A host that asks for a new paint from every paint must not hold the control forever.
    constexpr int kMaxPasses = 4;
    int passes = 0;
    try {
        do {
            FPaintAgain = false;
            {
                // Painting rebuilds derived state (summary bars); that must never take a snapshot,
                // which would empty the redo stack on a mere repaint.
                TUndoBlockScope undoBlock(FUndoRedoStack.get());
                const TRect client(0, 0, width(), height());
                FBackBitmap->SetSize(client.Width(), client.Height());
                TCanvas& canvas = FBackBitmap->Canvas();
                canvas.FillRect(client);
                SetScrollerPositions();
                // The bars are ranged inside their update brackets so that none repaints on its
                // own; they are painted once afterwards.
                const std::array<TGanttScrollBar*, 5> bars{FTreeScrollBar, FVerticalScrollBar, FGanttScrollBar,
                                                           FPertHorzScrollBar, FPertVertScrollBar};
                for (TGanttScrollBar* bar : bars)
                    bar->BeginUpdate();
                UpdateTreeScroller();
                UpdateVerticalScroller();
                UpdateGanttScroller();
                UpdatePertScroller();
                // The thumbs show the top row and the left column however they were set (a
                // setter, an undo, a filter, rows folded or unfolded above the top).
                PositionVerticalScrollBar();
                PositionTreeScrollBar();
                for (TGanttScrollBar* bar : bars)
                    bar->EndUpdate();
                for (TGanttScrollBar* bar : bars) {
                    if (!bar->isHidden())
                        bar->Paint();
                }
                // Summary bars are derived state that every paint settles.
                FDataController->RebuildSummaryBars();
                // The time-scale cells this paint does not draw again are freed after it, so the
                // recorded cells stay those on screen however often the layout moves.
                FTimeScales->BeginUnitRecording();
                FDrawer->Draw(canvas, client);
                FTimeScales->EndUnitRecording();
                // The drawer may have moved the top row or the left column into range.
                PositionVerticalScrollBar();
                PositionTreeScrollBar();
                ClearScrollBarCorner(canvas);
                // The caption editor is a child over the header; it stays above the new picture.
                if (FColumnTitleEditor) {
                    if (QLineEdit* edit = FColumnTitleEditor->Edit(); edit && edit->isVisible())
                        edit->repaint();
                }
            }
            ++FPaintCount;
        } while (FPaintAgain && !FDestroying && ++passes < kMaxPasses);
    } catch (...) {
        FPainting = false;
        throw;
    }
    FPainting = false;
    // The screen shows the new picture at the window system's next paint.
    update();
}

// ---------------------------------------------------------------------------------------------
// Properties and geometry

void TVantrel::SetGraphType(TGraphType AValue)
{
    // A hint names an object of the view that goes; it must not stay over the other one.
    if (AValue != FGraphType && FHintController)
        FHintController->WithdrawHint(false);
    FGraphType = AValue;
    Update();
}

void TVantrel::SetHeaderHeight(int AValue)
{
    FHeaderHeight = AValue;
    Update();
}

int TVantrel::GetTreeWidth() const
{
    if (!FIsPrinting && FTreeWidth > width() - 25)
        return std::max(0, width() - 25);
    return FTreeWidth;
}

void TVantrel::SetTreeWidth(int Value)
{
    PostTreeEditor();
    FTreeWidth = std::max(0, Value);
    Update();
}

int TVantrel::TableWidth() const
{
    return std::max(0, width() - GetTreeWidth()) - (FSplitter ? FSplitter->Width() : 0) - ScrollBarSize;
}

int TVantrel::GetHeaderHeight() const
{
    return std::max(FHeaderHeight, FTimeScales ? FTimeScales->VisibleHeight() : 0);
}

TPoint TVantrel::GetGraphSize(TDateTime AStartDate, TDateTime AEndDate, bool ATree, bool ATable, bool ALegend) const
{
    return FVantrelView ? FVantrelView->GetGraphSize(AStartDate, AEndDate, ATree, ATable, ALegend) : TPoint();
}

void TVantrel::ClearTimeScaleUnits()
{
    if (FTimeScales)
        FTimeScales->ClearTimeScaleUnits();
}

void TVantrel::SetTopRowIndex(int AValue)
{
    PostTreeEditor();
    // A pending rebuild of the lists would hold the old value inside them; it runs first so that
    // the new value is not held by it.
    EnsureRowLists();
    StoreTopRowIndex(std::min(AValue, VerticalScrollMaxRowIndex()));
    Update();
}

void TVantrel::SetLeftColumnIndex(int AValue)
{
    PostTreeEditor();
    HideTreeColumnDropDownMenu();
    StoreLeftColumnIndex(AValue);
    Update();
}

bool TVantrel::DesignHitTest(TPoint AClientPos) const
{
    try {
        return AClientPos.Y <= GetHeaderHeight() || AClientPos.Y >= height() - ScrollBarSize;
    } catch (...) {
        return false;
    }
}

void TVantrel::HideTreeColumnDropDownMenu()
{
    if (FColumnDropDownMenu)
        FColumnDropDownMenu->HideMenu();
}

void TVantrel::ShowColumnDropDownMenu(int AColumnIndex, TPoint AClientPos)
{
    if (!FColumnDropDownMenu)
        return;
    FColumnDropDownMenu->HideMenu();
    FColumnDropDownMenu->FColumnIndex = AColumnIndex;
    // The menu takes the coordinates of the control's parent window.
    FColumnDropDownMenu->ShowAt(AColumnIndex, x() + AClientPos.X, y() + AClientPos.Y);
}

// ---------------------------------------------------------------------------------------------
// Change reports and destruction bookkeeping

void TVantrel::SetModified(TObject* Sender, const QString& Action)
{
    Modified = true;
    if (OnDataModified)
        OnDataModified(Sender, Action);
}

void TVantrel::SetViewModified(TObject* Sender, const QString& Action)
{
    ViewModified = true;
    if (OnViewModified)
        OnViewModified(Sender, Action);
}

void TVantrel::SetBarForEvent(TGanttBaseBar* ABar)
{
    FBarForEvent = ABar;
    FBarForEventGUID = ABar ? ABar->GUID() : QUuid();
}

void TVantrel::DestroyObject(TObject* AObject)
{
    if (!AObject)
        return;
    // Forget every reference the control keeps, not only the hot and pressed objects: a freed
    // row or bar must never be read again by the next mouse move or release.
    auto forget = [AObject](auto*& field) {
        if (static_cast<TObject*>(field) == AObject)
            field = nullptr;
    };
    forget(FMouseUpEventObject);
    forget(FLastHotTracked);
    forget(FInitialHottracked_MouseDown);
    forget(FInitialBar);
    forget(FHottracked);
    forget(FBarForEvent);
    forget(FTempBar);
    forget(FRowMouseDownObj);
    forget(FBarForEventCreateOpBar);
    forget(FHotRow);
    forget(FHotColumn);
    // A freed row has reported each of its bars already.
    if (const auto* bar = dynamic_cast<const TGanttBaseBar*>(AObject))
        NoteBarRemoved(bar);
    forget(FMouseDownObject);
    // The hit test's lists of what is on screen may hold the object.
    if (FHitCache)
        FHitCache->Invalidate();
    // A row's expand box and glyph selector are hit-test objects of their own and go with it.
    if (auto* row = dynamic_cast<TGanttRow*>(AObject)) {
        std::erase_if(FDraftBars, [row](const auto& draft) { return draft->Row() == row; });
        if (FDraftPertBar && FDraftPertBar->Row() == row)
            FDraftPertBar.reset();
        DestroyObject(row->RowCollapser());
        DestroyObject(row->IndicatorSelector());
    }
    if (FSelection)
        FSelection->ForgetObject(AObject);
    // A release must never write into a freed row or column.
    if (FResizer)
        FResizer->ForgetObject(AObject);
    if (FHintController)
        FHintController->ForgetObject(AObject);
    // A caption edit of a freed column closes unwritten.
    if (FColumnTitleEditor)
        FColumnTitleEditor->ForgetObject(AObject);
    // The menu closes with its column, so that no click acts on a freed or another column.
    if (FColumnDropDownMenu)
        FColumnDropDownMenu->ForgetObject(AObject);
    // The next paint resets only the rows the last one drew; a freed row is not among them.
    if (FDrawer)
        FDrawer->ForgetObject(AObject);
    // The manager closes the buttons shown at a freed bar (before the loop below clears them).
    if (FBarButtonManager)
        FBarButtonManager->ForgetObject(AObject);
    // A shown bar button must never paint from a freed bar.
    for (TGanttBarButton* button : FBarButtons) {
        if (static_cast<TObject*>(button->FBar) == AObject)
            button->FBar = nullptr;
    }
}

void TVantrel::RegisterBarButton(TGanttBarButton* AButton)
{
    if (AButton && std::find(FBarButtons.begin(), FBarButtons.end(), AButton) == FBarButtons.end())
        FBarButtons.push_back(AButton);
}

void TVantrel::UnregisterBarButton(TGanttBarButton* AButton)
{
    if (FMouseDownObject == AButton)
        FMouseDownObject = nullptr;
    const auto it = std::find(FBarButtons.begin(), FBarButtons.end(), AButton);
    if (it != FBarButtons.end())
        FBarButtons.erase(it);
}

void TVantrel::ApplyDefaultBarOptions(TGanttBaseBar* ABar, const TGanttDefaultBarOptions* AOptions)
{
    if (!ABar || !AOptions)
        return;
    const TUpdateBlockScope block(this);
    if (!AOptions->ApplyOptions())
        return;
    ABar->SetColor(AOptions->Color());
    ABar->SetBorder(AOptions->Border());
    ABar->SetBorderWidth(AOptions->BorderWidth());
    ABar->SetBorderColor(AOptions->BorderColor());
    if (dfTextBarFont)
        ABar->TextSettings()->SetFont(dfTextBarFont);
    if (const auto* textOptions = dynamic_cast<const TGanttDefaultTextBarOptions*>(AOptions)) {
        if (auto* textBar = dynamic_cast<TGanttTextBar*>(ABar)) {
            textBar->SetTitleFont(*textOptions->TitleFont());
            textBar->SetFont(*textOptions->Font());
            textBar->SetTransparent(textOptions->Transparent());
            textBar->SetShowTitle(textOptions->ShowTitle());
        }
    }
    if (const auto* taskOptions = dynamic_cast<const TGanttDefaultTaskBarOptions*>(AOptions)) {
        if (auto* taskBar = dynamic_cast<TGanttTaskBar*>(ABar)) {
            taskBar->DrawOptions.DrawStyle = taskOptions->DrawStyle();
            taskBar->DrawOptions.GradientStartColor = taskOptions->GradientStartColor();
            taskBar->DrawOptions.GradientEndColor = taskOptions->GradientEndColor();
            taskBar->DrawOptions.GradientDirection = taskOptions->GradientDirection();
            taskBar->DrawOptions.BrushStyle = taskOptions->BrushStyle();
            taskBar->DrawOptions.PatternColor = taskOptions->PatternColor();
            taskBar->DrawOptions.ProgressColor = taskOptions->ProgressColor();
        }
    }
}

void TVantrel::ShowInfoPanel(TPoint APoint)
{
    BarInfoPanel()->SetPivotPoint(APoint);
    BarInfoPanel()->SetVisible(true);
}

void TVantrel::HideInfoPanel()
{
    BarInfoPanel()->SetVisible(false);
}

void TVantrel::UpdateInfoPanel(const QString& ACaption, const QString& ASubtext, const QString& ASmallHint,
                               const QString& ARessource)
{
    BarInfoPanel()->SetCaption(ACaption);
    BarInfoPanel()->SetSubtext(ASubtext);
    BarInfoPanel()->SetSmallHint(ASmallHint);
    BarInfoPanel()->SetSubLabelRessource(ARessource);
    BarInfoPanel()->SetErrorSection(false);
    BarInfoPanel()->SetErrorMsg(QString());
    BarInfoPanel()->SetVisible(true);
}

void TVantrel::UpdateInfoPanel(const QString& ACaption, TDateTime AStart, TDateTime AEnde, double AEffectiveDuration,
                               const QString& ASmallHint, const QString& ARessource)
{
    const TDateTime start = std::min(AStart, AEnde);
    const TDateTime later = std::max(AStart, AEnde);
    const TDateTime end = AStart == AEnde ? later : later - 1;
    const QString subtext = _grs_movetaskstart.Text() + QStringLiteral(" ") + DayToStr(start) + QStringLiteral("\r\n")
                            + _grs_movetaskfinish.Text() + QStringLiteral("    ") + DayToStr(end) + QStringLiteral("\r\n")
                            + _grd_movetaskduration.Text() + QStringLiteral("   ") + FloatToStr(AEffectiveDuration)
                            + QStringLiteral(" ") + _grs_lc_days.Text();
    UpdateInfoPanel(ACaption, subtext, ASmallHint, ARessource);
}

void TVantrel::UpdateInfoPanelErr(bool AError, const QString& AMessage)
{
    BarInfoPanel()->SetErrorSection(AError);
    BarInfoPanel()->SetErrorMsg(AMessage);
}

TBarInfoPanel* TVantrel::BarInfoPanel() const
{
    return FDrawer ? FDrawer->BarInfoPanel() : nullptr;
}

void TVantrel::DestroyObjectTreeEditorCell(TGanttCell* ACell)
{
    if (FTreeCellEditor)
        FTreeCellEditor->DestroyObjCheck(ACell);
    if (FColumns)
        FColumns->ForgetEditedCell(ACell);
}

void TVantrel::PostTreeEditor()
{
    if (FTreeCellEditor && FTreeCellEditor->Cell())
        FTreeCellEditor->PostEditor(0);
}

bool TVantrel::OpenTreeCellEditor(TGanttCell* ACell, QChar AChar)
{
    const TGanttColumn* column = ACell && FDataController ? FDataController->ColumnOfCell(ACell) : nullptr;
    if (!column || column->ReadOnly() || !FTreeCellEditor)
        return false;
    FTreeCellEditor->CreateEditor(ACell, AChar);
    return FTreeCellEditor->Active();
}

} // namespace vantrel
