/*
 * Checks the global table of display texts: its size and names, its German start state, what the
 * two language switches change, and how a placeholder in a text is filled. The entries are globals
 * that the switches and SetRessourceString change in place, so within a test the order of calls
 * decides the result. The tests do not put the table back themselves, and several rely on
 * untouched German texts, so that state must hold whenever one begins. The 32 names in kUnswitched
 * split the table in two: for those a text set by the host outlives a switch, while the other
 * entries are overwritten.
 */
#include "foundation/ganttresources.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace vantrel;

namespace {

// The entries that neither language switch sets.
const std::set<std::string> kUnswitched = {
    "_grs_addimagebar", "_grs_addmilestonebar", "_grs_addpertbar", "_grs_addprogressbar", "_grs_addrow",
    "_grs_addsummarybar", "_grs_addtaskbar", "_grs_addtextbar", "_grs_autocellcomplete", "_grs_cellcontentremove",
    "_grs_columntitleedited", "_grs_connectionadd", "_grs_connectiondelete", "_grs_deletebar", "_grs_movebar",
    "_grs_resizebar", "_grs_rowautoschedulemode", "_grs_rowcount", "_grs_rowdrag", "_grs_splittermoved",
    "_grs_treescroll", "_grs_ganttVscroll", "_grs_ganttHscroll", "_grs_pertVscroll", "_grs_pertHscroll",
    "_grs_taskbar", "_grs_progressbar", "_grs_milestone", "_grs_summarybar", "_grs_textbar", "_grs_imagebar",
    "_grs_pertbar"};

} // namespace

TEST(TextTable, HoldsAllEntriesWithUniqueNamesAndStartsGerman)
{
    const auto& all = AllRessourceStrings();
    EXPECT_EQ(all.size(), 262u);
    std::set<std::string> names;
    for (const TResourceString* e : all) {
        // The second member of the pair that insert returns is false for a name already in the
        // set, so a duplicate fails here under its own name.
        EXPECT_TRUE(names.insert(e->Name()).second) << e->Name();
        EXPECT_EQ(e->Text(), e->GermanDefault()) << e->Name();
        // Compares addresses, so the lookup must hand back the table's own entry and not one that
        // merely holds the same text.
        EXPECT_EQ(FindRessourceString(QString::fromLatin1(e->Name())), e);
    }
    EXPECT_EQ(_grs_movetask.Text(), QStringLiteral("Vorgang verschieben"));
    EXPECT_EQ(_grs_currency_default.Text(), QStringLiteral("€"));
    EXPECT_EQ(_grs_ppv_increasezoom.Text(), QStringLiteral("Vorschau vergößern")) << "misspelling kept";
    EXPECT_EQ(_grs_ps_alignauto.Text(), QStringLiteral("Automatisch bestimmenn"));
    EXPECT_EQ(_grs_rowcount.Text(), QStringLiteral("Zeileinanzahl setzen"));
    EXPECT_EQ(_grs_fbb_till.Text(), QStringLiteral(" bis "));
    EXPECT_EQ(_grs_clearallcolumns.Text(), QStringLiteral("Alle Spalte(n) löschen"));
    EXPECT_EQ(_grs_warn_downgrade.Text().count(QStringLiteral(".  Diese")), 1) << "two blanks after the first sentence";
}

TEST(TextTable, BlankRunsStandAsTheyAre)
{
    EXPECT_EQ(_grs_ganttbarinfopanel_cancelaction.Text(), QStringLiteral("Drücken Sie        um die Aktion abzubrechen."));
    // "Drücken Sie" takes up indexes 0 to 10, so the slice starts at the first blank: eight blanks
    // plus "um" make its ten characters.
    EXPECT_EQ(_grs_ganttbarinfopanel_cancelaction.Text().mid(11, 10), QStringLiteral("        um")) << "eight blanks";
    CreateDefaultRessources_ENG();
    EXPECT_EQ(_grs_movetaskstart.Text(), QStringLiteral("Start        "));
    // Five letters and eight blanks. The size is checked apart from the text because a lost blank
    // is hard to see in a literal.
    EXPECT_EQ(_grs_movetaskstart.Text().size(), 13);
    EXPECT_EQ(_grs_movetaskfinish.Text(), QStringLiteral("Finish    "));
    EXPECT_EQ(_grs_movetaskfinish.Text().size(), 10);
    EXPECT_EQ(_grs_ganttbarinfopanel_cancelaction.Text(), QStringLiteral("           Press         to cancel the action."));
    // Eleven leading blanks and "Press" fill indexes 0 to 15, so the slice from 16 holds nine
    // blanks and "to", eleven characters.
    EXPECT_EQ(_grs_ganttbarinfopanel_cancelaction.Text().mid(16, 11), QStringLiteral("         to")) << "nine blanks";
    EXPECT_EQ(_grs_fbb_till.Text(), QStringLiteral(" to  "));
}

