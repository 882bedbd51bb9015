// The page setup dialog's header and footer, title and overlay picture pages: each control
// edits the working copy of what it shows, and only that.

#include "pagesetuptestsupport.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include "foundation/ganttuicomps.h"
#include "platform/combobox.h"

#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// textCursor() returns a copy, so moving it has no effect on the memo until setTextCursor hands it
// back.
void PutCaret(QPlainTextEdit* AMemo, int APosition)
{
    QTextCursor cursor = AMemo->textCursor();
    cursor.setPosition(APosition);
    AMemo->setTextCursor(cursor);
}

} // namespace

// ---- sections ----

TEST_F(PageSetupBench, TheHeaderLeftSectionIsActiveWhenFilled)
{
    // Set before Open, since the dialog works on a copy of the settings and later changes to
    // Options would not reach it.
    Options.Header()->LeftSection()->SetText(QStringLiteral("links"));
    Open();
    // A box's Tag marks the active section: 1 for the active one, 0 for the others.
    EXPECT_EQ(Dialog->gbHeaderLeft->Tag, 1);
    EXPECT_EQ(Dialog->GetActiveSection(), Dialog->HeaderLocal()->LeftSection());
    EXPECT_EQ(Dialog->Memo1->toPlainText(), QStringLiteral("links"));
}

TEST_F(PageSetupBench, ClickingABoxItsLabelOrItsImageMakesItActive)
{
    Options.Footer()->RightSection()->SetText(QStringLiteral("rechts unten"));
    // A section in picture mode still has its text, and the memo goes on showing it, as the check
    // on Memo1 below confirms.
    Options.Footer()->RightSection()->SetIsImage(true);
    Open();
    // The three ways to activate a section are tried in turn: the label here, then a picture, then
    // the box itself. Each must also move the memo and the tab along.
    Dialog->FtrRightLabel->OnMouseDown();
    EXPECT_EQ(Dialog->GetActiveSection(), Dialog->FooterLocal()->RightSection());
    EXPECT_EQ(Dialog->gbHeaderLeft->Tag, 0);
    EXPECT_EQ(Dialog->Memo1->toPlainText(), QStringLiteral("rechts unten"));
    EXPECT_EQ(Dialog->PageControl2->currentIndex(), 1) << "a picture section shows the picture tab";
    Dialog->HdrMiddleImg->OnMouseDown();
    EXPECT_EQ(Dialog->GetActiveSection(), Dialog->HeaderLocal()->CenterSection());
    Dialog->gbFooterLeft->OnClick();
    EXPECT_EQ(Dialog->GetActiveSection(), Dialog->FooterLocal()->LeftSection());
    // The footer's left section is not in picture mode, so activating it brings the text tab back.
    EXPECT_EQ(Dialog->PageControl2->currentIndex(), 0);
}

TEST_F(PageSetupBench, MemoTextIsStoredWithCrLfAndEditsOnlyTheCopy)
{
    Open();
    // The memo breaks lines with LF alone. The section stores CR LF, while the preview label gets
    // LF again.
    Dialog->Memo1->setPlainText(QStringLiteral("eins\nzwei"));
    EXPECT_EQ(Dialog->HeaderLocal()->LeftSection()->Text(), QStringLiteral("eins\r\nzwei"));
    // The caller's settings stay empty: the edit has gone only into the dialog's own header, from
    // which ReadBack takes it.
    EXPECT_EQ(Options.Header()->LeftSection()->Text(), QString());
    EXPECT_EQ(Dialog->HdrLeftLabel->text(), QStringLiteral("eins\nzwei"));
    EXPECT_EQ(ReadBack()->Header()->LeftSection()->Text(), QStringLiteral("eins\r\nzwei"));
}

// Caret positions and stored text count differently. In "a\r\nb" the b is at position 2 in the
// memo but at index 3 in the stored string, so inserting must not use the caret as an index into
// the stored text.
struct AutoTextCase {
    const char* text;  // the stored text, line breaks CR LF
    int caret;         // in the memo (one character per line break)
    int tag;
    const char* result;
    // The starting caret plus the keyword's length: 6 plus the six characters of [Page] gives 12.
    int caretAfter;
    const char* name;
};

