#pragma once
// The option objects of the main control: view, selection, behaviour and schedule settings, and
// the default look of new bars, of cells and of the critical path. They are plain values with a
// back reference to the control; only the setters that change what is already on screen repaint
// it. A host or a designer sets them through their properties, and a form stores every property
// that does not hold its declared default.

#include "foundation/ganttconsts.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/graphicsenums.h"
#include "vantrel_export.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

class TVantrel;

/// Base of the option objects: the owner reference, copying and the declared defaults.
class VANTREL_EXPORT TGanttOptionsPersistent : public QObject {
    Q_OBJECT

public:
    explicit TGanttOptionsPersistent(TVantrel* AOwner);
    ~TGanttOptionsPersistent() override;

    /// The main control the options belong to; null for free-standing options.
    TVantrel* Owner() const { return FOwner; }

    /// Copies the values of another option object (never its owner). A source of an unrelated
    /// class, a null source and the object itself are ignored.
    virtual void Assign(const TGanttOptionsPersistent* Source) = 0;

    /// Whether the published property has a declared default.
    bool HasDeclaredDefault(const char* PropertyName) const;
    /// Whether the published property holds its declared default (false when it has none).
    bool IsDefault(const char* PropertyName) const;
    /// Whether a form stores the published property: unless it holds its declared default.
    /// False for a name that is no published property.
    bool IsStored(const char* PropertyName) const;

protected:
    /// The declared default of a property, or an invalid variant when it has none.
    virtual QVariant DeclaredDefault(QByteArrayView PropertyName) const;
    /// Repaints the owner, when there is one.
    void OwnerUpdate() const;
    /// Recolours the owner's scroll bars and then repaints it, when there is an owner.
    void OwnerRecolour() const;

    /// One entry of a class's table of declared defaults.
    struct TDeclaredDefault {
        const char* Name;
        QVariant Value;
    };
    /// The value the table gives the property, or an invalid variant when it names none.
    static QVariant FindDeclaredDefault(const std::vector<TDeclaredDefault>& ATable, QByteArrayView APropertyName);

private:
    TVantrel* FOwner;
};

// ---------------------------------------------------------------------------------------------

/// The critical-path line: shown or not, its colour and pen style.
class VANTREL_EXPORT TCriticalPathOptions : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vantrel::TPenStyle PenStyle READ PenStyle WRITE SetPenStyle)

public:
    explicit TCriticalPathOptions(TVantrel* AOwner);

    void Assign(const TGanttOptionsPersistent* Source) override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    TPenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(TPenStyle AValue) { FPenStyle = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    bool FVisible = false;
    TColor FColor = clRed;
    TPenStyle FPenStyle = psDot;
};

