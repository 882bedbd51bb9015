#pragma once
// The cell editor kinds of a column. An editor object is no control: it is the column's bundle of
// editing settings plus the behaviour that differs between kinds. For the in-place editor host it
// creates, places and reads the edit control over a cell; for sorting it compares two cell texts;
// for posting it turns typed text into the cell's value and back into display text. The
// automatic kinds also carry the settings the rows' automatic cells use.

#include "foundation/ganttconsts.h"
#include "model/ganttcolumns.h"
#include "platform/imagelist.h"
#include "platform/object.h"
#include "platform/stringlist.h"
#include "platform/types.h"
#include "platform/variant.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace vantrel {

class TGanttAutoEdit;
class TGanttCell;
class TGanttColumn;
class TVantrel;

/// Scroll bars of a multi-line edit.
enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
/// What a date-time picker edits.
enum TDateTimeKind : std::uint8_t { dtkDate, dtkTime };
/// The date text a date picker shows when it has no format of its own.
enum TDTDateFormat : std::uint8_t { dfShort, dfLong };
/// Combo box styles; the drop-down kinds with an edit field take typed text.
enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

/// How a cell text takes part in sorting by keys: below everything, ordered by a number, or
/// equal to everything that is not below everything.
enum class TSortKeyClass : std::uint8_t { Bottom, Valid, Invalid };
struct TSortKey {
    TSortKeyClass Class = TSortKeyClass::Invalid;
    double Value = 0;
};

/// The base of the editor kinds.
class VANTREL_EXPORT TEditorProperties : public TObject {
public:
    TEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn);
    ~TEditorProperties() override;
    TEditorProperties(const TEditorProperties&) = delete;
    TEditorProperties& operator=(const TEditorProperties&) = delete;

    /// The kind this class stands for.
    virtual TGanttColumnEditorType EditorType() const = 0;
    /// Copies the settings from a source of this class (or a descendant); others are ignored.
    virtual void Assign(const TEditorProperties* Source) = 0;

    /// Captions of the two sort directions in the column menu.
    virtual QString SortAscString() const;
    virtual QString SortDescString() const;
    /// Orders two cell texts: -1, 0 or 1. Kinds with sort keys compare the keys (Bottom below
    /// everything else, Valid by their numbers, Invalid equal to everything but Bottom); the
    /// others compare by the locale's collation without regard to case.
    virtual int Compare(const QString& Value1, const QString& Value2) const;
    /// The text's sort key, used by Compare and by sorting; false for the kinds that compare by
    /// collation (a strict weak order, so sorting uses Compare itself).
    virtual bool GetSortKey(const QString& AText, TSortKey& AKey) const;
    /// The typed text as the cell's value (the base: the text as a string).
    virtual TVariant GetValue(const QString& ACellText) const;
    /// A value as the cell's display text (the base: the value as a string; Null and Empty give "").
    virtual QString GetCellText(const TVariant& AValue) const;

    /// Creates the edit control over the cell, reports the keys the host handles, shows and
    /// focuses it and types the initial character into it. A cell that is not on screen gets no
    /// control and AEditor stays as it was.
    virtual void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                              TGanttCell* ACell) = 0;
    /// Routes the control's key-down to the handler (a handler that sets the key to 0 takes it).
    virtual void BindEventsKeyDown(QWidget* AEditor, const TGanttKeyDownEvent& AKeyDown);
    /// The text the host writes into the cell; "" for a control this kind did not make.
    virtual QString Text(QWidget* AEditor) const = 0;

    /// A cell's drawn rectangle (control coordinates) as the edit control's rectangle in the
    /// coordinates of the control's parent; all -1 when the cell was not drawn.
    TRect GetEditRect(const TRect& ARect) const;

    TVantrel* Owner() const { return FOwner; }
    TGanttColumn* Column() const { return FColumn; }
    /// The cell of the last CreateEditor (not owned; forgotten when the cell is freed).
    TGanttCell* Cell() const { return FCell; }
    void ForgetCell(const TGanttCell* ACell)
    {
        if (FCell == ACell)
            FCell = nullptr;
    }

    /// Whether a value the host got from GetValue may be written back into the rows' bars: it
    /// is a date or a number. Null, Empty and texts are not (they would move bars to day 0).
    static bool IsWritableDateValue(const TVariant& AValue);

