/*
 * Provides four Qt input controls that report to their owner through handler members: a self-drawn
 * button, a duration field with a unit word and step buttons, a number field that filters what is
 * typed, and a combo box that draws its own items. Qt events are turned into virtual keys, shift
 * states and characters, and handlers get keys by reference, so setting one to zero consumes it.
 * The button keeps its current colours as state and chooses what to show at paint time. In the
 * duration field the text and the number feed each other, so every text change is parsed back into
 * the value.
 */
#include "foundation/ganttuicomps.h"

#include "foundation/ganttresources.h"
#include "platform/bitmap.h"
#include "platform/formatsettings.h"
#include "platform/rounding.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace vantrel {

namespace {

// The border and the face both take this colour when the button is disabled, so the one-pixel
// frame blends into the face.
constexpr TColor kDisabledColor = ColorFromBits(0xE2E2E2);

// Pixel sizes are passed as a negative height and point sizes as a size. When the QFont has
// neither above zero, the new font keeps its default size. A QFont carries no colour, so callers
// put the colour back themselves.
TFont FontFromQFont(const QFont& q)
{
    TFont f;
    f.SetName(q.family());
    if (q.pixelSize() > 0)
        f.SetHeight(-q.pixelSize());
    else if (q.pointSize() > 0)
        f.SetSize(q.pointSize());
    TFontStyles style;
    if (q.bold())
        style.Include(fsBold);
    if (q.italic())
        style.Include(fsItalic);
    if (q.underline())
        style.Include(fsUnderline);
    if (q.strikeOut())
        style.Include(fsStrikeOut);
    f.SetStyle(style);
    return f;
}

/// The framework's KeyDown or KeyUp step of a Qt key event: true when the handler consumed the
/// key (set it to 0).
bool FireKeyEvent(TObject* sender, const TKeyEvent& handler, QKeyEvent* event)
{
    if (!handler)
        return false;
    TVirtualKey key = KeyDownKey(event);
    // A key with no virtual-key code is never offered to the handler; returning false lets Qt
    // handle it as usual.
    if (key == 0)
        return false;
    handler(sender, key, KeyDownShift(event));
    return key == 0;
}

} // namespace

// =============================================================================================
// Flat button

TGanttFlatButton::TGanttFlatButton(QWidget* AOwner)
    : QWidget(AOwner)
    , FOwner(AOwner)
    , FPicture(std::make_unique<TPicture>())
    , FCaption(QStringLiteral("TGanttFlatButton"))
    , FGlyph(std::make_unique<TBitmap>())
{
    // With TabFocus, the Tab key can focus the button but a mouse click does not take focus away
    // from another control.
    setFocusPolicy(Qt::TabFocus);
    resize(185, 41);
}

TGanttFlatButton::~TGanttFlatButton() = default;

void TGanttFlatButton::SetColor(TColor Value)
{
    // The face changes at once, even while the button is hot; the hot colour comes back with the
    // next ShowHot.
    FColor = Value;
    FInnerPanelColor = Value;
    update();
}

void TGanttFlatButton::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    FOuterPanelColor = Value;
    update();
}

void TGanttFlatButton::SetPicture(const TPicture& Value)
{
    FPicture->Assign(Value);
    Relayout();
    update();
}

void TGanttFlatButton::SetCaption(const QString& Value)
{
    FCaption = Value;
    update();
}

void TGanttFlatButton::SetFont(const TFont& Value)
{
    FFont.Assign(Value);
    update();
}

// A button that is hot keeps its hot face for now. ShowNormal later stores FColor, but
// InnerColorShown replaces it with FColorDown for as long as FDown is set, so the down look
// survives the mouse passing over.
void TGanttFlatButton::SetDown(bool Value)
{
    FDown = Value;
    if (!FIsHot)
        FInnerPanelColor = Value ? FColorDown : FColor;
    update();
}

void TGanttFlatButton::SetTabStop(bool Value)
{
    FTabStop = Value;
    setFocusPolicy(Value ? Qt::TabFocus : Qt::NoFocus);
}

// Changes only the button's own state, not QWidget's. Both stored colours are reset, so
// re-enabling starts from the normal look rather than from the hot or pressed colours held before.
void TGanttFlatButton::SetEnabled(bool Value)
{
    FEnabled = Value;
    if (Value) {
        FInnerPanelColor = FColor;
        FOuterPanelColor = FBorderColor;
    } else {
        FInnerPanelColor = kDisabledColor;
        FOuterPanelColor = kDisabledColor;
    }
    update();
}

