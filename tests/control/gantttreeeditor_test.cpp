// The in-place cell editor: typing into the cells of every editor kind through the keyboard,
// posting with validation, undo and the automatic columns' write-backs, cancelling, the keys
// each kind leaves to the host, and the edits that host events cut short.

#include "control/ganttcolumntitleeditor.h"
#include "control/gantthint.h"
#include "control/gantttreeeditor.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"
#include "platform/timer.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"
#include "editorchart.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

#include <memory>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Counts the key presses that arrive at a widget, also those passed on from a child.
class KeyPressCounter : public QObject {
public:
    // The counter is only the filter, not the owner of the widget. Qt drops a filter by itself
    // when the filter object is destroyed, so a counter can be a local variable of a test and go
    // out of scope before the widget does.
    explicit KeyPressCounter(QWidget* watched) { watched->installEventFilter(this); }
    // Runs from construction and is never reset by the class. A test that wants to leave out the
    // key that opened the editor sets it back to 0 itself.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt offers a key press that a child ignores to the child's parent, and each widget on
        // that way runs its own filters. That is how a key left by an edit control shows up here.
        // Releases are a different event type, so one click of a key counts once.
        if (event->type() == QEvent::KeyPress)
            ++count;
        // False lets the event go on to the widget, so a watched widget behaves just as an
        // unwatched one.
        return false;
    }
};

// The chart, its data controller and its editor come from EditorChart, built here with a host
// window as parent. The tests for a chart without a parent build their own EditorChart(false) next
// to it. As gtest makes a new fixture for each test, no handler, selection or undo step is carried
// from one test to the next.
struct TreeEditorFixture : ::testing::Test, EditorChart {
    TreeEditorFixture() : EditorChart(true) {}

    // A hint on screen, its delay run out.
    TGanttHintController* ShowAHint() const
    {
        TGanttHintController* hints = control->HintController();
        THintInfo info;
        info.Position = TPoint(5, 5);
        info.Title = QStringLiteral("Hinweis");
        // The delay of 1000 is never waited for: the tick on the next line is fired by hand, so
        // the result doesn't depend on the clock.
        hints->SetUpHint(nullptr, info, 1000);
        hints->HintTimer()->Tick();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so can't
        // be used in a function that returns the controller.
        EXPECT_TRUE(hints->CanShowHint());
        return hints;
    }
};

// Builds the caption that an undo step of a posted edit is expected to carry: for xy it gives the
// word Eingabe followed by xy between backquotes.
QString Input(const QString& text)
{
    return QStringLiteral("Eingabe `") + text + QStringLiteral("`");
}

// ---------------------------------------------------------------------------------------------
// Typing into each kind: opened by the chart's keyboard, posted, undone and redone, cancelled

struct TypingCase {
    const char* name;
    TGanttColumnEditorType kind;
    // Must hold at least one character, since TypeIntoTheCell reads the one at index 0. With a
    // single character such as 3, the rest is empty and nothing more is typed into the editor.
    QString typed;        // the first character goes to the chart and opens the editor, the rest into it
    // Differs from the typed keys where the control completes or formats them: 24122024 is read
    // back as 24.12.2024, and 12,5 in the currency kind as 12,50 €.
    QString editorText;   // what the kind reads back (and the undo caption shows)
    // Can differ from editorText as well. In the autoStart case the editor reads 11.03.2024, while
    // the cell shows Mo, 11.03.24 once the bar has moved.
    QString cellText;     // what the cell shows after posting (the automatic kinds: rebuilt from the bars)
    // Compared together with the cell's text, because the two aren't the same thing: the spin case
    // expects the text 42 as its value, the currency case the number 12.5.
    TVariant value;
    // The automatic kinds: the row holds a task bar from 4 to 9 March 2024, and the post moves it
    // to start at barStart (0: the start stays).
    bool withBar = false;
    // ExpectTheCellAsPosted compares the bar's start only when this isn't 0. The end and duration
    // cases therefore name 4 March, the old start, to prove that their post leaves it where it
    // was.
    TDateTime barStart = 0;
    // The memo keeps Enter for its lines: it is posted as a press elsewhere in the chart posts it.
    bool postedByTheChart = false;
};

// gtest finds this overload through the argument's type and prints the case's name in a failure
// message. Without it the parameter would be shown as raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

// Each test runs once per TypingCase. SetUp brings the chart to a selected, focused cell with an
// empty undo history. TypeIntoTheCell and Post then play the user, and the two Expect helpers
// compare the cell, and the bar where there is one, with the state before or after the post.
class TypingIntoCells : public TreeEditorFixture, public ::testing::WithParamInterface<TypingCase> {
protected:
    TGanttCell* cell = nullptr;
    TGanttBaseBar* bar = nullptr;
    // Text and value are remembered at the end of SetUp, after an automatic cell has been filled
    // from its bar, so ExpectTheCellAsBefore compares with what the user saw before typing.
    QString textBefore;
    TVariant valueBefore;

    void SetUp() override
    {
        const TypingCase& c = GetParam();
        TGanttColumn* column = AddColumn(c.kind);
        const QStringList items{QStringLiteral("Alpha"), QStringLiteral("Beta")};
        // The casts pick out the kinds that have a list. For the other kinds they give null and
        // the column stays as AddColumn made it. The combo cases need the list, as they type B or
        // Be and expect Beta.
        if (auto* combo = dynamic_cast<TComboBoxEditorProperties*>(column->CellEditor()))
            combo->SetItems(TStringList(items));
        if (auto* imageCombo = dynamic_cast<TImageComboBoxEditorProperties*>(column->CellEditor()))
            imageCombo->SetItems(TStringList(items));
        AddRows(1);
        // The bar must exist before the automatic text is rebuilt, since that text comes from the
        // bars. Clearing the undo stack and Modified comes last, because the tests count undo
        // steps and read Modified as the result of typing alone.
        if (c.withBar) {
            bar = dc->AddTaskBar(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 9), control->GetGanttRow(0));
            control->GetGanttRow(0)->Update_AutoTextValues();
            control->UndoRedoStack()->Clear();
            control->Modified = false;
        }
        cell = CellAt(0, 0);
        textBefore = cell->Text();
        valueBefore = cell->Value();
        // Both are needed for typing into the chart: the selected cell is the one the editor opens
        // on, and the focus is what the tests later expect to find back on the control.
        control->Selection()->SelectCell(cell);
        control->setFocus();
    }

    // Types as the user does: the first character into the chart, which opens the editor on the
    // selected cell, the rest into the editor.
    void TypeIntoTheCell()
    {
        const QString& typed = GetParam().typed;
        // The key code is Key_unknown, so the character arrives only as the event's text. The
        // chart has to open the editor from that text and pass it on as the first character.
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(typed.at(0)), Qt::NoModifier);
        ASSERT_TRUE(editor->Active());
        ASSERT_EQ(editor->Cell(), cell);
        // For 11032024 the chart has received the first 1 and the editor now gets 1032024. If the
        // opening character were lost, the posted date or text would come out wrong.
        Type(typed.mid(1));
    }

    // The memo takes Enter as a line break, so its case goes through the control's PostTreeEditor.
    // The other kinds are posted by the key itself, which also tests that they react to it.
    void Post()
    {
        if (GetParam().postedByTheChart)
            control->PostTreeEditor();
        else
            Press(Qt::Key_Return);
    }

    // Reads the bar from the row on each call instead of keeping a pointer, so the checks after
    // undo and redo look at whatever bar the row holds by then. The row must have at least one
    // bar.
    TGanttBaseBar* Bar() const { return control->GetGanttRow(0)->Bars().at(0); }

    // The cell is looked up again through CellAt, for the same reason as in Bar. Both ends of the
    // bar are checked, so a start that came back with a wrong end would not pass.
    void ExpectTheCellAsBefore() const
    {
        EXPECT_EQ(CellAt(0, 0)->Text(), textBefore);
        EXPECT_EQ(CellAt(0, 0)->Value(), valueBefore);
        if (GetParam().withBar) {
            EXPECT_TRUE(SameDateTime(Bar()->StartDate(), EncodeDate(2024, 3, 4)));
            EXPECT_TRUE(SameDateTime(Bar()->EndDate(), EncodeDate(2024, 3, 9)));
        }
    }

    void ExpectTheCellAsPosted() const
    {
        const TypingCase& c = GetParam();
        EXPECT_EQ(CellAt(0, 0)->Text(), c.cellText);
        EXPECT_EQ(CellAt(0, 0)->Value(), c.value);
        if (c.barStart != 0)
            EXPECT_TRUE(SameDateTime(Bar()->StartDate(), c.barStart));
    }
};

