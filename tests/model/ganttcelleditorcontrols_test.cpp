/*
 * Opens the in-place editors of the column kinds over cells placed by hand, and checks where they
 * appear, what they show, how they treat keys and what returns to the cell. The fixture puts a
 * control on a host widget, makes a column and row, has the column's editor kind create the
 * widget, and commits by reading text and value back through that kind. The kind is reached
 * through the column and remembers the cell it was opened for. Settings on the kind, the row or
 * the options are therefore made before opening, and key handlers are bound afterwards.
 */
#include "control/orbelle.h"
#include "foundation/ganttautoedit.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/bitmap.h"
#include "platform/formatsettings.h"
#include "platform/imagelist.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <climits>

using namespace vantrel;

namespace {

// The control sits at (10, 20) on a host widget; cells are "drawn" where a test puts them.
struct EditorFixture : ::testing::Test {
    // The host must be declared before the control, which takes its address as parent. Qt's parent
    // ownership then frees the control with the host, and a test may still delete the control
    // earlier, because a dying child leaves its parent's list.
    QWidget host;
    TVantrel* control = new TVantrel(&host);
    TGanttDataController* dc = control->DataController();

    EditorFixture()
    {
        // The offset (10, 20) is not zero on purpose of the checks: an editor placed without
        // translating from control to host coordinates lands visibly wrong. The tree width of 400
        // puts the right limit for editors at 410 in the host.
        host.resize(800, 600);
        control->setGeometry(10, 20, 600, 400);
        control->SetTreeWidth(400);
        // The cells are placed by hand below; no paint may record its own rectangles over them.
        control->BeginUpdate();
    }

    // A column of the kind and a row; the row's cell in that column drawn at the rectangle.
    TGanttCell* Cell(TGanttColumnEditorType kind, const TRect& drawn = TRect(50, 60, 170, 84))
    {
        // The column comes first, so that the new row already has a cell at its index. Another
        // call adds another column and row and returns a cell of that new pair.
        TGanttColumn* column = dc->AddColumn(kind);
        TGanttRow* row = dc->AddRow();
        TGanttCell* cell = row->GetGanttCell(column->Index());
        // Opening an editor starts from this rectangle, which is in the control's coordinates. The
        // default one becomes (60, 80, 180, 104) on the host.
        cell->FDrawedRect = drawn;
        return cell;
    }

    static TEditorProperties* KindOf(const TGanttCell* cell)
    {
        // The kind is looked up through the column on each call and is shared by the column's
        // cells, so a setting made for one cell counts for the others too.
        return cell->Owner()->DataController()->ColumnOfCell(cell)->CellEditor();
    }

    // Opens the cell's editor with an initial character.
    QWidget* Open(TGanttCell* cell, QChar initial = QChar(), TCellEditorKeyReactions* keys = nullptr)
    {
        // Starts as null because a kind leaves this argument alone when the cell is not on screen.
        // The caller then gets null and not an undefined pointer.
        QWidget* editor = nullptr;
        TCellEditorKeyReactions reactions;
        KindOf(cell)->CreateEditor(editor, reactions, initial, cell);
        if (keys)
            *keys = reactions;
        return editor;
    }

    // The host's posting: the kind's text and value (the duration and currency kinds give their
    // number), and for plain date kinds the text formatted from the value.
    static void Commit(TGanttCell* cell, QWidget* editor)
    {
        TEditorProperties* kind = KindOf(cell);
        const QString text = kind->Text(editor);
        TVariant value = kind->GetValue(text);
        if (auto* duration = dynamic_cast<TAutoDurationEditorProperties*>(kind))
            value = TVariant(duration->DblValue(editor));
        if (auto* currency = dynamic_cast<TCurrencyEditorProperties*>(kind))
            value = TVariant(currency->DblValue(editor));
        // The value goes in before the text, because setting a value rewrites the text by type. A
        // duration of 5.0 would otherwise lose its unit, while this order ends with "5 Stunden".
        cell->SetValue(value);
        cell->SetText(text);
        // Auto start and end columns are left out here and keep the text read from the picker.
        if (dynamic_cast<TDateTimeEditorProperties*>(kind) && !dynamic_cast<TAutoStartEndEditProperties*>(kind))
            cell->SetText(kind->GetCellText(cell->Value()));
    }

