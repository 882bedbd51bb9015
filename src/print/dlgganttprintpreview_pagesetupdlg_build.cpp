// The page setup dialog's controls: where each stands on its page and which handler it calls.

#include "print/dlgganttprintpreview_pagesetupdlg.h"

#include "foundation/ganttuicomps.h"
#include "platform/combobox.h"
#include "platform/font.h"
#include "platform/resources.h"
#include "print/dlgganttimagelist.h"
#include "print/ganttprintpreview.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

namespace vantrel {

// ---- small controls ----

TPageSetupSpinEdit::TPageSetupSpinEdit(QWidget* AParent, int AMin, int AMax) : QSpinBox(AParent)
{
    // Every range is set here: Qt's default 0..99 would cut larger stored values.
    setRange(AMin, AMax);
}

// The base class runs first, so the spin box has taken the focus in its own way before OnEnter is
// called. A callback may therefore change the selection or the value without the base class
// undoing it afterwards.
void TPageSetupSpinEdit::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    // An unset std::function throws when called, and the spin boxes outside the margin group never
    // get these callbacks, hence the test.
    if (OnEnter)
        OnEnter();
}

// The order matters here. QSpinBox turns text that is still being typed into a value when it loses
// the focus, and emits valueChanged if that alters it. Calling the base class first means OnExit
// already reads the committed number.
void TPageSetupSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    if (OnExit)
        OnExit();
}

TSectionGroupBox::TSectionGroupBox(QWidget* AParent) : QGroupBox(AParent) {}

// Reports the press, not the release, and does not look at which mouse button it was. The base
// class handles the event first, so a callback that opens a window or rebuilds controls starts
// after Qt's own work on the press.
void TSectionGroupBox::mousePressEvent(QMouseEvent* event)
{
    QGroupBox::mousePressEvent(event);
    if (OnClick)
        OnClick();
}

TClickLabel::TClickLabel(QWidget* AParent) : QLabel(AParent) {}

// Like the group box, this reacts to the press of whichever mouse button. The callback runs inside
// the event handler, so a modal dialog opened from it keeps this call on the stack until it
// closes.
void TClickLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown();
}

TColorShape::TColorShape(QWidget* AParent) : TClickLabel(AParent)
{
    // The hand cursor shows that the swatch can be clicked: on the background page it calls the
    // same handler as the button beside it.
    setCursor(Qt::PointingHandCursor);
}

// Stores the colour and asks for a repaint. No callback fires, so code can set the swatch without
// starting the colour choice. The repaint is queued by update(), so several changes in a row cost
// one painting.
void TColorShape::SetBrushColor(TColor Value)
{
    FColor = Value;
    update();
}

// Draws the whole surface itself and does not call the label's painting, so a text or pixmap set
// on this label would not appear.
void TColorShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(FColor));
    p.setPen(QColor(0x60, 0x60, 0x60));
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
    // reduced by one. For a 60 x 20 swatch the frame then covers columns 0 to 59 and rows 0 to 19;
    // without this the right and bottom edges would fall outside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// The form has no layouts: positions are fixed pixels inside this client area. The tab control
// gets the height left above the button panel, 514 - 41 = 473, and the panel starts at y = 473.
// Changing one of these sizes does not move the controls inside the pages.
constexpr int kClientWidth = 655;
constexpr int kClientHeight = 514;
constexpr int kButtonPanelHeight = 41;

// Sets position and name and hands the same pointer back in its own type, so a control can be
// created, placed and assigned in one expression. The coordinates are relative to the parent
// passed to the constructor, and that parent also owns the widget.
template <typename W>
W* Place(W* AWidget, int x, int y, int w, int h, const QString& AName)
{
    AWidget->setGeometry(x, y, w, h);
    AWidget->setObjectName(AName);
    return AWidget;
}

// A label without an object name. Callers that need it later keep the pointer; others, such as the
// ones for the units, drop it, which does not leak because the parent deletes the label.
QLabel* Text(QWidget* AParent, const QString& AText, int x, int y, int w = 120, int h = 17)
{
    auto* label = new QLabel(AText, AParent);
    label->setGeometry(x, y, w, h);
    return label;
}

// Children of the group are placed from its outer top left corner, caption included, so their
// first row has to start some 20 pixels down to stay clear of the caption.
QGroupBox* Group(QWidget* AParent, const QString& ACaption, int x, int y, int w, int h, const QString& AName)
{
    return Place(new QGroupBox(ACaption, AParent), x, y, w, h, AName);
}

// Returns the button without a click handler; the caller sets OnClick right afterwards.
TGanttFlatButton* FlatButton(QWidget* AParent, const QString& ACaption, int x, int y, int w, int h, const QString& AName)
{
    auto* button = Place(new TGanttFlatButton(AParent), x, y, w, h, AName);
    button->SetCaption(ACaption);
    return button;
}

