// The in-place edit controls of the editor kinds: where they go, how they are made and filled,
// how their keys reach the editor host, and what they read back.

#include "model/ganttcelleditors.h"

#include "control/orbelle.h"
#include "foundation/ganttautoedit.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/controlevents.h"
#include "platform/formatsettings.h"
#include "platform/keydownfilter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <climits>
#include <optional>

namespace vantrel {

namespace {

/// The locale whose words a picker shows (its calendar's month and day names): the language of
/// the format settings, which name it only by their words, not the machine's locale. Settings
/// of neither table's language leave the picker's own.
std::optional<QLocale> PickerLocale(const TFormatSettings& fs)
{
    // The settings count months from 0 and weekdays from Sunday, Qt counts both from 1 and starts
    // the week on Monday. So January is entry 0 against month 1, and Monday is entry 1 against day
    // 1. Both names must match before a language is accepted.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        if (locale.standaloneMonthName(1) == fs.LongMonthNames[0] && locale.dayName(1) == fs.LongDayNames[1])
            return locale;
    }
    return std::nullopt;
}

// The right edge of the indicator column when it shows, else 0.
int IndicatorColumnEdge(const TVantrel* owner)
{
    return owner && owner->IndicatorColumn() ? owner->IndicatorColumn()->VisibleWidth() : 0;
}

bool EmptyRect(const TRect& r)
{
    // An inverted rectangle counts as empty too, not just one without width or height.
    return r.Width() <= 0 || r.Height() <= 0;
}

// The button beside a button-edit cell: a sender the column's OnButtonClicked can receive.
class TGanttEditButton : public QPushButton, public TObject {
public:
    explicit TGanttEditButton(QWidget* parent) : QPushButton(parent) {}
};

// ---- dates between the framework's numbers and Qt's picker ----

QDateTime ToQDateTime(TDateTime value)
{
    // Marked as UTC to match the time spec CreatePicker gives the picker, so the fields arrive
    // unshifted. In local time some clock times do not exist, such as those skipped when daylight
    // saving begins.
    const TDateTimeParts p = DecodeDateTime(value);
    return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second, p.MilliSecond), Qt::UTC);
}