    static void Type(QWidget* widget, const QString& text)
    {
        for (const QChar c : text) {
            // Letters and digits send their upper-case code as the key, which matches Qt's key
            // codes, so e is sent as key E with the text "e". Other characters send key 0 and
            // count through their text alone. The event goes straight to the widget, so it needs
            // no focus or shown window.
            QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() ? c.toUpper().unicode() : 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(widget, &press);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Where the editor goes

TEST_F(EditorFixture, EditRectIsInTheParentsCoordinatesAndLimitedToTheTable)
{
    TGanttCell* cell = Cell(etSingleLineText);
    TEditorProperties* kind = KindOf(cell);
    // Both corners move by the control's offset: 50 + 10, 60 + 20, 170 + 10 and 84 + 20.
    EXPECT_EQ(kind->GetEditRect(TRect(50, 60, 170, 84)), TRect(60, 80, 180, 104));
    // A coordinate of -1 marks a cell that was not drawn and makes the whole result -1. Other
    // negative values are real positions and are clipped, as the -20 further down shows.
    EXPECT_EQ(kind->GetEditRect(TRect(-1, 60, 170, 84)), TRect(-1, -1, -1, -1));
    EXPECT_EQ(kind->GetEditRect(TRect(50, 60, 170, -1)), TRect(-1, -1, -1, -1));
    // The bottom would be 30 + 20 = 50, above the header's lower edge at 60. It is raised to the
    // top, which gives height 0 and not a negative one.
    EXPECT_EQ(kind->GetEditRect(TRect(50, 10, 170, 30)), TRect(60, 60, 180, 60)) << "under the header: top at the header";
    EXPECT_EQ(kind->GetEditRect(TRect(350, 60, 500, 84)), TRect(360, 80, 410, 104)) << "right end at the tree width";
    // The bottom 395 is cut to 383 in the control, 17 pixels above its height of 400, and 383 + 20
    // gives 403.
    EXPECT_EQ(kind->GetEditRect(TRect(50, 370, 170, 395)), TRect(60, 390, 180, 403)) << "bottom above the scroll bar";
    control->IndicatorColumn()->SetVisible(false);
    EXPECT_EQ(kind->GetEditRect(TRect(-20, 60, 10, 84)), TRect(10, 80, 20, 104)) << "left end at the table's left";
    control->IndicatorColumn()->SetVisible(true);
    // With the indicator column 30 wide, the left limit is 30 + 10 = 40. Hidden, it left the limit
    // at 0 + 10.
    control->IndicatorColumn()->SetWidth(30);
    EXPECT_EQ(kind->GetEditRect(TRect(-20, 60, 100, 84)), TRect(40, 80, 110, 104)) << "left end at a visible indicator column's right edge";
}

TEST_F(EditorFixture, TheEditorIsAChildOfTheControlsParentOnTheCell)
{
    TGanttCell* cell = Cell(etSingleLineText);
    QWidget* editor = Open(cell);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), &host);
    EXPECT_EQ(editor->geometry(), QRect(60, 80, 120, 24));
    // The host is never shown, so plain visibility would be false. The check asks whether the
    // editor would appear once the host does.
    EXPECT_TRUE(editor->isVisibleTo(&host));
    EXPECT_EQ(KindOf(cell)->Cell(), cell);
}

TEST(CellEditorPlacement, WithoutAParentTheControlHostsTheEditor)
{
    TVantrel control;
    control.setGeometry(30, 40, 600, 400);
    TGanttColumn* column = control.DataController()->AddColumn();
    TGanttCell* cell = control.DataController()->AddRow()->GetGanttCell(0);
    cell->FDrawedRect = TRect(50, 60, 170, 84);
    QWidget* editor = nullptr;
    TCellEditorKeyReactions keys;
    column->CellEditor()->CreateEditor(editor, keys, QChar(), cell);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), &control) << "a parentless editor would be a window of its own";
    // The cell's rectangle is used unchanged. As a child of the control the editor shares its
    // coordinates, and adding the control's own position (30, 40) would shift it off the cell.
    EXPECT_EQ(editor->geometry(), QRect(50, 60, 120, 24));
    EXPECT_FALSE(editor->isWindow());
}

TEST_F(EditorFixture, ACellThatIsNotOnScreenGetsNoControl)
{
    // The rectangles are the undrawn marker, a default-built one, one of zero width, and one
    // starting at 450, where clipping at the tree width of 400 leaves nothing.
    for (const TRect drawn : {TRect(-1, -1, -1, -1), TRect(), TRect(50, 60, 50, 84), TRect(450, 60, 500, 84)}) {
        TGanttCell* cell = Cell(etSingleLineText, drawn);
        // A preset pointer shows that the argument is not touched. With null here, "left alone"
        // and "set to null" would look the same.
        QWidget* editor = reinterpret_cast<QWidget*>(&host); // left as it was
        TCellEditorKeyReactions keys;
        KindOf(cell)->CreateEditor(editor, keys, QLatin1Char('x'), cell);
        EXPECT_EQ(editor, &host);
        EXPECT_EQ(keys, AllCellEditorKeyReactions()) << "the key reactions are reported anyway";
    }
}