/// Four short lines aligned as the alignment button sets them.
QIcon AlignmentIcon(int ATag)
{
    // A new QImage holds undefined pixels, so it is cleared to transparent before anything is
    // drawn. The tags 1 to 3 give left, centre and right, 4 to 6 give top, centre and bottom, the
    // same numbers that the alignment handlers receive.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(0x28, 0x28, 0x60));
    if (ATag <= 3) {
        const int widths[] = {12, 8, 12, 6};
        for (int i = 0; i < 4; ++i) {
            const int w = widths[i];
            // Left aligned lines start at column 2, right aligned ones end at column 13, centred
            // ones lie around column 8. The line of width 8 thus runs from 2 to 9 for tag 1, 4 to
            // 11 for tag 2 and 6 to 13 for tag 3.
            const int x = ATag == 1 ? 2 : ATag == 2 ? 8 - w / 2 : 14 - w;
            // Both end points belong to the line, so the last column is x + w - 1; the four lines
            // stand at rows 3, 6, 9 and 12.
            p.drawLine(x, 3 + i * 3, x + w - 1, 3 + i * 3);
        }
    } else {
        p.drawRect(1, 1, 13, 13);
        // The bar is two rows thick inside a frame whose edges are rows 1 and 14. It takes rows 3
        // and 4, 7 and 8, or 11 and 12, so the top and bottom positions keep the same one row gap
        // to the frame.
        const int y = ATag == 4 ? 3 : ATag == 5 ? 7 : 11;
        p.drawLine(4, y, 11, y);
        p.drawLine(4, y + 1, 11, y + 1);
    }
    // The painter must let go of the image before it is converted to a pixmap.
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

/// A small page picture, upright or lying, beside the orientation buttons.
QPixmap OrientationPicture(bool ALandscape)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Both pages have the same size with the sides exchanged, 27 x 19 lying and 19 x 27 upright,
    // and each is roughly centred in the 32 x 32 picture.
    const QRect page = ALandscape ? QRect(2, 8, 27, 19) : QRect(7, 2, 19, 27);
    p.fillRect(page, Qt::white);
    p.setPen(QColor(0x60, 0x28, 0x28));
    p.drawRect(page);
    p.setPen(QColor(0xD7, 0xBC, 0xB3));
    // QRect::bottom() is the last row inside the rectangle, 26 for the lying page and 28 for the
    // upright one. The text lines therefore fall on rows 12, 15, 18 and 21 when lying, and on rows
    // 6 to 24 in steps of 3, seven lines, when upright.
    for (int y = page.top() + 4; y < page.bottom() - 2; y += 3)
        p.drawLine(page.left() + 3, y, page.right() - 3, y);
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace

// Builds the frame, then the six pages, then runs FormCreate. The control members are null until
// the build method of their page has run, so a handler that touches controls of another page must
// not fire during building. Where a default is set on a connected control, the build methods
// therefore set it before they connect the signal.
TPageSetupDlg::TPageSetupDlg(QWidget* AOwner, TVantrel* AVantrel) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("PageSetupDlg"));
    setWindowTitle(QStringLiteral("Seite einrichten"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The size is fixed because the controls stand at absolute positions and would not follow a
    // resize.
    setFixedSize(kClientWidth, kClientHeight);
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetHeight(-11);
    setFont(font.ToQFont());
    setWindowIcon(QIcon(OrientationPicture(false)));

    PageControl1 = Place(new QTabWidget(this), 0, 0, kClientWidth, kClientHeight - kButtonPanelHeight,
                         QStringLiteral("PageControl1"));
    // All six tabs in one row, as on the form.
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    const QString sheetNames[] = {QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                                  QStringLiteral("TabSheet4"), QStringLiteral("TabSheet5"), QStringLiteral("TabSheet6")};
    const QString sheetCaptions[] = {QStringLiteral("Druckeinstellungen"), QStringLiteral("Kopf- und Fußzeile"),
                                     QStringLiteral("Titel"), QStringLiteral("Ganttdiagramm"),
                                     QStringLiteral("Legende/Bilder"), QStringLiteral("Rahmen/Hintergrund")};
    // Holds the addresses of the members, so the loop can fill the named fields. The loop index is
    // also the tab index: TabSheet1 becomes page 0 and TabSheet6 page 5, so the order of these
    // three arrays must agree.
    QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6};
    for (int i = 0; i < 6; ++i) {
        *sheets[i] = new QWidget(PageControl1);
        (*sheets[i])->setObjectName(sheetNames[i]);
        PageControl1->addTab(*sheets[i], sheetCaptions[i]);
    }

    auto* panel = Place(new QWidget(this), 0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight,
                        QStringLiteral("Panel1"));
    // A plain child widget does not paint the Window colour of its palette unless this is switched
    // on; without it the panel and the line below would stay invisible.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto* line = Place(new QWidget(panel), 0, 0, kClientWidth, 1, QStringLiteral("Bevel1"));
    line->setAutoFillBackground(true);
    // The local palette copy is used again for the line. The panel keeps white, since setPalette
    // stored its own copy.
    palette.setColor(QPalette::Window, QColor(0xD2, 0xD5, 0xDB));
    line->setPalette(palette);
    // Laid out from the right edge with gaps of 8: Abbrechen starts at 655 - 76 - 8 = 571, OK at
    // 655 - 152 - 16 = 487 and so ends at 563. A wider button needs both expressions changed.
    GanttFlatButton2 = FlatButton(panel, QStringLiteral("OK"), kClientWidth - 2 * 76 - 16, 8, 76, 26,
                                  QStringLiteral("GanttFlatButton2"));
    GanttFlatButton1 = FlatButton(panel, QStringLiteral("Abbrechen"), kClientWidth - 76 - 8, 8, 76, 26,
                                  QStringLiteral("GanttFlatButton1"));
    GanttFlatButton2->OnClick = [this](TObject*) { GanttFlatButton2Click(); };
    GanttFlatButton1->OnClick = [this](TObject*) { GanttFlatButton1Click(); };

    BuildPrinterPage();
    BuildHeaderFooterPage();
    BuildTitlePage();
    BuildChartPage();
    BuildPicturesPage();
    BuildBackgroundPage();

    // Centres the dialog in the part of the primary screen that is free of task bars. Without a
    // screen the position is left alone. An explicit move also keeps QDialog from placing the
    // window over its parent when it is first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // FormCreate runs once the controls of the pages exist. FVantrel is still null at this point
    // and is set only after it, so nothing called from FormCreate can reach the main control
    // through this member.
    FormCreate();
    FVantrel = AVantrel;
}