protected:
    /// The common start of CreateEditor: remembers the cell, reports the key reactions and gives
    /// the edit rectangle; false (no control then) without a cell or for one that is not on screen.
    bool BeginEdit(TGanttCell* ACell, TCellEditorKeyReactions AReactions, TCellEditorKeyReactions& EnumKeyReaction,
                   TRect& AEditRect);
    /// Turns completion on or off; when on, it offers the column's distinct texts.
    void SetUpCompletion(TGanttAutoEdit* AEdit, bool AAutoComplete) const;
    /// The widget that edit controls are children of: the control's parent, else the control.
    QWidget* EditorParent() const;
    /// Places a control at an edit rectangle (parent coordinates) on the editor parent, on top.
    void PlaceControl(QWidget* AControl, const TRect& R) const;
    /// The cell's font on the control when the view options say so.
    void ApplyCellFont(QWidget* AControl, const TGanttCell* ACell) const;
    /// Shows the control, gives it the focus and types the character into it.
    static void ShowAndFocus(QWidget* AControl);
    static void SendInitialChar(QWidget* AControl, QChar AInitialChar);
    /// The column's index, or -1.
    int ColumnIndex() const;

    TVantrel* FOwner;
    TGanttColumn* FColumn;
    TGanttCell* FCell = nullptr;
};

/// All four key reactions: Enter, Escape, Up and Down.
VANTREL_EXPORT TCellEditorKeyReactions AllCellEditorKeyReactions();

// ---------------------------------------------------------------------------------------------

/// One line of text with completion from the column's texts.
class VANTREL_EXPORT TSingleLineTextEditorProperties : public TEditorProperties {
public:
    using TEditorProperties::TEditorProperties;
    TGanttColumnEditorType EditorType() const override { return etSingleLineText; }
    void Assign(const TEditorProperties* Source) override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    QString Text(QWidget* AEditor) const override;

    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool v) { FAutoComplete = v; }

private:
    bool FAutoComplete = true;
};

/// Several lines of text.
class VANTREL_EXPORT TMultiLineTextEditorProperties : public TEditorProperties {
public:
    using TEditorProperties::TEditorProperties;
    TGanttColumnEditorType EditorType() const override { return etMultiLineText; }
    void Assign(const TEditorProperties* Source) override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    QString Text(QWidget* AEditor) const override;

    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle v) { FScrollBars = v; }

private:
    TScrollStyle FScrollBars = ssNone;
};

/// A date or a time picked in a date-time picker.
class VANTREL_EXPORT TDateTimeEditorProperties : public TEditorProperties {
public:
    TDateTimeEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn);
    TGanttColumnEditorType EditorType() const override { return etDateTime; }
    void Assign(const TEditorProperties* Source) override;
    QString SortAscString() const override;
    QString SortDescString() const override;
    /// Dates (or times) compared; "" and "0" count as day (time) 0; other texts that do not
    /// convert compare equal.
    bool GetSortKey(const QString& AText, TSortKey& AKey) const override;
    /// The text as a date (dtkDate) or time (dtkTime); with the date-and-time flag a day text
    /// wins; Empty when nothing converts.
    TVariant GetValue(const QString& ACellText) const override;
    /// The value as a string, formatted with Format when there is one.
    QString GetCellText(const TVariant& AValue) const override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    QString Text(QWidget* AEditor) const override;

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind v) { FKind = v; }
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat v) { FDateFormat = v; }
    /// The picker's own format in picker letters ("dd.MM.yy HH:mm"); empty for the locale's.
    const QString& Format() const { return FFormat; }
    void SetFormat(const QString& v) { FFormat = v; }
    bool ShowCalWeeks() const { return FShowCalWeeks; }
    void SetShowCalWeeks(bool v) { FShowCalWeeks = v; }
    /// Set for the automatic start and end kinds: texts and values carry date and time.
    bool DateAndTime() const { return FDateAndTime; }

protected:
    /// Converts a text by the kind (date or time); "" and "0" give 0.
    bool TextToDateTime(const QString& AText, TDateTime& AValue) const;
    /// The picker steps shared with the automatic kinds.
    void CreatePicker(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell);
    void CopyDateSettings(const TDateTimeEditorProperties* Source);

    TDateTimeKind FKind = dtkDate;
    TDTDateFormat FDateFormat = dfShort;
    QString FFormat;
    bool FShowCalWeeks = false;
    bool FDateAndTime = false;
};