TEST_F(EditorFixture, TheEditorGoesWithTheControl)
{
    TGanttCell* cell = Cell(etSpinEdit);
    QPointer<QWidget> editor = Open(cell);
    ASSERT_FALSE(editor.isNull());
    // The editor is a child of the host, not of the control, so Qt's parent ownership does not
    // remove it here. It has to be released when the control goes.
    delete control;
    // No event loop runs in the test, so a deletion requested with deleteLater is carried out by
    // this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(EditorFixture, AFreedCellIsForgottenByItsEditorKind)
{
    TGanttCell* cell = Cell(etSingleLineText);
    TEditorProperties* kind = KindOf(cell);
    Open(cell);
    ASSERT_EQ(kind->Cell(), cell);
    // Deleting the row frees the cell while its editor is still open. The kind must drop its
    // pointer, or a later commit would reach freed memory.
    dc->DeleteRow(0);
    EXPECT_EQ(kind->Cell(), nullptr);
}

TEST_F(EditorFixture, TheCellsFontGoesToTheEditorWhenTheOptionsSaySo)
{
    TGanttCell* cell = Cell(etSingleLineText);
    TFont font = cell->Font();
    font.SetSize(20);
    cell->SetFont(font);
    QWidget* editor = Open(cell);
    EXPECT_EQ(editor->font().pixelSize(), font.ToQFont().pixelSize());
    // The option is read when an editor is opened. The cell still has its font of size 20, but the
    // next editor no longer takes it.
    control->OptionsView()->DefaultCellOptions()->SetUseFontForEditor(false);
    QWidget* plain = Open(cell);
    EXPECT_NE(plain->font().pixelSize(), font.ToQFont().pixelSize());
}

// ---------------------------------------------------------------------------------------------
// Each kind opened and committed

TEST_F(EditorFixture, SingleLineCompletesFromTheColumnAndTakesTheOpeningCharacter)
{
    TGanttCell* berlin = Cell(etSingleLineText);
    berlin->SetText(QStringLiteral("Berlin"));
    dc->AddRow()->GetGanttCell(0)->SetText(QStringLiteral("Bern"));
    TGanttCell* cell = dc->AddRow()->GetGanttCell(0);
    // Rows added without the fixture's helper have no drawn rectangle, and without one no editor
    // would be made.
    cell->FDrawedRect = TRect(50, 60, 170, 84);
    cell->SetText(QStringLiteral("alt"));
    TCellEditorKeyReactions keys;
    QWidget* editor = Open(cell, QLatin1Char('B'), &keys);
    auto* edit = qobject_cast<TGanttAutoEdit*>(editor);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(keys, AllCellEditorKeyReactions());
    // The suggestions are the column's texts in row order, and the edited cell's own text is among
    // them.
    EXPECT_EQ(edit->Items().Lines(), (QStringList{QStringLiteral("Berlin"), QStringLiteral("Bern"), QStringLiteral("alt")}));
    EXPECT_TRUE(edit->AutoComplete());
    // The opening character acts like typing: it replaces "alt", and the first match in row order
    // wins, so B gives Berlin and not Bern. The added part stays selected, so the next typed
    // letter would overwrite it.
    EXPECT_EQ(edit->text(), QStringLiteral("Berlin")) << "the opening B replaced the text and completed";
    EXPECT_EQ(edit->selectedText(), QStringLiteral("erlin"));
    Commit(cell, editor);
    EXPECT_EQ(cell->Text(), QStringLiteral("Berlin"));
    EXPECT_EQ(cell->Value(), TVariant(QStringLiteral("Berlin")));
}

TEST_F(EditorFixture, SingleLineWithoutCompletion)
{
    TGanttCell* cell = Cell(etSingleLineText);
    // Completion must be turned off before opening, since the new edit takes the setting and its
    // list of suggestions from the kind. The column still contains Berlin, yet typing on after B
    // gives plain "Ber".
    static_cast<TSingleLineTextEditorProperties*>(KindOf(cell))->SetAutoComplete(false);
    dc->AddRow()->GetGanttCell(0)->SetText(QStringLiteral("Berlin"));
    auto* edit = qobject_cast<TGanttAutoEdit*>(Open(cell, QLatin1Char('B')));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->AutoComplete());
    EXPECT_TRUE(edit->Items().IsEmpty());
    Type(edit, QStringLiteral("er"));
    EXPECT_EQ(KindOf(cell)->Text(edit), QStringLiteral("Ber"));
}

TEST_F(EditorFixture, MultiLineSelectsAllAndReactsToEscapeOnly)
{
    TGanttCell* cell = Cell(etMultiLineText);
    static_cast<TMultiLineTextEditorProperties*>(KindOf(cell))->SetScrollBars(ssVertical);
    cell->SetText(QStringLiteral("eins\nzwei"));
    TCellEditorKeyReactions keys;
    auto* memo = qobject_cast<QPlainTextEdit*>(Open(cell, QLatin1Char('x'), &keys));
    ASSERT_NE(memo, nullptr);
    // Enter is missing from the reactions because the memo needs it for line breaks. The Return
    // sent below ends up in the text as "x\ny" and does not close the editor.
    EXPECT_EQ(keys, TCellEditorKeyReactions{cekrEscape});
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("x")) << "all text was selected, the opening character replaced it";
    QTest::keyClick(memo, Qt::Key_Return);
    Type(memo, QStringLiteral("y"));
    Commit(cell, memo);
    EXPECT_EQ(cell->Text(), QStringLiteral("x\ny"));
}

TEST_F(EditorFixture, DatePickerStartsAtTheValueAndCommitsTheDate)
{
    TGanttCell* cell = Cell(etDateTime);
    cell->SetValue(TVariant::FromDate(EncodeDate(2024, 3, 5)));
    auto* picker = qobject_cast<QDateTimeEdit*>(Open(cell));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date(), QDate(2024, 3, 5));
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(picker->calendarPopup());
    EXPECT_EQ(picker->calendarWidget()->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader)
        << "no week numbers unless ShowCalWeeks";
    EXPECT_EQ(picker->height(), 24);
    picker->setDate(QDate(2024, 12, 24));
    // The commit first writes the picker's text and then replaces it with the text formatted from
    // the value. With the default format both read 24.12.2024.
    Commit(cell, picker);
    EXPECT_EQ(cell->Text(), QStringLiteral("24.12.2024"));
    EXPECT_EQ(cell->Value(), TVariant::FromDate(EncodeDate(2024, 12, 24)));
}

TEST_F(EditorFixture, DatePickerReadsTheTextWithoutValueAndShowsWeeksOnRequest)
{
    TGanttCell* cell = Cell(etDateTime);
    auto* kind = static_cast<TDateTimeEditorProperties*>(KindOf(cell));
    kind->SetShowCalWeeks(true);
    kind->SetDateFormat(dfLong);
    // Only the text is set, so the cell has no value and the picker has to parse its starting date
    // from the text.
    cell->SetText(QStringLiteral("07.08.1850"));
    auto* picker = qobject_cast<QDateTimeEdit*>(Open(cell));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date(), QDate(1850, 8, 7)) << "no clamping at Qt's 1752 minimum either";
    EXPECT_EQ(picker->calendarWidget()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("dddd, d. MMMM yyyy"));
    // The long format changes what the picker displays. The text handed back stays in the short
    // numeric form.
    EXPECT_EQ(kind->Text(picker), QStringLiteral("07.08.1850"));
}