// Joins the dialog fixture with the table's parameter, so each row starts with fresh settings and
// a fresh dialog.
class PageSetupAutoText : public PageSetupBench, public ::testing::WithParamInterface<AutoTextCase> {};

TEST_P(PageSetupAutoText, InsertsTheKeywordAtTheCaretAndPutsTheCaretAfterIt)
{
    const AutoTextCase& c = GetParam();
    // The text has to be in place before Open, and the caret is set after it, because loading
    // fills the memo.
    Options.Header()->LeftSection()->SetText(QString::fromLatin1(c.text));
    Open();
    PutCaret(Dialog->Memo1, c.caret);
    Dialog->InsertAutoText(c.tag);
    EXPECT_EQ(Dialog->HeaderLocal()->LeftSection()->Text(), QString::fromLatin1(c.result));
    EXPECT_EQ(Dialog->Memo1->textCursor().position(), c.caretAfter);
}

// Tag 1 inserts the time, 3 date and time, 4 the page, 5 the page count and 6 both page numbers.
// In startOfTheSecondLine the caret moves from 2 by the 15 characters of [PageFromPages] to 17,
// with the CR LF counted as one.
INSTANTIATE_TEST_SUITE_P(
    Keywords, PageSetupAutoText,
    ::testing::Values(AutoTextCase{"Seite ", 6, 4, "Seite [Page]", 12, "pageAtTheEnd"},
                      AutoTextCase{"Plan", 0, 4, "[Page]Plan", 6, "pageAtTheStart"},
                      AutoTextCase{"a\r\nb", 3, 1, "a\r\nb[Time]", 9, "afterALineBreak"},
                      AutoTextCase{"a\r\nb", 2, 6, "a\r\n[PageFromPages]b", 17, "startOfTheSecondLine"},
                      AutoTextCase{"", 0, 3, "[DateTime]", 10, "emptyText"},
                      AutoTextCase{"x", 1, 5, "x[Pages]", 8, "pages"}),
    NameOfRow());

TEST_F(PageSetupBench, AutoTextButtonsCarryTheirPicturesAndHints)
{
    Open();
    EXPECT_EQ(Dialog->bnAutoTextPage->toolTip(), QStringLiteral("Seitennummer"));
    EXPECT_FALSE(Dialog->bnAutoTextTime->icon().isNull());
    // A real click goes through the button's connection, whereas the table above calls
    // InsertAutoText directly. The memo is empty, so the keyword is the whole text.
    Dialog->bnAutoTextDate->click();
    EXPECT_EQ(Dialog->HeaderLocal()->LeftSection()->Text(), QStringLiteral("[Date]"));
}

// Tags 1 to 3 choose the horizontal alignment and 4 to 6 the vertical one. A button changes one
// direction and leaves the other as it was, here left or top.
struct AlignCase {
    int tag;
    TAlignment horz;
    TVerticalAlignment vert;
    const char* name;
};

// A new dialog for each row keeps an alignment set by one tag from showing up in the expectation
// of the next.
class PageSetupAlignment : public PageSetupBench, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(PageSetupAlignment, ButtonsSetTheSectionAndTheTitleAlignment)
{
    const AlignCase& c = GetParam();
    Open();
    // The section and the title have separate handlers that share the same tag numbers, so one row
    // checks both.
    Dialog->btnHdrFtrAlignClick(c.tag);
    Dialog->btnTitleAlignClick(c.tag);
    const TFooterHeaderSectionSettings* section = Dialog->HeaderLocal()->LeftSection();
    EXPECT_EQ(section->HorzAlignment(), c.horz);
    EXPECT_EQ(section->VertAlignment(), c.vert);
    EXPECT_EQ(Dialog->TitleLocal()->HorzAlignment(), c.horz);
    EXPECT_EQ(Dialog->TitleLocal()->VertAlignment(), c.vert);
}

