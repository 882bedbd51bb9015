// The preview window's controls: the tool bar, the settings panel at the left, the preview with
// its status strip, the thumbnail pane and the main menu; their captions from the text table.
// The commands they call are in the commands unit.

#include "print/dlgganttprintpreview_poc2.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/combobox.h"
#include "platform/font.h"
#include "platform/imagelist.h"
#include "print/dlgganttimagelist.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

namespace {

// The settings column is 280 pixels wide. Its layout keeps 4 pixels free at either side, so the
// panels are 272 wide (this value - 8), and a panel's title is 270 wide (this value - 10) to stay
// inside the 1 pixel border.
constexpr int kSettingsWidth = 280;
// Controls start at x 5, so a full-width one ends at 5 + 262 = 267 and leaves 5 of the panel's 272
// pixels free at the right. Change it together with kSettingsWidth.
constexpr int kPanelInner = 262; // the width of a settings panel's controls

// The form's colours, as the framework writes them ($BBGGRR).
QColor Bgr(unsigned ABits)
{
    // The lowest byte is red: 0x000080 gives red 128 with no green or blue, a dark red and not a
    // navy.
    return ToQColor(ColorFromBits(ABits));
}

QString Css(unsigned ABits)
{
    // QColor::name() writes #rrggbb, so the bytes come out in reverse: 0xDAE0E7 becomes #e7e0da. A
    // literal from this code must go through here and cannot be pasted into a style sheet as it
    // stands.
    return Bgr(ABits).name();
}

// Takes the height as a positive pixel count and negates it, because the framework's font reads a
// negative height as the height of the characters and a positive one as that of the whole line.
QFont FontOf(int APixelHeight, bool ABold = false)
{
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetHeight(-APixelHeight);
    if (ABold)
        font.SetStyle(TFontStyles { fsBold });
    return font.ToQFont();
}

// Tahoma 8 pt and 12 pt at the screen's 96 pixels per inch.
QFont SmallFont()
{
    // 8 pt * 96 / 72 = 10.67, rounded to 11 pixels.
    return FontOf(11);
}

// 12 pt * 96 / 72 = 16 pixels exactly.
QFont LargeFont(bool ABold = false)
{
    return FontOf(16, ABold);
}

// Gives back the same pointer with its own type, so calls can be nested and assigned straight to a
// typed member. The object name is more than a label: the style sheets here select widgets by it
// (QWidget#pnTop).
template <typename W> W* Named(W* AWidget, const QString& AName)
{
    AWidget->setObjectName(AName);
    return AWidget;
}

// Sets a fixed position in the parent's coordinates. It holds only for a widget that no layout
// manages; a layout would overwrite it at its next pass.
template <typename W> W* Placed(W* AWidget, int x, int y, int w, int h)
{
    AWidget->setGeometry(x, y, w, h);
    return AWidget;
}

// Without autoFillBackground a plain child widget lets its parent's background show through, and
// the palette colour would have no effect.
void Paint(QWidget* AWidget, const QColor& AColor)
{
    AWidget->setAutoFillBackground(true);
    QPalette palette = AWidget->palette();
    palette.setColor(QPalette::Window, AColor);
    AWidget->setPalette(palette);
}

// Sets both text roles, since labels draw with WindowText and entry fields with Text; the helper
// then works for either kind.
void SetTextColor(QWidget* AWidget, const QColor& AColor)
{
    QPalette palette = AWidget->palette();
    palette.setColor(QPalette::WindowText, AColor);
    palette.setColor(QPalette::Text, AColor);
    AWidget->setPalette(palette);
}

// ---- pictures of the settings panel and the status strip, drawn for this window ----

QImage Canvas(int ASize)
{
    // A new QImage holds undefined pixels until it is filled, so the transparent fill has to come
    // before any painter opens on it.
    QImage image(ASize, ASize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

/// A sheet of paper, upright or lying, with a few lines of print.
QPixmap PagePicture(bool ALandscape)
{
    QImage image = Canvas(24);
    QPainter p(&image);
    // drawRect with a 1 pixel pen reaches one pixel past the rectangle's size: the lying page
    // covers x 1 to 22 and y 5 to 19. Both shapes therefore fit into the 24 pixel square with a
    // pixel to spare.
    const QRect page = ALandscape ? QRect(1, 5, 21, 14) : QRect(5, 1, 14, 21);
    p.fillRect(page, Qt::white);
    p.setPen(Bgr(0x282860));
    p.drawRect(page);
    p.setPen(Bgr(0xB3BCD7));
    // QRect::bottom() is top + height - 1. Upright, y runs from 4 while below 20, giving six lines
    // (4, 7, 10, 13, 16, 19); lying, it runs from 8 while below 17, giving three (8, 11, 14).
    for (int y = page.top() + 3; y < page.bottom() - 1; y += 3)
        p.drawLine(page.left() + 3, y, page.right() - 3, y);
    // The painter is ended before the image is converted, so that all drawing is finished and the
    // image is no longer being painted on. The other picture functions keep the same order.
    p.end();
    return QPixmap::fromImage(image);
}

/// Plus, minus or a drop-down arrow in the panel's title colour.
QPixmap SignPicture(char ASign)
{
    QImage image = Canvas(16);
    QPainter p(&image);
    // Only the arrow has slanted edges that need smoothing; the bars of plus and minus lie on
    // whole pixels and stay sharp without it.
    p.setRenderHint(QPainter::Antialiasing, ASign == 'v');
    const QColor ink = Bgr(0x282860);
    if (ASign == 'v') {
        QPainterPath arrow;
        arrow.moveTo(3, 6);
        arrow.lineTo(13, 6);
        arrow.lineTo(8, 11);
        arrow.closeSubpath();
        p.fillPath(arrow, ink);
    } else {
        // The horizontal bar serves both signs: x 3 to 12, y 7 to 8. Plus adds the same bar
        // upright, x 7 to 8, y 3 to 12, so the two cross in the middle of the 16 pixels. A sign
        // other than 'v' or '+' comes out as minus.
        p.fillRect(3, 7, 10, 2, ink);
        if (ASign == '+')
            p.fillRect(7, 3, 2, 10, ink);
    }
    p.end();
    return QPixmap::fromImage(image);
}

/// The large print button's picture: the tool bar's printer at twice its size would blur, so it
/// is drawn at 32 pixels.
QPixmap PrinterPicture()
{
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = Bgr(0x282860);
    // The three shapes are painted from back to front and overlap: the body starts at y 11.5 and
    // hides the lower edge of the paper, which ends at 12.5, and the printed sheet starts at 18.5,
    // over the body. Another order would change what seems to lie in front.
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 9)); // the paper going in
    p.setBrush(Bgr(0xDAE0E7));
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2); // the body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 18.5, 15, 10)); // the printed sheet
    p.setPen(QPen(Bgr(0xB3BCD7), 1));
    p.drawLine(QPointF(11, 22), QPointF(21, 22));
    p.drawLine(QPointF(11, 25), QPointF(19, 25));
    // The pen is switched off because the small green lamp, 3 pixels across, would otherwise get
    // an outline as well.
    p.setPen(Qt::NoPen);
    p.setBrush(Bgr(0x3C9C3C));
    p.drawEllipse(QPointF(24.5, 15.5), 1.5, 1.5);
    p.end();
    return QPixmap::fromImage(image);
}

