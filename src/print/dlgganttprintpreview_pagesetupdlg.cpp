// The page setup dialog: lifecycle, filling and reading back, focusing a section, captions, and
// the handlers of the printer, chart and background pages.

#include "print/dlgganttprintpreview_pagesetupdlg.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcolumns.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/printer.h"
#include "print/ganttprintpreview.h"
#include "print/ganttprintpreviewutils.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// Day 0 of TDateTime; both conversions below count whole days from here.
const QDate kDayZero(1899, 12, 30);

// Drops the time of day: 2.75 becomes day 2, which is 1 January 1900.
QDate DateOfDays(TDateTime ADays)
{
    return kDayZero.addDays(static_cast<qint64>(std::floor(ADays)));
}

// Gives a whole number, so a date that went through DateOfDays comes back as midnight of its day.
TDateTime DaysOfDate(const QDate& ADate)
{
    return static_cast<TDateTime>(kDayZero.daysTo(ADate));
}

/// The print zoom as the dialog reads it: a number in the user's format (no "%"), else 100 %;
/// then kept within the bounds the page layout can work with.
double ParsePrintZoom(const QString& AText)
{
    double percent = 0;
    // "75%" does not parse and gives 1.0. The finite test is needed as well, because std::clamp
    // would let a NaN through to the page layout.
    if (!TryStrToFloat(AText, percent) || !std::isfinite(percent))
        return 1.0;
    // The bounds are in percent while the result is a factor, so the clamp comes before the
    // division: "75" returns 0.75 if the bounds allow it.
    percent = std::clamp(percent, TPrintPreviewOptions::MinZoomPercent, TPrintPreviewOptions::MaxZoomPercent);
    return percent / 100.0;
}

} // namespace

TPageSetupDlg::~TPageSetupDlg()
{
    FormDestroy();
}

void TPageSetupDlg::FormCreate()
{
    Initialize();
    LocalizeDlg();
}

void TPageSetupDlg::FormDestroy()
{
    Finalize();
}

// Needs the combo boxes to exist already. The working copies made here take the user's edits, so
// that the caller's options stay untouched until GetPrintPreviewOptions. CurImgID -1 stands for no
// overlay picture chosen.
void TPageSetupDlg::Initialize()
{
    ISLoadingValues = false;
    CurImgID = -1;
    FFocusHeaderFooterText = false;
    FHeaderLocal = std::make_unique<THeaderFooterSettings>();
    FFooterLocal = std::make_unique<THeaderFooterSettings>();
    FTitleLocal = std::make_unique<TTitleSettings>();
    FOverlayImagesLocal = std::make_unique<TOverlayImages>(this);
    FBackgroundLocal = std::make_unique<TBackgroundSettings>();
    RefillPrinters();
    RefillPaperformats();
    PaintBorderGRID(-1);
    ShowPreview();
}

// Frees the working copies in the reverse order of their creation. A second call does no harm,
// since resetting an empty pointer does nothing.
void TPageSetupDlg::Finalize()
{
    FBackgroundLocal.reset();
    FOverlayImagesLocal.reset();
    FTitleLocal.reset();
    FFooterLocal.reset();
    FHeaderLocal.reset();
}

// A driver whose paper lists disagree raises; the list then stays as far as it was filled, and
// the change event is attached again on every path.
void TPageSetupDlg::RefillPrinters()
{
    try {
        InitPrinters(*cbPrinters);
    } catch (...) {
    }
    cbPrinters->OnChange = [this](TObject*) { cbPrintersChange(); };
}

// Also runs after a printer change, from cbPrintersChange and lbPrinterSetupClick, so that the
// formats offered follow the printer in use.
void TPageSetupDlg::RefillPaperformats()
{
    try {
        InitPaperformats(*cbPaperformats);
    } catch (...) {
    }
    cbPaperformats->OnChange = [this](TObject*) { cbPaperformatsChange(); };
}