struct PickerLanguageCase {
    const char* name;
    bool english;
    QLocale::Language language;
    const char* month;
};

class DatePickerLanguage : public EditorFixture, public ::testing::WithParamInterface<PickerLanguageCase> {};

// The picker and its drop-down calendar speak the language of the format settings, not the
// machine's: month names in the text, day names over the calendar.
TEST_P(DatePickerLanguage, FollowsTheFormatSettings)
{
    const PickerLanguageCase& c = GetParam();
    // Set before the picker is opened and kept in scope to the end, so the picker is created and
    // read under the same settings.
    const TFormatSettingsScope settings(c.english ? TFormatSettings::English() : TFormatSettings::German());
    TGanttCell* cell = Cell(etDateTime);
    // The long format spells out the month. The default dd.MM.yyyy shows digits, and nothing in
    // the text would reveal the language.
    static_cast<TDateTimeEditorProperties*>(KindOf(cell))->SetDateFormat(dfLong);
    cell->SetValue(TVariant::FromDate(EncodeDate(2024, 3, 5)));
    auto* picker = qobject_cast<QDateTimeEdit*>(Open(cell));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->locale().language(), c.language);
    EXPECT_TRUE(picker->text().contains(QString::fromUtf8(c.month))) << picker->text().toStdString();
    const QCalendarWidget* calendar = picker->calendarWidget();
    EXPECT_EQ(calendar->locale().language(), c.language);
}

INSTANTIATE_TEST_SUITE_P(Languages, DatePickerLanguage,
                         ::testing::Values(PickerLanguageCase{"German", false, QLocale::German, "März"},
                                           PickerLanguageCase{"English", true, QLocale::English, "March"}),
                         [](const ::testing::TestParamInfo<PickerLanguageCase>& info) { return std::string(info.param.name); });

TEST_F(EditorFixture, TimePickerCommitsTheTime)
{
    TGanttCell* cell = Cell(etDateTime);
    auto* kind = static_cast<TDateTimeEditorProperties*>(KindOf(cell));
    kind->SetKind(dtkTime);
    // The text has no seconds and is still accepted, although the picker displays and returns
    // them.
    cell->SetText(QStringLiteral("14:30"));
    auto* picker = qobject_cast<QDateTimeEdit*>(Open(cell));
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->calendarPopup());
    EXPECT_EQ(picker->time(), QTime(14, 30));
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("HH:mm:ss"));
    picker->setTime(QTime(9, 5, 7));
    EXPECT_EQ(kind->Text(picker), QStringLiteral("09:05:07"));
    Commit(cell, picker);
    // The value comes from parsing "09:05:07" back, so it is compared through SameDateTime and not
    // bit by bit.
    EXPECT_TRUE(SameDateTime(cell->Value().ToDate(), EncodeTime(9, 5, 7, 0)));
}

TEST_F(EditorFixture, PickerWithItsOwnFormat)
{
    TGanttCell* cell = Cell(etDateTime);
    auto* kind = static_cast<TDateTimeEditorProperties*>(KindOf(cell));
    kind->SetFormat(QStringLiteral("ddd dd.MM.yyyy"));
    cell->SetValue(TVariant::FromDate(EncodeDate(2024, 3, 5)));
    auto* picker = qobject_cast<QDateTimeEdit*>(Open(cell));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("ddd dd.MM.yyyy"));
    // The commit has to read the date back from a text that begins with a weekday name. The
    // expected text is built with the same format, so the weekday's language follows the settings
    // in force.
    Commit(cell, picker);
    EXPECT_EQ(cell->Text(), FormatDateTime(QStringLiteral("ddd dd.MM.yyyy"), EncodeDate(2024, 3, 5)))
        << "date kinds show the value formatted with Format";
}

class AutoStartEndEditors : public EditorFixture, public ::testing::WithParamInterface<TGanttColumnEditorType> {};

TEST_P(AutoStartEndEditors, KindAndFormatFollowTheSnappingGrid)
{
    TGanttCell* cell = Cell(GetParam());
    auto* kind = static_cast<TAutoStartEndEditProperties*>(KindOf(cell));
    const TDateTime start = EncodeDateTime(2024, 3, 5, 14, 30, 0, 0);
    cell->SetValue(TVariant::FromDate(start));
    cell->SetText(DayToStr(start));

    // The kind adapts to the snapping grid when an editor is opened, so the option must be set
    // first. Hours turn it into a time picker that shows date and time together.
    control->OptionsSchedule()->SetSnapToTime(sttHours);
    auto* picker = qobject_cast<QDateTimeEdit*>(Open(cell));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(kind->Kind(), dtkTime);
    EXPECT_EQ(kind->Format(), QStringLiteral("dd.MM.yy HH:mm"));
    EXPECT_EQ(picker->text(), QStringLiteral("05.03.24 14:30"));
    EXPECT_EQ(kind->Text(picker), QStringLiteral("05.03.24 14:30")) << "the picker's own displayed text";
    picker->setDateTime(QDateTime(QDate(2024, 3, 6), QTime(9, 0), Qt::UTC));
    TDateTime written = 0;
    // The new date takes the whole way back: picker text, value from text, date from value. The
    // two-digit year and the 9:00 must both survive it.
    ASSERT_TRUE(TAutoStartEndEditProperties::ValueToDate(kind->GetValue(kind->Text(picker)), written));
    EXPECT_TRUE(SameDateTime(written, EncodeDateTime(2024, 3, 6, 9, 0, 0, 0)));

    control->OptionsSchedule()->SetSnapToTime(sttDays);
    // Nothing was committed in between, so the cell still holds 5 March, 14:30. Opening again
    // switches the same kind to dates, and the value read back is midnight, without the time.
    picker = qobject_cast<QDateTimeEdit*>(Open(cell));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(kind->Kind(), dtkDate);
    EXPECT_TRUE(kind->Format().isEmpty());
    EXPECT_EQ(picker->date(), QDate(2024, 3, 5));
    EXPECT_EQ(kind->Text(picker), QStringLiteral("05.03.2024"));
    ASSERT_TRUE(TAutoStartEndEditProperties::ValueToDate(kind->GetValue(kind->Text(picker)), written));
    EXPECT_TRUE(SameDateTime(written, EncodeDate(2024, 3, 5)));
}