TEST_P(TypingIntoCells, EnterPostsWhatWasTyped)
{
    const TypingCase& c = GetParam();
    KeyPressCounter atControl(control);
    // Unlike the counter on the chart, this one isn't reset after the opening key. The sum of 0 at
    // the end therefore also proves that the chart kept the opening character and didn't let it
    // pass to its window.
    KeyPressCounter atHost(host.get());
    TypeIntoTheCell();
    // The chart saw the opening character only.
    atControl.count = 0;
    Post();

    // Inactive and without a cell are two separate states of the editor. Both are checked, because
    // a cell pointer left behind could be written to by a later post.
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(editor->Cell(), nullptr);
    ExpectTheCellAsPosted();
    // The caption carries the text the editor read back, not the one the cell shows: for autoStart
    // it is 11.03.2024 although the cell reads Mo, 11.03.24.
    EXPECT_EQ(TopUndoCaption(), Input(c.editorText));
    EXPECT_TRUE(control->Modified);
    EXPECT_EQ(Focus(), control) << "the focus goes back to the chart";
    EXPECT_EQ(control->Selection()->GetFirstSelectedCell(), CellAt(0, 0)) << "Enter keeps the selection";
    EXPECT_EQ(atControl.count + atHost.count, 0) << "no typed key and no Enter reaches the chart or its window";
}

TEST_P(TypingIntoCells, UndoTakesThePostBackAndRedoBringsItAgain)
{
    TypeIntoTheCell();
    Post();
    // Without at least one step the undo loop would not run at all, and the test would compare a
    // cell that nobody had restored.
    ASSERT_GE(UndoCount(), 1u);
    // Undo until the stack is empty: an automatic cell may add a step of its own.
    while (UndoCount() > 0)
        control->UndoRedoStack()->Undo();
    ExpectTheCellAsBefore();
    // The redo stack is emptied in the same way, so a post that took two steps is brought back as
    // a whole before the cell is compared with the posted state.
    while (!control->UndoRedoStack()->RedoStack.empty())
        control->UndoRedoStack()->Redo();
    ExpectTheCellAsPosted();
}