void TPageSetupDlg::LocalizeDlg()
{
    setWindowTitle(_grs_pagesetupdlg.Text());
    // The order has to match the tabs of PageControl1, as captions are given by index.
    // FocusSection relies on the same order when it opens pages 1, 2 and 4.
    const TResourceString* sheets[] = {&_grs_ps_printsettings, &_grs_ps_headerandfooter, &_grs_pst_title,
                                       &_grs_ps_vantrel, &_grs_ps_legendimages, &_grs_borderbackground};
    for (int i = 0; i < 6; ++i)
        PageControl1->setTabText(i, sheets[i]->Text());
    gbPrinterAndFormat->setTitle(_grs_ps_printerandformat.Text());
    lbPrinter->setText(_grs_printer.Text());
    lbPrinterSetup->setText(_grs_ps_printersetup.Text());
    lbFormat->setText(_grs_ps_format.Text());
    lbOrientation->setText(_grs_ps_orientation.Text());
    chkLandscape->setText(_grs_ps_landscape.Text());
    chkPortrait->setText(_grs_ps_portrait.Text());
    gbScaling->setTitle(_grs_ps_scaling.Text());
    chkFitToPage->setText(_grs_ps_adjusttosinglepage.Text());
    chkZoom->setText(_grs_ps_scaleto.Text());
    lbZoomSuffix->setText(_grs_ps_scaletosuffix.Text());
    chkFitToPageWidths->setText(_grs_ps_adjustto.Text());
    chkFitToPageHeights->setText(_grs_ps_adjustto.Text());
    lbPagesWidth->setText(_grs_ps_pagewidths.Text());
    lbPagesHeight->setText(_grs_ps_pageheights.Text());
    gbMargins->setTitle(_grs_ps_pagemargins.Text());
    lbHeaderMargin->setText(_grs_ps_header.Text());
    lbTitleMargin->setText(_grs_ps_title.Text());
    lbTopMargin->setText(_grs_ps_top.Text());
    lbBottomMargin->setText(_grs_ps_bottom.Text());
    lbFooterMargin->setText(_grs_ps_footer.Text());
    lbLeftMargin->setText(_grs_ps_left.Text());
    lbRightMargin->setText(_grs_ps_right.Text());
    gbPreview->setTitle(_grs_ps_preview.Text());
    GanttFlatButton2->SetCaption(_grs_btn_ok.Text());
    GanttFlatButton1->SetCaption(_grs_btn_cancel.Text());

    gbWrap->setTitle(_grs_ps_wrap.Text());
    gbTimeRange->setTitle(_grs_ps_timerange.Text());
    gbColumns->setTitle(_grs_ps_printcolumnoneachpage.Text());
    cbRowPageBreak->setText(_grs_ps_rowwrap.Text());
    cbColumnPageBreak->setText(_grs_ps_colwrap.Text());
    cbShowTimeScaleAtBottom->setText(_grs_ps_timescalebelow.Text());
    cbHeaderOnEachPage->setText(_grs_ps_colheaderoneachpage.Text());
    cbTimeRangeAuto->setText(_grs_ps_timerangeall.Text());
    cbTimeRangeDefined->setText(_grs_ps_timerangetimerange.Text());
    gbTimeRangeDefined->setTitle(_grs_ps_timerange.Text());
    lbRangeStart->setText(_grs_ps_timerangestart.Text());
    lbRangeEnd->setText(_grs_ps_timerangeend.Text());
    gbTimeRangeAuto->setTitle(_grs_ppv_showadditionaldays.Text());
    lbDaysLeft->setText(_grs_ps_left.Text());
    lbDaysRight->setText(_grs_ps_right.Text());
    lbDaysLeftUnit->setText(_grs_ppv_timescale_days2.Text());
    lbDaysRightUnit->setText(_grs_ppv_timescale_days2.Text());

    gbBorder->setTitle(_grs_border.Text());
    gbBackground->setTitle(_grs_background.Text());
    cbShowBorder->setText(_grs_printborder.Text());
    lbBorderWidth->setText(_grs_ps_width.Text());
    lbBorderColor->setText(_grs_backgroundfarbe.Text());
    bnChangeBorderColor->SetCaption(_grs_ps_modify.Text());
    bnChangeBackgroundColor->SetCaption(_grs_ps_modify.Text());
    bnChangeBackgroundImage->SetCaption(_grs_ps_modify.Text());
    cbNoBackground->setText(_grs_backgroundnone.Text());
    cbFillBackground->setText(_grs_backgroundfarbe.Text());
    cbFillPicture->setText(_grs_image.Text());

    // Header and footer page.
    gbHeaderLeft->setTitle(_grs_ps_headerleft.Text());
    gbHeaderCenter->setTitle(_grs_ps_headercenter.Text());
    gbHeaderRight->setTitle(_grs_ps_headerright.Text());
    gbFooterLeft->setTitle(_grs_ps_footerleft.Text());
    gbFooterCenter->setTitle(_grs_ps_footercenter.Text());
    gbFooterRight->setTitle(_grs_ps_footerright.Text());
    PageControl2->setTabText(0, _grs_ps_text.Text());
    PageControl2->setTabText(1, _grs_ps_image.Text());
    gbAutoText->setTitle(_grs_ps_autotextfields.Text());
    bnHeaderFooterFontDialog->SetCaption(_grs_ps_font.Text());
    bnHeaderBackgroundDialog->SetCaption(_grs_ps_background.Text());
    lbViewMode->setText(_grs_ps_viewmode.Text());
    {
        // Emptying and refilling the box changes its current item; with its Qt signals blocked,
        // that does not pass for a choice by the user.
        const QSignalBlocker block(cbHdrFtrImageMode);
        cbHdrFtrImageMode->ClearItems();
        cbHdrFtrImageMode->AddItem(_grs_ps_cbHdrFtrImageMode1.Text());
        cbHdrFtrImageMode->AddItem(_grs_ps_cbHdrFtrImageMode2.Text());
        cbHdrFtrImageMode->AddItem(_grs_ps_cbHdrFtrImageMode3.Text());
    }
    bnHdrFtrSelectImage->SetCaption(_grs_ps_select.Text());
    bnHdrFtrClearImage->SetCaption(_grs_ps_remove.Text());

    // Title page.
    gbTitel->setTitle(_grs_ps_titlerow.Text());
    cbTitleOnEachPage->setText(_grs_ps_titleoneachpage.Text());
    bnTitleFontDialog->SetCaption(_grs_ps_font.Text());
    bnTitleBackground->SetCaption(_grs_ps_background.Text());

    // Pictures page.
    gbImages->setTitle(_grs_ps_images.Text());
    gbOverlayPreview->setTitle(_grs_ps_preview2.Text());
    gbProperties->setTitle(_grs_ps_properties.Text());
    bnOverlayImageAdd->SetCaption(_grs_ps_add.Text());
    bnDeleteOverlay->SetCaption(_grs_ps_delete.Text());
    bnDeleteAllOverlay->SetCaption(_grs_ps_deleteall.Text());
    bnOverlayImgChange->SetCaption(_grs_ps_modify.Text());
    lbAlign->setText(_grs_ps_align.Text());
    cbOverlayAutoAlignTo->setText(_grs_ps_alignauto.Text());
    {
        const QSignalBlocker block(cbOverlayAlignTo);
        cbOverlayAlignTo->ClearItems();
        for (const TResourceString* item : {&_grs_ps_aligntopt1, &_grs_ps_aligntopt2, &_grs_ps_aligntopt3, &_grs_ps_aligntopt4})
            cbOverlayAlignTo->AddItem(item->Text());
        // Clearing the box loses its selection, so the first alignment is chosen again, still with
        // the signals blocked.
        cbOverlayAlignTo->SetItemIndex(0);
    }
    lbOverlayHeight->setText(_grs_ps_height.Text());
    lbOverlayWidth->setText(_grs_ps_width.Text());
    cbOverlayProportional->setText(_grs_scaleproportional.Text());
    cbOverlayAutoSize->setText(_grs_adjusttopagesize.Text());
}