TEST_P(AutoStartEndEditors, UnparseableTypedTextGivesNothingToWriteBack)
{
    TGanttCell* cell = Cell(GetParam());
    auto* kind = static_cast<TAutoStartEndEditProperties*>(KindOf(cell));
    control->OptionsSchedule()->SetSnapToTime(sttHours);
    QWidget* picker = Open(cell);
    ASSERT_NE(picker, nullptr);
    // A preset number shows that a failed conversion leaves the output untouched. Callers must
    // look at the returned bool, because the output alone does not tell them of the failure.
    TDateTime written = 42;
    EXPECT_FALSE(TAutoStartEndEditProperties::ValueToDate(kind->GetValue(QStringLiteral("nächste Woche")), written));
    EXPECT_EQ(written, 42);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoStartEndEditors, ::testing::Values(etAutoStart, etAutoEnd),
                         [](const auto& info) { return std::string(info.param == etAutoStart ? "AutoStart" : "AutoEnd"); });

TEST_F(EditorFixture, ComboTakesItsSettingsAndTheCellHeight)
{
    TGanttCell* cell = Cell(etComboBox, TRect(50, 60, 170, 80));
    auto* kind = static_cast<TComboBoxEditorProperties*>(KindOf(cell));
    kind->SetItems(TStringList(QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    kind->SetDropDownCount(2);
    cell->SetText(QStringLiteral("Beta"));
    TCellEditorKeyReactions keys;
    auto* combo = qobject_cast<QComboBox*>(Open(cell, QChar(), &keys));
    ASSERT_NE(combo, nullptr);
    // The combo reports Enter and Escape alone, fewer than the single-line edit, which reports the
    // full set.
    EXPECT_EQ(keys, (TCellEditorKeyReactions{cekrEnter, cekrEscape}));
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->maxVisibleItems(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Beta"));
    EXPECT_FALSE(combo->hasFrame());
    // The items are 6 pixels lower than the cell: 20 - 6 = 14.
    EXPECT_EQ(combo->itemData(0, Qt::SizeHintRole).toSize().height(), 14) << "a cell 20 pixels high: item height 14";
    EXPECT_EQ(combo->height(), 20);
    combo->setCurrentIndex(2);
    Commit(cell, combo);
    EXPECT_EQ(cell->Text(), QStringLiteral("Gamma"));
}

TEST_F(EditorFixture, ComboInAOnePixelCellGetsAPositiveItemHeight)
{
    TGanttCell* cell = Cell(etComboBox, TRect(50, 60, 170, 61));
    static_cast<TComboBoxEditorProperties*>(KindOf(cell))->SetItems(TStringList(QStringList{QStringLiteral("a")}));
    auto* combo = qobject_cast<QComboBox*>(Open(cell));
    ASSERT_NE(combo, nullptr);
    // Here the same subtraction would give 1 - 6 = -5, so the height is held at 1.
    EXPECT_EQ(combo->itemData(0, Qt::SizeHintRole).toSize().height(), 1);
}

TEST_F(EditorFixture, ComboDropDownListAndTheOpeningCharacter)
{
    TGanttCell* cell = Cell(etComboBox);
    auto* kind = static_cast<TComboBoxEditorProperties*>(KindOf(cell));
    kind->SetItems(TStringList(QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    kind->SetStyle(csDropDownList);
    cell->SetText(QStringLiteral("beta"));
    auto* combo = qobject_cast<QComboBox*>(Open(cell));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), 1) << "found without regard to case";
    // The opening character needs an editable combo, hence the change of style before opening
    // again. Q matches no item and is kept as free text.
    kind->SetStyle(csDropDown);
    auto* typed = qobject_cast<QComboBox*>(Open(cell, QLatin1Char('Q')));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->currentText(), QStringLiteral("Q"));
}

TEST_F(EditorFixture, SpinIsOpenToTheFullRange)
{
    TGanttCell* cell = Cell(etSpinEdit);
    cell->SetText(QStringLiteral("1000"));
    auto* spin = qobject_cast<QSpinBox*>(Open(cell));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), INT_MIN);
    EXPECT_EQ(spin->maximum(), INT_MAX);
    EXPECT_EQ(spin->value(), 1000) << "Qt's default 0 .. 99 would have clamped it";
    cell->SetText(QStringLiteral("-50"));
    // The old number is selected on opening, so the 7 replaces -50 and is not inserted into it.
    spin = qobject_cast<QSpinBox*>(Open(cell, QLatin1Char('7')));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(KindOf(cell)->Text(spin), QStringLiteral("7")) << "the opening character replaced the number";
    cell->SetText(QStringLiteral("kein"));
    spin = qobject_cast<QSpinBox*>(Open(cell));
    // A text that is no number starts the spin at 0. Committing without a change then writes "0"
    // over the old text.
    EXPECT_EQ(spin->value(), 0);
    Commit(cell, spin);
    EXPECT_EQ(cell->Text(), QStringLiteral("0"));
}