// The counterpart of the post: the same typing, then Escape. The finish event, the undo stack and
// Modified are all checked, since a host could notice a cancelled edit through each of them.
TEST_P(TypingIntoCells, EscapeWritesNothing)
{
    EventRecorder<TGanttCell*> finished;
    control->OnCellFinishEditing = finished.Callback();
    TypeIntoTheCell();
    Press(Qt::Key_Escape);
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(editor->Cell(), nullptr);
    ExpectTheCellAsBefore();
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(control->Modified);
    EXPECT_EQ(finished.Count(), 0u);
    EXPECT_EQ(Focus(), control);
    // A post after the cancel has nothing left to write.
    control->PostTreeEditor();
    ExpectTheCellAsBefore();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TypingIntoCells,
    ::testing::Values(
        TypingCase{"singleLine", etSingleLineText, QStringLiteral("xy"), QStringLiteral("xy"), QStringLiteral("xy"),
                   TVariant(QStringLiteral("xy"))},
        TypingCase{"multiLine", etMultiLineText, QStringLiteral("zwei Zeilen"), QStringLiteral("zwei Zeilen"),
                   QStringLiteral("zwei Zeilen"), TVariant(QStringLiteral("zwei Zeilen")), false, 0, true},
        TypingCase{"date", etDateTime, QStringLiteral("24122024"), QStringLiteral("24.12.2024"), QStringLiteral("24.12.2024"),
                   TVariant::FromDate(EncodeDate(2024, 12, 24))},
        // The combo completes "B" from its items.
        TypingCase{"combo", etComboBox, QStringLiteral("Be"), QStringLiteral("Beta"), QStringLiteral("Beta"),
                   TVariant(QStringLiteral("Beta"))},
        TypingCase{"spin", etSpinEdit, QStringLiteral("42"), QStringLiteral("42"), QStringLiteral("42"), TVariant(QStringLiteral("42"))},
        TypingCase{"buttonEdit", etButtonEdit, QStringLiteral("knopf"), QStringLiteral("knopf"), QStringLiteral("knopf"),
                   TVariant(QStringLiteral("knopf"))},
        TypingCase{"autoStart", etAutoStart, QStringLiteral("11032024"), QStringLiteral("11.03.2024"), QStringLiteral("Mo, 11.03.24"),
                   TVariant::FromDate(EncodeDate(2024, 3, 11)), true, EncodeDate(2024, 3, 11)},
        TypingCase{"autoEnd", etAutoEnd, QStringLiteral("20032024"), QStringLiteral("20.03.2024"), QStringLiteral("Mi, 20.03.24"),
                   TVariant::FromDate(EncodeDate(2024, 3, 20)), true, EncodeDate(2024, 3, 4)},
        // The duration kind gives its spin's number as the value.
        TypingCase{"autoDuration", etAutoDuration, QStringLiteral("3"), QStringLiteral("3 Tage"), QStringLiteral("3 Tage"),
                   TVariant(3.0), true, EncodeDate(2024, 3, 4)},
        // The currency kind gives its number as the value.
        TypingCase{"currency", etCurrencyEdit, QStringLiteral("12,5"), QStringLiteral("12,50 €"), QStringLiteral("12,50 €"),
                   TVariant(12.5)},
        TypingCase{"imageCombo", etImageComboBox, QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("Beta"),
                   TVariant(QStringLiteral("Beta"))}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// The editor as a person sees it: over its cell in the painted chart, the rest of the table as
// it was.
struct PictureCase {
    const char* name;
    TGanttColumnEditorType kind;
    QString typed;   // the first character goes to the chart
    // Only the buttonEdit case has one, 20 wide. Its edit is expected to be narrower than the
    // cell's edit rectangle by that much, while the other kinds fill the whole rectangle.
    int button;      // the width the button of a button edit takes from the edit
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class TreeEditorPicture : public ::testing::TestWithParam<PictureCase> {};

// Compares two grabs of the host window, one just before the opening key and one after typing. The
// cell's area must differ, while the rows below and the column beside it must be the same pixel
// for pixel.
TEST_P(TreeEditorPicture, TheEditorCoversItsCellAndNothingElse)
{
    const PictureCase& c = GetParam();
    EditorChart chart(true);
    TVantrel* control = chart.control;
    TGanttColumn* edited = chart.AddColumn(c.kind);
    edited->SetCaption(QStringLiteral("Vorgang"));
    edited->SetWidth(160);
    TGanttColumn* start = chart.AddColumn(etSingleLineText);
    start->SetCaption(QStringLiteral("Beginn"));
    const char* const tasks[] = {"Planung", "Entwurf", "Umsetzung", "Abnahme"};
    for (int i = 0; i < 4; ++i) {
        TGanttRow* row = chart.dc->AddRow();
        row->GetGanttCell(0)->SetText(QString::fromLatin1(tasks[i]));
        // Gives 04.03.2024 in row 0 up to 07.03.2024 in row 3. The fixed leading zero works for
        // one-digit days, so more than six rows would need another format.
        row->GetGanttCell(1)->SetText(QStringLiteral("0%1.03.2024").arg(4 + i));
    }
    TGanttCell* cell = chart.CellAt(1, 0);
    // Row 1 held Entwurf, the very word the combo case types. The cell is emptied so that the
    // first picture has no text there and the typed word counts as a change.
    cell->SetText(QString());
    control->Selection()->SelectCell(cell);
    control->setFocus();
    // The paint sets the cell's FDrawedRect, on which the editor's place and the rectangles below
    // depend. Selection and focus were set before it, so their look is already in the first
    // picture and doesn't count as a difference.
    control->Repaint();
    QCoreApplication::processEvents();
    ASSERT_GT(cell->FDrawedRect.Width(), 0) << "the paint placed the cell";
    // Both grabs are converted to the same 32-bit format, so the comparison sees colours and not
    // differences in how the images are stored.
    const QImage before = chart.host->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c.typed.at(0)), Qt::NoModifier);
    ASSERT_TRUE(chart.editor->Active());
    EditorChart::Type(c.typed.mid(1));
    QCoreApplication::processEvents();
    const QImage picture = chart.host->grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveImageOnFailure save(picture, QStringLiteral("tree_editor_open"));

    // The rectangle is in the coordinates of the host window, as is the geometry of the edit
    // control, which is a child of that window and not of the chart.
    const TRect edit = edited->CellEditor()->GetEditRect(cell->FDrawedRect);
    const QRect geometry = chart.editor->CellEditor->geometry();
    // For a button edit the expected width is the rectangle's width minus 20. Position and height
    // are the same for all kinds.
    EXPECT_EQ(geometry, QRect(edit.Left, edit.Top, edit.Width() - c.button, edit.Height()));
    EXPECT_EQ(geometry.topLeft(), control->geometry().topLeft() + QPoint(cell->FDrawedRect.Left, cell->FDrawedRect.Top))
        << "the cell's place in the chart, in the window's coordinates";
    EXPECT_FALSE(SameArea(picture, before, edit)) << "the editor shows over the cell";
    // The right and bottom edges are computed from width and height, because QRect::right() and
    // bottom() give the last pixel inside the rectangle, one less than the edge needed here.
    const TRect field(geometry.left(), geometry.top(), geometry.left() + geometry.width(), geometry.top() + geometry.height());
    // All pixels of the field minus the white ones. An empty white field gives about 0, so more
    // than 20 means that something has been drawn in it, without tying the test to a font.
    const int ink = geometry.width() * geometry.height() - CountPixels(picture, clWhite, field);
    EXPECT_GT(ink, 20) << "the typed text";
    // The rows below the edited one and the next column are as the chart painted them.
    const TRect below(control->geometry().left(), edit.Bottom + 1, control->geometry().left() + control->GetTreeWidth(),
                      control->geometry().top() + chart.CellAt(3, 0)->FDrawedRect.Bottom);
    // The strip starts one pixel under the edit rectangle, is as wide as the tree and ends at the
    // bottom of row 3, so it takes in rows 2 and 3 with both columns.
    EXPECT_TRUE(SameArea(picture, before, below));
    // A strip about 60 wide in the next column. It starts 2 pixels to the right of the full edit
    // rectangle, so for a button edit it lies beyond the button too.
    const TRect besides(edit.Right + 2, edit.Top, edit.Right + 60, edit.Bottom);
    EXPECT_TRUE(SameArea(picture, before, besides));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TreeEditorPicture,
    ::testing::Values(PictureCase{"singleLine", etSingleLineText, QStringLiteral("Neue Aufgabe"), 0},
                      PictureCase{"multiLine", etMultiLineText, QStringLiteral("Neue Aufgabe"), 0},
                      PictureCase{"date", etDateTime, QStringLiteral("06032024"), 0},
                      PictureCase{"combo", etComboBox, QStringLiteral("Entwurf"), 0},
                      PictureCase{"spin", etSpinEdit, QStringLiteral("42"), 0},
                      PictureCase{"buttonEdit", etButtonEdit, QStringLiteral("Neu"), 20},
                      PictureCase{"autoDuration", etAutoDuration, QStringLiteral("3"), 0},
                      PictureCase{"currency", etCurrencyEdit, QStringLiteral("12,5"), 0},
                      PictureCase{"imageCombo", etImageComboBox, QStringLiteral("Abnahme"), 0}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Enter and the arrows are pressed between the letters a and b. The posted text a, line break, b
// shows that Enter went into the memo as a character and that the arrows added nothing.
TEST_F(TreeEditorFixture, TheMemoReactsOnlyToEscape)
{
    AddColumn(etMultiLineText);
    AddRows(1);
    TGanttCell* cell = CellAt(0, 0);
    // The second argument stands in for the character that opens the editor from the keyboard, so
    // the chart's own key handling plays no part in this test.
    editor->CreateEditor(cell, QLatin1Char('a'));
    EXPECT_EQ(editor->KeyReactions(), TCellEditorKeyReactions{cekrEscape});
    Press(Qt::Key_Return);
    Type(QStringLiteral("b"));
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    EXPECT_TRUE(editor->Active()) << "Enter and the arrows stay in the memo";
    // Nothing is written while the memo is open. The cell changes only with the explicit post on
    // the next line, which has to come from outside as no key of the memo does it.
    EXPECT_EQ(cell->Text(), QString());
    editor->PostEditor(0);
    EXPECT_EQ(cell->Text(), QStringLiteral("a\nb"));
    EXPECT_FALSE(editor->Active());

    // Opening with z and leaving with Escape must keep the text posted before, including its line
    // break.
    editor->CreateEditor(cell, QLatin1Char('z'));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(cell->Text(), QStringLiteral("a\nb"));
}

// ---------------------------------------------------------------------------------------------
// The automatic columns write into the row's bars

struct AutomaticFixture : TreeEditorFixture {
    TGanttTaskBar* bar = nullptr;
    TGanttCell* cell = nullptr;

    // A helper and not SetUp, because each test wants another kind of column. The test has to call
    // it first: until then bar and cell are null. The bar comes before the text update, and the
    // stack is cleared last so that setting up leaves no undo step.
    void SetUpColumn(TGanttColumnEditorType kind)
    {
        AddColumn(kind);
        AddRows(1);
        bar = dc->AddTaskBar(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 9), control->GetGanttRow(0));
        cell = CellAt(0, 0);
        control->GetGanttRow(0)->Update_AutoTextValues();
        control->UndoRedoStack()->Clear();
    }
};

TEST_F(AutomaticFixture, TypingAStartMovesTheBar)
{
    SetUpColumn(etAutoStart);
    ASSERT_NE(bar, nullptr);
    // Taken before the post, as 9 March minus 4 March, or 5 days. With the start typed as 11 March
    // the bar has to end on 16 March for the difference to stay the same.
    const TDateTime duration = bar->EndDate() - bar->StartDate();
    editor->CreateEditor(cell, QLatin1Char('1'));
    Type(QStringLiteral("1032024"));
    Press(Qt::Key_Return);
    // The bar is read from the row again and the stored pointer is not used, so the checks hold
    // even if the post put another object in its place.
    TGanttBaseBar* moved = control->GetGanttRow(0)->Bars().at(0);
    EXPECT_TRUE(SameDateTime(moved->StartDate(), EncodeDate(2024, 3, 11)));
    // The tolerance is in days: 1e-6 of a day is less than a tenth of a second, enough for
    // rounding but not for a shift that a user could see.
    EXPECT_NEAR(moved->EndDate() - moved->StartDate(), duration, 1e-6) << "moved, not resized";
    EXPECT_EQ(TopUndoCaption(), Input(QStringLiteral("11.03.2024")));
}

TEST_F(AutomaticFixture, TypingAnEndMovesTheBarsEnd)
{
    SetUpColumn(etAutoEnd);
    editor->CreateEditor(cell, QLatin1Char('2'));
    // Together with the opening 2 this is 20032024, so the editor holds 20.03.2024.
    Type(QStringLiteral("0032024"));
    Press(Qt::Key_Return);
    TGanttBaseBar* changed = control->GetGanttRow(0)->Bars().at(0);
    EXPECT_TRUE(SameDateTime(changed->StartDate(), EncodeDate(2024, 3, 4)));
    // The two bounds leave open where in the day the end is stored. Both 20 March at 0:00 and the
    // midnight that closes that day, which is 21 March at 0:00, pass.
    EXPECT_GT(changed->EndDate(), EncodeDate(2024, 3, 19));
    EXPECT_LE(changed->EndDate(), EncodeDate(2024, 3, 21));
}

TEST_F(AutomaticFixture, TypingADurationTakesTheSpinsUnitIntoTheRow)
{
    SetUpColumn(etAutoDuration);
    editor->CreateEditor(cell, QLatin1Char('2'));
    // CellEditor is a guarded pointer to a plain widget. The cast reaches the spin's own unit
    // setting and fails with null if the duration kind made another control.
    auto* spin = qobject_cast<TGanttDurationSpin*>(editor->CellEditor.data());
    ASSERT_NE(spin, nullptr);
    // The unit changes after the 2 has been entered, so the same number now means weeks. The post
    // has to read number and unit together: 2 weeks give 14 days, and the row shows durations in
    // weeks from then on.
    spin->SetDurationMode(dmWeeks);
    Press(Qt::Key_Return);
    TGanttRow* row = control->GetGanttRow(0);
    EXPECT_EQ(row->DurationDisplayMode(), dmWeeks);
    EXPECT_NEAR(row->Bars().at(0)->GetEffectiveDuration(), 14.0, 1e-6) << "two weeks of working time";
    EXPECT_EQ(TopUndoCaption(), Input(QStringLiteral("2 Wochen")));
}

TEST_F(AutomaticFixture, AnEmptyValueIsNeverWrittenAsADate)
{
    // A text that converts to nothing gives the Empty value; day 0 must not reach the bars.
    SetUpColumn(etAutoStart);
    const QString shown = cell->Text();
    // The validator gets value and text by reference and replaces both after the editor has read
    // them. This is a way to bring an Empty value into the write-back without typing an invalid
    // date.
    control->OnCellValidate = [](TGanttCell*, TVariant& value, QString& text) {
        value = TVariant::Empty();
        text = QStringLiteral("kein Datum");
    };
    editor->CreateEditor(cell);
    Press(Qt::Key_Return);
    TGanttBaseBar* kept = control->GetGanttRow(0)->Bars().at(0);
    // Start and end are both compared with the original bar, since writing the value as a date
    // could hit either of them.
    EXPECT_TRUE(SameDateTime(kept->StartDate(), EncodeDate(2024, 3, 4)));
    EXPECT_TRUE(SameDateTime(kept->EndDate(), EncodeDate(2024, 3, 9)));
    EXPECT_EQ(CellAt(0, 0)->Text(), shown) << "the text is rebuilt from the unchanged bars";
}

TEST_F(AutomaticFixture, ANullValueLeavesBarsAndText)
{
    SetUpColumn(etAutoStart);
    // The test doesn't end this update, so the cell's text is read at the end while the update is
    // still open and not after the refresh that would close it.
    control->BeginUpdate();
    // Proves that the validator has run. Without this check the test would also pass if the post
    // had stopped earlier and left the bar alone for another reason.
    QString validated;
    control->OnCellValidate = [&validated](TGanttCell*, TVariant& value, QString& text) {
        value = TVariant::Null();
        text = QStringLiteral("offen");
        validated = text;
    };
    editor->CreateEditor(cell);
    Press(Qt::Key_Return);
    EXPECT_EQ(validated, QStringLiteral("offen"));
    EXPECT_TRUE(SameDateTime(control->GetGanttRow(0)->Bars().at(0)->StartDate(), EncodeDate(2024, 3, 4)));
    // The cell is automatic: whoever reads it gets what a paint shows, the unchanged bar's start.
    EXPECT_EQ(CellAt(0, 0)->Text(), QStringLiteral("Mo, 04.03.24"));
}

// Opening an automatic cell and posting it untouched is no edit: no undo step, no report, and no
// bar moves (neither the row's own, whose start need not lie on the day the cell shows, nor the
// successor its link would resolve).
struct UnchangedPostCase {
    const char* name;
    TGanttColumnEditorType kind;
    // Set only on columns whose properties are of the start and end type. It decides how the shown
    // text is formed, and with it how much of the bar's time of day the editor gets to see.
    TAutoStartEndCellDisplayMode form;
    // Turns on snapping to hours before the bars are created, so their dates are made under the
    // same grid that the post later works with.
    bool hourGrid;
};

void PrintTo(const UnchangedPostCase& c, std::ostream* os) { *os << c.name; }

class UnchangedAutomaticPost : public TreeEditorFixture, public ::testing::WithParamInterface<UnchangedPostCase> {};

// The dates are recorded just before the editor opens and compared after an Enter without typing.
// Two rows are needed, since the second bar is there only to show a move that reaches it through
// the link.
TEST_P(UnchangedAutomaticPost, IsNoEdit)
{
    const UnchangedPostCase& c = GetParam();
    if (c.hourGrid)
        control->OptionsSchedule()->SetSnapToTime(sttHours);
    TGanttColumn* column = AddColumn(c.kind);
    if (auto* dates = dynamic_cast<TAutoStartEndEditProperties*>(column->CellEditor()))
        dates->SetDisplayMode(c.form);
    AddRows(2);
    TGanttRow* first = control->GetGanttRow(0);
    TGanttRow* second = control->GetGanttRow(1);
    // The fractions are hours of a day: this bar runs from 4 March 10:00 to 6 March 15:00. Writing
    // the shown day back as a plain date would pull the start to 0:00, which the checks at the end
    // would notice.
    TGanttBaseBar* bar = dc->AddTaskBar(EncodeDate(2024, 3, 4) + 10.0 / 24, EncodeDate(2024, 3, 6) + 15.0 / 24, first);
    // Starts on 8 March at 9:00, 42 hours after the first bar's end, so the link made below leaves
    // a gap. A post that resolved the link could close the gap and move this bar.
    TGanttBaseBar* next = dc->AddTaskBar(EncodeDate(2024, 3, 8) + 9.0 / 24, EncodeDate(2024, 3, 11) + 11.0 / 24, second);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(next, nullptr);
    dc->AddConnection(bar, next, bcFinishToStart, false);
    // Read from the bars after the link is made and not taken from the dates above, so any
    // adjustment made while creating them belongs to the starting state.
    const TDateTime barStart = bar->StartDate();
    const TDateTime barEnd = bar->EndDate();
    const TDateTime nextStart = next->StartDate();
    const TDateTime nextEnd = next->EndDate();
    Redraw();
    control->UndoRedoStack()->Clear();
    control->Modified = false;

    TGanttCell* posted = CellAt(0, 0);
    const QString shown = posted->Text();
    // An empty text would make the comparison at the end worthless, as there would be nothing that
    // the post could have changed.
    ASSERT_FALSE(shown.isEmpty());
    editor->CreateEditor(posted);
    ASSERT_TRUE(editor->Active());
    Press(Qt::Key_Return);
    EXPECT_FALSE(editor->Active());

    // The caption is streamed only when the check fails, so it names the unwanted step and is not
    // asked for while the stack is empty.
    EXPECT_EQ(UndoCount(), 0u) << TopUndoCaption().toStdString();
    EXPECT_FALSE(control->Modified);
    // EXPECT_DOUBLE_EQ allows four units in the last place, far less than a second. Even a round
    // trip through the text that loses only a little of the time is caught.
    EXPECT_DOUBLE_EQ(first->Bars().at(0)->StartDate(), barStart);
    EXPECT_DOUBLE_EQ(first->Bars().at(0)->EndDate(), barEnd);
    EXPECT_DOUBLE_EQ(second->Bars().at(0)->StartDate(), nextStart);
    EXPECT_DOUBLE_EQ(second->Bars().at(0)->EndDate(), nextEnd);
    EXPECT_EQ(CellAt(0, 0)->Text(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnchangedAutomaticPost,
    ::testing::Values(UnchangedPostCase{"StartDays", etAutoStart, acdmDays, false},
                      UnchangedPostCase{"StartDate", etAutoStart, acdmDate, false},
                      UnchangedPostCase{"StartDateTimeHours", etAutoStart, acdmDateTime, true},
                      UnchangedPostCase{"EndDays", etAutoEnd, acdmDays, false},
                      UnchangedPostCase{"EndDateHours", etAutoEnd, acdmDate, true},
                      UnchangedPostCase{"Duration", etAutoDuration, acdmDays, false},
                      UnchangedPostCase{"DurationHours", etAutoDuration, acdmDays, true}),
    [](const ::testing::TestParamInfo<UnchangedPostCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Keys, selection moves and cancelling

struct MoveCase {
    const char* name;
    TGanttColumnEditorType kind;
    Qt::Key key;
    // Also tells whether the editor closes: the test expects it to stay open exactly when nothing
    // is posted.
    bool posts;
    // The edit starts in row 1 of three, so there is a neighbour on both sides: 0 after Up, 2
    // after Down, and 1 when the selection stays.
    int selectedRowAfter;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class KeysOfTheKinds : public TreeEditorFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KeysOfTheKinds, PostAndMoveTheSelectionAsTheKindReports)
{
    const MoveCase& c = GetParam();
    AddColumn(c.kind);
    AddRows(3);
    TGanttCell* cell = CellAt(1, 0);
    // The old text is a digit, so the same starting value suits the text kinds as well as the spin
    // and the currency edit.
    cell->SetText(QStringLiteral("7"));
    control->Selection()->SelectCell(cell);
    editor->CreateEditor(cell);
    Type(QStringLiteral("5"));
    Press(c.key);
    EXPECT_EQ(editor->Active(), !c.posts);
    // Only a difference from 7 is checked, not the exact text, because the result of adding 5
    // depends on the kind: the currency edit formats its number, for example. For keys that stay
    // in the control the cell must still read 7.
    EXPECT_EQ(CellAt(1, 0)->Text() != QStringLiteral("7"), c.posts);
    // A lost selection stops the test here with a clear message, before the comparison with the
    // expected cell.
    ASSERT_NE(control->Selection()->GetFirstSelectedCell(), nullptr);
    EXPECT_EQ(control->Selection()->GetFirstSelectedCell(), CellAt(c.selectedRowAfter, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysOfTheKinds,
    ::testing::Values(MoveCase{"enterKeepsTheSelection", etSingleLineText, Qt::Key_Return, true, 1},
                      MoveCase{"downPostsAndMovesDown", etSingleLineText, Qt::Key_Down, true, 2},
                      MoveCase{"upPostsAndMovesUp", etSingleLineText, Qt::Key_Up, true, 0},
                      MoveCase{"downInAButtonEdit", etButtonEdit, Qt::Key_Down, true, 2},
                      MoveCase{"upInACurrencyEdit", etCurrencyEdit, Qt::Key_Up, true, 0},
                      // The spin and the combos keep the arrows for themselves.
                      MoveCase{"downStaysInTheSpin", etSpinEdit, Qt::Key_Down, false, 1},
                      MoveCase{"upStaysInTheCombo", etComboBox, Qt::Key_Up, false, 1},
                      MoveCase{"enterPostsTheSpin", etSpinEdit, Qt::Key_Return, true, 1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Unlike the cancel test over all kinds, the cell has a text here before the edit. The typed neu
// must not replace alt, and the control left behind must be hidden.
TEST_F(TreeEditorFixture, EscapeCancelsWithoutWriting)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    TGanttCell* cell = CellAt(0, 0);
    cell->SetText(QStringLiteral("alt"));
    EventRecorder<TGanttCell*> finished;
    control->OnCellFinishEditing = finished.Callback();
    editor->CreateEditor(cell, QLatin1Char('n'));
    Type(QStringLiteral("eu"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(editor->Cell(), nullptr);
    EXPECT_EQ(cell->Text(), QStringLiteral("alt"));
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(control->Modified);
    EXPECT_EQ(finished.Count(), 0u);
    EXPECT_EQ(Focus(), control);
    ASSERT_FALSE(editor->CellEditor.isNull()) << "a cancelled control is kept hidden until the next edit";
    EXPECT_TRUE(editor->CellEditor->isHidden());
}

TEST_F(TreeEditorFixture, EnterReachesNeitherTheChartNorItsWindowWithoutAParent)
{
    // Without a parent window the edit controls live inside the control itself, so a key they
    // leave would go on to the chart and open the editor again.
    EditorChart standalone(false);
    standalone.AddColumn(etSpinEdit);
    standalone.AddColumn(etComboBox);
    standalone.AddColumn(etDateTime);
    standalone.AddRows(1);
    // Watches the chart, which is the parent of the edit controls here, so an Enter that one of
    // them ignored would be passed on by Qt and counted.
    KeyPressCounter atControl(standalone.control);
    // The three kinds run one after the other in the same chart. The count is read after the loop,
    // so a single Enter that gets through in any of them fails the test.
    for (int column = 0; column < 3; ++column) {
        TGanttCell* cell = standalone.CellAt(0, column);
        standalone.editor->CreateEditor(cell);
        ASSERT_TRUE(standalone.editor->Active());
        EXPECT_EQ(standalone.editor->CellEditor->parentWidget(), standalone.control);
        Press(Qt::Key_Return);
        EXPECT_FALSE(standalone.editor->Active()) << "column " << column;
    }
    EXPECT_EQ(atControl.count, 0);
}

TEST_F(TreeEditorFixture, KeysAnEditLeavesAreNotTheChartsWithoutAParent)
{
    EditorChart standalone(false);
    standalone.AddColumn(etSingleLineText);
    standalone.AddRows(2);
    TVantrel* chart = standalone.control;
    // Allowing inserts and deletes and naming a hot-tracked row makes the Insert key effective in
    // the chart. The last part of the test proves it with the same settings, so the earlier
    // unchanged row count has a meaning.
    chart->OptionsBehaviour()->SetInsertRows(true);
    chart->OptionsBehaviour()->SetDeleteRows(true);
    chart->SetLastHotTracked(chart->GetGanttRow(0));
    chart->Selection()->SelectCell(standalone.CellAt(0, 0));
    int keysSeen = 0;
    // Counts keys at the point where the host would hear of them. Of the five presses in this test
    // only the last one may arrive here.
    chart->OnKeyDown = [&](TObject*, TVirtualKey&, TShiftState) { ++keysSeen; };

    standalone.editor->CreateEditor(standalone.CellAt(0, 0), QLatin1Char('x'));
    ASSERT_TRUE(standalone.editor->Active());
    // A single-line edit has no use of its own for these keys and leaves them unhandled. The
    // editor must stay open and the chart must not act on them.
    for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_PageDown, Qt::Key_F2})
        Press(key);
    EXPECT_TRUE(standalone.editor->Active());
    EXPECT_EQ(chart->GetRowCount(), 2) << "no row inserted under the edit";
    EXPECT_EQ(chart->Selection()->GetFirstSelectedCell(), standalone.CellAt(0, 0));
    EXPECT_EQ(keysSeen, 0);

    // The title's rectangle is set by hand, so the title editor has a place to open without a
    // paint. It is a second edit inside the chart and has to keep Insert away from it in the same
    // way.
    chart->GetGanttColumn(0)->FDrawedRect = TRect(30, 0, 150, 40);
    chart->ColumnTitleEditor()->Show(chart->GetGanttColumn(0));
    ASSERT_TRUE(chart->ColumnTitleEditor()->Active());
    Press(Qt::Key_Insert);
    EXPECT_EQ(chart->GetRowCount(), 2);

    // Back in the chart, the keys are its own again.
    chart->ColumnTitleEditor()->Hide(false);
    // The next key tests the chart only if hiding the title editor has given the focus back, so
    // the test stops here if it hasn't.
    ASSERT_EQ(Focus(), chart);
    Press(Qt::Key_Insert);
    EXPECT_EQ(chart->GetRowCount(), 3);
    EXPECT_EQ(keysSeen, 1);
}

// ---------------------------------------------------------------------------------------------
// Posting

TEST_F(TreeEditorFixture, AnUnchangedTextStillValidatesAndFinishesButMakesNoUndoStep)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    TGanttCell* cell = CellAt(0, 0);
    cell->SetText(QStringLiteral("gleich"));
    EventRecorder<TGanttCell*> finished;
    int validated = 0;
    control->OnCellFinishEditing = finished.Callback();
    control->OnCellValidate = [&](TGanttCell*, TVariant&, QString&) { ++validated; };
    EventRecorder<TObject*, QString> modified;
    control->OnDataModified = modified.Callback();
    // Opened without a character, the editor starts with the cell's own text, and Enter posts the
    // same text again. The validator and the finish event still run once each, while the undo
    // stack, Modified and the report to the host stay untouched.
    editor->CreateEditor(cell);
    Press(Qt::Key_Return);
    EXPECT_EQ(validated, 1);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(std::get<0>(finished.Calls()[0]), cell);
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(control->Modified);
    EXPECT_EQ(modified.Count(), 0u);
}

// The report names the changed cell and carries just the word Eingabe, while the undo caption adds
// the typed text in backquotes.
TEST_F(TreeEditorFixture, AChangedTextIsOneUndoStepAndOneModifiedReport)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    EventRecorder<TObject*, QString> modified;
    control->OnDataModified = modified.Callback();
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    Press(Qt::Key_Return);
    EXPECT_EQ(CellAt(0, 0)->Text(), QStringLiteral("x"));
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(TopUndoCaption(), QStringLiteral("Eingabe `x`"));
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), CellAt(0, 0));
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Eingabe"));
    // The single step is enough to return to the empty text, which shows that the step holds the
    // state from before the edit.
    control->UndoRedoStack()->Undo();
    EXPECT_EQ(CellAt(0, 0)->Text(), QString()) << "undo brings the empty text back";
}

TEST_F(TreeEditorFixture, TheValidatorsTextIsWhatTheCellShows)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    TGanttCell* cell = CellAt(0, 0);
    // The checks inside run before the changes, so they show what the post hands over: the typed
    // text and a value made from it. Both are references, and what the validator leaves in them is
    // what the cell gets.
    control->OnCellValidate = [cell](TGanttCell* validated, TVariant& value, QString& text) {
        EXPECT_EQ(validated, cell);
        EXPECT_EQ(text, QStringLiteral("klein"));
        EXPECT_EQ(value, TVariant(QStringLiteral("klein")));
        text = text.toUpper();
        value = TVariant(42);
    };
    editor->CreateEditor(cell, QLatin1Char('k'));
    Type(QStringLiteral("lein"));
    Press(Qt::Key_Return);
    EXPECT_EQ(cell->Text(), QStringLiteral("KLEIN"));
    // Text and value are stored apart: the cell shows KLEIN and still has the number 42, as
    // neither is derived from the other in a plain text column.
    EXPECT_EQ(cell->Value(), TVariant(42));
    EXPECT_EQ(TopUndoCaption(), Input(QStringLiteral("klein"))) << "the snapshot is taken before validation";
}

TEST_F(TreeEditorFixture, ADateColumnShowsTheValidatedValueFormatted)
{
    TGanttColumn* column = AddColumn(etDateTime);
    // The static cast relies on the column having been made with etDateTime in the line before.
    // Another kind here would need another type.
    static_cast<TDateTimeEditorProperties*>(column->CellEditor())->SetFormat(QStringLiteral("dd.MM.yy"));
    AddRows(1);
    TGanttCell* cell = CellAt(0, 0);
    // The validator sets a date and a text that don't belong together. The date column formats the
    // value with dd.MM.yy, so 2 January 2025 appears as 02.01.25 and the text is not used.
    control->OnCellValidate = [](TGanttCell*, TVariant& value, QString& text) {
        value = TVariant::FromDate(EncodeDate(2025, 1, 2));
        text = QStringLiteral("irgendwas");
    };
    editor->CreateEditor(cell);
    Press(Qt::Key_Return);
    EXPECT_EQ(cell->Text(), QStringLiteral("02.01.25"));
}

TEST_F(TreeEditorFixture, AnAutoWidthColumnIsFittedAfterPosting)
{
    TGanttColumn* column = AddColumn(etSingleLineText);
    column->SetAutoWidth(true);
    // Far too narrow for the text typed below. The check asks for more than 100 instead of an
    // exact width, since the fitted width depends on the font.
    column->SetWidth(40);
    AddRows(1);
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('e'));
    Type(QStringLiteral("in recht langer Text in der Zelle"));
    Press(Qt::Key_Return);
    EXPECT_GT(column->Width(), 100);
}

TEST_F(TreeEditorFixture, PostingRestoresTheUpdateBlockItFound)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    // The first pass posts with updates running, the second inside a block. The post may block and
    // release while it works, but has to leave the state as it found it in both passes.
    for (const bool blocked : {false, true}) {
        if (blocked)
            control->BlockUpdate();
        // The letters differ, a then b, so the second post is a real change too and has something
        // to write.
        editor->CreateEditor(CellAt(0, 0), QLatin1Char(blocked ? 'b' : 'a'));
        editor->PostEditor(0);
        EXPECT_EQ(control->IsUpdateBlocked(), blocked);
        EXPECT_EQ(CellAt(0, 0)->Text(), QString(QLatin1Char(blocked ? 'b' : 'a')));
    }
    // Ends the one block begun in the second pass. If the post had released it already, the check
    // inside the loop would have failed.
    control->EndBlockUpdate(false);
}

TEST_F(TreeEditorFixture, APostWithoutAnEditDoesNothing)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    control->Selection()->SelectCell(CellAt(0, 0));
    // No editor was ever opened. The 1, where other tests pass 0, must not move the selection from
    // row 0, and nothing may land on the undo stack.
    editor->PostEditor(1);
    EXPECT_EQ(control->Selection()->GetFirstSelectedCell(), CellAt(0, 0));
    EXPECT_EQ(UndoCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Opening

TEST_F(TreeEditorFixture, OpeningAsksTheHostAndReportsTheStart)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    std::vector<std::string> calls;
    // Stays false for the whole test, so the handler refuses cell (0, 0) and allows the other one.
    bool allow = false;
    control->OnCellAllowEdit = [&](TGanttCell* cell, bool& CanEdit) {
        EXPECT_TRUE(CanEdit) << "starts true";
        calls.push_back("allow");
        CanEdit = allow || cell != CellAt(0, 0);
    };
    // Records whether a control exists when the start is reported. The expected entry is the plain
    // start: the host hears of the edit before its control is made.
    control->OnCellStartEditing = [&](TGanttCell*) {
        calls.push_back(editor->CellEditor.isNull() ? "start" : "start after the control");
    };
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(editor->Cell(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"allow"}));
    editor->CreateEditor(CellAt(1, 0), QLatin1Char('x'));
    EXPECT_TRUE(editor->Active());
    // The list isn't cleared in between. Its first allow belongs to the refused cell, for which no
    // start follows, and the other two entries belong to the second opening.
    EXPECT_EQ(calls, (std::vector<std::string>{"allow", "allow", "start"}));
}

TEST_F(TreeEditorFixture, TheStepsOfOpeningRunInOrder)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    TGanttHintController* hints = control->HintController();
    std::vector<std::string> steps;
    // Each handler records its name along with the state it finds, so a step that runs too early
    // or too late changes the recorded word and not just the order.
    control->OnCellFinishEditing = [&](TGanttCell* cell) {
        steps.push_back(cell == CellAt(0, 0) ? "post the running edit" : "post another");
    };
    control->OnCellAllowEdit = [&](TGanttCell*, bool&) {
        steps.push_back(hints->CanShowHint() ? "allow, hint shown" : "allow");
    };
    control->OnCellStartEditing = [&](TGanttCell* cell) {
        // At this moment the editor must neither be active nor be bound to the new cell, otherwise
        // another word is recorded and the comparison fails.
        steps.push_back(editor->Cell() == cell || editor->Active() ? "start, already open" : "start");
    };
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('a'));
    // Drops the entries of the first opening. The hint is shown after that, while the first edit
    // is still open, so it is the second opening that has to hide it, and before it asks the host.
    steps.clear();
    ShowAHint();

    editor->CreateEditor(CellAt(1, 0), QLatin1Char('b'));
    EXPECT_EQ(steps, (std::vector<std::string>{"post the running edit", "allow", "start"}));
    EXPECT_EQ(CellAt(0, 0)->Text(), QStringLiteral("a"));
    EXPECT_EQ(editor->Cell(), CellAt(1, 0));
    // The control is bound to this host: its Enter posts here.
    Press(Qt::Key_Return);
    EXPECT_EQ(CellAt(1, 0)->Text(), QStringLiteral("b"));
}

