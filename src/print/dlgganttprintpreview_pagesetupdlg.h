#pragma once
// The page setup dialog: printer, paper, scaling and margins; header and footer; title; chart
// options; overlay pictures; border and background. It fills its controls from one page-settings
// object and writes them back only when the caller asks after OK. Header, footer, title, overlay
// pictures and background are edited on private copies meanwhile. Printer, paper and orientation
// act on the process-wide printer at once and stay set even when the dialog is cancelled.

#include "platform/color.h"
#include "print/ganttprintpreview.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "vantrel_export.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace vantrel {

class TBackgroundSettings;
class TBitmap;
class TComboBox;
class TFooterHeaderSectionSettings;
class TGanttFlatButton;
class THeaderFooterSettings;
class TOverlayImages;
class TPrintPreviewOptions;
class TTitleSettings;
class TVantrel;

/// A spin edit with the framework's Tag and enter and exit events.
class VANTREL_EXPORT TPageSetupSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TPageSetupSpinEdit(QWidget* AParent, int AMin, int AMax);
    int Tag = 0;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

/// A group box that reports a click anywhere on it; its Tag marks the active section.
class VANTREL_EXPORT TSectionGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TSectionGroupBox(QWidget* AParent);
    int Tag = 0;
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// A label that reports a press of the mouse (the link label, the section previews, a colour shape).
class VANTREL_EXPORT TClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit TClickLabel(QWidget* AParent);
    std::function<void()> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// A colour swatch with a thin dark frame.
class VANTREL_EXPORT TColorShape : public TClickLabel {
    Q_OBJECT

public:
    explicit TColorShape(QWidget* AParent);
    TColor BrushColor() const { return FColor; }
    void SetBrushColor(TColor Value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor FColor = clWhite;
};

class VANTREL_EXPORT TPageSetupDlg : public QDialog {
    Q_OBJECT

public:
    /// Builds the form (which runs FormCreate); the main control offers its columns (may be null).
    TPageSetupDlg(QWidget* AOwner, TVantrel* AVantrel);
    ~TPageSetupDlg() override;

    // ---- frame ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    TGanttFlatButton* GanttFlatButton1 = nullptr;  ///< Abbrechen
    TGanttFlatButton* GanttFlatButton2 = nullptr;  ///< OK

    // ---- page 0: printer and format, scaling, margins, page sketch ----
    QGroupBox* gbPrinterAndFormat = nullptr;
    QLabel* lbPrinter = nullptr;
    TComboBox* cbPrinters = nullptr;
    TClickLabel* lbPrinterSetup = nullptr;
    QLabel* lbFormat = nullptr;
    TComboBox* cbPaperformats = nullptr;
    QLabel* lbOrientation = nullptr;
    QRadioButton* chkLandscape = nullptr;
    QRadioButton* chkPortrait = nullptr;
    QGroupBox* gbScaling = nullptr;
    QRadioButton* chkFitToPage = nullptr;
    QRadioButton* chkZoom = nullptr;
    QLineEdit* edPrintZoom = nullptr;
    QLabel* lbZoomSuffix = nullptr;
    QRadioButton* chkFitToPageWidths = nullptr;
    TPageSetupSpinEdit* edPagesWidth = nullptr;
    QLabel* lbPagesWidth = nullptr;
    QRadioButton* chkFitToPageHeights = nullptr;
    TPageSetupSpinEdit* edPagesHeight = nullptr;
    QLabel* lbPagesHeight = nullptr;
    QGroupBox* gbMargins = nullptr;
    QLabel* Image4 = nullptr;
    TPageSetupSpinEdit* seHeaderMargin = nullptr;
    TPageSetupSpinEdit* seTitleMargin = nullptr;
    TPageSetupSpinEdit* seTopMargin = nullptr;
    TPageSetupSpinEdit* seBottomMargin = nullptr;
    TPageSetupSpinEdit* seFooterMargin = nullptr;
    TPageSetupSpinEdit* seLeftMargin = nullptr;
    TPageSetupSpinEdit* seRightMargin = nullptr;
    QLabel* lbHeaderMargin = nullptr;
    QLabel* lbTitleMargin = nullptr;
    QLabel* lbTopMargin = nullptr;
    QLabel* lbBottomMargin = nullptr;
    QLabel* lbFooterMargin = nullptr;
    QLabel* lbLeftMargin = nullptr;
    QLabel* lbRightMargin = nullptr;
    QGroupBox* gbPreview = nullptr;
    QLabel* Image12 = nullptr;
    QLabel* Image13 = nullptr;  ///< hidden: the printer the page sketch shows beside the page

