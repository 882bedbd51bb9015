/*
 * Keeps the user-visible texts of a Gantt chart as global objects and switches them between German
 * and English at run time. Each object starts with its German default. CreateDefaultRessources_ENG
 * and CreateDefaultRessources_GER walk two tables and hand the entries new texts, while
 * SetRessourceString puts in a text chosen by the host. The tables differ in one point: entries of
 * the second are skipped by a switch while they hold a host text. Lookup by name uses a map built
 * once from the full entry list, and %s messages are filled from whatever text is current.
 */
#include "foundation/ganttresources.h"

#include <iterator>
#include <unordered_map>

namespace vantrel {

// The text starts as a copy of the German default, so an entry is readable before any switch has
// run. fromUtf16 gets no length and reads up to the terminating zero, which the u"" literals below
// supply. The entries are built during static initialization, so code that runs in another source
// file's static initializers cannot count on their texts being there yet.
TResourceString::TResourceString(const char* name, const char16_t* germanDefault)
    : m_name(name)
    , m_germanDefault(germanDefault)
    , m_text(QString::fromUtf16(germanDefault))
{
}

// ---- the entries with their German defaults ----


// Messages, info-panel lines and captions of the chart
TResourceString _grs_nobaronsummrow{"_grs_nobaronsummrow", u"Auf Zeilen eines Sammelvorganges kann kein Vorgang eingefügt werden."};
// The first argument repeats the variable's name as a string, and FindRessourceString searches by
// that string. Renaming a variable without its string leaves the old name as the lookup key. The
// umlauts stand in the source as plain characters, so the compiler must read this file in the
// encoding it is saved in.
TResourceString _grs_create_con1_cap{"_grs_create_con1_cap", u"Verknüpfung erstellen (Anfang)"};
TResourceString _grs_create_con1_hnt{"_grs_create_con1_hnt", u"Klicken Sie auf die Schaltfläche und bewegen Sie die Maus zu einem anderen Balken, um eine Verknüpfung zu erstellen"};
TResourceString _grs_create_con2_cap{"_grs_create_con2_cap", u"Verknüpfung erstellen (Ende)"};
// Same wording as the hint for the start of a bar, in both languages, yet a separate entry: a text
// set for one of the two does not reach the other.
TResourceString _grs_create_con2_hnt{"_grs_create_con2_hnt", u"Klicken Sie auf die Schaltfläche und bewegen Sie die Maus zu einem anderen Balken, um eine Verknüpfung zu erstellen"};
TResourceString _grs_create_new_task{"_grs_create_new_task", u"Neuen Vorgang erstellen"};
// The %s marks where FormatRessource puts the value. A new wording in either language needs to
// keep exactly one, because the replacement fills the first and leaves a second one standing in
// the message.
TResourceString _grs_cannotcreatetask{"_grs_cannotcreatetask", u"Vorgang in Zeile %s kann nicht erstellt werden."};
TResourceString _grs_hintinfodesc{"_grs_hintinfodesc", u"Doppelklicken Sie, um die Notiz zu bearbeiten."};
TResourceString _grs_movetask{"_grs_movetask", u"Vorgang verschieben"};
// The German text has no padding, while the English texts for this entry and the next end in
// several blanks. Those blanks are part of the stored string, so a comparison or a width
// measurement sees them.
TResourceString _grs_movetaskstart{"_grs_movetaskstart", u"Anfang"};
TResourceString _grs_movetaskfinish{"_grs_movetaskfinish", u"Ende"};
// The prefix here is _grd_ and not _grs_. The name string is spelled the same way, so a lookup
// needs exactly this form and finds nothing under _grs_movetaskduration.
TResourceString _grd_movetaskduration{"_grd_movetaskduration", u"Dauer"};
TResourceString _grs_RescheduleStart{"_grs_RescheduleStart", u"Anfang verschieben"};
TResourceString _grs_RescheduleFinish{"_grs_RescheduleFinish", u"Ende verschieben"};
TResourceString _grs_pertchart{"_grs_pertchart", u"PERTDIAGRAMM"};
TResourceString _grs_pertchartsub{"_grs_pertchartsub", u"Pertdarstellung des Ablaufplanes"};
// The closing blank belongs to the text, as does the opening blank of the next one. With 7 placed
// between them the two read "Vorgang in Zeile 7 kann nicht verschoben werden."; trimming either
// text would run the number into a word.
TResourceString _grs_ganttbarconnections_updateerr1{"_grs_ganttbarconnections_updateerr1", u"Vorgang in Zeile "};
TResourceString _grs_ganttbarconnections_updateerr2{"_grs_ganttbarconnections_updateerr2", u" kann nicht verschoben werden."};
// The run of blanks in the middle is part of the text, and the English one has such a gap too,
// with further blanks in front. Collapsing them changes the position of the words that follow.
TResourceString _grs_ganttbarinfopanel_cancelaction{"_grs_ganttbarinfopanel_cancelaction", u"Drücken Sie        um die Aktion abzubrechen."};
// In German this is the same sentence as the updateerr1 and updateerr2 pair with %s in the gap,
// but the English versions differ: "can not be rescheduled" here, "Cannot be moved." there. The
// entries are therefore not interchangeable.
TResourceString _grs_collision{"_grs_collision", u"Vorgang in Zeile %s kann nicht verschoben werden."};
TResourceString _grs_collision2{"_grs_collision2", u"Vorgang in Zeile %s kann nicht verlängert werden."};
// The value lands in the middle of a longer message here. Because the gap is marked inside the
// text, each language can place the row number where its own word order needs it, which a pair of
// text halves allows less freely.
TResourceString _grs_warn_downgrade{"_grs_warn_downgrade", u"Durch das Eingliedern, wird die Zeile %s in einen Sammelvorgang umgewandelt.  Diese Zeile beinhaltet aber bereits eine geplante Aktivität. Möchten Sie diese durch den Sammelvorgang ersetzen?"};
// First half of one sentence that continues in the next entry. There is no blank at the end of
// this text or at the start of the next, so the two halves need a line break or a blank between
// them when shown.
TResourceString _grs_nopertbarmsg1{"_grs_nopertbarmsg1", u"Ziehen Sie mit der Maus ein Rechteck auf,"};
TResourceString _grs_nopertbarmsg2{"_grs_nopertbarmsg2", u"um einen Vorgang anzulegen."};

// Bar hint texts and bar-kind names
TResourceString _grs_gbb_barfixed{"_grs_gbb_barfixed", u"(fixiert)"};
// Together with the next entry this frames two values: 3 and 5 give "von 3 bis 5". The blanks
// inside the texts do the spacing.
TResourceString _grs_fbb_from{"_grs_fbb_from", u"von "};
// One blank follows the word here, but two follow it in the text that the German switch sets. The
// start-up text and the text after CreateDefaultRessources_GER therefore differ in length by one
// character.
TResourceString _grs_fbb_till{"_grs_fbb_till", u" bis "};
TResourceString _grs_fbb_dauer{"_grs_fbb_dauer", u"Dauer"};
// The characters @b@1 are part of the stored text and stand before the emphasized words in the
// English version as well. A new wording needs to carry them along at the matching place.
TResourceString _grs_fbb_criticalpath{"_grs_fbb_criticalpath", u"Ist Teil des @b@1Kritischen Pfades"};
// The bar-kind names from here to _grs_summarybar are in the second table, so a host text given to
// one of them outlives a language switch. The hint texts above them are in the first table and are
// set without that check.
TResourceString _grs_taskbar{"_grs_taskbar", u"Sollbalken"};
TResourceString _grs_progressbar{"_grs_progressbar", u"Istbalken"};
TResourceString _grs_milestone{"_grs_milestone", u"Meilenstein"};
TResourceString _grs_textbar{"_grs_textbar", u"Textbalken"};
TResourceString _grs_imagebar{"_grs_imagebar", u"Bild"};
TResourceString _grs_pertbar{"_grs_pertbar", u"Pertbalken"};
TResourceString _grs_summarybar{"_grs_summarybar", u"Sammelbalken"};

// Units, time words, calendar words and the currency sign
TResourceString _grs_lc_hours{"_grs_lc_hours", u"Stunden"};
// Some German words appear in two entries because English tells them apart: this one becomes
// "day", while _grs_day becomes "Day". The same holds for the hour and week entries, so merging
// the pairs would lose the lower-case English forms.
TResourceString _grs_lc_day{"_grs_lc_day", u"Tag"};
TResourceString _grs_lc_days{"_grs_lc_days", u"Tage"};
TResourceString _grs_lc_week{"_grs_lc_week", u"Woche"};
TResourceString _grs_lc_weeks{"_grs_lc_weeks", u"Wochen"};
// The English switch replaces this sign with "$". Only the text changes; no amount is converted
// here, so a host that shows euro amounts in English has to set this entry again after the switch.
TResourceString _grs_currency_default{"_grs_currency_default", u"€"};
// Begins with a dot and a blank so that it can follow a number: 12 gives "12. KW" in German and
// "12. CW" in English. The short form below has neither and stands alone.
TResourceString _grs_calendarweek{"_grs_calendarweek", u". KW"};
TResourceString _grs_lc_hour{"_grs_lc_hour", u"Stunde"};
TResourceString _grs_calendarweekshort{"_grs_calendarweekshort", u"KW"};
// The letter is the same in both languages, but the entry is still in the first table. A switch
// therefore hands it "W" again without checking for a host text.
TResourceString _grs_weekshort{"_grs_weekshort", u"W"};
TResourceString _grs_quarter{"_grs_quarter", u"Quartal"};
TResourceString _grs_quartershort{"_grs_quartershort", u"Q"};
TResourceString _grs_hour{"_grs_hour", u"Stunde"};
TResourceString _grs_day{"_grs_day", u"Tag"};
TResourceString _grs_week{"_grs_week", u"Woche"};
TResourceString _grs_month{"_grs_month", u"Monat"};
// A second quarter entry beside _grs_quarter, with the same texts in both languages and a name
// that begins with _qrs_. Both names are separate lookup keys, so a host that changes the word
// needs to set both entries.
TResourceString _qrs_quarter{"_qrs_quarter", u"Quartal"};
TResourceString _grs_year{"_grs_year", u"Jahr"};
TResourceString _grs_worktime{"_grs_worktime", u"Arbeitszeit"};
TResourceString _grs_nonworktime{"_grs_nonworktime", u"Arbeitsfreie Zeit"};

// Action texts: the caption of an undo snapshot and the action text of a data or view modification report
TResourceString _grs_pertVscroll{"_grs_pertVscroll", u"Pert vertikal scrollen"};
// This entry and the other scroll, splitter, link and row-move captions around it are set by a
// switch only while HoldsHostText says no. Their place in this section does not decide that; the
// table that lists the entry does.
TResourceString _grs_pertHscroll{"_grs_pertHscroll", u"Pert horizontal scrollen"};
TResourceString _grs_splittermoved{"_grs_splittermoved", u"Splitter"};
TResourceString _grs_treescroll{"_grs_treescroll", u"Tabelle scrollen"};
TResourceString _grs_ganttVscroll{"_grs_ganttVscroll", u"Gantt vertikal scrollen"};
TResourceString _grs_ganttHscroll{"_grs_ganttHscroll", u"Gantt horizontal scrollen"};
TResourceString _grs_resizebar{"_grs_resizebar", u"Balken verändern"};
TResourceString _grs_columntitleedited{"_grs_columntitleedited", u"Spaltentitel bearbeiten"};
TResourceString _grs_connectiondelete{"_grs_connectiondelete", u"Verknüpfung entfernen"};
TResourceString _grs_connectionadd{"_grs_connectionadd", u"Verknüpfung erstellen"};
TResourceString _grs_rowcount{"_grs_rowcount", u"Zeileinanzahl setzen"};
TResourceString _grs_rowdrag{"_grs_rowdrag", u"Zeile verschieben"};
// Unlike the captions just above, this entry is in the first table, so both switches set it
// without asking about a host text. The two kinds are mixed in this section: _grs_rowheight is set
// unconditionally, and _grs_cellcontentremove right after it is not.
TResourceString _grs_addchildrow{"_grs_addchildrow", u"Untervorgang hinzufügen"};
TResourceString _grs_rowchangeparent{"_grs_rowchangeparent", u"Hierarchie ändern"};
TResourceString _grs_rowsgroup{"_grs_rowsgroup", u"Vorgänge gruppieren"};
TResourceString _grs_rowheight{"_grs_rowheight", u"Zeilenhöhe"};
TResourceString _grs_cellcontentremove{"_grs_cellcontentremove", u"Zelleninhalt entfernen"};
TResourceString _grs_columnwidth{"_grs_columnwidth", u"Spaltenbreite"};
TResourceString _grs_addtaskbar{"_grs_addtaskbar", u"Sollbalken hinzufügen"};
TResourceString _grs_addprogressbar{"_grs_addprogressbar", u"IstBalken hinzufügen"};
TResourceString _grs_addmilestonebar{"_grs_addmilestonebar", u"Meilenstein hinzufügen"};
TResourceString _grs_autocellcomplete{"_grs_autocellcomplete", u"Zelleninhalt automatisch füllen"};
TResourceString _grs_addsummarybar{"_grs_addsummarybar", u"Sammelbalken hinzufügen"};
TResourceString _grs_addtextbar{"_grs_addtextbar", u"Textbalken hinzufügen"};
TResourceString _grs_addimagebar{"_grs_addimagebar", u"Imagebalken hinzufügen"};
TResourceString _grs_addpertbar{"_grs_addpertbar", u"Pertbar hinzufügen"};
TResourceString _grs_deletebar{"_grs_deletebar", u"Balken löschen"};
TResourceString _grs_movebar{"_grs_movebar", u"Balken verschieben"};
TResourceString _grs_input{"_grs_input", u"Eingabe"};
TResourceString _grs_sort{"_grs_sort", u"Sortieren"};
TResourceString _grs_filter{"_grs_filter", u"Filtern"};
TResourceString _grs_rowautoschedulemode{"_grs_rowautoschedulemode", u"Zeilenmodus: Automatisches Planen"};
TResourceString _grs_rownoteedit{"_grs_rownoteedit", u"Zeilennotiz bearbeiten"};
TResourceString _grs_inserttask{"_grs_inserttask", u"Vorgang einfügen"};
TResourceString _grs_addcolumn{"_grs_addcolumn", u"Spalte hinzufügen"};
TResourceString _grs_insertcolumn{"_grs_insertcolumn", u"Spalte einfügen"};
TResourceString _grs_deletecolumn{"_grs_deletecolumn", u"Spalte entfernen"};
TResourceString _grs_movecolumn{"_grs_movecolumn", u"Spalte verschieben"};
// The "(n)" form is the start-up text only. The German switch replaces it with "Alle Spalten
// löschen" through the list of differences, and switching to English and back ends there too, not
// at this default.
TResourceString _grs_clearallcolumns{"_grs_clearallcolumns", u"Alle Spalte(n) löschen"};
TResourceString _grs_clearcontent{"_grs_clearcontent", u"Inhalt löschen"};
TResourceString _grs_deleterow{"_grs_deleterow", u"Vorgang entfernen"};
// In the second table, whereas the two captions for removing tasks on either side of it are in the
// first. A host text set here stays in place across a switch.
TResourceString _grs_addrow{"_grs_addrow", u"Vorgang hinzufügen"};
TResourceString _grs_deleterows{"_grs_deleterows", u"Vorgänge entfernen"};

// Column drop-down menu, sort captions and the two dialog buttons
TResourceString _grs_sort_90{"_grs_sort_90", u"Von 9 bis 0 sortieren"};
TResourceString _grs_all{"_grs_all", u"Alles"};
TResourceString _grs_empty{"_grs_empty", u"(leer)"};
TResourceString _grs_cancelfilter{"_grs_cancelfilter", u"Alle Filter aufheben"};
TResourceString _grs_btn_cancel{"_grs_btn_cancel", u"Abbrechen"};
// Reads the same in both languages and is still listed in the first table, so each switch sets it
// anew.
TResourceString _grs_btn_ok{"_grs_btn_ok", u"OK"};
TResourceString _grs_sort_AZ{"_grs_sort_AZ", u"Von A bis Z sortieren"};
// The sort captions come in pairs per kind of content: letters, dates and digits each have an
// ascending and a descending text. They are separate entries, with the descending digit caption at
// the top of this section.
TResourceString _grs_sort_ZA{"_grs_sort_ZA", u"Von Z bis A sortieren"};
TResourceString _grs_sort_dateAsc{"_grs_sort_dateAsc", u"Nach Datum Aufsteigend"};
TResourceString _grs_sort_dateDesc{"_grs_sort_dateDesc", u"Nach Datum Absteigend"};
TResourceString _grs_sort_09{"_grs_sort_09", u"Von 0 bis 9 sortieren"};
TResourceString _grs_cancelsort{"_grs_cancelsort", u"Sortierung aufheben"};

// Print preview window
TResourceString _grs_ppv_zoomtopagewidth{"_grs_ppv_zoomtopagewidth", u"Auf Seitenbreite anpassen"};
TResourceString _grs_ppv_zoomallpages{"_grs_ppv_zoomallpages", u"Alle Seiten"};
TResourceString _grs_ppv_singlepage{"_grs_ppv_singlepage", u"Einzelne Seite"};
TResourceString _grs_ppv_printprofile{"_grs_ppv_printprofile", u"Druckprofile:"};
TResourceString _grs_ppv_newprofile{"_grs_ppv_newprofile", u"Neues Druckprofil anlegen"};
TResourceString _grs_ppv_saveasnewprofile{"_grs_ppv_saveasnewprofile", u"Aktuelle Einstellungen unter neuem Druckprofil speichern"};
TResourceString _grs_ppv_renameprofile{"_grs_ppv_renameprofile", u"Druckprofil umbenennen"};
TResourceString _grs_ppv_deleteprofile{"_grs_ppv_deleteprofile", u"Druckprofil löschen"};
// First part of a question whose verb sits in the second part in German: "Wollen Sie wirklich das
// Profil A4 löschen?". In English the verb is already in this part and the second holds only a
// blank and the question mark, so both halves have to be changed together.
TResourceString _grs_ppv_deleteprintprofilecnf_pr{"_grs_ppv_deleteprintprofilecnf_pr", u"Wollen Sie wirklich das Profil "};
TResourceString _grs_ppv_deleteprintprofilecnf_sf{"_grs_ppv_deleteprintprofilecnf_sf", u" löschen?"};
// Ends in a blank so that a profile name can follow directly: "Kopie von A4".
TResourceString _grs_ppv_copyof{"_grs_ppv_copyof", u"Kopie von "};
TResourceString _grs_ppv_toomanypages1{"_grs_ppv_toomanypages1", u"Zu viele Seiten"};
// This part and the next enclose the page count: 120 gives "Mit den aktuellen Druckeinstellungen
// werden 120 Seiten erstellt." Neither part contains %s, so passing one of them to FormatRessource
// returns it unchanged and the count would be missing.
TResourceString _grs_ppv_toomanypages2p{"_grs_ppv_toomanypages2p", u"Mit den aktuellen Druckeinstellungen werden "};
TResourceString _grs_ppv_toomanypages2s{"_grs_ppv_toomanypages2s", u" Seiten erstellt."};
TResourceString _grs_ppv_toomanypages3{"_grs_ppv_toomanypages3", u"Bitte wählen Sie ein größeres Papierformat aus, oder verkleinern Sie die Ränder."};
// Has a blank on both sides because it stands between two numbers: 2 and 5 give "2 von 5", or "2
// of 5" in English.
TResourceString _grs_ppv_pagefrompages{"_grs_ppv_pagefrompages", u" von "};
TResourceString _grs_ppv_settingsvantrel{"_grs_ppv_settingsvantrel", u"Einstellungen - Ganttdiagramm:"};
TResourceString _grs_ppv_timescale{"_grs_ppv_timescale", u"Zeitskala"};
TResourceString _grs_ppv_timescalezoom{"_grs_ppv_timescalezoom", u"Zeitskala - Zoom(%)"};
TResourceString _grs_ppv_timescaleadjust{"_grs_ppv_timescaleadjust", u"Anpassen"};
TResourceString _grs_ppv_printer{"_grs_ppv_printer", u"Drucker:"};
// Same German word as _grs_lc_days and _grs_ppv_timescale_days2, but three different English
// texts: "Days" here, "days" and "day(s)" there. Using one entry for all three would only look
// right in German.
TResourceString _grs_ppv_timescale_days{"_grs_ppv_timescale_days", u"Tage"};
TResourceString _grs_ppv_timescale_weeks{"_grs_ppv_timescale_weeks", u"Wochen"};
TResourceString _grs_ppv_timescale_months{"_grs_ppv_timescale_months", u"Monate"};
TResourceString _grs_ppv_timescale_years{"_grs_ppv_timescale_years", u"Jahre"};
TResourceString _grs_ppv_printscaling{"_grs_ppv_printscaling", u"Druck - Skalierung:"};
TResourceString _grs_ppv_printablecolumns{"_grs_ppv_printablecolumns", u"Druckbare Spalten:"};
TResourceString _grs_ppv_defineprintablecolumns{"_grs_ppv_defineprintablecolumns", u"Druckbare Spalten festlegen..."};
TResourceString _grs_ppv_increasezoom{"_grs_ppv_increasezoom", u"Vorschau vergößern"};
TResourceString _grs_ppv_decreasezoom{"_grs_ppv_decreasezoom", u"Vorschau verkleinern"};
TResourceString _grs_ppv_adjustzoom{"_grs_ppv_adjustzoom", u"Zoom anpassen"};
TResourceString _grs_ppv_printpreview{"_grs_ppv_printpreview", u"Druckvorschau"};
TResourceString _grs_ppv_menu_document{"_grs_ppv_menu_document", u"Dokument"};
TResourceString _grs_ppv_menu_view{"_grs_ppv_menu_view", u"Ansicht"};
// With the three dots here and without them in the next entry; the English texts "Print..." and
// "Print" keep the same difference.
TResourceString _grs_ppv_menu_print{"_grs_ppv_menu_print", u"Drucken..."};
TResourceString _grs_ppv_menu_print2{"_grs_ppv_menu_print2", u"Drucken"};
TResourceString _grs_ppv_menu_pagesetup{"_grs_ppv_menu_pagesetup", u"Seite einrichten..."};
TResourceString _grs_ppv_menu_close{"_grs_ppv_menu_close", u"Beenden"};
TResourceString _grs_ppv_menu_firstpage{"_grs_ppv_menu_firstpage", u"Erste Seite"};
TResourceString _grs_ppv_menu_previouspage{"_grs_ppv_menu_previouspage", u"Vorherige Seite"};
TResourceString _grs_ppv_menu_nextpage{"_grs_ppv_menu_nextpage", u"Nächste Seite"};
TResourceString _grs_ppv_menu_lastpage{"_grs_ppv_menu_lastpage", u"Letzte Seite"};
TResourceString _grs_ppv_menu_thumbnails{"_grs_ppv_menu_thumbnails", u"Thumbnails"};
TResourceString _grs_ppv_paperformatandorientation{"_grs_ppv_paperformatandorientation", u"Papierformat und Ausrichtung"};
// Has no dots, in contrast to _grs_ps_delete, which reads "Löschen...". The digit at the end of
// the name is the only thing that separates the two lookup keys.
TResourceString _grs_ps_delete2{"_grs_ps_delete2", u"Löschen"};
TResourceString _grs_ps_properties2{"_grs_ps_properties2", u"Eigenschaften"};
// The same words as _grs_ps_scaletosuffix but without the percent sign in front. Where the number
// is shown with its own percent sign this one fits; the other would show the sign twice.
TResourceString _grs_ps_scaletosuffix2{"_grs_ps_scaletosuffix2", u"der Normalgröße"};

// Page setup dialog
TResourceString _grs_ppv_showadditionaldays{"_grs_ppv_showadditionaldays", u"Zusätzliche Tage anzeigen"};
TResourceString _grs_ppv_timescale_days2{"_grs_ppv_timescale_days2", u"Tage"};
TResourceString _grs_printborder{"_grs_printborder", u"Rahmen drucken"};
TResourceString _grs_pixel{"_grs_pixel", u"Pixel"};
TResourceString _grs_color{"_grs_color", u"Farbe:"};
TResourceString _grs_ps_align{"_grs_ps_align", u"Ankerpunkt:"};
// The four corners are numbered clockwise from the top left: top left, top right, bottom right,
// bottom left. The English texts keep this order, so a number means the same corner in both
// languages.
TResourceString _grs_ps_aligntopt1{"_grs_ps_aligntopt1", u"Links Oben"};
TResourceString _grs_ps_aligntopt2{"_grs_ps_aligntopt2", u"Rechts Oben"};
TResourceString _grs_ps_aligntopt3{"_grs_ps_aligntopt3", u"Rechts Unten"};
TResourceString _grs_ps_aligntopt4{"_grs_ps_aligntopt4", u"Links Unten"};
TResourceString _grs_ps_alignauto{"_grs_ps_alignauto", u"Automatisch bestimmenn"};
TResourceString _grs_ps_height{"_grs_ps_height", u"Höhe:"};
TResourceString _grs_ps_width{"_grs_ps_width", u"Breite:"};
TResourceString _grs_scaleproportional{"_grs_scaleproportional", u"Proportional skalieren"};
TResourceString _grs_adjusttopagesize{"_grs_adjusttopagesize", u"Bildgröße an geändertes Papierformat anpassen"};
TResourceString _grs_borderbackground{"_grs_borderbackground", u"Rahmen/Hintergrund"};
TResourceString _grs_background{"_grs_background", u"Hintergrund"};
TResourceString _grs_backgroundnone{"_grs_backgroundnone", u"keinen"};
// Identical to _grs_color in both languages but set and looked up separately.
TResourceString _grs_backgroundfarbe{"_grs_backgroundfarbe", u"Farbe:"};
TResourceString _grs_image{"_grs_image", u"Bild"};
TResourceString _grs_border{"_grs_border", u"Rahmen"};
TResourceString _grs_ps_printcolumnoneachpage{"_grs_ps_printcolumnoneachpage", u"Spalte(n) auf jeder Seite drucken:"};
TResourceString _grs_ps_timerange{"_grs_ps_timerange", u"Zeitbereich:"};
TResourceString _grs_ps_timerangeall{"_grs_ps_timerangeall", u"Alles"};
TResourceString _grs_ps_timerangetimerange{"_grs_ps_timerangetimerange", u"Zeitbereich"};
TResourceString _grs_ps_timerangestart{"_grs_ps_timerangestart", u"Start:"};
TResourceString _grs_ps_timerangeend{"_grs_ps_timerangeend", u"Ende:"};
TResourceString _grs_ps_legendimages{"_grs_ps_legendimages", u"Legende/Bilder"};
TResourceString _grs_ps_images{"_grs_ps_images", u"Bilder:"};
// Ends in a colon, while _grs_ps_preview has none; the English texts differ in the same way.
TResourceString _grs_ps_preview2{"_grs_ps_preview2", u"Vorschau:"};
TResourceString _grs_ps_add{"_grs_ps_add", u"Hinzufügen..."};
TResourceString _grs_ps_delete{"_grs_ps_delete", u"Löschen..."};
TResourceString _grs_ps_deleteall{"_grs_ps_deleteall", u"Alle Löschen"};
TResourceString _grs_ps_modify{"_grs_ps_modify", u"Ändern..."};
TResourceString _grs_ps_properties{"_grs_ps_properties", u"Eigenschaften:"};
TResourceString _grs_ps_autotextfields{"_grs_ps_autotextfields", u"Autotext Felder"};
TResourceString _grs_ps_viewmode{"_grs_ps_viewmode", u"Darstellungsmodus"};
TResourceString _grs_ps_select{"_grs_ps_select", u"Auswählen..."};
TResourceString _grs_ps_remove{"_grs_ps_remove", u"Entfernen"};
// The digits 1 to 3 tie each text to its English counterpart: "Angepasst" to "Stretch",
// "Ausrichten" to "Align", "Kacheln" to "Tile". Reordering the texts in one language alone would
// give an image mode two different meanings.
TResourceString _grs_ps_cbHdrFtrImageMode1{"_grs_ps_cbHdrFtrImageMode1", u"Angepasst"};
TResourceString _grs_ps_cbHdrFtrImageMode2{"_grs_ps_cbHdrFtrImageMode2", u"Ausrichten"};
TResourceString _grs_ps_cbHdrFtrImageMode3{"_grs_ps_cbHdrFtrImageMode3", u"Kacheln"};
TResourceString _grs_pst_title{"_grs_pst_title", u"Titel"};
TResourceString _grs_ps_titlerow{"_grs_ps_titlerow", u"Titelzeile (Vorschau)"};
TResourceString _grs_ps_titleoneachpage{"_grs_ps_titleoneachpage", u"Titel auf jeder Seite"};
TResourceString _grs_ps_vantrel{"_grs_ps_vantrel", u"Ganttdiagramm"};
TResourceString _grs_ps_wrap{"_grs_ps_wrap", u"Umbrüche:"};
TResourceString _grs_ps_rowwrap{"_grs_ps_rowwrap", u"Zeilenumbruch vermeiden"};
TResourceString _grs_ps_colwrap{"_grs_ps_colwrap", u"Spaltenumbruch vermeiden"};
TResourceString _grs_ps_timescalebelow{"_grs_ps_timescalebelow", u"Zeitskala unterhalb anzeigen"};
TResourceString _grs_ps_colheaderoneachpage{"_grs_ps_colheaderoneachpage", u"Spaltenkopf auf jede Seite"};
TResourceString _grs_ps_right{"_grs_ps_right", u"Rechts:"};
TResourceString _grs_ps_bottom{"_grs_ps_bottom", u"Unten:"};
TResourceString _grs_ps_footer{"_grs_ps_footer", u"Fußzeile:"};
// The unit is not translated, but being in the first table it is set by both switches like the
// words around it.
TResourceString _grs_ps_mm{"_grs_ps_mm", u"mm"};
TResourceString _grs_ps_preview{"_grs_ps_preview", u"Vorschau"};
TResourceString _grs_ps_headerandfooter{"_grs_ps_headerandfooter", u"Kopf- und Fußzeile"};
TResourceString _grs_ps_headerleft{"_grs_ps_headerleft", u"Kopfzeile - Links"};
TResourceString _grs_ps_headercenter{"_grs_ps_headercenter", u"Kopfzeile - Mitte"};
TResourceString _grs_ps_headerright{"_grs_ps_headerright", u"Kopfzeile - Rechts"};
TResourceString _grs_ps_footerleft{"_grs_ps_footerleft", u"Fußzeile - Links"};
TResourceString _grs_ps_footercenter{"_grs_ps_footercenter", u"Fußzeile - Mitte"};
TResourceString _grs_ps_footerright{"_grs_ps_footerright", u"Fußzeile - Rechts"};
TResourceString _grs_ps_text{"_grs_ps_text", u"Text"};
TResourceString _grs_ps_image{"_grs_ps_image", u"Bild"};
TResourceString _grs_ps_font{"_grs_ps_font", u"Schriftart"};
TResourceString _grs_ps_background{"_grs_ps_background", u"Hintergrund"};
TResourceString _grs_ps_orientation{"_grs_ps_orientation", u"Ausrichtung:"};
TResourceString _grs_ps_landscape{"_grs_ps_landscape", u"Querformat"};
TResourceString _grs_ps_portrait{"_grs_ps_portrait", u"Portrait"};
TResourceString _grs_ps_scaling{"_grs_ps_scaling", u"Skalierung:"};
TResourceString _grs_ps_adjusttosinglepage{"_grs_ps_adjusttosinglepage", u"Auf eine Seite anpassen"};
TResourceString _grs_ps_scaleto{"_grs_ps_scaleto", u"Skalieren auf:"};
// The percent sign is the first character, so a number can be put directly in front: 80 gives "80%
// der Normalgröße".
TResourceString _grs_ps_scaletosuffix{"_grs_ps_scaletosuffix", u"% der Normalgröße"};
TResourceString _grs_ps_adjustto{"_grs_ps_adjustto", u"Anpassen auf:"};
TResourceString _grs_ps_pagewidths{"_grs_ps_pagewidths", u"Seitenbreite(n)"};
TResourceString _grs_ps_pageheights{"_grs_ps_pageheights", u"Seitenhöhe(n)"};
TResourceString _grs_ps_pagemargins{"_grs_ps_pagemargins", u"Seitenränder:"};
TResourceString _grs_ps_header{"_grs_ps_header", u"Kopfzeile:"};
TResourceString _grs_ps_title{"_grs_ps_title", u"Titelzeile"};
TResourceString _grs_ps_top{"_grs_ps_top", u"Oben:"};
TResourceString _grs_ps_left{"_grs_ps_left", u"Links:"};
TResourceString _grs_pagesetupdlg{"_grs_pagesetupdlg", u"Seite einrichten"};
TResourceString _grs_ps_printsettings{"_grs_ps_printsettings", u"Druckeinstellungen"};
TResourceString _grs_ps_printerandformat{"_grs_ps_printerandformat", u"Drucker und Format:"};
TResourceString _grs_ps_printersetup{"_grs_ps_printersetup", u"Drucker einrichten ..."};
TResourceString _grs_ps_format{"_grs_ps_format", u"Format:"};
TResourceString _grs_printer{"_grs_printer", u"Drucker"};

// Print dialog, progress dialog, profile dialogs and column selection
TResourceString _grs_pagesadd{"_grs_pagesadd", u"(z.B. 1-4 oder 1,4)"};
// A new entry needs more than its definition: a line in one of the two tables, the higher count in
// that table's static_assert, and a line in AllRessourceStrings. Without the table line it stays
// German after the English switch, and without the list line FindRessourceString does not find it.
TResourceString _grs_settings{"_grs_settings", u"Einstellungen"};
TResourceString _grs_copies{"_grs_copies", u"Kopien"};
TResourceString _grs_printprogress{"_grs_printprogress", u"Drucken Fortschritt"};
TResourceString _grs_renameprintprofile{"_grs_renameprintprofile", u"Druckprofil umbenennen"};
TResourceString _grs_printprofile{"_grs_printprofile", u"Druckprofil"};
TResourceString _grs_saveAsPrintprofile{"_grs_saveAsPrintprofile", u"Druckprofil speichern unter"};
TResourceString _grs_existingprofile{"_grs_existingprofile", u"Bestehendem Profil"};
TResourceString _grs_newprofile{"_grs_newprofile", u"Neuem Profil"};
TResourceString _grs_printablecolumns{"_grs_printablecolumns", u"Druckbare Spalten"};
TResourceString _grs_printablecolumnsubtext{"_grs_printablecolumnsubtext", u"Bitte wählen Sie die zu druckenden Spalten aus:"};
// Short form for a tight place, beginning in lower case in both languages; the next entry says the
// same as a full sentence.
TResourceString _grs_noprinteravailable{"_grs_noprinteravailable", u"kein Drucker verfügbar"};
TResourceString _grs_noprinteravailable_long{"_grs_noprinteravailable_long", u"Es wurden keine Drucker auf Ihrem System gefunden."};
TResourceString _grs_printrange{"_grs_printrange", u"Druckbereich"};
TResourceString _grs_currentpage{"_grs_currentpage", u"Aktuelle Seite"};
TResourceString _grs_pages{"_grs_pages", u"Seiten"};

namespace {

// One table row: which entry to change and the text to give it. The row owns neither, since it
// points at a global object and at a string literal, both of which last until the program ends.
struct SwitchText {
    // Not const, because a switch changes the entry through this pointer. The tables fill it with
    // addresses of the globals above, so it is not null and the loops use it without a test.
    TResourceString* entry;
    // Kept as raw UTF-16, so the tables need no QString objects of their own. The conversion takes
    // place when a switch is applied.
    const char16_t* text;
};

// The English switch. Entries missing here keep their text under both switches.
const SwitchText kEnglish[] = {
    {&_grs_nobaronsummrow, u"No bars can be inserted on summary rows."},
    {&_grs_create_con1_cap, u"Create connection (start)"},
    {&_grs_create_con1_hnt, u"Click the button and move the mouse to another bar to create a connection"},
    {&_grs_create_con2_cap, u"Create connection (finish)"},
    {&_grs_create_con2_hnt, u"Click the button and move the mouse to another bar to create a connection"},
    {&_grs_create_new_task, u"Create a new task"},
    {&_grs_cannotcreatetask, u"Task in row %s can not be created."},
    {&_grs_hintinfodesc, u"Double-Click to edit row note."},
    {&_grs_movetask, u"Reschedule Task"},
    {&_grs_movetaskstart, u"Start        "},
    {&_grs_movetaskfinish, u"Finish    "},
    {&_grd_movetaskduration, u"Duration"},
    {&_grs_RescheduleStart, u"Reschedule Start"},
    {&_grs_RescheduleFinish, u"Reschedule Finish"},
    {&_grs_pertchart, u"PERTCHARTVIEW"},
    {&_grs_pertchartsub, u"Pert view of the gantt chart"},
    {&_grs_ganttbarconnections_updateerr1, u"Task in row "},
    {&_grs_ganttbarconnections_updateerr2, u" Cannot be moved."},
    {&_grs_ganttbarinfopanel_cancelaction, u"           Press         to cancel the action."},
    {&_grs_collision, u"Task in row %s can not be rescheduled."},
    {&_grs_collision2, u"Task in row %s could not be extended."},
    {&_grs_warn_downgrade, u"By downgrading, the row %s will be converted into a summary row. This row already contains planed activities. Do you want to replace them with a summary row?"},
    {&_grs_nopertbarmsg1, u"Drag a rectangle"},
    {&_grs_nopertbarmsg2, u"to create a new task."},
    {&_grs_gbb_barfixed, u"(fixed)"},
    {&_grs_fbb_from, u"from "},
    {&_grs_fbb_till, u" to  "},
    {&_grs_fbb_dauer, u"Duration"},
    {&_grs_fbb_criticalpath, u"Is part of the @b@1critical path"},
    {&_grs_lc_hours, u"hours"},
    {&_grs_lc_day, u"day"},
    {&_grs_lc_days, u"days"},
    {&_grs_lc_week, u"week"},
    {&_grs_lc_weeks, u"weeks"},
    {&_grs_currency_default, u"$"},
    {&_grs_calendarweek, u". CW"},
    {&_grs_lc_hour, u"hour"},
    {&_grs_calendarweekshort, u"CW"},
    {&_grs_weekshort, u"W"},
    {&_grs_quarter, u"Quarter"},
    {&_grs_quartershort, u"Q"},
    {&_grs_hour, u"Hour"},
    {&_grs_day, u"Day"},
    {&_grs_week, u"Week"},
    {&_grs_month, u"Month"},
    {&_qrs_quarter, u"Quarter"},
    {&_grs_year, u"Year"},
    {&_grs_worktime, u"Working Time"},
    {&_grs_nonworktime, u"Non-working Time"},
    {&_grs_addchildrow, u"Add child row"},
    {&_grs_rowchangeparent, u"Change hierarchy"},
    {&_grs_rowsgroup, u"Group tasks"},
    {&_grs_rowheight, u"Row height"},
    {&_grs_columnwidth, u"Column width"},
    {&_grs_input, u"Input"},
    {&_grs_sort, u"Sort"},
    {&_grs_filter, u"Filtering"},
    {&_grs_rownoteedit, u"Edit row note"},
    {&_grs_inserttask, u"Insert task"},
    {&_grs_addcolumn, u"Add column"},
    {&_grs_insertcolumn, u"Insert column"},
    {&_grs_deletecolumn, u"Remove column"},
    {&_grs_movecolumn, u"Reposition column"},
    {&_grs_clearallcolumns, u"Remove all columns"},
    {&_grs_clearcontent, u"Clear content"},
    {&_grs_deleterow, u"Remove task"},
    {&_grs_deleterows, u"Remove tasks"},
    {&_grs_sort_90, u"Sort 9 to 0"},
    {&_grs_all, u"All"},
    {&_grs_empty, u"(empty)"},
    {&_grs_cancelfilter, u"Cancel all filter"},
    {&_grs_btn_cancel, u"Cancel"},
    {&_grs_btn_ok, u"OK"},
    {&_grs_sort_AZ, u"Sort A to Z"},
    {&_grs_sort_ZA, u"Sort Z to A"},
    {&_grs_sort_dateAsc, u"Sort Date ascending"},
    {&_grs_sort_dateDesc, u"Sort Date descending"},
    {&_grs_sort_09, u"Sort 0 to 9"},
    {&_grs_cancelsort, u"Cancel sort"},
    {&_grs_ppv_zoomtopagewidth, u"Zoom to page width"},
    {&_grs_ppv_zoomallpages, u"All pages"},
    {&_grs_ppv_singlepage, u"Single page"},
    {&_grs_ppv_printprofile, u"Print profile:"},
    {&_grs_ppv_newprofile, u"Create new print profile"},
    {&_grs_ppv_saveasnewprofile, u"Save current print settings"},
    {&_grs_ppv_renameprofile, u"Rename print profile"},
    {&_grs_ppv_deleteprofile, u"Delete print profile"},
    {&_grs_ppv_deleteprintprofilecnf_pr, u"Do you realy want to delete the profile "},
    {&_grs_ppv_deleteprintprofilecnf_sf, u" ?"},
    {&_grs_ppv_copyof, u"Copy of "},
    {&_grs_ppv_toomanypages1, u"Too many pages"},
    {&_grs_ppv_toomanypages2p, u"There will be "},
    {&_grs_ppv_toomanypages2s, u" pages, with to current settings."},
    {&_grs_ppv_toomanypages3, u"Please select a larger paper format or minimize the page borders."},
    {&_grs_ppv_pagefrompages, u" of "},
    {&_grs_ppv_settingsvantrel, u"Settings - gantt chart:"},
    {&_grs_ppv_timescale, u"Timescale"},
    {&_grs_ppv_timescalezoom, u"Timescale - Zoom(%)"},
    {&_grs_ppv_timescaleadjust, u"Adjust"},
    {&_grs_ppv_printer, u"Printer:"},
    {&_grs_ppv_timescale_days, u"Days"},
    {&_grs_ppv_timescale_weeks, u"Weeks"},
    {&_grs_ppv_timescale_months, u"Months"},
    {&_grs_ppv_timescale_years, u"Years"},
    {&_grs_ppv_printscaling, u"Print - Scaling:"},
    {&_grs_ppv_printablecolumns, u"Printable Columns:"},
    {&_grs_ppv_defineprintablecolumns, u"Define printable columns..."},
    {&_grs_ppv_increasezoom, u"Increase zoom"},
    {&_grs_ppv_decreasezoom, u"Decrease zoom"},
    {&_grs_ppv_adjustzoom, u"Adjust zoom"},
    {&_grs_ppv_printpreview, u"Print Preview"},
    {&_grs_ppv_menu_document, u"Document"},
    {&_grs_ppv_menu_view, u"View"},
    {&_grs_ppv_menu_print, u"Print..."},
    {&_grs_ppv_menu_print2, u"Print"},
    {&_grs_ppv_menu_pagesetup, u"Setup page..."},
    {&_grs_ppv_menu_close, u"Close"},
    {&_grs_ppv_menu_firstpage, u"First page"},
    {&_grs_ppv_menu_previouspage, u"Previous page"},
    {&_grs_ppv_menu_nextpage, u"Next page"},
    {&_grs_ppv_menu_lastpage, u"Last page"},
    {&_grs_ppv_menu_thumbnails, u"Thumbnails"},
    {&_grs_ppv_paperformatandorientation, u"Page layout and orientation:"},
    {&_grs_ps_delete2, u"Delete"},
    {&_grs_ps_properties2, u"properties"},
    {&_grs_ps_scaletosuffix2, u"of default size"},
    {&_grs_ppv_showadditionaldays, u"Show additional days:"},
    {&_grs_ppv_timescale_days2, u"day(s)"},
    {&_grs_printborder, u"Print border"},
    {&_grs_pixel, u"Pixel"},
    {&_grs_color, u"Color:"},
    {&_grs_ps_align, u"Align to:"},
    {&_grs_ps_aligntopt1, u"Top Left"},
    {&_grs_ps_aligntopt2, u"Top Right"},
    {&_grs_ps_aligntopt3, u"Bottom Right"},
    {&_grs_ps_aligntopt4, u"Bottom Left"},
    {&_grs_ps_alignauto, u"Automatically"},
    {&_grs_ps_height, u"Height:"},
    {&_grs_ps_width, u"Width:"},
    {&_grs_scaleproportional, u"Proportional"},
    {&_grs_adjusttopagesize, u"Adapt when paper format has been modified"},
    {&_grs_borderbackground, u"Border and Background"},
    {&_grs_background, u"Background"},
    {&_grs_backgroundnone, u"None"},
    {&_grs_backgroundfarbe, u"Color:"},
    {&_grs_image, u"Image"},
    {&_grs_border, u"Border"},
    {&_grs_ps_printcolumnoneachpage, u"Print columns on each page:"},
    {&_grs_ps_timerange, u"Time range:"},
    {&_grs_ps_timerangeall, u"All"},
    {&_grs_ps_timerangetimerange, u"Time range"},
    {&_grs_ps_timerangestart, u"Start:"},
    {&_grs_ps_timerangeend, u"Finish:"},
    {&_grs_ps_legendimages, u"Legend and Images"},
    {&_grs_ps_images, u"Images:"},
    {&_grs_ps_preview2, u"Preview:"},
    {&_grs_ps_add, u"Add..."},
    {&_grs_ps_delete, u"Delete..."},
    {&_grs_ps_deleteall, u"Delete All"},
    {&_grs_ps_modify, u"Modify..."},
    {&_grs_ps_properties, u"Properties:"},
    {&_grs_ps_autotextfields, u"Autotext fields"},
    {&_grs_ps_viewmode, u"View mode:"},
    {&_grs_ps_select, u"Select..."},
    {&_grs_ps_remove, u"Remove"},
    {&_grs_ps_cbHdrFtrImageMode1, u"Stretch"},
    {&_grs_ps_cbHdrFtrImageMode2, u"Align"},
    {&_grs_ps_cbHdrFtrImageMode3, u"Tile"},
    {&_grs_pst_title, u"Title"},
    {&_grs_ps_titlerow, u"Title (Preview)"},
    {&_grs_ps_titleoneachpage, u"Show title on each page"},
    {&_grs_ps_vantrel, u"Gantt Chart"},
    {&_grs_ps_wrap, u"Breaks:"},
    {&_grs_ps_rowwrap, u"Avoid row break"},
    {&_grs_ps_colwrap, u"Avoid column break"},
    {&_grs_ps_timescalebelow, u"Show timescale below gantt chart"},
    {&_grs_ps_colheaderoneachpage, u"Column header on each page"},
    {&_grs_ps_right, u"Right:"},
    {&_grs_ps_bottom, u"Bottom:"},
    {&_grs_ps_footer, u"Footer:"},
    {&_grs_ps_mm, u"mm"},
    {&_grs_ps_preview, u"Preview"},
    {&_grs_ps_headerandfooter, u"Header and Footer"},
    {&_grs_ps_headerleft, u"Header - Left"},
    {&_grs_ps_headercenter, u"Header - Center"},
    {&_grs_ps_headerright, u"Header - Right"},
    {&_grs_ps_footerleft, u"Footer - Left"},
    {&_grs_ps_footercenter, u"Footer - Center"},
    {&_grs_ps_footerright, u"Footer - Right"},
    {&_grs_ps_text, u"Text"},
    {&_grs_ps_image, u"Image"},
    {&_grs_ps_font, u"Font"},
    {&_grs_ps_background, u"Background"},
    {&_grs_ps_orientation, u"Orientation:"},
    {&_grs_ps_landscape, u"Landscape"},
    {&_grs_ps_portrait, u"Portrait"},
    {&_grs_ps_scaling, u"Scaling:"},
    {&_grs_ps_adjusttosinglepage, u"Fit to one page"},
    {&_grs_ps_scaleto, u"Scale to:"},
    {&_grs_ps_scaletosuffix, u"% of default size"},
    {&_grs_ps_adjustto, u"Adjust to:"},
    {&_grs_ps_pagewidths, u"Page width(s)"},
    {&_grs_ps_pageheights, u"Page height(s)"},
    {&_grs_ps_pagemargins, u"Page margins"},
    {&_grs_ps_header, u"Header:"},
    {&_grs_ps_title, u"Title:"},
    {&_grs_ps_top, u"Top:"},
    {&_grs_ps_left, u"Left:"},
    {&_grs_pagesetupdlg, u"Page setup"},
    {&_grs_ps_printsettings, u"Print settings"},
    {&_grs_ps_printerandformat, u"Printer and page format"},
    {&_grs_ps_printersetup, u"Setup printer ..."},
    {&_grs_ps_format, u"Page format:"},
    {&_grs_printer, u"Printer"},
    {&_grs_pagesadd, u"(e.g. 1-4 or 1,4)"},
    {&_grs_settings, u"Settings"},
    {&_grs_copies, u"Copies"},
    {&_grs_printprogress, u"Printing - Progress"},
    {&_grs_renameprintprofile, u"Renamne print profile"},
    {&_grs_printprofile, u"Print profile"},
    {&_grs_saveAsPrintprofile, u"Save print profile as"},
    {&_grs_existingprofile, u"Existing profile"},
    {&_grs_newprofile, u"New profile"},
    {&_grs_printablecolumns, u"Printable columns"},
    {&_grs_printablecolumnsubtext, u"Please select the printable columns:"},
    {&_grs_noprinteravailable, u"no printer available"},
    {&_grs_noprinteravailable_long, u"No printers found on your system."},
    {&_grs_printrange, u"Print range"},
    {&_grs_currentpage, u"Current page"},
    {&_grs_pages, u"Pages"},
};

// Stops the build when a row is added or dropped without a deliberate change of the number. It
// counts rows only: an entry listed twice in place of another would still give 230, and the
// forgotten entry would then keep its old text under both switches.
static_assert(std::size(kEnglish) == 230, "the switches set 230 entries");

// English for the bar-kind names and the action texts of undo steps and change reports. A host
// may have given these entries texts of its own, which no switch overwrites: without English
// texts here they would show German beside the English ones in hints and undo captions.
const SwitchText kEnglishUnlessReplaced[] = {
    {&_grs_taskbar, u"Task bar"},
    {&_grs_progressbar, u"Progress bar"},
    {&_grs_milestone, u"Milestone"},
    {&_grs_textbar, u"Text bar"},
    {&_grs_imagebar, u"Image"},
    {&_grs_pertbar, u"PERT box"},
    {&_grs_summarybar, u"Summary bar"},
    {&_grs_pertVscroll, u"Scroll PERT vertically"},
    {&_grs_pertHscroll, u"Scroll PERT horizontally"},
    {&_grs_splittermoved, u"Splitter"},
    {&_grs_treescroll, u"Scroll table"},
    {&_grs_ganttVscroll, u"Scroll Gantt vertically"},
    {&_grs_ganttHscroll, u"Scroll Gantt horizontally"},
    {&_grs_resizebar, u"Resize bar"},
    {&_grs_columntitleedited, u"Edit column title"},
    {&_grs_connectiondelete, u"Delete link"},
    {&_grs_connectionadd, u"Add link"},
    {&_grs_rowcount, u"Set row count"},
    {&_grs_rowdrag, u"Move row"},
    {&_grs_cellcontentremove, u"Remove cell content"},
    {&_grs_addtaskbar, u"Add task bar"},
    {&_grs_addprogressbar, u"Add progress bar"},
    {&_grs_addmilestonebar, u"Add milestone"},
    {&_grs_autocellcomplete, u"Fill cells automatically"},
    {&_grs_addsummarybar, u"Add summary bar"},
    {&_grs_addtextbar, u"Add text bar"},
    {&_grs_addimagebar, u"Add image bar"},
    {&_grs_addpertbar, u"Add PERT box"},
    {&_grs_deletebar, u"Delete bar"},
    {&_grs_movebar, u"Move bar"},
    {&_grs_rowautoschedulemode, u"Row mode: automatic scheduling"},
    {&_grs_addrow, u"Add task"},
};

// 230 and 32 make 262, which is also the number of entries defined above and listed in
// AllRessourceStrings. An entry belongs in just one of the tables: if it stood in both, the
// unconditional pass would set it first and the host-text check here would come too late.
static_assert(std::size(kEnglishUnlessReplaced) == 32, "every entry the switchable ones leave out has an English text");

// The German switch sets the same entries as the English one. Its texts are the German
// defaults except for these two.
const SwitchText kGermanDifferences[] = {
    {&_grs_fbb_till, u" bis  "},
    {&_grs_clearallcolumns, u"Alle Spalten löschen"},
};

// Sets the text of each row in the half-open range from first to last, without looking for a host
// text. That is why the second table does not go through here but has loops of its own in both
// switches. An empty range, first equal to last, does nothing.
void Apply(const SwitchText* first, const SwitchText* last)
{
    // A fresh QString is made from the literal for each row. If an entry were listed twice in the
    // range, the later row would win.
    for (const SwitchText* t = first; t != last; ++t)
        t->entry->SetText(QString::fromUtf16(t->text));
}

} // namespace

// Gives callers the entries in the order of their definitions. The list is const but the pointers
// in it are not, so a caller can change an entry's text while walking it, yet cannot add or remove
// entries.
const std::vector<TResourceString*>& AllRessourceStrings()
{
    // Built on the first call and kept for the rest of the program; the language guarantees that
    // this happens once even if several threads call at the same time. The list holds addresses
    // and not texts, so a later switch does not make it stale. No assertion counts these lines, so
    // a new entry has to be added here by hand.
    static const std::vector<TResourceString*> entries = {
        &_grs_nobaronsummrow,
        &_grs_create_con1_cap,
        &_grs_create_con1_hnt,
        &_grs_create_con2_cap,
        &_grs_create_con2_hnt,
        &_grs_create_new_task,
        &_grs_cannotcreatetask,
        &_grs_hintinfodesc,
        &_grs_movetask,
        &_grs_movetaskstart,
        &_grs_movetaskfinish,
        &_grd_movetaskduration,
        &_grs_RescheduleStart,
        &_grs_RescheduleFinish,
        &_grs_pertchart,
        &_grs_pertchartsub,
        &_grs_ganttbarconnections_updateerr1,
        &_grs_ganttbarconnections_updateerr2,
        &_grs_ganttbarinfopanel_cancelaction,
        &_grs_collision,
        &_grs_collision2,
        &_grs_warn_downgrade,
        &_grs_nopertbarmsg1,
        &_grs_nopertbarmsg2,
        &_grs_gbb_barfixed,
        &_grs_fbb_from,
        &_grs_fbb_till,
        &_grs_fbb_dauer,
        &_grs_fbb_criticalpath,
        &_grs_taskbar,
        &_grs_progressbar,
        &_grs_milestone,
        &_grs_textbar,
        &_grs_imagebar,
        &_grs_pertbar,
        &_grs_summarybar,
        &_grs_lc_hours,
        &_grs_lc_day,
        &_grs_lc_days,
        &_grs_lc_week,
        &_grs_lc_weeks,
        &_grs_currency_default,
        &_grs_calendarweek,
        &_grs_lc_hour,
        &_grs_calendarweekshort,
        &_grs_weekshort,
        &_grs_quarter,
        &_grs_quartershort,
        &_grs_hour,
        &_grs_day,
        &_grs_week,
        &_grs_month,
        &_qrs_quarter,
        &_grs_year,
        &_grs_worktime,
        &_grs_nonworktime,
        &_grs_pertVscroll,
        &_grs_pertHscroll,
        &_grs_splittermoved,
        &_grs_treescroll,
        &_grs_ganttVscroll,
        &_grs_ganttHscroll,
        &_grs_resizebar,
        &_grs_columntitleedited,
        &_grs_connectiondelete,
        &_grs_connectionadd,
        &_grs_rowcount,
        &_grs_rowdrag,
        &_grs_addchildrow,
        &_grs_rowchangeparent,
        &_grs_rowsgroup,
        &_grs_rowheight,
        &_grs_cellcontentremove,
        &_grs_columnwidth,
        &_grs_addtaskbar,
        &_grs_addprogressbar,
        &_grs_addmilestonebar,
        &_grs_autocellcomplete,
        &_grs_addsummarybar,
        &_grs_addtextbar,
        &_grs_addimagebar,
        &_grs_addpertbar,
        &_grs_deletebar,
        &_grs_movebar,
        &_grs_input,
        &_grs_sort,
        &_grs_filter,
        &_grs_rowautoschedulemode,
        &_grs_rownoteedit,
        &_grs_inserttask,
        &_grs_addcolumn,
        &_grs_insertcolumn,
        &_grs_deletecolumn,
        &_grs_movecolumn,
        &_grs_clearallcolumns,
        &_grs_clearcontent,
        &_grs_deleterow,
        &_grs_addrow,
        &_grs_deleterows,
        &_grs_sort_90,
        &_grs_all,
        &_grs_empty,
        &_grs_cancelfilter,
        &_grs_btn_cancel,
        &_grs_btn_ok,
        &_grs_sort_AZ,
        &_grs_sort_ZA,
        &_grs_sort_dateAsc,
        &_grs_sort_dateDesc,
        &_grs_sort_09,
        &_grs_cancelsort,
        &_grs_ppv_zoomtopagewidth,
        &_grs_ppv_zoomallpages,
        &_grs_ppv_singlepage,
        &_grs_ppv_printprofile,
        &_grs_ppv_newprofile,
        &_grs_ppv_saveasnewprofile,
        &_grs_ppv_renameprofile,
        &_grs_ppv_deleteprofile,
        &_grs_ppv_deleteprintprofilecnf_pr,
        &_grs_ppv_deleteprintprofilecnf_sf,
        &_grs_ppv_copyof,
        &_grs_ppv_toomanypages1,
        &_grs_ppv_toomanypages2p,
        &_grs_ppv_toomanypages2s,
        &_grs_ppv_toomanypages3,
        &_grs_ppv_pagefrompages,
        &_grs_ppv_settingsvantrel,
        &_grs_ppv_timescale,
        &_grs_ppv_timescalezoom,
        &_grs_ppv_timescaleadjust,
        &_grs_ppv_printer,
        &_grs_ppv_timescale_days,
        &_grs_ppv_timescale_weeks,
        &_grs_ppv_timescale_months,
        &_grs_ppv_timescale_years,
        &_grs_ppv_printscaling,
        &_grs_ppv_printablecolumns,
        &_grs_ppv_defineprintablecolumns,
        &_grs_ppv_increasezoom,
        &_grs_ppv_decreasezoom,
        &_grs_ppv_adjustzoom,
        &_grs_ppv_printpreview,
        &_grs_ppv_menu_document,
        &_grs_ppv_menu_view,
        &_grs_ppv_menu_print,
        &_grs_ppv_menu_print2,
        &_grs_ppv_menu_pagesetup,
        &_grs_ppv_menu_close,
        &_grs_ppv_menu_firstpage,
        &_grs_ppv_menu_previouspage,
        &_grs_ppv_menu_nextpage,
        &_grs_ppv_menu_lastpage,
        &_grs_ppv_menu_thumbnails,
        &_grs_ppv_paperformatandorientation,
        &_grs_ps_delete2,
        &_grs_ps_properties2,
        &_grs_ps_scaletosuffix2,
        &_grs_ppv_showadditionaldays,
        &_grs_ppv_timescale_days2,
        &_grs_printborder,
        &_grs_pixel,
        &_grs_color,
        &_grs_ps_align,
        &_grs_ps_aligntopt1,
        &_grs_ps_aligntopt2,
        &_grs_ps_aligntopt3,
        &_grs_ps_aligntopt4,
        &_grs_ps_alignauto,
        &_grs_ps_height,
        &_grs_ps_width,
        &_grs_scaleproportional,
        &_grs_adjusttopagesize,
        &_grs_borderbackground,
        &_grs_background,
        &_grs_backgroundnone,
        &_grs_backgroundfarbe,
        &_grs_image,
        &_grs_border,
        &_grs_ps_printcolumnoneachpage,
        &_grs_ps_timerange,
        &_grs_ps_timerangeall,
        &_grs_ps_timerangetimerange,
        &_grs_ps_timerangestart,
        &_grs_ps_timerangeend,
        &_grs_ps_legendimages,
        &_grs_ps_images,
        &_grs_ps_preview2,
        &_grs_ps_add,
        &_grs_ps_delete,
        &_grs_ps_deleteall,
        &_grs_ps_modify,
        &_grs_ps_properties,
        &_grs_ps_autotextfields,
        &_grs_ps_viewmode,
        &_grs_ps_select,
        &_grs_ps_remove,
        &_grs_ps_cbHdrFtrImageMode1,
        &_grs_ps_cbHdrFtrImageMode2,
        &_grs_ps_cbHdrFtrImageMode3,
        &_grs_pst_title,
        &_grs_ps_titlerow,
        &_grs_ps_titleoneachpage,
        &_grs_ps_vantrel,
        &_grs_ps_wrap,
        &_grs_ps_rowwrap,
        &_grs_ps_colwrap,
        &_grs_ps_timescalebelow,
        &_grs_ps_colheaderoneachpage,
        &_grs_ps_right,
        &_grs_ps_bottom,
        &_grs_ps_footer,
        &_grs_ps_mm,
        &_grs_ps_preview,
        &_grs_ps_headerandfooter,
        &_grs_ps_headerleft,
        &_grs_ps_headercenter,
        &_grs_ps_headerright,
        &_grs_ps_footerleft,
        &_grs_ps_footercenter,
        &_grs_ps_footerright,
        &_grs_ps_text,
        &_grs_ps_image,
        &_grs_ps_font,
        &_grs_ps_background,
        &_grs_ps_orientation,
        &_grs_ps_landscape,
        &_grs_ps_portrait,
        &_grs_ps_scaling,
        &_grs_ps_adjusttosinglepage,
        &_grs_ps_scaleto,
        &_grs_ps_scaletosuffix,
        &_grs_ps_adjustto,
        &_grs_ps_pagewidths,
        &_grs_ps_pageheights,
        &_grs_ps_pagemargins,
        &_grs_ps_header,
        &_grs_ps_title,
        &_grs_ps_top,
        &_grs_ps_left,
        &_grs_pagesetupdlg,
        &_grs_ps_printsettings,
        &_grs_ps_printerandformat,
        &_grs_ps_printersetup,
        &_grs_ps_format,
        &_grs_printer,
        &_grs_pagesadd,
        &_grs_settings,
        &_grs_copies,
        &_grs_printprogress,
        &_grs_renameprintprofile,
        &_grs_printprofile,
        &_grs_saveAsPrintprofile,
        &_grs_existingprofile,
        &_grs_newprofile,
        &_grs_printablecolumns,
        &_grs_printablecolumnsubtext,
        &_grs_noprinteravailable,
        &_grs_noprinteravailable_long,
        &_grs_printrange,
        &_grs_currentpage,
        &_grs_pages,
    };
    // Returned by reference to the static list, so repeated calls cost no copy and the reference
    // stays valid after the function ends.
    return entries;
}

// The way for a host to supply its own wording. It uses SetHostText and not SetText, the call the
// switches use, and so ties in with the HoldsHostText check: entries of the second table keep such
// a text through later switches. Entries of the first table get no check, so a host text for one
// of them should be set after the switch.
void SetRessourceString(TResourceString* entry, const QString& text)
{
    // A null entry is ignored. This lets the result of FindRessourceString be passed straight in:
    // an unknown name gives null and the call has no effect. The text itself is not examined, so
    // an empty one is passed on like any other.
    if (entry)
        entry->SetHostText(text);
}

// Makes English current in two passes, first the rows that are set unconditionally, then those
// that respect a host text. Nothing is announced or redrawn here: a caller that copied a text
// earlier keeps the German copy until it reads the entry again.
void CreateDefaultRessources_ENG()
{
    // Covers the 230 entries of the first table. As no entry stands in both tables, this pass and
    // the next do not affect each other and their order carries no meaning.
    Apply(std::begin(kEnglish), std::end(kEnglish));
    // A plain loop in place of Apply, because each row needs its own decision.
    for (const SwitchText& t : kEnglishUnlessReplaced) {
        // If a host has set _grs_taskbar to "Work", that entry is skipped and stays "Work", while
        // _grs_milestone without a host text becomes "Milestone". The check runs anew in each
        // switch, so an entry that receives a host text later is left alone from then on.
        if (!t.entry->HoldsHostText())
            t.entry->SetText(QString::fromUtf16(t.text));
    }
}

// Needs no full German table, because each entry can supply its own German default. Only the few
// texts that differ from those defaults are listed separately, so a German wording is normally
// changed in the entry's definition alone.
void CreateDefaultRessources_GER()
{
    // The English table serves only as the list of entries to reset; its text column is not used.
    // That keeps both switches on the same set of entries: _grs_sort, which the English switch
    // made "Sort", goes back to "Sortieren" here.
    for (const SwitchText& t : kEnglish)
        t.entry->SetText(t.entry->GermanDefault());
    // Has to come after the loop above. Both entries concerned are also in the English table, so
    // in the reverse order the loop would put their plain defaults back and these two texts would
    // be lost.
    Apply(std::begin(kGermanDifferences), std::end(kGermanDifferences));
    // Runs over the same rows as the second pass of the English switch, again using only the
    // entry. Without it, captions such as "Add task" would stay English in an otherwise German
    // interface.
    for (const SwitchText& t : kEnglishUnlessReplaced) {
        // The same check as in the English switch. If only one of the two had it, a host text
        // would survive in one direction and be lost in the other.
        if (!t.entry->HoldsHostText())
            t.entry->SetText(t.entry->GermanDefault());
    }
}

// Finds an entry by the name string given in its definition, for example "_grs_sort". The
// comparison is exact, including case and the leading underscore. The returned pointer refers to
// one of the globals, so the caller must not delete it and may keep it across language switches.
TResourceString* FindRessourceString(const QString& name)
{
    // Filled on the first call by the lambda and only read afterwards, so later lookups avoid a
    // search through all entries. It stores pointers to the entries, so a text changed after the
    // map was built is seen through them.
    static const std::unordered_map<QString, TResourceString*> byName = [] {
        // Names are the keys, not texts, because texts change with the language and several
        // entries share the same one, such as "Quartal".
        std::unordered_map<QString, TResourceString*> map;
        for (TResourceString* entry : AllRessourceStrings())
            map.emplace(QString::fromLatin1(entry->Name()), entry);
        // The finished map becomes the static itself, so no caller gets to see it half filled. If
        // two entries had the same name, emplace would have kept the first and dropped the second
        // without notice, so names need to be unique.
        return map;
    }();
    // Uses find and not operator[], which would add a null entry for each unknown name, and which
    // a const map does not offer anyway.
    const auto it = byName.find(name);
    // An unknown or empty name gives null. Callers that use the entry directly have to test for
    // that; SetRessourceString does so itself.
    return it == byName.end() ? nullptr : it->second;
}

// Fills the first %s in a text and leaves the rest as it is. It is not a printf: other percent
// signs have no meaning, so "% der Normalgröße" passes through untouched, and no value can be
// misread as a format.
QString ReplacePlaceholder(const QString& text, const QString& value)
{
    // Position of the percent sign, counted in UTF-16 units from 0. For "Vorgang in Zeile %s kann
    // nicht erstellt werden." it is 17, and without a placeholder it is -1.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // Only a negative position means that nothing was found. A text that begins with %s gives 0
    // and has to be filled, so the test must not become "at <= 0". Without a placeholder the value
    // is dropped and the text comes back unchanged.
    if (at < 0)
        return text;
    // Works on a copy because text is const and usually the stored text of an entry, which must
    // keep its placeholder for the next message.
    QString result = text;
    // The 2 is the length of "%s". The value may be shorter or longer: "7" at position 17 gives
    // "Vorgang in Zeile 7 kann nicht erstellt werden.", and an empty value just removes the
    // placeholder. Replacing by position and not by search leaves a second %s alone.
    result.replace(at, 2, value);
    // The result is not searched again, so a value that itself contains %s appears in the message
    // as it was given.
    return result;
}

// Builds a message from an entry and one value. It takes a reference, so unlike SetRessourceString
// it accepts no null: a pointer from FindRessourceString has to be tested before it is
// dereferenced for this call.
QString FormatRessource(const TResourceString& entry, const QString& value)
{
    // The text is read at the time of the call, so the message follows the current language or
    // host text. With "7", _grs_collision gives "Task in row 7 can not be rescheduled." after the
    // English switch. A message built before a switch stays as it was, and a host text without %s
    // is returned without the value.
    return ReplacePlaceholder(entry.Text(), value);
}

} // namespace vantrel