/// The values the main control copies onto each new bar of one kind while ApplyOptions is set.
class VANTREL_EXPORT TGanttDefaultBarOptions : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Border READ Border WRITE SetBorder)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(vantrel::TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(bool ApplyOptions READ ApplyOptions WRITE SetApplyOptions)

public:
    explicit TGanttDefaultBarOptions(TVantrel* AOwner);

    /// Copies the bar values from any bar options.
    void Assign(const TGanttOptionsPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    bool Border() const { return FBorder; }
    void SetBorder(bool AValue) { FBorder = AValue; }
    std::int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(std::int32_t AValue) { FBorderWidth = AValue; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor AValue) { FBorderColor = AValue; }
    /// While set, the control copies these values onto every new bar of the matching kind.
    bool ApplyOptions() const { return FApplyOptions; }
    void SetApplyOptions(bool AValue) { FApplyOptions = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    TColor FColor = clBlack;
    bool FBorder = true;
    std::int32_t FBorderWidth = 1;
    TColor FBorderColor = clBlack;
    bool FApplyOptions = true;
};

/// Defaults of new task bars: the bar values and the fill.
class VANTREL_EXPORT TGanttDefaultTaskBarOptions : public TGanttDefaultBarOptions {
    Q_OBJECT
    Q_PROPERTY(vantrel::TGanttBarDrawStyle DrawStyle READ DrawStyle WRITE SetDrawStyle)
    Q_PROPERTY(vantrel::TColor GradientStartColor READ GradientStartColor WRITE SetGradientStartColor)
    Q_PROPERTY(vantrel::TColor GradientEndColor READ GradientEndColor WRITE SetGradientEndColor)
    Q_PROPERTY(vantrel::TGradientDirection GradientDirection READ GradientDirection WRITE SetGradientDirection)
    Q_PROPERTY(vantrel::TBrushStyle BrushStyle READ BrushStyle WRITE SetBrushStyle)
    Q_PROPERTY(vantrel::TColor PatternColor READ PatternColor WRITE SetPatternColor)
    Q_PROPERTY(vantrel::TColor ProgressColor READ ProgressColor WRITE SetProgressColor)

public:
    explicit TGanttDefaultTaskBarOptions(TVantrel* AOwner);

    /// Copies the bar values from any bar options, the fill only from task-bar options.
    void Assign(const TGanttOptionsPersistent* Source) override;

    TGanttBarDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TGanttBarDrawStyle AValue) { FDrawStyle = AValue; }
    TColor GradientStartColor() const { return FGradientStartColor; }
    void SetGradientStartColor(TColor AValue) { FGradientStartColor = AValue; }
    TColor GradientEndColor() const { return FGradientEndColor; }
    void SetGradientEndColor(TColor AValue) { FGradientEndColor = AValue; }
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection AValue) { FGradientDirection = AValue; }
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle AValue) { FBrushStyle = AValue; }
    TColor PatternColor() const { return FPatternColor; }
    void SetPatternColor(TColor AValue) { FPatternColor = AValue; }
    TColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(TColor AValue) { FProgressColor = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    TGanttBarDrawStyle FDrawStyle = dsSolid;
    TColor FGradientStartColor = clNavy;
    TColor FGradientEndColor = clBlue;
    TGradientDirection FGradientDirection = gdHorizontal;
    TBrushStyle FBrushStyle = bsDiagCross;
    TColor FPatternColor = clWhite;
    TColor FProgressColor = clWhite;
};

/// Defaults of new progress bars.
class VANTREL_EXPORT TGanttDefaultProgressBarOptions : public TGanttDefaultBarOptions {
    Q_OBJECT

public:
    explicit TGanttDefaultProgressBarOptions(TVantrel* AOwner);
};

/// Defaults of new milestones.
class VANTREL_EXPORT TGanttDefaultMileStoneBarOptions : public TGanttDefaultBarOptions {
    Q_OBJECT

public:
    explicit TGanttDefaultMileStoneBarOptions(TVantrel* AOwner);
};

/// Defaults of new image bars.
class VANTREL_EXPORT TGanttDefaultImageBarOptions : public TGanttDefaultBarOptions {
    Q_OBJECT

public:
    explicit TGanttDefaultImageBarOptions(TVantrel* AOwner);
};

/// Defaults of summary bars.
class VANTREL_EXPORT TGantTDefaultSummaryBarOptions : public TGanttDefaultBarOptions {
    Q_OBJECT

public:
    explicit TGantTDefaultSummaryBarOptions(TVantrel* AOwner);
};

/// Defaults of new text bars: the bar values, the two fonts and the title and transparency.
class VANTREL_EXPORT TGanttDefaultTextBarOptions : public TGanttDefaultBarOptions {
    Q_OBJECT
    Q_PROPERTY(vantrel::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(vantrel::TFont* TitleFont READ TitleFont WRITE SetTitleFont)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool ShowTitle READ ShowTitle WRITE SetShowTitle)

public:
    explicit TGanttDefaultTextBarOptions(TVantrel* AOwner);
    ~TGanttDefaultTextBarOptions() override;

    /// Copies the bar values from any bar options, fonts and flags only from text-bar options.
    void Assign(const TGanttOptionsPersistent* Source) override;

