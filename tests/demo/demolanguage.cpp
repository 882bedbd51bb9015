// English throughout: with --english or the language menu the header's day letters and month
// names, the calendars' names in the hints, the bars' hint titles and the columns read English;
// Deutsch gives German again.

#include "common/testsupport.h"

#include "mainwindow.h"

#include "control/ganttindicator.h"
#include "control/gantttimescale.h"
#include "control/pertchartview.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/ganttcolumns.h"
#include "platform/formatsettings.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

struct Shown {
    QString taskBarHint;
    QString month; // the top band's label of October 2026
    QString thursday; // the day band's label of a Thursday
    QString weekendHint; // the day band's hint on a Saturday
    QString holidayHint; // the day band's hint on Christmas Day
    QString taskColumn;
};

Shown WhatTheChartShows(const TVantrel* AChart)
{
    const TGanttTimeScales* scales = AChart->TimeScales();
    const TGanttTimeScale* days = scales->Items(0);
    const TGanttTimeScale* top = scales->Items(scales->Count() - 1);
    Shown shown;
    shown.taskBarHint = _grs_taskbar.Text();
    shown.month = top->GetDateLabel(EncodeDate(2026, 10, 1), top->VisibleTimeMode());
    shown.thursday = days->GetDateLabel(EncodeDate(2026, 10, 8), days->VisibleTimeMode());
    QString title;
    QString icon;
    days->GetDateHint(EncodeDate(2026, 10, 10), title, icon, shown.weekendHint);
    days->GetDateHint(EncodeDate(2026, 12, 25), title, icon, shown.holidayHint);
    shown.taskColumn = AChart->Columns()->Items(0)->Caption();
    return shown;
}

void ExpectEnglish(const TVantrel* AChart)
{
    const Shown shown = WhatTheChartShows(AChart);
    EXPECT_EQ(shown.taskBarHint, QStringLiteral("Task bar"));
    EXPECT_EQ(shown.month, QStringLiteral("October 2026"));
    EXPECT_EQ(shown.thursday, QStringLiteral("T"));
    EXPECT_TRUE(shown.weekendHint.contains(QStringLiteral("'Weekend'"))) << shown.weekendHint.toStdString();
    EXPECT_TRUE(shown.holidayHint.contains(QStringLiteral("'Christmas Day'"))) << shown.holidayHint.toStdString();
    EXPECT_EQ(shown.taskColumn, QStringLiteral("Task"));
}

void ExpectGerman(const TVantrel* AChart)
{
    const Shown shown = WhatTheChartShows(AChart);
    EXPECT_EQ(shown.taskBarHint, QStringLiteral("Sollbalken"));
    EXPECT_EQ(shown.month, QStringLiteral("Oktober 2026"));
    EXPECT_EQ(shown.thursday, QStringLiteral("D"));
    EXPECT_TRUE(shown.weekendHint.contains(QStringLiteral("'Wochenende'"))) << shown.weekendHint.toStdString();
    EXPECT_TRUE(shown.holidayHint.contains(QStringLiteral("'1. Weihnachtstag'"))) << shown.holidayHint.toStdString();
    EXPECT_EQ(shown.taskColumn, QStringLiteral("Vorgang"));
}

QAction* MenuEntry(const demo::MainWindow& AWindow, const QString& AText)
{
    for (QAction* action : AWindow.findChildren<QAction*>()) {
        if (action->text() == AText)
            return action;
    }
    ADD_FAILURE() << "no menu entry " << AText.toStdString();
    return nullptr;
}

TEST(DemoLanguage, EnglishOptionShowsEnglishAndDeutschGivesGermanAgain)
{
    demo::MainWindow window(demo::DemoOptions { 0, false, true });
    // The narrowest day step labels the days with their letters.
    window.Axis().SetStep(0);
    ExpectEnglish(window.Chart());
    MenuEntry(window, QStringLiteral("&Deutsch"))->trigger();
    ExpectGerman(window.Chart());
    MenuEntry(window, QStringLiteral("&English"))->trigger();
    ExpectEnglish(window.Chart());
}

// In English no text of the library's table is left in German: each reads otherwise than its
// German text, but for the few that are the same words in both languages.
TEST(DemoLanguage, NoLibraryTextStaysGerman)
{
    demo::MainWindow window(demo::DemoOptions { 0, false, true });
    const QStringList sameInBoth = {
        QStringLiteral("_grs_splittermoved"),
        QStringLiteral("_grs_weekshort"),
        QStringLiteral("_grs_quartershort"),
        QStringLiteral("_grs_btn_ok"),
        QStringLiteral("_grs_ppv_menu_thumbnails"),
        QStringLiteral("_grs_pixel"),
        QStringLiteral("_grs_ps_timerangestart"),
        QStringLiteral("_grs_ps_mm"),
        QStringLiteral("_grs_ps_text"),
        QStringLiteral("_grs_ps_portrait"),
    };
    QStringList german;
    for (const TResourceString* entry : AllRessourceStrings()) {
        const QString name = QString::fromLatin1(entry->Name());
        if (entry->Text() == entry->GermanDefault() && !sameInBoth.contains(name))
            german << name + QStringLiteral(" = ") + entry->Text();
    }
    EXPECT_TRUE(german.isEmpty()) << german.join(QLatin1Char('\n')).toStdString();
}