INSTANTIATE_TEST_SUITE_P(Tags, PageSetupAlignment,
                         ::testing::Values(AlignCase{1, taLeftJustify, taAlignTop, "left"},
                                           AlignCase{2, taCenter, taAlignTop, "centre"},
                                           AlignCase{3, taRightJustify, taAlignTop, "right"},
                                           AlignCase{4, taLeftJustify, taAlignTop, "top"},
                                           AlignCase{5, taLeftJustify, taVerticalCenter, "middle"},
                                           AlignCase{6, taLeftJustify, taAlignBottom, "bottom"}),
                         NameOfRow());

TEST_F(PageSetupBench, AlignmentShowsInTheSectionsPreview)
{
    Open();
    Dialog->btnHdrFtrAlignClick(3);
    // The second click must keep the first: tag 3 gives right, tag 6 adds bottom, and the label
    // shows the two combined.
    Dialog->btnHdrFtrAlignClick(6);
    EXPECT_EQ(Dialog->HdrLeftLabel->alignment(), Qt::AlignRight | Qt::AlignBottom);
}

TEST_F(PageSetupBench, ThePictureTabSwitchesASectionWithoutPictureToPictureMode)
{
    Open();
    // Emitting tabBarClicked stands for the person's click. Picture mode hangs on this signal and
    // not on the current tab, because activating a section also changes the tab and would
    // otherwise rewrite the section's mode.
    Dialog->PageControl2->tabBar()->tabBarClicked(1);
    EXPECT_TRUE(Dialog->HeaderLocal()->LeftSection()->IsImage());
    EXPECT_TRUE(Dialog->HdrLeftLabel->isHidden());
    EXPECT_FALSE(Dialog->HdrLeftImg->isHidden());
    EXPECT_TRUE(Dialog->HdrLeftImg->pixmap().isNull()) << "an empty image in place of the text";
    Dialog->PageControl2->setCurrentIndex(0);
    EXPECT_TRUE(Dialog->HeaderLocal()->LeftSection()->IsImage()) << "a tab chosen from code changes nothing";
}

TEST_F(PageSetupBench, SectionPictureSelectClearAndUnreadableFile)
{
    Open();
    const QString good = PictureFile(Files, QStringLiteral("logo.png"), 40, 20);
    const QString bad = Files.filePath(QStringLiteral("kaputt.png"));
    // The file exists but holds no image data, so reading it fails at decoding and not at opening.
    WriteFile(bad, QByteArray("kaputt"));
    // Queued answers take the place of the file dialog. The next select click uses this one.
    Choosers.AddPicture(good);
    // Choosing a picture also switches the section to picture mode and enables the clear button.
    Dialog->bnHdrFtrSelectImageClick();
    const TFooterHeaderSectionSettings* section = Dialog->HeaderLocal()->LeftSection();
    EXPECT_TRUE(section->IsImage());
    EXPECT_EQ(section->Picture().Width(), 40);
    EXPECT_TRUE(Dialog->bnHdrFtrClearImage->Enabled());
    const QImage preview = Dialog->HdrLeftImg->pixmap().toImage();
    ASSERT_FALSE(preview.isNull());
    EXPECT_GT(CountPixels(preview, RGB(200, 40, 40)), 100) << "the picture is drawn into its preview";

    Choosers.AddPicture(bad);
    {
        // Answers the error message with OK. The block limits the scripted answers to this one
        // click.
        TScriptedMessages messages({mrOk});
        Dialog->bnHdrFtrSelectImageClick();
        EXPECT_EQ(messages.Requests().size(), 1u);
    }
    // A failed load must not touch the section: its width is still the 40 of the first picture.
    EXPECT_EQ(section->Picture().Width(), 40) << "the previous picture stays";

    Dialog->bnHdrFtrClearImageClick();
    EXPECT_TRUE(section->Picture().Empty());
    EXPECT_TRUE(section->IsImage()) << "removing the picture keeps picture mode";
}