QPixmap TGanttFlatButton::PictureAsPixmap() const
{
    return FPicture->Empty() ? QPixmap() : QPixmap::fromImage(FPicture->Graphic()->ToImage());
}

// A null pixmap assigns an empty picture, which removes the image and makes Relayout centre the
// caption.
void TGanttFlatButton::SetPictureFromPixmap(const QPixmap& pixmap)
{
    TPicture picture;
    if (!pixmap.isNull()) {
        auto png = std::make_unique<TPngImage>();
        png->SetImage(pixmap.toImage());
        picture.SetGraphic(std::move(png));
    }
    SetPicture(picture);
}

QFont TGanttFlatButton::FontAsQFont() const
{
    return FFont.ToQFont();
}

void TGanttFlatButton::SetFontFromQFont(const QFont& font)
{
    TFont f = FontFromQFont(font);
    // The colour has to be carried over from the current font, because the converted one does not
    // have it.
    f.SetColor(FFont.Color());
    SetFont(f);
}

void TGanttFlatButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A form sets QWidget's font and enabled state; the button draws with its own font and
    // greys itself by its own state, so both follow. A font or a disabling inherited from the
    // parent is not the button's own and leaves its look alone.
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont)) {
        SetFontFromQFont(font());
    } else if (event->type() == QEvent::EnabledChange) {
        // FGreyedByWidget records that the greying came from QWidget's state. If SetEnabled(false)
        // was called first, FEnabled is already false, the flag stays clear, and enabling the
        // widget later does not undo that explicit call.
        if (!isEnabled() && testAttribute(Qt::WA_ForceDisabled) && FEnabled) {
            FGreyedByWidget = true;
            SetEnabled(false);
        } else if (isEnabled() && FGreyedByWidget) {
            FGreyedByWidget = false;
            SetEnabled(true);
        }
    }
}

// The mouse and the keyboard focus share this one hot state, and the latest event wins: when the
// mouse leaves a focused button, it goes back to the normal look.
void TGanttFlatButton::ShowHot()
{
    FOuterPanelColor = FBorderColorHot;
    FInnerPanelColor = FColorHot;
    FIsHot = true;
    update();
}

void TGanttFlatButton::ShowNormal()
{
    FOuterPanelColor = FBorderColor;
    FInnerPanelColor = FColor;
    FIsHot = false;
    update();
}

// Being disabled suppresses only the colour change; OnMouseEnter is still called, as OnMouseLeave
// is in MouseLeave.
void TGanttFlatButton::MouseEnter()
{
    if (FEnabled)
        ShowHot();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TGanttFlatButton::MouseLeave()
{
    if (FEnabled)
        ShowNormal();
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TGanttFlatButton::DoEnter()
{
    if (FEnabled)
        ShowHot();
}

void TGanttFlatButton::DoExit()
{
    if (FEnabled)
        ShowNormal();
}

// Sets FDownPressed, without which MouseUp does nothing, so a release counts only after a press
// that the enabled button has seen.
void TGanttFlatButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!FEnabled)
        return;
    FDownPressed = true;
    FInnerPanelColor = FColorDown;
    update();
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TGanttFlatButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!FEnabled || !FDownPressed)
        return;
    FDownPressed = false;
    // The hot look is restored before the handlers run, so they find the button already out of its
    // pressed state. OnMouseUp comes before OnClick.
    ShowHot();
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    if (OnClick)
        OnClick(this);
}

void TGanttFlatButton::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (!FEnabled)
        return;
    // The handler gets Key by reference; setting it to 0 or to another key here prevents the click
    // that Return would cause.
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (Key == VK_RETURN) {
        // A full click with the press look in between.
        FDownPressed = true;
        // FDownPressed and the pressed colour are set by hand instead of through MouseDown, so a
        // keyboard click calls OnMouseUp and OnClick but not OnMouseDown.
        FInnerPanelColor = FColorDown;
        update();
        MouseUp(mbLeft, TShiftState(), 0, 0);
        // Members are still used after OnClick has returned, so an OnClick handler must not delete
        // the button directly.
        ShowHot();
    }
}

// Decides the face at paint time, in order: disabled, then down but not hot, then the stored
// colour. The stored colour alone is not enough, since ShowNormal does not look at FDown.
TColor TGanttFlatButton::InnerColorShown() const
{
    if (!FEnabled)
        return kDisabledColor;
    if (FDown && !FIsHot)
        return FColorDown;
    return FInnerPanelColor;
}

