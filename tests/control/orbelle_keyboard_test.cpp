// The chart's keys: selection moves, Insert and Delete on the object under the mouse, typing
// into cells, the indicator items' actions and the row note form.

#include "control/dlgeditrownote.h"
#include "control/gantttreeeditor.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttshadowbars.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"
#include "platform/dialogs.h"

#include "common/testsupport.h"
#include "editorchart.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The editor chart with two text columns and the keyboard focus.
struct KeyboardFixture : ::testing::Test, EditorChart {
    // The two columns have the indexes 0 and 1 used throughout. Rows are left to the tests,
    // because each needs its own number of them.
    KeyboardFixture() : EditorChart(true)
    {
        AddColumn(etSingleLineText);
        AddColumn(etSingleLineText);
        control->setFocus();
    }

    // Looks the row up by its present index. After an insert or a delete the same index can mean
    // another row, so a test that follows one row keeps its pointer.
    TGanttRow* Row(int index) const { return control->GetVisibleGanttRow(index); }
    TGanttOptionsBehaviour* Behaviour() const { return control->OptionsBehaviour(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(control, key, modifiers); }
    // A character as the keyboard types it (also those without a key of their own).
    void TypeChar(QChar character) { QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(character), Qt::NoModifier); }

    // Gives an empty string both for an empty line edit and when there is none. Check that the
    // editor is active before relying on an empty result.
    QString EditorText() const
    {
        auto* edit = qobject_cast<QLineEdit*>(editor->CellEditor.data());
        return edit ? edit->text() : QString();
    }
};

// ---------------------------------------------------------------------------------------------
// Selection moves

struct MoveCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Zero-based; the test adds three rows to the fixture's two columns, so rows go from 0 to 2
    // and columns from 0 to 1.
    int fromRow, fromColumn;
    int toRow, toColumn;       // the first selected cell afterwards
    bool startStaysSelected;   // Shift extends the selection
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class KeyMoves : public KeyboardFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KeyMoves, MoveTheSelection)
{
    const MoveCase& c = GetParam();
    AddRows(3);
    control->Selection()->SelectCell(CellAt(c.fromRow, c.fromColumn));
    Key(c.key, c.modifiers);
    TGanttCell* target = CellAt(c.toRow, c.toColumn);
    EXPECT_TRUE(control->Selection()->Selected(target));
    // Without Shift the start cell has to lose its selection, with Shift it has to keep it.
    // Checking the target alone would not tell a move from an extension.
    EXPECT_EQ(control->Selection()->Selected(CellAt(c.fromRow, c.fromColumn)), c.startStaysSelected);
    EXPECT_FALSE(control->TreeCellEditor()->Active());
}

