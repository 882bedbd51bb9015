#pragma once
// Small stand-alone controls: a flat button with picture and caption, a duration editor with
// unit word and spin buttons, a numeric edit limited to a number of decimals and an
// owner-drawn combo box with pictures from an image list. Nothing here knows the chart.

#include "foundation/ganttconsts.h"
#include "platform/canvas.h"
#include "platform/controlevents.h"
#include "platform/font.h"
#include "platform/imagelist.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <memory>

class QToolButton;

namespace vantrel {

// ---------------------------------------------------------------------------------------------

/// A flat button: a one-pixel border in the border colour around an inner panel that shows a
/// picture at (5, 5) and the caption beside it (or centred without a picture). It turns hot
/// under the mouse and while focused, shows the press colour while pressed, and Enter clicks it.
/// Disabling it (SetEnabled) greys it and makes it ignore input while the widget itself stays
/// enabled, so that it still sees the mouse.
class VANTREL_EXPORT TGanttFlatButton : public QWidget, public TObject {
    Q_OBJECT
    // Colours are QColors for Qt's property system (and the designer's colour editor); the
    // button keeps them as TColors. The designer edits the font and the enabled state through
    // QWidget's own properties, which the button follows.
    Q_PROPERTY(QColor Color READ ColorAsQColor WRITE SetColorFromQColor)
    Q_PROPERTY(QColor ColorHot READ ColorHotAsQColor WRITE SetColorHotFromQColor)
    Q_PROPERTY(QColor ColorDown READ ColorDownAsQColor WRITE SetColorDownFromQColor)
    Q_PROPERTY(QColor BorderColor READ BorderColorAsQColor WRITE SetBorderColorFromQColor)
    Q_PROPERTY(QColor BorderColorHot READ BorderColorHotAsQColor WRITE SetBorderColorHotFromQColor)
    Q_PROPERTY(QPixmap Picture READ PictureAsPixmap WRITE SetPictureFromPixmap)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QFont Font READ FontAsQFont WRITE SetFontFromQFont DESIGNABLE false)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled DESIGNABLE false)

public:
    explicit TGanttFlatButton(QWidget* AOwner = nullptr);
    ~TGanttFlatButton() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor ColorHot() const { return FColorHot; }
    void SetColorHot(TColor Value) { FColorHot = Value; }
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor Value) { FColorDown = Value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor BorderColorHot() const { return FBorderColorHot; }
    void SetBorderColorHot(TColor Value) { FBorderColorHot = Value; }
    const TPicture& Picture() const { return *FPicture; }
    void SetPicture(const TPicture& Value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    /// The button's own enabled state (not QWidget::setEnabled: a disabled widget gets no
    /// events, and the button must keep its grey look while the mouse passes).
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    // ---- the framework's handlers, which the Qt events call ----
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void KeyDown(TVirtualKey& Key, TShiftState Shift);
    void MouseEnter();
    void MouseLeave();
    void DoEnter();
    void DoExit();

    // ---- the look and layout as the last paint (or the next one) shows them ----
    bool IsHot() const { return FIsHot; }
    bool IsPressed() const { return FDownPressed; }
    /// The colour the inner panel shows now.
    TColor InnerColorShown() const;
    /// The colour the border shows now.
    TColor BorderColorShown() const;
    /// The caption's colour now (silver while disabled).
    TColor LabelColor() const;
    /// The inner panel in the button's coordinates.
    TRect InnerRect() const;
    /// The picture and the caption in the inner panel's coordinates.
    TRect ImageRect() const;
    TRect LabelRect() const;

    QSize sizeHint() const override { return QSize(185, 41); }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor ColorAsQColor() const { return ToQColor(FColor); }
    void SetColorFromQColor(const QColor& AColor) { SetColor(FromQColor(AColor)); }
    QColor ColorHotAsQColor() const { return ToQColor(FColorHot); }
    void SetColorHotFromQColor(const QColor& AColor) { SetColorHot(FromQColor(AColor)); }
    QColor ColorDownAsQColor() const { return ToQColor(FColorDown); }
    void SetColorDownFromQColor(const QColor& AColor) { SetColorDown(FromQColor(AColor)); }
    QColor BorderColorAsQColor() const { return ToQColor(FBorderColor); }
    void SetBorderColorFromQColor(const QColor& AColor) { SetBorderColor(FromQColor(AColor)); }
    QColor BorderColorHotAsQColor() const { return ToQColor(FBorderColorHot); }
    void SetBorderColorHotFromQColor(const QColor& AColor) { SetBorderColorHot(FromQColor(AColor)); }
    QPixmap PictureAsPixmap() const;
    void SetPictureFromPixmap(const QPixmap& pixmap);
    QFont FontAsQFont() const;
    void SetFontFromQFont(const QFont& font);
    void ShowHot();
    void ShowNormal();
    void Relayout() const;

    QWidget* FOwner = nullptr;
    TColor FBorderColor = ColorFromBits(0xD2D5DB);
    TColor FBorderColorHot = ColorFromBits(0x6767BC);
    std::unique_ptr<TPicture> FPicture;
    bool FIsHot = false;
    TColor FColor = ColorFromBits(0xFFFFFF);
    TColor FColorHot = ColorFromBits(0x9F9FD5);
    TColor FColorDown = ColorFromBits(0x6767BC);
    // The inner panel, the image and the label are painted by the button itself; these hold
    // their colours and bounds.
    TColor FInnerPanelColor = ColorFromBits(0xFFFFFF);
    TColor FOuterPanelColor = ColorFromBits(0xD2D5DB);
    mutable TRect FImage{5, 5, 29, 29};
    mutable TRect FLabel{30, 10, 30, 10};
    QString FCaption;
    std::unique_ptr<TBitmap> FGlyph;
    bool FDown = false;
    bool FTabStop = true;
    bool FEnabled = true;
    /// The button is grey because its widget was disabled, and turns normal again with it.
    bool FGreyedByWidget = false;
    bool FDownPressed = false;
    TFont FFont;
};

// ---------------------------------------------------------------------------------------------

class TGanttDurationSpin;

/// The edit inside a duration spin: it hands arrow, Enter, Escape and typed keys to the spin.
class VANTREL_EXPORT TGanttDurationSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TGanttDurationSpinEdit(TGanttDurationSpin* spin);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TGanttDurationSpin* FSpin;
};