// Radio buttons with the same parent exclude one another in Qt, so the two orientation buttons and
// the four scaling buttons form separate choices just by standing in different group boxes. Moving
// one of them to another parent would break its choice.
void TPageSetupDlg::BuildPrinterPage()
{
    QWidget* page = TabSheet1;
    gbPrinterAndFormat = Group(page, QStringLiteral("Drucker und Format:"), 8, 8, 305, 178, QStringLiteral("gbPrinterAndFormat"));
    lbPrinter = Text(gbPrinterAndFormat, QStringLiteral("Drucker:"), 12, 24, 80);
    cbPrinters = Place(new TComboBox(gbPrinterAndFormat), 90, 20, 203, 22, QStringLiteral("cbPrinters"));
    lbPrinterSetup = Place(new TClickLabel(gbPrinterAndFormat), 90, 46, 203, 17, QStringLiteral("lbPrinterSetup"));
    lbPrinterSetup->setText(QStringLiteral("Drucker einrichten  ..."));
    lbPrinterSetup->setStyleSheet(QStringLiteral("color: blue;"));
    lbPrinterSetup->setCursor(Qt::PointingHandCursor);
    lbPrinterSetup->OnMouseDown = [this] { lbPrinterSetupClick(); };
    lbFormat = Text(gbPrinterAndFormat, QStringLiteral("Format:"), 12, 74, 80);
    cbPaperformats = Place(new TComboBox(gbPrinterAndFormat), 90, 70, 203, 22, QStringLiteral("cbPaperformats"));
    lbOrientation = Text(gbPrinterAndFormat, QStringLiteral("Ausrichtung:"), 12, 104, 80);
    auto* landscapePicture = Text(gbPrinterAndFormat, QString(), 90, 100, 32, 32);
    landscapePicture->setPixmap(OrientationPicture(true));
    chkLandscape = Place(new QRadioButton(QStringLiteral("Querformat"), gbPrinterAndFormat), 126, 106, 160, 20,
                         QStringLiteral("chkLandscape"));
    auto* portraitPicture = Text(gbPrinterAndFormat, QString(), 90, 138, 32, 32);
    portraitPicture->setPixmap(OrientationPicture(false));
    chkPortrait = Place(new QRadioButton(QStringLiteral("Hochformat"), gbPrinterAndFormat), 126, 144, 160, 20,
                        QStringLiteral("chkPortrait"));
    // A change of orientation emits toggled twice, once from the button switched off and once from
    // the one switched on. The test on the argument lets just the newly chosen one act. The signal
    // also comes when code checks a button, not just on a click.
    connect(chkLandscape, &QRadioButton::toggled, this, [this](bool on) { if (on) chkLandscapeClick(); });
    connect(chkPortrait, &QRadioButton::toggled, this, [this](bool on) { if (on) chkPortraitClick(); });

    gbScaling = Group(page, QStringLiteral("Skalierung:"), 8, 192, 305, 150, QStringLiteral("gbScaling"));
    chkFitToPage = Place(new QRadioButton(QStringLiteral("Auf eine Seite anpassen"), gbScaling), 12, 22, 280, 20,
                         QStringLiteral("chkFitToPage"));
    chkZoom = Place(new QRadioButton(QStringLiteral("Skalieren auf:"), gbScaling), 12, 52, 110, 20, QStringLiteral("chkZoom"));
    edPrintZoom = Place(new QLineEdit(gbScaling), 126, 51, 52, 22, QStringLiteral("edPrintZoom"));
    lbZoomSuffix = Text(gbScaling, QStringLiteral("% der Normalgröße"), 182, 54, 120);
    chkFitToPageWidths = Place(new QRadioButton(QStringLiteral("Anpassen auf:"), gbScaling), 12, 84, 110, 20,
                               QStringLiteral("chkFitToPageWidths"));
    // The lower limit of 1 keeps a page count of zero from being entered; the same holds for the
    // heights below.
    edPagesWidth = Place(new TPageSetupSpinEdit(gbScaling, 1, 9999), 126, 83, 60, 22, QStringLiteral("edPagesWidth"));
    lbPagesWidth = Text(gbScaling, QStringLiteral("Seitenbreite(n)"), 192, 86, 110);
    chkFitToPageHeights = Place(new QRadioButton(QStringLiteral("Anpassen auf:"), gbScaling), 12, 116, 110, 20,
                                QStringLiteral("chkFitToPageHeights"));
    edPagesHeight = Place(new TPageSetupSpinEdit(gbScaling, 1, 9999), 126, 115, 60, 22, QStringLiteral("edPagesHeight"));
    lbPagesHeight = Text(gbScaling, QStringLiteral("Seitenhöhe(n)"), 192, 118, 110);

    // Siblings created later lie above earlier ones. Image4 therefore has to be created before the
    // spin boxes and captions, or the schematic would cover them.
    gbMargins = Group(page, QStringLiteral("Seitenränder:"), 321, 8, 318, 222, QStringLiteral("gbMargins"));
    // Below the group's caption; the schematic is drawn in the group's coordinates less this offset.
    Image4 = Place(new QLabel(gbMargins), 0, 18, 318, 204, QStringLiteral("Image4"));
    // One row per margin. The pointers to the members let one loop create the seven controls and
    // still fill the named fields.
    struct MarginSpin {
        TPageSetupSpinEdit** spin;
        QLabel** label;
        const char16_t* name;
        const char16_t* caption;
        // The tag identifies the margin and does not follow the order of the rows: left and right,
        // 6 and 7, come before bottom and footer, 4 and 5. The order of the rows decides the order
        // of creation and with it how the Tab key moves through the fields.
        int tag, x, y;
    };
    // Laid out like a page: header, title and top above, left and right beside, bottom and footer below.
    const MarginSpin spins[] = {
        {&seHeaderMargin, &lbHeaderMargin, u"seHeaderMargin", u"Kopfzeile:", 1, 129, 24},
        {&seTitleMargin, &lbTitleMargin, u"seTitleMargin", u"Titelzeile:", 2, 129, 54},
        {&seTopMargin, &lbTopMargin, u"seTopMargin", u"Oben:", 3, 129, 84},
        {&seLeftMargin, &lbLeftMargin, u"seLeftMargin", u"Links:", 6, 12, 118},
        {&seRightMargin, &lbRightMargin, u"seRightMargin", u"Rechts:", 7, 228, 118},
        {&seBottomMargin, &lbBottomMargin, u"seBottomMargin", u"Unten:", 4, 129, 158},
        {&seFooterMargin, &lbFooterMargin, u"seFooterMargin", u"Fußzeile:", 5, 129, 188},
    };
    for (const MarginSpin& m : spins) {
        // Open until setMargLimits narrows them at the first change.
        auto* spin = Place(new TPageSetupSpinEdit(gbMargins, -9999, 9999), m.x, m.y, 58, 22, QString::fromUtf16(m.name));
        spin->Tag = m.tag;
        *m.spin = spin;
        // Left and right have their caption above the field, the others to its left. The field at
        // (12, 118) gets its caption at (12, 100); the one at (129, 24) gets it from x = 54 to
        // 124, right aligned so that it ends close to the field.
        const bool beside = m.tag == 6 || m.tag == 7;
        *m.label = beside ? Text(gbMargins, QString::fromUtf16(m.caption), m.x, m.y - 18, 58)
                          : Text(gbMargins, QString::fromUtf16(m.caption), m.x - 75, m.y + 3, 70);
        if (!beside)
            (*m.label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text(gbMargins, QStringLiteral("mm"), m.x + 61, m.y + 3, 26);
        // The seven fields share this handler, and it is not told which one changed. The
        // connection comes after the range was set, so setting up the field does not run it.
        connect(spin, &QSpinBox::valueChanged, this, [this] { seHeaderMarginChange(); });
        // The pointer is captured by value, so each field passes itself. Capturing by reference
        // would leave a dangling reference once the loop pass ends.
        spin->OnEnter = [this, spin] { seHeaderMarginEnter(spin); };
        spin->OnExit = [this] { seHeaderMarginExit(); };
    }

    gbPreview = Group(page, QStringLiteral("Vorschau:"), 321, 236, 318, 203, QStringLiteral("gbPreview"));
    Image12 = Place(new QLabel(gbPreview), 6, 18, 306, 179, QStringLiteral("Image12"));
    Image13 = Place(new QLabel(gbPreview), 0, 0, 72, 82, QStringLiteral("Image13"));
    Image13->setPixmap(QPixmap::fromImage(ResourceImage(rkPng, QStringLiteral("PPVSKETCHPRINTER"))));
    // Image13 stays hidden because it just holds the picture; shown, it would stand in the corner
    // of the group over the caption.
    Image13->hide();
}

// The six sections, the alignment buttons, the memo and the image controls are one editor: the
// lower controls exist once and serve whichever section SetActiveGroup was last given.
void TPageSetupDlg::BuildHeaderFooterPage()
{
    QWidget* page = TabSheet2;
    struct Section {
        TSectionGroupBox** box;
        TClickLabel** image;
        TClickLabel** label;
        const char16_t* boxName;
        const char16_t* imageName;
        const char16_t* labelName;
        const char16_t* caption;
    };
    const Section sections[] = {
        {&gbHeaderLeft, &HdrLeftImg, &HdrLeftLabel, u"gbHeaderLeft", u"HdrLeftImg", u"HdrLeftLabel", u"Kopfzeile - Links"},
        {&gbHeaderCenter, &HdrMiddleImg, &HdrMiddleLabel, u"gbHeaderCenter", u"HdrMiddleImg", u"HdrMiddleLabel", u"Kopfzeile - Mitte"},
        {&gbHeaderRight, &HdrRightImg, &HdrRightLabel, u"gbHeaderRight", u"HdrRightImg", u"HdrRightLabel", u"Kopfzeile - Rechts"},
        {&gbFooterLeft, &FtrLeftImg, &FtrLeftLabel, u"gbFooterLeft", u"FtrLeftImg", u"FtrLeftLabel", u"Fußzeile - Links"},
        {&gbFooterCenter, &FtrMiddleImg, &FtrMiddleLabel, u"gbFooterCenter", u"FtrMiddleImg", u"FtrMiddleLabel", u"Fußzeile - Mitte"},
        {&gbFooterRight, &FtrRightImg, &FtrRightLabel, u"gbFooterRight", u"FtrRightImg", u"FtrRightLabel", u"Fußzeile - Rechts"},
    };
    for (int i = 0; i < 6; ++i) {
        const Section& s = sections[i];
        // Three sections to a row, header above footer. For i = 4, the footer's centre, the column
        // is 1 and the row is 1, which gives x = 8 + 212 = 220 and y = 6 + 117 = 123. The steps
        // leave a gap of 4 pixels between the boxes.
        auto* box = Place(new TSectionGroupBox(page), 8 + (i % 3) * 212, 6 + (i / 3) * 117, 208, 113, QString::fromUtf16(s.boxName));
        box->setTitle(QString::fromUtf16(s.caption));
        *s.box = box;
        *s.image = Place(new TClickLabel(box), 6, 18, 196, 89, QString::fromUtf16(s.imageName));
        *s.label = Place(new TClickLabel(box), 6, 18, 196, 89, QString::fromUtf16(s.labelName));
        (*s.label)->setAutoFillBackground(true);
        (*s.label)->setWordWrap(true);
        // Image and label fill nearly the whole box and lie on the same rectangle, with the label
        // above. A press on the box, the image or the label is therefore led to the same call,
        // with the box as the section's identity.
        box->OnClick = [this, box] { SetActiveGroup(box); };
        (*s.image)->OnMouseDown = [this, box] { SetActiveGroup(box); };
        (*s.label)->OnMouseDown = [this, box] { SetActiveGroup(box); };
    }

    auto* alignPanel = Place(new QGroupBox(page), 8, 244, 100, 64, QStringLiteral("pnAlignment"));
    QToolButton** alignButtons[] = {&btnHdrFtrLeftHorzAlign, &btnHdrFtrCenterHorzAlign, &btnHdrFtrRightHorzAlign,
                                    &btnHdrFtrTopVertAlign, &btnHdrFtrCenterVertAlign, &btnHdrFtrBottomVertAlign};
    const char16_t* alignNames[] = {u"btnHdrFtrLeftHorzAlign", u"btnHdrFtrCenterHorzAlign", u"btnHdrFtrRightHorzAlign",
                                    u"btnHdrFtrTopVertAlign", u"btnHdrFtrCenterVertAlign", u"btnHdrFtrBottomVertAlign"};
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: the horizontal alignments above, the vertical ones below. The last
        // button, i = 5, stands at 6 + 60 = 66 and 6 + 28 = 34.
        auto* button = Place(new QToolButton(alignPanel), 6 + (i % 3) * 30, 6 + (i / 3) * 28, 26, 24, QString::fromUtf16(alignNames[i]));
        button->setIcon(AlignmentIcon(i + 1));
        button->setProperty("Tag", i + 1);
        *alignButtons[i] = button;
        // The handler gets the number through the capture, i + 1, not from the Tag property. If
        // the buttons are rearranged, both must change together, along with the icon.
        connect(button, &QToolButton::clicked, this, [this, i] { btnHdrFtrAlignClick(i + 1); });
    }

    PageControl2 = Place(new QTabWidget(page), 116, 244, 523, 196, QStringLiteral("PageControl2"));
    PageControl2->setDocumentMode(true);
    TabSheet7 = new QWidget(PageControl2);
    TabSheet7->setObjectName(QStringLiteral("TabSheet7"));
    TabSheet8 = new QWidget(PageControl2);
    TabSheet8->setObjectName(QStringLiteral("TabSheet8"));
    PageControl2->addTab(TabSheet7, QStringLiteral("Text"));
    PageControl2->addTab(TabSheet8, QStringLiteral("Bild"));
    // Only the person's choice of a tab changes the section's mode, not a tab chosen from code.
    connect(PageControl2->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt reports -1 when the click hits the bar beside the tabs; no page belongs to it.
        if (index < 0)
            return;
        // The click can be reported before the tab bar has switched, so the page is set here
        // first. PageControl2Change then finds the chosen page as the current one.
        PageControl2->setCurrentIndex(index);
        PageControl2Change();
    });

    Memo1 = Place(new QPlainTextEdit(TabSheet7), 4, 6, 320, 156, QStringLiteral("Memo1"));
    // This signal also comes when code puts text into the memo, so filling it runs Memo1Change too
    // unless signals are blocked at that moment.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
    gbAutoText = Group(TabSheet7, QStringLiteral("Autotext Felder"), 332, 2, 186, 84, QStringLiteral("gbAutoText"));
    QToolButton** autoButtons[] = {&bnAutoTextTime, &bnAutoTextDate, &bnAutoTextDateTime,
                                   &bnAutoTextPage, &bnAutoTextTotalPages, &bnAutoTextPageFromPages};
    const char16_t* autoNames[] = {u"bnAutoTextTime", u"bnAutoTextDate", u"bnAutoTextDateTime",
                                   u"bnAutoTextPage", u"bnAutoTextTotalPages", u"bnAutoTextPageFromPages"};
    const char16_t* autoHints[] = {u"Uhrzeit", u"Datum", u"Uhrzeit und Datum", u"Seitennummer", u"Seitenanzahl", u"Seite # von #"};
    const Tganttimagelist* images = ganttimagelist();
    for (int i = 0; i < 6; ++i) {
        auto* button = Place(new QToolButton(gbAutoText), 10 + (i % 3) * 56, 20 + (i / 3) * 30, 50, 26, QString::fromUtf16(autoNames[i]));
        button->setToolTip(QString::fromUtf16(autoHints[i]));
        button->setProperty("Tag", i + 1);
        // Without the image list the buttons are still built with tooltip and handler and merely
        // lack their picture.
        if (images) {
            // The pictures are fetched by position, so the list must keep the order of the button
            // arrays: time, date, both, page, page count, page of pages. The handler gets the same
            // position plus one.
            const QImage picture = images->AutoTextImages->GetImage(i);
            if (!picture.isNull())
                button->setIcon(QIcon(QPixmap::fromImage(picture)));
        }
        *autoButtons[i] = button;
        connect(button, &QToolButton::clicked, this, [this, i] { InsertAutoText(i + 1); });
    }
    bnHeaderFooterFontDialog = FlatButton(TabSheet7, QStringLiteral("Schriftart"), 332, 96, 186, 28, QStringLiteral("bnHeaderFooterFontDialog"));
    bnHeaderFooterFontDialog->OnClick = [this](TObject*) { bnHeaderFooterFontDialogClick(); };
    bnHeaderBackgroundDialog = FlatButton(TabSheet7, QStringLiteral("Hintergrund"), 332, 132, 186, 28, QStringLiteral("bnHeaderBackgroundDialog"));
    bnHeaderBackgroundDialog->OnClick = [this](TObject*) { bnHeaderBackgroundDialogClick(); };

    lbViewMode = Text(TabSheet8, QStringLiteral("Darstellungsmodus:"), 8, 14, 120);
    cbHdrFtrImageMode = Place(new TComboBox(TabSheet8), 130, 10, 180, 22, QStringLiteral("cbHdrFtrImageMode"));
    // The order of the items fixes their index. They are added before OnChange is set, so filling
    // the list cannot run the handler.
    cbHdrFtrImageMode->AddItem(QStringLiteral("Angepasst"));
    cbHdrFtrImageMode->AddItem(QStringLiteral("Ausrichten"));
    cbHdrFtrImageMode->AddItem(QStringLiteral("Kacheln"));
    cbHdrFtrImageMode->OnChange = [this](TObject*) { cbHdrFtrImageModeChange(); };
    bnHdrFtrSelectImage = FlatButton(TabSheet8, QStringLiteral("Auswählen ..."), 130, 44, 120, 28, QStringLiteral("bnHdrFtrSelectImage"));
    bnHdrFtrSelectImage->OnClick = [this](TObject*) { bnHdrFtrSelectImageClick(); };
    bnHdrFtrClearImage = FlatButton(TabSheet8, QStringLiteral("Entfernen"), 258, 44, 120, 28, QStringLiteral("bnHdrFtrClearImage"));
    // Starts disabled because no section with a picture has been shown yet.
    bnHdrFtrClearImage->SetEnabled(false);
    bnHdrFtrClearImage->OnClick = [this](TObject*) { bnHdrFtrClearImageClick(); };
}