TDateTime FromQDateTime(const QDateTime& value)
{
    // Reads the calendar and clock fields as they stand instead of converting an instant, so no
    // time zone enters the result.
    const QDate d = value.date();
    const QTime t = value.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

// Makes a literal harmless inside a Qt display format: a dot or blank comes back unchanged, Uhr
// becomes 'Uhr', and an apostrophe inside quoted text is doubled. An empty text comes back empty,
// so flushing without a pending literal adds nothing.
QString QuotedLiteral(const QString& text)
{
    // Separators and blanks stand for themselves; letters would be taken as format letters.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter() || c == QLatin1Char('\''); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The framework's date-time picture ("dd.mm.yyyy", "hh:nn:ss") as a Qt display format.
QString FrameworkPictureToQt(const QString& picture, const TFormatSettings& fs)
{
    const QString lower = picture.toLower();
    // Must be known before the first hour letter is translated, because the marker usually follows
    // the hour: "h:nn am/pm" becomes "h:mm AP", while "h:nn" alone becomes "H:mm" for the 24-hour
    // clock.
    const bool twelveHours = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"))
                             || lower.contains(QLatin1String("ampm"));
    QString result;
    QString literal;
    // Literal characters are collected and quoted as one piece. Each token has to flush them
    // first, or they would end up behind it in the result.
    auto flush = [&]() {
        result += QuotedLiteral(literal);
        literal.clear();
    };
    // Remembers that an hour came last, which decides whether a following m means minutes or a
    // month. Literals leave it alone, so the colon in "hh:mm" does not break the link.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture.at(i);
        const QChar lc = c.toLower();
        qsizetype run = 1;
        while (i + run < picture.size() && picture.at(i + run).toLower() == lc)
            ++run;
        // Quoted text is taken without its quotes, since the flush puts back those Qt needs. The
        // index moves past the closing quote here and not by the run length; a quote that is never
        // closed takes the rest of the picture.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = picture.indexOf(c, i + 1);
            literal += picture.mid(i + 1, (end < 0 ? picture.size() : end) - i - 1);
            i = end < 0 ? picture.size() : end + 1;
            continue;
        }
        if (lower.mid(i).startsWith(QLatin1String("am/pm")) || lower.mid(i).startsWith(QLatin1String("ampm"))
            || lower.mid(i).startsWith(QLatin1String("a/p"))) {
            flush();
            result += QStringLiteral("AP");
            // The longest spelling is tested first, and the index advances by the length of the
            // one found: 5, 4 or 3 characters.
            i += lower.mid(i).startsWith(QLatin1String("am/pm")) ? 5 : (lower.mid(i).startsWith(QLatin1String("ampm")) ? 4 : 3);
            continue;
        }
        QString token;
        if (lc == QLatin1Char('d')) {
            // Five letters stand for the whole short date and six or more for the long one, so the
            // picture from the settings is translated in turn. One to four letters mean the same
            // in Qt and pass through.
            if (run == 5)
                token = FrameworkPictureToQt(fs.ShortDateFormat, fs);
            else if (run >= 6)
                token = FrameworkPictureToQt(fs.LongDateFormat, fs);
            else
                token = QString(run, QLatin1Char('d'));
            afterHour = false;
        } else if (lc == QLatin1Char('m')) {
            // In "dd.mm.yyyy" the m is a month and becomes MM; in "hh:mm" it follows an hour and
            // stays mm for minutes. Three or more letters are a month name even after an hour, and
            // runs beyond four are cut to MMMM.
            token = afterHour && run <= 2 ? QString(run, QLatin1Char('m')) : QString(std::min<qsizetype>(run, 4), QLatin1Char('M'));
            afterHour = false;
        } else if (lc == QLatin1Char('n')) {
            token = QString(std::min<qsizetype>(run, 2), QLatin1Char('m'));
            afterHour = false;
        } else if (lc == QLatin1Char('y')) {
            token = run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            afterHour = false;
        } else if (lc == QLatin1Char('h')) {
            // Qt tells the two clocks apart by the case of the letter, h for twelve hours beside
            // an AM/PM marker and H for twenty-four.
            token = QString(std::min<qsizetype>(run, 2), twelveHours ? QLatin1Char('h') : QLatin1Char('H'));
            afterHour = true;
        } else if (lc == QLatin1Char('s')) {
            token = QString(std::min<qsizetype>(run, 2), QLatin1Char('s'));
        } else if (lc == QLatin1Char('z')) {
            token = run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
        } else if (lc == QLatin1Char('t')) {
            token = FrameworkPictureToQt(run >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, fs);
        } else if (lc == QLatin1Char('c')) {
            token = FrameworkPictureToQt(fs.ShortDateFormat, fs) + QStringLiteral(" ") + FrameworkPictureToQt(fs.LongTimeFormat, fs);
        } else if (c == QLatin1Char('/')) {
            // A slash is a placeholder for the separator of the settings: with a dot there,
            // "dd/mm/yyyy" gives "dd.MM.yyyy". The colon below works the same way for times.
            literal += QString(run, fs.DateSeparator);
        } else if (c == QLatin1Char(':')) {
            literal += QString(run, fs.TimeSeparator);
        } else {
            literal += QString(run, c);
        }
        // A token goes straight into the result and never through the literal, which would quote
        // its format letters and show them as plain text.
        if (!token.isEmpty()) {
            flush();
            result += token;
        }
        i += run;
    }
    // Writes out a literal at the end of the picture, which no later token would flush.
    flush();
    return result;
}

// A picker format in the picker's own letters ("dd.MM.yy HH:mm") as a Qt display format:
// the same letters but for the AM/PM marker and one-letter years.
QString PickerFormatToQt(const QString& format)
{
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        // Quoted parts are copied with their quotes, because Qt quotes the same way. Without this
        // step letters inside them would be rewritten as format letters.
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end + 1;
            result += format.mid(i, stop - i);
            i = stop;
            continue;
        }
        // A run of t gives a single marker, so both "t" and "tt" become AP. The years become yy
        // for one or two letters and yyyy for more.
        if (c == QLatin1Char('t'))
            result += QStringLiteral("AP");
        else if (c == QLatin1Char('y'))
            result += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == QLatin1Char('g'))
            ; // era: Qt has none
        else
            result += QString(run, c);
        i += run;
    }
    return result;
}

} // namespace

// =============================================================================================
// Placement

TRect TEditorProperties::GetEditRect(const TRect& ARect) const
{
    // A side at -1 means the cell has not been painted yet, which is how FDrawedRect starts out.
    // The rectangle returned here, also when there is no control, has no area, so BeginEdit
    // refuses it and no editor is created without a control.
    if (ARect.Left == -1 || ARect.Top == -1 || ARect.Right == -1 || ARect.Bottom == -1 || !FOwner)
        return TRect(-1, -1, -1, -1);
    const int e = IndicatorColumnEdge(FOwner);
    const int treeWidth = FOwner->GetTreeWidth();
    const int top = FOwner->GetHeaderHeight();
    const int bottom = FOwner->height() - ScrollBarSize;
    // Each edge is clamped on its own to the visible part of the table. With the indicator edge at
    // 20 and a tree width of 200, a cell from 150 to 260 gets 150 to 200, while one from 210 to
    // 260 collapses to 200 on both sides and counts as empty. Adding the control's position turns
    // this into coordinates of its parent.
    auto horizontal = [&](int x) { return std::min(std::max(x, e), treeWidth) + FOwner->x(); };
    auto vertical = [&](int y) { return std::min(std::max(y, top), bottom) + FOwner->y(); };
    return TRect(horizontal(ARect.Left), vertical(ARect.Top), horizontal(ARect.Right), vertical(ARect.Bottom));
}

