// The page setup dialog's header and footer, title and overlay picture pages: they edit the
// dialog's working copies and preview them.

#include "print/dlgganttprintpreview_pagesetupdlg.h"

#include "foundation/ganttconsts.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttuicomps.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/combobox.h"
#include "platform/font.h"
#include "print/dlgganttprintpreview_pagesetupdlg_import.h"
#include "print/ganttprintpreview.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QTextCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <cmath>

namespace vantrel {

namespace {

/// Sets a flag for its lifetime and puts back the value it had.
class TLoadingScope {
public:
    // The previous value is remembered rather than assuming false, so a scope opened inside
    // another leaves the flag set until the outer one ends.
    explicit TLoadingScope(bool& AFlag) : m_flag(AFlag), m_previous(AFlag) { m_flag = true; }
    ~TLoadingScope() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};

// Any value other than centre or right becomes left, and any value other than centre or bottom
// becomes top, so the result has one flag for each direction. For example, taRightJustify with
// taAlignBottom gives AlignRight | AlignBottom.
Qt::Alignment AlignmentOf(TAlignment AHorz, TVerticalAlignment AVert)
{
    Qt::Alignment flags = AHorz == taCenter ? Qt::AlignHCenter : AHorz == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    flags |= AVert == taVerticalCenter ? Qt::AlignVCenter : AVert == taAlignBottom ? Qt::AlignBottom : Qt::AlignTop;
    return flags;
}

/// A label that previews a text band: the text in its font and colour on its background.
void ShowTextBand(QLabel* ALabel, const QString& AText, const TFont& AFont, TColor AColor, TAlignment AHorz,
                  TVerticalAlignment AVert)
{
    QString shown = AText;
    // Section and title texts are stored with CR LF, while the label needs a plain LF for each
    // line break.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ALabel->setText(shown);
    // Plain text keeps Qt from detecting markup: a text such as "<b>Plan</b>" is shown literally.
    ALabel->setTextFormat(Qt::PlainText);
    ALabel->setFont(AFont.ToQFont());
    ALabel->setAlignment(AlignmentOf(AHorz, AVert));
    QPalette palette = ALabel->palette();
    // clNone is not a paintable colour, so a band without a background is previewed on white.
    palette.setColor(QPalette::Window, AColor == clNone ? QColor(Qt::white) : ToQColor(AColor));
    palette.setColor(QPalette::WindowText, ToQColor(AFont.Color()));
    ALabel->setPalette(palette);
}

// Tags 1 to 3 change the horizontal alignment and 4 to 6 the vertical one; any other tag changes
// nothing. Callers pass in both current values and write both back, so the direction that was not
// clicked keeps its setting. With left and top set, tag 3 gives right and top.
void ApplyAlignmentTag(int ATag, TAlignment& AHorz, TVerticalAlignment& AVert)
{
    switch (ATag) {
    case 1: AHorz = taLeftJustify; break;
    case 2: AHorz = taCenter; break;
    case 3: AHorz = taRightJustify; break;
    case 4: AVert = taAlignTop; break;
    case 5: AVert = taVerticalCenter; break;
    case 6: AVert = taAlignBottom; break;
    default: break;
    }
}

QPixmap PictureAsPixmap(const TPicture& APicture)
{
    // An empty picture gives a null pixmap, which the caller tests before scaling.
    if (APicture.Empty())
        return QPixmap();
    TBitmap bitmap;
    bitmap.Assign(*APicture.Graphic());
    return QPixmap::fromImage(bitmap.Image());
}

} // namespace

// Converts the memo's text to the stored form. The memo reports a line break as LF, so "a", LF,
// "b" with 3 characters becomes 4 characters with CR LF. SetMemoText is the way back, and text
// must pass through this pair to keep the stored line breaks uniform.
QString TPageSetupDlg::MemoText(const QPlainTextEdit* AMemo)
{
    QString text = AMemo->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TPageSetupDlg::SetMemoText(QPlainTextEdit* AMemo, const QString& AText)
{
    QString shown = AText;
    // The CR LF pairs go first. If lone CRs were replaced before them, each pair would turn into
    // two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Setting the text emits the memo's change signal, puts the caret at the start and drops the
    // undo history. Callers that merely display a value therefore hold a TLoadingScope.
    AMemo->setPlainText(shown);
}

// ---- page 1: header and footer sections ----

TSectionGroupBox* TPageSetupDlg::SectionBox(int AIndex) const
{
    // Index 0 to 5 runs header left, centre, right, then footer left, centre, right. SectionLabel,
    // SectionImage and SectionOf use the same order, so one index names the box, its two previews
    // and its settings; a change to one of the four must be made in all.
    TSectionGroupBox* const boxes[] = {gbHeaderLeft, gbHeaderCenter, gbHeaderRight, gbFooterLeft, gbFooterCenter, gbFooterRight};
    return AIndex >= 0 && AIndex < 6 ? boxes[AIndex] : nullptr;
}

TClickLabel* TPageSetupDlg::SectionLabel(int AIndex) const
{
    TClickLabel* const labels[] = {HdrLeftLabel, HdrMiddleLabel, HdrRightLabel, FtrLeftLabel, FtrMiddleLabel, FtrRightLabel};
    return AIndex >= 0 && AIndex < 6 ? labels[AIndex] : nullptr;
}

TClickLabel* TPageSetupDlg::SectionImage(int AIndex) const
{
    TClickLabel* const images[] = {HdrLeftImg, HdrMiddleImg, HdrRightImg, FtrLeftImg, FtrMiddleImg, FtrRightImg};
    return AIndex >= 0 && AIndex < 6 ? images[AIndex] : nullptr;
}

TFooterHeaderSectionSettings* TPageSetupDlg::SectionOf(int AIndex) const
{
    // Both working copies must exist before either is used, so a header index also gives null
    // while the footer copy is absent. Callers test for null.
    if (!FHeaderLocal || !FFooterLocal)
        return nullptr;
    switch (AIndex) {
    case 0: return FHeaderLocal->LeftSection();
    case 1: return FHeaderLocal->CenterSection();
    case 2: return FHeaderLocal->RightSection();
    case 3: return FFooterLocal->LeftSection();
    case 4: return FFooterLocal->CenterSection();
    case 5: return FFooterLocal->RightSection();
    default: return nullptr;
    }
}

// Makes one box the active section and loads its settings into the edit controls. All six marks
// are removed before the new one is set, so at most one box is active; a null Sender leaves none
// active, and the editing handlers then do nothing.
void TPageSetupDlg::SetActiveGroup(TSectionGroupBox* Sender)
{
    const auto mark = [](TSectionGroupBox* ABox, bool AActive) {
        // The tag is what GetActiveSection reads; the bold font and the title colour merely show
        // it.
        ABox->Tag = AActive ? 1 : 0;
        QFont font = ABox->font();
        font.setBold(AActive);
        ABox->setFont(font);
        ABox->setStyleSheet(AActive ? QStringLiteral("QGroupBox::title { color: #800000; }")
                                    : QStringLiteral("QGroupBox::title { color: black; }"));
    };
    for (int i = 0; i < 6; ++i)
        mark(SectionBox(i), false);
    if (Sender)
        mark(Sender, true);
    // This must follow the marking, because it finds its section through the tags.
    ShowSectionSettings();
}

// Looks for the box with tag 1 and returns its settings from the working copies. The result is
// null when no box is marked or when SectionOf has no copies to offer.
TFooterHeaderSectionSettings* TPageSetupDlg::GetActiveSection() const
{
    for (int i = 0; i < 6; ++i) {
        if (SectionBox(i)->Tag == 1)
            return SectionOf(i);
    }
    return nullptr;
}

void TPageSetupDlg::ShowSectionSettings()
{
    // Filling the controls can fire their change handlers. While the flag is set they return at
    // once, so a half-loaded page is not written back into the section.
    const TLoadingScope loading(ISLoadingValues);
    TFooterHeaderSectionSettings* section = GetActiveSection();
    // Without an active section the controls keep what they show.
    if (!section)
        return;
    SetMemoText(Memo1, section->Text());
    // Tab 1 is the picture and tab 0 the text; PageControl2Change stores the choice by the same
    // rule.
    PageControl2->setCurrentIndex(section->IsImage() ? 1 : 0);
    // The enum value serves directly as the item index, so the combo box entries must stay in the
    // order of TFooterHeaderImageDisplayMode.
    cbHdrFtrImageMode->SetItemIndex(section->ImageMode());
    bnHdrFtrClearImage->SetEnabled(!section->Picture().Empty());
}

// Redraws all six bands from the working copies, whichever one was edited. For each band either
// the text label or the picture label is visible, depending on IsImage.
void TPageSetupDlg::PreviewHeaderFooter()
{
    for (int i = 0; i < 6; ++i) {
        const TFooterHeaderSectionSettings* section = SectionOf(i);
        if (!section)
            continue;
        TClickLabel* label = SectionLabel(i);
        TClickLabel* image = SectionImage(i);
        label->setVisible(!section->IsImage());
        image->setVisible(section->IsImage());
        ShowTextBand(label, section->Text(), section->Font(), section->Color(), section->HorzAlignment(),
                     section->VertAlignment());
        // The picture as it will be printed into the band; any failure leaves the preview empty.
        QPixmap shown;
        if (section->IsImage() && !section->Picture().Empty()) {
            try {
                // The bitmap has the size of the preview label, so stretching, tiling and
                // alignment are worked out for the label's rectangle.
                TBitmap bitmap(image->width(), image->height());
                putImage(bitmap.Canvas(), section->Picture().Graphic(), TRect(0, 0, image->width(), image->height()),
                         section->ImageMode(), section->VertAlignment(), section->HorzAlignment(), true);
                shown = QPixmap::fromImage(bitmap.Image());
            } catch (...) {
                shown = QPixmap();
            }
        }
        // Set even when the pixmap is null, so that a cleared picture or a section switched to
        // text does not leave the old preview behind.
        image->setPixmap(shown);
    }
}

void TPageSetupDlg::Memo1Change()
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    // The flag tells a person's edit from ShowSectionSettings filling the memo. The other section
    // handlers start with the same test, which also covers the case of no active section.
    if (ISLoadingValues || !section)
        return;
    section->SetText(MemoText(Memo1));
    PreviewHeaderFooter();
}

void TPageSetupDlg::PageControl2Change()
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    if (ISLoadingValues || !section)
        return;
    section->SetIsImage(PageControl2->currentIndex() == 1);
    PreviewHeaderFooter();
}