/// A duration: a number and a unit word ("3 Tage") with up and down buttons. Typing the first
/// two letters of a unit word switches the unit; the number stays (a count in the current
/// unit, never below 0, kept to two decimals).
class VANTREL_EXPORT TGanttDurationSpin : public QWidget, public TObject {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(QString HoursString READ HoursString WRITE SetHoursString)
    Q_PROPERTY(QString DaysString READ DaysString WRITE SetDaysString)
    Q_PROPERTY(QString WeeksString READ WeeksString WRITE SetWeeksString)
    Q_PROPERTY(QString HourString READ HourString WRITE SetHourString)
    Q_PROPERTY(QString DayString READ DayString WRITE SetDayString)
    Q_PROPERTY(QString WeekString READ WeekString WRITE SetWeekString)
    Q_PROPERTY(vantrel::TSpinDurationMode DurationMode READ DurationMode WRITE SetDurationMode)

public:
    explicit TGanttDurationSpin(QWidget* AOwner = nullptr);
    ~TGanttDurationSpin() override;

    double Value() const { return FValue; }
    void SetValue(double v);
    /// The value in the locale's general format, a blank and the unit word (singular up to 1).
    QString Text() const { return GetText(); }
    QString GetText() const;
    /// Writes GetText into the edit.
    void SetText();
    TSpinDurationMode DurationMode() const { return FDurationMode; }
    void SetDurationMode(TSpinDurationMode v);

    QString HoursString() const { return FMultiHourString; }
    void SetHoursString(const QString& v) { FMultiHourString = v; }
    QString DaysString() const { return FMultiDayString; }
    void SetDaysString(const QString& v) { FMultiDayString = v; }
    QString WeeksString() const { return FMultiWeekString; }
    void SetWeeksString(const QString& v) { FMultiWeekString = v; }
    QString HourString() const { return FSingleHourString; }
    void SetHourString(const QString& v) { FSingleHourString = v; }
    QString DayString() const { return FSingleDayString; }
    void SetDayString(const QString& v) { FSingleDayString = v; }
    QString WeekString() const { return FSingleWeekString; }
    void SetWeekString(const QString& v) { FSingleWeekString = v; }

    /// Types the character into the edit as if the user typed it, then reads the text (the
    /// cell editor passes on the key that opened it).
    void SetChar(QChar c);
    /// Reads the value from the edit's digits and separators.
    void GetValueFromText();
    /// Lays out the edit and the two buttons for the current size.
    void FitControls();

    QLineEdit* Edit() const { return FEdit; }
    QToolButton* UpButton() const { return FUpButton; }
    QToolButton* DownButton() const { return FDownButton; }

    void UpClick();
    void DownClick();

    /// The framework's key handler of the panel: fires OnKeyDown.
    void KeyDown(TVirtualKey& Key, TShiftState Shift);

    QSize sizeHint() const override { return QSize(185, 41); }

    TKeyEvent OnKeyDown;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TGanttDurationSpinEdit;
    /// Handles a key of the edit; true when it was consumed.
    bool EditKey(QKeyEvent* event);
    /// Unit detection for a typed character; true when the character was taken as a unit switch.
    bool TypedUnitCharacter(QChar c);
    QString UnitWord() const;

    QString lastTwoCh;
    QString LastKey = QStringLiteral("?");
    QToolButton* FUpButton = nullptr;
    QToolButton* FDownButton = nullptr;
    double FValue = 0;
    QString FMultiHourString;
    QString FMultiDayString;
    QString FMultiWeekString;
    QString FSingleHourString;
    QString FSingleDayString;
    QString FSingleWeekString;
    TSpinDurationMode FDurationMode = dmDays;
    TGanttDurationSpinEdit* FEdit = nullptr;
};