// Home and End stay in their row: from (1, 1) Home goes to (1, 0), and from (1, 0) End goes to (1,
// 1).
INSTANTIATE_TEST_SUITE_P(Keys, KeyMoves,
                         ::testing::Values(MoveCase{"down", Qt::Key_Down, Qt::NoModifier, 0, 0, 1, 0, false},
                                           MoveCase{"up", Qt::Key_Up, Qt::NoModifier, 1, 0, 0, 0, false},
                                           MoveCase{"right", Qt::Key_Right, Qt::NoModifier, 0, 0, 0, 1, false},
                                           MoveCase{"left", Qt::Key_Left, Qt::NoModifier, 0, 1, 0, 0, false},
                                           MoveCase{"shiftDown", Qt::Key_Down, Qt::ShiftModifier, 0, 0, 1, 0, true},
                                           MoveCase{"home", Qt::Key_Home, Qt::NoModifier, 1, 1, 1, 0, false},
                                           MoveCase{"end", Qt::Key_End, Qt::NoModifier, 1, 0, 1, 1, false}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardFixture, AHostHandlerThatZeroesTheKeyStopsTheMove)
{
    AddRows(2);
    control->Selection()->SelectCell(CellAt(0, 0));
    // The handler gets the key by reference and before the chart acts on it. Zero means the key is
    // used up, so the selection stays at the first cell.
    control->OnKeyDown = [](TObject*, TVirtualKey& key, TShiftState) { key = 0; };
    Key(Qt::Key_Down);
    EXPECT_TRUE(control->Selection()->Selected(CellAt(0, 0)));
}

// ---------------------------------------------------------------------------------------------
// Typing opens the cell editor

struct TypingCase {
    const char* name;
    // One UTF-16 unit is enough, as each character in the table lies in the basic plane.
    char16_t character;
    bool opens;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TypingStartsEditing : public KeyboardFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingStartsEditing, OnlyTheTypingSetOpensTheEditor)
{
    const TypingCase& c = GetParam();
    AddRows(1);
    control->Selection()->SelectCell(CellAt(0, 1));
    TypeChar(QChar(c.character));
    // This local hides the fixture's own `editor`, which `EditorText` goes on using.
    TGanttTreeCellEditor* editor = control->TreeCellEditor();
    ASSERT_EQ(editor->Active(), c.opens);
    if (c.opens) {
        EXPECT_EQ(editor->Cell(), CellAt(0, 1));
        // The character that opens the editor must also be its first text; otherwise the user
        // would lose the first letter typed.
        EXPECT_EQ(EditorText(), QString(QChar(c.character)));
        editor->CancelEditor();
    }
}

// The set is narrower than all letters and marks: the acute accent opens the editor but the
// apostrophe does not, and the German umlauts do while é does not.
INSTANTIATE_TEST_SUITE_P(
    Characters, TypingStartsEditing,
    ::testing::Values(TypingCase{"lower", u'a', true}, TypingCase{"upper", u'Z', true}, TypingCase{"digit", u'7', true},
                      TypingCase{"blank", u' ', true}, TypingCase{"umlautUpper", u'\u00C4', true},
                      TypingCase{"sharpS", u'\u00DF', true}, TypingCase{"section", u'\u00A7', true},
                      TypingCase{"acuteAccent", u'\u00B4', true}, TypingCase{"at", u'@', true},
                      TypingCase{"hash", u'#', true}, TypingCase{"eAcute", u'\u00E9', false},
                      TypingCase{"apostrophe", u'\'', false}, TypingCase{"bracket", u'[', false},
                      TypingCase{"brace", u'{', false}, TypingCase{"less", u'<', false},
                      TypingCase{"backslash", u'\\', false}, TypingCase{"tilde", u'~', false},
                      TypingCase{"caret", u'^', false}, TypingCase{"euro", u'\u20AC', false}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardFixture, ExactlyTheTypingSetOpensTheEditor)
{
    AddRows(1);
    control->Selection()->SelectCell(CellAt(0, 0));
    // The blank, 23 marks and the seven German letters. Plain letters and digits are added by the
    // range check in the loop.
    const QString marks = QStringLiteral(" !\"\u00A7$%&/()=?`*_:;\u00B4+#-.,@\u00DF\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC");
    QString opened;
    QString expected;
    // Walks 736 characters in ascending order and adds to both strings in that order, so comparing
    // them at the end compares the sets and a failure shows which characters differ.
    for (char16_t c = 0x20; c <= 0x2FF; ++c) {
        const QChar character(c);
        const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (latin || marks.contains(character))
            expected += character;
        QChar key = character;
        // Called directly, not through a Qt key event. The character is passed by reference, hence
        // the fresh variable in each round.
        control->KeyPress(key);
        if (control->TreeCellEditor()->Active()) {
            opened += character;
            EXPECT_EQ(EditorText(), QString(character));
            // The editor has to be closed before the next round. Left open, it would make the
            // following characters count as opening it too.
            control->TreeCellEditor()->CancelEditor();
        }
    }
    // Likely neighbours of the set that must stay out: the euro sign, the capital sharp s and a
    // curly quote lie beyond the loop's range, and the no-break space must not pass for a blank.
    for (const char16_t c : {u'\u20AC', u'\u1E9E', u'\u2018', u'\u00A0'}) {
        QChar key(c);
        control->KeyPress(key);
        EXPECT_FALSE(control->TreeCellEditor()->Active()) << "U+" << std::hex << static_cast<int>(c);
    }
    EXPECT_EQ(opened, expected);
    // 52 letters, 1 blank, 10 digits, 7 German letters and 23 marks make 93. The count guards the
    // expected string itself, which is built from the same list.
    EXPECT_EQ(expected.size(), 26 * 2 + 1 + 10 + 7 + 23) << "letters, the blank, digits, German letters and marks";
    EXPECT_EQ(CellAt(0, 0)->Text(), QString()) << "every opening was cancelled";
}

TEST_F(KeyboardFixture, TypingOffOrAReadOnlyColumnOpensNothing)
{
    AddRows(1);
    control->Selection()->SelectCell(CellAt(0, 0));
    Behaviour()->SetTreeCellEditOnTyping(false);
    TypeChar(QChar(u'a'));
    EXPECT_FALSE(control->TreeCellEditor()->Active());

    Behaviour()->SetTreeCellEditOnTyping(true);
    // Typing is allowed again here, so it is the column alone that now keeps the editor shut, for
    // a character as well as for Enter.
    control->GetGanttColumn(0)->SetReadOnly(true);
    TypeChar(QChar(u'a'));
    Key(Qt::Key_Return);
    EXPECT_FALSE(control->TreeCellEditor()->Active());
}

TEST_F(KeyboardFixture, EnterOpensTheEditorOnlyWhenAllowed)
{
    AddRows(1);
    CellAt(0, 0)->SetText(QStringLiteral("alt"));
    control->Selection()->SelectCell(CellAt(0, 0));
    Behaviour()->SetTreeCellEditOnEnter(false);
    Key(Qt::Key_Return);
    EXPECT_FALSE(control->TreeCellEditor()->Active());

    Behaviour()->SetTreeCellEditOnEnter(true);
    Key(Qt::Key_Return);
    ASSERT_TRUE(control->TreeCellEditor()->Active());
    // Enter opens the editor on the cell's present text, whereas typing starts with the typed
    // character.
    EXPECT_EQ(EditorText(), QStringLiteral("alt"));
    // Enter in the editor posts there and does not open it again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(control->TreeCellEditor()->Active());
}

// ---------------------------------------------------------------------------------------------
// Insert

TEST_F(KeyboardFixture, InsertOverARowInsertsBeforeItWithItsLook)
{
    Behaviour()->SetInsertRows(true);
    AddRows(3);
    // An unusual height makes the copied look visible: the new row at index 1 must be 40 high too.
    // The text is not copied, and the old row moves on to index 2 with its text.
    Row(1)->SetHeight(40);
    CellAt(1, 0)->SetText(QStringLiteral("zwei"));
    control->SetLastHotTracked(Row(1));
    Key(Qt::Key_Insert);
    ASSERT_EQ(dc->RowCount(), 4);
    EXPECT_EQ(Row(1)->Height(), 40);
    EXPECT_EQ(Row(1)->GetGanttCell(0)->Text(), QString());
    EXPECT_EQ(Row(2)->GetGanttCell(0)->Text(), QStringLiteral("zwei"));
}

TEST_F(KeyboardFixture, InsertOverTheCellOfAChildRowInsertsInItsParent)
{
    Behaviour()->SetInsertRows(true);
    AddRows(1);
    TGanttRow* parent = Row(0);
    dc->AddChildRow(parent);
    dc->AddChildRow(parent);
    parent->Expand();
    Redraw();
    // The child's absolute index 2 lies beyond the single top-level row.
    TGanttRow* child = parent->GetChild(1);
    control->SetLastHotTracked(child->GetGanttCell(0));
    Key(Qt::Key_Insert);
    // The new row goes to index 1 of the parent, so the hot child moves from 1 to 2. `RowCount`
    // stays 1 because it leaves child rows out.
    EXPECT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(parent->GetChild(2), child);
    EXPECT_EQ(dc->RowCount(), 1);
}

TEST_F(KeyboardFixture, InsertWithNothingHotAddsAtTheEndAndOverABarDoesNothing)
{
    AddRows(2);
    // With nothing under the mouse there is no row to insert before, so the option alone decides:
    // off by default, the count stays 2; once on, a row is appended.
    control->SetLastHotTracked(nullptr);
    Key(Qt::Key_Insert);
    EXPECT_EQ(dc->RowCount(), 2) << "rows are not inserted by default";
    Behaviour()->SetInsertRows(true);
    control->SetLastHotTracked(nullptr);
    Key(Qt::Key_Insert);
    EXPECT_EQ(dc->RowCount(), 3);

    // Inserting is allowed here and a bar is hot. This is not treated like an empty area, so no
    // row is added at the end.
    TGanttBaseBar* bar = Row(0)->AddTaskBar(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 5));
    control->SetLastHotTracked(bar);
    Key(Qt::Key_Insert);
    EXPECT_EQ(dc->RowCount(), 3);

    Behaviour()->SetInsertRows(false);
    control->SetLastHotTracked(nullptr);
    Key(Qt::Key_Insert);
    EXPECT_EQ(dc->RowCount(), 3);
}

// ---------------------------------------------------------------------------------------------
// Delete

TEST_F(KeyboardFixture, DeleteRemovesTheBarUnderTheMouseNotTheSelectedOnes)
{
    AddRows(2);
    Behaviour()->SetDeleteBars(true);
    TGanttBaseBar* selected = Row(0)->AddTaskBar(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 5));
    TGanttBaseBar* hot = Row(1)->AddTaskBar(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 5));
    selected->SetSelected(true);
    // Emptied after the setup so that the size 1 below counts the deletion and nothing before it.
    control->UndoRedoStack()->Clear();
    control->SetLastHotTracked(hot);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Row(1)->BarCount(), 0);
    EXPECT_EQ(Row(0)->BarCount(), 1);
    // The bar no longer exists, so the chart must give up its pointer to it, or the next key would
    // work on a freed object.
    EXPECT_EQ(control->LastHotTracked(), nullptr);
    EXPECT_EQ(control->UndoRedoStack()->UndoStack.size(), 1u);
    EXPECT_EQ(TopUndoCaption(), _grs_deletebar.Text());
}