// The tag carries the clicked button's alignment as ApplyAlignmentTag reads it; one click changes
// one direction.
void TPageSetupDlg::btnHdrFtrAlignClick(int ATag)
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    if (ISLoadingValues || !section)
        return;
    TAlignment horz = section->HorzAlignment();
    TVerticalAlignment vert = section->VertAlignment();
    ApplyAlignmentTag(ATag, horz, vert);
    section->SetHorzAlignment(horz);
    section->SetVertAlignment(vert);
    PreviewHeaderFooter();
}

void TPageSetupDlg::bnHeaderFooterFontDialogClick()
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    if (ISLoadingValues || !section)
        return;
    // The chooser works on a copy, so cancelling leaves the section's font as it was.
    TFont font(section->Font());
    if (!ChooseFont(font))
        return;
    section->SetFont(font);
    PreviewHeaderFooter();
}

void TPageSetupDlg::bnHeaderBackgroundDialogClick()
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    if (ISLoadingValues || !section)
        return;
    // As with the font, the section receives the colour once the chooser has been confirmed.
    TColor colour = section->Color();
    if (!ChooseColor(colour))
        return;
    section->SetColor(colour);
    PreviewHeaderFooter();
}

// Inserts a keyword at the caret of the section memo. ID counts from 1, so ID 1 takes element 0 of
// TAutoTextKeywords; an ID outside the list is ignored. Selected text is not replaced, since the
// caret position alone decides where the keyword goes.
void TPageSetupDlg::InsertAutoText(int ID)
{
    if (ID < 1 || ID > static_cast<int>(TAutoTextKeywords.size()))
        return;
    // The stored text counts a line break as two characters (CR LF); the memo holds one.
    const QString text = MemoText(Memo1);
    const int memoCaret = Memo1->textCursor().position();
    const int lineBreaksBefore = static_cast<int>(Memo1->toPlainText().left(memoCaret).count(QLatin1Char('\n')));
    // Each line break before the caret adds one character in the stored form. With "a", LF, "b"
    // and the caret at the end, memoCaret is 3 and one break precedes it, so c is 4, the end of
    // the CR LF text. Without this the keyword would land one place too early per line.
    const int c = memoCaret + lineBreaksBefore;
    const QString& keyword = TAutoTextKeywords[static_cast<size_t>(ID - 1)];
    // No loading scope is held here, so Memo1Change is free to store the new text and refresh the
    // preview.
    SetMemoText(Memo1, text.left(c) + keyword + text.mid(c));
    QTextCursor cursor = Memo1->textCursor();
    // The new text put the caret at the start. The position counts in memo characters, so it
    // builds on memoCaret and not on c: caret 3 and a keyword of 6 characters give 9.
    cursor.setPosition(memoCaret + static_cast<int>(keyword.size()));
    Memo1->setTextCursor(cursor);
}