TEST_F(EditorFixture, SpinLimitsApplyToTheStartAndToTheText)
{
    TGanttCell* cell = Cell(etSpinEdit);
    auto* kind = static_cast<TSpinEditEditorProperties*>(KindOf(cell));
    // Both limits are set together with their Assigned flags. The test above, which sets neither,
    // gets the full int range.
    kind->SetMinValue(5);
    kind->SetMinValueAssigned(true);
    kind->SetMaxValue(50);
    kind->SetMaxValueAssigned(true);
    // 2 lies below the minimum and opens as 5. Further down, 80 lies above the maximum and opens
    // as 50.
    cell->SetText(QStringLiteral("2"));
    TCellEditorKeyReactions keys;
    auto* spin = qobject_cast<QSpinBox*>(Open(cell, QChar(), &keys));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(keys, (TCellEditorKeyReactions{cekrEnter, cekrEscape}));
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(spin->minimum(), 5);
    EXPECT_EQ(spin->maximum(), 50);
    // The selection makes the typed 3 replace the 5. QSpinBox can hold such an unfinished text
    // below its minimum while the user types, so reading the text has to apply the limit itself.
    spin->selectAll();
    Type(spin, QStringLiteral("3"));
    EXPECT_EQ(kind->Text(spin), QStringLiteral("5")) << "typed 3 is below the minimum";
    spin->setValue(42);
    Commit(cell, spin);
    EXPECT_EQ(cell->Text(), QStringLiteral("42"));
    cell->SetText(QStringLiteral("80"));
    spin = qobject_cast<QSpinBox*>(Open(cell));
    EXPECT_EQ(spin->value(), 50);
}

TEST_F(EditorFixture, ButtonEditPlacesEditAndButtonAndCallsTheColumn)
{
    TGanttCell* cell = Cell(etButtonEdit);
    auto* kind = static_cast<TButtonEditEditorProperties*>(KindOf(cell));
    kind->SetButtonCaption(QStringLiteral("..."));
    TGanttColumn* column = dc->ColumnOfCell(cell);
    TObject* sender = nullptr;
    column->OnButtonClicked = [&](TObject* s) { sender = s; };
    cell->SetText(QStringLiteral("Wert"));
    QWidget* edit = nullptr;
    QWidget* button = nullptr;
    TCellEditorKeyReactions keys;
    // This overload hands out both widgets. The cell's 120 pixels are split into 100 for the edit
    // and 20 for the button, which therefore starts at 60 + 100 = 160.
    kind->CreateEditor(edit, button, keys, QChar(), cell);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(keys, AllCellEditorKeyReactions());
    EXPECT_EQ(edit->geometry(), QRect(60, 80, 100, 24));
    EXPECT_EQ(button->geometry(), QRect(160, 80, 20, 24));
    EXPECT_EQ(button->parentWidget(), &host);
    auto* push = qobject_cast<QPushButton*>(button);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->text(), QStringLiteral("..."));
    push->click();
    ASSERT_NE(sender, nullptr);
    // The handler receives a TObject, while the button is known here as a QWidget. The
    // dynamic_cast crosses between these two bases of one object, so the pointers can be compared.
    EXPECT_EQ(dynamic_cast<QWidget*>(sender), button) << "the button is the sender";
    Type(edit, QStringLiteral("!"));
    Commit(cell, edit);
    EXPECT_EQ(cell->Text(), QStringLiteral("!")) << "the text was selected and replaced";
}

TEST_F(EditorFixture, ButtonEditWithoutHandlerAndInANarrowCell)
{
    TGanttCell* cell = Cell(etButtonEdit, TRect(50, 60, 60, 84));
    QWidget* edit = nullptr;
    QWidget* button = nullptr;
    TCellEditorKeyReactions keys;
    static_cast<TButtonEditEditorProperties*>(KindOf(cell))->CreateEditor(edit, button, keys, QChar(), cell);
    ASSERT_NE(edit, nullptr);
    // The cell is 10 wide and the button takes 20, which would leave -10 for the edit. The edit
    // stops at 0, and the button keeps its full width and reaches past the cell.
    EXPECT_EQ(edit->width(), 0) << "never a negative width";
    EXPECT_EQ(button->width(), 20);
    qobject_cast<QPushButton*>(button)->click(); // nothing happens
}