/// The status strip's sign: a small ruler-marked sheet (the line tells the paper).
QPixmap PaperInfoPicture()
{
    QImage image = Canvas(16);
    QPainter p(&image);
    const QRect page(3, 1, 10, 13);
    p.fillRect(page, Qt::white);
    p.setPen(Bgr(0x000080));
    p.drawRect(page);
    p.drawLine(5, 4, 10, 4);
    p.drawLine(5, 7, 10, 7);
    p.drawLine(5, 10, 8, 10);
    p.end();
    return QPixmap::fromImage(image);
}

QIcon ToolIcon(const Tganttimagelist& AImages, int AIndex)
{
    // Both lists are read at the same index, so they must be kept in the same order. An empty
    // picture is not added: without a disabled one, QIcon makes a greyed version from the normal
    // picture itself.
    QIcon icon;
    const QImage normal = AImages.MenuImages->GetImage(AIndex);
    if (!normal.isNull())
        icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    const QImage disabled = AImages.MenuImagesDisabled->GetImage(AIndex);
    if (!disabled.isNull())
        icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
    return icon;
}

/// A settings panel: a frame with its title strip; the controls go below at y 25.
QFrame* SettingsPanel(
    QWidget* AParent, const QString& AName, int AHeight, QLabel*& ATitle, const QString& ACaption, const QString& ATitleName)
{
    auto* panel = Named(new QFrame(AParent), AName);
    // The size is fixed because the controls inside are placed by absolute coordinates and would
    // not follow if the column's layout stretched the panel.
    panel->setFixedSize(kSettingsWidth - 8, AHeight);
    panel->setFrameShape(QFrame::Box);
    // The selector names this one frame. QLabel is itself a QFrame, so a rule for plain QFrame
    // would draw the border around the title and the other labels in the panel too.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; background: white; }").arg(AName, Css(0xD2D5DB)));
    ATitle = Placed(Named(new QLabel(ACaption, panel), ATitleName), 1, 1, kSettingsWidth - 10, 19);
    ATitle->setFont(LargeFont());
    ATitle->setContentsMargins(5, 0, 0, 0);
    ATitle->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(Css(0x282860), Css(0xF5F8FE)));
    return panel;
}