void TPageSetupDlg::bnHdrFtrSelectImageClick()
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    if (ISLoadingValues || !section)
        return;
    QString fileName;
    if (!ChooseOpenPicture(fileName))
        return;
    // The section turns into a picture section once a file is chosen, before loading, and stays
    // one if the load fails. Cancelling the chooser changes nothing.
    section->SetIsImage(true);
    QString reason;
    if (!section->Picture().LoadFromFile(fileName, &reason))
        MessageDlg(reason, mtError, {mbOK});
    PreviewHeaderFooter();
    // The button follows the picture actually held after the attempt, not the success of the load.
    bnHdrFtrClearImage->SetEnabled(!section->Picture().Empty());
}

void TPageSetupDlg::bnHdrFtrClearImageClick()
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    if (ISLoadingValues || !section)
        return;
    // Clearing keeps the section in picture mode; its preview is then blank and its text does not
    // come back.
    section->SetIsImage(true);
    section->Picture().Clear();
    PreviewHeaderFooter();
}

void TPageSetupDlg::cbHdrFtrImageModeChange()
{
    TFooterHeaderSectionSettings* section = GetActiveSection();
    if (ISLoadingValues || !section)
        return;
    const int index = cbHdrFtrImageMode->ItemIndex();
    // An index outside the enum's range, such as -1 for no selection, is not cast and leaves the
    // stored mode alone.
    if (index >= idmStretch && index <= idmTile)
        section->SetImageMode(static_cast<TFooterHeaderImageDisplayMode>(index));
    PreviewHeaderFooter();
}