TEST_F(PageSetupBench, ImageModeFontAndBackgroundOfASection)
{
    Open();
    Dialog->cbHdrFtrImageMode->SetItemIndex(2);
    // The test calls the change handler itself after setting the index, as if a person had chosen
    // the third entry.
    Dialog->cbHdrFtrImageModeChange();
    EXPECT_EQ(Dialog->HeaderLocal()->LeftSection()->ImageMode(), idmTile);
    TFont chosen;
    chosen.SetName(QStringLiteral("Arial"));
    chosen.SetSize(20);
    chosen.SetStyle({fsBold});
    // The font and the colour are queued before the two clicks that use them, and each chooser
    // takes its answer from its own queue.
    Choosers.AddFont(chosen);
    Choosers.AddColor(ColorFromBits(0x00FFFF));
    Dialog->bnHeaderFooterFontDialogClick();
    Dialog->bnHeaderBackgroundDialogClick();
    const TFooterHeaderSectionSettings* section = Dialog->HeaderLocal()->LeftSection();
    EXPECT_EQ(section->Font().Size(), 20);
    EXPECT_TRUE(section->Font().Style().Contains(fsBold));
    EXPECT_EQ(section->Color(), ColorFromBits(0x00FFFF));
    // The preview label has to take the background too, or the dialog would show something other
    // than what it stores.
    EXPECT_EQ(Dialog->HdrLeftLabel->palette().color(QPalette::Window), ToQColor(ColorFromBits(0x00FFFF)));
    ASSERT_EQ(Choosers.FontPresets().size(), 1u);
    // Options still has the font from before the choice, because the dialog edits a copy. It can
    // therefore serve as the expected preset.
    EXPECT_TRUE(Choosers.FontPresets()[0].SameAs(Options.Header()->LeftSection()->Font())) << "preset with the section's font";
}

TEST_F(PageSetupBench, SectionHandlersDoNothingWhileLoading)
{
    Open();
    // While this flag is set, control events count as loading and not as the person's edits, so
    // the handlers leave the working copy alone.
    Dialog->ISLoadingValues = true;
    Dialog->btnHdrFtrAlignClick(3);
    Dialog->InsertAutoText(1);  // always acts: it writes the memo, whose change handler is the guard
    Dialog->ISLoadingValues = false;
    EXPECT_EQ(Dialog->HeaderLocal()->LeftSection()->HorzAlignment(), taLeftJustify);
    // The keyword reached the memo, but the memo's change handler returned early, so the section's
    // text is still empty.
    EXPECT_EQ(Dialog->HeaderLocal()->LeftSection()->Text(), QString());
}

// ---- focusing ----

TEST_F(PageSetupBench, FocusSectionOpensTheFooterCentreAndSelectsItsText)
{
    Options.Footer()->CenterSection()->SetText(QStringLiteral("Seite [Page]"));
    Open();
    // Section 5 is the footer's centre. The call switches to the header and footer page and makes
    // that box active.
    Dialog->FocusSection(5, -1);
    EXPECT_EQ(Dialog->PageControl1->currentIndex(), 1);
    EXPECT_EQ(Dialog->gbFooterCenter->Tag, 1);
    // The text isn't selected yet: this flag carries the wish over until the dialog is shown.
    EXPECT_TRUE(Dialog->FFocusHeaderFooterText);
    EXPECT_EQ(Dialog->Memo1->toPlainText(), QStringLiteral("Seite [Page]"));
    Dialog->show();
    // Lets the events of showing the dialog run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(Dialog->Memo1->textCursor().selectedText(), QStringLiteral("Seite [Page]"));
    Dialog->hide();
}

TEST_F(PageSetupBench, FocusSectionSevenOpensTheTitle)
{
    Options.Title()->SetText(QStringLiteral("Titel"));
    Open();
    // Section 7 is the title on page 2. The second argument matters for the overlay pictures, so
    // -1 is passed here.
    Dialog->FocusSection(7, -1);
    EXPECT_EQ(Dialog->PageControl1->currentIndex(), 2);
    EXPECT_TRUE(Dialog->FFocusTitleText);
    // Calls the show handler directly, which selects the text without putting a window on the
    // screen.
    Dialog->FormShow();
    EXPECT_EQ(Dialog->Memo2->textCursor().selectedText(), QStringLiteral("Titel"));
}

