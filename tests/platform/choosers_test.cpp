// The font, colour, picture and printer setup choosers: a script answers them in place of a
// person, each chooser from its own answers, and records what each was preset with. Without a
// script the printer setup shows its own small form.

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vantrel;

// Each chooser takes from its own queue, so the order across kinds doesn't matter, only the order
// within one. A call past the end of its queue returns false and leaves its argument alone.
TEST(ScriptedChoosers, AnswerEachChooserInOrderAndCancelBeyondTheScript)
{
    TScriptedChoosers script;
    TFont bold;
    bold.SetName(QStringLiteral("Arial"));
    bold.SetStyle({fsBold});
    script.AddFont(bold);
    script.AddColor(clRed);
    // A queued nullopt is a Cancel in its own right, distinct from a queue that has run out.
    script.AddColor(std::nullopt);
    script.AddPicture(QStringLiteral("/tmp/bild.png"));

    TFont font;
    font.SetColor(clBlue);
    font.SetSize(12);
    EXPECT_TRUE(ChooseFont(font));
    EXPECT_EQ(font.Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(font.Style().Contains(fsBold));
    ASSERT_EQ(script.FontPresets().size(), 1u);
    // The preset is the font as passed in, recorded before the answer overwrites it: size 12 was
    // set on the local font, not on the scripted one.
    EXPECT_EQ(script.FontPresets()[0].Size(), 12);
    EXPECT_FALSE(ChooseFont(font)) << "beyond the script: Cancel";

    TColor colour = clGreen;
    EXPECT_TRUE(ChooseColor(colour));
    EXPECT_EQ(colour, clRed);
    EXPECT_FALSE(ChooseColor(colour));
    EXPECT_EQ(colour, clRed) << "Cancel leaves the colour";
    // The cancelled call is recorded too. Its preset is clRed because the first answer had already
    // been written into colour.
    EXPECT_EQ(script.ColorPresets(), (std::vector<TColor>{clGreen, clRed}));

    QString file = QStringLiteral("vorher");
    EXPECT_TRUE(ChooseOpenPicture(file));
    EXPECT_EQ(file, QStringLiteral("/tmp/bild.png"));
    EXPECT_FALSE(ChooseOpenPicture(file));
    EXPECT_EQ(file, QStringLiteral("/tmp/bild.png"));
    EXPECT_EQ(script.PictureRequests(), 2);
}

// A queued action runs when its own request comes, and its return value becomes the chooser's
// answer. The third request finds no action left, so it answers false but still counts.
TEST(ScriptedChoosers, PrinterSetupRunsItsActionAndAnswersItsResult)
{
    TScriptedChoosers script;
    int acted = 0;
    script.AddPrinterSetup([&acted] {
        ++acted;
        return true;
    });
    script.AddPrinterSetup([] { return false; });
    EXPECT_TRUE(ChoosePrinterSetup());
    EXPECT_FALSE(ChoosePrinterSetup());
    EXPECT_FALSE(ChoosePrinterSetup());
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(script.PrinterSetupRequests(), 3);
}

// The inner script takes over on construction and hands back at the end of its block. The outer
// clYellow must still be waiting afterwards.
TEST(ScriptedChoosers, NestedScriptsGiveBackTheOuterOne)
{
    TScriptedChoosers outer;
    outer.AddColor(clYellow);
    {
        TScriptedChoosers inner;
        inner.AddColor(clAqua);
        TColor colour = clBlack;
        EXPECT_TRUE(ChooseColor(colour));
        EXPECT_EQ(colour, clAqua);
    }
    TColor colour = clBlack;
    EXPECT_TRUE(ChooseColor(colour));
    EXPECT_EQ(colour, clYellow);
}

namespace {

/// Acts on the modal window the chooser opens, once the event loop runs.
void WhenShown(std::function<void(QWidget*)> AAct)
{
    // Call this before the chooser, which blocks: the zero timer fires inside the chooser's own
    // event loop. AAct is captured by copy because WhenShown has returned by then.
    QTimer::singleShot(0, [AAct] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        AAct(window);
    });
}

// Laser gets index 0 and Plotter index 1. No paper id occurs on both, so an id read back also
// tells whose paper it is. Sizes are in tenths of a millimetre: A4 is {2100, 2970}.
std::unique_ptr<TRecordingPrinterBackend> TwoPrinters()
{
    auto backend = std::make_unique<TRecordingPrinterBackend>();
    TRecordingPrinterBackend::PrinterEntry laser;
    laser.Name = QStringLiteral("Laser");
    laser.Papers = {{QStringLiteral("A4"), 9, {2100, 2970}}, {QStringLiteral("A5"), 11, {1480, 2100}}};
    backend->AddPrinter(laser);
    TRecordingPrinterBackend::PrinterEntry plotter;
    plotter.Name = QStringLiteral("Plotter");
    plotter.Papers = {{QStringLiteral("A3"), 8, {2970, 4200}}, {QStringLiteral("A2"), 66, {4200, 5940}}};
    plotter.DefaultPaperId = 8;
    backend->AddPrinter(plotter);
    return backend;
}

} // namespace

TEST(PrinterSetupChooser, OkMakesTheChosenPrinterPaperAndOrientationCurrent)
{
    TPrinterBackendScope printers(TwoPrinters());
    Printer().SetPrinterIndex(0);
    WhenShown([](QWidget* window) {
        const QList<QComboBox*> combos = window->findChildren<QComboBox*>();
        ASSERT_EQ(combos.size(), 2);
        EXPECT_EQ(combos[0]->currentText(), QStringLiteral("Laser"));
        EXPECT_EQ(combos[1]->currentText(), QStringLiteral("A4"));
        combos[0]->setCurrentIndex(1);
        // Qt emits activated for a user's pick but not for setCurrentIndex, so the test emits it
        // by hand.
        combos[0]->activated(1);
        EXPECT_EQ(combos[1]->count(), 2) << "the papers of the chosen printer";
        // Choose the paper after the printer, since the list then holds Plotter's papers. Entry 1
        // is A2, id 66, which differs from Plotter's default 8 and so proves the choice was taken.
        combos[1]->setCurrentIndex(1);
        for (QRadioButton* radio : window->findChildren<QRadioButton*>())
            if (radio->text() == QStringLiteral("Landscape"))
                radio->setChecked(true);
        // The click ends the modal loop; until then ChoosePrinterSetup does not return.
        window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(ChoosePrinterSetup());
    EXPECT_EQ(Printer().PrinterIndex(), 1);
    EXPECT_EQ(Printer().PaperId(), 66);
    EXPECT_EQ(Printer().Orientation(), poLandscape);
}

// The form is changed to Plotter before Cancel, so index 0 and Laser's A4, id 9, show that the
// change stayed in the form.
TEST(PrinterSetupChooser, CancelLeavesThePrinterAsItWas)
{
    TPrinterBackendScope printers(TwoPrinters());
    Printer().SetPrinterIndex(0);
    WhenShown([](QWidget* window) {
        window->findChildren<QComboBox*>().at(0)->setCurrentIndex(1);
        window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(ChoosePrinterSetup());
    EXPECT_EQ(Printer().PrinterIndex(), 0);
    EXPECT_EQ(Printer().PaperId(), 9);
}