TColor TGanttFlatButton::BorderColorShown() const
{
    return FEnabled ? FOuterPanelColor : kDisabledColor;
}

TColor TGanttFlatButton::LabelColor() const
{
    return FEnabled ? FFont.Color() : clSilver;
}

// Leaves one pixel on each side for the border: at 185 by 41 the result is (1, 1, 184, 40), with
// right and bottom exclusive. The lower limit of 1 keeps the rectangle from turning inside out
// when the widget has no size.
TRect TGanttFlatButton::InnerRect() const
{
    return TRect(1, 1, std::max(1, width() - 1), std::max(1, height() - 1));
}

// Lays out again first, because changing the caption, the font or the widget's size does not
// refresh the stored rectangles. They are relative to InnerRect, not to the widget.
TRect TGanttFlatButton::ImageRect() const
{
    Relayout();
    return FImage;
}

TRect TGanttFlatButton::LabelRect() const
{
    Relayout();
    return FLabel;
}

void TGanttFlatButton::Relayout() const
{
    // This canvas has no painter and serves only to measure the caption, so the layout can also be
    // computed outside a paint event.
    TCanvas measure;
    measure.Font().Assign(FFont);
    const int labelWidth = measure.TextWidth(FCaption);
    const int labelHeight = measure.TextHeight(FCaption);
    if (!FPicture->Empty()) {
        // The image takes the picture's size; the label follows 5 pixels to its right,
        // centred on it but never above it.
        FImage = Bounds(FImage.Left, FImage.Top, FPicture->Width(), FPicture->Height());
        // For a 16 by 16 image at (0, 0) and a label 13 high, the label starts at x = 21 and y =
        // 1. A label 21 high would give -2, which is raised to the image's top, 0.
        FLabel = Bounds(FImage.Right + 5, std::max(FImage.Top, FImage.Top + (FImage.Height() - labelHeight) / 2),
                        labelWidth, labelHeight);
    } else {
        // Without a picture the caption is centred in the widget: at 185 by 41, a 60 by 13 caption
        // gets x = 62 - 2 = 60 and y = 14 - 1 = 13. A caption larger than the button starts at 0
        // and loses its end to the clip.
        FLabel = Bounds(std::max((width() - labelWidth) / 2 - 2, 0), std::max(0, (height() - labelHeight) / 2 - 1),
                        labelWidth, labelHeight);
    }
}

void TGanttFlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas(&painter);
    canvas.Brush().SetColor(BorderColorShown());
    // The whole widget is filled with the border colour and the face is painted over it, so the
    // border is simply what remains visible around the edge.
    canvas.FillRect(TRect(0, 0, width(), height()));
    const TRect inner = InnerRect();
    canvas.Brush().SetColor(InnerColorShown());
    canvas.FillRect(inner);
    Relayout();
    canvas.PushClipRect(inner);
    if (!FPicture->Empty())
        canvas.Draw(inner.Left + FImage.Left, inner.Top + FImage.Top, *FPicture->Graphic());
    canvas.Font().Assign(FFont);
    canvas.Font().SetColor(LabelColor());
    // A clear brush keeps the text output from filling a background box over the face or the
    // picture.
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(inner.Left + FLabel.Left, inner.Top + FLabel.Top, FCaption);
    canvas.PopClipRect();
}

void TGanttFlatButton::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    MouseDown(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TGanttFlatButton::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    MouseUp(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
}

// The key is accepted when a handler cleared it or when it was Return, which the button has used
// for its click. Others are ignored so that Qt passes them to the parent, which keeps dialog keys
// working. A disabled button lets everything through.
void TGanttFlatButton::keyPressEvent(QKeyEvent* event)
{
    TVirtualKey key = KeyDownKey(event);
    const TVirtualKey original = key;
    if (key != 0)
        KeyDown(key, KeyDownShift(event));
    if (FEnabled && (key == 0 || original == VK_RETURN))
        event->accept();
    else
        event->ignore();
}

void TGanttFlatButton::enterEvent(QEnterEvent*)
{
    MouseEnter();
}

void TGanttFlatButton::leaveEvent(QEvent*)
{
    MouseLeave();
}

void TGanttFlatButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    DoEnter();
}

void TGanttFlatButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    DoExit();
}

// =============================================================================================
// Duration spin

TGanttDurationSpinEdit::TGanttDurationSpinEdit(TGanttDurationSpin* spin)
    : QLineEdit(spin)
    , FSpin(spin)
{
}

