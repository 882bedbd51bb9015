// The save-file chooser: a script answers it in place of a person; without one the real chooser
// shows with the filters and the offered name.

#include "platform/dialogs.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

using namespace vantrel;

// The script holds two answers and the test asks three times. Each successful call uses up one
// answer in order, so the third call finds none left and must behave like a cancelled chooser.
TEST(ScriptedSaveFiles, AnswerInOrderRecordEveryChooserAndCancelBeyondTheScript)
{
    TScriptedSaveFiles script({QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b")});
    QString name = QStringLiteral("Plan.pdf");
    EXPECT_TRUE(PromptForSaveFileName(name, QStringLiteral("Speichern"), QStringLiteral("PDF|*.pdf"), QStringLiteral("pdf")));
    EXPECT_EQ(name, QStringLiteral("/tmp/a.pdf"));
    // The name still holds the first answer at this point, and it must turn up below as the file
    // name offered in the second request.
    EXPECT_TRUE(PromptForSaveFileName(name, QStringLiteral("Speichern"), QStringLiteral("PDF|*.pdf"), QStringLiteral("pdf")));
    EXPECT_EQ(name, QStringLiteral("/tmp/b.pdf")) << "the default extension is added to a name without one";
    EXPECT_FALSE(PromptForSaveFileName(name, QStringLiteral("Noch einmal"), QString(), QString()));
    EXPECT_EQ(name, QStringLiteral("/tmp/b.pdf")) << "a cancelled chooser leaves the name";

    // Three requests against two answers: the call that ran out of answers is recorded as well.
    // The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(script.Requests().size(), 3u);
    EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Speichern"));
    EXPECT_EQ(script.Requests()[0].FileName, QStringLiteral("Plan.pdf"));
    EXPECT_EQ(script.Requests()[0].Filter, QStringLiteral("PDF|*.pdf"));
    EXPECT_EQ(script.Requests()[0].DefaultExt, QStringLiteral("pdf"));
    EXPECT_EQ(script.Requests()[1].FileName, QStringLiteral("/tmp/a.pdf")) << "the last choice is offered";
}

TEST(ScriptedSaveFiles, AnEmptyAnswerCancelsAndNestedScriptsGiveBackTheOuterOne)
{
    TScriptedSaveFiles outer({QStringLiteral("/tmp/aussen.txt")});
    {
        // A null text as the answer means cancel. While this script lives it takes the questions,
        // and its destructor has to put the outer one back, or the next prompt would not get its
        // answer.
        TScriptedSaveFiles inner({QString()});
        QString name;
        EXPECT_FALSE(PromptForSaveFileName(name, QString(), QString(), QString()));
        EXPECT_TRUE(name.isEmpty());
    }
    QString name;
    // The answer already ends in .txt, so the default extension pdf is not appended.
    EXPECT_TRUE(PromptForSaveFileName(name, QString(), QString(), QStringLiteral("pdf")));
    EXPECT_EQ(name, QStringLiteral("/tmp/aussen.txt"));
    // One request only: the prompt answered by the inner script is not recorded in the outer one.
    EXPECT_EQ(outer.Requests().size(), 1u);
}

namespace {

// Shows the real chooser for the test's lifetime and lets a function act on it once it is up.
struct RealSaveChooser : ::testing::Test {
    // Installing an empty answerer is what brings up the real chooser. The one replaced is kept
    // here and moved back in the destructor, so later tests find the state they expect.
    TSaveFileAnswerer previous = SetSaveFileAnswerer({});
    ~RealSaveChooser() override { SetSaveFileAnswerer(std::move(previous)); }

    // Call this before the prompt, because the prompt blocks until the chooser closes. The zero
    // timer fires only once the chooser's own event loop runs, so the chooser is up by then.
    static void WhenShown(std::function<void(QFileDialog*)> act)
    {
        QTimer::singleShot(0, [act] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            act(chooser);
        });
    }
};

} // namespace

TEST_F(RealSaveChooser, OffersTheFiltersAndTheNameAndReturnsTheChoice)
{
    QTemporaryDir dir;
    WhenShown([&dir](QFileDialog* chooser) {
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Als PDF speichern"));
        EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(chooser->nameFilters(),
                  (QStringList{QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("Alle (*.a *.b)")}));
        EXPECT_EQ(chooser->defaultSuffix(), QStringLiteral("pdf"));
        chooser->selectFile(dir.filePath(QStringLiteral("Ergebnis")));
        // QFileDialog::accept is a protected slot, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    QString name = dir.filePath(QStringLiteral("Plan.pdf"));
    // The filter text alternates label and patterns, split at the bars, and semicolons between
    // patterns become blanks: "Alle|*.a;*.b" shows as "Alle (*.a *.b)".
    EXPECT_TRUE(PromptForSaveFileName(name, QStringLiteral("Als PDF speichern"),
                                      QStringLiteral("PDF-Dateien|*.pdf|Alle|*.a;*.b"), QStringLiteral("pdf")));
    EXPECT_EQ(name, dir.filePath(QStringLiteral("Ergebnis.pdf")));
}

TEST_F(RealSaveChooser, RejectingCancels)
{
    WhenShown([](QFileDialog* chooser) { chooser->reject(); });
    QString name = QStringLiteral("bleibt.pdf");
    // The return value alone tells a cancel, since the name keeps the text it came with.
    EXPECT_FALSE(PromptForSaveFileName(name, QString(), QStringLiteral("PDF|*.pdf"), QStringLiteral("pdf")));
    EXPECT_EQ(name, QStringLiteral("bleibt.pdf"));
}