TEST_F(KeyboardFixture, DeleteOverAShadowBarOrNothingRemovesNothing)
{
    AddRows(1);
    Behaviour()->SetDeleteBars(true);
    Row(0)->AddTaskBar(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 5));
    // The shadow bar counts in `BarCount`, which is why two bars are expected before and after.
    TGanttBaseBar* shadow = dc->AddShadowTaskBar(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 5), Row(0));
    control->UndoRedoStack()->Clear();
    control->SetLastHotTracked(shadow);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Row(0)->BarCount(), 2);
    EXPECT_EQ(control->LastHotTracked(), nullptr) << "the hot object is forgotten all the same";

    // The first press has cleared the hot object, so this one runs with null. Neither press may
    // leave an undo step, since nothing was removed.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Row(0)->BarCount(), 2);
    EXPECT_TRUE(control->UndoRedoStack()->UndoStack.empty());
}

TEST_F(KeyboardFixture, DeleteRemovesTheConnectionUnderTheMouse)
{
    AddRows(2);
    Behaviour()->SetDeleteConnections(true);
    TGanttBaseBar* from = Row(0)->AddTaskBar(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 5));
    TGanttBaseBar* to = Row(1)->AddTaskBar(EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 9));
    TBarConnection* connection = dc->AddConnection(from, to, bcFinishToStart, false);
    ASSERT_NE(connection, nullptr);
    control->SetLastHotTracked(connection);
    Key(Qt::Key_Delete);
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    // As with a bar, the removed connection must not stay behind as the hot object.
    EXPECT_EQ(control->LastHotTracked(), nullptr);
}