/// A combo box with a fixed item list.
class VANTREL_EXPORT TComboBoxEditorProperties : public TEditorProperties {
public:
    using TEditorProperties::TEditorProperties;
    TGanttColumnEditorType EditorType() const override { return etComboBox; }
    void Assign(const TEditorProperties* Source) override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    QString Text(QWidget* AEditor) const override;

    const TStringList& Items() const { return FItems; }
    TStringList& Items() { return FItems; }
    /// Copies the list.
    void SetItems(const TStringList& v) { FItems = v; }
    bool AutoCloseUp() const { return FAutoCloseUp; }
    void SetAutoCloseUp(bool v) { FAutoCloseUp = v; }
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool v) { FAutoComplete = v; }
    int AutoCompleteDelay() const { return FAutoCompleteDelay; }
    void SetAutoCompleteDelay(int v) { FAutoCompleteDelay = v; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool v) { FAutoDropDown = v; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int v) { FDropDownCount = v; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int v) { FItemHeight = v; }
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle v) { FStyle = v; }

private:
    TStringList FItems;
    bool FAutoCloseUp = false;
    bool FAutoComplete = true;
    int FAutoCompleteDelay = 500;
    bool FAutoDropDown = false;
    int FDropDownCount = 8;
    int FItemHeight = 13;
    TComboBoxStyle FStyle = csDropDown;
};

/// A whole number in a spin box, optionally limited.
class VANTREL_EXPORT TSpinEditEditorProperties : public TEditorProperties {
public:
    using TEditorProperties::TEditorProperties;
    TGanttColumnEditorType EditorType() const override { return etSpinEdit; }
    void Assign(const TEditorProperties* Source) override;
    QString SortAscString() const override;
    QString SortDescString() const override;
    /// Empty texts first (equal among themselves), whole numbers by value, anything else equal.
    bool GetSortKey(const QString& AText, TSortKey& AKey) const override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    /// The spin's value within the assigned limits, as a decimal integer.
    QString Text(QWidget* AEditor) const override;

    int MinValue() const { return FMinValue; }
    void SetMinValue(int v) { FMinValue = v; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int v) { FMaxValue = v; }
    bool MinValueAssigned() const { return FMinValueAssigned; }
    void SetMinValueAssigned(bool v) { FMinValueAssigned = v; }
    bool MaxValueAssigned() const { return FMaxValueAssigned; }
    void SetMaxValueAssigned(bool v) { FMaxValueAssigned = v; }

private:
    int FMinValue = 0;
    int FMaxValue = 0;
    bool FMinValueAssigned = false;
    bool FMaxValueAssigned = false;
};

/// An edit with a button beside it that calls the column's OnButtonClicked.
class VANTREL_EXPORT TButtonEditEditorProperties : public TEditorProperties {
public:
    using TEditorProperties::TEditorProperties;
    TGanttColumnEditorType EditorType() const override { return etButtonEdit; }
    void Assign(const TEditorProperties* Source) override;
    /// The host calls the two-control form; this form makes both too and frees the button with
    /// the edit.
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    /// Creates the edit and the button (20 pixels wide, right of the edit).
    void CreateEditor(QWidget*& AEditor, QWidget*& AButton, TCellEditorKeyReactions& EnumKeyReaction,
                      QChar AInitialChar, TGanttCell* ACell);
    QString Text(QWidget* AEditor) const override;

    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool v) { FAutoComplete = v; }
    const QString& ButtonCaption() const { return FButtonCaption; }
    void SetButtonCaption(const QString& v) { FButtonCaption = v; }

private:
    bool FAutoComplete = true;
    QString FButtonCaption;
};