// OpenTreeCellEditor reports through its result whether an edit was opened. It is false for a
// read-only column and for no cell at all, and in both cases the editor stays inactive.
TEST_F(TreeEditorFixture, TheControlOpensTheEditorOnlyInAWritableColumn)
{
    TGanttColumn* readOnly = AddColumn(etSingleLineText);
    readOnly->SetReadOnly(true);
    AddColumn(etSingleLineText);
    AddRows(1);
    EXPECT_FALSE(control->OpenTreeCellEditor(CellAt(0, 0), QLatin1Char('x')));
    EXPECT_FALSE(editor->Active());
    EXPECT_FALSE(control->OpenTreeCellEditor(nullptr));
    EXPECT_TRUE(control->OpenTreeCellEditor(CellAt(0, 1), QLatin1Char('x')));
    EXPECT_EQ(editor->Cell(), CellAt(0, 1));
    // Reads the text through Qt's property system, so the test needs no knowledge of the control's
    // class.
    EXPECT_EQ(editor->CellEditor->property("text").toString(), QStringLiteral("x"));
}

TEST_F(TreeEditorFixture, CellsWithoutAControlLeaveNoEditorOpen)
{
    AddColumn(etIndicator);
    AddColumn(etSingleLineText);
    AddRows(1);
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    EXPECT_FALSE(editor->Active()) << "indicator cells are operated by clicks";
    EXPECT_EQ(editor->Cell(), nullptr);
    // Puts the cell in the state of one that no paint has placed, so there is no area that an
    // editor could cover.
    CellAt(0, 1)->FDrawedRect = TRect(-1, -1, -1, -1);
    editor->CreateEditor(CellAt(0, 1), QLatin1Char('x'));
    EXPECT_FALSE(editor->Active()) << "a cell that was not drawn";
    EXPECT_EQ(editor->Cell(), nullptr);
    editor->CreateEditor(nullptr);
    EXPECT_FALSE(editor->Active());
}

