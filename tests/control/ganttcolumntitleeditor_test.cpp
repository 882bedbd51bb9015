// The column title editor: where the edit goes over the header, how it looks, the keys that
// close it, and the caption written back with undo.

#include "control/ganttcolumntitleeditor.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttundoredo.h"
#include "platform/color.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaEnum>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Fixture for the editor that lies over a column header. Show places a line edit over the column's
// drawn rectangle, and Hide or a key closes it; when it accepts, the text passes through
// OnColumnTitleEdited before it becomes the caption. The fixture provides one column titled
// "Vorgang", an empty undo stack and an active window, so that a test can count the undo steps and
// look at the focus.
struct TitleEditorFixture : ::testing::Test {
    QWidget host;
    TVantrel* control = new TVantrel(&host);
    TGanttColumnTitleEditor* titles = control->ColumnTitleEditor();
    TGanttColumn* column = nullptr;

    TitleEditorFixture()
    {
        host.resize(800, 600);
        control->setGeometry(10, 20, 600, 400);
        // Well beyond the right edge of the header cell at 150, so the edit is cut off only in
        // tests that set a smaller width.
        control->SetTreeWidth(450);
        // The header cell is placed by hand below; no paint may record its own over it.
        control->BeginUpdate();
        column = control->DataController()->AddColumn(etSingleLineText);
        column->SetCaption(QStringLiteral("Vorgang"));
        column->FDrawedRect = TRect(30, 0, 150, 40);
        // Setting up the column may leave undo steps and the modified flag behind. Both are reset
        // so that tests can compare with 0 and 1 directly.
        control->UndoRedoStack()->Clear();
        control->Modified = false;
        host.show();
        QApplication::setActiveWindow(&host);
        // QApplication::focusWidget gives a widget only while one of the application's windows is
        // active, and the key tests send their keys to it. EXPECT is used because the fatal
        // assertions do not compile in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    // Frees edits that wait for deferred deletion before the host and the control are destroyed.
    ~TitleEditorFixture() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    size_t UndoCount() const { return control->UndoRedoStack()->UndoStack.size(); }

    // Ctrl+A selects the old text and the first typed character replaces it. The keys go to the
    // current edit, so Show must have been called before.
    void Retype(const QString& text)
    {
        QTest::keyClick(titles->Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(titles->Edit(), text);
    }
};

// ---------------------------------------------------------------------------------------------
// Where the edit goes

struct PlaceCase {
    // One header rectangle and table width with the expected place of the edit. Where shown is
    // false, the geometry is empty and not looked at.
    const char* name;
    TRect header;
    bool menu;
    int treeWidth;
    bool shown;
    QRect geometry;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class TitleEditorPlacement : public TitleEditorFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TitleEditorPlacement, OverTheHeaderCellWithinTheTable)
{
    const PlaceCase& c = GetParam();
    column->FDrawedRect = c.header;
    column->ColumnMenueOptions()->SetSorting(c.menu);
    // The header has its menu button when the menu offers something. Switching both options
    // together turns the button on or off, and with it the space kept free for it.
    column->ColumnMenueOptions()->SetFiltering(c.menu);
    control->SetTreeWidth(c.treeWidth);
    titles->Show(column);
    EXPECT_EQ(titles->Active(), c.shown);
    if (c.shown) {
        EXPECT_EQ(titles->Column(), column);
        EXPECT_EQ(titles->Edit()->parentWidget(), control);
        EXPECT_EQ(titles->Edit()->geometry(), c.geometry);
    } else {
        EXPECT_EQ(titles->Column(), nullptr) << "a column shown nowhere is not kept";
    }
}

// The header runs from 30 to 150. The edit starts at 31 and is 150 - 31 = 119 wide, or 99 beside
// the menu button. A tree width of 100 cuts it to 100 - 31 = 69. With the cell's left edge at 99
// the edit would start at 100, which leaves no width, so it is not shown. A rectangle of -1 stands
// for a header that was not painted.
INSTANTIATE_TEST_SUITE_P(
    Title, TitleEditorPlacement,
    ::testing::Values(
        // One pixel in from the left edge, one narrower, 20 pixels for the menu button.
        PlaceCase{"besideTheMenuButton", TRect(30, 0, 150, 40), true, 450, true, QRect(31, 0, 99, 40)},
        PlaceCase{"withoutMenuButton", TRect(30, 0, 150, 40), false, 450, true, QRect(31, 0, 119, 40)},
        PlaceCase{"cutAtTheTreeWidth", TRect(30, 0, 150, 40), false, 100, true, QRect(31, 0, 69, 40)},
        PlaceCase{"leftEdgeAtTheTreeWidth", TRect(99, 0, 219, 40), false, 100, false, QRect()},
        PlaceCase{"rightOfTheTree", TRect(300, 0, 420, 40), true, 200, false, QRect()},
        PlaceCase{"notDrawn", TRect(-1, -1, -1, -1), false, 450, false, QRect()}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// How it looks

struct AlignCase {
    // A column alignment and the Qt flag that the edit must show for it.
    const char* name;
    TCellHorzAlign align;
    Qt::Alignment expected;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TitleEditorLook : public TitleEditorFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TitleEditorLook, TheCaptionInTheColumnsFontBoldAndHighlighted)
{
    column->SetHorzAlignment(GetParam().align);
    TFont font = column->Font();
    // An unusual size makes sure that the edit takes the column's font and does not merely agree
    // with a default.
    font.SetSize(11);
    column->SetFont(font);
    // Two clearly different colours, neither of them grey, so swapped roles or swapped colour
    // channels would show up in the palette checks below.
    control->OptionsView()->SetSelectionRangeColor(RGB(10, 20, 30));
    control->OptionsView()->SetColorHot(RGB(200, 210, 220));
    titles->Show(column);
    QLineEdit* edit = titles->Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Vorgang"));
    EXPECT_TRUE(edit->font().bold());
    EXPECT_EQ(edit->font().pixelSize(), font.ToQFont().pixelSize());
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(10, 20, 30));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(200, 210, 220));
    EXPECT_FALSE(edit->hasFrame());
    // The alignment also carries vertical flags, which the mask removes before the comparison.
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, GetParam().expected);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(column->Font().Style().Contains(fsBold), false) << "the column's own font stays";
}

INSTANTIATE_TEST_SUITE_P(Title, TitleEditorLook,
                         ::testing::Values(AlignCase{"left", chaLeft, Qt::AlignLeft}, AlignCase{"right", chaRight, Qt::AlignRight},
                                           AlignCase{"center", chaCenter, Qt::AlignHCenter}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Closing

struct CloseCase {
    // A closing key and whether it accepts the typed text.
    const char* name;
    Qt::Key key;
    bool accepts;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class TitleEditorKeys : public TitleEditorFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TitleEditorKeys, CloseAcceptingOrNot)
{
    const CloseCase& c = GetParam();
    // A second focusable widget: Tab must not move the focus there.
    QLineEdit other(&host);
    other.setGeometry(700, 500, 50, 20);
    other.show();
    EventRecorder<TGanttColumn*, QString, QString> edited;
    // The handler gets the new title as a changeable reference, which the recorder does not take.
    // The lambda passes the values on and leaves the title as typed.
    control->OnColumnTitleEdited = [&](TGanttColumn* Column, QString& NewTitle, const QString& OldTitle) {
        edited.Callback()(Column, NewTitle, OldTitle);
    };
    EventRecorder<TObject*, QString> modified;
    control->OnDataModified = modified.Callback();
    titles->Show(column);
    Retype(QStringLiteral("Aufgabe"));
    // Sent to whatever has the focus and not to the edit directly, so the test also fails if Show
    // did not give the edit the focus.
    QTest::keyClick(QApplication::focusWidget(), c.key);

    EXPECT_FALSE(titles->Active());
    EXPECT_EQ(titles->Column(), nullptr);
    // The focus returns to the control even for Tab, which would normally have moved it on to the
    // other line edit.
    EXPECT_EQ(QApplication::focusWidget(), control);
    EXPECT_EQ(column->Caption(), c.accepts ? QStringLiteral("Aufgabe") : QStringLiteral("Vorgang"));
    if (c.accepts) {
        ASSERT_EQ(edited.Count(), 1u);
        EXPECT_EQ(edited.Calls()[0], std::make_tuple(column, QStringLiteral("Aufgabe"), QStringLiteral("Vorgang")));
        ASSERT_EQ(UndoCount(), 1u);
        EXPECT_EQ(control->UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Spaltentitel bearbeiten"));
        ASSERT_EQ(modified.Count(), 1u);
        EXPECT_EQ(modified.Calls()[0], std::make_tuple(static_cast<TObject*>(column), QStringLiteral("Spaltentitel bearbeiten")));
        control->UndoRedoStack()->Undo();
        // Undo rebuilds the columns, so the column is fetched again by index. The pointer kept in
        // the fixture must not be used from here on, which is why the checks through it stand
        // before the Undo.
        EXPECT_EQ(control->GetGanttColumn(0)->Caption(), QStringLiteral("Vorgang"));
    } else {
        EXPECT_EQ(edited.Count(), 0u);
        EXPECT_EQ(UndoCount(), 0u);
        EXPECT_FALSE(control->Modified);
    }
}

INSTANTIATE_TEST_SUITE_P(Title, TitleEditorKeys,
                         ::testing::Values(CloseCase{"enterAccepts", Qt::Key_Return, true}, CloseCase{"tabAccepts", Qt::Key_Tab, true},
                                           CloseCase{"escapeDiscards", Qt::Key_Escape, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The caption is the column's whatever its cells hold.
class TitleOfEveryKind : public TitleEditorFixture, public ::testing::WithParamInterface<TGanttColumnEditorType> {};

TEST_P(TitleOfEveryKind, IsTypedPostedUndoneAndRedone)
{
    // Changing the kind may itself count as an edit, so the undo stack and the modified flag are
    // reset again before the title is typed.
    column->SetPropertySelector(GetParam());
    control->UndoRedoStack()->Clear();
    control->Modified = false;
    titles->Show(column);
    ASSERT_TRUE(titles->Active());
    Retype(QStringLiteral("Dauer"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(titles->Active());
    EXPECT_EQ(column->Caption(), QStringLiteral("Dauer"));
    EXPECT_TRUE(control->Modified);
    ASSERT_EQ(UndoCount(), 1u);
    control->UndoRedoStack()->Undo();
    EXPECT_EQ(control->GetGanttColumn(0)->Caption(), QStringLiteral("Vorgang"));
    // The undo has to bring back the old title without losing the kind of the column, which was
    // set before the stack was cleared.
    EXPECT_EQ(control->GetGanttColumn(0)->PropertySelector(), GetParam());
    control->UndoRedoStack()->Redo();
    EXPECT_EQ(control->GetGanttColumn(0)->Caption(), QStringLiteral("Dauer"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TitleOfEveryKind,
                         ::testing::Values(etSingleLineText, etMultiLineText, etDateTime, etComboBox, etSpinEdit, etButtonEdit,
                                           etIndicator, etAutoStart, etAutoEnd, etAutoDuration, etCurrencyEdit, etImageComboBox),
                         [](const ::testing::TestParamInfo<TGanttColumnEditorType>& info) {
                             // The enumerator's name becomes the test name. valueToKey returns
                             // null for a value the meta enum does not know, and a std::string
                             // must not be built from that.
                             return std::string(QMetaEnum::fromType<TGanttColumnEditorType>().valueToKey(info.param));
                         });

TEST_F(TitleEditorFixture, TheSameCaptionIsReportedButMakesNoUndoStep)
{
    int edited = 0;
    control->OnColumnTitleEdited = [&](TGanttColumn*, QString&, const QString&) { ++edited; };
    titles->Show(column);
    // Accepts with the text unchanged. The host is told once, but since nothing differs there is
    // neither an undo step nor a modified mark.
    titles->Hide(true);
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(control->Modified);
}

TEST_F(TitleEditorFixture, TheHostMayChangeTheNewTitle)
{
    control->OnColumnTitleEdited = [](TGanttColumn*, QString& NewTitle, const QString& OldTitle) {
        // The new title goes in and out: what the handler leaves in it is compared with the old
        // title and written. "neu" becomes "NEU", while "zurueck" is replaced by the old title.
        NewTitle = NewTitle == QStringLiteral("zurueck") ? OldTitle : NewTitle.toUpper();
    };
    titles->Show(column);
    Retype(QStringLiteral("neu"));
    titles->Hide(true);
    EXPECT_EQ(column->Caption(), QStringLiteral("NEU"));
    EXPECT_EQ(UndoCount(), 1u);

    titles->Show(column);
    Retype(QStringLiteral("zurueck"));
    titles->Hide(true);
    // The old title in the second round is the "NEU" of the first. The handler hands it back,
    // nothing changes, and the count stays at the one step already made.
    EXPECT_EQ(column->Caption(), QStringLiteral("NEU"));
    EXPECT_EQ(UndoCount(), 1u) << "the host put the old title back";
}

TEST_F(TitleEditorFixture, HidingAClosedEditorDoesNothing)
{
    int edited = 0;
    control->OnColumnTitleEdited = [&](TGanttColumn*, QString&, const QString&) { ++edited; };
    // Tries accepting twice without an open edit: here before the first Show, and below after a
    // discard, when the old edit still exists with its text.
    titles->Hide(true);
    titles->Show(column);
    titles->Hide(false);
    titles->Hide(true);
    EXPECT_EQ(edited, 0);
    ASSERT_NE(titles->Edit(), nullptr) << "the last edit stays, hidden, until the next Show";
    EXPECT_TRUE(titles->Edit()->isHidden());
}

TEST_F(TitleEditorFixture, AFreedColumnClosesTheEditorUnwritten)
{
    int edited = 0;
    control->OnColumnTitleEdited = [&](TGanttColumn*, QString&, const QString&) { ++edited; };
    titles->Show(column);
    Retype(QStringLiteral("weg"));
    // The column goes away while its title is being edited. The editor has to let go of it,
    // because the accepting Hide further down would otherwise write to a freed column.
    control->DataController()->DeleteColumn(0);
    EXPECT_FALSE(titles->Active());
    EXPECT_EQ(titles->Column(), nullptr);
    titles->Hide(true);
    EXPECT_EQ(edited, 0);
}

TEST_F(TitleEditorFixture, AHandlerThatFreesTheColumnWritesNothing)
{
    control->OnColumnTitleEdited = [&](TGanttColumn*, QString&, const QString&) {
        // Frees the column in the middle of Hide, between the report and the writing of the
        // caption. Hide has to notice this after the handler returns.
        control->DataController()->DeleteColumn(0);
    };
    titles->Show(column);
    Retype(QStringLiteral("weg"));
    // Taken after typing and before Hide, so the difference holds just what happens while closing:
    // one step for the deletion and none for a caption.
    const size_t before = UndoCount();
    titles->Hide(true);
    EXPECT_FALSE(titles->Active());
    EXPECT_EQ(control->Columns()->Count(), 0);
    EXPECT_EQ(UndoCount(), before + 1) << "only the deletion's own step";
}

TEST_F(TitleEditorFixture, ShowingAgainReplacesTheEdit)
{
    titles->Show(column);
    // Turns null once the first edit is destroyed, which the delivery of deferred deletions below
    // brings about.
    QPointer<QLineEdit> first = titles->Edit();
    titles->Show(column);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(titles->Active());
    // Showing no column is a way to close the editor.
    titles->Show(nullptr);
    EXPECT_FALSE(titles->Active());
}

} // namespace
