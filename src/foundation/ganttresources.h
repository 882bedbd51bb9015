#pragma once
// The text table: every user-visible text of the system is a named, process-wide entry holding
// its current text. The table starts German; CreateDefaultRessources_ENG and
// CreateDefaultRessources_GER switch it, SetRessourceString replaces single entries. Readers
// fetch an entry's text each time they need it.
//
// Of the entries, 230 are switched whatever they hold. The other 32 (bar-kind names and the action
// texts of undo steps and change reports) are switched only while the host has not replaced
// them, so that a host's own text survives both switches.
//
// Texts may hold inline markup ("@b@1"), a "%s" placeholder (fill it with ReplacePlaceholder,
// never with a printf-style or QString::arg formatter: hosts write these texts) or runs of blanks
// that leave room for a picture or line up values.

#include "vantrel_export.h"

#include <QtCore/QString>

#include <vector>

namespace vantrel {

/// One entry of the text table.
class VANTREL_EXPORT TResourceString {
public:
    TResourceString(const char* name, const char16_t* germanDefault);
    TResourceString(const TResourceString&) = delete;
    TResourceString& operator=(const TResourceString&) = delete;

    /// The entry's name as hosts address it ("_grs_movetask").
    const char* Name() const { return m_name; }
    /// The current text.
    const QString& Text() const { return m_text; }
    /// Sets the text as the library's own (a switch, a reset).
    void SetText(const QString& text)
    {
        m_text = text;
        m_hostText = false;
    }
    /// Sets a text of the host's (SetRessourceString).
    void SetHostText(const QString& text)
    {
        m_text = text;
        m_hostText = true;
    }
    /// True while the entry holds a text the host set.
    bool HoldsHostText() const { return m_hostText; }
    /// The text the entry holds when the library is loaded.
    QString GermanDefault() const { return QString::fromUtf16(m_germanDefault); }

private:
    const char* m_name;
    const char16_t* m_germanDefault;
    QString m_text;
    bool m_hostText = false;
};

/// Replaces the entry's current text; a null entry is ignored.
VANTREL_EXPORT void SetRessourceString(TResourceString* entry, const QString& text);
/// Sets the 230 switchable entries to their English texts, and the other 32 as well unless the
/// host replaced them.
VANTREL_EXPORT void CreateDefaultRessources_ENG();
/// Sets the same entries to their German texts (the 32 again only unless the host replaced them).
VANTREL_EXPORT void CreateDefaultRessources_GER();

/// The entry of that name (exact, case-sensitive), or null.
VANTREL_EXPORT TResourceString* FindRessourceString(const QString& name);
/// Every entry, in table order.
VANTREL_EXPORT const std::vector<TResourceString*>& AllRessourceStrings();

/// The text with its first "%s" replaced literally by the value; other '%' signs stay as they
/// are, and a text without "%s" comes back unchanged.
VANTREL_EXPORT QString ReplacePlaceholder(const QString& text, const QString& value);
/// The entry's current text with its first "%s" replaced by the value.
VANTREL_EXPORT QString FormatRessource(const TResourceString& entry, const QString& value);


// Messages, info-panel lines and captions of the chart
VANTREL_EXPORT extern TResourceString _grs_nobaronsummrow;
VANTREL_EXPORT extern TResourceString _grs_create_con1_cap;
VANTREL_EXPORT extern TResourceString _grs_create_con1_hnt;
VANTREL_EXPORT extern TResourceString _grs_create_con2_cap;
VANTREL_EXPORT extern TResourceString _grs_create_con2_hnt;
VANTREL_EXPORT extern TResourceString _grs_create_new_task;
VANTREL_EXPORT extern TResourceString _grs_cannotcreatetask;
VANTREL_EXPORT extern TResourceString _grs_hintinfodesc;
VANTREL_EXPORT extern TResourceString _grs_movetask;
VANTREL_EXPORT extern TResourceString _grs_movetaskstart;
VANTREL_EXPORT extern TResourceString _grs_movetaskfinish;
VANTREL_EXPORT extern TResourceString _grd_movetaskduration;
VANTREL_EXPORT extern TResourceString _grs_RescheduleStart;
VANTREL_EXPORT extern TResourceString _grs_RescheduleFinish;
VANTREL_EXPORT extern TResourceString _grs_pertchart;
VANTREL_EXPORT extern TResourceString _grs_pertchartsub;
VANTREL_EXPORT extern TResourceString _grs_ganttbarconnections_updateerr1;
VANTREL_EXPORT extern TResourceString _grs_ganttbarconnections_updateerr2;
VANTREL_EXPORT extern TResourceString _grs_ganttbarinfopanel_cancelaction;
VANTREL_EXPORT extern TResourceString _grs_collision;
VANTREL_EXPORT extern TResourceString _grs_collision2;
VANTREL_EXPORT extern TResourceString _grs_warn_downgrade;
VANTREL_EXPORT extern TResourceString _grs_nopertbarmsg1;
VANTREL_EXPORT extern TResourceString _grs_nopertbarmsg2;

// Bar hint texts and bar-kind names
VANTREL_EXPORT extern TResourceString _grs_gbb_barfixed;
VANTREL_EXPORT extern TResourceString _grs_fbb_from;
VANTREL_EXPORT extern TResourceString _grs_fbb_till;
VANTREL_EXPORT extern TResourceString _grs_fbb_dauer;
VANTREL_EXPORT extern TResourceString _grs_fbb_criticalpath;
VANTREL_EXPORT extern TResourceString _grs_taskbar;
VANTREL_EXPORT extern TResourceString _grs_progressbar;
VANTREL_EXPORT extern TResourceString _grs_milestone;
VANTREL_EXPORT extern TResourceString _grs_textbar;
VANTREL_EXPORT extern TResourceString _grs_imagebar;
VANTREL_EXPORT extern TResourceString _grs_pertbar;
VANTREL_EXPORT extern TResourceString _grs_summarybar;

// Units, time words, calendar words and the currency sign
VANTREL_EXPORT extern TResourceString _grs_lc_hours;
VANTREL_EXPORT extern TResourceString _grs_lc_day;
VANTREL_EXPORT extern TResourceString _grs_lc_days;
VANTREL_EXPORT extern TResourceString _grs_lc_week;
VANTREL_EXPORT extern TResourceString _grs_lc_weeks;
VANTREL_EXPORT extern TResourceString _grs_currency_default;
VANTREL_EXPORT extern TResourceString _grs_calendarweek;
VANTREL_EXPORT extern TResourceString _grs_lc_hour;
VANTREL_EXPORT extern TResourceString _grs_calendarweekshort;
VANTREL_EXPORT extern TResourceString _grs_weekshort;
VANTREL_EXPORT extern TResourceString _grs_quarter;
VANTREL_EXPORT extern TResourceString _grs_quartershort;
VANTREL_EXPORT extern TResourceString _grs_hour;
VANTREL_EXPORT extern TResourceString _grs_day;
VANTREL_EXPORT extern TResourceString _grs_week;
VANTREL_EXPORT extern TResourceString _grs_month;
VANTREL_EXPORT extern TResourceString _qrs_quarter;
VANTREL_EXPORT extern TResourceString _grs_year;
VANTREL_EXPORT extern TResourceString _grs_worktime;
VANTREL_EXPORT extern TResourceString _grs_nonworktime;

// Action texts: the caption of an undo snapshot and the action text of a data or view modification report
VANTREL_EXPORT extern TResourceString _grs_pertVscroll;
VANTREL_EXPORT extern TResourceString _grs_pertHscroll;
VANTREL_EXPORT extern TResourceString _grs_splittermoved;
VANTREL_EXPORT extern TResourceString _grs_treescroll;
VANTREL_EXPORT extern TResourceString _grs_ganttVscroll;
VANTREL_EXPORT extern TResourceString _grs_ganttHscroll;
VANTREL_EXPORT extern TResourceString _grs_resizebar;
VANTREL_EXPORT extern TResourceString _grs_columntitleedited;
VANTREL_EXPORT extern TResourceString _grs_connectiondelete;
VANTREL_EXPORT extern TResourceString _grs_connectionadd;
VANTREL_EXPORT extern TResourceString _grs_rowcount;
VANTREL_EXPORT extern TResourceString _grs_rowdrag;
VANTREL_EXPORT extern TResourceString _grs_addchildrow;
VANTREL_EXPORT extern TResourceString _grs_rowchangeparent;
VANTREL_EXPORT extern TResourceString _grs_rowsgroup;
VANTREL_EXPORT extern TResourceString _grs_rowheight;
VANTREL_EXPORT extern TResourceString _grs_cellcontentremove;
VANTREL_EXPORT extern TResourceString _grs_columnwidth;
VANTREL_EXPORT extern TResourceString _grs_addtaskbar;
VANTREL_EXPORT extern TResourceString _grs_addprogressbar;
VANTREL_EXPORT extern TResourceString _grs_addmilestonebar;
VANTREL_EXPORT extern TResourceString _grs_autocellcomplete;
VANTREL_EXPORT extern TResourceString _grs_addsummarybar;
VANTREL_EXPORT extern TResourceString _grs_addtextbar;
VANTREL_EXPORT extern TResourceString _grs_addimagebar;
VANTREL_EXPORT extern TResourceString _grs_addpertbar;
VANTREL_EXPORT extern TResourceString _grs_deletebar;
VANTREL_EXPORT extern TResourceString _grs_movebar;
VANTREL_EXPORT extern TResourceString _grs_input;
VANTREL_EXPORT extern TResourceString _grs_sort;
VANTREL_EXPORT extern TResourceString _grs_filter;
VANTREL_EXPORT extern TResourceString _grs_rowautoschedulemode;
VANTREL_EXPORT extern TResourceString _grs_rownoteedit;
VANTREL_EXPORT extern TResourceString _grs_inserttask;
VANTREL_EXPORT extern TResourceString _grs_addcolumn;
VANTREL_EXPORT extern TResourceString _grs_insertcolumn;
VANTREL_EXPORT extern TResourceString _grs_deletecolumn;
VANTREL_EXPORT extern TResourceString _grs_movecolumn;
VANTREL_EXPORT extern TResourceString _grs_clearallcolumns;
VANTREL_EXPORT extern TResourceString _grs_clearcontent;
VANTREL_EXPORT extern TResourceString _grs_deleterow;
VANTREL_EXPORT extern TResourceString _grs_addrow;
VANTREL_EXPORT extern TResourceString _grs_deleterows;

// Column drop-down menu, sort captions and the two dialog buttons
VANTREL_EXPORT extern TResourceString _grs_sort_90;
VANTREL_EXPORT extern TResourceString _grs_all;
VANTREL_EXPORT extern TResourceString _grs_empty;
VANTREL_EXPORT extern TResourceString _grs_cancelfilter;
VANTREL_EXPORT extern TResourceString _grs_btn_cancel;
VANTREL_EXPORT extern TResourceString _grs_btn_ok;
VANTREL_EXPORT extern TResourceString _grs_sort_AZ;
VANTREL_EXPORT extern TResourceString _grs_sort_ZA;
VANTREL_EXPORT extern TResourceString _grs_sort_dateAsc;
VANTREL_EXPORT extern TResourceString _grs_sort_dateDesc;
VANTREL_EXPORT extern TResourceString _grs_sort_09;
VANTREL_EXPORT extern TResourceString _grs_cancelsort;

// Print preview window
VANTREL_EXPORT extern TResourceString _grs_ppv_zoomtopagewidth;
VANTREL_EXPORT extern TResourceString _grs_ppv_zoomallpages;
VANTREL_EXPORT extern TResourceString _grs_ppv_singlepage;
VANTREL_EXPORT extern TResourceString _grs_ppv_printprofile;
VANTREL_EXPORT extern TResourceString _grs_ppv_newprofile;
VANTREL_EXPORT extern TResourceString _grs_ppv_saveasnewprofile;
VANTREL_EXPORT extern TResourceString _grs_ppv_renameprofile;
VANTREL_EXPORT extern TResourceString _grs_ppv_deleteprofile;
VANTREL_EXPORT extern TResourceString _grs_ppv_deleteprintprofilecnf_pr;
VANTREL_EXPORT extern TResourceString _grs_ppv_deleteprintprofilecnf_sf;
VANTREL_EXPORT extern TResourceString _grs_ppv_copyof;
VANTREL_EXPORT extern TResourceString _grs_ppv_toomanypages1;
VANTREL_EXPORT extern TResourceString _grs_ppv_toomanypages2p;
VANTREL_EXPORT extern TResourceString _grs_ppv_toomanypages2s;
VANTREL_EXPORT extern TResourceString _grs_ppv_toomanypages3;
/// The word between the page number and the page count of "[PageFromPages]".
VANTREL_EXPORT extern TResourceString _grs_ppv_pagefrompages;
VANTREL_EXPORT extern TResourceString _grs_ppv_settingsvantrel;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescale;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescalezoom;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescaleadjust;
VANTREL_EXPORT extern TResourceString _grs_ppv_printer;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescale_days;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescale_weeks;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescale_months;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescale_years;
VANTREL_EXPORT extern TResourceString _grs_ppv_printscaling;
VANTREL_EXPORT extern TResourceString _grs_ppv_printablecolumns;
VANTREL_EXPORT extern TResourceString _grs_ppv_defineprintablecolumns;
VANTREL_EXPORT extern TResourceString _grs_ppv_increasezoom;
VANTREL_EXPORT extern TResourceString _grs_ppv_decreasezoom;
VANTREL_EXPORT extern TResourceString _grs_ppv_adjustzoom;
VANTREL_EXPORT extern TResourceString _grs_ppv_printpreview;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_document;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_view;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_print;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_print2;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_pagesetup;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_close;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_firstpage;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_previouspage;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_nextpage;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_lastpage;
VANTREL_EXPORT extern TResourceString _grs_ppv_menu_thumbnails;
VANTREL_EXPORT extern TResourceString _grs_ppv_paperformatandorientation;
VANTREL_EXPORT extern TResourceString _grs_ps_delete2;
VANTREL_EXPORT extern TResourceString _grs_ps_properties2;
VANTREL_EXPORT extern TResourceString _grs_ps_scaletosuffix2;

// Page setup dialog
VANTREL_EXPORT extern TResourceString _grs_ppv_showadditionaldays;
VANTREL_EXPORT extern TResourceString _grs_ppv_timescale_days2;
VANTREL_EXPORT extern TResourceString _grs_printborder;
VANTREL_EXPORT extern TResourceString _grs_pixel;
VANTREL_EXPORT extern TResourceString _grs_color;
VANTREL_EXPORT extern TResourceString _grs_ps_align;
VANTREL_EXPORT extern TResourceString _grs_ps_aligntopt1;
VANTREL_EXPORT extern TResourceString _grs_ps_aligntopt2;
VANTREL_EXPORT extern TResourceString _grs_ps_aligntopt3;
VANTREL_EXPORT extern TResourceString _grs_ps_aligntopt4;
VANTREL_EXPORT extern TResourceString _grs_ps_alignauto;
VANTREL_EXPORT extern TResourceString _grs_ps_height;
VANTREL_EXPORT extern TResourceString _grs_ps_width;
VANTREL_EXPORT extern TResourceString _grs_scaleproportional;
VANTREL_EXPORT extern TResourceString _grs_adjusttopagesize;
VANTREL_EXPORT extern TResourceString _grs_borderbackground;
VANTREL_EXPORT extern TResourceString _grs_background;
VANTREL_EXPORT extern TResourceString _grs_backgroundnone;
VANTREL_EXPORT extern TResourceString _grs_backgroundfarbe;
VANTREL_EXPORT extern TResourceString _grs_image;
VANTREL_EXPORT extern TResourceString _grs_border;
VANTREL_EXPORT extern TResourceString _grs_ps_printcolumnoneachpage;
VANTREL_EXPORT extern TResourceString _grs_ps_timerange;
VANTREL_EXPORT extern TResourceString _grs_ps_timerangeall;
VANTREL_EXPORT extern TResourceString _grs_ps_timerangetimerange;
VANTREL_EXPORT extern TResourceString _grs_ps_timerangestart;
VANTREL_EXPORT extern TResourceString _grs_ps_timerangeend;
VANTREL_EXPORT extern TResourceString _grs_ps_legendimages;
VANTREL_EXPORT extern TResourceString _grs_ps_images;
VANTREL_EXPORT extern TResourceString _grs_ps_preview2;
VANTREL_EXPORT extern TResourceString _grs_ps_add;
VANTREL_EXPORT extern TResourceString _grs_ps_delete;
VANTREL_EXPORT extern TResourceString _grs_ps_deleteall;
VANTREL_EXPORT extern TResourceString _grs_ps_modify;
VANTREL_EXPORT extern TResourceString _grs_ps_properties;
VANTREL_EXPORT extern TResourceString _grs_ps_autotextfields;
VANTREL_EXPORT extern TResourceString _grs_ps_viewmode;
VANTREL_EXPORT extern TResourceString _grs_ps_select;
VANTREL_EXPORT extern TResourceString _grs_ps_remove;
VANTREL_EXPORT extern TResourceString _grs_ps_cbHdrFtrImageMode1;
VANTREL_EXPORT extern TResourceString _grs_ps_cbHdrFtrImageMode2;
VANTREL_EXPORT extern TResourceString _grs_ps_cbHdrFtrImageMode3;
VANTREL_EXPORT extern TResourceString _grs_pst_title;
VANTREL_EXPORT extern TResourceString _grs_ps_titlerow;
VANTREL_EXPORT extern TResourceString _grs_ps_titleoneachpage;
VANTREL_EXPORT extern TResourceString _grs_ps_vantrel;
VANTREL_EXPORT extern TResourceString _grs_ps_wrap;
VANTREL_EXPORT extern TResourceString _grs_ps_rowwrap;
VANTREL_EXPORT extern TResourceString _grs_ps_colwrap;
VANTREL_EXPORT extern TResourceString _grs_ps_timescalebelow;
VANTREL_EXPORT extern TResourceString _grs_ps_colheaderoneachpage;
VANTREL_EXPORT extern TResourceString _grs_ps_right;
VANTREL_EXPORT extern TResourceString _grs_ps_bottom;
VANTREL_EXPORT extern TResourceString _grs_ps_footer;
VANTREL_EXPORT extern TResourceString _grs_ps_mm;
VANTREL_EXPORT extern TResourceString _grs_ps_preview;
VANTREL_EXPORT extern TResourceString _grs_ps_headerandfooter;
VANTREL_EXPORT extern TResourceString _grs_ps_headerleft;
VANTREL_EXPORT extern TResourceString _grs_ps_headercenter;
VANTREL_EXPORT extern TResourceString _grs_ps_headerright;
VANTREL_EXPORT extern TResourceString _grs_ps_footerleft;
VANTREL_EXPORT extern TResourceString _grs_ps_footercenter;
VANTREL_EXPORT extern TResourceString _grs_ps_footerright;
VANTREL_EXPORT extern TResourceString _grs_ps_text;
VANTREL_EXPORT extern TResourceString _grs_ps_image;
VANTREL_EXPORT extern TResourceString _grs_ps_font;
VANTREL_EXPORT extern TResourceString _grs_ps_background;
VANTREL_EXPORT extern TResourceString _grs_ps_orientation;
VANTREL_EXPORT extern TResourceString _grs_ps_landscape;
VANTREL_EXPORT extern TResourceString _grs_ps_portrait;
VANTREL_EXPORT extern TResourceString _grs_ps_scaling;
VANTREL_EXPORT extern TResourceString _grs_ps_adjusttosinglepage;
VANTREL_EXPORT extern TResourceString _grs_ps_scaleto;
VANTREL_EXPORT extern TResourceString _grs_ps_scaletosuffix;
VANTREL_EXPORT extern TResourceString _grs_ps_adjustto;
VANTREL_EXPORT extern TResourceString _grs_ps_pagewidths;
VANTREL_EXPORT extern TResourceString _grs_ps_pageheights;
VANTREL_EXPORT extern TResourceString _grs_ps_pagemargins;
VANTREL_EXPORT extern TResourceString _grs_ps_header;
VANTREL_EXPORT extern TResourceString _grs_ps_title;
VANTREL_EXPORT extern TResourceString _grs_ps_top;
VANTREL_EXPORT extern TResourceString _grs_ps_left;
VANTREL_EXPORT extern TResourceString _grs_pagesetupdlg;
VANTREL_EXPORT extern TResourceString _grs_ps_printsettings;
VANTREL_EXPORT extern TResourceString _grs_ps_printerandformat;
VANTREL_EXPORT extern TResourceString _grs_ps_printersetup;
VANTREL_EXPORT extern TResourceString _grs_ps_format;
VANTREL_EXPORT extern TResourceString _grs_printer;

// Print dialog, progress dialog, profile dialogs and column selection
VANTREL_EXPORT extern TResourceString _grs_pagesadd;
VANTREL_EXPORT extern TResourceString _grs_settings;
VANTREL_EXPORT extern TResourceString _grs_copies;
VANTREL_EXPORT extern TResourceString _grs_printprogress;
VANTREL_EXPORT extern TResourceString _grs_renameprintprofile;
VANTREL_EXPORT extern TResourceString _grs_printprofile;
VANTREL_EXPORT extern TResourceString _grs_saveAsPrintprofile;
VANTREL_EXPORT extern TResourceString _grs_existingprofile;
VANTREL_EXPORT extern TResourceString _grs_newprofile;
VANTREL_EXPORT extern TResourceString _grs_printablecolumns;
VANTREL_EXPORT extern TResourceString _grs_printablecolumnsubtext;
VANTREL_EXPORT extern TResourceString _grs_noprinteravailable;
VANTREL_EXPORT extern TResourceString _grs_noprinteravailable_long;
VANTREL_EXPORT extern TResourceString _grs_printrange;
VANTREL_EXPORT extern TResourceString _grs_currentpage;
VANTREL_EXPORT extern TResourceString _grs_pages;

} // namespace vantrel
