#include "demotexts.h"

#include "foundation/ganttresources.h"

namespace demo {

namespace {

struct EnglishText {
    const char* entry;
    const char* text;
};

// Bar kinds in hints and the captions of undo steps and change reports.
const EnglishText kEnglishOnlyHere[] = {
    { "_grs_taskbar", "Task bar" },
    { "_grs_progressbar", "Progress bar" },
    { "_grs_milestone", "Milestone" },
    { "_grs_textbar", "Text bar" },
    { "_grs_imagebar", "Image" },
    { "_grs_pertbar", "PERT box" },
    { "_grs_summarybar", "Summary bar" },
    { "_grs_pertVscroll", "Scroll PERT vertically" },
    { "_grs_pertHscroll", "Scroll PERT horizontally" },
    { "_grs_splittermoved", "Splitter" },
    { "_grs_treescroll", "Scroll table" },
    { "_grs_ganttVscroll", "Scroll Gantt vertically" },
    { "_grs_ganttHscroll", "Scroll Gantt horizontally" },
    { "_grs_resizebar", "Resize bar" },
    { "_grs_columntitleedited", "Edit column title" },
    { "_grs_connectiondelete", "Delete link" },
    { "_grs_connectionadd", "Add link" },
    { "_grs_rowcount", "Set row count" },
    { "_grs_rowdrag", "Move row" },
    { "_grs_cellcontentremove", "Remove cell content" },
    { "_grs_addtaskbar", "Add task bar" },
    { "_grs_addprogressbar", "Add progress bar" },
    { "_grs_addmilestonebar", "Add milestone" },
    { "_grs_autocellcomplete", "Fill cells automatically" },
    { "_grs_addsummarybar", "Add summary bar" },
    { "_grs_addtextbar", "Add text bar" },
    { "_grs_addimagebar", "Add image bar" },
    { "_grs_addpertbar", "Add PERT box" },
    { "_grs_deletebar", "Delete bar" },
    { "_grs_movebar", "Move bar" },
    { "_grs_rowautoschedulemode", "Row mode: automatic scheduling" },
    { "_grs_addrow", "Add task" },
};

struct CommandText {
    PrintCommand command;
    const char* german;
    const char* english;
};

const CommandText kPrintCommands[] = {
    { PrintCommand::Preview, "&Druckvorschau…", "Print pre&view…" },
    { PrintCommand::PageSetup, "&Seite einrichten…", "Page set&up…" },
    { PrintCommand::PrintToPdf, "Als &PDF drucken…", "Print to &PDF…" },
};

} // namespace

QString PrintCommandText(PrintCommand ACommand, bool AEnglish)
{
    for (const CommandText& text : kPrintCommands) {
        if (text.command == ACommand)
            return QString::fromUtf8(AEnglish ? text.english : text.german);
    }
    return QString();
}

void UseLibraryTexts(bool AEnglish)
{
    if (AEnglish)
        vantrel::CreateDefaultRessources_ENG();
    else
        vantrel::CreateDefaultRessources_GER();
    // The library's switch leaves these entries alone: they go back to German by hand.
    for (const EnglishText& text : kEnglishOnlyHere) {
        vantrel::TResourceString* entry = vantrel::FindRessourceString(QString::fromLatin1(text.entry));
        vantrel::SetRessourceString(entry,
            AEnglish    ? QString::fromLatin1(text.text)
                : entry ? entry->GermanDefault()
                        : QString());
    }
}

} // namespace demo