QWidget* TEditorProperties::EditorParent() const
{
    if (!FOwner)
        return nullptr;
    // Without a parent widget the control itself hosts the editor: a parentless editor would
    // be a window of its own.
    return FOwner->parentWidget() ? FOwner->parentWidget() : FOwner;
}

void TEditorProperties::PlaceControl(QWidget* AControl, const TRect& R) const
{
    QWidget* parent = EditorParent();
    TRect r = R;
    // GetEditRect answers in coordinates of the control's parent, so the offset is taken off again
    // when the control hosts the editor itself. With the control at x 30, a cell edge at 50
    // arrives as 80 and is placed at 50.
    if (parent == FOwner)
        r = r.Offsetted(-FOwner->x(), -FOwner->y());
    AControl->setGeometry(r.ToQRect());
    AControl->raise();
    // The editor belongs to the control: it goes when the control goes, also when it sits on
    // the control's parent.
    if (parent != FOwner && FOwner)
        QObject::connect(FOwner, &QObject::destroyed, AControl, &QObject::deleteLater);
}

void TEditorProperties::ApplyCellFont(QWidget* AControl, const TGanttCell* ACell) const
{
    // Without the option, or without a cell or control to ask, the editor keeps the font and
    // colours Qt gave it.
    if (!FOwner || !ACell || !FOwner->OptionsView() || !FOwner->OptionsView()->DefaultCellOptions()->UseFontForEditor())
        return;
    if (auto* imageCombo = qobject_cast<TGanttImageComboBox*>(AControl)) {
        imageCombo->SetFont(ACell->Font());
        return;
    }
    AControl->setFont(ACell->Font().ToQFont());
    // A QFont carries no colour, so the font's colour goes in through the palette. Starting from
    // the editor's own palette keeps its other colours.
    QPalette palette = AControl->palette();
    palette.setColor(QPalette::Text, ToQColor(ACell->Font().Color()));
    palette.setColor(QPalette::WindowText, ToQColor(ACell->Font().Color()));
    AControl->setPalette(palette);
}

bool TEditorProperties::BeginEdit(TGanttCell* ACell, TCellEditorKeyReactions AReactions,
                                  TCellEditorKeyReactions& EnumKeyReaction, TRect& AEditRect)
{
    // The cell and the key reactions are set even when the answer is false. The editor kinds then
    // return at once without touching AEditor, so the caller's pointer keeps the value it came in
    // with.
    FCell = ACell;
    EnumKeyReaction = AReactions;
    if (!ACell)
        return false;
    AEditRect = GetEditRect(ACell->FDrawedRect);
    return !EmptyRect(AEditRect);
}

void TEditorProperties::SetUpCompletion(TGanttAutoEdit* AEdit, bool AAutoComplete) const
{
    // Relies on FOwner, so it belongs after a successful BeginEdit, which cannot succeed without a
    // control. The lookup items are gathered only when completion is on.
    if (AAutoComplete && FOwner->DataController())
        FOwner->DataController()->GetLookUpItemsFromColumn(ColumnIndex(), AEdit->Items());
    AEdit->SetAutoComplete(AAutoComplete);
}

void TEditorProperties::ShowAndFocus(QWidget* AControl)
{
    AControl->show();
    AControl->setFocus(Qt::OtherFocusReason);
}

void TEditorProperties::SendInitialChar(QWidget* AControl, QChar AInitialChar)
{
    if (!AControl || AInitialChar.isNull())
        return;
    // For ASCII letters and digits Qt's key code equals the upper-case character: 'a' gives 65,
    // which is Qt::Key_A. Other characters get the code 0 and take effect through the event's text
    // alone.
    const int qtKey = (AInitialChar.isLetterOrNumber() && AInitialChar.unicode() < 128) ? AInitialChar.toUpper().unicode() : 0;
    QKeyEvent typed(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(AInitialChar));
    // Delivered before the call returns, so an event on the stack is enough. Callers select the
    // old text first; otherwise the character would be added to it instead of replacing it.
    QCoreApplication::sendEvent(AControl, &typed);
}