// Asks for picture number param out of a list of images entries. The field shown is the index
// expected to be current afterwards, or -1 for an empty list.
struct FocusImageCase {
    int images;
    int param;
    int shown;
    const char* name;
};

class PageSetupFocusImage : public PageSetupBench, public ::testing::WithParamInterface<FocusImageCase> {};

TEST_P(PageSetupFocusImage, OpensThePicturesPageOnAValidImageOnly)
{
    const FocusImageCase& c = GetParam();
    // The width tells the pictures apart: number 2 is 12 mm wide, so the spin edit reveals which
    // one is shown.
    for (int i = 0; i < c.images; ++i)
        Options.OverlayImages()->Add()->SetWidthMM(10 + i);
    Open();
    // Section 8 opens the page with the overlay pictures, even when the index asked for does not
    // exist.
    Dialog->FocusSection(8, c.param);
    EXPECT_EQ(Dialog->PageControl1->currentIndex(), 4);
    EXPECT_EQ(Dialog->CurImgID, c.shown);
    // Checked for a real picture only, since an empty list has no width to compare.
    if (c.shown >= 0)
        EXPECT_EQ(Dialog->seOverlayWidth->value(), 10 + c.shown);
}

// Indexes count from 0. Index 2 is out of range with two pictures but the last one with three. Out
// of range, -1 included, the first picture stays current.
INSTANTIATE_TEST_SUITE_P(Params, PageSetupFocusImage,
                         ::testing::Values(FocusImageCase{2, 2, 0, "beyondTwoKeepsTheFirst"},
                                           FocusImageCase{3, 2, 2, "thirdOfThree"},
                                           FocusImageCase{3, -1, 0, "minusOne"},
                                           FocusImageCase{0, 0, -1, "noImages"}),
                         NameOfRow());

// Neither the page nor the two flags that ask for a text selection may change for an id without a
// target: 9 lies above the pictures' 8, 0 and -1 below the sections.
TEST_F(PageSetupBench, OtherSectionIdsDoNothing)
{
    Open();
    Dialog->FocusSection(9, 0);
    Dialog->FocusSection(0, 0);
    Dialog->FocusSection(-1, 0);
    EXPECT_EQ(Dialog->PageControl1->currentIndex(), 0);
    EXPECT_FALSE(Dialog->FFocusHeaderFooterText);
    EXPECT_FALSE(Dialog->FFocusTitleText);
}

// ---- title ----

TEST_F(PageSetupBench, TitleControlsEditTheTitleCopy)
{
    // The old text lets the test tell the caller's title, which must keep it, from the dialog's
    // copy.
    Options.Title()->SetText(QStringLiteral("alt"));
    Open();
    EXPECT_EQ(Dialog->Memo2->toPlainText(), QStringLiteral("alt"));
    EXPECT_TRUE(Dialog->cbTitleOnEachPage->isChecked());
    // Changes through the widgets alone must reach the copy; no handler is called by hand for the
    // text or the tick.
    Dialog->Memo2->setPlainText(QStringLiteral("neu\nzweite Zeile"));
    Dialog->cbTitleOnEachPage->setChecked(false);
    TFont font;
    font.SetSize(18);
    Choosers.AddFont(font);
    Choosers.AddColor(ColorFromBits(0xABCDEF));
    Dialog->bnTitleFontDialogClick();
    Dialog->bnTitleBackgroundClick();
    // The label keeps LF as in the memo, while the text read back further down has CR LF.
    EXPECT_EQ(Dialog->TitleLabel->text(), QStringLiteral("neu\nzweite Zeile"));
    EXPECT_EQ(Options.Title()->Text(), QStringLiteral("alt"));
    const auto out = ReadBack();
    EXPECT_EQ(out->Title()->Text(), QStringLiteral("neu\r\nzweite Zeile"));
    EXPECT_FALSE(out->Title()->TitleOnEachPage());
    EXPECT_EQ(out->Title()->Font().Size(), 18);
    EXPECT_EQ(out->Title()->Color(), ColorFromBits(0xABCDEF));
}