TGanttFlatButton* FlatButton(QWidget* AParent, const QString& AName, const QString& ACaption, int x, int y, int w, int h)
{
    // The button starts with the small font and the common colours; a caller that needs another
    // font, as the large print button does, sets it afterwards.
    auto* button = Placed(Named(new TGanttFlatButton(AParent), AName), x, y, w, h);
    button->SetCaption(ACaption);
    button->SetColorHot(ColorFromBits(0xEDEDF8));
    button->SetColorDown(ColorFromBits(0xCDCDE9));
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetHeight(-11);
    button->SetFont(font);
    return button;
}

QLabel* Text(QWidget* AParent, const QString& AName, const QString& AText, int x, int y, int w, int h = 17)
{
    auto* label = Placed(Named(new QLabel(AText, AParent), AName), x, y, w, h);
    label->setFont(SmallFont());
    return label;
}

} // namespace

// Builds the whole window from top to bottom. The widgets are created with a parent or placed in a
// layout, so Qt deletes them with the window and the pointer members do not own them. The German
// captions are starting texts that LocalizeDlg replaces; it and AssignImages use the controls
// without checking them, so both have to run after this.
void TfrmGanttPrintPreview_2::BuildForm()
{
    setObjectName(QStringLiteral("frmGanttPrintPreview_2"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setFont(SmallFont());
    // Replaces the flags a dialog gets by default, which makes it an ordinary window with minimize
    // and maximize buttons. Qt hides a visible window when its flags change, so this belongs
    // before the first show.
    setWindowFlags(
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Has to come before setMenuBar, since it creates MainMenu1, which is null until then.
    BuildMenus();
    layout->setMenuBar(MainMenu1);
    layout->addWidget(BuildToolBar());
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(BuildSettingsPanel());
    // The stretch of 1 gives the centre all extra width; the settings panel beside it has a fixed
    // width.
    body->addWidget(BuildCentre(), 1);
    layout->addLayout(body, 1);
    resize(1087, 716);
}

void TfrmGanttPrintPreview_2::BuildMenus()
{
    MainMenu1 = Named(new QMenuBar(this), QStringLiteral("MainMenu1"));
    Drucken1 = MainMenu1->addMenu(QStringLiteral("Dokument"));
    Drucken1->setObjectName(QStringLiteral("Drucken1"));
    bnPrintMenu = Drucken1->addAction(QStringLiteral("Drucken..."));
    bnPrintMenu->setObjectName(QStringLiteral("bnPrintMenu"));
    Seiteeinrichten1 = Drucken1->addAction(QStringLiteral("Seite einrichten..."));
    Seiteeinrichten1->setObjectName(QStringLiteral("Seiteeinrichten1"));
    Drucken1->addSeparator();
    Beenden1 = Drucken1->addAction(QStringLiteral("Beenden"));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    Ansicht1 = MainMenu1->addMenu(QStringLiteral("Ansicht"));
    Ansicht1->setObjectName(QStringLiteral("Ansicht1"));
    ErsteSeite1 = Ansicht1->addAction(QStringLiteral("Erste Seite"));
    ErsteSeite1->setObjectName(QStringLiteral("ErsteSeite1"));
    VorherigeSeite1 = Ansicht1->addAction(QStringLiteral("Vorherige Seite"));
    VorherigeSeite1->setObjectName(QStringLiteral("VorherigeSeite1"));
    NchsteSeite1 = Ansicht1->addAction(QStringLiteral("Nächste Seite"));
    NchsteSeite1->setObjectName(QStringLiteral("NchsteSeite1"));
    LetzteSeite1 = Ansicht1->addAction(QStringLiteral("Letzte Seite"));
    LetzteSeite1->setObjectName(QStringLiteral("LetzteSeite1"));
    Ansicht1->addSeparator();
    humbnails1 = Ansicht1->addAction(QStringLiteral("Thumbnails"));
    humbnails1->setObjectName(QStringLiteral("humbnails1"));
    humbnails1->setCheckable(true);
    // Starts checked to agree with ShowThumbnails, whose starting value is true. If one of the
    // defaults changes, the other has to follow.
    humbnails1->setChecked(true);
}

QWidget* TfrmGanttPrintPreview_2::BuildToolBar()
{
    auto* bar = Named(new QWidget(this), QStringLiteral("pnTop"));
    bar->setFixedHeight(32);
    bar->setStyleSheet(QStringLiteral("QWidget#pnTop { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, "
                                      "stop:1 %1); }")
                           .arg(Css(0xDAE0E7)));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);

    ToolBar1 = Named(new QToolBar(bar), QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The minimum of 28 by 26 plus 2 pixels of padding on each side makes the 32 by 30 that the
    // helper below sets as the fixed size, so the two belong together.
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; spacing: 0px; }"
                                           "QToolButton { border: none; padding: 2px; min-width: 28px; min-height: 26px; }"
                                           "QToolButton:hover { background: %1; }"
                                           "QToolButton:checked { background: %2; border: 1px solid %1; }")
                                .arg(Css(0x9F9FD5), Css(0xF5F8FE)));
    // Each call also appends the button to the tool bar, so the order of the calls below is the
    // order from left to right. The tool bar wraps the widget in an action; showing or hiding the
    // button later has to go through that action.
    const auto button = [this](const QString& AName, bool ACheckable = false) {
        auto* b = Named(new QToolButton(ToolBar1), AName);
        b->setCheckable(ACheckable);
        b->setAutoRaise(true);
        b->setFixedSize(32, 30);
        ToolBar1->addWidget(b);
        return b;
    };
    const auto edit = [this](const QString& AName, int AWidth) {
        auto* e = Named(new QLineEdit(ToolBar1), AName);
        e->setFixedSize(AWidth, 26);
        e->setFont(LargeFont());
        e->setAlignment(Qt::AlignCenter);
        ToolBar1->addWidget(e);
        return e;
    };
    bnPrintPlan = button(QStringLiteral("bnPrintPlan"));
    bnPageSetup = button(QStringLiteral("bnPageSetup"));
    ToolButton1 = button(QStringLiteral("ToolButton1"));
    ToolBar1->addSeparator();
    bnNextPage = button(QStringLiteral("bnNextPage"));
    bnPrevPage = button(QStringLiteral("bnPrevPage"));
    edCurrentPage = edit(QStringLiteral("edCurrentPage"), 43);
    edMaxPages = edit(QStringLiteral("edMaxPages"), 59);
    // Disabled, so code can write the text but the user cannot type into it. The style sheet below
    // gives it its own colours in place of the greyed ones of a disabled field.
    edMaxPages->setEnabled(false);
    edMaxPages->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %2; }").arg(Css(0xDAE0E7), Css(0x5C748D)));
    ToolBar1->addSeparator();
    bnZoomInPreview = button(QStringLiteral("bnZoomInPreview"));
    bnZoomOutPreview = button(QStringLiteral("bnZoomOutPreview"));
    edZoomFactorPrintPreview = edit(QStringLiteral("edZoomFactorPrintPreview"), 103);
    ToolButton8 = button(QStringLiteral("ToolButton8"));
    // With InstantPopup a press opens the button's menu at once and no click action runs. The
    // button has no menu yet; it shows one only after the zoom menus are made.
    ToolButton8->setPopupMode(QToolButton::InstantPopup);
    ToolButton8->setFixedSize(40, 30);
    ToolBar1->addSeparator();
    bnZoomModeSinglePage = button(QStringLiteral("bnZoomModeSinglePage"), true);
    bnZoomModePageWidth = button(QStringLiteral("bnZoomModePageWidth"), true);
    bnZoomModeAllPages = button(QStringLiteral("bnZoomModeAllPages"), true);
    // An exclusive group does not pick a button by itself, so without this all three would stay up
    // until the first click.
    bnZoomModeSinglePage->setChecked(true);
    // One of the three is always down: clicking the one down keeps it down.
    auto* zoomModes = new QButtonGroup(this);
    zoomModes->setExclusive(true);
    for (QToolButton* mode : { bnZoomModeSinglePage, bnZoomModePageWidth, bnZoomModeAllPages })
        zoomModes->addButton(mode);

    auto* labelPanel = Named(new QWidget(ToolBar1), QStringLiteral("pnProfileLabel"));
    labelPanel->setFixedHeight(30);
    labelPanel->setStyleSheet(QStringLiteral("QWidget#pnProfileLabel { background: %1; }").arg(Css(0xF2F4F7)));
    // The panel takes its width from the label through this layout, so a longer or shorter
    // translated caption still fits.
    auto* labelLayout = new QHBoxLayout(labelPanel);
    labelLayout->setContentsMargins(10, 0, 8, 0);
    Label2 = Named(new QLabel(QStringLiteral("Druckprofile:"), labelPanel), QStringLiteral("Label2"));
    Label2->setFont(LargeFont());
    SetTextColor(Label2, Bgr(0x5C748D));
    labelLayout->addWidget(Label2);
    // The label panel was made above but gets its place only when it is added, which puts it
    // behind this separator.
    ToolBar1->addSeparator();
    ToolBar1->addWidget(labelPanel);
    cbPrintProfiles = Named(new TComboBox(ToolBar1), QStringLiteral("cbPrintProfiles"));
    cbPrintProfiles->setFixedSize(192, 26);
    cbPrintProfiles->setFont(LargeFont());
    // A single entry so that the list shows a selection before the stored profiles are loaded,
    // which happens at the first activation.
    cbPrintProfiles->AddItem(QStringLiteral("Standard"));
    cbPrintProfiles->SetItemIndex(0);
    ToolBar1->addWidget(cbPrintProfiles);
    bnSaveNewProfile = button(QStringLiteral("bnSaveNewProfile"));
    bnSaveProfile = button(QStringLiteral("bnSaveProfile"));
    bnRenameProfile = button(QStringLiteral("bnRenameProfile"));
    bnDeleteProfile = button(QStringLiteral("bnDeleteProfile"));
    barLayout->addWidget(ToolBar1, 1);

    // The picture at the right end of the bar.
    auto* corner = Named(new QLabel(bar), QStringLiteral("pnTopRight"));
    corner->setFixedSize(28, 32);
    corner->setAlignment(Qt::AlignCenter);
    corner->setStyleSheet(QStringLiteral("background: %1;").arg(Css(0xDAE0E7)));
    corner->setPixmap(PagePicture(false));
    barLayout->addWidget(corner);
    return bar;
}