// ---- page 2: title ----

void TPageSetupDlg::ShowTitleSettings()
{
    // Keeps Memo2Change and cbTitleOnEachPageClick from writing back while the two controls are
    // filled.
    const TLoadingScope loading(ISLoadingValues);
    SetMemoText(Memo2, FTitleLocal->Text());
    cbTitleOnEachPage->setChecked(FTitleLocal->TitleOnEachPage());
}

// Takes everything from the working copy and nothing from the controls, so a handler must store
// its value before calling this.
void TPageSetupDlg::PreviewTitle()
{
    ShowTextBand(TitleLabel, FTitleLocal->Text(), FTitleLocal->Font(), FTitleLocal->Color(), FTitleLocal->HorzAlignment(),
                 FTitleLocal->VertAlignment());
}

void TPageSetupDlg::btnTitleAlignClick(int ATag)
{
    if (ISLoadingValues)
        return;
    TAlignment horz = FTitleLocal->HorzAlignment();
    TVerticalAlignment vert = FTitleLocal->VertAlignment();
    // Changes one of the two directions; the other is written back with the value just read.
    ApplyAlignmentTag(ATag, horz, vert);
    FTitleLocal->SetHorzAlignment(horz);
    FTitleLocal->SetVertAlignment(vert);
    PreviewTitle();
}