// Offers the key to the spin first. What EditKey does not consume is ordinary editing, and the
// resulting text change updates the spin's value through textChanged.
void TGanttDurationSpinEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enterOrEscape = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                               || event->key() == Qt::Key_Escape;
    if (FSpin->EditKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // The spin has already passed a copy of Enter and Escape to itself and on to its parents;
    // this one must not arrive a second time.
    if (enterOrEscape)
        event->accept();
}

TGanttDurationSpin::TGanttDurationSpin(QWidget* AOwner)
    : QWidget(AOwner)
    , FMultiHourString(_grs_lc_hours.Text())
    , FMultiDayString(_grs_lc_days.Text())
    , FMultiWeekString(_grs_lc_weeks.Text())
    , FSingleHourString(_grs_lc_hour.Text())
    , FSingleDayString(_grs_lc_day.Text())
    , FSingleWeekString(_grs_lc_week.Text())
{
    FEdit = new TGanttDurationSpinEdit(this);
    FUpButton = new QToolButton(this);
    FDownButton = new QToolButton(this);
    struct Glyph {
        QToolButton* button;
        const char16_t* name;
    };
    for (const Glyph& g : {Glyph{FUpButton, u"UPGLYPH"}, Glyph{FDownButton, u"DOWNGLYPH"}}) {
        TBitmap glyph;
        if (glyph.LoadFromResourceName(QString::fromUtf16(g.name))) {
            glyph.SetTransparent(true);
            g.button->setIcon(QPixmap::fromImage(glyph.ToImage()));
            g.button->setIconSize(QSize(glyph.Width(), glyph.Height()));
        }
        // Holding a button down gives one step, not a series.
        g.button->setAutoRepeat(false);
        // Keeps the focus, and with it the cursor, in the edit field while the buttons are
        // clicked.
        g.button->setFocusPolicy(Qt::NoFocus);
    }
    connect(FUpButton, &QToolButton::clicked, this, [this] { UpClick(); });
    connect(FDownButton, &QToolButton::clicked, this, [this] { DownClick(); });
    // Fires for SetText as well as for typing. A value set from code is therefore parsed back and
    // rounded to two decimals as soon as its text changes.
    connect(FEdit, &QLineEdit::textChanged, this, [this] { GetValueFromText(); });
    resize(185, 41);
    // Qt holds back the resize event of a widget that has not been shown yet, so the children are
    // placed directly.
    FitControls();
}

TGanttDurationSpin::~TGanttDurationSpin() = default;

void TGanttDurationSpin::FitControls()
{
    const int w = width();
    const int h = height();
    // The buttons take a fixed column of 15 pixels; the edit gets the rest, or nothing when the
    // widget is narrower than that.
    const int editWidth = std::max(w - 15, 0);
    FEdit->setGeometry(0, 0, editWidth, h);
    const int buttonHeight = h / 2;
    // Both one pixel taller, the lower one moved up by one: they overlap by a pixel.
    FUpButton->setGeometry(editWidth, 0, 15, buttonHeight + 1);
    // At a height of 41, buttonHeight is 20: the upper button covers rows 0 to 20 and this one
    // rows 20 to 40.
    FDownButton->setGeometry(editWidth, h - buttonHeight - 1, 15, buttonHeight + 1);
}

void TGanttDurationSpin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitControls();
}

// Values up to and including 1 take the singular word, so 0 and 0.5 do too. The result depends on
// FValue, so FValue must be current before the text is built.
QString TGanttDurationSpin::UnitWord() const
{
    const bool single = FValue <= 1;
    switch (FDurationMode) {
    case dmHours: return single ? FSingleHourString : FMultiHourString;
    case dmWeeks: return single ? FSingleWeekString : FMultiWeekString;
    case dmDays:
    default: return single ? FSingleDayString : FMultiDayString;
    }
}

QString TGanttDurationSpin::GetText() const
{
    return FloatToStr(FValue) + QLatin1Char(' ') + UnitWord();
}

void TGanttDurationSpin::SetText()
{
    FEdit->setText(GetText());
}

// Keeps only digits, commas and dots, so "12 days" is read as "12". If nothing is left or the rest
// does not parse, FValue keeps its previous number, and an edit field that is briefly empty does
// not reset it.
void TGanttDurationSpin::GetValueFromText()
{
    const QString text = FEdit->text();
    QString number;
    for (const QChar c : text)
        if (QStringLiteral("0123456789,.").contains(c))
            number += c;
    double value = 0;
    if (!number.isEmpty() && TryStrToFloat(number, value)) {
        // The filter drops the sign; a negative duration reads as 0 rather than its absolute value.
        if (text.trimmed().startsWith(QLatin1Char('-')))
            value = 0;
        FValue = std::max(value, 0.0);
    }
    // Rounds to two decimals: 1.237 becomes 124 and then 1.24. Below 1e13 the product stays under
    // 1e15, where a double still holds whole numbers exactly; larger values are left unrounded.
    if (std::isfinite(FValue) && std::abs(FValue) < 1e13)
        FValue = static_cast<double>(Round(FValue * 100)) / 100.0;
}