// ---- overlay pictures ----

namespace {

// Gives each picture its own values: the first is "Bild 1" at 20 x 10 mm, the second "Bild 2" at
// 21 x 11 mm. Later checks recognise a picture by them.
void AddOverlays(TPrintPreviewOptions& AOptions, int ACount)
{
    for (int i = 0; i < ACount; ++i) {
        TOverlayImageEntity* image = AOptions.OverlayImages()->Add();
        image->SetCaption(QStringLiteral("Bild ") + QString::number(i + 1));
        image->SetWidthMM(20 + i);
        image->SetHeightMM(10 + i);
    }
}

} // namespace

TEST_F(PageSetupBench, NoOverlayDisablesEverything)
{
    Open();
    EXPECT_EQ(Dialog->CurImgID, -1);
    EXPECT_EQ(Dialog->lbOverlayImages->count(), 0);
    // With no current picture there is nothing these controls could write to, so none of them may
    // accept input. The object name in the message shows which one failed.
    for (QWidget* w : std::initializer_list<QWidget*>{Dialog->cbOverlayAutoAlignTo, Dialog->cbAlignTo, Dialog->cbOverlayAlignTo,
                                                      Dialog->seOverlayHeight, Dialog->seOverlayWidth,
                                                      Dialog->cbOverlayProportional, Dialog->cbOverlayAutoSize})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(Dialog->bnDeleteOverlay->Enabled());
    EXPECT_FALSE(Dialog->bnDeleteAllOverlay->Enabled());
    EXPECT_FALSE(Dialog->bnOverlayImgChange->Enabled());
    EXPECT_EQ(Dialog->seOverlayHeight->value(), 1) << "0 shows as the minimum";
    // With nothing to show, the automatic alignment is the choice that appears ticked.
    EXPECT_TRUE(Dialog->cbOverlayAutoAlignTo->isChecked());
}

TEST_F(PageSetupBench, OverlayPropertiesShowAndEditTheCurrentImage)
{
    AddOverlays(Options, 2);
    // The second picture differs from the first in alignment and stretching, so the controls must
    // follow the selection and not just keep what they showed on opening.
    Options.OverlayImages()->Items(1)->SetAutoAlignTo(false);
    Options.OverlayImages()->Items(1)->SetAlignTo(atBottomRight);
    Options.OverlayImages()->Items(1)->SetStretched(true);
    Open();
    EXPECT_EQ(Dialog->lbOverlayImages->item(1)->text(), QStringLiteral("Bild 2"));
    Dialog->lbOverlayImages->setCurrentRow(1);
    // The click handler is called by hand after the row is set, and it makes that row the current
    // picture.
    Dialog->lbOverlayImagesClick();
    EXPECT_EQ(Dialog->CurImgID, 1);
    EXPECT_TRUE(Dialog->cbAlignTo->isChecked());
    EXPECT_TRUE(Dialog->cbOverlayAlignTo->isEnabled());
    EXPECT_EQ(Dialog->cbOverlayAlignTo->ItemIndex(), int(atBottomRight));
    // The box shows the opposite of Stretched: a stretched picture is not proportional.
    EXPECT_FALSE(Dialog->cbOverlayProportional->isChecked());
    EXPECT_EQ(Dialog->seOverlayWidth->value(), 21);

    Dialog->cbOverlayProportional->setChecked(true);
    Dialog->seOverlayHeight->setValue(250);
    Dialog->cbOverlayAlignTo->SetItemIndex(int(atTopRight));
    // The index was set from code, so the change event is raised here by hand.
    Dialog->cbOverlayAlignTo->OnChange(nullptr);
    Dialog->cbOverlayAutoSize->setChecked(false);
    TOverlayImageEntity* image = Dialog->OverlayImagesLocal()->Items(1);
    EXPECT_FALSE(image->Stretched()) << "ticking proportional clears Stretched";
    EXPECT_EQ(image->HeightMM(), 250);
    EXPECT_EQ(image->AlignTo(), atTopRight);
    EXPECT_FALSE(image->AutoScaleOptions()->AutoScale());
    // Alignment is either automatic or to a chosen corner. Going back to automatic disables the
    // corner list again.
    Dialog->cbOverlayAutoAlignTo->setChecked(true);
    EXPECT_TRUE(image->AutoAlignTo());
    EXPECT_FALSE(Dialog->cbOverlayAlignTo->isEnabled());
    // 11 mm is the second picture's height from AddOverlays, 10 + 1. The 250 is in the dialog's
    // copy until it is read back.
    EXPECT_EQ(Options.OverlayImages()->Items(1)->HeightMM(), 11) << "the settings wait for OK";
    EXPECT_EQ(ReadBack()->OverlayImages()->Items(1)->HeightMM(), 250);
}

