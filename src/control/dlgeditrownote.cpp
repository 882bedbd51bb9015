/*
 * Builds a modal note editor in code: a text box that takes all spare height above a fixed white
 * strip with two buttons. The constructor creates and places the widgets, then calls FormCreate,
 * which puts the localized texts over the literal ones. The buttons only end the dialog with a
 * result code. The text stays in edRowNote, so the caller fills it before showing the form and
 * reads it afterwards.
 */
#include "control/dlgeditrownote.h"

#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/color.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/resources.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

namespace {

constexpr int kClientWidth = 419;
constexpr int kClientHeight = 240;
constexpr int kButtonPanelHeight = 41;

// A plain child QWidget shows its parent's background, so auto-fill must be on for the palette's
// Window colour to appear. AParent owns the result.
QWidget* Panel(QWidget* AParent, const QColor& AColour)
{
    auto* panel = new QWidget(AParent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, AColour);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TfrmEditRowNote::TfrmEditRowNote(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmEditRowNote"));
    setWindowTitle(QStringLiteral("Notiz"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(kClientWidth, kClientHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(palette);
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetHeight(-11);
    setFont(font.ToQFont());
    const QImage icon = ResourceImage(rkPng, QStringLiteral("INFO"));
    if (!icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel2 = Panel(this, ToQColor(clBtnFace));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* memoLayout = new QVBoxLayout(Panel2);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    edRowNote = new QPlainTextEdit(Panel2);
    edRowNote->setObjectName(QStringLiteral("edRowNote"));
    edRowNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the buttons, as in the form's other fields; Enter starts a new line.
    edRowNote->setTabChangesFocus(true);
    memoLayout->addWidget(edRowNote);
    layout->addWidget(Panel2, 1);

    Panel1 = Panel(this, ToQColor(clWhite));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kButtonPanelHeight);
    auto* buttons = new QHBoxLayout(Panel1);
    // OK at 256,8 and Cancel at 336,8, each 75 x 25, anchored to the right edge.
    buttons->setContentsMargins(0, 8, kClientWidth - 336 - 75, kButtonPanelHeight - 8 - 25);
    // The gap comes from the two left edges less one button width: 336 - 256 - 75 = 5 pixels.
    buttons->setSpacing(336 - 256 - 75);
    // The stretch takes up extra width, which keeps both buttons at the right when the form is
    // widened.
    buttons->addStretch(1);
    GanttFlatButton2 = new TGanttFlatButton(Panel1);
    GanttFlatButton2->setObjectName(QStringLiteral("GanttFlatButton2"));
    GanttFlatButton2->setFixedSize(75, 25);
    GanttFlatButton2->SetCaption(QStringLiteral("OK"));
    GanttFlatButton2->OnClick = [this](TObject*) { GanttFlatButton2Click(); };
    buttons->addWidget(GanttFlatButton2);
    GanttFlatButton1 = new TGanttFlatButton(Panel1);
    GanttFlatButton1->setObjectName(QStringLiteral("GanttFlatButton1"));
    GanttFlatButton1->setFixedSize(75, 25);
    GanttFlatButton1->SetCaption(QStringLiteral("Abbrechen"));
    GanttFlatButton1->OnClick = [this](TObject*) { GanttFlatButton1Click(); };
    buttons->addWidget(GanttFlatButton1);
    layout->addWidget(Panel1);

    // rect().center() is half the form's own size, so subtracting it turns the screen's centre
    // into a top-left corner: 419 x 240 gives (209, 119). Without a primary screen the position is
    // left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Must stay last, because LocalizeDlg dereferences both buttons.
    FormCreate();
}

void TfrmEditRowNote::FormCreate()
{
    LocalizeDlg();
}

void TfrmEditRowNote::LocalizeDlg()
{
    setWindowTitle(_grs_rownoteedit.Text());
    GanttFlatButton2->SetCaption(_grs_btn_ok.Text());
    GanttFlatButton1->SetCaption(_grs_btn_cancel.Text());
}

void TfrmEditRowNote::GanttFlatButton1Click()
{
    // Escape and the title bar's close button bypass this handler and end through QDialog::reject.
    done(mrCancel);
}

void TfrmEditRowNote::GanttFlatButton2Click()
{
    done(mrOk);
}

} // namespace vantrel