    /// The options' own font; change it in place or through SetFont.
    TFont* Font() const { return FFont.get(); }
    /// Copies the font's attributes; the given font stays the caller's. Null is ignored.
    void SetFont(const TFont* AValue);
    void SetFont(const TFont& AValue) { SetFont(&AValue); }
    TFont* TitleFont() const { return FTitleFont.get(); }
    /// Copies the font's attributes; the given font stays the caller's. Null is ignored.
    void SetTitleFont(const TFont* AValue);
    void SetTitleFont(const TFont& AValue) { SetTitleFont(&AValue); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValue) { FTransparent = AValue; }
    bool ShowTitle() const { return FShowTitle; }
    void SetShowTitle(bool AValue) { FShowTitle = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TFont> FTitleFont;
    bool FTransparent = false;
    bool FShowTitle = true;
};

/// Defaults of new cells: font and colour, and whether the in-place editor uses the cell font.
class VANTREL_EXPORT TGanttDefaultCellOptions : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(vantrel::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool UseFontForEditor READ UseFontForEditor WRITE SetUseFontForEditor)

public:
    explicit TGanttDefaultCellOptions(TVantrel* AOwner);
    ~TGanttDefaultCellOptions() override;

    void Assign(const TGanttOptionsPersistent* Source) override;

    /// The options' own font; change it in place or through SetFont.
    TFont* Font() const { return FFont.get(); }
    /// Copies the font's attributes; the given font stays the caller's. Null is ignored.
    void SetFont(const TFont* AValue);
    void SetFont(const TFont& AValue) { SetFont(&AValue); }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    bool UseFontForEditor() const { return FUseFontForEditor; }
    void SetUseFontForEditor(bool AValue) { FUseFontForEditor = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    std::unique_ptr<TFont> FFont;
    TColor FColor = clWhite;
    bool FUseFontForEditor = true;
};

// ---------------------------------------------------------------------------------------------

/// The look of the table and chart, and the defaults of new rows, bars and cells.
class VANTREL_EXPORT TGanttOptionsView : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(vantrel::TColor GridLineColor READ GridLineColor WRITE SetGridLineColor)
    Q_PROPERTY(vantrel::TColor GridProgressSplitLineColor READ GridProgressSplitLineColor WRITE SetGridProgressSplitLineColor)
    Q_PROPERTY(bool DrawGridLinesSoft READ DrawGridLinesSoft WRITE SetDrawGridLinesSoft)
    Q_PROPERTY(vantrel::TColor GridLineSoftColor READ GridLineSoftColor WRITE SetGridLineSoftColor)
    Q_PROPERTY(vantrel::TColor GridLineBorderColor READ GridLineBorderColor WRITE SetGridLineBorderColor)
    Q_PROPERTY(vantrel::TColor SelectionRangeColor READ SelectionRangeColor WRITE SetSelectionRangeColor)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(bool ShowVerticalGridLines READ ShowVerticalGridLines WRITE SetShowVerticalGridLines)
    Q_PROPERTY(vantrel::TCriticalPathOptions* CriticalPathOptions READ CriticalPathOptions CONSTANT)
    Q_PROPERTY(vantrel::TGanttDefaultTaskBarOptions* DefaultTaskBarOptions READ DefaultTaskBarOptions CONSTANT)
    Q_PROPERTY(vantrel::TGanttDefaultProgressBarOptions* DefaultProgressBarOptions READ DefaultProgressBarOptions CONSTANT)
    Q_PROPERTY(vantrel::TGanttDefaultMileStoneBarOptions* DefaultMileStoneBarOptions READ DefaultMileStoneBarOptions CONSTANT)
    Q_PROPERTY(vantrel::TGanttDefaultTextBarOptions* DefaultTextBarOptions READ DefaultTextBarOptions CONSTANT)
    Q_PROPERTY(vantrel::TGanttDefaultImageBarOptions* DefaultImageBarOptions READ DefaultImageBarOptions CONSTANT)
    Q_PROPERTY(vantrel::TGantTDefaultSummaryBarOptions* DefaultSummaryBarOptions READ DefaultSummaryBarOptions CONSTANT)
    Q_PROPERTY(vantrel::TGanttDefaultCellOptions* DefaultCellOptions READ DefaultCellOptions CONSTANT)
    Q_PROPERTY(bool TaskBarMaxHeight READ TaskBarMaxHeight WRITE SetTaskBarMaxHeight)
    Q_PROPERTY(bool ProgressBarMaxHeight READ ProgressBarMaxHeight WRITE SetProgressBarMaxHeight)
    Q_PROPERTY(bool ShowBarButtons READ ShowBarButtons WRITE SetShowBarButtons)
    Q_PROPERTY(QString NoDataToDisplay READ NoDataToDisplay WRITE SetNoDataToDisplay)
    Q_PROPERTY(vantrel::TColor ColorHot READ ColorHot WRITE SetColorHot)
    Q_PROPERTY(vantrel::TColor ColorHotDarker READ ColorHotDarker WRITE SetColorHotDarker)
    Q_PROPERTY(vantrel::TColor ColorSelected READ ColorSelected WRITE SetColorSelected)

public:
    /// Creates the eight nested option objects with the same owner, then gives the bar kinds
    /// their colours and the text bars and cells copies of the default fonts.
    explicit TGanttOptionsView(TVantrel* AOwner);
    ~TGanttOptionsView() override;