TEST_F(TreeEditorFixture, OpeningPostsTheRunningEditAndFreesItsControls)
{
    AddColumn(etButtonEdit);
    AddRows(2);
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('a'));
    // Guarded pointers turn null when their widget is destroyed, so they can be asked later
    // whether the old controls are really gone.
    QPointer<QWidget> first = editor->CellEditor;
    QPointer<QWidget> firstButton = editor->ButtonEditor;
    ASSERT_FALSE(firstButton.isNull());
    // QRect::right() is the last pixel inside, so one more is the first pixel after the edit: the
    // button adjoins it without a gap or an overlap.
    EXPECT_EQ(firstButton->geometry().left(), first->geometry().right() + 1);
    editor->CreateEditor(CellAt(1, 0), QLatin1Char('b'));
    EXPECT_EQ(CellAt(0, 0)->Text(), QStringLiteral("a"));
    EXPECT_EQ(editor->Cell(), CellAt(1, 0));
    // The old controls are freed by a deferred delete, which waits for the event loop. No loop
    // runs in the test, so these events have to be delivered by hand before the pointers are
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstButton.isNull());
    ASSERT_FALSE(editor->ButtonEditor.isNull());
    Press(Qt::Key_Return);
    EXPECT_TRUE(editor->ButtonEditor->isHidden()) << "the button goes with the edit";
    // A post only hides edit and button. This call is what lets go of them, and both pointers read
    // null at once, without deferred deletes being delivered first.
    editor->DestroyEditor();
    EXPECT_TRUE(editor->CellEditor.isNull());
    EXPECT_TRUE(editor->ButtonEditor.isNull());
}

