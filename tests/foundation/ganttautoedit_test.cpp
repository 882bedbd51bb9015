// Inline auto-completion of the auto edit, driven with synthetic keys.

#include "foundation/ganttautoedit.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

using namespace vantrel;

namespace {

// QTest types only ASCII; other characters arrive as a key event carrying their text.
void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The event lives on the stack because sendEvent delivers it before returning and takes no
        // ownership. Key_unknown leaves the text as the only thing that identifies the character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// Berlin stands before Bern on purpose: both begin with "Ber", so the tests can tell completion
// from the first match apart from completion from a later one.
struct AutoEditFixture : ::testing::Test {
    TGanttAutoEdit edit;
    void SetUp() override
    {
        edit.Items().Add(QStringLiteral("Berlin"));
        edit.Items().Add(QStringLiteral("Bern"));
        edit.Items().Add(QStringLiteral("Hamburg"));
        edit.SetAutoComplete(true);
    }
};

} // namespace

TEST(AutoEdit, StartsWithoutCompletionAndFiveMatches)
{
    TGanttAutoEdit e;
    EXPECT_FALSE(e.AutoComplete());
    EXPECT_EQ(e.ListCount(), 5);
    EXPECT_EQ(e.Items().Count(), 0);
    // The same value has to be readable by name through Qt's property system.
    EXPECT_EQ(e.property("ListCount").toInt(), 5);
}

TEST_F(AutoEditFixture, CompletesFromTheFirstMatchKeepingTheTypedCase)
{
    // The letter b already completes to "berlin", so the e replaces a selected tail rather than
    // being appended. The result is the typed "be" plus the selected "rlin" from position 2.
    QTest::keyClicks(&edit, QStringLiteral("be"));
    EXPECT_EQ(edit.text(), QStringLiteral("berlin"));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("rlin"));
    EXPECT_EQ(edit.selectionStart(), 2);
    EXPECT_EQ(edit.Matches(), QStringList({QStringLiteral("Berlin"), QStringLiteral("Bern")}));
    // OldText keeps only the typed part, not the completed tail.
    EXPECT_EQ(edit.OldText(), QStringLiteral("be"));
    // "beR" still fits both entries, while "beRN" fits Bern alone. That entry is then typed out in
    // full, so no tail is left to select.
    QTest::keyClicks(&edit, QStringLiteral("RN"));
    EXPECT_EQ(edit.text(), QStringLiteral("beRN"));
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.Matches(), QStringList({QStringLiteral("Bern")}));
}

TEST_F(AutoEditFixture, BackspaceRemovesTheSelectionAndOneTypedCharacterWithoutCompleting)
{
    QTest::keyClicks(&edit, QStringLiteral("be"));
    // The text is "berlin" with "rlin" selected. Removing the selection alone would leave "be",
    // which would look as if the key had done nothing, so the typed e has to go as well.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("b"));
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 1);
    EXPECT_EQ(edit.OldText(), QStringLiteral("b"));
    // The first press removes the b, the second meets an empty text and must leave it empty.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QString());
}

TEST_F(AutoEditFixture, WithoutAMatchTheTextIsWhatWasTyped)
{
    QTest::keyClicks(&edit, QStringLiteral("bq"));
    EXPECT_EQ(edit.text(), QStringLiteral("bq"));
    // The b alone had matches, so an empty list shows that the q made the edit collect them anew.
    EXPECT_TRUE(edit.Matches().isEmpty());
}

TEST_F(AutoEditFixture, CharactersAbove128TakeTheNormalHandling)
{
    // This entry starts with the capital form of the character typed next, so a match would exist
    // if completion were tried.
    edit.Items().Add(QStringLiteral("\u00c9cole"));
    TypeText(&edit, QStringLiteral("\u00e9"));
    EXPECT_EQ(edit.text(), QStringLiteral("\u00e9"));
    EXPECT_FALSE(edit.hasSelectedText());
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("h"));
    EXPECT_EQ(edit.text(), QStringLiteral("hamburg")) << "ordinary letters complete";
}