/// Glyphs per row that are operated by clicks; no edit control.
class VANTREL_EXPORT TIndicatorEditorProperties : public TEditorProperties {
public:
    TIndicatorEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn);
    ~TIndicatorEditorProperties() override;
    TGanttColumnEditorType EditorType() const override { return etIndicator; }
    void Assign(const TEditorProperties* Source) override;
    /// No control: AEditor becomes null.
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    /// Nothing to bind.
    void BindEventsKeyDown(QWidget* AEditor, const TGanttKeyDownEvent& AKeyDown) override;
    QString Text(QWidget* AEditor) const override;

    TIndicatorItems* Items() const { return FItems.get(); }
    void SetItems(const TIndicatorItems* v) { FItems->Assign(v); }
    TIndicatorItem* GetItem(int I) const { return FItems->Items(I); }
    TIndicatorDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TIndicatorDrawStyle v) { FDrawStyle = v; }
    bool DefaultVisible() const { return FDefaultVisible; }
    void SetDefaultVisible(bool v) { FDefaultVisible = v; }
    bool DrawVerticalLines() const { return FDrawVerticalLines; }
    void SetDrawVerticalLines(bool v) { FDrawVerticalLines = v; }
    bool ShowInactiveGlyph() const { return FShowInactiveGlyph; }
    void SetShowInactiveGlyph(bool v) { FShowInactiveGlyph = v; }
    TVantrel* GetOwner() const { return FOwner; }
    /// A new owner for the editor and its items.
    void SetOwner(TVantrel* AOwner);

private:
    std::unique_ptr<TIndicatorItems> FItems;
    TIndicatorDrawStyle FDrawStyle = idsColumn;
    bool FDefaultVisible = true;
    bool FDrawVerticalLines = true;
    bool FShowInactiveGlyph = false;
};

/// Shared settings of the automatic start and end kinds.
class VANTREL_EXPORT TAutoStartEndEditProperties : public TDateTimeEditorProperties {
public:
    TAutoStartEndEditProperties(TVantrel* AOwner, TGanttColumn* AColumn);
    /// Day texts and other date texts compared as date-times, on either grid.
    bool GetSortKey(const QString& AText, TSortKey& AKey) const override;
    /// Switches kind and format by the snapping grid (date on the day grid, date and time on the
    /// hour grid), then opens the picker.
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;

    TGanttBarTypeSet IncludeBars() const { return FIncludeBars; }
    void SetIncludeBars(TGanttBarTypeSet v) { FIncludeBars = v; }
    bool HandleTaskBars() const { return FHandleTaskBars; }
    void SetHandleTaskBars(bool v) { FHandleTaskBars = v; }
    TAutoStartEndCellDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(TAutoStartEndCellDisplayMode v) { FDisplayMode = v; }

    /// A cell value as the date to write into the row's bars: only dates and numbers convert;
    /// Null, Empty and texts give false.
    static bool ValueToDate(const TVariant& AValue, TDateTime& ADate);

protected:
    void CopyAutoSettings(const TAutoStartEndEditProperties* Source);

private:
    TGanttBarTypeSet FIncludeBars{btTaskBar, btSummaryBar};
    bool FHandleTaskBars = true;
    TAutoStartEndCellDisplayMode FDisplayMode = acdmDays;
};

/// The start of the row's bars.
class VANTREL_EXPORT TAutoStartEditProperties : public TAutoStartEndEditProperties {
public:
    using TAutoStartEndEditProperties::TAutoStartEndEditProperties;
    TGanttColumnEditorType EditorType() const override { return etAutoStart; }
    void Assign(const TEditorProperties* Source) override;
};

/// The end of the row's bars.
class VANTREL_EXPORT TAutoEndEditProperties : public TAutoStartEndEditProperties {
public:
    using TAutoStartEndEditProperties::TAutoStartEndEditProperties;
    TGanttColumnEditorType EditorType() const override { return etAutoEnd; }
    void Assign(const TEditorProperties* Source) override;
};

/// The duration of the row's bars in the row's unit.
class VANTREL_EXPORT TAutoDurationEditorProperties : public TEditorProperties {
public:
    using TEditorProperties::TEditorProperties;
    TGanttColumnEditorType EditorType() const override { return etAutoDuration; }
    void Assign(const TEditorProperties* Source) override;
    QString SortAscString() const override;
    QString SortDescString() const override;
    /// The numbers in the texts compared (read with the locale's separators).
    bool GetSortKey(const QString& AText, TSortKey& AKey) const override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    /// The duration spin's text: the value, a blank and the unit word.
    QString Text(QWidget* AEditor) const override;
    /// The duration spin's value; 0 for a control this kind did not make.
    double DblValue(QWidget* AEditor) const;