void TEditorProperties::BindEventsKeyDown(QWidget* AEditor, const TGanttKeyDownEvent& AKeyDown)
{
    if (!AEditor)
        return;
    // Stays empty when no handler is given, so binding an empty handler also takes an earlier one
    // off the own widgets.
    TKeyEvent forward;
    if (AKeyDown) {
        // The handler gets the editor as its sender, not the object the widget reports. The
        // guarded pointer turns null once the editor is gone, so no dangling address can be passed
        // on.
        QPointer<QWidget> sender(AEditor);
        forward = [AKeyDown, sender](TObject*, TVirtualKey& Key, TShiftState Shift) { AKeyDown(sender.data(), Key, Shift); };
    }
    // The own widgets have a key-down event of their own; stock Qt controls get a filter.
    if (auto* edit = qobject_cast<TGanttAutoEdit*>(AEditor)) {
        edit->OnKeyDown = forward;
    } else if (auto* currency = qobject_cast<TGanttCurrencyEdit*>(AEditor)) {
        currency->OnKeyDown = forward;
    } else if (auto* imageCombo = qobject_cast<TGanttImageComboBox*>(AEditor)) {
        imageCombo->OnKeyDown = forward;
    } else if (auto* duration = qobject_cast<TGanttDurationSpin*>(AEditor)) {
        duration->OnKeyDown = forward;
    } else {
        // A filter from an earlier binding is found by its object name and removed first, since
        // two filters would report each key twice. Because deleteLater only schedules the
        // deletion, the child list does not change while the loop walks it.
        for (QObject* child : AEditor->children()) {
            if (child->objectName() == QLatin1String("vantrel_editor_key_filter")) {
                AEditor->removeEventFilter(child);
                child->deleteLater();
            }
        }
        if (AKeyDown) {
            auto* filter = new TKeyDownFilter(AEditor, AKeyDown);
            filter->setObjectName(QStringLiteral("vantrel_editor_key_filter"));
            AEditor->installEventFilter(filter);
        }
    }
}

// =============================================================================================
// Text kinds

void TSingleLineTextEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                                   QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    if (!BeginEdit(ACell, AllCellEditorKeyReactions(), EnumKeyReaction, R))
        return;
    auto* edit = new TGanttAutoEdit(EditorParent());
    edit->setText(ACell->Text());
    PlaceControl(edit, R);
    SetUpCompletion(edit, FAutoComplete);
    ApplyCellFont(edit, ACell);
    ShowAndFocus(edit);
    // Typing replaces the text, as in an edit that selects all when it gets the focus.
    edit->selectAll();
    SendInitialChar(edit, AInitialChar);
    AEditor = edit;
}

QString TSingleLineTextEditorProperties::Text(QWidget* AEditor) const
{
    // The cast gives null both for a null pointer and for a widget of another kind, and either
    // reads as an empty text. The Text methods of the other kinds with a control keep the same
    // rule.
    const auto* edit = qobject_cast<const QLineEdit*>(AEditor);
    return edit ? edit->text() : QString();
}

void TMultiLineTextEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                                  QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    // Escape is the only reaction reported here, because a memo needs Enter and the cursor keys
    // for its own text.
    if (!BeginEdit(ACell, TCellEditorKeyReactions{cekrEscape}, EnumKeyReaction, R))
        return;
    auto* memo = new QPlainTextEdit(EditorParent());
    memo->setPlainText(ACell->Text());
    // The bars are fixed to on or off instead of appearing as needed, so they follow FScrollBars
    // and not the length of the text.
    const bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    memo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Without a horizontal scroll bar the lines wrap, as a memo without one does.
    memo->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    PlaceControl(memo, R);
    ApplyCellFont(memo, ACell);
    memo->show();
    memo->setAutoFillBackground(true);
    memo->selectAll();
    memo->setFocus(Qt::OtherFocusReason);
    SendInitialChar(memo, AInitialChar);
    AEditor = memo;
}

QString TMultiLineTextEditorProperties::Text(QWidget* AEditor) const
{
    const auto* memo = qobject_cast<const QPlainTextEdit*>(AEditor);
    return memo ? memo->toPlainText() : QString();
}

// =============================================================================================
// Date and time

void TDateTimeEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                             QChar AInitialChar, TGanttCell* ACell)
{
    CreatePicker(AEditor, EnumKeyReaction, AInitialChar, ACell);
}