    /// Copies every value, the nested options included, then recolours and repaints the owner.
    void Assign(const TGanttOptionsPersistent* Source) override;

    TColor GridLineColor() const { return FGridLineColor; }
    /// Stores and repaints.
    void SetGridLineColor(TColor AValue);
    TColor GridProgressSplitLineColor() const { return FGridProgressSplitLineColor; }
    void SetGridProgressSplitLineColor(TColor AValue) { FGridProgressSplitLineColor = AValue; }
    bool DrawGridLinesSoft() const { return FDrawGridLinesSoft; }
    /// Stores and repaints.
    void SetDrawGridLinesSoft(bool AValue);
    TColor GridLineSoftColor() const { return FGridLineSoftColor; }
    /// Stores and repaints.
    void SetGridLineSoftColor(TColor AValue);
    TColor GridLineBorderColor() const { return FGridLineBorderColor; }
    /// Stores and repaints.
    void SetGridLineBorderColor(TColor AValue);
    TColor SelectionRangeColor() const { return FSelectionRangeColor; }
    /// Stores and repaints.
    void SetSelectionRangeColor(TColor AValue);
    /// Height in pixels of a new row.
    std::int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    /// Stores the height, at least 1; repaints nothing (only new rows read it).
    void SetDefaultRowHeight(std::int32_t AValue);
    bool ShowVerticalGridLines() const { return FShowVerticalGridLines; }
    void SetShowVerticalGridLines(bool AValue) { FShowVerticalGridLines = AValue; }

    TCriticalPathOptions* CriticalPathOptions() const { return FCriticalPathOptions.get(); }
    TGanttDefaultTaskBarOptions* DefaultTaskBarOptions() const { return FDefaultTaskBarOptions.get(); }
    TGanttDefaultProgressBarOptions* DefaultProgressBarOptions() const { return FDefaultProgressBarOptions.get(); }
    TGanttDefaultMileStoneBarOptions* DefaultMileStoneBarOptions() const { return FDefaultMileStoneBarOptions.get(); }
    TGanttDefaultTextBarOptions* DefaultTextBarOptions() const { return FDefaultTextBarOptions.get(); }
    TGanttDefaultImageBarOptions* DefaultImageBarOptions() const { return FDefaultImageBarOptions.get(); }
    TGantTDefaultSummaryBarOptions* DefaultSummaryBarOptions() const { return FDefaultSummaryBarOptions.get(); }
    TGanttDefaultCellOptions* DefaultCellOptions() const { return FDefaultCellOptions.get(); }