// ---------------------------------------------------------------------------------------------

/// A numeric edit: digits, one decimal separator ('.', ',' or the locale's) and a leading minus,
/// at most Digits decimals while typing; pasted text goes through the same rules.
class VANTREL_EXPORT TGanttCurrencyEdit : public QLineEdit, public TObject {
    Q_OBJECT
    Q_PROPERTY(int Digits READ Digits WRITE SetDigits)
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    explicit TGanttCurrencyEdit(QWidget* AOwner = nullptr);

    int Digits() const { return FDigits; }
    void SetDigits(int v) { FDigits = v; }
    /// The text as a number: a single '.' or ',' counts as the decimal separator; 0 when the
    /// text is no number.
    double Value() const;
    /// The text becomes the value in the locale's general format (not cut to Digits).
    void SetValue(double v);

    /// The typing rules: true when the character may go into the edit now.
    bool AcceptsKey(QChar key) const;
    /// Inserts text character by character through the typing rules (what paste does).
    void InsertFiltered(const QString& text);

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PasteFiltered();
    int FDigits = 2;
};

// ---------------------------------------------------------------------------------------------

/// A drop-down list (no edit field) whose items are drawn by the control: each with the image
/// of the same index from the image list and its text. OnDrawItem, when set, draws instead.
class VANTREL_EXPORT TGanttImageComboBox : public QComboBox, public TObject {
    Q_OBJECT
    // The image list is set in code; the designer edits the font through QWidget's own
    // property, which the combo box follows, and the colour as a QColor.
    Q_PROPERTY(vantrel::TImageList* Images READ Images WRITE SetImages DESIGNABLE false)
    Q_PROPERTY(bool ShowCaptions READ ShowCaptions WRITE SetShowCaptions)
    Q_PROPERTY(QFont Font READ FontAsQFont WRITE SetFontFromQFont DESIGNABLE false)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(QColor Color READ ColorAsQColor WRITE SetColorFromQColor)
    Q_PROPERTY(bool AutoComplete READ AutoComplete WRITE SetAutoComplete)
    Q_PROPERTY(bool AutoDropDown READ AutoDropDown WRITE SetAutoDropDown)
    Q_PROPERTY(bool AutoCloseUp READ AutoCloseUp WRITE SetAutoCloseUp)
    Q_PROPERTY(int AutoCompleteDelay READ AutoCompleteDelay WRITE SetAutoCompleteDelay)

public:
    explicit TGanttImageComboBox(QWidget* AOwner = nullptr);
    ~TGanttImageComboBox() override;

    /// The image list, or null (also after the list was destroyed).
    TImageList* Images() const { return FImages.data(); }
    /// Keeps a guarded reference; with a list the item height becomes its image height + 2.
    void SetImages(TImageList* Value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    int ItemIndex() const { return currentIndex(); }
    /// Selects an item; an index outside the items selects none.
    void SetItemIndex(int Value);
    QStringList Items() const;
    void SetItems(const QStringList& Value);
    QString Text() const { return currentText(); }
    /// Selects the first item whose text equals AText, ignoring case (none when no item does).
    void SetText(const QString& AText);
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int Value) { setMaxVisibleItems(std::max(1, Value)); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool Value) { FAutoComplete = Value; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
    bool AutoCloseUp() const { return FAutoCloseUp; }
    void SetAutoCloseUp(bool Value) { FAutoCloseUp = Value; }
    int AutoCompleteDelay() const { return FAutoCompleteDelay; }
    void SetAutoCompleteDelay(int Value) { FAutoCompleteDelay = Value; }

    /// The canvas an item is being drawn on (null outside drawing), as OnDrawItem uses it.
    TCanvas* Canvas() const { return FCanvas; }
    /// Draws one item on the canvas (OnDrawItem when assigned, else the built-in look).
    void DrawItem(TCanvas& ACanvas, int Index, const TRect& Rect, TOwnerDrawState State);
    /// The height of an item (ItemHeight, then OnMeasureItem).
    int MeasureItem(int Index);

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor ColorAsQColor() const { return ToQColor(FColor); }
    void SetColorFromQColor(const QColor& AColor) { SetColor(FromQColor(AColor)); }
    QFont FontAsQFont() const { return FFont.ToQFont(); }
    void SetFontFromQFont(const QFont& font);
    friend class TImageComboDelegate;
    /// Sets up the canvas as the framework does before an item is drawn, then draws it.
    void PaintItem(QPainter* painter, int Index, const TRect& Rect, TOwnerDrawState State);

    QPointer<TImageList> FImages;
    bool FShowCaptions = true;
    int FItemHeight = 16;
    TColor FColor = clWindow;
    TFont FFont;
    bool FAutoComplete = true;
    bool FAutoDropDown = false;
    bool FAutoCloseUp = false;
    int FAutoCompleteDelay = 500;
    TCanvas* FCanvas = nullptr;
};

} // namespace vantrel