void TPageSetupDlg::BuildTitlePage()
{
    QWidget* page = TabSheet3;
    gbTitel = Group(page, QStringLiteral("Titelzeile (Vorschau)"), 8, 6, 631, 150, QStringLiteral("gbTitel"));
    TitleLabel = Place(new QLabel(gbTitel), 6, 18, 619, 126, QStringLiteral("TitleLabel"));
    // Needed so that a background colour set in the label's palette becomes visible; the section
    // labels do the same.
    TitleLabel->setAutoFillBackground(true);
    TitleLabel->setWordWrap(true);
    auto* alignPanel = Place(new QGroupBox(page), 8, 164, 100, 64, QStringLiteral("pnTitleAlignment"));
    QToolButton** alignButtons[] = {&btnTitleLeftHorzAlign, &btnTitleCenterHorzAlign, &btnTitleRightHorzAlign,
                                    &btnTitleTopVertAlign, &btnTitleCenterVertAlign, &btnTitleBottomVertAlign};
    const char16_t* alignNames[] = {u"btnTitleLeftHorzAlign", u"btnTitleCenterHorzAlign", u"btnTitleRightHorzAlign",
                                    u"btnTitleTopVertAlign", u"btnTitleCenterVertAlign", u"btnTitleBottomVertAlign"};
    for (int i = 0; i < 6; ++i) {
        auto* button = Place(new QToolButton(alignPanel), 6 + (i % 3) * 30, 6 + (i / 3) * 28, 26, 24, QString::fromUtf16(alignNames[i]));
        button->setIcon(AlignmentIcon(i + 1));
        button->setProperty("Tag", i + 1);
        *alignButtons[i] = button;
        // The numbers 1 to 6 mean the same as for header and footer, which is why both pages can
        // share AlignmentIcon.
        connect(button, &QToolButton::clicked, this, [this, i] { btnTitleAlignClick(i + 1); });
    }
    bnTitleFontDialog = FlatButton(page, QStringLiteral("Schriftart"), 8, 240, 100, 28, QStringLiteral("bnTitleFontDialog"));
    bnTitleFontDialog->OnClick = [this](TObject*) { bnTitleFontDialogClick(); };
    bnTitleBackground = FlatButton(page, QStringLiteral("Hintergrund"), 8, 276, 100, 28, QStringLiteral("bnTitleBackground"));
    bnTitleBackground->OnClick = [this](TObject*) { bnTitleBackgroundClick(); };
    Memo2 = Place(new QPlainTextEdit(page), 116, 164, 523, 240, QStringLiteral("Memo2"));
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this] { Memo2Change(); });
    cbTitleOnEachPage = Place(new QCheckBox(QStringLiteral("Titel auf jeder Seite"), page), 116, 412, 300, 20,
                              QStringLiteral("cbTitleOnEachPage"));
    connect(cbTitleOnEachPage, &QCheckBox::toggled, this, [this] { cbTitleOnEachPageClick(); });
}