void TGanttDurationSpin::SetDurationMode(TSpinDurationMode v)
{
    // The text is read before the mode changes and SetText rewrites it, so a number just typed is
    // kept. The number itself is not converted: 5 hours becomes 5 days.
    GetValueFromText();
    FDurationMode = v;
    SetText();
    update();
}

void TGanttDurationSpin::SetValue(double v)
{
    // NaN, infinities and negative numbers all become 0, so the field never holds a negative
    // duration.
    FValue = std::isfinite(v) ? std::max(v, 0.0) : 0.0;
    SetText();
    update();
}

void TGanttDurationSpin::UpClick()
{
    FValue += 1;
    SetText();
}

void TGanttDurationSpin::DownClick()
{
    // Stops at 0: stepping down from 0.5 gives 0, not -0.5.
    FValue = std::max(FValue - 1, 0.0);
    SetText();
}

// Switches the unit when two successive characters match the first two letters of a singular unit
// word, ignoring case. If the word is "day", "d" is only remembered and returned as unhandled, so
// it appears in the edit; "a" then completes the pair, and the rewritten text drops the stray "d".
bool TGanttDurationSpin::TypedUnitCharacter(QChar c)
{
    lastTwoCh = (LastKey + c).toLower();
    if (FSingleHourString.size() >= 2 && lastTwoCh.size() >= 2) {
        int mode = -1;
        // Tested in this order; a later match wins.
        if (lastTwoCh == FSingleHourString.left(2).toLower())
            mode = dmHours;
        if (lastTwoCh == FSingleDayString.left(2).toLower())
            mode = dmDays;
        if (lastTwoCh == FSingleWeekString.left(2).toLower())
            mode = dmWeeks;
        if (mode >= 0) {
            SetDurationMode(static_cast<TSpinDurationMode>(mode));
            const QString text = FEdit->text();
            // Selects the unit word after its first two letters, so that typing the rest of the
            // word overwrites it. In "5 days" the start is 6 - 4 + 2 = 4, which selects "ys". The
            // clamp covers unit words shorter than two letters.
            const int start = std::clamp(static_cast<int>(text.size() - UnitWord().size() + 2), 0,
                                         static_cast<int>(text.size()));
            FEdit->setSelection(start, static_cast<int>(text.size()) - start);
            // Without this, the second letter of the pair could begin another match with the next
            // character.
            LastKey.clear();
            return true;
        }
    }
    LastKey = QString(c);
    return false;
}

// Returns true when the key is used up and must not reach QLineEdit. Up and Down step the value.
// Enter and Escape return false after being passed on, so the edit still sees them.
bool TGanttDurationSpin::EditKey(QKeyEvent* event)
{
    const TVirtualKey key = KeyDownKey(event);
    if (key == VK_UP) {
        UpClick();
        return true;
    }
    if (key == VK_DOWN) {
        DownClick();
        return true;
    }
    if (key == VK_RETURN || key == VK_ESCAPE) {
        // Brings FValue up to date with the text before the owner's handler runs and possibly
        // reads it.
        GetValueFromText();
        // The panel's owner binds the panel's key handler: pass the key on as the panel's own.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
        QCoreApplication::sendEvent(this, &copy);
        return false;
    }
    QChar c;
    if (KeyPressChar(event, c) && TypedUnitCharacter(c))
        return true;
    return false;
}

void TGanttDurationSpin::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

// Also receives the copies of Enter and Escape that EditKey sends. Unless the handler clears the
// key, the event is ignored so that Qt carries it on to the parent.
void TGanttDurationSpin::keyPressEvent(QKeyEvent* event)
{
    TVirtualKey key = KeyDownKey(event);
    if (key != 0)
        KeyDown(key, KeyDownShift(event));
    if (key == 0)
        event->accept();
    else
        event->ignore();
}

