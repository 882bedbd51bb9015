// English throughout: with --english or the language menu the header's day letters and month
// names, the calendars' names in the hints, the bars' hint titles and the columns read English;
// Deutsch gives German again.

#include "common/testsupport.h"

#include "mainwindow.h"

#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/ganttcolumns.h"
#include "platform/formatsettings.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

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

} // namespace
