/*
 * Shows a small fixed window whose bar the caller moves one step at a time and then sets to its
 * end. Both moves repaint the bar directly, so it advances while the event loop is held up.
 */
#include "print/dlgganttprintformprogress.h"

#include "foundation/ganttresources.h"
#include "platform/color.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QProgressBar>

namespace vantrel {

TfrmPrintProgress::TfrmPrintProgress(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmPrintProgress"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(444, 36);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clWhite));
    setPalette(palette);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(9, 9, 425, 17);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    // rect() starts at 0,0, so subtracting its centre (221, 17 for 444 x 36) lays the window's
    // centre on that of the free screen area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TfrmPrintProgress::~TfrmPrintProgress() = default;

void TfrmPrintProgress::FormCreate()
{
    LocalizeDlg();
}

void TfrmPrintProgress::LocalizeDlg()
{
    setWindowTitle(_grs_printprogress.Text());
}

void TfrmPrintProgress::StepIt()
{
    // With the range 0 to 100, step 101 and later ones leave the bar at 100.
    ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    ProgressBar1->repaint();
}

void TfrmPrintProgress::Finish()
{
    ProgressBar1->setValue(ProgressBar1->maximum());
    ProgressBar1->repaint();
}

} // namespace vantrel