void TGanttDurationSpin::SetChar(QChar c)
{
    // For ASCII letters and digits the Qt key code equals the upper-case character, so "d" is sent
    // as the code of "D". Other characters get key code 0 and are recognised by the event's text
    // alone.
    const int qtKey = (c.isLetterOrNumber() && c.unicode() < 128) ? c.toUpper().unicode() : 0;
    QKeyEvent typed(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(c));
    // Sent as a real key press so that the character takes the same path as typing, including the
    // unit-letter check in EditKey.
    QCoreApplication::sendEvent(FEdit, &typed);
    GetValueFromText();
}

// =============================================================================================
// Currency edit

TGanttCurrencyEdit::TGanttCurrencyEdit(QWidget* AOwner)
    : QLineEdit(AOwner)
{
    // Dropped text would bypass the typing rules.
    setAcceptDrops(false);
}

namespace {

// A comma, a dot and the locale's own separator all count as the decimal separator while typing;
// Value turns them into the one the parser expects.
bool IsSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.') || c == FormatSettings().DecimalSeparator;
}

} // namespace

bool TGanttCurrencyEdit::AcceptsKey(QChar key) const
{
    const ushort code = key.unicode();
    const bool separator = IsSeparator(key);
    const bool minus = key == QLatin1Char('-');
    const bool digit = code >= u'0' && code <= u'9';
    // Codes 3, 8 and 22 are the control characters of Ctrl+C, Backspace and Ctrl+V. They are let
    // through here so that keyPressEvent can act on them.
    if (!(code == 3 || code == 8 || code == 22 || separator || minus || digit))
        return false;
    const QString t = text();
    const int selLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    // The text that remains once the selection is replaced. The checks use it so that an old sign
    // or separator inside the selection does not block a new one: in "12.5" with ".5" selected, a
    // comma is accepted.
    const QString kept = t.left(selStart) + t.mid(selStart + selLength);
    // A minus only at position 0 and only one: anything else would not read as a number.
    if (minus && (kept.contains(QLatin1Char('-')) || selStart != 0))
        return false;
    if (separator && std::any_of(kept.begin(), kept.end(), IsSeparator))
        return false;
    // With FDigits = 2, "12.34" has its separator at 2 and a length of 2 + 2 + 1 = 5, so it is
    // full and refuses more input wherever the cursor stands. Backspace and typing over a
    // selection still work. An FDigits below 1 turns the limit off.
    if (code != 8 && FDigits >= 1) {
        const qsizetype pos = std::find_if(t.begin(), t.end(), IsSeparator) - t.begin();
        if (pos < t.size() && t.size() == FDigits + pos + 1 && selLength == 0)
            return false;
    }
    return true;
}

// Inserts one character at a time because AcceptsKey judges against the current text. Pasting
// "1.2.3" into an empty field gives "1.23" if two decimals are allowed: the second dot is refused.
// Control characters are skipped first, since AcceptsKey would let some of them through.
void TGanttCurrencyEdit::InsertFiltered(const QString& pasted)
{
    for (const QChar c : pasted) {
        if (c.unicode() < 0x20 || !AcceptsKey(c))
            continue;
        insert(QString(c));
    }
}

void TGanttCurrencyEdit::PasteFiltered()
{
    // insert() works from code even on a read-only field, so the check has to be made here.
    if (isReadOnly())
        return;
    if (const QClipboard* clipboard = QGuiApplication::clipboard())
        InsertFiltered(clipboard->text());
}

// Empty or unreadable text gives 0, so a caller cannot tell these from an entered 0.
double TGanttCurrencyEdit::Value() const
{
    QString t = text().trimmed();
    if (t.isEmpty())
        return 0;
    const QChar decimal = FormatSettings().DecimalSeparator;
    const auto separators = std::count_if(t.begin(), t.end(), IsSeparator);
    // A lone separator is taken as the decimal one whichever character it is: where the locale
    // uses a dot, "12,5" reads as 12.5 and "1,234" as 1.234. With several, the text goes to the
    // parser unchanged.
    if (separators == 1) {
        for (QChar& c : t)
            if (IsSeparator(c))
                c = decimal;
    }
    double value = 0;
    return TryStrToFloat(t, value) ? value : 0;
}

// Sets the text directly, so the typing rules and the FDigits limit do not apply to values from
// code.
void TGanttCurrencyEdit::SetValue(double v)
{
    setText(FloatToStr(v));
}

