// Message boxes: a script answers them in place of a person; without one the real box shows,
// with the buttons asked for, Yes as the default and Escape as Cancel.

#include "platform/dialogs.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using namespace vantrel;

// ShowMessage returns nothing, yet it uses up an answer: "zwei" takes mrNoToAll, so "drei" finds
// the script empty and gets mrCancel. Boxes are recorded whether or not an answer was left.
TEST(ScriptedMessages, AnswerInOrderRecordEveryBoxAndCancelBeyondTheScript)
{
    TScriptedMessages script({mrYes, mrNoToAll});
    EXPECT_EQ(MessageDlg(QStringLiteral("eins"), mtConfirmation, {mbYes, mbNo}), mrYes);
    ShowMessage(QStringLiteral("zwei"));
    EXPECT_EQ(MessageDlg(QStringLiteral("drei"), mtWarning, {mbOK}), mrCancel) << "ShowMessage took the second answer";
    ASSERT_EQ(script.Requests().size(), 3u);
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("eins"));
    EXPECT_EQ(script.Requests()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(script.Requests()[1].Text, QStringLiteral("zwei"));
    // ShowMessage is recorded like any other box, with OK as its single button.
    EXPECT_EQ(script.Requests()[1].Buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(script.Requests()[2].DlgType, mtWarning);
}

TEST(ScriptedMessages, NestedScriptsGiveBackTheOuterOne)
{
    TScriptedMessages outer({mrNo});
    {
        TScriptedMessages inner({mrYes});
        EXPECT_EQ(MessageDlg(QStringLiteral("innen"), mtConfirmation, {mbYes, mbNo}), mrYes);
    }
    EXPECT_EQ(MessageDlg(QStringLiteral("außen"), mtConfirmation, {mbYes, mbNo}), mrNo);
    // The box "innen" was recorded by the inner script alone, so the outer one has seen just one
    // request.
    EXPECT_EQ(outer.Requests().size(), 1u);
}

namespace {

// Shows real boxes for the test's lifetime and lets a function act on each once it is up.
struct RealBoxes : ::testing::Test {
    // An empty answerer lets the real box show. The one in place before is kept here and put back
    // by the destructor, so later tests find it unchanged.
    TMessageAnswerer previous = SetMessageAnswerer({});
    ~RealBoxes() override { SetMessageAnswerer(std::move(previous)); }

    // Call this before the box opens, because MessageDlg blocks: the zero timer fires in the box's
    // own event loop. The function passed in must close the box, or MessageDlg does not return.
    static void WhenShown(std::function<void(QMessageBox*)> act)
    {
        QTimer::singleShot(0, [act] {
            // The cast gives null when no modal widget is up or when it is not a QMessageBox, so
            // act never receives a null pointer.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            act(box);
        });
    }
};

} // namespace

TEST_F(RealBoxes, OfferTheButtonsAskedForAndMapTheAnswer)
{
    WhenShown([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Frage"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->buttons().size(), 5);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        // The click goes to a button other than the default Yes, so mrNoToAll can only come from
        // mapping the clicked button.
        box->button(QMessageBox::NoToAll)->click();
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("Frage"), mtConfirmation, {mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}), mrNoToAll);
}

TEST_F(RealBoxes, EscapeAnswersCancel)
{
    // The key goes to the box itself, not to a button, so the box has to work out which answer
    // Escape stands for.
    WhenShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(MessageDlg(QStringLiteral("Frage"), mtConfirmation, {mbYes, mbNo, mbCancel}), mrCancel);
}

TEST_F(RealBoxes, ShowMessageWaitsForOk)
{
    WhenShown([](QMessageBox* box) {
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    // There is no result to compare: the checks sit in the function above, and the call returns
    // once Ok is clicked.
    ShowMessage(QStringLiteral("Hinweis"));
}

// ---- open-file chooser ----

TEST(OpenFileChooser, AnswersFromTheScriptAndKeepsTheNameWhenCancelled)
{
    // The second call is refused by its own entry, the third because the script is used up. Both
    // leave the earlier path in name, and all three are recorded.
    TScriptedOpenFiles files({QStringLiteral("/daten/logo.png"), QString()});
    QString name = QStringLiteral("vorher");
    EXPECT_TRUE(PromptForOpenFileName(name, QStringLiteral("Öffnen"), QStringLiteral("PNG|*.png"), QStringLiteral("png")));
    EXPECT_EQ(name, QStringLiteral("/daten/logo.png"));
    EXPECT_FALSE(PromptForOpenFileName(name, QStringLiteral("Öffnen"), QString(), QString()));
    EXPECT_EQ(name, QStringLiteral("/daten/logo.png"));
    EXPECT_FALSE(PromptForOpenFileName(name, QString(), QString(), QString())) << "beyond the script: Cancel";
    ASSERT_EQ(files.Requests().size(), 3u);
    EXPECT_EQ(files.Requests()[0].Title, QStringLiteral("Öffnen"));
    EXPECT_EQ(files.Requests()[0].Filter, QStringLiteral("PNG|*.png"));
    EXPECT_EQ(files.Requests()[0].DefaultExt, QStringLiteral("png"));
}

struct NameFilterCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Descriptions and patterns alternate, separated by bars; one pair makes one entry in
    // expected.
    const char* filter;
    QStringList expected;
};

class QtNameFilterForm : public ::testing::TestWithParam<NameFilterCase> {};

// The result shows each pattern list once, in parentheses after the description, with blanks in
// place of semicolons. Parentheses already in the description are not doubled.
TEST_P(QtNameFilterForm, ListsThePatternsSeparatedByBlanks)
{
    EXPECT_EQ(QtNameFilters(QString::fromUtf8(GetParam().filter)), GetParam().expected);
}

// For example, "Legende(*.leg)|*.leg|Alle|*" splits into two pairs. The first gains a blank before
// its parenthesis, and the second, which has none, gets "(*)" appended. In the last case "Rest"
// has no pattern after it and yields no entry.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, QtNameFilterForm,
    ::testing::Values(
        NameFilterCase{"PlainDescription", "PDF|*.pdf", {QStringLiteral("PDF (*.pdf)")}},
        NameFilterCase{"DescriptionShowsItsPattern", "PDF (*.pdf)|*.pdf", {QStringLiteral("PDF (*.pdf)")}},
        NameFilterCase{"SemicolonsInBoth", "Bilder (*.bmp;*.png)|*.bmp;*.png", {QStringLiteral("Bilder (*.bmp *.png)")}},
        NameFilterCase{"SemicolonAndBlank", "Tabellen (*.xls; *.xlsx)|*.xls; *.xlsx", {QStringLiteral("Tabellen (*.xls *.xlsx)")}},
        NameFilterCase{"NoBlankBeforeTheParenthesis", "Legende(*.leg)|*.leg|Alle|*",
                       {QStringLiteral("Legende (*.leg)"), QStringLiteral("Alle (*)")}},
        NameFilterCase{"APatternWithoutDescriptionIsDropped", "PDF|*.pdf|Rest", {QStringLiteral("PDF (*.pdf)")}}),
    [](const ::testing::TestParamInfo<NameFilterCase>& info) { return std::string(info.param.name); });