void TPageSetupDlg::Memo2Change()
{
    if (ISLoadingValues)
        return;
    FTitleLocal->SetText(MemoText(Memo2));
    PreviewTitle();
}

void TPageSetupDlg::cbTitleOnEachPageClick()
{
    if (ISLoadingValues)
        return;
    // No preview follows, because the title label does not depend on this setting.
    FTitleLocal->SetTitleOnEachPage(cbTitleOnEachPage->isChecked());
}

void TPageSetupDlg::bnTitleFontDialogClick()
{
    if (ISLoadingValues)
        return;
    // A copy goes to the chooser, so the title keeps its font when the person cancels.
    TFont font(FTitleLocal->Font());
    if (!ChooseFont(font))
        return;
    FTitleLocal->SetFont(font);
    PreviewTitle();
}

void TPageSetupDlg::bnTitleBackgroundClick()
{
    if (ISLoadingValues)
        return;
    TColor colour = FTitleLocal->Color();
    if (!ChooseColor(colour))
        return;
    FTitleLocal->SetColor(colour);
    PreviewTitle();
}

// ---- page 4: overlay pictures ----

bool TPageSetupDlg::ValidImage() const
{
    // CurImgID is -1 when no picture is selected. The upper bound matters as well, because the
    // list can shrink while an index is held.
    return CurImgID >= 0 && CurImgID < FOverlayImagesLocal->Count();
}

// Rebuilds the list box so that row i shows overlay i. Selecting and deleting use the row number
// as the index into the working copy, so the two must stay in step.
void TPageSetupDlg::FillOverlayImages()
{
    lbOverlayImages->setUpdatesEnabled(false);
    lbOverlayImages->clear();
    for (int i = 0; i < FOverlayImagesLocal->Count(); ++i)
        lbOverlayImages->addItem(FOverlayImagesLocal->Items(i)->GetDisplayName());
    lbOverlayImages->setUpdatesEnabled(true);
}

void TPageSetupDlg::bnOverlayImageAddClick()
{
    if (ISLoadingValues)
        return;
    if (!AddOverlayImageFromFile(*FOverlayImagesLocal))
        return;
    FillOverlayImages();
    // AddOverlayImage appends, so the new picture has the last index. The list is refilled first,
    // because the row has to exist before it can be made current.
    CurImgID = FOverlayImagesLocal->Count() - 1;
    lbOverlayImages->setCurrentRow(CurImgID);
    ShowOverlayImage(CurImgID);
}