QWidget* TfrmGanttPrintPreview_2::BuildSettingsPanel()
{
    pnPrintSettings = Named(new QWidget(this), QStringLiteral("pnPrintSettings"));
    pnPrintSettings->setFixedWidth(kSettingsWidth);
    Paint(pnPrintSettings, Qt::white);
    auto* column = new QVBoxLayout(pnPrintSettings);
    // The print button and the five panels have fixed heights: 61 + 58 + 100 + 130 + 134 + 64 =
    // 547. With five gaps of 6 and the margins of 5 the column needs at least 587 pixels, so a
    // taller panel also raises the least height of the window.
    column->setContentsMargins(4, 5, 4, 5);
    column->setSpacing(6);

    GanttFlatButton1 = FlatButton(pnPrintSettings, QStringLiteral("GanttFlatButton1"), QStringLiteral("Drucken"), 0, 0, 269, 61);
    // The column's layout places this button, so the position and size passed above do not last;
    // this fixed size gives it the full 272 pixels of the panels.
    GanttFlatButton1->setFixedSize(kSettingsWidth - 8, 61);
    TFont bold;
    bold.SetName(QStringLiteral("Tahoma"));
    bold.SetHeight(-16);
    bold.SetStyle(TFontStyles { fsBold });
    GanttFlatButton1->SetFont(bold);
    // The picture is set by property name. A misspelt name would still compile and merely add a
    // dynamic property to the button, so keep the spelling the same at each of these calls.
    GanttFlatButton1->setProperty("Picture", PrinterPicture());
    column->addWidget(GanttFlatButton1);

    pnPrinterSettings = SettingsPanel(
        pnPrintSettings, QStringLiteral("pnPrinterSettings"), 58, Label6, QStringLiteral("Drucker:"), QStringLiteral("Label6"));
    cbPrinters = Placed(Named(new TComboBox(pnPrinterSettings), QStringLiteral("cbPrinters")), 5, 27, kPanelInner, 24);
    column->addWidget(pnPrinterSettings);

    pnPrinterOrientationSettings = SettingsPanel(pnPrintSettings, QStringLiteral("pnPrinterOrientationSettings"), 100, Label10,
        QStringLiteral("Papierformat und Ausrichtung:"), QStringLiteral("Label10"));
    cbPaperformats
        = Placed(Named(new TComboBox(pnPrinterOrientationSettings), QStringLiteral("cbPaperformats")), 5, 27, kPanelInner, 24);
    bnQuerformat
        = FlatButton(pnPrinterOrientationSettings, QStringLiteral("bnQuerformat"), QStringLiteral("Querformat"), 5, 58, 129, 36);
    bnQuerformat->setProperty("Picture", PagePicture(true));
    // The two buttons share the inner width: 5 + 129 = 134, a gap of 4, then 138 + 129 = 267, the
    // same right edge as the list above them.
    bnHochformat = FlatButton(
        pnPrinterOrientationSettings, QStringLiteral("bnHochformat"), QStringLiteral("Hochformat"), 138, 58, 129, 36);
    bnHochformat->setProperty("Picture", PagePicture(false));
    column->addWidget(pnPrinterOrientationSettings);

    pnGanttSettings = SettingsPanel(pnPrintSettings, QStringLiteral("pnGanttSettings"), 130, Label9,
        QStringLiteral("Einstellungen - Ganttdiagramm:"), QStringLiteral("Label9"));
    Label5 = Text(pnGanttSettings, QStringLiteral("Label5"), QStringLiteral("Zeitskala"), 6, 24, 200);
    // The table holds the addresses of the members, so one loop can create the four buttons and
    // store them. Tag is not the row number: the years button carries 5, not 4, so code that reads
    // it must compare values and not index with it.
    const struct {
        TGanttFlatButton** Button;
        const char* Name;
        const char* Caption;
        int Tag;
    } scales[] = { { &bnGanttTimeScaleDays, "bnGanttTimeScaleDays", "Tage", 1 },
        { &bnGanttTimeScaleWeeks, "bnGanttTimeScaleWeeks", "Wochen", 2 },
        { &bnGanttTimeScaleMonths, "bnGanttTimeScaleMonths", "Monate", 3 },
        { &bnGanttTimeScaleYears, "bnGanttTimeScaleYears", "Jahre", 5 } };
    int x = 5;
    for (const auto& scale : scales) {
        *scale.Button
            = FlatButton(pnGanttSettings, QString::fromLatin1(scale.Name), QString::fromUtf8(scale.Caption), x, 42, 63, 26);
        (*scale.Button)->setProperty("Tag", scale.Tag);
        // 63 pixels of button and a gap of 4: the four stand at x 5, 72, 139 and 206, and the last
        // one ends at 269, inside the panel's 272.
        x += 67;
    }
    Label11 = Text(pnGanttSettings, QStringLiteral("Label11"), QStringLiteral("Zeitskala - Zoom (%)"), 6, 74, 200);
    // The numbers in the names do not follow the order on screen: from left to right come 3
    // (minus), 5 (the arrow) and 2 (plus). They have no caption, and LocalizeDlg leaves them
    // without one.
    GanttFlatButton3 = FlatButton(pnGanttSettings, QStringLiteral("GanttFlatButton3"), QString(), 5, 93, 28, 28);
    GanttFlatButton3->setProperty("Picture", SignPicture('-'));
    edGanttColumnZoom = Placed(
        Named(new QLineEdit(QStringLiteral("100"), pnGanttSettings), QStringLiteral("edGanttColumnZoom")), 37, 93, 62, 28);
    edGanttColumnZoom->setFont(LargeFont());
    edGanttColumnZoom->setAlignment(Qt::AlignCenter);
    GanttFlatButton5 = FlatButton(pnGanttSettings, QStringLiteral("GanttFlatButton5"), QString(), 100, 93, 26, 28);
    GanttFlatButton5->setProperty("Picture", SignPicture('v'));
    GanttFlatButton2 = FlatButton(pnGanttSettings, QStringLiteral("GanttFlatButton2"), QString(), 130, 93, 28, 28);
    GanttFlatButton2->setProperty("Picture", SignPicture('+'));
    bnGanttCellWidthAuto
        = FlatButton(pnGanttSettings, QStringLiteral("bnGanttCellWidthAuto"), QStringLiteral("Anpassen"), 164, 93, 103, 28);
    column->addWidget(pnGanttSettings);

    pnPrintPageSettings = SettingsPanel(pnPrintSettings, QStringLiteral("pnPrintPageSettings"), 134, Label12,
        QStringLiteral("Druck - Skalierung:"), QStringLiteral("Label12"));
    // Radio buttons with the same parent exclude each other by themselves, so the four need no
    // button group; moving one to another parent would take it out of the choice. The rows are 26
    // pixels apart (27, 53, 79, 105), and a button ends at 6 + 104 = 110, just before the fields
    // at 112.
    const auto radio = [this](const QString& AName, const QString& ACaption, int y) {
        auto* r = Placed(Named(new QRadioButton(ACaption, pnPrintPageSettings), AName), 6, y, 104, 22);
        r->setFont(SmallFont());
        return r;
    };
    const auto spin = [this](const QString& AName, int y) {
        auto* s = Placed(Named(new QSpinBox(pnPrintPageSettings), AName), 112, y, 54, 22);
        // The page counts need room beyond a spin box's default 99; below 1 the command stores 1.
        s->setRange(0, 9999);
        s->setValue(1);
        return s;
    };
    chkFitToPage = radio(QStringLiteral("chkFitToPage"), QStringLiteral("Auf eine Seite anpassen"), 27);
    // This row has no field at its right, so the button may run across the panel; at 104 pixels
    // its long caption would be cut off.
    chkFitToPage->setFixedWidth(250);
    chkFitToPage->setChecked(true);
    chkZoom = radio(QStringLiteral("chkZoom"), QStringLiteral("Skalieren auf:"), 53);
    edPrintZoom = Placed(
        Named(new QLineEdit(QStringLiteral("100"), pnPrintPageSettings), QStringLiteral("edPrintZoom")), 112, 53, 54, 22);
    edPrintZoom->setAlignment(Qt::AlignCenter);
    // The label stands 3 pixels lower than its row so that its text lines up with the field, and
    // starts 4 pixels after the field's right edge (112 + 54 = 166).
    Label13 = Text(pnPrintPageSettings, QStringLiteral("Label13"), QStringLiteral("der Normalgröße"), 170, 56, 98);
    chkFitToPageWidths = radio(QStringLiteral("chkFitToPageWidths"), QStringLiteral("Anpassen auf:"), 79);
    edPagesWidth = spin(QStringLiteral("edPagesWidth"), 79);
    Label14 = Text(pnPrintPageSettings, QStringLiteral("Label14"), QStringLiteral("Seitenbreite(n)"), 170, 82, 98);
    chkFitToPageHeights = radio(QStringLiteral("chkFitToPageHeights"), QStringLiteral("Anpassen auf:"), 105);
    edPagesHeight = spin(QStringLiteral("edPagesHeight"), 105);
    Label15 = Text(pnPrintPageSettings, QStringLiteral("Label15"), QStringLiteral("Seitenhöhe(n)"), 170, 108, 98);
    column->addWidget(pnPrintPageSettings);

    pnColumns = SettingsPanel(
        pnPrintSettings, QStringLiteral("pnColumns"), 64, Label3, QStringLiteral("Druckbare Spalten:"), QStringLiteral("Label3"));
    bnSetPrintableColumns = FlatButton(pnColumns, QStringLiteral("bnSetPrintableColumns"),
        QStringLiteral("Druckbare Spalten festlegen ..."), 5, 27, kPanelInner, 30);
    column->addWidget(pnColumns);
    // Takes up the spare height, so the panels stay together at the top when the window is taller
    // than they need.
    column->addStretch(1);
    return pnPrintSettings;
}