TEST_F(EditorFixture, ButtonEditsSingleControlFormFreesTheButtonWithTheEdit)
{
    TGanttCell* cell = Cell(etButtonEdit);
    QWidget* edit = Open(cell);
    ASSERT_NE(edit, nullptr);
    // The single-control form returns the edit alone, so the button has to be searched for. It
    // sits beside the edit on the host, and therefore the edit must take it along when it is
    // deleted, or it would stay on the host without an owner.
    QPointer<QPushButton> button = host.findChild<QPushButton*>();
    ASSERT_FALSE(button.isNull());
    delete edit;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

TEST_F(EditorFixture, IndicatorMakesNoControl)
{
    TGanttCell* cell = Cell(etIndicator);
    TCellEditorKeyReactions keys;
    QWidget* editor = reinterpret_cast<QWidget*>(&host);
    KindOf(cell)->CreateEditor(editor, keys, QLatin1Char('x'), cell);
    // Unlike a cell that is off screen, the indicator kind sets the argument to null. It still
    // reports its key reactions and remembers the cell.
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(keys, AllCellEditorKeyReactions());
    EXPECT_EQ(KindOf(cell)->Cell(), cell);
    // Since this kind yields no control, reading the text and binding keys must both accept null.
    EXPECT_EQ(KindOf(cell)->Text(nullptr), QString());
    KindOf(cell)->BindEventsKeyDown(nullptr, [](QObject*, TVirtualKey&, TShiftState) {});
}

TEST_F(EditorFixture, DurationSpinTakesTheRowsUnitAndTheOpeningCharacter)
{
    TGanttCell* cell = Cell(etAutoDuration);
    // The unit belongs to the row and must be set before opening, because the spin takes it over
    // when it is created.
    cell->Row()->SetDurationDisplayMode(dmHours);
    cell->SetValue(TVariant(3.0));
    auto* spin = qobject_cast<TGanttDurationSpin*>(Open(cell));
    ASSERT_NE(spin, nullptr);
    auto* kind = static_cast<TAutoDurationEditorProperties*>(KindOf(cell));
    EXPECT_EQ(spin->DurationMode(), dmHours);
    EXPECT_EQ(kind->Text(spin), QStringLiteral("3 Stunden"));
    EXPECT_EQ(spin->Edit()->selectedText(), spin->Edit()->text()) << "all text selected";
    spin = qobject_cast<TGanttDurationSpin*>(Open(cell, QLatin1Char('5')));
    ASSERT_NE(spin, nullptr);
    // The whole text including the unit was selected, so the edit now holds just the 5. The number
    // is read from the spin, and the unit comes back from its duration mode when the text is
    // built.
    EXPECT_EQ(kind->DblValue(spin), 5.0);
    Commit(cell, spin);
    EXPECT_EQ(cell->Text(), QStringLiteral("5 Stunden"));
    EXPECT_EQ(cell->Value(), TVariant(5.0));
}

TEST_F(EditorFixture, DurationSpinStartsAtZeroWithoutValue)
{
    TGanttCell* cell = Cell(etAutoDuration);
    cell->SetText(QStringLiteral("7 Tage"));
    auto* spin = qobject_cast<TGanttDurationSpin*>(Open(cell));
    ASSERT_NE(spin, nullptr);
    // The text "7 Tage" is not parsed. Unlike the date picker, the duration spin starts from the
    // cell's value alone.
    EXPECT_EQ(spin->Value(), 0.0);
    EXPECT_EQ(spin->DurationMode(), dmDays);
}

TEST_F(EditorFixture, CurrencyEditShowsNumbersAndFormatsWithItsSign)
{
    TGanttCell* cell = Cell(etCurrencyEdit);
    auto* kind = static_cast<TCurrencyEditorProperties*>(KindOf(cell));
    cell->SetValue(TVariant(1234.5));
    auto* edit = qobject_cast<TGanttCurrencyEdit*>(Open(cell));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Value(), 1234.5);
    EXPECT_EQ(kind->Text(edit), QStringLiteral("1.234,50 €"));
    // The sign is looked up when the text is built, so the editor that is already open shows the
    // new one. It is kept in the kind, and the global format settings must not be changed for it.
    kind->SetCurrency(QStringLiteral("CHF"));
    EXPECT_EQ(kind->Text(edit), QStringLiteral("1.234,50 CHF"));
    EXPECT_EQ(FormatSettings().CurrencyString, QStringLiteral("€")) << "the process-wide sign is untouched";
    // An empty edit gives an empty text, not a formatted zero, so a user can clear the cell.
    edit->clear();
    EXPECT_EQ(kind->Text(edit), QString());
    // The comma is the decimal separator, so 12,5 is read as 12.5 and written back with two places
    // as 12,50 CHF.
    Type(edit, QStringLiteral("12,5"));
    Commit(cell, edit);
    EXPECT_EQ(cell->Text(), QStringLiteral("12,50 CHF"));
    EXPECT_EQ(cell->Value(), TVariant(12.5));
}

TEST_F(EditorFixture, CurrencyEditIgnoresCurrencyValuesAndTakesTheOpeningCharacter)
{
    TGanttCell* cell = Cell(etCurrencyEdit);
    cell->SetValue(TVariant::FromCurrency(99));
    auto* edit = qobject_cast<TGanttCurrencyEdit*>(Open(cell));
    ASSERT_NE(edit, nullptr);
    // A value of the currency type is not shown, while the double 1234.5 in the test above is. The
    // edit opens empty here.
    EXPECT_TRUE(edit->text().isEmpty());
    cell->SetValue(TVariant(7));
    edit = qobject_cast<TGanttCurrencyEdit*>(Open(cell, QLatin1Char('4')));
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
}