// The counterpart for a first opening: no edit was running, so hiding the hint can't be a side
// effect of posting one.
TEST_F(TreeEditorFixture, OpeningHidesAShownHint)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    TGanttHintController* hints = ShowAHint();
    editor->CreateEditor(CellAt(0, 0));
    EXPECT_FALSE(hints->CanShowHint());
}

// ---------------------------------------------------------------------------------------------
// Whatever changes what the editor covers posts it first

struct PostingOperation {
    const char* name;
    // Takes the control as an argument because the cases are built when the tests are registered,
    // before any chart exists.
    std::function<void(TVantrel*)> run;
};

void PrintTo(const PostingOperation& c, std::ostream* os) { *os << c.name; }

class OperationsPostFirst : public TreeEditorFixture, public ::testing::WithParamInterface<PostingOperation> {};

// Opens an edit, runs one operation and expects the edit to be finished as if Enter had been
// pressed. Nothing in the test posts it, so the operation itself must have done so.
TEST_P(OperationsPostFirst, ThePendingEditLandsBefore)
{
    AddColumn(etSingleLineText);
    AddColumn(etSingleLineText);
    AddRows(3);
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    GetParam().run(control);
    EXPECT_FALSE(editor->Active());
    // Cell (0, 0) can be looked up by the same index after each of the operations: they delete row
    // 2 or column 1, or add a child below row 0.
    EXPECT_EQ(control->GetGanttRow(0)->GetGanttCell(0)->Text(), QStringLiteral("x"));
    ASSERT_GE(UndoCount(), 1u);
    // The front of the stack is its oldest entry. Some operations may add a step of their own
    // behind it, which is why the count is only required to be at least 1.
    EXPECT_EQ(control->UndoRedoStack()->UndoStack.front().Caption, Input(QStringLiteral("x")))
        << "the edit is an undo step of its own, before the operation's";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OperationsPostFirst,
    ::testing::Values(
        PostingOperation{"treeWidth", [](TVantrel* c) { c->SetTreeWidth(300); }},
        PostingOperation{"leftColumn", [](TVantrel* c) { c->SetLeftColumnIndex(1); }},
        PostingOperation{"topRow", [](TVantrel* c) { c->SetTopRowIndex(1); }},
        PostingOperation{"addChildRow", [](TVantrel* c) { c->DataController()->AddChildRow(c->GetGanttRow(0)); }},
        PostingOperation{"deleteRow", [](TVantrel* c) { c->DataController()->DeleteRow(2); }},
        PostingOperation{"deleteColumn", [](TVantrel* c) { c->DataController()->DeleteColumn(1); }}),
    [](const ::testing::TestParamInfo<PostingOperation>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Host events that cut an edit short

TEST_F(TreeEditorFixture, AHostThatPostsAgainFromItsEventsDoesNotRecurse)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    int finished = 0;
    // Both calls are among the operations that post an open edit first, so they lead back into the
    // post that is still running. One finish event in the end shows that the inner posts came to
    // nothing.
    control->OnCellFinishEditing = [&](TGanttCell*) {
        ++finished;
        control->SetTreeWidth(320);
        dc->AddChildRow(control->GetGanttRow(1));
    };
    // The same from the validator, which runs at an earlier point of the post, before the text has
    // been written.
    control->OnCellValidate = [&](TGanttCell*, TVariant&, QString&) { control->SetLeftColumnIndex(0); };
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    Press(Qt::Key_Return);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(control->GetGanttRow(0)->GetGanttCell(0)->Text(), QStringLiteral("x"));
}

TEST_F(TreeEditorFixture, AHostThatDeletesTheRowWhileValidatingStopsThePost)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    EventRecorder<TGanttCell*> finished;
    control->OnCellFinishEditing = finished.Callback();
    EventRecorder<TObject*, QString> modified;
    control->OnDataModified = modified.Callback();
    // The handler still writes into the text after the post has read the editor, then frees the
    // row and with it the cell being edited. The post has to notice this before it touches the
    // cell again.
    control->OnCellValidate = [&](TGanttCell*, TVariant&, QString& text) {
        text = QStringLiteral("nie geschrieben");
        dc->DeleteRow(0);
    };
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    Press(Qt::Key_Return);
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(finished.Count(), 0u) << "the cell is gone";
    // The row left over is the former second one, now at index 0. It must stay empty, as the text
    // of the deleted cell must not land in the one that took its place.
    ASSERT_EQ(control->GetRowCount(), 1);
    EXPECT_EQ(CellAt(0, 0)->Text(), QString());
    ASSERT_FALSE(modified.Calls().empty());
    // Only the last report is checked, since deleting the row may report a change of its own
    // before it.
    EXPECT_EQ(std::get<0>(modified.Calls().back()), nullptr) << "the input is reported without the freed cell";
}