TEST(TextTable, EnglishSwitchSetsTheSwitchableEntriesAndTheRestUnlessReplaced)
{
    CreateDefaultRessources_ENG();
    int switchable = 0;
    for (const TResourceString* e : AllRessourceStrings()) {
        if (kUnswitched.count(e->Name()) == 0)
            ++switchable;
    }
    // 262 entries less the 32 names in kUnswitched. A new entry changes this number or that list,
    // and the total in the first test as well.
    EXPECT_EQ(switchable, 230);
    EXPECT_EQ(_grs_currency_default.Text(), QStringLiteral("$"));
    EXPECT_EQ(_grs_ppv_deleteprintprofilecnf_pr.Text(), QStringLiteral("Do you realy want to delete the profile "));
}

// An English chart shows no German bar kinds in its hints and no German undo captions: the
// entries the switchable ones leave out have English texts too.
TEST(TextTable, EnglishSwitchLeavesNoEntryGerman)
{
    CreateDefaultRessources_ENG();
    QStringList german;
    for (const TResourceString* e : AllRessourceStrings()) {
        // The same word in both languages.
        if (e == &_grs_splittermoved)
            continue;
        // Collects the offenders instead of failing at the first one, so a single run names each
        // entry that still lacks an English text.
        if (kUnswitched.count(e->Name()) > 0 && e->Text() == e->GermanDefault())
            german << QString::fromLatin1(e->Name()) + QStringLiteral(" = ") + e->Text();
    }
    EXPECT_TRUE(german.isEmpty()) << german.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(_grs_movebar.Text(), QStringLiteral("Move bar"));
    EXPECT_EQ(_grs_taskbar.Text(), QStringLiteral("Task bar"));
    EXPECT_EQ(_grs_connectionadd.Text(), QStringLiteral("Add link"));
    CreateDefaultRessources_GER();
    EXPECT_EQ(_grs_movebar.Text(), QStringLiteral("Balken verschieben"));
    EXPECT_EQ(_grs_taskbar.Text(), QStringLiteral("Sollbalken"));
}

TEST(TextTable, HostTextsOfTheEntriesOutsideTheSwitchableOnesSurviveBothSwitches)
{
    // The text must be set before the switches run, since the point is that neither of them puts
    // its own text over it.
    SetRessourceString(&_grs_taskbar, QStringLiteral("Planned"));
    CreateDefaultRessources_ENG();
    EXPECT_EQ(_grs_taskbar.Text(), QStringLiteral("Planned"));
    CreateDefaultRessources_GER();
    EXPECT_EQ(_grs_taskbar.Text(), QStringLiteral("Planned"));
    EXPECT_EQ(_grs_progressbar.Text(), QStringLiteral("Istbalken")) << "an entry the host left alone switches back";
}

TEST(TextTable, GermanSwitchRestoresWithItsTwoDifferences)
{
    CreateDefaultRessources_ENG();
    CreateDefaultRessources_GER();
    for (const TResourceString* e : AllRessourceStrings()) {
        // For these two the German switch writes a text that differs from the start text:
        // "Spalten" in place of "Spalte(n)", and a second blank after "bis". Both are checked by
        // hand below.
        if (e == &_grs_clearallcolumns || e == &_grs_fbb_till)
            continue;
        EXPECT_EQ(e->Text(), e->GermanDefault()) << e->Name();
    }
    EXPECT_EQ(_grs_clearallcolumns.Text(), QStringLiteral("Alle Spalten löschen"));
    EXPECT_EQ(_grs_fbb_till.Text(), QStringLiteral(" bis  "));
}