TEST_F(KeyboardFixture, DeleteClearsTheSelectedCellsTheHostAndTheColumnAllow)
{
    AddRows(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            CellAt(r, c)->SetText(QStringLiteral("x"));
    // Reset after the texts are filled in, so that the flag seen at the end can only come from the
    // Delete key.
    control->Modified = false;
    control->GetGanttColumn(1)->SetReadOnly(true);
    TGanttCell* vetoed = CellAt(1, 0);
    // The handler is asked cell by cell and only ever takes the permission away; for the other
    // cells it leaves the value it was given.
    control->OnCellAllowEdit = [vetoed](TGanttCell* cell, bool& canEdit) {
        if (cell == vetoed)
            canEdit = false;
    };
    // Four cells are selected and one can be cleared: column 1 is read-only, and the host refuses
    // (1, 0). A refused cell does not stop the others, and the whole clearing makes a single undo
    // step.
    control->Selection()->SelectRange(0, 0, 1, 1);
    control->SetLastHotTracked(CellAt(0, 0));
    Key(Qt::Key_Delete);

    EXPECT_EQ(CellAt(0, 0)->Text(), QString());
    EXPECT_EQ(CellAt(0, 1)->Text(), QStringLiteral("x")) << "read-only column";
    EXPECT_EQ(CellAt(1, 0)->Text(), QStringLiteral("x")) << "vetoed by the host";
    EXPECT_EQ(TopUndoCaption(), _grs_cellcontentremove.Text());
    EXPECT_EQ(control->UndoRedoStack()->UndoStack.size(), 1u);
    EXPECT_TRUE(control->Modified);

    control->UndoRedoStack()->Undo();
    EXPECT_EQ(CellAt(0, 0)->Text(), QStringLiteral("x"));
}

TEST_F(KeyboardFixture, AThrowingHostStillEndsTheCellClearing)
{
    AddRows(1);
    CellAt(0, 0)->SetText(QStringLiteral("x"));
    control->Modified = false;
    control->OnCellAllowEdit = [](TGanttCell*, bool&) { throw std::runtime_error("host"); };
    control->Selection()->SelectCell(CellAt(0, 0));
    control->SetLastHotTracked(CellAt(0, 0));
    TVirtualKey key = VK_DELETE;
    // `KeyDown` is called directly because an exception must not travel through Qt's event
    // handling.
    EXPECT_THROW(control->KeyDown(key, TShiftState()), std::runtime_error);
    // Clearing cells blocks undo and opens an update. Both have to be ended while the exception
    // passes through, or the chart would stay frozen and record no more steps. The modified flag
    // is set even on this path.
    EXPECT_FALSE(control->UndoRedoStack()->IsUndoBlocked());
    EXPECT_TRUE(control->Modified);
    EXPECT_FALSE(control->IsInUpdateMode());
}

TEST_F(KeyboardFixture, DeleteOverARowDeletesTheSelectedRowsOnlyWhenAllowed)
{
    AddRows(3);
    control->Selection()->SelectRow(1);
    control->SetLastHotTracked(Row(2));
    Key(Qt::Key_Delete);
    EXPECT_EQ(dc->RowCount(), 3) << "rows are not deleted by default";

    Behaviour()->SetDeleteRows(true);
    // Held as a pointer because its index changes: with row 1 deleted, the row under the mouse
    // moves from 2 to 1.
    TGanttRow* kept = Row(2);
    Key(Qt::Key_Delete);
    ASSERT_EQ(dc->RowCount(), 2);
    EXPECT_EQ(Row(1), kept) << "the selected row goes, not the one under the mouse";
}

// ---------------------------------------------------------------------------------------------
// Indicator actions and the note form

struct IndicatorFixture : KeyboardFixture {
    TGanttColumn* column = nullptr;
    TIndicatorItem item;
    // One counter for all three handlers. It shows that an event was reported, not which one, so a
    // test that mixes actions has to follow the sum.
    int events = 0;

    IndicatorFixture()
    {
        AddRows(1);
        column = control->GetGanttColumn(0);
        control->OnIndicatorActionEditNote = [this](TObject*) { ++events; };
        control->OnIndicatorActionAutoSchedule = [this](TObject*) { ++events; };
        control->OnIndicatorActionGoToBar = [this](TObject*) { ++events; };
    }

    // Skips the mouse and the hit test and starts the action at its handler. The row is looked up
    // at each call, so row 0 must exist at that moment.
    void Click(TGanttIndicatorAutoItem behaviour)
    {
        item.SetAutoBehaviour(behaviour);
        control->HandleIndicatorItemAutoClick(column, Row(0), &item);
    }
};

// Answers the note form: the memo is set to the text (when given) and the button pressed.
struct NoteAnswer {
    int shown = 0;
    QString seen;
    // Declared last so that the counter and the text are already initialised when the handler that
    // writes to them is installed.
    TScriptedModalForms forms;
    // The handler keeps `this`, so the object must stay where it was built and outlive the click
    // it answers. Without a text the memo is left as the form filled it, which is how an OK
    // without an edit is played.
    NoteAnswer(TModalResult result, std::optional<QString> text)
        : forms([this, result, text](QDialog& form) {
              ++shown;
              auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("edRowNote"));
              // Read before the memo is overwritten, so it holds what the user would have seen on
              // opening.
              seen = memo ? memo->toPlainText() : QString();
              if (memo && text)
                  memo->setPlainText(*text);
              return result;
          })
    {
    }
};