QWidget* TfrmGanttPrintPreview_2::BuildStatusStrip(QWidget* AParent)
{
    // The caller has to put the strip into its own layout. The 16 pixel sign nearly fills the 17
    // pixels of height, so the strip's layout has no margin above or below.
    auto* strip = Named(new QWidget(AParent), QStringLiteral("pnStatus"));
    strip->setFixedHeight(17);
    Paint(strip, Qt::white);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 4, 0);
    stripLayout->setSpacing(4);
    auto* sign = new QLabel(strip);
    sign->setFixedSize(16, 16);
    sign->setPixmap(PaperInfoPicture());
    stripLayout->addWidget(sign);
    lbFormatInfo = Named(new QLabel(strip), QStringLiteral("lbFormatInfo"));
    lbFormatInfo->setFont(FontOf(11, true));
    SetTextColor(lbFormatInfo, Bgr(0x000080));
    stripLayout->addWidget(lbFormatInfo, 1);
    return strip;
}

void TfrmGanttPrintPreview_2::AssignImages()
{
    // ganttimagelist and all the tool buttons must exist by now; neither is checked.
    const Tganttimagelist& images = *ganttimagelist;
    // The number is the position in the picture lists and not the place in the tool bar:
    // ToolButton1 stands third but has picture 14.
    const std::pair<QToolButton*, int> tools[] = { { bnPrintPlan, 0 }, { bnPageSetup, 1 }, { ToolButton1, 14 }, { bnNextPage, 2 },
        { bnPrevPage, 3 }, { bnZoomInPreview, 4 }, { bnZoomOutPreview, 5 }, { ToolButton8, 6 }, { bnZoomModeSinglePage, 7 },
        { bnZoomModePageWidth, 8 }, { bnZoomModeAllPages, 9 }, { bnSaveNewProfile, 10 }, { bnSaveProfile, 11 },
        { bnRenameProfile, 12 }, { bnDeleteProfile, 13 } };
    for (const auto& [button, index] : tools)
        button->setIcon(ToolIcon(images, index));
    // The small pictures are a list of their own with its own numbering: page setup is 1 on the
    // tool bar but 3 here.
    const auto small = [&](int AIndex) { return QIcon(QPixmap::fromImage(images.MenuImagesSmall->GetImage(AIndex))); };
    bnPrintMenu->setIcon(small(0));
    Seiteeinrichten1->setIcon(small(3));
    // The menu may not exist yet and is made again for new commands, so its items are looked up by
    // object name each time and not kept. After a rebuild they have no picture until this runs
    // again.
    if (zoomDropDownMenu) {
        if (auto* item = zoomDropDownMenu->findChild<QAction*>(QStringLiteral("AufSeitenbreiteanpassen1")))
            item->setIcon(small(1));
        if (auto* item = zoomDropDownMenu->findChild<QAction*>(QStringLiteral("AlleSeiten1")))
            item->setIcon(small(2));
    }
}