// ---- filling and reading back ----

void TPageSetupDlg::ShowPrintPreviewOptions(const TPrintPreviewOptions* S)
{
    // Without options the dialog keeps its present contents.
    if (!S)
        return;
    // While this is set, seHeaderMarginChange returns at once. Otherwise the first margin filled
    // in below would start setMargLimits, which would work out ranges from a mix of new and old
    // margins and could cut the values still to come.
    ISLoadingValues = true;
    // 1. Orientation from the printer.
    if (HasPrinters()) {
        // The options hold no orientation for this dialog: it is read from the printer here, and
        // the two orientation handlers write it straight back there.
        if (Printer().Orientation() == poLandscape)
            chkLandscape->setChecked(true);
        else
            chkPortrait->setChecked(true);
    }
    // 2. Margins.
    seLeftMargin->setValue(S->MarginLeftMM());
    seRightMargin->setValue(S->MarginRightMM());
    seHeaderMargin->setValue(S->MarginHeaderMM());
    seTitleMargin->setValue(S->MarginTitleMM());
    seTopMargin->setValue(S->MarginTopMM());
    seBottomMargin->setValue(S->MarginBottomMM());
    seFooterMargin->setValue(S->MarginFooterMM());
    // 3. Scaling.
    if (S->ScaleToPagesWidth())
        chkFitToPageWidths->setChecked(true);
    else if (S->ScaleToPagesHeight())
        chkFitToPageHeights->setChecked(true);
    else if (S->FitToPage())
        chkFitToPage->setChecked(true);
    else
        chkZoom->setChecked(true);
    // Page counts and zoom are filled in whichever scaling is chosen, so a switch of mode shows
    // the stored values.
    edPagesWidth->setValue(S->ScaleToPageWidthCount());
    edPagesHeight->setValue(S->ScaleToPageHeightCount());
    // The options keep the zoom as a factor and the field shows percent: 0.75 appears as 75, and
    // ParsePrintZoom divides by 100 again on the way back.
    edPrintZoom->setText(FloatToStr(S->Zoom() * 100));
    // 4. The working copies.
    FHeaderLocal->Assign(S->Header());
    // Later edits go to the dialog's own objects and reach S only through GetPrintPreviewOptions.
    FFooterLocal->Assign(S->Footer());
    FTitleLocal->Assign(S->Title());
    FOverlayImagesLocal->Assign(S->OverlayImages());
    FBackgroundLocal->Assign(S->Background());
    // 5. Background.
    if (!FBackgroundLocal->UseColor() && !FBackgroundLocal->UsePicture())
        cbNoBackground->setChecked(true);
    if (FBackgroundLocal->UseColor())
        cbFillBackground->setChecked(true);
    // Comes after the colour, so with both flags set the picture is the one ticked last.
    if (FBackgroundLocal->UsePicture())
        cbFillPicture->setChecked(true);
    spBackgroundColor->SetBrushColor(FBackgroundLocal->Color());
    // The picture being edited is kept apart from FBackgroundLocal: bnChangeBackgroundImageClick
    // replaces only this one, and GetPrintPreviewOptions puts it back into the working copy.
    FBackgroundPicture.Assign(FBackgroundLocal->Picture());
    ShowBackgroundPicture();
    // 6. Chart options and time range.
    cbRowPageBreak->setChecked(S->PageBreak());
    cbColumnPageBreak->setChecked(S->ColumnBreak());
    cbShowTimeScaleAtBottom->setChecked(S->ShowTimeScaleAtBottom());
    (S->GanttRangeAuto() ? cbTimeRangeAuto : cbTimeRangeDefined)->setChecked(true);
    peTimeRangeAdditionalDaysLeft->setValue(S->GanttRangeAutoDaysLeft());
    peTimeRangeAdditionalDaysRight->setValue(S->GanttRangeAutoDaysRight());
    // Only the day survives here; a start of 2.75 is written back as 2 even if the user changes
    // nothing.
    deTimeRangeStart->setDate(DateOfDays(S->GanttRangeStart()));
    deTimeRangeEnd->setDate(DateOfDays(S->GanttRangeEnd()));
    // Called directly, because setChecked sends no signal when the button already had that state,
    // and the two boxes would then keep their old visibility.
    cbTimeRangeAutoClick();
    // 7. Columns offered.
    FillVantrelColumns();
    // 8. Overlay list.
    FillOverlayImages();
    // 9. Tick the repeated columns by the rule the pagination uses (case-insensitive).
    for (int i = 0; i < clbColumns->count(); ++i) {
        // Has to follow FillVantrelColumns, which makes all items anew and unticked. The match is
        // by caption, so two columns with the same caption are ticked together.
        QListWidgetItem* item = clbColumns->item(i);
        item->setCheckState(S->ColumnsOnEachPage().IndexOf(item->text()) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
    // 10.
    cbHeaderOnEachPage->setChecked(S->HeaderOnEachPage());
    if (FOverlayImagesLocal->Count() == 0) {
        ShowOverlayImage(-1);
    } else {
        // CurImgID, the list row and the picture shown are moved to the first entry together, so
        // that they speak of the same picture.
        CurImgID = 0;
        lbOverlayImages->setCurrentRow(0);
        ShowOverlayImage(0);
    }
    // From here on a margin change updates preview and limits again. The border settings below do
    // not look at this flag.
    ISLoadingValues = false;
    // 11. Border (its check box's handler sets the dependent controls).
    cbShowBorder->setChecked(S->BorderVisible());
    // Needed besides the handler: a check box that already had the right state sends no signal.
    setBorderState();
    seBorderWidth->setValue(S->BorderWidth());
    spBorderColor->SetBrushColor(S->BorderColor());
    // 12.
    PageControl1->setCurrentIndex(0);
    SetActiveGroup(gbHeaderLeft);
    // The previews are drawn last, when fields and working copies hold the new options.
    ShowPreview();
    ShowTitleSettings();
    PreviewHeaderFooter();
    PreviewTitle();
}

void TPageSetupDlg::GetPrintPreviewOptions(TPrintPreviewOptions* S)
{
    if (!S)
        return;
    S->SetMarginLeftMM(seLeftMargin->value());
    S->SetMarginRightMM(seRightMargin->value());
    S->SetMarginHeaderMM(seHeaderMargin->value());
    S->SetMarginTitleMM(seTitleMargin->value());
    S->SetMarginTopMM(seTopMargin->value());
    S->SetMarginBottomMM(seBottomMargin->value());
    S->SetMarginFooterMM(seFooterMargin->value());
    // Zoom has no flag of its own. When this one and the two page-count flags are all false,
    // ShowPrintPreviewOptions selects chkZoom again.
    S->SetFitToPage(chkFitToPage->isChecked());
    S->SetZoom(ParsePrintZoom(edPrintZoom->text()));
    S->SetScaleToPagesWidth(chkFitToPageWidths->isChecked());
    S->SetScaleToPagesHeight(chkFitToPageHeights->isChecked());
    // A count of 0 is stored as 1, so the scaling is never asked to fit zero pages.
    S->SetScaleToPageWidthCount(std::max(1, edPagesWidth->value()));
    S->SetScaleToPageHeightCount(std::max(1, edPagesHeight->value()));
    S->Header()->Assign(FHeaderLocal.get());
    S->Footer()->Assign(FFooterLocal.get());
    S->Title()->Assign(FTitleLocal.get());
    S->OverlayImages()->Assign(FOverlayImagesLocal.get());
    // Background edits live in the buttons, the colour field and FBackgroundPicture until now.
    // They are gathered in the working copy first and then assigned to S as one.
    FBackgroundLocal->SetUseColor(cbFillBackground->isChecked());
    FBackgroundLocal->SetColor(spBackgroundColor->BrushColor());
    FBackgroundLocal->SetUsePicture(cbFillPicture->isChecked());
    FBackgroundLocal->SetPicture(FBackgroundPicture);
    S->Background()->Assign(FBackgroundLocal.get());
    S->SetPageBreak(cbRowPageBreak->isChecked());
    S->SetColumnBreak(cbColumnPageBreak->isChecked());
    S->SetShowTimeScaleAtBottom(cbShowTimeScaleAtBottom->isChecked());
    S->SetHeaderOnEachPage(cbHeaderOnEachPage->isChecked());
    S->SetGanttRangeAuto(cbTimeRangeAuto->isChecked());
    S->SetGanttRangeAutoDaysLeft(peTimeRangeAdditionalDaysLeft->value());
    S->SetGanttRangeAutoDaysRight(peTimeRangeAdditionalDaysRight->value());
    // Start and end are stored even while the automatic range is chosen, so the typed dates are
    // there when the user switches back.
    S->SetGanttRangeStart(DaysOfDate(deTimeRangeStart->date()));
    S->SetGanttRangeEnd(DaysOfDate(deTimeRangeEnd->date()));
    // The list is rebuilt from the ticks alone. A caption stored earlier that no longer matches a
    // listed column, for instance because the column is now hidden, drops out here.
    S->ColumnsOnEachPage().Clear();
    for (int i = 0; i < clbColumns->count(); ++i) {
        if (clbColumns->item(i)->checkState() == Qt::Checked)
            S->ColumnsOnEachPage().Add(clbColumns->item(i)->text());
    }
    S->SetBorderVisible(cbShowBorder->isChecked());
    S->SetBorderWidth(seBorderWidth->value());
    S->SetBorderColor(spBorderColor->BrushColor());
}

// Sections 1 to 6 are the header and footer boxes (SectionBox counts from 0), 7 is the title and 8
// the overlay pictures; other ids change nothing. Call it after ShowPrintPreviewOptions, which
// returns to the first page and to the left header box.
void TPageSetupDlg::FocusSection(int ASectionID, int AParamID)
{
    if (ASectionID >= 1 && ASectionID <= 6)
        SetActiveGroup(SectionBox(ASectionID - 1));
    if (ASectionID >= 1 && ASectionID <= 7)
        ShowSectionSettings();
    if (ASectionID >= 1 && ASectionID <= 6) {
        PageControl1->setCurrentIndex(1);
        // The focus is only noted here, as the dialog is not on screen yet; FormShow sets it.
        FFocusHeaderFooterText = true;
    } else if (ASectionID == 7) {
        PageControl1->setCurrentIndex(2);
        FFocusTitleText = true;
    } else if (ASectionID == 8) {
        PageControl1->setCurrentIndex(4);
        // An index outside the list still opens the page, but leaves the picture chosen by
        // ShowPrintPreviewOptions.
        if (AParamID >= 0 && AParamID < FOverlayImagesLocal->Count()) {
            lbOverlayImages->setCurrentRow(AParamID);
            ShowOverlayImage(AParamID);
        }
    }
}

void TPageSetupDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPageSetupDlg::FormShow()
{
    // Memo1 gets the focus only while the first inner tab is in front. Selecting the whole text
    // lets the user type over it at once.
    if (FFocusHeaderFooterText && PageControl2->currentIndex() == 0) {
        Memo1->setFocus();
        Memo1->selectAll();
    }
    if (FFocusTitleText) {
        Memo2->setFocus();
        Memo2->selectAll();
    }
}

void TPageSetupDlg::GanttFlatButton1Click()
{
    // Drops the field values only. Printer, paper and orientation were passed on when they were
    // chosen, and nothing here takes them back.
    done(mrCancel);
}

void TPageSetupDlg::GanttFlatButton2Click()
{
    done(mrOk);
}

// ---- page 0: printer, paper, orientation, margins ----

void TPageSetupDlg::cbPrintersChange()
{
    try {
        Printer().SetPrinterIndex(cbPrinters->ItemIndex());
        // Read after the switch, since the new printer may have another orientation. Paper formats
        // and preview follow in that order, and an exception at any step skips the remaining ones.
        if (Printer().Orientation() == poLandscape)
            chkLandscape->setChecked(true);
        else
            chkPortrait->setChecked(true);
        RefillPaperformats();
        ShowPreview();
    } catch (...) {
        // A printer that cannot be switched to leaves the dialog as it was.
    }
}

void TPageSetupDlg::cbPaperformatsChange()
{
    try {
        SetPaperFormat(cbPaperformats->ItemIndex());
    } catch (...) {
    }
    // Drawn even when setting the format failed, so the preview is refreshed on both paths.
    ShowPreview();
}

void TPageSetupDlg::chkLandscapeClick()
{
    // Takes effect on the printer at once rather than on OK; the preview is then drawn for the new
    // orientation.
    Printer().SetOrientation(poLandscape);
    ShowPreview();
}

void TPageSetupDlg::chkPortraitClick()
{
    Printer().SetOrientation(poPortrait);
    ShowPreview();
}

void TPageSetupDlg::lbPrinterSetupClick()
{
    if (!ChoosePrinterSetup())
        return;
    RefillPrinters();
    RefillPaperformats();
    PaintBorderGRID(-1);
    ShowPreview();
    // The setup dialog may have changed the orientation too. Neither refill touches the two
    // orientation buttons, so the printer change handler is run by hand.
    cbPrintersChange();
}

void TPageSetupDlg::seHeaderMarginChange()
{
    if (ISLoadingValues)
        return;
    // If setMargLimits then cuts a value, this handler runs again and redraws the preview; the
    // inner call to setMargLimits returns at once because of FInMarginLimits.
    ShowPreview();
    setMargLimits();
}

void TPageSetupDlg::seHeaderMarginEnter(TPageSetupSpinEdit* Sender)
{
    // The Tag tells which margin the field stands for; -1 is the value also used at start and when
    // a field loses the focus.
    PaintBorderGRID(Sender ? Sender->Tag : -1);
}

void TPageSetupDlg::seHeaderMarginExit()
{
    PaintBorderGRID(-1);
}

void TPageSetupDlg::setMargLimits()
{
    // Values set here fire the change handler again; the limits are settled once per change.
    if (FInMarginLimits || !HasPrinters())
        return;
    // Without a usable paper size there is nothing to measure against, and the ranges stay as they
    // are.
    const TPoint P = GetPaperSizeMM(Printer().DeviceCaps());
    if (P.X <= 0 || P.Y <= 0)
        return;
    // Has to be set before the first setRange, which moves a value lying outside the new range and
    // so fires the change handler.
    FInMarginLimits = true;
    const int left = seLeftMargin->value();
    const int right = seRightMargin->value();
    const int header = seHeaderMargin->value();
    const int title = seTitleMargin->value();
    const int top = seTopMargin->value();
    const int bottom = seBottomMargin->value();
    const int footer = seFooterMargin->value();
    // The limits keep header <= title <= top and footer <= bottom, and leave at least 1 mm between
    // opposite margins. On paper of 210 x 297 with left 20, right 15, top 20 and bottom 15, left
    // may go up to 210 - 15 - 1 = 194 and top up to 297 - 15 - 1 = 281.
    struct Limit {
        TPageSetupSpinEdit* spin;
        int min, max;
    };
    // Bounds first, all from the values as they stand; then applied in this order.
    const Limit limits[] = {
        {seLeftMargin, 0, P.X - right - 1},
        {seRightMargin, 0, P.X - left - 1},
        {seHeaderMargin, 0, title},
        {seFooterMargin, 0, bottom},
        {seTopMargin, title, P.Y - bottom - 1},
        {seTitleMargin, header, top},
        {seBottomMargin, footer, P.Y - top - 1},
    };
    for (const Limit& l : limits) {
        if (l.min < l.max) {
            l.spin->setRange(l.min, l.max);
            l.spin->setEnabled(true);
        } else {
            // No choice is left, for example for the header when the title margin is 0: its range
            // is 0 to 0. The field is fixed at that value and switched off until a later change
            // opens the range again.
            l.spin->setRange(l.min, l.min);
            l.spin->setEnabled(false);
            l.spin->setValue(l.min);
        }
    }
    FInMarginLimits = false;
}

// ---- page 3: time range and columns ----

void TPageSetupDlg::cbTimeRangeAutoClick()
{
    // Shows the box that belongs to the chosen kind of range and hides the other; the values in
    // the hidden box are kept.
    gbTimeRangeAuto->setVisible(cbTimeRangeAuto->isChecked());
    gbTimeRangeDefined->setVisible(cbTimeRangeDefined->isChecked());
}

void TPageSetupDlg::FillVantrelColumns()
{
    // Holds back repainting until the list is complete.
    clbColumns->setUpdatesEnabled(false);
    clbColumns->clear();
    if (FVantrel) {
        const auto add = [this](const QString& ACaption) {
            auto* item = new QListWidgetItem(ACaption, clbColumns);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Every column starts unticked; ShowPrintPreviewOptions sets the ticks afterwards.
            item->setCheckState(Qt::Unchecked);
        };
        // Only columns visible on screen are offered, the indicator column first. Items carry
        // nothing but the caption, which is also what ColumnsOnEachPage stores. Without a control
        // the list stays empty.
        if (FVantrel->IndicatorColumn() && FVantrel->IndicatorColumn()->Visible())
            add(FVantrel->IndicatorColumn()->Caption());
        const TGanttColumns* columns = FVantrel->Columns();
        for (int i = 0; columns && i < columns->Count(); ++i) {
            if (const TGanttColumn* column = columns->Items(i); column && column->Visible())
                add(column->Caption());
        }
    }
    clbColumns->setUpdatesEnabled(true);
}

// ---- page 5: border and background ----

void TPageSetupDlg::cbShowBorderClick()
{
    setBorderState();
}

// Colour button and width can be used only with a border; their values are kept and stored even
// when it is off.
void TPageSetupDlg::setBorderState()
{
    bnChangeBorderColor->SetEnabled(cbShowBorder->isChecked());
    seBorderWidth->setEnabled(cbShowBorder->isChecked());
}

void TPageSetupDlg::bnChangeBorderColorClick()
{
    TColor colour = spBorderColor->BrushColor();
    // The current colour goes in as the starting value, and the field changes only if the user
    // confirms.
    if (ChooseColor(colour))
        spBorderColor->SetBrushColor(colour);
}

void TPageSetupDlg::bnChangeBackgroundColorClick()
{
    TColor colour = spBackgroundColor->BrushColor();
    if (!ChooseColor(colour))
        return;
    // Picking a colour also selects the colour fill, so the choice shows without a second click. A
    // cancelled choice has returned above and leaves the fill as it was.
    cbFillBackground->setChecked(true);
    spBackgroundColor->SetBrushColor(colour);
}

void TPageSetupDlg::bnChangeBackgroundImageClick()
{
    QString fileName;
    if (!ChooseOpenPicture(fileName))
        return;
    // Selected before loading, so the picture option stays chosen even if the file cannot be read.
    // In that case the user sees the reason, and the preview is redrawn from whatever
    // FBackgroundPicture then holds.
    cbFillPicture->setChecked(true);
    QString reason;
    if (!FBackgroundPicture.LoadFromFile(fileName, &reason))
        MessageDlg(reason, mtError, {mbOK});
    ShowBackgroundPicture();
}

void TPageSetupDlg::ShowBackgroundPicture()
{
    // Stays null for an empty picture or a failed conversion, and setting a null pixmap clears the
    // preview.
    QPixmap shown;
    if (!FBackgroundPicture.Empty()) {
        try {
            TBitmap bitmap;
            bitmap.Assign(*FBackgroundPicture.Graphic());
            // Fits the picture into the preview without distorting it: 400 x 200 in a field of 100
            // x 100 becomes 100 x 50.
            shown = QPixmap::fromImage(bitmap.Image()).scaled(previewBackgroundImage->size(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation);
        } catch (...) {
            shown = QPixmap();
        }
    }
    previewBackgroundImage->setPixmap(shown);
}

// ---- entry for the print preview ----

TModalResult ExecutePageSetupDlg(QWidget* AOwner, TVantrel* AVantrel, TPrintPreviewOptions& AOptions, int ASectionID,
                                 int AParamID)
{
    TPageSetupDlg dialog(AOwner, AVantrel);
    // Filling comes before focusing a section, because it resets page and section; both come
    // before the dialog is shown.
    dialog.ShowPrintPreviewOptions(&AOptions);
    if (ASectionID != -1)
        dialog.FocusSection(ASectionID, AParamID);
    const TModalResult result = ShowModalForm(dialog);
    if (result == mrOk)
        dialog.GetPrintPreviewOptions(&AOptions);
    // Any result other than OK, such as closing the window, is reported as cancel, and the options
    // have not been written.
    return result == mrOk ? mrOk : mrCancel;
}

namespace {

// Lends the dialog to the component, which fills it, runs it and reads it back.
class TPageSetupDlgWindow final : public TPageSetupWindow {
public:
    TPageSetupDlgWindow(QWidget* AOwner, TVantrel* AVantrel) : FDialog(AOwner, AVantrel) {}
    // The reference is good only as long as this object lives, since the dialog is a member of it.
    QDialog& Form() override { return FDialog; }
    void ShowPrintPreviewOptions(TPrintPreviewOptions* AOptions) override { FDialog.ShowPrintPreviewOptions(AOptions); }
    void GetPrintPreviewOptions(TPrintPreviewOptions* AOptions) override { FDialog.GetPrintPreviewOptions(AOptions); }
    // Asked for separately because GetPrintPreviewOptions does not write the orientation.
    bool Landscape() override { return FDialog.chkLandscape->isChecked(); }

private:
    TPageSetupDlg FDialog;
};

} // namespace

// The caller owns the window and with it the dialog. Unlike ExecutePageSetupDlg, this neither
// fills nor runs it; that is left to the caller.
std::unique_ptr<TPageSetupWindow> MakePageSetupWindow(QWidget* AOwner, TVantrel* AVantrel)
{
    return std::make_unique<TPageSetupDlgWindow>(AOwner, AVantrel);
}

} // namespace vantrel
