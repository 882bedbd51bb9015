// The font, colour, picture and printer setup choosers: a script answers them in place of a
// person, each chooser from its own answers, and records what each was preset with.

#include "platform/dialogs.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(ScriptedChoosers, AnswerEachChooserInOrderAndCancelBeyondTheScript)
{
    TScriptedChoosers script;
    TFont bold;
    bold.SetName(QStringLiteral("Arial"));
    bold.SetStyle({fsBold});
    script.AddFont(bold);
    script.AddColor(clRed);
    script.AddColor(std::nullopt);
    script.AddPicture(QStringLiteral("/tmp/bild.png"));

    TFont font;
    font.SetColor(clBlue);
    font.SetSize(12);
    EXPECT_TRUE(ChooseFont(font));
    EXPECT_EQ(font.Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(font.Style().Contains(fsBold));
    ASSERT_EQ(script.FontPresets().size(), 1u);
    EXPECT_EQ(script.FontPresets()[0].Size(), 12);
    EXPECT_FALSE(ChooseFont(font)) << "beyond the script: Cancel";

    TColor colour = clGreen;
    EXPECT_TRUE(ChooseColor(colour));
    EXPECT_EQ(colour, clRed);
    EXPECT_FALSE(ChooseColor(colour));
    EXPECT_EQ(colour, clRed) << "Cancel leaves the colour";
    EXPECT_EQ(script.ColorPresets(), (std::vector<TColor>{clGreen, clRed}));

    QString file = QStringLiteral("vorher");
    EXPECT_TRUE(ChooseOpenPicture(file));
    EXPECT_EQ(file, QStringLiteral("/tmp/bild.png"));
    EXPECT_FALSE(ChooseOpenPicture(file));
    EXPECT_EQ(file, QStringLiteral("/tmp/bild.png"));
    EXPECT_EQ(script.PictureRequests(), 2);
}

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