// The order matters: OnKeyDown may consume the key, then keys without a character go to QLineEdit,
// then OnKeyPress may replace or clear the character. The filter comes last, so it also judges a
// replacement.
void TGanttCurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (FireKeyEvent(this, OnKeyDown, event)) {
        event->accept();
        return;
    }
    QChar c;
    const bool typed = KeyPressChar(event, c);
    if (!typed && event->matches(QKeySequence::Paste)) { // Shift+Insert
        PasteFiltered();
        event->accept();
        return;
    }
    if (!typed) {
        QLineEdit::keyPressEvent(event); // arrows, Home, End, Delete: never filtered
        return;
    }
    if (OnKeyPress) {
        OnKeyPress(this, c);
        if (c.isNull()) {
            event->accept();
            return;
        }
    }
    const ushort code = c.unicode();
    if (code == 9 || code == 13 || code == 27) {
        QLineEdit::keyPressEvent(event); // they type nothing and go on to the parent
        return;
    }
    if (!AcceptsKey(c)) {
        // Accepting a refused character keeps Qt from offering it to the parent widget.
        event->accept();
        return;
    }
    // Ctrl+V must be caught before QLineEdit sees it, as its own paste would insert the clipboard
    // unfiltered.
    if (code == 22) {
        PasteFiltered();
        event->accept();
        return;
    }
    if (code == 3 || code == 8 || event->text() == QString(c)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    insert(QString(c)); // a character that the key handler replaced
    event->accept();
}

void TGanttCurrencyEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Qt leaves ownership of this menu to the caller; the filtered action is its child and goes
    // with it.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste"))
            continue;
        // Paste through the typing rules instead.
        auto* filtered = new QAction(action->text(), menu.get());
        filtered->setEnabled(action->isEnabled());
        filtered->setShortcut(action->shortcut());
        connect(filtered, &QAction::triggered, this, [this] { PasteFiltered(); });
        // Inserted before the original is removed, because the original marks the position.
        menu->insertAction(action, filtered);
        menu->removeAction(action);
        break;
    }
    menu->exec(event->globalPos());
}

// =============================================================================================
// Image combo box

class TImageComboDelegate : public QStyledItemDelegate {
public:
    explicit TImageComboDelegate(TGanttImageComboBox* combo)
        : QStyledItemDelegate(combo)
        , FCombo(combo)
    {
    }

    // Draws a row of the open list through PaintItem, as paintEvent does for the closed field, so
    // both look alike and both reach OnDrawItem.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TOwnerDrawState state;
        if (option.state & QStyle::State_Selected)
            state.Include(odSelected);
        if (option.state & QStyle::State_HasFocus)
            state.Include(odFocused);
        if (!(option.state & QStyle::State_Enabled))
            state.Include(odDisabled);
        FCombo->PaintItem(painter, index.row(), TRect::FromQRect(option.rect), state);
    }

    // Rows are at least as wide as the combo box, and their height comes from MeasureItem, so
    // OnMeasureItem can size each row separately.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(std::max(option.rect.width(), FCombo->width()), FCombo->MeasureItem(index.row()));
    }

private:
    // The combo box is also the delegate's QObject parent, so the pointer stays valid for the
    // delegate's lifetime.
    TGanttImageComboBox* FCombo;
};

TGanttImageComboBox::TGanttImageComboBox(QWidget* AOwner)
    : QComboBox(AOwner)
{
    setEditable(false);
    setItemDelegate(new TImageComboDelegate(this));
    // Qt emits activated only for a choice made by the user, also when the same item is chosen
    // again. SetItemIndex, SetItems and SetText therefore call neither handler.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (OnClick)
            OnClick(this);
        if (OnChange)
            OnChange(this);
    });
}

TGanttImageComboBox::~TGanttImageComboBox() = default;

void TGanttImageComboBox::SetImages(TImageList* Value)
{
    // Setting a list also resets the row height: images 16 high give rows of 18. Passing null
    // keeps the last height.
    FImages = Value;
    if (Value)
        SetItemHeight(Value->Height() + 2);
    update();
}

void TGanttImageComboBox::SetShowCaptions(bool Value)
{
    FShowCaptions = Value;
    update();
}

void TGanttImageComboBox::SetItemHeight(int Value)
{
    FItemHeight = std::max(1, Value);
    // Makes the list ask the delegate for its row sizes again; a repaint alone would keep the old
    // ones.
    if (view())
        view()->doItemsLayout();
    update();
}

void TGanttImageComboBox::SetItemIndex(int Value)
{
    // Any index outside the list clears the selection.
    setCurrentIndex(Value >= 0 && Value < count() ? Value : -1);
}

QStringList TGanttImageComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TGanttImageComboBox::SetItems(const QStringList& Value)
{
    clear();
    addItems(Value);
    // Qt selects the first item when items are added to an empty combo box that is not editable;
    // this returns it to no selection.
    setCurrentIndex(-1);
}