// ---- every visible text of the demo ----

/// The texts the demo shows, each under a key that names where it shows.
using ShownTexts = std::map<std::string, QString>;

QString Key(const QObject* AObject, const char* AKind)
{
    return QString::fromLatin1(AKind) + QLatin1Char(':')
        + (AObject->objectName().isEmpty() ? QString::number(reinterpret_cast<quintptr>(AObject), 16) : AObject->objectName());
}

ShownTexts WhatTheDemoShows(demo::MainWindow& AWindow)
{
    ShownTexts shown;
    const auto add = [&shown](const QString& AKey, const QString& AText) {
        if (!AText.isEmpty())
            shown[AKey.toStdString()] = AText;
    };
    add(QStringLiteral("window"), AWindow.windowTitle());
    add(QStringLiteral("status"), AWindow.statusBar()->currentMessage());
    for (const QAction* action : AWindow.findChildren<QAction*>()) {
        if (!action->isSeparator())
            add(Key(action, "action"), action->text());
    }
    for (const QMenu* menu : AWindow.findChildren<QMenu*>())
        add(Key(menu, "menu"), menu->title());
    for (const QToolBar* bar : AWindow.findChildren<QToolBar*>())
        add(Key(bar, "toolBar"), bar->windowTitle());
    const TVantrel* chart = AWindow.Chart();
    add(QStringLiteral("indicatorCaption"), chart->IndicatorColumn()->Caption());
    for (int i = 0; i < chart->Columns()->Count(); ++i)
        add(QStringLiteral("column:%1").arg(i), chart->Columns()->Items(i)->Caption());
    add(QStringLiteral("pertCaption"), chart->PertChartView()->PertCaption());
    add(QStringLiteral("pertSubCaption"), chart->PertChartView()->PertSubCaption());
    for (const TResourceString* entry : AllRessourceStrings())
        add(QStringLiteral("library:") + QString::fromLatin1(entry->Name()), entry->Text());
    return shown;
}

/// Texts that are the same words in both languages.
bool SameInBoth(const std::string& AKey, const QString& AText)
{
    static const QStringList words = {
        QStringLiteral("&Deutsch"), QStringLiteral("&English"), QStringLiteral("Splitter"), QStringLiteral("W"),
        QStringLiteral("Q"), QStringLiteral("OK"), QStringLiteral("Thumbnails"), QStringLiteral("Pixel"),
        QStringLiteral("Start:"), QStringLiteral("mm"), QStringLiteral("Text"), QStringLiteral("Portrait"),
    };
    Q_UNUSED(AKey);
    return words.contains(AText);
}

QStringList Differences(const ShownTexts& AGerman, const ShownTexts& AEnglish)
{
    QStringList faults;
    for (const auto& [key, german] : AGerman) {
        const auto english = AEnglish.find(key);
        if (english == AEnglish.end())
            faults << QString::fromStdString(key) + QStringLiteral(" shows nothing in English");
        else if (english->second == german && !SameInBoth(key, german))
            faults << QString::fromStdString(key) + QStringLiteral(" reads \"") + german + QStringLiteral("\" in both languages");
    }
    for (const auto& [key, english] : AEnglish) {
        if (AGerman.count(key) == 0)
            faults << QString::fromStdString(key) + QStringLiteral(" shows nothing in German");
        if (english.contains(QRegularExpression(QStringLiteral("[äöüÄÖÜß]"))))
            faults << QString::fromStdString(key) + QStringLiteral(" reads German in English: ") + english;
    }
    return faults;
}

class DemoTexts : public ::testing::TestWithParam<bool> {};

// Every text the demo shows (window title, status bar, menus and their entries, the tool bar,
// the table's captions, the PERT header and the library's texts) reads otherwise in German and
// in English, whichever language the demo starts with, and comes back when switched back.
TEST_P(DemoTexts, EveryVisibleTextFollowsTheLanguage)
{
    const bool english = GetParam();
    demo::MainWindow window(demo::DemoOptions { 0, false, english });
    const ShownTexts first = WhatTheDemoShows(window);
    MenuEntry(window, english ? QStringLiteral("&Deutsch") : QStringLiteral("&English"))->trigger();
    const ShownTexts second = WhatTheDemoShows(window);
    const QStringList faults = english ? Differences(second, first) : Differences(first, second);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    MenuEntry(window, english ? QStringLiteral("&English") : QStringLiteral("&Deutsch"))->trigger();
    EXPECT_EQ(WhatTheDemoShows(window), first) << "switching back shows the first texts again";
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoTexts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "StartingInEnglish" : "StartingInGerman"); });

} // namespace