void TPageSetupDlg::BuildChartPage()
{
    QWidget* page = TabSheet4;
    gbWrap = Group(page, QStringLiteral("Umbrüche:"), 8, 8, 305, 130, QStringLiteral("gbWrap"));
    cbRowPageBreak = Place(new QCheckBox(QStringLiteral("Zeilenumbruch vermeiden"), gbWrap), 12, 22, 280, 20, QStringLiteral("cbRowPageBreak"));
    cbColumnPageBreak = Place(new QCheckBox(QStringLiteral("Spaltenumbruch vermeiden"), gbWrap), 12, 48, 280, 20, QStringLiteral("cbColumnPageBreak"));
    cbShowTimeScaleAtBottom = Place(new QCheckBox(QStringLiteral("Zeitskala unterhalb anzeigen"), gbWrap), 12, 74, 280, 20,
                                    QStringLiteral("cbShowTimeScaleAtBottom"));
    cbHeaderOnEachPage = Place(new QCheckBox(QStringLiteral("Spaltenkopf auf jeder Seite"), gbWrap), 12, 100, 280, 20,
                               QStringLiteral("cbHeaderOnEachPage"));

    gbTimeRange = Group(page, QStringLiteral("Zeitbereich:"), 8, 146, 305, 160, QStringLiteral("gbTimeRange"));
    cbTimeRangeAuto = Place(new QRadioButton(QStringLiteral("Alles"), gbTimeRange), 12, 22, 130, 20, QStringLiteral("cbTimeRangeAuto"));
    cbTimeRangeDefined = Place(new QRadioButton(QStringLiteral("Zeitbereich"), gbTimeRange), 150, 22, 140, 20,
                               QStringLiteral("cbTimeRangeDefined"));
    // The framework fires the click also when code selects a button; the shown group follows both.
    connect(cbTimeRangeAuto, &QRadioButton::toggled, this, [this] { cbTimeRangeAutoClick(); });
    // Switching emits toggled from both buttons, so the handler runs twice for one change and must
    // give the same result each time.
    connect(cbTimeRangeDefined, &QRadioButton::toggled, this, [this] { cbTimeRangeAutoClick(); });

    gbTimeRangeAuto = Group(gbTimeRange, QStringLiteral("Zusätzliche Tage anzeigen"), 10, 50, 285, 100, QStringLiteral("gbTimeRangeAuto"));
    lbDaysLeft = Text(gbTimeRangeAuto, QStringLiteral("Links:"), 12, 28, 60);
    // Negative numbers are accepted here and on the right side as well.
    peTimeRangeAdditionalDaysLeft = Place(new TPageSetupSpinEdit(gbTimeRangeAuto, -9999, 9999), 80, 24, 60, 22,
                                          QStringLiteral("peTimeRangeAdditionalDaysLeft"));
    lbDaysLeftUnit = Text(gbTimeRangeAuto, QStringLiteral("Tage"), 146, 28, 60);
    lbDaysRight = Text(gbTimeRangeAuto, QStringLiteral("Rechts:"), 12, 60, 60);
    peTimeRangeAdditionalDaysRight = Place(new TPageSetupSpinEdit(gbTimeRangeAuto, -9999, 9999), 80, 56, 60, 22,
                                           QStringLiteral("peTimeRangeAdditionalDaysRight"));
    lbDaysRightUnit = Text(gbTimeRangeAuto, QStringLiteral("Tage"), 146, 60, 60);

    // Stands on exactly the same rectangle as gbTimeRangeAuto. The two are alternatives, so one
    // must be hidden while the other is shown; with both visible this one, created later, covers
    // the first.
    gbTimeRangeDefined = Group(gbTimeRange, QStringLiteral("Zeitbereich"), 10, 50, 285, 100, QStringLiteral("gbTimeRangeDefined"));
    lbRangeStart = Text(gbTimeRangeDefined, QStringLiteral("Start:"), 12, 28, 60);
    deTimeRangeStart = Place(new QDateEdit(gbTimeRangeDefined), 80, 24, 120, 22, QStringLiteral("deTimeRangeStart"));
    lbRangeEnd = Text(gbTimeRangeDefined, QStringLiteral("Ende:"), 12, 60, 60);
    deTimeRangeEnd = Place(new QDateEdit(gbTimeRangeDefined), 80, 56, 120, 22, QStringLiteral("deTimeRangeEnd"));
    for (QDateEdit* edit : {deTimeRangeStart, deTimeRangeEnd}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // A QDateEdit starts with a minimum in the year 1752 and raises earlier dates to it. The
        // lower limit lets such dates pass unchanged.
        edit->setMinimumDate(QDate(100, 1, 1));
    }

    gbColumns = Group(page, QStringLiteral("Spalte(n) auf jeder Seite drucken:"), 321, 8, 318, 431, QStringLiteral("gbColumns"));
    clbColumns = Place(new QListWidget(gbColumns), 10, 22, 298, 399, QStringLiteral("clbColumns"));
}

