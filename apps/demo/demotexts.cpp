/*
 * Keeps every text as a German and English pair and picks one by a single flag. Captions stores
 * each object it names together with both texts, so Show can rewrite them all later without asking
 * the callers again. A newly named object gets its text at once, in the language of the last Show,
 * or in German before the first. UseLibraryTexts switches the library's table separately, so a
 * change of language needs both calls.
 */
#include "demotexts.h"

#include "foundation/ganttresources.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

namespace demo {

namespace {

struct HostText {
    vantrel::TResourceString* entry;
    const char* english;
};

// The table's English texts of these entries are words of its own ("PERTCHARTVIEW") or
// ungrammatical; the demo, as any host may, gives them its own English.
const HostText kBetterEnglish[] = {
    { &vantrel::_grs_pertchart, "PERT CHART" },
    { &vantrel::_grs_pertchartsub, "PERT view of the schedule" },
    { &vantrel::_grs_cancelfilter, "Clear all filters" },
};

struct CommandText {
    PrintCommand command;
    DemoText text;
};

const CommandText kPrintCommands[] = {
    { PrintCommand::Preview, { "&Druckvorschau…", "Print pre&view…" } },
    { PrintCommand::PageSetup, { "&Seite einrichten…", "Page set&up…" } },
    { PrintCommand::PrintToPdf, { "Als &PDF drucken…", "Print to &PDF…" } },
};

} // namespace

QString DemoText::In(bool AEnglish) const
{
    return QString::fromUtf8(AEnglish ? english : german);
}

DemoText PrintCommandCaption(PrintCommand ACommand)
{
    for (const CommandText& text : kPrintCommands) {
        if (text.command == ACommand)
            return text.text;
    }
    // A command missing from the table gives two empty strings rather than null pointers, so In
    // still returns an empty caption.
    return { "", "" };
}

QString PrintCommandText(PrintCommand ACommand, bool AEnglish)
{
    return PrintCommandCaption(ACommand).In(AEnglish);
}

void UseLibraryTexts(bool AEnglish)
{
    if (!AEnglish) {
        // The switch gives these entries their German texts again.
        vantrel::CreateDefaultRessources_GER();
        return;
    }
    // The table's whole English set is loaded first, so that the demo's few texts land on top of
    // it.
    vantrel::CreateDefaultRessources_ENG();
    for (const HostText& text : kBetterEnglish)
        vantrel::SetRessourceString(text.entry, QString::fromUtf8(text.english));
}

void Captions::Name(QAction* AAction, const char* AObjectName, DemoText AText)
{
    Add(AAction, AObjectName, AText);
}

void Captions::Name(QMenu* AMenu, const char* AObjectName, DemoText AText)
{
    Add(AMenu, AObjectName, AText);
}

void Captions::Name(QToolBar* AToolBar, const char* AObjectName, DemoText AText)
{
    Add(AToolBar, AObjectName, AText);
}

void Captions::Add(QObject* AObject, const char* AObjectName, DemoText AText)
{
    AObject->setObjectName(QString::fromLatin1(AObjectName));
    // Both languages are kept, not just the one shown. The entry holds a QPointer, which turns
    // null when the object is deleted; Show then skips it.
    m_named.push_back({ AObject, AText });
    ShowText(AObject, AText.In(m_english));
}

void Captions::Show(bool AEnglish)
{
    m_english = AEnglish;
    for (const Named& named : m_named) {
        if (named.object)
            ShowText(named.object, named.text.In(AEnglish));
    }
}

void Captions::ShowText(QObject* AObject, const QString& AText)
{
    // Each class keeps its caption behind a different setter, so the type is tested at run time;
    // an object of another type is left unchanged.
    if (auto* action = qobject_cast<QAction*>(AObject))
        action->setText(AText);
    else if (auto* menu = qobject_cast<QMenu*>(AObject))
        menu->setTitle(AText);
    else if (auto* toolBar = qobject_cast<QToolBar*>(AObject))
        toolBar->setWindowTitle(AText);
}

} // namespace demo