TEST_F(AutoEditFixture, CompletesOnlyAtTheEndOfTheText)
{
    edit.setText(QStringLiteral("xy"));
    // With the cursor in front of "xy" a completed tail would land in the middle of the text, so
    // the b is only inserted.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("b"));
    EXPECT_EQ(edit.text(), QStringLiteral("bxy"));
    edit.setText(QStringLiteral("xy"));
    edit.setSelection(0, 2); // a selection that reaches the end counts
    QTest::keyClicks(&edit, QStringLiteral("b"));
    EXPECT_EQ(edit.text(), QStringLiteral("berlin"));
}

TEST_F(AutoEditFixture, ReadOnlyOrSwitchedOffEditsDoNotComplete)
{
    edit.SetAutoComplete(false);
    QTest::keyClicks(&edit, QStringLiteral("be"));
    EXPECT_EQ(edit.text(), QStringLiteral("be"));
    edit.SetAutoComplete(true);
    edit.setReadOnly(true);
    // clear() still works on a read-only edit, so the text that stays empty afterwards shows that
    // the keys were refused.
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("be"));
    EXPECT_EQ(edit.text(), QString());
    EXPECT_TRUE(edit.Matches().isEmpty());
}

TEST_F(AutoEditFixture, ListCountLimitsTheMatchesCollected)
{
    edit.Items().Clear();
    // Eight entries fit the letter i, more than the default limit of five, so the limit and not
    // the list decides the size.
    for (int i = 0; i < 8; ++i)
        edit.Items().Add(QStringLiteral("Item %1").arg(i));
    QTest::keyClicks(&edit, QStringLiteral("i"));
    EXPECT_EQ(edit.Matches().size(), 5);
    EXPECT_EQ(edit.text(), QStringLiteral("item 0"));
    edit.SetListCount(2);
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("i"));
    EXPECT_EQ(edit.Matches().size(), 2);
    edit.SetListCount(0);
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("i"));
    EXPECT_EQ(edit.text(), QStringLiteral("i")) << "no match collected, nothing completed";
    // A negative limit behaves like zero: nothing is collected and the typed letter stays alone.
    edit.SetListCount(-1);
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("i"));
    EXPECT_EQ(edit.text(), QStringLiteral("i"));
}

TEST_F(AutoEditFixture, LeftOrRightOnAWholeSelectionOnlyDropsIt)
{
    edit.setText(QStringLiteral("Bern"));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.text(), QStringLiteral("Bern"));
    // The cursor lands at 0 even for the Right key, unlike the partial selection below, which ends
    // at its right edge.
    EXPECT_EQ(edit.cursorPosition(), 0);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(edit.hasSelectedText()) << "with a modifier the edit handles the key";
    // Start 1 and length 3 select "ern" and leave the B out, so the selection no longer counts as
    // whole.
    edit.setSelection(1, 3);
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 4) << "a partial selection takes the edit's own handling";
}

TEST_F(AutoEditFixture, KeyHandlersSeeTheKeysFirst)
{
    std::vector<TVirtualKey> keys;
    edit.OnKeyDown = [&](TObject* sender, TVirtualKey& key, TShiftState) {
        EXPECT_EQ(sender, &edit);
        keys.push_back(key);
    };
    // The handler receives the character by reference, and setting it to a null QChar swallows the
    // key. The x therefore never reaches the text, and the b completes as if typed first.
    edit.OnKeyPress = [](TObject*, QChar& key) {
        if (key == QLatin1Char('x'))
            key = QChar();
    };
    QTest::keyClicks(&edit, QStringLiteral("xb"));
    EXPECT_EQ(edit.text(), QStringLiteral("berlin"));
    // OnKeyDown still counts both keys, since the x is dropped only in OnKeyPress.
    EXPECT_EQ(keys.size(), 2u);
}