    bool TaskBarMaxHeight() const { return FTaskBarMaxHeight; }
    void SetTaskBarMaxHeight(bool AValue) { FTaskBarMaxHeight = AValue; }
    bool ProgressBarMaxHeight() const { return FProgressBarMaxHeight; }
    void SetProgressBarMaxHeight(bool AValue) { FProgressBarMaxHeight = AValue; }
    bool ShowBarButtons() const { return FShowBarButtons; }
    void SetShowBarButtons(bool AValue) { FShowBarButtons = AValue; }
    /// Shown by the tree when the table has no rows.
    QString NoDataToDisplay() const { return FNoDataToDisplay; }
    void SetNoDataToDisplay(const QString& AValue) { FNoDataToDisplay = AValue; }
    TColor ColorHot() const { return FColorHot; }
    /// Stores, recolours the scroll bars and repaints.
    void SetColorHot(TColor AValue);
    TColor ColorHotDarker() const { return FColorHotDarker; }
    /// Stores, recolours the scroll bars and repaints.
    void SetColorHotDarker(TColor AValue);
    TColor ColorSelected() const { return FColorSelected; }
    /// Stores, recolours the scroll bars and repaints.
    void SetColorSelected(TColor AValue);

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    TColor FGridLineColor = RGB(212, 212, 212);
    TColor FGridProgressSplitLineColor = RGB(232, 232, 232);
    bool FDrawGridLinesSoft = true;
    TColor FGridLineSoftColor = RGB(242, 242, 242);
    TColor FGridLineBorderColor = RGB(182, 182, 182);
    TColor FSelectionRangeColor = RGB(118, 4, 46);
    std::int32_t FDefaultRowHeight = 24;
    bool FShowVerticalGridLines = true;
    std::unique_ptr<TCriticalPathOptions> FCriticalPathOptions;
    std::unique_ptr<TGanttDefaultTaskBarOptions> FDefaultTaskBarOptions;
    std::unique_ptr<TGanttDefaultProgressBarOptions> FDefaultProgressBarOptions;
    std::unique_ptr<TGanttDefaultMileStoneBarOptions> FDefaultMileStoneBarOptions;
    std::unique_ptr<TGanttDefaultTextBarOptions> FDefaultTextBarOptions;
    std::unique_ptr<TGanttDefaultImageBarOptions> FDefaultImageBarOptions;
    std::unique_ptr<TGantTDefaultSummaryBarOptions> FDefaultSummaryBarOptions;
    std::unique_ptr<TGanttDefaultCellOptions> FDefaultCellOptions;
    bool FTaskBarMaxHeight = false;
    bool FProgressBarMaxHeight = false;
    bool FShowBarButtons = true;
    QString FNoDataToDisplay;
    TColor FColorHot = RGB(213, 159, 159);
    TColor FColorHotDarker = RGB(188, 103, 103);
    TColor FColorSelected = RGB(234, 206, 206);
};

/// What the user may select and how.
class VANTREL_EXPORT TGanttOptionsSelection : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool CellSelect READ CellSelect WRITE SetCellSelect)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool ShowSelectionFrame READ ShowSelectionFrame WRITE SetShowSelectionFrame)
    Q_PROPERTY(bool IndicatorRowQuickSelect READ IndicatorRowQuickSelect WRITE SetIndicatorRowQuickSelect)
    Q_PROPERTY(bool HeaderColumnQuickSelect READ HeaderColumnQuickSelect WRITE SetHeaderColumnQuickSelect)