void TPageSetupDlg::BuildPicturesPage()
{
    QWidget* page = TabSheet5;
    gbImages = Group(page, QStringLiteral("Bilder:"), 8, 8, 250, 431, QStringLiteral("gbImages"));
    lbOverlayImages = Place(new QListWidget(gbImages), 10, 22, 230, 290, QStringLiteral("lbOverlayImages"));
    // itemClicked comes from the mouse on an item, not from code that sets the current row. Code
    // that changes the selection has to refresh the preview itself.
    connect(lbOverlayImages, &QListWidget::itemClicked, this, [this] { lbOverlayImagesClick(); });
    bnOverlayImageAdd = FlatButton(gbImages, QStringLiteral("Hinzufügen..."), 10, 322, 230, 28, QStringLiteral("bnOverlayImageAdd"));
    bnOverlayImageAdd->OnClick = [this](TObject*) { bnOverlayImageAddClick(); };
    bnDeleteOverlay = FlatButton(gbImages, QStringLiteral("Löschen"), 10, 356, 230, 28, QStringLiteral("bnDeleteOverlay"));
    bnDeleteOverlay->OnClick = [this](TObject*) { bnDeleteOverlayClick(); };
    bnDeleteAllOverlay = FlatButton(gbImages, QStringLiteral("Alle Löschen"), 10, 390, 230, 28, QStringLiteral("bnDeleteAllOverlay"));
    bnDeleteAllOverlay->OnClick = [this](TObject*) { bnDeleteAllOverlayClick(); };

    gbOverlayPreview = Group(page, QStringLiteral("Vorschau:"), 266, 8, 373, 200, QStringLiteral("gbOverlayPreview"));
    prOverlayImagePreview = Place(new QLabel(gbOverlayPreview), 10, 22, 353, 132, QStringLiteral("prOverlayImagePreview"));
    prOverlayImagePreview->setAlignment(Qt::AlignCenter);
    bnOverlayImgChange = FlatButton(gbOverlayPreview, QStringLiteral("Ändern..."), 263, 162, 100, 28, QStringLiteral("bnOverlayImgChange"));
    bnOverlayImgChange->OnClick = [this](TObject*) { bnOverlayImgChangeClick(); };

    gbProperties = Group(page, QStringLiteral("Eigenschaften:"), 266, 214, 373, 225, QStringLiteral("gbProperties"));
    lbAlign = Text(gbProperties, QStringLiteral("Ankerpunkt:"), 12, 24, 90);
    cbOverlayAutoAlignTo = Place(new QRadioButton(QStringLiteral("Automatisch bestimmen"), gbProperties), 110, 22, 240, 20,
                                 QStringLiteral("cbOverlayAutoAlignTo"));
    // Checked before the signal is connected below, so the handler does not run while the size
    // fields and check boxes are still missing.
    cbOverlayAutoAlignTo->setChecked(true);
    // Has no caption of its own; the combo box right beside it takes that place.
    cbAlignTo = Place(new QRadioButton(QString(), gbProperties), 110, 50, 20, 20, QStringLiteral("cbAlignTo"));
    cbOverlayAlignTo = Place(new TComboBox(gbProperties), 132, 48, 180, 22, QStringLiteral("cbOverlayAlignTo"));
    // The corners run clockwise from the top left, which gives them the indexes 0 to 3.
    for (const char16_t* item : {u"Links Oben", u"Rechts Oben", u"Rechts Unten", u"Links Unten"})
        cbOverlayAlignTo->AddItem(QString::fromUtf16(item));
    // One connection is enough here: the group has just two radio buttons, so this one toggles
    // whenever the choice changes in either direction.
    connect(cbOverlayAutoAlignTo, &QRadioButton::toggled, this, [this] { cbOverlayAutoAlignToClick(); });
    cbOverlayAlignTo->OnChange = [this](TObject*) { cbOverlayAutoAlignToClick(); };
    lbOverlayHeight = Text(gbProperties, QStringLiteral("Höhe:"), 12, 90, 90);
    // A value outside 1 to 300 is cut to the nearest limit when it is set, so 350 becomes 300. The
    // range also lifts the initial 0 to 1, which happens before valueChanged is connected and so
    // does not reach the handler.
    seOverlayHeight = Place(new TPageSetupSpinEdit(gbProperties, 1, 300), 110, 86, 70, 22, QStringLiteral("seOverlayHeight"));
    Text(gbProperties, QStringLiteral("mm"), 186, 90, 30);
    lbOverlayWidth = Text(gbProperties, QStringLiteral("Breite:"), 12, 120, 90);
    seOverlayWidth = Place(new TPageSetupSpinEdit(gbProperties, 1, 300), 110, 116, 70, 22, QStringLiteral("seOverlayWidth"));
    Text(gbProperties, QStringLiteral("mm"), 186, 120, 30);
    connect(seOverlayHeight, &QSpinBox::valueChanged, this, [this] { seOverlayHeightChange(); });
    connect(seOverlayWidth, &QSpinBox::valueChanged, this, [this] { seOverlayWidthChange(); });
    cbOverlayProportional = Place(new QCheckBox(QStringLiteral("Proportional skalieren"), gbProperties), 12, 156, 350, 20,
                                  QStringLiteral("cbOverlayProportional"));
    cbOverlayAutoSize = Place(new QCheckBox(QStringLiteral("Bildgröße an geändertes Papierformat anpassen"), gbProperties), 12, 184,
                              350, 20, QStringLiteral("cbOverlayAutoSize"));
    connect(cbOverlayProportional, &QCheckBox::toggled, this, [this] { cbOverlayProportionalClick(); });
    connect(cbOverlayAutoSize, &QCheckBox::toggled, this, [this] { cbOverlayAutoSizeClick(); });
}