    // ---- page 1: header and footer ----
    TSectionGroupBox* gbHeaderLeft = nullptr;
    TSectionGroupBox* gbHeaderCenter = nullptr;
    TSectionGroupBox* gbHeaderRight = nullptr;
    TSectionGroupBox* gbFooterLeft = nullptr;
    TSectionGroupBox* gbFooterCenter = nullptr;
    TSectionGroupBox* gbFooterRight = nullptr;
    TClickLabel* HdrLeftImg = nullptr;
    TClickLabel* HdrMiddleImg = nullptr;
    TClickLabel* HdrRightImg = nullptr;
    TClickLabel* FtrLeftImg = nullptr;
    TClickLabel* FtrMiddleImg = nullptr;
    TClickLabel* FtrRightImg = nullptr;
    TClickLabel* HdrLeftLabel = nullptr;
    TClickLabel* HdrMiddleLabel = nullptr;
    TClickLabel* HdrRightLabel = nullptr;
    TClickLabel* FtrLeftLabel = nullptr;
    TClickLabel* FtrMiddleLabel = nullptr;
    TClickLabel* FtrRightLabel = nullptr;
    QToolButton* btnHdrFtrLeftHorzAlign = nullptr;
    QToolButton* btnHdrFtrCenterHorzAlign = nullptr;
    QToolButton* btnHdrFtrRightHorzAlign = nullptr;
    QToolButton* btnHdrFtrTopVertAlign = nullptr;
    QToolButton* btnHdrFtrCenterVertAlign = nullptr;
    QToolButton* btnHdrFtrBottomVertAlign = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet7 = nullptr;
    QWidget* TabSheet8 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* gbAutoText = nullptr;
    QToolButton* bnAutoTextTime = nullptr;
    QToolButton* bnAutoTextDate = nullptr;
    QToolButton* bnAutoTextDateTime = nullptr;
    QToolButton* bnAutoTextPage = nullptr;
    QToolButton* bnAutoTextTotalPages = nullptr;
    QToolButton* bnAutoTextPageFromPages = nullptr;
    TGanttFlatButton* bnHeaderFooterFontDialog = nullptr;
    TGanttFlatButton* bnHeaderBackgroundDialog = nullptr;
    QLabel* lbViewMode = nullptr;
    TComboBox* cbHdrFtrImageMode = nullptr;
    TGanttFlatButton* bnHdrFtrSelectImage = nullptr;
    TGanttFlatButton* bnHdrFtrClearImage = nullptr;

    // ---- page 2: title ----
    QGroupBox* gbTitel = nullptr;
    QLabel* TitleLabel = nullptr;
    QToolButton* btnTitleLeftHorzAlign = nullptr;
    QToolButton* btnTitleCenterHorzAlign = nullptr;
    QToolButton* btnTitleRightHorzAlign = nullptr;
    QToolButton* btnTitleTopVertAlign = nullptr;
    QToolButton* btnTitleCenterVertAlign = nullptr;
    QToolButton* btnTitleBottomVertAlign = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QCheckBox* cbTitleOnEachPage = nullptr;
    TGanttFlatButton* bnTitleFontDialog = nullptr;
    TGanttFlatButton* bnTitleBackground = nullptr;

    // ---- page 3: chart options ----
    QGroupBox* gbWrap = nullptr;
    QCheckBox* cbRowPageBreak = nullptr;
    QCheckBox* cbColumnPageBreak = nullptr;
    QCheckBox* cbShowTimeScaleAtBottom = nullptr;
    QCheckBox* cbHeaderOnEachPage = nullptr;
    QGroupBox* gbTimeRange = nullptr;
    QRadioButton* cbTimeRangeAuto = nullptr;
    QRadioButton* cbTimeRangeDefined = nullptr;
    QGroupBox* gbTimeRangeAuto = nullptr;
    QLabel* lbDaysLeft = nullptr;
    QLabel* lbDaysRight = nullptr;
    QLabel* lbDaysLeftUnit = nullptr;
    QLabel* lbDaysRightUnit = nullptr;
    TPageSetupSpinEdit* peTimeRangeAdditionalDaysLeft = nullptr;
    TPageSetupSpinEdit* peTimeRangeAdditionalDaysRight = nullptr;
    QGroupBox* gbTimeRangeDefined = nullptr;
    QLabel* lbRangeStart = nullptr;
    QLabel* lbRangeEnd = nullptr;
    QDateEdit* deTimeRangeStart = nullptr;
    QDateEdit* deTimeRangeEnd = nullptr;
    QGroupBox* gbColumns = nullptr;
    QListWidget* clbColumns = nullptr;