TEST_F(EditorFixture, ImageComboTakesItemsImagesAndTheCellText)
{
    TImageList images(16, 20);
    images.AddImage(QImage(16, 20, QImage::Format_ARGB32));
    TGanttCell* cell = Cell(etImageComboBox, TRect(50, 60, 170, 90));
    auto* kind = static_cast<TImageComboBoxEditorProperties*>(KindOf(cell));
    kind->SetItems(TStringList(QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    kind->SetShowCaption(false);
    cell->SetText(QStringLiteral("Beta"));
    TCellEditorKeyReactions keys;
    auto* combo = qobject_cast<TGanttImageComboBox*>(Open(cell, QChar(), &keys));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(keys, (TCellEditorKeyReactions{cekrEnter, cekrEscape}));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_FALSE(combo->ShowCaptions());
    // 30 - 6 = 24, the same deduction as for the plain combo.
    EXPECT_EQ(combo->ItemHeight(), 24) << "the cell height less 6 without images";
    EXPECT_EQ(combo->height(), 30);
    combo->SetItemIndex(0);
    Commit(cell, combo);
    EXPECT_EQ(cell->Text(), QStringLiteral("Alpha"));

    kind->SetImages(&images);
    cell->SetText(QStringLiteral("gamma"));
    combo = qobject_cast<TGanttImageComboBox*>(Open(cell));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Images(), &images);
    // With images the height follows the image list: 20 + 2 = 22. The cell-based 24 would come out
    // here if the two were applied in the other order.
    EXPECT_EQ(combo->ItemHeight(), 22) << "the image list sets the item height after the cell";
    EXPECT_EQ(combo->ItemIndex(), -1) << "a text not in the items";
}

// ---------------------------------------------------------------------------------------------
// Keys reach the host

struct KeyLog {
    std::vector<TVirtualKey> keys;
    QObject* sender = nullptr;
    // When set, the handler zeroes the key, which is the sign that the control must not process it
    // any more.
    bool take = false;
    TGanttKeyDownEvent Handler()
    {
        // The handler captures this, so the log must stay alive and in place for as long as keys
        // can reach the control.
        return [this](QObject* s, TVirtualKey& key, TShiftState) {
            sender = s;
            keys.push_back(key);
            if (take)
                key = 0;
        };
    }
};

class EditorKeys : public EditorFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EditorKeys, EnterAndEscapeReachTheBoundHandler)
{
    const auto kindType = static_cast<TGanttColumnEditorType>(GetParam());
    TGanttCell* cell = Cell(kindType);
    if (auto* combo = dynamic_cast<TComboBoxEditorProperties*>(KindOf(cell)))
        combo->SetItems(TStringList(QStringList{QStringLiteral("a")}));
    QWidget* editor = Open(cell);
    ASSERT_NE(editor, nullptr);
    KeyLog log;
    KindOf(cell)->BindEventsKeyDown(editor, log.Handler());
    // The duration spin hands its keys from its inner edit to itself.
    QWidget* target = editor;
    if (auto* duration = qobject_cast<TGanttDurationSpin*>(editor))
        target = duration->Edit();
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Escape);
    // Each click is a press and a release, and two clicks give two entries, so releases are not
    // reported.
    EXPECT_EQ(log.keys, (std::vector<TVirtualKey>{VK_RETURN, VK_ESCAPE}));
    // The sender is the widget that was bound. This holds for the duration spin as well, whose
    // keys arrive at its inner edit.
    EXPECT_EQ(log.sender, editor);
    KindOf(cell)->BindEventsKeyDown(editor, log.Handler());
    QTest::keyClick(target, Qt::Key_Return);
    // Two keys were logged before and one after binding again. If the handlers added up, the last
    // click would count twice and give 4.
    EXPECT_EQ(log.keys.size(), 3u) << "binding again replaces the handler";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorKeys,
                         ::testing::Values(etSingleLineText, etMultiLineText, etDateTime, etComboBox, etSpinEdit, etButtonEdit,
                                           etAutoStart, etAutoEnd, etAutoDuration, etCurrencyEdit, etImageComboBox),
                         [](const auto& info) { return test::EnumName(static_cast<TGanttColumnEditorType>(info.param)); });

TEST_F(EditorFixture, AHandlerCanTakeAKeyFromAStockControl)
{
    TGanttCell* cell = Cell(etSpinEdit);
    cell->SetText(QStringLiteral("4"));
    auto* spin = qobject_cast<QSpinBox*>(Open(cell));
    ASSERT_NE(spin, nullptr);
    KeyLog log;
    KindOf(cell)->BindEventsKeyDown(spin, log.Handler());
    QTest::keyClick(spin, Qt::Key_Up);
    // 4 becomes 5 because the handler left the key as it was. The second Up is logged too but
    // changes nothing, so the handler runs before the spin sees the key.
    EXPECT_EQ(spin->value(), 5) << "a key the handler leaves goes on to the spin";
    log.take = true;
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 5) << "a key the handler takes does not";
    EXPECT_EQ(log.keys, (std::vector<TVirtualKey>{VK_UP, VK_UP}));
}

TEST_F(EditorFixture, AHandlerMayFreeTheControl)
{
    TGanttCell* cell = Cell(etComboBox);
    QPointer<QWidget> combo = Open(cell);
    ASSERT_FALSE(combo.isNull());
    // The handler deletes the control in the middle of that control's own key event, as a host may
    // do on Escape. Whatever delivers the key must not touch the control after the handler
    // returns.
    KindOf(cell)->BindEventsKeyDown(combo, [](QObject* sender, TVirtualKey&, TShiftState) { delete sender; });
    QTest::keyClick(combo.data(), Qt::Key_Escape);
    EXPECT_TRUE(combo.isNull());
}

TEST_F(EditorFixture, ATextOfAForeignControlIsEmpty)
{
    // A column whose kind changed while its editor was open reads the old control safely.
    TGanttCell* cell = Cell(etSpinEdit);
    QWidget* spin = Open(cell);
    TGanttColumn* column = dc->ColumnOfCell(cell);
    // The loop relies on the order of the enum values between these two. The spin kind is skipped
    // because it would recognise its own control and return a text.
    for (int k = etSingleLineText; k <= etImageComboBox; ++k) {
        if (k == etSpinEdit)
            continue;
        column->SetPropertySelector(static_cast<TGanttColumnEditorType>(k));
        EXPECT_EQ(column->CellEditor()->Text(spin), QString()) << "kind " << k;
    }
    column->SetPropertySelector(etAutoDuration);
    // The two kinds that also give a number must check the control's type in the same way, and
    // fall back to 0.0.
    EXPECT_EQ(static_cast<TAutoDurationEditorProperties*>(column->CellEditor())->DblValue(spin), 0.0);
    column->SetPropertySelector(etCurrencyEdit);
    EXPECT_EQ(static_cast<TCurrencyEditorProperties*>(column->CellEditor())->DblValue(spin), 0.0);
}