TEST_F(TreeEditorFixture, AHostThatOpensTheNextCellWhenFinishingKeepsItOpen)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    control->OnCellFinishEditing = [&](TGanttCell* cell) {
        // Limits the reopening to the first cell. Without the condition, the second Enter would
        // open the same cell again and the edit would never come to an end.
        if (cell == CellAt(0, 0))
            editor->CreateEditor(CellAt(1, 0), QLatin1Char('n'));
    };
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    Press(Qt::Key_Return);
    EXPECT_EQ(CellAt(0, 0)->Text(), QStringLiteral("x"));
    // The finish event runs inside the first cell's post, so the new edit begins before that post
    // has returned. What the post still does afterwards must not close it.
    EXPECT_TRUE(editor->Active());
    EXPECT_EQ(editor->Cell(), CellAt(1, 0));
    Type(QStringLiteral("eu"));
    Press(Qt::Key_Return);
    EXPECT_EQ(CellAt(1, 0)->Text(), QStringLiteral("neu"));
}

TEST_F(TreeEditorFixture, AHostThatFreesTheCellWhileOpeningOpensNothing)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    // The row is freed between the start event and the making of the control. The opening has to
    // check the cell again after the event and give up.
    control->OnCellStartEditing = [&](TGanttCell*) { dc->DeleteRow(0); };
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(editor->Cell(), nullptr);
}