void TfrmGanttPrintPreview_2::LocalizeDlg()
{
    // Sets texts and nothing else, so it can run again after a change of language. Most controls
    // of the settings panel have fixed sizes and do not grow with their text, so a translation has
    // to fit the space given there.
    setWindowTitle(_grs_ppv_printpreview.Text());
    Drucken1->setTitle(_grs_ppv_menu_document.Text());
    bnPrintMenu->setText(_grs_ppv_menu_print.Text());
    Seiteeinrichten1->setText(_grs_ppv_menu_pagesetup.Text());
    Beenden1->setText(_grs_ppv_menu_close.Text());
    Ansicht1->setTitle(_grs_ppv_menu_view.Text());
    ErsteSeite1->setText(_grs_ppv_menu_firstpage.Text());
    VorherigeSeite1->setText(_grs_ppv_menu_previouspage.Text());
    NchsteSeite1->setText(_grs_ppv_menu_nextpage.Text());
    LetzteSeite1->setText(_grs_ppv_menu_lastpage.Text());
    humbnails1->setText(_grs_ppv_menu_thumbnails.Text());

    GanttFlatButton1->SetCaption(_grs_ppv_menu_print.Text());
    Label6->setText(_grs_ppv_printer.Text());
    Label10->setText(_grs_ppv_paperformatandorientation.Text());
    bnQuerformat->SetCaption(_grs_ps_landscape.Text());
    bnHochformat->SetCaption(_grs_ps_portrait.Text());
    Label9->setText(_grs_ppv_settingsvantrel.Text());
    Label5->setText(_grs_ppv_timescale.Text());
    bnGanttTimeScaleDays->SetCaption(_grs_ppv_timescale_days.Text());
    bnGanttTimeScaleWeeks->SetCaption(_grs_ppv_timescale_weeks.Text());
    bnGanttTimeScaleMonths->SetCaption(_grs_ppv_timescale_months.Text());
    bnGanttTimeScaleYears->SetCaption(_grs_ppv_timescale_years.Text());
    Label11->setText(_grs_ppv_timescalezoom.Text());
    bnGanttCellWidthAuto->SetCaption(_grs_ppv_timescaleadjust.Text());
    Label12->setText(_grs_ppv_printscaling.Text());
    chkFitToPage->setText(_grs_ps_adjusttosinglepage.Text());
    chkZoom->setText(_grs_ps_scaleto.Text());
    Label13->setText(_grs_ps_scaletosuffix2.Text());
    // Both buttons get the same words on purpose: the count field and the label after it, page
    // widths or page heights, complete the sentence and tell them apart.
    chkFitToPageWidths->setText(_grs_ps_adjustto.Text());
    chkFitToPageHeights->setText(_grs_ps_adjustto.Text());
    Label14->setText(_grs_ps_pagewidths.Text());
    Label15->setText(_grs_ps_pageheights.Text());
    Label3->setText(_grs_ppv_printablecolumns.Text());
    bnSetPrintableColumns->SetCaption(_grs_ppv_defineprintablecolumns.Text());

    // Tool buttons show their picture only; the same text is the caption and the hint.
    const std::pair<QToolButton*, const TResourceString*> tools[]
        = { { bnPrintPlan, &_grs_ppv_menu_print2 }, { bnPageSetup, &_grs_pagesetupdlg }, { ToolButton1, &_grs_ps_legendimages },
              { bnNextPage, &_grs_ppv_menu_nextpage }, { bnPrevPage, &_grs_ppv_menu_previouspage },
              { bnZoomInPreview, &_grs_ppv_increasezoom }, { bnZoomOutPreview, &_grs_ppv_decreasezoom },
              { ToolButton8, &_grs_ppv_adjustzoom }, { bnZoomModeSinglePage, &_grs_ppv_singlepage },
              { bnZoomModePageWidth, &_grs_ppv_zoomtopagewidth }, { bnZoomModeAllPages, &_grs_ppv_zoomallpages },
              { bnSaveNewProfile, &_grs_ppv_newprofile }, { bnSaveProfile, &_grs_ppv_saveasnewprofile },
              { bnRenameProfile, &_grs_ppv_renameprofile }, { bnDeleteProfile, &_grs_ppv_deleteprofile } };
    // The table holds pointers to the entries and Text() is called here, so each run reads the
    // text that is current at that moment.
    for (const auto& [button, entry] : tools) {
        button->setText(entry->Text());
        button->setToolTip(entry->Text());
    }
    Label2->setText(_grs_ppv_printprofile.Text());

    // Does nothing when the menu has not been made or has no item of that name, so the dialog can
    // be localized before the zoom menus exist. Menus made later need another run to get these
    // texts.
    const auto localizeItem = [](QMenu* AMenu, const QString& AName, const TResourceString& AEntry) {
        if (!AMenu)
            return;
        if (auto* item = AMenu->findChild<QAction*>(AName)) {
            item->setText(AEntry.Text());
            item->setToolTip(AEntry.Text());
        }
    };
    localizeItem(zoomDropDownMenu, QStringLiteral("AufSeitenbreiteanpassen1"), _grs_ppv_zoomtopagewidth);
    localizeItem(zoomDropDownMenu, QStringLiteral("AlleSeiten1"), _grs_ppv_zoomallpages);
    // The time-scale menu's item has a name ending in 2 but shares its text with the item of the
    // zoom menu, so changing that entry changes both.
    localizeItem(ganttzoomDropDown, QStringLiteral("AufSeitenbreiteanpassen2"), _grs_ppv_zoomtopagewidth);
}

} // namespace vantrel