// Shared by the date and time kind and by the automatic start and end kind, which sets FKind,
// FFormat and FDateAndTime first and then comes here.
void TDateTimeEditorProperties::CreatePicker(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                             QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    if (!BeginEdit(ACell, AllCellEditorKeyReactions(), EnumKeyReaction, R))
        return;
    auto* picker = new QDateTimeEdit(EditorParent());
    // Matches the UTC values of ToQDateTime; with another time spec Qt could convert them, and the
    // cell's date or hour would shift.
    picker->setTimeSpec(Qt::UTC);
    // Has to come before the calendar is set up below, which copies its locale from the picker.
    if (const std::optional<QLocale> locale = PickerLocale(FormatSettings()))
        picker->setLocale(*locale);
    // The framework's calendar starts at year 1; Qt's picker would stop at 1752 by default.
    picker->setMinimumDate(QDate(100, 1, 1));
    picker->setMaximumDate(QDate(9999, 12, 31));
    if (FKind == dtkDate) {
        // Needed before the calendar calls that follow: Qt returns no calendar widget while the
        // popup is off.
        picker->setCalendarPopup(true);
        // Qt's calendar shows ISO week numbers unless told otherwise.
        picker->calendarWidget()->setVerticalHeaderFormat(FShowCalWeeks ? QCalendarWidget::ISOWeekNumbers
                                                                        : QCalendarWidget::NoVerticalHeader);
        picker->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
        // The drop-down calendar names months and days in the picker's language.
        picker->calendarWidget()->setLocale(picker->locale());
    }
    PlaceControl(picker, R);
    ApplyCellFont(picker, ACell);
    picker->show();
    // FFormat is written in the picker's own letters and the settings in the framework's, hence
    // two converters. A format that is set wins over the kind; without one the date kind uses the
    // short or long date and the time kind the long time.
    const TFormatSettings& fs = FormatSettings();
    if (!FFormat.isEmpty())
        picker->setDisplayFormat(PickerFormatToQt(FFormat));
    else if (FKind == dtkDate)
        picker->setDisplayFormat(FrameworkPictureToQt(FDateFormat == dfShort ? fs.ShortDateFormat : fs.LongDateFormat, fs));
    else
        picker->setDisplayFormat(FrameworkPictureToQt(fs.LongTimeFormat, fs));
    // Stays false for a Null or Empty value and when ToDate reports no success. The cell's text is
    // parsed then, and if that fails too the picker keeps the moment it was created with.
    bool haveValue = false;
    TDateTime value = 0;
    if (!ACell->Value().IsNullOrEmpty())
        value = ACell->Value().ToDate(&haveValue);
    TDateTime parsed = 0;
    // The time kind takes over the date of a value as well, because its format may show both, as
    // in automatic start and end cells. A parsed text supplies a time alone, so the picker's date
    // is left as it is.
    if (FKind == dtkTime) {
        if (haveValue)
            picker->setDateTime(ToQDateTime(value));
        else if (TryStrToTime(ACell->Text(), parsed))
            picker->setTime(ToQDateTime(parsed).time());
    } else {
        // For a value of 5 March 2024, 14:30, only the 5 March is taken over. The picker's own
        // time of day does not matter, since Text cuts it off with DateOf.
        if (haveValue)
            picker->setDate(ToQDateTime(value).date());
        else if (TryStrToDate(ACell->Text(), parsed))
            picker->setDate(ToQDateTime(parsed).date());
    }
    picker->resize(picker->width(), R.Height());
    picker->setFocus(Qt::OtherFocusReason);
    SendInitialChar(picker, AInitialChar);
    AEditor = picker;
}

QString TDateTimeEditorProperties::Text(QWidget* AEditor) const
{
    const auto* picker = qobject_cast<const QDateTimeEdit*>(AEditor);
    if (!picker)
        return QString();
    const TDateTime value = FromQDateTime(picker->dateTime());
    // With FDateAndTime the text is returned as displayed, for example "05.03.24 08:30" in the
    // format "dd.MM.yy HH:mm", so the date is kept. Otherwise the time of day alone is formatted.
    if (FKind == dtkTime)
        return FDateAndTime ? picker->text() : TimeToStr(TimeOf(value));
    // Formatted from the value and not read off the picker, so the display format, be it the long
    // date or FFormat, has no influence on the text returned.
    return DateToStr(DateOf(value));
}

void TAutoStartEndEditProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                               QChar AInitialChar, TGanttCell* ACell)
{
    // Decided anew for each edit, because the snap setting can change between two of them. A
    // format left from a finer snap would override the date format, as CreatePicker looks at
    // FFormat first.
    FFormat.clear();
    FDateAndTime = true;
    const TGanttOptionsSchedule* schedule = FOwner ? FOwner->OptionsSchedule() : nullptr;
    // Snapping to days, or having no schedule to ask, leads to a plain date picker with a
    // calendar. A finer snap needs the clock time too, so it uses the time kind with a format that
    // shows both.
    if (!schedule || schedule->SnapToTime() == sttDays) {
        FKind = dtkDate;
    } else {
        FFormat = QStringLiteral("dd.MM.yy HH:mm");
        FKind = dtkTime;
    }
    CreatePicker(AEditor, EnumKeyReaction, AInitialChar, ACell);
}

// =============================================================================================
// Combo boxes

namespace {

// Reaches just the items present at the call, so it has to follow addItems. Heights below 1 are
// raised to 1: a cell 4 high asks for 4 - 6 = -2 and gets 1.
void ApplyItemHeight(QComboBox* combo, int height)
{
    // Qt has no item height of its own: every item carries it as its size hint.
    const int h = std::max(1, height);
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemData(i, QSize(0, h), Qt::SizeHintRole);
}

} // namespace

void TComboBoxEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                             QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    // Reports Enter and Escape alone; the cursor keys stay with the combo box, which walks through
    // its items with them.
    if (!BeginEdit(ACell, TCellEditorKeyReactions{cekrEnter, cekrEscape}, EnumKeyReaction, R))
        return;
    auto* combo = new QComboBox(EditorParent());
    // These two styles accept free text; with the others the choice is limited to the listed
    // items.
    const bool editable = FStyle == csDropDown || FStyle == csSimple;
    combo->setEditable(editable);
    PlaceControl(combo, R);
    ApplyCellFont(combo, ACell);
    combo->setMaxVisibleItems(std::max(1, FDropDownCount));
    combo->addItems(FItems.Lines());
    ApplyItemHeight(combo, FItemHeight);
    // AutoCloseUp, AutoCompleteDelay and AutoDropDown have no counterpart in Qt's combo box.
    if (editable && !FAutoComplete)
        combo->setCompleter(nullptr);
    // The item height follows the cell. It is set before the text: changing an item's data
    // puts the current item's text back into the edit field.
    ApplyItemHeight(combo, R.Height() - 6);
    // In a list without free text the cell's text is looked up regardless of case. One that is not
    // listed gives index -1, and the combo box then shows no item and reads back as empty.
    if (editable)
        combo->setEditText(ACell->Text());
    else
        combo->setCurrentIndex(combo->findText(ACell->Text(), Qt::MatchFixedString));
    combo->setFrame(false);
    combo->show();
    combo->resize(combo->width(), R.Height());
    combo->setFocus(Qt::OtherFocusReason);
    // A combo box that is not editable has no line edit, hence the test.
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
    SendInitialChar(combo, AInitialChar);
    AEditor = combo;
}

QString TComboBoxEditorProperties::Text(QWidget* AEditor) const
{
    const auto* combo = qobject_cast<const QComboBox*>(AEditor);
    return combo ? combo->currentText() : QString();
}

void TImageComboBoxEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                                  QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    if (!BeginEdit(ACell, TCellEditorKeyReactions{cekrEnter, cekrEscape}, EnumKeyReaction, R))
        return;
    auto* combo = new TGanttImageComboBox(EditorParent());
    PlaceControl(combo, R);
    ApplyCellFont(combo, ACell);
    combo->SetDropDownCount(FDropDownCount);
    combo->SetItemHeight(std::max(1, FItemHeight));
    combo->SetItems(FItems.Lines());
    combo->SetShowCaptions(FShowCaption);
    combo->SetAutoCloseUp(FAutoCloseUp);
    combo->SetAutoComplete(FAutoComplete);
    combo->SetAutoCompleteDelay(FAutoCompleteDelay);
    combo->SetAutoDropDown(FAutoDropDown);
    combo->SetText(ACell->Text());
    combo->setFrame(false);
    // Replaces the height set from FItemHeight above: a cell 20 high gives items of 14, and one of
    // 6 or less gives 1.
    combo->SetItemHeight(std::max(1, R.Height() - 6));
    combo->SetImages(FImages.data());
    combo->show();
    combo->SetItemIndex(FItems.IndexOf(ACell->Text()));
    combo->resize(combo->width(), R.Height());
    combo->setFocus(Qt::OtherFocusReason);
    SendInitialChar(combo, AInitialChar);
    AEditor = combo;
}

QString TImageComboBoxEditorProperties::Text(QWidget* AEditor) const
{
    const auto* combo = qobject_cast<const TGanttImageComboBox*>(AEditor);
    return combo ? combo->Text() : QString();
}

// =============================================================================================
// Numbers

void TSpinEditEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                             QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    if (!BeginEdit(ACell, TCellEditorKeyReactions{cekrEnter, cekrEscape}, EnumKeyReaction, R))
        return;
    auto* spin = new QSpinBox(EditorParent());
    // Qt's spin box stops at 0 .. 99 by default; unassigned limits mean no limit.
    spin->setRange(INT_MIN, INT_MAX);
    // A text that is no whole number counts as 0, and the limits below may move it: with a minimum
    // of 5 an empty cell starts at 5. The full range has to be set before this, or Qt would cut
    // the number to 99.
    spin->setValue(StrToIntDef(ACell->Text().trimmed(), 0));
    // The separate flag makes a limit of 0 different from having no limit.
    if (FMinValueAssigned) {
        spin->setMinimum(FMinValue);
        spin->setValue(std::max(spin->value(), FMinValue));
    }
    if (FMaxValueAssigned) {
        spin->setMaximum(FMaxValue);
        spin->setValue(std::min(spin->value(), FMaxValue));
    }
    PlaceControl(spin, R);
    ApplyCellFont(spin, ACell);
    ShowAndFocus(spin);
    spin->selectAll();
    SendInitialChar(spin, AInitialChar);
    AEditor = spin;
}

QString TSpinEditEditorProperties::Text(QWidget* AEditor) const
{
    const auto* spin = qobject_cast<const QSpinBox*>(AEditor);
    if (!spin)
        return QString();
    // The typed text counts, also while it is outside the limits (the spin keeps its last
    // valid value then); the limits apply to what is written back.
    qint64 value = spin->value();
    qint64 typed = 0;
    // With a minimum of 10, a typed 5 is taken here and raised to 10 below, although the spin box
    // may still hold an earlier number. An empty or unreadable text falls back to that number.
    if (TryStrToInt64(spin->cleanText().trimmed(), typed))
        value = typed;
    // The maximum is applied second, so it wins should the two limits cross.
    if (FMinValueAssigned)
        value = std::max<qint64>(value, FMinValue);
    if (FMaxValueAssigned)
        value = std::min<qint64>(value, FMaxValue);
    // Counting in 64 bits keeps a long entry from wrapping around before it is cut: without limits
    // 3000000000 ends as 2147483647.
    value = std::clamp<qint64>(value, INT_MIN, INT_MAX);
    return QString::number(value);
}

void TAutoDurationEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                                 QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    if (!BeginEdit(ACell, AllCellEditorKeyReactions(), EnumKeyReaction, R))
        return;
    auto* spin = new TGanttDurationSpin(EditorParent());
    PlaceControl(spin, R);
    spin->show();
    ApplyCellFont(spin, ACell);
    spin->SetValue(0);
    if (!ACell->Value().IsNull()) {
        bool ok = false;
        const double value = ACell->Value().ToDouble(&ok);
        if (ok)
            spin->SetValue(value);
    }
    // A cell without a row has no display mode to hand over, so the spin keeps the one it was
    // created with.
    if (const TGanttRow* row = ACell->Row())
        spin->SetDurationMode(row->DurationDisplayMode());
    // The text sits in an inner edit, so selection and focus go there and not to the spin itself.
    // For the same reason the first character is passed with SetChar and not through
    // SendInitialChar.
    spin->Edit()->selectAll();
    spin->Edit()->setFocus(Qt::OtherFocusReason);
    if (!AInitialChar.isNull())
        spin->SetChar(AInitialChar);
    AEditor = spin;
}

QString TAutoDurationEditorProperties::Text(QWidget* AEditor) const
{
    const auto* spin = qobject_cast<const TGanttDurationSpin*>(AEditor);
    return spin ? spin->Text() : QString();
}

double TAutoDurationEditorProperties::DblValue(QWidget* AEditor) const
{
    // The number behind the string Text returns. A widget of another kind gives 0.0 as well, which
    // a caller cannot tell from a real zero.
    const auto* spin = qobject_cast<const TGanttDurationSpin*>(AEditor);
    return spin ? spin->Value() : 0.0;
}

void TCurrencyEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                             QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    if (!BeginEdit(ACell, AllCellEditorKeyReactions(), EnumKeyReaction, R))
        return;
    auto* edit = new TGanttCurrencyEdit(EditorParent());
    const TVariant& value = ACell->Value();
    if (value.Type() == TVarType::Integer || value.Type() == TVarType::Double)
        edit->SetValue(value.ToDouble());
    PlaceControl(edit, R);
    ApplyCellFont(edit, ACell);
    ShowAndFocus(edit);
    edit->selectAll();
    SendInitialChar(edit, AInitialChar);
    AEditor = edit;
}