    // ---- page 4: overlay pictures ----
    QGroupBox* gbImages = nullptr;
    QListWidget* lbOverlayImages = nullptr;
    TGanttFlatButton* bnOverlayImageAdd = nullptr;
    TGanttFlatButton* bnDeleteOverlay = nullptr;
    TGanttFlatButton* bnDeleteAllOverlay = nullptr;
    QGroupBox* gbOverlayPreview = nullptr;
    QLabel* prOverlayImagePreview = nullptr;
    TGanttFlatButton* bnOverlayImgChange = nullptr;
    QGroupBox* gbProperties = nullptr;
    QLabel* lbAlign = nullptr;
    QRadioButton* cbOverlayAutoAlignTo = nullptr;
    QRadioButton* cbAlignTo = nullptr;
    TComboBox* cbOverlayAlignTo = nullptr;
    QLabel* lbOverlayHeight = nullptr;
    QLabel* lbOverlayWidth = nullptr;
    TPageSetupSpinEdit* seOverlayHeight = nullptr;
    TPageSetupSpinEdit* seOverlayWidth = nullptr;
    QCheckBox* cbOverlayProportional = nullptr;
    QCheckBox* cbOverlayAutoSize = nullptr;

    // ---- page 5: border and background ----
    QGroupBox* gbBorder = nullptr;
    QCheckBox* cbShowBorder = nullptr;
    QLabel* lbBorderWidth = nullptr;
    TPageSetupSpinEdit* seBorderWidth = nullptr;
    QLabel* lbBorderColor = nullptr;
    TColorShape* spBorderColor = nullptr;
    TGanttFlatButton* bnChangeBorderColor = nullptr;
    QGroupBox* gbBackground = nullptr;
    QRadioButton* cbNoBackground = nullptr;
    QRadioButton* cbFillBackground = nullptr;
    TColorShape* spBackgroundColor = nullptr;
    TGanttFlatButton* bnChangeBackgroundColor = nullptr;
    QRadioButton* cbFillPicture = nullptr;
    QLabel* previewBackgroundImage = nullptr;
    TGanttFlatButton* bnChangeBackgroundImage = nullptr;

    // ---- state ----
    bool ISLoadingValues = false;
    bool FFocusHeaderFooterText = false;
    bool FFocusTitleText = false;
    int CurImgID = -1;

    THeaderFooterSettings* HeaderLocal() const { return FHeaderLocal.get(); }
    THeaderFooterSettings* FooterLocal() const { return FFooterLocal.get(); }
    TTitleSettings* TitleLocal() const { return FTitleLocal.get(); }
    TOverlayImages* OverlayImagesLocal() const { return FOverlayImagesLocal.get(); }
    TBackgroundSettings* BackgroundLocal() const { return FBackgroundLocal.get(); }
    /// The picture previewBackgroundImage shows (read back as the background picture).
    const TPicture& BackgroundPicture() const { return FBackgroundPicture; }

    // ---- lifecycle and the caller's interface ----
    void FormCreate();
    void FormDestroy();
    void Initialize();
    void Finalize();
    void LocalizeDlg();
    /// Fills the dialog from the settings.
    void ShowPrintPreviewOptions(const TPrintPreviewOptions* APrintPreviewOptions);
    /// Writes the dialog's values into the settings (only the fields the dialog edits).
    void GetPrintPreviewOptions(TPrintPreviewOptions* APrintPreviewOptions);
    /// 1..6 a header or footer section, 7 the title, 8 the pictures page with image AParamID.
    void FocusSection(int ASectionID, int AParamID);
    void FormShow();

    // ---- page 0 ----
    void cbPrintersChange();
    void cbPaperformatsChange();
    void chkLandscapeClick();
    void chkPortraitClick();
    void lbPrinterSetupClick();
    void seHeaderMarginChange();
    void seHeaderMarginEnter(TPageSetupSpinEdit* Sender);
    void seHeaderMarginExit();
    void setMargLimits();
    /// The margin schematic; the line of margin id AHighlight maroon (-1: none).
    void PaintBorderGRID(int AHighlight);
    /// The page sketch of the current printer's paper with the margins.
    void ShowPreview();
    /// The pictures as last drawn (null when nothing was drawn).
    QImage MarginSchematicImage() const;
    QImage PageSketchImage() const;