public:
    explicit TGanttOptionsSelection(TVantrel* AOwner);

    void Assign(const TGanttOptionsPersistent* Source) override;

    bool CellSelect() const { return FCellSelect; }
    void SetCellSelect(bool AValue) { FCellSelect = AValue; }
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool AValue) { FMultiSelect = AValue; }
    bool ShowSelectionFrame() const { return FShowSelectionFrame; }
    void SetShowSelectionFrame(bool AValue) { FShowSelectionFrame = AValue; }
    /// A click in the indicator column selects the whole row (shift extends).
    bool IndicatorRowQuickSelect() const { return FIndicatorRowQuickSelect; }
    void SetIndicatorRowQuickSelect(bool AValue) { FIndicatorRowQuickSelect = AValue; }
    /// A click on a column header selects the whole column (shift extends).
    bool HeaderColumnQuickSelect() const { return FHeaderColumnQuickSelect; }
    void SetHeaderColumnQuickSelect(bool AValue) { FHeaderColumnQuickSelect = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    bool FCellSelect = true;
    bool FMultiSelect = true;
    bool FShowSelectionFrame = true;
    bool FIndicatorRowQuickSelect = true;
    bool FHeaderColumnQuickSelect = true;
};

/// What the user may do with the mouse and keyboard.
class VANTREL_EXPORT TGanttOptionsBehaviour : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool ColumnResizing READ ColumnResizing WRITE SetColumnResizing)
    Q_PROPERTY(bool RowResizing READ RowResizing WRITE SetRowResizing)
    Q_PROPERTY(bool ResizeMultipleRows READ ResizeMultipleRows WRITE SetResizeMultipleRows)
    Q_PROPERTY(bool TreeCellEditOnTyping READ TreeCellEditOnTyping WRITE SetTreeCellEditOnTyping)
    Q_PROPERTY(bool TreeCellEditOnEnter READ TreeCellEditOnEnter WRITE SetTreeCellEditOnEnter)
    Q_PROPERTY(bool AddBars READ AddBars WRITE SetAddBars)
    Q_PROPERTY(bool DeleteBars READ DeleteBars WRITE SetDeleteBars)
    Q_PROPERTY(bool DeleteRows READ DeleteRows WRITE SetDeleteRows)
    Q_PROPERTY(bool ModifyBars READ ModifyBars WRITE SetModifyBars)
    Q_PROPERTY(bool AddConnections READ AddConnections WRITE SetAddConnections)
    Q_PROPERTY(bool DeleteConnections READ DeleteConnections WRITE SetDeleteConnections)
    Q_PROPERTY(bool DeleteCellContent READ DeleteCellContent WRITE SetDeleteCellContent)
    Q_PROPERTY(bool InsertRows READ InsertRows WRITE SetInsertRows)
    Q_PROPERTY(bool RowDragging READ RowDragging WRITE SetRowDragging)
    Q_PROPERTY(bool AutoFillCells READ AutoFillCells WRITE SetAutoFillCells)
    Q_PROPERTY(bool ApplyRowBestFitOnIndicatorDoubleClick READ ApplyRowBestFitOnIndicatorDoubleClick WRITE
                   SetApplyRowBestFitOnIndicatorDoubleClick)