TEST_F(IndicatorFixture, OkStoresTheEditedNoteWithItsLineEnds)
{
    // The note is stored with CR LF, but the memo gives back plain LF. The form has to convert in
    // both directions: two lines are seen with LF, and three are stored with CR LF.
    Row(0)->SetNote(QStringLiteral("eins\r\nzwei"));
    NoteAnswer answer(mrOk, QStringLiteral("eins\nzwei\ndrei"));
    Click(giaNote);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(answer.seen, QStringLiteral("eins\nzwei"));
    EXPECT_EQ(Row(0)->Note(), QStringLiteral("eins\r\nzwei\r\ndrei"));
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(control->Modified);
}

// The form as a person works it: typing into the memo and clicking one of its buttons.
struct NoteClickCase {
    const char* name;
    // The button's object name in the form, by which the test finds it.
    const char* button;
    QString noteAfter;
    bool reported;
};

void PrintTo(const NoteClickCase& c, std::ostream* os) { *os << c.name; }

class NoteFormClicks : public IndicatorFixture, public ::testing::WithParamInterface<NoteClickCase> {};

TEST_P(NoteFormClicks, TypedTextIsStoredOnlyThroughOk)
{
    const NoteClickCase& c = GetParam();
    Row(0)->SetNote(QStringLiteral("erste\r\nzweite"));
    control->Modified = false;
    int shown = 0;
    TScriptedModalForms forms([&](QDialog& form) {
        ++shown;
        form.show();
        auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("edRowNote"));
        auto* button = form.findChild<TGanttFlatButton*>(QString::fromLatin1(c.button));
        // EXPECT and a return instead of ASSERT, because ASSERT needs a function without a result
        // and this lambda has to return one. With `mrNone` the test ends without touching a null
        // pointer.
        EXPECT_NE(memo, nullptr);
        EXPECT_NE(button, nullptr);
        if (!memo || !button)
            return mrNone;
        memo->setFocus();
        // Without this the typed line would go in front of the existing text.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("dritte"));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // The result is the one the click left in the form, so the button's own wiring is tested
        // and not a value chosen here.
        return static_cast<TModalResult>(form.result());
    });
    Click(giaNote);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Row(0)->Note(), c.noteAfter);
    EXPECT_EQ(events, c.reported ? 1 : 0);
    EXPECT_EQ(control->Modified, c.reported);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NoteFormClicks,
                         ::testing::Values(NoteClickCase{"ok", "GanttFlatButton2", QStringLiteral("erste\r\nzweite\r\ndritte"), true},
                                           NoteClickCase{"cancel", "GanttFlatButton1", QStringLiteral("erste\r\nzweite"), false}),
                         [](const ::testing::TestParamInfo<NoteClickCase>& info) { return std::string(info.param.name); });