TEST(TextTable, HostReplacementsOfUnswitchedEntriesSurviveBothSwitches)
{
    // This is the very text the English switch would give the entry. It must still survive the
    // German switch, so a replacement counts as one even when it equals a default.
    SetRessourceString(&_grs_movebar, QStringLiteral("Move bar"));
    // A null entry is accepted and has no effect.
    SetRessourceString(nullptr, QStringLiteral("ignored"));
    CreateDefaultRessources_ENG();
    CreateDefaultRessources_GER();
    EXPECT_EQ(_grs_movebar.Text(), QStringLiteral("Move bar"));
    SetRessourceString(&_grs_movetask, QStringLiteral("Custom"));
    CreateDefaultRessources_ENG();
    EXPECT_EQ(_grs_movetask.Text(), QStringLiteral("Reschedule Task")) << "a switch overwrites switchable entries";
}

TEST(TextTable, GermanSwitchOverwritesHostTextsOfSwitchableEntriesOnly)
{
    SetRessourceString(&_grs_movetask, QStringLiteral("Custom"));
    SetRessourceString(&_grs_fbb_till, QStringLiteral("Custom"));
    SetRessourceString(&_grs_movebar, QStringLiteral("Move bar"));
    // Runs without an English switch before it: the German switch writes its texts even when the
    // table is already German.
    CreateDefaultRessources_GER();
    EXPECT_EQ(_grs_movetask.Text(), QStringLiteral("Vorgang verschieben"));
    EXPECT_EQ(_grs_fbb_till.Text(), QStringLiteral(" bis  "));
    EXPECT_EQ(_grs_movebar.Text(), QStringLiteral("Move bar")) << "an entry no switch sets keeps the host's text";
}

TEST(TextTable, SwitchingTwiceIsTheSameAsOnce)
{
    CreateDefaultRessources_ENG();
    std::vector<QString> once;
    for (const TResourceString* e : AllRessourceStrings())
        once.push_back(e->Text());
    CreateDefaultRessources_ENG();
    // Compares by position, which relies on AllRessourceStrings returning the entries in the same
    // order on each call.
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_EQ(AllRessourceStrings()[i]->Text(), once[i]);
}

TEST(TextTable, MessagesJoinedFromTwoEntriesKeepTheirBlanks)
{
    CreateDefaultRessources_ENG();
    // The blanks around the number belong to the entries: the first text ends with one and the
    // second begins with one. Trimming either would glue the number to a word.
    EXPECT_EQ(_grs_ganttbarconnections_updateerr1.Text() + QStringLiteral("12") + _grs_ganttbarconnections_updateerr2.Text(),
              QStringLiteral("Task in row 12 Cannot be moved."));
    EXPECT_EQ(_grs_ppv_toomanypages2p.Text() + QStringLiteral("40") + _grs_ppv_toomanypages2s.Text(),
              QStringLiteral("There will be 40 pages, with to current settings."));
    CreateDefaultRessources_GER();
    EXPECT_EQ(_grs_ppv_toomanypages2p.Text() + QStringLiteral("40") + _grs_ppv_toomanypages2s.Text(),
              QStringLiteral("Mit den aktuellen Druckeinstellungen werden 40 Seiten erstellt."));
}

TEST(TextTable, PlaceholderIsReplacedLiterallyNeverAsAFormat)
{
    EXPECT_EQ(FormatRessource(_grs_collision, QStringLiteral("7")), QStringLiteral("Vorgang in Zeile 7 kann nicht verschoben werden."));
    // Host texts may hold other '%' signs or none at all.
    EXPECT_EQ(ReplacePlaceholder(QStringLiteral("100% in row %s (%d)"), QStringLiteral("3")), QStringLiteral("100% in row 3 (%d)"));
    // The inserted text is itself a placeholder. It must stand as it is, so the result may not be
    // searched again after the replacement.
    EXPECT_EQ(ReplacePlaceholder(QStringLiteral("%s and %s"), QStringLiteral("%s")), QStringLiteral("%s and %s"));
    EXPECT_EQ(ReplacePlaceholder(QStringLiteral("no placeholder"), QStringLiteral("x")), QStringLiteral("no placeholder"));
    EXPECT_EQ(FindRessourceString(QStringLiteral("_grs_unknown")), nullptr);
}