TEST_F(PageSetupBench, ChangingAnOverlayPictureTakesItsAspectAndRecordsThePaperAgain)
{
    AddOverlays(Options, 1);
    // Scaling is switched off and a paper of 210 x 297 mm recorded, so that the reset by the new
    // picture can be seen below.
    Options.OverlayImages()->Items(0)->SetWidthMM(40);
    Options.OverlayImages()->Items(0)->AutoScaleOptions()->SetAutoScale(false);
    Options.OverlayImages()->Items(0)->AutoScaleOptions()->SetOriginalPage_WidthMM(210);
    Options.OverlayImages()->Items(0)->AutoScaleOptions()->SetOriginalPage_HeightMM(297);
    Open();
    Choosers.AddPicture(PictureFile(Files, QStringLiteral("breit.png"), 400, 100));
    Dialog->bnOverlayImgChangeClick();
    const TOverlayImageEntity* image = Dialog->OverlayImagesLocal()->Items(0);
    EXPECT_EQ(image->Picture().Width(), 400);
    // At 40 mm width a picture of 400 x 100 pixels has a height of 40 * 100 / 400 = 10 mm.
    EXPECT_EQ(image->HeightMM(), 10);
    EXPECT_EQ(image->Caption(), QStringLiteral("breit.png"));
    // The new caption comes from the file's name, and the list entry has to change along with the
    // picture.
    EXPECT_EQ(Dialog->lbOverlayImages->item(0)->text(), QStringLiteral("breit.png"));
    EXPECT_TRUE(image->AutoScaleOptions()->AutoScale());
    // Both sizes return to 0 in place of the old 210 x 297, since the old paper says nothing about
    // the new picture.
    EXPECT_EQ(image->AutoScaleOptions()->OriginalPage_WidthMM(), 0);
    EXPECT_EQ(image->AutoScaleOptions()->OriginalPage_HeightMM(), 0);
    EXPECT_EQ(Dialog->seOverlayHeight->value(), 10);
    EXPECT_FALSE(Dialog->prOverlayImagePreview->pixmap().isNull());
}

TEST_F(PageSetupBench, AnUnreadableOverlayPictureKeepsThePreviousOne)
{
    AddOverlays(Options, 1);
    // The starting picture is one pixel wide, so a width of 1 at the end proves that it is still
    // there.
    Options.OverlayImages()->Items(0)->SetPicture(PictureOf(TinyBmp(9, 9, 9)));
    Open();
    const QString bad = Files.filePath(QStringLiteral("leer.png"));
    // An empty file is a second kind of unreadable picture, next to the one with wrong bytes in
    // the section test.
    WriteFile(bad, QByteArray());
    Choosers.AddPicture(bad);
    TScriptedMessages messages({mrOk});
    Dialog->bnOverlayImgChangeClick();
    EXPECT_EQ(messages.Requests().size(), 1u);
    const TOverlayImageEntity* image = Dialog->OverlayImagesLocal()->Items(0);
    EXPECT_EQ(image->Picture().Width(), 1);
    // Caption and height must survive together with the picture: a failed load may not leave the
    // entry half changed.
    EXPECT_EQ(image->Caption(), QStringLiteral("Bild 1"));
    EXPECT_EQ(image->HeightMM(), 10);
}