// Loads one overlay into the controls of the page. ID -1 stands for no picture: the controls go to
// neutral values and are disabled. That branch does not touch CurImgID, so the delete handlers set
// it to -1 themselves.
void TPageSetupDlg::ShowOverlayImage(int ID)
{
    // Held to the end of the method, so the spin edits, check boxes and radio buttons cannot write
    // their interim values into a picture.
    const TLoadingScope loading(ISLoadingValues);
    QWidget* const properties[] = {cbOverlayAutoAlignTo, cbAlignTo, cbOverlayAlignTo, seOverlayHeight,
                                   seOverlayWidth, cbOverlayProportional, cbOverlayAutoSize};
    if (ID == -1) {
        prOverlayImagePreview->setPixmap(QPixmap());
        cbOverlayAutoAlignTo->setChecked(true);
        cbOverlayAlignTo->SetItemIndex(0);
        // 0 is below the minimum: the spin edits show 1.
        seOverlayHeight->setValue(0);
        seOverlayWidth->setValue(0);
        cbOverlayProportional->setChecked(false);
        cbOverlayAutoSize->setChecked(false);
        for (QWidget* w : properties)
            w->setEnabled(false);
        bnDeleteOverlay->SetEnabled(false);
        bnDeleteAllOverlay->SetEnabled(false);
        bnOverlayImgChange->SetEnabled(false);
        return;
    }
    const TOverlayImageEntity* image = FOverlayImagesLocal->Items(ID);
    if (!image)
        return;
    // From here on the edit handlers work on this picture. It is set after the null test, so an ID
    // without a picture keeps the former selection.
    CurImgID = ID;
    for (QWidget* w : properties)
        w->setEnabled(true);
    QPixmap shown;
    try {
        shown = PictureAsPixmap(image->Picture());
        if (!shown.isNull())
            shown = shown.scaled(prOverlayImagePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } catch (...) {
        // A picture that cannot be drawn gives an empty preview, and its settings can still be
        // edited.
        shown = QPixmap();
    }
    prOverlayImagePreview->setPixmap(shown);
    (image->AutoAlignTo() ? cbOverlayAutoAlignTo : cbAlignTo)->setChecked(true);
    cbOverlayAlignTo->SetItemIndex(image->AlignTo());
    seOverlayHeight->setValue(image->HeightMM());
    seOverlayWidth->setValue(image->WidthMM());
    // The box shows the opposite of the stored flag: Stretched true means unchecked.
    // cbOverlayProportionalClick inverts it again when storing.
    cbOverlayProportional->setChecked(!image->Stretched());
    cbOverlayAutoSize->setChecked(image->AutoScaleOptions()->AutoScale());
    bnDeleteOverlay->SetEnabled(true);
    bnDeleteAllOverlay->SetEnabled(true);
    bnOverlayImgChange->SetEnabled(true);
    // Must come after the loop that enables all the property controls and after the radio buttons
    // are set: the anchor list is usable with a fixed alignment and not with the automatic one.
    cbOverlayAlignTo->setEnabled(cbAlignTo->isChecked());
}

void TPageSetupDlg::lbOverlayImagesClick()
{
    ShowOverlayImage(lbOverlayImages->currentRow());
}

void TPageSetupDlg::cbOverlayAutoAlignToClick()
{
    // Runs before the flag test, so the anchor list also follows the radio buttons while values
    // are being loaded.
    cbOverlayAlignTo->setEnabled(cbAlignTo->isChecked());
    if (ISLoadingValues || !ValidImage())
        return;
    TOverlayImageEntity* image = FOverlayImagesLocal->Items(CurImgID);
    image->SetAutoAlignTo(cbOverlayAutoAlignTo->isChecked());
    const int anchor = cbOverlayAlignTo->ItemIndex();
    // The anchor is stored with automatic alignment off. Switching to automatic therefore keeps
    // the last AlignTo, and an index outside the enum is ignored.
    if (!image->AutoAlignTo() && anchor >= atTopLeft && anchor <= atBottomLeft)
        image->SetAlignTo(static_cast<TOverlayAlignToMode>(anchor));
}

void TPageSetupDlg::seOverlayHeightChange()
{
    if (ISLoadingValues || !ValidImage())
        return;
    // The height is stored by itself; the width is not adjusted to keep the aspect.
    FOverlayImagesLocal->Items(CurImgID)->SetHeightMM(seOverlayHeight->value());
}

void TPageSetupDlg::seOverlayWidthChange()
{
    if (ISLoadingValues || !ValidImage())
        return;
    FOverlayImagesLocal->Items(CurImgID)->SetWidthMM(seOverlayWidth->value());
}

void TPageSetupDlg::cbOverlayProportionalClick()
{
    if (ISLoadingValues || !ValidImage())
        return;
    FOverlayImagesLocal->Items(CurImgID)->SetStretched(!cbOverlayProportional->isChecked());
}

void TPageSetupDlg::cbOverlayAutoSizeClick()
{
    if (ISLoadingValues || !ValidImage())
        return;
    FOverlayImagesLocal->Items(CurImgID)->AutoScaleOptions()->SetAutoScale(cbOverlayAutoSize->isChecked());
}

void TPageSetupDlg::bnOverlayImgChangeClick()
{
    if (ISLoadingValues || !ValidImage())
        return;
    TOverlayImageEntity* image = FOverlayImagesLocal->Items(CurImgID);
    QString fileName;
    if (!ChooseOpenPicture(fileName))
        return;
    // The file is loaded into a separate picture, so a failed load leaves the overlay with its old
    // picture, caption and size.
    TPicture loaded;
    QString reason;
    if (!loaded.LoadFromFile(fileName, &reason)) {
        MessageDlg(reason, mtError, {mbOK});
        return;
    }
    image->SetPicture(loaded);
    image->SetCaption(QFileInfo(fileName).fileName());
    if (QListWidgetItem* item = lbOverlayImages->item(CurImgID))
        item->setText(image->GetDisplayName());
    // A picture without width keeps the height; a height from the aspect is at least 1 mm.
    if (loaded.Width() > 0) {
        // The width stays and the height follows the new aspect. A picture of 400 x 200 at 30 mm
        // becomes 15 mm high; one of 3000 x 20 would give 0.2 mm, rounds to 0 and is raised to 1.
        const double height = double(loaded.Height()) / double(loaded.Width()) * image->WidthMM();
        image->SetHeightMM(std::max(1, static_cast<int>(std::nearbyint(height))));
    }
    // Automatic scaling is switched on even if the person had turned it off for the old picture,
    // and both recorded page sizes go back to 0.
    image->AutoScaleOptions()->SetAutoScale(true);
    image->AutoScaleOptions()->SetOriginalPage_WidthMM(0);
    image->AutoScaleOptions()->SetOriginalPage_HeightMM(0);
    // Brings the new preview, height and automatic scaling into the controls, which still show the
    // old values.
    ShowOverlayImage(CurImgID);
}

void TPageSetupDlg::bnDeleteOverlayClick()
{
    if (ISLoadingValues || !ValidImage())
        return;
    const QString name = FOverlayImagesLocal->Items(CurImgID)->GetDisplayName();
    const QString question = QStringLiteral("Wollen Sie wirklich das ausgewählte Bild ") + QChar(0x60) + name + QChar(0x60) +
                             QStringLiteral(" löschen?");
    if (MessageDlg(question, mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return;
    // The index is copied, so the overlay and its list row are removed at the same position even
    // if removing the row changes the current row and with it CurImgID.
    const int removed = CurImgID;
    FOverlayImagesLocal->Delete(removed);
    // takeItem hands the item over to the caller, who has to delete it.
    delete lbOverlayImages->takeItem(removed);
    // The picture before the removed one is selected next. Removing index 2 selects 1; removing
    // index 0 selects the new index 0 if pictures remain, otherwise -1.
    const int next = removed > 0 ? removed - 1 : (FOverlayImagesLocal->Count() > 0 ? 0 : -1);
    CurImgID = next;
    lbOverlayImages->setCurrentRow(next);
    ShowOverlayImage(next);
}

void TPageSetupDlg::bnDeleteAllOverlayClick()
{
    // ValidImage is not asked, because this command does not depend on a selected picture.
    if (ISLoadingValues)
        return;
    if (MessageDlg(QStringLiteral("Wollen Sie wirklich alle Bilder löschen?"), mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return;
    FOverlayImagesLocal->Clear();
    lbOverlayImages->clear();
    // Set before the empty display, since ShowOverlayImage(-1) does not reset it.
    CurImgID = -1;
    ShowOverlayImage(-1);
}

} // namespace vantrel