TEST_F(IndicatorFixture, ARowRemovedWhileTheFormIsOpenIsNotWritten)
{
    // A second row, so that one is left after the first removal and can be used for the second
    // half.
    dc->AddRow();
    TScriptedModalForms forms([&](QDialog& form) {
        form.findChild<QPlainTextEdit*>(QStringLiteral("edRowNote"))->setPlainText(QStringLiteral("verloren"));
        // A host timer running inside the form's event loop.
        dc->DeleteRow(0);
        return mrOk;
    });
    // Called directly to see its answer. When the form returns, the row passed in no longer
    // exists, so this has to be noticed before the note is written, and false is returned despite
    // the OK.
    EXPECT_FALSE(control->EditRowNote(Row(0)));
    ASSERT_EQ(dc->RowCount(), 1);

    TScriptedModalForms again([&](QDialog& form) {
        form.findChild<QPlainTextEdit*>(QStringLiteral("edRowNote"))->setPlainText(QStringLiteral("verloren"));
        dc->DeleteRow(0);
        return mrOk;
    });
    // The same removal through the indicator action, where the event must be held back too. This
    // takes the last row, hence the count of 0.
    Click(giaNote);
    EXPECT_EQ(events, 0) << "no edit is reported for the removed row";
    EXPECT_EQ(dc->RowCount(), 0);
}