QString TCurrencyEditorProperties::Text(QWidget* AEditor) const
{
    const auto* edit = qobject_cast<const TGanttCurrencyEdit*>(AEditor);
    // An emptied edit stays an empty text instead of turning into a formatted zero.
    if (!edit || edit->text().isEmpty())
        return QString();
    // The sign is passed to the formatter; no process-wide setting is changed.
    TFormatSettings fs = FormatSettings();
    fs.CurrencyString = FCurrency;
    return CurrToStrF(edit->Value(), 2, fs);
}

double TCurrencyEditorProperties::DblValue(QWidget* AEditor) const
{
    const auto* edit = qobject_cast<const TGanttCurrencyEdit*>(AEditor);
    return edit ? edit->Value() : 0.0;
}

// =============================================================================================
// Button edit and indicator

void TButtonEditEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                               QChar AInitialChar, TGanttCell* ACell)
{
    // Starts from the caller's editor, so an unchanged pointer afterwards shows that none was
    // made. This form cannot hand out the button, so the button is tied to the edit and goes when
    // the edit goes.
    QWidget* button = nullptr;
    QWidget* edit = AEditor;
    CreateEditor(edit, button, EnumKeyReaction, AInitialChar, ACell);
    if (edit != AEditor && button)
        QObject::connect(edit, &QObject::destroyed, button, &QObject::deleteLater);
    AEditor = edit;
}

// Hands out both widgets. Nothing here deletes the button together with the edit, so a caller of
// this form has to see to that, as the form above does. When BeginEdit refuses the cell, both
// pointers keep their values.
void TButtonEditEditorProperties::CreateEditor(QWidget*& AEditor, QWidget*& AButton, TCellEditorKeyReactions& EnumKeyReaction,
                                               QChar AInitialChar, TGanttCell* ACell)
{
    TRect R;
    if (!BeginEdit(ACell, AllCellEditorKeyReactions(), EnumKeyReaction, R))
        return;
    auto* edit = new TGanttAutoEdit(EditorParent());
    edit->setText(ACell->Text());
    // The button keeps its 20 pixels; the edit never gets a negative width.
    const TRect editRect = Bounds(R.Left, R.Top, std::max(0, R.Width() - 20), R.Height());
    PlaceControl(edit, editRect);
    auto* button = new TGanttEditButton(EditorParent());
    button->setText(FButtonCaption);
    // A cell 100 wide gives the edit 80 and the button the last 20. In a cell 12 wide the edit
    // shrinks to 0 and the button reaches 8 pixels beyond the cell.
    PlaceControl(button, Bounds(editRect.Right, editRect.Top, 20, editRect.Height()));
    if (FColumn && FColumn->OnButtonClicked) {
        // The click works on a copy, so the button needs neither the column nor this object any
        // more. A handler assigned to the column later does not reach a button that already
        // exists.
        const TNotifyEvent handler = FColumn->OnButtonClicked;
        QObject::connect(button, &QPushButton::clicked, button, [handler, button]() { handler(button); });
    }
    SetUpCompletion(edit, FAutoComplete);
    ApplyCellFont(edit, ACell);
    button->show();
    edit->show();
    // The edit gets the focus after both widgets are shown, so typing goes to the text and not to
    // the button.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    SendInitialChar(edit, AInitialChar);
    AEditor = edit;
    AButton = button;
}

QString TButtonEditEditorProperties::Text(QWidget* AEditor) const
{
    const auto* edit = qobject_cast<const QLineEdit*>(AEditor);
    return edit ? edit->text() : QString();
}

void TIndicatorEditorProperties::CreateEditor(QWidget*& AEditor, TCellEditorKeyReactions& EnumKeyReaction,
                                              QChar AInitialChar, TGanttCell* ACell)
{
    Q_UNUSED(AInitialChar);
    // Does without BeginEdit because no rectangle is needed, but still remembers the cell and
    // reports the reactions. Unlike the kinds with a control, it overwrites the caller's pointer,
    // with null.
    FCell = ACell;
    EnumKeyReaction = AllCellEditorKeyReactions();
    // Indicator cells are operated by clicks on their glyphs; no control.
    AEditor = nullptr;
}

// There is no widget whose keys could be forwarded, so the handler is dropped.
void TIndicatorEditorProperties::BindEventsKeyDown(QWidget* AEditor, const TGanttKeyDownEvent& AKeyDown)
{
    Q_UNUSED(AEditor);
    Q_UNUSED(AKeyDown);
}

QString TIndicatorEditorProperties::Text(QWidget* AEditor) const
{
    Q_UNUSED(AEditor);
    return QString();
}

} // namespace vantrel