    // ---- page 3 ----
    void cbTimeRangeAutoClick();
    void FillVantrelColumns();

    // ---- page 5 ----
    void cbShowBorderClick();
    void setBorderState();
    void bnChangeBorderColorClick();
    void bnChangeBackgroundColorClick();
    void bnChangeBackgroundImageClick();

    // ---- page 1 ----
    void SetActiveGroup(TSectionGroupBox* Sender);
    TFooterHeaderSectionSettings* GetActiveSection() const;
    void ShowSectionSettings();
    void PreviewHeaderFooter();
    void Memo1Change();
    void PageControl2Change();
    void btnHdrFtrAlignClick(int ATag);
    void bnHeaderFooterFontDialogClick();
    void bnHeaderBackgroundDialogClick();
    void InsertAutoText(int ID);
    void bnHdrFtrSelectImageClick();
    void bnHdrFtrClearImageClick();
    void cbHdrFtrImageModeChange();

    // ---- page 2 ----
    void ShowTitleSettings();
    void PreviewTitle();
    void btnTitleAlignClick(int ATag);
    void Memo2Change();
    void cbTitleOnEachPageClick();
    void bnTitleFontDialogClick();
    void bnTitleBackgroundClick();

    // ---- page 4 ----
    void FillOverlayImages();
    /// Adds an overlay from a file the person chooses and makes it current.
    void bnOverlayImageAddClick();
    void ShowOverlayImage(int ID);
    void lbOverlayImagesClick();
    void cbOverlayAutoAlignToClick();
    void seOverlayHeightChange();
    void seOverlayWidthChange();
    void cbOverlayProportionalClick();
    void cbOverlayAutoSizeClick();
    void bnOverlayImgChangeClick();
    void bnDeleteOverlayClick();
    void bnDeleteAllOverlayClick();

    void GanttFlatButton1Click();
    void GanttFlatButton2Click();

    /// The memo's text with every line break as CR LF, as the settings store it.
    static QString MemoText(const QPlainTextEdit* AMemo);
    /// Shows a stored text (line breaks CR LF, CR or LF) in a memo.
    static void SetMemoText(QPlainTextEdit* AMemo, const QString& AText);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPrinterPage();
    void BuildHeaderFooterPage();
    void BuildTitlePage();
    void BuildChartPage();
    void BuildPicturesPage();
    void BuildBackgroundPage();
    void AttachPrinterEvents();
    void RefillPrinters();
    void RefillPaperformats();
    TSectionGroupBox* SectionBox(int AIndex) const;
    TClickLabel* SectionLabel(int AIndex) const;
    TClickLabel* SectionImage(int AIndex) const;
    TFooterHeaderSectionSettings* SectionOf(int AIndex) const;
    bool ValidImage() const;
    void ShowBackgroundPicture();

    TVantrel* FVantrel = nullptr;
    std::unique_ptr<THeaderFooterSettings> FHeaderLocal;
    std::unique_ptr<THeaderFooterSettings> FFooterLocal;
    std::unique_ptr<TTitleSettings> FTitleLocal;
    std::unique_ptr<TOverlayImages> FOverlayImagesLocal;
    std::unique_ptr<TBackgroundSettings> FBackgroundLocal;
    TPicture FBackgroundPicture;
    QImage FMarginSchematic;
    QImage FPageSketch;
    bool FInMarginLimits = false;
};

/// Runs the page setup dialog modally on the settings for the main control (may be null):
/// fills it, focuses a section when ASectionID is not -1 (see FocusSection), and after OK writes
/// the values back. Returns mrOk or mrCancel. The print preview's page setup commands call it.
/// The page setup dialog as the print preview component runs it (its default page setup window).
VANTREL_EXPORT std::unique_ptr<TPageSetupWindow> MakePageSetupWindow(QWidget* AOwner, TVantrel* AVantrel);

VANTREL_EXPORT TModalResult ExecutePageSetupDlg(QWidget* AOwner, TVantrel* AVantrel,
                                                TPrintPreviewOptions& AOptions, int ASectionID = -1,
                                                int AParamID = -1);

} // namespace vantrel