TEST_F(IndicatorFixture, TabInTheMemoGoesOnToTheButtons)
{
    TScriptedModalForms forms([&](QDialog& form) {
        auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("edRowNote"));
        QTest::keyClicks(memo, QStringLiteral("a"));
        // A memo would normally take Tab as text and the note would become a, tab, b. The b is
        // sent straight to the memo wherever the focus is, so the stored "ab" proves that no tab
        // was inserted.
        QTest::keyClick(memo, Qt::Key_Tab);
        QTest::keyClicks(memo, QStringLiteral("b"));
        return mrOk;
    });
    Click(giaNote);
    EXPECT_EQ(Row(0)->Note(), QStringLiteral("ab"));
}

TEST_F(IndicatorFixture, OkWithoutAnEditOrCancelLeavesTheNote)
{
    Row(0)->SetNote(QStringLiteral("eins\r\nzwei"));
    control->Modified = false;
    {
        // Each answer has its own block, so its handler is gone before the next one is installed.
        // First OK with the text untouched, then Cancel with a changed text: neither counts as an
        // edit.
        NoteAnswer answer(mrOk, std::nullopt);
        Click(giaNote);
        EXPECT_EQ(answer.shown, 1);
    }
    {
        NoteAnswer answer(mrCancel, QStringLiteral("anders"));
        Click(giaNote);
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(Row(0)->Note(), QStringLiteral("eins\r\nzwei"));
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(control->Modified);
}

TEST_F(IndicatorFixture, AReadOnlyColumnShowsNoFormAndKeepsTheScheduling)
{
    column->SetReadOnly(true);
    // The prepared answer would change the note if the form appeared; the count of 0 shows that it
    // never does. The same read-only column also stops the scheduling switch, which stays at its
    // initial true.
    NoteAnswer answer(mrOk, QStringLiteral("neu"));
    Click(giaNote);
    Click(giaAutoSchedule);
    EXPECT_EQ(answer.shown, 0);
    EXPECT_TRUE(Row(0)->AutomaticScheduling());
    EXPECT_EQ(events, 0);
}

TEST_F(IndicatorFixture, AutoScheduleToggles)
{
    // A new row starts with automatic scheduling on, so the first click turns it off and the
    // second on again, each with its own event.
    Click(giaAutoSchedule);
    EXPECT_FALSE(Row(0)->AutomaticScheduling());
    EXPECT_TRUE(control->Modified);
    Click(giaAutoSchedule);
    EXPECT_TRUE(Row(0)->AutomaticScheduling());
    EXPECT_EQ(events, 2);
}

TEST_F(IndicatorFixture, GoToBarStepsThroughTheRowsBars)
{
    Click(giaGoToBar);
    EXPECT_EQ(events, 1) << "the event fires also for a row without bars";

    Row(0)->AddTaskBar(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 8));
    Row(0)->AddTaskBar(EncodeDate(2024, 5, 6), EncodeDate(2024, 5, 8));
    Click(giaGoToBar);
    // The view's start date is the trace of each step. After the first click it is no later than
    // March 4, the first bar's start; after the second it has moved forward but not past May 6,
    // the start of the next bar.
    const TDateTime first = control->VantrelView()->StartDate();
    Click(giaGoToBar);
    const TDateTime second = control->VantrelView()->StartDate();
    EXPECT_LE(first, EncodeDate(2024, 3, 4));
    EXPECT_GT(second, first);
    EXPECT_LE(second, EncodeDate(2024, 5, 6));
    EXPECT_EQ(events, 3);

    // A date far from both bars, so any scrolling by the empty action would be noticed. The event
    // count stays at 3 as well.
    control->VantrelView()->SetStartDate(EncodeDate(2020, 1, 1));
    Click(giaNothing);
    EXPECT_EQ(control->VantrelView()->StartDate(), EncodeDate(2020, 1, 1));
    EXPECT_EQ(events, 3);
}

TEST(RowNoteForm, HasItsCaptionsAndClosesWithTheButtonsResult)
{
    TfrmEditRowNote form;
    EXPECT_EQ(form.windowTitle(), _grs_rownoteedit.Text());
    EXPECT_EQ(form.GanttFlatButton2->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(form.GanttFlatButton1->Caption(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(form.size(), QSize(419, 240));
    // The button handlers are called without running the form. Each sets the result anew, so one
    // form can serve for both checks.
    form.GanttFlatButton2Click();
    EXPECT_EQ(form.result(), mrOk);
    form.GanttFlatButton1Click();
    EXPECT_EQ(form.result(), mrCancel);
}

} // namespace