public:
    explicit TGanttOptionsBehaviour(TVantrel* AOwner);

    void Assign(const TGanttOptionsPersistent* Source) override;

    bool ColumnResizing() const { return FColumnResizing; }
    void SetColumnResizing(bool AValue) { FColumnResizing = AValue; }
    bool RowResizing() const { return FRowResizing; }
    void SetRowResizing(bool AValue) { FRowResizing = AValue; }
    bool ResizeMultipleRows() const { return FResizeMultipleRows; }
    void SetResizeMultipleRows(bool AValue) { FResizeMultipleRows = AValue; }
    /// Typing starts the in-place editor.
    bool TreeCellEditOnTyping() const { return FTreeCellEditOnTyping; }
    void SetTreeCellEditOnTyping(bool AValue) { FTreeCellEditOnTyping = AValue; }
    /// Enter starts the in-place editor.
    bool TreeCellEditOnEnter() const { return FTreeCellEditOnEnter; }
    void SetTreeCellEditOnEnter(bool AValue) { FTreeCellEditOnEnter = AValue; }
    bool AddBars() const { return FAddBars; }
    void SetAddBars(bool AValue) { FAddBars = AValue; }
    bool DeleteBars() const { return FDeleteBars; }
    void SetDeleteBars(bool AValue) { FDeleteBars = AValue; }
    bool DeleteRows() const { return FDeleteRows; }
    void SetDeleteRows(bool AValue) { FDeleteRows = AValue; }
    bool ModifyBars() const { return FModifyBars; }
    void SetModifyBars(bool AValue) { FModifyBars = AValue; }
    bool AddConnections() const { return FAddConnections; }
    void SetAddConnections(bool AValue) { FAddConnections = AValue; }
    bool DeleteConnections() const { return FDeleteConnections; }
    void SetDeleteConnections(bool AValue) { FDeleteConnections = AValue; }
    bool DeleteCellContent() const { return FDeleteCellContent; }
    void SetDeleteCellContent(bool AValue) { FDeleteCellContent = AValue; }
    bool InsertRows() const { return FInsertRows; }
    void SetInsertRows(bool AValue) { FInsertRows = AValue; }
    bool RowDragging() const { return FRowDragging; }
    void SetRowDragging(bool AValue) { FRowDragging = AValue; }
    bool AutoFillCells() const { return FAutoFillCells; }
    void SetAutoFillCells(bool AValue) { FAutoFillCells = AValue; }
    bool ApplyRowBestFitOnIndicatorDoubleClick() const { return FApplyRowBestFitOnIndicatorDoubleClick; }
    void SetApplyRowBestFitOnIndicatorDoubleClick(bool AValue) { FApplyRowBestFitOnIndicatorDoubleClick = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    bool FColumnResizing = true;
    bool FRowResizing = true;
    bool FResizeMultipleRows = true;
    bool FTreeCellEditOnTyping = true;
    bool FTreeCellEditOnEnter = true;
    bool FAddBars = true;
    bool FDeleteBars = true;
    bool FDeleteRows = false;
    bool FModifyBars = true;
    bool FAddConnections = true;
    bool FDeleteConnections = true;
    bool FDeleteCellContent = true;
    bool FInsertRows = false;
    bool FRowDragging = true;
    bool FAutoFillCells = true;
    bool FApplyRowBestFitOnIndicatorDoubleClick = true;
};

/// How bar dates are scheduled.
class VANTREL_EXPORT TGanttOptionsSchedule : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(vantrel::TSnapToTimeMode SnapToTime READ SnapToTime WRITE SetSnapToTime)
    Q_PROPERTY(bool UpdateCriticalPath READ UpdateCriticalPath WRITE SetUpdateCriticalPath)
    Q_PROPERTY(bool ScheduleBarsToWorkingTimes READ ScheduleBarsToWorkingTimes WRITE SetScheduleBarsToWorkingTimes)

public:
    explicit TGanttOptionsSchedule(TVantrel* AOwner);

    void Assign(const TGanttOptionsPersistent* Source) override;

    /// The grid bar dates snap to: whole days or whole hours.
    TSnapToTimeMode SnapToTime() const { return FSnapToTime; }
    void SetSnapToTime(TSnapToTimeMode AValue) { FSnapToTime = AValue; }
    /// When set, the critical path is recomputed after every change.
    bool UpdateCriticalPath() const { return FUpdateCriticalPath; }
    void SetUpdateCriticalPath(bool AValue) { FUpdateCriticalPath = AValue; }
    /// When set, bar dates are moved onto working time.
    bool ScheduleBarsToWorkingTimes() const { return FScheduleBarsToWorkingTimes; }
    void SetScheduleBarsToWorkingTimes(bool AValue) { FScheduleBarsToWorkingTimes = AValue; }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    TSnapToTimeMode FSnapToTime = sttDays;
    bool FUpdateCriticalPath = false;
    bool FScheduleBarsToWorkingTimes = false;
};

} // namespace vantrel