TEST_F(TreeEditorFixture, AFreedCellHidesItsEditorAndALaterPostWritesNothing)
{
    AddColumn(etSingleLineText);
    AddRows(2);
    editor->CreateEditor(CellAt(1, 0), QLatin1Char('x'));
    ASSERT_TRUE(editor->Active());
    // A host freeing the row without a data controller operation (which would post first).
    TGanttRow* row = control->GetGanttRow(1);
    // Takes the row out of the list without freeing it, so the pointer fetched before is needed
    // for the delete on the next line. The absolute rows are rebuilt afterwards, so that they no
    // longer include it.
    control->Rows().Delete(1);
    delete row;
    dc->RebuildAbsoluteRows();
    EXPECT_FALSE(editor->Active()) << "no stale editor stays over the table";
    EXPECT_EQ(editor->Cell(), nullptr);
    // Tries both ways to a late post, the direct call and the Enter key. Neither may find the
    // freed cell or leave a trace in the undo stack.
    editor->PostEditor(0);
    Press(Qt::Key_Return);
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(control->Modified);
}

TEST_F(TreeEditorFixture, UndoDropsAnOpenEdit)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    // Adds the one step that is undone below. The chart goes from one row to two here and back to
    // one with the undo.
    dc->AddRow();
    Redraw();
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    ASSERT_TRUE(editor->Active());
    control->UndoRedoStack()->Undo();
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(editor->Cell(), nullptr);
    EXPECT_EQ(control->GetRowCount(), 1);
    EXPECT_EQ(CellAt(0, 0)->Text(), QString()) << "the pending text is not written into the restored chart";
    // The undone AddRow was the only step. A count of 0 therefore also shows that the pending x
    // was not posted as a step on the way.
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(TreeEditorFixture, ChangingTheColumnsKindPostsTheRunningEditFirst)
{
    TGanttColumn* column = AddColumn(etSingleLineText);
    AddRows(1);
    CellAt(0, 0)->SetText(QStringLiteral("alt"));
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    Type(QStringLiteral("y"));
    // The new kind would make a spin, which has no way to read the text xy. The running edit must
    // therefore be posted while the column still has its old properties.
    column->SetPropertySelector(etSpinEdit);
    EXPECT_FALSE(editor->Active());
    EXPECT_EQ(editor->Cell(), nullptr);
    EXPECT_EQ(CellAt(0, 0)->Text(), QStringLiteral("xy")) << "read by the kind that made the control";
    EXPECT_EQ(TopUndoCaption(), Input(QStringLiteral("xy")));
    editor->PostEditor(0);
    EXPECT_EQ(UndoCount(), 1u) << "nothing is left to post";
}

// The edit control is a child of the host window and not of the chart, so Qt's parent and child
// rule doesn't free it along with the chart. The editor has to release it when its control is
// deleted.
TEST_F(TreeEditorFixture, TheControlsOutliveNoHost)
{
    AddColumn(etSingleLineText);
    AddRows(1);
    editor->CreateEditor(CellAt(0, 0), QLatin1Char('x'));
    QPointer<QWidget> edit = editor->CellEditor;
    delete control;
    // Delivers a deferred delete, if that is how the control was released, so the guarded pointer
    // shows the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(edit.isNull());
}

} // namespace