// Selects the first item that matches regardless of case, and clears the selection when none does.
// The text itself is never added to the list.
void TGanttImageComboBox::SetText(const QString& AText)
{
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(AText, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    setCurrentIndex(found);
}

void TGanttImageComboBox::SetColor(TColor Value)
{
    FColor = Value;
    update();
}

void TGanttImageComboBox::SetFont(const TFont& Value)
{
    FFont.Assign(Value);
    update();
}

int TGanttImageComboBox::MeasureItem(int Index)
{
    int height = FItemHeight;
    if (OnMeasureItem)
        OnMeasureItem(this, Index, height);
    return height;
}

void TGanttImageComboBox::DrawItem(TCanvas& ACanvas, int Index, const TRect& Rect, TOwnerDrawState State)
{
    // The handler replaces all of the drawing, background included. It is given no canvas, but
    // PaintItem has pointed FCanvas at the current one for the length of the call.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    ACanvas.FillRect(Rect);
    const QString text = Index >= 0 && Index < count() ? itemText(Index) : QString();
    if (TImageList* images = FImages.data()) {
        // The item index doubles as the image index. Items beyond the end of the image list get no
        // image, but their captions stay aligned with the others.
        if (Index >= 0 && Index < images->Count())
            images->Draw(ACanvas, Rect.Left + 2, Rect.Top, Index);
        if (FShowCaptions)
            ACanvas.TextOut(Rect.Left + images->Width() + 6, Rect.Top, text);
    } else if (FShowCaptions) {
        ACanvas.TextOut(Rect.Left + 2, Rect.Top, text);
    }
}

void TGanttImageComboBox::PaintItem(QPainter* painter, int Index, const TRect& Rect, TOwnerDrawState State)
{
    TCanvas canvas(painter);
    canvas.Font().Assign(FFont);
    canvas.Brush().SetStyle(bsSolid);
    if (State.Contains(odSelected)) {
        canvas.Brush().SetColor(clHighlight);
        canvas.Font().SetColor(clHighlightText);
    } else {
        canvas.Brush().SetColor(FColor);
    }
    // FCanvas points at a local object, so it is valid only during DrawItem and must be cleared
    // before this method returns.
    FCanvas = &canvas;
    DrawItem(canvas, Index, Rect, State);
    FCanvas = nullptr;
}

void TGanttImageComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and arrow; text and icon are emptied because PaintItem fills
    // the field itself.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // odComboBoxEdit lets an OnDrawItem handler tell the closed field from a row in the list. With
    // focus, the field is drawn in the highlight colours.
    TOwnerDrawState state{odComboBoxEdit};
    if (hasFocus()) {
        state.Include(odSelected);
        state.Include(odFocused);
    }
    PaintItem(&painter, currentIndex(), TRect::FromQRect(field), state);
}

void TGanttImageComboBox::keyPressEvent(QKeyEvent* event)
{
    if (FireKeyEvent(this, OnKeyDown, event)) {
        event->accept();
        return;
    }
    QChar c;
    if (KeyPressChar(event, c)) {
        if (OnKeyPress) {
            OnKeyPress(this, c);
            if (c.isNull()) {
                event->accept();
                return;
            }
        }
        // A printable character opens the list first and is then still passed to QComboBox, so its
        // keyboard search works on the open list.
        if (FAutoDropDown && c.unicode() >= 0x20 && !view()->isVisible())
            showPopup();
    }
    QComboBox::keyPressEvent(event);
}

void TGanttImageComboBox::keyReleaseEvent(QKeyEvent* event)
{
    if (FireKeyEvent(this, OnKeyUp, event)) {
        event->accept();
        return;
    }
    QComboBox::keyReleaseEvent(event);
}

void TGanttImageComboBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QComboBox::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void TGanttImageComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
}

void TGanttImageComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (OnExit)
        OnExit(this);
}

void TGanttImageComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // A form sets QWidget's font; the items are drawn with the combo box's own font.
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont))
        SetFontFromQFont(font());
}

void TGanttImageComboBox::SetFontFromQFont(const QFont& font)
{
    TFont f = FontFromQFont(font);
    f.SetColor(FFont.Color());
    SetFont(f);
}

void TGanttImageComboBox::showPopup()
{
    // Called before the list opens, so the handler can still fill or change the items that are
    // about to be shown.
    if (OnDropDown)
        OnDropDown(this);
    QComboBox::showPopup();
}

} // namespace vantrel