void TPageSetupDlg::BuildBackgroundPage()
{
    QWidget* page = TabSheet6;
    gbBorder = Group(page, QStringLiteral("Rahmen"), 8, 8, 631, 110, QStringLiteral("gbBorder"));
    cbShowBorder = Place(new QCheckBox(QStringLiteral("Rahmen drucken"), gbBorder), 12, 22, 300, 20, QStringLiteral("cbShowBorder"));
    // Set before the connection on the next line; otherwise cbShowBorderClick would run while the
    // width field and colour controls are still null.
    cbShowBorder->setChecked(true);
    connect(cbShowBorder, &QCheckBox::toggled, this, [this] { cbShowBorderClick(); });
    lbBorderWidth = Text(gbBorder, QStringLiteral("Breite:"), 30, 54, 60);
    // Zero is allowed here, unlike for the overlay sizes.
    seBorderWidth = Place(new TPageSetupSpinEdit(gbBorder, 0, 300), 100, 50, 60, 22, QStringLiteral("seBorderWidth"));
    Text(gbBorder, QStringLiteral("Pixel"), 166, 54, 40);
    lbBorderColor = Text(gbBorder, QStringLiteral("Farbe:"), 30, 82, 60);
    spBorderColor = Place(new TColorShape(gbBorder), 100, 80, 60, 20, QStringLiteral("spBorderColor"));
    spBorderColor->OnMouseDown = [this] { bnChangeBorderColorClick(); };
    bnChangeBorderColor = FlatButton(gbBorder, QStringLiteral("Ändern..."), 170, 76, 90, 28, QStringLiteral("bnChangeBorderColor"));
    bnChangeBorderColor->OnClick = [this](TObject*) { bnChangeBorderColorClick(); };

    gbBackground = Group(page, QStringLiteral("Hintergrund"), 8, 126, 631, 313, QStringLiteral("gbBackground"));
    // The three background choices exclude one another through their common parent gbBackground.
    // They have no handler here; a click just changes which button is checked.
    cbNoBackground = Place(new QRadioButton(QStringLiteral("keinen"), gbBackground), 12, 22, 200, 20, QStringLiteral("cbNoBackground"));
    cbNoBackground->setChecked(true);
    cbFillBackground = Place(new QRadioButton(QStringLiteral("Farbe:"), gbBackground), 12, 52, 86, 20, QStringLiteral("cbFillBackground"));
    spBackgroundColor = Place(new TColorShape(gbBackground), 100, 52, 60, 20, QStringLiteral("spBackgroundColor"));
    spBackgroundColor->OnMouseDown = [this] { bnChangeBackgroundColorClick(); };
    bnChangeBackgroundColor = FlatButton(gbBackground, QStringLiteral("Ändern..."), 170, 48, 90, 28, QStringLiteral("bnChangeBackgroundColor"));
    bnChangeBackgroundColor->OnClick = [this](TObject*) { bnChangeBackgroundColorClick(); };
    cbFillPicture = Place(new QRadioButton(QStringLiteral("Bild"), gbBackground), 12, 86, 86, 20, QStringLiteral("cbFillPicture"));
    auto* picturePanel = Place(new QWidget(gbBackground), 100, 86, 300, 215, QStringLiteral("pnBackgroundImage"));
    picturePanel->setAutoFillBackground(true);
    QPalette palette = picturePanel->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    picturePanel->setPalette(palette);
    // The label is a child of the grey panel, so its position counts from there. Its size leaves 4
    // pixels of grey on each side: 300 - 8 = 292 and 215 - 8 = 207.
    previewBackgroundImage = Place(new QLabel(picturePanel), 4, 4, 292, 207, QStringLiteral("previewBackgroundImage"));
    previewBackgroundImage->setAlignment(Qt::AlignCenter);
    bnChangeBackgroundImage = FlatButton(gbBackground, QStringLiteral("Ändern..."), 410, 86, 90, 28, QStringLiteral("bnChangeBackgroundImage"));
    bnChangeBackgroundImage->OnClick = [this](TObject*) { bnChangeBackgroundImageClick(); };
}

} // namespace vantrel