// Removes the picture at index current from a list of images entries. The field expectCurrent is
// the index selected afterwards, or -1 once the list is empty.
struct DeleteCase {
    int images;
    int current;
    int expectCurrent;
    const char* name;
};

class PageSetupDeleteOverlay : public PageSetupBench, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(PageSetupDeleteOverlay, AsksAndMakesThePreviousImageCurrent)
{
    const DeleteCase& c = GetParam();
    AddOverlays(Options, c.images);
    Open();
    Dialog->lbOverlayImages->setCurrentRow(c.current);
    Dialog->lbOverlayImagesClick();
    // Yes is the answer that deletes. The test after the table covers No and Cancel.
    TScriptedMessages messages({mrYes});
    Dialog->bnDeleteOverlayClick();
    ASSERT_EQ(messages.Requests().size(), 1u);
    // The question names the picture by its caption, which counts from 1, hence current + 1.
    EXPECT_EQ(messages.Requests()[0].Text,
              QStringLiteral("Wollen Sie wirklich das ausgewählte Bild `Bild ") + QString::number(c.current + 1) +
                  QStringLiteral("` löschen?"));
    EXPECT_EQ(messages.Requests()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(Dialog->OverlayImagesLocal()->Count(), c.images - 1);
    // The list on the page and the stored pictures must shrink together, because the current index
    // refers to both.
    EXPECT_EQ(Dialog->lbOverlayImages->count(), c.images - 1);
    EXPECT_EQ(Dialog->CurImgID, c.expectCurrent);
    // The controls stay usable while a picture is current and go dead with the last one.
    EXPECT_EQ(Dialog->seOverlayHeight->isEnabled(), c.expectCurrent >= 0);
    EXPECT_EQ(Dialog->bnDeleteOverlay->Enabled(), c.expectCurrent >= 0);
}

// The selection moves to the entry before the deleted one, so index 2 becomes 1. After the first
// entry is deleted it stays at 0, where the next picture has moved up, and after the only one it
// is -1.
INSTANTIATE_TEST_SUITE_P(Positions, PageSetupDeleteOverlay,
                         ::testing::Values(DeleteCase{3, 1, 0, "secondOfThree"},
                                           DeleteCase{3, 0, 0, "firstOfThree"},
                                           DeleteCase{3, 2, 1, "lastOfThree"},
                                           DeleteCase{1, 0, -1, "theOnlyOne"}),
                         NameOfRow());

TEST_F(PageSetupBench, DeletionsAnsweredNoOrCancelChangeNothing)
{
    AddOverlays(Options, 2);
    Open();
    // One answer per click, in order: No and Cancel for the two single deletions, No for deleting
    // all.
    TScriptedMessages messages({mrNo, mrCancel, mrNo});
    Dialog->bnDeleteOverlayClick();
    Dialog->bnDeleteOverlayClick();
    Dialog->bnDeleteAllOverlayClick();
    EXPECT_EQ(Dialog->OverlayImagesLocal()->Count(), 2);
    EXPECT_EQ(Dialog->lbOverlayImages->count(), 2);
    // The third request is the one from deleting all, and its question names no single picture.
    EXPECT_EQ(messages.Requests()[2].Text, QStringLiteral("Wollen Sie wirklich alle Bilder löschen?"));
}

TEST_F(PageSetupBench, DeleteAllEmptiesTheListAndDisablesTheProperties)
{
    AddOverlays(Options, 3);
    Open();
    TScriptedMessages messages({mrYes});
    Dialog->bnDeleteAllOverlayClick();
    EXPECT_EQ(Dialog->OverlayImagesLocal()->Count(), 0);
    EXPECT_EQ(Dialog->lbOverlayImages->count(), 0);
    EXPECT_EQ(Dialog->CurImgID, -1);
    EXPECT_FALSE(Dialog->seOverlayWidth->isEnabled());
    // The caller's three pictures stay until the settings are read back. Only then does the empty
    // list arrive.
    EXPECT_EQ(Options.OverlayImages()->Count(), 3);
    EXPECT_EQ(ReadBack()->OverlayImages()->Count(), 0);
}