    TGanttBarTypeSet IncludeBars() const { return FIncludeBars; }
    void SetIncludeBars(TGanttBarTypeSet v) { FIncludeBars = v; }
    bool HandleTaskBars() const { return FHandleTaskBars; }
    void SetHandleTaskBars(bool v) { FHandleTaskBars = v; }
    bool AsWorkingTime() const { return FAsWorkingTime; }
    void SetAsWorkingTime(bool v) { FAsWorkingTime = v; }

private:
    TGanttBarTypeSet FIncludeBars{btTaskBar, btSummaryBar};
    bool FHandleTaskBars = true;
    bool FAsWorkingTime = true;
};

/// An amount with a currency sign.
class VANTREL_EXPORT TCurrencyEditorProperties : public TEditorProperties {
public:
    /// The currency sign starts as the text table's default ("€" in German, "$" in English).
    TCurrencyEditorProperties(TVantrel* AOwner, TGanttColumn* AColumn);
    TGanttColumnEditorType EditorType() const override { return etCurrencyEdit; }
    void Assign(const TEditorProperties* Source) override;
    QString SortAscString() const override;
    QString SortDescString() const override;
    /// The amounts in the texts compared (read with the locale's separators).
    bool GetSortKey(const QString& AText, TSortKey& AKey) const override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    /// "" for an empty edit, else the amount in the locale's currency format with two decimals
    /// and this kind's currency sign.
    QString Text(QWidget* AEditor) const override;
    /// The edit's amount; 0 for a control this kind did not make.
    double DblValue(QWidget* AEditor) const;

    const QString& Currency() const { return FCurrency; }
    void SetCurrency(const QString& v) { FCurrency = v; }

private:
    QString FCurrency;
};

/// A drop-down list with pictures from an image list.
class VANTREL_EXPORT TImageComboBoxEditorProperties : public TEditorProperties {
public:
    using TEditorProperties::TEditorProperties;
    TGanttColumnEditorType EditorType() const override { return etImageComboBox; }
    void Assign(const TEditorProperties* Source) override;
    void CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction, QChar AInitialChar,
                      TGanttCell* ACell) override;
    QString Text(QWidget* AEditor) const override;

    const TStringList& Items() const { return FItems; }
    TStringList& Items() { return FItems; }
    void SetItems(const TStringList& v) { FItems = v; }
    bool AutoCloseUp() const { return FAutoCloseUp; }
    void SetAutoCloseUp(bool v) { FAutoCloseUp = v; }
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool v) { FAutoComplete = v; }
    int AutoCompleteDelay() const { return FAutoCompleteDelay; }
    void SetAutoCompleteDelay(int v) { FAutoCompleteDelay = v; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool v) { FAutoDropDown = v; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int v) { FDropDownCount = v; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int v) { FItemHeight = v; }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool v) { FShowCaption = v; }
    /// The image list (a reference, not owned; null once the list is destroyed).
    TImageList* Images() const;
    void SetImages(TImageList* v);

private:
    TStringList FItems;
    bool FAutoCloseUp = false;
    bool FAutoComplete = true;
    int FAutoCompleteDelay = 500;
    bool FAutoDropDown = false;
    int FDropDownCount = 8;
    int FItemHeight = 13;
    bool FShowCaption = true;
    QPointer<TImageList> FImages;
};

/// The order in which sorting takes the texts: in each round the first best unpicked text by
/// Compare (ascending: a later text replaces the best when Compare gives -1; descending: 1), so
/// equal texts keep their order. Kinds whose Compare is described by keys are ordered in
/// O(n log n) with the same result; the others use a stable sort (their Compare is a strict
/// weak order).
VANTREL_EXPORT std::vector<int> SortPickOrder(const TEditorProperties& AEditor, const std::vector<QString>& ATexts,
                                              bool AAscending);

/// A new editor object of the kind.
VANTREL_EXPORT std::unique_ptr<TEditorProperties> CreateEditorProperties(TGanttColumnEditorType AKind, TVantrel* AOwner,
                                                                         TGanttColumn* AColumn);

/// A currency or duration text as a number with the locale's separators: digits and '-' are
/// kept, the decimal separator starts the fraction, everything else (signs, blanks, thousands
/// separators) is skipped; the default when nothing converts.
VANTREL_EXPORT double LocaleCurrStrToFloat(const QString& s, double ADefault);

} // namespace vantrel
